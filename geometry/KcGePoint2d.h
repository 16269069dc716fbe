// KcGePoint2d: a 2D point of two doubles.
#pragma once

#include "geometry/KcGeContext.h"
#include "geometry/KcGeTol.h"
#include "geometry/KcGeVector2d.h"
#include "geometry/KvGeExport.h"

// Stores two public doubles and gives them affine arithmetic: a point plus or minus a vector is a
// point, while the difference of two points is a vector. The in-place operators go through set,
// which returns the point so that calls chain. Equality goes through isEqualTo with the context's
// tolerance, so it is approximate.
class KcGeLine2d;
class KcGeMatrix2d;
class KcGePoint3d;

class KVGE52_API KcGePoint2d {
 public:
  constexpr KcGePoint2d() noexcept = default;
  constexpr KcGePoint2d(double xx, double yy) noexcept : x(xx), y(yy) {}

  // Its constexpr constructor and constant arguments let it be initialised before dynamic
  // initialisers run, so other statics may use it.
  static const KcGePoint2d kOrigin;

  //! The full affine matrix applied to p (translation included).
  KcGePoint2d& setToProduct(const KcGeMatrix2d& matrix, const KcGePoint2d& p) noexcept;
  KcGePoint2d& transformBy(const KcGeMatrix2d& matrix) noexcept;
  //! Leaves the point unchanged.
  KcGePoint2d& rotateBy(double angle, const KcGePoint2d& wrtPoint = kOrigin) noexcept;
  //! Leaves the point unchanged.
  KcGePoint2d& mirror(const KcGeLine2d& line) noexcept;
  //! Leaves the point unchanged.
  KcGePoint2d& scaleBy(double factor, const KcGePoint2d& wrtPoint = kOrigin) noexcept;

  KcGePoint2d operator*(double s) const noexcept { return {x * s, y * s}; }
  // Both arguments are computed from the old x and y before set stores either, so no temporary is
  // needed.
  KcGePoint2d& operator*=(double s) noexcept { return set(x * s, y * s); }
  // There is no check on s: dividing by 0 gives infinities or NaN under IEEE arithmetic, not an
  // exception.
  KcGePoint2d operator/(double s) const noexcept { return {x / s, y / s}; }
  KcGePoint2d& operator/=(double s) noexcept { return set(x / s, y / s); }
  KcGePoint2d operator+(const KcGeVector2d& v) const noexcept { return {x + v.x, y + v.y}; }
  KcGePoint2d& operator+=(const KcGeVector2d& v) noexcept { return set(x + v.x, y + v.y); }
  KcGePoint2d operator-(const KcGeVector2d& v) const noexcept { return {x - v.x, y - v.y}; }
  KcGePoint2d& operator-=(const KcGeVector2d& v) noexcept { return set(x - v.x, y - v.y); }
  // The vector runs from p to this point: (5, 7) - (2, 3) gives (3, 4).
  KcGeVector2d operator-(const KcGePoint2d& p) const noexcept { return {x - p.x, y - p.y}; }
  KcGePoint2d operator-() const noexcept { return {-x, -y}; }
  KcGePoint2d& negate() noexcept { return set(-x, -y); }
  KcGePoint2d& setToSum(const KcGePoint2d& p, const KcGeVector2d& v) noexcept { return set(p.x + v.x, p.y + v.y); }

  KcGeVector2d asVector() const noexcept { return {x, y}; }
  double distanceTo(const KcGePoint2d& p) const noexcept;
  //! (x, y, 0).
  KcGePoint3d Point3d() const noexcept;

  //! The distance within 1e-10 of 0 or not above tol.equalPoint.
  bool isEqualTo(const KcGePoint2d& p, const KcGeTol& tol = KcGeContext::gTol) const noexcept;
  // Not transitive: with a tolerance of 1, x = 0, 0.8 and 1.6 match as neighbours, but the outer
  // two differ.
  bool operator==(const KcGePoint2d& p) const noexcept { return isEqualTo(p); }
  bool operator!=(const KcGePoint2d& p) const noexcept { return !isEqualTo(p); }

  //! Index 0 is x, any other y.
  double operator[](unsigned int i) const noexcept { return i == 0 ? x : y; }
  double& operator[](unsigned int i) noexcept { return i == 0 ? x : y; }
  KcGePoint2d& set(double xx, double yy) noexcept {
    x = xx;
    y = yy;
    return *this;
  }

  // The zero initialisers make a default-constructed point the origin.
  double x = 0.0;
  double y = 0.0;
};

inline KcGePoint2d operator*(double s, const KcGePoint2d& p) noexcept { return p * s; }
