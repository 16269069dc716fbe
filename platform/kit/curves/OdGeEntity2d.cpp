// The roots of the 2D geometry entities: kinds, the box, and the curve queries built on the virtuals.
#include "kit/OdGeEntity2d.h"

#include "kit/OdGeBoundBlock2d.h"
#include "kit/OdGeCurve2d.h"
#include "kit/OdGeMatrix2d.h"

#include <algorithm>
#include <cmath>

OdGeEntity2d::~OdGeEntity2d() = default;

// Answers for the root and the object's own kind. Classes in between add their id and pass the
// rest on, as OdGeCurve2d does below.
bool OdGeEntity2d::isKindOf(OdGe::EntityId id) const { return id == OdGe::kEntity2d || id == type(); }

OdGeBoundBlock2d::OdGeBoundBlock2d(const OdGePoint2d& p1, const OdGePoint2d& p2) noexcept { set(p1, p2); }

OdGeBoundBlock2d::~OdGeBoundBlock2d() = default;

bool OdGeBoundBlock2d::isKindOf(OdGe::EntityId id) const { return OdGeEntity2d::isKindOf(id); }

OdGeEntity2d* OdGeBoundBlock2d::copy() const { return new OdGeBoundBlock2d(*this); }

bool OdGeBoundBlock2d::isEqualTo(const OdGeEntity2d& other, const OdGeTol& tol) const {
  if (other.type() != type()) {
    return false;
  }
  const auto& box = static_cast<const OdGeBoundBlock2d&>(other);
  return m_min.isEqualTo(box.m_min, tol) && m_max.isEqualTo(box.m_max, tol);
}

OdGeBoundBlock2d& OdGeBoundBlock2d::transformBy(const OdGeMatrix2d& matrix) {
  // All four corners are taken before set overwrites the members, and all four are needed. Turning
  // the box (0,0)–(1,1) by 45° about the origin maps the first diagonal to (0,0) and (0,1.41), a
  // box without width; the other two corners widen x to ±0.71.
  const OdGePoint2d corners[4] = {m_min, {m_max.x, m_min.y}, m_max, {m_min.x, m_max.y}};
  set(matrix * corners[0], matrix * corners[2]);
  extend(matrix * corners[1]);
  extend(matrix * corners[3]);
  return *this;
}

OdGeBoundBlock2d& OdGeBoundBlock2d::set(const OdGePoint2d& p1, const OdGePoint2d& p2) noexcept {
  // Each coordinate is sorted separately, so any two opposite corners will do: (5,1) and (2,4)
  // give minimum (2,1) and maximum (5,4).
  m_min.set(std::min(p1.x, p2.x), std::min(p1.y, p2.y));
  m_max.set(std::max(p1.x, p2.x), std::max(p1.y, p2.y));
  return *this;
}

void OdGeBoundBlock2d::getMinMaxPoints(OdGePoint2d& minPoint, OdGePoint2d& maxPoint) const noexcept {
  minPoint = m_min;
  maxPoint = m_max;
}

OdGeBoundBlock2d& OdGeBoundBlock2d::extend(const OdGePoint2d& point) noexcept {
  // The box can only grow; a point already inside leaves it unchanged.
  m_min.set(std::min(m_min.x, point.x), std::min(m_min.y, point.y));
  m_max.set(std::max(m_max.x, point.x), std::max(m_max.y, point.y));
  return *this;
}

bool OdGeBoundBlock2d::contains(const OdGePoint2d& point, const OdGeTol& tol) const noexcept {
  // The box counts as closed and is widened by the tolerance on each side, so points on or just
  // outside an edge are contained.
  const double e = tol.equalPoint();
  return point.x >= m_min.x - e && point.x <= m_max.x + e && point.y >= m_min.y - e && point.y <= m_max.y + e;
}

OdGeCurve2d::~OdGeCurve2d() = default;

bool OdGeCurve2d::isKindOf(OdGe::EntityId id) const { return id == OdGe::kCurve2d || OdGeEntity2d::isKindOf(id); }

OdGePoint2d OdGeCurve2d::closestPointTo(const OdGePoint2d& point, const OdGeTol& tol) const {
  double param = 0.0;
  // The overload that also yields the parameter does the work; this one, paramOf and distanceTo
  // all rest on it, so a curve class supplies the search once.
  return closestPointTo(point, param, tol);
}

double OdGeCurve2d::paramOf(const OdGePoint2d& point, const OdGeTol& tol) const {
  double param = 0.0;
  // For a point off the curve the result is the parameter of its closest point; no distance check
  // is made.
  closestPointTo(point, param, tol);
  return param;
}

double OdGeCurve2d::distanceTo(const OdGePoint2d& point, const OdGeTol& tol) const {
  return closestPointTo(point, tol).distanceTo(point);
}

bool OdGeCurve2d::hasStartPoint(OdGePoint2d& point) const {
  OdGeInterval interval;
  getInterval(interval);
  // Without a lower bound there is no start, and the caller's point is left untouched.
  if (!interval.isBoundedBelow()) {
    return false;
  }
  point = evalPoint(interval.lowerBound());
  return true;
}

bool OdGeCurve2d::hasEndPoint(OdGePoint2d& point) const {
  OdGeInterval interval;
  getInterval(interval);
  if (!interval.isBoundedAbove()) {
    return false;
  }
  point = evalPoint(interval.upperBound());
  return true;
}

void OdGeCurve2d::getSamplePoints(int numSample, OdGePoint2dArray& points) const {
  if (numSample <= 0) {
    return;
  }
  OdGeInterval interval;
  getInterval(interval);
  const double lower = interval.isBoundedBelow() ? interval.lowerBound() : 0.0;
  const double upper = interval.isBoundedAbove() ? interval.upperBound() : std::max(lower, 0.0) + 1.0;
  points.reserve(points.length() + static_cast<OdGePoint2dArray::size_type>(numSample));
  // A single sample belongs at the start. In the loop below it would land on the end, because i +
  // 1 == numSample already holds for i = 0.
  if (numSample == 1) {
    points.append(evalPoint(lower));
    return;
  }
  for (int i = 0; i < numSample; ++i) {
    // The last sample is exactly the end, not lower + (n−1)·step with its rounding.
    const double t = i + 1 == numSample ? upper : lower + (upper - lower) * i / (numSample - 1);
    points.append(evalPoint(t));
  }
}
