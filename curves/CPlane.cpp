// Planes: construction of the in-plane axes, projections and the cached world-to-plane map.
#include "curves/CPlane.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "curves/CGeoConstants.h"
#include "curves/CGeoStatus.h"

namespace {

// Keeps a plane as an origin, a normal and an x axis, and answers projections by mapping points
// into plane coordinates and back. The inverse map is built on demand by buildCache, which const
// queries call and which writes mutable members; transformBy invalidates it. Code that changes the
// origin or an axis must do the same, or projections will use the old position. The return trip
// uses frame(), which is rebuilt from the current fields on each call.
constexpr double kNormalizeFloor = 1e-6;
constexpr double kPerpendicularTol = 5e-6;  // x directions closer than this to perpendicular are kept
constexpr double kAlongNormalAngle = 5e-6;  // directions this close to N project orthogonally

// Vectors no longer than the floor come back unchanged, which avoids dividing by zero but means
// the result is not guaranteed to be a unit vector.
C3Point normalizedOrSame(const C3Point& v) {
  const double len = std::sqrt(v.dot(v));
  return len > kNormalizeFloor ? v / len : v;
}

// For unit vectors the cross product's length is the sine of the angle, so opposite directions
// count as parallel too. A zero vector is parallel to everything, which sends a zero x direction
// to the fallback axis.
bool isParallel(const C3Point& a, const C3Point& b) { return a.cross(b).length() <= kNormalizeFloor; }

}  // namespace

CPlane::CPlane(const C3Point& origin, const C3Point& normal, const C3Point* xDirection)
    : m_origin(origin), m_normal(normalizedOrSame(normal)) {
  C3Point u = xDirection != nullptr ? normalizedOrSame(*xDirection) : C3Point(1.0, 0.0, 0.0);
  // An x direction along the normal (either way) cannot span the plane: fall back to a world axis
  // that does, so no plane ends up with a zero x axis.
  if (isParallel(u, m_normal)) {
    const C3Point worldY(0.0, 1.0, 0.0);
    // A normal along world x gets world y; a normal along world y gets world x.
    u = isParallel(worldY, m_normal) ? C3Point(1.0, 0.0, 0.0) : worldY;
  }
  const C3Point v = m_normal.cross(u);
  // v x N is u with its component along N removed. With N = (0, 0, 1) and u = (0.6, 0, 0.8), v is
  // (0, 0.6, 0), v x N is (0.6, 0, 0), and the axis becomes (1, 0, 0).
  if (std::fabs(u.dot(m_normal)) > kPerpendicularTol) u = normalizedOrSame(v.cross(m_normal));
  m_xAxis = u;
  // The status is not needed here: after a failure the cache stays invalid, and later queries
  // retry the build and return the error themselves.
  buildCache();
}

CPlane::CPlane(const C3Point& normal) : CPlane(C3Point(), normal, nullptr) {}

CPlane::CPlane(const CPlane& other)
    : CSurface(other),
      m_origin(other.m_origin),
      m_normal(other.m_normal),
      m_xAxis(other.m_xAxis),
      m_worldToPlane(other.m_worldToPlane),
      m_cacheValid(other.m_cacheValid) {}

CPlane::~CPlane() = default;

CSurface* CPlane::clone() const { return new (std::nothrow) CPlane(*this); }

int32_t CPlane::typeCode() const { return 0; }

int32_t CPlane::transformBy(const CTransform& transform) {
  // Cleared before anything is mapped, so an early return cannot leave the old map paired with a
  // new origin. A failure part-way keeps the fields already mapped; transformedCopy hides that
  // state by deleting its copy.
  m_cacheValid = false;
  C3Point mapped;
  int32_t status = transform.transformPoint(m_origin, &mapped);
  if (status != kGeoOk) return status;
  m_origin = mapped;
  status = transform.transformVector(m_normal, &mapped);
  if (status != kGeoOk) return status;
  m_normal = mapped;
  status = transform.transformVector(m_xAxis, &mapped);
  if (status != kGeoOk) return status;
  m_xAxis = mapped;
  return kGeoOk;
}

int32_t CPlane::transformedCopy(const CTransform& transform, CSurface** out) const {
  *out = nullptr;
  CPlane* copy = new (std::nothrow) CPlane(*this);
  if (copy == nullptr) return kGeoOutOfMemory;
  const int32_t status = copy->transformBy(transform);
  if (status != kGeoOk) {
    delete copy;
    return status;
  }
  *out = copy;
  return kGeoOk;
}

// Normalised because transformBy may leave N and U with lengths other than 1; frame() uses the raw
// cross product instead.
C3Point CPlane::yAxis() const {
  C3Point v = m_normal.cross(m_xAxis);
  v.normalize();
  return v;
}

CAffine CPlane::frame() const { return CAffine(m_origin, m_xAxis, m_normal.cross(m_xAxis), &m_normal); }

int32_t CPlane::buildCache() const {
  if (m_cacheValid) return kGeoOk;
  const int32_t status = m_worldToPlane.setToInverse(frame());
  m_cacheValid = status == kGeoOk;
  return status;
}

int32_t CPlane::worldToPlane(CAffine* out) const {
  const int32_t status = buildCache();
  if (status != kGeoOk) return status;
  *out = m_worldToPlane;
  return kGeoOk;
}

int32_t CPlane::pointAt(double u, double v, C3Point* out) const {
  return frame().transformPoint(C3Point(u, v, 0.0), out);
}

int32_t CPlane::projectPoint(const C3Point& point, C3Point* foot, C3Point* coordinates) const {
  const int32_t status = buildCache();
  if (status != kGeoOk) return status;
  C3Point c;
  // c holds the in-plane coordinates in x and y and the height along N in z. The foot is found by
  // mapping x and y back with the height dropped.
  m_worldToPlane.transformPoint(point, &c);
  if (coordinates != nullptr) *coordinates = c;
  if (foot != nullptr) pointAt(c.x, c.y, foot);
  return kGeoOk;
}

// Returns a hit count, 0 or 1, not a status. The value is an unsigned distance, so a hit behind
// the start looks like one ahead. For the plane z = 0, start (0, 0, 10) and direction (0, 0, -2),
// s is 5 and the value 10.
int32_t CPlane::intersectLine(const C3Point& start, const C3Point& direction, double* value) const {
  const double along = direction.dot(m_normal);
  if (std::fabs(along) <= kGeoParamTol) return 0;
  const double s = -(start - m_origin).dot(m_normal) / along;
  *value = std::fabs(s) * std::sqrt(direction.dot(direction));
  return 1;
}

int32_t CPlane::projectAlong(const C3Point& point, const C3Point& direction, C3Point* out,
                             bool keepPlaneCoordinates) const {
  if (std::fabs(direction.dot(m_normal)) <= kGeoParamTol) return kGeoNotSupported;
  const int32_t status = buildCache();
  if (status != kGeoOk) return status;
  C3Point c;
  m_worldToPlane.transformPoint(point, &c);
  const double cosine =
      direction.dot(m_normal) / (std::sqrt(direction.dot(direction)) * std::sqrt(m_normal.dot(m_normal)));
  // Rounding can push the cosine slightly past 1, where acos would return NaN; the clamp prevents
  // that.
  const double theta = std::acos(std::clamp(cosine, -1.0, 1.0));
  C3Point result(c.x, c.y, 0.0);
  if (std::fabs(theta) > kAlongNormalAngle) {
    // The line through the point along the direction meets the plane where its height w has been
    // used up: w / d.z steps back along the in-plane part of the direction.
    C3Point d;
    m_worldToPlane.transformVector(direction, &d);
    if (d.z == 0.0) return kGeoNotSupported;
    // For the XY plane, point (1, 0, 2) and direction (1, 0, 1), x becomes 1 - 2 * 1 / 1 = -1.
    result.x -= c.z * d.x / d.z;
    result.y -= c.z * d.y / d.z;
  }
  if (keepPlaneCoordinates) {
    *out = result;
    return kGeoOk;
  }
  return frame().transformPoint(result, out);
}

// Subtracting the projected origin cancels the plane's position. For the plane z = 5 and direction
// z, vector (1, 0, 2) gives tip (1, 0, 5) minus base (0, 0, 5), that is (1, 0, 0). A failure of
// either projection is reported as kGeoNotSupported, whatever its cause.
int32_t CPlane::projectVectorAlong(const C3Point& vector, const C3Point& direction, C3Point* out,
                                   bool keepPlaneCoordinates) const {
  C3Point tip;
  C3Point base;
  if (projectAlong(vector, direction, &tip, keepPlaneCoordinates) != kGeoOk) return kGeoNotSupported;
  if (projectAlong(C3Point(), direction, &base, keepPlaneCoordinates) != kGeoOk) return kGeoNotSupported;
  *out = tip - base;
  return kGeoOk;
}

// Compares representations, not point sets: the same geometric plane with another origin or x axis
// is unequal.
int32_t CPlane::isEqual(const CSurface& other) const {
  if (other.typeCode() != typeCode()) return 0;
  const CPlane* plane = dynamic_cast<const CPlane*>(&other);
  if (plane == nullptr) return 0;
  if (!plane->m_origin.isEqualTo(m_origin)) return 0;
  const bool sameAxes = plane->m_normal.x == m_normal.x && plane->m_normal.y == m_normal.y &&
                        plane->m_normal.z == m_normal.z && plane->m_xAxis.x == m_xAxis.x &&
                        plane->m_xAxis.y == m_xAxis.y && plane->m_xAxis.z == m_xAxis.z;
  return sameAxes ? 1 : 0;
}

// Positive on the side N points to; a true length as long as N is a unit vector.
double CPlane::signedDistance(const C3Point& point) const { return (point - m_origin).dot(m_normal); }

int32_t CPlane::principalCase() const {
  if (!m_origin.isEqualTo(C3Point())) return 3;
  auto isOne = [](double v) { return std::fabs(v - 1.0) <= kGeoPointTol; };
  // One component near 1 is enough because the axes are expected to be unit vectors. A reversed
  // normal such as (0, 0, -1) matches none of the cases and yields 3.
  if (isOne(m_normal.z) && isOne(m_xAxis.x)) return 0;
  if (isOne(m_normal.x) && isOne(m_xAxis.y)) return 1;
  if (isOne(m_normal.y) && isOne(m_xAxis.z)) return 2;
  return 3;
}
