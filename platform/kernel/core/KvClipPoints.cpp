// KvClipPoints: a growable clip boundary.
#include "kernel/core/KvGraphRecords.h"

KcGePoint2d* KvClipPoints::allocData(int n) {
  if (n <= 0) {
    return nullptr;
  }
  const size_t at = m_points.size();
  m_points.resize(at + static_cast<size_t>(n));
  return m_points.data() + at;
}

void KvClipPoints::addData(const KcGePoint2d& p) { m_points.push_back(p); }

int KvClipPoints::GetCount() const { return static_cast<int>(m_points.size()); }

const KcGePoint2d* KvClipPoints::GetData() const { return m_points.empty() ? nullptr : m_points.data(); }
