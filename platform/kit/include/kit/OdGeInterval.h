// OdGeInterval: a parameter range, bounded or not on either side. The layout {tolerance, upper bound,
// lower bound, bounded above, bounded below} is shared with the geometry library's twin, which curves fill.
#pragma once

#include "kit/KitExport.h"
#include "kit/OdGeContext.h"

#include <type_traits>

class KVKITCORE_API OdGeInterval {
 public:
  //! Unbounded on both sides; tolerance = OdGeContext::gTol.equalPoint().
  OdGeInterval() noexcept;
  //! Bounded on both sides ([min(a, b), max(a, b)]).
  OdGeInterval(double lower, double upper, double tol = OdGeContext::gTol.equalPoint()) noexcept;
  //! Bounded on one side: `boundedBelow` true gives [bound, +∞), false gives (−∞, bound].
  OdGeInterval(bool boundedBelow, double bound, double tol = OdGeContext::gTol.equalPoint()) noexcept;

  double lowerBound() const noexcept { return m_lower; }
  double upperBound() const noexcept { return m_upper; }
  void getBounds(double& lower, double& upper) const noexcept {
    lower = m_lower;
    upper = m_upper;
  }
  double tolerance() const noexcept { return m_tol; }
  bool isBoundedAbove() const noexcept { return m_boundedAbove; }
  bool isBoundedBelow() const noexcept { return m_boundedBelow; }
  bool isBounded() const noexcept { return m_boundedAbove && m_boundedBelow; }
  bool isUnBounded() const noexcept { return !m_boundedAbove && !m_boundedBelow; }
  //! upper − lower when bounded; -1 otherwise (an unbounded length).
  double length() const noexcept;
  //! Inside, the bounds widened by the tolerance.
  bool contains(double value) const noexcept;

  //! Both bounds (ordered) and both flags set.
  OdGeInterval& set(double lower, double upper) noexcept;
  OdGeInterval& setUpper(double upper) noexcept;
  OdGeInterval& setLower(double lower) noexcept;
  //! Unbounded on both sides.
  OdGeInterval& set() noexcept;
  OdGeInterval& setTolerance(double tol) noexcept {
    m_tol = tol;
    return *this;
  }

  // Public, in this order: the geometry library's twin shares the layout and checks it with offsetof.
  double m_tol;
  double m_upper;
  double m_lower;
  bool m_boundedAbove;
  bool m_boundedBelow;
};

static_assert(sizeof(OdGeInterval) == 32 && std::is_standard_layout_v<OdGeInterval> &&
              std::is_trivially_copyable_v<OdGeInterval>);
