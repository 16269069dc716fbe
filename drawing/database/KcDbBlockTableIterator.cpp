// KcDbBlockTableIterator: the typed record of the current entry.
#include "drawing/database/KcDbBlockTableIterator.h"

#include "drawing/database/KcDbBlockTableRecord.h"
#include "drawing/database/KvIdList.h"

// Adds the block record type to the general symbol table iterator: the base keeps the position and
// does the stepping, and getRecord opens the current entry through its typed helper.
KcDbBlockTableIterator::KcDbBlockTableIterator(KcDbSymbolTableIteratorImp*& imp) : KcDbSymbolTableIterator(imp) {}

KcDbBlockTableIterator::~KcDbBlockTableIterator() = default;

Kcad::ErrorStatus KcDbBlockTableIterator::getRecord(KcDbBlockTableRecord*& record, KcDb::OpenMode mode,
                                                    bool openErased) const {
  return getTypedRecord(record, mode, openErased);
}
