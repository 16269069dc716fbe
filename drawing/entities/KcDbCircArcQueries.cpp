// Curve queries shared by circles and arcs.
#include "drawing/entities/KcDbCircArcQueries_p.h"

#include "geometry/KcGeContext.h"

namespace KvCircArcQuery {

namespace {

// Sets z to 0 for pointAtParam, the one query here that replaces the caller's whole point.
KcGePoint3d lift(const KcGePoint2d& p) { return KcGePoint3d(p.x, p.y, 0.0); }

}  // namespace

// Writes x and y and leaves point.z as the caller had it; endPoint, closestPoint and the vector of
// firstDeriv behave the same way. A caller that needs a defined z must set it beforehand. On
// refusal the output is not touched at all.
Kcad::ErrorStatus startPoint(const KcGeCircArc2d& arc, KcGePoint3d& point) {
  KcGePoint2d p;
  if (!arc.hasStartPoint(p)) {
    return Kcad::eInvalidInput;
  }
  point.x = p.x;
  point.y = p.y;
  return Kcad::eOk;
}

Kcad::ErrorStatus endPoint(const KcGeCircArc2d& arc, KcGePoint3d& point) {
  KcGePoint2d p;
  if (!arc.hasEndPoint(p)) {
    return Kcad::eInvalidInput;
  }
  point.x = p.x;
  point.y = p.y;
  return Kcad::eOk;
}

Kcad::ErrorStatus pointAtParam(const KcGeCircArc2d& arc, double param, KcGePoint3d& point) {
  bool ok = false;
  const KcGePoint2d p = arc.evalPoint(param, &ok);
  if (!ok) {
    return Kcad::eInvalidInput;
  }
  point = lift(p);
  return Kcad::eOk;
}

// The given point is flattened to XY first, so its z plays no part in whether it matches the arc.
// The result goes through a local, so param keeps its old value when the library refuses the
// point.
Kcad::ErrorStatus paramAtPoint(const KcGeCircArc2d& arc, const KcGePoint3d& point, double& param) {
  bool ok = false;
  const double t = arc.paramOf(point.convertXYPlanar2d(), KcGeContext::gTol, &ok);
  if (!ok) {
    return Kcad::eInvalidInput;
  }
  param = t;
  return Kcad::eOk;
}

Kcad::ErrorStatus distAtParam(const KcGeCircArc2d& arc, double param, double& dist) {
  bool ok = false;
  const double d = arc.distanceOfParam(param, &ok);
  if (!ok) {
    return Kcad::eInvalidInput;
  }
  dist = d;
  return Kcad::eOk;
}

Kcad::ErrorStatus paramAtDist(const KcGeCircArc2d& arc, double dist, double& param) {
  bool ok = false;
  const double t = arc.paramOfDis(dist, &ok);
  if (!ok) {
    return Kcad::eInvalidInput;
  }
  param = t;
  return Kcad::eOk;
}

// Asks the library in one call instead of chaining paramAtPoint and distAtParam, with the same
// flattening and the same tolerance as paramAtPoint.
Kcad::ErrorStatus distAtPoint(const KcGeCircArc2d& arc, const KcGePoint3d& point, double& dist) {
  bool ok = false;
  const double d = arc.distanceTo(point.convertXYPlanar2d(), KcGeContext::gTol, &ok);
  if (!ok) {
    return Kcad::eInvalidInput;
  }
  dist = d;
  return Kcad::eOk;
}

// Goes from distance to parameter to point. A distance that paramAtDist refuses returns its status
// unchanged, and point stays untouched because the second step is never reached.
Kcad::ErrorStatus pointAtDist(const KcGeCircArc2d& arc, double dist, KcGePoint3d& point) {
  double t = 0.0;
  const Kcad::ErrorStatus es = paramAtDist(arc, dist, t);
  return es == Kcad::eOk ? pointAtParam(arc, t, point) : es;
}

Kcad::ErrorStatus firstDeriv(const KcGeCircArc2d& arc, double param, KcGeVector3d& deriv) {
  bool ok = false;
  const KcGeVector2d d = arc.getFirstDeriv(param, &ok);
  if (!ok) {
    return Kcad::eInvalidInput;
  }
  deriv.x = d.x;
  deriv.y = d.y;
  return Kcad::eOk;
}

// The derivative at a point needs its parameter first, so a point that paramAtPoint refuses fails
// here too, with deriv unchanged.
Kcad::ErrorStatus firstDeriv(const KcGeCircArc2d& arc, const KcGePoint3d& point, KcGeVector3d& deriv) {
  double t = 0.0;
  const Kcad::ErrorStatus es = paramAtPoint(arc, point, t);
  return es == Kcad::eOk ? firstDeriv(arc, t, deriv) : es;
}

Kcad::ErrorStatus closestPoint(const KcGeCircArc2d& arc, const KcGePoint3d& given, KcGePoint3d& closest) {
  bool ok = false;
  const KcGePoint2d c = arc.closestPointTo(given.convertXYPlanar2d(), KcGeContext::gTol, &ok);
  if (!ok) {
    return Kcad::eInvalidInput;
  }
  closest.x = c.x;
  closest.y = c.y;
  return Kcad::eOk;
}

}  // namespace KvCircArcQuery
