// KcDbViewportTableIterator: the typed record of the current entry.
#include "drawing/database/KcDbViewportTableIterator.h"

#include "drawing/database/KcDbViewportTableRecord.h"
#include "drawing/database/KvIdList.h"

KcDbViewportTableIterator::KcDbViewportTableIterator(KcDbSymbolTableIteratorImp*& imp)
    : KcDbAbstractViewTableIterator(imp) {}

KcDbViewportTableIterator::~KcDbViewportTableIterator() = default;

Kcad::ErrorStatus KcDbViewportTableIterator::getRecord(KcDbViewportTableRecord*& record, KcDb::OpenMode mode,
                                                       bool openErased) const {
  return getTypedRecord(record, mode, openErased);
}
