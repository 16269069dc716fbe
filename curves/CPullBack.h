// Pull-back of a target point onto a curve: the one-curve solver moving towards the nearest point.
#pragma once

#include <cstdint>

#include "curves/C1CurveSolver.h"
#include "curves/C3Point.h"

class CPullBack : public C1CurveSolver {
 public:
  // Callers pass the tolerance squared.
  CPullBack(const CCurve* curve, const C3Point& target, double squaredTolerance);
  ~CPullBack() override;

  // Moves along the tangent to the foot of the target.
  int32_t stepStraight() override;
  // Turns about the centre of curvature towards the target; a target at the centre ends the solve.
  int32_t stepCircular() override;
  // Stores the squared distance; nonzero when it is below the squared tolerance.
  int32_t isCloseEnough() override;

  double squaredDistance() const { return m_squaredDistance; }
  const C3Point& target() const { return m_target; }

 protected:
  C3Point m_target;
  double m_squaredTolerance;
  double m_squaredDistance = kNoDistance;

 private:
  static constexpr double kNoDistance = 1e30;
};
