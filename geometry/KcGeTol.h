// KcGeTol: the pair of tolerances of geometric comparisons, the vector tolerance first, then the
// point tolerance.
#pragma once

#include "geometry/KvGeExport.h"

class KVGE52_API KcGeTol {
 public:
  //! 1e-11 for both.
  constexpr KcGeTol() noexcept = default;
  //! Both tolerances set to `tolerance`.
  constexpr explicit KcGeTol(double tolerance) noexcept : m_equalVector(tolerance), m_equalPoint(tolerance) {}

  double equalVector() const noexcept { return m_equalVector; }
  double equalPoint() const noexcept { return m_equalPoint; }
  void setEqualVector(double tolerance) noexcept { m_equalVector = tolerance; }
  void setEqualPoint(double tolerance) noexcept { m_equalPoint = tolerance; }

 private:
  double m_equalVector = 1e-11;
  double m_equalPoint = 1e-11;
};
