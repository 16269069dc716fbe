// OdGeExtents2d and OdGeExtents3d: axis-aligned boxes.
#include "kit/OdGeExtents2d.h"

#include "kit/OdGeExtents3d.h"
#include "kit/OdGeMatrix2d.h"
#include "kit/OdGeMatrix3d.h"

#include <algorithm>

// Grows axis-aligned boxes point by point: set orders two opposite corners, addPoint widens the
// box by min and max, and addExt and transformBy feed corners through addPoint. A box with a
// minimum above its maximum on some axis counts as not valid; addExt skips such a box and
// transformBy leaves it as it is. The 2D and 3D classes follow the same rules.
OdGeExtents2d::OdGeExtents2d(const OdGePoint2d& p1, const OdGePoint2d& p2) noexcept { set(p1, p2); }

OdGeExtents2d& OdGeExtents2d::set(const OdGePoint2d& p1, const OdGePoint2d& p2) noexcept {
  m_min.set(std::min(p1.x, p2.x), std::min(p1.y, p2.y));
  m_max.set(std::max(p1.x, p2.x), std::max(p1.y, p2.y));
  return *this;
}

OdGeExtents2d& OdGeExtents2d::addPoint(const OdGePoint2d& point) noexcept {
  m_min.set(std::min(m_min.x, point.x), std::min(m_min.y, point.y));
  m_max.set(std::max(m_max.x, point.x), std::max(m_max.y, point.y));
  return *this;
}

// A box that is not valid must be skipped: its inverted corners bound nothing and would only widen
// this box.
OdGeExtents2d& OdGeExtents2d::addExt(const OdGeExtents2d& other) noexcept {
  if (other.isValidExtents()) {
    addPoint(other.m_min);
    addPoint(other.m_max);
  }
  return *this;
}

bool OdGeExtents2d::isValidExtents() const noexcept { return m_min.x <= m_max.x && m_min.y <= m_max.y; }

OdGePoint2d OdGeExtents2d::center() const noexcept { return {(m_min.x + m_max.x) / 2.0, (m_min.y + m_max.y) / 2.0}; }

OdGeExtents2d& OdGeExtents2d::transformBy(const OdGeMatrix2d& matrix) noexcept {
  if (!isValidExtents()) {
    return *this;
  }
  // Taken before the reset below overwrites m_min and m_max. All four corners are needed because a
  // rotation can make any of them the extreme: (0,0)-(2,1) turned by 90 degrees about the origin
  // becomes (-1,0)-(0,2).
  const OdGePoint2d corners[4] = {m_min, {m_max.x, m_min.y}, m_max, {m_min.x, m_max.y}};
  *this = OdGeExtents2d();
  for (const OdGePoint2d& corner : corners) {
    addPoint(matrix * corner);
  }
  return *this;
}

OdGeExtents3d::OdGeExtents3d(const OdGePoint3d& p1, const OdGePoint3d& p2) noexcept { set(p1, p2); }

OdGeExtents3d& OdGeExtents3d::set(const OdGePoint3d& p1, const OdGePoint3d& p2) noexcept {
  m_min.set(std::min(p1.x, p2.x), std::min(p1.y, p2.y), std::min(p1.z, p2.z));
  m_max.set(std::max(p1.x, p2.x), std::max(p1.y, p2.y), std::max(p1.z, p2.z));
  return *this;
}

OdGeExtents3d& OdGeExtents3d::addPoint(const OdGePoint3d& point) noexcept {
  m_min.set(std::min(m_min.x, point.x), std::min(m_min.y, point.y), std::min(m_min.z, point.z));
  m_max.set(std::max(m_max.x, point.x), std::max(m_max.y, point.y), std::max(m_max.z, point.z));
  return *this;
}

OdGeExtents3d& OdGeExtents3d::addExt(const OdGeExtents3d& other) noexcept {
  if (other.isValidExtents()) {
    addPoint(other.m_min);
    addPoint(other.m_max);
  }
  return *this;
}

bool OdGeExtents3d::isValidExtents() const noexcept {
  return m_min.x <= m_max.x && m_min.y <= m_max.y && m_min.z <= m_max.z;
}

OdGePoint3d OdGeExtents3d::center() const noexcept {
  return {(m_min.x + m_max.x) / 2.0, (m_min.y + m_max.y) / 2.0, (m_min.z + m_max.z) / 2.0};
}

OdGeExtents3d& OdGeExtents3d::transformBy(const OdGeMatrix3d& matrix) noexcept {
  if (!isValidExtents()) {
    return *this;
  }
  const OdGePoint3d lo = m_min;
  const OdGePoint3d hi = m_max;
  *this = OdGeExtents3d();
  // The three bits of `corner` pick hi or lo per axis: corner 5 (binary 101) is (hi.x, lo.y,
  // hi.z).
  for (int corner = 0; corner < 8; ++corner) {
    addPoint(matrix * OdGePoint3d((corner & 1) ? hi.x : lo.x, (corner & 2) ? hi.y : lo.y, (corner & 4) ? hi.z : lo.z));
  }
  return *this;
}
