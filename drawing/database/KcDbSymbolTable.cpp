// KcDbSymbolTable: lookups, add, remove and iterators over the name index.
#include "drawing/database/KcDbSymbolTable.h"

#include "drawing/database/KcDbSymbolTableImp.h"
#include "drawing/database/KcDbSymbolTableIterator.h"
#include "drawing/database/KcDbSymbolTableIteratorImp.h"
#include "drawing/database/KcDbSymbolTableRecord.h"
#include "drawing/database/KcDbSymbolTableRecordImp.h"
#include "drawing/database/KvIdList.h"
#include "drawing/runtime/ArxData.h"

// Answers queries on a table by passing them to an index object that it owns. A lookup turns a
// name into an id, and the variants that return a record then open that id. Iterators begin in
// newIteratorImp, which lets one live at a time unless open protection is off; typed tables reach
// it through newTypedIterator. Filing covers the object base alone, so entries come from add.
KCRX_DEFINE_MEMBERS(KcDbSymbolTable, KcDbObject, nullptr)

namespace {

const XCHAR* asText(const unsigned short* text) { return reinterpret_cast<const XCHAR*>(text); }

//! Opens `id` for read, erased allowed, as a record; null when that fails.
KcDbSymbolTableRecord* openRecordForRead(const KcDbObjectId& id) {
  KcDbSymbolTableRecord* record = nullptr;
  kcdbOpenObject(record, id, KcDb::kForRead, true);
  return record;
}

}  // namespace

// The index keeps a pointer back to this table and asks it for the database and owner id at each
// add, since a new table may not be in a database yet.
KcDbSymbolTable::KcDbSymbolTable() : m_pTableImp(new KcDbSymbolTableImp(this)) {}

// Deleting the index also detaches iterators still registered with it, so they don't keep a
// pointer to freed memory.
KcDbSymbolTable::~KcDbSymbolTable() { delete m_pTableImp; }

Kcad::ErrorStatus KcDbSymbolTable::getAt(const XCHAR* name, KcDbObjectId& id, bool getErased) const {
  assertReadEnabled();
  return m_pTableImp->getAt(name, id, getErased);
}

Kcad::ErrorStatus KcDbSymbolTable::_getAt(const unsigned short* name, KcDbObjectId& id, bool getErased) const {
  return getAt(asText(name), id, getErased);
}

Kcad::ErrorStatus KcDbSymbolTable::getAt(const XCHAR* name, KcDbSymbolTableRecord*& record, KcDb::OpenMode mode,
                                         bool openErased) const {
  assertReadEnabled();
  record = nullptr;
  KcDbObjectId found;
  if (!m_pTableImp->find(name, found)) {
    return Kcad::eKeyNotFound;
  }
  // A failed open is reported as eKeyNotFound whatever its own status was; getTypedAt, in
  // contrast, passes the open's status on.
  if (kcdbOpenObject(record, found, mode, openErased) != Kcad::eOk) {
    record = nullptr;
    return Kcad::eKeyNotFound;
  }
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbSymbolTable::_getAt(const unsigned short* name, KcDbSymbolTableRecord*& record,
                                          KcDb::OpenMode mode, bool openErased) const {
  return getAt(asText(name), record, mode, openErased);
}

bool KcDbSymbolTable::has(const XCHAR* name) const {
  assertReadEnabled();
  return m_pTableImp->has(name);
}

bool KcDbSymbolTable::_has(const unsigned short* name) const { return has(asText(name)); }

bool KcDbSymbolTable::has(const KcDbObjectId& id) const {
  assertReadEnabled();
  KcDbSymbolTableRecord* record = openRecordForRead(id);
  if (!record) {
    return false;
  }
  // The name is read while the record is open, and the result is kept so that the record can be
  // closed before returning.
  const bool found = m_pTableImp->has(record->GetRecordImp()->name());
  record->close();
  return found;
}

Kcad::ErrorStatus KcDbSymbolTable::add(KcDbSymbolTableRecord* record) {
  assertWriteEnabled();
  return m_pTableImp->add(nullptr, record);
}

Kcad::ErrorStatus KcDbSymbolTable::add(KcDbObjectId& id, KcDbSymbolTableRecord* record) {
  assertWriteEnabled();
  return m_pTableImp->add(&id, record);
}

bool KcDbSymbolTable::remove(const KcDbObjectId& id) {
  assertWriteEnabled();
  KcDbSymbolTableRecord* record = openRecordForRead(id);
  if (!record) {
    return false;
  }
  // Only the index entry goes; read access to the record is enough because the record itself is
  // not changed.
  m_pTableImp->removeKey(record->GetRecordImp()->name());
  record->close();
  return true;
}

bool KcDbSymbolTable::remove(const XCHAR* name) {
  m_pTableImp->removeKey(name);
  return true;
}

Kcad::ErrorStatus KcDbSymbolTable::newIteratorImp(KcDbSymbolTableIteratorImp*& imp, bool atBeginning,
                                                  bool skipDeleted) const {
  assertReadEnabled();
  imp = nullptr;
  // The check comes before the allocation, so a refused call leaves `imp` null and nothing to
  // free.
  if (!m_pTableImp->noLiveIterator() && !ArxData::current()->switches().m_bOpenProtectOff) {
    return Kcad::eSecondIterator;
  }
  imp = new KcDbSymbolTableIteratorImp(m_pTableImp);
  imp->start(atBeginning, skipDeleted);
  // While this flag is false, renameEntry refuses a rename that changes the key.
  m_pTableImp->setNoLiveIterator(false);
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbSymbolTable::newIterator(KcDbSymbolTableIterator*& iterator, bool atBeginning,
                                               bool skipDeleted) const {
  return newTypedIterator(iterator, atBeginning, skipDeleted);
}

std::int32_t KcDbSymbolTable::getSize() const {
  assertReadEnabled();
  return m_pTableImp->getSize();
}

Kcad::ErrorStatus KcDbSymbolTable::dwgInFields(KcDbDwgFiler* filer) { return KcDbObject::dwgInFields(filer); }

Kcad::ErrorStatus KcDbSymbolTable::dwgOutFields(KcDbDwgFiler* filer) const { return KcDbObject::dwgOutFields(filer); }
