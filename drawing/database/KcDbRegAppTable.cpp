// KcDbRegAppTable: typed lookups, add and iterators of the registered-application table.
#include "drawing/database/KcDbRegAppTable.h"

#include "drawing/database/KcDbRegAppTableIterator.h"
#include "drawing/database/KcDbRegAppTableRecord.h"
#include "drawing/database/KvIdList.h"

// Narrows the general symbol table to one record class and keeps no data of its own. Lookups and
// iterators go through the base's templates, and adding goes to the base's add, which names and
// indexes the record.
KCRX_DEFINE_MEMBERS(KcDbRegAppTable, KcDbSymbolTable, KcRxFamily::create<KcDbRegAppTable>)

KcDbRegAppTable::KcDbRegAppTable() = default;

KcDbRegAppTable::~KcDbRegAppTable() = default;

Kcad::ErrorStatus KcDbRegAppTable::getAt(const XCHAR* name, KcDbRegAppTableRecord*& record, KcDb::OpenMode mode,
                                         bool openErased) const {
  return getTypedAt(name, record, mode, openErased);
}

Kcad::ErrorStatus KcDbRegAppTable::_getAt(const unsigned short* name, KcDbRegAppTableRecord*& record,
                                          KcDb::OpenMode mode, bool openErased) const {
  // Both types are 16 bits wide, so the text is viewed in place and not converted.
  return getTypedAt(reinterpret_cast<const XCHAR*>(name), record, mode, openErased);
}

Kcad::ErrorStatus KcDbRegAppTable::add(KcDbRegAppTableRecord* record) {
  // The qualified name matters: a plain add(record) would pick this same overload and call itself
  // without end.
  return KcDbSymbolTable::add(static_cast<KcDbSymbolTableRecord*>(record));
}

Kcad::ErrorStatus KcDbRegAppTable::add(KcDbObjectId& id, KcDbRegAppTableRecord* record) {
  return KcDbSymbolTable::add(id, static_cast<KcDbSymbolTableRecord*>(record));
}

Kcad::ErrorStatus KcDbRegAppTable::newIterator(KcDbRegAppTableIterator*& iterator, bool atBeginning,
                                               bool skipDeleted) const {
  return newTypedIterator(iterator, atBeginning, skipDeleted);
}
