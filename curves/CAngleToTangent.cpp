// Tangent-through-point condition of a curve.
#include "curves/CAngleToTangent.h"

#include <new>

#include "curves/CCurve.h"
#include "curves/CGeoStatus.h"

// Evaluates the z component of (C(t) - Q) x C'(t) over the curve's parameter interval, so that a
// search for zeros finds tangent lines through Q. The plain value needs only a point and tangent;
// the derivative form also asks the curve for its second derivative.
CAngleToTangent::CAngleToTangent(const CCurve* curve, const C3Point& point) : m_curve(curve), m_point(point) {
  setDomain(curve->startParam(), curve->endParam());
}

CAngleToTangent::~CAngleToTangent() = default;

CRealFunction* CAngleToTangent::clone() const {
  // The copy shares the curve pointer, so the curve must outlive the copies as well.
  CAngleToTangent* copy = new (std::nothrow) CAngleToTangent(m_curve, m_point);
  if (copy != nullptr) copy->copySettingsFrom(*this);
  return copy;
}

int32_t CAngleToTangent::evaluateWithDerivative(double t, double* value, double* derivative) const {
  C3Point d[3];
  const int32_t status = m_curve->evaluateDerivatives(t, 2, d);
  if (status != kGeoOk) return status;
  // By the product rule the derivative is C' x C' + (C - Q) x C''; the first term is zero, which
  // leaves the single cross product below.
  const C3Point w = d[0] - m_point;
  *value = C3Point::crossDot(w, d[1], nullptr);
  *derivative = C3Point::crossDot(w, d[2], nullptr);
  return kGeoOk;
}

int32_t CAngleToTangent::evaluate(double t, double* value) const {
  C3Point point;
  C3Point derivative;
  const int32_t status = m_curve->evaluateTangent(t, &point, &derivative);
  if (status != kGeoOk) return status;
  *value = C3Point::crossDot(point - m_point, derivative, nullptr);
  return kGeoOk;
}
