// Pull-back measured in the XY plane only: the nearest point as seen along the z axis.
#pragma once

#include <cstdint>

#include "curves/CPullBack.h"

class CXYPullBack : public CPullBack {
 public:
  CXYPullBack(const CCurve* curve, const C3Point& target, double squaredTolerance);
  ~CXYPullBack() override;

  // Along the tangent's XY part; no step where the tangent is (nearly) vertical.
  int32_t stepStraight() override;
  // The XY squared distance.
  int32_t isCloseEnough() override;
};
