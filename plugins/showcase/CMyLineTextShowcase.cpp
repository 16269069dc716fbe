// CMyLineTextShowcase: the definitions of what CMyLineTextShowcase.h declares (described there).
#include "plugins/showcase/CMyLineTextShowcase.h"

#include "plugins/showcase/ShowcaseClasses.h"

#include "drawing/complex/KcDbPolyline.h"
#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbDwgFiler.h"
#include "drawing/database/KcDbHostApplicationServices.h"
#include "drawing/entities/KcDbLine.h"
#include "drawing/entities/KcDbText.h"
#include "drawing/graphics/KcGiWorldDraw.h"
#include "drawing/runtime/KcDbExtents.h"

#include <cmath>
#include <memory>
#include <new>

namespace {

//! The quarter turn of the line's outline and text, as the line has always used it.
constexpr double kTextTurn = 1.570796325;
constexpr double kSingleLineSpacing = 0.001;
constexpr double kSmallestWidth = 0.0001;
constexpr std::uint16_t kExplodedLineColour = 7;

KcGePoint3d Middle(const KcGePoint3d& a, const KcGePoint3d& b) { return a + (b - a) * 0.5; }

}  // namespace

SHOWCASE_DEFINE_MEMBERS(CMyLineTextShowcase, u"CMyLineTextShowcase")

KcRxClass* CMyLineTextShowcase::registerClass() {
  return Showcase::RegisterEntityClass(
      {u"CMyLineTextShowcase", u"MyLineTextShowcase", u"MyLineTextShowcase MyLineText Custom Entity"}, &create, gpDesc);
}

KcRxObject* CMyLineTextShowcase::create() { return new (std::nothrow) CMyLineTextShowcase(); }

CMyLineTextShowcase::CMyLineTextShowcase(KcDbObjectId textStyle, const KcGePoint3d& start, const KcGePoint3d& end)
    : m_startPoint(start), m_endPoint(end), m_textStyleId(textStyle) {}

std::vector<KcGePoint3d> CMyLineTextShowcase::pathPoints() const {
  std::vector<KcGePoint3d> path{m_startPoint};
  if (m_hasMidPoint1) {
    path.push_back(m_midPoint1);
  }
  if (m_hasMidPoint2) {
    path.push_back(m_midPoint2);
  }
  path.push_back(m_endPoint);
  return path;
}

double CMyLineTextShowcase::lineLength() const {
  const std::vector<KcGePoint3d> path = pathPoints();
  double length = 0.0;
  for (std::size_t i = 1; i < path.size(); ++i) {
    length += path[i - 1].distanceTo(path[i]);
  }
  return length / m_lengthScale;
}

KcDbText* CMyLineTextShowcase::makeLengthText() const {
  const KcGePoint3d from = m_hasMidPoint1 ? m_midPoint1 : m_startPoint;
  const KcGePoint3d to = m_hasMidPoint2 ? m_midPoint2 : m_endPoint;
  KcGeVector3d side = to - from;
  side.rotateBy(kTextTurn, KcGeVector3d::kZAxis);
  if (side.dotProduct(KcGeVector3d::kYAxis) < 0.0) {
    side = -side;
  }
  side.normalize();
  const double rotation = KcGeVector3d::kXAxis.angleTo(side, KcGeVector3d::kZAxis) - kTextTurn;
  const double away = m_lineSpacing * 0.5 + m_textHeight / 3.0 + m_lineWidth * 0.5;
  const KcGePoint3d at = Middle(from, to) + side * away;
  CString text;
  text.Format(u"L=%.2lf %s", lineLength(), m_suffix.GetString());
  auto* shown = new KcDbText();
  shown->setTextString(text.GetString());
  shown->setPosition(at);
  shown->setAlignmentPoint(at);
  shown->setHeight(m_textHeight);
  shown->setHorizontalMode(KcDb::kTextCenter);
  shown->setVerticalMode(KcDb::kTextBottom);
  shown->setColorIndex(static_cast<std::uint16_t>(m_textColorIndex));
  shown->setRotation(rotation);
  if (!m_textStyleId.isNull()) {
    shown->setTextStyle(m_textStyleId);
  }
  const KcDbDatabase* database = this->database();
  if (database == nullptr) {
    KcDbHostApplicationServices* services = Kv::kcdbHostApplicationServices();
    database = services != nullptr ? services->workingDatabase() : nullptr;
  }
  shown->adjustAlignment(database);
  return shown;
}

void CMyLineTextShowcase::drawSegment(KcGiWorldDraw* worldDraw, const KcGePoint3d& from, const KcGePoint3d& to) const {
  KcDbPolyline segment;
  if (m_lineWidth > kSmallestWidth) {
    segment.setConstantWidth(m_lineWidth);
  }
  if (std::abs(m_lineSpacing) < kSingleLineSpacing) {
    segment.addVertexAt(0, from, 0.0);
    segment.addVertexAt(1, to, 0.0);
  } else {
    KcGeVector3d half = to - from;
    half.rotateBy(kTextTurn, KcGeVector3d::kZAxis);
    half.normalize();
    half *= m_lineSpacing * 0.5;
    for (const KcGePoint3d& corner : {from + half, to + half, to - half, from - half, from + half}) {
      segment.addVertexAt(segment.numVerts(), corner, 0.0);
    }
  }
  segment.worldDraw(worldDraw);
}

bool CMyLineTextShowcase::worldDraw(KcGiWorldDraw* worldDraw) {
  assertReadEnabled();
  const std::vector<KcGePoint3d> path = pathPoints();
  for (std::size_t i = 1; i < path.size(); ++i) {
    drawSegment(worldDraw, path[i - 1], path[i]);
  }
  std::unique_ptr<KcDbText> text(makeLengthText());
  worldDraw->subEntityTraits().setColor(text->colorIndex());
  text->worldDraw(worldDraw);
  return true;
}

Kcad::ErrorStatus CMyLineTextShowcase::dwgOutFields(KcDbDwgFiler* filer) const {
  assertReadEnabled();
  if (Showcase::CarriesCommonData(filer)) {
    const Kcad::ErrorStatus status = KcDbEntity::dwgOutFields(filer);
    if (status != Kcad::eOk) {
      return status;
    }
  }
  filer->writeInt32(kRecordVersion);
  filer->writePoint3d(m_startPoint);
  filer->writePoint3d(m_endPoint);
  filer->writeHardPointerId(m_textStyleId);
  filer->writeDouble(m_lineSpacing);
  filer->writeDouble(m_lengthScale);
  filer->writeDouble(m_textHeight);
  filer->writeDouble(m_lineWidth);
  filer->writePoint3d(m_midPoint1);
  filer->writePoint3d(m_midPoint2);
  filer->writeBool(m_hasMidPoint1);
  filer->writeBool(m_hasMidPoint2);
  filer->writeInt32(m_textColorIndex);
  filer->writeString(m_suffix.GetString());
  return Kcad::eOk;
}

Kcad::ErrorStatus CMyLineTextShowcase::dwgInFields(KcDbDwgFiler* filer) {
  assertWriteEnabled();
  if (Showcase::CarriesCommonData(filer)) {
    const Kcad::ErrorStatus status = KcDbEntity::dwgInFields(filer);
    if (status != Kcad::eOk) {
      return status;
    }
  }
  std::int32_t version = 0;
  filer->readInt32(&version);
  filer->readPoint3d(&m_startPoint);
  filer->readPoint3d(&m_endPoint);
  filer->readHardPointerId(&m_textStyleId);
  filer->readDouble(&m_lineSpacing);
  filer->readDouble(&m_lengthScale);
  filer->readDouble(&m_textHeight);
  filer->readDouble(&m_lineWidth);
  filer->readPoint3d(&m_midPoint1);
  filer->readPoint3d(&m_midPoint2);
  m_hasMidPoint1 = false;
  m_hasMidPoint2 = false;
  filer->readBool(&m_hasMidPoint1);
  filer->readBool(&m_hasMidPoint2);
  filer->readInt32(&m_textColorIndex);
  const XCHAR* suffix = nullptr;
  filer->readString(suffix);
  if (suffix != nullptr) {
    m_suffix = suffix;
  }
  return Kcad::eOk;
}

Kcad::ErrorStatus CMyLineTextShowcase::getGripPoints(KcArray<KcGePoint3d>& points, KcArray<int>&, KcArray<int>&) const {
  assertReadEnabled();
  points.append(m_startPoint);
  points.append(m_endPoint);
  points.append(Middle(m_startPoint, m_endPoint));
  return Kcad::eOk;
}

Kcad::ErrorStatus CMyLineTextShowcase::moveGripPointsAt(const KcArray<int>& indices, const KcGeVector3d& offset) {
  assertWriteEnabled();
  if (indices.length() == 0) {
    return Kcad::eOk;
  }
  const int grip = indices[0];
  if (grip == 0 || grip == 2) {
    m_startPoint += offset;
  }
  if (grip == 1 || grip == 2) {
    m_endPoint += offset;
  }
  return Kcad::eOk;
}

KcDbGridPointData* CMyLineTextShowcase::getGripPointData(int index) const {
  return new CMyLineTextShowcaseKcDbGridPointData(index);
}

Kcad::ErrorStatus CMyLineTextShowcase::getGeomExtents(KcDbExtents& extents) const {
  assertReadEnabled();
  extents.set(m_startPoint, m_endPoint);
  return Kcad::eOk;
}

Kcad::ErrorStatus CMyLineTextShowcase::setColor(const KcCmColor& color, bool doSubents) {
  assertWriteEnabled();
  return KcDbEntity::setColor(color, doSubents);
}

Kcad::ErrorStatus CMyLineTextShowcase::setColorIndex(std::uint16_t index, bool doSubents) {
  assertWriteEnabled();
  return KcDbEntity::setColorIndex(index, doSubents);
}

Kcad::ErrorStatus CMyLineTextShowcase::explode(KcArray<void*>& entities) const {
  assertReadEnabled();
  auto* line = new KcDbLine(m_startPoint, m_endPoint);
  line->setColorIndex(kExplodedLineColour);
  entities.append(line);
  entities.append(makeLengthText());
  return Kcad::eOk;
}

Kcad::ErrorStatus CMyLineTextShowcase::getOsnapPoints(KcDb::OsnapMode mode, int, const KcGePoint3d&, const KcGePoint3d&,
                                                      const KcGeMatrix3d&, KcArray<KcGePoint3d>& points,
                                                      KcArray<int>&) const {
  assertReadEnabled();
  if (mode == KcDb::kOsModeEnd) {
    points.append(m_startPoint);
    points.append(m_endPoint);
  } else if (mode == KcDb::kOsModeMid) {
    points.append(Middle(m_startPoint, m_endPoint));
  }
  return Kcad::eOk;
}

// --- Fields.

KcGePoint3d CMyLineTextShowcase::startPoint() const {
  assertReadEnabled();
  return m_startPoint;
}
void CMyLineTextShowcase::setStartPoint(const KcGePoint3d& point) {
  assertWriteEnabled();
  m_startPoint = point;
}
KcGePoint3d CMyLineTextShowcase::endPoint() const {
  assertReadEnabled();
  return m_endPoint;
}
void CMyLineTextShowcase::setEndPoint(const KcGePoint3d& point) {
  assertWriteEnabled();
  m_endPoint = point;
}
KcDbObjectId CMyLineTextShowcase::textStyleId() const {
  assertReadEnabled();
  return m_textStyleId;
}
void CMyLineTextShowcase::setTextStyleId(KcDbObjectId id) {
  assertWriteEnabled();
  m_textStyleId = id;
}
double CMyLineTextShowcase::lineSpacing() const {
  assertReadEnabled();
  return m_lineSpacing;
}
void CMyLineTextShowcase::setLineSpacing(double spacing) {
  assertWriteEnabled();
  m_lineSpacing = spacing;
}
double CMyLineTextShowcase::lengthScale() const {
  assertReadEnabled();
  return m_lengthScale;
}
void CMyLineTextShowcase::setLengthScale(double scale) {
  assertWriteEnabled();
  m_lengthScale = scale;
}
double CMyLineTextShowcase::textHeight() const {
  assertReadEnabled();
  return m_textHeight;
}
void CMyLineTextShowcase::setTextHeight(double height) {
  assertWriteEnabled();
  m_textHeight = height;
}
double CMyLineTextShowcase::lineWidth() const {
  assertReadEnabled();
  return m_lineWidth;
}
void CMyLineTextShowcase::setLineWidth(double width) {
  assertWriteEnabled();
  m_lineWidth = width;
}
KcGePoint3d CMyLineTextShowcase::midPoint1() const {
  assertReadEnabled();
  return m_midPoint1;
}
bool CMyLineTextShowcase::hasMidPoint1() const {
  assertReadEnabled();
  return m_hasMidPoint1;
}
void CMyLineTextShowcase::setMidPoint1(const KcGePoint3d& point) {
  assertWriteEnabled();
  m_midPoint1 = point;
  m_hasMidPoint1 = true;
}
KcGePoint3d CMyLineTextShowcase::midPoint2() const {
  assertReadEnabled();
  return m_midPoint2;
}
bool CMyLineTextShowcase::hasMidPoint2() const {
  assertReadEnabled();
  return m_hasMidPoint2;
}
void CMyLineTextShowcase::setMidPoint2(const KcGePoint3d& point) {
  assertWriteEnabled();
  m_midPoint2 = point;
  m_hasMidPoint2 = true;
}
std::int32_t CMyLineTextShowcase::textColorIndex() const {
  assertReadEnabled();
  return m_textColorIndex;
}
void CMyLineTextShowcase::setTextColorIndex(std::int32_t index) {
  assertWriteEnabled();
  m_textColorIndex = index;
}
CString CMyLineTextShowcase::suffix() const {
  assertReadEnabled();
  return m_suffix;
}
void CMyLineTextShowcase::setSuffix(const CString& suffix) {
  assertWriteEnabled();
  m_suffix = suffix;
}
