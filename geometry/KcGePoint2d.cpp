// 2D points.
#include "geometry/KcGePoint2d.h"

#include "geometry/KcGeKit_p.h"
#include "geometry/KcGeMatrix2d.h"
#include "geometry/KcGePoint3d.h"

#include "base/KvMath.h"

#include <cmath>

// Applies matrices to 2D points and measures how far apart they are. The matrix methods assign the
// product to the point and return it, so calls chain, and isEqualTo rests on distanceTo.
const KcGePoint2d KcGePoint2d::kOrigin(0.0, 0.0);

KcGePoint2d& KcGePoint2d::setToProduct(const KcGeMatrix2d& matrix, const KcGePoint2d& p) noexcept {
  return *this = matrix * p;
}

KcGePoint2d& KcGePoint2d::transformBy(const KcGeMatrix2d& matrix) noexcept { return *this = matrix * *this; }

KcGePoint2d& KcGePoint2d::rotateBy(double, const KcGePoint2d&) noexcept { return *this; }
KcGePoint2d& KcGePoint2d::mirror(const KcGeLine2d&) noexcept { return *this; }
KcGePoint2d& KcGePoint2d::scaleBy(double, const KcGePoint2d&) noexcept { return *this; }

double KcGePoint2d::distanceTo(const KcGePoint2d& p) const noexcept {
  const double dx = x - p.x;
  const double dy = y - p.y;
  return std::sqrt(dx * dx + dy * dy);
}

KcGePoint3d KcGePoint2d::Point3d() const noexcept { return {x, y, 0.0}; }

bool KcGePoint2d::isEqualTo(const KcGePoint2d& p, const KcGeTol& tol) const noexcept {
  const double d = distanceTo(p);
  // The first test accepts coincident points even under a zero tolerance. With equalPoint at 0.01,
  // (0, 0) and (0.003, 0.004) are 0.005 apart and equal.
  return KvT::IsZero(d, KvBase::kDblEpsilon) || d <= tol.equalPoint();
}
