// The fixture of the editing plug-in's tests: a started control core with one listed control whose
// document has a 400 x 300 view showing the drawing window (0, 0)-(400, 300), one drawing unit a pixel,
// and the plug-in loaded as start-up loads it: on Windows start-up itself took KvEdit52.kvx from the
// control's folder through the module loader; natively, where the plug-in is linked in, the fixture
// hands the module its load message. Commands run from command strings while scripted input plays
// through the real prompts, or on Windows (`posted`) while the same input comes as window messages
// posted to the view window and to a command-line window; an in-memory profile keeps what they
// remember.
#pragma once

#include "plugins/edit/KvEditModule.h"
#include "tests/control/api/ControlDocTestKit.h"
#include "tests/drawing/EntityTestKit.h"

#include "control/api/CTarvoMessageCycleSafeProc.h"

#include "drawing/database/KcDbBlockTableRecord.h"
#include "drawing/database/KcDbBlockTableRecordIterator.h"
#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/database/KvUndo.h"
#include "drawing/document/KcApDocManager.h"
#include "drawing/document/KvDocArx.h"
#include "drawing/document/KvViewHelpers.h"
#include "drawing/editor/KcEdCommandStack.h"
#include "drawing/runtime/KcRxAppPacket.h"
#include "drawing/runtime/KcRxDictionary.h"
#include "drawing/runtime/KcRxDynamicLinker.h"
#include "drawing/runtime/KvArxServices.h"
#include "drawing/runtime/KvRxClassApi.h"

#include "kernel/core/KvDisplay.h"
#include "kernel/core/KvFaces.h"
#include "kernel/core/KvKernelKv.h"
#include "kernel/core/KvMessageCycle.h"
#include "kernel/core/KvSystemEventManager.h"
#include "kernel/core/KvViewData.h"
#include "kernel/testkit/KvScriptedInput.h"

#include "afx/test/AppFixture.h"
#include "base/KvProcessFiles.h"

#include <gtest/gtest.h>

#if defined(_WIN32)
#  include <windows.h>
#endif

#include <functional>
#include <memory>
#include <string>
#include <vector>

#if defined(_WIN32)
namespace editfixture {
//! The script whose command-line messages the stand-in command line hands to the document.
inline KvScriptedInput* g_posted = nullptr;
inline KvDocBase* g_postedDoc = nullptr;

//! A command line as the control's own edit box is: typed characters edit the command text, Enter
//! and Escape go to the document's editor.
inline LRESULT CALLBACK CommandLineProc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam) {
  const bool input = message == WM_KEYDOWN || message == WM_KEYUP || message == WM_CHAR ||
                     message == KvScriptedInput::kClearTextMessage;
  if (g_posted != nullptr && input) {
    g_posted->DeliverTo(g_postedDoc, MSG{wnd, message, wParam, lParam, 0, {0, 0}}, true);
    return 0;
  }
  return DefWindowProcW(wnd, message, wParam, lParam);
}
}  // namespace editfixture
#endif

class EditPluginFixture : public ControlDocFixture {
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
    LoadNatively();
#endif
    ASSERT_NE(Kv::kcedRegCmds()->lookupGlobalCmd(u"Kv_Line"), nullptr) << "the plug-in is not loaded";
#if defined(_WIN32)
    WNDCLASSW cls{};
    cls.lpfnWndProc = editfixture::CommandLineProc;
    cls.hInstance = GetModuleHandleW(nullptr);
    cls.lpszClassName = L"KvEditTestCommandLine";
    RegisterClassW(&cls);
    m_commandLine =
        CreateWindowW(L"KvEditTestCommandLine", L"cmd", 0, 0, 0, 100, 20, HWND_MESSAGE, nullptr, nullptr, nullptr);
    ASSERT_NE(m_commandLine, nullptr);
#endif
  }
  void TearDown() override {
#if defined(_WIN32)
    DestroyWindow(m_commandLine);
#endif
#if !defined(_WIN32)
    if (m_loadedNatively) {
      KvEditModule::Message(kUnloadModule, &m_packet);
    }
#endif
    Db()->undoController()->SetRecordUndo(false);
    CTarvoMessageCycleSafeProc::Instance().SetWindows(m_guardWindows);
    Kv::SetActiveDoc(nullptr);
    ControlDocFixture::TearDown();
    m_app.reset();
  }

  COcxDoc* Doc() const { return DocOf(m_control); }
  KcDbDatabase* Db() const { return Doc()->DataBase(); }
  CString History() const { return Doc()->GetCmdFace()->GetCmdDisplay(); }
  int HistoryMark() const { return History().GetLength(); }
  CString PrintedSince(int mark) const { return History().Mid(mark); }

  //! Runs the command string while the script plays; false when the command still asked after the
  //! script's last input (it is then broken off).
  bool Run(PCXSTR command, const std::function<void(KvScriptedInput&)>& script, resbuf* arguments = nullptr) {
    KvScriptedInput input(Doc());
    script(input);
#if defined(_WIN32)
    if (posted) {
      return !PostThenQuit(command, input, arguments);
    }
#endif
    bool stillAsking = false;
    input.Call([&stillAsking] { stillAsking = true; });
    input.Install();
    Kv::kcDocManager()->sendStringToExecute(Doc()->KcApDoc(), command, true, false, false, arguments);
    return !stillAsking;
  }

  //! The model space's entities, oldest first.
  std::vector<KcDbObjectId> Entities() const {
    std::vector<KcDbObjectId> ids;
    KcDbObjectPointer<KcDbBlockTableRecord> space(Db()->modelSpace(), KcDb::kForRead);
    KcDbBlockTableRecordIterator* walk = nullptr;
    if (space.openStatus() != Kcad::eOk || space->newIterator(walk, false) != Kcad::eOk) {
      return ids;
    }
    for (; !walk->done(); walk->step(false)) {
      KcDbObjectId id;
      walk->getEntityId(id);
      ids.push_back(id);
    }
    delete walk;
    return ids;
  }
  //! The entities of one class, oldest first.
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

  //! Saves the control's drawing to `path` (DWG or DXF by the extension) in `version` (409: the
  //! configured default): 1 when written.
  int SaveAs(const CString& path, int version = 409) {
    std::wstring wide;
    for (int i = 0; i < path.GetLength(); ++i) {
      wide += static_cast<wchar_t>(path[i]);
    }
    return Tarvo::SaveDwg(m_control, wide.c_str(), nullptr, version, nullptr, nullptr);
  }

  static KcRxDynamicLinker* Linker() {
    return KcRxDynamicLinker::cast(Kv::kcrxSysRegistry()->at(kKcRxDynamicLinkerKey));
  }

  COcxDlg* m_control = nullptr;
  //! Windows: the input comes as window messages posted to the windows.
  bool posted = false;
  //! The control's message guard's own answers, set aside for the test and put back after it.
  CTarvoMessageCycleSafeProc::Windows m_guardWindows;

 private:
#if defined(_WIN32)
  //! What is left in the queue: input and the quit guard are dropped, the rest (painting) handled.
  static void Drain() {
    MSG msg;
    for (int i = 0; i < 1000 && PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE); ++i) {
      if (msg.message != WM_QUIT && (msg.message < WM_KEYFIRST || msg.message > WM_MOUSELAST) &&
          msg.message != KvScriptedInput::kClearTextMessage) {
        DispatchMessageW(&msg);
      }
    }
  }
  //! Posts the input's messages to the windows and the quit guard after them, and runs `command`:
  //! true when a cycle met the guard (the input did not end the command).
  bool PostThenQuit(PCXSTR command, KvScriptedInput& input, resbuf* arguments) {
    Drain();
    editfixture::g_posted = &input;
    editfixture::g_postedDoc = Doc();
    for (const MSG& msg : input.ToMessages(Doc()->ViewArx()->GetSafeHwnd(), m_commandLine)) {
      EXPECT_TRUE(PostMessageW(msg.hwnd, msg.message, msg.wParam, msg.lParam));
    }
    PostQuitMessage(0);  // reached only when the input fails to end the command
    Kv::kcDocManager()->sendStringToExecute(Doc()->KcApDoc(), command, true, false, false, arguments);
    Drain();
    editfixture::g_posted = nullptr;
    // A cycle that met the guard leaves the kernel exiting until its states are reset.
    const bool met = Kv::SystemEventManager()->IsSuddenExitApping();
    Kv::SystemEventManager()->ResetStates();
    return met;
  }
  HWND m_commandLine = nullptr;
#endif
#if !defined(_WIN32)
  void LoadNatively() {
    m_packet = KcRxAppPacket{nullptr, nullptr, 1};
    ASSERT_EQ(KvEditModule::Message(kLoadModule, &m_packet), 0);
    EXPECT_EQ(m_packet.bLocked, 0) << "the module unlocks itself";
    m_loadedNatively = true;
  }
  KcRxAppPacket m_packet{};
  bool m_loadedNatively = false;
#endif
  std::unique_ptr<afx::test::AppFixture> m_app;
};
