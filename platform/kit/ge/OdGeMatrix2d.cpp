// OdGeMatrix2d: products, inversion and the standard 2D transformations.
#include "kit/OdGeMatrix2d.h"

#include "kit/ge/OdGeElimination_p.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// The 2D inverse divides by the determinant; below this it would overflow.
constexpr double kSingularDeterminant = 1e-300;

// The linear part with the given columns; translation zero.
OdGeMatrix2d fromColumns(const OdGeVector2d& c0, const OdGeVector2d& c1) noexcept {
  OdGeMatrix2d m;
  m.setCoordSystem(OdGePoint2d::kOrigin, c0, c1);
  return m;
}

// Sets the translation so that `centre` stays where it is under the linear part already in `m`.
OdGeMatrix2d& keepFixed(OdGeMatrix2d& m, const OdGePoint2d& centre) noexcept {
  // The old translation must go first, so that m * centre gives the linear part alone. Scaling by
  // 2 about (1,0): the linear part sends the centre to (2,0), the translation becomes (-1,0), and
  // (1,0) maps to itself.
  m.setTranslation(OdGeVector2d());
  return m.setTranslation(centre - m * centre);
}

}  // namespace

constinit const OdGeMatrix2d OdGeMatrix2d::kIdentity{};

OdGeMatrix2d& OdGeMatrix2d::setToIdentity() noexcept { return *this = OdGeMatrix2d(); }

// Points are columns, so (a * b) * p applies b first and then a. The sum goes into a separate
// matrix, which lets *= and the multiply methods assign back to an operand.
OdGeMatrix2d OdGeMatrix2d::operator*(const OdGeMatrix2d& m) const noexcept {
  OdGeMatrix2d product;
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      double sum = 0.0;
      for (int k = 0; k < 3; ++k) {
        sum += entry[i][k] * m.entry[k][j];
      }
      product.entry[i][j] = sum;
    }
  }
  return product;
}

OdGeMatrix2d& OdGeMatrix2d::operator*=(const OdGeMatrix2d& m) noexcept { return *this = *this * m; }

// Here m acts after the transformation already held; in postMultBy and *= it acts before it.
OdGeMatrix2d& OdGeMatrix2d::preMultBy(const OdGeMatrix2d& m) noexcept { return *this = m * *this; }

OdGeMatrix2d& OdGeMatrix2d::postMultBy(const OdGeMatrix2d& m) noexcept { return *this = *this * m; }

OdGeMatrix2d& OdGeMatrix2d::setToProduct(const OdGeMatrix2d& a, const OdGeMatrix2d& b) noexcept {
  return *this = a * b;
}

// Cofactor expansion along the first row. With a bottom row of 0 0 1 it reduces to the determinant
// of the 2x2 linear part.
double OdGeMatrix2d::det() const noexcept {
  const auto& e = entry;
  return e[0][0] * (e[1][1] * e[2][2] - e[1][2] * e[2][1]) - e[0][1] * (e[1][0] * e[2][2] - e[1][2] * e[2][0]) +
         e[0][2] * (e[1][0] * e[2][1] - e[1][1] * e[2][0]);
}

OdGeMatrix2d& OdGeMatrix2d::invert() {
  const double d = det();
  // Written as a negated "greater than" so that a NaN determinant is refused too. raiseError
  // throws, so the division is not reached and the matrix keeps its entries.
  if (!(std::fabs(d) > kSingularDeterminant)) {
    OdGeContext::raiseError(eSingularMatrix);
  }
  const auto& e = entry;
  // A separate result is needed because each formula reads entries of the unchanged matrix.
  OdGeMatrix2d inv;
  // The adjugate (transposed cofactors) over the determinant.
  inv.entry[0][0] = (e[1][1] * e[2][2] - e[1][2] * e[2][1]) / d;
  inv.entry[0][1] = (e[0][2] * e[2][1] - e[0][1] * e[2][2]) / d;
  inv.entry[0][2] = (e[0][1] * e[1][2] - e[0][2] * e[1][1]) / d;
  inv.entry[1][0] = (e[1][2] * e[2][0] - e[1][0] * e[2][2]) / d;
  inv.entry[1][1] = (e[0][0] * e[2][2] - e[0][2] * e[2][0]) / d;
  inv.entry[1][2] = (e[0][2] * e[1][0] - e[0][0] * e[1][2]) / d;
  inv.entry[2][0] = (e[1][0] * e[2][1] - e[1][1] * e[2][0]) / d;
  inv.entry[2][1] = (e[0][1] * e[2][0] - e[0][0] * e[2][1]) / d;
  inv.entry[2][2] = (e[0][0] * e[1][1] - e[0][1] * e[1][0]) / d;
  return *this = inv;
}

OdGeMatrix2d OdGeMatrix2d::inverse() const {
  OdGeMatrix2d copy(*this);
  return copy.invert();
}

// Measures the smallest pivot against the largest entry, where invert tests the bare determinant,
// so the two can disagree: a scaling by 1e-12 has determinant 1e-24 and inverts, yet counts as
// singular at a tolerance of 1e-10.
bool OdGeMatrix2d::isSingular(const OdGeTol& tol) const noexcept {
  return kit::smallestRelativePivot(entry) <= tol.equalVector();
}

OdGeMatrix2d& OdGeMatrix2d::transposeIt() noexcept {
  for (int i = 0; i < 3; ++i) {
    // Starts right of the diagonal so that each pair is swapped once; a second swap would undo the
    // first.
    for (int j = i + 1; j < 3; ++j) {
      std::swap(entry[i][j], entry[j][i]);
    }
  }
  return *this;
}

OdGeMatrix2d OdGeMatrix2d::transpose() const noexcept {
  OdGeMatrix2d copy(*this);
  return copy.transposeIt();
}

bool OdGeMatrix2d::isEqualTo(const OdGeMatrix2d& m, const OdGeTol& tol) const noexcept {
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      // The negated test makes a NaN entry unequal to everything, itself included.
      if (!(std::fabs(entry[i][j] - m.entry[i][j]) <= tol.equalVector())) {
        return false;
      }
    }
  }
  return true;
}

OdGeMatrix2d& OdGeMatrix2d::setTranslation(const OdGeVector2d& v) noexcept {
  entry[0][2] = v.x;
  entry[1][2] = v.y;
  return *this;
}

// The longer of the two transformed axes: factors 2 and 3 give 3. A length has no sign, so a
// mirror gives 1.
double OdGeMatrix2d::scale() const noexcept {
  return std::max(OdGeVector2d(entry[0][0], entry[1][0]).length(), OdGeVector2d(entry[0][1], entry[1][1]).length());
}

// Writes all nine entries, so nothing of the earlier matrix survives. The axes go in as columns:
// (1,0) maps to origin + xAxis.
OdGeMatrix2d& OdGeMatrix2d::setCoordSystem(const OdGePoint2d& origin, const OdGeVector2d& xAxis,
                                           const OdGeVector2d& yAxis) noexcept {
  entry[0][0] = xAxis.x, entry[0][1] = yAxis.x, entry[0][2] = origin.x;
  entry[1][0] = xAxis.y, entry[1][1] = yAxis.y, entry[1][2] = origin.y;
  entry[2][0] = 0.0, entry[2][1] = 0.0, entry[2][2] = 1.0;
  return *this;
}

void OdGeMatrix2d::getCoordSystem(OdGePoint2d& origin, OdGeVector2d& xAxis, OdGeVector2d& yAxis) const noexcept {
  xAxis.set(entry[0][0], entry[1][0]);
  yAxis.set(entry[0][1], entry[1][1]);
  origin.set(entry[0][2], entry[1][2]);
}

OdGeMatrix2d& OdGeMatrix2d::setToTranslation(const OdGeVector2d& v) noexcept {
  setToIdentity();
  return setTranslation(v);
}

// The angle is in radians, from X towards Y: a quarter turn sends (1,0) to (0,1).
OdGeMatrix2d& OdGeMatrix2d::setToRotation(double angle, const OdGePoint2d& centre) noexcept {
  const double c = std::cos(angle);
  const double s = std::sin(angle);
  *this = fromColumns({c, s}, {-s, c});
  return keepFixed(*this, centre);
}

// A factor of 0 maps every point onto the centre, and the result has no inverse.
OdGeMatrix2d& OdGeMatrix2d::setToScaling(double factor, const OdGePoint2d& centre) noexcept {
  *this = fromColumns({factor, 0.0}, {0.0, factor});
  return keepFixed(*this, centre);
}

OdGeMatrix2d& OdGeMatrix2d::setToMirroring(const OdGePoint2d& point, const OdGeVector2d& direction) {
  // A zero vector names no line and cannot be normalised, so it must be refused before normal() is
  // used.
  if (direction.isZeroLength()) {
    OdGeContext::raiseError(eInvalidInput);
  }
  // 2·d·dᵀ − I about a point of the line.
  const OdGeVector2d d = direction.normal();
  *this = fromColumns({2.0 * d.x * d.x - 1.0, 2.0 * d.x * d.y}, {2.0 * d.x * d.y, 2.0 * d.y * d.y - 1.0});
  // The choice of point along the line does not matter, since the mirror leaves the whole line
  // fixed.
  return keepFixed(*this, point);
}

OdGeMatrix2d OdGeMatrix2d::translation(const OdGeVector2d& v) noexcept { return OdGeMatrix2d().setToTranslation(v); }

OdGeMatrix2d OdGeMatrix2d::rotation(double angle, const OdGePoint2d& centre) noexcept {
  return OdGeMatrix2d().setToRotation(angle, centre);
}

OdGeMatrix2d OdGeMatrix2d::scaling(double factor, const OdGePoint2d& centre) noexcept {
  return OdGeMatrix2d().setToScaling(factor, centre);
}

OdGeMatrix2d OdGeMatrix2d::mirroring(const OdGePoint2d& point, const OdGeVector2d& direction) {
  return OdGeMatrix2d().setToMirroring(point, direction);
}

// Uses the top two rows only; there is no division by a third coordinate, so the matrix is taken
// as affine.
OdGePoint2d operator*(const OdGeMatrix2d& m, const OdGePoint2d& p) noexcept {
  const auto& e = m.entry;
  return {e[0][0] * p.x + e[0][1] * p.y + e[0][2], e[1][0] * p.x + e[1][1] * p.y + e[1][2]};
}

// Leaves the translation out: a vector is a difference of two points, in which it cancels.
OdGeVector2d operator*(const OdGeMatrix2d& m, const OdGeVector2d& v) noexcept {
  const auto& e = m.entry;
  return {e[0][0] * v.x + e[0][1] * v.y, e[1][0] * v.x + e[1][1] * v.y};
}
