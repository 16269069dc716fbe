// Speed |C'(t)| of a curve as a real function of its parameter: the integrand of arc length.
#pragma once

#include <cstdint>

#include "curves/CRealFunction.h"

class CCurve;

class CSpeed : public CRealFunction {
 public:
  // Over the curve's interval; the curve is not owned.
  explicit CSpeed(const CCurve* curve);
  ~CSpeed() override;

  CRealFunction* clone() const override;
  // The length of the first derivative (no floor), or the curve's evaluation status.
  int32_t evaluate(double t, double* value) const override;
  // 1 / speed; kGeoNotSupported when the speed is 1e-9 or less.
  int32_t evaluateReciprocal(double t, double* value) const;

  const CCurve* curve() const { return m_curve; }

 private:
  const CCurve* m_curve;
};
