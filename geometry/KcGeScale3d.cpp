// Scale factors.
#include "geometry/KcGeScale3d.h"

#include "geometry/KcGeMatrix3d.h"

#include "base/KvMath.h"

// Compares scale factors within a fixed tolerance and turns them into scaling matrices about the
// origin; getMatrix and the conversion operator build the same matrix, so a change to one belongs
// in both.
const KcGeScale3d KcGeScale3d::kIdentity(1.0, 1.0, 1.0);

bool KcGeScale3d::operator==(const KcGeScale3d& s) const noexcept {
  const double eps = KvBase::kDblEpsilon;
  return KvT::IsEqual(sx, s.sx, eps) && KvT::IsEqual(sy, s.sy, eps) && KvT::IsEqual(sz, s.sz, eps);
}

KcGeMatrix3d& KcGeScale3d::getMatrix(KcGeMatrix3d& matrix) const noexcept {
  return matrix = KcGeMatrix3d::scaling(sx, sy, sz, KcGePoint3d::kOrigin);
}

KcGeScale3d::operator KcGeMatrix3d() const noexcept { return KcGeMatrix3d::scaling(sx, sy, sz, KcGePoint3d::kOrigin); }
