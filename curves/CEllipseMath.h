// Closed forms on the ellipse x = a cos s, y = b sin s in its own frame: the angles at which a point's
// distance is stationary, and arc lengths by Carlson's symmetric elliptic integrals.
#pragma once

#include <cstdint>

// Up to this many angles come out of ellipseStationaryAngles.
constexpr int32_t kMaxEllipseStationary = 10;

// The angles s at which the distance from (x, y) to the ellipse is stationary: every local nearest
// point (at most two) and the local farthest points between them, polished by Newton steps on the
// angle. Near-degenerate positions (on or near an axis) add both feet of the axis' limiting case, so
// an angle may appear twice; the caller compares distances. a, b > 0. Returns the count written.
int32_t ellipseStationaryAngles(double a, double b, double x, double y, double* angles);

// Carlson's symmetric integrals of the first and second kind (x, y, z >= 0, at most one zero; z > 0 for
// RD), to about the spacing of doubles.
double carlsonRF(double x, double y, double z);
double carlsonRD(double x, double y, double z);

// The length of the ellipse between angles s1 <= s2 by the incomplete integral of the second kind.
// False where the difference of the two integrals would keep less than about 1e-13 of the result (a very
// short piece of a very flat ellipse) or an input is not finite; the caller then integrates.
bool ellipseArcLength(double a, double b, double s1, double s2, double* length);
