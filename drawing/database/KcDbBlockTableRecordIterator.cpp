// KcDbBlockTableRecordIterator: walking the entity list of a block table record. The iterator hands
// every call to its implementation, which keeps the id-list walk by value.
#include "drawing/database/KcDbBlockTableRecordIterator.h"

#include "drawing/database/KcDbBlockTableRecordIteratorImp.h"
#include "drawing/database/KcDbObject.h"
#include "drawing/database/KcDbObjectImp.h"
#include "drawing/database/KvIdList.h"
#include "drawing/database/KvIdStub.h"
#include "drawing/runtime/KvPrefetch_p.h"

namespace {

//! The head of an entity object (its table pointer and implementation pointers) and of the common
//! data that follows.
constexpr std::size_t kObjectHeadBytes = 128;

//! A forward walk usually opens the current entity and goes on to the next. Requests run two
//! entities ahead: the object after next (its head), and the implementation of the next object, whose
//! head was requested at the previous step; so the loads of an entity overlap the work on the ones
//! before it.
void prefetchAhead(const KvIdStub* current) {
  const KvIdStub* next = current ? current->m_pNext : nullptr;
  if (!next) {
    return;
  }
  if (const KcDbObject* object = next->m_pObject) {
    Kv::PrefetchBytes(object->GetImp(), sizeof(KcDbObjectImp));
  }
  if (const KvIdStub* after = next->m_pNext) {
    __builtin_prefetch(after);
    Kv::PrefetchBytes(after->m_pObject, kObjectHeadBytes);
  }
}

}  // namespace

// --- The implementation.

KcDbBlockTableRecordIteratorImp::KcDbBlockTableRecordIteratorImp(KcDbBlockTableRecord* record, KvIdList* list)
    : m_walk(list ? list->headField() : nullptr), m_pList(list), m_pRecord(record) {}

KcDbBlockTableRecordIteratorImp::~KcDbBlockTableRecordIteratorImp() = default;

void KcDbBlockTableRecordIteratorImp::start(bool atBeginning, bool skipDeleted) {
  if (m_pList) {
    m_walk.start(atBeginning, skipDeleted);
  }
}

void KcDbBlockTableRecordIteratorImp::step(bool forward, bool skipDeleted) {
  // A done iterator stays done: the id-list walk would start again from an end.
  if (!done()) {
    m_walk.step(forward, skipDeleted);
    if (forward) {
      prefetchAhead(m_walk.current());
    }
  }
}

Kcad::ErrorStatus KcDbBlockTableRecordIteratorImp::getEntityId(KcDbObjectId& id) const {
  if (done()) {
    return Kcad::eIteratorDone;
  }
  m_walk.objectId(id);
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbBlockTableRecordIteratorImp::getEntity(KcDbObject*& entity, KcDb::OpenMode mode,
                                                             bool openErased) const {
  entity = nullptr;
  KcDbObjectId id;
  const Kcad::ErrorStatus status = getEntityId(id);
  if (status != Kcad::eOk) {
    return status;
  }
  return KvIdList::openObject(id, entity, mode, openErased);
}

Kcad::ErrorStatus KcDbBlockTableRecordIteratorImp::seek(const KcDbObjectId& id) {
  if (id.isNull()) {
    return Kcad::eNullObjectId;
  }
  if (!m_pList) {
    return Kcad::eInvalidInput;
  }
  for (m_walk.start(true, false); !m_walk.done(); m_walk.step(true, false)) {
    KcDbObjectId current;
    if (m_walk.objectId(current) && current == id) {
      return Kcad::eOk;
    }
  }
  return Kcad::eInvalidInput;
}

// --- The iterator.

KcDbBlockTableRecordIterator::KcDbBlockTableRecordIterator(KcDbBlockTableRecord* record, KvIdList* list)
    : m_pImp(new KcDbBlockTableRecordIteratorImp(record, list)) {}

KcDbBlockTableRecordIterator::~KcDbBlockTableRecordIterator() { delete m_pImp; }

void KcDbBlockTableRecordIterator::start(bool atBeginning, bool skipDeleted) {
  if (m_pImp) {
    m_pImp->start(atBeginning, skipDeleted);
  }
}

void KcDbBlockTableRecordIterator::step(bool forward, bool skipDeleted) {
  if (m_pImp) {
    m_pImp->step(forward, skipDeleted);
  }
}

bool KcDbBlockTableRecordIterator::done() const { return !m_pImp || m_pImp->done(); }

Kcad::ErrorStatus KcDbBlockTableRecordIterator::getEntityId(KcDbObjectId& id) const {
  return m_pImp ? m_pImp->getEntityId(id) : Kcad::eIteratorDone;
}

Kcad::ErrorStatus KcDbBlockTableRecordIterator::getEntity(KcDbObject*& entity, KcDb::OpenMode mode,
                                                          bool openErased) const {
  entity = nullptr;
  return m_pImp ? m_pImp->getEntity(entity, mode, openErased) : Kcad::eIteratorDone;
}

Kcad::ErrorStatus KcDbBlockTableRecordIterator::seek(const KcDbObjectId& id) {
  if (id.isNull()) {
    return Kcad::eNullObjectId;
  }
  return m_pImp ? m_pImp->seek(id) : Kcad::eInvalidInput;
}

Kcad::ErrorStatus KcDbBlockTableRecordIterator::seek(const KcDbObject* entity) {
  return seek(entity ? entity->objectId() : KcDbObjectId::kNull);
}

KcDbBlockTableRecord* KcDbBlockTableRecordIterator::blockTableRecord() const {
  return m_pImp ? m_pImp->blockTableRecord() : nullptr;
}
