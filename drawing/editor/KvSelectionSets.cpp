// Selection sets. A set is an id record of its own (flagged as a selection set, in no id list)
// whose object pointer holds the set's id array. Names are checked against the sets alive before
// the record behind them is read, so a freed or made-up name is refused instead of dereferenced.
#include "drawing/editor/KvSelectionSets.h"

#include "drawing/database/KvIdStub.h"
#include "drawing/runtime/Resbuf.h"

#include <algorithm>
#include <cstddef>
#include <set>
#include <vector>

namespace {

using IdArray = KcArray<KcDbObjectId>;

std::set<const KvIdStub*>& LiveSets() {
  static std::set<const KvIdStub*> sets;
  return sets;
}

std::int64_t NameValue(const std::int32_t name[2]) {
  return static_cast<std::int64_t>(static_cast<std::uint32_t>(name[0])) | (static_cast<std::int64_t>(name[1]) << 32);
}

void SetName(std::int64_t value, std::int32_t name[2]) {
  name[0] = static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
  name[1] = static_cast<std::int32_t>(value >> 32);
}

KvIdStub* StubOf(const std::int32_t set[2]) {
  if (!set || (set[0] == 0 && set[1] == 0)) {
    return nullptr;
  }
  KvIdStub* stub = reinterpret_cast<KvIdStub*>(static_cast<std::intptr_t>(NameValue(set)));
  if (!LiveSets().contains(stub) || !stub->has(KvIdStub::kSelectionSet)) {
    return nullptr;
  }
  return stub;
}

IdArray* IdsOf(KvIdStub* stub) { return reinterpret_cast<IdArray*>(stub->m_pObject); }

KcDbObjectId IdOfName(const std::int32_t entity[2]) { return KcDbObjectId().setFromOldId(NameValue(entity)); }

int Add(const std::int32_t entity[2], const std::int32_t set[2], std::int32_t out[2], bool repeat) {
  if (!set) {
    Kv::MakeSelectionSet(IdArray(), out);
    return KvRb::kRtNorm;
  }
  IdArray* ids = Kv::SelectionSetIds(set);
  if (!entity || (entity[0] == 0 && entity[1] == 0) || !ids) {
    return KvRb::kRtRejected;
  }
  const KcDbObjectId id = IdOfName(entity);
  if (repeat || !ids->contains(id)) {
    ids->append(id);
  }
  if (out) {
    out[0] = set[0];
    out[1] = set[1];
  }
  return KvRb::kRtNorm;
}

//! The id arrays of freed sets, kept for the next sets: a box selection makes and frees sets of
//! thousands of ids one after another, and an array's memory, once handed back, is fresh again (the
//! allocator gives large blocks back to the system). A few are kept, none of more than kKeptIds.
class KeptArrays {
 public:
  ~KeptArrays() {
    for (IdArray* a : m_arrays) {
      delete a;
    }
  }
  //! An empty array with room for `count` ids: a kept one when one is large enough.
  IdArray* Take(int count) {
    for (size_t i = 0; i < m_arrays.size(); ++i) {
      if (m_arrays[i]->physicalLength() >= count) {
        IdArray* a = m_arrays[i];
        m_arrays.erase(m_arrays.begin() + static_cast<std::ptrdiff_t>(i));
        return a;
      }
    }
    return new IdArray(count, 8);
  }
  void Give(IdArray* a) {
    if (a->physicalLength() > kKeptIds || m_arrays.size() >= kKept) {
      delete a;
      return;
    }
    a->setLogicalLength(0);
    m_arrays.push_back(a);
  }

 private:
  static constexpr int kKeptIds = 1 << 18;
  static constexpr size_t kKept = 2;
  std::vector<IdArray*> m_arrays;
};

KeptArrays& TheKeptArrays() {
  static KeptArrays kept;
  return kept;
}

//! A new set of `count` ids, the i-th idOf(i), named in `out`.
template <class IdOf>
void MakeSet(int count, std::int32_t out[2], IdOf idOf) {
  auto* stub = new KvIdStub{};
  IdArray* array = TheKeptArrays().Take(std::max(count, 0));
  array->appendEach(count, idOf);
  stub->m_pObject = reinterpret_cast<KcDbObject*>(array);
  stub->m_nFlags = KvIdStub::kSelectionSet;
  LiveSets().insert(stub);
  SetName(static_cast<std::int64_t>(reinterpret_cast<std::intptr_t>(stub)), out);
}

}  // namespace

namespace Kv {

void MakeSelectionSet(const KcArray<KcDbObjectId>& ids, std::int32_t out[2]) {
  MakeSelectionSet(ids.asArrayPtr(), ids.length(), out);
}

void MakeSelectionSet(const KcDbObjectId* ids, int count, std::int32_t out[2]) {
  MakeSet(count, out, [&](int i) noexcept { return ids[i]; });
}

void MakeSelectionSet(const std::int64_t* oldIds, int count, std::int32_t out[2]) {
  MakeSet(count, out, [&](int i) noexcept { return KcDbObjectId().setFromOldId(oldIds[i]); });
}

KcArray<KcDbObjectId>* SelectionSetIds(const std::int32_t set[2]) {
  KvIdStub* stub = StubOf(set);
  return stub ? IdsOf(stub) : nullptr;
}

int kcedSSAdd(const std::int32_t entity[2], const std::int32_t set[2], std::int32_t out[2]) {
  return Add(entity, set, out, true);
}

int kcedSSAddProcRepeat(const std::int32_t entity[2], const std::int32_t set[2], std::int32_t out[2]) {
  return Add(entity, set, out, false);
}

int kcedSSDel(const std::int32_t entity[2], const std::int32_t set[2]) {
  IdArray* ids = SelectionSetIds(set);
  if (!ids || !entity || (entity[0] == 0 && entity[1] == 0)) {
    return KvRb::kRtRejected;
  }
  const int index = ids->find(IdOfName(entity));
  if (index < 0) {
    return KvRb::kRtCancel;
  }
  ids->removeAt(index);
  return KvRb::kRtNorm;
}

int kcedSSLength(const std::int32_t set[2], std::int32_t* count) {
  const IdArray* ids = SelectionSetIds(set);
  if (!ids || !count) {
    return KvRb::kRtRejected;
  }
  *count = ids->length();
  return KvRb::kRtNorm;
}

int kcedSSName(const std::int32_t set[2], std::int32_t index, std::int32_t entity[2]) {
  const IdArray* ids = SelectionSetIds(set);
  if (!ids || !entity || index < 0 || index >= ids->length()) {
    return KvRb::kRtRejected;
  }
  SetName((*ids)[index].asOldId(), entity);
  return KvRb::kRtNorm;
}

int kcedSSFree(const std::int32_t set[2]) {
  KvIdStub* stub = StubOf(set);
  if (!stub) {
    return KvRb::kRtRejected;
  }
  LiveSets().erase(stub);
  TheKeptArrays().Give(IdsOf(stub));
  delete stub;
  return KvRb::kRtNorm;
}

}  // namespace Kv
