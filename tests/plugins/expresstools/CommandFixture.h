// The fixture of the plug-in's command tests: a started control core with one listed control whose
// document has a 400 x 300 view showing the drawing window (0, 0)-(400, 300), and the plug-in loaded
// as start-up loads it (on Windows start-up took KvExpressTools52.kvx from the control's folder;
// natively, where the product has no plug-in modules, the fixture sends the library's entry message
// 1). Commands run from their command strings and custom functions through the function table while
// scripted input plays through the real prompts.
#pragma once

#include "plugins/expresstools/ExpressToolsModule.h"
#include "plugins/expresstools/KvCommentEntity.h"
#include "tests/control/api/ControlDocTestKit.h"
#include "tests/drawing/EntityTestKit.h"
#include "tests/plugins/expresstools/ExpressToolsTestKit.h"

#include "control/api/CTarvoMessageCycleSafeProc.h"
#include "dwgbridge/IOdbdImp.h"

#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/database/KvFormatLibraries.h"
#include "drawing/document/KcApDocManager.h"
#include "drawing/document/KvResbuf.h"
#include "drawing/document/KvViewHelpers.h"
#include "drawing/editor/KcEdCommandStack.h"
#include "drawing/editor/KvCommandContext.h"
#include "drawing/runtime/KcRxAppPacket.h"
#include "drawing/runtime/KvArxServices.h"

#include "kernel/core/KvFaces.h"
#include "kernel/core/KvMessageCycle.h"
#include "kernel/testkit/KvScriptedInput.h"

#include "afx/test/AppFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

//! The DWG bridge for a test's time: natively it is a static library that start-up does not bind.
class BridgeForTest {
 public:
  BridgeForTest() {
#if !defined(_WIN32)
    if (!COdDbOpt().isLoaded()) {
      m_bound = Init();
    }
#endif
  }
  ~BridgeForTest() {
    if (m_bound) {
      Uninit();
    }
  }
  BridgeForTest(const BridgeForTest&) = delete;
  BridgeForTest& operator=(const BridgeForTest&) = delete;
  static bool Loaded() { return COdDbOpt().isLoaded(); }

 private:
  bool m_bound = false;
};

class ExpressCommandFixture : public ControlDocFixture {
 protected:
  void SetUp() override {
    ControlDocFixture::SetUp();
    m_app = std::make_unique<afx::test::AppFixture>();
    m_control = AddControl(400, 300);
    Tarvo::SetCurOcxHandle(m_control);
    Kv::SetActiveDoc(Doc());
    Kv::MessageCycleManager()->Reset();
    ASSERT_TRUE(Kv::ZoomW(0, 0, 400, 300, Doc()->KcApDoc()));
    // The document belongs to no control window: the control's message guard stands aside.
    m_guardWindows = CTarvoMessageCycleSafeProc::Instance().SetWindows({});
#if !defined(_WIN32)
    ASSERT_EQ(ExpressTools::Entry(kLoadModule, &m_packet), 0);
    m_loadedNatively = true;
#endif
    ASSERT_NE(Kv::kcedRegCmds()->lookupGlobalCmd(u"KvET_DrawComment"), nullptr) << "the plug-in is not loaded";
  }
  void TearDown() override {
#if !defined(_WIN32)
    if (m_loadedNatively) {
      ExpressTools::Entry(kUnloadModule, &m_packet);
    }
#endif
    CTarvoMessageCycleSafeProc::Instance().SetWindows(m_guardWindows);
    Kv::SetActiveDoc(nullptr);
    ControlDocFixture::TearDown();
    m_app.reset();
  }

  COcxDoc* Doc() const { return DocOf(m_control); }
  CString History() const { return Doc()->GetCmdFace()->GetCmdDisplay(); }
  int HistoryMark() const { return History().GetLength(); }
  CString PrintedSince(int mark) const { return History().Mid(mark); }
  KcDbDatabase& Db() const { return *Doc()->DataBase(); }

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
  //! Calls the custom function with one packed string while the script plays; its answer.
  bool Call(PCXSTR function, PCXSTR packed, const std::function<void(KvScriptedInput&)>& script) {
    KvScriptedInput input(Doc());
    script(input);
    input.Install();
    KvResbuf arguments;
    if (packed != nullptr) {
      arguments.AddString(packed);
    }
    KvResbuf result;
    const bool answer = Kv::CallCustomFunction(function, &arguments, &result);
    input.Uninstall();
    return answer;
  }

  KcDbObjectId Add(KcDbEntity* entity) {
    const KcDbObjectId id = kvtest::appendEntity(Db().modelSpace(), entity);
    EXPECT_FALSE(id.isNull());
    return id;
  }
  //! The comments of the model space, oldest first.
  std::vector<KcDbObjectId> Comments() const {
    std::vector<KcDbObjectId> out;
    for (const KcDbObjectId& id : expresstest::ModelEntities(Db())) {
      if (KcDbObjectPointer<KvCommentEntity>(id, KcDb::kForRead).openStatus() == Kcad::eOk) {
        out.push_back(id);
      }
    }
    return out;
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
