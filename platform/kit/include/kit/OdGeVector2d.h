// OdGeVector2d: a 2D vector value. Layout {x, y} is shared with the geometry library's twin.
#pragma once

#include "kit/KitExport.h"
#include "kit/OdGeContext.h"
#include "kit/OdGeTol.h"

#include <type_traits>

class OdGeMatrix2d;

class KVKITCORE_API OdGeVector2d {
 public:
  constexpr OdGeVector2d() noexcept = default;
  constexpr OdGeVector2d(double xx, double yy) noexcept : x(xx), y(yy) {}

  static const OdGeVector2d kIdentity;  //!< the zero vector
  static const OdGeVector2d kXAxis;
  static const OdGeVector2d kYAxis;

  constexpr OdGeVector2d& set(double xx, double yy) noexcept {
    x = xx, y = yy;
    return *this;
  }
  //! Index 0 is x; any other index is y (never outside the object).
  constexpr double operator[](unsigned int i) const noexcept { return i == 0 ? x : y; }
  constexpr double& operator[](unsigned int i) noexcept { return i == 0 ? x : y; }

  constexpr OdGeVector2d operator+(const OdGeVector2d& v) const noexcept { return {x + v.x, y + v.y}; }
  constexpr OdGeVector2d operator-(const OdGeVector2d& v) const noexcept { return {x - v.x, y - v.y}; }
  constexpr OdGeVector2d operator-() const noexcept { return {-x, -y}; }
  constexpr OdGeVector2d operator*(double s) const noexcept { return {x * s, y * s}; }
  constexpr OdGeVector2d operator/(double s) const noexcept { return {x / s, y / s}; }
  constexpr OdGeVector2d& operator+=(const OdGeVector2d& v) noexcept { return set(x + v.x, y + v.y); }
  constexpr OdGeVector2d& operator-=(const OdGeVector2d& v) noexcept { return set(x - v.x, y - v.y); }
  constexpr OdGeVector2d& operator*=(double s) noexcept { return set(x * s, y * s); }
  constexpr OdGeVector2d& operator/=(double s) noexcept { return set(x / s, y / s); }
  constexpr OdGeVector2d& negate() noexcept { return set(-x, -y); }

  constexpr double dotProduct(const OdGeVector2d& v) const noexcept { return x * v.x + y * v.y; }
  //! The z component of the 3D cross product: positive when v lies counter-clockwise of this vector.
  constexpr double crossProduct(const OdGeVector2d& v) const noexcept { return x * v.y - y * v.x; }
  constexpr double lengthSqrd() const noexcept { return x * x + y * y; }
  double length() const noexcept;
  //! (-y, x): turned a quarter counter-clockwise.
  constexpr OdGeVector2d perpVector() const noexcept { return {-y, x}; }
  //! The direction angle, counter-clockwise from the X axis, in [0, 2π); 0 for the zero vector.
  double angle() const noexcept;

  //! The unit vector; a vector of zero length (within tol.equalVector) is returned unchanged.
  OdGeVector2d normal(const OdGeTol& tol = OdGeContext::gTol) const noexcept;
  OdGeVector2d& normalize(const OdGeTol& tol = OdGeContext::gTol) noexcept;
  //! Counter-clockwise by `angle` radians.
  OdGeVector2d& rotateBy(double angle) noexcept;
  //! Applies the linear part of the matrix (translation does not move vectors).
  OdGeVector2d& transformBy(const OdGeMatrix2d& matrix) noexcept;

  //! |this - v| <= tol.equalVector.
  bool isEqualTo(const OdGeVector2d& v, const OdGeTol& tol = OdGeContext::gTol) const noexcept;
  bool operator==(const OdGeVector2d& v) const noexcept { return isEqualTo(v); }
  bool isZeroLength(const OdGeTol& tol = OdGeContext::gTol) const noexcept;
  bool isUnitLength(const OdGeTol& tol = OdGeContext::gTol) const noexcept;
  //! Both non-zero and |a×b| <= tol.equalVector·|a|·|b|: opposite vectors are parallel.
  bool isParallelTo(const OdGeVector2d& v, const OdGeTol& tol = OdGeContext::gTol) const noexcept;
  //! Parallel and pointing the same way.
  bool isCodirectionalTo(const OdGeVector2d& v, const OdGeTol& tol = OdGeContext::gTol) const noexcept;
  //! Both non-zero and |a·b| <= tol.equalVector·|a|·|b|.
  bool isPerpendicularTo(const OdGeVector2d& v, const OdGeTol& tol = OdGeContext::gTol) const noexcept;

  // Public, in this order: the geometry library's twin shares the layout.
  double x = 0.0;
  double y = 0.0;
};

constexpr OdGeVector2d operator*(double s, const OdGeVector2d& v) noexcept { return v * s; }

static_assert(sizeof(OdGeVector2d) == 16 && std::is_standard_layout_v<OdGeVector2d> &&
              std::is_trivially_copyable_v<OdGeVector2d>);
