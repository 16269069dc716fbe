// Shared helpers of the circular and elliptical arcs: the sample count rule and the tight box.
#pragma once

#include "kit/OdGeBoundBlock2d.h"
#include "kit/OdGePoint2d.h"
#include "kit/OdGeVector2d.h"

namespace kit::curves {

//! Segments for a sweep at radius r within chord deviation eps: ⌈sweep / (2·acos(1 − eps/r))⌉, or
//! ⌈sweep / (π/4)⌉ when eps <= 0 or eps >= r; at least 1.
int arcSampleSegments(double sweep, double radius, double eps);

//! The tight box of c + u·cos t + v·sin t over [from, to], from the curve library's arc extents.
OdGeBoundBlock2d ellipseArcBox(const OdGePoint2d& centre, const OdGeVector2d& u, const OdGeVector2d& v, double from,
                               double to);

}  // namespace kit::curves
