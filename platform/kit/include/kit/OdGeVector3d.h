// OdGeVector3d: a 3D vector value. Layout {x, y, z} is shared with the geometry library's twin.
#pragma once

#include "kit/KitExport.h"
#include "kit/OdGeContext.h"
#include "kit/OdGeTol.h"
#include "kit/OdGeVector2d.h"

#include <type_traits>

class OdGeMatrix3d;

class KVKITCORE_API OdGeVector3d {
 public:
  constexpr OdGeVector3d() noexcept = default;
  constexpr OdGeVector3d(double xx, double yy, double zz) noexcept : x(xx), y(yy), z(zz) {}

  static const OdGeVector3d kIdentity;  //!< the zero vector
  static const OdGeVector3d kXAxis;
  static const OdGeVector3d kYAxis;
  static const OdGeVector3d kZAxis;

  constexpr OdGeVector3d& set(double xx, double yy, double zz) noexcept {
    x = xx, y = yy, z = zz;
    return *this;
  }
  //! Index 0 is x, 1 is y; any other index is z.
  constexpr double operator[](unsigned int i) const noexcept { return i == 0 ? x : (i == 1 ? y : z); }
  constexpr double& operator[](unsigned int i) noexcept { return i == 0 ? x : (i == 1 ? y : z); }

  constexpr OdGeVector3d operator+(const OdGeVector3d& v) const noexcept { return {x + v.x, y + v.y, z + v.z}; }
  constexpr OdGeVector3d operator-(const OdGeVector3d& v) const noexcept { return {x - v.x, y - v.y, z - v.z}; }
  constexpr OdGeVector3d operator-() const noexcept { return {-x, -y, -z}; }
  constexpr OdGeVector3d operator*(double s) const noexcept { return {x * s, y * s, z * s}; }
  constexpr OdGeVector3d operator/(double s) const noexcept { return {x / s, y / s, z / s}; }
  constexpr OdGeVector3d& operator+=(const OdGeVector3d& v) noexcept { return set(x + v.x, y + v.y, z + v.z); }
  constexpr OdGeVector3d& operator-=(const OdGeVector3d& v) noexcept { return set(x - v.x, y - v.y, z - v.z); }
  constexpr OdGeVector3d& operator*=(double s) noexcept { return set(x * s, y * s, z * s); }
  constexpr OdGeVector3d& operator/=(double s) noexcept { return set(x / s, y / s, z / s); }
  constexpr OdGeVector3d& negate() noexcept { return set(-x, -y, -z); }

  constexpr double dotProduct(const OdGeVector3d& v) const noexcept { return x * v.x + y * v.y + z * v.z; }
  constexpr OdGeVector3d crossProduct(const OdGeVector3d& v) const noexcept {
    return {y * v.z - z * v.y, z * v.x - x * v.z, x * v.y - y * v.x};
  }
  constexpr double lengthSqrd() const noexcept { return x * x + y * y + z * z; }
  double length() const noexcept;
  //! (x, y).
  constexpr OdGeVector2d convert2d() const noexcept { return {x, y}; }

  //! The unit vector; a vector of zero length (within tol.equalVector) is returned unchanged.
  OdGeVector3d normal(const OdGeTol& tol = OdGeContext::gTol) const noexcept;
  OdGeVector3d& normalize(const OdGeTol& tol = OdGeContext::gTol) noexcept;

  //! The unsigned angle atan2(|a×b|, a·b) in [0, π]; 0 when either vector is zero.
  double angleTo(const OdGeVector3d& v) const noexcept;
  //! angleTo(v), measured about `reference`: when (a×b)·reference < 0 the result is 2π − angle. In [0, 2π).
  double angleTo(const OdGeVector3d& v, const OdGeVector3d& reference) const noexcept;

  //! Right-handed rotation about `axis` (Rodrigues). A zero axis is an eInvalidInput geometry failure.
  OdGeVector3d& rotateBy(double angle, const OdGeVector3d& axis);
  //! Applies the linear part of the matrix.
  OdGeVector3d& transformBy(const OdGeMatrix3d& matrix) noexcept;

  //! |this - v| <= tol.equalVector.
  bool isEqualTo(const OdGeVector3d& v, const OdGeTol& tol = OdGeContext::gTol) const noexcept;
  bool operator==(const OdGeVector3d& v) const noexcept { return isEqualTo(v); }
  bool isZeroLength(const OdGeTol& tol = OdGeContext::gTol) const noexcept;
  bool isUnitLength(const OdGeTol& tol = OdGeContext::gTol) const noexcept;
  //! Both non-zero and |a×b| <= tol.equalVector·|a|·|b|: opposite vectors are parallel.
  bool isParallelTo(const OdGeVector3d& v, const OdGeTol& tol = OdGeContext::gTol) const noexcept;
  //! Parallel and a·b > 0.
  bool isCodirectionalTo(const OdGeVector3d& v, const OdGeTol& tol = OdGeContext::gTol) const noexcept;
  //! Both non-zero and |a·b| <= tol.equalVector·|a|·|b|.
  bool isPerpendicularTo(const OdGeVector3d& v, const OdGeTol& tol = OdGeContext::gTol) const noexcept;

  // Public, in this order: the geometry library's twin shares the layout.
  double x = 0.0;
  double y = 0.0;
  double z = 0.0;
};

constexpr OdGeVector3d operator*(double s, const OdGeVector3d& v) noexcept { return v * s; }

static_assert(sizeof(OdGeVector3d) == 24 && std::is_standard_layout_v<OdGeVector3d> &&
              std::is_trivially_copyable_v<OdGeVector3d>);
