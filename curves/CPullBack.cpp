// Nearest-point steps of the one-curve solver.
#include "curves/CPullBack.h"

#include <cmath>

#include "curves/CGeoConstants.h"
#include "curves/CGeoStatus.h"

// Supplies the two kinds of step and the stop test for a nearest-point solve. Each step reads the
// current point and leaves in m_step a change of parameter: a distance along the tangent or the
// arc, divided by m_speed.
CPullBack::CPullBack(const CCurve* curve, const C3Point& target, double squaredTolerance)
    : C1CurveSolver(curve), m_target(target), m_squaredTolerance(squaredTolerance) {}

CPullBack::~CPullBack() = default;

int32_t CPullBack::stepStraight() {
  m_step = (m_target - m_point).dot(m_tangent) / m_speed;
  return kGeoOk;
}

int32_t CPullBack::stepCircular() {
  const C3Point from = m_point - m_centre;
  const C3Point to = m_target - m_centre;
  const double sine = C3Point::crossDot(from, to, nullptr);
  const double cosine = from.dot(to);
  if (std::fabs(sine) <= kGeoParamTol && std::fabs(cosine) <= kGeoParamTol) {
    // The target sits at the centre: every point of the circle is equally near.
    m_done = 1;
    m_step = 0.0;
    return kGeoOk;
  }
  // Radius times signed turn is an arc length. With radius 2, a quarter turn and speed 4 the step
  // is about 0.785.
  m_step = m_radius * std::atan2(sine, cosine) / m_speed;
  return kGeoOk;
}

int32_t CPullBack::isCloseEnough() {
  const C3Point d = m_point - m_target;
  m_squaredDistance = d.dot(d);
  return m_squaredDistance < m_squaredTolerance ? 1 : 0;
}
