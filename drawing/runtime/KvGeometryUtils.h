// Small plane-geometry calculations of the Kv namespace: distance, direction angle, the arc
// through three points and its bulge.
#pragma once

#include "drawing/runtime/KvArx52Export.h"

#include "geometry/KcGePoint2d.h"
#include "geometry/KcGePoint3d.h"

namespace Kv {

//! The 3D distance between the points.
KVARX52_API double kcutDistance(const KcGePoint3d& from, const KcGePoint3d& to);
KVARX52_API double kcutDistance(const double from[3], const double to[3]);
//! The angle in [0, 2π) of the direction from `from` to `to`, both projected onto the XY plane.
KVARX52_API double kcutAngle(const KcGePoint3d& from, const KcGePoint3d& to);
KVARX52_API double kcutAngle(const double from[3], const double to[3]);
//! The circular arc from `start` through `second` to `end` (projected onto the XY plane): its
//! centre (z = 0), radius and counter-clockwise start and end angles from the X axis.
KVARX52_API void kcutCalcArc(const KcGePoint3d& start, const KcGePoint3d& second, const KcGePoint3d& end,
                             KcGePoint3d& center, double& radius, double& startAngle, double& endAngle);
//! The bulge of the arc from `start` through `middle` to `end`; false (bulge untouched) when the
//! points do not make an arc.
KVARX52_API bool kcutCalcBulge(const KcGePoint2d& start, const KcGePoint2d& middle, const KcGePoint2d& end,
                               double& bulge);

}  // namespace Kv
