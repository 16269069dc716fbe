// KvRedo: the definitions of what KvRedo.h declares (described there).
#include "drawing/database/KvRedo.h"

#include "drawing/database/KcDbDatabaseImp.h"
#include "drawing/database/KcDbDwgFilerImp.h"
#include "drawing/database/KcDbObject.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/database/KcDbUndoFiler.h"
#include "drawing/database/KvDabebaseSystemVariable.h"
#include "drawing/database/KvUndoData.h"
#include "drawing/runtime/KvResultList.h"

#include <new>

// Keeps redo items in a stack and plays them back one command step at a time. The record methods
// push an object's filed-out fields, an added object's id or a command name; replay() takes items
// from the newest end and reads the fields back or unerases the object. While m_bSuspended is set,
// recording and clear() do nothing, so changes made by a replay do not feed the stack being read.
// A status event is constructed before each such change, because it compares emptiness before and
// after.
KvRedo::KvRedo(KcDbDatabaseImp* database) : m_pData(new KvUndoDataTempFile()), m_pDatabase(database) {}

// Empties the store directly, since clear() does nothing while suspended and could fire REDOSTATUS
// through the database.
KvRedo::~KvRedo() {
  m_pData->clear();
  delete m_pData;
}

bool KvRedo::isEmpty() const { return m_pData->isEmpty(); }

void KvRedo::push(Item* item) {
  if (item) {
    m_pData->push(item);  // applies the limit
  }
}

void KvRedo::clear() {
  if (m_bSuspended) {
    return;
  }
  CNodifyRedoStatusModifyEvent event(this);
  m_pData->clear();
}

void KvRedo::recordEdit(KcDbObject* object) {
  if (m_bSuspended || !object) {
    return;
  }
  CNodifyRedoStatusModifyEvent event(this);
  KcDbUndoFiler* filer = new (std::nothrow) KcDbUndoFiler();
  if (!filer) {
    return;
  }
  filer->setCurrentObject(object);
  object->dwgOutFields(filer);
  filer->setCurrentObject(nullptr);
  // The chain is detached before the filer is deleted, as it has to outlive it; from here it goes
  // to the item or is released.
  resbuf* chain = filer->imp()->detachChain();
  delete filer;
  Item* item = Item::create(Item::kEdit);
  if (!item) {
    Kv::kcutRelRb(chain);
    return;
  }
  item->objectId = object->objectId();
  item->data = chain;
  push(item);
}

void KvRedo::recordAdd(KcDbObject* object) {
  if (m_bSuspended || !object) {
    return;
  }
  CNodifyRedoStatusModifyEvent event(this);
  Item* item = Item::create(Item::kAdd);
  if (item) {
    item->objectId = object->objectId();
  }
  push(item);
}

void KvRedo::recordCommand(const CString& text) {
  if (m_bSuspended) {
    return;
  }
  CNodifyRedoStatusModifyEvent event(this);
  Item* item = Item::create(Item::kCommand);
  if (item) {
    item->commandText = text;
  }
  push(item);
}

CString KvRedo::replay() {
  m_bSuspended = true;
  CString name;
  {
    // The inner block makes this event end after m_bSuspended is reset, so whatever REDOSTATUS
    // sets off can record or clear again.
    CNodifyRedoStatusModifyEvent event(this);
    bool first = true;
    for (;;) {
      Item* item = m_pData->newestItem();
      if (!item) {
        break;
      }
      // A step's command item lies above its edits. With edit A, MOVE, add B, edit C, LINE from
      // oldest to newest, LINE is popped, C and B are redone, and MOVE stops the loop; the result
      // is LINE. Were edit C the newest item, MOVE would be returned but stay.
      if (item->kind == Item::kCommand) {
        if (first) {
          name = item->commandText;
          m_pData->popBack();
          first = false;
          continue;
        }
        // The step ends before the next command item, which stays.
        if (name.IsEmpty()) {
          name = item->commandText;
        }
        break;
      }
      if (item->kind == Item::kEdit || item->kind == Item::kPartialEdit) {
        redoEdit(item);
      } else if (item->kind == Item::kAdd) {
        redoAdd(item);
      }
      // Popped even when the object could not be opened; otherwise newestItem() would give the
      // same item again and the loop would not end.
      m_pData->popBack();
      first = false;
    }
    m_bSuspended = false;
  }
  return name;
}

void KvRedo::redoEdit(Item* item) {
  KcDbObjectPointer<KcDbObject> object(item->objectId, KcDb::kForWrite, true);
  if (object.openStatus() != Kcad::eOk) {
    return;
  }
  resbuf* chain = item->data;
  // Taken off the item first, so that item and filer do not both hold the chain.
  item->data = nullptr;
  if (KcDbUndoFiler* filer = KvUndo::newFilerOver(chain)) {
    filer->setCurrentObject(object.object());
    object->dwgInFields(filer);
    filer->setCurrentObject(nullptr);
    delete filer;
  }
  // Read before the object is closed; the notification goes out only after closing.
  const bool erased = object->isErased();
  KcDbObject* none = nullptr;
  object.acquire(none);  // closes
  if (m_pDatabase) {
    m_pDatabase->FireUndoObject(item->objectId, erased, true);
  }
}

void KvRedo::redoAdd(Item* item) {
  KcDbObjectPointer<KcDbObject> object(item->objectId, KcDb::kForWrite, true);
  if (object.openStatus() != Kcad::eOk) {
    return;
  }
  object->erase(false);
  KcDbObject* none = nullptr;
  object.acquire(none);
  if (m_pDatabase) {
    m_pDatabase->FireUndoObject(item->objectId, false, false);
  }
}

// --- The redo status event.

CNodifyRedoStatusModifyEvent::CNodifyRedoStatusModifyEvent(KvRedo* redo)
    : m_pRedo(redo), m_bWasEmpty(redo ? redo->isEmpty() : true) {}

// Fires only when emptiness flipped: a first push onto an empty stack does, a fourth onto three
// items does not.
CNodifyRedoStatusModifyEvent::~CNodifyRedoStatusModifyEvent() {
  if (!m_pRedo || !m_pRedo->database() || m_pRedo->isEmpty() == m_bWasEmpty) {
    return;
  }
  // Through the database's system-variable table; a database without one yet fires directly.
  if (KvDabebaseSystemVariable* table = m_pRedo->database()->SysVar()) {
    table->FireHeaderSysVarChanged(u"REDOSTATUS", true);
  } else {
    m_pRedo->database()->FireHeaderSysVarChanged(u"REDOSTATUS", true);
  }
}
