// The control points of a NURBS curve as homogeneous vertices (C3Vertex for a non-rational curve,
// C4Vertex with the weight for a rational one): the form knot refinement blends.
#pragma once

#include <cstdint>
#include <memory>

#include "curves/CVertex.h"

class CControlPoints;
class CRealArray;

class CControlVertices {
 public:
  CControlVertices() = default;
  // One vertex per stored control point; with weights each is (w P, w). *status kGeoOk or kGeoOutOfMemory.
  CControlVertices(const CControlPoints& points, const CRealArray* weights, int32_t* status);
  // count zero vertices of 4 components when rational, else 3. *status kGeoOk or kGeoOutOfMemory.
  CControlVertices(int32_t count, bool rational, int32_t* status);
  // Deep copy; *status kGeoOk or kGeoOutOfMemory (this left empty).
  CControlVertices(const CControlVertices& other, int32_t* status);
  // Takes over the other's array.
  CControlVertices(CControlVertices&& other) noexcept;
  CControlVertices& operator=(CControlVertices&& other) noexcept;
  ~CControlVertices();

  int32_t count() const { return m_count; }
  bool isRational() const { return m_count > 0 && m_vertices[0].count() == 4; }
  // Vertex at an index wrapped into 0..count-1, as control-point indices wrap on periodic curves.
  const CVertex& at(int32_t i) const { return m_vertices[wrap(i)]; }
  CVertex& at(int32_t i) { return m_vertices[wrap(i)]; }
  // target = (1 - alpha) * a + alpha * b; 0 or 2.
  static int32_t blend(const CVertex& a, const CVertex& b, double alpha, CVertex* target);
  // Writes vertex from + i to points[i] (and weights[i]) for i < the arrays' count.
  void storeInto(int32_t from, CControlPoints* points, CRealArray* weights) const;

 private:
  int32_t wrap(int32_t i) const {
    const int32_t k = i % m_count;
    return k < 0 ? k + m_count : k;
  }
  int32_t allocate(int32_t count);

  int32_t m_count = 0;
  std::unique_ptr<CVertex[]> m_vertices;
};
