// KcDbAbstractViewTable: typed lookups, add and iterators.
#include "drawing/database/KcDbAbstractViewTable.h"

#include "drawing/database/KcDbAbstractViewTableIterator.h"
#include "drawing/database/KcDbAbstractViewTableRecord.h"
#include "drawing/database/KcDbSymbolTableImp.h"
#include "drawing/database/KvIdList.h"

KCRX_DEFINE_MEMBERS(KcDbAbstractViewTable, KcDbSymbolTable, KcRxFamily::create<KcDbAbstractViewTable>)

KcDbAbstractViewTable::KcDbAbstractViewTable() = default;

KcDbAbstractViewTable::~KcDbAbstractViewTable() = default;

Kcad::ErrorStatus KcDbAbstractViewTable::getAt(const XCHAR* name, KcDbAbstractViewTableRecord*& record,
                                               KcDb::OpenMode mode, bool openErased) const {
  return getTypedAt(name, record, mode, openErased);
}

Kcad::ErrorStatus KcDbAbstractViewTable::_getAt(const unsigned short* name, KcDbAbstractViewTableRecord*& record,
                                                KcDb::OpenMode mode, bool openErased) const {
  return getTypedAt(reinterpret_cast<const XCHAR*>(name), record, mode, openErased);
}

Kcad::ErrorStatus KcDbAbstractViewTable::add(KcDbAbstractViewTableRecord* record) {
  KcDbObjectId id;
  return add(id, record);
}

Kcad::ErrorStatus KcDbAbstractViewTable::add(KcDbObjectId& id, KcDbAbstractViewTableRecord* record) {
  return KcDbSymbolTable::add(id, record);
}

Kcad::ErrorStatus KcDbAbstractViewTable::newIterator(KcDbAbstractViewTableIterator*& iterator, bool atBeginning,
                                                     bool skipDeleted) const {
  return newTypedIterator(iterator, atBeginning, skipDeleted);
}
