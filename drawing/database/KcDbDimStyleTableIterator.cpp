// KcDbDimStyleTableIterator: the typed record of the current entry.
#include "drawing/database/KcDbDimStyleTableIterator.h"

#include "drawing/database/KcDbDimStyleTableRecord.h"
#include "drawing/database/KvIdList.h"

// Hands the walking to the base iterator, passing on the caller's implementation pointer by
// reference, and adds a getRecord that yields dimension style records through the base's typed
// helper.
KcDbDimStyleTableIterator::KcDbDimStyleTableIterator(KcDbSymbolTableIteratorImp*& imp) : KcDbSymbolTableIterator(imp) {}

KcDbDimStyleTableIterator::~KcDbDimStyleTableIterator() = default;

Kcad::ErrorStatus KcDbDimStyleTableIterator::getRecord(KcDbDimStyleTableRecord*& record, KcDb::OpenMode mode,
                                                       bool openErased) const {
  return getTypedRecord(record, mode, openErased);
}
