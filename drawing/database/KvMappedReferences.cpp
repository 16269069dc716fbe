// Translating references through an id mapping, and copying the records of a symbol table.
#include "drawing/database/KvMappedReferences.h"

#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbDeepCloneFiler.h"
#include "drawing/database/KcDbDwgFilerImp.h"
#include "drawing/database/KcDbIdMapping.h"
#include "drawing/database/KcDbObject.h"
#include "drawing/database/KcDbSymbolTable.h"
#include "drawing/database/KcDbSymbolTableIterator.h"
#include "drawing/database/KcDbSymbolTableRecord.h"
#include "drawing/database/KvIdListDirectWriteObject.h"
#include "drawing/database/KvUndo.h"

#include <set>

namespace {

//! Rewrites the references of the object behind `id` in place, without opening it.
void translateObject(const KcDbObjectId& id, const KcDbIdMapping* mapping) {
  KvIdListDirectWriteObject direct(id);
  KcDbObject* object = direct.GetObjectW();
  if (!object) {
    return;
  }
  KcDbDeepCloneFiler filer;
  filer.setCurrentObject(object);
  object->dwgOutFields(&filer);
  if (filer.imp()->translateIds(mapping)) {
    filer.seek(0, 0);
    object->dwgInFields(&filer);
  }
}

}  // namespace

void Kv::translateMappedReferences(const KcDbIdMapping* mapping) {
  KcDbDatabase* destination = nullptr;
  if (!mapping || (mapping->destDb(destination), !destination)) {
    return;
  }
  CNoRecordUndoManager noUndo(destination->undoController(), false);
  std::set<KcDbObjectId> handled;
  KcDbIdMappingIter pairs(*mapping);
  for (pairs.start(); !pairs.done(); pairs.next()) {
    KcDbIdPair pair;
    pairs.getMap(pair);
    if (pair.value().isNull()) {
      continue;
    }
    handled.insert(pair.value());
    translateObject(pair.value(), mapping);
  }
  for (const KcDbObjectId& id : mapping->getNeedLastReplaceId()) {
    if (!id.isNull() && handled.count(id) == 0) {
      translateObject(id, mapping);
    }
  }
}

void Kv::copySymbolTableRecords(KcDbSymbolTable* source, KcDbSymbolTable* destination, KcDbIdMapping* mapping) {
  if (!source || !destination || !mapping) {
    return;
  }
  KcDbSymbolTableIterator* iterator = nullptr;
  if (source->newIterator(iterator, true, true) != Kcad::eOk || !iterator) {
    return;
  }
  for (; !iterator->done(); iterator->step(true, true)) {
    KcDbSymbolTableRecord* record = nullptr;
    if (iterator->getRecord(record, KcDb::kForRead) != Kcad::eOk || !record) {
      continue;
    }
    KcDbObject* copy = nullptr;
    record->deepClone(destination, copy, *mapping, false);
    if (copy) {
      copy->close();
    }
    record->close();
  }
  delete iterator;
}
