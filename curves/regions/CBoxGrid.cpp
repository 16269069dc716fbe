// Uniform grid of boxes.
#include "curves/regions/CBoxGrid.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "curves/CGeoStatus.h"

namespace {

// The overlap test of boxes lets intervals 1e-6 apart count as overlapping; the grid must too.
constexpr double kMargin = 2e-6;
// A box over more cells than this is listed for every query rather than in each cell.
constexpr int64_t kMaxCellsPerBox = 256;

}  // namespace

// Finds the inclusive block of cells a box touches. False has two meanings: for a non-finite box
// the outputs are left as they were, while for a box over too many cells they are already written,
// and query uses them.
bool CBoxGrid::cellRange(const CExtents& box, int32_t* x0, int32_t* y0, int32_t* x1, int32_t* y1) const {
  const double lowX = (box.minX - kMargin - m_minX) / m_cellX;
  const double highX = (box.maxX + kMargin - m_minX) / m_cellX;
  const double lowY = (box.minY - kMargin - m_minY) / m_cellY;
  const double highY = (box.maxY + kMargin - m_minY) / m_cellY;
  if (!(std::isfinite(lowX) && std::isfinite(highX) && std::isfinite(lowY) && std::isfinite(highY))) return false;
  // Clamping comes before the cast so that huge values fit an int32_t. Boxes outside the grid fall
  // into its border cells: with 10 cells of width 1 starting at 0, a box from 12 to 15 lands in
  // cell 9.
  const double last = m_cells - 1;
  *x0 = static_cast<int32_t>(std::clamp(std::floor(lowX), 0.0, last));
  *x1 = static_cast<int32_t>(std::clamp(std::floor(highX), 0.0, last));
  *y0 = static_cast<int32_t>(std::clamp(std::floor(lowY), 0.0, last));
  *y1 = static_cast<int32_t>(std::clamp(std::floor(highY), 0.0, last));
  // A block of 16 by 16 cells (256) still passes; 17 by 16 (272) does not.
  return static_cast<int64_t>(*x1 - *x0 + 1) * (*y1 - *y0 + 1) <= kMaxCellsPerBox;
}

int32_t CBoxGrid::build(const std::vector<const CExtents*>& boxes) {
  try {
    m_grid.clear();
    m_everywhere.clear();
    CExtents all;
    for (const CExtents* box : boxes) {
      if (std::isfinite(box->minX) && std::isfinite(box->maxX) && std::isfinite(box->minY) &&
          std::isfinite(box->maxY)) {
        // One infinite or NaN bound here would spoil the cell size for the whole grid.
        all.merge(*box);
      }
    }
    // Aims at about one cell per box: 100 boxes give 10 by 10 cells, and an empty list still gives
    // one.
    m_cells = static_cast<int32_t>(std::clamp(std::sqrt(static_cast<double>(boxes.size())), 1.0, 1024.0));
    m_minX = std::isfinite(all.minX) ? all.minX : 0.0;
    m_minY = std::isfinite(all.minY) ? all.minY : 0.0;
    m_cellX = (all.maxX - all.minX) / m_cells;
    m_cellY = (all.maxY - all.minY) / m_cells;
    // Boxes all on one vertical line have no total width; a cell size of 1 avoids dividing by zero
    // in cellRange.
    if (!(std::isfinite(m_cellX) && m_cellX > 0.0)) m_cellX = 1.0;
    if (!(std::isfinite(m_cellY) && m_cellY > 0.0)) m_cellY = 1.0;
    m_grid.resize(static_cast<size_t>(m_cells) * m_cells);
    for (size_t i = 0; i < boxes.size(); ++i) {
      int32_t x0 = 0;
      int32_t y0 = 0;
      int32_t x1 = 0;
      int32_t y1 = 0;
      if (!cellRange(*boxes[i], &x0, &y0, &x1, &y1)) {
        // The entries are positions in the boxes vector, which is what query hands back.
        m_everywhere.push_back(static_cast<int32_t>(i));
        continue;
      }
      for (int32_t y = y0; y <= y1; ++y) {
        for (int32_t x = x0; x <= x1; ++x) {
          m_grid[static_cast<size_t>(y) * m_cells + x].push_back(static_cast<int32_t>(i));
        }
      }
    }
  } catch (const std::bad_alloc&) {
    return kGeoOutOfMemory;
  }
  return kGeoOk;
}

int32_t CBoxGrid::query(const CExtents& box, std::vector<int32_t>* indices) const {
  try {
    indices->assign(m_everywhere.begin(), m_everywhere.end());
    int32_t x0 = 0;
    int32_t y0 = 0;
    int32_t x1 = m_cells - 1;
    int32_t y1 = m_cells - 1;
    cellRange(box, &x0, &y0, &x1, &y1);  // a box too large for its cells simply visits them all
    if (!(std::isfinite(box.minX) && std::isfinite(box.maxX) && std::isfinite(box.minY) && std::isfinite(box.maxY))) {
      x0 = 0;
      y0 = 0;
      x1 = m_cells - 1;
      y1 = m_cells - 1;
    }
    for (int32_t y = y0; y <= y1; ++y) {
      for (int32_t x = x0; x <= x1; ++x) {
        const std::vector<int32_t>& cell = m_grid[static_cast<size_t>(y) * m_cells + x];
        indices->insert(indices->end(), cell.begin(), cell.end());
      }
    }
    // A box spanning several visited cells is collected once per cell, and unique drops only
    // adjacent repeats, hence the sort: 3, 1, 3 becomes 1, 3. The result is ascending and holds
    // candidates that share a cell, not proven overlaps.
    std::sort(indices->begin(), indices->end());
    indices->erase(std::unique(indices->begin(), indices->end()), indices->end());
  } catch (const std::bad_alloc&) {
    return kGeoOutOfMemory;
  }
  return kGeoOk;
}
