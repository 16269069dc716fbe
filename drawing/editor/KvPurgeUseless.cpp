// Purge of unused layers and block records: every walk reads entities in place (no open and close
// cycle) and skips erased ones.
#include "drawing/editor/KvPurgeUseless.h"

#include "drawing/database/KcDbBlockTable.h"
#include "drawing/database/KcDbBlockTableIterator.h"
#include "drawing/database/KcDbBlockTableRecord.h"
#include "drawing/database/KcDbBlockTableRecordIterator.h"
#include "drawing/database/KcDbDatabaseImp.h"
#include "drawing/database/KcDbDictionary.h"
#include "drawing/database/KcDbDictionaryIterator.h"
#include "drawing/database/KcDbDirectRead.h"
#include "drawing/database/KcDbLayerTable.h"
#include "drawing/database/KcDbLayerTableIterator.h"
#include "drawing/database/KcDbLayerTableRecord.h"
#include "drawing/database/KcDbLayout.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/database/KcDbSymbolTableIterator.h"
#include "drawing/database/KvDabebaseSystemVariable.h"
#include "drawing/database/KvIdList.h"
#include "drawing/database/KvIdListIterator.h"
#include "drawing/dimensions/KcDbDimension.h"
#include "drawing/document/KvApiTargets_p.h"
#include "drawing/entities/KcDbBlockReference.h"
#include "drawing/entities/KcDbEntity.h"

#include <map>
#include <memory>
#include <set>

namespace {

KcDbObjectId zeroLayerOf(const KcDbDatabase* database) {
  KvDabebaseSystemVariable* vars = database->GetImp() ? database->GetImp()->SysVar() : nullptr;
  return vars ? vars->GetZeroLayerId() : KcDbObjectId();
}

//! Reads `id` in place and calls `visit` with it when it is an entity; false when `visit` answers
//! false.
template <class F>
bool visitEntity(const KcDbObjectId& id, F& visit) {
  KcDbDirectRead read(id);
  const KcDbEntity* entity = KcDbEntity::cast(read.GetObjectW());
  return !entity || visit(entity);
}

//! Calls `visit` with every entity of the database's own object list, read in place; stops early
//! when `visit` answers false. False when stopped.
template <class F>
bool forEachListedEntity(KcDbDatabase* database, F visit) {
  std::unique_ptr<KvIdListIterator> walk(KvIdList::newIterator(database->GetImp()->GetIdList()));
  if (!walk) {
    return true;
  }
  for (walk->start(true, true); !walk->done(); walk->step(true, true)) {
    KcDbObjectId id;
    if (walk->objectId(id) && !visitEntity(id, visit)) {
      return false;
    }
  }
  return true;
}

//! Calls `visit` with every entity of the record `record` (open), read in place; false when stopped.
template <class F>
bool forEachRecordEntity(KcDbBlockTableRecord* record, F visit) {
  KcDbBlockTableRecordIterator* raw = nullptr;
  if (record->newIterator(raw, true, true) != Kcad::eOk || !raw) {
    return true;
  }
  std::unique_ptr<KcDbBlockTableRecordIterator> walk(raw);
  for (; !walk->done(); walk->step(true, true)) {
    KcDbObjectId id;
    if (walk->getEntityId(id) == Kcad::eOk && !visitEntity(id, visit)) {
      return false;
    }
  }
  return true;
}

//! The ids of the records of the database's block table (erased ones skipped); false when the table
//! or its iterator cannot be had.
bool blockRecordIds(KcDbDatabase* database, std::vector<KcDbObjectId>& ids) {
  KcDbSymbolTablePointer<KcDbBlockTable> table(database, KcDb::kForRead);
  if (table.openStatus() != Kcad::eOk) {
    return false;
  }
  KcDbBlockTableIterator* raw = nullptr;
  if (table->newIterator(raw, true, true) != Kcad::eOk || !raw) {
    return false;
  }
  std::unique_ptr<KcDbBlockTableIterator> walk(raw);
  for (; !walk->done(); walk->step(true, true)) {
    KcDbObjectId id;
    if (walk->getRecordId(id) == Kcad::eOk) {
      ids.push_back(id);
    }
  }
  return true;
}

//! Calls `visit` with every entity of every block record that opens for read; false when stopped.
template <class F>
bool forEachBlockEntity(KcDbDatabase* database, F visit) {
  std::vector<KcDbObjectId> records;
  blockRecordIds(database, records);
  for (const KcDbObjectId& id : records) {
    KcDbObjectPointer<KcDbBlockTableRecord> record(id, KcDb::kForRead);
    if (record.openStatus() != Kcad::eOk) {
      continue;
    }
    if (!forEachRecordEntity(record.object(), visit)) {
      return false;
    }
  }
  return true;
}

}  // namespace

namespace Kv {

bool isUselessLayer(const CString& name, KcDbDatabase* database) {
  database = kvapi::resolveDatabase(database);
  if (!database) {
    return false;
  }
  KcDbObjectId layerId;
  {
    KcDbSymbolTableRecordPointer<KcDbLayerTableRecord> layer(name.GetString(), database, KcDb::kForRead);
    if (layer.openStatus() != Kcad::eOk) {
      return true;
    }
    layerId = layer->objectId();
  }
  if (layerId == zeroLayerOf(database)) {
    return false;
  }
  const auto notOnLayer = [&layerId](const KcDbEntity* entity) { return entity->layerId() != layerId; };
  return forEachListedEntity(database, notOnLayer) && forEachBlockEntity(database, notOnLayer);
}

void deleteUselessLayer(KcDbDatabase* database) {
  database = kvapi::resolveDatabase(database);
  if (!database) {
    return;
  }
  std::set<KcDbObjectId> used;
  used.insert(zeroLayerOf(database));
  // The current layer stays: new entities would otherwise be given an erased layer.
  used.insert(database->clayer());
  const auto collect = [&used](const KcDbEntity* entity) {
    used.insert(entity->layerId());
    return true;
  };
  forEachListedEntity(database, collect);
  forEachBlockEntity(database, collect);

  std::vector<KcDbObjectId> unused;
  {
    KcDbSymbolTablePointer<KcDbLayerTable> table(database, KcDb::kForRead);
    if (table.openStatus() != Kcad::eOk) {
      return;
    }
    KcDbLayerTableIterator* raw = nullptr;
    if (table->newIterator(raw, true, true) != Kcad::eOk || !raw) {
      return;
    }
    std::unique_ptr<KcDbLayerTableIterator> walk(raw);
    for (; !walk->done(); walk->step(true, true)) {
      KcDbObjectId id;
      if (walk->getRecordId(id) == Kcad::eOk && used.count(id) == 0) {
        unused.push_back(id);
      }
    }
  }
  for (const KcDbObjectId& id : unused) {
    KcDbObjectPointer<KcDbLayerTableRecord> layer(id, KcDb::kForWrite);
    if (layer.openStatus() == Kcad::eOk) {
      layer->erase(true);
    }
  }
}

bool deleteUselessBlockRecord(KcDbDatabase* database, std::vector<KcDbObjectId>* erasedEntities) {
  database = kvapi::resolveDatabase(database);
  if (!database) {
    return false;
  }
  std::vector<KcDbObjectId> records;
  if (!blockRecordIds(database, records)) {
    return false;
  }
  std::map<KcDbObjectId, bool> usage;
  const KcDbObjectId modelSpace = database->modelSpace();
  for (const KcDbObjectId& id : records) {
    usage[id] = id == modelSpace;
  }
  const auto markUsed = [&usage](const KcDbObjectId& id) {
    const auto found = usage.find(id);
    if (found != usage.end()) {
      found->second = true;
    }
  };

  {
    KcDbDictionary* layouts = nullptr;
    if (database->getLayoutDictionary(layouts, KcDb::kForRead) != Kcad::eOk || !layouts) {
      return false;
    }
    std::unique_ptr<KcDbDictionaryIterator> walk(layouts->newIterator());
    for (; walk && !walk->done(); walk->next()) {
      KcDbObjectPointer<KcDbLayout> layout(walk->objectId(), KcDb::kForRead);
      if (layout.openStatus() == Kcad::eOk) {
        markUsed(layout->getBlockTableRecordId());
      }
    }
    layouts->close();
  }

  // One pass over every record, used or not: a block referenced only from inside an unused block
  // is marked too, and goes with the next purge once its referencing block is gone.
  forEachBlockEntity(database, [&markUsed](const KcDbEntity* entity) {
    if (const KcDbBlockReference* reference = KcDbBlockReference::cast(entity)) {
      markUsed(reference->blockTableRecord());
    } else if (const KcDbDimension* dimension = KcDbDimension::cast(entity)) {
      // The anonymous block that shows a dimension is its picture, not an unused definition.
      markUsed(dimension->dimBlockId());
    }
    return true;
  });

  for (const auto& [id, used] : usage) {
    if (used) {
      continue;
    }
    KcDbObjectPointer<KcDbBlockTableRecord> record(id, KcDb::kForWrite);
    if (record.openStatus() != Kcad::eOk) {
      continue;
    }
    std::vector<KcDbObjectId> entities;
    forEachRecordEntity(record.object(), [&entities](const KcDbEntity* entity) {
      entities.push_back(entity->objectId());
      return true;
    });
    for (const KcDbObjectId& entityId : entities) {
      KcDbObjectPointer<KcDbEntity> entity(entityId, KcDb::kForWrite);
      if (entity.openStatus() != Kcad::eOk) {
        continue;
      }
      if (erasedEntities) {
        erasedEntities->push_back(entityId);
      }
      entity->erase(true);
    }
    record->erase(true);
  }
  return true;
}

}  // namespace Kv
