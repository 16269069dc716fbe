// The one-curve iteration and the local circle/line/point model of a curve.
#include "curves/C1CurveSolver.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "curves/CCurve.h"
#include "curves/CGeoConstants.h"
#include "curves/CGeoStatus.h"

namespace {
constexpr double kStraightTurn = 0.001;  // |curvature * speed| at or below this: locally straight
constexpr double kStepFloor = 1e-15;     // relative step that counts as converged
constexpr double kRoundingUlps = 16.0;   // a move this many roundings of the coordinates is noise
}  // namespace

C1CurveSolver::C1CurveSolver(const CCurve* curve) : m_curve(curve) {}

C1CurveSolver::~C1CurveSolver() = default;

int32_t C1CurveSolver::stepStraight() {
  m_step = 0.0;
  return kGeoNothingToDo;
}

int32_t C1CurveSolver::stepCircular() {
  m_step = 0.0;
  return kGeoNothingToDo;
}

int32_t C1CurveSolver::isCloseEnough() { return 0; }

int32_t C1CurveSolver::evaluateLocal(const CCurve& curve, double t, C3Point* point, C3Point* tangent, double* speed,
                                     C3Point* centre, double* radius) {
  double curvature = 0.0;
  const int32_t status = curve.evaluateCurvature(t, point, tangent, &curvature, speed, nullptr);
  if (status != kGeoOk) return status;
  if (std::fabs(curvature * *speed) <= kStraightTurn) {
    if (*speed < kGeoParamTol) {
      *radius = 0.0;
      *speed = 0.0;
    } else {
      *radius = kGeoInfinity;
    }
  } else {
    *radius = 1.0 / curvature;
    if (std::fabs(*radius) * kStraightTurn >= std::fabs(*speed)) {
      *radius = 0.0;
      *speed = 0.0;
    } else {
      C3Point normal = *tangent;
      normal.turnAbout(nullptr);
      *centre = *point + normal * *radius;
    }
  }
  if (*radius == 0.0) *centre = *point;
  return kGeoOk;
}

bool C1CurveSolver::isFinalStep(double step, double t, double speed, const C3Point& point) {
  if (std::fabs(step) <= kStepFloor * std::max(1.0, std::fabs(t))) return true;
  const double size = std::max({1.0, std::fabs(point.x), std::fabs(point.y), std::fabs(point.z)});
  return std::fabs(step) * speed <= kRoundingUlps * DBL_EPSILON * size;
}

int32_t C1CurveSolver::solve(double start) {
  const double period = m_curve->period();
  const double maxStep = period != 0.0 ? std::fabs(period) : 100.0 * (m_curve->endParam() - m_curve->startParam());
  m_t = start;
  m_step = 0.0;
  m_done = 0;
  int32_t status = kGeoNothingToDo;
  for (int32_t pass = 0; pass < kMaxPasses; ++pass) {
    const int32_t evaluated = evaluateLocal(*m_curve, m_t, &m_point, &m_tangent, &m_speed, &m_centre, &m_radius);
    if (evaluated != kGeoOk) {
      status = evaluated;
      break;
    }
    if (isCloseEnough() != 0) {
      status = kGeoOk;
      break;
    }
    if (m_radius == 0.0) break;  // a degenerate point gives no direction to move in
    const int32_t stepped = m_radius == kGeoInfinity ? stepStraight() : stepCircular();
    if (stepped != kGeoOk) {
      status = stepped;
      break;
    }
    if (m_done != 0) {
      status = kGeoOk;
      break;
    }
    if (std::fabs(m_step) > maxStep) break;
    m_t += m_step;
    if (isFinalStep(m_step, m_t, m_speed, m_point)) {
      status = kGeoOk;
      break;
    }
  }
  if (m_curve->normalizeParam(&m_t) == 0) return kGeoNothingToDo;
  if (status != kGeoOk) return status;
  // The last step was applied after the last evaluation: bring the point (and the subclass's measure)
  // up to the result parameter.
  status = evaluateLocal(*m_curve, m_t, &m_point, &m_tangent, &m_speed, &m_centre, &m_radius);
  if (status != kGeoOk) return status;
  isCloseEnough();
  return kGeoOk;
}
