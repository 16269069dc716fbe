// One curve piece inside a path of the region engine: the curve, its box and the parameters at which it
// still has to be cut, with the object id of the drawing entity it came from.
#pragma once

#include <cstdint>

#include "curves/CExtents.h"
#include "curves/CGeoObject.h"
#include "curves/CRealArray.h"

class CCurve;

class CBooleanCurve : public CGeoObject {
 public:
  // Takes ownership of the curve; its box is inflated by the tolerance.
  CBooleanCurve(CCurve* curve, double tolerance, int32_t idLow, int32_t idHigh);
  CBooleanCurve(const CBooleanCurve&) = delete;
  CBooleanCurve& operator=(const CBooleanCurve&) = delete;
  ~CBooleanCurve() override;

  CCurve* curve() const { return m_curve; }
  // Hands the curve over: the piece forgets it.
  CCurve* releaseCurve();
  void setCurve(CCurve* curve) { m_curve = curve; }
  const CExtents& extents() const { return m_extents; }
  CRealArray& splits() { return m_splits; }
  int32_t idLow() const { return m_idLow; }
  int32_t idHigh() const { return m_idHigh; }

 private:
  CCurve* m_curve;
  CExtents m_extents;
  CRealArray m_splits;
  int32_t m_idLow;
  int32_t m_idHigh;
};
