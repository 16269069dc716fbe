// KcGePoint3d: a 3D point of three doubles.
#pragma once

#include "geometry/KcGeContext.h"
#include "geometry/KcGePoint2d.h"
#include "geometry/KcGeTol.h"
#include "geometry/KcGeVector3d.h"
#include "geometry/KvGeExport.h"

class KcGeMatrix3d;
class KcGePlanarEnt;
class KcGePlane;

class KVGE52_API KcGePoint3d {
 public:
  constexpr KcGePoint3d() noexcept = default;
  constexpr KcGePoint3d(double xx, double yy, double zz) noexcept : x(xx), y(yy), z(zz) {}
  //! Part of the interface, unused by the system: sets no coordinates (the origin).
  KcGePoint3d(const KcGePlanarEnt& plane, const KcGePoint2d& p) noexcept;

  static const KcGePoint3d kOrigin;

  //! The full affine matrix applied to p (translation included).
  KcGePoint3d& setToProduct(const KcGeMatrix3d& matrix, const KcGePoint3d& p) noexcept;
  KcGePoint3d& transformBy(const KcGeMatrix3d& matrix) noexcept;
  //! Right-handed rotation about the axis through `centre`; a zero axis leaves the point unchanged.
  KcGePoint3d& rotateBy(double angle, const KcGeVector3d& axis, const KcGePoint3d& centre = kOrigin) noexcept;
  //! Leaves the point unchanged.
  KcGePoint3d& mirror(const KcGePlane& plane) noexcept;
  KcGePoint3d& scaleBy(double factor, const KcGePoint3d& centre = kOrigin) noexcept;
  //! The origin.
  KcGePoint3d project(const KcGePlane& plane, const KcGeVector3d& direction) const noexcept;
  //! The origin.
  KcGePoint3d orthoProject(const KcGePlane& plane) const noexcept;
  //! (x, y) for the XY plane, (y, z) for the YZ plane, (z, x) for the ZX plane, (x, y) otherwise.
  KcGePoint2d convert2d(const KcGePlane& plane) const noexcept;
  //! (x, y).
  KcGePoint2d convertXYPlanar2d() const noexcept { return {x, y}; }

  KcGePoint3d operator*(double s) const noexcept { return {x * s, y * s, z * s}; }
  KcGePoint3d& operator*=(double s) noexcept { return set(x * s, y * s, z * s); }
  KcGePoint3d operator/(double s) const noexcept { return {x / s, y / s, z / s}; }
  KcGePoint3d& operator/=(double s) noexcept { return set(x / s, y / s, z / s); }
  KcGePoint3d operator+(const KcGeVector3d& v) const noexcept { return {x + v.x, y + v.y, z + v.z}; }
  KcGePoint3d& operator+=(const KcGeVector3d& v) noexcept { return set(x + v.x, y + v.y, z + v.z); }
  KcGePoint3d operator-(const KcGeVector3d& v) const noexcept { return {x - v.x, y - v.y, z - v.z}; }
  KcGePoint3d& operator-=(const KcGeVector3d& v) noexcept { return set(x - v.x, y - v.y, z - v.z); }
  KcGeVector3d operator-(const KcGePoint3d& p) const noexcept { return {x - p.x, y - p.y, z - p.z}; }
  KcGePoint3d operator-() const noexcept { return {-x, -y, -z}; }
  KcGePoint3d& negate() noexcept { return set(-x, -y, -z); }
  KcGePoint3d& setToSum(const KcGePoint3d& p, const KcGeVector3d& v) noexcept {
    return set(p.x + v.x, p.y + v.y, p.z + v.z);
  }

  KcGeVector3d asVector() const noexcept { return {x, y, z}; }
  double distanceTo(const KcGePoint3d& p) const noexcept;

  //! The distance within 1e-10 of 0 or not above tol.equalPoint.
  bool isEqualTo(const KcGePoint3d& p, const KcGeTol& tol = KcGeContext::gTol) const noexcept;
  bool operator==(const KcGePoint3d& p) const noexcept { return isEqualTo(p); }
  bool operator!=(const KcGePoint3d& p) const noexcept { return !isEqualTo(p); }

  //! Index 0 is x, 1 is y, any other z.
  double operator[](unsigned int i) const noexcept { return i == 0 ? x : (i == 1 ? y : z); }
  double& operator[](unsigned int i) noexcept { return i == 0 ? x : (i == 1 ? y : z); }
  KcGePoint3d& set(double xx, double yy, double zz) noexcept {
    x = xx;
    y = yy;
    z = zz;
    return *this;
  }

  double x = 0.0;
  double y = 0.0;
  double z = 0.0;
};

inline KcGePoint3d operator*(double s, const KcGePoint3d& p) noexcept { return p * s; }
