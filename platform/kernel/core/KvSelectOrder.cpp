// Putting a box selection's ids in ascending order (see KvSelectOrder_p.h).
#include "kernel/core/KvSelectOrder_p.h"

#include <algorithm>
#include <bit>

namespace KvSelectOrder {

namespace {

constexpr int kDigitBits = 11;
constexpr uint64_t kDigitMask = (uint64_t{1} << kDigitBits) - 1;

//! LSD radix sort of `keys` on their bits from `low` up to (not including) `top`, 11 bits a pass.
void RadixSort(std::vector<uint64_t>& keys, std::vector<uint64_t>& scratch, int low, int top) {
  scratch.resize(keys.size());
  std::vector<uint32_t> count((size_t{1} << kDigitBits) + 1);
  for (int shift = low; shift < top; shift += kDigitBits) {
    std::fill(count.begin(), count.end(), 0);
    for (const uint64_t k : keys) {
      ++count[((k >> shift) & kDigitMask) + 1];
    }
    if (count[((keys[0] >> shift) & kDigitMask) + 1] == keys.size()) {
      continue;  // one digit for all: the pass would not move a key
    }
    for (size_t d = 0; d + 1 < count.size(); ++d) {
      count[d + 1] += count[d];
    }
    for (const uint64_t k : keys) {
      scratch[count[(k >> shift) & kDigitMask]++] = k;
    }
    keys.swap(scratch);
  }
}

//! Appends (id, state) to the grouped `out`, merging it into the last id when it is that one.
inline void Append(std::vector<KvDisplay::SelectId>& out, int64_t id, KvDisplay::SelectState state) {
  if (!out.empty() && out.back().id == id) {
    out.back().state = Merged(out.back().state, state);
  } else {
    out.push_back({id, state});
  }
}

//! The make of KvRankBits::Take that hands each rank's id to put(id, state, valid): an id follows from
//! its word's first id, so no id is read.
template <class Put>
auto IdsOfWords(const std::vector<int64_t>& wordIds, int shift, Put put) {
  return [wordId = wordIds.data(), shift, put](uint32_t base) {
    const uint64_t first = static_cast<uint64_t>(wordId[base >> 6]);
    return [first, shift, put](unsigned b, uint8_t state, bool valid) {
      put(static_cast<int64_t>(first + (static_cast<uint64_t>(b) << shift)), state, valid);
    };
  };
}

}  // namespace

void GroupById(std::vector<KvDisplay::SelectId>& met) {
  const auto byId = [](const KvDisplay::SelectId& a, const KvDisplay::SelectId& b) { return a.id < b.id; };
  if (met.size() < 256) {
    std::sort(met.begin(), met.end(), byId);
  } else if (!std::is_sorted(met.begin(), met.end(), byId)) {
    // A radix sort on the ids' distance from the least over the bits in which the distances differ
    // (ids lie close together and share their low bits), on keys that hold the distance above the
    // two bits of the state.
    const uint64_t least = static_cast<uint64_t>(std::min_element(met.begin(), met.end(), byId)->id);
    uint64_t differ = 0;
    for (const KvDisplay::SelectId& m : met) {
      differ |= static_cast<uint64_t>(m.id) - least;
    }
    const int low = std::countr_zero(differ), top = 64 - std::countl_zero(differ);
    if (top - low > 62) {
      std::stable_sort(met.begin(), met.end(), byId);
    } else {
      std::vector<uint64_t> keys(met.size()), scratch;
      for (size_t i = 0; i < met.size(); ++i) {
        keys[i] = (((static_cast<uint64_t>(met[i].id) - least) >> low) << 2) | met[i].state;
      }
      RadixSort(keys, scratch, 2, top - low + 2);
      for (size_t i = 0; i < met.size(); ++i) {
        met[i].id = static_cast<int64_t>(least + ((keys[i] >> 2) << low));
        met[i].state = static_cast<KvDisplay::SelectState>(keys[i] & 3);
      }
    }
  }
  std::vector<KvDisplay::SelectId> grouped;
  grouped.reserve(met.size());
  for (const KvDisplay::SelectId& m : met) {
    Append(grouped, m.id, m.state);
  }
  met.swap(grouped);
}

void TakeGrouped(KvRankBits& bits, const std::vector<int64_t>& wordIds, int shift,
                 std::vector<KvDisplay::SelectId>& out) {
  const size_t at = out.size();
  out.resize(at + bits.Marks() + 2);
  KvDisplay::SelectId* put = out.data() + at;
  size_t n = 0;
  bits.Take(IdsOfWords(wordIds, shift, [&](int64_t id, uint8_t state, bool valid) {
    put[n] = KvDisplay::SelectId(id, static_cast<KvDisplay::SelectState>(state));
    n += valid;
  }));
  out.resize(at + n);
}

void TakeSplit(KvRankBits& bits, const std::vector<int64_t>& wordIds, int shift, KvDisplay::EntityIds& taken,
               std::vector<int64_t>& asked) {
  // Taken ids are written without a branch; asked ones are rare.
  taken.resize(bits.Marks() + 2);
  asked.clear();
  int64_t* in = taken.data();
  size_t n = 0;
  bits.Take(IdsOfWords(wordIds, shift, [&](int64_t id, uint8_t state, bool valid) {
    in[n] = id;
    n += valid & (state == KvRankBits::kIn);
    if (valid && state == KvRankBits::kAsk) {
      asked.push_back(id);
    }
  }));
  taken.resize(n);
}

void MergeGrouped(std::vector<KvDisplay::SelectId>& out, const std::vector<KvDisplay::SelectId>& more,
                  std::vector<KvDisplay::SelectId>& scratch) {
  if (more.empty()) {
    return;
  }
  scratch.clear();
  scratch.reserve(out.size() + more.size());
  size_t a = 0, b = 0;
  while (a < out.size() || b < more.size()) {
    const bool fromOut = b == more.size() || (a < out.size() && out[a].id <= more[b].id);
    const KvDisplay::SelectId& m = fromOut ? out[a++] : more[b++];
    Append(scratch, m.id, m.state);
  }
  out.swap(scratch);
}

}  // namespace KvSelectOrder
