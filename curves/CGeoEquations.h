// Closed-form solver of the trigonometric equation behind line-arc intersections and arc tangents.
#pragma once

#include <cstdint>

// Solves a cos t + b sin t + c = 0. *count receives 0, 1 or 2; the roots go to *first and *second in
// that order (a tangential case gives one root). kGeoNotSupported when hypot(a, b) <= 1e-9, else kGeoOk.
int32_t solveCosSin(double a, double b, double c, int32_t* count, double* first, double* second);
