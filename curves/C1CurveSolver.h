// One-parameter solver: moves a curve parameter until the curve's point satisfies a condition. At each
// pass the curve is replaced by its osculating circle (or its tangent line when nearly straight, or a
// point when degenerate), the step is computed exactly for that shape, and the parameter moves by arc
// length over speed. Subclasses supply the condition (CPullBack: nearest point to a target).
#pragma once

#include <cstdint>

#include "curves/C3Point.h"

class CCurve;

class C1CurveSolver {
 public:
  static constexpr int32_t kMaxPasses = 21;

  // The curve is not owned and must outlive the solver.
  explicit C1CurveSolver(const CCurve* curve);
  C1CurveSolver(const C1CurveSolver&) = delete;
  C1CurveSolver& operator=(const C1CurveSolver&) = delete;
  virtual ~C1CurveSolver();

  // Step along the tangent line; the base has no rule: step 0 and status kGeoNothingToDo.
  virtual int32_t stepStraight();
  // Step along the osculating circle; the base has no rule: step 0 and status kGeoNothingToDo.
  virtual int32_t stepCircular();
  // Nonzero when the current point satisfies the condition; 0 in the base.
  virtual int32_t isCloseEnough();

  // Iterates from the start parameter. 0 when the condition or a fixed point was reached and the
  // result lies on the curve; kGeoNothingToDo without convergence or outside the curve's interval; a curve's
  // evaluation status is passed on. Allocates nothing.
  int32_t solve(double start);

  double param() const { return m_t; }
  // After a successful solve, the point at the result parameter.
  const C3Point& point() const { return m_point; }

  // The local model of a curve at t: point, unit tangent, speed, centre and signed radius of curvature
  // about z. Radius 0 (speed 0) marks a degenerate point, 1e30 a locally straight curve.
  static int32_t evaluateLocal(const CCurve& curve, double t, C3Point* point, C3Point* tangent, double* speed,
                               C3Point* centre, double* radius);
  // Whether a step at t is converged: below 1e-15 relative to the parameter, or moving the point (at
  // the given speed) by no more than the rounding of its own coordinates, which no further step can
  // improve on.
  static bool isFinalStep(double step, double t, double speed, const C3Point& point);

 protected:
  const CCurve* m_curve;
  double m_t = 0.0;
  double m_step = 0.0;
  C3Point m_point;
  C3Point m_tangent;
  double m_speed = 0.0;
  C3Point m_centre;
  double m_radius = 0.0;
  int32_t m_done = 0;
};
