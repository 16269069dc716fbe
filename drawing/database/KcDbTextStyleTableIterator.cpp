// KcDbTextStyleTableIterator: the typed record of the current entry.
#include "drawing/database/KcDbTextStyleTableIterator.h"

#include "drawing/database/KcDbTextStyleTableRecord.h"
#include "drawing/database/KvIdList.h"

KcDbTextStyleTableIterator::KcDbTextStyleTableIterator(KcDbSymbolTableIteratorImp*& imp)
    : KcDbSymbolTableIterator(imp) {}

KcDbTextStyleTableIterator::~KcDbTextStyleTableIterator() = default;

Kcad::ErrorStatus KcDbTextStyleTableIterator::getRecord(KcDbTextStyleTableRecord*& record, KcDb::OpenMode mode,
                                                        bool openErased) const {
  return getTypedRecord(record, mode, openErased);
}
