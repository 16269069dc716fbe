// OdGeVector3d, OdGePoint3d and OdGeScale3d: the operations that need the library (roots,
// trigonometry, tolerances, rotation).
#include "kit/OdGeVector3d.h"

#include "kit/OdGeMatrix3d.h"
#include "kit/OdGePoint3d.h"
#include "kit/OdGeScale3d.h"

#include <cmath>
#include <numbers>

constinit const OdGeVector3d OdGeVector3d::kIdentity{0.0, 0.0, 0.0};
constinit const OdGeVector3d OdGeVector3d::kXAxis{1.0, 0.0, 0.0};
constinit const OdGeVector3d OdGeVector3d::kYAxis{0.0, 1.0, 0.0};
constinit const OdGeVector3d OdGeVector3d::kZAxis{0.0, 0.0, 1.0};
constinit const OdGePoint3d OdGePoint3d::kOrigin{0.0, 0.0, 0.0};
constinit const OdGeScale3d OdGeScale3d::kIdentity{1.0, 1.0, 1.0};

double OdGeVector3d::length() const noexcept { return std::sqrt(lengthSqrd()); }

OdGeVector3d OdGeVector3d::normal(const OdGeTol& tol) const noexcept {
  OdGeVector3d v(*this);
  return v.normalize(tol);
}

OdGeVector3d& OdGeVector3d::normalize(const OdGeTol& tol) noexcept {
  const double len = length();
  if (len > tol.equalVector()) {
    x /= len;
    y /= len;
    z /= len;
  }
  return *this;
}

double OdGeVector3d::angleTo(const OdGeVector3d& v) const noexcept {
  if (lengthSqrd() == 0.0 || v.lengthSqrd() == 0.0) {
    return 0.0;  // atan2(0, −0) would give π
  }
  // atan2 keeps its precision near 0 and π, where acos of the normalised dot product loses it.
  return std::atan2(crossProduct(v).length(), dotProduct(v));
}

double OdGeVector3d::angleTo(const OdGeVector3d& v, const OdGeVector3d& reference) const noexcept {
  const double a = angleTo(v);
  if (a == 0.0 || crossProduct(v).dotProduct(reference) >= 0.0) {
    return a;
  }
  const double turned = 2.0 * std::numbers::pi - a;
  // A tiny angle on the negative side rounds 2π − a to 2π itself, outside [0, 2π).
  return turned < 2.0 * std::numbers::pi ? turned : 0.0;
}

OdGeVector3d& OdGeVector3d::rotateBy(double angle, const OdGeVector3d& axis) {
  return *this = OdGeMatrix3d::rotation(angle, axis) * *this;
}

OdGeVector3d& OdGeVector3d::transformBy(const OdGeMatrix3d& matrix) noexcept { return *this = matrix * *this; }

bool OdGeVector3d::isEqualTo(const OdGeVector3d& v, const OdGeTol& tol) const noexcept {
  return (*this - v).length() <= tol.equalVector();
}

bool OdGeVector3d::isZeroLength(const OdGeTol& tol) const noexcept { return length() <= tol.equalVector(); }

bool OdGeVector3d::isUnitLength(const OdGeTol& tol) const noexcept {
  return std::fabs(length() - 1.0) <= tol.equalVector();
}

bool OdGeVector3d::isParallelTo(const OdGeVector3d& v, const OdGeTol& tol) const noexcept {
  if (isZeroLength(tol) || v.isZeroLength(tol)) {
    return false;
  }
  return crossProduct(v).length() <= tol.equalVector() * length() * v.length();
}

bool OdGeVector3d::isCodirectionalTo(const OdGeVector3d& v, const OdGeTol& tol) const noexcept {
  return isParallelTo(v, tol) && dotProduct(v) > 0.0;
}

bool OdGeVector3d::isPerpendicularTo(const OdGeVector3d& v, const OdGeTol& tol) const noexcept {
  if (isZeroLength(tol) || v.isZeroLength(tol)) {
    return false;
  }
  return std::fabs(dotProduct(v)) <= tol.equalVector() * length() * v.length();
}

double OdGePoint3d::distanceTo(const OdGePoint3d& p) const noexcept { return (*this - p).length(); }

OdGePoint3d& OdGePoint3d::transformBy(const OdGeMatrix3d& matrix) noexcept { return *this = matrix * *this; }

OdGePoint3d& OdGePoint3d::rotateBy(double angle, const OdGeVector3d& axis, const OdGePoint3d& centre) {
  return *this = OdGeMatrix3d::rotation(angle, axis, centre) * *this;
}

OdGePoint3d& OdGePoint3d::scaleBy(double factor, const OdGePoint3d& centre) noexcept {
  return *this = centre + (*this - centre) * factor;
}

bool OdGePoint3d::isEqualTo(const OdGePoint3d& p, const OdGeTol& tol) const noexcept {
  return distanceTo(p) <= tol.equalPoint();
}

bool OdGeScale3d::isEqualTo(const OdGeScale3d& s, const OdGeTol& tol) const noexcept {
  return std::fabs(sx - s.sx) <= tol.equalVector() && std::fabs(sy - s.sy) <= tol.equalVector() &&
         std::fabs(sz - s.sz) <= tol.equalVector();
}
