// Curve queries answered through a curve of the geometry library.
#include "drawing/entities/KcDbGeCurveQueries_p.h"

#include "geometry/KcGeContext.h"
#include "geometry/KcGeInterval.h"

namespace KvGeCurveQuery {

namespace {

KcGePoint3d lift(const KcGePoint2d& p) { return KcGePoint3d(p.x, p.y, 0.0); }

}  // namespace

Kcad::ErrorStatus startParam(const KcGeCurve2d& curve, double& param) {
  KcGeInterval interval;
  curve.getInterval(interval);
  param = interval.lowerBound();
  return Kcad::eOk;
}

Kcad::ErrorStatus endParam(const KcGeCurve2d& curve, double& param) {
  KcGeInterval interval;
  curve.getInterval(interval);
  param = interval.upperBound();
  return Kcad::eOk;
}

Kcad::ErrorStatus startPoint(const KcGeCurve2d& curve, KcGePoint3d& point) {
  KcGePoint2d p;
  if (!curve.hasStartPoint(p)) {
    return Kcad::eInvalidInput;
  }
  point.x = p.x;
  point.y = p.y;
  return Kcad::eOk;
}

Kcad::ErrorStatus endPoint(const KcGeCurve2d& curve, KcGePoint3d& point) {
  KcGePoint2d p;
  if (!curve.hasEndPoint(p)) {
    return Kcad::eInvalidInput;
  }
  point.x = p.x;
  point.y = p.y;
  return Kcad::eOk;
}

Kcad::ErrorStatus pointAtParam(const KcGeCurve2d& curve, double param, KcGePoint3d& point) {
  bool ok = false;
  const KcGePoint2d p = curve.evalPoint(param, &ok);
  if (!ok) {
    return Kcad::eInvalidInput;
  }
  point = lift(p);
  return Kcad::eOk;
}

Kcad::ErrorStatus paramAtPoint(const KcGeCurve2d& curve, const KcGePoint3d& point, double& param) {
  bool ok = false;
  const double t = curve.paramOf(point.convertXYPlanar2d(), KcGeContext::gTol, &ok);
  if (!ok) {
    return Kcad::eInvalidInput;
  }
  param = t;
  return Kcad::eOk;
}

Kcad::ErrorStatus distAtParam(const KcGeCurve2d& curve, double param, double& dist) {
  bool ok = false;
  const double d = curve.distanceOfParam(param, &ok);
  if (!ok) {
    return Kcad::eInvalidInput;
  }
  dist = d;
  return Kcad::eOk;
}

Kcad::ErrorStatus paramAtDist(const KcGeCurve2d& curve, double dist, double& param) {
  bool ok = false;
  const double t = curve.paramOfDis(dist, &ok);
  if (!ok) {
    return Kcad::eInvalidInput;
  }
  param = t;
  return Kcad::eOk;
}

Kcad::ErrorStatus distAtPoint(const KcGeCurve2d& curve, const KcGePoint3d& point, double& dist) {
  bool ok = false;
  const double d = curve.distanceTo(point.convertXYPlanar2d(), KcGeContext::gTol, &ok);
  if (!ok) {
    return Kcad::eInvalidInput;
  }
  dist = d;
  return Kcad::eOk;
}

Kcad::ErrorStatus pointAtDist(const KcGeCurve2d& curve, double dist, KcGePoint3d& point) {
  double t = 0.0;
  const Kcad::ErrorStatus es = paramAtDist(curve, dist, t);
  return es == Kcad::eOk ? pointAtParam(curve, t, point) : es;
}

Kcad::ErrorStatus firstDeriv(const KcGeCurve2d& curve, double param, KcGeVector3d& deriv) {
  bool ok = false;
  const KcGeVector2d d = curve.getFirstDeriv(param, &ok);
  if (!ok) {
    return Kcad::eInvalidInput;
  }
  deriv.x = d.x;
  deriv.y = d.y;
  return Kcad::eOk;
}

Kcad::ErrorStatus firstDeriv(const KcGeCurve2d& curve, const KcGePoint3d& point, KcGeVector3d& deriv) {
  double t = 0.0;
  const Kcad::ErrorStatus es = paramAtPoint(curve, point, t);
  return es == Kcad::eOk ? firstDeriv(curve, t, deriv) : es;
}

Kcad::ErrorStatus closestPoint(const KcGeCurve2d& curve, const KcGePoint3d& given, KcGePoint3d& closest) {
  bool ok = false;
  const KcGePoint2d c = curve.closestPointTo(given.convertXYPlanar2d(), KcGeContext::gTol, &ok);
  if (!ok) {
    return Kcad::eInvalidInput;
  }
  closest.x = c.x;
  closest.y = c.y;
  return Kcad::eOk;
}

}  // namespace KvGeCurveQuery
