// KcGeVector2d: a 2D vector of two doubles.
#pragma once

#include "geometry/KcGe.h"
#include "geometry/KcGeContext.h"
#include "geometry/KcGeTol.h"
#include "geometry/KvGeExport.h"

class KcGeMatrix2d;

class KVGE52_API KcGeVector2d {
 public:
  constexpr KcGeVector2d() noexcept = default;
  constexpr KcGeVector2d(double xx, double yy) noexcept : x(xx), y(yy) {}

  static const KcGeVector2d kIdentity;  //!< the zero vector (0, 0), not a unit vector
  static const KcGeVector2d kXAxis;
  static const KcGeVector2d kYAxis;

  KcGeVector2d operator*(double s) const noexcept { return {x * s, y * s}; }
  KcGeVector2d& operator*=(double s) noexcept { return set(x * s, y * s); }
  //! No guard on zero.
  KcGeVector2d operator/(double s) const noexcept { return {x / s, y / s}; }
  KcGeVector2d& operator/=(double s) noexcept { return set(x / s, y / s); }
  KcGeVector2d operator+(const KcGeVector2d& v) const noexcept { return {x + v.x, y + v.y}; }
  KcGeVector2d& operator+=(const KcGeVector2d& v) noexcept { return set(x + v.x, y + v.y); }
  KcGeVector2d operator-(const KcGeVector2d& v) const noexcept { return {x - v.x, y - v.y}; }
  KcGeVector2d& operator-=(const KcGeVector2d& v) noexcept { return set(x - v.x, y - v.y); }
  KcGeVector2d operator-() const noexcept { return {-x, -y}; }
  KcGeVector2d& negate() noexcept { return set(-x, -y); }
  KcGeVector2d& setToSum(const KcGeVector2d& a, const KcGeVector2d& b) noexcept { return set(a.x + b.x, a.y + b.y); }
  KcGeVector2d& setToProduct(const KcGeVector2d& v, double s) noexcept { return set(v.x * s, v.y * s); }
  //! The linear part of the matrix applied to v.
  KcGeVector2d& setToProduct(const KcGeMatrix2d& matrix, const KcGeVector2d& v) noexcept;
  //! The linear part of the matrix (translation does not move vectors).
  KcGeVector2d& transformBy(const KcGeMatrix2d& matrix) noexcept;
  //! x' = x·cos a − y·sin a, y' = x·sin a + y·cos a.
  KcGeVector2d& rotateBy(double angle) noexcept;
  //! Leaves the vector unchanged.
  KcGeVector2d& mirror(const KcGeVector2d& line) noexcept;

  //! The direction angle in [0, 2π) by quadrant; 0 for the zero vector and the positive X axis.
  double angle() const noexcept;
  //! The unsigned angle to v in [0, π].
  double angleTo(const KcGeVector2d& v) const noexcept;
  //! A unit copy; the zero vector when the length is within 1e-10 of 0 (the tolerance is not used).
  KcGeVector2d normal(const KcGeTol& tol = KcGeContext::gTol) const noexcept;
  KcGeVector2d& normalize(const KcGeTol& tol = KcGeContext::gTol) noexcept;
  //! As normalize(tol); the flag is left as the caller set it.
  KcGeVector2d& normalize(const KcGeTol& tol, KcGe::ErrorCondition& flag) noexcept;
  double length() const noexcept;
  double lengthSqrd() const noexcept { return x * x + y * y; }
  double dotProduct(const KcGeVector2d& v) const noexcept { return x * v.x + y * v.y; }
  //! (−y, x).
  KcGeVector2d perpVector() const noexcept { return {-y, x}; }

  //! The length within tol.equalVector of 1.
  bool isUnitLength(const KcGeTol& tol = KcGeContext::gTol) const noexcept;
  //! The length within tol.equalVector of 0.
  bool isZeroLength(const KcGeTol& tol = KcGeContext::gTol) const noexcept;
  //! angleTo(v) within tol.equalVector of 0: opposite vectors are not parallel.
  bool isParallelTo(const KcGeVector2d& v, const KcGeTol& tol = KcGeContext::gTol) const noexcept;
  bool isParallelTo(const KcGeVector2d& v, const KcGeTol& tol, KcGe::ErrorCondition& flag) const noexcept;
  //! angleTo(v) within tol.equalVector of 0.
  bool isCodirectionalTo(const KcGeVector2d& v, const KcGeTol& tol = KcGeContext::gTol) const noexcept;
  bool isCodirectionalTo(const KcGeVector2d& v, const KcGeTol& tol, KcGe::ErrorCondition& flag) const noexcept;
  //! The dot product within tol.equalVector of 0.
  bool isPerpendicularTo(const KcGeVector2d& v, const KcGeTol& tol = KcGeContext::gTol) const noexcept;
  bool isPerpendicularTo(const KcGeVector2d& v, const KcGeTol& tol, KcGe::ErrorCondition& flag) const noexcept;
  //! The squared length of the difference within 1e-10 of 0 or not above tol.equalPoint.
  bool isEqualTo(const KcGeVector2d& v, const KcGeTol& tol = KcGeContext::gTol) const noexcept;
  bool operator==(const KcGeVector2d& v) const noexcept { return isEqualTo(v); }
  bool operator!=(const KcGeVector2d& v) const noexcept { return !isEqualTo(v); }

  //! Index 0 is x, any other y.
  double operator[](unsigned int i) const noexcept { return i == 0 ? x : y; }
  double& operator[](unsigned int i) noexcept { return i == 0 ? x : y; }
  KcGeVector2d& set(double xx, double yy) noexcept {
    x = xx;
    y = yy;
    return *this;
  }
  //! The translation matrix by this vector: rows (1, 0, x), (0, 1, y), (0, 0, 1).
  operator KcGeMatrix2d() const noexcept;

  double x = 0.0;
  double y = 0.0;
};

inline KcGeVector2d operator*(double s, const KcGeVector2d& v) noexcept { return v * s; }
