// KcDbViewportTable: typed lookups, add and iterators.
#include "drawing/database/KcDbViewportTable.h"

#include "drawing/database/KcDbSymbolTableImp.h"
#include "drawing/database/KcDbViewportTableIterator.h"
#include "drawing/database/KcDbViewportTableRecord.h"
#include "drawing/database/KvIdList.h"

KCRX_DEFINE_MEMBERS(KcDbViewportTable, KcDbAbstractViewTable, KcRxFamily::create<KcDbViewportTable>)

KcDbViewportTable::KcDbViewportTable() = default;

KcDbViewportTable::~KcDbViewportTable() = default;

Kcad::ErrorStatus KcDbViewportTable::getAt(const XCHAR* name, KcDbViewportTableRecord*& record, KcDb::OpenMode mode,
                                           bool openErased) const {
  return getTypedAt(name, record, mode, openErased);
}

Kcad::ErrorStatus KcDbViewportTable::_getAt(const unsigned short* name, KcDbViewportTableRecord*& record,
                                            KcDb::OpenMode mode, bool openErased) const {
  return getTypedAt(reinterpret_cast<const XCHAR*>(name), record, mode, openErased);
}

Kcad::ErrorStatus KcDbViewportTable::add(KcDbViewportTableRecord* record) {
  KcDbObjectId id;
  return add(id, record);
}

Kcad::ErrorStatus KcDbViewportTable::add(KcDbObjectId& id, KcDbViewportTableRecord* record) {
  return KcDbAbstractViewTable::add(id, record);
}

Kcad::ErrorStatus KcDbViewportTable::newIterator(KcDbViewportTableIterator*& iterator, bool atBeginning,
                                                 bool skipDeleted) const {
  return newTypedIterator(iterator, atBeginning, skipDeleted);
}
