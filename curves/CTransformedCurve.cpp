// Transformed views of curves.
#include "curves/CTransformedCurve.h"

#include <new>

#include "curves/CGeoStatus.h"
#include "curves/CTransform.h"

// Evaluates a borrowed curve and passes the point through a borrowed transform, so a change to
// either shows in the view at once. Interval and period come straight from the curve, because
// mapping points leaves the parameter alone. Those calls use the curve pointer without a check, so
// the status of the constructor has to be looked at first.
CTransformedCurve::CTransformedCurve(const CCurve* curve, const CTransform* transform, int32_t* status)
    : m_curve(curve), m_transform(curve != nullptr ? transform : nullptr) {
  if (status != nullptr) *status = curve != nullptr ? kGeoOk : kGeoInvalidArgument;
}

CTransformedCurve::CTransformedCurve(const CTransformedCurve& other) = default;

CTransformedCurve::~CTransformedCurve() = default;

// The copy shares both pointers and is bound by the same lifetimes.
CCurve* CTransformedCurve::clone() const { return new (std::nothrow) CTransformedCurve(*this); }

double CTransformedCurve::startParam() const { return m_curve->startParam(); }

double CTransformedCurve::endParam() const { return m_curve->endParam(); }

double CTransformedCurve::period() const { return m_curve->period(); }

int32_t CTransformedCurve::evaluatePoint(double t, C3Point* point) const {
  C3Point underlying;
  const int32_t status = m_curve->evaluatePoint(t, &underlying);
  if (status != kGeoOk) return status;
  // No transform means the identity.
  if (m_transform == nullptr) {
    *point = underlying;
    return kGeoOk;
  }
  return m_transform->transformPoint(underlying, point);
}

int32_t CTransformedCurve::typeCode() const { return kTransformedType; }

int32_t CTransformedCurve::isPlanar() const { return m_curve->isPlanar(); }
