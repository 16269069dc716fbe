// KcDbLayerTableIterator: the typed record of the current entry.
#include "drawing/database/KcDbLayerTableIterator.h"

#include "drawing/database/KcDbLayerTableRecord.h"
#include "drawing/database/KvIdList.h"

KcDbLayerTableIterator::KcDbLayerTableIterator(KcDbSymbolTableIteratorImp*& imp) : KcDbSymbolTableIterator(imp) {}

KcDbLayerTableIterator::~KcDbLayerTableIterator() = default;

Kcad::ErrorStatus KcDbLayerTableIterator::getRecord(KcDbLayerTableRecord*& record, KcDb::OpenMode mode,
                                                    bool openErased) const {
  return getTypedRecord(record, mode, openErased);
}
