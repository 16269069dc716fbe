// A drawing for the tests of the global functions: layers, blocks and entities made in one call.
#pragma once

#include "drawing/database/KcDbBlockTable.h"
#include "drawing/database/KcDbBlockTableRecord.h"
#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbLayerTable.h"
#include "drawing/database/KcDbLayerTableRecord.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/database/KcDbSymbolTableIterator.h"
#include "drawing/entities/KcDbBlockReference.h"
#include "drawing/entities/KcDbLine.h"
#include "drawing/startup/ArxBuiltInClasses.h"

#include "tests/drawing/EntityTestKit.h"

#include <gtest/gtest.h>

#include <set>

class ApiDrawingFixture : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ArxBuiltInClasses::registerAll(); }

  KcDbObjectId makeLayer(const XCHAR* name, bool frozen = false, bool off = false) {
    return kvtest::makeLayer(m_db, name, frozen, off);
  }

  KcDbObjectId makeBlock(const XCHAR* name) { return kvtest::makeBlock(m_db, name); }

  //! Appends to `owner` (model space when null) and closes the entity.
  KcDbObjectId append(KcDbEntity* entity, KcDbObjectId owner = KcDbObjectId()) {
    return kvtest::appendEntity(owner.isNull() ? m_db.modelSpace() : owner, entity);
  }

  KcDbObjectId line(double x0, double y0, double x1, double y1, KcDbObjectId layer = KcDbObjectId(),
                    KcDbObjectId owner = KcDbObjectId()) {
    auto* entity = new KcDbLine(KcGePoint3d(x0, y0, 0), KcGePoint3d(x1, y1, 0));
    if (!layer.isNull()) {
      entity->setLayer(layer);
    }
    return append(entity, owner);
  }

  KcDbObjectId reference(const KcDbObjectId& block, KcDbObjectId owner = KcDbObjectId()) {
    return append(new KcDbBlockReference(KcGePoint3d(0, 0, 0), block), owner);
  }

  //! The names of the live layers.
  std::set<CString> layerNames() {
    std::set<CString> names;
    KcDbSymbolTablePointer<KcDbLayerTable> table(&m_db, KcDb::kForRead);
    KcDbSymbolTableIterator* walk = nullptr;
    EXPECT_EQ(table->newIterator(walk), Kcad::eOk);
    for (; walk && !walk->done(); walk->step()) {
      KcDbSymbolTableRecord* record = nullptr;
      if (walk->getRecord(record) == Kcad::eOk) {
        CString name;
        record->getNameEx(name);
        names.insert(name);
        record->close();
      }
    }
    delete walk;
    return names;
  }

  //! Whether the object (of any kind; the id's own query answers for entities only) is erased or gone.
  bool isErased(const KcDbObjectId& id) {
    KcDbObjectPointer<KcDbObject> object(id, KcDb::kForRead, true);
    return object.openStatus() != Kcad::eOk || object->isErased();
  }

  KcDbDatabase m_db;
};
