// Deep clones of symbol-table records: into the destination table of the mapping, or onto a
// namesake already there; layers bring their linetype along.
#include "drawing/database/KcDbBlockTableRecord.h"
#include "drawing/database/KcDbBlockTableRecordImp.h"
#include "drawing/database/KcDbBlockTableRecordIterator.h"
#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbDatabaseImp.h"
#include "drawing/database/KcDbDeepCloneFiler.h"
#include "drawing/database/KcDbDeepCloneSupport_p.h"
#include "drawing/database/KcDbDimStyleTableRecord.h"
#include "drawing/database/KcDbDwgFilerImp.h"
#include "drawing/database/KcDbIdMapping.h"
#include "drawing/database/KcDbLayerTable.h"
#include "drawing/database/KcDbLayerTableRecord.h"
#include "drawing/database/KcDbLinetypeTable.h"
#include "drawing/database/KcDbLinetypeTableRecord.h"
#include "drawing/database/KcDbObjectImp.h"
#include "drawing/database/KcDbSymbolTable.h"
#include "drawing/database/KcDbSymbolTableImp.h"
#include "drawing/database/KcDbSymbolTableRecord.h"
#include "drawing/database/KcDbTextStyleTable.h"
#include "drawing/database/KcDbTextStyleTableRecord.h"
#include "drawing/database/KvIdList.h"

#include <memory>
#include <new>

namespace {

//! The destination table of a record of `source`'s class: the owner when it is a table (left as
//! the caller holds it), else the table of that class in the owner's database, opened for write.
//! `opened` tells whether the caller must close it.
KcDbSymbolTable* destinationTable(const KcDbSymbolTableRecord* source, KcDbObject* owner, bool& opened) {
  opened = false;
  if (KcDbSymbolTable* table = KcDbSymbolTable::cast(owner)) {
    return table;
  }
  KcDbDatabase* database = owner ? owner->GetImp()->database() : nullptr;
  if (!database) {
    return nullptr;
  }
  KcDbSymbolTable* table = nullptr;
  Kcad::ErrorStatus status = Kcad::eInvalidInput;
  if (KcDbLayerTableRecord::cast(source)) {
    status = database->getLayerTable(table, KcDb::kForWrite);
  } else if (KcDbLinetypeTableRecord::cast(source)) {
    status = database->getLinetypeTable(table, KcDb::kForWrite);
  } else if (KcDbTextStyleTableRecord::cast(source)) {
    status = database->getTextStyleTable(table, KcDb::kForWrite);
  } else if (KcDbBlockTableRecord::cast(source)) {
    status = database->getBlockTable(table, KcDb::kForWrite);
  } else if (KcDbDimStyleTableRecord::cast(source)) {
    status = database->getDimStyleTable(table, KcDb::kForWrite);
  }
  opened = status == Kcad::eOk && table;
  return opened ? table : nullptr;
}

//! Steps shared by every record: the mapping check, the same-database rule, the new record and its
//! fields. Returns true when the caller goes on with `copy` and `filer`; otherwise `status` holds
//! the answer.
bool startRecordClone(const KcDbSymbolTableRecord* source, KcDbIdMapping& mapping, KcDbIdPair& pair,
                      KcDbSymbolTableRecord*& copy, std::unique_ptr<KcDbDeepCloneFiler>& filer,
                      Kcad::ErrorStatus& status) {
  status = Kcad::eOk;
  pair = KcDbIdPair(source->objectId(), KcDbObjectId::kNull, false, false, true);
  if (mapping.compute(pair) && !pair.value().isNull()) {
    return false;
  }
  KcDbDatabase* destination = nullptr;
  KcDbDatabase* origin = nullptr;
  mapping.destDb(destination);
  mapping.origDb(origin);
  if (destination == origin) {
    // Records are never copied within one database.
    pair.setValue(source->objectId());
    pair.setIsCloned(false);
    KcDbDeepClone::recordPair(mapping, pair);
    return false;
  }
  KcDbObject* made = nullptr;
  status = KcDbDeepClone::filedCopy(source, made, filer);
  if (status != Kcad::eOk) {
    return false;
  }
  copy = KcDbSymbolTableRecord::cast(made);
  if (!copy) {
    delete made;
    status = Kcad::eInvalidInput;
    return false;
  }
  return true;
}

//! Adds `copy` to `table`, or takes the namesake already there (opened for write, un-erased) and
//! deletes `copy`. The clone, or null when neither works.
template <class Table, class Record>
Record* addOrReuse(Table* table, Record*& copy, bool& added) {
  added = false;
  KcDbObjectId id;
  if (table->add(id, copy) == Kcad::eOk) {
    added = true;
    return copy;
  }
  CString name;
  copy->getNameEx(name);
  Record* existing = nullptr;
  const Kcad::ErrorStatus status = table->getAt(name, existing, KcDb::kForWrite, true);
  delete copy;
  copy = nullptr;
  if (status != Kcad::eOk || !existing) {
    return nullptr;
  }
  existing->erase(false);
  return existing;
}

//! Adds `copy` to `table` (or reuses the namesake), closes the table when this clone opened it, and
//! records the clone in the mapping. The clone, or null (status 3) when neither works.
template <class Table, class Record>
Record* placeClone(Table* table, bool tableOpened, Record* copy, KcDbIdMapping& mapping, KcDbIdPair& pair,
                   bool& added) {
  Record* result = addOrReuse(table, copy, added);
  if (tableOpened) {
    table->close();
  }
  if (result) {
    pair.setValue(result->objectId());
    pair.setIsCloned(true);
    KcDbDeepClone::recordPair(mapping, pair);
  }
  return result;
}

//! A new block record brings the entities of its source along, each a primary clone owned by it.
void cloneEntities(const KcDbBlockTableRecord* source, KcDbSymbolTableRecord* clone, KcDbIdMapping& mapping) {
  KcDbBlockTableRecordIterator* iterator = nullptr;
  source->GetBlockImp()->newIterator(iterator, true, true);
  if (!iterator) {
    return;
  }
  for (; !iterator->done(); iterator->step(true, true)) {
    KcDbObject* entity = nullptr;
    if (iterator->getEntity(entity, KcDb::kForRead) != Kcad::eOk || !entity) {
      continue;
    }
    KcDbObject* entityClone = nullptr;
    if (entity->deepClone(clone, entityClone, mapping, true) == Kcad::eOk && entityClone) {
      entityClone->close();
    }
    entity->close();
  }
  delete iterator;
}

}  // namespace

Kcad::ErrorStatus KcDbSymbolTableRecord::deepClone(KcDbObject* owner, KcDbObject*& clone, KcDbIdMapping& idMapping,
                                                   bool) const {
  assertReadEnabled();
  clone = nullptr;
  KcDbIdPair pair;
  KcDbSymbolTableRecord* copy = nullptr;
  std::unique_ptr<KcDbDeepCloneFiler> filer;
  Kcad::ErrorStatus status;
  if (!startRecordClone(this, idMapping, pair, copy, filer, status)) {
    return status;
  }
  bool tableOpened = false;
  KcDbSymbolTable* table = destinationTable(this, owner, tableOpened);
  if (!table) {
    KcDbDeepClone::recordPair(idMapping, pair);
    delete copy;
    return Kcad::eInvalidInput;
  }
  CString name;
  copy->getNameEx(name);
  if (isAnonymity() && table->has(name)) {
    copy->setName(table->GetTableImp()->nextAnonymousName(name.GetLength() < 2 ? u"*U" : name.Left(2).GetString()));
  }
  bool added = false;
  KcDbSymbolTableRecord* result = placeClone(table, tableOpened, copy, idMapping, pair, added);
  if (!result) {
    return Kcad::eInvalidInput;
  }
  clone = result;
  if (added) {
    if (const KcDbBlockTableRecord* block = KcDbBlockTableRecord::cast(this)) {
      cloneEntities(block, result, idMapping);
    } else {
      KcDbDeepClone::cloneReferencedObjects(filer.get(), result, idMapping);
    }
  }
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbLayerTableRecord::deepClone(KcDbObject* owner, KcDbObject*& clone, KcDbIdMapping& idMapping,
                                                  bool) const {
  assertReadEnabled();
  clone = nullptr;
  KcDbIdPair pair;
  KcDbSymbolTableRecord* created = nullptr;
  std::unique_ptr<KcDbDeepCloneFiler> filer;
  Kcad::ErrorStatus status;
  if (!startRecordClone(this, idMapping, pair, created, filer, status)) {
    return status;
  }
  KcDbLayerTableRecord* copy = KcDbLayerTableRecord::cast(created);
  if (!copy) {
    delete created;
    return Kcad::eInvalidInput;
  }
  KcDbLayerTable* table = KcDbLayerTable::cast(owner);
  bool tableOpened = false;
  KcDbDatabase* database = owner ? owner->GetImp()->database() : nullptr;
  if (!table && database && database->getSymbolTable(table, KcDb::kForWrite) == Kcad::eOk) {
    tableOpened = table != nullptr;
  }
  if (!table) {
    KcDbDeepClone::recordPair(idMapping, pair);
    delete copy;
    return Kcad::eInvalidInput;
  }
  bool added = false;
  KcDbLayerTableRecord* result = placeClone(table, tableOpened, copy, idMapping, pair, added);
  if (!result) {
    return Kcad::eInvalidInput;
  }
  clone = result;

  // The layer's linetype comes along into the destination's linetype table.
  KcDbObject* linetype = nullptr;
  KcDbSymbolTable* linetypes = nullptr;
  if (database && KvIdList::openObject(linetypeObjectId(), linetype, KcDb::kForRead, true) == Kcad::eOk && linetype) {
    if (database->getLinetypeTable(linetypes, KcDb::kForWrite) == Kcad::eOk && linetypes) {
      KcDbObject* linetypeClone = nullptr;
      linetype->deepClone(linetypes, linetypeClone, idMapping, false);
      if (linetypeClone) {
        linetypeClone->close();
      }
      linetypes->close();
    }
    linetype->close();
  }
  return Kcad::eOk;
}
