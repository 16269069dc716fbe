// Private: putting a box selection's ids in ascending order, each id once with the states of its
// units merged (see KvDisplay::GetSelectEntities).
#pragma once

#include "kernel/core/KvDisplay.h"

#include <cstdint>
#include <vector>

namespace KvSelectOrder {

//! One id's state from two of its units': out when either is out, else asked when either is asked.
inline KvDisplay::SelectState Merged(KvDisplay::SelectState a, KvDisplay::SelectState b) {
  if (a == KvDisplay::kSelectOut || b == KvDisplay::kSelectOut) {
    return KvDisplay::kSelectOut;
  }
  return a == KvDisplay::kSelectAsk || b == KvDisplay::kSelectAsk ? KvDisplay::kSelectAsk : KvDisplay::kSelectIn;
}

//! What GroupByRank keeps between calls.
struct RankScratch {
  std::vector<uint64_t> keys, sorted;
};

//! Sorts `met` by id and leaves each id once, with its units' states merged.
void GroupById(std::vector<KvDisplay::SelectId>& met);

//! The units met (ids[i], states[i]) sorted on their ranks in id order (ranks[i], distinct: distinct
//! ids rank as the ids, the units of one id next to one another), each id once with its states merged, into
//! `out` (emptied first).
void GroupByRank(const std::vector<int64_t>& ids, const std::vector<uint32_t>& ranks,
                 const std::vector<KvDisplay::SelectState>& states, RankScratch& scratch,
                 std::vector<KvDisplay::SelectId>& out);

//! Merges `more` (grouped) into `out` (grouped): ascending, each id once.
void MergeGrouped(std::vector<KvDisplay::SelectId>& out, const std::vector<KvDisplay::SelectId>& more,
                  std::vector<KvDisplay::SelectId>& scratch);

}  // namespace KvSelectOrder
