// Segments of the polyline adapter.
#include "geometry/MyGePolyline2dCurveSeg.h"

#include "curves/CGeoStatus.h"

MyGePolyline2dCurveSeg::~MyGePolyline2dCurveSeg() = default;

double MyGePolyline2dCurveSeg::innerParam(double u) const noexcept {
  const double s0 = m_inner->startParam();
  return m_reversed ? s0 + (endParam() - u) : s0 + u;
}

double MyGePolyline2dCurveSeg::localParam(double p) const noexcept {
  const double local = p - m_inner->startParam();
  return m_reversed ? endParam() - local : local;
}

int32_t MyGePolyline2dCurveSeg::evaluateTangent(double u, C3Point* point, C3Point* derivative) const {
  const int32_t status = m_inner->evaluateTangent(innerParam(u), point, derivative);
  if (status == kGeoOk && m_reversed && derivative) {
    *derivative = derivative->negated();
  }
  return status;
}

int32_t MyGePolyline2dCurveSeg::evaluatePoint(double u, C3Point* point) const {
  return m_inner->evaluatePoint(innerParam(u), point);
}

int32_t MyGePolyline2dCurveSeg::closestPointTo(const C3Point& point, C3Point* closest, double* param, double* distance,
                                               double tolerance, double excluded) const {
  double p = 0.0;
  const int32_t status = m_inner->closestPointTo(point, closest, &p, distance, tolerance, excluded);
  if (status == kGeoOk && param) {
    *param = localParam(p);
  }
  return status;
}

int32_t MyGePolyline2dCurveSeg::distanceAtParam(double u, double* distance) const {
  double d = 0.0;
  const int32_t status = m_inner->distanceAtParam(innerParam(u), &d);
  if (status != kGeoOk) {
    return status;
  }
  if (m_reversed) {
    double total = 0.0;
    const int32_t lengthStatus = m_inner->length(&total);
    if (lengthStatus != kGeoOk) {
      return lengthStatus;
    }
    d = total - d;
  }
  *distance = d;
  return kGeoOk;
}

int32_t MyGePolyline2dCurveSeg::paramAtDistance(double distance, double* param) const {
  if (m_reversed) {
    double total = 0.0;
    const int32_t status = m_inner->length(&total);
    if (status != kGeoOk) {
      return status;
    }
    distance = total - distance;
  }
  double p = 0.0;
  const int32_t status = m_inner->paramAtDistance(distance, &p);
  if (status == kGeoOk) {
    *param = localParam(p);
  }
  return status;
}
