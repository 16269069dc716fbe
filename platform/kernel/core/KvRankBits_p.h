// Private: the units a box selection met, marked by their ranks in id order (see
// KvSpaceIndex::IdRank) on bit planes: one bit a rank for every unit met, and two planes for the
// units not taken whole (out of the box, or asked). The units of one id share a rank, so a rank's
// bits merge their states; read in rank order the ids ascend, so the answer by entity needs no
// sort. Reading clears the words it reads, so the planes are clear again between selections.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

class KvRankBits {
 public:
  //! A unit's state, as KvDisplay::SelectState numbers it: taken, out, asked.
  enum : uint8_t { kIn = 0, kOut = 1, kAsk = 2 };
  //! A run of ranks whose ids follow from them: the rank `base` is the id `least`, each rank after it
  //! a step of 2^shift ids on (the shift is the ranking's).
  struct Run {
    uint32_t base;
    int64_t least;
  };

  //! Room for ranks below `universe`; the planes are clear.
  void Prepare(size_t universe) {
    const size_t words = (universe + 63) / 64;
    if (m_met.size() < words) {
      m_met.resize(words);
      m_out.resize(words);
      m_ask.resize(words);
    }
  }
  //! Marks the unit of rank `rank` as met and taken.
  void Mark(uint32_t rank) {
    const size_t w = rank >> 6;
    m_met[w] |= uint64_t{1} << (rank & 63);
    m_low = std::min(m_low, w);
    m_high = std::max(m_high, w);
    ++m_marks;
  }
  //! Marks the units of ranks[0, n) as met and taken.
  void MarkEach(const uint32_t* ranks, size_t n) {
    size_t low = m_low, high = m_high;
    uint64_t* met = m_met.data();
    for (size_t i = 0; i < n; ++i) {
      const size_t w = ranks[i] >> 6;
      met[w] |= uint64_t{1} << (ranks[i] & 63);
      low = std::min(low, w);
      high = std::max(high, w);
    }
    m_low = low;
    m_high = high;
    m_marks += n;
  }
  //! Marks the unit of rank `rank` as met, in `state`.
  void Mark(uint32_t rank, uint8_t state) {
    Mark(rank);
    const uint64_t bit = uint64_t{1} << (rank & 63);
    if (state == kOut) {
      m_out[rank >> 6] |= bit;
      m_states = true;
    } else if (state == kAsk) {
      m_ask[rank >> 6] |= bit;
      m_states = true;
    }
  }
  //! Whether the unit of rank `rank` was marked as met; as out.
  bool IsMet(uint32_t rank) const { return (m_met[rank >> 6] >> (rank & 63)) & 1u; }
  bool IsOut(uint32_t rank) const { return (m_out[rank >> 6] >> (rank & 63)) & 1u; }
  //! How many marks were made since the last Take (at least the ids Take hands out).
  size_t Marks() const { return m_marks; }
  //! The marked ranks, ascending, into `ranks`, and when a mark other than taken was made their
  //! states into `states` (else `states` is emptied); clears the planes. A rank is out when one of its
  //! marks was, else asked when one was.
  void Take(std::vector<uint32_t>& ranks, std::vector<uint8_t>& states);

 private:
  //! Take's reading of the words into ranks `r` (and states `st` with kStates); answers how many.
  template <bool kStates>
  size_t TakeWords(uint32_t* r, uint8_t* st);

  std::vector<uint64_t> m_met, m_out, m_ask;
  size_t m_low = SIZE_MAX, m_high = 0;
  size_t m_marks = 0;
  bool m_states = false;
};
