// OdGeVector2d and OdGePoint2d: the operations that need the library (roots, trigonometry, tolerances).
#include "kit/OdGeVector2d.h"

#include "kit/OdGeMatrix2d.h"
#include "kit/OdGePoint2d.h"

#include <cmath>
#include <numbers>

constinit const OdGeVector2d OdGeVector2d::kIdentity{0.0, 0.0};
constinit const OdGeVector2d OdGeVector2d::kXAxis{1.0, 0.0};
constinit const OdGeVector2d OdGeVector2d::kYAxis{0.0, 1.0};
constinit const OdGePoint2d OdGePoint2d::kOrigin{0.0, 0.0};

double OdGeVector2d::length() const noexcept { return std::hypot(x, y); }

double OdGeVector2d::angle() const noexcept {
  const double a = std::atan2(y, x);  // (−π, π]; 0 for the zero vector
  return a < 0.0 ? a + 2.0 * std::numbers::pi : a;
}

OdGeVector2d OdGeVector2d::normal(const OdGeTol& tol) const noexcept {
  OdGeVector2d v(*this);
  return v.normalize(tol);
}

OdGeVector2d& OdGeVector2d::normalize(const OdGeTol& tol) noexcept {
  const double len = length();
  if (len > tol.equalVector()) {
    x /= len;
    y /= len;
  }
  return *this;
}

OdGeVector2d& OdGeVector2d::rotateBy(double angle) noexcept {
  const double c = std::cos(angle);
  const double s = std::sin(angle);
  return set(x * c - y * s, x * s + y * c);
}

OdGeVector2d& OdGeVector2d::transformBy(const OdGeMatrix2d& matrix) noexcept { return *this = matrix * *this; }

bool OdGeVector2d::isEqualTo(const OdGeVector2d& v, const OdGeTol& tol) const noexcept {
  return (*this - v).length() <= tol.equalVector();
}

bool OdGeVector2d::isZeroLength(const OdGeTol& tol) const noexcept { return length() <= tol.equalVector(); }

bool OdGeVector2d::isUnitLength(const OdGeTol& tol) const noexcept {
  return std::fabs(length() - 1.0) <= tol.equalVector();
}

bool OdGeVector2d::isParallelTo(const OdGeVector2d& v, const OdGeTol& tol) const noexcept {
  if (isZeroLength(tol) || v.isZeroLength(tol)) {
    return false;
  }
  return std::fabs(crossProduct(v)) <= tol.equalVector() * length() * v.length();
}

bool OdGeVector2d::isCodirectionalTo(const OdGeVector2d& v, const OdGeTol& tol) const noexcept {
  return isParallelTo(v, tol) && dotProduct(v) > 0.0;
}

bool OdGeVector2d::isPerpendicularTo(const OdGeVector2d& v, const OdGeTol& tol) const noexcept {
  if (isZeroLength(tol) || v.isZeroLength(tol)) {
    return false;
  }
  return std::fabs(dotProduct(v)) <= tol.equalVector() * length() * v.length();
}

double OdGePoint2d::distanceTo(const OdGePoint2d& p) const noexcept { return (*this - p).length(); }

OdGePoint2d& OdGePoint2d::transformBy(const OdGeMatrix2d& matrix) noexcept { return *this = matrix * *this; }

OdGePoint2d& OdGePoint2d::rotateBy(double angle, const OdGePoint2d& centre) noexcept {
  OdGeVector2d offset = *this - centre;
  return *this = centre + offset.rotateBy(angle);
}

OdGePoint2d& OdGePoint2d::scaleBy(double factor, const OdGePoint2d& centre) noexcept {
  return *this = centre + (*this - centre) * factor;
}

bool OdGePoint2d::isEqualTo(const OdGePoint2d& p, const OdGeTol& tol) const noexcept {
  return distanceTo(p) <= tol.equalPoint();
}
