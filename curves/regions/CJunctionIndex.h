// Finds the first junction (in creation order) at a point within the tolerance without comparing the
// point with every junction: junctions are hashed into square cells one tolerance wide, so a match can
// only lie in the point's cell or a neighbouring one.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "curves/C3Point.h"

class CJunctionIndex {
 public:
  explicit CJunctionIndex(double tolerance);

  // The lowest index whose point equals the given one within the tolerance (every component strictly),
  // or -1. `points` are the junction points by index.
  int32_t find(const C3Point& point, const std::vector<C3Point>& points) const;
  // Files the junction; kGeoOutOfMemory when memory runs out.
  int32_t insert(const C3Point& point, int32_t index);

 private:
  // False when the point cannot be hashed (not finite, or beyond the cell grid's reach).
  bool cellOf(const C3Point& point, int64_t* x, int64_t* y) const;
  static uint64_t key(int64_t x, int64_t y);

  double m_tolerance;
  double m_cell;
  std::unordered_map<uint64_t, std::vector<int32_t>> m_cells;
  std::vector<int32_t> m_unhashed;
};
