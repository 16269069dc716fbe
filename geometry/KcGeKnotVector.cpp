// Knot vectors.
#include "geometry/KcGeKnotVector.h"

// Copies and extends a knot array together with its tolerance. The tolerance is only stored here
// and not applied, so append hands over each knot without comparing it with its neighbours,
// whether it is out of order or a duplicate.
KcGeKnotVector::KcGeKnotVector(const KcArray<double>& knots, double tolerance) : m_tolerance(tolerance) {
  m_knots = knots;
}

KcGeKnotVector::KcGeKnotVector(const KcGeKnotVector& other) : m_knots(other.m_knots), m_tolerance(other.m_tolerance) {}

KcGeKnotVector& KcGeKnotVector::operator=(const KcGeKnotVector& other) {
  if (this != &other) {
    m_knots = other.m_knots;
    m_tolerance = other.m_tolerance;
  }
  return *this;
}

KcGeKnotVector::~KcGeKnotVector() = default;

int32_t KcGeKnotVector::append(double knot) {
  m_knots.append(knot);
  return m_knots.length();
}
