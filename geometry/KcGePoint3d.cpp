// 3D points.
#include "geometry/KcGePoint3d.h"

#include "geometry/KcGeKit_p.h"
#include "geometry/KcGeMatrix3d.h"
#include "geometry/KcGePlane.h"

#include "base/KvMath.h"

#include "kit/OdError.h"

#include <cmath>

// Transforms 3D points, compares them and reduces them to 2D. Rotation and scaling work on a
// kernel copy of the point that is converted back afterwards, while distances are computed here.
// convert2d compares against the shared static planes of KcGePlane, so these must be set up before
// it is called.
const KcGePoint3d KcGePoint3d::kOrigin(0.0, 0.0, 0.0);

KcGePoint3d::KcGePoint3d(const KcGePlanarEnt&, const KcGePoint2d&) noexcept {}

KcGePoint3d& KcGePoint3d::setToProduct(const KcGeMatrix3d& matrix, const KcGePoint3d& p) noexcept {
  return *this = matrix * p;
}

KcGePoint3d& KcGePoint3d::transformBy(const KcGeMatrix3d& matrix) noexcept { return *this = matrix * *this; }

KcGePoint3d& KcGePoint3d::rotateBy(double angle, const KcGeVector3d& axis, const KcGePoint3d& centre) noexcept {
  // The catch is needed because an exception leaving a noexcept method ends the program. Only the
  // copy p changes before the last step, so a throw leaves this point intact.
  try {
    OdGePoint3d p = kvge::od(*this);
    p.rotateBy(angle, kvge::od(axis), kvge::od(centre));
    *this = kvge::kc(p);
  } catch (const OdError&) {
    // A zero axis: the kernel refuses the rotation and the point stays as it was.
  }
  return *this;
}

KcGePoint3d& KcGePoint3d::mirror(const KcGePlane&) noexcept { return *this; }

KcGePoint3d& KcGePoint3d::scaleBy(double factor, const KcGePoint3d& centre) noexcept {
  OdGePoint3d p = kvge::od(*this);
  p.scaleBy(factor, kvge::od(centre));
  return *this = kvge::kc(p);
}

KcGePoint3d KcGePoint3d::project(const KcGePlane&, const KcGeVector3d&) const noexcept { return kOrigin; }
KcGePoint3d KcGePoint3d::orthoProject(const KcGePlane&) const noexcept { return kOrigin; }

KcGePoint2d KcGePoint3d::convert2d(const KcGePlane& plane) const noexcept {
  if (plane == KcGePlane::kYZPlane) {
    return {y, z};
  }
  // The ZX pair starts with z to keep the axes in cyclic order: (1, 2, 3) gives (3, 1) here and
  // (2, 3) for YZ.
  if (plane == KcGePlane::kZXPlane) {
    return {z, x};
  }
  return {x, y};
}

double KcGePoint3d::distanceTo(const KcGePoint3d& p) const noexcept {
  const double dx = x - p.x;
  const double dy = y - p.y;
  const double dz = z - p.z;
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

bool KcGePoint3d::isEqualTo(const KcGePoint3d& p, const KcGeTol& tol) const noexcept {
  const double d = distanceTo(p);
  // The tolerance bounds the straight distance, not each coordinate: offsets of 0.6 on all three
  // axes are about 1.04 apart and fail a tolerance of 1.
  return KvT::IsZero(d, KvBase::kDblEpsilon) || d <= tol.equalPoint();
}
