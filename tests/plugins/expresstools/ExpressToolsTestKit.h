// Shared pieces of the express-tools plug-in's tests: a fixture with a started drawing library and an
// active document, the module loaded as the control core loads it (on Windows the real module through
// the loader; natively, where the product has no plug-in modules, the library's entry called with a
// packet of the test's own), and the ids of the entities put into the document.
#pragma once

#include "plugins/expresstools/ExpressToolsModule.h"

#include "drawing/database/KcDbBlockTableRecord.h"
#include "drawing/database/KcDbBlockTableRecordIterator.h"
#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/document/KvDocArx.h"
#include "drawing/document/KvViewArx.h"
#include "drawing/entities/KcDbEntity.h"
#include "drawing/runtime/KcRxAppPacket.h"
#include "drawing/runtime/KcRxDynamicLinker.h"
#include "drawing/runtime/KvArxServices.h"

#include "base/KvProcessFiles.h"
#include "kernel/core/KvKernelKv.h"

#include "tests/control/api/DrawingLibraryStart.h"
#include "tests/drawing/EntityTestKit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace expresstest {

inline constexpr XCHAR kModuleName[] = u"KvExpressTools";

//! The entities of `db`'s model space that are not erased, oldest first (by handle: the record's own
//! walk order is not the order they were made in).
inline std::vector<KcDbObjectId> ModelEntities(KcDbDatabase& db) {
  std::vector<KcDbObjectId> ids;
  KcDbObjectPointer<KcDbBlockTableRecord> record(db.modelSpace(), KcDb::kForRead);
  KcDbBlockTableRecordIterator* it = nullptr;
  if (record.openStatus() != Kcad::eOk || record->newIterator(it) != Kcad::eOk) {
    return ids;
  }
  for (; !it->done(); it->step()) {
    KcDbObjectId id;
    it->getEntityId(id);
    ids.push_back(id);
  }
  delete it;
  std::stable_sort(ids.begin(), ids.end(),
                   [](const KcDbObjectId& a, const KcDbObjectId& b) { return a.handle() < b.handle(); });
  return ids;
}

class ExpressToolsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { kvtest::StartDrawingLibrary(); }
  void SetUp() override {
    ASSERT_EQ(m_doc.CreateView(RECT{0, 0, 800, 600}, nullptr, 0), 1);
#if !defined(_WIN32)
    ASSERT_EQ(m_doc.ViewArx()->OnCreate(), 0);
#endif
    Kv::SetActiveDoc(&m_doc);
    Kv::SetSearchPath(Kv::GetAppPath());
  }
  void TearDown() override {
    UnloadModule();
    Kv::SetActiveDoc(nullptr);
  }

  static KcRxDynamicLinker* Linker() { return Kv::kcedDynamicLinker(); }
  //! Loads the module (Windows) or sends its entry message 1 (natively); true when it answered.
  bool LoadModule() {
#if defined(_WIN32)
    return Linker()->loadModule(kModuleName, false, false);
#else
    m_loaded = true;
    return ExpressTools::Entry(kLoadModule, &m_packet) == 0;
#endif
  }
  //! Unloads the module (Windows) or sends message 2 (natively) when it is loaded.
  void UnloadModule() {
#if defined(_WIN32)
    if (Linker()->isModuleLoaded(kModuleName)) {
      EXPECT_TRUE(Linker()->unloadModule(kModuleName, false));
    }
#else
    if (m_loaded) {
      EXPECT_EQ(ExpressTools::Entry(kUnloadModule, &m_packet), 0);
      m_loaded = false;
    }
#endif
  }

  KcDbDatabase& Db() { return *m_doc.DataBase(); }
  KcDbObjectId Add(KcDbEntity* entity) {
    const KcDbObjectId id = kvtest::appendEntity(Db().modelSpace(), entity);
    EXPECT_FALSE(id.isNull());
    return id;
  }

  KvDocArx m_doc;
#if !defined(_WIN32)
  KcRxAppPacket m_packet{nullptr, nullptr, 1};
  bool m_loaded = false;
#endif
};

}  // namespace expresstest
