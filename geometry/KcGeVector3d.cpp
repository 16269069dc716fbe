// 3D vectors.
#include "geometry/KcGeVector3d.h"

#include "geometry/KcGeKit_p.h"
#include "geometry/KcGeMatrix3d.h"
#include "geometry/KcGePlane.h"

#include "base/KvMath.h"

#include "kit/OdError.h"

#include <cmath>

// Implements 3D vectors partly on plain doubles and partly through the geometry kernel. Length,
// normalisation, equality and the angle on a plane are computed here, while rotation, the angles
// to another vector and the parallel and codirectional tests convert their operands with kvge::od
// first. Those two kernel tests take their tolerance from kvge::kernelTol, so changing gTol or
// passing another tolerance does not affect them.
const KcGeVector3d KcGeVector3d::kIdentity(0.0, 0.0, 0.0);
const KcGeVector3d KcGeVector3d::kXAxis(1.0, 0.0, 0.0);
const KcGeVector3d KcGeVector3d::kYAxis(0.0, 1.0, 0.0);
const KcGeVector3d KcGeVector3d::kZAxis(0.0, 0.0, 1.0);

KcGeVector3d::KcGeVector3d(const KcGePlanarEnt&, const KcGeVector2d&) noexcept {}

KcGeVector3d& KcGeVector3d::setToProduct(const KcGeMatrix3d& matrix, const KcGeVector3d& v) noexcept {
  return *this = matrix * v;
}

KcGeVector3d& KcGeVector3d::transformBy(const KcGeMatrix3d& matrix) noexcept { return *this = matrix * *this; }

KcGeVector3d& KcGeVector3d::rotateBy(double angle, const KcGeVector3d& axis) noexcept {
  try {
    // The rotation works on a copy that is assigned back only on success, so a throw cannot leave
    // a half-changed vector. The catch is needed because an exception leaving a noexcept method
    // ends the program.
    OdGeVector3d v = kvge::od(*this);
    v.rotateBy(angle, kvge::od(axis));
    *this = kvge::kc(v);
  } catch (const OdError&) {
    // A zero axis: the kernel refuses the rotation and the vector stays as it was.
  }
  return *this;
}

KcGeVector3d& KcGeVector3d::mirror(const KcGeVector3d&) noexcept { return *this; }

KcGeVector2d KcGeVector3d::convert2d(const KcGePlane& plane) const noexcept {
  // The pairs follow the cyclic order x, y, z, x, so the ZX plane takes z first: (1, 2, 3) becomes
  // (3, 1). The XY plane needs no test because it shares the fallback.
  if (plane == KcGePlane::kYZPlane) {
    return {y, z};
  }
  if (plane == KcGePlane::kZXPlane) {
    return {z, x};
  }
  return {x, y};
}

double KcGeVector3d::angleTo(const KcGeVector3d& v) const noexcept { return kvge::od(*this).angleTo(kvge::od(v)); }

double KcGeVector3d::angleTo(const KcGeVector3d& v, const KcGeVector3d& reference) const noexcept {
  return kvge::od(*this).angleTo(kvge::od(v), kvge::od(reference));
}

double KcGeVector3d::angleOnPlane(const KcGePlanarEnt& plane) const noexcept {
  if (!(plane == KcGePlane::kXYPlane)) {
    return 0.0;
  }
  // atan2 covers -π to π, so negative angles are moved up by a full turn: (0, -1, z) gives -π/2 +
  // 2π = 3π/2. The height z plays no part.
  double a = std::atan2(y, x);
  if (a < 0.0) {
    a += KvBase::k2PI;
  }
  // A tiny negative angle such as -1e-20 rounds to exactly 2π after the addition; folding it to 0
  // keeps the range half-open.
  return a >= KvBase::k2PI ? 0.0 : a;
}

KcGeVector3d KcGeVector3d::normal(const KcGeTol& tol) const noexcept {
  // Works on a copy, so this vector keeps its length.
  KcGeVector3d v = *this;
  return v.normalize(tol);
}

KcGeVector3d& KcGeVector3d::normalize(const KcGeTol&) noexcept {
  const double len = length();
  // This limit is fixed, so even a caller with a finer tolerance gets the zero vector for a length
  // of 5e-11.
  if (KvT::IsZero(len, KvBase::kDblEpsilon)) {
    return set(0.0, 0.0, 0.0);
  }
  const double inv = 1.0 / len;
  return set(x * inv, y * inv, z * inv);
}

KcGeVector3d& KcGeVector3d::normalize(const KcGeTol& tol, KcGe::ErrorCondition&) noexcept { return normalize(tol); }

double KcGeVector3d::length() const noexcept { return std::sqrt(x * x + y * y + z * z); }

KcGeMatrix3d KcGeVector3d::rotateTo(const KcGeVector3d&, const KcGeVector3d&) const noexcept {
  return KcGeMatrix3d::kIdentity;
}

KcGeVector3d KcGeVector3d::project(const KcGeVector3d&, const KcGeVector3d&) const noexcept { return kIdentity; }
KcGeVector3d KcGeVector3d::project(const KcGeVector3d&, const KcGeVector3d&, const KcGeTol&,
                                   KcGe::ErrorCondition&) const noexcept {
  return kIdentity;
}
KcGeVector3d KcGeVector3d::orthoProject(const KcGeVector3d&) const noexcept { return kIdentity; }
KcGeVector3d KcGeVector3d::orthoProject(const KcGeVector3d&, const KcGeTol&, KcGe::ErrorCondition&) const noexcept {
  return kIdentity;
}

bool KcGeVector3d::isUnitLength(const KcGeTol& tol) const noexcept {
  return KvT::IsEqual(length(), 1.0, tol.equalVector());
}

// May disagree with normalize: at a tolerance of 1e-11 a length of 5e-11 is not zero here,
// although normalize reduces that vector to zero.
bool KcGeVector3d::isZeroLength(const KcGeTol& tol) const noexcept { return KvT::IsZero(length(), tol.equalVector()); }

bool KcGeVector3d::isParallelTo(const KcGeVector3d& v, const KcGeTol&) const noexcept {
  // Opposite vectors count as parallel here, unlike in the 2D class: (1, 0, 0) and (-1, 0, 0)
  // pass. Use isCodirectionalTo where the sense matters.
  return kvge::od(*this).isParallelTo(kvge::od(v), kvge::kernelTol());
}

bool KcGeVector3d::isParallelTo(const KcGeVector3d&, const KcGeTol&, KcGe::ErrorCondition&) const noexcept {
  return false;
}

bool KcGeVector3d::isCodirectionalTo(const KcGeVector3d& v, const KcGeTol&) const noexcept {
  return kvge::od(*this).isCodirectionalTo(kvge::od(v), kvge::kernelTol());
}

bool KcGeVector3d::isCodirectionalTo(const KcGeVector3d&, const KcGeTol&, KcGe::ErrorCondition&) const noexcept {
  return false;
}

bool KcGeVector3d::isPerpendicularTo(const KcGeVector3d&, const KcGeTol&) const noexcept { return false; }
bool KcGeVector3d::isPerpendicularTo(const KcGeVector3d&, const KcGeTol&, KcGe::ErrorCondition&) const noexcept {
  return false;
}

bool KcGeVector3d::isEqualTo(const KcGeVector3d& v, const KcGeTol& tol) const noexcept {
  const double s = (*this - v).lengthSqrd();
  // The tolerance is compared with a squared distance: an equalPoint of 1e-6 accepts vectors up to
  // 1e-3 apart. Values below 1e-10 change nothing, since the first test already accepts those
  // differences.
  return KvT::IsZero(s, KvBase::kDblEpsilon) || s <= tol.equalPoint();
}
