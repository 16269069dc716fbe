// The curve providers: the definitions of what CurvePropertyProviders.h declares (described there).
#include "plugins/inspector/CurvePropertyProviders.h"

#include "plugins/inspector/KvPropertyTable.h"
#include "plugins/inspector/KvPropertyValues.h"

#include "drawing/complex/KcDbPolyline.h"
#include "drawing/database/KcDbDirectRead.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/entities/KcDbArc.h"
#include "drawing/entities/KcDbCircle.h"
#include "drawing/entities/KcDbCurve.h"
#include "drawing/entities/KcDbLine.h"
#include "drawing/more-entities/KcDbXline.h"

#include "base/KvConstants.h"
#include "geometry/KcGePoint3d.h"
#include "geometry/KcGeVector3d.h"

#include <cmath>

namespace {

using namespace KvPropertyKind;
namespace Values = KvPropertyValues;

// Feeds a property grid with the rows of lines, circles, arcs and lightweight polylines. Each
// provider offers a map of rows chained to its base class's map, so a line has its own geometry
// rows, then the curve rows, then the common ones. Reads and writes carry the class that owns the
// row: a provider handles its own class and passes other classes to its base. Reads look at the
// entity directly and give null for a key they don't know. Writes check key and value type before
// they open the entity for writing.
constexpr char kGeometryKey[] = "ID_ARXOPE_GEOMETRY";
constexpr XCHAR kGeometry[] = u"几何图形";

//! The entity of `id` as a `T`, reached without opening it; null when it is none.
template <class T>
struct DirectEntity {
  // Members are initialised in declaration order, so `read` must stay declared before `entity`,
  // which is taken from it. The pointer belongs to the read, so keep this object alive while
  // `entity` is in use.
  explicit DirectEntity(const KcDbObjectId& id) : read(id), entity(T::cast(read.GetObjectW())) {}
  KcDbDirectRead read;
  T* entity;
};

// A point row needs a 3D point value; for any other kind a real is required.
bool IsRealOrPoint(const resbuf* value, std::int32_t kind) {
  return Values::Is(value, kind == kPoint ? KvRb::kPoint3d : KvRb::kReal);
}

// --- Curves.

KvPropertyTable& CurveTable() {
  // Built once, on the first call. The leading number of each row is the key that ReadCurve
  // switches on, so the two must change together. The `true` marks a row as read-only.
  static KvPropertyTable table("ID_ARXOPE_CURVEPARAM", u"曲线参数",
                               {{0, kReal, "ID_ARXOPE_LEN", u"长度", u"曲线的总长度", true, "ID_ARXOPE_CURVEPARAM"},
                                {1, kReal, "ID_ARXOPE_LEN", u"面积", u"闭合曲线的面积", true, "ID_ARXOPE_CURVEPARAM"}});
  return table;
}

// Gives the length for key 0 and the area for key 1. A curve that cannot supply the figure yields
// 0 instead of null, so the row still has a value; null is kept for unknown keys.
resbuf* ReadCurve(std::int32_t key, KcDbCurve* curve) {
  // Rays and construction lines have no end, so neither length nor area is asked of them and both
  // rows read 0.
  const bool unbounded = KcDbRay::cast(curve) != nullptr || KcDbXline::cast(curve) != nullptr;
  double value = 0.0;
  if (key == 0 && !unbounded) {
    double end = 0.0;
    // The length is the distance along the curve at its end parameter. If either step fails, the
    // value is set back to 0, whatever the failed call left in it.
    if (curve->getEndParam(end) != Kcad::eOk || curve->getDistAtParam(end, value) != Kcad::eOk) {
      value = 0.0;
    }
  } else if (key == 1 && !unbounded) {
    if (curve->getArea(value) != Kcad::eOk) {
      value = 0.0;
    }
  } else if (key != 0 && key != 1) {
    return nullptr;
  }
  return Values::Real(value);
}

// --- Lines.

KvPropertyTable& LineTable() {
  // Keys 0 and 1 are the editable end points. Rows 2 to 5 are derived from them and flagged
  // read-only, which matches the keys the line's writeValue refuses.
  static KvPropertyTable table(kGeometryKey, kGeometry,
                               {{0, kPoint, "ID_ARXOPE_STARTPOINT", u"开始点", u"修改对象开始点"},
                                {1, kPoint, "ID_ARXOPE_ENDPOINT", u"结束点", u"修改对象结束点"},
                                {2, kReal, "ID_ARXOPE_AddX", u"增量X", u"指定直线的增量", true},
                                {3, kReal, "ID_ARXOPE_AddY", u"增量Y", u"指定直线的增量", true},
                                {4, kReal, "ID_ARXOPE_AddZ", u"增量Z", u"指定直线的增量", true},
                                {5, kReal, "ID_ARXOPE_Angle", u"角度", u"指定直线的角度", true}});
  return table;
}

// Works every value out from the two end points, so the increments and the angle follow at once
// when an end point is changed.
resbuf* ReadLine(std::int32_t key, const KcDbLine* line) {
  const KcGePoint3d start = line->startPoint();
  const KcGePoint3d end = line->endPoint();
  switch (key) {
    case 0:
      return Values::Point(start);
    case 1:
      return Values::Point(end);
    case 2:
      // The increments are sizes without direction: a line from x = 10 to x = 4 shows 6, not -6.
      return Values::Real(std::fabs(end.x - start.x));
    case 3:
      return Values::Real(std::fabs(end.y - start.y));
    case 4:
      return Values::Real(std::fabs(end.z - start.z));
    case 5: {
      const KcGeVector3d along = end - start;
      // The angle is measured from the line to the X axis about negative Z, which equals the
      // counter-clockwise angle from X to the line. A line pointing along +Y gives 90 and one
      // along -Y gives 270.
      return Values::Real(Values::Degrees(along.angleTo(KcGeVector3d::kXAxis, -KcGeVector3d::kZAxis)));
    }
    default:
      return nullptr;
  }
}

// --- Circles and arcs.

KvPropertyTable& CircleTable() {
  // Keys 1 to 4 are four views of one radius: ReadRound derives them from it and RadiusFor turns
  // an edited one back into it.
  static KvPropertyTable table(kGeometryKey, kGeometry,
                               {{0, kPoint, "ID_ARXOPE_CENTER", u"圆心坐标", u"修改圆心坐标"},
                                {1, kReal, "ID_ARXOPE_R", u"半径", u"修改圆半径"},
                                {2, kReal, "ID_ARXOPE_D", u"直径", u"修改圆直径"},
                                {3, kReal, "ID_ARXOPE_AREA", u"面积", u"修改圆面积"},
                                {4, kReal, "ID_ARXOPE_LEN", u"周长", u"修改圆周长"}});
  return table;
}

// Keys 0 to 2 mean the same as in the circle's table, which lets arcs share ReadRound and
// WriteRound with a lower last key.
KvPropertyTable& ArcTable() {
  static KvPropertyTable table(kGeometryKey, kGeometry,
                               {{0, kPoint, "ID_ARXOPE_CENTER", u"弧心坐标", u"修改弧心坐标"},
                                {1, kReal, "ID_ARXOPE_R", u"半径", u"修改圆弧半径"},
                                {2, kReal, "ID_ARXOPE_D", u"直径", u"修改圆弧直径"}});
  return table;
}

//! The value of a round curve's key (centre, radius, diameter, area, circumference); null past `lastKey`.
resbuf* ReadRound(std::int32_t key, std::int32_t lastKey, const KcGePoint3d& center, double radius) {
  // The bound matters for arcs: they pass 2, which keeps them from the full-circle area and
  // circumference below. It also makes the default case mean key 4 only.
  if (key < 0 || key > lastKey) {
    return nullptr;
  }
  switch (key) {
    case 0:
      return Values::Point(center);
    case 1:
      return Values::Real(radius);
    case 2:
      return Values::Real(2.0 * radius);
    case 3:
      return Values::Real(KvConst::kPi * radius * radius);
    default:
      return Values::Real(radius * 2.0 * KvConst::kPi);
  }
}

//! The radius a round curve's real key asks for.
double RadiusFor(std::int32_t key, double value) {
  // The sign is dropped first, so an entry of -5 counts as 5 and the square root below never gets
  // a negative number.
  const double v = std::fabs(value);
  switch (key) {
    case 2:
      // A diameter of 10 gives a radius of 5.
      return v * 0.5;
    case 3:
      // Inverts the area formula of ReadRound: an area of about 78.54 gives a radius of 5.
      return std::sqrt(v / KvConst::kPi);
    case 4:
      // Inverts the circumference: about 31.42 gives a radius of 5.
      return v / (2.0 * KvConst::kPi);
    default:
      return v;
  }
}

//! False for a key outside the table or a value of the wrong type (nothing is written then).
template <class T>
bool WriteRound(std::int32_t key, std::int32_t lastKey, const resbuf* value, const KcDbObjectId& id) {
  // The centre takes a point and the other keys take a real. Checking this before opening means
  // the union member read below is the one that was set.
  if (key < 0 || key > lastKey || !IsRealOrPoint(value, key == 0 ? kPoint : kReal)) {
    return false;
  }
  KcDbObjectPointer<T> round(id, KcDb::kForWrite);
  // An entity that cannot be opened still counts as handled: the result says whether key and value
  // were acceptable, not whether the drawing changed.
  if (round.openStatus() != Kcad::eOk) {
    return true;
  }
  if (key == 0) {
    round->setCenter(Values::PointOf(value));
  } else {
    round->setRadius(RadiusFor(key, value->resval.rreal));
  }
  return true;
}

// --- Lightweight polylines.

KvPropertyTable& PolylineTable() {
  // Key 0 stands for all vertices; the sub-index picks one vertex and one of its parts. Keys 1 and
  // 2 belong to the whole polyline and take no sub-index.
  static KvPropertyTable table(kGeometryKey, kGeometry,
                               {{0, kVertices, "ID_ARXOPE_VERITEX", u"顶点", u"修改顶点数据"},
                                {1, kReal, "ID_ARXOPE_PLWIDTH", u"全局线宽", u"修改全局线宽"},
                                {2, kYesNo, "ID_ARXOPE_PLCLOSED", u"闭合", u"修改闭合属性"}});
  return table;
}

// These two words are both what the closed row shows and what a write is compared with, so a value
// that was read can be written back unchanged.
constexpr XCHAR kYes[] = u"是";
constexpr XCHAR kNo[] = u"否";

// The sub-index packs two things, separated by the masks: the vertex number and a selector for
// point, start width or end width. WriteVertex unpacks it in the same way.
resbuf* ReadVertex(const KcDbPolyline* polyline, std::int32_t subIndex) {
  const auto index = static_cast<unsigned>(subIndex & KvPropertySub::kIndexMask);
  const std::int32_t selector = subIndex & KvPropertySub::kSelectorMask;
  if (selector == KvPropertySub::kVertexPoint) {
    KcGePoint3d point(0, 0, 0);
    polyline->getPointAt(index, point);
    return Values::Point(point);
  }
  double startWidth = 0.0;
  double endWidth = 0.0;
  polyline->getWidthsAt(index, startWidth, endWidth);
  // Any selector other than the point or the start width is read as the end width.
  return Values::Real(selector == KvPropertySub::kVertexStartWidth ? startWidth : endWidth);
}

resbuf* ReadPolyline(std::int32_t key, const KcDbPolyline* polyline, std::int32_t subIndex) {
  // Only the vertex row has parts, so a sub-index together with another key yields null.
  if (subIndex != KvPropertySub::kOwnValue) {
    return key == 0 ? ReadVertex(polyline, subIndex) : nullptr;
  }
  switch (key) {
    case 0:
      // Asked for as a whole, the vertex row gives the number of vertices. PolylineValueFits
      // refuses to write that number.
      return Values::Integer(static_cast<std::int32_t>(polyline->numVerts()));
    case 1: {
      double width = 0.0;
      // When no constant width can be obtained, the row shows 0 instead of staying without a
      // value.
      if (polyline->getConstantWidth(width) != Kcad::eOk) {
        width = 0.0;
      }
      return Values::Real(width);
    }
    case 2:
      return Values::Text(polyline->isClosed() ? kYes : kNo);
    default:
      return nullptr;
  }
}

// Expects a value that PolylineValueFits has accepted, since it reads the point or the real
// without checking the type again.
void WriteVertex(KcDbPolyline* polyline, const resbuf* value, std::int32_t subIndex) {
  const auto index = static_cast<unsigned>(subIndex & KvPropertySub::kIndexMask);
  const std::int32_t selector = subIndex & KvPropertySub::kSelectorMask;
  if (selector == KvPropertySub::kVertexPoint) {
    polyline->setPointAt(index, Values::PointOf(value));
    return;
  }
  double startWidth = 0.0;
  double endWidth = 0.0;
  // Both widths are set in one call, so the current pair is fetched first and only the selected
  // one replaced. With widths 2 and 3, writing -5 to the start width stores 5 and 3.
  polyline->getWidthsAt(index, startWidth, endWidth);
  if (selector == KvPropertySub::kVertexStartWidth) {
    startWidth = std::fabs(value->resval.rreal);
  } else {
    endWidth = std::fabs(value->resval.rreal);
  }
  polyline->setWidthsAt(index, startWidth, endWidth);
}

//! Whether the value suits the polyline's key at the sub-index (nothing is written otherwise).
bool PolylineValueFits(std::int32_t key, const resbuf* value, std::int32_t subIndex) {
  if (key == 0) {
    // The vertex count is for display only; vertices can be edited only one at a time.
    if (subIndex == KvPropertySub::kOwnValue) {
      return false;
    }
    const bool point = (subIndex & KvPropertySub::kSelectorMask) == KvPropertySub::kVertexPoint;
    return Values::Is(value, point ? KvRb::kPoint3d : KvRb::kReal);
  }
  if (subIndex != KvPropertySub::kOwnValue) {
    return false;
  }
  if (key == 1) {
    return Values::Is(value, KvRb::kReal);
  }
  const CString text = Values::TextOf(value);
  // The text must match one of the two words exactly. This line also turns away keys outside the
  // table.
  return key == 2 && (text == kYes || text == kNo);
}

}  // namespace

// --- CObjectPropertyKcDbCurve.

ObjectPropertyMap* CObjectPropertyKcDbCurve::curveMap() {
  // The map is one shared static object. Its first member names the base class's map function,
  // which is how the rows of the levels are chained; the entries are filled in again on each call.
  static ObjectPropertyMap map{&CObjectPropertyKcDbEntity::commonMap, nullptr};
  map.entries = CurveTable().entries(KcDbCurve::desc());
  return &map;
}

ObjectPropertyMap* CObjectPropertyKcDbCurve::propertyDefinitions() { return curveMap(); }

resbuf* CObjectPropertyKcDbCurve::readValue(std::int32_t key, KcRxClass* propertyClass, KcDbObjectId id,
                                            std::int32_t /*subIndex*/) {
  // Keys start at 0 again in each class's table, so the class decides what a key means. Without
  // this test, a common row's key 0 would be taken for the length.
  if (propertyClass != KcDbCurve::desc()) {
    return CObjectPropertyKcDbEntity::readValue(key, propertyClass, id, KvPropertySub::kOwnValue);
  }
  DirectEntity<KcDbCurve> curve(id);
  return curve.entity != nullptr ? ReadCurve(key, curve.entity) : nullptr;
}

bool CObjectPropertyKcDbCurve::writeValue(std::int32_t key, const resbuf* value, KcRxClass* propertyClass,
                                          KcDbObjectId id, std::int32_t /*subIndex*/) {
  if (propertyClass != KcDbCurve::desc()) {
    return CObjectPropertyKcDbEntity::writeValue(key, value, propertyClass, id, KvPropertySub::kOwnValue);
  }
  // Reports the write as handled without looking at key or value, and nothing changes.
  return true;  // both curve rows are read-only
}

// --- CObjectPropertyKcDbLine.

namespace {
// Linked to the curve map, which is linked to the common map in turn. The circle, arc and polyline
// maps below follow the same pattern.
ObjectPropertyMap* LineMap() {
  static ObjectPropertyMap map{&CObjectPropertyKcDbCurve::curveMap, nullptr};
  map.entries = LineTable().entries(KcDbLine::desc());
  return &map;
}
}  // namespace

ObjectPropertyMap* CObjectPropertyKcDbLine::propertyDefinitions() { return LineMap(); }

resbuf* CObjectPropertyKcDbLine::readValue(std::int32_t key, KcRxClass* propertyClass, KcDbObjectId id,
                                           std::int32_t /*subIndex*/) {
  if (propertyClass != KcDbLine::desc()) {
    return CObjectPropertyKcDbCurve::readValue(key, propertyClass, id, KvPropertySub::kOwnValue);
  }
  DirectEntity<KcDbLine> line(id);
  return line.entity != nullptr ? ReadLine(key, line.entity) : nullptr;
}

bool CObjectPropertyKcDbLine::writeValue(std::int32_t key, const resbuf* value, KcRxClass* propertyClass,
                                         KcDbObjectId id, std::int32_t /*subIndex*/) {
  if (propertyClass != KcDbLine::desc()) {
    return CObjectPropertyKcDbCurve::writeValue(key, value, propertyClass, id, KvPropertySub::kOwnValue);
  }
  // Only the two end points can be written, and only from a 3D point; increments and angle are
  // refused before the line is opened.
  if ((key != 0 && key != 1) || !Values::Is(value, KvRb::kPoint3d)) {
    return false;
  }
  KcDbObjectPointer<KcDbLine> line(id, KcDb::kForWrite);
  // A line that cannot be opened is left alone, and the call still returns true.
  if (line.openStatus() == Kcad::eOk) {
    key == 0 ? line->setStartPoint(Values::PointOf(value)) : line->setEndPoint(Values::PointOf(value));
  }
  return true;
}

// --- CObjectPropertyKcDbCircle.

namespace {
ObjectPropertyMap* CircleMap() {
  static ObjectPropertyMap map{&CObjectPropertyKcDbCurve::curveMap, nullptr};
  map.entries = CircleTable().entries(KcDbCircle::desc());
  return &map;
}
ObjectPropertyMap* ArcMap() {
  static ObjectPropertyMap map{&CObjectPropertyKcDbCurve::curveMap, nullptr};
  map.entries = ArcTable().entries(KcDbArc::desc());
  return &map;
}
ObjectPropertyMap* PolylineMap() {
  static ObjectPropertyMap map{&CObjectPropertyKcDbCurve::curveMap, nullptr};
  map.entries = PolylineTable().entries(KcDbPolyline::desc());
  return &map;
}
}  // namespace

ObjectPropertyMap* CObjectPropertyKcDbCircle::propertyDefinitions() { return CircleMap(); }

resbuf* CObjectPropertyKcDbCircle::readValue(std::int32_t key, KcRxClass* propertyClass, KcDbObjectId id,
                                             std::int32_t /*subIndex*/) {
  if (propertyClass != KcDbCircle::desc()) {
    return CObjectPropertyKcDbCurve::readValue(key, propertyClass, id, KvPropertySub::kOwnValue);
  }
  DirectEntity<KcDbCircle> circle(id);
  // The 4 is the last key of CircleTable; adding or removing a row means changing it here and in
  // writeValue.
  return circle.entity != nullptr ? ReadRound(key, 4, circle.entity->center(), circle.entity->radius()) : nullptr;
}

bool CObjectPropertyKcDbCircle::writeValue(std::int32_t key, const resbuf* value, KcRxClass* propertyClass,
                                           KcDbObjectId id, std::int32_t /*subIndex*/) {
  if (propertyClass != KcDbCircle::desc()) {
    return CObjectPropertyKcDbCurve::writeValue(key, value, propertyClass, id, KvPropertySub::kOwnValue);
  }
  return WriteRound<KcDbCircle>(key, 4, value, id);
}

// --- CObjectPropertyKcDbArc.

ObjectPropertyMap* CObjectPropertyKcDbArc::propertyDefinitions() { return ArcMap(); }

resbuf* CObjectPropertyKcDbArc::readValue(std::int32_t key, KcRxClass* propertyClass, KcDbObjectId id,
                                          std::int32_t /*subIndex*/) {
  if (propertyClass != KcDbArc::desc()) {
    return CObjectPropertyKcDbCurve::readValue(key, propertyClass, id, KvPropertySub::kOwnValue);
  }
  DirectEntity<KcDbArc> arc(id);
  return arc.entity != nullptr ? ReadRound(key, 2, arc.entity->center(), arc.entity->radius()) : nullptr;
}

bool CObjectPropertyKcDbArc::writeValue(std::int32_t key, const resbuf* value, KcRxClass* propertyClass,
                                        KcDbObjectId id, std::int32_t /*subIndex*/) {
  if (propertyClass != KcDbArc::desc()) {
    return CObjectPropertyKcDbCurve::writeValue(key, value, propertyClass, id, KvPropertySub::kOwnValue);
  }
  // The last key is 2, so an arc takes centre, radius and diameter. Raising it would apply the
  // full-circle formulas for area and circumference to an arc.
  return WriteRound<KcDbArc>(key, 2, value, id);
}

// --- CObjectPropertyKcDbPolyine.

ObjectPropertyMap* CObjectPropertyKcDbPolyine::propertyDefinitions() { return PolylineMap(); }

// Unlike the other curve providers, this one uses the sub-index for its own rows; base class rows
// get the own-value marker instead.
resbuf* CObjectPropertyKcDbPolyine::readValue(std::int32_t key, KcRxClass* propertyClass, KcDbObjectId id,
                                              std::int32_t subIndex) {
  if (propertyClass != KcDbPolyline::desc()) {
    return CObjectPropertyKcDbCurve::readValue(key, propertyClass, id, KvPropertySub::kOwnValue);
  }
  DirectEntity<KcDbPolyline> polyline(id);
  return polyline.entity != nullptr ? ReadPolyline(key, polyline.entity, subIndex) : nullptr;
}

bool CObjectPropertyKcDbPolyine::writeValue(std::int32_t key, const resbuf* value, KcRxClass* propertyClass,
                                            KcDbObjectId id, std::int32_t subIndex) {
  if (propertyClass != KcDbPolyline::desc()) {
    return CObjectPropertyKcDbCurve::writeValue(key, value, propertyClass, id, KvPropertySub::kOwnValue);
  }
  // Everything is checked before the polyline is opened, so a refused value touches nothing and
  // the branches below can rely on key, type and sub-index.
  if (!PolylineValueFits(key, value, subIndex)) {
    return false;
  }
  KcDbObjectPointer<KcDbPolyline> polyline(id, KcDb::kForWrite);
  if (polyline.openStatus() != Kcad::eOk) {
    return true;
  }
  if (key == 0) {
    WriteVertex(polyline.object(), value, subIndex);
  } else if (key == 1) {
    polyline->setConstantWidth(std::fabs(value->resval.rreal));
  } else {
    // The check above let through only the two words, so anything but yes means open.
    polyline->setClosed(Values::TextOf(value) == kYes);
  }
  return true;
}
