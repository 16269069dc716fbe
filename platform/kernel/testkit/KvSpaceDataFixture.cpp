// The display fixture of the kernel's test kit.
#include "kernel/testkit/KvSpaceDataFixture.h"

#include <algorithm>
#include <limits>

// Draws test entities through m_builder, which reads its current display record from m_record by
// address. An Add call runs Begin to clear the record and the chain state, sets any record fields
// it needs, draws, and answers GetLastGraphUnitData. ContinueWithLine is the exception: it draws
// with whatever the last Add left behind.
KvSpaceDataFixture::KvSpaceDataFixture(KvDisplay* display) : m_builder(display, 0) {
  m_builder.m_pCurDisplay = &m_record;
}

// Must run before any field of m_record is set, since it overwrites the whole record. Clearing the
// first unit and the count makes the next drawn unit start a chain of its own instead of joining
// the previous entity's.
void KvSpaceDataFixture::Begin(int64_t fileId, int64_t entityId) {
  m_record = KvGraphDisplayRecord();
  m_builder.m_nFileId = fileId;
  m_builder.m_nEntityId = entityId;
  m_builder.m_pEntityFirstUnit = nullptr;
  m_builder.m_nEntityUnitCount = 0;
}

SpaceData::stuGraphUnit* KvSpaceDataFixture::AddLineUnit(int64_t id, const KcGePoint2d& p0, const KcGePoint2d& p1,
                                                         uint32_t order) {
  Begin(id, id);
  // Set between Begin, which would wipe it, and the draw call, which works from the record.
  m_record.drawOrderLow = order;
  m_builder.Line(p0, p1);
  return m_builder.GetLastGraphUnitData();
}

SpaceData::stuGraphUnit* KvSpaceDataFixture::AddCircleUnit(int64_t id, const KcGePoint2d& c, double r, uint32_t order) {
  Begin(id, id);
  m_record.drawOrderLow = order;
  m_builder.circle(c, r);
  return m_builder.GetLastGraphUnitData();
}

SpaceData::stuGraphUnit* KvSpaceDataFixture::AddArcUnit(int64_t id, const KcGePoint2d& c, double r, double a0,
                                                        double a1) {
  Begin(id, id);
  m_builder.Arc(c, r, a0, a1);
  return m_builder.GetLastGraphUnitData();
}

SpaceData::stuGraphUnit* KvSpaceDataFixture::AddRunUnit(int64_t id, const std::vector<KcGePoint2d>& pts) {
  Begin(id, id);
  // A single point has no segment, so it is drawn by Point with z 0. An empty vector takes the
  // Lines branch.
  if (pts.size() == 1) {
    m_builder.Point(KcGePoint3d(pts[0].x, pts[0].y, 0.0));
  } else {
    m_builder.Lines(pts, false, false);
  }
  return m_builder.GetLastGraphUnitData();
}

SpaceData::stuGraphUnit* KvSpaceDataFixture::AddNestedLineUnit(int64_t fileId, int64_t entityId,
                                                               const std::deque<int64_t>& stack, const KcGePoint2d& p0,
                                                               const KcGePoint2d& p1) {
  Begin(fileId, entityId);
  m_record.subEntityStack = stack;
  m_builder.Line(p0, p1);
  return m_builder.GetLastGraphUnitData();
}

SpaceData::stuGraphUnit* KvSpaceDataFixture::AddSolidSquare(int64_t id, const KcGePoint2d& ll, double side) {
  // For ll (1, 2) and side 3 this is 1, 2, 4, 5, and the ring runs counter-clockwise through (1,
  // 2), (4, 2), (4, 5), (1, 5). The side must not be negative, or minimum and maximum change
  // places.
  const double ext[4] = {ll.x, ll.y, ll.x + side, ll.y + side};
  return AddSolidFill(id, {{ll, {ext[2], ll.y}, {ext[2], ext[3]}, {ll.x, ext[3]}}}, ext);
}

SpaceData::stuGraphUnit* KvSpaceDataFixture::AddSolidFill(int64_t id,
                                                          const std::vector<std::vector<KcGePoint2d>>& rings,
                                                          const double ext[4]) {
  Begin(id, id);
  std::vector<GraphUnitOpt::stuLoop> loops(rings.size());
  for (size_t i = 0; i < rings.size(); ++i) {
    // An inverted box, so the first point sets all four bounds. The upper ones start at -max()
    // because min() of a double is the smallest positive normal value, not the lowest.
    loops[i].minx = loops[i].miny = std::numeric_limits<double>::max();
    loops[i].maxx = loops[i].maxy = -std::numeric_limits<double>::max();
    for (const KcGePoint2d& p : rings[i]) {
      loops[i].pts.append(p);
      loops[i].minx = std::min(loops[i].minx, p.x);
      loops[i].miny = std::min(loops[i].miny, p.y);
      loops[i].maxx = std::max(loops[i].maxx, p.x);
      loops[i].maxy = std::max(loops[i].maxy, p.y);
    }
    // Four corners become five points. Each ring needs at least one point, as front() of an empty
    // vector is undefined.
    loops[i].pts.append(rings[i].front());
    loops[i].closedByRepetition = true;
  }
  // The extents come from the caller and are not checked against the loop boxes computed above.
  m_builder.SolidFill(loops, ext[0], ext[1], ext[2], ext[3], false, 255, false, false);
  return m_builder.GetLastGraphUnitData();
}

SpaceData::stuGraphUnit* KvSpaceDataFixture::AddPolylineUnits(int64_t id, const std::vector<KcGePoint2d>& pts) {
  Begin(id, id);
  // n points give n - 1 lines, and the run is not closed. Writing i + 1 < size() keeps an empty
  // vector from wrapping around, as size() - 1 would.
  for (size_t i = 0; i + 1 < pts.size(); ++i) {
    m_builder.Line(pts[i], pts[i + 1]);
  }
  return m_builder.GetLastGraphUnitData();
}

SpaceData::stuGraphUnit* KvSpaceDataFixture::AddLines(int64_t id,
                                                      const std::vector<std::pair<KcGePoint2d, KcGePoint2d>>& lines) {
  Begin(id, id);
  for (const auto& [p0, p1] : lines) {
    m_builder.Line(p0, p1);
  }
  return m_builder.GetLastGraphUnitData();
}

// Without Begin, the ids, draw order and other record fields of the last Add still apply, so an
// Add must come first.
void KvSpaceDataFixture::ContinueWithLine(const KcGePoint2d& p0, const KcGePoint2d& p1) { m_builder.Line(p0, p1); }

SpaceData::stuGraphUnit* KvSpaceDataFixture::AddLineOnLayer(int64_t id, const KcGePoint2d& p0, const KcGePoint2d& p1,
                                                            int32_t* layerOn) {
  Begin(id, id);
  Kv::stuLineGraphProperty prop;
  // The property takes the flag's address, not its value, so a test can switch the layer after
  // drawing; the integer must outlive its use by the display.
  prop.layerOnFlag = layerOn;
  m_record.pProp = KvDisplay::GetPropertyManage(m_builder.DisplayHandle())->GetLineGraphProperty(prop);
  m_builder.Line(p0, p1);
  return m_builder.GetLastGraphUnitData();
}
