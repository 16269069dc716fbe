// KcDbAbstractViewTableIterator: the typed record of the current entry.
#include "drawing/database/KcDbAbstractViewTableIterator.h"

#include "drawing/database/KcDbAbstractViewTableRecord.h"
#include "drawing/database/KvIdList.h"

KcDbAbstractViewTableIterator::KcDbAbstractViewTableIterator(KcDbSymbolTableIteratorImp*& imp)
    : KcDbSymbolTableIterator(imp) {}

KcDbAbstractViewTableIterator::~KcDbAbstractViewTableIterator() = default;

Kcad::ErrorStatus KcDbAbstractViewTableIterator::getRecord(KcDbAbstractViewTableRecord*& record, KcDb::OpenMode mode,
                                                           bool openErased) const {
  return getTypedRecord(record, mode, openErased);
}
