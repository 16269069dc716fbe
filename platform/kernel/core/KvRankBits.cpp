// The bit planes of a box selection's ranks (see KvRankBits_p.h).
#include "kernel/core/KvRankBits_p.h"

template <bool kStates>
size_t KvRankBits::TakeWords(uint32_t* r, uint8_t* st) {
  // A selection's marks are sparse (most words hold none or one) and in no pattern a branch could
  // learn: each word's first two marks are written without a branch on whether there are any (a write
  // past the word's count is written over by the next one). The top bit keeps the count of trailing
  // zeros defined for an empty word.
  constexpr uint64_t kTop = uint64_t{1} << 63;
  uint64_t* met = m_met.data();
  uint64_t* outs = m_out.data();
  uint64_t* asks = m_ask.data();
  size_t n = 0;
  for (size_t w = m_low; w <= m_high; ++w) {
    uint64_t word = met[w];
    met[w] = 0;
    uint64_t out = 0, ask = 0;
    if constexpr (kStates) {
      out = outs[w];
      ask = asks[w] & ~out;  // out goes before asked
      outs[w] = asks[w] = 0;
    }
    const uint32_t base = static_cast<uint32_t>(w << 6);
    auto put = [&](unsigned b) {
      r[n] = base + b;
      if constexpr (kStates) {
        st[n] = static_cast<uint8_t>(((out >> b) & 1u) | (((ask >> b) & 1u) << 1));
      }
    };
    for (int k = 0; k < 2; ++k) {
      put(static_cast<unsigned>(__builtin_ctzll(word | kTop)) & 63u);
      n += word != 0;
      word &= word - 1;
    }
    for (; word != 0; word &= word - 1) {
      put(static_cast<unsigned>(__builtin_ctzll(word)));
      ++n;
    }
  }
  return n;
}

void KvRankBits::Take(std::vector<uint32_t>& ranks, std::vector<uint8_t>& states) {
  if (m_marks == 0) {
    ranks.clear();
    states.clear();
    return;
  }
  ranks.resize(m_marks + 2);
  states.resize(m_states ? m_marks + 2 : 0);
  const size_t n = m_states ? TakeWords<true>(ranks.data(), states.data()) : TakeWords<false>(ranks.data(), nullptr);
  ranks.resize(n);
  states.resize(m_states ? n : 0);
  m_low = SIZE_MAX;
  m_high = 0;
  m_marks = 0;
  m_states = false;
}
