// Test support for the symbol tables: a fixture that registers the table and record classes, owns
// a database holding one table of the test's choosing, and adds named records to it.
#pragma once

#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbDwgFiler.h"
#include "drawing/database/KcDbLayerTable.h"
#include "drawing/database/KcDbLayerTableRecord.h"
#include "drawing/database/KcDbLinetypeTable.h"
#include "drawing/database/KcDbLinetypeTableRecord.h"
#include "drawing/database/KcDbRegAppTable.h"
#include "drawing/database/KcDbRegAppTableRecord.h"
#include "drawing/database/KcDbSymbolTable.h"
#include "drawing/database/KcDbSymbolTableRecord.h"
#include "drawing/database/KcDbTextStyleTable.h"
#include "drawing/database/KcDbTextStyleTableRecord.h"
#include "drawing/database/KvIdList.h"
#include "drawing/graphics/KcGiDrawable.h"
#include "drawing/runtime/ArxData.h"
#include "drawing/startup/ArxBuiltInClasses.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace sttest {

//! Test names are ASCII; as a std::string they print in failure messages.
inline std::string narrow(const XCHAR* text) {
  std::string out;
  for (; text && *text; ++text) {
    out += *text < 0x80 ? static_cast<char>(*text) : '?';
  }
  return out;
}

inline void registerSymbolTableClasses() { ArxBuiltInClasses::registerAll(); }

//! A database with one table of class `Table`, added and closed; `table()` opens it for write.
template <class Table>
class TableFixture : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { registerSymbolTableClasses(); }

  void SetUp() override {
    m_savedSwitches = ArxData::current()->switches();
    m_db = std::make_unique<KcDbDatabase>();
    auto* table = new Table();
    ASSERT_EQ(m_db->addKcDbObject(m_tableId, table), Kcad::eOk);
    ASSERT_EQ(table->close(), Kcad::eOk);
  }

  void TearDown() override {
    closeTable();
    m_db.reset();
    ArxData::current()->switches() = m_savedSwitches;
  }

  //! The table, opened for write on first use and kept open until closeTable.
  Table* table() {
    if (!m_pTable) {
      EXPECT_EQ(kcdbOpenObject(m_pTable, m_tableId, KcDb::kForWrite), Kcad::eOk);
    }
    return m_pTable;
  }
  void closeTable() {
    if (m_pTable) {
      m_pTable->close();
      m_pTable = nullptr;
    }
  }

  //! Adds a record of class `Record` named `name` (null: unnamed) and closes it; its id.
  template <class Record>
  KcDbObjectId addRecord(const XCHAR* name, Kcad::ErrorStatus expected = Kcad::eOk) {
    auto* record = new Record();
    if (name) {
      EXPECT_EQ(record->setName(name), Kcad::eOk);
    }
    KcDbObjectId id;
    const Kcad::ErrorStatus status = table()->add(id, record);
    EXPECT_EQ(status, expected);
    if (status != Kcad::eOk) {
      delete record;
      return KcDbObjectId();
    }
    EXPECT_EQ(record->close(), Kcad::eOk);
    return id;
  }

  //! The name of the record behind `id` (opened for read, erased allowed).
  static std::string nameOf(const KcDbObjectId& id) {
    KcDbSymbolTableRecord* record = nullptr;
    CString name;
    if (kcdbOpenObject(record, id, KcDb::kForRead, true) == Kcad::eOk) {
      record->getNameEx(name);
      record->close();
    }
    return narrow(name);
  }

  std::unique_ptr<KcDbDatabase> m_db;
  KcDbObjectId m_tableId;
  Table* m_pTable = nullptr;
  ArxSwitches m_savedSwitches;
};

//! Files `source` out through a filer of `type` and into `target`.
inline void fileThrough(const KcDbObject* source, KcDbObject* target, KcDb::FilerType type) {
  KcDbDwgFiler filer(type, KcDb::kKvEntityVersionCurrent);
  ASSERT_EQ(source->dwgOut(&filer), Kcad::eOk);
  filer.seek(0, 0);
  ASSERT_EQ(target->dwgIn(&filer), Kcad::eOk);
}

}  // namespace sttest
