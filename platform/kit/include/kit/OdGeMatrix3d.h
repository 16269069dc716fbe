// OdGeMatrix3d: a homogeneous 4×4 matrix acting on column vectors: entry[row][column], translation in
// column 3. The layout is shared with the geometry library's twin.
#pragma once

#include "kit/KitExport.h"
#include "kit/OdGeContext.h"
#include "kit/OdGePoint3d.h"
#include "kit/OdGeScale3d.h"
#include "kit/OdGeTol.h"
#include "kit/OdGeVector3d.h"

#include <type_traits>

class OdGeLine3d;
class OdGePlane;

class KVKITCORE_API OdGeMatrix3d {
 public:
  //! The identity.
  constexpr OdGeMatrix3d() noexcept = default;

  static const OdGeMatrix3d kIdentity;

  OdGeMatrix3d& setToIdentity() noexcept;
  //! Entry (row, column); indices outside 0..3 are the caller's to avoid.
  double operator()(unsigned int row, unsigned int column) const noexcept { return entry[row][column]; }
  double& operator()(unsigned int row, unsigned int column) noexcept { return entry[row][column]; }

  //! this × m.
  OdGeMatrix3d operator*(const OdGeMatrix3d& m) const noexcept;
  OdGeMatrix3d& operator*=(const OdGeMatrix3d& m) noexcept;
  //! this = m × this.
  OdGeMatrix3d& preMultBy(const OdGeMatrix3d& m) noexcept;
  //! this = this × m.
  OdGeMatrix3d& postMultBy(const OdGeMatrix3d& m) noexcept;
  OdGeMatrix3d& setToProduct(const OdGeMatrix3d& a, const OdGeMatrix3d& b) noexcept;

  double det() const noexcept;
  //! Gauss–Jordan with partial pivoting. A pivot with |p| <= 1e-14 × the largest absolute entry is an
  //! eSingularMatrix geometry failure (callback, then OdError) and leaves the matrix unchanged.
  OdGeMatrix3d& invert();
  OdGeMatrix3d inverse() const;
  //! The smallest elimination pivot over the largest absolute entry is at most tol.equalVector:
  //! singular at the scale of the matrix (a uniformly small matrix is not).
  bool isSingular(const OdGeTol& tol = OdGeContext::gTol) const noexcept;
  OdGeMatrix3d& transposeIt() noexcept;
  OdGeMatrix3d transpose() const noexcept;
  //! Every pair of entries within tol.equalVector.
  bool isEqualTo(const OdGeMatrix3d& m, const OdGeTol& tol = OdGeContext::gTol) const noexcept;
  bool operator==(const OdGeMatrix3d& m) const noexcept { return isEqualTo(m); }

  //! Column 3 (read / written alone; the other entries are kept).
  OdGeVector3d translation() const noexcept { return {entry[0][3], entry[1][3], entry[2][3]}; }
  OdGeMatrix3d& setTranslation(const OdGeVector3d& v) noexcept;
  //! The largest column length of the linear part; never fails.
  double scale() const noexcept;

  //! Columns 0–2 are the axes, column 3 the origin.
  OdGeMatrix3d& setCoordSystem(const OdGePoint3d& origin, const OdGeVector3d& xAxis, const OdGeVector3d& yAxis,
                               const OdGeVector3d& zAxis) noexcept;
  void getCoordSystem(OdGePoint3d& origin, OdGeVector3d& xAxis, OdGeVector3d& yAxis,
                      OdGeVector3d& zAxis) const noexcept;

  OdGeMatrix3d& setToTranslation(const OdGeVector3d& v) noexcept;
  //! Right-handed rotation about the axis through `centre`; a zero axis is an eInvalidInput failure.
  OdGeMatrix3d& setToRotation(double angle, const OdGeVector3d& axis, const OdGePoint3d& centre = OdGePoint3d::kOrigin);
  OdGeMatrix3d& setToScaling(double factor, const OdGePoint3d& centre = OdGePoint3d::kOrigin) noexcept;
  OdGeMatrix3d& setToScaling(const OdGeScale3d& factors, const OdGePoint3d& centre = OdGePoint3d::kOrigin) noexcept;
  //! Reflection in the plane.
  OdGeMatrix3d& setToMirroring(const OdGePlane& plane) noexcept;
  //! Half-turn about the line (for points of a plane containing the line, the 2D mirror).
  OdGeMatrix3d& setToMirroring(const OdGeLine3d& line) noexcept;
  //! The arbitrary-axis frame of a normal: n = normal/|n|; Ax = (0,1,0)×n when |n.x| < 1/64 and
  //! |n.y| < 1/64, else (0,0,1)×n, normalised; Ay = n×Ax; columns Ax, Ay, n. (0,0,1) gives the identity.
  //! A zero normal is an eInvalidInput geometry failure.
  OdGeMatrix3d& setToPlaneToWorld(const OdGeVector3d& normal);
  //! planeToWorld(plane.normal()) with the plane's origin as translation.
  OdGeMatrix3d& setToPlaneToWorld(const OdGePlane& plane);
  //! The inverse of setToPlaneToWorld (for the normal: its transpose).
  OdGeMatrix3d& setToWorldToPlane(const OdGeVector3d& normal);
  OdGeMatrix3d& setToWorldToPlane(const OdGePlane& plane);

  static OdGeMatrix3d translation(const OdGeVector3d& v) noexcept;
  static OdGeMatrix3d rotation(double angle, const OdGeVector3d& axis,
                               const OdGePoint3d& centre = OdGePoint3d::kOrigin);
  static OdGeMatrix3d scaling(double factor, const OdGePoint3d& centre = OdGePoint3d::kOrigin) noexcept;
  static OdGeMatrix3d scaling(const OdGeScale3d& factors, const OdGePoint3d& centre = OdGePoint3d::kOrigin) noexcept;
  static OdGeMatrix3d mirroring(const OdGePlane& plane) noexcept;
  static OdGeMatrix3d mirroring(const OdGeLine3d& line) noexcept;
  static OdGeMatrix3d planeToWorld(const OdGeVector3d& normal);
  static OdGeMatrix3d planeToWorld(const OdGePlane& plane);
  static OdGeMatrix3d worldToPlane(const OdGeVector3d& normal);
  static OdGeMatrix3d worldToPlane(const OdGePlane& plane);

  // Public: the geometry library's twin shares the layout.
  double entry[4][4] = {{1.0, 0.0, 0.0, 0.0}, {0.0, 1.0, 0.0, 0.0}, {0.0, 0.0, 1.0, 0.0}, {0.0, 0.0, 0.0, 1.0}};
};

//! The full affine map of a point.
KVKITCORE_API OdGePoint3d operator*(const OdGeMatrix3d& m, const OdGePoint3d& p) noexcept;
//! The linear part applied to a vector.
KVKITCORE_API OdGeVector3d operator*(const OdGeMatrix3d& m, const OdGeVector3d& v) noexcept;

static_assert(sizeof(OdGeMatrix3d) == 128 && std::is_standard_layout_v<OdGeMatrix3d> &&
              std::is_trivially_copyable_v<OdGeMatrix3d>);
