// Test support of the named-object tests: a plain entity class and a helper appending entities.
#pragma once

#include "../db/KitDbTestSupport.h"

#include "kit/OdDbBlockTableRecord.h"
#include "kit/OdDbEntity.h"

class KitTestEntity : public OdDbEntity {
 public:
  KitTestEntity() = default;
};

//! Appends `count` plain entities to the block and returns their ids in order.
inline OdDbObjectIdArray appendTestEntities(OdDbDatabase* db, OdDbObjectId blockId, int count) {
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(blockId.safeOpenObject(OdDb::kForWrite));
  OdDbObjectIdArray ids;
  for (int i = 0; i < count; ++i) {
    OdSmartPtr<OdDbEntity> entity(new KitTestEntity);
    ids.append(block->appendOdDbEntity(entity));
  }
  (void)db;
  return ids;
}
