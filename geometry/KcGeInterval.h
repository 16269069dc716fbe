// KcGeInterval: a parameter range with its tolerance. The layout (tolerance, upper bound, lower bound,
// bounded above, bounded below) is the geometry kernel's, which fills it when a curve's range is asked.
#pragma once

#include "geometry/KvGeExport.h"

class KVGE52_API KcGeInterval {
 public:
  //! Tolerance = the equalPoint of KcGeContext::gTol, both bounds 0, both flags false.
  KcGeInterval() noexcept;
  KcGeInterval(const KcGeInterval& other) noexcept = default;
  //! Copies the whole record.
  KcGeInterval& operator=(const KcGeInterval& other) noexcept = default;

  //! Writes the two bounds and leaves the flags.
  KcGeInterval& set(double lower, double upper) noexcept {
    m_lower = lower;
    m_upper = upper;
    return *this;
  }
  double lowerBound() const noexcept { return m_lower; }
  double upperBound() const noexcept { return m_upper; }
  double tolerance() const noexcept { return m_tol; }
  bool isBoundedAbove() const noexcept { return m_boundedAbove != 0; }
  bool isBoundedBelow() const noexcept { return m_boundedBelow != 0; }
  //! Always false.
  bool isPeriodicallyOn(double period, double& value) const noexcept;

 private:
  double m_tol;
  double m_upper;
  double m_lower;
  unsigned char m_boundedAbove;
  unsigned char m_boundedBelow;
};
