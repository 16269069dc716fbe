// The kernel's geometric members of KvT: bulge arcs, point-in-polygon, rotated boxes and the
// clean-up of dispersed curve ends.
#pragma once

#include "kernel/core/KvKernelExport.h"

#include "geometry/KcArray.h"
#include "geometry/KcGePoint2d.h"
#include "geometry/KcGePoint3d.h"

#include <vector>

namespace KvT {

//! The bulge (tan of a quarter of the included angle, positive counter-clockwise) of the arc from
//! `start` through `mid` to `end`. False, `bulge` untouched, when two points coincide (1e-10) or the
//! three are collinear.
KVKERNEL52_API bool GetArcBulge(const KcGePoint2d& start, const KcGePoint2d& mid, const KcGePoint2d& end,
                                double& bulge);
//! The same on the XY projections; `bulge` is written only on success.
KVKERNEL52_API bool GetArcBulge(const KcGePoint3d& start, const KcGePoint3d& mid, const KcGePoint3d& end,
                                double& bulge);
//! The middle point of the bulge arc from `start` to `end`; the chord's middle for |bulge| < 1e-10.
KVKERNEL52_API KcGePoint2d GetAtArcCenPt(const KcGePoint2d& start, const KcGePoint2d& end, double bulge);
//! As above, with the z of `start`.
KVKERNEL52_API KcGePoint3d GetAtArcCenPt(const KcGePoint3d& start, const KcGePoint3d& end, double bulge);
//! Even-odd test of (x, y) against the implicitly closed polygon; a point within 1e-10 of an edge is
//! inside; fewer than 3 points: false.
KVKERNEL52_API bool PointInPolyline(const std::vector<KcGePoint2d>& polygon, double x, double y);
KVKERNEL52_API bool PointInPolyline(const KcArray<KcGePoint2d>& polygon, double x, double y);
//! The size of the axis-aligned box of a w x h rectangle turned by `angle` (radians).
KVKERNEL52_API void CalcRotationRect(double w, double h, double angle, double& outW, double& outH);
//! Among the 4 points starting at `index`, removes each point within 1e-10 of the point before it.
KVKERNEL52_API void ProcNurbCurveDispersePoint(KcArray<KcGePoint2d>& points, int index);

}  // namespace KvT
