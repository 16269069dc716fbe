// Straight-line function between two values at the ends of its domain (a linear reparametrisation).
#pragma once

#include <cstdint>

#include "curves/CRealFunction.h"

class CLinearFunction : public CRealFunction {
 public:
  CLinearFunction(double lower, double upper, double lowValue, double highValue);
  ~CLinearFunction() override;

  CRealFunction* clone() const override;
  // kGeoNotSupported (value: the low value, derivative 0) for a domain of 1e-9 or less.
  int32_t evaluateWithDerivative(double x, double* value, double* derivative) const override;
  int32_t evaluate(double x, double* value) const override;

  double lowValue() const { return m_lowValue; }
  double highValue() const { return m_highValue; }

 private:
  double m_lowValue;
  double m_highValue;
};
