// KcDbPolyline: intersections with another polyline, a line entity and an arc or circle, with the
// extend modes of the fast intersection, the rule that decides whether a point on an extended
// segment lies on an allowed side, and the exclusions of a polyline intersected with itself.
#include "drawing/complex/KcDbPolylineImp.h"
#include "drawing/entities/KcDbFastIntersect.h"
#include "drawing/entities/KcDbLine.h"
#include "drawing/graphics/KvMouseQueue.h"
#include "drawing/runtime/ArxData.h"

#include "base/KvMath.h"
#include "geometry/KcGeContext.h"
#include "geometry/KcGeLine2d.h"
#include "geometry/KcGeLineSeg2d.h"
#include "kernel/core/CKvGeometry.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

namespace {

//! A crossing this close to a vertex is at the vertex.
constexpr double kAtVertex = 1e-6;

//! How far segments and arcs are widened so that touching ends still meet.
const double kWiden = KvBase::kDblEpsilon * 1000;

KcGePoint3d lift(const KcGePoint2d& p) { return KcGePoint3d(p.x, p.y, 0.0); }

KcGeCircArc2d fullCircleOf(const KcGeCircArc2d& arc) { return KcGeCircArc2d(arc.center(), arc.radius()); }

KcGeLineSeg2d widened(const KcGePoint2d& a, const KcGePoint2d& b) {
  const double len = a.distanceTo(b);
  if (!(len > 0.0)) {
    return KcGeLineSeg2d(a, b);
  }
  const KcGeVector2d u = (b - a) * (kWiden / len);
  return KcGeLineSeg2d(a - u, b + u);
}

//! An axis-aligned box, for rejecting far segments before any curve is built.
struct Box {
  double minx, miny, maxx, maxy;
  bool overlaps(const Box& o) const { return minx <= o.maxx && o.minx <= maxx && miny <= o.maxy && o.miny <= maxy; }
};

constexpr double kBoxMargin = 1e-6;

Box boxOf(const KcGePoint2d& a, const KcGePoint2d& b, double margin) {
  return Box{std::min(a.x, b.x) - margin, std::min(a.y, b.y) - margin, std::max(a.x, b.x) + margin,
             std::max(a.y, b.y) + margin};
}

//! A box holding a segment: its chord's box, widened for an arc. An arc of at most a half circle
//! (bulge up to 1) lies over its chord, within the sagitta (bulge times half the chord) of it; a
//! larger arc lies within one radius of each end.
Box segmentBox(const PolylineVertex* a, const PolylineVertex* b) {
  double margin = kBoxMargin;
  if (a->hasBulge()) {
    const double chord = std::hypot(b->x - a->x, b->y - a->y);
    const double bulge = std::fabs(a->bulge);
    margin += bulge <= 1.0 ? 0.5 * bulge * chord : chord * (1.0 + bulge * bulge) / (4.0 * bulge);
  }
  return boxOf(KcGePoint2d(a->x, a->y), KcGePoint2d(b->x, b->y), margin);
}

//! One segment of a polyline walk.
struct Segment {
  const PolylineVertex* a;
  const PolylineVertex* b;
  bool first;
  bool last;
};

bool (*g_mouseProbe)() = nullptr;

//! While the interrupt switch is on, a waiting mouse message ends the search with what it has found,
//! so that interactive snapping stays responsive.
bool interrupted() {
  if (!ArxData::current()->switches().m_nFastIntersectWith) {
    return false;
  }
  return g_mouseProbe ? g_mouseProbe() : KvMouseQueue::waiting();
}

template <class F>
void walkSegments(const KcDbPolylineImp& pline, F&& visit) {
  const bool closed = pline.m_closed;
  for (const PolylineVertex* v = pline.head(); v; v = v->next) {
    const PolylineVertex* e = pline.segmentEnd(v);
    if (!e || interrupted()) {
      break;
    }
    visit(Segment{v, e, !closed && v == pline.head(), !closed && e == pline.tail()});
  }
}

//! The segments of a polyline in walk order with their boxes, and a static box tree over those boxes
//! for the segments near a box. The tree splits its entries at the median of their box centres along
//! the wider spread (ties by position, so it is the same on every platform); a node's box holds the
//! boxes of all its entries, so a query finds exactly the segments whose own boxes overlap its box.
class SegmentIndex {
 public:
  explicit SegmentIndex(const KcDbPolylineImp& pline) {
    const bool closed = pline.m_closed;
    for (const PolylineVertex* v = pline.head(); v; v = v->next) {
      const PolylineVertex* e = pline.segmentEnd(v);
      if (!e) {
        break;
      }
      m_segments.push_back(Segment{v, e, !closed && v == pline.head(), !closed && e == pline.tail()});
      m_boxes.push_back(segmentBox(v, e));
    }
    const auto n = static_cast<std::uint32_t>(m_segments.size());
    if (n == 0) {
      return;
    }
    m_order.resize(n);
    std::vector<double> cx(n), cy(n);
    for (std::uint32_t i = 0; i < n; ++i) {
      m_order[i] = i;
      cx[i] = 0.5 * (m_boxes[i].minx + m_boxes[i].maxx);
      cy[i] = 0.5 * (m_boxes[i].miny + m_boxes[i].maxy);
    }
    m_nodes.reserve(2 * (n / kLeafSize + 1));
    m_nodes.resize(1);
    build(cx, cy, 0, 0, n);
  }

  const std::vector<Segment>& segments() const { return m_segments; }

  //! Sets `out` to the walk positions of the segments whose boxes overlap `box`, in walk order.
  void overlapping(const Box& box, std::vector<std::uint32_t>& out) const {
    out.clear();
    if (m_nodes.empty()) {
      return;
    }
    std::uint32_t stack[64];
    int depth = 0;
    stack[depth++] = 0;
    while (depth > 0) {
      const Node& node = m_nodes[stack[--depth]];
      if (!node.box.overlaps(box)) {
        continue;
      }
      if (node.count == 0) {
        stack[depth++] = node.first;
        stack[depth++] = node.first + 1;
        continue;
      }
      for (std::uint32_t k = node.first; k < node.first + node.count; ++k) {
        if (m_boxes[m_order[k]].overlaps(box)) {
          out.push_back(m_order[k]);
        }
      }
    }
    std::sort(out.begin(), out.end());
  }

 private:
  static constexpr std::uint32_t kLeafSize = 8;

  struct Node {
    Box box;
    std::uint32_t first;  // a leaf's first entry in m_order; an inner node's first child (the second follows)
    std::uint32_t count;  // entries of a leaf; 0 for an inner node
  };

  // The subtree over m_order[lo, hi) into m_nodes[at]. Halving keeps the depth within 32 levels.
  void build(const std::vector<double>& cx, const std::vector<double>& cy, std::size_t at, std::uint32_t lo,
             std::uint32_t hi) {
    Node node{Box{1e300, 1e300, -1e300, -1e300}, lo, hi - lo};
    double lowX = 1e300, lowY = 1e300, highX = -1e300, highY = -1e300;
    for (std::uint32_t k = lo; k < hi; ++k) {
      const std::uint32_t i = m_order[k];
      const Box& b = m_boxes[i];
      node.box = Box{std::min(node.box.minx, b.minx), std::min(node.box.miny, b.miny), std::max(node.box.maxx, b.maxx),
                     std::max(node.box.maxy, b.maxy)};
      lowX = std::min(lowX, cx[i]);
      lowY = std::min(lowY, cy[i]);
      highX = std::max(highX, cx[i]);
      highY = std::max(highY, cy[i]);
    }
    if (hi - lo <= kLeafSize) {
      m_nodes[at] = node;
      return;
    }
    const std::vector<double>& key = highX - lowX >= highY - lowY ? cx : cy;
    const std::uint32_t mid = lo + (hi - lo) / 2;
    std::nth_element(m_order.begin() + lo, m_order.begin() + mid, m_order.begin() + hi,
                     [&](std::uint32_t a, std::uint32_t b) { return key[a] < key[b] || (key[a] == key[b] && a < b); });
    const std::size_t children = m_nodes.size();
    node.first = static_cast<std::uint32_t>(children);
    node.count = 0;
    m_nodes[at] = node;
    m_nodes.resize(children + 2);
    build(cx, cy, children, lo, mid);
    build(cx, cy, children + 1, mid, hi);
  }

  std::vector<Segment> m_segments;
  std::vector<Box> m_boxes;
  std::vector<std::uint32_t> m_order;  // segment positions, grouped by leaf
  std::vector<Node> m_nodes;           // m_nodes[0] is the root
};

int effectiveMode(int type, bool firstOrLast, bool argMayExtend) {
  switch (type) {
    case 1:
      return firstOrLast ? 1 : 0;
    case 2:
      return argMayExtend ? 2 : 0;
    case 3: {
      int m = firstOrLast ? 3 : 2;
      if (!argMayExtend) {
        m = m == 3 ? 1 : 0;
      }
      return m;
    }
    default:
      return type;
  }
}

//! Appends every point two arcs share; the number appended.
int arcWithArc(const KcGeCircArc2d& a, const KcGeCircArc2d& b, std::vector<KcGePoint2d>& out) {
  int count = 0;
  KcGePoint2d p1, p2;
  if (!a.intersectWith(b, count, p1, p2, KcGeContext::gTol) || count <= 0) {
    return 0;
  }
  out.push_back(p1);
  if (count > 1) {
    out.push_back(p2);
  }
  return count > 1 ? 2 : 1;
}

int arcWithLinear(const KcGeCircArc2d& a, const KcGeLinearEnt2d& line, std::vector<KcGePoint2d>& out) {
  int count = 0;
  KcGePoint2d p1, p2;
  if (!a.intersectWith(line, count, p1, p2, KcGeContext::gTol) || count <= 0) {
    return 0;
  }
  out.push_back(p1);
  if (count > 1) {
    out.push_back(p2);
  }
  return count > 1 ? 2 : 1;
}

}  // namespace

void setPolylineMouseProbe(bool (*probe)()) { g_mouseProbe = probe; }

bool PolylineIntersect_acceptByExtendMode(bool first, bool last, int bits, bool thisPair, const KcGePoint2d& x,
                                          const KcGePoint2d& a, const KcGePoint2d& b) {
  const bool startAllowed = first && (bits & (thisPair ? 1 : 4)) != 0;
  const bool endAllowed = last && (bits & (thisPair ? 2 : 8)) != 0;
  const double l = a.distanceTo(b), da = x.distanceTo(a), db = x.distanceTo(b);
  const bool covers =
      (l > da || KvT::IsEqual(l, da, KvBase::kDblEpsilon)) && (l > db || KvT::IsEqual(l, db, KvBase::kDblEpsilon));
  if (startAllowed && endAllowed) {
    return true;
  }
  if (startAllowed) {
    return covers || db > da;
  }
  if (endAllowed) {
    return covers || db < da;
  }
  return covers;
}

bool PolylineIntersect_acceptPoint2d(bool first, bool last, int bits, const KcGePoint3d& x, const KcGePoint3d& a,
                                     const KcGePoint3d& b) {
  return PolylineIntersect_acceptByExtendMode(first, last, bits, true, x.convertXYPlanar2d(), a.convertXYPlanar2d(),
                                              b.convertXYPlanar2d());
}

bool PolylineIntersect_isArcEnd2d(const KcGePoint2d& a, const KcGePoint2d& b, const KcGePoint3d& p) {
  const KcGePoint2d q = p.convertXYPlanar2d();
  return q.isEqualTo(a, KcGeContext::gTol) || q.isEqualTo(b, KcGeContext::gTol);
}

bool PolylineIntersect_isSegmentEnd3d(const KcGePoint3d& a, const KcGePoint3d& b, const KcGePoint3d& p) {
  return p.isEqualTo(a, KcGeContext::gTol) || p.isEqualTo(b, KcGeContext::gTol);
}

KcGeCircArc2d KcDbPolylineImp::arcSegFromBulge(const KcGePoint2d& a, const KcGePoint2d& b, double bulge) {
  const KcGeCircArc2d arc(a, b, bulge, false);
  double s = 0.0, e = 0.0;
  polylineArcAngles(arc, s, e);
  if (!(arc.radius() > 0.0) || !std::isfinite(arc.radius())) {
    return KcGeCircArc2d(a, kWiden);
  }
  if (e < s) {
    e += KvBase::k2PI;
  }
  return KcGeCircArc2d(arc.center(), arc.radius(), s - kWiden, e + kWiden);
}

namespace {

//! An arc or circle met by the segments of a polyline, with what every segment's test reads of it.
struct ArcArgument {
  ArcArgument(const KcGeCircArc2d& a, int t, bool s, bool may, int b)
      : arc(a), start(a.startPoint()), end(a.endPoint()), type(t), self(s), mayExtend(may), bits(b) {
    const KcGePoint2d centre = a.center();
    const double r = a.radius() + kBoxMargin;
    box = Box{centre.x - r, centre.y - r, centre.x + r, centre.y + r};
  }
  //! Whether a segment of `mode` whose box lies apart from the circle's may be passed over.
  static bool skipsApart(int mode) { return mode == 0 || mode == 2; }

  KcGeCircArc2d arc;
  KcGePoint2d start, end;
  Box box;
  int type;
  bool self;
  bool mayExtend;
  int bits;
};

//! A line met by the segments of a polyline, with what every segment's test reads of it.
struct LineArgument {
  LineArgument(const KcGePoint3d& s, const KcGePoint3d& e, int t, bool self_, bool first_, bool last_, int b)
      : S(s),
        E(e),
        s2(s.convertXYPlanar2d()),
        e2(e.convertXYPlanar2d()),
        wide(widened(s2, e2)),
        unbounded(s2, e2),
        box(boxOf(s2, e2, kBoxMargin)),
        type(t),
        self(self_),
        first(first_),
        last(last_),
        bits(b) {}
  static bool skipsApart(int mode) { return mode == 0; }
  bool mayExtend() const { return first || last; }

  KcGePoint3d S, E;
  KcGePoint2d s2, e2;
  KcGeLineSeg2d wide;
  KcGeLine2d unbounded;
  Box box;
  int type;
  bool self;
  bool first;
  bool last;
  int bits;
};

//! Appends the points where the polyline segment `seg` meets the arc argument.
void arcWithSegment(const ArcArgument& arg, const Segment& seg, KcArray<KcGePoint3d>& points) {
  const KcGeCircArc2d& arc = arg.arc;
  const int bits = arg.bits;
  const KcGePoint2d A(seg.a->x, seg.a->y), B(seg.b->x, seg.b->y);
  const int mode = effectiveMode(arg.type, seg.first || seg.last, arg.mayExtend);
  if (ArcArgument::skipsApart(mode) && !segmentBox(seg.a, seg.b).overlaps(arg.box)) {
    return;  // neither this segment nor the circle is extended, and they lie apart
  }
  std::vector<KcGePoint2d> found;
  if (!seg.a->hasBulge()) {
    switch (mode) {
      case 0:
        arcWithLinear(arc, widened(A, B), found);
        break;
      case 2:
        arcWithLinear(fullCircleOf(arc), widened(A, B), found);
        break;
      default: {
        std::vector<KcGePoint2d> onLine;
        arcWithLinear(mode == 1 ? arc : fullCircleOf(arc), KcGeLine2d(A, B), onLine);
        for (const KcGePoint2d& p : onLine) {
          if (PolylineIntersect_acceptByExtendMode(seg.first, seg.last, bits, true, p, A, B)) {
            found.push_back(p);
          }
        }
        break;
      }
    }
  } else {
    if (KvT::IsEqual(A.x, B.x, KvBase::kDblEpsilon) && KvT::IsEqual(A.y, B.y, KvBase::kDblEpsilon)) {
      return;
    }
    if (arg.self &&
        ((A.isEqualTo(arg.start) && B.isEqualTo(arg.end)) || (A.isEqualTo(arg.end) && B.isEqualTo(arg.start)))) {
      return;
    }
    const bool extendable = (seg.first && (bits & 1)) || (seg.last && (bits & 2));
    const KcGeCircArc2d own = KcDbPolylineImp::arcSegFromBulge(A, B, seg.a->bulge);
    const bool ownFull = extendable && (mode == 1 || mode == 3);
    const bool argFull = mode == 2 || mode == 3;
    arcWithArc(ownFull ? fullCircleOf(own) : own, argFull ? fullCircleOf(arc) : arc, found);
  }
  for (const KcGePoint2d& p : found) {
    if (arg.self && (p.isEqualTo(arg.start) || p.isEqualTo(arg.end)) && (p.isEqualTo(A) || p.isEqualTo(B))) {
      continue;
    }
    points.append(lift(p));
  }
}

//! Appends the point where the straight polyline segment `seg` meets the line argument.
void lineWithStraightSegment(const LineArgument& arg, const Segment& seg, int mode, KcArray<KcGePoint3d>& points) {
  const KcGePoint3d A(seg.a->x, seg.a->y, 0.0), B(seg.b->x, seg.b->y, 0.0);
  const KcGePoint3d &S = arg.S, &E = arg.E;
  if (arg.self && (S.isEqualTo(A) || S.isEqualTo(B) || E.isEqualTo(A) || E.isEqualTo(B))) {
    return;
  }
  KcGePoint3d x;
  switch (mode) {
    case 0:
      if (CKvGeometry::intersecLineAndLine(S, E, A, B, 0, x, 15)) {
        points.append(x);
      }
      break;
    case 1:
      if (CKvGeometry::intersecLineAndLine(A, B, S, E, 1, x, 15) &&
          PolylineIntersect_acceptPoint2d(seg.first, seg.last, arg.bits, x, A, B)) {
        points.append(x);
      }
      break;
    case 2:
      if (CKvGeometry::intersecLineAndLine(S, E, A, B, 1, x, 15) &&
          PolylineIntersect_acceptByExtendMode(arg.first, arg.last, arg.bits, false, x.convertXYPlanar2d(), arg.s2,
                                               arg.e2)) {
        points.append(x);
      }
      break;
    default:
      if (CKvGeometry::intersecLineAndLine(S, E, A, B, 3, x, 15) &&
          PolylineIntersect_acceptPoint2d(seg.first, seg.last, arg.bits, x, A, B) &&
          PolylineIntersect_acceptByExtendMode(arg.first, arg.last, arg.bits, false, x.convertXYPlanar2d(), arg.s2,
                                               arg.e2)) {
        points.append(x);
      }
      break;
  }
}

//! Appends the points where the arc polyline segment `seg` meets the line argument.
void lineWithArcSegment(const LineArgument& arg, const Segment& seg, int mode, KcArray<KcGePoint3d>& points) {
  const KcGePoint2d a2(seg.a->x, seg.a->y), b2(seg.b->x, seg.b->y);
  if (KvT::IsEqual(a2.x, b2.x, KvBase::kDblEpsilon) && KvT::IsEqual(a2.y, b2.y, KvBase::kDblEpsilon)) {
    return;
  }
  const bool extendable = (seg.first && (arg.bits & 1)) || (seg.last && (arg.bits & 2));
  const KcGeCircArc2d own = KcDbPolylineImp::arcSegFromBulge(a2, b2, seg.a->bulge);
  std::vector<KcGePoint2d> found;
  if (mode == 1 && extendable) {
    arcWithLinear(fullCircleOf(own), arg.wide, found);
  } else if (mode == 0 || mode == 1) {
    if (!arcWithLinear(own, arg.wide, found)) {
      double s = 0.0, e = 0.0;
      polylineArcAngles(own, s, e);
      if (std::fabs(e - s) < KvBase::kPIDiv180) {
        KcGePoint3d x;
        if (CKvGeometry::intersecLineAndLine(arg.S, arg.E, lift(a2), lift(b2), 0, x, 15)) {
          found.push_back(x.convertXYPlanar2d());
        }
      } else if (std::fabs(seg.a->bulge) < 0.01) {
        // A flat arc can slip past the arc test: its circle against the segment, each point kept
        // when it lies on the arc.
        std::vector<KcGePoint2d> onCircle;
        arcWithLinear(fullCircleOf(own), KcGeLineSeg2d(arg.s2, arg.e2), onCircle);
        for (const KcGePoint2d& p : onCircle) {
          bool ok = false;
          const KcGePoint2d c = own.closestPointTo(p, KcGeContext::gTol, &ok);
          if (ok && c.distanceTo(p) <= kAtVertex) {
            found.push_back(c);
          }
        }
      }
    }
  } else {
    std::vector<KcGePoint2d> onLine;
    arcWithLinear(mode == 3 && extendable ? fullCircleOf(own) : own, arg.unbounded, onLine);
    for (const KcGePoint2d& p : onLine) {
      if (PolylineIntersect_acceptByExtendMode(arg.first, arg.last, arg.bits, false, p, arg.s2, arg.e2)) {
        found.push_back(p);
      }
    }
  }
  for (const KcGePoint2d& p : found) {
    const KcGePoint3d p3 = lift(p);
    if (arg.self && (p3.isEqualTo(arg.S) || p3.isEqualTo(arg.E)) && (p.isEqualTo(a2) || p.isEqualTo(b2))) {
      continue;
    }
    points.append(p3);
  }
}

//! Appends the points where the polyline segment `seg` meets the line argument.
void lineWithSegment(const LineArgument& arg, const Segment& seg, KcArray<KcGePoint3d>& points) {
  const int mode = effectiveMode(arg.type, seg.first || seg.last, arg.mayExtend());
  if (LineArgument::skipsApart(mode) && !segmentBox(seg.a, seg.b).overlaps(arg.box)) {
    return;  // nothing is extended and the two lie apart
  }
  if (seg.a->hasBulge()) {
    lineWithArcSegment(arg, seg, mode, points);
  } else {
    lineWithStraightSegment(arg, seg, mode, points);
  }
}

//! Meets the argument with the segments of the indexed polyline that can meet it: every segment when
//! the middle segments' mode extends one of the two, else the segments whose boxes overlap the
//! argument's and the two end segments (whose modes may extend), in walk order as a full walk meets
//! them. False when a waiting mouse message ended the search.
template <class Argument, class Meet>
bool meetIndexed(const SegmentIndex& index, const Argument& arg, bool argMayExtend,
                 std::vector<std::uint32_t>& candidates, Meet&& meet) {
  const std::vector<Segment>& segments = index.segments();
  const auto visit = [&](std::uint32_t i) {
    if (interrupted()) {
      return false;
    }
    meet(segments[i]);
    return true;
  };
  if (!Argument::skipsApart(effectiveMode(arg.type, false, argMayExtend))) {
    for (std::uint32_t i = 0; i < segments.size(); ++i) {
      if (!visit(i)) {
        return false;
      }
    }
    return true;
  }
  index.overlapping(arg.box, candidates);
  const auto last = static_cast<std::uint32_t>(segments.size() - 1);
  if (segments.front().first && (candidates.empty() || candidates.front() != 0)) {
    candidates.insert(candidates.begin(), 0);
  }
  if (segments.back().last && (candidates.empty() || candidates.back() != last)) {
    candidates.push_back(last);
  }
  for (const std::uint32_t i : candidates) {
    if (!visit(i)) {
      return false;
    }
  }
  return true;
}

}  // namespace

Kcad::ErrorStatus KcDbPolylineImp::intersectWithArc(const KcDbPolyline* pline, const KcGeCircArc2d& arc, int type,
                                                    KcArray<KcGePoint3d>& points, bool self, bool arcMayExtend,
                                                    int bits) {
  const KcDbPolylineImp& imp = *pline->imp();
  if (!imp.head() || !imp.head()->next) {
    return Kcad::eInvalidInput;
  }
  const int before = points.length();
  const ArcArgument arg(arc, type, self, arcMayExtend, bits);
  walkSegments(imp, [&](const Segment& seg) { arcWithSegment(arg, seg, points); });
  // Success means this call found a point; points the caller's array held before do not count.
  return points.length() > before ? Kcad::eOk : Kcad::eInvalidInput;
}

Kcad::ErrorStatus KcDbPolylineImp::intersectWithLine(const KcDbLine* line, const KcDbPolyline* pline, int type,
                                                     KcArray<KcGePoint3d>& points, bool self, bool lineIsFirst,
                                                     bool lineIsLast, int bits) {
  const KcDbPolylineImp& imp = *pline->imp();
  if (!imp.head() || !imp.head()->next) {
    return Kcad::eInvalidInput;
  }
  const int before = points.length();
  const LineArgument arg(line->startPoint(), line->endPoint(), type, self, lineIsFirst, lineIsLast, bits);
  walkSegments(imp, [&](const Segment& seg) { lineWithSegment(arg, seg, points); });
  return points.length() > before ? Kcad::eOk : Kcad::eInvalidInput;
}

Kcad::ErrorStatus KcDbPolylineImp::intersectWithPolyline(const KcDbPolyline* self, const KcDbPolyline* other, int type,
                                                         KcArray<KcGePoint3d>& points, int bits) {
  return intersectPolylines(self, other, type, points, bits, true);
}

Kcad::ErrorStatus KcDbPolylineImp::intersectPolylines(const KcDbPolyline* self, const KcDbPolyline* other, int type,
                                                      KcArray<KcGePoint3d>& points, int bits, bool indexed) {
  const KcDbPolylineImp& imp = *self->imp();
  if (!imp.head() || !imp.head()->next) {
    return Kcad::eInvalidInput;
  }
  const KcDbPolylineImp& otherImp = *other->imp();
  if (!otherImp.head() || !otherImp.head()->next) {
    return Kcad::eInvalidInput;
  }
  const bool selfMode = self == other;
  const int before = points.length();
  const int rtype = Kv::ReverseIntersectType(type);
  const int rbits = Kv::ReverseExtendDirection(bits);
  if (!indexed) {
    // Every segment pair: the reference the indexed search gives the same points as, in the same order.
    walkSegments(imp, [&](const Segment& seg) {
      if (!seg.a->hasBulge()) {
        const LineArgument arg(lift(KcGePoint2d(seg.a->x, seg.a->y)), lift(KcGePoint2d(seg.b->x, seg.b->y)), rtype,
                               selfMode, seg.first, seg.last, rbits);
        walkSegments(otherImp, [&](const Segment& o) { lineWithSegment(arg, o, points); });
      } else if (!(KvT::IsEqual(seg.a->x, seg.b->x, KvBase::kDblEpsilon) &&
                   KvT::IsEqual(seg.a->y, seg.b->y, KvBase::kDblEpsilon))) {
        const ArcArgument arg(
            arcSegFromBulge(KcGePoint2d(seg.a->x, seg.a->y), KcGePoint2d(seg.b->x, seg.b->y), seg.a->bulge), rtype,
            selfMode, seg.first || seg.last, rbits);
        walkSegments(otherImp, [&](const Segment& o) { arcWithSegment(arg, o, points); });
      }
    });
    return points.length() > before ? Kcad::eOk : Kcad::eInvalidInput;
  }
  const SegmentIndex index(otherImp);
  if (index.segments().empty()) {
    return Kcad::eInvalidInput;
  }
  std::vector<std::uint32_t> candidates;
  bool going = true;
  walkSegments(imp, [&](const Segment& seg) {
    if (!going) {
      return;
    }
    const bool mayExtend = seg.first || seg.last;
    if (!seg.a->hasBulge()) {
      const LineArgument arg(lift(KcGePoint2d(seg.a->x, seg.a->y)), lift(KcGePoint2d(seg.b->x, seg.b->y)), rtype,
                             selfMode, seg.first, seg.last, rbits);
      going =
          meetIndexed(index, arg, mayExtend, candidates, [&](const Segment& o) { lineWithSegment(arg, o, points); });
    } else if (!(KvT::IsEqual(seg.a->x, seg.b->x, KvBase::kDblEpsilon) &&
                 KvT::IsEqual(seg.a->y, seg.b->y, KvBase::kDblEpsilon))) {
      const ArcArgument arg(
          arcSegFromBulge(KcGePoint2d(seg.a->x, seg.a->y), KcGePoint2d(seg.b->x, seg.b->y), seg.a->bulge), rtype,
          selfMode, mayExtend, rbits);
      going = meetIndexed(index, arg, mayExtend, candidates, [&](const Segment& o) { arcWithSegment(arg, o, points); });
    }
  });
  return points.length() > before ? Kcad::eOk : Kcad::eInvalidInput;
}
