// Joining curves into a polyline: the chain order by nearest free ends, then the copy of each curve's
// geometry in the direction of travel.
#include "drawing/complex/KvCurvesComposite.h"

#include "drawing/complex/KcDbPolyline.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/entities/KcDbArc.h"
#include "drawing/entities/KcDbLine.h"

#include "base/KvMath.h"

#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <vector>

namespace {

// The end points are read once, so the chain search can compare curves without opening them again.
// Start and end follow the curve's own direction, not the direction of the chain.
struct CurveEnds {
  KcDbObjectId id;
  KcGePoint3d start;
  KcGePoint3d end;
};

// Elevation plays no part: curves at different heights still join when their ends meet in x and y.
double xyDistance(const KcGePoint3d& a, const KcGePoint3d& b) { return std::hypot(a.x - b.x, a.y - b.y); }

// The comparison is with the exact class, so an object of a class derived from one of these three
// is refused.
bool usableClass(const KcRxClass* cls) {
  return cls == KcDbLine::desc() || cls == KcDbArc::desc() || cls == KcDbPolyline::desc();
}

// An id that does not open, has another class or lacks an end point is dropped silently. An id
// given twice yields two records, but a walk uses an id only once, so the chain comes out shorter
// than the records and OrderCurveChain returns false.
std::vector<CurveEnds> collectEnds(const KcArray<KcDbObjectId>& ids) {
  std::vector<CurveEnds> records;
  for (int i = 0; i < ids.length(); ++i) {
    KcDbObjectPointer<KcDbCurve> curve(ids[i], KcDb::kForRead);
    if (curve.openStatus() != Kcad::eOk || !usableClass(curve->isA())) {
      continue;
    }
    CurveEnds r{ids[i], {}, {}};
    if (curve->getStartPoint(r.start) == Kcad::eOk && curve->getEndPoint(r.end) == Kcad::eOk) {
      records.push_back(r);
    }
  }
  return records;
}

//! The record nearest to `from` among those not used: its index, and whether its start is nearer.
bool nextCurve(const std::vector<CurveEnds>& records, const std::set<KcDbObjectId>& used, const KcGePoint3d& from,
               double tolerance, size_t& index, bool& startNearer) {
  double best = 3.4028234663852886e38;
  bool found = false;
  for (size_t i = 0; i < records.size(); ++i) {
    if (used.count(records[i].id)) {
      continue;
    }
    const double ds = xyDistance(from, records[i].start);
    const double de = xyDistance(from, records[i].end);
    const double m = std::min(ds, de);
    // The strict comparison keeps the earlier record on a tie. The outputs are written for any
    // nearer record, even one that turns out to lie beyond the tolerance, so they mean something
    // only when the result is true.
    if (m < best) {
      best = m;
      index = i;
      startNearer = ds < de;
      found = true;
    }
  }
  return found && best <= tolerance;
}

//! Walks from a point, appending the curves met to `chain`.
void walk(const std::vector<CurveEnds>& records, std::set<KcDbObjectId>& used, KcGePoint3d from, double tolerance,
          std::vector<KcDbObjectId>& chain) {
  size_t index = 0;
  bool startNearer = false;
  // Each pass adds one id to the used set, so the walk ends even when the curves form a ring.
  while (nextCurve(records, used, from, tolerance, index, startNearer)) {
    chain.push_back(records[index].id);
    used.insert(records[index].id);
    // The walk leaves by the end opposite the one it met. From (10,0), a curve running from (20,0)
    // to (10,0) has its end nearer, so the search goes on from (20,0).
    from = startNearer ? records[index].end : records[index].start;
  }
}

double xyDistanceFromMin(double minx, double miny, const KcGePoint3d& p) { return std::hypot(p.x - minx, p.y - miny); }

//! Appends one curve to the polyline in the direction away from `current`, which moves to its far end.
bool appendCurve(KcDbPolyline& pline, const KcDbObjectId& id, bool first, KcGePoint3d& current) {
  KcDbObjectPointer<KcDbCurve> curve(id, KcDb::kForRead);
  if (curve.openStatus() != Kcad::eOk) {
    return false;
  }
  KcGePoint3d s, e;
  curve->getStartPoint(s);
  curve->getEndPoint(e);
  s.z = e.z = 0.0;
  // The end nearer to the current point becomes the near end. Equal distances, as for a curve
  // whose ends coincide, count as backward.
  const bool forward = xyDistance(current, e) > xyDistance(current, s);
  const KcGePoint3d nearEnd = forward ? s : e;
  const KcGePoint3d farEnd = forward ? e : s;
  if (KcDbLine::cast(curve.object())) {
    // Only the first curve places its near end. Later ones continue from the last vertex already
    // there, so a gap within the tolerance disappears into the joint.
    if (first) {
      pline.addVertexAt(KcGePoint2d(nearEnd.x, nearEnd.y), 0.0, -1.0, -1.0);
    }
    pline.addVertexAt(KcGePoint2d(farEnd.x, farEnd.y), 0.0, -1.0, -1.0);
  } else if (const KcDbArc* arc = KcDbArc::cast(curve.object())) {
    double sweep = arc->endAngle();
    // An arc that passes angle zero has its end below its start. From 270 to 90 degrees the sweep
    // becomes 90 + 360 - 270 = 180 degrees, and the bulge is tan(45 degrees) = 1, or -1 when
    // travelled backward.
    if (sweep < arc->startAngle()) {
      sweep += KvBase::k2PI;
    }
    sweep -= arc->startAngle();
    const double bulge = (forward ? 1.0 : -1.0) * std::tan(sweep / 4);
    if (first) {
      pline.addVertexAt(KcGePoint2d(nearEnd.x, nearEnd.y), bulge, -1.0, -1.0);
    } else if (pline.numVerts() > 0) {
      // A bulge belongs to the vertex its segment leaves, here the last one of the previous curve.
      pline.setBulgeAt(pline.numVerts() - 1, bulge);
    }
    pline.addVertexAt(KcGePoint2d(farEnd.x, farEnd.y), 0.0, -1.0, -1.0);
  } else if (const KcDbPolyline* source = KcDbPolyline::cast(curve.object())) {
    const unsigned int n = source->numVerts();
    for (unsigned int j = 0; j < n; ++j) {
      KcGePoint2d p;
      double bulge = 0.0, ws = 0.0, we = 0.0;
      if (forward) {
        source->getPointAt(j, p);
        source->getBulgeAt(j, bulge);
        source->getWidthsAt(j, ws, we);
      } else {
        // Taken from the last to the first: the vertex from position k carries segment k - 1 turned
        // round (bulge negated, widths exchanged); the one from position 0 ends the chain.
        const unsigned int k = n - 1 - j;
        source->getPointAt(k, p);
        // Position 0 has no segment before it, and k - 1 would wrap round in unsigned arithmetic.
        // Points P0, P1, P2 with bulges b0, b1 come out as P2 with -b1, P1 with -b0 and P0 with 0.
        if (k > 0) {
          source->getBulgeAt(k - 1, bulge);
          bulge = -bulge;
          source->getWidthsAt(k - 1, we, ws);
        }
      }
      // The joint vertex already exists, so it only receives the bulge and widths of the segment
      // that now leaves it.
      if (j == 0 && !first) {
        if (pline.numVerts() > 0) {
          pline.setBulgeAt(pline.numVerts() - 1, bulge);
          pline.setWidthsAt(pline.numVerts() - 1, ws, we);
        }
        continue;
      }
      pline.addVertexAt(p, bulge, ws, we);
    }
  }
  // The next call measures its direction from here, so curves must be appended in chain order.
  current = farEnd;
  return true;
}

}  // namespace

namespace Kv {

// Starts at the curve with an end nearest the lower left corner of the box around all end points
// and walks outward from both its ends. With no usable curve the ids stay untouched; otherwise
// they are rewritten even when the result is false, and then hold only the part that joined.
bool OrderCurveChain(KcArray<KcDbObjectId>& ids, double tolerance) {
  if (ids.isEmpty()) {
    return false;
  }
  const std::vector<CurveEnds> records = collectEnds(ids);
  if (records.empty()) {
    return false;
  }
  ids.removeAll();
  if (records.size() == 1) {
    ids.append(records[0].id);
    return true;
  }
  double minx = std::numeric_limits<double>::max(), miny = minx;
  for (const CurveEnds& r : records) {
    minx = std::min({minx, r.start.x, r.end.x});
    miny = std::min({miny, r.start.y, r.end.y});
  }
  std::map<double, size_t> byDistance;
  for (size_t i = 0; i < records.size(); ++i) {
    const double d =
        std::min(xyDistanceFromMin(minx, miny, records[i].start), xyDistanceFromMin(minx, miny, records[i].end));
    // For equal distances emplace keeps the first entry, so the earlier curve wins.
    byDistance.emplace(d, i);
  }
  const CurveEnds& startCurve = records[byDistance.begin()->second];
  std::set<KcDbObjectId> used{startCurve.id};
  std::vector<KcDbObjectId> chainA{startCurve.id};
  std::vector<KcDbObjectId> chainB;
  // The walk from the start goes first and takes all of a closed ring. For lines L0 to L3 head to
  // tail, starting at L0, it collects L0, L3, L2, L1 and the second walk finds nothing.
  walk(records, used, startCurve.start, tolerance, chainA);
  walk(records, used, startCurve.end, tolerance, chainB);
  // The first walk ran away from the starting curve, so it is read backward to lead up to it; the
  // ring above becomes L1, L2, L3, L0.
  for (auto it = chainA.rbegin(); it != chainA.rend(); ++it) {
    ids.append(*it);
  }
  for (const KcDbObjectId& id : chainB) {
    ids.append(id);
  }
  return static_cast<size_t>(ids.length()) == records.size();
}

KcDbPolyline* CurvesCompositeImp(KcArray<KcDbObjectId>& ids, double tolerance) {
  if (!OrderCurveChain(ids, tolerance)) {
    return nullptr;
  }
  auto pline = std::make_unique<KcDbPolyline>();
  KcGePoint3d current;
  if (ids.length() == 1) {
    {
      KcDbObjectPointer<KcDbCurve> curve(ids[0], KcDb::kForRead);
      if (curve.openStatus() != Kcad::eOk) {
        return nullptr;
      }
      // Standing on the curve's own start makes appendCurve copy it forward, unless its ends
      // coincide.
      curve->getStartPoint(current);
    }
    return appendCurve(*pline, ids[0], true, current) ? pline.release() : nullptr;
  }
  KcGePoint3d s1, e1, s2, e2;
  {
    KcDbObjectPointer<KcDbCurve> a(ids[0], KcDb::kForRead);
    KcDbObjectPointer<KcDbCurve> b(ids[1], KcDb::kForRead);
    if (a.openStatus() != Kcad::eOk || b.openStatus() != Kcad::eOk) {
      return nullptr;
    }
    a->getStartPoint(s1);
    a->getEndPoint(e1);
    b->getStartPoint(s2);
    b->getEndPoint(e2);
  }
  s1.z = e1.z = s2.z = e2.z = 0.0;
  const double da = std::min(xyDistance(s1, s2), xyDistance(s1, e2));
  const double db = std::min(xyDistance(e1, s2), xyDistance(e1, e2));
  // The polyline begins at the end of the first curve that lies farther from the second. For
  // (0,0)-(10,0) followed by (10,0)-(10,5), da is 10 and db is 0, so it begins at (0,0). When both
  // ends touch, the start is taken.
  current = db > da ? e1 : s1;
  for (int i = 0; i < ids.length(); ++i) {
    if (!appendCurve(*pline, ids[i], i == 0, current)) {
      // The unfinished polyline is still held by the unique_ptr and is deleted on this return.
      return nullptr;
    }
  }
  return pline.release();
}

KcDbPolyline* CurvesComposite(const KcArray<KcDbObjectId>& ids, double tolerance) {
  KcArray<KcDbObjectId> copy(ids);
  return CurvesCompositeImp(copy, tolerance);
}

}  // namespace Kv
