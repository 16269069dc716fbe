// KcDbRegAppTableIterator: the typed record of the current entry.
#include "drawing/database/KcDbRegAppTableIterator.h"

#include "drawing/database/KcDbRegAppTableRecord.h"
#include "drawing/database/KvIdList.h"

// Narrows the general table iterator to one record class, leaving the position to the base, which
// receives the implementation by reference.
KcDbRegAppTableIterator::KcDbRegAppTableIterator(KcDbSymbolTableIteratorImp*& imp) : KcDbSymbolTableIterator(imp) {}

KcDbRegAppTableIterator::~KcDbRegAppTableIterator() = default;

Kcad::ErrorStatus KcDbRegAppTableIterator::getRecord(KcDbRegAppTableRecord*& record, KcDb::OpenMode mode,
                                                     bool openErased) const {
  // The type of `record` selects the template instance, and with it the class check.
  return getTypedRecord(record, mode, openErased);
}
