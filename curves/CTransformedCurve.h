// A curve seen through a transform, without copying it: the view that transformedCopy hands out when a
// curve cannot be transformed exactly in place or the map is not affine. It answers evaluation and
// the interval itself; every other operation is the curve default working through that evaluation.
#pragma once

#include <cstdint>

#include "curves/CCurve.h"

class CTransformedCurve : public CCurve {
 public:
  // Neither the curve nor the transform is owned; both must outlive the view. *status kGeoInvalidArgument (and both
  // pointers null) when the curve is null, else 0.
  CTransformedCurve(const CCurve* curve, const CTransform* transform, int32_t* status);
  CTransformedCurve(const CTransformedCurve& other);
  ~CTransformedCurve() override;

  CCurve* clone() const override;
  double startParam() const override;
  double endParam() const override;
  double period() const override;
  // The underlying point mapped by the transform.
  int32_t evaluatePoint(double t, C3Point* point) const override;
  int32_t typeCode() const override;
  int32_t isPlanar() const override;

  const CCurve* curve() const { return m_curve; }
  const CTransform* transform() const { return m_transform; }

 private:
  const CCurve* m_curve;
  const CTransform* m_transform;
};
