// Roots in [0, 1] of a polynomial in Bernstein form, by Bezier clipping: the control polygon's convex hull
// meets the axis within an interval that holds every root, so the polynomial is clipped to that interval
// (de Casteljau) while it shrinks well, and halved where it does not (several roots), until each root is
// closed in. Used for the implicit equation of a line or a conic along a Bezier piece of a NURBS curve.
#pragma once

#include <cstdint>
#include <vector>

// The highest degree handled: twice the highest NURBS degree (a conic's equation along a piece).
constexpr int32_t kMaxBernsteinDegree = 18;

// Appends to *roots an approximation of each root of the polynomial with the degree + 1 coefficients
// (within about 1e-12 of the interval, in order; a double root may come once or twice, near roots may
// merge). Coefficients within `margin` of 0 count as 0, so a root at an end is kept, and a part whose
// coefficients all lie within it gives its middle once (a double root, an overlap). Each clip or halving
// spends one of *budget; with none left the intervals at hand give their middles. False for a degree
// outside 1 .. kMaxBernsteinDegree.
bool bernsteinRoots(const double* coefficients, int32_t degree, double margin, int32_t* budget,
                    std::vector<double>* roots);
