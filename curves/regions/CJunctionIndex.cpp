// Hashed lookup of junctions by point.
#include "curves/regions/CJunctionIndex.h"

#include <cmath>
#include <new>

#include "curves/CGeoStatus.h"

namespace {

// Maps a point to the lowest junction index within the tolerance. insert files each index under
// its cell, or in m_unhashed when no cell can be computed, and find gathers candidates from both
// and compares the real points. The caller's point list must therefore cover every index inserted.
constexpr double kReach = 1e15;  // cell coordinates beyond this are not hashed

}  // namespace

CJunctionIndex::CJunctionIndex(double tolerance) : m_tolerance(tolerance), m_cell(tolerance > 0.0 ? tolerance : 1.0) {}

bool CJunctionIndex::cellOf(const C3Point& point, int64_t* x, int64_t* y) const {
  const double cx = std::floor(point.x / m_cell);
  const double cy = std::floor(point.y / m_cell);
  // Written as a negated "less than" so that NaN is refused too; the bound also keeps the casts to
  // int64_t in range.
  if (!(std::fabs(cx) < kReach && std::fabs(cy) < kReach)) return false;
  *x = static_cast<int64_t>(cx);
  *y = static_cast<int64_t>(cy);
  return true;
}

// Different cells may share a key; that costs only extra comparisons, because find checks the
// points themselves.
uint64_t CJunctionIndex::key(int64_t x, int64_t y) {
  return static_cast<uint64_t>(x) * 0x9E3779B97F4A7C15ull ^ static_cast<uint64_t>(y);
}

int32_t CJunctionIndex::find(const C3Point& point, const std::vector<C3Point>& points) const {
  int32_t best = -1;
  auto consider = [&](const std::vector<int32_t>& indices) {
    for (const int32_t i : indices) {
      if ((best < 0 || i < best) && points[static_cast<size_t>(i)].isEqualTo(point, m_tolerance) != 0) best = i;
    }
  };
  consider(m_unhashed);
  int64_t x = 0;
  int64_t y = 0;
  if (cellOf(point, &x, &y)) {
    for (int64_t dy = -1; dy <= 1; ++dy) {
      for (int64_t dx = -1; dx <= 1; ++dx) {
        const auto found = m_cells.find(key(x + dx, y + dy));
        if (found != m_cells.end()) consider(found->second);
      }
    }
  } else {
    // Without a cell there are no neighbours to probe, so every filed junction is compared.
    for (const auto& cell : m_cells) consider(cell.second);
  }
  return best;
}

int32_t CJunctionIndex::insert(const C3Point& point, int32_t index) {
  try {
    int64_t x = 0;
    int64_t y = 0;
    if (cellOf(point, &x, &y)) {
      m_cells[key(x, y)].push_back(index);
    } else {
      m_unhashed.push_back(index);
    }
  } catch (const std::bad_alloc&) {
    return kGeoOutOfMemory;
  }
  return kGeoOk;
}
