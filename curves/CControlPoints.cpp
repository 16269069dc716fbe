// Control points with wrapped indices, the planarity test and projection onto a plane.
#include "curves/CControlPoints.h"

#include <cmath>
#include <new>

#include "curves/CGeoConstants.h"
#include "curves/CGeoStatus.h"
#include "curves/CPlane.h"

namespace {
// Lets callers address control points by any integer index, tests whether the points share a
// plane, and projects them onto one. pointAt, setAt and makeRoomAt pass their index through wrap
// before reaching the storage inherited from CPointArray. projectedCopy leaves this array
// unchanged and fills a new one of equal size, using one projection rule for all points.
constexpr int32_t kControlPointGrowStep = 4;
}

CControlPoints::CControlPoints() : CPointArray(kControlPointGrowStep) {}

CControlPoints::CControlPoints(int32_t n, int32_t* status) : CPointArray(kControlPointGrowStep) {
  const int32_t result = n > 0 ? insertSlots(0, n) : kGeoOk;
  if (status != nullptr) *status = result;
}

CControlPoints::CControlPoints(const CPointArray& source, int32_t* status) : CPointArray(kControlPointGrowStep) {
  const int32_t result = copyStorageFrom(source, sizeof(C3Point));
  if (status != nullptr) *status = result;
}

CControlPoints::~CControlPoints() = default;

int32_t CControlPoints::wrap(int32_t i) const {
  if (i >= 0 && i < m_count) return i;
  // Guards the remainder below against division by zero.
  if (m_count <= 0) return 0;
  const int32_t r = i % m_count;
  // The C++ remainder takes the sign of the dividend, so negative results are shifted up. With 5
  // points, -1 gives -1 + 5 = 4, -5 gives 0 and 7 gives 2.
  return r < 0 ? r + m_count : r;
}

C3Point CControlPoints::pointAt(int32_t i) const { return m_count > 0 ? data()[wrap(i)] : C3Point(); }

int32_t CControlPoints::setAt(int32_t i, const C3Point& point) {
  if (m_count <= 0) return -1;
  const int32_t index = wrap(i);
  items()[index] = point;
  return index;
}

// An index equal to the count wraps to 0, so this call cannot be used to add room after the last
// point.
int32_t CControlPoints::makeRoomAt(int32_t i, int32_t n) { return insertSlots(wrap(i), n); }

bool CControlPoints::isPlanar() const {
  if (m_count < 4) return true;
  const C3Point p0 = pointAt(0);
  C3Point normal = (p0 - pointAt(1)).cross(p0 - pointAt(2));
  // The edges between points 0, 1 and 2 lie in the plane by construction, so checking starts with
  // the edge from point 2 to 3.
  int32_t firstDirection = 2;
  if (normal.normalize() != kGeoOk) {
    // The first three points do not span a plane: take the first pair of directions that does, and
    // check every direction, so points off that plane are not missed.
    int32_t j = 1;
    while (j < m_count && (pointAt(j) - p0).length() <= kGeoParamTol) ++j;
    bool found = false;
    for (int32_t k = j + 1; k < m_count && !found; ++k) {
      normal = (pointAt(j) - p0).cross(pointAt(k) - p0);
      found = normal.normalize() == kGeoOk;
    }
    if (!found) return true;  // all on one line
    // The normal now comes from points j and k, so even the first edges need checking.
    firstDirection = 0;
  }
  for (int32_t i = firstDirection; i <= m_count - 2; ++i) {
    C3Point d = pointAt(i) - pointAt(i + 1);
    if (d.normalize() != kGeoOk) continue;
    // d has unit length, so this compares the sine of the edge's angle to the plane, whatever the
    // edge's length. Since the edges form a chain, all of them being parallel to the plane keeps
    // the points in it.
    if (std::fabs(d.dot(normal)) > kGeoPointTol) return false;
  }
  return true;
}

std::unique_ptr<CControlPoints> CControlPoints::projectedCopy(const CPlane& plane, const C3Point* direction,
                                                              bool keepPlaneCoordinates) const {
  int32_t status = kGeoOk;
  std::unique_ptr<CControlPoints> copy(new (std::nothrow) CControlPoints(m_count, &status));
  if (!copy || status != kGeoOk) return nullptr;
  // A given direction rules out the coordinate shortcuts: 3 reaches the default branch, the only
  // one that uses `along`.
  const int32_t kind = direction != nullptr ? 3 : plane.principalCase();
  const C3Point along = direction != nullptr ? *direction : plane.normal().negated();
  for (int32_t i = 0; i < m_count; ++i) {
    const C3Point p = data()[i];
    C3Point q;
    switch (kind) {
      case 0:
        q = C3Point(p.x, p.y, 0.0);
        break;
      case 1:
        // The point (1, 2, 3) becomes (2, 3, 0) in plane coordinates, or (0, 2, 3) when it stays
        // in space.
        q = keepPlaneCoordinates ? C3Point(p.y, p.z, 0.0) : C3Point(0.0, p.y, p.z);
        break;
      case 2:
        // The ZX plane's own coordinates are (z, x), as for a projected line segment.
        q = keepPlaneCoordinates ? C3Point(p.z, p.x, 0.0) : C3Point(p.x, 0.0, p.z);
        break;
      default:
        if (plane.projectAlong(p, along, &q, keepPlaneCoordinates) != kGeoOk) return nullptr;
        break;
    }
    (*copy)[i] = q;
  }
  return copy;
}
