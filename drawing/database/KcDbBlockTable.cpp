// KcDbBlockTable: typed lookups, add and iterators of the block table.
#include "drawing/database/KcDbBlockTable.h"

#include "drawing/database/KcDbBlockTableIterator.h"
#include "drawing/database/KcDbBlockTableRecord.h"
#include "drawing/database/KvIdList.h"

// Gives the general symbol table an interface typed for block records. Lookups and iterator
// creation go through the base's typed helpers, while adding is passed to the base table, whose
// status comes back unchanged. No state is added here, so the rules for names, ids and erased
// entries are those of the base.
KCRX_DEFINE_MEMBERS(KcDbBlockTable, KcDbSymbolTable, KcRxFamily::create<KcDbBlockTable>)

KcDbBlockTable::KcDbBlockTable() = default;

KcDbBlockTable::~KcDbBlockTable() = default;

Kcad::ErrorStatus KcDbBlockTable::getAt(const XCHAR* name, KcDbBlockTableRecord*& record, KcDb::OpenMode mode,
                                        bool openErased) const {
  return getTypedAt(name, record, mode, openErased);
}

// The cast relabels the pointer and converts no character, so it relies on XCHAR having the same
// width and encoding as the units in `name`.
Kcad::ErrorStatus KcDbBlockTable::_getAt(const unsigned short* name, KcDbBlockTableRecord*& record, KcDb::OpenMode mode,
                                         bool openErased) const {
  return getTypedAt(reinterpret_cast<const XCHAR*>(name), record, mode, openErased);
}

Kcad::ErrorStatus KcDbBlockTable::add(KcDbBlockTableRecord* record) {
  return KcDbSymbolTable::add(static_cast<KcDbSymbolTableRecord*>(record));
}

Kcad::ErrorStatus KcDbBlockTable::add(KcDbObjectId& id, KcDbBlockTableRecord* record) {
  return KcDbSymbolTable::add(id, static_cast<KcDbSymbolTableRecord*>(record));
}

Kcad::ErrorStatus KcDbBlockTable::newIterator(KcDbBlockTableIterator*& iterator, bool atBeginning,
                                              bool skipDeleted) const {
  return newTypedIterator(iterator, atBeginning, skipDeleted);
}
