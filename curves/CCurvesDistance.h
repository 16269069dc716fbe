// Two-curve solver that brings the points of two curves together: the seeded intersection search.
#pragma once

#include <cstdint>

#include "curves/C2CurveSolver.h"

class CCurvesDistance : public C2CurveSolver {
 public:
  // The tolerance is squared here.
  CCurvesDistance(const CCurve* first, const CCurve* second, double tolerance);
  ~CCurvesDistance() override;

  // The line's point moves to the foot of the point; the point's curve stays.
  int32_t stepPointLine(int32_t pointIndex, int32_t lineIndex) override;
  // The circle's point turns towards the point; the point's curve stays.
  int32_t stepPointCircle(int32_t pointIndex, int32_t circleIndex) override;
  // Both move to the crossing of the two tangent lines (half-way along for parallel lines).
  int32_t stepLineLine() override;
  // Both move to the crossing of line and circle nearer the circle's point, or to the closest approach.
  int32_t stepLineCircle(int32_t lineIndex, int32_t circleIndex) override;
  // Both move to the crossing of the circles nearer their points, or to their closest approach.
  int32_t stepCircleCircle() override;
  // Stores the squared distance; nonzero when it is at most the squared tolerance.
  int32_t isCloseEnough() override;

  double squaredDistance() const { return m_squaredDistance; }
  double squaredTolerance() const { return m_squaredTolerance; }

 protected:
  double m_squaredTolerance;
  double m_squaredDistance = 1e30;
};
