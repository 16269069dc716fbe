// Polyline handles: construction, copies and the data accessor. Offset and split are in
// KcGePolylineOffset.cpp.
#include "geometry/KcGePolyline2d.h"

#include "geometry/MyGePolyline2d.h"

#include <memory>

// Gives each polyline handle a heap-allocated adapter of its own, which holds the vertices and
// bulges and is deleted with the handle. The constructors that take data delegate to this one, so
// the adapter exists before they fill it.
KcGePolyline2d::KcGePolyline2d() : KcGeLinearEnt2d(KcGe::kPolyline2d), m_pPolyline(new MyGePolyline2d()) {}

KcGePolyline2d::KcGePolyline2d(const KcArray<KcGePoint2d>& points) : KcGePolyline2d() {
  m_pPolyline->m_vertices = points;
}

KcGePolyline2d::KcGePolyline2d(const KcGeKnotVector& bulges, const KcArray<KcGePoint2d>& points) : KcGePolyline2d() {
  m_pPolyline->m_vertices = points;
  // Both lists are stored as given; their lengths are not compared.
  m_pPolyline->m_bulges = bulges.getDoubleArray();
}

KcGePolyline2d::KcGePolyline2d(const KcGePolyline2d& other)
    : KcGeLinearEnt2d(other), m_pPolyline(new MyGePolyline2d(*other.m_pPolyline)) {}

KcGePolyline2d& KcGePolyline2d::operator=(const KcGePolyline2d& other) {
  if (this != &other) {
    KcGeLinearEnt2d::operator=(other);
    // The adapter object stays in place and only its contents are replaced.
    m_pPolyline->m_vertices = other.m_pPolyline->m_vertices;
    m_pPolyline->m_bulges = other.m_pPolyline->m_bulges;
  }
  return *this;
}

KcGePolyline2d::~KcGePolyline2d() { delete m_pPolyline; }

bool KcGePolyline2d::GetData(KcArray<KcGePoint2d>& points, KcArray<double>& bulges) const {
  // Whatever the caller's arrays held before is overwritten.
  points = m_pPolyline->m_vertices;
  bulges = m_pPolyline->m_bulges;
  return true;
}
