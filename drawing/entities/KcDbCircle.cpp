// KcDbCircle: record, drawing, grips, snaps and the curve queries of a circle, each query asked of
// the geometry library's full-circle arc in the XY plane.
#include "drawing/entities/KcDbCircle.h"

#include "drawing/database/KcDbDwgFiler.h"
#include "drawing/entities/KcDbArc.h"
#include "drawing/entities/KcDbEntityImp.h"
#include "drawing/entities/KcDbGeCurveQueries_p.h"
#include "drawing/graphics/KcGiWorldDraw.h"
#include "drawing/runtime/KvResultList.h"

#include "base/KvMath.h"
#include "geometry/KcGeCircArc2d.h"
#include "geometry/KcGeContext.h"
#include "geometry/KcGeInterval.h"

#include <cmath>

namespace {

// Results built through this helper (perpendicular snap, nearest snap, sample points) lie at z 0
// whatever the z of the centre.
KcGePoint3d lift(const KcGePoint2d& p) { return KcGePoint3d(p.x, p.y, 0.0); }

//! The circle as the geometry library's full-turn arc in the XY plane, which answers its curve queries.
KcGeCircArc2d fullCircle(const KcGePoint3d& center, double radius) {
  return KcGeCircArc2d(center.convertXYPlanar2d(), radius, 0.0, KvBase::k2PI);
}

//! The extended data of `from` given to every curve of `curves` from index `first` on.
void copyXData(const KcDbEntity* from, KcArray<void*>& curves, int first) {
  resbuf* xdata = from->GetEntityImp()->xData(nullptr);
  if (!xdata) {
    return;
  }
  for (int i = first; i < curves.length(); ++i) {
    // The array holds void pointers made from KcDbCurve pointers, so each must go back to
    // KcDbCurve before it is widened to KcDbEntity. Casting the void pointer straight to the base
    // would be valid only if both types happened to share an address.
    static_cast<KcDbEntity*>(static_cast<KcDbCurve*>(curves[i]))->GetEntityImp()->setXData(xdata);
  }
  // The chain is released once, after the loop, because every curve is given the same one.
  Kv::kcutRelRb(xdata);
}

}  // namespace

KCRX_DEFINE_MEMBERS(KcDbCircle, KcDbCurve, KcRxFamily::create<KcDbCircle>)

KcDbCircle::KcDbCircle() = default;

KcDbCircle::KcDbCircle(const KcGePoint3d& center, const KcGeVector3d& normal, double radius)
    : m_radius(radius), m_center(center) {
  setNormal(normal);
}

KcDbCircle::~KcDbCircle() = default;

KcGePoint3d KcDbCircle::center() const {
  readCheck();
  return m_center;
}

Kcad::ErrorStatus KcDbCircle::setCenter(const KcGePoint3d& center) {
  // writeCheck comes ahead of the change, as in setRadius, moveGripPointsAt, transformBy and
  // Mirror. In moveGripPointsAt and Mirror it therefore also runs when the input is then rejected.
  writeCheck(KvWrite::kUndoRedraw);
  m_center = center;
  return Kcad::eOk;
}

double KcDbCircle::radius() const {
  readCheck();
  return m_radius;
}

Kcad::ErrorStatus KcDbCircle::setRadius(double radius) {
  writeCheck(KvWrite::kUndoRedraw);
  m_radius = radius;
  return Kcad::eOk;
}

bool KcDbCircle::worldDraw(KcGiWorldDraw* worldDraw) {
  return worldDraw->geometry().circle(m_center, radius(), normal());
}

// Base class fields come first, then radius, then centre. This order must match dwgOutFields
// exactly, since the values are read by position. If the base class fails, radius and centre keep
// their values.
Kcad::ErrorStatus KcDbCircle::dwgInFields(KcDbDwgFiler* filer) {
  const Kcad::ErrorStatus status = KcDbCurve::dwgInFields(filer);
  if (status != Kcad::eOk) {
    return status;
  }
  filer->readDouble(&m_radius);
  filer->readPoint3d(&m_center);
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbCircle::dwgOutFields(KcDbDwgFiler* filer) const {
  readCheck();
  const Kcad::ErrorStatus status = KcDbCurve::dwgOutFields(filer);
  if (status != Kcad::eOk) {
    return status;
  }
  filer->writeDouble(m_radius);
  filer->writePoint3d(m_center);
  return Kcad::eOk;
}

namespace {

//! The grip points in grip order: +X, -X, +Y, -Y.
KcGePoint3d quadrantGrip(const KcGePoint3d& c, double r, int index) {
  switch (index) {
    case 1:
      return KcGePoint3d(c.x - r, c.y, c.z);
    case 2:
      return KcGePoint3d(c.x, c.y + r, c.z);
    case 3:
      return KcGePoint3d(c.x, c.y - r, c.z);
    default:
      return KcGePoint3d(c.x + r, c.y, c.z);
  }
}

}  // namespace

// The index of a point here is the grip number moveGripPointsAt expects: 0 to 3 are the quadrants
// and 4 is the centre. Centre (10, 5) with radius 2 gives (12, 5), (8, 5), (10, 7), (10, 3) and
// (10, 5). With a zero radius the quadrants already sit on the centre, so grip 4 is left out.
Kcad::ErrorStatus KcDbCircle::getGripPoints(KcArray<KcGePoint3d>& points, KcArray<int>&, KcArray<int>&) const {
  readCheck();
  for (int i = 0; i < 4; ++i) {
    points.append(quadrantGrip(m_center, m_radius, i));
  }
  if (m_radius != 0.0) {
    points.append(m_center);
  }
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbCircle::moveGripPointsAt(const KcArray<int>& indices, const KcGeVector3d& offset) {
  writeCheck(KvWrite::kUndoRedraw);
  if (indices.isEmpty()) {
    return Kcad::eOk;
  }
  // Just the first index counts; moving the centre and a quadrant together is not combined.
  const int index = indices[0];
  if (index == 4) {
    m_center += offset;
    return Kcad::eOk;
  }
  // Without this test an unknown index would fall into the default branch of quadrantGrip and be
  // handled as grip 0.
  if (index < 0 || index > 4) {
    return Kcad::eInvalidInput;  // no such grip
  }
  // The centre stays put and the dragged quadrant sets the new radius by its distance from it.
  // With centre (0, 0), radius 5 and grip 0, an offset of (0, 12) moves (5, 0) to (5, 12) and
  // gives radius 13. A distance cannot be negative, so dragging through the centre to the other
  // side still yields a valid radius.
  m_radius = (quadrantGrip(m_center, m_radius, index) + offset).distanceTo(m_center);
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbCircle::getGeomExtents(KcDbExtents& extents) const {
  readCheck();
  extents.set(KcGePoint3d(m_center.x - m_radius, m_center.y - m_radius, 0.0),
              KcGePoint3d(m_center.x + m_radius, m_center.y + m_radius, 0.0));
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbCircle::transformBy(const KcGeMatrix3d& matrix) {
  writeCheck(KvWrite::kUndoRedraw);
  // The +X quadrant point must be taken before the centre is transformed, as it is derived from
  // the old centre. Both then go through the matrix and their new distance is the radius: a move
  // leaves it alone, and a uniform scale by 2 turns 3 into 6.
  KcGePoint3d p(m_center.x + m_radius, m_center.y, m_center.z);
  m_center.transformBy(matrix);
  p.transformBy(matrix);
  m_radius = p.distanceTo(m_center);
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbCircle::Mirror(KcGePoint3d p1, KcGePoint3d p2) {
  writeCheck(KvWrite::kUndoRedraw);
  // Two coinciding points define no mirror line.
  if (p1.isEqualTo(p2, KcGeContext::gTol)) {
    return Kcad::eInvalidInput;
  }
  // A reflection preserves lengths, so the radius needs no update.
  m_center.transformBy(KcGeMatrix3d::mirroring(p1, p2));
  return Kcad::eOk;
}

// Snap points are appended to whatever the array holds. A mode with no solution, or one not
// handled here, adds nothing and still returns eOk.
Kcad::ErrorStatus KcDbCircle::getOsnapPoints(KcDb::OsnapMode mode, int, const KcGePoint3d& pick,
                                             const KcGePoint3d& last, const KcGeMatrix3d&, KcArray<KcGePoint3d>& points,
                                             KcArray<int>&) const {
  readCheck();
  const KcGePoint3d& c = m_center;
  const double r = m_radius;
  const KcGeCircArc2d arc(c.convertXYPlanar2d(), r, 0.0, KvBase::k2PI);
  switch (mode) {
    case KcDb::kOsModeCen:
      points.append(c);
      break;
    case KcDb::kOsModeQuad:
      // These run counterclockwise (+X, +Y, -X, -Y), unlike the grip order, so an index here is
      // not a grip number.
      points.append(KcGePoint3d(c.x + r, c.y, c.z));
      points.append(KcGePoint3d(c.x, c.y + r, c.z));
      points.append(KcGePoint3d(c.x - r, c.y, c.z));
      points.append(KcGePoint3d(c.x, c.y - r, c.z));
      break;
    case KcDb::kOsModePerp: {
      bool ok = false;
      // The candidate is the circle point nearest to the last point; the foot on the far side is
      // not offered. Any refusal by the library along the way means no snap.
      const KcGePoint2d q = arc.closestPointTo(last.convertXYPlanar2d(), KcGeContext::gTol, &ok);
      if (!ok) {
        break;
      }
      const double t = arc.paramOf(q, KcGeContext::gTol, &ok);
      if (!ok) {
        break;
      }
      const KcGeVector2d d = arc.getFirstDeriv(t, &ok);
      if (!ok) {
        break;
      }
      const KcGePoint3d q3 = lift(q);
      // Accepts the foot only if the line to it meets the tangent at a right angle. For radius 5
      // about the origin and last point (10, 0), the foot is (5, 0) and the tangent points along
      // Y, so it passes. The tangent has z 0, so the elevation of the last point does not disturb
      // the right angle.
      if (KvT::IsEqual((last - q3).angleTo(KcGeVector3d(d.x, d.y, 0.0)), KvBase::kPIDiv2, KvBase::kDblEpsilon)) {
        points.append(q3);
      }
      break;
    }
    case KcDb::kOsModeTan: {
      if (KvT::IsZero(r, KvBase::kDblEpsilon)) {
        break;
      }
      const double f = last.distanceTo(c);
      // No tangent can be drawn from a point inside the circle. This also keeps r / f at or below
      // 1, within the domain of acos.
      if (f < r) {
        break;
      }
      // The radius at a touch point is perpendicular to the tangent, so r / f is the cosine of the
      // angle at the centre between the last point and either touch point. With radius 5 about the
      // origin and last point (10, 0), the ratio is 0.5, alpha is 60 degrees and the points are
      // (2.5, -4.33) and (2.5, 4.33). A last point on the circle gives alpha 0, so the same point
      // is appended twice.
      const double x = KvT::IsEqual(f, r, KvBase::kDblEpsilon) ? 1.0 : r / f;
      const double alpha = std::acos(x);
      const double lambda = std::atan2(last.y - c.y, last.x - c.x);
      points.append(KcGePoint3d(c.x + r * std::cos(lambda - alpha), c.y + r * std::sin(lambda - alpha), 0.0));
      points.append(KcGePoint3d(c.x + r * std::cos(lambda + alpha), c.y + r * std::sin(lambda + alpha), 0.0));
      break;
    }
    case KcDb::kOsModeNear: {
      bool ok = false;
      // This mode works from the pick point, whereas perpendicular and tangent work from the last
      // point.
      const KcGePoint2d q = arc.closestPointTo(pick.convertXYPlanar2d(), KcGeContext::gTol, &ok);
      if (ok) {
        points.append(lift(q));
      }
      break;
    }
    default:
      break;
  }
  return Kcad::eOk;
}

// This and the queries below build the arc afresh on each call, so they follow the current centre
// and radius and there is no cached arc to invalidate.
Kcad::ErrorStatus KcDbCircle::getStartParam(double& param) const {
  readCheck();
  return KvGeCurveQuery::startParam(fullCircle(m_center, m_radius), param);
}

Kcad::ErrorStatus KcDbCircle::getEndParam(double& param) const {
  readCheck();
  return KvGeCurveQuery::endParam(fullCircle(m_center, m_radius), param);
}

Kcad::ErrorStatus KcDbCircle::getStartPoint(KcGePoint3d& point) const {
  readCheck();
  return KvGeCurveQuery::startPoint(fullCircle(m_center, m_radius), point);
}

// The arc makes a full turn from angle 0, so the end point falls on the start point: (4, 2) for
// centre (1, 2) and radius 3.
Kcad::ErrorStatus KcDbCircle::getEndPoint(KcGePoint3d& point) const {
  readCheck();
  return KvGeCurveQuery::endPoint(fullCircle(m_center, m_radius), point);
}

Kcad::ErrorStatus KcDbCircle::getPointAtParam(double param, KcGePoint3d& point) const {
  readCheck();
  return KvGeCurveQuery::pointAtParam(fullCircle(m_center, m_radius), param, point);
}

Kcad::ErrorStatus KcDbCircle::getParamAtPoint(const KcGePoint3d& point, double& param) const {
  readCheck();
  return KvGeCurveQuery::paramAtPoint(fullCircle(m_center, m_radius), point, param);
}

Kcad::ErrorStatus KcDbCircle::getDistAtParam(double param, double& dist) const {
  readCheck();
  return KvGeCurveQuery::distAtParam(fullCircle(m_center, m_radius), param, dist);
}

Kcad::ErrorStatus KcDbCircle::getParamAtDist(double dist, double& param) const {
  readCheck();
  return KvGeCurveQuery::paramAtDist(fullCircle(m_center, m_radius), dist, param);
}

Kcad::ErrorStatus KcDbCircle::getDistAtPoint(const KcGePoint3d& point, double& dist) const {
  readCheck();
  return KvGeCurveQuery::distAtPoint(fullCircle(m_center, m_radius), point, dist);
}

Kcad::ErrorStatus KcDbCircle::getPointAtDist(double dist, KcGePoint3d& point) const {
  readCheck();
  return KvGeCurveQuery::pointAtDist(fullCircle(m_center, m_radius), dist, point);
}

Kcad::ErrorStatus KcDbCircle::getFirstDeriv(double param, KcGeVector3d& deriv) const {
  readCheck();
  return KvGeCurveQuery::firstDeriv(fullCircle(m_center, m_radius), param, deriv);
}

Kcad::ErrorStatus KcDbCircle::getFirstDeriv(const KcGePoint3d& point, KcGeVector3d& deriv) const {
  readCheck();
  return KvGeCurveQuery::firstDeriv(fullCircle(m_center, m_radius), point, deriv);
}

// The unnamed flag has no effect.
Kcad::ErrorStatus KcDbCircle::getClosestPointTo(const KcGePoint3d& given, KcGePoint3d& closest, bool) const {
  readCheck();
  return KvGeCurveQuery::closestPoint(fullCircle(m_center, m_radius), given, closest);
}

Kcad::ErrorStatus KcDbCircle::getArea(double& area) const {
  readCheck();
  area = KvBase::kPI * m_radius * m_radius;
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbCircle::InnerGetSamplePoints(double precision, KcArray<KcGePoint3d>& points,
                                                   KcArray<double>& params) const {
  readCheck();
  const KcGeCircArc2d arc = fullCircle(m_center, m_radius);
  KcArray<KcGePoint2d> flat;
  // The library fills params directly, while the points pass through a flat array because they
  // need a z.
  arc.InnerGetSamplePoints(precision, flat, params);
  for (int i = 0; i < flat.length(); ++i) {
    points.append(lift(flat[i]));
  }
  // The test looks at the whole output array, so points the caller already had in it also give
  // eOk.
  return points.isEmpty() ? Kcad::eNothingDone : Kcad::eOk;
}

Kcad::ErrorStatus KcDbCircle::getOffsetCurvesEx(double dist, KcArray<void*>& curves, KcGePoint3d sidePoint) const {
  readCheck();
  // The side point chooses the direction: strictly inside the circle shrinks it, on or outside
  // grows it. Radius 10 and distance 3 give 7 or 13. An inward distance of 12 would pass the
  // centre, so the result is held at 10 * 1e-6 = 0.00001 instead.
  double r = m_radius + dist;
  if (sidePoint.distanceTo(m_center) < m_radius) {
    constexpr double kSmallestShrink = 1e-6;  // an offset inward keeps this share of the radius at least
    r = m_radius > dist ? m_radius - dist : m_radius * kSmallestShrink;
  }
  // The new circle is stored as a KcDbCurve pointer, the type a reader must cast the void pointer
  // back to. Nothing here deletes it, so it is left to whoever takes the array. Unlike the split
  // curves, it gets no extended data.
  curves.append(static_cast<KcDbCurve*>(new KcDbCircle(m_center, KcGeVector3d::kZAxis, r)));
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbCircle::getSplitCurves(const KcArray<double>& params, KcArray<void*>& curves) const {
  readCheck();
  // The splitting is done by a temporary full-turn arc, which does not carry the circle's extended
  // data; copyXData adds that to the pieces afterwards.
  const KcDbArc arc(m_center, m_radius, 0.0, KvBase::k2PI);
  // Remembering the length beforehand keeps curves already in the caller's array from receiving
  // this circle's extended data.
  const int first = curves.length();
  const Kcad::ErrorStatus status = arc.getSplitCurves(params, curves);
  copyXData(this, curves, first);
  return status;
}

Kcad::ErrorStatus KcDbCircle::getSplitCurves(const KcArray<KcGePoint3d>& points, KcArray<void*>& curves) const {
  readCheck();
  const KcDbArc arc(m_center, m_radius, 0.0, KvBase::k2PI);
  const int first = curves.length();
  const Kcad::ErrorStatus status = arc.getSplitCurves(points, curves);
  // Runs whatever the status, so pieces appended before a failure get the data too; if none were
  // appended, the loop has nothing to do.
  copyXData(this, curves, first);
  return status;
}
