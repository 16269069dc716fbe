// A straight curve and an elliptical arc: crossings from a cos t + b sin t + c = 0, or the piercing
// point when the line meets the arc's plane at right angles.
#pragma once

#include "curves/CCurvePair.h"

class CLineEllipArc : public CCurvePair {
 public:
  using CCurvePair::CCurvePair;
  ~CLineEllipArc() override;
  int32_t intersect(CRealArray* list1, CRealArray* list2, double tolerance) const override;
};
