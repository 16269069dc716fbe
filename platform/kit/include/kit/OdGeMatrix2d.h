// OdGeMatrix2d: a homogeneous 3×3 matrix acting on column vectors: entry[row][column], translation in
// column 2. The layout is shared with the geometry library's twin.
#pragma once

#include "kit/KitExport.h"
#include "kit/OdGeContext.h"
#include "kit/OdGePoint2d.h"
#include "kit/OdGeTol.h"
#include "kit/OdGeVector2d.h"

#include <type_traits>

class OdGeLine2d;

class KVKITCORE_API OdGeMatrix2d {
 public:
  //! The identity.
  constexpr OdGeMatrix2d() noexcept = default;

  static const OdGeMatrix2d kIdentity;

  OdGeMatrix2d& setToIdentity() noexcept;
  //! Entry (row, column); indices outside 0..2 are the caller's to avoid.
  double operator()(unsigned int row, unsigned int column) const noexcept { return entry[row][column]; }
  double& operator()(unsigned int row, unsigned int column) noexcept { return entry[row][column]; }

  //! this × m.
  OdGeMatrix2d operator*(const OdGeMatrix2d& m) const noexcept;
  OdGeMatrix2d& operator*=(const OdGeMatrix2d& m) noexcept;
  //! this = m × this.
  OdGeMatrix2d& preMultBy(const OdGeMatrix2d& m) noexcept;
  //! this = this × m.
  OdGeMatrix2d& postMultBy(const OdGeMatrix2d& m) noexcept;
  OdGeMatrix2d& setToProduct(const OdGeMatrix2d& a, const OdGeMatrix2d& b) noexcept;

  double det() const noexcept;
  //! The adjugate divided by the determinant; |det| <= 1e-300 is an eSingularMatrix geometry failure and
  //! leaves the matrix unchanged.
  OdGeMatrix2d& invert();
  OdGeMatrix2d inverse() const;
  //! The smallest elimination pivot over the largest absolute entry is at most tol.equalVector:
  //! singular at the scale of the matrix (a uniformly small matrix is not).
  bool isSingular(const OdGeTol& tol = OdGeContext::gTol) const noexcept;
  OdGeMatrix2d& transposeIt() noexcept;
  OdGeMatrix2d transpose() const noexcept;
  //! Every pair of entries within tol.equalVector.
  bool isEqualTo(const OdGeMatrix2d& m, const OdGeTol& tol = OdGeContext::gTol) const noexcept;
  bool operator==(const OdGeMatrix2d& m) const noexcept { return isEqualTo(m); }

  //! Column 2 (read / written alone; the other entries are kept).
  OdGeVector2d translation() const noexcept { return {entry[0][2], entry[1][2]}; }
  OdGeMatrix2d& setTranslation(const OdGeVector2d& v) noexcept;
  //! The largest column length of the linear part; never fails.
  double scale() const noexcept;

  //! Columns 0 and 1 are the axes, column 2 the origin.
  OdGeMatrix2d& setCoordSystem(const OdGePoint2d& origin, const OdGeVector2d& xAxis,
                               const OdGeVector2d& yAxis) noexcept;
  void getCoordSystem(OdGePoint2d& origin, OdGeVector2d& xAxis, OdGeVector2d& yAxis) const noexcept;

  OdGeMatrix2d& setToTranslation(const OdGeVector2d& v) noexcept;
  //! Counter-clockwise about `centre`: T(c)·R·T(−c).
  OdGeMatrix2d& setToRotation(double angle, const OdGePoint2d& centre = OdGePoint2d::kOrigin) noexcept;
  //! Uniform about `centre`: T(c)·S·T(−c).
  OdGeMatrix2d& setToScaling(double factor, const OdGePoint2d& centre = OdGePoint2d::kOrigin) noexcept;
  //! Reflection across the line through `point` along `direction`; a zero direction is an eInvalidInput
  //! geometry failure.
  OdGeMatrix2d& setToMirroring(const OdGePoint2d& point, const OdGeVector2d& direction);

  static OdGeMatrix2d translation(const OdGeVector2d& v) noexcept;
  static OdGeMatrix2d rotation(double angle, const OdGePoint2d& centre = OdGePoint2d::kOrigin) noexcept;
  static OdGeMatrix2d scaling(double factor, const OdGePoint2d& centre = OdGePoint2d::kOrigin) noexcept;
  static OdGeMatrix2d mirroring(const OdGePoint2d& point, const OdGeVector2d& direction);
  //! Reflection across the line (its point and direction).
  static OdGeMatrix2d mirroring(const OdGeLine2d& line);

  // Public: the geometry library's twin shares the layout.
  double entry[3][3] = {{1.0, 0.0, 0.0}, {0.0, 1.0, 0.0}, {0.0, 0.0, 1.0}};
};

//! The full affine map of a point.
KVKITCORE_API OdGePoint2d operator*(const OdGeMatrix2d& m, const OdGePoint2d& p) noexcept;
//! The linear part applied to a vector.
KVKITCORE_API OdGeVector2d operator*(const OdGeMatrix2d& m, const OdGeVector2d& v) noexcept;

static_assert(sizeof(OdGeMatrix2d) == 72 && std::is_standard_layout_v<OdGeMatrix2d> &&
              std::is_trivially_copyable_v<OdGeMatrix2d>);
