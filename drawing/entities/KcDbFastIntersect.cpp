// The fast intersection of lines, circles, arcs and polylines in the XY plane; other kinds are asked
// themselves.
#include "drawing/entities/KcDbFastIntersect.h"

#include "drawing/complex/KcDbPolylineImp.h"

#include "drawing/entities/KcDbArc.h"
#include "drawing/entities/KcDbCircle.h"
#include "drawing/entities/KcDbLine.h"

#include "base/KvMath.h"
#include "geometry/KcGeCircArc2d.h"
#include "geometry/KcGeContext.h"
#include "geometry/KcGeLine2d.h"
#include "geometry/KcGeLineSeg2d.h"
#include "kernel/core/CKvGeometry.h"

#include <cmath>

namespace {

//! How far segments and arcs are widened so that touching ends still meet.
const double kWiden = KvBase::kDblEpsilon * 1000;

enum class Kind { kLine, kCircle, kArc, kPolyline, kOther };

Kind kindOf(const KcDbEntity* e) {
  const KcRxClass* cls = e->isA();
  if (cls == KcDbLine::desc()) return Kind::kLine;
  if (cls == KcDbCircle::desc()) return Kind::kCircle;
  if (cls == KcDbArc::desc()) return Kind::kArc;
  if (cls == KcDbPolyline::desc()) return Kind::kPolyline;
  return Kind::kOther;
}

KcGeCircArc2d fullCircle(const KcGePoint3d& c, double r) {
  return KcGeCircArc2d(c.convertXYPlanar2d(), r, 0.0, KvBase::k2PI);
}

KcGeCircArc2d widenedArc(const KcDbArc* arc) {
  const double s = arc->startAngle();
  double e = arc->endAngle();
  if (e < s) {
    e += KvBase::k2PI;
  }
  return KcGeCircArc2d(arc->center().convertXYPlanar2d(), arc->radius(), s - kWiden, e + kWiden);
}

//! Appends p1 and, when distinct, p2; 0 when at least one was found.
Kcad::ErrorStatus appendFound(bool ok, int count, const KcGePoint2d& p1, const KcGePoint2d& p2,
                              KcArray<KcGePoint3d>& points) {
  if (!ok || count <= 0) {
    return Kcad::eInvalidInput;
  }
  points.append(KcGePoint3d(p1.x, p1.y, 0.0));
  // A tangent contact comes back twice: one point.
  if (count > 1 && !p2.isEqualTo(p1, KcGeContext::gTol)) {
    points.append(KcGePoint3d(p2.x, p2.y, 0.0));
  }
  return Kcad::eOk;
}

Kcad::ErrorStatus arcWithArc(const KcGeCircArc2d& a, const KcGeCircArc2d& b, KcArray<KcGePoint3d>& points) {
  int count = 0;
  KcGePoint2d p1, p2;
  const bool ok = a.intersectWith(b, count, p1, p2, KcGeContext::gTol);
  return appendFound(ok, count, p1, p2, points);
}

//! The line (first operand of mode and flags) against a 2D arc or circle.
Kcad::ErrorStatus lineWith(const KcGeCircArc2d& arc, int mode, KcArray<KcGePoint3d>& points, int flags,
                           const KcDbLine* line) {
  const KcGePoint2d s = line->startPoint().convertXYPlanar2d();
  const KcGePoint2d e = line->endPoint().convertXYPlanar2d();
  int count = 0;
  KcGePoint2d p1, p2;
  if (mode == 0 || mode == 2) {
    const double len = s.distanceTo(e);
    KcGePoint2d a = s, b = e;
    if (len > 0.0) {
      const double ux = (e.x - s.x) / len * kWiden, uy = (e.y - s.y) / len * kWiden;
      a = KcGePoint2d(s.x - ux, s.y - uy);
      b = KcGePoint2d(e.x + ux, e.y + uy);
    }
    const bool ok = arc.intersectWith(KcGeLineSeg2d(a, b), count, p1, p2, KcGeContext::gTol);
    return appendFound(ok, count, p1, p2, points);
  }
  if (mode == 1 || mode == 3) {
    if (!arc.intersectWith(KcGeLine2d(s, e), count, p1, p2, KcGeContext::gTol) || count <= 0) {
      return Kcad::eInvalidInput;
    }
    bool any = false;
    for (int i = 0; i < count && i < 2; ++i) {
      const KcGePoint2d& p = i == 0 ? p1 : p2;
      if (i == 1 && p2.isEqualTo(p1, KcGeContext::gTol)) {
        break;
      }
      if (CKvGeometry::IsAddIntersectPoint(s, e, p, flags)) {
        points.append(KcGePoint3d(p.x, p.y, 0.0));
        any = true;
      }
    }
    return any ? Kcad::eOk : Kcad::eInvalidInput;
  }
  return Kcad::eInvalidInput;
}

}  // namespace

namespace Kv {

int ReverseIntersectType(int mode) { return mode == 1 ? 2 : mode == 2 ? 1 : mode; }

int ReverseExtendDirection(int flags) { return ((flags & 0x3) << 2) | ((flags >> 2) & 0x3); }

}  // namespace Kv

Kcad::ErrorStatus kcdbIntersectLineWithCircle(int mode, KcArray<KcGePoint3d>& points, int flags,
                                              const KcDbCircle* circle, const KcDbLine* line) {
  return lineWith(fullCircle(circle->center(), circle->radius()), mode, points, flags, line);
}

Kcad::ErrorStatus kcdbIntersectLineWithArc(int mode, KcArray<KcGePoint3d>& points, int flags, const KcDbArc* arc,
                                           const KcDbLine* line) {
  switch (mode) {
    case 0:
    case 1:
      return lineWith(widenedArc(arc), mode, points, flags, line);
    case 2:  // the arc extended: its circle against the segment
      return lineWith(fullCircle(arc->center(), arc->radius()), 0, points, flags, line);
    case 3:
      return lineWith(fullCircle(arc->center(), arc->radius()), 1, points, flags, line);
    default:
      return Kcad::eInvalidInput;
  }
}

Kcad::ErrorStatus kcdbFastIntersectWith(const KcDbEntity* thisEnt, const KcDbEntity* other, int mode,
                                        KcArray<KcGePoint3d>& points, int thisMarker, int otherMarker,
                                        int extendFlags) {
  if (!thisEnt || !other || mode < 0 || mode > 3) {
    return Kcad::eInvalidInput;
  }
  const Kind a = kindOf(thisEnt);
  const Kind b = kindOf(other);
  if (a == Kind::kOther) {
    return Kcad::eInvalidInput;
  }
  if (b == Kind::kOther) {
    // Another kind (a spline, a block reference, a construction line) answers for itself, the roles
    // exchanged; one that has no answer of its own comes back here first and is refused above.
    return other->intersectWith(thisEnt, static_cast<KcDb::Intersect>(Kv::ReverseIntersectType(mode)), points,
                                otherMarker, thisMarker, Kv::ReverseExtendDirection(extendFlags));
  }
  const auto swapped = [&]() {
    return kcdbFastIntersectWith(other, thisEnt, Kv::ReverseIntersectType(mode), points, thisMarker, otherMarker,
                                 Kv::ReverseExtendDirection(extendFlags));
  };
  switch (a) {
    case Kind::kLine:
      if (b == Kind::kLine) {
        const auto* l1 = static_cast<const KcDbLine*>(thisEnt);
        const auto* l2 = static_cast<const KcDbLine*>(other);
        KcGePoint3d p;
        if (!CKvGeometry::intersecLineAndLine(l1->startPoint(), l1->endPoint(), l2->startPoint(), l2->endPoint(), mode,
                                              p, extendFlags)) {
          return Kcad::eInvalidInput;
        }
        points.append(p);
        return Kcad::eOk;
      }
      return swapped();
    case Kind::kCircle: {
      const auto* circle = static_cast<const KcDbCircle*>(thisEnt);
      const KcGeCircArc2d full = fullCircle(circle->center(), circle->radius());
      if (b == Kind::kCircle) {
        const auto* c2 = static_cast<const KcDbCircle*>(other);
        return arcWithArc(full, fullCircle(c2->center(), c2->radius()), points);
      }
      if (b == Kind::kLine) {
        return kcdbIntersectLineWithCircle(Kv::ReverseIntersectType(mode), points,
                                           Kv::ReverseExtendDirection(extendFlags), circle,
                                           static_cast<const KcDbLine*>(other));
      }
      if (b == Kind::kPolyline) {
        return swapped();
      }
      const auto* arc = static_cast<const KcDbArc*>(other);
      if (mode == 2 || mode == 3) {
        return arcWithArc(full, fullCircle(arc->center(), arc->radius()), points);
      }
      return arcWithArc(full, widenedArc(arc), points);
    }
    case Kind::kArc: {
      const auto* arc = static_cast<const KcDbArc*>(thisEnt);
      if (b == Kind::kLine) {
        return kcdbIntersectLineWithArc(Kv::ReverseIntersectType(mode), points, Kv::ReverseExtendDirection(extendFlags),
                                        arc, static_cast<const KcDbLine*>(other));
      }
      if (b != Kind::kArc) {
        return swapped();
      }
      const auto* arc2 = static_cast<const KcDbArc*>(other);
      switch (mode) {
        case 0:
          return arcWithArc(widenedArc(arc), widenedArc(arc2), points);
        case 1:
          return arcWithArc(fullCircle(arc->center(), arc->radius()), widenedArc(arc2), points);
        case 2:
          return arcWithArc(widenedArc(arc), fullCircle(arc2->center(), arc2->radius()), points);
        default:
          return arcWithArc(fullCircle(arc->center(), arc->radius()), fullCircle(arc2->center(), arc2->radius()),
                            points);
      }
    }
    case Kind::kPolyline: {
      const auto* pline = static_cast<const KcDbPolyline*>(thisEnt);
      switch (b) {
        case Kind::kPolyline:
          return KcDbPolylineImp::intersectWithPolyline(pline, static_cast<const KcDbPolyline*>(other), mode, points,
                                                        extendFlags);
        case Kind::kLine:
          return KcDbPolylineImp::intersectWithLine(static_cast<const KcDbLine*>(other), pline, mode, points, false,
                                                    true, true, extendFlags);
        case Kind::kCircle: {
          const auto* circle = static_cast<const KcDbCircle*>(other);
          return KcDbPolylineImp::intersectWithArc(pline, fullCircle(circle->center(), circle->radius()), mode, points,
                                                   false, true, extendFlags);
        }
        default:
          return KcDbPolylineImp::intersectWithArc(pline, widenedArc(static_cast<const KcDbArc*>(other)), mode, points,
                                                   false, true, extendFlags);
      }
    }
    default:
      return Kcad::eInvalidInput;
  }
}
