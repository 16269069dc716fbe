// KcGeMatrix2d: a homogeneous 3×3 matrix acting on column vectors, entry[row][column], translation in
// column 2.
#pragma once

#include "geometry/KcGeContext.h"
#include "geometry/KcGePoint2d.h"
#include "geometry/KcGeTol.h"
#include "geometry/KcGeVector2d.h"
#include "geometry/KvGeExport.h"

class KcGeLine2d;

class KVGE52_API KcGeMatrix2d {
 public:
  //! The identity.
  constexpr KcGeMatrix2d() noexcept = default;

  static const KcGeMatrix2d kIdentity;

  KcGeMatrix2d& setToIdentity() noexcept;

  //! left × right; a factor within gTol of the identity is treated as exactly the identity.
  KcGeMatrix2d operator*(const KcGeMatrix2d& right) const noexcept;
  //! this = this × right.
  KcGeMatrix2d& operator*=(const KcGeMatrix2d& right) noexcept;
  //! this = left × this.
  KcGeMatrix2d& preMultBy(const KcGeMatrix2d& left) noexcept;
  //! this = this × right.
  KcGeMatrix2d& postMultBy(const KcGeMatrix2d& right) noexcept;
  //! this = a × b.
  KcGeMatrix2d& setToProduct(const KcGeMatrix2d& a, const KcGeMatrix2d& b) noexcept;

  //! The adjugate divided by the determinant, without a singularity test.
  KcGeMatrix2d& invert() noexcept;
  KcGeMatrix2d inverse() const noexcept;
  KcGeMatrix2d& transposeIt() noexcept;
  KcGeMatrix2d transpose() const noexcept;

  bool operator==(const KcGeMatrix2d& m) const noexcept { return isEqualTo(m); }
  bool operator!=(const KcGeMatrix2d& m) const noexcept { return !isEqualTo(m); }
  //! Every pair of entries differs by at most tol.equalVector.
  bool isEqualTo(const KcGeMatrix2d& m, const KcGeTol& tol = KcGeContext::gTol) const noexcept;

  //! False (the out-parameters are left untouched).
  bool isConformal(double& scale, double& angle, bool& isMirror, KcGeVector2d& reflex) const noexcept;
  bool isScaledOrtho(const KcGeTol& tol = KcGeContext::gTol) const noexcept;
  bool isUniScaledOrtho(const KcGeTol& tol = KcGeContext::gTol) const noexcept;
  bool isSingular(const KcGeTol& tol = KcGeContext::gTol) const noexcept;
  //! The geometry kernel's scale factor of the matrix.
  double scale() const noexcept;

  //! The translation column (entry[0][2], entry[1][2]).
  KcGeVector2d translation() const noexcept;
  //! Writes the translation column; the other entries are kept.
  KcGeMatrix2d& setTranslation(const KcGeVector2d& v) noexcept;
  //! Axes as columns 0 and 1, origin as column 2.
  KcGeMatrix2d& setCoordSystem(const KcGePoint2d& origin, const KcGeVector2d& xAxis,
                               const KcGeVector2d& yAxis) noexcept;
  void getCoordSystem(KcGePoint2d& origin, KcGeVector2d& xAxis, KcGeVector2d& yAxis) const noexcept;

  KcGeMatrix2d& setToTranslation(const KcGeVector2d& v) noexcept;
  //! Counter-clockwise about `centre`.
  KcGeMatrix2d& setToRotation(double angle, const KcGePoint2d& centre = KcGePoint2d::kOrigin) noexcept;
  //! Leaves the matrix unchanged.
  KcGeMatrix2d& setToScaling(double factor, const KcGePoint2d& centre = KcGePoint2d::kOrigin) noexcept;
  //! Leaves the matrix unchanged.
  KcGeMatrix2d& setToMirroring(const KcGePoint2d& point) noexcept;
  //! Leaves the matrix unchanged.
  KcGeMatrix2d& setToMirroring(const KcGeLine2d& line) noexcept;
  //! Leaves the matrix unchanged.
  KcGeMatrix2d& setToAlignCoordSys(const KcGePoint2d& fromOrigin, const KcGeVector2d& fromE0,
                                   const KcGeVector2d& fromE1, const KcGePoint2d& toOrigin, const KcGeVector2d& toE0,
                                   const KcGeVector2d& toE1) noexcept;

  static KcGeMatrix2d translation(const KcGeVector2d& v) noexcept;
  //! Counter-clockwise about `centre`.
  static KcGeMatrix2d rotation(double angle, const KcGePoint2d& centre = KcGePoint2d::kOrigin) noexcept;
  //! Uniform about `centre`.
  static KcGeMatrix2d scaling(double factor, const KcGePoint2d& centre = KcGePoint2d::kOrigin) noexcept;
  //! T(centre) × S × T(−centre), S with rows (1, a, 0), (b, 1, 0), (0, 0, 1).
  static KcGeMatrix2d shear(double a, double b, const KcGePoint2d& centre = KcGePoint2d::kOrigin) noexcept;
  //! The reflection in the line (the identity for a line without direction).
  static KcGeMatrix2d mirroring(const KcGeLine2d& line) noexcept;
  //! The identity matrix (the point is not used).
  static KcGeMatrix2d mirroring(const KcGePoint2d& point) noexcept;
  //! The identity matrix (the arguments are not used).
  static KcGeMatrix2d alignCoordSys(const KcGePoint2d& fromOrigin, const KcGeVector2d& fromE0,
                                    const KcGeVector2d& fromE1, const KcGePoint2d& toOrigin, const KcGeVector2d& toE0,
                                    const KcGeVector2d& toE1) noexcept;
  //! The direction angle of the image of the point (100, 0), taken from the origin (the translation
  //! is not subtracted).
  static double getMatrixAngle(const KcGeMatrix2d& m) noexcept;
  //! The distance between the images of (0, 0) and (100, 0), divided by 100.
  static double getMatrixScale(const KcGeMatrix2d& m) noexcept;

  //! Entry (row, column); no range test.
  double operator()(unsigned int row, unsigned int column) const noexcept { return entry[row][column]; }
  double& operator()(unsigned int row, unsigned int column) noexcept { return entry[row][column]; }

  double entry[3][3] = {{1.0, 0.0, 0.0}, {0.0, 1.0, 0.0}, {0.0, 0.0, 1.0}};
};

//! The full affine map of a point (the geometry kernel's product).
KVGE52_API KcGePoint2d operator*(const KcGeMatrix2d& m, const KcGePoint2d& p) noexcept;
//! The linear part applied to a vector.
KVGE52_API KcGeVector2d operator*(const KcGeMatrix2d& m, const KcGeVector2d& v) noexcept;
