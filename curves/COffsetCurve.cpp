// Offset curves: evaluation of the base curve moved sideways along normal x unit tangent.
#include "curves/COffsetCurve.h"

#include <cmath>
#include <new>

#include "curves/CGeoConstants.h"
#include "curves/CGeoStatus.h"

// Evaluates an offset curve by asking the base curve for its data at the same parameter and
// shifting the point by the signed distance along normal x tangent. The base is dereferenced
// during construction, so it must not be null. The interval is copied from the base and then
// belongs to this object, while period, planarity and sampling are delegated.
COffsetCurve::COffsetCurve(const CCurve* base, double distance, const C3Point* normal)
    : m_base(base), m_distance(distance), m_normal(normal), m_start(base->startParam()), m_end(base->endParam()) {}

COffsetCurve::COffsetCurve(const COffsetCurve& other) = default;

COffsetCurve::~COffsetCurve() = default;

CCurve* COffsetCurve::clone() const { return new (std::nothrow) COffsetCurve(*this); }

double COffsetCurve::startParam() const { return m_start; }
double COffsetCurve::endParam() const { return m_end; }
double COffsetCurve::period() const { return m_base->period(); }

int32_t COffsetCurve::evaluatePoint(double t, C3Point* point) const {
  C3Point p;
  C3Point d;
  const int32_t status = m_base->evaluateTangent(t, &p, &d);
  if (status != kGeoOk) return status;
  // Dividing by the length of the cross product itself makes the shift exactly m_distance long.
  // With d = (2, 0, 0), normal z and distance 3, s is (0, 2, 0) and the point moves by (0, 3, 0).
  const C3Point s = m_normal.cross(d);
  const double length = s.length();
  // The negated comparison also rejects NaN; a tangent parallel to the normal fails here as well
  // as a zero one.
  if (!(length >= kGeoParamTol)) return kGeoZeroVector;
  *point = p + s * (m_distance / length);
  return kGeoOk;
}

int32_t COffsetCurve::evaluateTangent(double t, C3Point* point, C3Point* derivative) const {
  C3Point d[3];
  const int32_t status = m_base->evaluateDerivatives(t, 2, d);
  if (status != kGeoOk) return status;
  const double b = d[1].length();
  if (!(b >= kGeoParamTol)) return kGeoZeroVector;
  const C3Point u = d[1] / b;
  // The unit tangent changes at the rate (d[2] - u c) / b, and its cross product with the normal
  // gives the derivative of the shift. On a circle of radius 2 with d[1] = (0, 2, 0), d[2] = (-2,
  // 0, 0) and distance 0.5, the derivative becomes (0, 1.5, 0).
  const double c = u.dot(d[2]);
  const C3Point side = m_normal.cross(u);
  *point = d[0] + side * m_distance;
  *derivative = d[1] + (m_normal.cross(d[2]) - side * c) * (m_distance / b);
  return kGeoOk;
}

int32_t COffsetCurve::evaluateCurvature(double t, C3Point* point, C3Point* tangent, double* curvature, double* speed,
                                        const C3Point* normal) const {
  C3Point p;
  C3Point unit;
  double kappa = 0.0;
  double s = 0.0;
  const int32_t status = m_base->evaluateCurvature(t, &p, &unit, &kappa, &s, normal);
  if (status != kGeoOk) return status;
  const C3Point axis(normal);
  *point = p + axis.cross(unit) * m_distance;
  *tangent = unit;
  // Ratio of offset speed to base speed. For kappa 0.5, distance 1 gives b = 0.5 and curvature 1;
  // distance 3 gives b = -0.5, curvature -1 and a flipped tangent.
  const double b = 1.0 - kappa * m_distance;
  double outSpeed = 0.0;
  // Comparing by multiplication detects the cusp without dividing by a b that may be 0.
  if (std::fabs(kappa) > std::fabs(b) * kGeoInfinity) {
    // A cusp: the offset's radius of curvature has shrunk to nothing.
    *curvature = b * kappa > 0.0 ? kGeoInfinity : -kGeoInfinity;
  } else {
    *curvature = kappa / b;
    outSpeed = s * b;
    if (outSpeed < 0.0) {
      // Past the centre of curvature the offset runs backwards.
      *tangent = unit.negated();
      outSpeed = -outSpeed;
    }
  }
  if (speed != nullptr) *speed = outSpeed;
  return kGeoOk;
}

int32_t COffsetCurve::typeCode() const { return kGenericType; }

int32_t COffsetCurve::isPlanar() const { return m_base->isPlanar(); }

int32_t COffsetCurve::getSampleParams(CRealArray* params, const double* from, const double* to) const {
  // Missing limits come from this curve's own interval, which may have been trimmed away from the
  // base's.
  const double a = from != nullptr ? *from : m_start;
  const double b = to != nullptr ? *to : m_end;
  return m_base->getSampleParams(params, &a, &b);
}

int32_t COffsetCurve::setInterval(double from, double to) {
  // Equal ends are accepted here but not by the two single-end setters; NaN is refused by all
  // three.
  if (!(to >= from)) return kGeoInvalidArgument;
  m_start = from;
  m_end = to;
  return kGeoOk;
}

int32_t COffsetCurve::setStartParam(double t) {
  if (!(t < m_end)) return kGeoInvalidArgument;
  m_start = t;
  return kGeoOk;
}

int32_t COffsetCurve::setEndParam(double t) {
  if (!(t > m_start)) return kGeoInvalidArgument;
  m_end = t;
  return kGeoOk;
}
