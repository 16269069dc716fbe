// A uniform grid over a set of boxes that answers which of them may overlap a given box: the region
// engine's way of meeting only the pairs of paths that can touch, instead of every pair. The answer is
// a superset (callers still run the exact overlap test) in ascending index order, so results do not
// depend on the grid.
#pragma once

#include <cstdint>
#include <vector>

#include "curves/CExtents.h"

class CBoxGrid {
 public:
  // Status kGeoOutOfMemory when memory runs out. Boxes with non-finite bounds are kept in the list every query sees.
  int32_t build(const std::vector<const CExtents*>& boxes);
  // The indices of every box whose cells the (margin-inflated) box touches, ascending. kGeoOutOfMemory when memory
  // runs out.
  int32_t query(const CExtents& box, std::vector<int32_t>* indices) const;

 private:
  // The cell range of a box; false when it is too large or not finite (the box goes to m_everywhere).
  bool cellRange(const CExtents& box, int32_t* x0, int32_t* y0, int32_t* x1, int32_t* y1) const;

  int32_t m_cells = 1;
  double m_minX = 0.0;
  double m_minY = 0.0;
  double m_cellX = 1.0;
  double m_cellY = 1.0;
  std::vector<std::vector<int32_t>> m_grid;
  std::vector<int32_t> m_everywhere;
};
