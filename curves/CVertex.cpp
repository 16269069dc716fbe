// Homogeneous control vertices and their blending arithmetic.
#include "curves/CVertex.h"

#include <new>
#include <utility>

#include "curves/CGeoStatus.h"

// Keeps a run of doubles in one owned array and does the component-wise arithmetic on it.
// Allocation happens only in resize, which the constructor, assign and scaledCopy go through, so a
// failed allocation leaves a count of 0. The derived constructors test that count before they
// write their coordinates.
CVertex::CVertex(int32_t count, int32_t* status) {
  const int32_t s = resize(count);
  if (status != nullptr) *status = s;
}

// The count is exchanged for 0 because a plain copy of it would leave the source claiming
// components it no longer has.
CVertex::CVertex(CVertex&& other) noexcept
    : m_count(std::exchange(other.m_count, 0)), m_values(std::move(other.m_values)) {}

CVertex& CVertex::operator=(CVertex&& other) noexcept {
  m_count = std::exchange(other.m_count, 0);
  m_values = std::move(other.m_values);
  return *this;
}

CVertex::~CVertex() = default;

int32_t CVertex::resize(int32_t count) {
  // An equal count keeps the old values; only a changed count gives zeroed storage.
  if (count == m_count) return kGeoOk;
  // The old array goes before the new one is requested, so its values are lost if that request
  // fails.
  m_values.reset();
  m_count = 0;
  if (count <= 0) return kGeoOk;
  m_values.reset(new (std::nothrow) double[count]());
  if (!m_values) return kGeoOutOfMemory;
  m_count = count;
  return kGeoOk;
}

int32_t CVertex::assign(const CVertex& other) {
  if (this == &other) return kGeoOk;
  const int32_t status = resize(other.m_count);
  if (status != kGeoOk) return status;
  for (int32_t i = 0; i < m_count; ++i) m_values[i] = other.m_values[i];
  return kGeoOk;
}

int32_t CVertex::add(const CVertex& other) {
  if (other.m_count != m_count) return kGeoInvalidArgument;
  for (int32_t i = 0; i < m_count; ++i) m_values[i] += other.m_values[i];
  return kGeoOk;
}

// out may be this vertex itself: the counts then agree, nothing is reallocated and each product
// replaces its own factor.
int32_t CVertex::scaledCopy(double factor, CVertex* out) const {
  const int32_t status = out->resize(m_count);
  if (status != kGeoOk) return status;
  for (int32_t i = 0; i < m_count; ++i) out->m_values[i] = factor * m_values[i];
  return kGeoOk;
}

// The weight is not divided out: (2, 4, 6, 2) gives (2, 4, 6), not (1, 2, 3). Fewer than three
// components give the origin.
C3Point CVertex::point() const {
  if (m_count < 3) return C3Point(0.0, 0.0, 0.0);
  return C3Point(m_values[0], m_values[1], m_values[2]);
}

C3Vertex::C3Vertex(const C3Point& p, int32_t* status) : CVertex(3, status) {
  if (m_count != 3) return;
  m_values[0] = p.x;
  m_values[1] = p.y;
  m_values[2] = p.z;
}

C4Vertex::C4Vertex(const C3Point& weighted, double w, int32_t* status) : CVertex(4, status) {
  if (m_count != 4) return;
  m_values[0] = weighted.x;
  m_values[1] = weighted.y;
  m_values[2] = weighted.z;
  m_values[3] = w;
}
