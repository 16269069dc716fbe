// AxisFunctions: the definitions of what AxisFunctions.h declares (described there).
#include "plugins/showcase/AxisFunctions.h"

#include "plugins/showcase/ShowcaseArguments.h"

#include "base/KvConstants.h"
#include "drawing/database/KcDbBlockTable.h"
#include "drawing/database/KcDbBlockTableIterator.h"
#include "drawing/database/KcDbBlockTableRecord.h"
#include "drawing/database/KcDbBlockTableRecordIterator.h"
#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbLayerTable.h"
#include "drawing/database/KcDbObjectIterator.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/document/KvResbuf.h"
#include "drawing/editor/KvEditorFunctions.h"
#include "drawing/entities/KcDbAttribute.h"
#include "drawing/entities/KcDbBlockReference.h"
#include "drawing/entities/KcDbCurve.h"
#include "drawing/entities/KcDbLine.h"
#include "drawing/entities/KcDbText.h"
#include "drawing/runtime/KcDbExtents.h"
#include "drawing/runtime/KvCommandLinePrint.h"
#include "drawing/runtime/KvResultList.h"

#include "geometry/KcGeMatrix3d.h"
#include "geometry/KcGeTol.h"
#include "geometry/KcGeVector3d.h"

#include <cmath>
#include <limits>
#include <map>
#include <set>
#include <vector>

namespace Showcase {
namespace {

// Reads an axis grid from the drawing for three functions. FindAixs cuts the curves of kAxisLayer
// at their crossings and matches the pieces with nearby texts and pillar outlines; Axis_1A gives
// the crossing nearest the lower left corner of all crossings; Axis_Pos names an entity's place by
// the labels of one flat and one steep axis. The searches for texts, axes and labels gather
// candidates in a std::map keyed by distance: the first entry is the nearest and, as emplace keeps
// an existing key, the earlier of two equal distances wins.
constexpr XCHAR kAxisLayer[] = u"轴网";
constexpr XCHAR kPillarLayer[] = u"柱线";
constexpr double kSplitGap = 700.0;
constexpr double kMiddleReach = 500.0;
constexpr double kEndWindow = 2121.32;
constexpr double kEndReach = 1000.0;
constexpr double kPillarWindow = 707.11;
constexpr double kPillarReach = 500.0;
// Radians: pi / 60, or 3 degrees, the most a text may be turned from its segment in Candidate.
constexpr double kParallel = 0.05235987755982988;
constexpr double kPointTolerance = 0.01;
constexpr double kThirtyDegrees = 0.5235987755982988;
constexpr double kAxisWindow = 8000.0;
constexpr double kLabelWindow = 10000.0;
constexpr double kOneSided = 1000000.0;
constexpr double kQuarter = KvConst::kPi / 4.0;

struct Segment {
  KcGePoint3d start;
  KcGePoint3d end;
  //! The first end: the smaller x of a flat segment, else the larger y.
  KcGePoint3d First() const {
    const bool flat = std::fabs(end.y - start.y) < std::fabs(end.x - start.x);
    if (flat) {
      return start.x <= end.x ? start : end;
    }
    return start.y >= end.y ? start : end;
  }
  KcGePoint3d Second() const { return First().isEqualTo(start) ? end : start; }
  double Length() const { return start.distanceTo(end); }
};

KcGePoint3d Turned(const KcGePoint3d& p, double angle, const KcGePoint3d& about) {
  KcGePoint3d q = p;
  q.transformBy(KcGeMatrix3d::rotation(angle, KcGeVector3d::kZAxis, about));
  return q;
}

//! The box of the ends and the ends turned by 30 degrees either way about the middle.
void SegmentWindow(const KcGePoint3d& a, const KcGePoint3d& b, KcGePoint3d& low, KcGePoint3d& high) {
  // Turning the ends gives a flat or upright segment, whose own box has no width, an area to
  // search. For (0,0)-(1000,0) the turned ends lie at x 67 and 933, y 250 either way, so the box
  // runs from (0,-250) to (1000,250).
  const KcGePoint3d m = a + (b - a) * 0.5;
  const KcGePoint3d points[6] = {a,
                                 b,
                                 Turned(a, kThirtyDegrees, m),
                                 Turned(b, kThirtyDegrees, m),
                                 Turned(a, -kThirtyDegrees, m),
                                 Turned(b, -kThirtyDegrees, m)};
  low = high = points[0];
  for (const KcGePoint3d& p : points) {
    low = KcGePoint3d(std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z));
    high = KcGePoint3d(std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z));
  }
}

KcGePoint3d Centre(const KcDbExtents& box) { return box.minPoint() + (box.maxPoint() - box.minPoint()) * 0.5; }

//! The points where the curve crosses the other (neither extended).
KcArray<KcGePoint3d> Crossings(const KcDbCurve& curve, const KcDbEntity& other) {
  KcArray<KcGePoint3d> points;
  curve.intersectWith(&other, KcDb::kOnBothOperands, points, 0, 0, 15);
  return points;
}

// Holds the state of one run: a text chosen for one label goes into m_taken and is not offered
// again, so the results depend on the order of the searches, and a new run needs a new object.
class CAixsSearch {
 public:
  CAixsSearch() = default;
  virtual ~CAixsSearch() = default;
  CAixsSearch(const CAixsSearch&) = delete;
  CAixsSearch& operator=(const CAixsSearch&) = delete;

  void search(KvResbuf* result) {
    resbuf* filter = Kv::kcutBuildList(8, kAxisLayer, 0);
    std::vector<Segment> segments;
    // splitAxisLine selects the crossing curves with this same filter, so it is released only
    // after the loop.
    for (const KcDbObjectId& id : SelectAll(filter)) {
      splitAxisLine(id, filter, segments);
    }
    Kv::kcutRelRb(filter);
    for (const Segment& segment : segments) {
      // The middle text is sought first: a text near enough for both the middle and an end goes to
      // the middle. Earlier segments likewise choose before later ones.
      const CString middle = findMiddleText(segment);
      const CString first = findEndText(segment, true);
      const CString second = findEndText(segment, false);
      const bool firstPillar = hasPillar(segment.First());
      const bool secondPillar = hasPillar(segment.Second());
      Kv::kcutPrintf(u"\n (%lf,%lf),(%lf,%lf),LeftText:%s,RightText:%s,MidText:%s,LeftPillar:%s,RightPillar:%s",
                     segment.start.x, segment.start.y, segment.end.x, segment.end.y, first.GetString(),
                     second.GetString(), middle.GetString(), firstPillar ? u"Y" : u"N", secondPillar ? u"Y" : u"N");
      // Seven items per segment, in this order. The points go out as stored, while texts and flags
      // follow First and Second: for a segment from (1000,0) to (0,0) the first text and flag
      // belong to the second point.
      result->AddPoint(segment.start);
      result->AddPoint(segment.end);
      result->AddString(first.GetString());
      result->AddString(second.GetString());
      result->AddString(middle.GetString());
      result->AddLong(firstPillar ? 1 : 0);
      result->AddLong(secondPillar ? 1 : 0);
    }
  }

 private:
  void splitAxisLine(const KcDbObjectId& id, const resbuf* filter, std::vector<Segment>& segments) {
    KcDbObjectPointer<KcDbCurve> axis(id, KcDb::kForRead);
    KcGePoint3d s;
    KcGePoint3d e;
    if (axis.openStatus() != Kcad::eOk || axis->getStartPoint(s) != Kcad::eOk || axis->getEndPoint(e) != Kcad::eOk) {
      return;
    }
    KcGePoint3d low;
    KcGePoint3d high;
    SegmentWindow(s, e, low, high);
    // Ordered by the curve's parameter, so the walk below runs from s towards e whatever order the
    // crossings are found in; a parameter met twice is kept once.
    std::map<double, KcGePoint3d> cuts;
    for (const KcDbObjectId& other : CrossingSelectWith(low, high, filter)) {
      KcDbObjectPointer<KcDbCurve> crossing(other, KcDb::kForRead);
      // The axis lies in its own window and passes the filter, so it turns up here too and must be
      // skipped.
      if (other == id || crossing.openStatus() != Kcad::eOk) {
        continue;
      }
      const KcArray<KcGePoint3d> points = Crossings(*axis.object(), *crossing.object());
      for (int k = 0; k < points.length(); ++k) {
        double param = 0.0;
        if (axis->getParamAtPoint(points[k], param) == Kcad::eOk) {
          cuts.emplace(param, points[k]);
        }
      }
    }
    KcGePoint3d last = s;
    for (const auto& [param, point] : cuts) {
      // A cut counts only when more than 700 from the last one kept, or from the start. With s at
      // 0, e at 10000 and crossings at 300, 5000 and 5400, only 5000 cuts: the pieces are 0-5000
      // and 5000-10000.
      if (last.distanceTo(point) > kSplitGap) {
        segments.push_back(Segment{last, point});
        last = point;
      }
    }
    segments.push_back(Segment{last, e});
  }

  //! The text's centre when it is an untaken, non-empty text parallel to the segment.
  bool Candidate(const KcDbObjectId& id, const Segment& segment, KcGePoint3d& centre) const {
    if (m_taken.count(id) != 0) {
      return false;
    }
    KcDbObjectPointer<KcDbText> text(id, KcDb::kForRead);
    KcDbExtents box;
    if (text.openStatus() != Kcad::eOk || CString(text->_textString()).IsEmpty()) {
      return false;
    }
    KcGeVector3d direction = KcGeVector3d::kXAxis;
    direction.rotateBy(text->rotation(), KcGeVector3d::kZAxis);
    const KcGeVector3d along = segment.end - segment.start;
    // A text running the opposite way is still parallel. At 178 degrees along a segment pointing
    // to +x, its direction is flipped, ends up 2 degrees off and passes the limit of 3.
    if (direction.dotProduct(along) < 0) {
      direction = -direction;
    }
    if (direction.angleTo(along) > kParallel || text->getGeomExtents(box) != Kcad::eOk) {
      return false;
    }
    centre = Centre(box);
    return true;
  }

  static KcGePoint3d Nearest(const Segment& segment, const KcGePoint3d& p) {
    KcDbLine line(segment.start, segment.end);
    KcGePoint3d closest = segment.start;
    // Not extended: a point beyond an end gives that end, which findEndText relies on.
    line.getClosestPointTo(p, closest, false);
    return closest;
  }

  CString Take(const std::map<double, KcDbObjectId>& found) {
    if (found.empty()) {
      return CString();
    }
    m_taken.insert(found.begin()->second);
    KcDbObjectPointer<KcDbText> text(found.begin()->second, KcDb::kForRead);
    return text.openStatus() == Kcad::eOk ? CString(text->_textString()) : CString();
  }

  CString findMiddleText(const Segment& segment) {
    KcGePoint3d low;
    KcGePoint3d high;
    SegmentWindow(segment.start, segment.end, low, high);
    std::map<double, KcDbObjectId> found;
    for (const KcDbObjectId& id : CrossingSelect(low, high, u"TEXT")) {
      KcGePoint3d c;
      if (!Candidate(id, segment, c)) {
        continue;
      }
      // Measured to the nearest point, so a text anywhere along the segment qualifies, not just
      // one near its midpoint.
      const double d = Nearest(segment, c).distanceTo(c);
      if (d < kMiddleReach) {
        found.emplace(d, id);
      }
    }
    return Take(found);
  }

  CString findEndText(const Segment& segment, bool firstEnd) {
    const KcGePoint3d f = segment.First();
    const KcGePoint3d g = segment.Second();
    const KcGePoint3d p = firstEnd ? f : g;
    const KcGeVector3d reach(kEndWindow, kEndWindow, 0);
    KcGeTol tol;
    tol.setEqualPoint(kPointTolerance);
    const double half = segment.Length() * 0.5;
    std::map<double, KcDbObjectId> found;
    for (const KcDbObjectId& id : CrossingSelect(p - reach, p + reach, u"TEXT")) {
      KcGePoint3d c;
      if (!Candidate(id, segment, c)) {
        continue;
      }
      const KcGePoint3d u = Nearest(segment, c);
      // A projection within 0.01 of an end leaves the text out. For the segment (0,0)-(10000,0),
      // centre (-300,0) projects to (0,0) and is dropped; centre (400,800) projects to (400,0), is
      // too far for a middle text at 800 and counts for the first end.
      if (u.isEqualTo(segment.start, tol) || u.isEqualTo(segment.end, tol)) {
        continue;
      }
      const double d = u.distanceTo(c);
      const bool counts =
          firstEnd ? u.distanceTo(f) < u.distanceTo(g) && d < kEndReach && u.distanceTo(f) < half
                   : u.distanceTo(g) < u.distanceTo(f) && d < kEndReach * segment.Length() && u.distanceTo(g) < half;
      if (counts) {
        found.emplace(d, id);
      }
    }
    return Take(found);
  }

  static bool hasPillar(const KcGePoint3d& p) {
    const KcGeVector3d reach(kPillarWindow, kPillarWindow, 0);
    // 5020 stands for the entity type in a filter, as a plain 0 ends the list; the pattern takes
    // both POLYLINE and LWPOLYLINE, and code 8 is the layer.
    resbuf* filter = Kv::kcutBuildList(5020, u"*POLYLINE", 8, kPillarLayer, 0);
    const std::vector<KcDbObjectId> ids = CrossingSelectWith(p - reach, p + reach, filter);
    Kv::kcutRelRb(filter);
    for (const KcDbObjectId& id : ids) {
      KcDbObjectPointer<KcDbCurve> outline(id, KcDb::kForRead);
      KcDbExtents box;
      // Crossing the window is not enough: a large outline may pass through it with its centre far
      // away, so the centre of its box must be within 500 of the point.
      if (outline.openStatus() == Kcad::eOk && outline->getGeomExtents(box) == Kcad::eOk &&
          Centre(box).distanceTo(p) < kPillarReach) {
        return true;
      }
    }
    return false;
  }

  std::set<KcDbObjectId> m_taken;
};

bool OnLayerCurve(const KcDbObjectId& id, const KcDbObjectId& layer) {
  KcDbObjectPointer<KcDbCurve> curve(id, KcDb::kForRead);
  return curve.openStatus() == Kcad::eOk && curve->layerId() == layer;
}

std::vector<KcDbObjectId> BlockCurves(const KcDbObjectId& block, const KcDbObjectId& layer) {
  std::vector<KcDbObjectId> ids;
  KcDbObjectPointer<KcDbBlockTableRecord> record(block, KcDb::kForRead);
  KcDbBlockTableRecordIterator* walk = nullptr;
  // newIterator hands over an iterator that is deleted below; a block that cannot be read gives an
  // empty list.
  if (record.openStatus() != Kcad::eOk || record->newIterator(walk) != Kcad::eOk) {
    return ids;
  }
  for (; !walk->done(); walk->step()) {
    KcDbObjectId id;
    walk->getEntityId(id);
    if (OnLayerCurve(id, layer)) {
      ids.push_back(id);
    }
  }
  delete walk;
  return ids;
}

//! The axis curves of the layer and the transform that takes them to the current space.
bool collectAxisCurves(const CString& layerName, std::vector<KcDbObjectId>& curves, KcGeMatrix3d& transform) {
  // Curves found directly need no transform. Otherwise they come, in block coordinates, from the
  // block with the most curves of the layer among those inserted in the current space.
  transform = KcGeMatrix3d::kIdentity;
  resbuf* filter = Kv::kcutBuildList(8, layerName.GetString(), 0);
  curves = SelectAll(filter);
  Kv::kcutRelRb(filter);
  if (!curves.empty()) {
    return true;
  }
  KcDbDatabase* database = Kv::kcdbCurDwg();
  KcDbObjectId layer;
  if (database == nullptr) {
    return false;
  }
  {
    KcDbSymbolTablePointer<KcDbLayerTable> layers(database, KcDb::kForRead);
    if (layers.openStatus() != Kcad::eOk || layers->getAt(layerName.GetString(), layer) != Kcad::eOk) {
      return false;
    }
  }
  std::map<KcDbObjectId, std::size_t> counts;
  {
    KcDbSymbolTablePointer<KcDbBlockTable> blocks(database, KcDb::kForRead);
    KcDbBlockTableIterator* walk = nullptr;
    if (blocks.openStatus() != Kcad::eOk || blocks->newIterator(walk) != Kcad::eOk) {
      return false;
    }
    for (; !walk->done(); walk->step()) {
      KcDbObjectId block;
      walk->getRecordId(block);
      const std::size_t count = BlockCurves(block, layer).size();
      if (count > 0) {
        counts[block] = count;
      }
    }
    delete walk;
  }
  std::map<std::size_t, KcDbObjectId> byCount;
  const KcArray<KcDbObjectId> references = CurrentSpaceEntities(u"INSERT");
  for (int i = 0; i < references.length(); ++i) {
    const KcDbObjectId& id = references[i];
    KcDbObjectPointer<KcDbBlockReference> reference(id, KcDb::kForRead);
    if (reference.openStatus() == Kcad::eOk && counts.count(reference->blockTableRecord()) != 0) {
      // One reference per count: with counts of 12, 40 and 40 the keys are 12 and 40, and 40 keeps
      // the first reference met. The last key, the largest count, is used below.
      byCount.emplace(counts[reference->blockTableRecord()], id);
    }
  }
  if (byCount.empty()) {
    return false;
  }
  KcDbObjectPointer<KcDbBlockReference> reference(byCount.rbegin()->second, KcDb::kForRead);
  if (reference.openStatus() != Kcad::eOk) {
    return false;
  }
  transform = reference->blockTransform();
  curves = BlockCurves(reference->blockTableRecord(), layer);
  return !curves.empty();
}

CString findAxisLabel(const KcDbObjectId& axisId, const CString& blockName) {
  KcGePoint3d s;
  KcGePoint3d e;
  {
    KcDbObjectPointer<KcDbCurve> axis(axisId, KcDb::kForRead);
    if (axis.openStatus() != Kcad::eOk || axis->getStartPoint(s) != Kcad::eOk || axis->getEndPoint(e) != Kcad::eOk) {
      return CString();
    }
  }
  // The left end of a flat axis, else the lower end, where Segment::First takes the upper one.
  KcGePoint3d a = std::fabs(e.y - s.y) < std::fabs(e.x - s.x) ? (s.x <= e.x ? s : e) : (s.y <= e.y ? s : e);
  // This point and the block positions below are both put at z 0, so height does not affect which
  // label is nearest.
  a.z = 0.0;
  const KcGeVector3d reach(kLabelWindow, kLabelWindow, 0);
  resbuf* filter = Kv::kcutBuildList(2, blockName.GetString(), 0);
  const std::vector<KcDbObjectId> ids = CrossingSelectWith(a - reach, a + reach, filter);
  Kv::kcutRelRb(filter);
  std::map<double, CString> labels;
  for (const KcDbObjectId& id : ids) {
    KcDbObjectPointer<KcDbBlockReference> reference(id, KcDb::kForRead);
    if (reference.openStatus() != Kcad::eOk) {
      continue;
    }
    KcGePoint3d position = reference->position();
    position.z = 0.0;
    KcDbObjectIterator* walk = reference->attributeIterator();
    CString label;
    // Stops at the first attribute with text; empty ones and those that cannot be opened are
    // passed over, and a reference without any text gives no label.
    for (; walk != nullptr && !walk->done() && label.IsEmpty(); walk->step()) {
      KcDbObjectPointer<KcDbAttribute> attribute(walk->objectId(), KcDb::kForRead);
      if (attribute.openStatus() == Kcad::eOk) {
        label = attribute->_textString();
      }
    }
    delete walk;
    if (!label.IsEmpty()) {
      labels.emplace(position.distanceTo(a), label);
    }
  }
  return labels.empty() ? CString() : labels.begin()->second;
}

}  // namespace

// True even when no axis is found; nothing is added to the result then.
bool FindAixs(KvResbuf* /*arguments*/, KvResbuf* result) {
  CAixsSearch search;
  search.search(result);
  return true;
}

bool Axis_1A(KvResbuf* arguments, KvResbuf* result) {
  CString layer;
  std::vector<KcDbObjectId> curves;
  KcGeMatrix3d transform;
  if (!arguments->AtString(0, layer) || !collectAxisCurves(layer, curves, transform)) {
    return false;
  }
  std::vector<KcGePoint3d> points;
  for (std::size_t i = 0; i < curves.size(); ++i) {
    KcDbObjectPointer<KcDbCurve> first(curves[i], KcDb::kForRead);
    if (first.openStatus() != Kcad::eOk) {
      continue;
    }
    for (std::size_t j = i + 1; j < curves.size(); ++j) {
      KcDbObjectPointer<KcDbCurve> second(curves[j], KcDb::kForRead);
      if (second.openStatus() != Kcad::eOk) {
        continue;
      }
      const KcArray<KcGePoint3d> crossings = Crossings(*first.object(), *second.object());
      for (int k = 0; k < crossings.length(); ++k) {
        points.push_back(crossings[k]);
      }
    }
  }
  if (points.empty()) {
    return false;
  }
  // The least x and the least y are taken separately, so the corner need not be a crossing. For
  // (0,100), (100,0) and (100,100) it is (0,0); the first two are both 100 away and, as the test
  // below is strict, the earlier in the list wins.
  KcGePoint3d corner = points.front();
  for (const KcGePoint3d& p : points) {
    corner = KcGePoint3d(std::min(corner.x, p.x), std::min(corner.y, p.y), 0.0);
  }
  KcGePoint3d best = points.front();
  double nearest = std::numeric_limits<double>::max();
  for (const KcGePoint3d& p : points) {
    if (p.distanceTo(corner) < nearest) {
      nearest = p.distanceTo(corner);
      best = p;
    }
  }
  // Crossings and corner are worked out in the curves' own coordinates and only the chosen point
  // is moved, so for curves from a block, lower left is judged inside the block.
  best.transformBy(transform);
  result->AddPoint(best);
  return true;
}

bool Axis_Pos(KvResbuf* arguments, KvResbuf* result) {
  KcDbObjectId id;
  CString layer;
  CString blockName;
  if (!ReadIdItem(arguments, 0, id) || !arguments->AtString(1, layer) || !arguments->AtString(2, blockName)) {
    return false;
  }
  KcDbExtents box;
  {
    KcDbObjectPointer<KcDbEntity> entity(id, KcDb::kForRead);
    if (entity.openStatus() != Kcad::eOk || entity->getGeomExtents(box) != Kcad::eOk) {
      return false;
    }
  }
  KcGePoint3d c = Centre(box);
  c.z = 0.0;
  const KcGeVector3d reach(kAxisWindow, kAxisWindow, 0);
  resbuf* filter = Kv::kcutBuildList(8, layer.GetString(), 0);
  const std::vector<KcDbObjectId> ids = CrossingSelectWith(c - reach, c + reach, filter);
  Kv::kcutRelRb(filter);
  std::map<double, KcDbObjectId> horizontal;
  std::map<double, KcDbObjectId> vertical;
  for (const KcDbObjectId& axisId : ids) {
    KcDbObjectPointer<KcDbCurve> axis(axisId, KcDb::kForRead);
    KcGePoint3d q;
    KcGeVector3d deriv;
    if (axis.openStatus() != Kcad::eOk || axis->getClosestPointTo(c, q, false) != Kcad::eOk ||
        axis->getFirstDeriv(q, deriv) != Kcad::eOk) {
      continue;
    }
    // The direction of drawing must not matter: an axis drawn from right to left has a derivative
    // along -x, 180 degrees from the x axis, and is reversed to count as horizontal.
    if (deriv.x < 0) {
      deriv = -deriv;
    }
    const double d = q.distanceTo(c);
    const KcGeVector3d off = c - q;
    if (deriv.angleTo(KcGeVector3d::kXAxis) < kQuarter) {
      // Axes below the entity's centre come first; those above get 1000000 more and serve only
      // when none lies below. With c at y 900 and axes at y 0 and y 1000, the keys are 900 and
      // 1000100, so y 0 wins though it is farther.
      horizontal.emplace(d + (off.dotProduct(KcGeVector3d::kYAxis) < 0 ? kOneSided : 0.0), axisId);
    } else {
      // The same sideways: axes to the left of the centre come before those to its right.
      vertical.emplace(d + (off.dotProduct(KcGeVector3d::kXAxis) < 0 ? kOneSided : 0.0), axisId);
    }
  }
  if (horizontal.empty() || vertical.empty()) {
    return false;
  }
  const CString h = findAxisLabel(horizontal.begin()->second, blockName);
  const CString v = findAxisLabel(vertical.begin()->second, blockName);
  // Both labels are needed, as the text has two parts, the horizontal axis first: labels A and 1
  // give "A,1".
  if (h.IsEmpty() || v.IsEmpty()) {
    return false;
  }
  CString text;
  text.Format(u"%s,%s", h.GetString(), v.GetString());
  result->AddString(text.GetString());
  return true;
}

}  // namespace Showcase
