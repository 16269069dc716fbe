// KvEntityxData: find, append, list and delete items of an entity's extended data.
#include "drawing/entities/KvEntityxData.h"

#include "drawing/entities/KcDbEntity.h"
#include "drawing/runtime/KvResultList.h"
#include "drawing/runtime/KvStringBuffers.h"
#include "drawing/runtime/KvWcMatch.h"
#include "drawing/runtime/ResbufPool_p.h"

namespace {

// In a chain, an item with this group code holds an application's name, and the items after it are
// that application's data up to the next such item.
constexpr std::int16_t kAppNameCode = 1001;

//! The n-th item of the type (n < 0: the last); `count` receives the number of items of the type.
resbuf* nthOfType(resbuf* chain, std::int16_t typeCode, int n, int& count) {
  // The walk does not stop at the wanted item, because the callers also need the full count: one
  // to know how many items to add, the other to report an index.
  count = 0;
  resbuf* last = nullptr;
  resbuf* wanted = nullptr;
  for (resbuf* item = chain; item; item = item->rbnext) {
    if (item->restype != typeCode) {
      continue;
    }
    // Compared before the increment, so indices start at 0; a negative n never matches here and is
    // served by `last`.
    if (count == n) {
      wanted = item;
    }
    last = item;
    ++count;
  }
  return n < 0 ? last : wanted;
}

}  // namespace

KvEntityxData::~KvEntityxData() = default;

resbuf* KvEntityxData::getOrAppendItem(const XCHAR* application, int n, std::int16_t typeCode, resbuf*& chain) const {
  chain = m_pEntity ? m_pEntity->xData(application) : nullptr;
  // The new chain exists only in memory; the entity gets it when the caller passes it to setXData.
  if (!chain) {
    chain = KvRbPool::newNode(kAppNameCode);
    Kv::kcutNewString(application ? application : u"", chain->resval.rstring);
  }
  int count = 0;
  if (resbuf* item = nthOfType(chain, typeCode, n, count)) {
    return item;
  }
  if (n > kMaxItemIndex) {
    return nullptr;  // a script's index past what a drawing can hold would append until memory runs out
  }
  // The chain has at least one node here, so the tail is never null.
  resbuf* tail = chain;
  while (tail->rbnext) {
    tail = tail->rbnext;
  }
  // Empty items until the n-th exists (one for a negative n).
  const int missing = n < 0 ? 1 : n + 1 - count;
  // Reaching this point with n >= 0 means n >= count, so at least one item is added. With 2 items
  // and n = 4, missing is 3: items 2, 3 and 4 are appended and the tail is item 4.
  for (int i = 0; i < missing; ++i) {
    tail->rbnext = KvRbPool::newNode(typeCode);
    tail = tail->rbnext;
  }
  return tail;
}

resbuf* KvEntityxData::findItem(const XCHAR* application, std::int16_t typeCode, int n, int& index,
                                resbuf*& chain) const {
  chain = m_pEntity ? m_pEntity->xData(application) : nullptr;
  if (!chain) {
    index = -1;
    return nullptr;
  }
  int count = 0;
  resbuf* item = nthOfType(chain, typeCode, n, count);
  // A negative n also finds an item, but its index has to be worked out from the count below.
  if (item && n >= 0) {
    index = n;
    return item;
  }
  // With 3 items, n = 7 gives index 2 and the last item. An index of -1 with a chain means that
  // the application has data but no item of this type.
  index = count - 1;
  return nthOfType(chain, typeCode, -1, count);
}

int KvEntityxData::getAllAppNames(CStringArray& names) const {
  names.RemoveAll();
  resbuf* chain = m_pEntity ? m_pEntity->xData(nullptr) : nullptr;
  for (const resbuf* item = chain; item; item = item->rbnext) {
    if (item->restype == kAppNameCode) {
      names.Add(CString(item->resval.rstring ? item->resval.rstring : u""));
    }
  }
  // The names were copied into CStrings, so they outlive the chain.
  Kv::kcutRelRb(chain);
  return static_cast<int>(names.GetSize());
}

bool KvEntityxData::deleteXDataMatching(const XCHAR* pattern, CStringArray& deleted) {
  deleted.RemoveAll();
  if (!m_pEntity) {
    return true;
  }
  // A null or empty pattern becomes one that matches every name.
  CString upperPattern(pattern && *pattern ? pattern : u"(.*)");
  upperPattern.MakeUpper();
  resbuf* chain = m_pEntity->xData(nullptr);
  resbuf* removal = nullptr;
  resbuf* tail = nullptr;
  for (const resbuf* item = chain; item; item = item->rbnext) {
    if (item->restype != kAppNameCode || !item->resval.rstring) {
      continue;
    }
    // The name keeps its own case for the deletion and the list; only the upper-cased copy is
    // compared.
    CString name(item->resval.rstring);
    CString upperName(name);
    upperName.MakeUpper();
    if (!Kv::kcutWcMatchEx(upperName.GetString(), upperPattern.GetString(), false)) {
      continue;
    }
    deleted.Add(name);
    resbuf* bare = KvRbPool::newNode(kAppNameCode);
    Kv::kcutNewString(name.GetString(), bare->resval.rstring);
    (tail ? tail->rbnext : removal) = bare;
    tail = bare;
  }
  // The removal chain holds its own copies of the names, so the entity's chain can go first.
  Kv::kcutRelRb(chain);
  // Without a match setXData is not called at all.
  if (removal) {
    m_pEntity->setXData(removal);  // a bare application item deletes that application's data
    Kv::kcutRelRb(removal);
  }
  return true;
}
