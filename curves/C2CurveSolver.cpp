// The two-curve iteration, its choice of step by the two local models, and the tangency test.
#include "curves/C2CurveSolver.h"

#include <algorithm>
#include <cmath>

#include "curves/C1CurveSolver.h"
#include "curves/CCurve.h"
#include "curves/CGeoConstants.h"
#include "curves/CGeoStatus.h"

namespace {

constexpr double kParallelLines = 5e-6;
constexpr double kSameRadius = 1e-4;

enum class Model { kPoint, kLine, kCircle };

Model modelOf(double radius) {
  if (radius == 0.0) return Model::kPoint;
  if (radius == kGeoInfinity) return Model::kLine;
  return Model::kCircle;
}

double maxStepOf(const CCurve& curve) {
  const double period = curve.period();
  return period != 0.0 ? std::fabs(period) : 100.0 * (curve.endParam() - curve.startParam());
}

}  // namespace

C2CurveSolver::C2CurveSolver(const CCurve* first, const CCurve* second) : m_curve{first, second} {}

C2CurveSolver::~C2CurveSolver() = default;

int32_t C2CurveSolver::stepPointLine(int32_t, int32_t) {
  m_step[0] = m_step[1] = 0.0;
  return kGeoNothingToDo;
}

int32_t C2CurveSolver::stepPointCircle(int32_t, int32_t) {
  m_step[0] = m_step[1] = 0.0;
  return kGeoNothingToDo;
}

int32_t C2CurveSolver::stepLineLine() {
  m_step[0] = m_step[1] = 0.0;
  return kGeoNothingToDo;
}

int32_t C2CurveSolver::stepLineCircle(int32_t, int32_t) {
  m_step[0] = m_step[1] = 0.0;
  return kGeoNothingToDo;
}

int32_t C2CurveSolver::stepCircleCircle() {
  m_step[0] = m_step[1] = 0.0;
  return kGeoNothingToDo;
}

int32_t C2CurveSolver::isCloseEnough() { return 0; }

double C2CurveSolver::rotationStep(int32_t i, const C3Point& direction) const {
  const C3Point from = m_point[i] - m_centre[i];
  const double angle = std::atan2(C3Point::crossDot(from, direction, nullptr), from.dot(direction));
  return angle * m_radius[i] / m_speed[i];
}

int32_t C2CurveSolver::evaluateBoth() {
  for (int32_t i = 0; i < 2; ++i) {
    const int32_t status = C1CurveSolver::evaluateLocal(*m_curve[i], m_t[i], &m_point[i], &m_tangent[i], &m_speed[i],
                                                        &m_centre[i], &m_radius[i]);
    if (status != kGeoOk) return status;
  }
  return kGeoOk;
}

int32_t C2CurveSolver::solve(double start1, double start2) {
  const double maxStep[2] = {maxStepOf(*m_curve[0]), maxStepOf(*m_curve[1])};
  m_t[0] = start1;
  m_t[1] = start2;
  m_step[0] = m_step[1] = 0.0;
  m_done = 0;
  int32_t status = kGeoNothingToDo;
  for (int32_t pass = 0; pass < kMaxPasses; ++pass) {
    const int32_t evaluated = evaluateBoth();
    if (evaluated != kGeoOk) {
      status = evaluated;
      break;
    }
    if (isCloseEnough() != 0) {
      status = kGeoOk;
      break;
    }
    const Model first = modelOf(m_radius[0]);
    const Model second = modelOf(m_radius[1]);
    int32_t stepped = kGeoOk;
    if (first == Model::kPoint && second == Model::kPoint) break;
    if (first == Model::kPoint) {
      stepped = second == Model::kLine ? stepPointLine(0, 1) : stepPointCircle(0, 1);
    } else if (second == Model::kPoint) {
      stepped = first == Model::kLine ? stepPointLine(1, 0) : stepPointCircle(1, 0);
    } else if (first == Model::kLine && second == Model::kLine) {
      stepped = stepLineLine();
    } else if (first == Model::kCircle && second == Model::kCircle) {
      stepped = stepCircleCircle();
    } else if (first == Model::kLine) {
      stepped = stepLineCircle(0, 1);
    } else {
      stepped = stepLineCircle(1, 0);
    }
    if (stepped != kGeoOk) {
      status = stepped;
      break;
    }
    if (m_done != 0) {
      status = kGeoOk;
      break;
    }
    if (std::fabs(m_step[0]) > maxStep[0] || std::fabs(m_step[1]) > maxStep[1]) break;
    m_t[0] += m_step[0];
    m_t[1] += m_step[1];
    if (C1CurveSolver::isFinalStep(m_step[0], m_t[0], m_speed[0], m_point[0]) &&
        C1CurveSolver::isFinalStep(m_step[1], m_t[1], m_speed[1], m_point[1])) {
      status = kGeoOk;
      break;
    }
  }
  if (m_curve[0]->normalizeParam(&m_t[0]) == 0 || m_curve[1]->normalizeParam(&m_t[1]) == 0) {
    return kGeoNothingToDo;
  }
  if (status != kGeoOk) return status;
  // The last steps were applied after the last evaluation: measure at the result parameters.
  status = evaluateBoth();
  if (status != kGeoOk) return status;
  isCloseEnough();
  return kGeoOk;
}

int32_t C2CurveSolver::isTangent() {
  if (m_done != 0) return 1;
  if (evaluateBoth() != kGeoOk) return m_done;
  const double r1 = m_radius[0];
  const double r2 = m_radius[1];
  int32_t tangent = 0;
  if (r1 == 0.0 && r2 == 0.0) {
    tangent = 1;
  } else if (r1 == kGeoInfinity && r2 == kGeoInfinity) {
    const double sine = C3Point::crossDot(m_tangent[0], m_tangent[1], nullptr);
    tangent = std::fabs(sine) <= kParallelLines && m_tangent[0].dot(m_tangent[1]) > 0.0 ? 1 : 0;
  } else if (r1 == 0.0 || r2 == 0.0 || r2 == kGeoInfinity) {
    tangent = 0;
  } else {
    // The same osculating circle: equal radii at a point where the curves run parallel. Equal radii
    // alone would take two equal circles that cross for a touch.
    const bool parallel = std::fabs(C3Point::crossDot(m_tangent[0], m_tangent[1], nullptr)) <= kParallelLines;
    tangent = parallel && std::fabs(r1 - r2) <= std::max(std::fabs(r1), std::fabs(r2)) * kSameRadius ? 1 : 0;
  }
  m_done = tangent;
  return tangent;
}
