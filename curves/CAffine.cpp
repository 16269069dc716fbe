// Affine maps, frames and their inverses.
#include "curves/CAffine.h"

#include <cmath>

#include "curves/CGeoConstants.h"
#include "curves/CGeoStatus.h"

namespace {

// Keeps an affine map as a row-major 3x3 linear part and a translation, built from given axes or
// from a single normal. Both ways of building a frame end in setFrame, which writes the axes as
// columns. Points take the linear part and the translation, vectors the linear part alone. Both
// inverse operations use invertLinear, which works from the current elements on each call, so
// edits to the map leave no stale inverse behind.
constexpr double kSingularDeterminant = 1e-9;
constexpr double kArbitraryAxisLimit = 1.0 / 64.0;
constexpr double kAxisAlignedTol = 5e-6;
constexpr double kNormalizeFloor = 1e-6;

// Normalises only a vector longer than 1e-6, as the library's vectors do.
C3Point normalizedOrSame(const C3Point& v) {
  const double len = std::sqrt(v.dot(v));
  return len > kNormalizeFloor ? v / len : v;
}

}  // namespace

CAffine::CAffine() { setIdentity(); }

CAffine::CAffine(const C3Point& origin, const C3Point& xAxis, const C3Point& yAxis, const C3Point* zAxis) {
  setFrame(origin, xAxis, yAxis, zAxis);
}

CAffine::CAffine(const C3Point& normal) {
  // The early return below relies on this: a zero normal yields a zero x axis, and the map then
  // stays the identity.
  setIdentity();
  const C3Point n = normalizedOrSame(normal);
  // A normal this close to +z keeps the world x and y axes exactly, without round-off from the
  // cross products.
  if (std::fabs(n.z - 1.0) <= kAxisAlignedTol) {
    setFrame(C3Point(), C3Point(1, 0, 0), C3Point(0, 1, 0), &n);
    return;
  }
  // Each world axis gives a vanishing cross product for normals parallel to it, so the choice
  // avoids the bad one. Normal (0, 0, -1) takes the first branch and gives x axis (-1, 0, 0) and y
  // axis (0, 1, 0); normal (1, 0, 0) takes the second and gives (0, 1, 0) and (0, 0, 1).
  C3Point ax = std::fabs(n.x) <= kArbitraryAxisLimit && std::fabs(n.y) <= kArbitraryAxisLimit
                   ? C3Point(n.z, 0.0, -n.x)   // world y cross n
                   : C3Point(-n.y, n.x, 0.0);  // world z cross n
  const double len = ax.length();
  if (len <= kNormalizeFloor) return;
  ax /= len;
  const C3Point ay = n.cross(ax);
  setFrame(C3Point(), ax, ay, &n);
}

CAffine::~CAffine() = default;

int32_t CAffine::isAffine() const { return 1; }

int32_t CAffine::transformPoint(const C3Point& p, C3Point* out) const {
  // The result is complete before *out is assigned, so out may point to p itself.
  const double* m = m_linear;
  *out = C3Point(m[0] * p.x + m[1] * p.y + m[2] * p.z + m_translation.x,
                 m[3] * p.x + m[4] * p.y + m[5] * p.z + m_translation.y,
                 m[6] * p.x + m[7] * p.y + m[8] * p.z + m_translation.z);
  return kGeoOk;
}

int32_t CAffine::transformVector(const C3Point& v, C3Point* out) const {
  const double* m = m_linear;
  *out = C3Point(m[0] * v.x + m[1] * v.y + m[2] * v.z, m[3] * v.x + m[4] * v.y + m[5] * v.z,
                 m[6] * v.x + m[7] * v.y + m[8] * v.z);
  return kGeoOk;
}

void CAffine::setIdentity() {
  for (int32_t i = 0; i < 9; ++i) m_linear[i] = i % 4 == 0 ? 1.0 : 0.0;
  m_translation = C3Point();
}

void CAffine::setFrame(const C3Point& origin, const C3Point& xAxis, const C3Point& yAxis, const C3Point* zAxis) {
  C3Point x = xAxis;
  C3Point y = yAxis;
  // Axes are scaled but not made perpendicular. One too short to normalise is used as it stands,
  // so a zero axis gives a zero column and a singular map.
  x.normalize();
  y.normalize();
  C3Point z;
  if (zAxis != nullptr) {
    z = *zAxis;
    z.normalize();
  } else {
    // Unit length only when x and y are perpendicular; it is not normalised again.
    z = x.cross(y);
  }
  const C3Point columns[3] = {x, y, z};
  for (int32_t c = 0; c < 3; ++c) {
    m_linear[0 * 3 + c] = columns[c].x;
    m_linear[1 * 3 + c] = columns[c].y;
    m_linear[2 * 3 + c] = columns[c].z;
  }
  m_translation = origin;
}

int32_t CAffine::invertLinear(double inverse[9]) const {
  const double* m = m_linear;
  // Cofactors C(i, j); the determinant expanded along the first column.
  const double c00 = m[4] * m[8] - m[5] * m[7];
  const double c10 = -(m[1] * m[8] - m[2] * m[7]);
  const double c20 = m[1] * m[5] - m[2] * m[4];
  const double det = m[0] * c00 + m[3] * c10 + m[6] * c20;
  // The limit is absolute and the determinant goes with the cube of a uniform scale: a scale of
  // 1e-4 gives 1e-12 and is refused.
  if (std::fabs(det) < kSingularDeterminant) return kGeoTooSmall;
  const double c01 = -(m[3] * m[8] - m[5] * m[6]);
  const double c11 = m[0] * m[8] - m[2] * m[6];
  const double c21 = -(m[0] * m[5] - m[2] * m[3]);
  const double c02 = m[3] * m[7] - m[4] * m[6];
  const double c12 = -(m[0] * m[7] - m[1] * m[6]);
  const double c22 = m[0] * m[4] - m[1] * m[3];
  // Adjugate (transposed cofactors) over the determinant.
  const double adj[9] = {c00, c10, c20, c01, c11, c21, c02, c12, c22};
  for (int32_t i = 0; i < 9; ++i) inverse[i] = adj[i] / det;
  return kGeoOk;
}

int32_t CAffine::setToInverse(const CAffine& other) {
  double inverse[9];
  const int32_t status = other.invertLinear(inverse);
  if (status != kGeoOk) return status;
  // The translation and the inverse are both held in locals before any member changes, which is
  // what lets other be this map.
  const C3Point t = other.m_translation;
  for (int32_t i = 0; i < 9; ++i) m_linear[i] = inverse[i];
  C3Point mt;
  // Must follow the copy above, since it applies the new linear part: the inverse of Ap + t has
  // translation -(A^-1 t). Scale 2 with translation (4, 0, 0) becomes scale 0.5 with translation
  // (-2, 0, 0).
  transformVector(t, &mt);
  m_translation = mt.negated();
  return kGeoOk;
}

int32_t CAffine::inverseTransformPoint(const C3Point& point, C3Point* out) const {
  double inverse[9];
  const int32_t status = invertLinear(inverse);
  if (status != kGeoOk) return status;
  // The translation was applied last going forward, so it comes off first here.
  const C3Point d = point - m_translation;
  *out = C3Point(inverse[0] * d.x + inverse[1] * d.y + inverse[2] * d.z,
                 inverse[3] * d.x + inverse[4] * d.y + inverse[5] * d.z,
                 inverse[6] * d.x + inverse[7] * d.y + inverse[8] * d.z);
  return kGeoOk;
}
