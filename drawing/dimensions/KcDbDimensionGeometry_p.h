// Small geometry shared by the dimension kinds' grips and transforms.
#pragma once

#include "base/KvConstants.h"
#include "geometry/KcGeContext.h"
#include "geometry/KcGeMatrix3d.h"
#include "geometry/KcGePoint3d.h"
#include "geometry/KcGeVector3d.h"

#include <cmath>

namespace KvDimGeometry {

//! Adds to `rotation` the counter-clockwise turn about +Z that the matrix gives the X axis, and
//! brings the sum into [0, 2 pi] (2 pi itself stays).
inline void addTurn(const KcGeMatrix3d& matrix, double& rotation) {
  const KcGeVector3d v = matrix * KcGePoint3d(10.0, 0.0, 0.0) - matrix * KcGePoint3d::kOrigin;
  rotation += v.angleTo(KcGeVector3d::kXAxis, -KcGeVector3d::kZAxis);
  if (rotation > KvConst::kTwoPi) {
    rotation = std::fmod(rotation, KvConst::kTwoPi);
  } else if (rotation < 0.0) {
    rotation = std::fmod(rotation, KvConst::kTwoPi) + KvConst::kTwoPi;
  }
}

//! The point of the endless line through a and b closest to p; false when a and b coincide.
inline bool closestOnLine(const KcGePoint3d& a, const KcGePoint3d& b, const KcGePoint3d& p, KcGePoint3d& closest) {
  const KcGeVector3d d = b - a;
  const double squared = d.dotProduct(d);
  if (a.isEqualTo(b, KcGeContext::gTol) || squared == 0.0) {
    return false;
  }
  closest = a + d * ((p - a).dotProduct(d) / squared);
  return true;
}

}  // namespace KvDimGeometry
