// Linear interpolation over the domain.
#include "curves/CLinearFunction.h"

#include <cmath>
#include <new>

#include "curves/CGeoConstants.h"
#include "curves/CGeoStatus.h"

CLinearFunction::CLinearFunction(double lower, double upper, double lowValue, double highValue)
    : m_lowValue(lowValue), m_highValue(highValue) {
  setDomain(lower, upper);
}

CLinearFunction::~CLinearFunction() = default;

CRealFunction* CLinearFunction::clone() const {
  CLinearFunction* copy = new (std::nothrow) CLinearFunction(lower(), upper(), m_lowValue, m_highValue);
  if (copy != nullptr) copy->copySettingsFrom(*this);
  return copy;
}

int32_t CLinearFunction::evaluate(double x, double* value) const {
  const double width = upper() - lower();
  if (std::fabs(width) <= kGeoParamTol) {
    *value = m_lowValue;
    return kGeoNotSupported;
  }
  *value = ((x - lower()) * m_highValue + (upper() - x) * m_lowValue) / width;
  return kGeoOk;
}

int32_t CLinearFunction::evaluateWithDerivative(double x, double* value, double* derivative) const {
  const int32_t status = evaluate(x, value);
  *derivative = status == kGeoOk ? (m_highValue - m_lowValue) / (upper() - lower()) : 0.0;
  return status;
}
