// KcGeVector3d: a 3D vector of three doubles.
#pragma once

#include "geometry/KcGe.h"
#include "geometry/KcGeContext.h"
#include "geometry/KcGeTol.h"
#include "geometry/KcGeVector2d.h"
#include "geometry/KvGeExport.h"

class KcGeMatrix3d;
class KcGePlanarEnt;
class KcGePlane;

class KVGE52_API KcGeVector3d {
 public:
  constexpr KcGeVector3d() noexcept = default;
  constexpr KcGeVector3d(double xx, double yy, double zz) noexcept : x(xx), y(yy), z(zz) {}
  //! Part of the interface, unused by the system: sets no coordinates (the zero vector).
  KcGeVector3d(const KcGePlanarEnt& plane, const KcGeVector2d& v) noexcept;

  static const KcGeVector3d kIdentity;  //!< the zero vector (0, 0, 0), not a unit vector
  static const KcGeVector3d kXAxis;
  static const KcGeVector3d kYAxis;
  static const KcGeVector3d kZAxis;

  KcGeVector3d operator*(double s) const noexcept { return {x * s, y * s, z * s}; }
  KcGeVector3d& operator*=(double s) noexcept { return set(x * s, y * s, z * s); }
  //! No guard on zero.
  KcGeVector3d operator/(double s) const noexcept { return {x / s, y / s, z / s}; }
  KcGeVector3d& operator/=(double s) noexcept { return set(x / s, y / s, z / s); }
  KcGeVector3d operator+(const KcGeVector3d& v) const noexcept { return {x + v.x, y + v.y, z + v.z}; }
  KcGeVector3d& operator+=(const KcGeVector3d& v) noexcept { return set(x + v.x, y + v.y, z + v.z); }
  KcGeVector3d operator-(const KcGeVector3d& v) const noexcept { return {x - v.x, y - v.y, z - v.z}; }
  KcGeVector3d& operator-=(const KcGeVector3d& v) noexcept { return set(x - v.x, y - v.y, z - v.z); }
  KcGeVector3d operator-() const noexcept { return {-x, -y, -z}; }
  KcGeVector3d& negate() noexcept { return set(-x, -y, -z); }
  KcGeVector3d& setToSum(const KcGeVector3d& a, const KcGeVector3d& b) noexcept {
    return set(a.x + b.x, a.y + b.y, a.z + b.z);
  }
  KcGeVector3d& setToProduct(const KcGeVector3d& v, double s) noexcept { return set(v.x * s, v.y * s, v.z * s); }
  //! The linear part of the matrix applied to v.
  KcGeVector3d& setToProduct(const KcGeMatrix3d& matrix, const KcGeVector3d& v) noexcept;
  //! The linear part of the matrix.
  KcGeVector3d& transformBy(const KcGeMatrix3d& matrix) noexcept;
  //! Right-handed rotation about the axis; a zero axis leaves the vector unchanged.
  KcGeVector3d& rotateBy(double angle, const KcGeVector3d& axis) noexcept;
  //! Leaves the vector unchanged.
  KcGeVector3d& mirror(const KcGeVector3d& normalToPlane) noexcept;
  //! (x, y) for the XY plane, (y, z) for the YZ plane, (z, x) for the ZX plane, (x, y) otherwise.
  KcGeVector2d convert2d(const KcGePlane& plane) const noexcept;

  //! The unsigned angle to v in [0, π].
  double angleTo(const KcGeVector3d& v) const noexcept;
  //! The angle to v measured about `reference`, in [0, 2π).
  double angleTo(const KcGeVector3d& v, const KcGeVector3d& reference) const noexcept;
  //! For the XY plane the angle from +X counter-clockwise about +Z in [0, 2π); 0 for any other plane.
  double angleOnPlane(const KcGePlanarEnt& plane) const noexcept;
  //! A unit copy; the zero vector when the length is within 1e-10 of 0 (the tolerance is not used).
  KcGeVector3d normal(const KcGeTol& tol = KcGeContext::gTol) const noexcept;
  KcGeVector3d& normalize(const KcGeTol& tol = KcGeContext::gTol) noexcept;
  //! As normalize(tol); the flag is left as the caller set it.
  KcGeVector3d& normalize(const KcGeTol& tol, KcGe::ErrorCondition& flag) noexcept;
  double length() const noexcept;
  double lengthSqrd() const noexcept { return x * x + y * y + z * z; }
  double dotProduct(const KcGeVector3d& v) const noexcept { return x * v.x + y * v.y + z * v.z; }
  //! (y·v.z − v.y·z, z·v.x − x·v.z, v.y·x − y·v.x).
  KcGeVector3d crossProduct(const KcGeVector3d& v) const noexcept {
    return {y * v.z - v.y * z, z * v.x - x * v.z, v.y * x - y * v.x};
  }
  //! (−y, x, z): z is copied unchanged.
  KcGeVector3d perpVector() const noexcept { return {-y, x, z}; }
  //! The identity matrix.
  KcGeMatrix3d rotateTo(const KcGeVector3d& vector, const KcGeVector3d& axis = kIdentity) const noexcept;
  //! The zero vector.
  KcGeVector3d project(const KcGeVector3d& planeNormal, const KcGeVector3d& projectDirection) const noexcept;
  KcGeVector3d project(const KcGeVector3d& planeNormal, const KcGeVector3d& projectDirection, const KcGeTol& tol,
                       KcGe::ErrorCondition& flag) const noexcept;
  //! The zero vector.
  KcGeVector3d orthoProject(const KcGeVector3d& planeNormal) const noexcept;
  KcGeVector3d orthoProject(const KcGeVector3d& planeNormal, const KcGeTol& tol,
                            KcGe::ErrorCondition& flag) const noexcept;

  //! The length within tol.equalVector of 1.
  bool isUnitLength(const KcGeTol& tol = KcGeContext::gTol) const noexcept;
  //! The length within tol.equalVector of 0.
  bool isZeroLength(const KcGeTol& tol = KcGeContext::gTol) const noexcept;
  //! The geometry kernel's test with its own tolerance 1e-10 (the given one is not used): both non-zero
  //! and along one line, in either sense.
  bool isParallelTo(const KcGeVector3d& v, const KcGeTol& tol = KcGeContext::gTol) const noexcept;
  //! False.
  bool isParallelTo(const KcGeVector3d& v, const KcGeTol& tol, KcGe::ErrorCondition& flag) const noexcept;
  //! The geometry kernel's test with its own tolerance 1e-10: parallel and pointing the same way.
  bool isCodirectionalTo(const KcGeVector3d& v, const KcGeTol& tol = KcGeContext::gTol) const noexcept;
  //! False.
  bool isCodirectionalTo(const KcGeVector3d& v, const KcGeTol& tol, KcGe::ErrorCondition& flag) const noexcept;
  //! False.
  bool isPerpendicularTo(const KcGeVector3d& v, const KcGeTol& tol = KcGeContext::gTol) const noexcept;
  bool isPerpendicularTo(const KcGeVector3d& v, const KcGeTol& tol, KcGe::ErrorCondition& flag) const noexcept;
  //! The squared length of the difference within 1e-10 of 0 or not above tol.equalPoint.
  bool isEqualTo(const KcGeVector3d& v, const KcGeTol& tol = KcGeContext::gTol) const noexcept;
  bool operator==(const KcGeVector3d& v) const noexcept { return isEqualTo(v); }
  bool operator!=(const KcGeVector3d& v) const noexcept { return !isEqualTo(v); }

  //! Index 0 is x, 1 is y, any other z.
  double operator[](unsigned int i) const noexcept { return i == 0 ? x : (i == 1 ? y : z); }
  double& operator[](unsigned int i) noexcept { return i == 0 ? x : (i == 1 ? y : z); }
  KcGeVector3d& set(double xx, double yy, double zz) noexcept {
    x = xx;
    y = yy;
    z = zz;
    return *this;
  }

  double x = 0.0;
  double y = 0.0;
  double z = 0.0;
};

inline KcGeVector3d operator*(double s, const KcGeVector3d& v) noexcept { return v * s; }
