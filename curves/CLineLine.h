// Two straight curves (segments, rays, unbounded lines): crossing and fillet contact in closed form.
#pragma once

#include "curves/CCurvePair.h"

class CLineLine : public CCurvePair {
 public:
  using CCurvePair::CCurvePair;
  ~CLineLine() override;
  // The tangent length r tan(turn / 2), cut to the shorter available length (the radius follows).
  int32_t blendParams(double fraction1, double fraction2, double* radius, double* t1, double* t2) const override;
  // Parallel and skew lines report nothing; the tolerance is not used.
  int32_t intersect(CRealArray* list1, CRealArray* list2, double tolerance) const override;
};
