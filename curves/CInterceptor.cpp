// Crossings of a sampled path with a line, from sign changes of the signed distance.
#include "curves/CInterceptor.h"

#include <cmath>

#include "curves/CGeoConstants.h"
#include "curves/CGeoStatus.h"
#include "curves/CLine.h"

// Detects crossings from a sign change in the distance to the line, which is scaled by the
// direction's length. The constructor fixes the normal, offset and squared length. After that,
// step carries the last sample and its distance from call to call, so samples must arrive in path
// order.
CInterceptor::CInterceptor(const CCurve* line, const C3Point& start, const C3Point& direction, int32_t* status)
    : m_line(line),
      m_start(start),
      m_direction(direction),
      m_normal(C3Point(0.0, 0.0, 1.0).cross(direction)),
      m_offset(m_normal.dot(start)),
      m_squaredLength(direction.dot(direction)) {
  if (status != nullptr) *status = m_squaredLength < kGeoParamTol ? kGeoZeroVector : kGeoOk;
}

CInterceptor::CInterceptor(const CLine* line, int32_t* status)
    : CInterceptor(line, *line->originRef(), line->direction(), status) {}

CInterceptor::~CInterceptor() = default;

int32_t CInterceptor::step(const C3Point& point, double* lineParameter, double* weight) {
  const double d = m_normal.dot(point) - m_offset;
  int32_t crossed = 0;
  *lineParameter = 0.0;
  *weight = 0.0;
  // A sample exactly on the line makes the product 0, so neither the step onto it nor the step off
  // it reports a crossing.
  if (m_first == 0 && m_previousValue * d < 0.0 && m_squaredLength > 0.0) {
    const double a = std::fabs(m_previousValue);
    const double b = std::fabs(d);
    double w = 0.5;
    double complement = 0.5;
    if (a + b > kGeoParamTol) {
      // Each sample is weighted by the other's distance: -1 then 3 gives w = 0.75 for the nearer,
      // previous sample.
      w = b / (a + b);
      complement = a / (a + b);
    }
    const double projection = w * m_previous.dot(m_direction) + complement * point.dot(m_direction);
    *lineParameter = (projection - m_direction.dot(m_start)) / m_squaredLength;
    *weight = w;
    crossed = 1;
  }
  m_previous = point;
  m_previousValue = d;
  m_first = 0;
  return crossed;
}
