// The text primitives of the geometry sinks: styled and plain texts into the kernel's shape-font or
// TrueType text output, shapes, and the text-to-curve and coordinate-system variants.
#include "drawing/graphics/KcGiTextStyle.h"
#include "drawing/graphics/KcGiWorldGeometryImp.h"
#include "drawing/graphics/KcGiWorldGeometryImpWithEcs.h"

#include "kernel/fonts/KvShxFilesManage.h"

#include "geometry/KcGeMatrix2d.h"

#include <cmath>
#include <numbers>

// Funnels text requests into one virtual TextImp call, which draws on the builder with either a
// TrueType typeface or shape-font ids. The KcGiGeometry versions only report false, except the one
// taking a direction vector, which works out an angle and passes the text on. Styled calls first
// resolve the style into font ids, typeface and flags; plain ones pass invalid ids and no
// typeface. The text-to-curve output replaces the shape-font branch, and the coordinate-system
// sink adds its plane matrix and hands over to the innermost wrapped sink. Shapes bypass this path
// and go straight to the builder.
bool KcGiGeometry::text(const KcGePoint3d&, const KcGeVector3d&, double, double, double, double, const XCHAR*,
                        std::int32_t, std::int32_t) {
  return false;
}

// The angle comes from the x and y of the direction alone, and a zero direction gives 0. The width
// argument is ignored and a width factor of 1 is passed instead.
bool KcGiGeometry::text(const KcGePoint3d& position, const KcGeVector3d& normal, const KcGeVector3d& direction,
                        double height, double /*width*/, double obliquingAngle, const XCHAR* string) {
  double rotation = std::atan2(direction.y, direction.x);
  // atan2 answers from -π to π, so negative angles are raised by a turn: (0, -1) gives -π/2 and
  // becomes 3π/2.
  if (rotation < 0.0) {
    rotation += 2.0 * std::numbers::pi;
  }
  return text(position, normal, rotation, height, 1.0, obliquingAngle, string, 0, 1);
}

bool KcGiGeometry::text(const KcGePoint3d&, const KcGeVector3d&, double, const XCHAR*, std::int32_t, bool,
                        const KcGiTextStyle&, std::int32_t, std::int32_t, double) {
  return false;
}

bool KcGiGeometry::MText(const KcGePoint3d&, const KcGeVector3d&, double, const XCHAR*, std::int32_t, bool,
                         const KcGiTextStyle&, std::int32_t, std::int32_t, const KcGeMatrix2d*) {
  return false;
}

bool KcGiGeometry::shape(const KcGePoint3d&, const KcGeVector3d&, double, double, double, double, std::int32_t,
                         const KcGiTextStyle&, std::int32_t, std::int32_t) {
  return false;
}

bool KcGiWorldGeometryImp::text(const KcGePoint3d& position, const KcGeVector3d& normal, double rotation, double height,
                                double widthFactor, double obliquingAngle, const XCHAR* string, std::int32_t horzMode,
                                std::int32_t vertMode) {
  // With no style there is no typeface, so TextImp takes its shape-font branch with both ids
  // invalid. No matrix is given either, though a coordinate-system sink still adds its own.
  return TextImp(position, normal, rotation, height, widthFactor, obliquingAngle, string, false, false, false, horzMode,
                 vertMode, KvShxFilesManage::kInvalidShxId, KvShxFilesManage::kInvalidShxId, nullptr, nullptr, false,
                 false, 0, 0, 0.0);
}

bool KcGiWorldGeometryImp::text(const KcGePoint3d& position, const KcGeVector3d& normal, double rotation,
                                const XCHAR* string, std::int32_t length, bool raw, const KcGiTextStyle& style,
                                std::int32_t horzMode, std::int32_t vertMode, double d) {
  // Here d is passed through and the matrix is null, while MText passes a matrix and fixes d at 0.
  return TextUseStyleImp(position, normal, rotation, string, length, raw, style, horzMode, vertMode, nullptr, nullptr,
                         d);
}

bool KcGiWorldGeometryImp::MText(const KcGePoint3d& position, const KcGeVector3d& normal, double rotation,
                                 const XCHAR* string, std::int32_t length, bool raw, const KcGiTextStyle& style,
                                 std::int32_t horzMode, std::int32_t vertMode, const KcGeMatrix2d* matrix) {
  return TextUseStyleImp(position, normal, rotation, string, length, raw, style, horzMode, vertMode, matrix, nullptr,
                         0.0);
}

// Turns a style into the plain arguments of TextImp. The length and the flag after it go unused,
// so the string is read up to its terminating null.
bool KcGiWorldGeometryImp::TextUseStyleImp(const KcGePoint3d& position, const KcGeVector3d& normal, double rotation,
                                           const XCHAR* string, std::int32_t, bool, const KcGiTextStyle& style,
                                           std::int32_t horzMode, std::int32_t vertMode, const KcGeMatrix2d* matrix,
                                           KcGiWorldGeometryImp* sink, double d) {
  KvShxFilesManage* fonts = Kv::ShxFilesManager();
  const long fontId = fonts->GetIdForShxFileName(style.fileName());
  const long bigFontId = fonts->GetIdForShxFileName(style.bigFontFileName());
  CString typeface;
  bool bold = false;
  bool italic = false;
  std::int32_t charset = 0;
  std::int32_t pitchAndFamily = 0;
  // The typeface filled in here later decides the branch in TextImp: an empty one leads to the
  // shape fonts, and a name wins over the font ids.
  style.font(typeface, bold, italic, charset, pitchAndFamily);
  // Another sink can receive the resolved text; null means this one. TextImp is virtual, so a
  // derived sink's version then takes over.
  KcGiWorldGeometryImp* out = sink ? sink : this;
  return out->TextImp(position, normal, rotation, style.textSize(), style.xScale(), style.obliquingAngle(), string,
                      style.isUpsideDown(), style.isBackward(), style.isVertical(), horzMode, vertMode, fontId,
                      bigFontId, matrix, typeface.GetString(), bold, italic, charset, pitchAndFamily, d);
}

// Works in the plane: the z of the position and the normal are not used, so an entity's coordinate
// system has to come in through matrix.
bool KcGiWorldGeometryImp::TextImp(const KcGePoint3d& position, const KcGeVector3d&, double rotation, double height,
                                   double widthFactor, double obliquingAngle, const XCHAR* string, bool upsideDown,
                                   bool backward, bool vertical, std::int32_t horzMode, std::int32_t vertMode,
                                   long fontId, long bigFontId, const KcGeMatrix2d* matrix, const XCHAR* typeface,
                                   bool bold, bool italic, std::int32_t charset, std::int32_t pitchAndFamily,
                                   double d) {
  commit();
  const KcGePoint2d at(position.x, position.y);
  const CString str(string ? string : u"");
  // The typeface alone decides: the TrueType branch ignores the font ids and d, the other ignores
  // bold, italic, charset and pitch.
  if (typeface && *typeface) {
    m_pBuilder->TrueTypeText(at, str, horzMode, vertMode, CString(typeface), bold, charset, pitchAndFamily,
                             obliquingAngle, height, rotation, widthFactor, upsideDown, backward, vertical, matrix,
                             italic);
  } else {
    m_pBuilder->ShxText(at, str, horzMode, vertMode, static_cast<int32_t>(fontId), static_cast<int32_t>(bigFontId),
                        height, rotation, widthFactor, obliquingAngle, upsideDown, backward, vertical, matrix, d);
  }
  return true;
}

// A shape does not go through TextImp, so the font ids and the style's flags are read here;
// height, rotation, width factor and obliquing come from the arguments, not from the style.
bool KcGiWorldGeometryImp::shape(const KcGePoint3d& position, const KcGeVector3d&, double rotation, double height,
                                 double widthFactor, double obliquingAngle, std::int32_t shapeNumber,
                                 const KcGiTextStyle& style, std::int32_t horzMode, std::int32_t vertMode) {
  commit();
  KvShxFilesManage* fonts = Kv::ShxFilesManager();
  m_pBuilder->ShapText(position.x, position.y, shapeNumber, horzMode, vertMode,
                       static_cast<int32_t>(fonts->GetIdForShxFileName(style.fileName())),
                       static_cast<int32_t>(fonts->GetIdForShxFileName(style.bigFontFileName())), height, rotation,
                       widthFactor, obliquingAngle, style.isUpsideDown(), style.isBackward(), style.isVertical(),
                       nullptr);
  return true;
}

KcGiWorldGeometryImpTextToCurve::~KcGiWorldGeometryImpTextToCurve() = default;

// Changes only the shape-font case: text with a typeface goes to the base version as it came, and
// the rest goes to ShxTextEx instead of ShxText, with the same values except d.
bool KcGiWorldGeometryImpTextToCurve::TextImp(const KcGePoint3d& position, const KcGeVector3d& normal, double rotation,
                                              double height, double widthFactor, double obliquingAngle,
                                              const XCHAR* string, bool upsideDown, bool backward, bool vertical,
                                              std::int32_t horzMode, std::int32_t vertMode, long fontId, long bigFontId,
                                              const KcGeMatrix2d* matrix, const XCHAR* typeface, bool bold, bool italic,
                                              std::int32_t charset, std::int32_t pitchAndFamily, double d) {
  if (typeface && *typeface) {
    return KcGiWorldGeometryImp::TextImp(position, normal, rotation, height, widthFactor, obliquingAngle, string,
                                         upsideDown, backward, vertical, horzMode, vertMode, fontId, bigFontId, matrix,
                                         typeface, bold, italic, charset, pitchAndFamily, d);
  }
  commit();
  m_pBuilder->ShxTextEx(KcGePoint2d(position.x, position.y), CString(string ? string : u""), horzMode, vertMode,
                        static_cast<int32_t>(fontId), static_cast<int32_t>(bigFontId), height, rotation, widthFactor,
                        obliquingAngle, upsideDown, backward, vertical, matrix);
  return true;
}

bool KcGiWorldGeometryImpWithEcs::TextImp(const KcGePoint3d& position, const KcGeVector3d& normal, double rotation,
                                          double height, double widthFactor, double obliquingAngle, const XCHAR* string,
                                          bool upsideDown, bool backward, bool vertical, std::int32_t horzMode,
                                          std::int32_t vertMode, long fontId, long bigFontId,
                                          const KcGeMatrix2d* matrix, const XCHAR* typeface, bool bold, bool italic,
                                          std::int32_t charset, std::int32_t pitchAndFamily, double d) {
  // The innermost wrapped sink outputs the text (as curves when it is the text-to-curve output); this
  // sink's plane matrix already holds the matrices of every enclosing wrapper.
  KcGiWorldGeometryImp* output = wrapped();
  // Handing the text to the next wrapper instead would apply outer matrices twice: with A outside
  // and B inside, this plane matrix is AB, and the wrapper holding A would make it AAB.
  while (const auto* ecs = dynamic_cast<const KcGiWorldGeometryImpWithEcs*>(output)) {
    output = ecs->wrapped();
  }
  // The text's own matrix stands on the right and so acts first, then the entity's. The position
  // goes on unmoved along with the combined matrix.
  const KcGeMatrix2d combined = matrix ? planeMatrix() * *matrix : planeMatrix();
  // The address of a local is passed, so the matrix is valid only until this call returns.
  return output->TextImp(position, normal, rotation, height, widthFactor, obliquingAngle, string, upsideDown, backward,
                         vertical, horzMode, vertMode, fontId, bigFontId, &combined, typeface, bold, italic, charset,
                         pitchAndFamily, d);
}

bool KcGiWorldGeometryImpWithEcs::shape(const KcGePoint3d& position, const KcGeVector3d&, double rotation,
                                        double height, double widthFactor, double obliquingAngle,
                                        std::int32_t shapeNumber, const KcGiTextStyle& style, std::int32_t horzMode,
                                        std::int32_t vertMode) {
  // Draws straight on the builder, which nested wrappers share, so no walk to the innermost sink
  // is needed; the plane matrix already includes the outer ones.
  commit();
  KvShxFilesManage* fonts = Kv::ShxFilesManager();
  const KcGeMatrix2d combined = planeMatrix();
  m_pBuilder->ShapText(position.x, position.y, shapeNumber, horzMode, vertMode,
                       static_cast<int32_t>(fonts->GetIdForShxFileName(style.fileName())),
                       static_cast<int32_t>(fonts->GetIdForShxFileName(style.bigFontFileName())), height, rotation,
                       widthFactor, obliquingAngle, false, false, false, &combined);
  return true;
}
