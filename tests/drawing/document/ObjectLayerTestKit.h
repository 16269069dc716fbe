// Test objects of the object layer: two small database object classes that file one value and log
// their hooks, a logging transient reactor, and a fixture that registers the classes and gives each
// test an id list of its own with the process switches at their start values.
#pragma once

#include "drawing/database/KcDbDwgFiler.h"
#include "drawing/database/KcDbObject.h"
#include "drawing/database/KcDbObjectImp.h"
#include "drawing/database/KcDbObjectReactor.h"
#include "drawing/database/KvIdList.h"
#include "drawing/database/KvIdStub.h"
#include "drawing/runtime/ArxData.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace obtest {

//! What the hooks and reactors heard, in order, as "<who>:<what>".
std::vector<std::string>& events();

class Thing : public KcDbObject {
  KCRX_DECLARE_MEMBERS(Thing);

 public:
  Thing() = default;
  explicit Thing(std::int32_t value) : m_value(value) {}
  ~Thing() override { ++s_deleted; }

  std::int32_t value() const {
    assertReadEnabled();
    return m_value;
  }
  void setValue(std::int32_t value) {
    assertWriteEnabled();
    m_value = value;
  }

  Kcad::ErrorStatus dwgOutFields(KcDbDwgFiler* filer) const override;
  Kcad::ErrorStatus dwgInFields(KcDbDwgFiler* filer) override;

  void openedForModify(const KcDbObject* dbObj) override;
  void unappended(const KcDbObject* dbObj) override;
  void goodbye(const KcDbObject* dbObj) override;
  void erased(const KcDbObject* dbObj, bool erasing) override;
  void modified(const KcDbObject* dbObj) override;
  Kcad::ErrorStatus subClose() override;

  std::string m_name = "thing";
  std::int32_t m_value = 0;
  static int s_deleted;
};

//! A database object of another class.
class Other : public KcDbObject {
  KCRX_DECLARE_MEMBERS(Other);
};

class LogReactor : public KcDbObjectReactor {
 public:
  explicit LogReactor(std::string name) : m_name(std::move(name)) {}
  void goodbye(const KcDbObject*) override { events().push_back(m_name + ":goodbye"); }
  void openedForModify(const KcDbObject*) override { events().push_back(m_name + ":openedForModify"); }
  void unappended(const KcDbObject*) override { events().push_back(m_name + ":unappended"); }
  void objectClose(const KcDbObject*) override { events().push_back(m_name + ":objectClose"); }
  void erased(const KcDbObject*, bool erasing) override {
    events().push_back(m_name + (erasing ? ":erased" : ":unerased"));
  }
  void modified(const KcDbObject*) override { events().push_back(m_name + ":modified"); }

  std::string m_name;
};

class ObjectLayerTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite();
  void SetUp() override;
  void TearDown() override;

  static KvIdStub* stubOf(const KcDbObjectId& id) { return KvIdStub::of(id); }
  static KvIdStub* stubOf(const KcDbObject* object) { return KvIdStub::of(object->objectId()); }
  //! Adds `object` to the test's list (left open for write, as addObject leaves it).
  KcDbObjectId add(KcDbObject* object, KcDbHandleTable* table = nullptr, KcDbHandle* handle = nullptr);
  //! Adds and closes; the id.
  KcDbObjectId addClosed(KcDbObject* object);

  KvIdList* m_pList = nullptr;
  ArxSwitches m_savedSwitches;
};

}  // namespace obtest
