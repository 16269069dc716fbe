// Two-curve distance solver measured in the XY plane only (the hit test's view-aligned search).
#pragma once

#include <cstdint>

#include "curves/CCurvesDistance.h"

class CCurvesXYDistance : public CCurvesDistance {
 public:
  CCurvesXYDistance(const CCurve* first, const CCurve* second, double tolerance);
  ~CCurvesXYDistance() override;

  // The XY squared distance, strictly below the squared tolerance.
  int32_t isCloseEnough() override;
};
