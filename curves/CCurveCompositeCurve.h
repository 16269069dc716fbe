// Curve pairs with composite curves: intersected piece by piece, reported in composite parameters. The
// result lists are parameter sets (ascending, no two within 1e-6), not matched pairs.
#pragma once

#include "curves/CCurvePair.h"

// Curve 1 any non-composite curve, curve 2 the composite.
class CCurveCompositeCurve : public CCurvePair {
 public:
  using CCurvePair::CCurvePair;
  ~CCurveCompositeCurve() override;
  // kGeoNotSupported when either list stays empty.
  int32_t intersect(CRealArray* list1, CRealArray* list2, double tolerance) const override;
  int32_t intersectProjected(const C3Point& normal, CRealArray* list1, CRealArray* list2,
                             double tolerance) const override;
};

class CCurveCompositeCompositeCurve : public CCurvePair {
 public:
  using CCurvePair::CCurvePair;
  ~CCurveCompositeCompositeCurve() override;
  int32_t intersect(CRealArray* list1, CRealArray* list2, double tolerance) const override;
  int32_t intersectProjected(const C3Point& normal, CRealArray* list1, CRealArray* list2,
                             double tolerance) const override;
};
