// KcDbBlockTableRecordIterator: walking the entity list of a block table record.
#include "drawing/database/KcDbBlockTableRecordIterator.h"

#include "drawing/database/KcDbObject.h"
#include "drawing/document/KvIdList.h"
#include "drawing/document/KvIdListIterator.h"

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
