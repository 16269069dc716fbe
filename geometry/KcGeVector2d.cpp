// 2D vectors.
#include "geometry/KcGeVector2d.h"

#include "geometry/KcGeKit_p.h"
#include "geometry/KcGeMatrix2d.h"

#include "base/KvMath.h"

#include <algorithm>
#include <cmath>

// Implements 2D vector arithmetic directly on the two coordinates, without the geometry kernel.
// The direction tests build on angleTo or the dot product, the length tests on length, and the
// overloads with an error flag forward to the plain ones. Lengths and angles are compared with the
// caller's tolerance, while normalize uses a fixed limit.
const KcGeVector2d KcGeVector2d::kIdentity(0.0, 0.0);
const KcGeVector2d KcGeVector2d::kXAxis(1.0, 0.0);
const KcGeVector2d KcGeVector2d::kYAxis(0.0, 1.0);

KcGeVector2d& KcGeVector2d::setToProduct(const KcGeMatrix2d& matrix, const KcGeVector2d& v) noexcept {
  return *this = matrix * v;
}

KcGeVector2d& KcGeVector2d::transformBy(const KcGeMatrix2d& matrix) noexcept { return *this = matrix * *this; }

KcGeVector2d& KcGeVector2d::rotateBy(double angle) noexcept {
  const double c = std::cos(angle);
  const double s = std::sin(angle);
  // Both arguments are evaluated before set writes x, so the second still uses the old x: (1, 0)
  // turned by π/2 becomes (0, 1).
  return set(x * c - y * s, x * s + y * c);
}

KcGeVector2d& KcGeVector2d::mirror(const KcGeVector2d& /*line*/) noexcept { return *this; }

double KcGeVector2d::angle() const noexcept {
  const double eps = KvBase::kDblEpsilon;
  // The four open quadrants come first, each adding its starting angle to an arctangent between 0
  // and π/2: (-1, 1) gives atan(1) + π/2 = 3π/4. The strict signs also keep both divisors
  // non-zero.
  if (x > 0.0 && y > 0.0) {
    return std::atan(y / x);
  }
  if (x < 0.0 && y > 0.0) {
    return std::atan(-x / y) + KvBase::kPIDiv2;
  }
  if (x < 0.0 && y < 0.0) {
    return std::atan(y / x) + KvBase::kPI;
  }
  if (x > 0.0 && y < 0.0) {
    return std::atan(-x / y) + KvBase::k270PI;
  }
  // From here on at least one coordinate is exactly zero, so these tests only choose among the
  // half-axes; +X and the zero vector fall through to 0.
  if (KvT::IsZero(x, eps) && y > 0.0) {
    return KvBase::kPIDiv2;
  }
  if (x < 0.0 && KvT::IsZero(y, eps)) {
    return KvBase::kPI;
  }
  if (KvT::IsZero(x, eps) && y < 0.0) {
    return KvBase::k270PI;
  }
  return 0.0;
}

double KcGeVector2d::angleTo(const KcGeVector2d& v) const noexcept {
  // Keep the divisor away from zero (the smallest normal float), sign kept.
  constexpr double kTiny = 1.1754943508222875e-38;
  double product = length() * v.length();
  // With a zero vector the quotient becomes 0 / kTiny = 0, so the result is π/2 instead of NaN.
  if (std::fabs(product) < kTiny) {
    product = product < 0.0 ? -kTiny : kTiny;
  }
  // Rounding can push the quotient slightly past 1 or -1, where acos would return NaN.
  const double cosine = std::clamp(dotProduct(v) / product, -1.0, 1.0);
  return std::acos(cosine);
}

KcGeVector2d KcGeVector2d::normal(const KcGeTol& tol) const noexcept {
  KcGeVector2d v = *this;
  return v.normalize(tol);
}

KcGeVector2d& KcGeVector2d::normalize(const KcGeTol& /*tol*/) noexcept {
  const double len = length();
  // Catches the zero vector before the division; (3, 4) has length 5 and becomes (0.6, 0.8).
  if (KvT::IsZero(len, KvBase::kDblEpsilon)) {
    return set(0.0, 0.0);
  }
  const double inv = 1.0 / len;
  return set(x * inv, y * inv);
}

KcGeVector2d& KcGeVector2d::normalize(const KcGeTol& tol, KcGe::ErrorCondition& /*flag*/) noexcept {
  return normalize(tol);
}

double KcGeVector2d::length() const noexcept { return std::sqrt(x * x + y * y); }

bool KcGeVector2d::isUnitLength(const KcGeTol& tol) const noexcept {
  return KvT::IsEqual(length(), 1.0, tol.equalVector());
}

bool KcGeVector2d::isZeroLength(const KcGeTol& tol) const noexcept { return KvT::IsZero(length(), tol.equalVector()); }

bool KcGeVector2d::isParallelTo(const KcGeVector2d& v, const KcGeTol& tol) const noexcept {
  return KvT::IsZero(angleTo(v), tol.equalVector());
}

bool KcGeVector2d::isParallelTo(const KcGeVector2d& v, const KcGeTol& tol, KcGe::ErrorCondition&) const noexcept {
  return isParallelTo(v, tol);
}

bool KcGeVector2d::isCodirectionalTo(const KcGeVector2d& v, const KcGeTol& tol) const noexcept {
  // A zero vector is π/2 away from everything according to angleTo, so at ordinary tolerances it
  // is codirectional with nothing, itself included.
  return KvT::IsZero(angleTo(v), tol.equalVector());
}

bool KcGeVector2d::isCodirectionalTo(const KcGeVector2d& v, const KcGeTol& tol, KcGe::ErrorCondition&) const noexcept {
  return isCodirectionalTo(v, tol);
}

bool KcGeVector2d::isPerpendicularTo(const KcGeVector2d& v, const KcGeTol& tol) const noexcept {
  // The product is not divided by the lengths, so long vectors must be closer to a right angle
  // than short ones to pass, and a zero vector passes with any finite partner.
  return KvT::IsZero(dotProduct(v), tol.equalVector());
}

bool KcGeVector2d::isPerpendicularTo(const KcGeVector2d& v, const KcGeTol& tol, KcGe::ErrorCondition&) const noexcept {
  return isPerpendicularTo(v, tol);
}

bool KcGeVector2d::isEqualTo(const KcGeVector2d& v, const KcGeTol& tol) const noexcept {
  // Both limits apply to the squared distance. Vectors differing by (3e-6, 4e-6) give s = 2.5e-11,
  // below 1e-10, and so compare equal whatever the tolerance.
  const double s = (*this - v).lengthSqrd();
  return KvT::IsZero(s, KvBase::kDblEpsilon) || s <= tol.equalPoint();
}

KcGeVector2d::operator KcGeMatrix2d() const noexcept { return KcGeMatrix2d::translation(*this); }
