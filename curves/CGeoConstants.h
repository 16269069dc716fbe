// Numeric constants shared by the curve library. Pi is deliberately the rounded 13-digit value the
// library has always used, so angles computed here agree with stored drawings to the last bit; the
// mathematics that needs pi itself (elliptic integrals, Chebyshev nodes, full turns of arcs measured
// exactly) uses kGeoExactPi.
#pragma once

#include <numbers>

constexpr double kGeoPi = 3.1415926535898;
constexpr double kGeoTwoPi = 6.2831853071796;
constexpr double kGeoThreeHalfPi = 1.5 * kGeoPi;
constexpr double kGeoExactPi = std::numbers::pi;
constexpr double kGeoInfinity = 1e30;  // unbounded parameters and radii
constexpr double kGeoParamTol = 1e-9;  // parameters, lengths, pivots
constexpr double kGeoPointTol = 1e-6;  // geometric coincidence and closure
constexpr double kGeoMaxDouble = 1.7976931348623157e308;
