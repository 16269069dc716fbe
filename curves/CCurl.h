// (C(t) x C'(t)) . n as a real function: its integral over a curve is twice the signed area the curve
// sweeps about the origin, seen along n.
#pragma once

#include <cstdint>

#include "curves/C3Point.h"
#include "curves/CRealFunction.h"

class CCurve;

class CCurl : public CRealFunction {
 public:
  // Over the curve's interval; a null normal is the z axis. The curve is not owned.
  CCurl(const CCurve* curve, const C3Point* normal);
  ~CCurl() override;

  CRealFunction* clone() const override;
  int32_t evaluate(double t, double* value) const override;

 private:
  const CCurve* m_curve;
  C3Point m_normal;
};
