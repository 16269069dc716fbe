// Homogeneous control vertices for knot refinement: a short run of doubles that is blended component-
// wise, so a weighted point (x, y, z, w) and a plain point (x, y, z) go through the same arithmetic.
#pragma once

#include <cstdint>
#include <memory>

#include "curves/C3Point.h"

class CVertex {
 public:
  // An empty vertex allocates nothing.
  CVertex() = default;
  // count zeros; *status (optional) kGeoOutOfMemory when memory runs out (the vertex is then empty).
  CVertex(int32_t count, int32_t* status);
  CVertex(CVertex&& other) noexcept;
  CVertex& operator=(CVertex&& other) noexcept;
  CVertex(const CVertex&) = delete;
  ~CVertex();

  // Copy-assign: the storage is reallocated only when the counts differ. kGeoOk or kGeoOutOfMemory (this left empty).
  int32_t assign(const CVertex& other);
  // Component-wise sum; the counts must agree (kGeoInvalidArgument otherwise).
  int32_t add(const CVertex& other);
  // out = factor * this, reallocating out as assign does.
  int32_t scaledCopy(double factor, CVertex* out) const;

  int32_t count() const { return m_count; }
  double operator[](int32_t i) const { return m_values[i]; }
  double& operator[](int32_t i) { return m_values[i]; }
  C3Point point() const;
  // The fourth component of a weighted vertex, 1 for a plain point.
  double weight() const { return m_count >= 4 ? m_values[3] : 1.0; }

 protected:
  int32_t resize(int32_t count);

  int32_t m_count = 0;
  std::unique_ptr<double[]> m_values;
};

// A plain control point (x, y, z).
class C3Vertex : public CVertex {
 public:
  C3Vertex(const C3Point& p, int32_t* status);
};

// A weighted control point (x, y, z, w); x, y, z are already multiplied by w.
class C4Vertex : public CVertex {
 public:
  C4Vertex(const C3Point& weighted, double w, int32_t* status);
};
