// KcDbPolyline: drawing. Runs of thin straight segments go out as one line string, arcs as arcs,
// segments with widths as filled outlines mitred against their wide neighbours, wide arcs as filled
// bands, and, under a dashed linetype, wide segments as one filled quadrilateral per dash. The
// kernel's per-regeneration budgets bound the filled primitives; beyond them segments are drawn thin.
#include "drawing/complex/KcDbPolylineImp.h"
#include "drawing/graphics/KcGiWorldGeometryImpWithEcs.h"

#include "base/KvMath.h"
#include "geometry/KcGeContext.h"
#include "geometry/KcGeInterval.h"
#include "geometry/KcGeLine2d.h"
#include "geometry/KcGePlane.h"
#include "geometry/KcGeRay2d.h"
#include "kernel/core/GraphUnitOpt.h"
#include "kernel/core/KvKernelDash.h"
#include "kernel/core/KvTmpGraphUnitCount.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

namespace {

//! A scale at most this is none (the pattern keeps its own size).
constexpr double kNoScale = 1e-9;

// In radians, about 15 degrees. It serves twice in outline: as the smallest angle between
// neighbours that still gets a mitre, and as the vector tolerance that rejects a cut along an
// arc's radius when it runs nearly parallel to the segment's edges.
constexpr double kFoldAngle = 0.262;
// In radians, about 3 degrees either side of straight on. Within it the edges of two neighbours
// are almost parallel, so their crossing would be ill-defined and the plain square end is used.
constexpr double kStraightTol = 0.052;

using Units = std::vector<GraphUnitOpt::stuPlDashedFillUnit>;

KcGePoint2d at(const PolylineVertex* v) { return KcGePoint2d(v->x, v->y); }

// Compares x and y only, so two vertices that differ just in z count as one place and their
// segment has no length.
bool sameXY(const PolylineVertex* a, const PolylineVertex* b) {
  return KvT::IsEqual(a->x, b->x, KvBase::kDblEpsilon) && KvT::IsEqual(a->y, b->y, KvBase::kDblEpsilon);
}

//! Box of points.
struct Box {
  double minx = 0.0, miny = 0.0, maxx = 0.0, maxy = 0.0;
  // Until the first add the corners are plain zeros, not an empty range. The flag makes the first
  // point replace them, so the origin doesn't creep into a box that lies elsewhere.
  bool valid = false;
  void add(const KcGePoint2d& p) {
    if (!valid) {
      minx = maxx = p.x;
      miny = maxy = p.y;
      valid = true;
      return;
    }
    minx = std::min(minx, p.x);
    miny = std::min(miny, p.y);
    maxx = std::max(maxx, p.x);
    maxy = std::max(maxy, p.y);
  }
  KcGePoint2d lo() const { return KcGePoint2d(minx, miny); }
  KcGePoint2d hi() const { return KcGePoint2d(maxx, maxy); }
};

//! The drawing context of one polyline.
//! The buffer of a polyline's thin runs, one for each thread and kept between polylines: a regeneration
//! draws many polylines of a few vertices each, and would otherwise allocate and grow a buffer for
//! every one of them. A polyline's drawing never draws another polyline meanwhile.
std::vector<KcGePoint2d>& RunBuffer() {
  // The clear keeps the capacity, which is the point of the buffer. It also means that a second
  // call on the same thread empties a run still being gathered through the first reference.
  thread_local std::vector<KcGePoint2d> buffer;
  buffer.clear();
  return buffer;
}

// Built as an aggregate in drawWidePolyline, so the order of the data members must match the
// initialiser there. Vertices and widths stay in the polyline's own units until place, scaledWidth
// or t2 takes them to drawing space.
struct Painter {
  const KcDbPolylineImp& pline;
  GraphUnitOpt* unit;
  const KcGeMatrix3d* transform;
  KcGeMatrix2d t2;  // the transform in the polyline's plane
  // Tells thinArc that an arc is still an arc after t2, so that the arc itself can be transformed
  // instead of sampled points.
  bool similar;
  double widthScale;
  //! The thin run being gathered (see RunBuffer).
  std::vector<KcGePoint2d>& run;
  bool continuous;

  // Works on a copy because transformBy changes the point it is called on. Without a transform t2
  // is never consulted.
  KcGePoint2d place(const KcGePoint2d& p) const {
    if (!transform) {
      return p;
    }
    KcGePoint2d q = p;
    return q.transformBy(t2);
  }
  double scaledWidth(double w) const { return transform ? w * widthScale : w; }

  // A run of one point is dropped without drawing. That happens when two arcs follow each other:
  // the only point gathered between them is the start of the second. The run is emptied in every
  // case, so the next one starts fresh.
  void flush() {
    if (run.size() == 2) {
      unit->Line(run[0], run[1]);
    } else if (run.size() > 2) {
      unit->Lines(run, !continuous, continuous);
    }
    run.clear();
  }
  // A line from a point to itself, which marks the place of a segment that has no length.
  void dot(const PolylineVertex* v) {
    const KcGePoint2d p = place(at(v));
    unit->Line(p, p);
  }
  void thinArc(const PolylineVertex* s, const PolylineVertex* e, double bulge);
  void wideSegment(const PolylineVertex* prev, const PolylineVertex* s, const PolylineVertex* e);
  void wideArc(const PolylineVertex* s, const PolylineVertex* e);
  bool outline(const PolylineVertex* prev, const PolylineVertex* s, const PolylineVertex* e,
               std::vector<KcGePoint2d>& out, Box& box) const;
  bool dashUnits(const KcGePoint2d& S, const KcGePoint2d& E, double ws, double we, Units& units, Box& box,
                 std::vector<KvComplexPlaced>& placed) const;
  bool arcDashUnits(const KcGeCircArc2d& arc, double ws, double we, double precision, Units& units, Box& box,
                    std::vector<KvComplexPlaced>& placed) const;
  bool band(const KcGeCircArc2d& arc, double ws, double we, double precision, std::vector<KcGePoint2d>& out,
            Box& box) const;
  //! The pattern scale: 1/scale(T) with a transform whose scale is above 1e-9, else 1.
  double patternScale() const {
    if (!transform) {
      return 1.0;
    }
    // The root of the determinant is the mean length factor, and the absolute value lets mirroring
    // transforms through. A transform that doubles lengths has determinant 4 and gives 0.5: dashes
    // are cut at half size before t2 doubles them back to the pattern's size.
    const double s = std::sqrt(std::fabs(t2.entry[0][0] * t2.entry[1][1] - t2.entry[0][1] * t2.entry[1][0]));
    return s > kNoScale ? 1.0 / s : 1.0;
  }
  const std::vector<double>& dashes() const {
    // A static empty list, because the method returns a reference that must outlive the call even
    // when the unit has no current display.
    static const std::vector<double> kNone;
    return unit->m_pCurDisplay ? unit->m_pCurDisplay->dashes : kNone;
  }
  const std::vector<Kv::stuComplexLineTypeUnit>& complexUnits() const {
    static const std::vector<Kv::stuComplexLineTypeUnit> kNone;
    return unit->m_pCurDisplay ? unit->m_pCurDisplay->complex : kNone;
  }
};

// Chooses among three ways: the arc's bare values without a transform, a transformed arc when t2
// keeps circles round, and otherwise a line string of sampled points.
void Painter::thinArc(const PolylineVertex* s, const PolylineVertex* e, double bulge) {
  if (sameXY(s, e)) {
    dot(s);
    return;
  }
  if (!transform) {
    // The arc's values alone: no handle is built for a segment drawn as it is.
    const KcGeCircArc2d::Values arc = KcGeCircArc2d::bulgeArcValues(at(s), at(e), bulge, false);
    double a0 = 0.0, a1 = 0.0;
    polylineArcAngles(arc, a0, a1);
    unit->Arc(arc.center, arc.radius, a0, a1);
    return;
  }
  if (similar) {
    KcGeCircArc2d arc(at(s), at(e), bulge, false);
    arc.transformBy(t2);
    double a0 = 0.0, a1 = 0.0;
    polylineArcAngles(arc, a0, a1);
    unit->Arc(arc.center(), arc.radius(), a0, a1);
    return;
  }
  // A circle would be distorted here, so the arc is sampled in the polyline's own plane and each
  // point is then moved. Sampling after the transform would need a curve that is no longer an arc.
  std::vector<KcGePoint2d> pts;
  KcGePoint2d lo, hi;
  if (unit->ToolDisperseArc(at(s), at(e), bulge, pts, lo, hi, 0.0)) {
    for (KcGePoint2d& p : pts) {
      p.transformBy(t2);
    }
    unit->Lines(pts, true, true);
  }
}

//! The crossing of two rays, when they cross.
bool cross(const KcGeRay2d& a, const KcGeRay2d& b, KcGePoint2d& out) {
  return a.intersectWith(b, out, KcGeContext::gTol);
}

// Gathers the left side and the right side separately, each from start to end, and joins them into
// one ring. The joins look at the neighbours' widths and directions; a false result means that
// there is no area to fill.
bool Painter::outline(const PolylineVertex* prev, const PolylineVertex* s, const PolylineVertex* e,
                      std::vector<KcGePoint2d>& out, Box& box) const {
  const KcGePoint2d S = at(s), E = at(e);
  if (S.isEqualTo(E, KcGeContext::gTol)) {
    return false;
  }
  const double ws = s->startWidth, we = s->endWidth;
  const KcGeVector2d d = (E - S).normal();
  // Turned a quarter circle counter-clockwise from the direction of travel, so plus h is the left
  // edge and minus h the right edge throughout.
  KcGeVector2d n = d;
  n.rotateBy(KvBase::kPIDiv2);
  const auto h = [&](double w) { return n * (w / 2); };
  // The forward rays run on past E and serve the end join, the backward rays run on past S and
  // serve the start join. Each pair follows the taper, since its two points use the start and end
  // widths.
  const KcGeRay2d leftFwd(S + h(ws), E + h(we)), rightFwd(S - h(ws), E - h(we));
  const KcGeRay2d leftBack(E + h(we), S + h(ws)), rightBack(E - h(we), S - h(ws));
  std::vector<KcGePoint2d> left, right;
  // A zero width gives one point instead of two equal ones. A segment tapering from 4 to 0 thus
  // becomes a triangle of three points, which is still enough for the ring.
  const auto plainStart = [&] {
    left.push_back(S + h(ws));
    if (!KvT::IsZero(ws, KvBase::kDblEpsilon)) {
      right.push_back(S - h(ws));
    }
  };
  const auto plainEnd = [&] {
    left.push_back(E + h(we));
    if (!KvT::IsZero(we, KvBase::kDblEpsilon)) {
      right.push_back(E - h(we));
    }
  };
  // Uses both crossings when both exist. When just one edge crosses its neighbour, the other side
  // falls back to its square corner, so each side still gets exactly one point from these
  // branches.
  const auto place2 = [&](bool l, const KcGePoint2d& pl, bool r, const KcGePoint2d& pr, const KcGePoint2d& fl,
                          const KcGePoint2d& fr, const std::function<void()>& plain) {
    if (l && r) {
      left.push_back(pl);
      right.push_back(pr);
    } else if (l) {
      left.push_back(pl);
      right.push_back(fr);
    } else if (r) {
      left.push_back(fl);
      right.push_back(pr);
    } else {
      plain();
    }
  };
  // Start join.
  const KcGePoint2d P = prev ? at(prev) : S;
  // With no wide neighbour at S, or one of no length that gives no direction, there is nothing to
  // mitre against.
  if (!prev || prev->kind == kVertexPlain || prev->kind == kVertexBulge || P.isEqualTo(S, KcGeContext::gTol)) {
    plainStart();
  } else if (prev->kind == kVertexWidths) {
    const KcGeVector2d v = P - S;
    // The angle between the way back to P and the way forward: pi means straight on, zero means
    // folded back on itself. A right-angled turn gives pi/2 and gets a mitre.
    double a = v.angleTo(d);
    if (a > KvBase::kPI) {
      a = KvBase::k2PI - a;
    }
    // A sharp fold would throw the mitre point far away, and a nearly straight pass has no stable
    // crossing. Both keep the square end, as does a neighbour that has shrunk to zero width at S.
    if (KvT::IsZero(prev->endWidth, KvBase::kDblEpsilon) || a < kFoldAngle ||
        KvT::IsEqual(a, KvBase::kPI, kStraightTol)) {
      plainStart();
    } else {
      KcGeVector2d m = v.normal();
      // The vector points backwards along the previous segment, so the turn is clockwise to reach
      // the left side as seen in the direction of travel. With the other sign left edges would be
      // crossed with right ones.
      m.rotateBy(-KvBase::kPIDiv2);
      const double wps = prev->startWidth, wpe = prev->endWidth;
      KcGePoint2d pl, pr;
      // With P (0,0), S (10,0), E (10,10) and widths of 2, the left edges y = 1 and x = 9 cross at
      // (9,1) and the right edges y = -1 and x = 11 cross at (11,-1). The neighbour's end join
      // finds the same corners.
      const bool l = cross(KcGeRay2d(P + m * (wps / 2), S + m * (wpe / 2)), leftBack, pl);
      const bool r = cross(KcGeRay2d(P - m * (wps / 2), S - m * (wpe / 2)), rightBack, pr);
      place2(l, pl, r, pr, S + h(ws), S - h(ws), plainStart);
    }
  } else {  // a wide arc ends at S
    const KcGeCircArc2d arc(P, S, prev->bulge, false);
    KcGeTol tol;
    tol.setEqualVector(kFoldAngle);
    KcGePoint2d pl, pr;
    if (KvT::IsZero(arc.radius(), KvBase::kDblEpsilon)) {
      plainStart();
    } else {
      // The arc's band ends along its radius through S, so cutting both edges of this segment on
      // that line makes the two fills meet without a wedge between them.
      const KcGeLine2d radial(arc.center(), S);
      // The order matters: the parallel tests come first, and pl and pr are filled by the
      // intersections in the same condition. If any test fails, neither point is used.
      if (radial.isParallelTo(leftBack, tol) || radial.isParallelTo(rightBack, tol) ||
          !radial.intersectWith(leftBack, pl, KcGeContext::gTol) ||
          !radial.intersectWith(rightBack, pr, KcGeContext::gTol)) {
        plainStart();
      } else {
        left.push_back(pl);
        right.push_back(pr);
      }
    }
  }
  // End join.
  const PolylineVertex* next = e->next;
  if (!next || e->kind == kVertexPlain || e->kind == kVertexBulge || sameXY(next, e)) {
    plainEnd();
  } else if (e->kind == kVertexWidths) {
    const KcGePoint2d N = at(next);
    const KcGeVector2d v = N - E;
    // Compared with the reversed direction so that pi again means straight on and the same two
    // limits apply as at the start.
    double a = v.angleTo(-d);
    if (a > KvBase::kPI) {
      a = KvBase::k2PI - a;
    }
    if (KvT::IsZero(e->startWidth, KvBase::kDblEpsilon) || a < kFoldAngle ||
        KvT::IsEqual(a, KvBase::kPI, kStraightTol)) {
      plainEnd();
    } else {
      KcGeVector2d m = v.normal();
      // This vector points forwards, unlike the one in the start join, so the left side is reached
      // by a counter-clockwise turn.
      m.rotateBy(KvBase::kPIDiv2);
      const double wns = e->startWidth, wne = e->endWidth;
      KcGePoint2d pl, pr;
      // The neighbour's edges are laid from N back to E so that they run on past E and can meet
      // the forward rays of this segment.
      const bool l = cross(KcGeRay2d(N + m * (wne / 2), E + m * (wns / 2)), leftFwd, pl);
      const bool r = cross(KcGeRay2d(N - m * (wne / 2), E - m * (wns / 2)), rightFwd, pr);
      place2(l, pl, r, pr, E + h(we), E - h(we), plainEnd);
    }
  } else {  // a wide arc starts at E
    const KcGeCircArc2d arc(E, at(next), e->bulge, false);
    KcGeTol tol;
    tol.setEqualVector(kFoldAngle);
    KcGePoint2d pl, pr;
    if (KvT::IsZero(arc.radius(), KvBase::kDblEpsilon)) {
      plainEnd();
    } else {
      // The same radial cut as at the start, for an arc that begins at E.
      const KcGeLine2d radial(arc.center(), E);
      if (radial.isParallelTo(leftFwd, tol) || radial.isParallelTo(rightFwd, tol) ||
          !radial.intersectWith(leftFwd, pl, KcGeContext::gTol) ||
          !radial.intersectWith(rightFwd, pr, KcGeContext::gTol)) {
        plainEnd();
      } else {
        left.push_back(pl);
        right.push_back(pr);
      }
    }
  }
  out = left;
  // The right side is appended backwards, so the ring goes up one edge and down the other. In the
  // same order as the left it would cross itself.
  out.insert(out.end(), right.rbegin(), right.rend());
  for (KcGePoint2d& p : out) {
    // The joins are worked out in the polyline's units and moved only now, because widths and
    // neighbours were still unscaled above.
    p = place(p);
    box.add(p);
  }
  return out.size() >= 3;
}

// Cuts a straight wide segment by the linetype and makes four corners for each piece. It returns
// false when the ends coincide or when neither a piece nor a placed element of a complex linetype
// came out.
bool Painter::dashUnits(const KcGePoint2d& S0, const KcGePoint2d& E0, double ws, double we, Units& units, Box& box,
                        std::vector<KvComplexPlaced>& placed) const {
  if (S0.isEqualTo(E0, KcGeContext::gTol)) {
    return false;
  }
  KcGePoint2d S = S0, E = E0;
  const bool equal = KvT::IsEqual(ws, we, KvBase::kDblEpsilon);
  bool useT = transform != nullptr;
  double scale = patternScale();
  const std::vector<double>& pattern = dashes();
  if (!pattern.empty() && equal && useT) {
    // Straight into drawing space: the widths are measured there, the pattern runs unscaled.
    KcGeVector2d n = (E - S).normal();
    n.rotateBy(KvBase::kPIDiv2);
    // The width's edge point has to be placed before S is overwritten, as it is built from the old
    // S. Twice its distance from the new S is the width in drawing space.
    const KcGePoint2d wp = place(S + n * (ws / 2));
    S = place(S);
    E = place(E);
    ws = we = 2 * S.distanceTo(wp);
    // The ends are already in drawing space, so put must leave the corners alone; with the flag
    // still set they would be transformed twice.
    useT = false;
    scale = 1.0;
  }
  std::vector<KvDashPiece> pieces;
  if (!pattern.empty()) {
    KvT::CalcDashedLine(S, E, pattern, scale, pieces);
  } else if (!complexUnits().empty()) {
    KvT::CalcComplexDashedLine(unit, S, E, complexUnits(), useT ? &t2 : nullptr, scale, pieces, placed);
  }
  const KcGeVector2d d = (E - S).normal();
  // Taken from S and E after they may have moved to drawing space, so the direction and normal
  // match the space the pieces were measured in.
  KcGeVector2d n = d;
  n.rotateBy(KvBase::kPIDiv2);
  const auto h = [&](double w) { return n * (w / 2); };
  const auto put = [&](const KcGePoint2d& p) {
    if (!useT) {
      return p;
    }
    KcGePoint2d q = p;
    return q.transformBy(t2);
  };
  const KcGeLine2d leftEdge(S + h(ws), E + h(we)), rightEdge(S - h(ws), E - h(we));
  for (const KvDashPiece& piece : pieces) {
    const KcGePoint2d a = S + d * piece.a, b = S + d * piece.b;
    KcGePoint2d c[4];
    // Equal widths need no intersections. For a width of 2 from (0,0) to (10,0), a piece from 0 to
    // 3 gets the corners (0,1), (3,1), (3,-1) and (0,-1).
    if (equal) {
      c[0] = a + h(ws);
      c[1] = b + h(ws);
      c[2] = b - h(ws);
      c[3] = a - h(ws);
    } else {
      if (!useT && a.isEqualTo(b, KcGeContext::gTol)) {
        continue;
      }
      // On a taper the corners lie where lines square to the segment meet its slanting edges. With
      // a width going from 4 to 0 over a length of 10, a piece starting at 5 is 2 wide there.
      const KcGeLine2d across(a, a + n), across2(b, b + n);
      if (!across.intersectWith(leftEdge, c[0], KcGeContext::gTol) ||
          !across2.intersectWith(leftEdge, c[1], KcGeContext::gTol) ||
          !across2.intersectWith(rightEdge, c[2], KcGeContext::gTol) ||
          !across.intersectWith(rightEdge, c[3], KcGeContext::gTol)) {
        continue;
      }
    }
    GraphUnitOpt::stuPlDashedFillUnit u;
    Box own;
    for (int i = 0; i < 4; ++i) {
      u.c[i] = put(c[i]);
      own.add(u.c[i]);
      box.add(u.c[i]);
    }
    u.minx = own.minx;
    u.miny = own.miny;
    u.maxx = own.maxx;
    u.maxy = own.maxy;
    u.start = put(a);
    u.end = put(b);
    units.push_back(u);
  }
  // The ends are added apart from the pieces, so the box also covers gaps at the ends and is valid
  // when only placed elements exist.
  box.add(put(S));
  box.add(put(E));
  return !units.empty() || !placed.empty();
}

// Builds the ring of a solid wide arc by stepping from each sampled point outwards and inwards
// along its radius.
bool Painter::band(const KcGeCircArc2d& arc, double ws, double we, double precision, std::vector<KcGePoint2d>& out,
                   Box& box) const {
  const double r = arc.radius();
  if (KvT::IsZero(r, KvBase::kDblEpsilon)) {
    return false;
  }
  // A half width is held to the radius so that the inner edge cannot pass the centre and come out
  // on the other side.
  const double hs = std::min(ws / 2, r), he = std::min(we / 2, r);
  // The exact comparison works because min returns r itself when it clamps. If both ends reach the
  // centre the band is a pie slice, and the centre stands in for the whole inner edge.
  const bool noInner = hs == r && he == r;
  const KcGePoint2d c = arc.center();
  if (noInner) {
    out.push_back(place(c));
    box.add(out.back());
  }
  KcArray<KcGePoint2d> samples;
  KcArray<double> params;
  arc.InnerGetSamplePoints(precision, samples, params);
  if (samples.isEmpty()) {
    return false;
  }
  const double first = params[0], last = params[params.length() - 1];
  std::vector<KcGePoint2d> inner;
  for (int i = 0; i < samples.length(); ++i) {
    // Runs from 1 at the first sample to 0 at the last, so the half width goes evenly from hs to
    // he. With hs 1 and he 3, halfway gives 3 - 0.5 * 2 = 2. A single sample takes he.
    const double t = last != first ? (last - params[i]) / (last - first) : 0.0;
    const double w = he - t * (he - hs);
    const KcGeVector2d u = (samples[i] - c).normal();
    out.push_back(place(samples[i] + u * w));
    box.add(out.back());
    if (!noInner) {
      inner.push_back(place(samples[i] - u * w));
      box.add(inner.back());
    }
  }
  out.insert(out.end(), inner.rbegin(), inner.rend());
  return out.size() >= 3;
}

// Walks the arc chord by chord and cuts each dash to a quadrilateral between two radii. A dash
// that spans several chords therefore becomes several units.
bool Painter::arcDashUnits(const KcGeCircArc2d& arc, double ws, double we, double precision, Units& units, Box& box,
                           std::vector<KvComplexPlaced>& placed) const {
  KcGePoint2d lo, hi;
  arc.orthoBoundBlock().getMinMaxPoints(lo, hi);
  box.add(place(lo));
  box.add(place(hi));
  const double r = arc.radius();
  const double hs = std::min(ws / 2, r), he = std::min(we / 2, r);
  const bool noInner = hs == r && he == r;
  KcGeInterval interval;
  arc.InnerGetInterval(interval);
  if (KvT::IsZero(interval.upperBound(), KvBase::kDblEpsilon)) {
    return false;
  }
  KcArray<KcGePoint2d> samples;
  KcArray<double> params;
  arc.InnerGetSamplePoints(precision, samples, params);
  if (samples.isEmpty()) {
    return false;
  }
  const KcGePoint2d c = arc.center();
  const double first = params[0], last = params[params.length() - 1];
  // Gives the outer and inner edge points at one sample, with the same width rule as band but
  // still in the polyline's own units.
  const auto edge = [&](int i, KcGePoint2d& outer, KcGePoint2d& inner) {
    const double t = last != first ? (last - params[i]) / (last - first) : 0.0;
    const double w = he - t * (he - hs);
    const KcGeVector2d u = (samples[i] - c).normal();
    outer = samples[i] + u * w;
    inner = noInner ? c : samples[i] - u * w;
  };
  const double scale = patternScale();
  KcGePoint2d outerPrev, innerPrev;
  edge(0, outerPrev, innerPrev);
  // Both live outside the loop and are handed on from chord to chord, so the pattern continues
  // along the arc instead of starting again at each sample.
  int index = 0;
  double offset = 0.0;
  for (int i = 1; i < samples.length(); ++i) {
    KcGePoint2d outer, inner;
    edge(i, outer, inner);
    const bool lastChord = i == samples.length() - 1;
    std::vector<KvDashPiece> pieces;
    if (!dashes().empty()) {
      KvT::CalcDashedLine2(samples[i - 1], samples[i], dashes(), scale, index, offset, lastChord, pieces);
    } else if (!complexUnits().empty()) {
      std::vector<KvComplexPlaced> more;
      KvT::CalcComplexDashedLine2(unit, samples[i - 1], samples[i], complexUnits(), transform ? &t2 : nullptr, scale,
                                  index, offset, lastChord, pieces, more);
      // Each chord fills its own list, which is then appended, so elements placed on earlier
      // chords are kept.
      placed.insert(placed.end(), more.begin(), more.end());
    }
    const KcGeVector2d d = (samples[i] - samples[i - 1]).normal();
    const KcGeLine2d outerChord(outerPrev, outer);
    // Where the inner points coincide, as when the inner edge has shrunk to a point, no line can
    // be laid through them and the piece is closed onto the centre instead.
    const bool innerChordValid = !noInner && !innerPrev.isEqualTo(inner);
    const KcGeLine2d innerChord = innerChordValid ? KcGeLine2d(innerPrev, inner) : KcGeLine2d(outerPrev, outer);
    for (const KvDashPiece& piece : pieces) {
      const KcGePoint2d a = samples[i - 1] + d * piece.a, b = samples[i - 1] + d * piece.b;
      KcGePoint2d q[4];
      bool ok = true;
      if (!noInner && innerChordValid) {
        const KcGeLine2d ra(c, a), rb(c, b);
        // A cut through the centre needs a point away from it to have a direction. Cutting along
        // radii makes the ends of dashes on neighbouring chords line up.
        ok = !a.isEqualTo(c) && !b.isEqualTo(c) && ra.intersectWith(outerChord, q[0], KcGeContext::gTol) &&
             ra.intersectWith(innerChord, q[1], KcGeContext::gTol) &&
             rb.intersectWith(innerChord, q[2], KcGeContext::gTol) &&
             rb.intersectWith(outerChord, q[3], KcGeContext::gTol);
      } else {
        const KcGeLine2d ra(c, a), rb(c, b);
        ok = !a.isEqualTo(c) && !b.isEqualTo(c) && ra.intersectWith(outerChord, q[0], KcGeContext::gTol) &&
             rb.intersectWith(outerChord, q[1], KcGeContext::gTol);
        q[2] = q[3] = c;
      }
      if (!ok) {
        continue;
      }
      GraphUnitOpt::stuPlDashedFillUnit u;
      Box own;
      for (int k = 0; k < 4; ++k) {
        u.c[k] = place(q[k]);
        own.add(u.c[k]);
        box.add(u.c[k]);
      }
      u.minx = own.minx;
      u.miny = own.miny;
      u.maxx = own.maxx;
      u.maxy = own.maxy;
      u.start = place(a);
      u.end = place(b);
      units.push_back(u);
    }
    // Moved on for every chord, also one that lies wholly in a gap, since the next chord's edges
    // start where this one ended.
    outerPrev = outer;
    innerPrev = inner;
  }
  return !units.empty() || !placed.empty();
}

void Painter::wideSegment(const PolylineVertex* prev, const PolylineVertex* s, const PolylineVertex* e) {
  // The first segment of a closed polyline is mitred against the closing one, which starts at the
  // tail.
  if (!prev && pline.m_closed) {
    prev = pline.tail();
  }
  // The end join looks at the vertex after E: for the last vertex of a closed polyline, the first.
  PolylineVertex* mutableEnd = const_cast<PolylineVertex*>(e);
  const bool linked = !mutableEnd->next && pline.m_closed;
  if (linked) {
    mutableEnd->next = pline.head();
  }
  const double wmax = std::max(s->startWidth, s->endWidth);
  // When the budget for dashes is used up the segment is not dropped: it goes to the other branch
  // and is filled as one solid outline.
  if (unit->TestCurrentIsDrawDashedLine(1.0) && KvTmpGraphUnitCount::IsInPolylineWidthDashedLineNum()) {
    Units units;
    Box box;
    std::vector<KvComplexPlaced> placed;
    if (dashUnits(at(s), at(e), s->startWidth, s->endWidth, units, box, placed)) {
      const int n = static_cast<int>(units.size());
      unit->PlDashedLineFill(units, box.lo(), box.hi(), scaledWidth(wmax), placed.empty() ? nullptr : &placed);
      // The budget is charged with the number of quadrilaterals, not with one per segment.
      KvTmpGraphUnitCount::AddPolylineWidthDashedLineNum(n);
    } else if (at(s).isEqualTo(at(e), KcGeContext::gTol)) {
      dot(s);
    }
  } else {
    std::vector<KcGePoint2d> out;
    Box box;
    if (outline(prev, s, e, out, box)) {
      unit->PlLineFill(out, scaledWidth(wmax), place(at(s)), place(at(e)), box.lo(), box.hi());
    } else {
      dot(s);
    }
  }
  // The list must end in null again before returning. The loop in drawWidePolyline reads the
  // tail's next to notice the end, and with a link left behind it would go round without stopping.
  if (linked) {
    mutableEnd->next = nullptr;
  }
}

void Painter::wideArc(const PolylineVertex* s, const PolylineVertex* e) {
  if (sameXY(s, e)) {
    dot(s);
    return;
  }
  KcGeCircArc2d arc(at(s), at(e), s->bulge, false);
  const double r = arc.radius();
  // A width above the diameter is cut to it: with radius 3 and width 10 the arc is drawn 6 wide,
  // reaching just to the centre.
  double ws = std::min(s->startWidth, 2 * r), we = std::min(s->endWidth, 2 * r);
  const double precision = unit->ToolCalcDisperseApproxEps(r);
  if (unit->TestCurrentIsDrawDashedLine(1.0) && KvTmpGraphUnitCount::IsInPolylineWidthDashedLineNum()) {
    Units units;
    Box box;
    std::vector<KvComplexPlaced> placed;
    if (arcDashUnits(arc, ws, we, precision, units, box, placed)) {
      const int n = static_cast<int>(units.size());
      unit->PlDashedLineFill(units, box.lo(), box.hi(), scaledWidth(std::max(ws, we)),
                             placed.empty() ? nullptr : &placed);
      KvTmpGraphUnitCount::AddPolylineWidthDashedLineNum(n);
    }
    // Once the dashed way is chosen, an arc with no units stays undrawn instead of falling back to
    // the solid band.
    return;
  }
  std::vector<KcGePoint2d> out;
  Box box;
  if (!band(arc, ws, we, precision, out, box)) {
    return;
  }
  // Comes after band, which needs the arc and widths in the polyline's units and has already
  // placed its points. Done earlier, the outline would be transformed twice.
  if (transform) {
    ws *= widthScale;
    we *= widthScale;
    arc.transformBy(t2);
  }
  double a0 = 0.0, a1 = 0.0;
  polylineArcAngles(arc, a0, a1);
  unit->PlArcFill(arc.center(), arc.radius(), a0, a1, out, std::max(ws, we), box.lo(), box.hi());
}

}  // namespace

// Walks the vertices once, gathering thin straight segments in the run and flushing it before
// anything else is drawn, so that the output keeps the order of the segments.
void KcDbPolylineImp::drawWidePolyline(const KcGeMatrix3d* transform, GraphUnitOpt* unit, bool continuous, bool similar,
                                       double widthScale) const {
  if (!m_head || !m_head->next || !unit) {
    return;
  }
  Painter painter{*this, unit, transform, KcGeMatrix2d(), similar, widthScale, RunBuffer(), continuous};
  if (transform) {
    KcGeVector3d z = KcGeVector3d::kZAxis;
    double elevation = 0.0;
    // Only the returned planar matrix is used; the axis and elevation are there because the call
    // wants places to write them.
    painter.t2 = transform->convertToLocal(z, elevation);
  }
  const PolylineVertex* prev = nullptr;
  const PolylineVertex* cur = m_head;
  const PolylineVertex* next = m_head->next;
  bool closingDone = false;
  while (next) {
    // Each step adds the start of its segment. For A, B, C, D, E with an arc from C to D, the run
    // A, B, C is flushed at the arc, D begins a new run, and the last two points give the line D
    // to E.
    painter.run.push_back(painter.place(at(cur)));
    switch (cur->kind) {
      case kVertexWidths:
        // Over the budget nothing is flushed, so the segment simply becomes part of the thin run
        // through its two end points.
        if (KvTmpGraphUnitCount::IsInPolylineWidthLineNum()) {
          KvTmpGraphUnitCount::AddPolylineWidthLineNum(1);
          painter.flush();
          painter.wideSegment(prev, cur, next);
        }
        break;
      case kVertexBulgeWidths:
        if (KvTmpGraphUnitCount::IsInPolylineWidthLineNum()) {
          KvTmpGraphUnitCount::AddPolylineWidthLineNum(1);
          painter.flush();
          painter.wideArc(cur, next);
          // Leaves the switch only when the band was drawn. Over the budget control falls on to
          // the thin arc, which keeps the shape without the width.
          break;
        }
        [[fallthrough]];
      case kVertexBulge:
        painter.flush();
        painter.thinArc(cur, next, cur->bulge);
        break;
      default:
        break;
    }
    prev = cur;
    cur = next;
    // For a closed A, B, C the steps are AB, BC and CA: reaching C sets next to the head and
    // raises the flag, and the step after CA ends the loop. The flag is needed because the head
    // has a next of its own.
    if (closingDone) {
      next = nullptr;  // the closing segment was the last step
    } else if (cur->next) {
      next = cur->next;
    } else if (m_closed) {
      next = m_head;
      closingDone = true;
    } else {
      next = nullptr;
    }
  }
  // Adds the end of the last segment. After an arc or wide segment this is the run's only point,
  // and flush discards it.
  painter.run.push_back(painter.place(at(cur)));
  painter.flush();
}

// ---------------------------------------------------------------------------------------------

bool KcDbPolyline::worldDraw(KcGiWorldDraw* worldDraw) {
  readCheck();
  auto* draw = worldDraw ? worldDraw->drawImp() : nullptr;
  const KcGeVector3d n = normal();
  std::unique_ptr<KcGiWorldGeometryImpWithEcs> sink;
  if (draw) {
    // A polyline that faces straight down is handled by a mirror instead of a general plane. With
    // two vertices the mirror line passes through both, so they stay where they are; otherwise x
    // changes sign, taking (3,2) to (-3,2).
    if (KvT::IsEqual(n.z, -1.0, KvBase::kDblEpsilon) && m_pImp->m_head) {
      KcGeMatrix3d m;
      const PolylineVertex* h = m_pImp->m_head;
      if (h->next && !h->next->next) {
        m = KcGeMatrix3d::mirroring(KcGePoint3d(h->x, h->y, h->z), KcGePoint3d(h->next->x, h->next->y, h->next->z));
      } else {
        m = KcGeMatrix3d::mirroring(KcGePlane::kYZPlane);
      }
      sink = std::make_unique<KcGiWorldGeometryImpWithEcs>(draw->geometryImp(), m, true, 1.0);
    } else if (!n.isEqualTo(KcGeVector3d::kZAxis, KcGeContext::gTol)) {
      KcGeMatrix3d m = KcGeMatrix3d::planeToWorld(n);
      if (!KvT::IsZero(m_pImp->m_elevation, KvBase::kDblEpsilon)) {
        // The elevation is measured along the polyline's own normal, so the shift belongs in the
        // plane's coordinates and has to be applied before the tilt.
        m = m * KcGeMatrix3d::translation(KcGeVector3d(0.0, 0.0, m_pImp->m_elevation));
      }
      sink = std::make_unique<KcGiWorldGeometryImpWithEcs>(draw->geometryImp(), m, false, 1.0);
    }
  }
  KcGiWorldGeometryImp* previous = nullptr;
  if (sink) {
    // From here on, what pline draws goes through the sink, which applies the matrix. With the
    // normal along z there is no sink and the geometry is used directly.
    previous = draw->setGeometry(sink.get());
  }
  const bool result = worldDraw->geometry().pline(*this, 0, 0, IsCreateCountLine());
  // The former geometry must be put back before returning, because the sink is destroyed on
  // leaving this method and the draw object would keep a dangling pointer.
  if (sink) {
    draw->setGeometry(previous);
  }
  return result;
}
