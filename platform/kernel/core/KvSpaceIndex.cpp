// The spatial index of a display's filed units (see KvSpaceIndex_p.h).
#include "kernel/core/KvSpaceIndex_p.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

//! Cells per unit aimed at by a build, and the grid's bounds.
constexpr double kUnitsPerCell = 16.0;
constexpr int kMaxCellsPerSide = 8192;
constexpr int64_t kMaxCells = int64_t{1} << 22;
//! A unit touching more cells than this goes to the overflow list.
constexpr int64_t kMaxUnitCells = 64;
//! Units filed since the build that are scanned before a rebuild is due.
constexpr size_t kMinTail = 1024;

//! The nearest float at or below / at or above d (d finite). Without branches on the rounding, which
//! goes either way about as often in a build.
float FloatDown(double d) {
  float f = static_cast<float>(d);
  uint32_t bits;
  std::memcpy(&bits, &f, sizeof bits);
  const uint32_t step = static_cast<double>(f) > d ? 1u : 0u;  // rounded up
  // The float below: towards zero for a positive, away from it for a negative; below either zero
  // the smallest negative. (-inf never rounds up.)
  uint32_t below = bits + 2u * (bits >> 31) - 1u;
  below = f == 0.0f ? 0x80000001u : below;
  bits += step * (below - bits);
  std::memcpy(&f, &bits, sizeof f);
  return f;
}
float FloatUp(double d) { return -FloatDown(-d); }

bool Finite(const double b[4]) {
  return std::isfinite(b[0]) && std::isfinite(b[1]) && std::isfinite(b[2]) && std::isfinite(b[3]);
}

}  // namespace

bool KvSpaceIndex::File(SpaceData::stuGraphUnit* unit) {
  if (m_slots.size() >= std::numeric_limits<uint32_t>::max() - 1) {
    Compact();
    if (m_slots.size() >= std::numeric_limits<uint32_t>::max() - 1) {
      return false;
    }
  }
  unit->m_nSpaceSlot = static_cast<uint32_t>(m_slots.size());
  m_slots.push_back({unit});
  Widen(unit->m_ext);
  ++m_live;
  if (SpaceData::IsOwnerFill(*unit)) {
    ++m_ownerFills;
  }
  return true;
}

void KvSpaceIndex::Unfile(SpaceData::stuGraphUnit* unit) {
  const uint32_t s = unit->m_nSpaceSlot;
  if (s < m_slots.size() && m_slots[s].unit == unit) {
    m_slots[s].unit = nullptr;
    --m_live;
    ++m_dead;
    if (SpaceData::IsOwnerFill(*unit)) {
      --m_ownerFills;
    }
  }
}

void KvSpaceIndex::ResetBounds() {
  m_bounds[0] = m_bounds[1] = std::numeric_limits<double>::max();
  m_bounds[2] = m_bounds[3] = -std::numeric_limits<double>::max();
  m_finite = 0;
}

void KvSpaceIndex::Widen(const double e[4]) {
  if (Finite(e)) {
    m_bounds[0] = std::min(m_bounds[0], e[0]);
    m_bounds[1] = std::min(m_bounds[1], e[1]);
    m_bounds[2] = std::max(m_bounds[2], e[2]);
    m_bounds[3] = std::max(m_bounds[3], e[3]);
    ++m_finite;
  }
}

void KvSpaceIndex::Clear() {
  m_slots.clear();
  ResetBounds();
  m_live = m_dead = m_ownerFills = 0;
  m_built = false;
  m_gridSlots = 0;
  m_cellStart.clear();
  m_items.clear();
  ClearSelections(true);
  m_overflow.clear();
}

int64_t KvSpaceIndex::PrevLive(uint32_t slot) const {
  for (int64_t s = static_cast<int64_t>(slot) - 1; s >= 0; --s) {
    if (m_slots[static_cast<size_t>(s)].unit) {
      return s;
    }
  }
  return -1;
}

SpaceData::stuGraphUnit* KvSpaceIndex::LiveNeighbour(uint32_t slot, bool after, uint32_t reach) const {
  const size_t n = m_slots.size();
  size_t s = slot;
  for (uint32_t step = 0; step <= reach; ++step) {
    if (after ? s + 1 >= n : s == 0) {
      return nullptr;
    }
    s = after ? s + 1 : s - 1;
    if (SpaceData::stuGraphUnit* unit = m_slots[s].unit) {
      return unit;
    }
  }
  return nullptr;
}

int KvSpaceIndex::CellRelX(double rx) const {
  const double c = rx * m_invW;
  if (!(c > 0.0)) {
    return 0;
  }
  return c >= m_nx - 1 ? m_nx - 1 : static_cast<int>(c);
}

int KvSpaceIndex::CellRelY(double ry) const {
  const double c = ry * m_invH;
  if (!(c > 0.0)) {
    return 0;
  }
  return c >= m_ny - 1 ? m_ny - 1 : static_cast<int>(c);
}

void KvSpaceIndex::Refresh() {
  const size_t tail = m_slots.size() - (m_built ? m_gridSlots : 0);
  const size_t allowed = std::max(kMinTail, static_cast<size_t>(m_live / 8));
  if (m_built && tail <= allowed && m_dead <= m_live + static_cast<int64_t>(kMinTail)) {
    return;
  }
  if (!m_built && m_slots.size() <= kMinTail / 4) {
    return;  // a few units are scanned
  }
  Build();
}

void KvSpaceIndex::Compact() {
  if (m_dead == 0) {
    return;
  }
  // The bounds of the units left, while each is at hand for its new slot.
  ResetBounds();
  size_t out = 0;
  for (size_t s = 0; s < m_slots.size(); ++s) {
    if (SpaceData::stuGraphUnit* unit = m_slots[s].unit) {
      m_slots[out] = m_slots[s];
      unit->m_nSpaceSlot = static_cast<uint32_t>(out);
      Widen(unit->m_ext);
      ++out;
    }
  }
  m_slots.resize(out);
  m_dead = 0;
  m_built = false;
}

void KvSpaceIndex::Build() {
  Compact();
  m_deadAtBuild = m_dead;
  m_findabilityChanged = false;
  m_entriesMarked = false;
  m_cellStart.clear();
  m_items.clear();
  ClearSelections(false);
  m_overflow.clear();
  m_built = true;
  const size_t n = m_slots.size();
  m_gridSlots = n;
  m_nx = m_ny = 0;
  // The bounds of the filed units were kept as they were filed (and anew by the compaction).
  const double* b = m_bounds;
  const int64_t finite = m_finite;
  // Rows are counted in 32 bits: past that many units the grid is not built and queries scan.
  const bool tooMany = n > std::numeric_limits<uint32_t>::max() / kMaxUnitCells;
  if (tooMany || finite == 0 || !(b[2] - b[0] < std::numeric_limits<double>::max()) ||
      !(b[3] - b[1] < std::numeric_limits<double>::max())) {
    for (size_t s = 0; s < n; ++s) {
      m_overflow.push_back(static_cast<uint32_t>(s));
    }
    return;
  }
  // Cells about square, about kUnitsPerCell units each.
  const double span = std::max(b[2] - b[0], b[3] - b[1]);
  constexpr double kFloorShare = 1e-9;  // the smallest side of the indexed box, as a share of its span
  const double floorSize = span > 0.0 ? span * kFloorShare : 1.0;
  const double w = std::max(b[2] - b[0], floorSize), h = std::max(b[3] - b[1], floorSize);
  const double cells = std::clamp(static_cast<double>(finite) / kUnitsPerCell, 1.0, static_cast<double>(kMaxCells));
  const double side = std::sqrt(w * h / cells);
  m_nx = static_cast<int>(std::clamp(std::ceil(w / side), 1.0, static_cast<double>(kMaxCellsPerSide)));
  m_ny = static_cast<int>(std::clamp(std::ceil(h / side), 1.0, static_cast<double>(kMaxCellsPerSide)));
  while (static_cast<int64_t>(m_nx) * m_ny > kMaxCells) {
    m_nx = std::max(1, m_nx / 2);
    m_ny = std::max(1, m_ny / 2);
  }
  m_x0 = b[0];
  m_y0 = b[1];
  m_invW = m_nx / w;
  m_invH = m_ny / h;
  m_sureStep = SureStep(b, w, h);
  const size_t nCells = static_cast<size_t>(m_nx) * static_cast<size_t>(m_ny);
  const size_t nx = static_cast<size_t>(m_nx);
  m_cellStart.assign(nCells + 1, 0);
  // Count, then place: the rows of each cell in filing order. A unit's cells follow from its float
  // extents, in the build as in a query, so that both see the same cells. Counts go one cell ahead
  // (cell c counted at c + 2) so that, summed, each cell's count becomes its fill position, and each
  // position after the fill the start of the next cell.
  m_cellStart.push_back(0);
  m_placed.resize(n);
  // The units are read once, in filing order (about their order in memory).
  constexpr size_t kAhead = 8;
  for (size_t s = 0; s < n; ++s) {
    if (s + kAhead < n) {
      __builtin_prefetch(reinterpret_cast<const char*>(m_slots[s + kAhead].unit) + 24);  // the extents
    }
    const double* e = m_slots[s].unit->m_ext;
    Placed& p = m_placed[s];
    if (!Finite(e)) {
      p.cells[0] = 1;
      p.cells[2] = 0;
      m_overflow.push_back(static_cast<uint32_t>(s));
      continue;
    }
    p.e[0] = FloatDown(e[0] - m_x0);
    p.e[1] = FloatDown(e[1] - m_y0);
    p.e[2] = FloatUp(e[2] - m_x0);
    p.e[3] = FloatUp(e[3] - m_y0);
    const int x0 = CellRelX(p.e[0]), x1 = CellRelX(p.e[2]);
    const int y0 = CellRelY(p.e[1]), y1 = CellRelY(p.e[3]);
    if (static_cast<int64_t>(x1 - x0 + 1) * (y1 - y0 + 1) > kMaxUnitCells) {
      p.cells[0] = 1;
      p.cells[2] = 0;
      m_overflow.push_back(static_cast<uint32_t>(s));
      continue;
    }
    p.cells[0] = static_cast<uint16_t>(x0);
    p.cells[1] = static_cast<uint16_t>(y0);
    p.cells[2] = static_cast<uint16_t>(x1);
    p.cells[3] = static_cast<uint16_t>(y1);
    if (x0 == x1 && y0 == y1) {
      ++m_cellStart[static_cast<size_t>(y0) * nx + static_cast<size_t>(x0) + 2];
      continue;
    }
    for (int iy = y0; iy <= y1; ++iy) {
      uint32_t* row = &m_cellStart[static_cast<size_t>(iy) * nx + 2];
      for (int ix = x0; ix <= x1; ++ix) {
        ++row[ix];
      }
    }
  }
  for (size_t c = 2; c <= nCells + 1; ++c) {
    m_cellStart[c] += m_cellStart[c - 1];
  }
  m_items.resize(m_cellStart[nCells + 1]);
  uint32_t* fill = m_cellStart.data() + 1;  // fill[c]: the next entry of cell c
  Item* items = m_items.data();
  for (size_t s = 0; s < n; ++s) {
    const Placed& p = m_placed[s];
    if (p.cells[0] > p.cells[2]) {
      continue;  // in the overflow list
    }
    Item item;
    std::copy(p.e, p.e + 4, item.box);
    item.slot = static_cast<uint32_t>(s) | kFirstColumn | kFirstRow;
    if (p.cells[0] == p.cells[2] && p.cells[1] == p.cells[3]) {
      items[fill[p.cells[1] * nx + p.cells[0]]++] = item;
      continue;
    }
    for (size_t iy = p.cells[1]; iy <= p.cells[3]; ++iy) {
      uint32_t* row = fill + iy * nx;
      const uint32_t rowMark = iy == p.cells[1] ? kFirstRow : 0u;
      for (size_t ix = p.cells[0]; ix <= p.cells[2]; ++ix) {
        const uint32_t k = row[ix]++;
        items[k] = item;
        items[k].slot = static_cast<uint32_t>(s) | rowMark | (ix == p.cells[0] ? kFirstColumn : 0u);
      }
    }
  }
  m_cellStart.pop_back();  // fill[c] is now the start of cell c + 1: m_cellStart[c + 1]
}

void KvSpaceIndex::SortSlots(SlotList& slots) {
  const size_t n = slots.size();
  if (n < 256) {
    std::sort(slots.begin(), slots.end());
    return;
  }
  uint32_t top = 0;
  for (uint32_t v : slots) {
    top |= v;
  }
  // LSD radix sort, 11 bits a pass, as many passes as the largest slot needs.
  m_sortScratch.resize(n);
  for (int shift = 0; shift < 32 && (top >> shift) != 0; shift += 11) {
    uint32_t count[2049] = {};
    for (uint32_t v : slots) {
      ++count[((v >> shift) & 0x7FF) + 1];
    }
    for (size_t k = 0; k < 2048; ++k) {
      count[k + 1] += count[k];
    }
    for (uint32_t v : slots) {
      m_sortScratch[count[(v >> shift) & 0x7FF]++] = v;
    }
    slots.swap(m_sortScratch);
  }
}

void KvSpaceIndex::Gather(const double q[4], const SelectSink* sink) {
  Refresh();
  if (sink) {
    SelectAnswer& answer = *sink->answer;
    answer.in.clear();
    answer.out.clear();
    answer.ranked = false;
    if (!EntriesAnswerSelections()) {
      sink = nullptr;
    } else if (!m_entriesMarked) {
      MarkEntries();
    }
    // Ranks only when the arrangement knows the id order.
    answer.ranked = sink && answer.bits && m_idOrdered;
    if (answer.ranked) {
      answer.bits->Prepare(m_rankCount);
    }
  }
  // First the slots of the candidates, from the entries alone; then, in filing order (which is
  // about the units' order in memory), the units themselves.
  SlotList& slots = m_found;
  const size_t tailStart = m_built ? m_gridSlots : 0;
  const size_t tail = m_slots.size() - tailStart;
  // Room for every entry met (the cells of a row are one run of entries), the overflow list and
  // the units filed since the build; the slots are then written without branching, kept or not by
  // the test.
  size_t room = tail + (m_built ? m_overflow.size() : 0);
  const bool grid = m_built && m_nx > 0;
  // The query box relative to the grid's origin: subtracting the same origin keeps the order of
  // coordinates, and the entries' extents hold the exact ones, so no overlapping unit is missed.
  const double r[4] = {q[0] - m_x0, q[1] - m_y0, q[2] - m_x0, q[3] - m_y0};
  int qx0 = 0, qx1 = -1, qy0 = 0, qy1 = -1;
  const size_t nx = static_cast<size_t>(m_nx);
  if (grid) {
    qx0 = CellRelX(r[0]), qx1 = CellRelX(r[2]);
    qy0 = CellRelY(r[1]), qy1 = CellRelY(r[3]);
    for (int iy = qy0; iy <= qy1; ++iy) {
      const size_t row = static_cast<size_t>(iy) * nx;
      room += m_cellStart[row + static_cast<size_t>(qx1) + 1] - m_cellStart[row + static_cast<size_t>(qx0)];
    }
  }
  slots.resize(room);
  uint32_t* out = slots.data();
  size_t count = 0;
  if (sink) {
    count = GatherForSelect(r, qx0, qx1, qy0, qy1, *sink, out);
    qy1 = qy0 - 1;  // the cells are done
  }
  for (int iy = qy0; iy <= qy1; ++iy) {
    const size_t row = static_cast<size_t>(iy) * nx;
    // A unit is reported from the first cell its extents share with the query only: from the
    // first column and row of its own cells, or of the query's.
    const uint32_t needRow = iy == qy0 ? 0u : kFirstRow;
    for (int ix = qx0; ix <= qx1; ++ix) {
      const size_t cell = row + static_cast<size_t>(ix);
      const uint32_t need = needRow | (ix == qx0 ? 0u : kFirstColumn);
      const Item* it = m_items.data() + m_cellStart[cell];
      const Item* end = m_items.data() + m_cellStart[cell + 1];
      for (; it != end; ++it) {
        const bool hit = (it->box[0] <= r[2]) & (it->box[2] >= r[0]) & (it->box[1] <= r[3]) & (it->box[3] >= r[1]) &
                         ((it->slot & need) == need);
        out[count] = it->slot & kSlotMask;
        count += hit;
      }
    }
  }
  if (m_built) {
    // Also when no grid could be built (every unit is here then).
    for (uint32_t s : m_overflow) {
      out[count++] = s;
    }
  }
  for (size_t s = tailStart; s < m_slots.size(); ++s) {
    out[count++] = static_cast<uint32_t>(s);
  }
  slots.resize(count);
  SortSlots(slots);
}

size_t KvSpaceIndex::Find(const double q[4]) {
  Gather(q);
  return m_found.size();
}
