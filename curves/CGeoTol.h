// The curve library's process-wide tolerance (1e-10), used to snap parameters onto their ends.
#pragma once

class CGeoTol {
 public:
  //! The tolerance the instance has (parameters within it of an end snap onto that end).
  static constexpr double kDefault = 1e-10;

  constexpr CGeoTol() = default;

  double tolerance() const { return m_tolerance; }

  // The one instance, alive from library load to unload.
  static const CGeoTol& get();
  // -tol <= a - b <= tol on the computed difference (so 1 and 1 + 1e-10 already differ).
  static bool isEqual(double a, double b);

 private:
  double m_tolerance = kDefault;
};
