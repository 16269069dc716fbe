// Homogeneous control vertices built from, and written back to, a curve's points and weights.
#include "curves/CControlVertices.h"

#include <new>
#include <utility>

#include "curves/CControlPoints.h"
#include "curves/CGeoStatus.h"
#include "curves/CRealArray.h"

// Keeps control points in homogeneous form so that rational and non-rational curves can be blended
// by the same linear arithmetic. Constructors size the array through allocate, fill it while the
// status stays good, and call allocate(0) on failure so no half-filled array remains. allocate
// sets m_count only once the memory is there, which keeps the count and the array in step.
int32_t CControlVertices::allocate(int32_t count) {
  m_vertices.reset();
  m_count = 0;
  if (count <= 0) return kGeoOk;
  m_vertices.reset(new (std::nothrow) CVertex[count]);
  if (!m_vertices) return kGeoOutOfMemory;
  m_count = count;
  return kGeoOk;
}

CControlVertices::CControlVertices(const CControlPoints& points, const CRealArray* weights, int32_t* status) {
  // Weights whose count differs from the points' are ignored, and the vertices then have three
  // components.
  const bool rational = weights != nullptr && weights->count() == points.count();
  int32_t s = allocate(points.count());
  for (int32_t i = 0; s == kGeoOk && i < m_count; ++i) {
    if (rational)
      m_vertices[i] = C4Vertex(points[i], (*weights)[i], &s);
    else
      m_vertices[i] = C3Vertex(points[i], &s);
  }
  if (s != kGeoOk) allocate(0);
  *status = s;
}

CControlVertices::CControlVertices(int32_t count, bool rational, int32_t* status) {
  int32_t s = allocate(count);
  for (int32_t i = 0; s == kGeoOk && i < m_count; ++i) m_vertices[i] = CVertex(rational ? 4 : 3, &s);
  if (s != kGeoOk) allocate(0);
  *status = s;
}

CControlVertices::CControlVertices(const CControlVertices& other, int32_t* status) {
  int32_t s = allocate(other.m_count);
  for (int32_t i = 0; s == kGeoOk && i < m_count; ++i) s = m_vertices[i].assign(other.m_vertices[i]);
  if (s != kGeoOk) allocate(0);
  *status = s;
}

CControlVertices::CControlVertices(CControlVertices&& other) noexcept
    : m_count(std::exchange(other.m_count, 0)), m_vertices(std::move(other.m_vertices)) {}

CControlVertices& CControlVertices::operator=(CControlVertices&& other) noexcept {
  m_count = std::exchange(other.m_count, 0);
  m_vertices = std::move(other.m_vertices);
  return *this;
}

CControlVertices::~CControlVertices() = default;

int32_t CControlVertices::blend(const CVertex& a, const CVertex& b, double alpha, CVertex* target) {
  // target is written before b is read, so it must not be the same vertex as b. With alpha 0.25,
  // (0, 0, 0, 1) and (30, 0, 0, 3) blend to (7.5, 0, 0, 1.5), the point x = 5 with weight 1.5.
  int32_t status = a.scaledCopy(1.0 - alpha, target);
  if (status != kGeoOk) return status;
  CVertex part;
  status = b.scaledCopy(alpha, &part);
  if (status != kGeoOk) return status;
  return target->add(part);
}

void CControlVertices::storeInto(int32_t from, CControlPoints* points, CRealArray* weights) const {
  for (int32_t i = 0; i < points->count(); ++i) {
    // The index wraps: with 5 vertices and from = 3, four points receive vertices 3, 4, 0, 1. At
    // least one vertex must exist, since wrapping divides by the count.
    const CVertex& v = at(from + i);
    (*points)[i] = v.point();
    if (weights != nullptr && i < weights->count()) weights->setAt(i, v.weight());
  }
}
