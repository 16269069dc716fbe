// Helpers for tests that put entities into a drawing.
#pragma once

#include "drawing/database/KcDbBlockTableRecord.h"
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

}  // namespace kvtest
