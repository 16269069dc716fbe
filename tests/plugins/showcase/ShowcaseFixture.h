// The fixture of the sample plug-in's tests: a started control core with one listed control whose
// document has a 400 x 300 view showing the drawing window (0, 0)-(400, 300), and the plug-in loaded
// as start-up loads it (on Windows start-up took Showcase52.kvx from the control's folder; natively,
// where the product has no plug-in modules, the fixture sends the library's entry message 1). Custom
// functions are called through the registry with argument lists the tests build.
#pragma once

#include "plugins/showcase/ShowcaseModule.h"
#include "tests/control/api/ControlDocTestKit.h"
#include "tests/drawing/EntityTestKit.h"

#include "control/api/CTarvoMessageCycleSafeProc.h"

#include "drawing/database/KcDbBlockTableRecord.h"
#include "drawing/database/KcDbBlockTableRecordIterator.h"
#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/document/KcApDocManager.h"
#include "drawing/document/KvResbuf.h"
#include "drawing/document/KvViewHelpers.h"
#include "drawing/editor/KcEdCommandStack.h"
#include "drawing/editor/KvCommandContext.h"
#include "drawing/runtime/KcRxAppPacket.h"
#include "drawing/runtime/KcRxDynamicLinker.h"
#include "drawing/runtime/KvArxServices.h"

#include "kernel/core/KvMessageCycle.h"
#include "kernel/testkit/KvScriptedInput.h"

#include "afx/test/AppFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class ShowcaseFixture : public ControlDocFixture {
 protected:
  void SetUp() override {
    ControlDocFixture::SetUp();
    m_app = std::make_unique<afx::test::AppFixture>();
    m_control = AddControl(400, 300);
    Tarvo::SetCurOcxHandle(m_control);
    Kv::SetActiveDoc(Doc());
    Kv::MessageCycleManager()->Reset();
    ASSERT_TRUE(Kv::ZoomW(0, 0, 400, 300, Doc()->KcApDoc()));
    m_guardWindows = CTarvoMessageCycleSafeProc::Instance().SetWindows({});
#if !defined(_WIN32)
    ASSERT_EQ(Showcase::Entry(kLoadModule, &m_packet), 0);
    m_loadedNatively = true;
#endif
    ASSERT_NE(Kv::kcedRegCmds()->lookupGlobalCmd(u"Showcase_TestRect"), nullptr) << "the plug-in is not loaded";
  }
  void TearDown() override {
    UnloadModule();
    CTarvoMessageCycleSafeProc::Instance().SetWindows(m_guardWindows);
    Kv::SetActiveDoc(nullptr);
    ControlDocFixture::TearDown();
    m_app.reset();
  }
  //! Sends message 2 as an unload does (Windows: the loader unloads the module).
  void UnloadModule() {
#if defined(_WIN32)
    KcRxDynamicLinker* linker = Kv::kcedDynamicLinker();
    if (linker->isModuleLoaded(u"Showcase")) {
      EXPECT_TRUE(linker->unloadModule(u"Showcase", false));
    }
#else
    if (m_loadedNatively) {
      Showcase::Entry(kUnloadModule, &m_packet);
      m_loadedNatively = false;
    }
#endif
  }

  COcxDoc* Doc() const { return DocOf(m_control); }
  KcDbDatabase& Db() const { return *Doc()->DataBase(); }

  KcDbObjectId Add(KcDbEntity* entity) {
    const KcDbObjectId id = kvtest::appendEntity(Db().modelSpace(), entity);
    EXPECT_FALSE(id.isNull());
    return id;
  }
  //! The model space's entities that are not erased, oldest first.
  std::vector<KcDbObjectId> Entities() const {
    std::vector<KcDbObjectId> ids;
    KcDbObjectPointer<KcDbBlockTableRecord> space(Db().modelSpace(), KcDb::kForRead);
    KcDbBlockTableRecordIterator* walk = nullptr;
    if (space.openStatus() != Kcad::eOk || space->newIterator(walk) != Kcad::eOk) {
      return ids;
    }
    for (; !walk->done(); walk->step()) {
      KcDbObjectId id;
      walk->getEntityId(id);
      ids.push_back(id);
    }
    delete walk;
    return ids;
  }
  template <typename T>
  std::vector<KcDbObjectId> EntitiesOf() const {
    std::vector<KcDbObjectId> ids;
    for (const KcDbObjectId& id : Entities()) {
      KcDbObjectPointer<KcDbEntity> entity(id, KcDb::kForRead);
      if (entity.openStatus() == Kcad::eOk && T::cast(entity.object()) != nullptr) {
        ids.push_back(id);
      }
    }
    return ids;
  }
  //! Runs the command string while the script plays; false when the command still asked after the
  //! script's last input (it is then broken off).
  bool Run(PCXSTR command, const std::function<void(KvScriptedInput&)>& script) {
    KvScriptedInput input(Doc());
    script(input);
    bool stillAsking = false;
    input.Call([&stillAsking] { stillAsking = true; });
    input.Install();
    Kv::kcDocManager()->sendStringToExecute(Doc()->KcApDoc(), command, true, false, false, nullptr);
    return !stillAsking;
  }
  //! The function's answer for the arguments (results appended to `result`).
  static bool Call(const XCHAR* name, KvResbuf& arguments, KvResbuf& result) {
    return Kv::CallCustomFunction(name, &arguments, &result);
  }
  //! Appends the id as scripts pass it: an integer item when the value fits 32 bits (as under Windows),
  //! else an id item (the ids of the native build are wider).
  static void AddId(KvResbuf& arguments, const KcDbObjectId& id) {
    const std::int64_t value = id.asOldId();
    if (value == static_cast<std::int32_t>(value)) {
      arguments.AddLong(static_cast<std::int32_t>(value));
    } else {
      arguments.AddObjectId(value);
    }
  }
  //! The id of result item `index`.
  static KcDbObjectId ResultId(const KvResbuf& result, int index) {
    KcDbObjectId id;
    id.setFromOldId(result.AtObjectId(index));
    return id;
  }
  //! Saves the control's drawing to `path` (DWG or DXF by the extension): 1 when written.
  int SaveAs(const std::string& path) {
    const std::wstring wide(path.begin(), path.end());
    return Tarvo::SaveDwg(m_control, wide.c_str(), nullptr, 409, nullptr, nullptr);
  }

  COcxDlg* m_control = nullptr;

 private:
#if !defined(_WIN32)
  KcRxAppPacket m_packet{nullptr, nullptr, 1};
  bool m_loadedNatively = false;
#endif
  std::unique_ptr<afx::test::AppFixture> m_app;
  CTarvoMessageCycleSafeProc::Windows m_guardWindows;
};
