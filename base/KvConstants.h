// KvConst: pi and the tolerances the libraries above the base library share, as compile-time
// constants (header only). The base library exports the same values as data (KvBase::kPI,
// KvBase::kDblEpsilon in base/KvMath.h) for modules that read them at run time. A tolerance a single
// function chooses for itself stays a named constant beside that function.
#pragma once

#include <numbers>

namespace KvConst {

inline constexpr double kPi = std::numbers::pi;           //!< pi (3.141592653589793)
inline constexpr double kTwoPi = 2.0 * std::numbers::pi;  //!< one full turn in radians
inline constexpr double kHalfPi = std::numbers::pi / 2.0;
inline constexpr double kDegToRad = std::numbers::pi / 180.0;
inline constexpr double kRadToDeg = 180.0 / std::numbers::pi;

//! The base tolerance (KvBase::kDblEpsilon): a length, angle, bulge, parameter or factor within it of
//! zero counts as zero, two values within it of each other as equal.
inline constexpr double kZeroTol = 1e-10;
//! A vector, normal, height or determinant whose size is at most this has no direction or size.
inline constexpr double kTinyLength = 1e-11;
//! An extrusion direction whose x and y are within this of 0 (and z of 1) is the world's +Z: no object
//! coordinate system is needed.
inline constexpr double kNormalTol = 1e-6;
//! Knots of a knot vector closer than this are one knot.
inline constexpr double kKnotTol = 1e-9;
//! Tolerance of parameter intervals (bounds this close are equal).
inline constexpr double kIntervalTol = 1e-12;

}  // namespace KvConst
