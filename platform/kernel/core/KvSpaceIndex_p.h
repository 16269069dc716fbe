// Private: the spatial index of a display's filed units. Units are filed into slots in filing order
// (the slot number is the filing sequence; each unit keeps its slot in m_nSpaceSlot) with a copy of
// their extents. A uniform grid over the extents of the filed units is built lazily at the first query
// after enough change: each cell lists the slots whose extents touch it (compressed rows), units
// spanning too many cells or without finite extents sit in an overflow list, and units filed after the
// build are scanned until the next build. A query visits each candidate once (a unit is reported from
// the first cell shared by its extents and the query box), so its cost follows the candidates.
#pragma once

#include "kernel/core/SpaceData.h"

#include <cstdint>
#include <vector>

class KvSpaceIndex {
 public:
  struct Slot {
    double box[4];
    SpaceData::stuGraphUnit* unit;  //!< null once unfiled
  };

  //! Files the unit: a new slot at the end. False when the slot numbers run out.
  bool File(SpaceData::stuGraphUnit* unit);
  //! Empties the unit's slot.
  void Unfile(SpaceData::stuGraphUnit* unit);
  //! Forgets every slot (the units are the caller's to free).
  void Clear();

  int64_t LiveCount() const { return m_live; }
  size_t SlotCount() const { return m_slots.size(); }
  const Slot& At(size_t i) const { return m_slots[i]; }
  //! The live slot before `slot` in filing order, or -1.
  int64_t PrevLive(uint32_t slot) const;

  //! Calls f(slot) once for every live slot whose extents overlap q (min x, min y, max x, max y);
  //! f returns false to stop the walk.
  template <class F>
  void Candidates(const double q[4], F&& f);

  //! Builds the grid now when the changes since the last build call for it.
  void Refresh();
  //! Builds the grid now.
  void Build();

 private:
  static bool Overlaps(const double b[4], const double q[4]) {
    return b[0] <= q[2] && b[2] >= q[0] && b[1] <= q[3] && b[3] >= q[1];
  }
  int CellX(double x) const;
  int CellY(double y) const;
  void Compact();

  std::vector<Slot> m_slots;
  int64_t m_live = 0;
  int64_t m_dead = 0;
  // The grid (valid for the first m_gridSlots slots).
  bool m_built = false;
  size_t m_gridSlots = 0;
  int m_nx = 0, m_ny = 0;
  double m_x0 = 0.0, m_y0 = 0.0, m_invW = 0.0, m_invH = 0.0;
  std::vector<uint32_t> m_cellStart;
  std::vector<uint32_t> m_items;
  std::vector<uint32_t> m_overflow;
};

template <class F>
void KvSpaceIndex::Candidates(const double q[4], F&& f) {
  Refresh();
  if (m_built && m_nx > 0) {
    const int qx0 = CellX(q[0]), qx1 = CellX(q[2]);
    const int qy0 = CellY(q[1]), qy1 = CellY(q[3]);
    for (int iy = qy0; iy <= qy1; ++iy) {
      for (int ix = qx0; ix <= qx1; ++ix) {
        const size_t cell = static_cast<size_t>(iy) * static_cast<size_t>(m_nx) + static_cast<size_t>(ix);
        for (uint32_t k = m_cellStart[cell]; k < m_cellStart[cell + 1]; ++k) {
          const uint32_t s = m_items[k];
          const Slot& slot = m_slots[s];
          if (!slot.unit || !Overlaps(slot.box, q)) {
            continue;
          }
          // Report a unit from the first cell its extents share with the query only.
          const int ux = CellX(slot.box[0]), uy = CellY(slot.box[1]);
          if ((ux > qx0 ? ux : qx0) != ix || (uy > qy0 ? uy : qy0) != iy) {
            continue;
          }
          if (!f(s)) {
            return;
          }
        }
      }
    }
    for (uint32_t s : m_overflow) {
      const Slot& slot = m_slots[s];
      if (slot.unit && Overlaps(slot.box, q) && !f(s)) {
        return;
      }
    }
  }
  for (size_t s = m_built ? m_gridSlots : 0; s < m_slots.size(); ++s) {
    const Slot& slot = m_slots[s];
    if (slot.unit && Overlaps(slot.box, q) && !f(static_cast<uint32_t>(s))) {
      return;
    }
  }
}
