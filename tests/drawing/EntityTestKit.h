// Helpers for tests that put entities into a drawing: named blocks and layers, and entities appended
// to a block record.
#pragma once

#include "drawing/database/KcDbBlockTable.h"
#include "drawing/database/KcDbBlockTableRecord.h"
#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbLayerTable.h"
#include "drawing/database/KcDbLayerTableRecord.h"
#include "drawing/entities/KcDbEntity.h"
#include "drawing/runtime/KcDbObjectPointer.h"

#include <gtest/gtest.h>

namespace kvtest {

//! Appends `entity` to the block record `owner` and closes the entity; its new id (null when the record
//! does not open or refuses it, which the test reports).
inline KcDbObjectId appendEntity(KcDbObjectId owner, KcDbEntity* entity) {
  KcDbBlockTableRecord* space = nullptr;
  EXPECT_EQ(kcdbOpenObject(space, owner, KcDb::kForWrite), Kcad::eOk);
  KcDbObjectId id;
  if (space) {
    EXPECT_EQ(space->appendAcDbEntity(id, entity), Kcad::eOk);
  }
  entity->close();
  if (space) {
    space->close();
  }
  return id;
}

//! A new block record `name` of `db` with base point `origin`; its id (null when the table refuses
//! it, which the test reports).
inline KcDbObjectId makeBlock(KcDbDatabase& db, const XCHAR* name, const KcGePoint3d& origin = KcGePoint3d::kOrigin) {
  KcDbBlockTable* table = nullptr;
  EXPECT_EQ(db.getSymbolTable(table, KcDb::kForWrite), Kcad::eOk);
  auto* record = new KcDbBlockTableRecord();
  record->setName(name);
  record->setOrigin(origin);
  KcDbObjectId id;
  if (table) {
    EXPECT_EQ(table->add(id, record), Kcad::eOk);
  }
  record->close();
  if (table) {
    table->close();
  }
  return id;
}

//! A new layer `name` of `db`, frozen and off as given; its id (null when the table refuses it, which
//! the test reports).
inline KcDbObjectId makeLayer(KcDbDatabase& db, const XCHAR* name, bool frozen = false, bool off = false) {
  KcDbLayerTable* table = nullptr;
  EXPECT_EQ(db.getSymbolTable(table, KcDb::kForWrite), Kcad::eOk);
  auto* layer = new KcDbLayerTableRecord();
  layer->setName(name);
  layer->setIsFrozen(frozen);
  layer->setIsOff(off);
  KcDbObjectId id;
  if (table) {
    EXPECT_EQ(table->add(id, layer), Kcad::eOk);
  }
  layer->close();
  if (table) {
    table->close();
  }
  return id;
}

}  // namespace kvtest
