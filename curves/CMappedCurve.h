// A curve seen through a change of parameter: its point at s is the underlying curve's point at f(s).
// It is what reparametrize hands out (arc length, or a linear map for lines and circles). It answers
// evaluation and the interval itself; every other operation is the curve default.
#pragma once

#include <cstdint>
#include <memory>

#include "curves/CCurve.h"

class CRealFunction;

class CMappedCurve : public CCurve {
 public:
  // The curve is not owned and must outlive the mapped curve; the function is adopted.
  CMappedCurve(const CCurve* curve, CRealFunction* function);
  // The same curve and a clone of the function (none when cloning runs out of memory).
  CMappedCurve(const CMappedCurve& other);
  ~CMappedCurve() override;

  // Null when memory runs out.
  CCurve* clone() const override;
  // The function's domain.
  double startParam() const override;
  double endParam() const override;
  double period() const override;
  int32_t evaluateTangent(double s, C3Point* point, C3Point* derivative) const override;
  int32_t evaluatePoint(double s, C3Point* point) const override;
  int32_t typeCode() const override;
  int32_t isPlanar() const override;

  const CCurve* curve() const { return m_curve; }
  const CRealFunction* function() const { return m_function.get(); }

 private:
  const CCurve* m_curve;
  std::unique_ptr<CRealFunction> m_function;
};
