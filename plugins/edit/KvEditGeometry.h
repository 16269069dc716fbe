// Small plane geometry shared by the drawing commands: angles measured counter-clockwise from the X
// axis about Z, turns about a point, and the arc through three points.
#pragma once

#include "plugins/edit/KvEdit52Export.h"

#include "geometry/KcGePoint3d.h"
#include "geometry/KcGeVector3d.h"

class KcDbArc;

namespace KvEditGeometry {

//! The angle of `v` from the X axis, counter-clockwise about Z, in [0, 2π).
KVEDIT52_API double AngleOf(const KcGeVector3d& v);
//! The counter-clockwise angle from `from` to `to` about Z, in [0, 2π).
KVEDIT52_API double AngleFromTo(const KcGeVector3d& from, const KcGeVector3d& to);
KVEDIT52_API KcGeVector3d Turned(const KcGeVector3d& v, double angle);
KVEDIT52_API KcGePoint3d TurnedAbout(const KcGePoint3d& p, double angle, const KcGePoint3d& about);
//! The point with z 0.
KVEDIT52_API KcGePoint3d Flat(const KcGePoint3d& p);

//! The arc (z 0) from p1 through p2 to p3, counter-clockwise as the plane sees it; null when two
//! points coincide, the slopes from p1 to p2 and to p3 agree, or the three points lie on one line.
KVEDIT52_API KcDbArc* ArcThrough(const KcGePoint3d& p1, const KcGePoint3d& p2, const KcGePoint3d& p3);
//! The centre and radius of the circle through the three points, refused as ArcThrough refuses them.
KVEDIT52_API bool CircleThrough(const KcGePoint3d& p1, const KcGePoint3d& p2, const KcGePoint3d& p3,
                                KcGePoint3d& centre, double& radius);

}  // namespace KvEditGeometry
