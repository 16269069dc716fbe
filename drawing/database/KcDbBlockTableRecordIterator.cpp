// KcDbBlockTableRecordIterator: walking the entity list of a block table record.
#include "drawing/database/KcDbBlockTableRecordIterator.h"

#include "drawing/database/KcDbObject.h"
#include "drawing/database/KcDbObjectImp.h"
#include "drawing/database/KvIdList.h"
#include "drawing/database/KvIdListIterator.h"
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

KcDbBlockTableRecordIterator::KcDbBlockTableRecordIterator(KcDbBlockTableRecord* record, KvIdList* list)
    : m_pWalk(KvIdList::newIterator(list)), m_pList(list), m_pRecord(record) {}

KcDbBlockTableRecordIterator::~KcDbBlockTableRecordIterator() { delete m_pWalk; }

void KcDbBlockTableRecordIterator::start(bool atBeginning, bool skipDeleted) {
  if (m_pWalk) {
    m_pWalk->start(atBeginning, skipDeleted);
  }
}

void KcDbBlockTableRecordIterator::step(bool forward, bool skipDeleted) {
  // A done iterator stays done: the id-list walk would start again from an end.
  if (m_pWalk && !m_pWalk->done()) {
    m_pWalk->step(forward, skipDeleted);
    if (forward) {
      prefetchAhead(m_pWalk->current());
    }
  }
}

bool KcDbBlockTableRecordIterator::done() const { return !m_pWalk || m_pWalk->done(); }

Kcad::ErrorStatus KcDbBlockTableRecordIterator::getEntityId(KcDbObjectId& id) const {
  if (done()) {
    return Kcad::eIteratorDone;
  }
  m_pWalk->objectId(id);
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbBlockTableRecordIterator::getEntity(KcDbObject*& entity, KcDb::OpenMode mode,
                                                          bool openErased) const {
  entity = nullptr;
  KcDbObjectId id;
  const Kcad::ErrorStatus status = getEntityId(id);
  if (status != Kcad::eOk) {
    return status;
  }
  return KvIdList::openObject(id, entity, mode, openErased);
}

Kcad::ErrorStatus KcDbBlockTableRecordIterator::seek(const KcDbObjectId& id) {
  if (id.isNull()) {
    return Kcad::eNullObjectId;
  }
  if (!m_pWalk) {
    return Kcad::eInvalidInput;
  }
  for (m_pWalk->start(true, false); !m_pWalk->done(); m_pWalk->step(true, false)) {
    KcDbObjectId current;
    if (m_pWalk->objectId(current) && current == id) {
      return Kcad::eOk;
    }
  }
  return Kcad::eInvalidInput;
}

Kcad::ErrorStatus KcDbBlockTableRecordIterator::seek(const KcDbObject* entity) {
  return seek(entity ? entity->objectId() : KcDbObjectId::kNull);
}
