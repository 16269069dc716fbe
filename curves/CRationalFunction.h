// Monotone C1 interpolant through (t_i, y_i) with given slopes s_i: on every interval two linear
// rational segments, held as a degree-1 NURBS curve whose points are the homogeneous pairs
// (value * weight, weight, 0). Maps arc length back to curve parameter.
#pragma once

#include <cstdint>
#include <memory>

#include "curves/CRealFunction.h"

class CNURBS;
class CRealArray;

class CRationalFunction : public CRealFunction {
 public:
  // *status (optional): kGeoInvalidArgument for fewer than 2 parameters, shorter value or slope arrays, |s0| <= 1e-9,
  // or values, slopes or parameters that are not strictly monotone in the direction of s0; kGeoOutOfMemory out of
  // memory; else 0.
  CRationalFunction(const CRealArray& parameters, const CRealArray& values, const CRealArray& slopes, int32_t* status);
  ~CRationalFunction() override;

  CRealFunction* clone() const override;
  // Homogeneous point and derivative at x (not clamped); kGeoTooSmall for a weight of 1e-9 or less.
  int32_t evaluateWithDerivative(double x, double* value, double* derivative) const override;
  // x clamped into the domain; 1 for a weight of 1e-9 or less.
  int32_t evaluate(double x, double* value) const override;

  // The curve of homogeneous pairs (null after a failed construction).
  const CNURBS* curve() const { return m_curve.get(); }

 private:
  CRationalFunction();

  std::unique_ptr<CNURBS> m_curve;
};
