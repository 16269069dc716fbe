// Extents of polylines with bulges: each bulge segment is a circular arc whose coordinate extremes
// count, in the OCS plane of the polyline mapped to WCS.
#pragma once

#include "kit/OdGeExtents3d.h"
#include "kit/OdGePoint2d.h"
#include "kit/entities/OdDbEntityGeom_p.h"

#include <vector>

namespace kitent {

struct BulgeVertex {
  OdGePoint2d point;
  double bulge = 0.0;
};

//! Centre, radius and start/end parameters (counter-clockwise, t0 < t1) of the arc of a bulge segment
//! in its plane; false for a straight segment.
inline bool bulgeArc(const OdGePoint2d& p0, const OdGePoint2d& p1, double bulge, OdGePoint2d& centre, double& radius,
                     double& t0, double& t1) {
  const double chord = (p1 - p0).length();
  if (bulge == 0.0 || !(chord > 0.0) || !std::isfinite(bulge)) {
    return false;
  }
  const double theta = 4.0 * std::atan(bulge);  // signed included angle
  const OdGeVector2d along = (p1 - p0) / chord;
  const OdGeVector2d left(-along.y, along.x);
  const double offset = chord * (1.0 - bulge * bulge) / (4.0 * bulge);
  const OdGePoint2d mid(0.5 * (p0.x + p1.x), 0.5 * (p0.y + p1.y));
  centre = mid + left * offset;
  radius = (p0 - centre).length();
  const double a0 = std::atan2(p0.y - centre.y, p0.x - centre.x);
  if (theta > 0.0) {
    t0 = a0;
    t1 = a0 + theta;
  } else {
    t0 = a0 + theta;
    t1 = a0;
  }
  return true;
}

inline OdGeExtents3d bulgePolylineExtents(const std::vector<BulgeVertex>& vertices, bool closed,
                                          const OdGeVector3d& normal, double elevation) {
  OdGeExtents3d extents;
  const OdGeMatrix3d toWorld = OdGeMatrix3d::planeToWorld(normal);
  const OdGeVector3d x = toWorld * OdGeVector3d::kXAxis;
  const OdGeVector3d y = toWorld * OdGeVector3d::kYAxis;
  const std::size_t n = vertices.size();
  for (std::size_t i = 0; i < n; ++i) {
    extents.addPoint(toWorld * OdGePoint3d(vertices[i].point.x, vertices[i].point.y, elevation));
    if (i + 1 == n && !closed) {
      break;
    }
    const BulgeVertex& a = vertices[i];
    const BulgeVertex& b = vertices[(i + 1) % n];
    OdGePoint2d centre;
    double radius = 0.0, t0 = 0.0, t1 = 0.0;
    if (bulgeArc(a.point, b.point, a.bulge, centre, radius, t0, t1)) {
      addEllipseArcExtents(extents, toWorld * OdGePoint3d(centre.x, centre.y, elevation), x * radius, y * radius, t0,
                           t1);
    }
  }
  return extents;
}

}  // namespace kitent
