// OdGeTol: the pair of tolerances every geometric comparison takes: equalVector for directions and
// scalars of vectors, equalPoint for distances between points.
#pragma once

#include <type_traits>

class OdGeTol {
 public:
  //! The kit's default for both (OdGeContext::gTol starts with it).
  static constexpr double kDefaultTolerance = 1e-10;

  //! kDefaultTolerance for both.
  constexpr OdGeTol() noexcept = default;
  constexpr explicit OdGeTol(double tolerance) noexcept : m_equalVector(tolerance), m_equalPoint(tolerance) {}
  constexpr OdGeTol(double vectorTolerance, double pointTolerance) noexcept
      : m_equalVector(vectorTolerance), m_equalPoint(pointTolerance) {}

  constexpr double equalVector() const noexcept { return m_equalVector; }
  constexpr double equalPoint() const noexcept { return m_equalPoint; }
  constexpr void setEqualVector(double tolerance) noexcept { m_equalVector = tolerance; }
  constexpr void setEqualPoint(double tolerance) noexcept { m_equalPoint = tolerance; }

  // Public and in this order: the geometry library's twin shares the layout and checks it with offsetof.
  double m_equalVector = kDefaultTolerance;
  double m_equalPoint = kDefaultTolerance;
};

static_assert(sizeof(OdGeTol) == 16 && std::is_standard_layout_v<OdGeTol> && std::is_trivially_copyable_v<OdGeTol>);
