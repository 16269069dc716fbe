// KvIdList: the definitions of what KvIdList.h declares (described there).
#include "drawing/database/KvIdList.h"

#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbDatabaseImp.h"
#include "drawing/database/KcDbDwgFilerImp.h"
#include "drawing/database/KcDbHandleTable.h"
#include "drawing/database/KcDbObject.h"
#include "drawing/database/KcDbObjectImp.h"
#include "drawing/database/KcDbUndoFiler.h"
#include "drawing/database/KvIdListDeleteDataManager.h"
#include "drawing/database/KvIdListIterator.h"
#include "drawing/database/KvIdStub.h"
#include "drawing/database/KvIdStubPages_p.h"
#include "drawing/database/KvUndo.h"
#include "drawing/runtime/ArxData.h"
#include "drawing/runtime/KvResultList.h"

#include <cstring>
#include <new>

namespace {

//! Closing an object without id or whose stub has left its list.
constexpr Kcad::ErrorStatus kStubNotLinked = Kcad::eUnknownHandle;

ArxSwitches& switches() { return ArxData::current()->switches(); }

bool openProtected() { return !switches().m_bOpenProtectOff; }

//! A stub from the free-stub pool, else a new block of the pooled allocator; zero-filled.
KvIdStub* takeStub() {
  KvIdStub* stub = KvIdListDeleteDataManager::instance().pop();
  if (!stub) {
    try {
      stub = KvIdStubPages::allocate();
    } catch (const std::bad_alloc&) {
      return nullptr;
    }
  }
  std::memset(static_cast<void*>(stub), 0, sizeof(KvIdStub));
  return stub;
}

KcDbUndoFiler* newUndoFiler() { return new (std::nothrow) KcDbUndoFiler(); }

//! The filer's chain, which passes to the caller; null without filer or for an empty one.
resbuf* detachChain(KcDbUndoFiler* filer) { return filer ? filer->imp()->detachChain() : nullptr; }

void deleteUndoFilers(KvIdStub* stub) {
  delete stub->m_pUndoFiler;
  delete stub->m_pPartialUndoFiler;
  stub->m_pUndoFiler = nullptr;
  stub->m_pPartialUndoFiler = nullptr;
}

void unlink(KvIdStub* stub) {
  *stub->m_ppPrevLink = stub->m_pNext;
  if (stub->m_pNext) {
    stub->m_pNext->m_ppPrevLink = stub->m_ppPrevLink;
  }
  stub->m_ppPrevLink = nullptr;
  stub->m_pNext = nullptr;
}

KvUndo* recordingUndo(const KcDbObject* object) {
  KcDbDatabase* database = object->GetImp()->database();
  KcDbDatabaseImp* imp = database ? database->GetImp() : nullptr;
  KvUndo* undo = imp ? imp->UndoController() : nullptr;
  return undo && undo->IsRecordUndo() ? undo : nullptr;
}

//! Hands the write open's records to the undo controller by the stub's flags as they are now.
void recordWriteClose(KvUndo* undo, KvIdStub* stub, const KcDbObjectId& id, const KcDbObject* object) {
  const bool erased = stub->has(KvIdStub::kErased);
  const bool destroy = stub->has(KvIdStub::kDestroyWhenErased);
  const bool isNew = stub->has(KvIdStub::kNew);
  if (isNew) {
    if (!erased) {
      undo->InAdd(id);
    }
    return;
  }
  undo->InPartialEdit(id, detachChain(stub->m_pPartialUndoFiler));
  if (erased && destroy) {
    undo->InAllErase(stub->m_pOwnerList, detachChain(stub->m_pUndoFiler), object->isA());
  } else {
    undo->InEdit(id, detachChain(stub->m_pUndoFiler));
  }
}

}  // namespace

KvIdList::~KvIdList() {
  // Every object hears goodbye and is deleted; its stub is unlinked at once, so that a later goodbye
  // that opens it as a persistent reactor finds it gone. The stubs leave memory afterwards.
  KvIdStub* stub = m_pHead;
  while (stub) {
    KvIdStub* next = stub->m_pNext;
    stub->m_nOpenState = KvIdStub::kOpenForRead;
    if (KcDbObject* object = stub->m_pObject) {
      object->GetImp()->Notifygoodbye();
      stub->m_pObject = nullptr;
      delete object;
    }
    deleteUndoFilers(stub);
    stub->m_ppPrevLink = nullptr;
    stub = next;
  }
  stub = m_pHead;
  m_pHead = nullptr;
  while (stub) {
    KvIdStub* next = stub->m_pNext;
    freeStub(stub);
    stub = next;
  }
}

Kcad::ErrorStatus KvIdList::addObject(KvIdList* list, KcDbObject* object, KcDbHandleTable* handleTable,
                                      KcDbHandle* handle, KcDbObjectId& id) {
  if (!object || !list) {
    return Kcad::eInvalidInput;
  }
  KvIdStub* stub = takeStub();
  if (!stub) {
    return Kcad::eOutOfMemory;
  }
  id = toObjectId(stub);
  stub->m_nFlags = KvIdStub::kNew;
  stub->m_pOwnerList = list;
  stub->m_pObject = object;
  object->GetImp()->SetId(id);

  stub->m_ppPrevLink = &list->m_pHead;
  stub->m_pNext = list->m_pHead;
  if (list->m_pHead) {
    list->m_pHead->m_ppPrevLink = &stub->m_pNext;
  }
  list->m_pHead = stub;

  if (handleTable) {
    if (handle && !handle->isNull()) {
      // An entry left by a destroyed object names a stub that went back to the pool (and may stand
      // for another object now): the handle is free again.
      const KvIdStub* entered = KvIdStub::of(handleTable->getObjectId(*handle));
      if (entered && (!entered->isLinked() || entered->m_nHandleLow != handle->low() ||
                      entered->m_nHandleHigh != handle->high())) {
        handleTable->eraseHandle(*handle);
      }
    }
    if (handle && !handle->isNull() && handleTable->addHandle(*handle, id)) {
      stub->m_nHandleLow = handle->low();
      stub->m_nHandleHigh = handle->high();
    } else {
      const KcDbHandle next = handleTable->allocHandle();
      if (!next.isNull()) {
        handleTable->addHandle(next, id);
        stub->m_nHandleLow = next.low();
        stub->m_nHandleHigh = next.high();
        if (handle) {
          *handle = next;
        }
      }
    }
  }

  KcDbObject* opened = nullptr;
  openObject(id, opened, KcDb::kForWrite, false);
  return Kcad::eOk;
}

Kcad::ErrorStatus KvIdList::openObject(const KcDbObjectId& id, KcDbObject*& object, KcDb::OpenMode mode,
                                       bool openErased) {
  KvIdStub* stub = stubOf(id);
  if (!stub || !stub->isLinked()) {
    return Kcad::eNullObjectId;
  }
  if (stub->has(KvIdStub::kErased) && !openErased && openProtected()) {
    return Kcad::eWasErased;
  }
  if (stub->m_nOpenState == KvIdStub::kOpenForWrite && openProtected()) {
    return Kcad::eWasOpenedForWrite;
  }
  if (mode != KcDb::kForRead && mode != KcDb::kForWrite) {
    return Kcad::eInvalidInput;
  }
  object = stub->m_pObject;
  stub->m_nOpenState = mode == KcDb::kForRead ? KvIdStub::kOpenForRead : KvIdStub::kOpenForWrite;
  KcDbObjectImp* imp = object->GetImp();
  imp->SetId(id);
  if (mode == KcDb::kForWrite && switches().m_bOpenNotify) {
    imp->NotifyopenedForModify();
  }
  return Kcad::eOk;
}

Kcad::ErrorStatus KvIdList::upgradeOpen(KcDbObject* object) {
  KvIdStub* stub = object ? object->GetImp()->stub() : nullptr;
  if (!stub) {
    return Kcad::eInvalidInput;
  }
  if (stub->has(KvIdStub::kErased) && openProtected()) {
    return Kcad::eWasErased;
  }
  if (stub->m_nOpenState == KvIdStub::kOpenForWrite && openProtected()) {
    return Kcad::eWasOpenedForWrite;
  }
  stub->m_nOpenState = KvIdStub::kOpenForWrite;
  if (!stub->m_pUndoFiler) {
    stub->m_pUndoFiler = newUndoFiler();
  }
  if (!stub->m_pPartialUndoFiler) {
    stub->m_pPartialUndoFiler = newUndoFiler();
  }
  object->GetImp()->Notifyunappended();
  return Kcad::eOk;
}

Kcad::ErrorStatus KvIdList::closeObject(KcDbObject*& object) {
  KvIdStub* stub = object ? object->GetImp()->stub() : nullptr;
  if (!stub || !stub->isLinked()) {
    return kStubNotLinked;
  }
  const KcDbObjectId id = object->GetImp()->objectId();
  if (stub->m_nOpenState == KvIdStub::kClosed) {
    return Kcad::eOk;
  }
  const bool writeClose = stub->m_nOpenState == KvIdStub::kOpenForWrite;
  bool destroy = false;
  if (writeClose) {
    if (KvUndo* undo = recordingUndo(object)) {
      recordWriteClose(undo, stub, id, object);
    }
    destroy = stub->has(KvIdStub::kErased) && stub->has(KvIdStub::kDestroyWhenErased);
    if (!stub->has(KvIdStub::kNew)) {
      stub->m_nFlags |= KvIdStub::kAdyEdited;
    }
    stub->m_nFlags &= ~KvIdStub::kExtentsValid;
  }
  deleteUndoFilers(stub);

  if (destroy) {
    // The stub keeps its open state and handle until it is reused.
    object->GetImp()->Notifygoodbye();
    unlink(stub);
    stub->m_nFlags |= KvIdStub::kErased;
    stub->m_pObject = nullptr;
    KvIdListDeleteDataManager::instance().push(stub);
    delete object;
    object = nullptr;
    return Kcad::eOk;
  }
  stub->m_nFlags &= ~(KvIdStub::kNew | KvIdStub::kModified);
  stub->m_nOpenState = KvIdStub::kClosed;
  return Kcad::eOk;
}

KcDbObject* KvIdList::directOpenObject(const KcDbObjectId& id, std::int32_t& savedOpenState) {
  KvIdStub* stub = stubOf(id);
  if (!stub) {
    return nullptr;
  }
  savedOpenState = stub->m_nOpenState;
  stub->m_nOpenState = KvIdStub::kOpenForRead;
  return stub->m_pObject;
}

KcDbObjectId KvIdList::toObjectId(const KvIdStub* stub) {
  KcDbObjectId id;
  id.setFromOldId(static_cast<std::int64_t>(reinterpret_cast<std::intptr_t>(stub)));
  return id;
}

bool KvIdList::isKnownId(const KcDbObjectId& id) { return id.isNull() || KvIdStubPages::isLive(KvIdStub::of(id)); }

KcDbObjectId KvIdList::checkedId(std::int64_t value) {
  KcDbObjectId id;
  id.setFromOldId(value);
  return isKnownId(id) ? id : KcDbObjectId::kNull;
}

KvIdStub* KvIdList::stubOfUnchecked(const KcDbObjectId& id) { return KvIdStub::of(id); }

void KvIdList::freeStub(const KvIdStub* stub) { KvIdStubPages::release(stub); }

bool KvIdList::hasStubFlags(const KcDbObjectId& id, std::uint32_t flags) {
  const KvIdStub* stub = stubOf(id);
  return stub && stub->has(flags);
}

KcDbUndoFiler* KvIdList::undoFilerOf(const KcDbObjectId& id) {
  KvIdStub* stub = stubOf(id);
  if (!stub) {
    return nullptr;
  }
  if (!stub->m_pUndoFiler) {
    stub->m_pUndoFiler = newUndoFiler();
  }
  return stub->m_pUndoFiler;
}

KcDbUndoFiler* KvIdList::partialUndoFilerOf(const KcDbObjectId& id) {
  KvIdStub* stub = stubOf(id);
  if (!stub) {
    return nullptr;
  }
  if (!stub->m_pPartialUndoFiler) {
    stub->m_pPartialUndoFiler = newUndoFiler();
  }
  return stub->m_pPartialUndoFiler;
}

KvIdListIterator* KvIdList::newIterator(KvIdList* list) {
  if (!list) {
    return nullptr;
  }
  return new (std::nothrow) KvIdListIterator(&list->m_pHead);
}
