// KcGeScale3d: three scale factors, one per axis.
#pragma once

#include "geometry/KvGeExport.h"

class KcGeMatrix3d;

class KVGE52_API KcGeScale3d {
 public:
  constexpr KcGeScale3d() noexcept = default;
  //! All three factors set to `factor`.
  constexpr explicit KcGeScale3d(double factor) noexcept : sx(factor), sy(factor), sz(factor) {}
  constexpr KcGeScale3d(double x, double y, double z) noexcept : sx(x), sy(y), sz(z) {}

  static const KcGeScale3d kIdentity;  //!< (1, 1, 1)

  //! Component-wise.
  KcGeScale3d operator*(const KcGeScale3d& s) const noexcept { return {sx * s.sx, sy * s.sy, sz * s.sz}; }
  KcGeScale3d& operator*=(const KcGeScale3d& s) noexcept { return set(sx * s.sx, sy * s.sy, sz * s.sz); }
  KcGeScale3d operator*(double f) const noexcept { return {sx * f, sy * f, sz * f}; }
  KcGeScale3d& operator*=(double f) noexcept { return set(sx * f, sy * f, sz * f); }
  KcGeScale3d& setToProduct(const KcGeScale3d& a, const KcGeScale3d& b) noexcept { return *this = a * b; }
  KcGeScale3d& setToProduct(const KcGeScale3d& s, double f) noexcept { return *this = s * f; }

  //! Every component pair differs by at most 1e-10.
  bool operator==(const KcGeScale3d& s) const noexcept;
  bool operator!=(const KcGeScale3d& s) const noexcept { return !(*this == s); }

  //! Index 0 is sx, 1 is sy, any other sz.
  double operator[](unsigned int i) const noexcept { return i == 0 ? sx : (i == 1 ? sy : sz); }
  double& operator[](unsigned int i) noexcept { return i == 0 ? sx : (i == 1 ? sy : sz); }
  KcGeScale3d& set(double x, double y, double z) noexcept {
    sx = x;
    sy = y;
    sz = z;
    return *this;
  }
  //! The scaling matrix by (sx, sy, sz) about the origin.
  KcGeMatrix3d& getMatrix(KcGeMatrix3d& matrix) const noexcept;
  operator KcGeMatrix3d() const noexcept;

  double sx = 1.0;
  double sy = 1.0;
  double sz = 1.0;
};

inline KcGeScale3d operator*(double f, const KcGeScale3d& s) noexcept { return s * f; }
