// Test support for the header variables: a fixture that registers the classes, owns a database
// and a system-variable table on it, and logs the database's header-variable events.
#pragma once

#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbDatabaseImp.h"
#include "drawing/database/KcDbDatabaseReactor.h"
#include "drawing/database/KcDbObject.h"
#include "drawing/database/KcDbSysVarUndoObject.h"
#include "drawing/database/KvDabebaseSystemVariable.h"
#include "drawing/graphics/KcGiDrawable.h"
#include "drawing/runtime/ArxData.h"
#include "drawing/startup/ArxBuiltInClasses.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace svtest {

inline std::string narrow(const XCHAR* text) {
  std::string out;
  for (; text && *text; ++text) {
    out += *text < 0x80 ? static_cast<char>(*text) : '?';
  }
  return out;
}

//! Logs "will:<name>" and "changed:<name>".
class EventLog : public KcDbDatabaseReactor {
 public:
  void headerSysVarWillChange(const KcDbDatabase*, const XCHAR* name) override {
    events.push_back("will:" + narrow(name));
  }
  void headerSysVarChanged(const KcDbDatabase*, const XCHAR* name, bool) override {
    events.push_back("changed:" + narrow(name));
  }
  std::vector<std::string> events;
};

class SysVarTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ArxBuiltInClasses::registerAll(); }
  void SetUp() override {
    m_savedSwitches = ArxData::current()->switches();
    m_db = std::make_unique<KcDbDatabase>(false);
    m_table = std::make_unique<KvDabebaseSystemVariable>(m_db.get());
    m_db->addReactor(&m_log);
  }
  void TearDown() override {
    m_db->removeReactor(&m_log);
    m_table.reset();
    m_db.reset();
    ArxData::current()->switches() = m_savedSwitches;
  }
  //! The table the database itself owns, once the database makes one.
  KvDabebaseSystemVariable* databaseTable() const { return m_db->GetImp()->SysVar(); }
  std::vector<std::string>& events() { return m_log.events; }

  std::unique_ptr<KcDbDatabase> m_db;
  std::unique_ptr<KvDabebaseSystemVariable> m_table;
  EventLog m_log;
  ArxSwitches m_savedSwitches;
};

}  // namespace svtest
