// Curve pieces of the region engine.
#include "curves/regions/CBooleanCurve.h"

#include "curves/CCurve.h"

// The box is computed here once; setCurve replaces the pointer without deleting the old curve or
// refreshing the box.
CBooleanCurve::CBooleanCurve(CCurve* curve, double tolerance, int32_t idLow, int32_t idHigh)
    : m_curve(curve), m_idLow(idLow), m_idHigh(idHigh) {
  if (m_curve != nullptr) m_curve->addToExtents(1, 0, &m_extents, nullptr);
  m_extents.inflate(tolerance);
}

CBooleanCurve::~CBooleanCurve() { delete m_curve; }

CCurve* CBooleanCurve::releaseCurve() {
  CCurve* curve = m_curve;
  // Null makes the destructor's delete a no-op.
  m_curve = nullptr;
  return curve;
}
