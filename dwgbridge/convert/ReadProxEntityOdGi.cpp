// The capture of what a kit entity draws into program entities owned by a proxy.
#include "dwgbridge/convert/ReadProxEntityOdGi.h"

#include "dwgbridge/KvOptDatabase.h"
#include "dwgbridge/KvOptTextStyleTable.h"
#include "dwgbridge/convert/EntityCreator.h"
#include "dwgbridge/convert/KvGeValues_p.h"

#include "drawing/complex/KcDbHatch.h"
#include "drawing/complex/KcDbPolyline.h"
#include "drawing/complex/KcDbSpline.h"
#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbSymbolTable.h"
#include "drawing/database/KcDbTextStyleTable.h"
#include "drawing/database/KcDbTextStyleTableRecord.h"
#include "drawing/entities/KcDbArc.h"
#include "drawing/entities/KcDbCircle.h"
#include "drawing/entities/KcDbEllipse.h"
#include "drawing/entities/KcDbLine.h"
#include "drawing/entities/KcDbProxyEntity.h"
#include "drawing/entities/KcDbText.h"
#include "drawing/runtime/KvSwitchGuards.h"

#include "base/KvConstants.h"

#include "afx/core/afxhost.h"
#include "kit/OdGeCircArc2d.h"
#include "kit/OdGeCircArc3d.h"

#include <cmath>
#include <memory>

using kvconvert::kc;

namespace {

using KvConst::kTwoPi;
//! The control point and knot tolerance of the splines made from proxy graphics.
constexpr double kProxySplineTol = 1e-8;

KcGeMatrix3d kcMatrix(const OdGeMatrix3d& matrix) {
  KcGeMatrix3d result;
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 4; ++column) {
      result.entry[row][column] = matrix.entry[row][column];
    }
  }
  return result;
}

//! An open polyline of the points' X and Y, bulges 0 and widths −1.
std::unique_ptr<KcDbPolyline> planePolyline(OdInt32 count, const OdGePoint3d* points) {
  auto polyline = std::make_unique<KcDbPolyline>();
  for (OdInt32 i = 0; i < count; ++i) {
    polyline->addVertexAt(static_cast<unsigned int>(i), KcGePoint2d(points[i].x, points[i].y), 0.0, -1.0, -1.0);
  }
  return polyline;
}

}  // namespace

// ---- context --------------------------------------------------------------------------------------

OdGiDrawablePtr ReadProxEntityOdGiContext::openDrawable(OdDbObjectId) { return OdGiDrawablePtr(); }

// ---- traits ---------------------------------------------------------------------------------------

KcCmColor ReadProxEntityOdGiSubEntityTraits::byLayer() {
  KcCmColor color;
  color.setColorMethod(KcCmColor::kByLayer);
  return color;
}

void ReadProxEntityOdGiSubEntityTraits::setColor(OdUInt16 color) { m_color.setColorIndex(color); }

void ReadProxEntityOdGiSubEntityTraits::setTrueColor(const OdCmEntityColor& color) {
  m_color = ConvertEntityColorOd2Kc(color);
}

OdCmEntityColor ReadProxEntityOdGiSubEntityTraits::trueColor() const {
  OdCmEntityColor color;
  color.setColorMethod(OdCmEntityColor::kByColor);
  return color;
}

void ReadProxEntityOdGiSubEntityTraits::setLayer(OdDbObjectId layerId) {
  m_layer = m_pTransfer ? m_pTransfer->LayerIdOd2Kc(layerId) : KcDbObjectId();
}

void ReadProxEntityOdGiSubEntityTraits::setLineType(OdDbObjectId linetypeId) {
  if (linetypeId.isNull() || !m_pTransfer) {
    return;
  }
  const KcDbObjectId found = m_pTransfer->LineTypeIdOd2Kc(linetypeId);
  if (!found.isNull()) {
    m_linetype = found;
  }
}

// ---- geometry sink: entities ----------------------------------------------------------------------

ReadProxEntityOdGiWorldGeometry::ReadProxEntityOdGiWorldGeometry(KcDbProxyEntity* proxy, KvOptDatabase* transfer)
    : m_pProxy(proxy),
      m_pKitDatabase(transfer ? transfer->kitDatabase() : nullptr),
      m_pProgramDatabase(proxy ? proxy->database() : nullptr),
      m_pTransfer(transfer) {}

ReadProxEntityOdGiWorldGeometry::~ReadProxEntityOdGiWorldGeometry() = default;

void ReadProxEntityOdGiWorldGeometry::ApplyTraits(KcDbEntity* entity) const {
  if (!m_pTraits) {
    return;
  }
  entity->setColor(m_pTraits->currentColor(), true);
  if (!m_pTraits->currentLinetype().isNull()) {
    entity->setLinetype(m_pTraits->currentLinetype(), true);
    entity->setLinetypeScale(m_pTraits->currentLinetypeScale(), true);
  }
  if (!m_pTraits->currentLayer().isNull()) {
    entity->setLayer(m_pTraits->currentLayer(), true);
  }
}

void ReadProxEntityOdGiWorldGeometry::HandToProxy(KcDbEntity* entity) {
  std::unique_ptr<KcDbEntity> held(entity);
  KvSetAllocTempObjectMaxHandle temporaryHandles(m_pProgramDatabase);
  if (m_pProxy->GetProxyImp()->AddEnt(held.get()) == Kcad::eOk) {
    held.release()->close();
  }
}

void ReadProxEntityOdGiWorldGeometry::AddKvEntity(KcDbEntity* entity) {
  ApplyTraits(entity);
  if (!m_transforms.empty()) {
    KcGeMatrix3d product = m_transforms.front();
    for (std::size_t i = 1; i < m_transforms.size(); ++i) {
      product = product * m_transforms[i];
    }
    entity->transformBy(product);
  }
  HandToProxy(entity);
}

// ---- geometry sink: primitives --------------------------------------------------------------------

void ReadProxEntityOdGiWorldGeometry::circle(const OdGePoint3d& center, double radius, const OdGeVector3d&) {
  AddKvEntity(new KcDbCircle(kc(center), KcGeVector3d::kZAxis, radius));
}

void ReadProxEntityOdGiWorldGeometry::circle(const OdGePoint3d& p1, const OdGePoint3d& p2, const OdGePoint3d& p3) {
  const OdGeCircArc2d arc(OdGePoint2d(p1.x, p1.y), OdGePoint2d(p2.x, p2.y), OdGePoint2d(p3.x, p3.y));
  AddKvEntity(new KcDbCircle(KcGePoint3d(arc.center().x, arc.center().y, p1.z), KcGeVector3d::kZAxis, arc.radius()));
}

double ReadProxEntityOdGiWorldGeometry::AngleFromXAxis(const OdGeVector3d& direction) {
  double angle = std::atan2(direction.y, direction.x);
  if (angle < 0.0) {
    angle += kTwoPi;
  }
  return angle >= kTwoPi ? 0.0 : angle;
}

void ReadProxEntityOdGiWorldGeometry::circularArc(const OdGePoint3d& center, double radius, const OdGeVector3d&,
                                                  const OdGeVector3d& startVector, double sweepAngle, OdGiArcType) {
  const double start = AngleFromXAxis(startVector);
  AddKvEntity(new KcDbArc(kc(center), radius, start, start + sweepAngle));
}

void ReadProxEntityOdGiWorldGeometry::circularArc(const OdGePoint3d& start, const OdGePoint3d& point,
                                                  const OdGePoint3d& end, OdGiArcType) {
  const OdGeCircArc2d arc(OdGePoint2d(start.x, start.y), OdGePoint2d(point.x, point.y), OdGePoint2d(end.x, end.y));
  const double reference = std::atan2(arc.refVec().y, arc.refVec().x);
  double from = reference + arc.startAng();
  double to = reference + arc.endAng();
  if (arc.isClockWise()) {
    from = reference - arc.endAng();
    to = reference - arc.startAng();
  }
  AddKvEntity(new KcDbArc(KcGePoint3d(arc.center().x, arc.center().y, 0.0), arc.radius(), from, to));
}

void ReadProxEntityOdGiWorldGeometry::polyline(OdInt32 numVertices, const OdGePoint3d* vertices, const OdGeVector3d*,
                                               OdGsMarker) {
  AddKvEntity(planePolyline(numVertices, vertices).release());
}

void ReadProxEntityOdGiWorldGeometry::polygon(OdInt32 numVertices, const OdGePoint3d* vertices) {
  auto polygon = planePolyline(numVertices, vertices);
  polygon->setClosed(true);
  AddKvEntity(polygon.release());
}

void ReadProxEntityOdGiWorldGeometry::pline(const OdGiPolyline& source, OdUInt32 fromIndex, OdUInt32 numSegs) {
  auto polyline = std::make_unique<KcDbPolyline>();
  polyline->setClosed(source.isClosed());
  if (!source.hasWidth()) {
    polyline->setConstantWidth(source.getConstantWidth());
  }
  const unsigned int count = numSegs == 0 ? source.numVerts() : numSegs;
  unsigned int added = 0;
  for (unsigned int index = fromIndex; index < fromIndex + count && index < source.numVerts(); ++index) {
    OdGePoint2d point;
    source.getPointAt(index, point);
    const double bulge = source.segType(index) == OdGiPolyline::kArc ? source.getBulgeAt(index) : 0.0;
    double startWidth = 0.0;
    double endWidth = 0.0;
    source.getWidthsAt(index, startWidth, endWidth);
    if (startWidth <= 0.0 && endWidth <= 0.0) {
      startWidth = endWidth = -1.0;
    }
    polyline->addVertexAt(added++, KcGePoint2d(point.x, point.y), bulge, startWidth, endWidth);
  }
  AddKvEntity(polyline.release());
}

void ReadProxEntityOdGiWorldGeometry::shell(OdInt32 numVertices, const OdGePoint3d* vertices, OdInt32 faceListSize,
                                            const OdInt32* faceList, const OdGiEdgeData*, const OdGiFaceData*,
                                            const OdGiVertexData*) {
  auto hatch = std::make_unique<KcDbHatch>();
  hatch->setHatchStyle(KcDbHatch::kNormal);
  hatch->setHatchObjectType(KcDbHatch::kHatchObject);
  hatch->setPatternScale(1.0);
  hatch->setPattern(KcDbHatch::kPreDefined, u"SOLID");
  OdInt32 at = 0;
  while (at < faceListSize) {
    const OdInt32 count = std::abs(faceList[at++]);
    KcArray<KcGePoint2d> points;
    KcArray<double> bulges;
    for (OdInt32 i = 0; i < count && at < faceListSize; ++i, ++at) {
      const OdInt32 index = faceList[at];
      if (index >= 0 && index < numVertices) {  // an index outside the vertices names no point
        points.append(KcGePoint2d(vertices[index].x, vertices[index].y));
        bulges.append(0.0);
      }
    }
    hatch->appendLoop(KcDbHatch::kPolyline, points, bulges);
  }
  AddKvEntity(hatch.release());
}

void ReadProxEntityOdGiWorldGeometry::text(const OdGePoint3d& position, const OdGeVector3d& normal,
                                           const OdGeVector3d& direction, double height, double, double oblique,
                                           const OdString& msg) {
  auto text = std::make_unique<KcDbText>();
  text->setPosition(kc(position));
  text->setAlignmentPoint(kc(position));
  text->setRotation(AngleFromXAxis(direction));
  text->setNormal(kc(normal));
  text->setHeight(height);
  text->setOblique(oblique);
  text->setTextString(msg.c_str());
  AddKvEntity(text.release());
}

CString ReadProxEntityOdGiWorldGeometry::TextOfCharacters(const OdChar* msg, OdInt32 length) {
  CString result;
  if (!msg) {
    return result;
  }
  const OdInt32 limit = length < 0 ? 200 : length;
  for (OdInt32 i = 0; i < limit && msg[i] != 0; ++i) {
    result += static_cast<XCHAR>(msg[i]);
  }
  return result;
}

void ReadProxEntityOdGiWorldGeometry::text(const OdGePoint3d& position, const OdGeVector3d& normal,
                                           const OdGeVector3d& direction, const OdChar* msg, OdInt32 length, bool,
                                           const OdGiTextStyle* textStyle) {
  const OdGiTextStyle plain;
  AddKvEntity(NewStyledText(position, normal, direction, TextOfCharacters(msg, length), textStyle ? *textStyle : plain,
                            findTextStyle(textStyle)));
}

KcDbText* ReadProxEntityOdGiWorldGeometry::NewStyledText(const OdGePoint3d& position, const OdGeVector3d& normal,
                                                         const OdGeVector3d& direction, const CString& string,
                                                         const OdGiTextStyle& style, const KcDbObjectId& styleId) {
  auto text = std::make_unique<KcDbText>();
  text->setPosition(kc(position));
  text->setAlignmentPoint(kc(position));
  text->setRotation(AngleFromXAxis(direction));
  text->setNormal(kc(normal));
  text->setHeight(style.textSize());
  text->setWidthFactor(style.xScale());
  text->setOblique(style.obliquingAngle());
  text->setTextString(string.GetString());
  text->setTextStyle(styleId);
  return text.release();
}

KcDbObjectId ReadProxEntityOdGiWorldGeometry::findTextStyle(const OdGiTextStyle* style) {
  const OdGiTextStyle plain;
  const OdGiTextStyle& used = style ? *style : plain;
  if (!m_pTransfer || m_pProgramDatabase != m_pTransfer->database()) {
    return MakeTextStyle(m_pProgramDatabase, used);
  }
  const auto key = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(style));
  auto& cache = m_pTransfer->proxyTextStyles();
  const auto found = cache.find(key);
  if (found != cache.end()) {
    return found->second;
  }
  const KcDbObjectId made = MakeTextStyle(m_pProgramDatabase, used);
  cache.emplace(key, made);
  return made;
}

KcDbObjectId ReadProxEntityOdGiWorldGeometry::MakeTextStyle(KcDbDatabase* database, const OdGiTextStyle& style) {
  KcDbSymbolTablePointer<KcDbTextStyleTable> table(database, KcDb::kForWrite);
  if (table.openStatus() != Kcad::eOk) {
    return KcDbObjectId();
  }
  auto record = std::make_unique<KcDbTextStyleTableRecord>();
  record->setIsShapeFile(false);
  record->setIsVertical(style.isVertical());
  record->setTextSize(style.textSize());
  record->setXScale(style.xScale());
  record->setObliquingAngle(style.obliquingAngle());
  record->setFlagBits(static_cast<std::uint8_t>((style.isBackward() ? 2 : 0) | (style.isUpsideDown() ? 4 : 0)));
  if (style.isShxFont()) {
    const CString font(style.getFontFilePath().c_str());
    const CString bigFont(style.bigFontFileName().c_str());
    KvOptTextStyleTable::EnsureShxLoaded(font, 0, nullptr);
    KvOptTextStyleTable::EnsureShxLoaded(bigFont, 1, nullptr);
    record->setFileName(font.GetString());
    record->setBigFontFileName(bigFont.GetString());
  } else {
    const OdTtfDescriptor& face = style.ttfDecriptor();
    record->setFont(face.typeface.c_str(), face.bold, face.italic, face.charset, face.pitchAndFamily);
  }
  KcDbObjectId id;
  if (table->add(id, record.get()) != Kcad::eOk) {
    return KcDbObjectId();
  }
  record.release()->close();
  return id;
}

void ReadProxEntityOdGiWorldGeometry::nurbs(const OdGeNurbCurve3d& curve) {
  KcArray<KcGePoint3d> controlPoints;
  for (int i = 0; i < curve.numControlPoints(); ++i) {
    controlPoints.append(kc(curve.controlPointAt(i)));
  }
  KcArray<double> knots;
  for (int i = 0; i < curve.numKnots(); ++i) {
    knots.append(curve.knotAt(i));
  }
  KcArray<double> weights;
  for (int i = 0; i < curve.numWeights(); ++i) {
    weights.append(curve.weightAt(i));
  }
  auto spline = std::make_unique<KcDbSpline>();
  spline->setNurbsData(curve.degree(), curve.isRational(), false, curve.isPeriodic(), controlPoints, knots, weights,
                       kProxySplineTol, kProxySplineTol);
  AddKvEntity(spline.release());
}

void ReadProxEntityOdGiWorldGeometry::ellipArc(const OdGeEllipArc3d& arc, const OdGePoint3d*, OdGiArcType) {
  const double ratio = arc.majorRadius() != 0.0 ? arc.minorRadius() / arc.majorRadius() : 1.0;
  AddKvEntity(new KcDbEllipse(kc(arc.center()), kc(arc.normal()), kc(arc.majorAxis() * arc.majorRadius()), ratio,
                              arc.startAng(), arc.endAng()));
}

void ReadProxEntityOdGiWorldGeometry::worldLine(const OdGePoint3d points[2]) {
  AddKvEntity(new KcDbLine(kc(points[0]), kc(points[1])));
}

void ReadProxEntityOdGiWorldGeometry::polypoint(OdInt32 numPoints, const OdGePoint3d* vertices, const OdCmEntityColor*,
                                                const OdGeVector3d*, const OdGsMarker*) {
  for (OdInt32 i = 0; i < numPoints; ++i) {
    const OdGePoint3d dot[2] = {vertices[i], vertices[i]};
    polyline(2, dot);
  }
}

void ReadProxEntityOdGiWorldGeometry::rowOfDots(OdInt32 numPoints, const OdGePoint3d& startPoint,
                                                const OdGeVector3d& dotSpacing) {
  for (OdInt32 i = 0; i < numPoints; ++i) {
    const OdGePoint3d at = startPoint + dotSpacing * static_cast<double>(i);
    const OdGePoint3d dot[2] = {at, at};
    polyline(2, dot);
  }
}

void ReadProxEntityOdGiWorldGeometry::image(const OdGiImageBGRA32&, const OdGePoint3d&, const OdGeVector3d&,
                                            const OdGeVector3d&) {
  AfxOutputDebugString(u"image");
}

// ---- geometry sink: model transforms --------------------------------------------------------------

void ReadProxEntityOdGiWorldGeometry::pushModelTransform(const OdGeMatrix3d& xMat) {
  m_transforms.push_back(kcMatrix(xMat));
}

void ReadProxEntityOdGiWorldGeometry::pushModelTransform(const OdGeVector3d& normal) {
  m_transforms.push_back(KcGeMatrix3d::translation(kc(normal)));
}

void ReadProxEntityOdGiWorldGeometry::popModelTransform() {
  if (!m_transforms.empty()) {
    m_transforms.pop_back();
  }
}

// ---- world draw -----------------------------------------------------------------------------------

ReadProxEntityOdGiWorldDraw::ReadProxEntityOdGiWorldDraw(ReadProxEntityOdGiWorldGeometry* geometry,
                                                         KvOptDatabase* transfer)
    : m_pGeometry(geometry), m_traits(transfer) {
  m_pGeometry->setTraits(&m_traits);
}
