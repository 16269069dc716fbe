// Receiver that keeps every tessellated point with its parameter (the coarse samples a closest-point
// search starts from).
#pragma once

#include <cstdint>

#include "curves/CCache.h"
#include "curves/CPointArray.h"
#include "curves/CRealArray.h"

class C4dPointArray : public CCache {
 public:
  C4dPointArray();
  ~C4dPointArray() override;
  int32_t addPoint(const C3Point& point, double param) override;
  int32_t skipsFirstPoint() const override;
  const CPointArray& points() const { return m_points; }
  const CRealArray& params() const { return m_params; }

 private:
  CPointArray m_points;
  CRealArray m_params;
};
