// RecordingWorldDraw: a world-draw context for tests that writes every call an entity makes through the
// graphics interface as one text line, and a plain OdGiPolyline for scripts and tests.
//
// Line formats (numbers rounded to 1e-9, "%.10g"; points "(x,y,z)", 2D points "(x,y)"; records of a
// database by name, other objects by handle, "null" for the null id):
//   circle c=P r=R n=V                      circle p1=P p2=P p3=P
//   arc c=P r=R n=V start=V sweep=A type=T  arc p1=P p2=P p3=P type=T
//   polyline P P … [n=V] [marker=M]         polygon P P …
//   pline from=F segs=S closed=0|1 [const=W] n=V elev=E thick=T | (x,y) b=B w=S/E seg=K | …
//   shell P P … faces=[n:i i i] … [edge colors=…] [edge visibility=…] [face colors=…] [face visibility=…]
//   mesh rows=R cols=C P P …
//   text pos=P n=V dir=V h=H w=W oblique=O "msg"
//   text pos=P n=V dir=V raw=0|1 "msg" style(size=S xscale=X oblique=O font="…" bigfont="…" ttf="…"
//        bold=0|1 italic=0|1 flags=0xNN)   (without a style: style(none))
//   nurbs degree=D periodic=0|1 cps=P P … knots=k k … [weights=w w …]
//   ellipArc c=P major=V minor=V start=A end=A type=T [ends=P P]
//   worldLine P P   polypoint P P …   rowOfDots n=N start=P step=V   xline P P   ray P P
//   image w=W h=H origin=P u=V v=V   draw CLASS   pushClip n=V p=P pts=(x,y) …   popClip   edge n=N
//   extents P P   push m=[a b c d; e f g h; i j k l]   push n=V   pop
//   trait color N | truecolor C | layer L | linetype L | ltscale S | marker M | fill always|never |
//         fillplane V|none | lineweight W | thickness T | plotstyle TYPE ID | material ID | mapper K|none |
//         visualstyle ID | transparency bylayer|byblock|alpha N | drawflags 0xN | selectiongeom 0|1 |
//         shadow N
// A nested drawable (draw) is recorded, then drawn into the same recorder.
#pragma once

#include "kit/OdDbDatabase.h"
#include "kit/OdGiWorldDraw.h"

#include <string>
#include <vector>

//! A polyline held by value: points, bulges, widths and the closed flag.
class KitGiPolyline : public OdGiPolyline {
 public:
  struct Vertex {
    OdGePoint2d point;
    double bulge = 0.0;
    double startWidth = 0.0;
    double endWidth = 0.0;
  };
  KitGiPolyline() = default;
  KitGiPolyline(std::vector<Vertex> vertices, bool closed, double constantWidth = 0.0)
      : m_vertices(std::move(vertices)), m_closed(closed), m_constantWidth(constantWidth) {}

  void setNormal(const OdGeVector3d& normal) { m_normal = normal; }
  void setElevation(double elevation) { m_elevation = elevation; }
  void setThickness(double thickness) { m_thickness = thickness; }

  unsigned int numVerts() const override { return static_cast<unsigned int>(m_vertices.size()); }
  void getPointAt(unsigned int index, OdGePoint2d& point) const override;
  double getBulgeAt(unsigned int index) const override;
  void getWidthsAt(unsigned int index, double& startWidth, double& endWidth) const override;
  //! kArc for a bulge, kCoincident for a zero-length segment, kPoint for a single vertex, kEmpty past
  //! the last segment, else kLine.
  SegType segType(unsigned int index) const override;
  bool hasWidth() const override;
  double getConstantWidth() const override { return m_constantWidth; }
  bool isClosed() const override { return m_closed; }
  OdGeVector3d normal() const override { return m_normal; }
  double thickness() const override { return m_thickness; }
  double elevation() const override { return m_elevation; }

  void addRef() override {}
  void release() override {}
  int numRefs() const override { return 1; }

 private:
  std::vector<Vertex> m_vertices;
  bool m_closed = false;
  double m_constantWidth = 0.0;
  OdGeVector3d m_normal = OdGeVector3d::kZAxis;
  double m_elevation = 0.0;
  double m_thickness = 0.0;
};

class RecordingWorldDraw;

class RecordingGiContext : public OdGiContext {
 public:
  explicit RecordingGiContext(OdDbDatabase* db) : m_db(db) {}
  OdDbDatabase* database() const override { return m_db; }
  void addRef() override {}
  void release() override {}
  int numRefs() const override { return 1; }

 private:
  OdDbDatabase* m_db;
};

class RecordingGiTraits : public OdGiSubEntityTraits {
 public:
  explicit RecordingGiTraits(std::vector<std::string>& lines) : m_lines(lines) {}
  void setColor(OdUInt16 color) override;
  OdUInt16 color() const override { return m_color.colorIndex(); }
  void setTrueColor(const OdCmEntityColor& color) override;
  OdCmEntityColor trueColor() const override { return m_color; }
  void setLayer(OdDbObjectId layerId) override;
  OdDbObjectId layerId() const override { return m_layer; }
  void setLineType(OdDbObjectId linetypeId) override;
  OdDbObjectId lineTypeId() const override { return m_linetype; }
  void setLineTypeScale(double scale) override;
  double lineTypeScale() const override { return m_ltscale; }
  void setSelectionMarker(OdGsMarker marker) override;
  void setFillType(OdGiFillType fillType) override;
  OdGiFillType fillType() const override { return m_fill; }
  void setFillPlane(const OdGeVector3d* normal = nullptr) override;
  void setLineWeight(OdDb::LineWeight weight) override;
  OdDb::LineWeight lineWeight() const override { return m_lineWeight; }
  void setThickness(double thickness) override;
  double thickness() const override { return m_thickness; }
  void setPlotStyleName(OdDb::PlotStyleNameType type, OdDbObjectId plotStyleId = OdDbObjectId()) override;
  void setMaterial(OdDbObjectId materialId) override;
  OdDbObjectId materialId() const override { return m_material; }
  void setMapper(const OdGiMapper* mapper) override;
  const OdGiMapper* mapper() const override { return m_hasMapper ? &m_mapper : nullptr; }
  void setVisualStyle(OdDbObjectId visualStyleId) override;
  OdDbObjectId visualStyle() const override { return m_visualStyle; }
  void setTransparency(const OdCmTransparency& transparency) override;
  OdCmTransparency transparency() const override { return m_transparency; }
  void setDrawFlags(OdUInt32 drawFlags) override;
  OdUInt32 drawFlags() const override { return m_drawFlags; }
  void setSelectionGeom(bool selectionGeom) override;
  bool selectionGeom() const override { return m_selectionGeom; }
  void setShadowFlags(ShadowFlags flags) override;
  ShadowFlags shadowFlags() const override { return m_shadow; }
  void addRef() override {}
  void release() override {}
  int numRefs() const override { return 1; }

 private:
  std::vector<std::string>& m_lines;
  OdCmEntityColor m_color;
  OdDbObjectId m_layer;
  OdDbObjectId m_linetype;
  double m_ltscale = 1.0;
  OdGiFillType m_fill = kOdGiFillNever;
  OdDb::LineWeight m_lineWeight = OdDb::kLnWtByLayer;
  double m_thickness = 0.0;
  OdDbObjectId m_material;
  OdGiMapper m_mapper;
  bool m_hasMapper = false;
  OdDbObjectId m_visualStyle;
  OdCmTransparency m_transparency;
  OdUInt32 m_drawFlags = 0;
  bool m_selectionGeom = false;
  ShadowFlags m_shadow = kShadowsCastAndReceive;
};

class RecordingGiGeometry : public OdGiWorldGeometry {
 public:
  RecordingGiGeometry(std::vector<std::string>& lines, RecordingWorldDraw& owner) : m_lines(lines), m_owner(owner) {}
  void circle(const OdGePoint3d& center, double radius, const OdGeVector3d& normal) override;
  void circle(const OdGePoint3d& p1, const OdGePoint3d& p2, const OdGePoint3d& p3) override;
  void circularArc(const OdGePoint3d& center, double radius, const OdGeVector3d& normal,
                   const OdGeVector3d& startVector, double sweepAngle, OdGiArcType arcType = kOdGiArcSimple) override;
  void circularArc(const OdGePoint3d& start, const OdGePoint3d& point, const OdGePoint3d& end,
                   OdGiArcType arcType = kOdGiArcSimple) override;
  void polyline(OdInt32 numVertices, const OdGePoint3d* vertices, const OdGeVector3d* normal = nullptr,
                OdGsMarker baseSubEntMarker = -1) override;
  void polygon(OdInt32 numVertices, const OdGePoint3d* vertices) override;
  void pline(const OdGiPolyline& polyline, OdUInt32 fromIndex = 0, OdUInt32 numSegs = 0) override;
  void shell(OdInt32 numVertices, const OdGePoint3d* vertices, OdInt32 faceListSize, const OdInt32* faceList,
             const OdGiEdgeData* edgeData = nullptr, const OdGiFaceData* faceData = nullptr,
             const OdGiVertexData* vertexData = nullptr) override;
  void mesh(OdInt32 numRows, OdInt32 numColumns, const OdGePoint3d* vertices, const OdGiEdgeData* edgeData = nullptr,
            const OdGiFaceData* faceData = nullptr, const OdGiVertexData* vertexData = nullptr) override;
  void text(const OdGePoint3d& position, const OdGeVector3d& normal, const OdGeVector3d& direction, double height,
            double width, double oblique, const OdString& msg) override;
  void text(const OdGePoint3d& position, const OdGeVector3d& normal, const OdGeVector3d& direction, const OdChar* msg,
            OdInt32 length, bool raw, const OdGiTextStyle* textStyle) override;
  void nurbs(const OdGeNurbCurve3d& nurbsCurve) override;
  void ellipArc(const OdGeEllipArc3d& ellipArc, const OdGePoint3d* endPointOverrides = nullptr,
                OdGiArcType arcType = kOdGiArcSimple) override;
  void worldLine(const OdGePoint3d points[2]) override;
  void polypoint(OdInt32 numPoints, const OdGePoint3d* vertices, const OdCmEntityColor* colors = nullptr,
                 const OdGeVector3d* normals = nullptr, const OdGsMarker* subEntMarkers = nullptr) override;
  void rowOfDots(OdInt32 numPoints, const OdGePoint3d& startPoint, const OdGeVector3d& dotSpacing) override;
  void image(const OdGiImageBGRA32& img, const OdGePoint3d& origin, const OdGeVector3d& uVec,
             const OdGeVector3d& vVec) override;
  void xline(const OdGePoint3d& firstPoint, const OdGePoint3d& secondPoint) override;
  void ray(const OdGePoint3d& basePoint, const OdGePoint3d& throughPoint) override;
  void draw(const OdGiDrawable* drawable) override;
  void pushClipBoundary(OdGiClipBoundary* boundary) override;
  void popClipBoundary() override;
  void edge(const OdArray<const OdGeCurve2d*>& edges) override;
  void pushModelTransform(const OdGeMatrix3d& xMat) override;
  void pushModelTransform(const OdGeVector3d& normal) override;
  void popModelTransform() override;
  OdGeMatrix3d getModelToWorldTransform() const override;
  OdGeMatrix3d getWorldToModelTransform() const override;
  void setExtents(const OdGePoint3d* newExtents) override;
  void addRef() override {}
  void release() override {}
  int numRefs() const override { return 1; }

  //! Depth of the model-transform stack.
  std::size_t transformDepth() const noexcept { return m_stack.size(); }

 private:
  std::vector<std::string>& m_lines;
  RecordingWorldDraw& m_owner;
  //! Each entry is the product of the transforms pushed up to it (model to world).
  std::vector<OdGeMatrix3d> m_stack;
  int m_drawDepth = 0;
};

class RecordingWorldDraw : public OdGiWorldDraw {
 public:
  explicit RecordingWorldDraw(OdDbDatabase* db = nullptr, OdGiRegenType regenType = kOdGiStandardDisplay);

  //! The lines recorded so far, in call order.
  const std::vector<std::string>& lines() const noexcept { return m_lines; }
  //! The lines joined with "\n" (for readable failures).
  std::string text() const;
  void clear() { m_lines.clear(); }
  void setRegenType(OdGiRegenType regenType) noexcept { m_regenType = regenType; }
  void setRegenAbort(bool abort) noexcept { m_abort = abort; }
  std::size_t transformDepth() const noexcept { return m_geometry.transformDepth(); }

  OdGiRegenType regenType() const override { return m_regenType; }
  bool regenAbort() const override { return m_abort; }
  bool isDragging() const override { return false; }
  OdGiSubEntityTraits& subEntityTraits() const override { return m_traits; }
  OdGiGeometry& rawGeometry() const override { return m_geometry; }
  OdGiWorldGeometry& geometry() const override { return m_geometry; }
  double deviation(OdGiDeviationType, const OdGePoint3d&) const override { return 0.0; }
  OdUInt32 numberOfIsolines() const override { return 1; }
  OdGiContext* context() const override { return &m_context; }
  void addRef() override {}
  void release() override {}
  int numRefs() const override { return 1; }

  //! Formatting helpers shared with tests: numbers as the lines print them.
  static std::string num(double value);
  static std::string point(const OdGePoint3d& p);
  static std::string vec(const OdGeVector3d& v);

 private:
  std::vector<std::string> m_lines;
  OdGiRegenType m_regenType;
  bool m_abort = false;
  mutable RecordingGiContext m_context;
  mutable RecordingGiTraits m_traits;
  mutable RecordingGiGeometry m_geometry;
};
