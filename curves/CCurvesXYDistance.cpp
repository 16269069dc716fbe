// XY measure of the two-curve distance solver.
#include "curves/CCurvesXYDistance.h"

CCurvesXYDistance::CCurvesXYDistance(const CCurve* first, const CCurve* second, double tolerance)
    : CCurvesDistance(first, second, tolerance) {}

CCurvesXYDistance::~CCurvesXYDistance() = default;

// Height is ignored: points (0, 0, 0) and (0, 0, 5) measure 0 here, but 25 in the base class.
int32_t CCurvesXYDistance::isCloseEnough() {
  const double dx = m_point[0].x - m_point[1].x;
  const double dy = m_point[0].y - m_point[1].y;
  m_squaredDistance = dx * dx + dy * dy;
  // With a zero tolerance this never succeeds, even for coincident points, which the base's <=
  // accepts.
  return m_squaredDistance < m_squaredTolerance ? 1 : 0;
}
