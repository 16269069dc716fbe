// OdGeMatrix3d: products, inversion and the standard transformations (rotation, scaling, mirrors, the
// arbitrary-axis plane frames).
#include "kit/OdGeMatrix3d.h"
#include "kit/OdFaultPoint.h"

#include "kit/OdGeLine3d.h"
#include "kit/OdGePlane.h"
#include "kit/ge/OdGeElimination_p.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// Below this the arbitrary-axis rule takes the world Y axis (the normal is close to Z).
constexpr double kArbitraryAxisLimit = 1.0 / 64.0;
// A Gauss–Jordan pivot this small, relative to the largest entry, means a singular matrix.
constexpr double kRelativePivotLimit = 1e-14;

// std::max keeps its first argument when a comparison with NaN fails, so NaN entries are passed
// over here and left to the pivot test in invert. An infinite entry gives an infinite limit, which
// no pivot exceeds.
double largestAbsEntry(const double (&entry)[4][4]) noexcept {
  double largest = 0.0;
  for (const auto& row : entry) {
    for (double value : row) {
      largest = std::max(largest, std::fabs(value));
    }
  }
  return largest;
}

// The linear part with the given columns; translation zero.
OdGeMatrix3d fromColumns(const OdGeVector3d& c0, const OdGeVector3d& c1, const OdGeVector3d& c2) noexcept {
  OdGeMatrix3d m;
  m.setCoordSystem(OdGePoint3d::kOrigin, c0, c1, c2);
  return m;
}

// Sets the translation so that `centre` stays where it is under the linear part already in `m`.
OdGeMatrix3d& keepFixed(OdGeMatrix3d& m, const OdGePoint3d& centre) noexcept {
  // Cleared first so that m * centre is the linear part alone; the difference is then exactly the
  // shift that brings the centre back.
  m.setTranslation(OdGeVector3d());
  return m.setTranslation(centre - m * centre);
}

}  // namespace

constinit const OdGeMatrix3d OdGeMatrix3d::kIdentity{};

OdGeMatrix3d& OdGeMatrix3d::setToIdentity() noexcept { return *this = OdGeMatrix3d(); }

// The right operand acts on a point first. The separate result lets the callers below assign back
// to an operand.
OdGeMatrix3d OdGeMatrix3d::operator*(const OdGeMatrix3d& m) const noexcept {
  OdGeMatrix3d product;
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) {
      double sum = 0.0;
      for (int k = 0; k < 4; ++k) {
        sum += entry[i][k] * m.entry[k][j];
      }
      product.entry[i][j] = sum;
    }
  }
  return product;
}

OdGeMatrix3d& OdGeMatrix3d::operator*=(const OdGeMatrix3d& m) noexcept { return *this = *this * m; }

// m is applied after the present transformation; postMultBy and *= apply it before.
OdGeMatrix3d& OdGeMatrix3d::preMultBy(const OdGeMatrix3d& m) noexcept { return *this = m * *this; }

OdGeMatrix3d& OdGeMatrix3d::postMultBy(const OdGeMatrix3d& m) noexcept { return *this = *this * m; }

OdGeMatrix3d& OdGeMatrix3d::setToProduct(const OdGeMatrix3d& a, const OdGeMatrix3d& b) noexcept {
  return *this = a * b;
}

double OdGeMatrix3d::det() const noexcept {
  // Elimination with partial pivoting: the product of the pivots, sign flipped per row swap.
  double a[4][4];
  // Elimination destroys its input, so it runs on a copy.
  std::copy(&entry[0][0], &entry[0][0] + 16, &a[0][0]);
  double result = 1.0;
  for (int col = 0; col < 4; ++col) {
    int pivot = col;
    for (int row = col + 1; row < 4; ++row) {
      if (std::fabs(a[row][col]) > std::fabs(a[pivot][col])) {
        pivot = row;
      }
    }
    // Tests for exact zero, without a tolerance: it only keeps the division below from dividing by
    // zero. A nearly singular matrix gives its small determinant, and isSingular is the test to
    // use for closeness.
    if (a[pivot][col] == 0.0) {
      return 0.0;
    }
    if (pivot != col) {
      // A row swap negates a determinant. The matrix that exchanges X and Y takes one swap, its
      // pivots are all 1, and the result is -1.
      std::swap(a[pivot], a[col]);
      result = -result;
    }
    result *= a[col][col];
    for (int row = col + 1; row < 4; ++row) {
      const double f = a[row][col] / a[col][col];
      for (int k = col; k < 4; ++k) {
        a[row][k] -= f * a[col][k];
      }
    }
  }
  return result;
}

OdGeMatrix3d& OdGeMatrix3d::invert() {
  // Gauss–Jordan on [A | I], in a copy: a singular matrix must stay as it was.
  const double limit = kRelativePivotLimit * largestAbsEntry(entry);
  double a[4][4];
  std::copy(&entry[0][0], &entry[0][0] + 16, &a[0][0]);
  // Starts as the identity and receives each row operation applied to `a`; once `a` has been
  // reduced to the identity, this holds the inverse.
  OdGeMatrix3d inv;
  for (int col = 0; col < 4; ++col) {
    int pivot = col;
    for (int row = col + 1; row < 4; ++row) {
      if (std::fabs(a[row][col]) > std::fabs(a[pivot][col])) {
        pivot = row;
      }
    }
    // The limit follows the largest entry, translation included: with a largest entry of 1000 a
    // pivot must exceed 1e-11. raiseError throws, so the division below is not reached with a
    // refused pivot.
    if (!(std::fabs(a[pivot][col]) > limit)) {  // also catches NaN entries
      OdGeContext::raiseError(eSingularMatrix);
    }
    std::swap(a[pivot], a[col]);
    std::swap(inv.entry[pivot], inv.entry[col]);
    // Saved because the loop overwrites a[col][col] with 1 while the rest of the row still has to
    // be divided.
    const double p = a[col][col];
    for (int k = 0; k < 4; ++k) {
      a[col][k] /= p;
      inv.entry[col][k] /= p;
    }
    // Clears the column above the pivot as well as below it, so no back substitution is needed
    // afterwards.
    for (int row = 0; row < 4; ++row) {
      if (row == col) {
        continue;
      }
      // Saved for the same reason as p: the step k == col sets a[row][col] to zero before the loop
      // is done with it.
      const double f = a[row][col];
      for (int k = 0; k < 4; ++k) {
        a[row][k] -= f * a[col][k];
        inv.entry[row][k] -= f * inv.entry[col][k];
      }
    }
  }
  // The first write to this matrix, reached only when all four pivots passed.
  return *this = inv;
}

OdGeMatrix3d OdGeMatrix3d::inverse() const {
  KIT_FAULT_POINT("OdGeMatrix3d::inverse");
  // invert changes the object it is called on, so it gets a copy; its reference is copied into the
  // returned value before that copy goes away.
  OdGeMatrix3d copy(*this);
  return copy.invert();
}

// Takes its threshold from `tol`, whereas invert uses a fixed relative limit, so a matrix reported
// singular here may still invert.
bool OdGeMatrix3d::isSingular(const OdGeTol& tol) const noexcept {
  return kit::smallestRelativePivot(entry) <= tol.equalVector();
}

OdGeMatrix3d& OdGeMatrix3d::transposeIt() noexcept {
  for (int i = 0; i < 4; ++i) {
    // Visits only the entries above the diagonal; going over both halves would swap every pair
    // back.
    for (int j = i + 1; j < 4; ++j) {
      std::swap(entry[i][j], entry[j][i]);
    }
  }
  return *this;
}

OdGeMatrix3d OdGeMatrix3d::transpose() const noexcept {
  OdGeMatrix3d copy(*this);
  return copy.transposeIt();
}

bool OdGeMatrix3d::isEqualTo(const OdGeMatrix3d& m, const OdGeTol& tol) const noexcept {
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) {
      // Negated so that a NaN entry counts as a difference.
      if (!(std::fabs(entry[i][j] - m.entry[i][j]) <= tol.equalVector())) {
        return false;
      }
    }
  }
  return true;
}

OdGeMatrix3d& OdGeMatrix3d::setTranslation(const OdGeVector3d& v) noexcept {
  entry[0][3] = v.x;
  entry[1][3] = v.y;
  entry[2][3] = v.z;
  return *this;
}

// The length of the longest transformed axis, leaving out the translation column: factors 1, 2 and
// 5 give 5, and a mirror gives 1, not -1.
double OdGeMatrix3d::scale() const noexcept {
  double largest = 0.0;
  for (int col = 0; col < 3; ++col) {
    largest = std::max(largest, OdGeVector3d(entry[0][col], entry[1][col], entry[2][col]).length());
  }
  return largest;
}

OdGeMatrix3d& OdGeMatrix3d::setCoordSystem(const OdGePoint3d& origin, const OdGeVector3d& xAxis,
                                           const OdGeVector3d& yAxis, const OdGeVector3d& zAxis) noexcept {
  const OdGeVector3d columns[4] = {xAxis, yAxis, zAxis, origin.asVector()};
  for (int col = 0; col < 4; ++col) {
    entry[0][col] = columns[col].x;
    entry[1][col] = columns[col].y;
    entry[2][col] = columns[col].z;
    // Restores the bottom row 0 0 0 1, so the result is affine whatever the matrix held before.
    entry[3][col] = col == 3 ? 1.0 : 0.0;
  }
  return *this;
}

void OdGeMatrix3d::getCoordSystem(OdGePoint3d& origin, OdGeVector3d& xAxis, OdGeVector3d& yAxis,
                                  OdGeVector3d& zAxis) const noexcept {
  xAxis.set(entry[0][0], entry[1][0], entry[2][0]);
  yAxis.set(entry[0][1], entry[1][1], entry[2][1]);
  zAxis.set(entry[0][2], entry[1][2], entry[2][2]);
  origin.set(entry[0][3], entry[1][3], entry[2][3]);
}

OdGeMatrix3d& OdGeMatrix3d::setToTranslation(const OdGeVector3d& v) noexcept {
  setToIdentity();
  return setTranslation(v);
}

OdGeMatrix3d& OdGeMatrix3d::setToRotation(double angle, const OdGeVector3d& axis, const OdGePoint3d& centre) {
  // A zero axis gives no direction to turn about, and the formula below needs a unit vector.
  if (axis.isZeroLength()) {
    OdGeContext::raiseError(eInvalidInput);
  }
  const OdGeVector3d k = axis.normal();
  const double c = std::cos(angle);
  const double s = std::sin(angle);
  // Check with the Z axis and a quarter turn: c = 0, s = 1, t = 1, so the first column is (0,1,0)
  // and X turns into Y, the right-handed sense.
  const double t = 1.0 - c;
  // Rodrigues: R = c·I + s·[k]× + (1 − c)·k·kᵀ.
  *this = fromColumns({c + k.x * k.x * t, k.y * k.x * t + k.z * s, k.z * k.x * t - k.y * s},
                      {k.x * k.y * t - k.z * s, c + k.y * k.y * t, k.z * k.y * t + k.x * s},
                      {k.x * k.z * t + k.y * s, k.y * k.z * t - k.x * s, c + k.z * k.z * t});
  // Every point on the line through the centre along the axis stays fixed, not just the centre.
  return keepFixed(*this, centre);
}

OdGeMatrix3d& OdGeMatrix3d::setToScaling(double factor, const OdGePoint3d& centre) noexcept {
  return setToScaling(OdGeScale3d(factor), centre);
}

// The factors act along the world axes. A zero factor flattens the drawing onto a plane through
// the centre and leaves no inverse.
OdGeMatrix3d& OdGeMatrix3d::setToScaling(const OdGeScale3d& factors, const OdGePoint3d& centre) noexcept {
  *this = fromColumns({factors.sx, 0.0, 0.0}, {0.0, factors.sy, 0.0}, {0.0, 0.0, factors.sz});
  return keepFixed(*this, centre);
}

// Uses the plane's normal as it comes, so it must have unit length for the result to be a
// reflection.
OdGeMatrix3d& OdGeMatrix3d::setToMirroring(const OdGePlane& plane) noexcept {
  // I − 2·n·nᵀ about a point of the plane.
  const OdGeVector3d& n = plane.normal();
  *this = fromColumns(OdGeVector3d(1.0, 0.0, 0.0) - n * (2.0 * n.x), OdGeVector3d(0.0, 1.0, 0.0) - n * (2.0 * n.y),
                      OdGeVector3d(0.0, 0.0, 1.0) - n * (2.0 * n.z));
  // For the plane z = 5 with normal Z the linear part negates z and the shift is 10, so z = 7 maps
  // to 3.
  return keepFixed(*this, plane.pointOnPlane());
}

OdGeMatrix3d& OdGeMatrix3d::setToMirroring(const OdGeLine3d& line) noexcept {
  // 2·d·dᵀ − I about a point of the line: the half-turn.
  const OdGeVector3d d = line.direction().normal();
  *this = fromColumns(d * (2.0 * d.x) - OdGeVector3d(1.0, 0.0, 0.0), d * (2.0 * d.y) - OdGeVector3d(0.0, 1.0, 0.0),
                      d * (2.0 * d.z) - OdGeVector3d(0.0, 0.0, 1.0));
  // Along Z the linear part negates x and y and keeps z. Unlike the plane mirror, this keeps
  // right-handed frames right-handed.
  return keepFixed(*this, line.pointOnLine());
}

OdGeMatrix3d& OdGeMatrix3d::setToPlaneToWorld(const OdGeVector3d& normal) {
  if (normal.isZeroLength()) {
    OdGeContext::raiseError(eInvalidInput);
  }
  const OdGeVector3d n = normal.normal();
  // Tested on the unit normal and on absolute values, so normals near -Z count too. Crossing the
  // world Z axis with such a normal would give a vector near zero with an unstable direction.
  const bool nearZ = std::fabs(n.x) < kArbitraryAxisLimit && std::fabs(n.y) < kArbitraryAxisLimit;
  // Normal (0,0,1) gives X, Y, Z, the identity; normal (1,0,0) gives the columns Y, Z, X. The
  // cross product needs normalising because the world axis is in general not perpendicular to n.
  const OdGeVector3d ax = (nearZ ? OdGeVector3d::kYAxis : OdGeVector3d::kZAxis).crossProduct(n).normal();
  // Already a unit vector, as n and ax are perpendicular units; this order of the factors makes
  // the frame right-handed.
  const OdGeVector3d ay = n.crossProduct(ax);
  return *this = fromColumns(ax, ay, n);
}

OdGeMatrix3d& OdGeMatrix3d::setToPlaneToWorld(const OdGePlane& plane) {
  // Must come before the translation, because it rewrites the whole matrix with a zero one.
  setToPlaneToWorld(plane.normal());
  return setTranslation(plane.pointOnPlane().asVector());
}

OdGeMatrix3d& OdGeMatrix3d::setToWorldToPlane(const OdGeVector3d& normal) {
  // The transpose is the inverse here because the columns are orthonormal and the translation is
  // zero; a translation would end up in the bottom row.
  return setToPlaneToWorld(normal).transposeIt();
}

OdGeMatrix3d& OdGeMatrix3d::setToWorldToPlane(const OdGePlane& plane) {
  // Rᵀ·T(−origin): the inverse of the rigid plane-to-world map.
  setToWorldToPlane(plane.normal());
  // The product with a vector uses only the rotation. For the plane z = 5 with normal Z the shift
  // is (0,0,-5), which puts the plane's point at the origin.
  return setTranslation(OdGeVector3d() - *this * plane.pointOnPlane().asVector());
}

// The static makers from here on set up a temporary and return a copy of it; those that can refuse
// their input throw as the matching setTo method does.
OdGeMatrix3d OdGeMatrix3d::translation(const OdGeVector3d& v) noexcept { return OdGeMatrix3d().setToTranslation(v); }

OdGeMatrix3d OdGeMatrix3d::rotation(double angle, const OdGeVector3d& axis, const OdGePoint3d& centre) {
  return OdGeMatrix3d().setToRotation(angle, axis, centre);
}

OdGeMatrix3d OdGeMatrix3d::scaling(double factor, const OdGePoint3d& centre) noexcept {
  return OdGeMatrix3d().setToScaling(factor, centre);
}

OdGeMatrix3d OdGeMatrix3d::scaling(const OdGeScale3d& factors, const OdGePoint3d& centre) noexcept {
  return OdGeMatrix3d().setToScaling(factors, centre);
}

OdGeMatrix3d OdGeMatrix3d::mirroring(const OdGePlane& plane) noexcept { return OdGeMatrix3d().setToMirroring(plane); }

OdGeMatrix3d OdGeMatrix3d::mirroring(const OdGeLine3d& line) noexcept { return OdGeMatrix3d().setToMirroring(line); }

OdGeMatrix3d OdGeMatrix3d::planeToWorld(const OdGeVector3d& normal) { return OdGeMatrix3d().setToPlaneToWorld(normal); }

OdGeMatrix3d OdGeMatrix3d::planeToWorld(const OdGePlane& plane) { return OdGeMatrix3d().setToPlaneToWorld(plane); }

OdGeMatrix3d OdGeMatrix3d::worldToPlane(const OdGeVector3d& normal) { return OdGeMatrix3d().setToWorldToPlane(normal); }

OdGeMatrix3d OdGeMatrix3d::worldToPlane(const OdGePlane& plane) { return OdGeMatrix3d().setToWorldToPlane(plane); }

// The bottom row is not read and nothing is divided by a fourth coordinate, so a projective matrix
// would lose its perspective here.
OdGePoint3d operator*(const OdGeMatrix3d& m, const OdGePoint3d& p) noexcept {
  const auto& e = m.entry;
  return {e[0][0] * p.x + e[0][1] * p.y + e[0][2] * p.z + e[0][3],
          e[1][0] * p.x + e[1][1] * p.y + e[1][2] * p.z + e[1][3],
          e[2][0] * p.x + e[2][1] * p.y + e[2][2] * p.z + e[2][3]};
}

// Leaves the translation out, as suits directions and offsets. Under a non-uniform scaling a
// plane's normal mapped this way need not stay perpendicular to the mapped plane.
OdGeVector3d operator*(const OdGeMatrix3d& m, const OdGeVector3d& v) noexcept {
  const auto& e = m.entry;
  return {e[0][0] * v.x + e[0][1] * v.y + e[0][2] * v.z, e[1][0] * v.x + e[1][1] * v.y + e[1][2] * v.z,
          e[2][0] * v.x + e[2][1] * v.y + e[2][2] * v.z};
}
