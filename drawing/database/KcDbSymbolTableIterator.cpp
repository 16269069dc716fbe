// KcDbSymbolTableIterator: forwards to its implementation.
#include "drawing/database/KcDbSymbolTableIterator.h"

#include "drawing/database/KcDbSymbolTableIteratorImp.h"
#include "drawing/database/KcDbSymbolTableRecord.h"
#include "drawing/database/KvIdList.h"

// Walks a symbol table by passing calls on to an implementation object that it takes over at
// construction and deletes at the end. The current record is reached through its id: getRecordId
// turns the done state into a status, and getRecord opens the id it yields.
KcDbSymbolTableIterator::KcDbSymbolTableIterator(KcDbSymbolTableIteratorImp*& imp) : m_pImp(imp) { imp = nullptr; }

KcDbSymbolTableIterator::~KcDbSymbolTableIterator() { delete m_pImp; }

void KcDbSymbolTableIterator::start(bool atBeginning, bool skipDeleted) { m_pImp->start(atBeginning, skipDeleted); }

void KcDbSymbolTableIterator::step(bool forward, bool skipDeleted) { m_pImp->step(forward, skipDeleted); }

bool KcDbSymbolTableIterator::done() const { return m_pImp->done(); }

Kcad::ErrorStatus KcDbSymbolTableIterator::getRecordId(KcDbObjectId& id) const {
  if (m_pImp->done()) {
    // `id` keeps the caller's value here, so it is meaningful only together with eOk.
    return Kcad::eIteratorDone;
  }
  id = m_pImp->currentId();
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbSymbolTableIterator::getRecord(KcDbSymbolTableRecord*& record, KcDb::OpenMode mode,
                                                     bool openErased) const {
  return getTypedRecord(record, mode, openErased);
}

Kcad::ErrorStatus KcDbSymbolTableIterator::seek(const KcDbObjectId& id) { return m_pImp->seek(id); }

Kcad::ErrorStatus KcDbSymbolTableIterator::seek(const KcDbSymbolTableRecord* record) {
  // A null record becomes a null id, so the other overload answers eNullObjectId and nothing is
  // dereferenced.
  return m_pImp->seek(record ? record->objectId() : KcDbObjectId());
}
