// The interpolation behind KcGeNurbCurve2d::setFitData: a clamped cubic B-spline through points at
// chord-length parameters, with given or free end derivatives, solved as a banded system. Private.
#pragma once

#include "geometry/KcArray.h"
#include "geometry/KcGePoint3d.h"
#include "geometry/KcGeVector3d.h"

#include <cstdint>

namespace kvge {

struct CubicFit {
  KcArray<double> knots;  //!< control points + 4 values
  KcArray<KcGePoint3d> controlPoints;
};

//! 0 on success; 2100 for fewer than 2 usable points; the solver's status for a singular system.
int32_t interpolateCubic(const KcArray<KcGePoint3d>& points, bool closed, double tolerance,
                         const KcGeVector3d& startTangent, const KcGeVector3d& endTangent, CubicFit* fit);

}  // namespace kvge
