// A drawing for the tests of the markup entities and multilines: appending entities, drawing one into
// recorded graph units, round trips through the record filer, and freeing exploded pieces.
#pragma once

#include "drawing/database/KcDbBlockTableRecord.h"
#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbDwgFiler.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/entities/EntityWorldDrawOption.h"
#include "drawing/entities/KcDbEntity.h"
#include "drawing/startup/ArxBuiltInClasses.h"

#include "kernel/testkit/GraphUnitOptRecorder.h"
#include "tests/drawing/EntityTestKit.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace kvtest {

class MarkupTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ArxBuiltInClasses::registerAll(); }

  KcDbObjectId append(KcDbEntity* entity) { return kvtest::appendEntity(m_db.modelSpace(), entity); }

  //! The recorded primitives of drawing `id`, one a line (display properties included).
  std::vector<std::string> draw(const KcDbObjectId& id) { return kvtest::textLines(kvtest::drawText(m_db, id)); }

  static int count(const std::vector<std::string>& lines, const std::string& prefix) {
    int n = 0;
    for (const std::string& l : lines) {
      n += l.rfind(prefix, 0) == 0 ? 1 : 0;
    }
    return n;
  }

  //! Writes `from` through a filer of `type` and reads the record into `to`.
  static void roundTrip(const KcDbObject& from, KcDbObject& to, KcDb::FilerType type) {
    KcDbDwgFiler filer(type, KcDb::kKvEntityVersionCurrent);
    ASSERT_EQ(from.dwgOutFields(&filer), Kcad::eOk);
    filer.seek(0, 0);
    ASSERT_EQ(to.dwgInFields(&filer), Kcad::eOk);
  }

  static void freeAll(KcArray<void*>& pieces) {
    for (int i = 0; i < pieces.length(); ++i) {
      delete static_cast<KcDbEntity*>(pieces[i]);
    }
    pieces.setLogicalLength(0);
  }

  KcDbDatabase m_db;
};

}  // namespace kvtest
