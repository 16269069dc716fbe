// crossDot(C(t) - Q, C'(t)) about z as a real function: a zero is a parameter whose tangent line
// passes through the fixed point Q.
#pragma once

#include <cstdint>

#include "curves/C3Point.h"
#include "curves/CRealFunction.h"

class CCurve;

class CAngleToTangent : public CRealFunction {
 public:
  // Over the curve's interval; the curve is not owned.
  CAngleToTangent(const CCurve* curve, const C3Point& point);
  ~CAngleToTangent() override;

  CRealFunction* clone() const override;
  // Value and its derivative crossDot(C - Q, C'').
  int32_t evaluateWithDerivative(double t, double* value, double* derivative) const override;
  int32_t evaluate(double t, double* value) const override;

 private:
  const CCurve* m_curve;
  C3Point m_point;
};
