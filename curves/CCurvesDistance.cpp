// Steps of the two-curve distance solver for every pair of local models.
#include "curves/CCurvesDistance.h"

#include <algorithm>
#include <cmath>

#include "curves/CGeoConstants.h"
#include "curves/CGeoStatus.h"

namespace {

constexpr double kCrossingMargin = 1e-6;  // circles closer to touching than this do not cross
constexpr double kNearCentre = 0.001;     // a point this close (relative to speed) to a centre: done

// Absolute angle about z between two directions.
double absoluteAngle(const C3Point& a, const C3Point& b) {
  return std::fabs(std::atan2(C3Point::crossDot(a, b, nullptr), a.dot(b)));
}

}  // namespace

CCurvesDistance::CCurvesDistance(const CCurve* first, const CCurve* second, double tolerance)
    : C2CurveSolver(first, second), m_squaredTolerance(tolerance * tolerance) {}

CCurvesDistance::~CCurvesDistance() = default;

int32_t CCurvesDistance::stepPointLine(int32_t i, int32_t j) {
  m_step[i] = 0.0;
  m_step[j] = (m_point[i] - m_point[j]).dot(m_tangent[j]) / m_speed[j];
  return kGeoOk;
}

int32_t CCurvesDistance::stepPointCircle(int32_t i, int32_t j) {
  m_step[0] = m_step[1] = 0.0;
  const C3Point toPoint = m_point[i] - m_centre[j];
  if (toPoint.length() < kNearCentre * std::max(m_speed[0], m_speed[1])) {
    m_done = 1;
    return kGeoOk;
  }
  // The circle's point nearest to the fixed point lies in the direction of the point from the centre.
  m_step[j] = rotationStep(j, toPoint);
  return kGeoOk;
}

int32_t CCurvesDistance::stepLineLine() {
  const C3Point v = m_point[1] - m_point[0];
  const double sine = C3Point::crossDot(m_tangent[0], m_tangent[1], nullptr);
  if (std::fabs(sine) <= kGeoParamTol) {
    // Parallel: each point moves half-way towards the other's foot.
    m_step[0] = v.dot(m_tangent[0]) / 2.0;
    m_step[1] = -v.dot(m_tangent[1]) / 2.0;
  } else {
    m_step[0] = C3Point::crossDot(v, m_tangent[1], nullptr) / sine;
    m_step[1] = C3Point::crossDot(v, m_tangent[0], nullptr) / sine;
  }
  m_step[0] /= m_speed[0];
  m_step[1] /= m_speed[1];
  return kGeoOk;
}

int32_t CCurvesDistance::stepLineCircle(int32_t i, int32_t j) {
  const double b = (m_point[i] - m_centre[j]).dot(m_tangent[i]);
  const C3Point foot = m_point[i] - m_tangent[i] * b;
  const C3Point footFromCentre = foot - m_centre[j];
  const double d2 = footFromCentre.dot(footFromCentre);
  const double r2 = m_radius[j] * m_radius[j];
  double offset = -b;
  if (r2 - kGeoParamTol > d2) {
    const double h = std::sqrt(r2 - d2);
    const C3Point current = m_point[j] - m_centre[j];
    const double before = absoluteAngle(foot - m_tangent[i] * h - m_centre[j], current);
    const double after = absoluteAngle(foot + m_tangent[i] * h - m_centre[j], current);
    offset = after < before ? -b + h : -b - h;
  }
  const C3Point target = m_point[i] + m_tangent[i] * offset;
  m_step[i] = offset != 0.0 ? offset / m_speed[i] : 0.0;
  m_step[j] = rotationStep(j, target - m_centre[j]);
  return kGeoOk;
}

int32_t CCurvesDistance::stepCircleCircle() {
  const C3Point between = m_centre[1] - m_centre[0];
  const double d = between.length();
  const double r1 = std::fabs(m_radius[0]);
  const double r2 = std::fabs(m_radius[1]);
  const double large = std::max(r1, r2);
  const double small = std::min(r1, r2);
  const double eps = (r1 + r2) * kGeoParamTol;
  m_step[0] = m_step[1] = 0.0;
  if (d < eps) {
    // Concentric: no direction to move in.
    m_done = 1;
    return kGeoOk;
  }
  C3Point target1;
  C3Point target2;
  if (d < r1 + r2 - kCrossingMargin && d > eps + (large - small)) {
    if (eps > 2.0 * d * large) {
      m_done = 1;
      return kGeoOk;
    }
    const double cosine = ((large - small) * (large + small) + d * d) / (2.0 * d * large);
    const double sine = std::sqrt(std::max(0.0, 1.0 - cosine * cosine));
    const int32_t big = r1 >= r2 ? 0 : 1;
    C3Point u = m_centre[1 - big] - m_centre[big];
    if (u.normalize() != kGeoOk) return kGeoZeroVector;
    C3Point across = u;
    across.turnAbout(nullptr);
    const C3Point base = m_centre[big] + u * (large * cosine);
    const C3Point minus = base - across * (large * sine);
    const C3Point plus = base + across * (large * sine);
    auto score = [this](const C3Point& x) {
      return (x - m_centre[0]).dot(m_point[0] - m_centre[0]) + (x - m_centre[1]).dot(m_point[1] - m_centre[1]);
    };
    const C3Point crossing = score(plus) > score(minus) ? plus : minus;
    target1 = crossing - m_centre[0];
    target2 = crossing - m_centre[1];
  } else if (d < r1 + r2 - kCrossingMargin) {
    // One circle inside the other: both turn towards the side where they come closest.
    target1 = target2 = std::fabs(m_radius[0]) > std::fabs(m_radius[1]) ? between : between.negated();
  } else {
    // Apart or touching from outside: each turns towards the other.
    target1 = between;
    target2 = between.negated();
  }
  m_step[0] = rotationStep(0, target1);
  m_step[1] = rotationStep(1, target2);
  return kGeoOk;
}

int32_t CCurvesDistance::isCloseEnough() {
  const C3Point d = m_point[0] - m_point[1];
  m_squaredDistance = d.dot(d);
  return m_squaredDistance <= m_squaredTolerance ? 1 : 0;
}
