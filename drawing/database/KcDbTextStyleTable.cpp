// KcDbTextStyleTable: typed lookups, add and iterators of the text style table.
#include "drawing/database/KcDbTextStyleTable.h"

#include "drawing/database/KcDbTextStyleTableIterator.h"
#include "drawing/database/KcDbTextStyleTableRecord.h"
#include "drawing/database/KvIdList.h"

KCRX_DEFINE_MEMBERS(KcDbTextStyleTable, KcDbSymbolTable, KcRxFamily::create<KcDbTextStyleTable>)

KcDbTextStyleTable::KcDbTextStyleTable() = default;

KcDbTextStyleTable::~KcDbTextStyleTable() = default;

Kcad::ErrorStatus KcDbTextStyleTable::getAt(const XCHAR* name, KcDbTextStyleTableRecord*& record, KcDb::OpenMode mode,
                                            bool openErased) const {
  return getTypedAt(name, record, mode, openErased);
}

Kcad::ErrorStatus KcDbTextStyleTable::_getAt(const unsigned short* name, KcDbTextStyleTableRecord*& record,
                                             KcDb::OpenMode mode, bool openErased) const {
  return getTypedAt(reinterpret_cast<const XCHAR*>(name), record, mode, openErased);
}

Kcad::ErrorStatus KcDbTextStyleTable::add(KcDbTextStyleTableRecord* record) {
  return KcDbSymbolTable::add(static_cast<KcDbSymbolTableRecord*>(record));
}

Kcad::ErrorStatus KcDbTextStyleTable::add(KcDbObjectId& id, KcDbTextStyleTableRecord* record) {
  return KcDbSymbolTable::add(id, static_cast<KcDbSymbolTableRecord*>(record));
}

Kcad::ErrorStatus KcDbTextStyleTable::newIterator(KcDbTextStyleTableIterator*& iterator, bool atBeginning,
                                                  bool skipDeleted) const {
  return newTypedIterator(iterator, atBeginning, skipDeleted);
}
