// The global closest point of a curve to a point, for curves without a closed form (NURBS, ellipses).
#pragma once

#include <cstdint>
#include <vector>

#include "curves/C3Point.h"

class CCurve;

// Cuts the curve at `cuts` (parameters within the curve's interval, in any order, its ends among them)
// and each piece further until it is flat within a thousandth of `size`; every piece whose chord,
// widened by its deviation, comes nearer than the best point so far is searched for its own minimum.
// So no basin of the distance is passed over, however the curve winds. Answers farther than 1e-6 in
// parameter from `excluded` only; kGeoNothingToDo when there is none.
int32_t findGlobalClosestPoint(const CCurve& curve, std::vector<double> cuts, double size, const C3Point& point,
                               double excluded, C3Point* closest, double* param, double* distance);
