// KcGeMatrix3d: a homogeneous 4×4 matrix acting on column vectors, entry[row][column], translation in
// column 3.
#pragma once

#include "geometry/KcGeContext.h"
#include "geometry/KcGeMatrix2d.h"
#include "geometry/KcGePoint3d.h"
#include "geometry/KcGeTol.h"
#include "geometry/KcGeVector3d.h"
#include "geometry/KvGeExport.h"

class KcGeLine3d;
class KcGePlane;

class KVGE52_API KcGeMatrix3d {
 public:
  //! The identity.
  constexpr KcGeMatrix3d() noexcept = default;

  static const KcGeMatrix3d kIdentity;

  KcGeMatrix3d& setToIdentity() noexcept;

  //! left × right; a factor within gTol of the identity is treated as exactly the identity.
  KcGeMatrix3d operator*(const KcGeMatrix3d& right) const noexcept;
  //! this = this × right.
  KcGeMatrix3d& operator*=(const KcGeMatrix3d& right) noexcept;
  //! this = left × this.
  KcGeMatrix3d& preMultBy(const KcGeMatrix3d& left) noexcept;
  //! this = this × right.
  KcGeMatrix3d& postMultBy(const KcGeMatrix3d& right) noexcept;
  //! this = a × b.
  KcGeMatrix3d& setToProduct(const KcGeMatrix3d& a, const KcGeMatrix3d& b) noexcept;

  //! The geometry kernel's inverse; a singular matrix stays unchanged ("KcGeMatrix3d::invert error"
  //! goes to the debugger output).
  KcGeMatrix3d& invert() noexcept;
  KcGeMatrix3d inverse() const noexcept;
  //! False (the result is not written).
  bool inverse(KcGeMatrix3d& result, double tolerance) const noexcept;
  KcGeMatrix3d& transposeIt() noexcept;
  KcGeMatrix3d transpose() const noexcept;

  bool operator==(const KcGeMatrix3d& m) const noexcept { return isEqualTo(m); }
  bool operator!=(const KcGeMatrix3d& m) const noexcept { return !isEqualTo(m); }
  //! Every pair of entries differs by at most tol.equalVector.
  bool isEqualTo(const KcGeMatrix3d& m, const KcGeTol& tol = KcGeContext::gTol) const noexcept;

  //! False.
  bool isSingular(const KcGeTol& tol = KcGeContext::gTol) const noexcept;
  bool isScaledOrtho(const KcGeTol& tol = KcGeContext::gTol) const noexcept;
  bool isUniScaledOrtho(const KcGeTol& tol = KcGeContext::gTol) const noexcept;
  //! 0.
  double det() const noexcept;
  double norm() const noexcept;
  //! The geometry kernel's scale factor; 1 when the kernel fails ("KcGeMatrix3d::scale error").
  double scale() const noexcept;

  //! The zero vector.
  KcGeVector3d translation() const noexcept;
  //! A pure translation matrix: the whole matrix is replaced (the same as setToTranslation).
  KcGeMatrix3d& setTranslation(const KcGeVector3d& v) noexcept;
  KcGeMatrix3d& setToTranslation(const KcGeVector3d& v) noexcept;
  //! Right-handed rotation about the axis through `centre`.
  KcGeMatrix3d& setToRotation(double angle, const KcGeVector3d& axis,
                              const KcGePoint3d& centre = KcGePoint3d::kOrigin) noexcept;
  KcGeMatrix3d& setToScaling(double factor, const KcGePoint3d& centre = KcGePoint3d::kOrigin) noexcept;
  //! Leaves the matrix unchanged.
  KcGeMatrix3d& setToMirroring(const KcGePlane& plane) noexcept;
  KcGeMatrix3d& setToMirroring(const KcGePoint3d& point) noexcept;
  KcGeMatrix3d& setToMirroring(const KcGeLine3d& line) noexcept;
  //! Leaves the matrix unchanged.
  KcGeMatrix3d& setToProjection(const KcGePlane& projectionPlane, const KcGeVector3d& projectDir) noexcept;
  //! Leaves the matrix unchanged.
  KcGeMatrix3d& setToAlignCoordSys(const KcGePoint3d& fromOrigin, const KcGeVector3d& fromXAxis,
                                   const KcGeVector3d& fromYAxis, const KcGeVector3d& fromZAxis,
                                   const KcGePoint3d& toOrigin, const KcGeVector3d& toXAxis,
                                   const KcGeVector3d& toYAxis, const KcGeVector3d& toZAxis) noexcept;
  //! The geometry kernel's world-to-plane matrix of the normal.
  KcGeMatrix3d& setToWorldToPlane(const KcGeVector3d& normal) noexcept;
  //! Leaves the matrix unchanged.
  KcGeMatrix3d& setToWorldToPlane(const KcGePlane& plane) noexcept;
  //! The geometry kernel's plane-to-world matrix of the normal.
  KcGeMatrix3d& setToPlaneToWorld(const KcGeVector3d& normal) noexcept;
  KcGeMatrix3d& setToPlaneToWorld(const KcGePlane& plane) noexcept;
  //! Axes as columns 0 to 2, origin as column 3.
  KcGeMatrix3d& setCoordSystem(const KcGePoint3d& origin, const KcGeVector3d& xAxis, const KcGeVector3d& yAxis,
                               const KcGeVector3d& zAxis) noexcept;
  void getCoordSystem(KcGePoint3d& origin, KcGeVector3d& xAxis, KcGeVector3d& yAxis,
                      KcGeVector3d& zAxis) const noexcept;
  //! The 2D matrix with rows (e00, e01, e03), (e10, e11, e13), (0, 0, 1); normal and elevation are not
  //! written.
  KcGeMatrix2d convertToLocal(KcGeVector3d& normal, double& elevation) const noexcept;
  //! Rows (a00, a01, 0, a02), (a10, a11, 0, a12), (0, 0, a00, 0), (0, 0, 0, 1).
  KcGeMatrix3d& copyFrom(const KcGeMatrix2d& a) noexcept;

  static KcGeMatrix3d translation(const KcGeVector3d& v) noexcept;
  static KcGeMatrix3d rotation(double angle, const KcGeVector3d& axis,
                               const KcGePoint3d& centre = KcGePoint3d::kOrigin) noexcept;
  static KcGeMatrix3d scaling(double factor, const KcGePoint3d& centre = KcGePoint3d::kOrigin) noexcept;
  static KcGeMatrix3d scaling(double sx, double sy, double sz,
                              const KcGePoint3d& centre = KcGePoint3d::kOrigin) noexcept;
  //! The reflection in the plane; the identity when the kernel fails.
  static KcGeMatrix3d mirroring(const KcGePlane& plane) noexcept;
  //! The identity when the points are equal (equalVector 1e-11, equalPoint 1e-6); otherwise the
  //! kernel's mirroring in the 3D line through them.
  static KcGeMatrix3d mirroring(KcGePoint3d p1, KcGePoint3d p2) noexcept;
  static KcGeMatrix3d worldToPlane(const KcGeVector3d& normal) noexcept;
  //! The identity matrix.
  static KcGeMatrix3d worldToPlane(const KcGePlane& plane) noexcept;
  static KcGeMatrix3d planeToWorld(const KcGeVector3d& normal) noexcept;
  //! The identity matrix (the arguments are not used).
  static KcGeMatrix3d alignCoordSys(const KcGePoint3d& fromOrigin, const KcGeVector3d& fromXAxis,
                                    const KcGeVector3d& fromYAxis, const KcGeVector3d& fromZAxis,
                                    const KcGePoint3d& toOrigin, const KcGeVector3d& toXAxis,
                                    const KcGeVector3d& toYAxis, const KcGeVector3d& toZAxis) noexcept;
  //! Carries from1 onto to1 and the direction from1→from2 onto to1→to2, scaled per axis.
  static KcGeMatrix3d alignCoordSys(KcGePoint3d from1, KcGePoint3d from2, KcGePoint3d to1, KcGePoint3d to2) noexcept;

  //! Entry (row, column); no range test.
  double operator()(unsigned int row, unsigned int column) const noexcept { return entry[row][column]; }
  double& operator()(unsigned int row, unsigned int column) noexcept { return entry[row][column]; }

  double entry[4][4] = {{1.0, 0.0, 0.0, 0.0}, {0.0, 1.0, 0.0, 0.0}, {0.0, 0.0, 1.0, 0.0}, {0.0, 0.0, 0.0, 1.0}};
};

//! The full affine map of a point (the geometry kernel's product).
KVGE52_API KcGePoint3d operator*(const KcGeMatrix3d& m, const KcGePoint3d& p) noexcept;
//! The linear part applied to a vector.
KVGE52_API KcGeVector3d operator*(const KcGeMatrix3d& m, const KcGeVector3d& v) noexcept;
