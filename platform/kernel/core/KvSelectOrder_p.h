// Private: putting a box selection's ids in ascending order, each id once with the states of its
// units merged (see KvDisplay::GetSelectEntities).
#pragma once

#include "kernel/core/KvDisplay.h"
#include "kernel/core/KvRankBits_p.h"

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

//! Sorts `met` by id and leaves each id once, with its units' states merged.
void GroupById(std::vector<KvDisplay::SelectId>& met);

//! The ids of the units marked on `bits`, each once with its units' states merged, ascending,
//! appended to `out`; the marks are cleared. The ranks of a word of the planes lie in one run of ids:
//! the word's first rank is the id `wordIds[word]`, each rank after it a step of 2^shift ids on.
void TakeGrouped(KvRankBits& bits, const std::vector<int64_t>& wordIds, int shift,
                 std::vector<KvDisplay::SelectId>& out);

//! As TakeGrouped, the ids split by their states: those taken into `taken`, those asked into `asked`
//! (each emptied first), those out left out.
void TakeSplit(KvRankBits& bits, const std::vector<int64_t>& wordIds, int shift, KvDisplay::EntityIds& taken,
               std::vector<int64_t>& asked);

//! Merges `more` (grouped) into `out` (grouped): ascending, each id once.
void MergeGrouped(std::vector<KvDisplay::SelectId>& out, const std::vector<KvDisplay::SelectId>& more,
                  std::vector<KvDisplay::SelectId>& scratch);

}  // namespace KvSelectOrder
