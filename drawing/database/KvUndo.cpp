// KvUndo: the definitions of what KvUndo.h declares (described there).
#include "drawing/database/KvUndo.h"

#include "drawing/database/KcDbDatabaseImp.h"
#include "drawing/database/KcDbDwgFilerImp.h"
#include "drawing/database/KcDbObject.h"
#include "drawing/database/KcDbObjectImp.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/database/KcDbUndoFiler.h"
#include "drawing/database/KvIdList.h"
#include "drawing/database/KvIdStub.h"
#include "drawing/database/KvRedo.h"
#include "drawing/database/KvUndoData.h"
#include "drawing/runtime/ArxData.h"
#include "drawing/runtime/KvCommandLinePrint.h"
#include "drawing/runtime/KvResultList.h"

#include "base/MemPoolAlloc.h"
#include "kernel/core/KvKernelKv.h"

#include <cstring>
#include <memory>
#include <new>

// --- Items.

void* KvUndo::stuUdUnit::operator new(std::size_t size) { return MemPoolAlloc::allocate(size); }

void KvUndo::stuUdUnit::operator delete(void* p, std::size_t size) { MemPoolAlloc::deallocate(p, size); }

// Releases whatever chain the item still holds. An undo step that hands the chain to a filer must
// therefore set data to null first, or the chain would be released twice.
KvUndo::stuUdUnit::~stuUdUnit() { Kv::kcutRelRb(data); }

KvUndo::stuUdUnit* KvUndo::stuUdUnit::create(std::int32_t kind) {
  stuUdUnit* item = nullptr;
  try {
    // The constructor, destructor and operator new are private, so items come only from here and
    // go back only through free(). A failed allocation becomes a null result, which the callers
    // test for.
    item = new stuUdUnit();
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
  item->kind = kind;
  return item;
}

void KvUndo::stuUdUnit::free(stuUdUnit* item) { delete item; }

// --- The controller.

KvUndo::KvUndo(bool record, KcDbDatabaseImp* database) : m_bRecording(record), m_pDatabase(database) {
  // Held until both parts are made: a failure to make the second frees the first.
  std::unique_ptr<KvUndoData> data(ArxData::current()->switches().m_bLimitedUndo
                                       ? static_cast<KvUndoData*>(new KvUndoDataTempMem())
                                       : static_cast<KvUndoData*>(new KvUndoDataTempFile()));
  m_pRedo = new KvRedo(database);
  m_pData = data.release();
}

KvUndo::~KvUndo() {
  // Runs while the store is still a complete derived object, so its virtual removeSpill also gets
  // rid of the spill files.
  m_pData->clear();
  delete m_pData;
  delete m_pRedo;
}

void KvUndo::push(stuUdUnit* item) {
  if (!item) {
    return;
  }
  m_pData->push(item);
}

// Takes ownership of the chain in every case: either the new item owns it, or it is released here
// when no item could be made. Callers must not touch the chain afterwards.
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
  // Any edit makes the undone steps obsolete, even one that is merged below and adds no item.
  m_pRedo->clear();
  // Repeated writes of one object between two other items cost one item: the older before-image
  // stands for both writes.
  if (!KvIdList::hasStubFlags(id, KvIdStub::kNoUndoMerge)) {
    const stuUdUnit* newest = m_pData->newestItem();
    // Example: an object goes from state A to B to C in two closes. The first item holds A, the
    // second chain holds B. B is released, and undoing the single item returns the object straight
    // to A.
    if (newest && newest->kind == stuUdUnit::kEdit && newest->objectId == id) {
      Kv::kcutRelRb(chain);
      return;
    }
  }
  pushChainItem(stuUdUnit::kEdit, id, chain);
}

// Consecutive partial edits of one object all stay, because each chain holds only some groups of
// the object's data; undo applies them from newest to oldest.
void KvUndo::InPartialEdit(const KcDbObjectId& id, resbuf* chain) {
  if (chain) {
    m_pRedo->clear();
    pushChainItem(stuUdUnit::kPartialEdit, id, chain);
  }
}

void KvUndo::InAllErase(KvIdList* ownerList, resbuf* chain, const KcRxClass* cls) {
  m_pRedo->clear();
  stuUdUnit* item = stuUdUnit::create(stuUdUnit::kAllErase);
  if (!item) {
    Kv::kcutRelRb(chain);
    return;
  }
  // The list and the class are borrowed and must outlive the item. No object id is set, since the
  // object is gone; OutAllErase gets an id when it adds the re-created object.
  item->ownerList = ownerList;
  item->data = chain;
  item->objectClass = cls;
  push(item);
}

void KvUndo::InAdd(const KcDbObjectId& id) {
  m_pRedo->clear();
  pushChainItem(stuUdUnit::kAdd, id, nullptr);
}

// A command item opens a step: it lies below the changes made after it. With the items LINE, add
// 1, add 2, UndoCmd undoes add 2 and add 1, then meets LINE and reports its text.
void KvUndo::InCmdFlag(const CString& text, std::uint32_t flags) {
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

void KvUndo::PopData() {
  if (!m_bRecording) {
    return;
  }
  m_pRedo->clear();
  m_pData->popBack();
}

void KvUndo::Clear() {
  m_pRedo->clear();
  m_pData->clear();
  // The items of the marks are gone, so a count left above zero would keep RedoDataIsEmpty true
  // and RedoCmd idle.
  m_nMarkCount = 0;
}

bool KvUndo::UndoDataIsEmpty() const { return m_pData->isEmpty(); }

// Answers "empty" while a mark is counted because RedoCmd refuses to replay until the count is
// back at zero.
bool KvUndo::RedoDataIsEmpty() const { return m_nMarkCount > 0 || m_pRedo->isEmpty(); }

// --- Undo and redo steps.

CString KvUndo::UndoCmd(bool back) {
  CString text;
  if (!m_bRecording) {
    return text;
  }
  // The closes done by the step record nothing.
  const bool saved = m_bRecording;
  // Were recording left on, the write closes of the step would push new items onto the store being
  // walked, and InEdit would clear the redo data that this step is building.
  m_bRecording = false;
  bool did = false;
  bool boundary = false;
  for (;;) {
    stuUdUnit* item = m_pData->newestItem();
    if (!item) {
      break;  // out of items: what there was is undone, no command goes to redo
    }
    if (item->kind != stuUdUnit::kCommand) {
      switch (item->kind) {
        case stuUdUnit::kEdit:
          OutEdit(item);
          break;
        case stuUdUnit::kPartialEdit:
          OutPartialEdit(item);
          break;
        case stuUdUnit::kAllErase:
          OutAllErase(item);
          break;
        case stuUdUnit::kAdd:
          OutAdd(item);
          break;
        default:
          break;
      }
      // The item belongs to the store and is freed here, so this has to follow the Out call that
      // reads it. An item whose object could not be opened is dropped the same way and still
      // counts as done.
      m_pData->popBack();
      did = true;
      continue;
    }
    // Copied before popBack frees the item.
    text = item->commandText;
    const std::uint32_t flags = item->commandFlags;
    m_pData->popBack();
    bool stop = true;
    // Commands of one text flagged 0x1 go together; an empty command does not count as a step.
    if ((flags & 0x1) && m_pData->previousCommandIs(text)) {
      stop = false;
    }
    if (!did) {
      stop = false;
    }
    // Back mode ignores stop and passes unflagged commands. It leaves the mark count alone,
    // because UndoBack lowers it after the call.
    if (back) {
      if (flags != 0) {
        boundary = true;
        break;
      }
      continue;
    }
    if (flags != 0 && m_nMarkCount > 0) {
      --m_nMarkCount;
    }
    if (stop) {
      boundary = true;
      break;
    }
  }
  if (boundary) {
    if (!text.IsEmpty()) {
      Kv::kcutPrintf(u"\n %s", text.GetString());
    }
    m_pRedo->recordCommand(text);
  } else {
    // The text may still be that of a command that was passed over, which must not be reported as
    // an undone step.
    text.Empty();
  }
  m_bRecording = saved;
  return text;
}

void KvUndo::UndoMark() {
  ++m_nMarkCount;
  InCmdFlag(CString(), 2);
}

void KvUndo::UndoBack() {
  if (m_nMarkCount > 0) {
    UndoCmd(true);
    --m_nMarkCount;
  }
}

CString KvUndo::RedoCmd() {
  if (!m_bRecording || m_nMarkCount != 0) {
    return CString();
  }
  const CString name = m_pRedo->replay();
  if (!name.IsEmpty()) {
    // The language string serves as the printf format, so a translation must keep exactly one %s
    // for the name.
    const CString format = Kv::GetLanguageString("ID_ARX_REDO", u"\n 重做 %s");
    Kv::kcutPrintf(format, name.GetString());
  }
  return name;
}

// --- Undoing one item. Each opens the object for write (erased ones too); an item whose object
// cannot be opened is passed over.

KcDbUndoFiler* KvUndo::newFilerOver(resbuf* chain) {
  KcDbUndoFiler* filer = new (std::nothrow) KcDbUndoFiler();
  if (!filer) {
    Kv::kcutRelRb(chain);
    return nullptr;
  }
  // The values move node by node into the filer's record; the emptied nodes are released.
  KcDbDwgFilerImp* record = filer->imp();
  try {
    for (resbuf* node = chain; node; node = node->rbnext) {
      resbuf* item = record->appendItem(node->restype);
      item->resval = node->resval;
      // Strings and binary data now belong to the filer's record. Zeroing the node keeps kcutRelRb
      // from freeing them a second time.
      std::memset(static_cast<void*>(&node->resval), 0, sizeof(node->resval));
    }
  } catch (const std::bad_alloc&) {
    // Values moved so far go with the filer, the others with the chain, so each is released once.
    Kv::kcutRelRb(chain);
    delete filer;
    return nullptr;
  }
  Kv::kcutRelRb(chain);
  // Puts the read position back at the first item for the caller.
  record->seek(0, 0);
  return filer;
}

namespace {

//! Files the chain (ownership passes) into `object` through an undo filer.
void fileChainInto(KcDbObject* object, resbuf* chain) {
  KcDbUndoFiler* filer = KvUndo::newFilerOver(chain);
  if (!filer) {
    return;
  }
  // The filer knows its object only while the fields are read; the link is cut again before the
  // filer is deleted.
  filer->setCurrentObject(object);
  object->dwgInFields(filer);
  filer->setCurrentObject(nullptr);
  delete filer;
}

}  // namespace

void KvUndo::OutEdit(stuUdUnit* item) {
  KcDbObjectPointer<KcDbObject> object(item->objectId, KcDb::kForWrite, true);
  if (object.openStatus() != Kcad::eOk) {
    return;
  }
  // Must come before the chain is filed in, since redo needs the state that is about to be
  // overwritten.
  m_pRedo->recordEdit(object.object());
  resbuf* chain = item->data;
  // The chain changes owner here; popBack later frees the item without it.
  item->data = nullptr;
  fileChainInto(object.object(), chain);
  // Read while the object is still open, because the event below is sent after the close and needs
  // the value.
  const bool erased = object->isErased();
  KcDbObject* none = nullptr;
  object.acquire(none);  // closes
  if (m_pDatabase) {
    m_pDatabase->FireUndoObject(item->objectId, erased, true);
  }
}

void KvUndo::OutPartialEdit(stuUdUnit* item) {
  KcDbObjectPointer<KcDbObject> object(item->objectId, KcDb::kForWrite, true);
  if (object.openStatus() != Kcad::eOk) {
    return;
  }
  if (!m_pRedo->isSuspended()) {
    m_pRedo->recordEdit(object.object());
  }
  resbuf* chain = item->data;
  item->data = nullptr;
  if (KcDbUndoFiler* filer = KvUndo::newFilerOver(chain)) {
    // A run of groups, each led by an item naming the class at whose level it was written.
    while (const resbuf* lead = filer->imp()->peekItem()) {
      filer->seek(1, 1);
      // Each call has to leave the read position at the next group's lead, because the loop takes
      // whatever item comes next as a class pointer.
      object->applyPartialUndo(filer, static_cast<KcRxClass*>(lead->resval.rptr));
    }
    delete filer;
  }
  KcDbObject* none = nullptr;
  object.acquire(none);
  if (m_pDatabase) {
    m_pDatabase->FireUndoObject(item->objectId, false, true);
  }
}

void KvUndo::OutAdd(stuUdUnit* item) {
  KcDbObjectPointer<KcDbObject> object(item->objectId, KcDb::kForWrite, true);
  if (object.openStatus() != Kcad::eOk) {
    return;
  }
  m_pRedo->recordAdd(object.object());
  // Undoing an add erases the object but does not destroy it, so its id stays usable and redo can
  // un-erase it.
  object->erase(true);
  KcDbObject* none = nullptr;
  object.acquire(none);
  if (m_pDatabase) {
    m_pDatabase->FireUndoObject(item->objectId, true, false);
  }
}

void KvUndo::OutAllErase(stuUdUnit* item) {
  if (!item->objectClass || !item->ownerList || !m_pDatabase) {
    return;
  }
  KcRxObject* made = item->objectClass->create();
  KcDbObject* object = KcDbObject::cast(made);
  // Also covers a create() that returned null, where the delete does nothing.
  if (!object) {
    delete made;
    return;
  }
  resbuf* chain = item->data;
  item->data = nullptr;
  // The state is filed in before the object joins the database, so it is added with its old
  // contents.
  fileChainInto(object, chain);
  KcDbObjectId id;
  if (m_pDatabase->addKcDbObject(id, object, item->ownerList, nullptr, true) != Kcad::eOk) {
    // A refused object still belongs to this method; once added, it belongs to the database.
    delete object;
    return;
  }
  if (!id.isNull()) {
    KvIdStub::of(id)->m_nFlags |= KvIdStub::kDestroyWhenErased;
  }
  object->GetImp()->close();
}

// --- The guard.

CNoRecordUndoManager::CNoRecordUndoManager(KvUndo* undo, bool clear) : m_pUndo(undo) {
  if (!m_pUndo) {
    return;
  }
  if (clear) {
    m_pUndo->Clear();
  }
  m_bSaved = m_pUndo->IsRecordUndo();
  m_pUndo->SetRecordUndo(false);
}

// Restores the earlier setting instead of switching recording on, so an inner guard that ends
// leaves recording off for the outer one.
CNoRecordUndoManager::~CNoRecordUndoManager() {
  if (m_pUndo) {
    m_pUndo->SetRecordUndo(m_bSaved);
  }
}
