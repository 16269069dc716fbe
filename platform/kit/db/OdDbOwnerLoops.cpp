// Finding and cutting loops of owners in a database a reader has just built.
#include "kit/db/OdDbOwnerLoops_p.h"

#include "kit/OdDbDictionary.h"
#include "kit/OdDbObject.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>

namespace kitdb {

// Finds loops in chains of owners and breaks a loop at one object. Each walk up the owners has a
// number, recorded per handle: meeting the current number closes a loop, meeting an older one ends
// the walk. With A owned by B, B by C and C by B, a walk from A leaves the trail A, B, C and
// yields the loop B, C.
std::vector<OwnerLoop> findOwnerLoops(const std::vector<OdDbObjectId>& starts) {
  std::vector<OwnerLoop> loops;
  std::unordered_map<std::uint64_t, std::size_t> walkOf;  // handle -> the walk that passed it, from 1
  std::vector<OdDbObjectId> trail;
  for (std::size_t walk = 1; walk <= starts.size(); ++walk) {
    trail.clear();
    for (OdDbObjectId at = starts[walk - 1]; !at.isNull();) {
      const auto [it, fresh] = walkOf.emplace(at.getHandle().value(), walk);
      if (!fresh) {
        if (it->second == walk) loops.emplace_back(std::find(trail.begin(), trail.end(), at), trail.end());
        break;
      }
      trail.push_back(at);
      OdDbObjectPtr o = at.openObject(OdDb::kForRead, true);
      if (!o) break;
      at = o->ownerId();
    }
  }
  return loops;
}

OdDbObjectId ownerLoopCut(const OwnerLoop& loop, const OdDbObjectId& root) {
  if (!root.isNull() && std::find(loop.begin(), loop.end(), root) != loop.end()) return root;
  return loop.empty() ? OdDbObjectId() : loop.front();
}

OwnerLoopCut cutOwnerLoop(const OwnerLoop& loop, const OdDbObjectId& root) {
  OwnerLoopCut cut;
  cut.object = ownerLoopCut(loop, root);
  OdDbObjectPtr o = cut.object.openObject(OdDb::kForWrite, true);
  // An object that cannot be opened leaves owner and key empty, and nothing is changed.
  if (!o) return cut;
  // The owner is read before it is cleared, because the dictionary is reached through it.
  cut.owner = o->ownerId();
  OdDbDictionaryPtr dictionary = OdDbDictionary::cast(cut.owner.openObject(OdDb::kForWrite, true));
  if (dictionary) cut.key = dictionary->nameAt(cut.object);
  if (!cut.key.isEmpty()) dictionary->remove(cut.object);
  o->setOwnerId(OdDbObjectId());
  return cut;
}

}  // namespace kitdb
