// Reparametrised views of curves.
#include "curves/CMappedCurve.h"

#include <new>

#include "curves/CGeoStatus.h"
#include "curves/CRealFunction.h"

CMappedCurve::CMappedCurve(const CCurve* curve, CRealFunction* function) : m_curve(curve), m_function(function) {}

CMappedCurve::CMappedCurve(const CMappedCurve& other)
    : CCurve(other), m_curve(other.m_curve), m_function(other.m_function ? other.m_function->clone() : nullptr) {}

CMappedCurve::~CMappedCurve() = default;

CCurve* CMappedCurve::clone() const {
  CMappedCurve* copy = new (std::nothrow) CMappedCurve(*this);
  if (copy != nullptr && m_function && !copy->m_function) {
    delete copy;
    return nullptr;
  }
  return copy;
}

double CMappedCurve::startParam() const { return m_function->lower(); }

double CMappedCurve::endParam() const { return m_function->upper(); }

double CMappedCurve::period() const { return 0.0; }

int32_t CMappedCurve::evaluateTangent(double s, C3Point* point, C3Point* derivative) const {
  double t = 0.0;
  double dt = 0.0;
  int32_t status = m_function->evaluateWithDerivative(s, &t, &dt);
  if (status != kGeoOk) return status;
  status = m_curve->evaluateTangent(t, point, derivative);
  if (status != kGeoOk) return status;
  *derivative *= dt;  // chain rule
  return kGeoOk;
}

int32_t CMappedCurve::evaluatePoint(double s, C3Point* point) const {
  double t = 0.0;
  const int32_t status = m_function->evaluate(s, &t);
  if (status != kGeoOk) return status;
  return m_curve->evaluatePoint(t, point);
}

int32_t CMappedCurve::typeCode() const { return kMappedType; }

int32_t CMappedCurve::isPlanar() const { return m_curve->isPlanar(); }
