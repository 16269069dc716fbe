// KcDbExtents: construction and growth of the bounding box.
#include "drawing/runtime/KcDbExtents.h"

#include <algorithm>

KcDbExtents::KcDbExtents() : m_min(0, 0, 0), m_max(-1, -1, 0), m_bValid(false) {}

KcDbExtents::KcDbExtents(const KcGePoint3d& a, const KcGePoint3d& b) : KcDbExtents() { set(a, b); }

Kcad::ErrorStatus KcDbExtents::set(const KcGePoint3d& a, const KcGePoint3d& b) {
  m_min.x = std::min(a.x, b.x);
  m_min.y = std::min(a.y, b.y);
  m_max.x = std::max(a.x, b.x);
  m_max.y = std::max(a.y, b.y);
  m_bValid = true;
  return Kcad::eOk;
}

void KcDbExtents::addPoint(const KcGePoint3d& p) {
  if (!m_bValid) {
    set(p, p);
    return;
  }
  m_min.x = std::min(m_min.x, p.x);
  m_min.y = std::min(m_min.y, p.y);
  m_max.x = std::max(m_max.x, p.x);
  m_max.y = std::max(m_max.y, p.y);
}

void KcDbExtents::addExt(const KcDbExtents& other) {
  if (!other.m_bValid) {
    return;
  }
  addPoint(other.m_min);
  addPoint(other.m_max);
}
