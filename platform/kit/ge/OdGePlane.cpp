// OdGePlane and OdGeLine3d: the unbounded plane and line values.
#include "kit/OdGePlane.h"

#include "kit/OdGeLine3d.h"

#include <cmath>

constinit const OdGePlane OdGePlane::kXYPlane{};
constinit const OdGePlane OdGePlane::kYZPlane{OdGePoint3d(), OdGeVector3d(1.0, 0.0, 0.0), Trusted()};
constinit const OdGePlane OdGePlane::kZXPlane{OdGePoint3d(), OdGeVector3d(0.0, 1.0, 0.0), Trusted()};

OdGePlane::OdGePlane(const OdGePoint3d& origin, const OdGeVector3d& normal) { set(origin, normal); }

OdGePlane& OdGePlane::set(const OdGePoint3d& origin, const OdGeVector3d& normal) {
  if (normal.isZeroLength()) {
    OdGeContext::raiseError(eInvalidInput);
  }
  m_origin = origin;
  m_normal = normal.normal();
  return *this;
}

double OdGePlane::signedDistanceTo(const OdGePoint3d& point) const noexcept {
  return m_normal.dotProduct(point - m_origin);
}

double OdGePlane::distanceTo(const OdGePoint3d& point) const noexcept { return std::fabs(signedDistanceTo(point)); }

bool OdGePlane::isEqualTo(const OdGePlane& plane, const OdGeTol& tol) const noexcept {
  return m_normal.isParallelTo(plane.m_normal, tol) && distanceTo(plane.m_origin) <= tol.equalPoint();
}

constinit const OdGeLine3d OdGeLine3d::kXAxis{};
constinit const OdGeLine3d OdGeLine3d::kYAxis{OdGePoint3d(), OdGeVector3d(0.0, 1.0, 0.0), Trusted()};
constinit const OdGeLine3d OdGeLine3d::kZAxis{OdGePoint3d(), OdGeVector3d(0.0, 0.0, 1.0), Trusted()};

OdGeLine3d::OdGeLine3d(const OdGePoint3d& point, const OdGeVector3d& direction) { set(point, direction); }

OdGeLine3d::OdGeLine3d(const OdGePoint3d& p1, const OdGePoint3d& p2) { set(p1, p2); }

OdGeLine3d& OdGeLine3d::set(const OdGePoint3d& point, const OdGeVector3d& direction) {
  if (direction.isZeroLength()) {
    OdGeContext::raiseError(eInvalidInput);
  }
  m_point = point;
  m_direction = direction;
  return *this;
}

OdGeLine3d& OdGeLine3d::set(const OdGePoint3d& p1, const OdGePoint3d& p2) {
  if (p1.isEqualTo(p2)) {
    OdGeContext::raiseError(eInvalidInput);
  }
  return set(p1, p2 - p1);
}
