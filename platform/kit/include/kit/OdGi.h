// Values of the graphics interface: regeneration, arc and fill kinds, selection markers, the per-edge,
// per-face and per-vertex data of shells and meshes, text styles of the styled text primitive, clip
// boundaries, images, texture mappers, and the polyline the pline primitive reads.
#pragma once

#include "kit/KitDbExport.h"
#include "kit/OdArray.h"
#include "kit/OdCmColor.h"
#include "kit/OdDbObjectId.h"
#include "kit/OdGeArrays.h"
#include "kit/OdGeMatrix3d.h"
#include "kit/OdGePoint2d.h"
#include "kit/OdGePoint3d.h"
#include "kit/OdGeVector3d.h"
#include "kit/OdRxObject.h"
#include "kit/OdString.h"
#include "kit/OdTypes.h"

//! Why an entity is asked to draw (numbering of the graphics interface).
enum OdGiRegenType : int {
  kOdGiStandardDisplay = 1,
  kOdGiHideOrShadeCommand = 2,
  kOdGiRenderCommand = 3,
  kOdGiSaveWorldDrawForR12 = 4,
  kOdGiForExplode = 5,
  kOdGiSaveWorldDrawForProxy = 6,
};

//! How an arc primitive is closed: not at all, through its centre, or by its chord.
enum OdGiArcType : int { kOdGiArcSimple = 0, kOdGiArcSector = 1, kOdGiArcChord = 2 };

enum OdGiFillType : int { kOdGiFillAlways = 1, kOdGiFillNever = 2 };

//! What a deviation query asks about.
enum OdGiDeviationType : int {
  kOdGiMaxDevForCircle = 0,
  kOdGiMaxDevForCurve = 1,
  kOdGiMaxDevForBoundary = 2,
  kOdGiMaxDevForIsoline = 3,
  kOdGiMaxDevForFacet = 4,
};

//! Selection marker of a sub-entity.
using OdGsMarker = OdInt64;

//! Optional per-edge data of a shell or mesh: each array, when set, has one entry per edge.
class OdGiEdgeData {
 public:
  void setColors(const OdUInt16* colors) noexcept { m_colors = colors; }
  void setTrueColors(const OdCmEntityColor* colors) noexcept { m_trueColors = colors; }
  void setLayers(const OdDbObjectId* layers) noexcept { m_layers = layers; }
  void setLinetypes(const OdDbObjectId* linetypes) noexcept { m_linetypes = linetypes; }
  void setSelectionMarkers(const OdGsMarker* markers) noexcept { m_markers = markers; }
  //! Visibility values: 0 invisible, 1 visible, 2 silhouette.
  void setVisibility(const OdUInt8* visibility) noexcept { m_visibility = visibility; }
  const OdUInt16* colors() const noexcept { return m_colors; }
  const OdCmEntityColor* trueColors() const noexcept { return m_trueColors; }
  const OdDbObjectId* layerIds() const noexcept { return m_layers; }
  const OdDbObjectId* linetypeIds() const noexcept { return m_linetypes; }
  const OdGsMarker* selectionMarkers() const noexcept { return m_markers; }
  const OdUInt8* visibility() const noexcept { return m_visibility; }

 private:
  const OdUInt16* m_colors = nullptr;
  const OdCmEntityColor* m_trueColors = nullptr;
  const OdDbObjectId* m_layers = nullptr;
  const OdDbObjectId* m_linetypes = nullptr;
  const OdGsMarker* m_markers = nullptr;
  const OdUInt8* m_visibility = nullptr;
};

//! Optional per-face data of a shell or mesh: each array, when set, has one entry per face.
class OdGiFaceData {
 public:
  void setColors(const OdUInt16* colors) noexcept { m_colors = colors; }
  void setTrueColors(const OdCmEntityColor* colors) noexcept { m_trueColors = colors; }
  void setLayers(const OdDbObjectId* layers) noexcept { m_layers = layers; }
  void setSelectionMarkers(const OdGsMarker* markers) noexcept { m_markers = markers; }
  void setNormals(const OdGeVector3d* normals) noexcept { m_normals = normals; }
  void setVisibility(const OdUInt8* visibility) noexcept { m_visibility = visibility; }
  const OdUInt16* colors() const noexcept { return m_colors; }
  const OdCmEntityColor* trueColors() const noexcept { return m_trueColors; }
  const OdDbObjectId* layerIds() const noexcept { return m_layers; }
  const OdGsMarker* selectionMarkers() const noexcept { return m_markers; }
  const OdGeVector3d* normals() const noexcept { return m_normals; }
  const OdUInt8* visibility() const noexcept { return m_visibility; }

 private:
  const OdUInt16* m_colors = nullptr;
  const OdCmEntityColor* m_trueColors = nullptr;
  const OdDbObjectId* m_layers = nullptr;
  const OdGsMarker* m_markers = nullptr;
  const OdGeVector3d* m_normals = nullptr;
  const OdUInt8* m_visibility = nullptr;
};

//! Optional per-vertex data of a shell or mesh: each array, when set, has one entry per vertex.
class OdGiVertexData {
 public:
  void setNormals(const OdGeVector3d* normals) noexcept { m_normals = normals; }
  void setTrueColors(const OdCmEntityColor* colors) noexcept { m_trueColors = colors; }
  const OdGeVector3d* normals() const noexcept { return m_normals; }
  const OdCmEntityColor* trueColors() const noexcept { return m_trueColors; }

 private:
  const OdGeVector3d* m_normals = nullptr;
  const OdCmEntityColor* m_trueColors = nullptr;
};

//! A TrueType face as a text style names it (empty typeface: none).
struct OdTtfDescriptor {
  OdString typeface;
  bool bold = false;
  bool italic = false;
  int charset = 0;
  int pitchAndFamily = 0;
};

//! The style of the styled text primitive: size, width factor, obliquing angle, fonts, and the flag
//! word of text-style records (0x02 upside down, 0x04 vertical, 0x20 shape font, 0x80 backwards).
class OdGiTextStyle {
 public:
  enum Flags : OdUInt32 { kUpsideDown = 0x02, kVertical = 0x04, kShapeFont = 0x20, kBackwards = 0x80 };

  double textSize() const noexcept { return m_textSize; }
  void setTextSize(double size) noexcept { m_textSize = size; }
  double xScale() const noexcept { return m_xScale; }
  void setXScale(double scale) noexcept { m_xScale = scale; }
  double obliquingAngle() const noexcept { return m_obliquingAngle; }
  void setObliquingAngle(double angle) noexcept { m_obliquingAngle = angle; }

  const OdTtfDescriptor& ttfDecriptor() const noexcept { return m_ttf; }
  void setFont(const OdString& typeface, bool bold, bool italic, int charset, int pitchAndFamily) {
    m_ttf = OdTtfDescriptor{typeface, bold, italic, charset, pitchAndFamily};
  }
  //! The font file (an SHX file, or the TrueType file when the style names one).
  const OdString& getFontFilePath() const noexcept { return m_fontFile; }
  const OdString& ttfFileName() const noexcept { return m_fontFile; }
  void setFileName(const OdString& name) { m_fontFile = name; }
  const OdString& bigFontFileName() const noexcept { return m_bigFontFile; }
  void setBigFontFileName(const OdString& name) { m_bigFontFile = name; }

  OdUInt32 flags() const noexcept { return m_flags; }
  void setFlags(OdUInt32 flags) noexcept { m_flags = flags; }
  bool isUpsideDown() const noexcept { return (m_flags & kUpsideDown) != 0; }
  bool isVertical() const noexcept { return (m_flags & kVertical) != 0; }
  bool isShxFont() const noexcept { return (m_flags & kShapeFont) != 0; }
  bool isBackward() const noexcept { return (m_flags & kBackwards) != 0; }

 private:
  double m_textSize = 0.0;
  double m_xScale = 1.0;
  double m_obliquingAngle = 0.0;
  OdTtfDescriptor m_ttf;
  OdString m_fontFile;
  OdString m_bigFontFile;
  OdUInt32 m_flags = 0;
};

//! A clip boundary: a closed 2D polygon in the plane through `point` with `normal`, with optional front
//! and back clipping planes.
struct OdGiClipBoundary {
  OdGeVector3d normal = OdGeVector3d::kZAxis;
  OdGePoint3d point;
  OdGePoint2dArray points;
  OdGeMatrix3d xToClipSpace;
  OdGeMatrix3d xInverseBlockRefXForm;
  bool clippingFront = false;
  bool clippingBack = false;
  double frontClipZ = 0.0;
  double backClipZ = 0.0;
  bool drawBoundary = false;
};

//! One pixel of a 32-bit image, blue first.
struct OdGiPixelBGRA32 {
  OdUInt8 b = 0;
  OdUInt8 g = 0;
  OdUInt8 r = 0;
  OdUInt8 a = 255;
};

//! A caller-owned image: width × height pixels, rows from the top.
struct OdGiImageBGRA32 {
  OdUInt32 width = 0;
  OdUInt32 height = 0;
  const OdGiPixelBGRA32* pixels = nullptr;
};

//! How a material's texture is laid on faces.
struct OdGiMapper {
  enum Projection : int { kPlanar = 0, kBox = 1, kCylinder = 2, kSphere = 3 };
  Projection projection = kPlanar;
  OdGeMatrix3d transform;
};

//! A 2D polyline with bulges and widths, read by the pline primitive. Segment i runs from vertex i to
//! vertex i + 1 (to vertex 0 for the last segment of a closed polyline).
class KVKITDB_API OdGiPolyline : public OdRxObject {
  KIT_RX_DECLARE_MEMBERS(OdGiPolyline)

 public:
  enum SegType : int { kLine = 0, kArc = 1, kCoincident = 2, kPoint = 3, kEmpty = 4 };

  ~OdGiPolyline() override;
  virtual unsigned int numVerts() const = 0;
  virtual void getPointAt(unsigned int index, OdGePoint2d& point) const = 0;
  virtual double getBulgeAt(unsigned int index) const = 0;
  virtual void getWidthsAt(unsigned int index, double& startWidth, double& endWidth) const = 0;
  virtual SegType segType(unsigned int index) const = 0;
  virtual bool hasWidth() const = 0;
  virtual double getConstantWidth() const = 0;
  virtual bool isClosed() const = 0;
  virtual OdGeVector3d normal() const = 0;
  virtual double thickness() const = 0;
  virtual double elevation() const = 0;

 protected:
  OdGiPolyline() noexcept = default;
};
