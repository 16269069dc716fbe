// OdGePoint2d: a 2D point value. Layout {x, y} is shared with the geometry library's twin.
#pragma once

#include "kit/KitExport.h"
#include "kit/OdGeContext.h"
#include "kit/OdGeTol.h"
#include "kit/OdGeVector2d.h"

#include <type_traits>

// A forward declaration is enough because the matrix is only taken by reference here; its own
// header includes this one, so including it back would be circular.
class OdGeMatrix2d;

class KVKITCORE_API OdGePoint2d {
 public:
  constexpr OdGePoint2d() noexcept = default;
  constexpr OdGePoint2d(double xx, double yy) noexcept : x(xx), y(yy) {}

  static const OdGePoint2d kOrigin;

  constexpr OdGePoint2d& set(double xx, double yy) noexcept {
    x = xx, y = yy;
    return *this;
  }
  //! Index 0 is x; any other index is y.
  constexpr double operator[](unsigned int i) const noexcept { return i == 0 ? x : y; }
  constexpr double& operator[](unsigned int i) noexcept { return i == 0 ? x : y; }

  constexpr OdGePoint2d operator+(const OdGeVector2d& v) const noexcept { return {x + v.x, y + v.y}; }
  constexpr OdGePoint2d operator-(const OdGeVector2d& v) const noexcept { return {x - v.x, y - v.y}; }
  // The difference of two points is a displacement, so the type changes: (5, 7) − (2, 3) gives the
  // vector (3, 4).
  constexpr OdGeVector2d operator-(const OdGePoint2d& p) const noexcept { return {x - p.x, y - p.y}; }
  constexpr OdGePoint2d& operator+=(const OdGeVector2d& v) noexcept { return set(x + v.x, y + v.y); }
  constexpr OdGePoint2d& operator-=(const OdGeVector2d& v) noexcept { return set(x - v.x, y - v.y); }

  constexpr OdGeVector2d asVector() const noexcept { return {x, y}; }
  double distanceTo(const OdGePoint2d& p) const noexcept;

  //! The full affine map (translation included).
  OdGePoint2d& transformBy(const OdGeMatrix2d& matrix) noexcept;
  //! Counter-clockwise about `centre`.
  OdGePoint2d& rotateBy(double angle, const OdGePoint2d& centre = kOrigin) noexcept;
  OdGePoint2d& scaleBy(double factor, const OdGePoint2d& centre = kOrigin) noexcept;

  //! distanceTo(p) <= tol.equalPoint.
  bool isEqualTo(const OdGePoint2d& p, const OdGeTol& tol = OdGeContext::gTol) const noexcept;
  // Tolerant, hence not transitive: with tolerance t, points at x = 0, 0.8t and 1.6t equal their
  // neighbours, yet the outer two differ. Don't use it as a key for hashing or sorting.
  bool operator==(const OdGePoint2d& p) const noexcept { return isEqualTo(p); }

  double x = 0.0;
  double y = 0.0;
};

// Two 8-byte doubles without padding. A further data member, a virtual function or a hand-written
// copy constructor would stop the build here.
static_assert(sizeof(OdGePoint2d) == 16 && std::is_standard_layout_v<OdGePoint2d> &&
              std::is_trivially_copyable_v<OdGePoint2d>);
