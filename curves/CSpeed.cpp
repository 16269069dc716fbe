// Speed of a curve.
#include "curves/CSpeed.h"

#include <cmath>
#include <new>

#include "curves/CCurve.h"
#include "curves/CGeoConstants.h"
#include "curves/CGeoStatus.h"

// The curve is dereferenced here and must outlive this object. Its interval is read once, so later
// changes to it do not reach the domain.
CSpeed::CSpeed(const CCurve* curve) : m_curve(curve) { setDomain(curve->startParam(), curve->endParam()); }

CSpeed::~CSpeed() = default;

CRealFunction* CSpeed::clone() const {
  // The clone shares the curve pointer; copySettingsFrom then replaces the domain just read from
  // the curve with this object's own.
  CSpeed* copy = new (std::nothrow) CSpeed(m_curve);
  if (copy != nullptr) copy->copySettingsFrom(*this);
  return copy;
}

int32_t CSpeed::evaluate(double t, double* value) const {
  C3Point point;
  C3Point derivative;
  const int32_t status = m_curve->evaluateTangent(t, &point, &derivative);
  if (status != kGeoOk) return status;
  // No floor: quadrature must see tiny speeds as they are.
  *value = std::sqrt(derivative.dot(derivative));
  return kGeoOk;
}

int32_t CSpeed::evaluateReciprocal(double t, double* value) const {
  double speed = 0.0;
  const int32_t status = evaluate(t, &speed);
  if (status != kGeoOk) return status;
  // Rejects near-zero speeds before the division, leaving *value untouched.
  if (speed <= kGeoParamTol) return kGeoNotSupported;
  *value = 1.0 / speed;
  return kGeoOk;
}
