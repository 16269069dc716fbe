// Start-up and shut-down of the control core: the fixed order of its steps (as the kernel's system
// events, the debug lines of the module loads and recorded registrations show it), the listeners the
// control hooks into the editor and the system events, the user count, later start-up calls, and the
// module list "KCAD.RX", which loads only from the control's own folder.
#include "control/api/COcxDlg.h"
#include "control/api/CTarvoMessageCycleSafeProc.h"
#include "control/api/CTarvoSystemEventManager.h"
#include "control/api/TarvoIKvArx.h"
#include "control/api/TarvoModules.h"
#include "control/api/TarvoViewHooks.h"
#include "control/window/KvShellPanels.h"
#include "tests/control/api/TarvoTestKit.h"

#include "drawing/editor/KcEdCommandStack.h"
#include "drawing/editor/KcEditor.h"
#include "drawing/editor/KvThreadTaskTable.h"
#include "drawing/runtime/ArxData.h"
#include "drawing/runtime/ArxSwitches.h"
#include "drawing/runtime/IKvArx.h"
#include "drawing/runtime/KvArxServices.h"
#include "drawing/runtime/KvModuleApi.h"

#include "base/KvBaseDll.h"
#include "base/KvDebug.h"
#include "base/KvProcessFiles.h"

#include "afx/core/afxpath.h"
#include "afx/test/DebugCapture.h"
#include "afx/test/MessageBoxScript.h"

#include "kernel/core/KvKernelT.h"

#include "../../support/KvTestPaths.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using afx::test::DebugCapture;

//! The index of the first captured line that contains `text`; -1 when none.
int LineOf(const DebugCapture& capture, PCXSTR text) {
  const std::vector<CString> lines = capture.lines();
  for (size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].Find(text) >= 0) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

class HostReactor : public CTarvoSystemEventReactor {
 public:
  void SystemInited() override { steps.push_back("host Inited"); }
  void SystemDestroyed() override { steps.push_back("host Destroyed"); }
  std::vector<std::string> steps;
};

using TarvoStartupTest = TarvoTestFixture;

TEST_F(TarvoStartupTest, CreateTarvoBeforeStartUpGivesNullAndSaysWhy) {
  afx::test::MessageBoxScript boxes;
  boxes.expect(u"创建失败，需要在程序启动时调用Tarvo::InitTarvo初始化", 0, IDOK);
  EXPECT_EQ(Tarvo::CreateTarvo(nullptr, CRect(0, 0, 100, 100), 0, nullptr, nullptr, 0, 0), nullptr);
  EXPECT_EQ(boxes.pending(), 0u);
}

//! Start-up's registrations recorded in place of the real ones: each writes a debug line (so that it
//! falls among the module loads) and notes itself in `steps`.
void RecordRegistrations(std::vector<std::string>& steps) {
  TarvoStartupParts& parts = TarvoStartupParts::Installed();
  auto note = [&steps](const char* step) {
    return [&steps, step] {
      Kv::BugObj()._Out(CString::FromUtf8(step).GetString());
      steps.push_back(step);
    };
  };
  parts.registerCompareFlagClass = note("compare flag class");
  parts.addEditorReactors = note("editor reactors");
  parts.removeEditorReactors = note("editor reactors out");
  parts.registerGripReactors = note("grip reactors");
  parts.removeGripReactors = note("grip reactors out");
  parts.registerCustomFunctions = note("custom functions");
}

// One recording of a whole start-up and shut-down: the kernel's events in order with the state at
// each, the module loads and the control's registrations in their fixed order, and the host's
// reactors reached at the two points.
TEST_F(TarvoStartupTest, StartUpAndShutDownRunInTheirFixedOrder) {
  SystemEventRecorder recorder;
  RecordRegistrations(recorder.steps);
  HostReactor host;
  Tarvo::RegistSystemEventReactor(&host);
  DebugCapture capture;

  EXPECT_EQ(Tarvo::InitTarvo(false, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 1), 1);
  EXPECT_TRUE(Tarvo52::Data().m_isInitOcx);
  EXPECT_NE(dynamic_cast<TarvoIKvArx*>(Kv::GetIKvArx()), nullptr);
  // The comparison flags' class, the bridge, the prompt module, the two format modules, then the four
  // plug-ins from the control's folder: editing, sample, express tools and the property editor.
  const std::vector<int> order = {
      LineOf(capture, u"compare flag class"), LineOf(capture, u"KvDwg52"),        LineOf(capture, u"KvKvxDbg"),
      LineOf(capture, u"KvDxf52.dll"),        LineOf(capture, u"KvFile52"),       LineOf(capture, u"KvEdit"),
      LineOf(capture, u"Showcase"),           LineOf(capture, u"KvExpressTools"), LineOf(capture, u"Inspector"),
      LineOf(capture, u"editor reactors"),    LineOf(capture, u"grip reactors")};
  for (size_t i = 0; i < order.size(); ++i) {
    ASSERT_GE(order[i], 0) << "step " << i << " wrote no debug line";
    if (i > 0) {
      EXPECT_LT(order[i - 1], order[i]) << "step " << i;
    }
  }
  EXPECT_LT(LineOf(capture, u"跳过 KvEdit模块"), 0);
  EXPECT_LT(LineOf(capture, u"跳过 Showcase模块"), 0) << "the sample plug-in is built";
  EXPECT_LT(LineOf(capture, u"跳过 KvExpressTools模块"), 0) << "the express-tools plug-in is built";
  EXPECT_LT(LineOf(capture, u"跳过 Inspector模块"), 0) << "the property editor is built";
#if defined(_WIN32)
  EXPECT_GE(LineOf(capture, u"加载 Showcase模块成功"), 0);
  EXPECT_GE(LineOf(capture, u"加载 KvExpressTools模块成功"), 0);
  EXPECT_GE(LineOf(capture, u"加载 Inspector模块成功"), 0);
#else
  // Natively the product has no plug-in modules: the load is tried and fails.
  EXPECT_GE(LineOf(capture, u"加载 Showcase模块失败"), 0);
  EXPECT_GE(LineOf(capture, u"加载 KvExpressTools模块失败"), 0);
  EXPECT_GE(LineOf(capture, u"加载 Inspector模块失败"), 0);
#endif
#if defined(_WIN32)
  // The bridge is built beside the library on Windows and loads from its folder.
  EXPECT_GE(LineOf(capture, u"成功 加载KvDwg52"), 0);
#endif

  Tarvo52::Data().m_instances->Alloc();
  Tarvo::UnInitTarvo();
  EXPECT_FALSE(Tarvo52::Data().m_isInitOcx);
  Tarvo::UnRegistSystemEventReactor(&host);

  // Before start-up the test's kernel object answers; the control's own is installed before the
  // system is reported started, and is gone (with every control) when it is reported destroyed.
  const std::vector<std::string> expected = {
      "InitStarted kernel:test controls:0",       "compare flag class", "editor reactors",
      "Inited kernel:control controls:0",         "grip reactors",      "custom functions",
      "DestroyStarted kernel:control controls:1", "grip reactors out",  "editor reactors out",
      "Destroyed kernel:none controls:0"};
  EXPECT_EQ(recorder.steps, expected);
  EXPECT_EQ(host.steps, (std::vector<std::string>{"host Inited", "host Destroyed"}));
}

//! Where `reactor` stands in `list`; -1 when it is not there.
template <class T, class R>
int PlaceOf(CReactorControl<T>& list, const R* reactor) {
  int place = 0;
  for (auto it = list.Begin(); it != list.End(); ++it, ++place) {
    if (*it == reactor) {
      return place;
    }
  }
  return -1;
}

//! Notes, when the system is reported started, whether the grip listeners already hear the kernel.
class GripsAtInited : public KvSystemEventReactor {
 public:
  void SystemInited() override {
    const TarvoViewHooks& hooks = TarvoViewHooks::Installed();
    gripsThen = Kv::SystemEventManager()->IsRegistered(hooks.gripReactor) ||
                Kv::SystemEventManager()->IsRegistered(hooks.exGripReactor);
    KcEditorImp* editor = KcEditorImp::cast(Kv::kcedEditor());
    combosThen = editor != nullptr && editor->IsRegistered(&KvShellPanels::PropertyToolBarReactor());
  }
  bool gripsThen = true;
  bool combosThen = false;
};

// The real registrations: the property combos' listener and then the aerial views' (Windows) are in
// the editor before the system is reported started; the grip listeners join the kernel's events
// after that, grips first and behind every listener of the library's load; shut-down takes all out.
TEST_F(TarvoStartupTest, TheControlsListenersJoinTheEditorAndTheSystemEventsInTheirPlaces) {
  const TarvoViewHooks& hooks = TarvoViewHooks::Installed();
  ASSERT_NE(hooks.gripReactor, nullptr) << "the grip tools install their listeners when the library loads";
  ASSERT_NE(hooks.exGripReactor, nullptr);
#if defined(_WIN32)
  ASSERT_NE(hooks.aerialViewReactor, nullptr);
#else
  EXPECT_EQ(hooks.aerialViewReactor, nullptr) << "natively there are no aerial views";
#endif
  KvSystemEventManager* events = Kv::SystemEventManager();
  KcEditorImp* editor = KcEditorImp::cast(Kv::kcedEditor());
  ASSERT_NE(editor, nullptr);
  EXPECT_FALSE(events->IsRegistered(hooks.gripReactor)) << "not before start-up";
  EXPECT_FALSE(editor->IsRegistered(&KvShellPanels::PropertyToolBarReactor()));

  GripsAtInited watcher;
  events->RegisterReactor(&watcher);
  Start();
  events->RemoveReactor(&watcher);
  EXPECT_FALSE(watcher.gripsThen) << "the grips join after the system is reported started";
  EXPECT_TRUE(watcher.combosThen) << "the combos' listener is in the editor by then";

  const int combos = PlaceOf(*editor, &KvShellPanels::PropertyToolBarReactor());
  EXPECT_GE(combos, 0);
#if defined(_WIN32)
  EXPECT_GT(PlaceOf(*editor, hooks.aerialViewReactor), combos) << "the aerial views' listener after the combos'";
#endif
  const int grips = PlaceOf(*events, hooks.gripReactor);
  EXPECT_GT(grips, PlaceOf(*events, CTarvoSystemEventManager::Instance().KernelReactor()));
  EXPECT_GT(grips, PlaceOf(*events, &CTarvoMessageCycleSafeProc::Instance()));
  EXPECT_EQ(PlaceOf(*events, hooks.exGripReactor), grips + 1) << "the extended grips right after the grips";

  Tarvo::UnInitTarvo();
  EXPECT_FALSE(events->IsRegistered(hooks.gripReactor));
  EXPECT_FALSE(events->IsRegistered(hooks.exGripReactor));
  EXPECT_FALSE(editor->IsRegistered(&KvShellPanels::PropertyToolBarReactor()));
  EXPECT_FALSE(editor->IsRegistered(hooks.aerialViewReactor));
}

TEST_F(TarvoStartupTest, TheLastCountedUserShutsDown) {
  Start();
  Start();
  Tarvo::UnInitTarvo();
  EXPECT_TRUE(Tarvo52::Data().m_isInitOcx) << "one user is left";
  Tarvo::UnInitTarvo();
  EXPECT_FALSE(Tarvo52::Data().m_isInitOcx);

  // An uncounted start-up is shut down by one UnInitTarvo (the count goes below zero).
  Tarvo::InitTarvo(false, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0);
  Tarvo::UnInitTarvo();
  EXPECT_FALSE(Tarvo52::Data().m_isInitOcx);

  // Without a start-up nothing happens.
  SystemEventRecorder recorder;
  Tarvo52::Data().m_userCount = 0;
  Tarvo::UnInitTarvo();
  EXPECT_TRUE(recorder.steps.empty());
}

TEST_F(TarvoStartupTest, ALaterStartUpReappliesTheSettingsAndLoadsNothing) {
  std::vector<std::string> calls;
  TarvoStartupParts& parts = TarvoStartupParts::Installed();
  parts.openSettings = [&calls](const CString& path) {
    const bool kernelStarted = dynamic_cast<KernelInterface*>(Kv::GetIKernel()) != nullptr;
    calls.push_back("open " + std::string(path.Right(8).ToUtf8().GetString()) + (kernelStarted ? " late" : ""));
    return true;
  };
  parts.applySettings = [&calls] { calls.push_back("apply"); };
  parts.closeSettings = [&calls] { calls.push_back("close"); };

  Tarvo::InitTarvo(false, L"ctl.ini", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 1);
  // The first pass before the kernel starts, the second after the modules, closed at the end.
  EXPECT_EQ(calls, (std::vector<std::string>{"open ctl.ini", "apply", "close"}));

  calls.clear();
  DebugCapture capture;
  SystemEventRecorder recorder;
  Tarvo::InitTarvo(false, L"ctl.ini", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 1);
  EXPECT_EQ(calls, (std::vector<std::string>{"open ctl.ini late", "apply", "close"}));
  EXPECT_EQ(LineOf(capture, u"KvDwg52"), -1);
  EXPECT_TRUE(recorder.steps.empty());
  EXPECT_NE(dynamic_cast<KernelInterface*>(Kv::GetIKernel()), nullptr) << "the kernel keeps its object";

  // No settings file named: nothing is opened.
  calls.clear();
  Tarvo::InitTarvo(false, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 1);
  EXPECT_TRUE(calls.empty());
}

TEST_F(TarvoStartupTest, StartUpReadsTheSettingsFileThroughTheRealParts) {
  TarvoStartupParts::Installed() = TarvoStartupParts::Defaults();
  ArxSwitches& switches = ArxData::current()->switches();
  const ArxSwitches saved = switches;
  kvtest::ScratchFolder folder{KvT::GetTmpFileNameEx(u"TarvoStartup")};
  {
    std::ofstream out(kvtest::FsPath(folder.file(u"ctl.ini")), std::ios::binary);
    out << R"("DynToolTipTime" 20)"
           "\r\n"
           R"("ShowToolBar" "N")"
           "\r\n";
  }
  Tarvo52::Data().m_showToolBars = 1;
  const std::wstring path = kvtest::FsPath(folder.file(u"ctl.ini")).wstring();
  Tarvo::InitTarvo(false, path.c_str(), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 1);
  EXPECT_EQ(switches.m_nDynToolTipTime, 50) << "the drawing library's switch, raised to its floor";
  EXPECT_EQ(Tarvo52::Data().m_showToolBars, 0) << "the control data's field";
  EXPECT_NE(Kv::kcedRegCmds()->lookupGlobalCmd(KvThreadTaskTable::kCommandName), nullptr)
      << "the control core's thread-task command is registered";
  Tarvo::UnInitTarvo();
  switches = saved;
  Tarvo52::Data().m_showToolBars = 1;
}

TEST_F(TarvoStartupTest, GdiplusStartedByStartUpIsStoppedByShutDown) {
  Tarvo::InitTarvo(true, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 1);
  const TarvoData& data = Tarvo52::Data();
#if defined(_WIN32)
  EXPECT_TRUE(data.m_gdiplusStarted);
  EXPECT_NE(data.m_gdiplusToken, 0u);
#else
  EXPECT_FALSE(data.m_gdiplusStarted) << "no GDI+ natively";
#endif
  Tarvo::UnInitTarvo();
  EXPECT_FALSE(data.m_gdiplusStarted);
  EXPECT_EQ(data.m_gdiplusToken, 0u);
}

TEST_F(TarvoStartupTest, ControlsAreFreedAtShutDownAndCannotBeMadeWithoutWindows) {
  Start();
  COcxDlgObjectAlloc* instances = Tarvo52::Data().m_instances;
  ASSERT_NE(instances, nullptr);
  instances->Alloc();
  instances->Alloc();
#if !defined(_WIN32)
  // Natively there is no window layer: creation fails and leaves nothing in the list.
  EXPECT_EQ(Tarvo::CreateTarvo(nullptr, CRect(0, 0, 10, 10), 0, nullptr, nullptr, 0, 0), nullptr);
#endif
  EXPECT_EQ(instances->GetCount(), 2);
  Tarvo::UnInitTarvo();
  EXPECT_EQ(instances->GetCount(), 0);
}

// --- The module list.

//! The test plug-ins' recorder (see tests/drawing/runtime/plugins/TestPlugin.cpp): each load message.
std::vector<std::string>* g_loads = nullptr;
std::int32_t RecordLoad(const char* module, std::int32_t message, void*, void*) {
  if (g_loads && message == 1) {
    g_loads->push_back(module);
  }
  return 0;
}

class KcadRxTest : public TarvoTestFixture {
 protected:
  void SetUp() override {
    TarvoTestFixture::SetUp();
    m_folder = Kv::GetAppPath() + u"\\" + CString(u"" KV_TARVO_TEST_FOLDER);
    TarvoModules::SetControlFolderForTests(m_folder);
    char hook[32];
    std::snprintf(hook, sizeof hook, "%llx",
                  static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(&RecordLoad)));
    setenvText("KVX_TEST_HOOK", hook);
    g_loads = &m_loads;
    // The plug-in loader is the drawing library's, which start-up brings up (no list is there yet).
    Start();
  }
  void TearDown() override {
    // No module is unloaded by the control core; the test unloads what it loaded.
    Kv::kcrxUnloadModule(u"RXONE", false);
    Kv::kcrxUnloadModule(u"RXTWO", false);
    g_loads = nullptr;
    setenvText("KVX_TEST_HOOK", "");
    std::filesystem::remove(ListPath());
    TarvoModules::SetControlFolderForTests(CString());
    Kv::setServerMode(false);
    TarvoTestFixture::TearDown();
  }
  std::filesystem::path ListPath() const {
    return std::filesystem::path(afx::ToNativePath(m_folder).ToUtf8().GetString()) / "KCAD.RX";
  }
  void WriteList(const std::string& text) const { std::ofstream(ListPath(), std::ios::binary) << text; }
  static void setenvText(const char* name, const char* value) {
#if defined(_WIN32)
    _putenv_s(name, value);
#else
    setenv(name, value, 1);
#endif
  }

  CString m_folder;
  std::vector<std::string> m_loads;
};

TEST_F(KcadRxTest, RowsLoadInFileOrderAndOnlyFromTheControlsFolder) {
  // RXELSEWHERE52.KVX exists only in a folder the kernel searches, and a row may not name a folder.
  const CString elsewhere = m_folder + u"\\ELSEWHERE";
  Kv::SetSearchPath(elsewhere);
  WriteList(
      "// modules of this control\r\n\r\n; a note\r\nRXTWO\r\n  RxOne\t\r\nRXELSEWHERE\r\n"
      "ELSEWHERE\\RXELSEWHERE\r\n..\\TARVOTEST\\RXONE\r\n");
  DebugCapture capture;
  LoadKcadRxModules();
  Kv::SetSearchPath(CString());

  EXPECT_EQ(m_loads, (std::vector<std::string>{"RXTWO52", "RXONE52"}));
  EXPECT_GE(LineOf(capture, u"加载 RXTWO模块成功"), 0);
  EXPECT_GE(LineOf(capture, u"加载 RxOne模块成功"), 0);
  EXPECT_GE(LineOf(capture, u"加载 RXELSEWHERE模块失败"), 0);
  EXPECT_GE(LineOf(capture, u"加载 ELSEWHERE\\RXELSEWHERE模块失败"), 0);
  EXPECT_LT(LineOf(capture, u"RXTWO"), LineOf(capture, u"RxOne"));
  EXPECT_EQ(capture.count(u"模块"), 5u) << "one line per row, none for comments and empty lines";
}

// The module list loads after the editor's listeners are added and before the grips join.
TEST_F(KcadRxTest, TheListLoadsBetweenTheEditorListenersAndTheGrips) {
  Tarvo::UnInitTarvo();
  std::vector<std::string> steps;
  RecordRegistrations(steps);
  WriteList("RXONE\r\n");
  DebugCapture capture;
  Start();
  const int module = LineOf(capture, u"加载 RXONE模块成功");
  ASSERT_GE(module, 0);
  EXPECT_LT(LineOf(capture, u"editor reactors"), module);
  EXPECT_GT(LineOf(capture, u"grip reactors"), module);
  EXPECT_EQ(m_loads, (std::vector<std::string>{"RXONE52"}));
  Tarvo::UnInitTarvo();  // while the recording lives
}

TEST_F(KcadRxTest, ServerModeAndAMissingListReadNothing) {
  WriteList("RXONE\r\n");
  Kv::setServerMode(true);
  DebugCapture capture;
  LoadKcadRxModules();
  EXPECT_EQ(capture.count(u"模块"), 0u);
  Kv::setServerMode(false);

  std::filesystem::remove(ListPath());
  LoadKcadRxModules();
  EXPECT_EQ(capture.count(u"模块"), 0u);
}

TEST(TarvoModuleNames, ARowNamesAModuleFileAndNothingElse) {
  struct Case {
    const XCHAR* row;
    bool accepted;
    const XCHAR* file;
  };
  const Case cases[] = {
      {u"KvEdit", true, u"KVEDIT52.KVX"},
      {u"my.kvx", true, u"MY.KVX"},
      {u" Tools ", true, u"TOOLS52.KVX"},
      {u"", false, u""},
      {u"..", false, u""},
      {u"a\\b", false, u""},
      {u"a/b", false, u""},
      {u"C:b.kvx", false, u""},
      {u"\\\\server\\x", false, u""},
  };
  for (const Case& c : cases) {
    CString file;
    EXPECT_EQ(TarvoModules::ModuleFileName(c.row, file), c.accepted) << CString(c.row).ToUtf8().GetString();
    EXPECT_EQ(file, CString(c.file));
  }
}

}  // namespace
