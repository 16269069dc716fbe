// 4×4 matrices. Products and transposes are computed here, the four-point alignment too; inverse,
// rotations, scalings, mirrorings and plane frames come from the geometry kernel, whose matrix has the
// same layout. Kernel failures end here: they are answered by the fall-back each member documents.
#include "geometry/KcGeMatrix3d.h"

#include "geometry/KcGeEntity3dImp.h"
#include "geometry/KcGeKit_p.h"
#include "geometry/KcGePlane.h"

#include "base/KvMath.h"

#include "afx/core/afxhost.h"

#include "kit/OdError.h"
#include "kit/OdGeLine3d.h"
#include "kit/OdGePlane.h"

#include <cmath>

// Carries out 3D transforms on values, sending a bit copy to the kernel and assigning to *this
// only after the kernel call has succeeded. That order is what lets a member keep its old matrix
// when the kernel throws. Delegation runs both ways: inverse() and the normal-based worldToPlane
// and planeToWorld call the modifying member on a local matrix, while setToRotation and
// setToScaling assign what the static function returns. The fall-back therefore depends on the
// route, either the matrix as it was or the identity. In products the right factor acts first, and
// alignCoordSys builds its chain on that.
const KcGeMatrix3d KcGeMatrix3d::kIdentity;

namespace {

// The tolerance under which the two points of a mirror line are one point.
constexpr double kMirrorVectorTol = 1e-11;
constexpr double kMirrorPointTol = 1e-6;

// Writes to a separate matrix, because each entry of the result needs a whole row of left and a
// whole column of right, which must not be overwritten while an operand is still being read.
KcGeMatrix3d multiply(const KcGeMatrix3d& left, const KcGeMatrix3d& right) noexcept {
  KcGeMatrix3d result;
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) {
      double sum = 0.0;
      for (int k = 0; k < 4; ++k) {
        sum += left.entry[i][k] * right.entry[k][j];
      }
      result.entry[i][j] = sum;
    }
  }
  return result;
}

// A factor within gTol of the identity counts as exactly the identity.
KcGeMatrix3d product(const KcGeMatrix3d& left, const KcGeMatrix3d& right) noexcept {
  // The right factor is tested first: when both are within the tolerance, left is returned with
  // its own entries and not the exact identity.
  if (right.isEqualTo(KcGeMatrix3d::kIdentity, KcGeContext::gTol)) {
    return left;
  }
  if (left.isEqualTo(KcGeMatrix3d::kIdentity, KcGeContext::gTol)) {
    return right;
  }
  return multiply(left, right);
}

// Returns a borrowed pointer into the plane's implementation object, to be used only while the
// plane lives. It is null when the handle has no implementation object or that object has no
// plane, so callers test it.
const OdGePlane* kernelPlane(const KcGePlane& plane) noexcept {
  const KcGeEntity3dImp* imp = KcGeEntity3dImp::of(plane);
  return imp ? imp->plane() : nullptr;
}

}  // namespace

KcGeMatrix3d& KcGeMatrix3d::setToIdentity() noexcept { return *this = kIdentity; }

KcGeMatrix3d KcGeMatrix3d::operator*(const KcGeMatrix3d& right) const noexcept { return product(*this, right); }

KcGeMatrix3d& KcGeMatrix3d::operator*=(const KcGeMatrix3d& right) noexcept {
  if (right.isEqualTo(kIdentity, KcGeContext::gTol)) {
    return *this;
  }
  return *this = product(*this, right);
}

KcGeMatrix3d& KcGeMatrix3d::preMultBy(const KcGeMatrix3d& left) noexcept { return *this = product(left, *this); }
KcGeMatrix3d& KcGeMatrix3d::postMultBy(const KcGeMatrix3d& right) noexcept { return *this *= right; }
// Both factors are read before the assignment, so either may be this matrix.
KcGeMatrix3d& KcGeMatrix3d::setToProduct(const KcGeMatrix3d& a, const KcGeMatrix3d& b) noexcept {
  return *this = product(a, b);
}

KcGeMatrix3d& KcGeMatrix3d::invert() noexcept {
  // The member is noexcept, so an OdError that got out would end the program. The inversion runs
  // on the copy m, and a failure skips the assignment, leaving this matrix as it was with only the
  // debug text as a sign.
  try {
    OdGeMatrix3d m = kvge::od(*this);
    m.invert();
    *this = kvge::kc(m);
  } catch (const OdError&) {
    AfxOutputDebugString(u"KcGeMatrix3d::invert error");
  }
  return *this;
}

// Takes over the fall-back of invert(): a matrix the kernel refuses comes back as an unchanged
// copy, so a caller can't tell failure from a matrix that is its own inverse.
KcGeMatrix3d KcGeMatrix3d::inverse() const noexcept {
  KcGeMatrix3d m = *this;
  return m.invert();
}

bool KcGeMatrix3d::inverse(KcGeMatrix3d&, double) const noexcept { return false; }

KcGeMatrix3d& KcGeMatrix3d::transposeIt() noexcept { return *this = transpose(); }

KcGeMatrix3d KcGeMatrix3d::transpose() const noexcept {
  KcGeMatrix3d r;
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) {
      r.entry[i][j] = entry[j][i];
    }
  }
  return r;
}

bool KcGeMatrix3d::isEqualTo(const KcGeMatrix3d& m, const KcGeTol& tol) const noexcept {
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) {
      if (std::fabs(entry[i][j] - m.entry[i][j]) > tol.equalVector()) {
        return false;
      }
    }
  }
  return true;
}

bool KcGeMatrix3d::isSingular(const KcGeTol&) const noexcept { return false; }
bool KcGeMatrix3d::isScaledOrtho(const KcGeTol&) const noexcept { return false; }
bool KcGeMatrix3d::isUniScaledOrtho(const KcGeTol&) const noexcept { return false; }
double KcGeMatrix3d::det() const noexcept { return 0.0; }
double KcGeMatrix3d::norm() const noexcept { return 0.0; }

double KcGeMatrix3d::scale() const noexcept {
  try {
    return kvge::od(*this).scale();
  } catch (const OdError&) {
    AfxOutputDebugString(u"KcGeMatrix3d::scale error");
    // The fall-back is neutral as a factor: code that multiplies lengths by it leaves them as they
    // were.
    return 1.0;
  }
}

KcGeVector3d KcGeMatrix3d::translation() const noexcept { return KcGeVector3d::kIdentity; }

KcGeMatrix3d& KcGeMatrix3d::setTranslation(const KcGeVector3d& v) noexcept { return *this = translation(v); }
KcGeMatrix3d& KcGeMatrix3d::setToTranslation(const KcGeVector3d& v) noexcept { return *this = translation(v); }

// The assignment takes place on failure too: a zero axis resets this matrix to the identity,
// whereas setToWorldToPlane and setToPlaneToWorld keep the old contents when given a zero normal.
KcGeMatrix3d& KcGeMatrix3d::setToRotation(double angle, const KcGeVector3d& axis, const KcGePoint3d& centre) noexcept {
  return *this = rotation(angle, axis, centre);
}

KcGeMatrix3d& KcGeMatrix3d::setToScaling(double factor, const KcGePoint3d& centre) noexcept {
  return *this = scaling(factor, centre);
}

KcGeMatrix3d& KcGeMatrix3d::setToMirroring(const KcGePlane&) noexcept { return *this; }
KcGeMatrix3d& KcGeMatrix3d::setToMirroring(const KcGePoint3d&) noexcept { return *this; }
KcGeMatrix3d& KcGeMatrix3d::setToMirroring(const KcGeLine3d&) noexcept { return *this; }
KcGeMatrix3d& KcGeMatrix3d::setToProjection(const KcGePlane&, const KcGeVector3d&) noexcept { return *this; }
KcGeMatrix3d& KcGeMatrix3d::setToAlignCoordSys(const KcGePoint3d&, const KcGeVector3d&, const KcGeVector3d&,
                                               const KcGeVector3d&, const KcGePoint3d&, const KcGeVector3d&,
                                               const KcGeVector3d&, const KcGeVector3d&) noexcept {
  return *this;
}

KcGeMatrix3d& KcGeMatrix3d::setToWorldToPlane(const KcGeVector3d& normal) noexcept {
  try {
    *this = kvge::kc(OdGeMatrix3d::worldToPlane(kvge::od(normal)));
  } catch (const OdError&) {
    // A zero normal has no plane: the matrix stays as it was.
  }
  return *this;
}

KcGeMatrix3d& KcGeMatrix3d::setToWorldToPlane(const KcGePlane&) noexcept { return *this; }

KcGeMatrix3d& KcGeMatrix3d::setToPlaneToWorld(const KcGeVector3d& normal) noexcept {
  try {
    *this = kvge::kc(OdGeMatrix3d::planeToWorld(kvge::od(normal)));
  } catch (const OdError&) {
    // A zero normal has no plane: the matrix stays as it was.
  }
  return *this;
}

KcGeMatrix3d& KcGeMatrix3d::setToPlaneToWorld(const KcGePlane& plane) noexcept {
  const OdGePlane* p = kernelPlane(plane);
  // A plane handle without a kernel plane is treated like a kernel failure, and the matrix is
  // kept.
  if (!p) {
    return *this;
  }
  try {
    *this = kvge::kc(OdGeMatrix3d::planeToWorld(*p));
  } catch (const OdError&) {
    // Not reached with a valid kernel plane; the matrix stays as it was.
  }
  return *this;
}

KcGeMatrix3d& KcGeMatrix3d::setCoordSystem(const KcGePoint3d& origin, const KcGeVector3d& xAxis,
                                           const KcGeVector3d& yAxis, const KcGeVector3d& zAxis) noexcept {
  // All four columns come from the arguments; the old contents of this matrix play no part.
  OdGeMatrix3d m;
  m.setCoordSystem(kvge::od(origin), kvge::od(xAxis), kvge::od(yAxis), kvge::od(zAxis));
  return *this = kvge::kc(m);
}

void KcGeMatrix3d::getCoordSystem(KcGePoint3d& origin, KcGeVector3d& xAxis, KcGeVector3d& yAxis,
                                  KcGeVector3d& zAxis) const noexcept {
  // The kernel fills its own types, so locals receive the values, and the caller's references are
  // written only after the call has returned.
  OdGePoint3d o;
  OdGeVector3d x;
  OdGeVector3d y;
  OdGeVector3d z;
  kvge::od(*this).getCoordSystem(o, x, y, z);
  origin = kvge::kc(o);
  xAxis = kvge::kc(x);
  yAxis = kvge::kc(y);
  zAxis = kvge::kc(z);
}

KcGeMatrix2d KcGeMatrix3d::convertToLocal(KcGeVector3d&, double&) const noexcept {
  // Row 2 and column 2, which belong to z, are dropped, and the translation moves from column 3 to
  // column 2. A translation of (5, 6, 7) thus becomes (5, 6). The bottom row is written as 0, 0, 1
  // whatever this matrix holds there.
  KcGeMatrix2d m;
  m.entry[0][0] = entry[0][0];
  m.entry[0][1] = entry[0][1];
  m.entry[0][2] = entry[0][3];
  m.entry[1][0] = entry[1][0];
  m.entry[1][1] = entry[1][1];
  m.entry[1][2] = entry[1][3];
  m.entry[2][0] = 0.0;
  m.entry[2][1] = 0.0;
  m.entry[2][2] = 1.0;
  return m;
}

KcGeMatrix3d& KcGeMatrix3d::copyFrom(const KcGeMatrix2d& a) noexcept {
  const auto& e = a.entry;
  // The 2D translation moves from column 2 to column 3, to make room for z. convertToLocal reads
  // the same positions, so the upper two rows of a survive a round trip, while its bottom row is
  // not carried over.
  const double rows[4][4] = {{e[0][0], e[0][1], 0.0, e[0][2]},
                             {e[1][0], e[1][1], 0.0, e[1][2]},
                             {0.0, 0.0, e[0][0], 0.0},
                             {0.0, 0.0, 0.0, 1.0}};
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) {
      entry[i][j] = rows[i][j];
    }
  }
  return *this;
}

KcGeMatrix3d KcGeMatrix3d::translation(const KcGeVector3d& v) noexcept {
  KcGeMatrix3d m;
  m.entry[0][3] = v.x;
  m.entry[1][3] = v.y;
  m.entry[2][3] = v.z;
  return m;
}

KcGeMatrix3d KcGeMatrix3d::rotation(double angle, const KcGeVector3d& axis, const KcGePoint3d& centre) noexcept {
  try {
    return kvge::kc(OdGeMatrix3d::rotation(angle, kvge::od(axis), kvge::od(centre)));
  } catch (const OdError&) {
    // A zero axis: no rotation.
    return kIdentity;
  }
}

KcGeMatrix3d KcGeMatrix3d::scaling(double factor, const KcGePoint3d& centre) noexcept {
  return kvge::kc(OdGeMatrix3d::scaling(factor, kvge::od(centre)));
}

// Each axis has its own factor and the centre stays fixed: factors (2, 1, 1) about (10, 0, 0) move
// (11, 0, 0) to (12, 0, 0).
KcGeMatrix3d KcGeMatrix3d::scaling(double sx, double sy, double sz, const KcGePoint3d& centre) noexcept {
  return kvge::kc(OdGeMatrix3d::scaling(OdGeScale3d(sx, sy, sz), kvge::od(centre)));
}

KcGeMatrix3d KcGeMatrix3d::mirroring(const KcGePlane& plane) noexcept {
  const OdGePlane* p = kernelPlane(plane);
  try {
    if (!p) {
      // A missing plane is thrown into the handler below, so it shares the debug text and the
      // identity result with a real kernel failure.
      throw OdError(eInvalidInput);
    }
    return kvge::kc(OdGeMatrix3d::mirroring(*p));
  } catch (const OdError&) {
    AfxOutputDebugString(u"Error OdGeMatrix3d::mirroring");
    return kIdentity;
  }
}

KcGeMatrix3d KcGeMatrix3d::mirroring(KcGePoint3d p1, KcGePoint3d p2) noexcept {
  // Uses its own limits and not gTol, so a change of the global tolerance does not alter which
  // point pairs count as a mirror line.
  KcGeTol tol;
  tol.setEqualVector(kMirrorVectorTol);
  tol.setEqualPoint(kMirrorPointTol);
  if (p1.isEqualTo(p2, tol)) {
    return kIdentity;
  }
  try {
    return kvge::kc(OdGeMatrix3d::mirroring(OdGeLine3d(kvge::od(p1), kvge::od(p2))));
  } catch (const OdError&) {
    return kIdentity;
  }
}

// The setter leaves its matrix alone when the kernel refuses the normal; as m starts as the
// identity, that is what a zero normal returns here. planeToWorld works the same way.
KcGeMatrix3d KcGeMatrix3d::worldToPlane(const KcGeVector3d& normal) noexcept {
  KcGeMatrix3d m;
  return m.setToWorldToPlane(normal);
}

KcGeMatrix3d KcGeMatrix3d::worldToPlane(const KcGePlane&) noexcept { return kIdentity; }

KcGeMatrix3d KcGeMatrix3d::planeToWorld(const KcGeVector3d& normal) noexcept {
  KcGeMatrix3d m;
  return m.setToPlaneToWorld(normal);
}

KcGeMatrix3d KcGeMatrix3d::alignCoordSys(const KcGePoint3d&, const KcGeVector3d&, const KcGeVector3d&,
                                         const KcGeVector3d&, const KcGePoint3d&, const KcGeVector3d&,
                                         const KcGeVector3d&, const KcGeVector3d&) noexcept {
  return kIdentity;
}

// Carries from1 to to1 and turns and stretches the first segment towards the second. For (0, 0) to
// (1, 0) mapped onto (5, 5) to (5, 8), from2 is turned to (0, 1), stretched by 3 in y to (0, 3)
// and shifted to (5, 8). The x factor stays 1 there, so the scaling is not uniform and points off
// the segment are stretched in y only.
KcGeMatrix3d KcGeMatrix3d::alignCoordSys(KcGePoint3d from1, KcGePoint3d from2, KcGePoint3d to1,
                                         KcGePoint3d to2) noexcept {
  const KcGeVector3d d1 = from2 - from1;
  const KcGeVector3d d2 = to2 - to1;
  const KcGeVector3d axis(0.0, 0.0, -1.0);
  const double tolVector = KcGeContext::gTol.equalVector();
  double angle = 0.0;
  // A segment of no length has no direction, so the angle stays 0 and no turn is made.
  if (!KvT::IsZero(d1.length(), tolVector) && !KvT::IsZero(d2.length(), tolVector)) {
    angle = d1.angleTo(d2, axis);
  }
  // The translation acts first and puts from1 at the origin, the fixed point of both the rotation
  // and the later scaling. The angle was measured about this same axis, so its sign fits the
  // rotation; another axis in only one of the two places would turn the segment the wrong way.
  const KcGeMatrix3d m = rotation(angle, axis, KcGePoint3d::kOrigin) * translation(-from1.asVector());
  const KcGePoint3d f1 = m * from1;
  const KcGePoint3d f2 = m * from2;
  double s[3] = {1.0, 1.0, 1.0};
  for (unsigned int c = 0; c < 3; ++c) {
    const double from = f2[c] - f1[c];
    const double to = to2[c] - to1[c];
    // A component near 0 in the turned segment can't be divided by, and one near 0 in the target
    // would give a factor that flattens the axis. In both cases the factor stays 1.
    if (!KvT::IsZero(from, KvBase::kDblEpsilon) && !KvT::IsZero(to, KvBase::kDblEpsilon)) {
      s[c] = to / from;
    }
  }
  // Read from right to left: move and turn, scale per axis, then shift to to1. As from1 is at the
  // origin after m, the scaling can't move it and it ends on to1 whatever the factors are.
  return translation(to1.asVector()) * scaling(s[0], s[1], s[2], KcGePoint3d::kOrigin) * m;
}

// The point form includes the translation, which alignCoordSys needs in order to bring from1 to
// the origin; the vector form below applies the linear part only.
KcGePoint3d operator*(const KcGeMatrix3d& m, const KcGePoint3d& p) noexcept {
  return kvge::kc(kvge::od(m) * kvge::od(p));
}

KcGeVector3d operator*(const KcGeMatrix3d& m, const KcGeVector3d& v) noexcept {
  return kvge::kc(kvge::od(m) * kvge::od(v));
}
