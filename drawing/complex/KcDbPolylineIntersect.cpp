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
#include <memory>

namespace {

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

//! A box holding a segment: its chord's box, widened for an arc by the arc's radius (the circle lies
//! within one radius of each end).
Box segmentBox(const PolylineVertex* a, const PolylineVertex* b) {
  double margin = kBoxMargin;
  if (a->hasBulge()) {
    const double chord = std::hypot(b->x - a->x, b->y - a->y);
    const double bulge = std::fabs(a->bulge);
    margin += chord * (1.0 + bulge * bulge) / (4.0 * bulge);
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

Kcad::ErrorStatus KcDbPolylineImp::intersectWithArc(const KcDbPolyline* pline, const KcGeCircArc2d& arc, int type,
                                                    KcArray<KcGePoint3d>& points, bool self, bool arcMayExtend,
                                                    int bits) {
  const KcDbPolylineImp& imp = *pline->imp();
  if (!imp.head() || !imp.head()->next) {
    return Kcad::eInvalidInput;
  }
  const int before = points.length();
  const KcGePoint2d arcStart = arc.startPoint(), arcEnd = arc.endPoint();
  const KcGePoint2d centre = arc.center();
  const double r = arc.radius() + kBoxMargin;
  const Box arcBox{centre.x - r, centre.y - r, centre.x + r, centre.y + r};
  walkSegments(imp, [&](const Segment& seg) {
    const KcGePoint2d A(seg.a->x, seg.a->y), B(seg.b->x, seg.b->y);
    const int mode = effectiveMode(type, seg.first || seg.last, arcMayExtend);
    if ((mode == 0 || mode == 2) && !segmentBox(seg.a, seg.b).overlaps(arcBox)) {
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
      if (self && ((A.isEqualTo(arcStart) && B.isEqualTo(arcEnd)) || (A.isEqualTo(arcEnd) && B.isEqualTo(arcStart)))) {
        return;
      }
      const bool extendable = (seg.first && (bits & 1)) || (seg.last && (bits & 2));
      const KcGeCircArc2d own = arcSegFromBulge(A, B, seg.a->bulge);
      const bool ownFull = extendable && (mode == 1 || mode == 3);
      const bool argFull = mode == 2 || mode == 3;
      arcWithArc(ownFull ? fullCircleOf(own) : own, argFull ? fullCircleOf(arc) : arc, found);
    }
    for (const KcGePoint2d& p : found) {
      if (self && (p.isEqualTo(arcStart) || p.isEqualTo(arcEnd)) && (p.isEqualTo(A) || p.isEqualTo(B))) {
        continue;
      }
      points.append(lift(p));
    }
  });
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
  const KcGePoint3d S = line->startPoint(), E = line->endPoint();
  const KcGePoint2d s2 = S.convertXYPlanar2d(), e2 = E.convertXYPlanar2d();
  const KcGeLineSeg2d wide = widened(s2, e2);
  const KcGeLine2d unbounded(s2, e2);
  const bool argMayExtend = lineIsFirst || lineIsLast;
  const Box lineBox = boxOf(s2, e2, kBoxMargin);
  walkSegments(imp, [&](const Segment& seg) {
    const KcGePoint3d A(seg.a->x, seg.a->y, 0.0), B(seg.b->x, seg.b->y, 0.0);
    const KcGePoint2d a2(A.x, A.y), b2(B.x, B.y);
    const int mode = effectiveMode(type, seg.first || seg.last, argMayExtend);
    if (mode == 0 && !segmentBox(seg.a, seg.b).overlaps(lineBox)) {
      return;  // nothing is extended and the two lie apart
    }
    if (!seg.a->hasBulge()) {
      if (self && (S.isEqualTo(A) || S.isEqualTo(B) || E.isEqualTo(A) || E.isEqualTo(B))) {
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
              PolylineIntersect_acceptPoint2d(seg.first, seg.last, bits, x, A, B)) {
            points.append(x);
          }
          break;
        case 2:
          if (CKvGeometry::intersecLineAndLine(S, E, A, B, 1, x, 15) &&
              PolylineIntersect_acceptByExtendMode(lineIsFirst, lineIsLast, bits, false, x.convertXYPlanar2d(), s2,
                                                   e2)) {
            points.append(x);
          }
          break;
        default:
          if (CKvGeometry::intersecLineAndLine(S, E, A, B, 3, x, 15) &&
              PolylineIntersect_acceptPoint2d(seg.first, seg.last, bits, x, A, B) &&
              PolylineIntersect_acceptByExtendMode(lineIsFirst, lineIsLast, bits, false, x.convertXYPlanar2d(), s2,
                                                   e2)) {
            points.append(x);
          }
          break;
      }
      return;
    }
    if (KvT::IsEqual(a2.x, b2.x, KvBase::kDblEpsilon) && KvT::IsEqual(a2.y, b2.y, KvBase::kDblEpsilon)) {
      return;
    }
    const bool extendable = (seg.first && (bits & 1)) || (seg.last && (bits & 2));
    const KcGeCircArc2d own = arcSegFromBulge(a2, b2, seg.a->bulge);
    std::vector<KcGePoint2d> found;
    if (mode == 1 && extendable) {
      arcWithLinear(fullCircleOf(own), wide, found);
    } else if (mode == 0 || mode == 1) {
      if (!arcWithLinear(own, wide, found)) {
        double s = 0.0, e = 0.0;
        polylineArcAngles(own, s, e);
        if (std::fabs(e - s) < KvBase::kPIDiv180) {
          KcGePoint3d x;
          if (CKvGeometry::intersecLineAndLine(S, E, A, B, 0, x, 15)) {
            found.push_back(x.convertXYPlanar2d());
          }
        } else if (std::fabs(seg.a->bulge) < 0.01) {
          // A flat arc can slip past the arc test: its circle against the segment, each point kept
          // when it lies on the arc.
          std::vector<KcGePoint2d> onCircle;
          arcWithLinear(fullCircleOf(own), KcGeLineSeg2d(s2, e2), onCircle);
          for (const KcGePoint2d& p : onCircle) {
            bool ok = false;
            const KcGePoint2d c = own.closestPointTo(p, KcGeContext::gTol, &ok);
            if (ok && c.distanceTo(p) <= 1e-6) {
              found.push_back(c);
            }
          }
        }
      }
    } else {
      std::vector<KcGePoint2d> onLine;
      arcWithLinear(mode == 3 && extendable ? fullCircleOf(own) : own, unbounded, onLine);
      for (const KcGePoint2d& p : onLine) {
        if (PolylineIntersect_acceptByExtendMode(lineIsFirst, lineIsLast, bits, false, p, s2, e2)) {
          found.push_back(p);
        }
      }
    }
    for (const KcGePoint2d& p : found) {
      const KcGePoint3d p3 = lift(p);
      if (self && (p3.isEqualTo(S) || p3.isEqualTo(E)) && (p.isEqualTo(a2) || p.isEqualTo(b2))) {
        continue;
      }
      points.append(p3);
    }
  });
  return points.length() > before ? Kcad::eOk : Kcad::eInvalidInput;
}

Kcad::ErrorStatus KcDbPolylineImp::intersectWithPolyline(const KcDbPolyline* self, const KcDbPolyline* other, int type,
                                                         KcArray<KcGePoint3d>& points, int bits) {
  const KcDbPolylineImp& imp = *self->imp();
  if (!imp.head() || !imp.head()->next) {
    return Kcad::eInvalidInput;
  }
  const bool selfMode = self == other;
  const int before = points.length();
  const int rtype = Kv::ReverseIntersectType(type);
  const int rbits = Kv::ReverseExtendDirection(bits);
  walkSegments(imp, [&](const Segment& seg) {
    if (!seg.a->hasBulge()) {
      const KcDbLine temp(KcGePoint3d(seg.a->x, seg.a->y, 0.0), KcGePoint3d(seg.b->x, seg.b->y, 0.0));
      intersectWithLine(&temp, other, rtype, points, selfMode, seg.first, seg.last, rbits);
      return;
    }
    if (KvT::IsEqual(seg.a->x, seg.b->x, KvBase::kDblEpsilon) &&
        KvT::IsEqual(seg.a->y, seg.b->y, KvBase::kDblEpsilon)) {
      return;
    }
    const KcGeCircArc2d arc =
        arcSegFromBulge(KcGePoint2d(seg.a->x, seg.a->y), KcGePoint2d(seg.b->x, seg.b->y), seg.a->bulge);
    intersectWithArc(other, arc, rtype, points, selfMode, seg.first || seg.last, rbits);
  });
  return points.length() > before ? Kcad::eOk : Kcad::eInvalidInput;
}
