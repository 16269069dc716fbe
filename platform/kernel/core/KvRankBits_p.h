// Private: the units a box selection met, marked by their ranks in id order (see
// KvSpaceIndex::IdRank) on bit planes: one bit a rank for every unit met, and two planes for the
// units not taken whole (out of the box, or asked). The units of one id share a rank, so a rank's
// bits merge their states; read in rank order the ids ascend, so the answer by entity needs no
// sort. A bit a word tells which words hold marks: only those are read, and reading clears them, so
// the planes are clear again between selections.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

class KvRankBits {
 public:
  //! A unit's state, as KvDisplay::SelectState numbers it: taken, out, asked.
  enum : uint8_t { kIn = 0, kOut = 1, kAsk = 2 };
  //! Room for ranks below `universe`; the planes are clear.
  void Prepare(size_t universe) {
    const size_t words = (universe + 63) / 64;
    if (m_met.size() < words) {
      m_met.resize(words);
      m_out.resize(words);
      m_ask.resize(words);
      m_used.resize((words + 63) / 64);
    }
  }
  //! Marks the unit of rank `rank` as met and taken.
  void Mark(uint32_t rank) {
    const size_t w = rank >> 6;
    m_met[w] |= uint64_t{1} << (rank & 63);
    m_used[w >> 6] |= uint64_t{1} << (w & 63);
    m_low = std::min(m_low, w);
    m_high = std::max(m_high, w);
    ++m_marks;
  }
  //! Marks the units of ranks[0, n) as met and taken.
  void MarkEach(const uint32_t* ranks, size_t n) { MarkRanks<false>(ranks, n); }
  //! Marks the units of ranks[0, n) as met and out.
  void MarkEachOut(const uint32_t* ranks, size_t n) {
    MarkRanks<true>(ranks, n);
    m_outs = m_outs || n != 0;
  }
  //! Marks the unit of rank `rank` as met, in `state`.
  void Mark(uint32_t rank, uint8_t state) {
    Mark(rank);
    const uint64_t bit = uint64_t{1} << (rank & 63);
    if (state == kOut) {
      m_out[rank >> 6] |= bit;
      m_outs = true;
    } else if (state == kAsk) {
      m_ask[rank >> 6] |= bit;
      m_asks = true;
    }
  }
  //! Whether the unit of rank `rank` was marked as met; as out.
  bool IsMet(uint32_t rank) const { return (m_met[rank >> 6] >> (rank & 63)) & 1u; }
  bool IsOut(uint32_t rank) const { return (m_out[rank >> 6] >> (rank & 63)) & 1u; }
  //! How many marks were made since the last Take (at least the ranks Take hands out).
  size_t Marks() const { return m_marks; }
  //! Hands out the marked ranks, ascending, and clears the planes: make(base) is asked once for each
  //! word of 64 ranks that holds a mark (base its first rank) and answers put, called as put(b, state,
  //! valid) for rank base + b, where a rank is out when one of its marks was, else asked when one was,
  //! else taken. put is called with valid false too (b then any bit): it writes the rank's entry where
  //! the next one goes and advances by `valid`, so that such a call leaves nothing behind (a writer
  //! holds room for Marks() + 2 entries).
  template <class Make>
  void Take(Make&& make) {
    if (m_marks != 0) {
      // Only the planes that hold marks are read (a crossing marks none out, a window seldom asks).
      if (m_asks) {
        m_outs ? TakeWords<true, true>(make) : TakeWords<false, true>(make);
      } else {
        m_outs ? TakeWords<true, false>(make) : TakeWords<false, false>(make);
      }
    }
    m_low = SIZE_MAX;
    m_high = 0;
    m_marks = 0;
    m_outs = m_asks = false;
  }

 private:
  template <bool kOut>
  void MarkRanks(const uint32_t* ranks, size_t n) {
    // The ranks lie anywhere on the planes: their words are asked for ahead.
    size_t low = m_low, high = m_high;
    uint64_t* met = m_met.data();
    uint64_t* out = m_out.data();
    uint64_t* used = m_used.data();
    constexpr size_t kAhead = 16;
    for (size_t i = 0; i < n; ++i) {
      if (i + kAhead < n) {
        __builtin_prefetch(&met[ranks[i + kAhead] >> 6], 1);
        if constexpr (kOut) {
          __builtin_prefetch(&out[ranks[i + kAhead] >> 6], 1);
        }
      }
      const size_t w = ranks[i] >> 6;
      const uint64_t bit = uint64_t{1} << (ranks[i] & 63);
      met[w] |= bit;
      if constexpr (kOut) {
        out[w] |= bit;
      }
      used[w >> 6] |= uint64_t{1} << (w & 63);
      low = std::min(low, w);
      high = std::max(high, w);
    }
    m_low = low;
    m_high = high;
    m_marks += n;
  }
  template <bool kOuts, bool kAsks, class Make>
  void TakeWords(Make& make);

  std::vector<uint64_t> m_met, m_out, m_ask;
  //! A bit for each word of the met plane that holds a mark.
  std::vector<uint64_t> m_used;
  size_t m_low = SIZE_MAX, m_high = 0;
  size_t m_marks = 0;
  bool m_outs = false, m_asks = false;
};

template <bool kOuts, bool kAsks, class Make>
void KvRankBits::TakeWords(Make& make) {
  // Only the words that hold a mark are read, found by their bits in m_used. A selection's marks are
  // sparse (most such words hold one or two) and in no pattern a branch could learn: each word's
  // second mark is handed out without a branch on whether there is one (as not valid when there is
  // none). The top bit keeps the count of trailing zeros defined.
  constexpr uint64_t kTop = uint64_t{1} << 63;
  uint64_t* met = m_met.data();
  uint64_t* outs = m_out.data();
  uint64_t* asks = m_ask.data();
  for (size_t u = m_low >> 6; u <= m_high >> 6; ++u) {
    for (uint64_t used = m_used[u]; used != 0; used &= used - 1) {
      const size_t w = (u << 6) | static_cast<size_t>(__builtin_ctzll(used));
      uint64_t word = met[w];
      met[w] = 0;
      uint64_t outBits = 0, askBits = 0;
      if constexpr (kOuts) {
        outBits = outs[w];
        outs[w] = 0;
      }
      if constexpr (kAsks) {
        askBits = asks[w] & ~outBits;  // out goes before asked
        asks[w] = 0;
      }
      auto ofWord = make(static_cast<uint32_t>(w << 6));
      auto put = [&](unsigned b, bool valid) {
        const uint8_t state = static_cast<uint8_t>(((outBits >> b) & 1u) | (((askBits >> b) & 1u) << 1));
        ofWord(b, state, valid);
      };
      put(static_cast<unsigned>(__builtin_ctzll(word)), true);
      word &= word - 1;
      put(static_cast<unsigned>(__builtin_ctzll(word | kTop)) & 63u, word != 0);
      word &= word - 1;
      for (; word != 0; word &= word - 1) {
        put(static_cast<unsigned>(__builtin_ctzll(word)), true);
      }
    }
    m_used[u] = 0;
  }
}
