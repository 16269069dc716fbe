// The extended-data store's rules: keys, replacing an application's data, copies.
#include "drawing/database/KcDbXDataMap.h"

#include "drawing/runtime/KvResbufChain.h"
#include "drawing/runtime/KvResultList.h"

namespace {

// Keeps one resbuf chain for each application under its upper-cased name, the chain starting with
// its own 1001 item. set() cuts a duplicate of the incoming chain into pieces and gives them to
// the map, and copyOf() and assign() duplicate again, so a map and its callers share no nodes.
constexpr std::int16_t kAppNameCode = 1001;

//! Cuts the first piece off `rest`: the 1001 item and everything before the next one; `rest` moves on.
resbuf* cutPiece(resbuf*& rest) {
  resbuf* piece = rest;
  resbuf* last = piece;
  while (last->rbnext && last->rbnext->restype != kAppNameCode) {
    last = last->rbnext;
  }
  // The remainder must be taken before the link is cut, or the later pieces would be lost.
  rest = last->rbnext;
  last->rbnext = nullptr;
  return piece;
}

}  // namespace

namespace KvXData {

CString appKey(const XCHAR* name) {
  CString key(name ? name : u"");
  key.MakeUpper();
  return key;
}

void clear(KcDbXDataMap& xdata) {
  for (auto& entry : xdata) {
    Kv::kcutRelRb(entry.second);
  }
  xdata.clear();
}

Kcad::ErrorStatus set(KcDbXDataMap& xdata, const resbuf* chain) {
  if (!chain || chain->restype != kAppNameCode || !chain->resval.rstring || !*chain->resval.rstring) {
    return Kcad::eInvalidInput;
  }
  // Pieces are applied in order, so the last one for an application wins: A x A y leaves "A y",
  // and A x A leaves nothing for A.
  resbuf* rest = Kv::DuplicateResBuf(chain);
  while (rest) {
    resbuf* piece = cutPiece(rest);
    const CString key = appKey(piece->restype == kAppNameCode ? piece->resval.rstring : nullptr);
    if (key.IsEmpty()) {
      // An unnamed piece is dropped without stopping the ones after it.
      Kv::kcutRelRb(piece);
      continue;
    }
    const auto found = xdata.find(key);
    if (found != xdata.end()) {
      // The map holds raw pointers, so erasing alone would not free the chain.
      Kv::kcutRelRb(found->second);
      xdata.erase(found);
    }
    if (!piece->rbnext) {
      Kv::kcutRelRb(piece);  // the name alone deletes the application's data
    } else {
      xdata.emplace(key, piece);
    }
  }
  return Kcad::eOk;
}

resbuf* copyOf(const KcDbXDataMap& xdata, const XCHAR* application) {
  const CString key = appKey(application);
  if (!key.IsEmpty()) {
    const auto found = xdata.find(key);
    return found == xdata.end() ? nullptr : Kv::DuplicateResBuf(found->second);
  }
  resbuf* head = nullptr;
  resbuf* tail = nullptr;
  for (const auto& entry : xdata) {
    resbuf* copy = Kv::DuplicateResBuf(entry.second);
    if (!copy) {
      continue;
    }
    (tail ? tail->rbnext : head) = copy;
    tail = copy;
    // A copy may have many nodes; the next one must hang on its last.
    while (tail->rbnext) {
      tail = tail->rbnext;
    }
  }
  return head;
}

void assign(KcDbXDataMap& into, const KcDbXDataMap& from) {
  clear(into);
  for (const auto& entry : from) {
    if (resbuf* copy = Kv::DuplicateResBuf(entry.second)) {
      into.emplace(entry.first, copy);
    }
  }
}

}  // namespace KvXData
