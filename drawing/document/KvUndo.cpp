/*
 * Records undo items, in the order they happen, in a store that owns them. The recording calls
 * build an item with stuUdUnit::create, fill it and pass it to push, after which the store frees
 * it. A resbuf chain changes owner with the call, so a failed allocation or a merged edit releases
 * it here. CNoRecordUndoManager turns recording off for as long as the guard lives.
 */
#include "drawing/document/KvUndo.h"

#include "drawing/document/KvIdList.h"
#include "drawing/document/KvIdStub.h"
#include "drawing/document/KvUndoData.h"
#include "drawing/runtime/KvResultList.h"

#include "base/MemPoolAlloc.h"

#include <new>

// --- Items.

void* KvUndo::stuUdUnit::operator new(std::size_t size) { return MemPoolAlloc::allocate(size); }

void KvUndo::stuUdUnit::operator delete(void* p, std::size_t size) { MemPoolAlloc::deallocate(p, size); }

KvUndo::stuUdUnit::~stuUdUnit() { Kv::kcutRelRb(data); }

KvUndo::stuUdUnit* KvUndo::stuUdUnit::create(std::int32_t kind) {
  stuUdUnit* item = nullptr;
  try {
    item = new stuUdUnit();
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
  item->kind = kind;
  return item;
}

void KvUndo::stuUdUnit::free(stuUdUnit* item) { delete item; }

// --- The controller.

KvUndo::KvUndo(bool record, KcDbDatabaseImp* database)
    : m_pData(new KvUndoDataTempMem()), m_bRecording(record), m_pDatabase(database) {}

KvUndo::~KvUndo() {
  // Needed before the delete: the store's base destructor frees only the items in memory, while
  // clear also removes spilled data through the concrete store.
  m_pData->clear();
  delete m_pData;
}

void KvUndo::push(stuUdUnit* item) {
  if (!item) {
    return;
  }
  m_pData->push(item);
}

void KvUndo::pushChainItem(std::int32_t kind, const KcDbObjectId& id, resbuf* chain) {
  stuUdUnit* item = stuUdUnit::create(kind);
  if (!item) {
    Kv::kcutRelRb(chain);
    return;
  }
  item->objectId = id;
  item->data = chain;
  push(item);
}

void KvUndo::InEdit(const KcDbObjectId& id, resbuf* chain) {
  if (!chain) {
    return;
  }
  // Repeated writes of one object between two other items cost one item: the older before-image
  // stands for both writes.
  if (!KvIdList::hasStubFlags(id, KvIdStub::kNoUndoMerge)) {
    const stuUdUnit* newest = m_pData->newestItem();
    // Edits of A, A, B, A leave three items: the second A merges into the first, but the last
    // finds B as the newest item and is recorded anew.
    if (newest && newest->kind == stuUdUnit::kEdit && newest->objectId == id) {
      Kv::kcutRelRb(chain);
      return;
    }
  }
  pushChainItem(stuUdUnit::kEdit, id, chain);
}

// Partial edits are not merged, so each keeps its own chain.
void KvUndo::InPartialEdit(const KcDbObjectId& id, resbuf* chain) {
  if (chain) {
    pushChainItem(stuUdUnit::kPartialEdit, id, chain);
  }
}

void KvUndo::InAllErase(KvIdList* ownerList, resbuf* chain, const KcRxClass* cls) {
  stuUdUnit* item = stuUdUnit::create(stuUdUnit::kAllErase);
  if (!item) {
    Kv::kcutRelRb(chain);
    return;
  }
  item->ownerList = ownerList;
  item->data = chain;
  item->objectClass = cls;
  push(item);
}

// An added object has no earlier state to restore, so the item carries only its id.
void KvUndo::InAdd(const KcDbObjectId& id) { pushChainItem(stuUdUnit::kAdd, id, nullptr); }

void KvUndo::InCmdFlag(const CString& text, std::uint32_t flags) {
  // Only this recorder tests the flag itself; the object recorders above store their items
  // whatever it says.
  if (!m_bRecording) {
    return;
  }
  stuUdUnit* item = stuUdUnit::create(stuUdUnit::kCommand);
  if (!item) {
    return;
  }
  item->commandText = text;
  item->commandFlags = flags;
  push(item);
}

void KvUndo::Clear() {
  m_pData->clear();
  m_nMarkCount = 0;
}

bool KvUndo::UndoDataIsEmpty() const { return m_pData->isEmpty(); }

// --- The guard.

CNoRecordUndoManager::CNoRecordUndoManager(KvUndo* undo, bool clear) : m_pUndo(undo) {
  if (!m_pUndo) {
    return;
  }
  if (clear) {
    m_pUndo->Clear();
  }
  // Saving the state first lets guards nest: an inner guard saves and restores false, and the
  // outer one brings back true.
  m_bSaved = m_pUndo->IsRecordUndo();
  m_pUndo->SetRecordUndo(false);
}

CNoRecordUndoManager::~CNoRecordUndoManager() {
  if (m_pUndo) {
    m_pUndo->SetRecordUndo(m_bSaved);
  }
}
