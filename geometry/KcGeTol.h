// KcGeTol: the pair of tolerances of geometric comparisons, the vector tolerance first, then the
// point tolerance.
#pragma once

#include "geometry/KvGeExport.h"

class KVGE52_API KcGeTol {
 public:
  //! The default of both.
  static constexpr double kDefaultTolerance = 1e-11;

  //! kDefaultTolerance for both.
  constexpr KcGeTol() noexcept = default;
  //! Both tolerances set to `tolerance`.
  constexpr explicit KcGeTol(double tolerance) noexcept : m_equalVector(tolerance), m_equalPoint(tolerance) {}

  double equalVector() const noexcept { return m_equalVector; }
  double equalPoint() const noexcept { return m_equalPoint; }
  void setEqualVector(double tolerance) noexcept { m_equalVector = tolerance; }
  void setEqualPoint(double tolerance) noexcept { m_equalPoint = tolerance; }

 private:
  double m_equalVector = kDefaultTolerance;
  double m_equalPoint = kDefaultTolerance;
};
