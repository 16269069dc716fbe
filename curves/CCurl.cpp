// Area integrand of a curve.
#include "curves/CCurl.h"

#include <new>

#include "curves/CCurve.h"
#include "curves/CGeoStatus.h"

// Feeds a curve's position and derivative, combined with a fixed normal, to code that integrates
// real functions. The curve must outlive this object and its clones, which share the pointer.
CCurl::CCurl(const CCurve* curve, const C3Point* normal) : m_curve(curve), m_normal(normal) {
  setDomain(curve->startParam(), curve->endParam());
}

CCurl::~CCurl() = default;

CRealFunction* CCurl::clone() const {
  CCurl* copy = new (std::nothrow) CCurl(m_curve, &m_normal);
  if (copy != nullptr) copy->copySettingsFrom(*this);
  return copy;
}

int32_t CCurl::evaluate(double t, double* value) const {
  C3Point point;
  C3Point derivative;
  const int32_t status = m_curve->evaluateTangent(t, &point, &derivative);
  // On failure *value is left unwritten.
  if (status != kGeoOk) return status;
  *value = C3Point::tripleProduct(point, derivative, m_normal);
  return kGeoOk;
}
