// The world-draw interfaces: what an entity's worldDraw talks to. A drawing context (the database and
// nested drawables), the sub-entity traits (colour, layer, linetype … of what follows), the geometry
// sink (primitives and model transforms) and the world-draw object that hands them out. Hosts implement
// them (usually on the stack, wrapped in OdStaticRxObject); kit entities only call them.
#pragma once

#include "kit/KitDbExport.h"
#include "kit/OdCmColor.h"
#include "kit/OdDb.h"
#include "kit/OdGeEllipArc3d.h"
#include "kit/OdGeMatrix3d.h"
#include "kit/OdGeNurbCurve3d.h"
#include "kit/OdGi.h"
#include "kit/OdGiDrawable.h"

class OdDbDatabase;
class OdDbTextStyleTableRecord;
class OdGeCurve2d;

namespace OdDb {
//! How an entity names its plot style.
enum PlotStyleNameType : int {
  kPlotStyleNameByLayer = 0,
  kPlotStyleNameByBlock = 1,
  kPlotStyleNameIsDictDefault = 2,
  kPlotStyleNameById = 3,
};
}  // namespace OdDb

class KVKITDB_API OdGiContext : public OdRxObject {
  KIT_RX_DECLARE_MEMBERS(OdGiContext)

 public:
  ~OdGiContext() override;
  virtual OdDbDatabase* database() const = 0;
  //! The object of `id` when it is a drawable of database(); null otherwise.
  virtual OdGiDrawablePtr openDrawable(OdDbObjectId id);
  //! False: drawing for the screen.
  virtual bool isPlotGeneration() const;
  //! Null: no command is running.
  virtual OdRxObject* commandContext() const;

 protected:
  OdGiContext() noexcept = default;
};

//! The properties given to everything drawn after they are set.
class KVKITDB_API OdGiSubEntityTraits : public OdRxObject {
  KIT_RX_DECLARE_MEMBERS(OdGiSubEntityTraits)

 public:
  enum ShadowFlags : int {
    kShadowsCastAndReceive = 0,
    kShadowsDoesNotCast = 1,
    kShadowsDoesNotReceive = 2,
    kShadowsIgnore = 3
  };

  ~OdGiSubEntityTraits() override;
  //! A colour index (0 by block, 256 by layer, 1–255).
  virtual void setColor(OdUInt16 color) = 0;
  virtual OdUInt16 color() const = 0;
  virtual void setTrueColor(const OdCmEntityColor& color) = 0;
  virtual OdCmEntityColor trueColor() const = 0;
  virtual void setLayer(OdDbObjectId layerId) = 0;
  virtual OdDbObjectId layerId() const = 0;
  virtual void setLineType(OdDbObjectId linetypeId) = 0;
  virtual OdDbObjectId lineTypeId() const = 0;
  virtual void setLineTypeScale(double scale) = 0;
  virtual double lineTypeScale() const = 0;
  virtual void setSelectionMarker(OdGsMarker marker) = 0;
  virtual void setFillType(OdGiFillType fillType) = 0;
  virtual OdGiFillType fillType() const = 0;
  //! Null: no fill plane.
  virtual void setFillPlane(const OdGeVector3d* normal = nullptr) = 0;
  virtual void setLineWeight(OdDb::LineWeight weight) = 0;
  virtual OdDb::LineWeight lineWeight() const = 0;
  virtual void setThickness(double thickness) = 0;
  virtual double thickness() const = 0;
  virtual void setPlotStyleName(OdDb::PlotStyleNameType type, OdDbObjectId plotStyleId = OdDbObjectId()) = 0;
  virtual void setMaterial(OdDbObjectId materialId) = 0;
  virtual OdDbObjectId materialId() const = 0;
  //! Null: no mapper.
  virtual void setMapper(const OdGiMapper* mapper) = 0;
  virtual const OdGiMapper* mapper() const = 0;
  virtual void setVisualStyle(OdDbObjectId visualStyleId) = 0;
  virtual OdDbObjectId visualStyle() const = 0;
  virtual void setTransparency(const OdCmTransparency& transparency) = 0;
  virtual OdCmTransparency transparency() const = 0;
  virtual void setDrawFlags(OdUInt32 drawFlags) = 0;
  virtual OdUInt32 drawFlags() const = 0;
  virtual void setSelectionGeom(bool selectionGeom) = 0;
  virtual bool selectionGeom() const = 0;
  virtual void setShadowFlags(ShadowFlags flags) = 0;
  virtual ShadowFlags shadowFlags() const = 0;

 protected:
  OdGiSubEntityTraits() noexcept = default;
};

//! The primitives and the model-transform stack. Points are in model coordinates: world coordinates
//! transformed by the transforms pushed so far.
class KVKITDB_API OdGiGeometry : public OdRxObject {
  KIT_RX_DECLARE_MEMBERS(OdGiGeometry)

 public:
  ~OdGiGeometry() override;

  virtual void circle(const OdGePoint3d& center, double radius, const OdGeVector3d& normal) = 0;
  virtual void circle(const OdGePoint3d& p1, const OdGePoint3d& p2, const OdGePoint3d& p3) = 0;
  //! Counter-clockwise about `normal` from `startVector` (its length is not used) through `sweepAngle`.
  virtual void circularArc(const OdGePoint3d& center, double radius, const OdGeVector3d& normal,
                           const OdGeVector3d& startVector, double sweepAngle,
                           OdGiArcType arcType = kOdGiArcSimple) = 0;
  virtual void circularArc(const OdGePoint3d& start, const OdGePoint3d& point, const OdGePoint3d& end,
                           OdGiArcType arcType = kOdGiArcSimple) = 0;
  virtual void polyline(OdInt32 numVertices, const OdGePoint3d* vertices, const OdGeVector3d* normal = nullptr,
                        OdGsMarker baseSubEntMarker = -1) = 0;
  virtual void polygon(OdInt32 numVertices, const OdGePoint3d* vertices) = 0;
  //! Segments fromIndex … fromIndex + numSegs − 1; numSegs 0: all of them.
  virtual void pline(const OdGiPolyline& polyline, OdUInt32 fromIndex = 0, OdUInt32 numSegs = 0) = 0;
  //! The face list holds, per face, a vertex count n and |n| vertex indices (n < 0: a hole of the face
  //! before it).
  virtual void shell(OdInt32 numVertices, const OdGePoint3d* vertices, OdInt32 faceListSize, const OdInt32* faceList,
                     const OdGiEdgeData* edgeData = nullptr, const OdGiFaceData* faceData = nullptr,
                     const OdGiVertexData* vertexData = nullptr) = 0;
  //! rows × columns vertices, row by row.
  virtual void mesh(OdInt32 numRows, OdInt32 numColumns, const OdGePoint3d* vertices,
                    const OdGiEdgeData* edgeData = nullptr, const OdGiFaceData* faceData = nullptr,
                    const OdGiVertexData* vertexData = nullptr) = 0;
  virtual void text(const OdGePoint3d& position, const OdGeVector3d& normal, const OdGeVector3d& direction,
                    double height, double width, double oblique, const OdString& msg) = 0;
  //! length < 0: up to the first zero character. `raw`: no control codes ("%%d" …) are interpreted.
  virtual void text(const OdGePoint3d& position, const OdGeVector3d& normal, const OdGeVector3d& direction,
                    const OdChar* msg, OdInt32 length, bool raw, const OdGiTextStyle* textStyle) = 0;
  virtual void nurbs(const OdGeNurbCurve3d& nurbsCurve) = 0;
  //! endPointOverrides: null, or two points that replace the arc's computed ends.
  virtual void ellipArc(const OdGeEllipArc3d& ellipArc, const OdGePoint3d* endPointOverrides = nullptr,
                        OdGiArcType arcType = kOdGiArcSimple) = 0;
  virtual void worldLine(const OdGePoint3d points[2]) = 0;
  //! colors, normals, markers: null or one entry per point.
  virtual void polypoint(OdInt32 numPoints, const OdGePoint3d* vertices, const OdCmEntityColor* colors = nullptr,
                         const OdGeVector3d* normals = nullptr, const OdGsMarker* subEntMarkers = nullptr) = 0;
  virtual void rowOfDots(OdInt32 numPoints, const OdGePoint3d& startPoint, const OdGeVector3d& dotSpacing) = 0;
  //! The image's left lower corner at `origin`; uVec spans one pixel along a row, vVec one along a column.
  virtual void image(const OdGiImageBGRA32& img, const OdGePoint3d& origin, const OdGeVector3d& uVec,
                     const OdGeVector3d& vVec) = 0;
  virtual void xline(const OdGePoint3d& firstPoint, const OdGePoint3d& secondPoint) = 0;
  virtual void ray(const OdGePoint3d& basePoint, const OdGePoint3d& throughPoint) = 0;
  //! A nested drawable drawn with the current traits and transforms.
  virtual void draw(const OdGiDrawable* drawable) = 0;
  virtual void pushClipBoundary(OdGiClipBoundary* boundary) = 0;
  virtual void popClipBoundary() = 0;
  //! The 2D boundary edges of a fill (lines, arcs, ellipse arcs, splines).
  virtual void edge(const OdArray<const OdGeCurve2d*>& edges) = 0;

  //! Everything drawn until the matching pop is transformed by `xMat` first.
  virtual void pushModelTransform(const OdGeMatrix3d& xMat) = 0;
  //! Pushes the plane-to-world matrix of `normal` (the arbitrary-axis frame of an OCS).
  virtual void pushModelTransform(const OdGeVector3d& normal) = 0;
  //! Drops the last transform pushed; nothing happens on an empty stack.
  virtual void popModelTransform() = 0;
  virtual OdGeMatrix3d getModelToWorldTransform() const = 0;
  virtual OdGeMatrix3d getWorldToModelTransform() const = 0;

 protected:
  OdGiGeometry() noexcept = default;
};

class KVKITDB_API OdGiWorldGeometry : public OdGiGeometry {
  KIT_RX_DECLARE_MEMBERS(OdGiWorldGeometry)

 public:
  ~OdGiWorldGeometry() override;
  //! Two points: the minimum and maximum corner of what the drawable draws.
  virtual void setExtents(const OdGePoint3d* newExtents) = 0;

 protected:
  OdGiWorldGeometry() noexcept = default;
};

class KVKITDB_API OdGiCommonDraw : public OdRxObject {
  KIT_RX_DECLARE_MEMBERS(OdGiCommonDraw)

 public:
  ~OdGiCommonDraw() override;
  virtual OdGiRegenType regenType() const = 0;
  //! True when the drawing should stop early.
  virtual bool regenAbort() const = 0;
  virtual bool isDragging() const = 0;
  virtual OdGiSubEntityTraits& subEntityTraits() const = 0;
  virtual OdGiGeometry& rawGeometry() const = 0;
  //! The largest allowed distance between a curve and the chords that show it, near `extentsPoint`.
  virtual double deviation(OdGiDeviationType deviationType, const OdGePoint3d& extentsPoint) const = 0;
  virtual OdUInt32 numberOfIsolines() const = 0;
  virtual OdGiContext* context() const = 0;

 protected:
  OdGiCommonDraw() noexcept = default;
};

class KVKITDB_API OdGiWorldDraw : public OdGiCommonDraw {
  KIT_RX_DECLARE_MEMBERS(OdGiWorldDraw)

 public:
  ~OdGiWorldDraw() override;
  virtual OdGiWorldGeometry& geometry() const = 0;

 protected:
  OdGiWorldDraw() noexcept = default;
};

//! The text style of a text-style record: size, width factor, obliquing angle, font files, TrueType face,
//! and the flags upside down, vertical, backwards, and shape font when the record names no TrueType face.
KVKITDB_API OdGiTextStyle odGiTextStyleOf(const OdDbTextStyleTableRecord& record);
