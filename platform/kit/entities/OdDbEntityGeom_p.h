// Shared helpers of the entity classes: the repairs of the refusal policy (degenerate values are
// stored in a safe form), object coordinate systems and the planar transformation rule.
#pragma once

#include "kit/OdFaultPoint.h"
#include "kit/OdGeExtents3d.h"
#include "kit/OdGeMatrix3d.h"
#include "kit/OdGePoint3d.h"
#include "kit/OdGeVector3d.h"
#include "kit/ge/OdGeTolerances_p.h"

#include <cmath>
#include <numbers>

namespace kitent {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

inline double finiteOr0(double v) noexcept { return std::isfinite(v) ? v : 0.0; }
//! Non-finite → 0, negative → its absolute value (radii, heights).
inline double nonNegative(double v) noexcept { return std::fabs(finiteOr0(v)); }
inline bool isFinite(const OdGePoint3d& p) noexcept {
  return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}
inline bool isFinite(const OdGeVector3d& v) noexcept {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
inline OdGePoint3d finitePoint(const OdGePoint3d& p) noexcept {
  return {finiteOr0(p.x), finiteOr0(p.y), finiteOr0(p.z)};
}
//! A unit normal; a zero or non-finite vector becomes +Z.
inline OdGeVector3d repairNormal(const OdGeVector3d& n) noexcept {
  const double length = isFinite(n) ? n.length() : 0.0;
  return length > OdGeTolerances::kNoLength ? n / length : OdGeVector3d::kZAxis;
}
//! An angle brought into [0, 2π); non-finite → 0.
inline double normalizeAngle(double a) noexcept {
  if (!std::isfinite(a)) {
    return 0.0;
  }
  double r = std::fmod(a, kTwoPi);
  if (r < 0.0) {
    r += kTwoPi;
  }
  return r >= kTwoPi ? 0.0 : r;
}

//! The object coordinate system of a normal (arbitrary-axis rule): x and y axes in WCS.
inline void ocsAxes(const OdGeVector3d& normal, OdGeVector3d& xAxis, OdGeVector3d& yAxis) {
  const OdGeMatrix3d toWorld = OdGeMatrix3d::planeToWorld(normal);
  xAxis = toWorld * OdGeVector3d::kXAxis;
  yAxis = toWorld * OdGeVector3d::kYAxis;
}
inline OdGePoint3d ocsToWcs(const OdGeVector3d& normal, const OdGePoint3d& p) {
  return OdGeMatrix3d::planeToWorld(normal) * p;
}
inline OdGePoint3d wcsToOcs(const OdGeVector3d& normal, const OdGePoint3d& p) {
  return OdGeMatrix3d::worldToPlane(normal) * p;
}
//! The angle of a WCS direction in the OCS of `normal`, in [0, 2π).
inline double ocsAngle(const OdGeVector3d& normal, const OdGeVector3d& direction) {
  const OdGeVector3d local = OdGeMatrix3d::worldToPlane(normal) * direction;
  return normalizeAngle(std::atan2(local.y, local.x));
}
//! The WCS direction of an OCS angle.
inline OdGeVector3d ocsDirection(const OdGeVector3d& normal, double angle) {
  OdGeVector3d x, y;
  ocsAxes(normal, x, y);
  return x * std::cos(angle) + y * std::sin(angle);
}

//! The linear part of a matrix applied to a vector.
inline OdGeVector3d linear(const OdGeMatrix3d& m, const OdGeVector3d& v) noexcept { return m * v; }

//! How a plane frame (x, y = normal × x) follows a matrix: x' and y' are the images of the axes, the
//! new normal is x' × y' (a mirror flips it, so the figure stays counter-clockwise about it).
struct PlanarImage {
  OdGeVector3d x;
  OdGeVector3d y;
  OdGeVector3d normal;
  bool valid = false;
};
inline PlanarImage planarImage(const OdGeMatrix3d& m, const OdGeVector3d& normal, const OdGeVector3d& xAxis) {
  PlanarImage image;
  image.x = m * xAxis;
  image.y = m * normal.crossProduct(xAxis);
  const OdGeVector3d n = image.x.crossProduct(image.y);
  const double length = n.length();
  image.valid = std::isfinite(length) && length > OdGeTolerances::kDivisible && isFinite(image.x) && isFinite(image.y);
  image.normal = image.valid ? n / length : normal;
  return image;
}
//! True when x' and y' have the same length and are perpendicular (a similarity in the plane).
inline bool isConformal(const PlanarImage& image) noexcept {
  const double lx = image.x.length();
  const double ly = image.y.length();
  if (!(lx > 0.0) || !(ly > 0.0)) {
    return false;
  }
  return std::fabs(lx - ly) <= OdGeTolerances::kRelative * std::max(lx, ly) &&
         std::fabs(image.x.dotProduct(image.y)) <= OdGeTolerances::kRelative * lx * ly;
}
//! The length factor a matrix applies to vectors along the normal (thickness).
inline double normalFactor(const OdGeMatrix3d& m, const OdGeVector3d& normal, const OdGeVector3d& newNormal) {
  return (m * normal).dotProduct(newNormal);
}

//! The WCS box of the ellipse arc c + cos t·a + sin t·b for t in [t0, t1] (a circle when |a| = |b| and
//! a ⊥ b): endpoints and the coordinate extremes inside the sweep.
inline void addEllipseArcExtents(OdGeExtents3d& ext, const OdGePoint3d& c, const OdGeVector3d& a, const OdGeVector3d& b,
                                 double t0, double t1) {
  auto at = [&](double t) { return c + a * std::cos(t) + b * std::sin(t); };
  ext.addPoint(at(t0));
  ext.addPoint(at(t1));
  for (unsigned int k = 0; k < 3; ++k) {
    const double base = std::atan2(b[k], a[k]);
    for (int j = -2; j <= 3; ++j) {
      const double t = base + j * std::numbers::pi;
      if (t > t0 && t < t1) {
        ext.addPoint(at(t));
      }
    }
  }
}

}  // namespace kitent
