// KcDbLinetypeTable: typed lookups, add and iterators of the linetype table.
#include "drawing/database/KcDbLinetypeTable.h"

#include "drawing/database/KcDbLinetypeTableIterator.h"
#include "drawing/database/KcDbLinetypeTableRecord.h"
#include "drawing/database/KvIdList.h"

KCRX_DEFINE_MEMBERS(KcDbLinetypeTable, KcDbSymbolTable, KcRxFamily::create<KcDbLinetypeTable>)

KcDbLinetypeTable::KcDbLinetypeTable() = default;

KcDbLinetypeTable::~KcDbLinetypeTable() = default;

Kcad::ErrorStatus KcDbLinetypeTable::getAt(const XCHAR* name, KcDbLinetypeTableRecord*& record, KcDb::OpenMode mode,
                                           bool openErased) const {
  return getTypedAt(name, record, mode, openErased);
}

Kcad::ErrorStatus KcDbLinetypeTable::_getAt(const unsigned short* name, KcDbLinetypeTableRecord*& record,
                                            KcDb::OpenMode mode, bool openErased) const {
  return getTypedAt(reinterpret_cast<const XCHAR*>(name), record, mode, openErased);
}

Kcad::ErrorStatus KcDbLinetypeTable::add(KcDbLinetypeTableRecord* record) {
  return KcDbSymbolTable::add(static_cast<KcDbSymbolTableRecord*>(record));
}

Kcad::ErrorStatus KcDbLinetypeTable::add(KcDbObjectId& id, KcDbLinetypeTableRecord* record) {
  return KcDbSymbolTable::add(id, static_cast<KcDbSymbolTableRecord*>(record));
}

Kcad::ErrorStatus KcDbLinetypeTable::newIterator(KcDbLinetypeTableIterator*& iterator, bool atBeginning,
                                                 bool skipDeleted) const {
  return newTypedIterator(iterator, atBeginning, skipDeleted);
}
