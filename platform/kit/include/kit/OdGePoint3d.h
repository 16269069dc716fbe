// OdGePoint3d: a 3D point value. Layout {x, y, z} is shared with the geometry library's twin.
#pragma once

#include "kit/KitExport.h"
#include "kit/OdGeContext.h"
#include "kit/OdGePoint2d.h"
#include "kit/OdGeTol.h"
#include "kit/OdGeVector3d.h"

#include <type_traits>

class OdGeMatrix3d;

class KVKITCORE_API OdGePoint3d {
 public:
  constexpr OdGePoint3d() noexcept = default;
  constexpr OdGePoint3d(double xx, double yy, double zz) noexcept : x(xx), y(yy), z(zz) {}

  static const OdGePoint3d kOrigin;

  constexpr OdGePoint3d& set(double xx, double yy, double zz) noexcept {
    x = xx, y = yy, z = zz;
    return *this;
  }
  //! Index 0 is x, 1 is y; any other index is z.
  constexpr double operator[](unsigned int i) const noexcept { return i == 0 ? x : (i == 1 ? y : z); }
  constexpr double& operator[](unsigned int i) noexcept { return i == 0 ? x : (i == 1 ? y : z); }

  constexpr OdGePoint3d operator+(const OdGeVector3d& v) const noexcept { return {x + v.x, y + v.y, z + v.z}; }
  constexpr OdGePoint3d operator-(const OdGeVector3d& v) const noexcept { return {x - v.x, y - v.y, z - v.z}; }
  constexpr OdGeVector3d operator-(const OdGePoint3d& p) const noexcept { return {x - p.x, y - p.y, z - p.z}; }
  constexpr OdGePoint3d& operator+=(const OdGeVector3d& v) noexcept { return set(x + v.x, y + v.y, z + v.z); }
  constexpr OdGePoint3d& operator-=(const OdGeVector3d& v) noexcept { return set(x - v.x, y - v.y, z - v.z); }

  constexpr OdGeVector3d asVector() const noexcept { return {x, y, z}; }
  //! (x, y).
  constexpr OdGePoint2d convert2d() const noexcept { return {x, y}; }
  double distanceTo(const OdGePoint3d& p) const noexcept;

  //! The full affine map (translation included).
  OdGePoint3d& transformBy(const OdGeMatrix3d& matrix) noexcept;
  //! Right-handed rotation about the axis through `centre`; a zero axis is an eInvalidInput failure.
  OdGePoint3d& rotateBy(double angle, const OdGeVector3d& axis, const OdGePoint3d& centre = kOrigin);
  OdGePoint3d& scaleBy(double factor, const OdGePoint3d& centre = kOrigin) noexcept;

  //! distanceTo(p) <= tol.equalPoint.
  bool isEqualTo(const OdGePoint3d& p, const OdGeTol& tol = OdGeContext::gTol) const noexcept;
  bool operator==(const OdGePoint3d& p) const noexcept { return isEqualTo(p); }

  double x = 0.0;
  double y = 0.0;
  double z = 0.0;
};

static_assert(sizeof(OdGePoint3d) == 24 && std::is_standard_layout_v<OdGePoint3d> &&
              std::is_trivially_copyable_v<OdGePoint3d>);
