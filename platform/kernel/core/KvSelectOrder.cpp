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

void GroupByRank(const std::vector<int64_t>& ids, const std::vector<uint32_t>& ranks,
                 const std::vector<KvDisplay::SelectState>& states, RankScratch& scratch,
                 std::vector<KvDisplay::SelectId>& out) {
  out.clear();
  const size_t n = ids.size();
  if (n == 0) {
    return;
  }
  // Keys: the rank above the unit's place in the lists, sorted on the rank's bits only (the ranks lie
  // close together: two passes for a million units).
  std::vector<uint64_t>& keys = scratch.keys;
  keys.resize(n);
  uint32_t most = 0;
  for (size_t i = 0; i < n; ++i) {
    keys[i] = (static_cast<uint64_t>(ranks[i]) << 32) | i;
    most |= ranks[i];
  }
  RadixSort(keys, scratch.sorted, 32, 32 + std::bit_width(most));
  // Without a branch on whether a unit's id is the last one's (about a third of the units are an
  // entity's second or later ones, in no pattern): it then overwrites that entry, with both states
  // merged through their precedence (in 0, asked 1, out 2: the state's two bits swapped).
  out.resize(n);
  KvDisplay::SelectId* o = out.data();
  size_t m = 0;
  int64_t last = ids[static_cast<uint32_t>(keys[0])] ^ 1;  // no id before the first
  unsigned lastRank = 0;
  for (const uint64_t k : keys) {
    const size_t i = static_cast<uint32_t>(k);
    const int64_t id = ids[i];
    const unsigned s = states[i];
    const unsigned rank = ((s & 1u) << 1) | (s >> 1);
    const bool same = id == last;
    m -= same;
    const unsigned merged = same ? std::max(rank, lastRank) : rank;
    o[m] = {id, static_cast<KvDisplay::SelectState>(((merged & 1u) << 1) | (merged >> 1))};
    ++m;
    last = id;
    lastRank = merged;
  }
  out.resize(m);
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
