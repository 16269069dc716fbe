// XY-plane steps of the pull-back.
#include "curves/CXYPullBack.h"

#include <cmath>

#include "curves/CGeoConstants.h"
#include "curves/CGeoStatus.h"

// Replaces two steps of the pull-back so that z is left out: one turns the XY gap to the target
// into a parameter step, the other measures that gap and stores it in m_squaredDistance.
CXYPullBack::CXYPullBack(const CCurve* curve, const C3Point& target, double squaredTolerance)
    : CPullBack(curve, target, squaredTolerance) {}

CXYPullBack::~CXYPullBack() = default;

int32_t CXYPullBack::stepStraight() {
  const double tx = m_tangent.x;
  const double ty = m_tangent.y;
  const double planar = std::sqrt(tx * tx + ty * ty);
  if (planar <= kGeoPointTol) {
    m_step = 0.0;
    return kGeoOk;
  }
  // Tangent (0.6, 0, 0.8), speed 5 and a target 6 away in x give along = 3.6, then 3.6 / 0.6 /
  // (0.6 * 5) = 2.
  const double along = tx * (m_target.x - m_point.x) + ty * (m_target.y - m_point.y);
  // Distance along the unit XY tangent over the XY speed.
  m_step = along / planar / (planar * m_speed);
  return kGeoOk;
}

// A gap exactly equal to the tolerance is not close enough.
int32_t CXYPullBack::isCloseEnough() {
  const double dx = m_point.x - m_target.x;
  const double dy = m_point.y - m_target.y;
  m_squaredDistance = dx * dx + dy * dy;
  return m_squaredDistance < m_squaredTolerance ? 1 : 0;
}
