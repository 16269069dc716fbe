// KcDbLinetypeTableIterator: the typed record of the current entry.
#include "drawing/database/KcDbLinetypeTableIterator.h"

#include "drawing/database/KcDbLinetypeTableRecord.h"
#include "drawing/database/KvIdList.h"

KcDbLinetypeTableIterator::KcDbLinetypeTableIterator(KcDbSymbolTableIteratorImp*& imp) : KcDbSymbolTableIterator(imp) {}

KcDbLinetypeTableIterator::~KcDbLinetypeTableIterator() = default;

Kcad::ErrorStatus KcDbLinetypeTableIterator::getRecord(KcDbLinetypeTableRecord*& record, KcDb::OpenMode mode,
                                                       bool openErased) const {
  return getTypedRecord(record, mode, openErased);
}
