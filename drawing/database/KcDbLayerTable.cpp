// KcDbLayerTable: typed lookups, add and iterators of the layer table.
#include "drawing/database/KcDbLayerTable.h"

#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbDatabaseImp.h"
#include "drawing/database/KcDbLayerTableIterator.h"
#include "drawing/database/KcDbLayerTableRecord.h"
#include "drawing/database/KcDbLinetypeTable.h"
#include "drawing/database/KcDbObjectImp.h"
#include "drawing/database/KcDbSymbolTableImp.h"
#include "drawing/database/KvIdList.h"

KCRX_DEFINE_MEMBERS(KcDbLayerTable, KcDbSymbolTable, KcRxFamily::create<KcDbLayerTable>)

namespace {

//! The id of the "Continuous" record of the linetype table of `database`; null when there is none.
KcDbObjectId continuousLinetypeOf(KcDbDatabase* database) {
  KcDbObjectId id;
  if (!database) {
    return id;
  }
  KcDbLinetypeTable* linetypes = nullptr;
  if (kcdbOpenObject(linetypes, database->GetImp()->linetypeTableId(), KcDb::kForRead) != Kcad::eOk) {
    return id;
  }
  linetypes->getAt(u"Continuous", id, false);
  linetypes->close();
  return id;
}

}  // namespace

KcDbLayerTable::KcDbLayerTable() = default;

KcDbLayerTable::~KcDbLayerTable() = default;

KcDbObjectId KcDbLayerTable::continuousLinetype() const { return continuousLinetypeOf(GetImp()->database()); }

Kcad::ErrorStatus KcDbLayerTable::getAt(const XCHAR* name, KcDbLayerTableRecord*& record, KcDb::OpenMode mode,
                                        bool openErased) const {
  return getTypedAt(name, record, mode, openErased);
}

Kcad::ErrorStatus KcDbLayerTable::_getAt(const unsigned short* name, KcDbLayerTableRecord*& record, KcDb::OpenMode mode,
                                         bool openErased) const {
  return getTypedAt(reinterpret_cast<const XCHAR*>(name), record, mode, openErased);
}

Kcad::ErrorStatus KcDbLayerTable::add(KcDbLayerTableRecord* record) {
  KcDbObjectId id;
  return add(id, record);
}

Kcad::ErrorStatus KcDbLayerTable::add(KcDbObjectId& id, KcDbLayerTableRecord* record) {
  assertWriteEnabled();
  if (record && record->objectId().isNull() && record->linetypeObjectId().isNull()) {
    record->setLinetypeObjectId(continuousLinetype());
  }
  return GetTableImp()->add(&id, record);
}

Kcad::ErrorStatus KcDbLayerTable::newIterator(KcDbLayerTableIterator*& iterator, bool atBeginning,
                                              bool skipDeleted) const {
  return newTypedIterator(iterator, atBeginning, skipDeleted);
}
