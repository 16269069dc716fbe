// OdGeScale3d: per-axis scale factors. Layout {sx, sy, sz} is shared with the geometry library's twin.
#pragma once

#include "kit/KitExport.h"
#include "kit/OdGeContext.h"
#include "kit/OdGeTol.h"

#include <type_traits>

class KVKITCORE_API OdGeScale3d {
 public:
  constexpr OdGeScale3d() noexcept = default;
  constexpr explicit OdGeScale3d(double factor) noexcept : sx(factor), sy(factor), sz(factor) {}
  constexpr OdGeScale3d(double x, double y, double z) noexcept : sx(x), sy(y), sz(z) {}

  static const OdGeScale3d kIdentity;  //!< (1, 1, 1)

  constexpr OdGeScale3d& set(double x, double y, double z) noexcept {
    sx = x, sy = y, sz = z;
    return *this;
  }
  //! Index 0 is sx, 1 is sy; any other index is sz.
  constexpr double operator[](unsigned int i) const noexcept { return i == 0 ? sx : (i == 1 ? sy : sz); }
  constexpr double& operator[](unsigned int i) noexcept { return i == 0 ? sx : (i == 1 ? sy : sz); }
  //! Component-wise.
  constexpr OdGeScale3d operator*(const OdGeScale3d& s) const noexcept { return {sx * s.sx, sy * s.sy, sz * s.sz}; }
  constexpr OdGeScale3d operator*(double f) const noexcept { return {sx * f, sy * f, sz * f}; }

  //! Every component within tol.equalVector.
  bool isEqualTo(const OdGeScale3d& s, const OdGeTol& tol = OdGeContext::gTol) const noexcept;
  bool operator==(const OdGeScale3d& s) const noexcept { return isEqualTo(s); }

  double sx = 1.0;
  double sy = 1.0;
  double sz = 1.0;
};

static_assert(sizeof(OdGeScale3d) == 24 && std::is_standard_layout_v<OdGeScale3d> &&
              std::is_trivially_copyable_v<OdGeScale3d>);
