// Sample counts and tight boxes of arcs; the box comes from the curve library's arc extents.
#include "kit/curves/OdGeArcBox_p.h"

#include "curves/C3Point.h"
#include "curves/CEllipArc.h"
#include "curves/CExtents.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kit::curves {

namespace {
// Enough segments for a full turn at a deviation of 1e-16 of the radius; beyond it the count only
// reflects rounding in acos.
constexpr double kMaxSegments = 1e6;
}  // namespace

int arcSampleSegments(double sweep, double radius, double eps) {
  double step = std::numbers::pi / 4.0;
  if (eps > 0.0 && eps < radius) {
    step = 2.0 * std::acos(1.0 - eps / radius);
  }
  const double n = step > 0.0 ? std::ceil(sweep / step) : kMaxSegments;
  return static_cast<int>(std::clamp(n, 1.0, kMaxSegments));
}

OdGeBoundBlock2d ellipseArcBox(const OdGePoint2d& centre, const OdGeVector2d& u, const OdGeVector2d& v, double from,
                               double to) {
  const CEllipArc arc(C3Point(centre.x, centre.y, 0.0), C3Point(u.x, u.y, 0.0), C3Point(v.x, v.y, 0.0), from, to);
  CExtents extents;
  arc.addToExtents(1, 0, &extents, nullptr);
  return OdGeBoundBlock2d(OdGePoint2d(extents.minX, extents.minY), OdGePoint2d(extents.maxX, extents.maxY));
}

}  // namespace kit::curves
