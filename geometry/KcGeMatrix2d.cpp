// 3×3 matrices. Products, inverse and transpose are computed here; rotations, scalings, mirrorings
// and coordinate systems come from the geometry kernel, whose matrix has the same layout.
#include "geometry/KcGeMatrix2d.h"

#include "geometry/KcGeEntity2dImp.h"
#include "geometry/KcGeKit_p.h"
#include "geometry/KcGeLine2d.h"

#include "kit/OdError.h"
#include "kit/OdGeLine2d.h"

#include <cmath>

// Builds, combines, inverts and applies homogeneous 2D transforms as plain values. Arithmetic on
// the entries is done in place, while kernel work crosses by copy through kvge::od and returns
// through kvge::kc, so a result takes effect only when it is assigned to *this. Many modifying
// members just assign what a const or static counterpart returns, which makes that counterpart the
// place to change the calculation. Products pass through a comparison with kIdentity under
// KcGeContext::gTol, so that shared tolerance influences the numeric results.
const KcGeMatrix2d KcGeMatrix2d::kIdentity;

namespace {

// Points are column vectors, so the right factor acts first. The sums go into a separate matrix,
// which lets the caller assign the result to either operand.
KcGeMatrix2d multiply(const KcGeMatrix2d& left, const KcGeMatrix2d& right) noexcept {
  KcGeMatrix2d result;
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      double sum = 0.0;
      for (int k = 0; k < 3; ++k) {
        sum += left.entry[i][k] * right.entry[k][j];
      }
      result.entry[i][j] = sum;
    }
  }
  return result;
}

// A factor within gTol of the identity counts as exactly the identity.
KcGeMatrix2d product(const KcGeMatrix2d& left, const KcGeMatrix2d& right) noexcept {
  // A deviation within the tolerance is dropped, not accumulated: multiplying by a translation no
  // longer than gTol.equalVector() returns left unchanged, however often it is repeated. The right
  // factor is tested first, so when both are close to the identity the result is left with its own
  // small deviations.
  if (right.isEqualTo(KcGeMatrix2d::kIdentity, KcGeContext::gTol)) {
    return left;
  }
  if (left.isEqualTo(KcGeMatrix2d::kIdentity, KcGeContext::gTol)) {
    return right;
  }
  return multiply(left, right);
}

}  // namespace

KcGeMatrix2d& KcGeMatrix2d::setToIdentity() noexcept { return *this = kIdentity; }

KcGeMatrix2d KcGeMatrix2d::operator*(const KcGeMatrix2d& right) const noexcept { return product(*this, right); }

KcGeMatrix2d& KcGeMatrix2d::operator*=(const KcGeMatrix2d& right) noexcept {
  // product would return this same matrix here; the early return only saves assigning it to
  // itself.
  if (right.isEqualTo(kIdentity, KcGeContext::gTol)) {
    return *this;
  }
  return *this = product(*this, right);
}

KcGeMatrix2d& KcGeMatrix2d::preMultBy(const KcGeMatrix2d& left) noexcept { return *this = product(left, *this); }
KcGeMatrix2d& KcGeMatrix2d::postMultBy(const KcGeMatrix2d& right) noexcept { return *this *= right; }
// The product is complete before the assignment, so a or b may be this matrix itself.
KcGeMatrix2d& KcGeMatrix2d::setToProduct(const KcGeMatrix2d& a, const KcGeMatrix2d& b) noexcept {
  return *this = product(a, b);
}

KcGeMatrix2d& KcGeMatrix2d::invert() noexcept { return *this = inverse(); }

// The cofactors are stored transposed: c01, from row 0, goes to entry[1][0]. For a scale of 2 with
// translation (4, 6), c00 is 2 and det is 4, so entry[0][0] is 0.5, entry[0][2] is (0 × 6 − 4 × 2)
// / 4 = −2 and entry[1][2] is (4 × 0 − 2 × 6) / 4 = −3, which undoes the scale and the shift.
KcGeMatrix2d KcGeMatrix2d::inverse() const noexcept {
  const auto& e = entry;
  // Cofactors; the determinant is expanded along row 0.
  const double c00 = e[1][1] * e[2][2] - e[1][2] * e[2][1];
  const double c01 = e[1][2] * e[2][0] - e[1][0] * e[2][2];
  const double c02 = e[1][0] * e[2][1] - e[1][1] * e[2][0];
  // The matrix has to be invertible: a determinant of 0 raises no error, and the divisions below
  // then yield infinities or NaNs.
  const double det = e[0][0] * c00 + e[0][1] * c01 + e[0][2] * c02;
  KcGeMatrix2d r;
  r.entry[0][0] = c00 / det;
  r.entry[1][0] = c01 / det;
  r.entry[2][0] = c02 / det;
  r.entry[0][1] = (e[0][2] * e[2][1] - e[0][1] * e[2][2]) / det;
  r.entry[1][1] = (e[0][0] * e[2][2] - e[0][2] * e[2][0]) / det;
  r.entry[2][1] = (e[0][1] * e[2][0] - e[0][0] * e[2][1]) / det;
  r.entry[0][2] = (e[0][1] * e[1][2] - e[0][2] * e[1][1]) / det;
  r.entry[1][2] = (e[0][2] * e[1][0] - e[0][0] * e[1][2]) / det;
  r.entry[2][2] = (e[0][0] * e[1][1] - e[0][1] * e[1][0]) / det;
  return r;
}

KcGeMatrix2d& KcGeMatrix2d::transposeIt() noexcept { return *this = transpose(); }

KcGeMatrix2d KcGeMatrix2d::transpose() const noexcept {
  KcGeMatrix2d r;
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      r.entry[i][j] = entry[j][i];
    }
  }
  return r;
}

bool KcGeMatrix2d::isEqualTo(const KcGeMatrix2d& m, const KcGeTol& tol) const noexcept {
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      // One absolute tolerance serves all nine entries, so a translation, measured in drawing
      // lengths, is compared as strictly as a rotation term. A difference exactly equal to the
      // tolerance still passes.
      if (std::fabs(entry[i][j] - m.entry[i][j]) > tol.equalVector()) {
        return false;
      }
    }
  }
  return true;
}

bool KcGeMatrix2d::isConformal(double&, double&, bool&, KcGeVector2d&) const noexcept { return false; }
bool KcGeMatrix2d::isScaledOrtho(const KcGeTol&) const noexcept { return false; }
bool KcGeMatrix2d::isUniScaledOrtho(const KcGeTol&) const noexcept { return false; }
bool KcGeMatrix2d::isSingular(const KcGeTol&) const noexcept { return false; }

double KcGeMatrix2d::scale() const noexcept { return kvge::od(*this).scale(); }

KcGeVector2d KcGeMatrix2d::translation() const noexcept { return kvge::kc(kvge::od(*this).translation()); }

KcGeMatrix2d& KcGeMatrix2d::setTranslation(const KcGeVector2d& v) noexcept {
  // The kernel changes the copy m, so the result has to be converted back and assigned.
  OdGeMatrix2d m = kvge::od(*this);
  m.setTranslation(kvge::od(v));
  return *this = kvge::kc(m);
}

KcGeMatrix2d& KcGeMatrix2d::setCoordSystem(const KcGePoint2d& origin, const KcGeVector2d& xAxis,
                                           const KcGeVector2d& yAxis) noexcept {
  // Starts from a new kernel matrix, so nothing of the previous contents of this one is kept.
  OdGeMatrix2d m;
  m.setCoordSystem(kvge::od(origin), kvge::od(xAxis), kvge::od(yAxis));
  return *this = kvge::kc(m);
}

void KcGeMatrix2d::getCoordSystem(KcGePoint2d& origin, KcGeVector2d& xAxis, KcGeVector2d& yAxis) const noexcept {
  // The kernel fills references to its own types, so its results are collected in locals and
  // converted afterwards.
  OdGePoint2d o;
  OdGeVector2d x;
  OdGeVector2d y;
  kvge::od(*this).getCoordSystem(o, x, y);
  origin = kvge::kc(o);
  xAxis = kvge::kc(x);
  yAxis = kvge::kc(y);
}

KcGeMatrix2d& KcGeMatrix2d::setToTranslation(const KcGeVector2d& v) noexcept { return *this = translation(v); }

KcGeMatrix2d& KcGeMatrix2d::setToRotation(double angle, const KcGePoint2d& centre) noexcept {
  return *this = rotation(angle, centre);
}

KcGeMatrix2d& KcGeMatrix2d::setToScaling(double, const KcGePoint2d&) noexcept { return *this; }
KcGeMatrix2d& KcGeMatrix2d::setToMirroring(const KcGePoint2d&) noexcept { return *this; }
KcGeMatrix2d& KcGeMatrix2d::setToMirroring(const KcGeLine2d&) noexcept { return *this; }
KcGeMatrix2d& KcGeMatrix2d::setToAlignCoordSys(const KcGePoint2d&, const KcGeVector2d&, const KcGeVector2d&,
                                               const KcGePoint2d&, const KcGeVector2d&, const KcGeVector2d&) noexcept {
  return *this;
}

KcGeMatrix2d KcGeMatrix2d::translation(const KcGeVector2d& v) noexcept {
  KcGeMatrix2d m;
  m.entry[0][2] = v.x;
  m.entry[1][2] = v.y;
  return m;
}

KcGeMatrix2d KcGeMatrix2d::rotation(double angle, const KcGePoint2d& centre) noexcept {
  return kvge::kc(OdGeMatrix2d::rotation(angle, kvge::od(centre)));
}

KcGeMatrix2d KcGeMatrix2d::scaling(double factor, const KcGePoint2d& centre) noexcept {
  return kvge::kc(OdGeMatrix2d::scaling(factor, kvge::od(centre)));
}

KcGeMatrix2d KcGeMatrix2d::shear(double a, double b, const KcGePoint2d& centre) noexcept {
  KcGeMatrix2d s;
  s.entry[0][1] = a;
  s.entry[1][0] = b;
  // Calls multiply, not product, so a small shear or centre is not rounded away by gTol. With a =
  // 0.5, b = 0 and centre (0, 2), the point (1, 4) moves to (1, 2), is sheared to (2, 2) and
  // returns as (2, 4).
  return multiply(multiply(translation(centre.asVector()), s), translation(-centre.asVector()));
}

KcGeMatrix2d KcGeMatrix2d::mirroring(const KcGeLine2d& line) noexcept {
  const KcGeEntity2dImp* imp = KcGeEntity2dImp::of(line);
  // A line handle without a kernel line gets the same answer as a line without direction.
  if (!imp || !imp->kernel()) {
    return kIdentity;
  }
  try {
    return kvge::kc(OdGeMatrix2d::mirroring(imp->GetOdGeLine2d()));
  } catch (const OdError&) {
    // A line without direction has no mirror.
    return kIdentity;
  }
}

KcGeMatrix2d KcGeMatrix2d::mirroring(const KcGePoint2d&) noexcept { return kIdentity; }

KcGeMatrix2d KcGeMatrix2d::alignCoordSys(const KcGePoint2d&, const KcGeVector2d&, const KcGeVector2d&,
                                         const KcGePoint2d&, const KcGeVector2d&, const KcGeVector2d&) noexcept {
  return kIdentity;
}

double KcGeMatrix2d::getMatrixAngle(const KcGeMatrix2d& m) noexcept {
  // The result is a rotation angle only for a matrix without translation: a pure shift by (0, 100)
  // sends the probe point to (100, 100), which lies at 45 degrees.
  return (m * KcGePoint2d(100.0, 0.0)).asVector().angle();
}

double KcGeMatrix2d::getMatrixScale(const KcGeMatrix2d& m) noexcept {
  // Taking the distance to the image of the origin cancels the translation. Only the stretch along
  // x is measured: with factors 3 in x and 5 in y the images are (0, 0) and (300, 0), and the
  // result is 3.
  return (m * KcGePoint2d(100.0, 0.0)).distanceTo(m * KcGePoint2d::kOrigin) / 100.0;
}

KcGePoint2d operator*(const KcGeMatrix2d& m, const KcGePoint2d& p) noexcept {
  return kvge::kc(kvge::od(m) * kvge::od(p));
}

KcGeVector2d operator*(const KcGeMatrix2d& m, const KcGeVector2d& v) noexcept {
  return kvge::kc(kvge::od(m) * kvge::od(v));
}
