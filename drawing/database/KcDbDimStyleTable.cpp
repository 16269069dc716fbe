// KcDbDimStyleTable: typed lookups, add and iterators of the dimension style table.
#include "drawing/database/KcDbDimStyleTable.h"

#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbDimStyleTableIterator.h"
#include "drawing/database/KcDbDimStyleTableRecord.h"
#include "drawing/database/KvIdList.h"

// Narrows the general symbol table to dimension style records. Lookups and iterators go through
// the base's typed helpers, while both add calls first supply a missing text style and then leave
// the rest to the base.
KCRX_DEFINE_MEMBERS(KcDbDimStyleTable, KcDbSymbolTable, KcRxFamily::create<KcDbDimStyleTable>)

KcDbDimStyleTable::KcDbDimStyleTable() = default;

KcDbDimStyleTable::~KcDbDimStyleTable() = default;

Kcad::ErrorStatus KcDbDimStyleTable::getAt(const XCHAR* name, KcDbDimStyleTableRecord*& record, KcDb::OpenMode mode,
                                           bool openErased) const {
  return getTypedAt(name, record, mode, openErased);
}

Kcad::ErrorStatus KcDbDimStyleTable::_getAt(const unsigned short* name, KcDbDimStyleTableRecord*& record,
                                            KcDb::OpenMode mode, bool openErased) const {
  // Both character types are 16 bits wide, so the cast changes the type and not the text.
  return getTypedAt(reinterpret_cast<const XCHAR*>(name), record, mode, openErased);
}

void KcDbDimStyleTable::fillTextStyle(KcDbDimStyleTableRecord* record) const {
  KcDbDatabase* db = database();
  // A text style already set is kept. A null record or a table without a database passes through
  // unchanged, leaving the outcome to the base add.
  if (record && db && record->dimtxsty().isNull()) {
    record->setDimtxsty(db->textstyle());
  }
}

Kcad::ErrorStatus KcDbDimStyleTable::add(KcDbDimStyleTableRecord* record) {
  fillTextStyle(record);
  return KcDbSymbolTable::add(static_cast<KcDbSymbolTableRecord*>(record));
}

Kcad::ErrorStatus KcDbDimStyleTable::add(KcDbObjectId& id, KcDbDimStyleTableRecord* record) {
  // Runs before the add so that the record already has its text style when it enters the table.
  fillTextStyle(record);
  return KcDbSymbolTable::add(id, static_cast<KcDbSymbolTableRecord*>(record));
}

Kcad::ErrorStatus KcDbDimStyleTable::newIterator(KcDbDimStyleTableIterator*& iterator, bool atBeginning,
                                                 bool skipDeleted) const {
  assertReadEnabled();
  return newTypedIterator(iterator, atBeginning, skipDeleted);
}
