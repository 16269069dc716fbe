// Two-parameter solver: moves one parameter on each of two curves at once. Each curve is replaced by its
// local model (osculating circle, tangent line or point, see C1CurveSolver::evaluateLocal) and the step
// is computed exactly for the pair of models. Subclasses supply the steps and the condition
// (CCurvesDistance: bring the two points together). Curve indices are 0 (first) and 1 (second).
#pragma once

#include <cstdint>

#include "curves/C3Point.h"

class CCurve;

class C2CurveSolver {
 public:
  static constexpr int32_t kMaxPasses = 21;

  // The curves are not owned and must outlive the solver; they may be the same curve.
  C2CurveSolver(const CCurve* first, const CCurve* second);
  C2CurveSolver(const C2CurveSolver&) = delete;
  C2CurveSolver& operator=(const C2CurveSolver&) = delete;
  virtual ~C2CurveSolver();

  // Each step writes both parameter steps; the base has no rule: steps 0 and status kGeoNothingToDo.
  virtual int32_t stepPointLine(int32_t pointIndex, int32_t lineIndex);
  virtual int32_t stepPointCircle(int32_t pointIndex, int32_t circleIndex);
  virtual int32_t stepLineLine();
  virtual int32_t stepLineCircle(int32_t lineIndex, int32_t circleIndex);
  virtual int32_t stepCircleCircle();
  // Nonzero when the current points satisfy the condition; 0 in the base.
  virtual int32_t isCloseEnough();

  // Iterates from the two start parameters; statuses as C1CurveSolver::solve. Allocates nothing.
  int32_t solve(double start1, double start2);
  // Whether the curves touch (share their local model) rather than cross at the current parameters;
  // the answer is kept in the done flag, and a solve that ended on the done flag counts as touching.
  int32_t isTangent();

  double param(int32_t index) const { return m_t[index]; }
  const C3Point& point(int32_t index) const { return m_point[index]; }

 protected:
  // Rotation step of curve i: the parameter change that turns its point about its centre of curvature
  // by the signed angle (about z) from its current direction to `direction`.
  double rotationStep(int32_t index, const C3Point& direction) const;
  int32_t evaluateBoth();

  const CCurve* m_curve[2];
  double m_t[2] = {0.0, 0.0};
  double m_step[2] = {0.0, 0.0};
  C3Point m_point[2];
  C3Point m_tangent[2];
  double m_speed[2] = {0.0, 0.0};
  C3Point m_centre[2];
  double m_radius[2] = {0.0, 0.0};
  int32_t m_done = 0;
};
