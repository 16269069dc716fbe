// Displays, the display table and the queries over a display's spatial index.
#include "kernel/core/KvDisplay.h"

#include "base/KvConstants.h"
#include "kernel/core/GraphUnitOpt.h"
#include "kernel/core/KvCursorDraw.h"
#include "kernel/core/KvDocBase.h"
#include "kernel/core/KvGraphImage_p.h"
#include "kernel/core/KvKernelKv.h"
#include "kernel/core/KvKernelPlatform_p.h"
#include "kernel/core/KvOleData_p.h"
#include "kernel/core/KvRender.h"
#include "kernel/core/KvSelectOrder_p.h"
#include "kernel/core/KvSpaceIndex_p.h"
#include "kernel/core/KvSystemEventManager.h"
#include "kernel/core/KvTempDisplayObject.h"
#include "kernel/core/KvViewBase.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <numbers>

using namespace SpaceData;

namespace {

using KvConst::kTwoPi;
//! Segments a whole circle is taken as when tested against a polygon.
constexpr int kPolygonArcSegments = 256;
//! Candidates between two looks at the input queue in the fast-exit point query.
constexpr int kPendingCheckEvery = 64;

// A nesting count, not a flag: each live SpaceDataGetHideObject adds one, so scopes can lie inside
// one another. While it is above zero Findable lets every unit through, in all displays.
int g_hideObjects = 0;
// When set, PointQuery asks this function in place of the platform's HasPendingInput; null goes
// back to the platform.
KvDisplay::PendingInputProbe g_pendingProbe = nullptr;

// --- Plane geometry.

struct Seg {
  KcGePoint2d a, b;
};

// Twice the signed area of the triangle o, a, b: positive when b lies to the left of the line from
// o to a, zero when the three are in line. For o (0, 0), a (2, 0), b (0, 3) it is 6.
double Cross(const KcGePoint2d& o, const KcGePoint2d& a, const KcGePoint2d& b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Tests only the box around a and b, so p must already be known to lie on their line; SegmentsMeet
// asks it only when the cross product is zero. For (1, 0) against (0, 0)-(2, 2) it answers true
// although the point is off the line.
bool OnSegment(const KcGePoint2d& p, const KcGePoint2d& a, const KcGePoint2d& b) {
  return std::min(a.x, b.x) <= p.x && p.x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= p.y &&
         p.y <= std::max(a.y, b.y);
}

//! Closed segments meet (touching counts).
bool SegmentsMeet(const KcGePoint2d& p1, const KcGePoint2d& p2, const KcGePoint2d& q1, const KcGePoint2d& q2) {
  const double d1 = Cross(q1, q2, p1), d2 = Cross(q1, q2, p2);
  const double d3 = Cross(p1, p2, q1), d4 = Cross(p1, p2, q2);
  // A proper crossing: the ends of each segment lie strictly on opposite sides of the other one.
  if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0))) {
    return true;
  }
  // A zero cross product puts an end on the other segment's line. Ends that touch and collinear
  // segments that overlap are caught here; collinear segments apart from each other fail the
  // OnSegment tests.
  return (d1 == 0 && OnSegment(p1, q1, q2)) || (d2 == 0 && OnSegment(p2, q1, q2)) ||
         (d3 == 0 && OnSegment(q1, p1, p2)) || (d4 == 0 && OnSegment(q2, p1, p2));
}

// Boxes here are {min x, min y, max x, max y} and closed, so a point on an edge is inside. The
// corners must be in that order: with swapped ones no point can pass.
bool InBox(const KcGePoint2d& p, const double q[4]) { return p.x >= q[0] && p.x <= q[2] && p.y >= q[1] && p.y <= q[3]; }

//! The closed segment meets the closed box (clipping of the parameter range).
bool SegmentMeetsBox(const KcGePoint2d& a, const KcGePoint2d& b, const double q[4]) {
  // Most segments tested lie beyond one edge of the box, or start in it: answered without clipping.
  if ((a.x < q[0] && b.x < q[0]) || (a.x > q[2] && b.x > q[2]) || (a.y < q[1] && b.y < q[1]) ||
      (a.y > q[3] && b.y > q[3])) {
    return false;
  }
  if (InBox(a, q)) {
    return true;
  }
  // The part of a + t(b - a) inside the box is narrowed edge by edge, each edge giving a condition
  // p * t <= r. For (-1, 1)-(3, 1) and the box 0..2 by 0..2, the left edge gives t0 = 0.25 and the
  // right edge t1 = 0.75, so the segment meets the box.
  double t0 = 0.0, t1 = 1.0;
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double p[4] = {-dx, dx, -dy, dy};
  const double r[4] = {a.x - q[0], q[2] - a.x, a.y - q[1], q[3] - a.y};
  for (int i = 0; i < 4; ++i) {
    // Parallel to this edge: the segment is beyond it for its whole length or is not limited by
    // it. Leaving here also keeps the division below away from zero.
    if (p[i] == 0.0) {
      if (r[i] < 0.0) {
        return false;
      }
      continue;
    }
    const double t = r[i] / p[i];
    // A negative p means the segment enters through this edge as t grows, so it raises the lower
    // limit; a positive one leaves through it and lowers the upper limit.
    if (p[i] < 0.0) {
      t0 = std::max(t0, t);
    } else {
      t1 = std::min(t1, t);
    }
    // Equal limits are kept as a hit: the segment then only touches the box, for example at a
    // corner.
    if (t0 > t1) {
      return false;
    }
  }
  return true;
}

//! Even-odd inside test.
bool InRing(const KcGePoint2d& p, const KcGePoint2d* pts, size_t n) {
  bool in = false;
  // j follows one point behind i and starts at the last point, so the closing edge is tested
  // without the ring repeating its first point.
  for (size_t i = 0, j = n - 1; i < n; j = i++) {
    // Only edges with their ends on different sides of p's height count, which leaves out
    // horizontal edges and so a zero divisor, and counts a vertex at p's height once. On the
    // boundary the answer depends on the side: for the unit square (0, 0.5) is inside and (1, 0.5)
    // is not.
    if ((pts[i].y > p.y) != (pts[j].y > p.y) &&
        p.x < (pts[j].x - pts[i].x) * (p.y - pts[i].y) / (pts[j].y - pts[i].y) + pts[i].x) {
      in = !in;
    }
  }
  return in;
}

// Projects p onto the line and clamps the foot to the segment. For p (5, 3) and the segment (0,
// 0)-(4, 0), t is 20 / 16 = 1.25, clamped to 1, so the distance is taken to (4, 0). A segment of
// zero length is measured as the point a.
double SegDistance(const KcGePoint2d& p, const KcGePoint2d& a, const KcGePoint2d& b) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double len2 = dx * dx + dy * dy;
  double t = len2 > 0.0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2 : 0.0;
  t = std::clamp(t, 0.0, 1.0);
  return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

//! Counter-clockwise sweep of an arc node in (0, 2π] (equal angles: a whole circle).
double Sweep(double a0, double a1) {
  double s = std::fmod(a1 - a0, kTwoPi);
  // fmod keeps the sign of its first argument, so an arc running through angle 0 comes out
  // negative: from 3π/2 to π/2 the difference is -π, which becomes a sweep of π.
  if (s < 0.0) {
    s += kTwoPi;
  }
  return s <= 0.0 ? kTwoPi : s;
}

// Measures a as a turn from a0, so that an arc running through angle 0 needs no case of its own.
// With a0 at 350 degrees and a sweep of 20, an angle of 5 gives -345, then 15, which is inside.
bool AngleInSweep(double a, double a0, double sweep) {
  double d = std::fmod(a - a0, kTwoPi);
  if (d < 0.0) {
    d += kTwoPi;
  }
  constexpr double kSweepSlack = 1e-12;  // an angle at the end of the sweep up to rounding is in it
  return d <= sweep + kSweepSlack;
}

// An arc is five numbers: centre x, centre y, radius, start angle, end angle, swept
// counter-clockwise. Where p's direction from the centre falls in the sweep, the nearest point
// lies on that ray and the distance is the radial one.
double ArcDistance(const KcGePoint2d& p, const double* arc) {
  const double cx = arc[0], cy = arc[1], r = arc[2];
  const double sweep = Sweep(arc[3], arc[4]);
  const double d = std::hypot(p.x - cx, p.y - cy);
  if (d > 0.0 && AngleInSweep(std::atan2(p.y - cy, p.x - cx), arc[3], sweep)) {
    return std::fabs(d - r);
  }
  // At the centre p has no direction, and all points of the arc are one radius away.
  if (d == 0.0) {
    return r;
  }
  // Outside the sweep the nearest point of the arc is one of its two ends.
  const KcGePoint2d s(cx + r * std::cos(arc[3]), cy + r * std::sin(arc[3]));
  const KcGePoint2d e(cx + r * std::cos(arc[3] + sweep), cy + r * std::sin(arc[3] + sweep));
  return std::min(std::hypot(p.x - s.x, p.y - s.y), std::hypot(p.x - e.x, p.y - e.y));
}

//! The arc meets the closed box: an end inside, or the circle crosses an edge inside the sweep.
bool ArcMeetsBox(const double* arc, const double q[4]) {
  const double cx = arc[0], cy = arc[1], r = arc[2], a0 = arc[3];
  const double sweep = Sweep(arc[3], arc[4]);
  const KcGePoint2d s(cx + r * std::cos(a0), cy + r * std::sin(a0));
  // Testing one end is enough: an arc that starts outside the box and still reaches into it has to
  // cross an edge, which the loop below finds. A box lying wholly within the circle meets nothing
  // and ends in false.
  if (InBox(s, q)) {
    return true;
  }
  // Vertical edges x = q[0], q[2] for y in [q[1], q[3]]; horizontal edges likewise.
  for (int k = 0; k < 4; ++k) {
    const bool vertical = k < 2;
    // The edge's fixed coordinate: k = 0 and 1 give the left and right x (q[0], q[2]), k = 2 and 3
    // the lower and upper y (q[1], q[3]).
    const double c = vertical ? q[k == 0 ? 0 : 2] : q[k == 2 ? 1 : 3];
    const double off = vertical ? c - cx : c - cy;
    // Squared half chord of the circle on the edge's line; negative when the line misses the
    // circle. With centre (0, 0), radius 5 and the edge x = 3, h is 4 and the crossings to check
    // are (3, -4) and (3, 4).
    const double h2 = r * r - off * off;
    if (h2 < 0.0) {
      continue;
    }
    const double h = std::sqrt(h2);
    for (double sign : {-1.0, 1.0}) {
      const double x = vertical ? c : cx + sign * h;
      const double y = vertical ? cy + sign * h : c;
      const bool onEdge = vertical ? (y >= q[1] && y <= q[3]) : (x >= q[0] && x <= q[2]);
      if (onEdge && AngleInSweep(std::atan2(y - cy, x - cx), a0, sweep)) {
        return true;
      }
    }
  }
  return false;
}

// On each axis at most one of the two differences is positive, and zero stands for lying between
// the sides, so a point inside the box has distance 0. For the box 0..2 by 0..2 and p (5, 6) the
// differences are 3 and 4, the distance 5.
double BoxDistance(const KcGePoint2d& p, const double b[4]) {
  const double dx = std::max({b[0] - p.x, 0.0, p.x - b[2]});
  const double dy = std::max({b[1] - p.y, 0.0, p.y - b[3]});
  return std::hypot(dx, dy);
}

//! The unit's outline as segments (arcs dispersed) and its vertices.
struct Outline {
  std::vector<Seg> segs;
  std::vector<KcGePoint2d> vertices;
};

// Appends to what the outline already holds. A single point adds a vertex and no segment; a closed
// run of two points gets no closing segment, as that would be the first one again.
void AddRun(Outline& out, const KcGePoint2d* pts, size_t n, bool closed) {
  for (size_t i = 0; i < n; ++i) {
    out.vertices.push_back(pts[i]);
    if (i + 1 < n) {
      out.segs.push_back({pts[i], pts[i + 1]});
    }
  }
  if (closed && n > 2) {
    out.segs.push_back({pts[n - 1], pts[0]});
  }
}

// Serves the polygon tests, which need vertices and straight edges for any kind of unit. It adds
// to `out` without clearing it, so the caller passes a fresh outline; `scratch` holds the points
// of a dispersed arc.
void BuildOutline(const stuGraphUnit& unit, Outline& out, std::vector<KcGePoint2d>& scratch) {
  switch (unit.Kind()) {
    case kStrokeUnit:
    case kPickLineUnit:
    case kTempLinesUnit: {
      const auto& s = static_cast<const stuStrokeUnit&>(unit);
      if (s.m_nNodeKind == stuStrokeUnit::kArc) {
        const double* a = s.Arc();
        const double sweep = Sweep(a[3], a[4]);
        // The number of segments follows the sweep, rounded up, with at least two: a quarter
        // circle gets 256 / 4 = 64. Each arc is thus replaced by chords, so the polygon tests are
        // as fine as those chords.
        const int n = std::max(2, static_cast<int>(std::ceil(kPolygonArcSegments * sweep / kTwoPi)));
        scratch.clear();
        // n segments need n + 1 points. For a whole circle the last falls on the first, so the run
        // is passed as open.
        for (int i = 0; i <= n; ++i) {
          const double t = a[3] + sweep * i / n;
          scratch.emplace_back(a[0] + a[2] * std::cos(t), a[1] + a[2] * std::sin(t));
        }
        AddRun(out, scratch.data(), scratch.size(), false);
      } else {
        KcGePoint2d line[2];
        AddRun(out, s.Points(line), static_cast<size_t>(s.m_nPoints), false);
      }
      return;
    }
    case kSolidFillUnit:
      for (const stuFillLoop& loop : static_cast<const stuSolidFillUnit&>(unit).m_loops) {
        if (!loop.pts.empty()) {
          AddRun(out, loop.pts.data(), loop.pts.size(), true);
        }
      }
      return;
    case kWidePolylineUnit:
      for (const auto& ring : static_cast<const stuWidePolylineUnit&>(unit).m_outlines) {
        if (!ring.empty()) {
          AddRun(out, ring.data(), ring.size(), true);
        }
      }
      return;
    case kPatternFillUnit:
      for (const Kv::stuLineSeg& g : static_cast<const stuPatternFillUnit&>(unit).m_segs) {
        const KcGePoint2d pts[2] = {{g.x1, g.y1}, {g.x2, g.y2}};
        AddRun(out, pts, 2, false);
      }
      return;
    // Other kinds have no outline of their own here and are stood for by the rectangle of their
    // extents.
    default: {
      const double* e = unit.m_ext;
      const KcGePoint2d pts[4] = {{e[0], e[1]}, {e[2], e[1]}, {e[2], e[3]}, {e[0], e[3]}};
      AddRun(out, pts, 4, true);
      scratch.assign(pts, pts + 4);
      return;
    }
  }
}

//! Calls f(a, b) for each edge of a fill or wide polyline unit (its rings closed) or each segment of
//! a pattern fill, as they lie in the unit (nothing is copied), until f answers true; answers whether
//! it did.
template <class F>
bool AnyAreaEdge(const stuGraphUnit& unit, F&& f) {
  auto ring = [&](const std::vector<KcGePoint2d>& pts) {
    for (size_t i = 0; i + 1 < pts.size(); ++i) {
      if (f(pts[i], pts[i + 1])) {
        return true;
      }
    }
    // With two points the loop has already given the only edge, so the closing one is asked for
    // rings of three points and more.
    return pts.size() > 2 && f(pts.back(), pts.front());
  };
  switch (unit.Kind()) {
    case kSolidFillUnit:
      for (const stuFillLoop& loop : static_cast<const stuSolidFillUnit&>(unit).m_loops) {
        if (ring(loop.pts)) {
          return true;
        }
      }
      return false;
    case kWidePolylineUnit:
      for (const auto& outline : static_cast<const stuWidePolylineUnit&>(unit).m_outlines) {
        if (ring(outline)) {
          return true;
        }
      }
      return false;
    case kPatternFillUnit:
      for (const Kv::stuLineSeg& g : static_cast<const stuPatternFillUnit&>(unit).m_segs) {
        if (f(KcGePoint2d(g.x1, g.y1), KcGePoint2d(g.x2, g.y2))) {
          return true;
        }
      }
      return false;
    default:
      return false;
  }
}

//! Even-odd inside test over the rings of an area unit, read where they lie.
bool InAreaOf(const KcGePoint2d& p, const stuGraphUnit& unit) {
  // Each ring that holds p flips the answer, so a hole cancels the ring around it: inside both, p
  // is outside the area. Pattern fills and other kinds have no rings here and answer false.
  bool in = false;
  if (unit.Kind() == kSolidFillUnit) {
    for (const stuFillLoop& loop : static_cast<const stuSolidFillUnit&>(unit).m_loops) {
      in ^= !loop.pts.empty() && InRing(p, loop.pts.data(), loop.pts.size());
    }
  } else if (unit.Kind() == kWidePolylineUnit) {
    for (const auto& outline : static_cast<const stuWidePolylineUnit&>(unit).m_outlines) {
      in ^= !outline.empty() && InRing(p, outline.data(), outline.size());
    }
  }
  return in;
}

//! Exact crossing test of a unit against a box.
bool CrossesBox(const stuGraphUnit& unit, const double q[4]) {
  const double* e = unit.m_ext;
  if (e[0] >= q[0] && e[2] <= q[2] && e[1] >= q[1] && e[3] <= q[3]) {
    return true;  // wholly inside
  }
  switch (unit.Kind()) {
    case kStrokeUnit:
    case kPickLineUnit:
    case kTempLinesUnit: {
      const auto& s = static_cast<const stuStrokeUnit&>(unit);
      if (s.m_nNodeKind == stuStrokeUnit::kArc) {
        return ArcMeetsBox(s.Arc(), q);
      }
      KcGePoint2d line[2];
      const KcGePoint2d* p = s.Points(line);
      if (s.m_nPoints == 1) {
        return InBox(p[0], q);
      }
      for (int32_t i = 0; i + 1 < s.m_nPoints; ++i) {
        if (SegmentMeetsBox(p[i], p[i + 1], q)) {
          return true;
        }
      }
      return false;
    }
    case kSolidFillUnit:
    case kWidePolylineUnit:
    case kPatternFillUnit:
      // When no edge meets the box, the box lies either wholly in the area or wholly out of it, so
      // one corner decides for all of it. For a pattern fill only its segments count, since
      // InAreaOf answers false for it.
      return AnyAreaEdge(unit, [&](const KcGePoint2d& a, const KcGePoint2d& b) { return SegmentMeetsBox(a, b, q); }) ||
             InAreaOf(KcGePoint2d(q[0], q[1]), unit);
    // Nothing here compares the extents again, so the caller must ask only about units whose
    // extents meet the box.
    default:
      return true;  // the extents overlap: that is the test for the other kinds
  }
}

//! Exact distance from a point to a unit.
double DistanceTo(const stuGraphUnit& unit, const KcGePoint2d& p) {
  switch (unit.Kind()) {
    case kStrokeUnit:
    case kPickLineUnit:
    case kTempLinesUnit: {
      const auto& s = static_cast<const stuStrokeUnit&>(unit);
      if (s.m_nNodeKind == stuStrokeUnit::kArc) {
        return ArcDistance(p, s.Arc());
      }
      KcGePoint2d line[2];
      const KcGePoint2d* pts = s.Points(line);
      if (s.m_nPoints == 1) {
        return std::hypot(p.x - pts[0].x, p.y - pts[0].y);
      }
      // Stays infinite when there is no segment to measure, and an infinite distance fails the
      // aperture test of PointQuery.
      double d = std::numeric_limits<double>::infinity();
      for (int32_t i = 0; i + 1 < s.m_nPoints; ++i) {
        d = std::min(d, SegDistance(p, pts[i], pts[i + 1]));
      }
      return d;
    }
    case kSolidFillUnit:
    case kWidePolylineUnit:
    case kPatternFillUnit: {
      // Anywhere in the filled area counts as touching the unit, so a point deep in a fill is as
      // near as one on its edge.
      if (InAreaOf(p, unit)) {
        return 0.0;
      }
      double d = std::numeric_limits<double>::infinity();
      // The callback answers false so that no edge ends the walk: the minimum needs all of them.
      AnyAreaEdge(unit, [&](const KcGePoint2d& a, const KcGePoint2d& b) {
        d = std::min(d, SegDistance(p, a, b));
        return false;
      });
      return d;
    }
    default:
      return BoxDistance(p, unit.m_ext);
  }
}

// The polygon takes a unit when it holds one of its vertices, when an edge of the one meets an
// edge of the other, or when the unit's area surrounds it. It must not be empty, as its size less
// one and its first point are used; PolygonQuery lets in three points or more.
bool PolygonCrosses(const stuGraphUnit& unit, const std::vector<KcGePoint2d>& poly) {
  Outline o;
  std::vector<KcGePoint2d> scratch;
  BuildOutline(unit, o, scratch);
  for (const KcGePoint2d& v : o.vertices) {
    if (InRing(v, poly.data(), poly.size())) {
      return true;
    }
  }
  for (const Seg& g : o.segs) {
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
      if (SegmentsMeet(g.a, g.b, poly[j], poly[i])) {
        return true;
      }
    }
  }
  // With no vertex inside and no edges meeting, the polygon is wholly in the unit's area or wholly
  // out of it, so any one of its points tells.
  return InAreaOf(poly[0], unit);
}

// Having all vertices inside is not enough for a concave polygon: a segment between two inner
// points can pass over a notch. Such a segment properly crosses an edge of the polygon, which the
// second loop looks for.
bool PolygonContains(const stuGraphUnit& unit, const std::vector<KcGePoint2d>& poly) {
  Outline o;
  std::vector<KcGePoint2d> scratch;
  BuildOutline(unit, o, scratch);
  for (const KcGePoint2d& v : o.vertices) {
    if (!InRing(v, poly.data(), poly.size())) {
      return false;
    }
  }
  for (const Seg& g : o.segs) {
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
      const double d1 = Cross(poly[j], poly[i], g.a), d2 = Cross(poly[j], poly[i], g.b);
      const double d3 = Cross(g.a, g.b, poly[j]), d4 = Cross(g.a, g.b, poly[i]);
      // Only strict crossings count, unlike in SegmentsMeet, so a unit that touches the polygon's
      // edge from inside may still be contained.
      if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0))) {
        return false;  // a proper crossing leaves the polygon
      }
    }
  }
  // A unit without vertices would pass both loops untested, so it is refused here.
  return !o.vertices.empty();
}

//! Whether a unit takes part in queries now; `withHighlighted` lets a highlighted (virtual) unit in
//! while a layer that is off still keeps its units out.
bool Findable(const stuGraphUnit& unit, bool withHighlighted = false) {
  // A hide scope overrides both reasons for leaving a unit out, the virtual flag and the layer
  // that is off.
  if (g_hideObjects > 0) {
    return true;
  }
  if ((unit.m_nFlag & kVirtual) && !withHighlighted) {
    return false;
  }
  // The layer's state is read through a pointer at the time of the query, so one change of the
  // flag serves all units that point to it. A missing property or flag counts as on.
  const Kv::stuLineGraphProperty* prop = unit.Prop();
  return !(prop && prop->layerOnFlag && *prop->layerOnFlag == 0);
}

// The high word goes to the upper 32 bits, so one comparison orders by high and then by low: high
// 1 with low 0 comes after high 0 with low 4294967295.
uint64_t OrderKey(const stuGraphUnit& unit) {
  return (static_cast<uint64_t>(unit.DrawOrderHigh()) << 32) | unit.DrawOrderLow();
}

struct Hit {
  uint64_t key;
  uint32_t slot;
  double dist;
  stuGraphUnit* unit;
};

//! The answer of a query as the index reports units (in filing order): each unit is copied while it
//! is at hand, beside its sort keys. The answer is ordered by distance when asked, then by draw
//! order, then in filing order, so without distances or draw order among them nothing is sorted.
class AnswerBuilder {
 public:
  // The callers pass the number of units the index found, which is the most that can be added when
  // each is tested once, so the lists need not grow during the visit.
  explicit AnswerBuilder(size_t candidates) {
    m_nodes.reserve(candidates);
    m_keys.reserve(candidates);
  }
  // The copy still carries the original's link to the next filed unit; the constructor of
  // SpaceDataForGet replaces it. Nodes and keys must be added together, as they are matched by
  // position.
  void Add(const stuGraphUnit& unit, double dist) {
    m_nodes.push_back(unit);
    m_keys.push_back({dist, OrderKey(unit)});
  }
  SpaceDataForGet* Finish(bool byDistance) {
    // Nothing found is answered by null, so callers test the pointer and need not expect an answer
    // without nodes.
    if (m_nodes.empty()) {
      return nullptr;
    }
    // Found in filing order, which is usually draw order too: then there is nothing to sort.
    const bool inOrder = std::is_sorted(m_keys.begin(), m_keys.end(), [byDistance](const Keys& a, const Keys& b) {
      return byDistance && a.dist != b.dist ? a.dist < b.dist : a.order < b.order;
    });
    if (!inOrder) {
      // Positions are sorted instead of the units, so each unit is copied once into its final
      // place and not moved about during the sort.
      std::vector<uint32_t> order(m_nodes.size());
      for (size_t i = 0; i < order.size(); ++i) {
        order[i] = static_cast<uint32_t>(i);
      }
      std::sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) {
        const Keys &ka = m_keys[a], &kb = m_keys[b];
        if (byDistance && ka.dist != kb.dist) {
          return ka.dist < kb.dist;
        }
        // The position as the last key keeps filing order among equals, which std::sort alone does
        // not promise.
        return ka.order != kb.order ? ka.order < kb.order : a < b;
      });
      std::vector<stuGraphUnit> sorted;
      sorted.reserve(m_nodes.size());
      for (uint32_t i : order) {
        sorted.push_back(m_nodes[i]);
      }
      m_nodes.swap(sorted);
    }
    // The nodes are moved out, so a builder is finished once. The caller owns the answer and
    // deletes it.
    return new SpaceDataForGet(std::move(m_nodes));
  }

 private:
  struct Keys {
    double dist;
    uint64_t order;
  };
  std::vector<stuGraphUnit> m_nodes;
  std::vector<Keys> m_keys;
};

//! The chain from `head`: the head and the units after it while they stay filed under the head's id
//! (the units of a block reference carry the ids of the entities inside it as their entity ids).
template <class F>
void ForChain(stuGraphUnit* head, F&& f) {
  // Read before the first call of f, because f may change or free the units it is given. The head
  // must not be null.
  const int64_t oldId = head->m_nOldId;
  for (stuGraphUnit* u = head; u;) {
    // The link is taken before f runs for the same reason: afterwards u may no longer be readable.
    stuGraphUnit* next = u->m_pNext;
    f(u);
    if (!next || next->m_nOldId != oldId) {
      break;
    }
    u = next;
  }
}

void NormalisedBox(double x1, double y1, double x2, double y2, double q[4]) {
  // Corners may come in any order, as a box can be dragged in any direction: (5, 1) and (2, 4)
  // give {2, 1, 5, 4}.
  q[0] = std::min(x1, x2);
  q[1] = std::min(y1, y2);
  q[2] = std::max(x1, x2);
  q[3] = std::max(y1, y2);
}

//! The normalised box of a box selection's corners in q; false when there is nothing to select (no
//! display, or a flag neither a crossing's nor a window's).
bool SelectionBox(double x1, double y1, double x2, double y2, const KvDisplay* display, int flag, double q[4]) {
  // kExtents is refused here although GetFastSelectData accepts it. When the answer is false, q is
  // left unset and must not be read.
  if (!display || (flag != kCrossing && flag != kWindow)) {
    return false;
  }
  NormalisedBox(x1, y1, x2, y2, q);
  return true;
}

}  // namespace

// --- Answers and scopes.

SpaceDataForGet::SpaceDataForGet(std::vector<stuGraphUnit>&& nodes) : m_nodes(std::move(nodes)) {
  // The nodes are linked by pointers into the vector itself, so it must not grow, shrink or be
  // reordered after this. The links that came with the copies led to filed units and are all
  // replaced; the last node ends the list with null.
  for (size_t i = 0; i < m_nodes.size(); ++i) {
    m_nodes[i].m_pNext = i + 1 < m_nodes.size() ? &m_nodes[i + 1] : nullptr;
  }
  Data = m_nodes.empty() ? nullptr : &m_nodes[0];
}

SpaceDataForGet::~SpaceDataForGet() = default;

SpaceDataGetHideObject::SpaceDataGetHideObject() { ++g_hideObjects; }
SpaceDataGetHideObject::~SpaceDataGetHideObject() { --g_hideObjects; }
bool SpaceDataGetHideObject::IsActive() { return g_hideObjects > 0; }

KvDrawCoordObject::KvDrawCoordObject()
    : m_bDrawCoord(Kv::IsDrawCoord()),
      m_bDrawOrigin(Kv::IsDrawCoordOriginPoint()),
      m_bReverseXY(Kv::IsReverseDrawCoordXY()),
      m_bDrawScaleBar(Kv::IsDrawScaleBar()) {}

bool KvDrawCoordObject::SetIsDrawCoord(bool on) {
  const bool old = m_bDrawCoord;
  m_bDrawCoord = on;
  return old;
}

// --- Life.

//! What GetSelectEntities keeps between selections: the units met by their ranks in id order, those
//! without one, and the merge's scratch.
struct KvDisplay::SelectScratch {
  // Shared by GetSelectIds and MarkSelectEntities, so each sets `bits` and `allOuts` of the answer
  // before it calls FindForSelect. With `bits` null the ids come back in the answer's lists; with
  // it set the index can mark ranks instead.
  KvSpaceIndex::SelectAnswer answer;
  KvRankBits bits;
  std::vector<SelectId> loose;
  std::vector<SelectId> merged;
  std::vector<SelectId> grouped;
};

KvDisplay::KvDisplay(KvViewBase* view, int spaceType)
    : m_pView(view),
      m_nSpaceType(spaceType),
      m_pProps(std::make_unique<GraphUnitPropertyManage>()),
      m_pIndex(std::make_unique<KvSpaceIndex>()),
      m_pTempObjects(std::make_unique<KvTempDisplayObjectControl>(this)),
      m_pTempObjectsNoBuffer(std::make_unique<KvTempDisplayObjectControlNoBuffer>(this)),
      m_bkColor(spaceType == kPaperSpace ? Kv::GetLayoutBkColor() : Kv::GetDefBkColor()),
      m_bShowWidth(Kv::IsShowWidth()),
      m_dShowWidthScale(Kv::ShowWidthScale()),
      m_bHighQuality(Kv::IsHighQualityDraw()) {
  // The view data keeps its own paper-space mark and background colour, so both are handed on here
  // and SetBkColor later has to change both copies.
  m_view.SetPaperSpace(spaceType == kPaperSpace);
  m_view.SetBkColor(m_bkColor);
  if (spaceType != kPaperSpace) {
    Kv::GetDefBkGradientColor(m_bkGradientColor, m_nBkGradientMode);
  }
}

KvDisplay::~KvDisplay() {
  // Temporary objects go first: their destructors may still look at the display.
  m_pTempObjects->RemoveAll();
  m_pTempObjectsNoBuffer->RemoveAll();
  // Has to run in the destructor's body: it walks the index and frees the units while the index
  // and the other members still exist.
  FreeUnits();
}

void KvDisplay::AddRef(KvDisplay* display) {
  if (display) {
    ++display->m_nRefs;
  }
}

KvDisplay* KvDisplay::InitDisplay(KvViewBase* view, int spaceType) {
  // An off-screen display belongs to no view, so one passed in is ignored.
  if (spaceType == kOffScreen) {
    view = nullptr;
  }
  return new KvDisplay(view, spaceType);
}

void KvDisplay::Release(KvDisplay* display) {
  // Only the call that uses up the last reference goes on to delete the display; the others just
  // count down. After its own call a holder must not use the pointer again.
  if (!display || --display->m_nRefs > 0) {
    return;
  }
  // Sent while the display is still whole, so listeners can read it and drop what they keep about
  // it.
  Kv::SystemEventManager()->FireBeginDestoryDispalyHandle(display);
  delete display;
}

void KvDisplay::FreeUnits() {
  // The pointers are gathered first because clearing the index gives up the slots they are found
  // by.
  std::vector<stuGraphUnit*> units;
  units.reserve(static_cast<size_t>(m_pIndex->LiveCount()));
  for (size_t s = 0; s < m_pIndex->SlotCount(); ++s) {
    if (stuGraphUnit* u = m_pIndex->At(s).unit) {
      units.push_back(u);
    }
  }
  // Cleared before the units are freed, so the index at no time holds a pointer to a freed unit.
  m_pIndex->Clear();
  for (stuGraphUnit* u : units) {
    GraphUnitOpt::FreeGraphUnitNoPrvGraph(u);
  }
  m_clips.clear();
  ContentChanged();
}

// --- Per-display objects.

KvViewData* KvDisplay::GetViewData(KvDisplay* display) { return display ? &display->m_view : nullptr; }
KvViewBase* KvDisplay::TraitsView(KvDisplay* display) { return display ? display->m_pView : nullptr; }
int KvDisplay::GetSpaceType(KvDisplay* display) { return display ? display->m_nSpaceType : -1; }

GraphUnitPropertyManage* KvDisplay::GetPropertyManage(KvDisplay* display) {
  return display ? display->m_pProps.get() : nullptr;
}

KvDrawCoordObject* KvDisplay::GetCoordObject(KvDisplay* display) { return display ? &display->m_coord : nullptr; }

KvTempDisplayObjectControl* KvDisplay::GetTempDisplayObjectControl(KvDisplay* display) {
  return display ? display->m_pTempObjects.get() : nullptr;
}

KvTempDisplayObjectControlNoBuffer* KvDisplay::GetTempDisplayObjectControlNoBuffer(KvDisplay* display) {
  return display ? display->m_pTempObjectsNoBuffer.get() : nullptr;
}

int KvDisplay::GetCursorRectWidth(KvViewBase* view) {
  KvDocBase* doc = view ? view->GetDocBase() : nullptr;
  // The document is asked only when IsLiveDoc confirms it; otherwise the general setting applies.
  // Half of this width is the default aperture of PointQuery.
  return KvDocBase::IsLiveDoc(doc) ? doc->GetPickBox() : Kv::CursorRectWidth();
}

int KvDisplay::GripRectWdith(KvViewBase* view) {
  // A view without a width of its own has zero or less here and falls back to the general setting.
  return view && view->GetGripWidth() > 0 ? view->GetGripWidth() : Kv::GripRectWdith();
}

KvClipPoints* KvDisplay::NewClipPoints(KvDisplay* display) {
  if (!display) {
    return nullptr;
  }
  // The display owns the clip. The vector holds pointers, so adding more clips does not move this
  // one; it stays usable until FreeUnits clears the list, which ReSetSpaceData also does.
  display->m_clips.push_back(std::make_unique<KvClipPoints>());
  return display->m_clips.back().get();
}

// --- The filed units.

bool KvDisplay::FileGraphUnit(KvDisplay* display, stuGraphUnit* unit) {
  // When the index refuses the unit nothing has changed and it stays with the caller. Once filed
  // it belongs to the display, which frees it in RemoveSpaceData or FreeUnits.
  if (!display || !unit || !display->m_pIndex->File(unit)) {
    return false;
  }
  // The way back from unit to display: UnfileGraphUnit and RemoveSpaceData rely on it to find or
  // check the display. The unit must have a context by now.
  unit->m_pContext->m_pSpace = display;
  display->ContentChanged();
  return true;
}

// Compares addresses and reads nothing from `unit`, so it can be asked about a pointer whose unit
// may already be gone.
bool KvDisplay::IsFiledAt(KvDisplay* display, const stuGraphUnit* unit, uint32_t slot) {
  return display && slot < display->m_pIndex->SlotCount() && display->m_pIndex->At(slot).unit == unit;
}

void KvDisplay::UnfileGraphUnit(stuGraphUnit* unit) {
  if (!unit || !unit->m_pContext || !unit->Space()) {
    return;
  }
  KvDisplay* display = unit->Space();
  // Only takes the unit out of the index. It is not freed, so the caller has to keep or free it.
  display->m_pIndex->Unfile(unit);
  display->ContentChanged();
}

void KvDisplay::ReSetSpaceData(KvDisplay* display) {
  if (display) {
    display->FreeUnits();
  }
}

void KvDisplay::RemoveSpaceData(KvDisplay* display, stuGraphUnit* head) {
  if (!display || !head || head->Space() != display) {
    return;
  }
  KvSpaceIndex& index = *display->m_pIndex;
  // The context naming this display does not prove that the unit is filed. The slot is checked
  // against the index before anything is changed, so a unit that is not in it is left alone.
  const uint32_t headSlot = head->m_nSpaceSlot;
  if (headSlot >= index.SlotCount() || index.At(headSlot).unit != head) {
    return;  // not filed here
  }
  std::vector<stuGraphUnit*> chain;
  // Gathered before anything is unfiled or freed, because the walk reads the links and ids of the
  // units.
  ForChain(head, [&](stuGraphUnit* u) { chain.push_back(u); });
  // A unit filed before the chain that links to it now links past it.
  stuGraphUnit* after = chain.back()->m_pNext;
  // Asked while the head is still filed, since its slot is the starting point of the search.
  const int64_t prev = index.PrevLive(headSlot);
  if (prev >= 0) {
    stuGraphUnit* before = index.At(static_cast<size_t>(prev)).unit;
    // With filed units A, B, C linked in that order and the chain of B going, A is linked to C. If
    // A does not link to B, its own chain ended before it and its link stays.
    if (before->m_pNext == head) {
      before->m_pNext = after;
    }
  }
  // All units leave the index before the first is freed, so unfiling one cannot come upon another
  // that is already gone.
  for (stuGraphUnit* u : chain) {
    index.Unfile(u);
  }
  for (stuGraphUnit* u : chain) {
    GraphUnitOpt::FreeGraphUnitNoPrvGraph(u);
  }
  display->ContentChanged();
}

void KvDisplay::SetEntityDisplayDataVirtualFalg(stuGraphUnit* head, bool on) {
  if (!head) {
    return;
  }
  // FindForSelect answers for part of the units from the index's entries without reading the
  // units, so the index must be told when a flag that Findable reads is about to change.
  if (KvDisplay* display = head->m_pContext ? head->Space() : nullptr) {
    display->m_pIndex->NoteFindabilityChanged();
  }
  ForChain(head, [on](stuGraphUnit* u) {
    if (on) {
      u->m_nFlag |= kVirtual;
    } else {
      u->m_nFlag &= ~static_cast<uint32_t>(kVirtual);
    }
  });
  // The paint list leaves out virtual units, so it has to be built again, which the new content
  // stamp brings about.
  if (KvDisplay* display = head->m_pContext ? head->Space() : nullptr) {
    display->ContentChanged();
  }
}

// To be called when something Findable reads has changed outside this class, such as a layer's
// flag. It tells the index only; the buffers are not marked stale by it.
void KvDisplay::NoteFindabilityChanged(KvDisplay* display) {
  if (display) {
    display->m_pIndex->NoteFindabilityChanged();
  }
}

void SpaceData::NotePropertyChanged(KvDisplay* display) { KvDisplay::NoteFindabilityChanged(display); }

void KvDisplay::RebuildSpaceIndex(KvDisplay* display) {
  if (display) {
    display->m_pIndex->Build();
  }
}

int64_t KvDisplay::GetFiledCount(KvDisplay* display) { return display ? display->m_pIndex->LiveCount() : 0; }

int64_t KvDisplay::GetOwnerFillCount(KvDisplay* display) { return display ? display->m_pIndex->OwnerFillCount() : 0; }

void KvDisplay::GetAllFiledUnits(KvDisplay* display, std::vector<stuGraphUnit*>& units) {
  // Gives the units in slot order, virtual ones and those on layers that are off included. The
  // pointers still belong to the display and last only as long as the units stay filed.
  units.clear();
  if (!display) {
    return;
  }
  const KvSpaceIndex& index = *display->m_pIndex;
  units.reserve(static_cast<size_t>(index.LiveCount()));
  for (size_t s = 0; s < index.SlotCount(); ++s) {
    if (stuGraphUnit* u = index.At(s).unit) {
      units.push_back(u);
    }
  }
}

bool KvDisplay::GetDisplayDataAndVirtual(std::vector<stuGraphUnit*>& list, stuGraphUnit*& virtualChain,
                                         KvDisplay* display, bool sorted) {
  list.clear();
  virtualChain = nullptr;
  // False means that nothing is filed. With only virtual units the answer is true and the list
  // empty, which is why GetPaintList looks at the list itself.
  if (!display || display->m_pIndex->LiveCount() == 0) {
    return false;
  }
  std::vector<stuGraphUnit*> units;
  GetAllFiledUnits(display, units);
  std::vector<Hit> heads;
  for (size_t i = 0; i < units.size(); ++i) {
    stuGraphUnit* u = units[i];
    // A unit that the one filed before it links to is reached through that one's chain, so only
    // heads get into the list.
    if (i > 0 && units[i - 1]->m_pNext == u) {
      continue;  // inside a chain
    }
    // Virtual heads are kept out of the list, and the first one met is given back in virtualChain.
    if (u->m_nFlag & kVirtual) {
      if (!virtualChain) {
        virtualChain = u;
      }
      continue;
    }
    heads.push_back({OrderKey(*u), u->m_nSpaceSlot, 0.0, u});
  }
  auto byKey = [](const Hit& a, const Hit& b) { return a.key < b.key; };
  // Without draw order every key is the same: nothing to sort.
  if (sorted && !std::is_sorted(heads.begin(), heads.end(), byKey)) {
    // A stable sort, so heads of equal draw order stay in filing order and later ones are still
    // painted over earlier ones.
    std::stable_sort(heads.begin(), heads.end(), byKey);
  }
  list.reserve(heads.size());
  for (const Hit& h : heads) {
    list.push_back(h.unit);
  }
  return true;
}

// Position 0 puts the chain below all other filed units, any other value above them. With the
// others at keys 5 to 9 the chain gets 4 or 10.
void SpaceData::ModifyDisplayOrder(stuGraphUnit* units, int position) {
  if (!units || !units->m_pContext) {
    return;
  }
  // The draw order is kept in the context, which several units can share, so the work is done once
  // for each distinct context.
  std::vector<stuGraphUnitContext*> own;
  ForChain(units, [&](stuGraphUnit* u) {
    if (std::find(own.begin(), own.end(), u->m_pContext) == own.end()) {
      own.push_back(u->m_pContext);
    }
  });
  auto isOwn = [&](const stuGraphUnitContext* c) { return std::find(own.begin(), own.end(), c) != own.end(); };
  uint64_t lo = std::numeric_limits<uint64_t>::max(), hi = 0;
  std::vector<stuGraphUnit*> others;
  if (KvDisplay* display = units->Space()) {
    KvDisplay::GetAllFiledUnits(display, others);
    for (stuGraphUnit* u : others) {
      // Units that share a context with the chain are left out, as they move along with it.
      if (!isOwn(u->m_pContext)) {
        lo = std::min(lo, OrderKey(*u));
        hi = std::max(hi, OrderKey(*u));
      }
    }
    KvDisplay::InvalidateAllBufer(display);
  }
  uint64_t key = 0;
  if (position == 0) {
    // The start value is still there, so no other unit was met.
    if (lo == std::numeric_limits<uint64_t>::max()) {
      key = 0;  // alone: the lowest key
    } else if (lo > 0) {
      key = lo - 1;
    } else {
      // Nothing lies below 0: every other unit of the lowest key moves up by one instead.
      std::vector<stuGraphUnitContext*> raised;
      for (stuGraphUnit* u : others) {
        // Each context is raised once however many units share it. All others move, not just those
        // at 0, so they keep their order among themselves: 0, 0, 3 become 1, 1, 4.
        stuGraphUnitContext* c = u->m_pContext;
        if (!isOwn(c) && std::find(raised.begin(), raised.end(), c) == raised.end()) {
          raised.push_back(c);
        }
      }
      for (stuGraphUnitContext* c : raised) {
        const uint64_t k = ((static_cast<uint64_t>(c->m_nDrawOrderHigh) << 32) | c->m_nDrawOrderLow);
        // Computed in 64 bits so that a full low word carries over: high 0 with low 4294967295
        // becomes high 1 with low 0. A key already at the maximum stays, as adding one would wrap
        // it to the bottom.
        if (k < std::numeric_limits<uint64_t>::max()) {
          c->m_nDrawOrderHigh = static_cast<uint32_t>((k + 1) >> 32);
          c->m_nDrawOrderLow = static_cast<uint32_t>(k + 1);
        }
      }
      key = 0;
    }
  } else {
    key = hi < std::numeric_limits<uint64_t>::max() ? hi + 1 : hi;
    // Filed units of the chain itself are in `others` too, so this is the case of a chain without
    // a display or of a display with nothing filed: it takes the highest key there is.
    if (others.empty()) {
      key = std::numeric_limits<uint64_t>::max();
    }
  }
  for (stuGraphUnitContext* c : own) {
    c->m_nDrawOrderHigh = static_cast<uint32_t>(key >> 32);
    c->m_nDrawOrderLow = static_cast<uint32_t>(key);
  }
}

// --- Buffers and settings.

bool KvDisplay::InvalidateAllBufer(KvDisplay* display) {
  if (!display) {
    return false;
  }
  // Read before the change, so only the first call after the buffers were marked valid answers
  // true.
  const bool wasValid = !display->m_bBufferStale;
  display->ContentChanged();
  return wasValid;
}

void KvDisplay::InvalidateViewBufer(KvDisplay* display) {
  if (!display) {
    return;
  }
  // Has to be computed before the stale flag is set. A buffer that was valid becomes stale for the
  // view only; one already stale through changed content stays so, because a change of view must
  // not hide that the content has to be drawn anew.
  display->m_bViewOnlyStale = !display->m_bBufferStale || display->m_bViewOnlyStale;
  display->m_bBufferStale = true;
  display->m_bTempBufferStale = true;
}

// Each change to the filed units or their look has to end here. Besides the buffers it moves the
// stamp by which GetPaintList notices that its list of unit pointers is out of date.
void KvDisplay::ContentChanged() {
  m_bBufferStale = true;
  m_bTempBufferStale = true;
  m_bViewOnlyStale = false;
  ++m_nContentStamp;
}

const std::vector<stuGraphUnit*>* KvDisplay::GetPaintList(KvDisplay* display) {
  if (!display) {
    return nullptr;
  }
  // While the stamps agree the list of the last call is handed out again. It holds plain pointers
  // to filed units, so freeing a unit without ContentChanged would leave dead pointers in it.
  if (display->m_nPaintListStamp != display->m_nContentStamp) {
    stuGraphUnit* virtualChain = nullptr;
    GetDisplayDataAndVirtual(display->m_paintList, virtualChain, display, true);
    display->m_nPaintListStamp = display->m_nContentStamp;
  }
  // Nothing to paint is answered by null. Otherwise the list stays the display's own, and a later
  // call after a change refills it in place.
  return display->m_paintList.empty() ? nullptr : &display->m_paintList;
}

void KvDisplay::InvalidateTempObjectBufer(KvDisplay* display) {
  if (display) {
    display->m_bTempBufferStale = true;
  }
}

// A null display counts as stale, so callers do not take its buffers for usable.
bool KvDisplay::IsBufferStale(KvDisplay* display) { return !display || display->m_bBufferStale; }
bool KvDisplay::IsTempBufferStale(KvDisplay* display) { return !display || display->m_bTempBufferStale; }

void KvDisplay::MarkBuffersValid(KvDisplay* display) {
  if (display) {
    display->m_bBufferStale = display->m_bTempBufferStale = false;
    display->m_bViewOnlyStale = false;
  }
}

COLORREF KvDisplay::SetBkColor(KvDisplay* display, COLORREF color) {
  if (!display) {
    return 0;
  }
  const COLORREF old = display->m_bkColor;
  display->m_bkColor = color;
  // The view data holds a second copy of the colour, set here so that the two stay the same.
  display->m_view.SetBkColor(color);
  InvalidateAllBufer(display);
  return old;
}

COLORREF KvDisplay::GetBkColor(KvDisplay* display) { return display ? display->m_bkColor : 0; }

bool KvDisplay::GetBkGradientColor(KvDisplay* display, COLORREF& color, int& mode) {
  if (display == nullptr) {
    return false;
  }
  color = display->m_bkGradientColor;
  mode = display->m_nBkGradientMode;
  return true;
}

void KvDisplay::SetBkGradientColor(KvDisplay* display, COLORREF color, int mode) {
  if (display) {
    display->m_bkGradientColor = color;
    display->m_nBkGradientMode = mode;
    InvalidateAllBufer(display);
  }
}

bool KvDisplay::SetIsShowWidth(KvDisplay* display, bool on) {
  if (!display) {
    return false;
  }
  const bool old = display->m_bShowWidth;
  display->m_bShowWidth = on;
  InvalidateAllBufer(display);
  return old;
}

bool KvDisplay::GetIsShowWidth(KvDisplay* display) { return display && display->m_bShowWidth; }

double KvDisplay::SetShowWidthScale(KvDisplay* display, double scale) {
  if (!display) {
    return 0.0;
  }
  const double old = display->m_dShowWidthScale;
  // Zero, negative, infinite and NaN scales are refused and change nothing; the previous scale is
  // answered in either case.
  if (std::isfinite(scale) && scale > 0.0) {
    display->m_dShowWidthScale = scale;
    InvalidateAllBufer(display);
  }
  return old;
}

double KvDisplay::GetShowWidthScale(KvDisplay* display) { return display ? display->m_dShowWidthScale : 1.0; }

void KvDisplay::SetHighQualityDraw(KvDisplay* display, bool on) {
  if (display) {
    display->m_bHighQuality = on;
    InvalidateAllBufer(display);
  }
}

bool KvDisplay::GetHighQualityDraw(KvDisplay* display) { return display && display->m_bHighQuality; }

// --- Queries.

void KvDisplay::SetPendingInputProbe(PendingInputProbe probe) { g_pendingProbe = probe; }

// The answer holds copies of the matching units in draw order, or is null when none match; the
// caller deletes it. Flags outside kCrossing to kExtents are refused.
SpaceDataForGet* KvDisplay::GetFastSelectData(double x1, double y1, double x2, double y2, KvDisplay* display, int flag,
                                              bool exact) {
  if (!display || flag < kCrossing || flag > kExtents) {
    return nullptr;
  }
  double q[4];
  NormalisedBox(x1, y1, x2, y2, q);
  KvSpaceIndex& index = *display->m_pIndex;
  // Find has to come before VisitFound with the same box: it settles which units are visited, and
  // its count sizes the answer.
  AnswerBuilder answer(index.Find(q));
  index.VisitFound(q, [&](stuGraphUnit* u, uint32_t) {
    if (!Findable(*u)) {
      return;
    }
    // kExtents, and kCrossing without `exact`, take each findable unit the index found, with no
    // further test.
    bool match = true;
    // A unit lies within its extents, so extents inside the window are enough. Each unit is judged
    // alone here, while GetSelectIds also looks at the rest of its chain.
    if (flag == kWindow) {
      const double* e = u->m_ext;
      match = e[0] >= q[0] && e[2] <= q[2] && e[1] >= q[1] && e[3] <= q[3];
    } else if (flag == kCrossing && exact) {
      match = CrossesBox(*u, q);
    }
    if (match) {
      answer.Add(*u, 0.0);
    }
  });
  return answer.Finish(false);
}

namespace {

//! Emptied slots a chain is followed past before the index is no longer asked.
constexpr uint32_t kChainReach = 64;

bool LiesIn(const double e[4], const double q[4]) {
  return e[0] >= q[0] && e[2] <= q[2] && e[1] >= q[1] && e[3] <= q[3];
}

//! Whether the units of `unit`'s chain on one side of it lie in q, as far as the first findable one
//! (which the query meets on its own, and which answers for the units beyond it). The units of a
//! chain were filed one after another, so each neighbour is the next live slot; a link that leads
//! elsewhere (or past too many emptied slots) is not followed: the answer is then kSelectAsk.
KvDisplay::SelectState ChainSideIn(const KvSpaceIndex& index, const stuGraphUnit& unit, bool after, const double q[4]) {
  for (const stuGraphUnit* u = &unit;;) {
    // Units link forwards only. Going back, the kChained flag tells that an earlier unit links to
    // this one; without it this is the first of the chain.
    if (after ? !u->m_pNext : (u->m_nFlag & kChained) == 0) {
      return KvDisplay::kSelectIn;  // the end of the chain
    }
    const stuGraphUnit* next = index.LiveNeighbour(u->m_nSpaceSlot, after, kChainReach);
    // The neighbouring slot is only a guess at the chain, so the link is checked in the direction
    // of the walk. When it does not lead there the entity cannot be judged here and is handed back
    // as one to ask about.
    if (!next || (after ? u->m_pNext != next : next->m_pNext != u)) {
      return KvDisplay::kSelectAsk;
    }
    if (next->m_nOldId != unit.m_nOldId) {
      return KvDisplay::kSelectIn;  // the chain goes on under another id: not the entity's
    }
    if (!LiesIn(next->m_ext, q)) {
      return KvDisplay::kSelectOut;
    }
    // Take a chain of a findable A followed by virtual B and C, with only C outside the window.
    // From A the walk passes B, which is inside but not findable, and reaches C, so the entity is
    // out even though the query would skip C.
    if (Findable(*next)) {
      return KvDisplay::kSelectIn;
    }
    u = next;
  }
}

KvDisplay::SelectState WindowState(const KvSpaceIndex& index, const stuGraphUnit& unit, const double q[4]) {
  if (!LiesIn(unit.m_ext, q)) {
    return KvDisplay::kSelectOut;
  }
  // An entity is in a window only with all of its units, so both sides of the chain must agree;
  // the first side that is out or unsure settles the matter.
  const KvDisplay::SelectState before = ChainSideIn(index, unit, false, q);
  return before != KvDisplay::kSelectIn ? before : ChainSideIn(index, unit, true, q);
}

}  // namespace

void KvDisplay::GetSelectIds(double x1, double y1, double x2, double y2, KvDisplay* display, int flag,
                             std::vector<SelectId>& out) {
  // The ids are neither sorted nor grouped: an entity with several units can appear several times,
  // even with different states. GetSelectEntities is the one that brings them together.
  out.clear();
  double q[4];
  if (!SelectionBox(x1, y1, x2, y2, display, flag, q)) {
    return;
  }
  KvSpaceIndex& index = *display->m_pIndex;
  // The units the index's entries answer for come first, from the entries alone; then the units the
  // box's edges cut (and any the entries cannot answer for), read one by one.
  if (!display->m_pSelectScratch) {
    display->m_pSelectScratch = std::make_unique<SelectScratch>();
  }
  KvSpaceIndex::SelectAnswer& answer = display->m_pSelectScratch->answer;
  // Without bits to mark, the index gives the ids themselves in its two lists.
  answer.bits = nullptr;
  answer.allOuts = true;
  const size_t rest = index.FindForSelect(q, flag == kWindow, g_hideObjects > 0, answer);
  out.reserve(answer.in.size() + answer.out.size() + rest);
  for (const int64_t id : answer.in) {
    out.push_back({id, kSelectIn});
  }
  for (const int64_t id : answer.out) {
    out.push_back({id, kSelectOut});
  }
  index.VisitFound(q, [&](stuGraphUnit* u, uint32_t) {
    // An id of 0 names no entity that could be selected.
    if (u->m_nOldId == 0 || !Findable(*u)) {
      return;
    }
    // A window also reports the units that are out, since one of them rules out an entity whose
    // other units are in. A crossing needs a single hit, so misses are not reported.
    if (flag == kWindow) {
      out.push_back({u->m_nOldId, WindowState(index, *u, q)});
    } else if (CrossesBox(*u, q)) {
      out.push_back({u->m_nOldId, kSelectIn});
    }
  });
}

// First half of a selection: it leaves the result in the shared scratch and answers whether ranks
// were used. That answer must go to TakeSelectEntities, or decide on TakeSplit, before another
// selection overwrites the scratch.
bool KvDisplay::MarkSelectEntities(const double q[4], int flag, bool allOuts) {
  if (!m_pSelectScratch) {
    m_pSelectScratch = std::make_unique<SelectScratch>();
  }
  SelectScratch& s = *m_pSelectScratch;
  KvSpaceIndex& index = *m_pIndex;
  // As GetSelectIds; the units of the grid are marked by their ranks in id order when the index knows
  // them, to be read back in that order; the others (all of them when it does not) go to `loose`.
  KvSpaceIndex::SelectAnswer& a = s.answer;
  a.bits = &s.bits;
  a.allOuts = allOuts;
  index.FindForSelect(q, flag == kWindow, g_hideObjects > 0, a);
  const bool ranked = a.ranked;
  s.loose.clear();
  for (const int64_t id : a.in) {
    s.loose.push_back({id, kSelectIn});
  }
  for (const int64_t id : a.out) {
    s.loose.push_back({id, kSelectOut});
  }
  const size_t gridSlots = index.GridSlots();
  index.VisitFound(q, [&](stuGraphUnit* u, uint32_t slot) {
    if (u->m_nOldId == 0 || !Findable(*u)) {
      return;
    }
    // Only slots below GridSlots have a rank; units in later slots go to `loose` by their ids.
    const bool byRank = ranked && slot < gridSlots;
    const uint32_t rank = byRank ? index.IdRank(slot, u->m_nOldId) : 0;
    // An entity already taken by a crossing, or out of a window, is not tested again.
    if (byRank && (flag == kWindow ? s.bits.IsOut(rank) : s.bits.IsMet(rank))) {
      return;
    }
    SelectState state = kSelectIn;
    if (flag == kWindow) {
      state = WindowState(index, *u, q);
    } else if (!CrossesBox(*u, q)) {
      return;
    }
    if (byRank) {
      s.bits.Mark(rank, state);
    } else {
      s.loose.push_back({u->m_nOldId, state});
    }
  });
  return ranked;
}

// Second half of a selection. Ranks follow the order of the ids, so the marked entities come out
// grouped already, while the loose ones must be grouped before the merge. Callers pass `out`
// empty.
void KvDisplay::TakeSelectEntities(bool ranked, std::vector<SelectId>& out) {
  SelectScratch& s = *m_pSelectScratch;
  if (ranked) {
    KvSelectOrder::TakeGrouped(s.bits, m_pIndex->WordIds(), m_pIndex->RankShift(), out);
  }
  KvSelectOrder::GroupById(s.loose);
  KvSelectOrder::MergeGrouped(out, s.loose, s.merged);
}

void KvDisplay::GetSelectEntities(double x1, double y1, double x2, double y2, KvDisplay* display, int flag,
                                  std::vector<SelectId>& out) {
  out.clear();
  double q[4];
  if (!SelectionBox(x1, y1, x2, y2, display, flag, q)) {
    return;
  }
  // The marking is an argument of the taking and so is finished before the taking starts.
  display->TakeSelectEntities(display->MarkSelectEntities(q, flag, true), out);
}

void KvDisplay::GetSelectEntities(double x1, double y1, double x2, double y2, KvDisplay* display, int flag,
                                  EntityIds& taken, std::vector<int64_t>& asked) {
  taken.clear();
  asked.clear();
  double q[4];
  if (!SelectionBox(x1, y1, x2, y2, display, flag, q)) {
    return;
  }
  // Entities that are out are not wanted in either list, so the index is told that it need not
  // report all of them.
  const bool ranked = display->MarkSelectEntities(q, flag, false);
  SelectScratch& s = *display->m_pSelectScratch;
  if (ranked && s.loose.empty()) {
    // The usual case: every unit by its rank, its id written from the planes straight to its list.
    const KvSpaceIndex& index = *display->m_pIndex;
    KvSelectOrder::TakeSplit(s.bits, index.WordIds(), index.RankShift(), taken, asked);
    return;
  }
  std::vector<SelectId>& grouped = s.grouped;
  grouped.clear();
  // Loose units can belong to an entity that also has ranked ones, one in and the other out, so
  // the two are merged before the states are split into lists.
  display->TakeSelectEntities(ranked, grouped);
  for (const SelectId& entity : grouped) {
    if (entity.state == kSelectIn) {
      taken.push_back(entity.id);
    } else if (entity.state == kSelectAsk) {
      asked.push_back(entity.id);
    }
  }
}

namespace {

// The index is asked with the box around the polygon, and each unit it finds is then tested
// against the polygon itself. The last point need not repeat the first, as the tests close the
// ring.
SpaceDataForGet* PolygonQuery(const std::vector<KcGePoint2d>& polygon, KvDisplay* display, KvSpaceIndex& index,
                              bool window) {
  if (!display || polygon.size() < 3) {
    return nullptr;
  }
  double q[4] = {polygon[0].x, polygon[0].y, polygon[0].x, polygon[0].y};
  for (const KcGePoint2d& p : polygon) {
    // A NaN would slip through the comparisons of min and max and leave a box that looks sound, so
    // the whole polygon is refused.
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) {
      return nullptr;
    }
    q[0] = std::min(q[0], p.x);
    q[1] = std::min(q[1], p.y);
    q[2] = std::max(q[2], p.x);
    q[3] = std::max(q[3], p.y);
  }
  AnswerBuilder answer(index.Find(q));
  index.VisitFound(q, [&](stuGraphUnit* u, uint32_t) {
    if (Findable(*u) && (window ? PolygonContains(*u, polygon) : PolygonCrosses(*u, polygon))) {
      answer.Add(*u, 0.0);
    }
  });
  return answer.Finish(false);
}

}  // namespace

SpaceDataForGet* KvDisplay::GetFastSelectDataForCrossPolyline(const std::vector<KcGePoint2d>& polygon,
                                                              KvDisplay* display) {
  return display ? PolygonQuery(polygon, display, *display->m_pIndex, false) : nullptr;
}

SpaceDataForGet* KvDisplay::GetFastSelectDataForWindowPolyline(const std::vector<KcGePoint2d>& polygon,
                                                               KvDisplay* display) {
  return display ? PolygonQuery(polygon, display, *display->m_pIndex, true) : nullptr;
}

SpaceDataForGet* KvDisplay::GetFastSelectDataSubEntity(double x1, double y1, double x2, double y2, KvDisplay* display,
                                                       int flag, bool exact) {
  // Holds the full answer until the function ends; the wanted nodes are copied out of it before it
  // is deleted.
  std::unique_ptr<SpaceDataForGet> all(GetFastSelectData(x1, y1, x2, y2, display, flag, exact));
  if (!all) {
    return nullptr;
  }
  // One node per distinct (entity, path), the first in answer order.
  std::map<std::vector<int64_t>, bool> seen;
  std::vector<stuGraphUnit> nodes;
  for (stuGraphUnit* u = all->Data; u; u = u->m_pNext) {
    // The path comes first and the entity's id last, so one entity reached by two paths gives two
    // nodes: entity 7 under paths {3} and {4} has the keys {3, 7} and {4, 7}.
    std::vector<int64_t> key(u->Path(), u->Path() + u->PathCount());
    key.push_back(u->EntityId());
    if (seen.emplace(std::move(key), true).second) {
      nodes.push_back(*u);
    }
  }
  return new SpaceDataForGet(std::move(nodes));
}

SpaceDataForGet* KvDisplay::GetDataFromPoint(double x, double y, KvDisplay* display, double aperture) {
  // Runs to the end whatever input is waiting and also finds highlighted units, unlike the
  // fast-exit query below.
  return display ? display->PointQuery(x, y, aperture, false, true) : nullptr;
}

SpaceDataForGet* KvDisplay::GetDataFromPointForFastExitWhenMessage(double x, double y, KvDisplay* display,
                                                                   double aperture, bool stop) {
  return display ? display->PointQuery(x, y, aperture, stop, false) : nullptr;
}

SpaceDataForGet* KvDisplay::PointQuery(double x, double y, double aperture, bool stop, bool withHighlighted) {
  if (!std::isfinite(x) || !std::isfinite(y)) {
    return nullptr;
  }
  // Exactly -1 asks for half the pick box, turned into drawing units: a box of 10 pixels at 0.5
  // units per pixel gives 2.5. Any other negative aperture is refused below.
  if (aperture == -1.0) {
    aperture = 0.5 * GetCursorRectWidth(m_pView) * m_view.GetUnitsPerPixel();
  }
  if (!std::isfinite(aperture) || aperture < 0.0) {
    return nullptr;
  }
  const KcGePoint2d p(x, y);
  // The index is asked for a square, the aperture is a circle: a point 0.9 of the aperture away on
  // both axes is in the square but about 1.27 apertures off, and the distance test drops it.
  const double q[4] = {x - aperture, y - aperture, x + aperture, y + aperture};
  AnswerBuilder answer(m_pIndex->Find(q));
  int sinceCheck = 0;
  m_pIndex->VisitFound(q, [&](stuGraphUnit* u, uint32_t) {
    // The counter runs only when stopping is allowed. The first look comes at the 64th unit
    // visited, so a query that finds fewer is never cut short.
    if (stop && ++sinceCheck >= kPendingCheckEvery) {
      sinceCheck = 0;
      if (g_pendingProbe ? g_pendingProbe() : kvkernel::platform::HasPendingInput()) {
        // Ends the visit. The units added so far are still answered, so an interrupted query can
        // give a partial answer or null.
        return false;
      }
    }
    if (Findable(*u, withHighlighted)) {
      const double d = DistanceTo(*u, p);
      if (d <= aperture) {
        answer.Add(*u, d);
      }
    }
    return true;
  });
  // Nearest first; at equal distance, such as several fills holding the point at distance 0, draw
  // order decides.
  return answer.Finish(true);
}

// --- The display table.

KvDispalyTable::~KvDispalyTable() { RemoveAll(); }

KvDisplay* KvDispalyTable::CreateRecord(KvViewBase* view, int spaceType) {
  if (spaceType == KvDisplay::kOffScreen) {
    return nullptr;  // off-screen displays live outside tables
  }
  KvDisplay* display = KvDisplay::InitDisplay(view, spaceType);
  // The table keeps the reference the display was created with and gives it back in RemoveRcord.
  m_displays.push_back(display);
  return display;
}

void KvDispalyTable::RemoveRcord(KvDisplay* display) {
  auto it = std::find(m_displays.begin(), m_displays.end(), display);
  if (it == m_displays.end()) {
    return;
  }
  // The display leaves the table and stops being the current one before it is released, so
  // listeners to the release event do not find it here any more.
  m_displays.erase(it);
  if (m_pCurrent == display) {
    m_pCurrent = nullptr;
  }
  // Gives up the table's reference only; a holder that called AddRef keeps the display alive.
  KvDisplay::Release(display);
}

void KvDispalyTable::SetCurDisplayData(KvDisplay* display) {
  // Null clears the current display. A display that is not in this table is ignored, so the
  // current one is either null or one of its own.
  if (!display || Contains(display)) {
    m_pCurrent = display;
  }
}

void KvDispalyTable::GetAllDisplayHandle(std::vector<KvDisplay*>& out) const { out = m_displays; }

bool KvDispalyTable::Contains(const KvDisplay* display) const {
  return std::find(m_displays.begin(), m_displays.end(), display) != m_displays.end();
}

void KvDispalyTable::RemoveAll() {
  // RemoveRcord erases from the vector, so its end is looked up again in each round instead of
  // keeping an iterator.
  while (!m_displays.empty()) {
    RemoveRcord(m_displays.back());
  }
}

namespace {

//! Calls `visit` with every filed unit of `display` and of the displays its viewport units hold.
template <class Visit>
void ForEachUnitWithViewports(KvDisplay* display, Visit visit) {
  // Goes one level deep: viewport units found in an inner display are visited but not opened. Two
  // viewports may hold the same display, so `visit` has to bear meeting a unit twice.
  std::vector<stuGraphUnit*> units;
  KvDisplay::GetAllFiledUnits(display, units);
  for (stuGraphUnit* u : units) {
    visit(u);
    if (u->Kind() == kViewPortUnit) {
      if (auto* inner = static_cast<KvDisplay*>(static_cast<stuViewPortUnit*>(u)->m_pDisplay)) {
        std::vector<stuGraphUnit*> shown;
        KvDisplay::GetAllFiledUnits(inner, shown);
        for (stuGraphUnit* v : shown) {
          visit(v);
        }
      }
    }
  }
}

}  // namespace

void KvDispalyTable::FreeAllImageData() {
  for (KvDisplay* display : m_displays) {
    ForEachUnitWithViewports(display, [](stuGraphUnit* u) {
      if (u->Kind() == kImageUnit) {
        auto* image = static_cast<stuImageUnit*>(u);
        KvDeleteGraphImage(image->m_pImage);
        // The unit stays filed without its picture, so the pointer must not be left leading to the
        // deleted image.
        image->m_pImage = nullptr;
      }
    });
    KvDisplay::InvalidateAllBufer(display);
  }
}

// The items belong to their documents: units shown through viewports forget them too, so nothing
// paints an item after its document has gone.
void KvDispalyTable::FreeAllOleData() {
  for (KvDisplay* display : m_displays) {
    ForEachUnitWithViewports(display, [](stuGraphUnit* u) {
      if (u->Kind() == kOleUnit) {
        auto* ole = static_cast<stuOleUnit*>(u);
        KvDeleteOleData(ole->m_pDoc, ole->m_pItem);
        // Both pointers are cleared because the unit outlives the item and stays filed.
        ole->m_pDoc = nullptr;
        ole->m_pItem = nullptr;
      }
    });
    KvDisplay::InvalidateAllBufer(display);
  }
}
