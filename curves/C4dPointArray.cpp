// The point-and-parameter receiver of tessellations.
#include "curves/C4dPointArray.h"

#include "curves/CGeoStatus.h"

// Appends each point and its parameter to two parallel arrays, where equal indices belong
// together; the parameter is appended only once its point is stored.
C4dPointArray::C4dPointArray() = default;

C4dPointArray::~C4dPointArray() = default;

int32_t C4dPointArray::addPoint(const C3Point& point, double param) {
  int32_t status = m_points.append(point);
  if (status == kGeoOk) status = m_params.append(param);
  return status;
}

int32_t C4dPointArray::skipsFirstPoint() const { return 1; }
