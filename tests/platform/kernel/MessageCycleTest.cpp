// Message cycles run on scripted input: how a drag-like cycle ends (click, Enter, Escape, right
// button, typed text, broken off), held messages, nested cycles, the routing order of registered
// interactive commands, temporary message commands, and a closing document breaking its cycles off.
// Under Windows the same scripts are also posted as real window messages and pumped from the queue.
#include "kernel/core/KvDisplay.h"
#include "kernel/core/KvDocBase.h"
#include "kernel/core/KvKernelKv.h"
#include "kernel/core/KvMessageCycle.h"
#include "kernel/core/KvMessageManager.h"
#include "kernel/core/KvSystemEventManager.h"
#include "kernel/testkit/KvScriptedInput.h"
#include "kernel/testkit/KvSpaceDataFixture.h"
#include "kernel/testkit/KvTestKernel.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#ifdef _WIN32
#  include "afx/win/afxwin.h"

#  include <windows.h>
#endif

namespace {

// Ends like an interactive drag: a left-button release picks the point (status 0), Enter ends with
// the status it is given, Escape cancels (-1). Moves are counted.
class ScriptJig : public KvCmdMessageCycle {
 public:
  using KvCmdMessageCycle::KvCmdMessageCycle;

  long OnViewMouseMove(unsigned, KcGePoint2d) override {
    ++moves;
    return 1;
  }
  long OnViewLButtonUp(unsigned, KcGePoint2d p) override {
    picked = p;
    SetExitStatus(0);
    m_nEndFlag = 1;
    return 1;
  }
  int OnEnter(int how) override {
    text = GetDoc()->GetCmdFace()->GetCmdText();
    SetExitStatus(how);
    return KvCmdMessageCycle::OnEnter(how);
  }
  int OnCancel() override {
    SetExitStatus(-1);
    return KvCmdMessageCycle::OnCancel();
  }
  int BeginMsgCyc() override {
    inputDuringCycle = GetDoc()->IsCommandInput();
    return 1;
  }

  int moves = 0;
  KcGePoint2d picked{-1, -1};
  CString text;
  bool inputDuringCycle = false;
};

// The caller's reading of a cycle's answer, as a drag does: broken off (0) is status -4.
int Drag(ScriptJig& jig) { return Kv::MessageCycleManager()->DoMessageCycle(&jig) == 0 ? -4 : jig.GetExitStatus(); }

// Holds mouse-button messages (as the control keeps teardown messages out of a running cycle) and
// records the cycle events.
class CycleSpy : public KvSystemEventReactor {
 public:
  void InMessageCycle(KvMessageCycle* c) override { events.push_back(c == nullptr ? "in?" : "in"); }
  void OutMessageCycle(KvMessageCycle* c) override { events.push_back(c == nullptr ? "out?" : "out"); }
  void SystemSuddenExitInMessageCycle() override { events.push_back("quit"); }
  int MessageCycleGetGetMessage(KvDocBase*, MSG& msg, bool& dispatch, bool& handled) override {
    ++seen;
    if (holdButtons && (msg.message == WM_LBUTTONDOWN || msg.message == WM_LBUTTONUP)) {
      dispatch = false;
      handled = true;
      held.push_back(msg.message);
      return 1;
    }
    return 0;
  }

  bool holdButtons = false;
  int seen = 0;
  std::vector<UINT> held;
  std::vector<std::string> events;
};

struct JigCase {
  const char* name;
  std::function<void(KvScriptedInput&)> script;
  int inputOption;
  int allowEsc;
  bool rButtonEnter;
  bool holdButtons;
  int status;
  KcGePoint2d picked;  // (-1,-1): nothing picked
  const char16_t* text;
  bool endsByItself;  // also safe to pump from a real queue (does not rely on the script running dry)
};

void BreakOff() { Kv::MessageCycleManager()->SetExitMessageCycleFlag(); }

const std::vector<JigCase>& Cases() {
  // clang-format off
  static const std::vector<JigCase> cases = {
      {"click", [](KvScriptedInput& s) { s.Move(10, 20).Move(30, 40).Click(50, 60).Enter(); }, 0, 1, true, false, 0,
       {50, 60}, u"", true},
      {"enter", [](KvScriptedInput& s) { s.Move(1, 1).Enter().Click(5, 5); }, 0, 1, true, false, 2, {-1, -1}, u"",
       true},
      {"escape", [](KvScriptedInput& s) { s.Esc().Enter(); }, 0, 1, true, false, -1, {-1, -1}, u"", true},
      {"broken off", [](KvScriptedInput& s) { s.Move(1, 1).Call(BreakOff).Click(5, 5); }, 0, 1, true, false, -4,
       {-1, -1}, u"", true},
      {"space is enter", [](KvScriptedInput& s) { s.Key(VK_SPACE); }, 0, 1, true, false, 2, {-1, -1}, u"", true},
      {"space is not enter with input option 1", [](KvScriptedInput& s) { s.Key(VK_SPACE).Call(BreakOff); }, 1, 1,
       true, false, -4, {-1, -1}, u"", true},
      {"escape kept while an input is edited", [](KvScriptedInput& s) { s.Esc().Call(BreakOff).Enter(); }, 0, 0,
       true, false, -4, {-1, -1}, u"", true},
      {"right button is enter", [](KvScriptedInput& s) { s.RClick(3, 3); }, 0, 1, true, false, 2, {-1, -1}, u"", true},
      {"right button ignored when switched off", [](KvScriptedInput& s) { s.RClick(3, 3).Esc(); }, 0, 1, false,
       false, -1, {-1, -1}, u"", true},
      {"typed text", [](KvScriptedInput& s) { s.Type(u"12,5"); }, 0, 1, true, false, 2, {-1, -1}, u"12,5", true},
      {"held click is not dispatched", [](KvScriptedInput& s) { s.Click(7, 8).Enter(); }, 0, 1, true, true, 2,
       {-1, -1}, u"", true},
      {"script runs dry", [](KvScriptedInput& s) { s.Move(1, 1); }, 0, 1, true, false, -4, {-1, -1}, u"", false},
  };
  // clang-format on
  return cases;
}

class MessageCycleTest : public KvTestKernel {
 protected:
  void SetUp() override {
    KvTestKernel::SetUp();
    Kv::SystemEventManager()->RegisterReactor(&m_spy);
  }
  void TearDown() override {
    Kv::SystemEventManager()->RemoveReactor(&m_spy);
    KvTestKernel::TearDown();
  }

  void Prepare(const JigCase& c, ScriptJig& jig) {
    jig.m_nInputOption = c.inputOption;
    Kv::MessageCycleManager()->SetAllowEscExit(c.allowEsc);
    Kv::SetMouseRButtonEnter(c.rButtonEnter);
    m_spy.holdButtons = c.holdButtons;
    Doc()->GetCmdFace()->SetCmdText(CString());
  }

  void Check(const JigCase& c, const ScriptJig& jig, int status) {
    EXPECT_EQ(status, c.status);
    EXPECT_DOUBLE_EQ(jig.picked.x, c.picked.x);
    EXPECT_DOUBLE_EQ(jig.picked.y, c.picked.y);
    EXPECT_EQ(jig.text, CString(c.text));
    EXPECT_TRUE(jig.inputDuringCycle);
    EXPECT_FALSE(Doc()->IsCommandInput());
    EXPECT_EQ(Kv::MessageCycleManager()->GetCycleDepth(), 0);
    EXPECT_EQ(m_spy.events, (std::vector<std::string>{"in", "out"}));
    if (c.holdButtons) {
      EXPECT_EQ(m_spy.held, (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONUP}));
    }
  }

  CycleSpy m_spy;
};

TEST_F(MessageCycleTest, ScriptedDragEndsAsItsInputSays) {
  for (const JigCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    m_spy = CycleSpy();
    ScriptJig jig(Doc());
    Prepare(c, jig);
    KvScriptedInput script(Doc());
    c.script(script);
    script.Install();
    const int status = Drag(jig);
    Check(c, jig, status);
    if (c.holdButtons) {
      // The reactor saw the button messages and the Enter key-down that ended the cycle; only the
      // key-down reached the document.
      EXPECT_EQ(m_spy.seen, 3);
      EXPECT_EQ(script.GetDispatchedCount(), 1u);
    }
  }
}

TEST_F(MessageCycleTest, MovesReachTheCycleAndStopAfterItEnds) {
  ScriptJig jig(Doc());
  KvScriptedInput script(Doc());
  script.Move(1, 1).Move(2, 2).Click(3, 3).Move(4, 4).Enter();
  script.Install();
  EXPECT_EQ(Drag(jig), 0);
  EXPECT_EQ(jig.moves, 2);
  // The cycle stopped right after the click: what follows is still unread.
  EXPECT_EQ(script.GetTakenCount(), 4u);
  EXPECT_TRUE(script.HasPendingInput());
  // The same cycle object runs again on the rest of the script.
  EXPECT_EQ(Drag(jig), 2);
  EXPECT_EQ(jig.moves, 3);
}

TEST_F(MessageCycleTest, ScriptPointsInDrawingUnitsLandOnTheirPixels) {
  // The fixture's view shows (0,0)-(100,100) in 800 x 600 pixels: 6 pixels a unit (the height
  // fits), the window's centre (50,50) at the client centre, y growing downward on the screen.
  struct Row {
    KcGePoint2d drawing;
    KcGePoint2d pixel;
  };
  const Row rows[] = {{{50, 50}, {400, 300}}, {{25, 75}, {250, 150}}, {{0, 0}, {100, 600}}};
  for (const Row& row : rows) {
    ScriptJig jig(Doc());
    KvScriptedInput script(Doc());
    script.MoveAt(row.drawing).ClickAt(row.drawing);
    script.Install();
    EXPECT_EQ(Drag(jig), 0);
    EXPECT_EQ(jig.moves, 1);
    EXPECT_DOUBLE_EQ(jig.picked.x, row.pixel.x);
    EXPECT_DOUBLE_EQ(jig.picked.y, row.pixel.y);
  }
}

// Takes the keys typed into the view while it edits.
class FakeDynInput : public IKvDynamicInput {
 public:
  bool SendKeyboardMsgToInputWindow(const MSG& msg) override {
    keys.push_back(static_cast<unsigned>(msg.wParam));
    return editing;
  }
  bool IsEnableEdit() override { return editing; }
  bool IsShow() override { return true; }
  void SetShow(bool) override {}
  bool editing = true;
  std::vector<unsigned> keys;
};

// A cycle that ends on any key reaching it from the view.
class KeyJig : public ScriptJig {
 public:
  using ScriptJig::ScriptJig;
  long OnViewMsg(MSG* msg) override {
    if (msg->message == WM_KEYDOWN) {
      SetExitStatus(static_cast<int>(msg->wParam));
      m_nEndFlag = 1;
      return 1;
    }
    return 0;
  }
};

TEST_F(MessageCycleTest, KeysTypedIntoTheViewGoToTheDynamicInputFirst) {
  FakeDynInput input;
  KvDynamicInputManager* dyn = Doc()->GetCmdFace()->GetDynamicInput();
  dyn->RegInput(&input);
  KeyJig jig(Doc());
  KvScriptedInput script(Doc());
  // Two view key-downs: the input takes the first; it stops editing, so the cycle gets the second.
  script.Call([&] {
    MSG key{};
    key.message = WM_KEYDOWN;
    key.wParam = '1';
    Doc()->GetMessageManager()->ViewMsg(&key);
    input.editing = false;
    key.wParam = '2';
    Doc()->GetMessageManager()->ViewMsg(&key);
  });
  script.Install();
  EXPECT_EQ(Drag(jig), '2');
  EXPECT_EQ(input.keys, (std::vector<unsigned>{'1', '2'}));
  dyn->UnRegInput(&input);
}

TEST_F(MessageCycleTest, NestedCycleEndsBeforeTheOuterGoesOn) {
  ScriptJig outer(Doc());
  ScriptJig inner(Doc());
  int innerResult = -1;
  KvMessageCycle* current = nullptr;
  KvScriptedInput script(Doc());
  script.Call([&] { innerResult = Kv::MessageCycleManager()->DoMessageCycle(&inner); })
      .Move(1, 1)
      .Call([&] {
        current = Kv::MessageCycleManager()->GetCurMessageCycle();
        BreakOff();
      })
      .Move(2, 2)
      .Enter();
  script.Install();
  EXPECT_EQ(Drag(outer), 2);
  EXPECT_EQ(innerResult, 0);  // broken off: only the innermost cycle
  EXPECT_EQ(current, &inner);
  EXPECT_EQ(inner.moves, 1);
  EXPECT_EQ(outer.moves, 1);
  EXPECT_EQ(m_spy.events, (std::vector<std::string>{"in", "in", "out", "out"}));
}

TEST_F(MessageCycleTest, CycleWithoutInputSourceIsBrokenOffNatively) {
#ifndef _WIN32
  ScriptJig jig(Doc());
  EXPECT_EQ(Kv::MessageCycleManager()->DoMessageCycle(&jig), 0);
  EXPECT_EQ(Kv::MessageCycleManager()->DoMessageCycle(nullptr), 0);
  EXPECT_EQ(m_spy.events, (std::vector<std::string>{"in", "out"}));
#endif
}

TEST_F(MessageCycleTest, ScriptedEventsStillToComeCountAsWaitingInput) {
#ifndef _WIN32
  // The display's interruptible point query stops early while the script has events left.
  KvSpaceDataFixture fill(Display());
  for (int k = 0; k < 2000; ++k) {
    fill.AddLineUnit(k + 1, {0, k * 1e-4}, {1, k * 1e-4});
  }
  auto found = [&] {
    std::unique_ptr<SpaceDataForGet> owned(
        KvDisplay::GetDataFromPointForFastExitWhenMessage(0.5, 0.1, Display(), 1.0, true));
    size_t count = 0;
    for (SpaceData::stuGraphUnit* u = owned ? owned->Data : nullptr; u; u = u->m_pNext) {
      ++count;
    }
    return count;
  };
  KvScriptedInput script(Doc());
  script.Move(1, 1);
  script.Install();
  EXPECT_LT(found(), 100u);
  MSG msg;
  ASSERT_TRUE(script.GetMessage(msg));
  EXPECT_EQ(found(), 2000u);
#endif
}

TEST_F(MessageCycleTest, InputStateFollowsTheInnermostCycle) {
  KvMessageCycleManager* manager = Kv::MessageCycleManager();
  EXPECT_EQ(manager->IsCanInput(), 1);
  KvTmpMessageCycle tmp;  // the active document's
  EXPECT_EQ(tmp.GetDoc(), Doc());
  EXPECT_EQ(tmp.GetFlag(), 0);
  int duringTmp = -1;
  bool commandInputDuringTmp = true;
  KvScriptedInput script(Doc());
  script.Call([&] {
    duringTmp = manager->IsCanInput();
    commandInputDuringTmp = Doc()->IsCommandInput();
  });
  script.Install();
  EXPECT_EQ(manager->DoMessageCycle(&tmp), 0);
  EXPECT_EQ(duringTmp, 0);
  EXPECT_FALSE(commandInputDuringTmp);
  EXPECT_EQ(KvCmdMessageCycle(Doc()).GetFlag(), 1);
}

TEST_F(MessageCycleTest, ClosingDocumentBreaksItsCyclesOff) {
  // FirstRelease from inside the cycle.
  {
    ScriptJig jig(Doc());
    KvScriptedInput script(Doc());
    script.Call([&] { Doc()->FirstRelease(); }).Enter();
    script.Install();
    EXPECT_EQ(Drag(jig), -4);
    EXPECT_TRUE(Doc()->IsReleasing());
  }
  // The document destroyed from inside the cycle: the rest of the script reaches nothing.
  ResetTestDocument(400, 300, 0, 0, 10, 10);
  ScriptJig jig(Doc());
  KvScriptedInput script(Doc());
  script.Call([&] { DropTestDocument(); }).Click(1, 1).Enter();
  script.Install();
  EXPECT_EQ(Kv::MessageCycleManager()->DoMessageCycle(&jig), 0);
  EXPECT_EQ(Kv::MessageCycleManager()->GetCycleDepth(), 0);
}

// --- Registered interactive commands.

std::vector<std::string> g_log;

class LogCmd : public IIntelliCmd {
 public:
  LogCmd(KvDocBase* doc, std::string name) : IIntelliCmd(doc), m_name(std::move(name)) {}
  long OnViewLButtonDown(unsigned, KcGePoint2d) override {
    g_log.push_back(m_name);
    if (onHear) {
      onHear();
    }
    return answer;
  }
  long OnCmdEditMsg(MSG*) override {
    g_log.push_back(m_name + " cmd");
    return 0;
  }
  long answer = 0;
  std::function<void()> onHear;

 private:
  std::string m_name;
};

class LogPorc : public IMessagePorc {
 public:
  explicit LogPorc(std::string name) : m_name(std::move(name)) {}
  long OnViewLButtonDown(unsigned, KcGePoint2d) override {
    g_log.push_back(m_name);
    return 1;
  }

 private:
  std::string m_name;
};

// The ten commands of a control document, registered in its order of calls: "M" on the message
// manager, "P" on its inner processor.
struct ToolSet {
  explicit ToolSet(KvDocBase* doc) {
    const char* names[] = {"filter", "monitor", "xgrip", "grip", "zoom", "pan", "lpan", "select", "window", "hotkey"};
    const bool onManager[] = {true, true, false, false, true, true, false, false, false, true};
    for (int i = 0; i < 10; ++i) {
      cmds.push_back(std::make_unique<LogCmd>(doc, std::string(names[i]) + (onManager[i] ? "/M" : "/P")));
      if (onManager[i]) {
        doc->GetMessageManager()->RegistIntelliCmd(cmds.back().get());
      } else {
        doc->GetMessageManager()->GetProcessor()->RegistIntelliCmd(cmds.back().get());
      }
    }
  }
  std::vector<std::unique_ptr<LogCmd>> cmds;
};

std::vector<std::string> Split(const std::string& text) {
  std::vector<std::string> out;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find(' ', start);
    if (end == std::string::npos) end = text.size();
    out.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return out;
}

class IntelliCmdTest : public KvTestKernel {
 protected:
  void SetUp() override {
    KvTestKernel::SetUp();
    m_doc = std::make_unique<KvDocBase>(new LogPorc("idle"), new LogPorc("running"), nullptr);
    g_log.clear();
  }
  void TearDown() override {
    m_doc.reset();
    KvTestKernel::TearDown();
  }
  long Click() {
    MSG msg{};
    msg.message = WM_LBUTTONDOWN;
    return m_doc->GetMessageManager()->ViewMsg(&msg);
  }
  std::unique_ptr<KvDocBase> m_doc;
};

TEST_F(IntelliCmdTest, ClickIsOfferedInRegistrationOrder) {
  ToolSet tools(m_doc.get());
  const std::string all = "filter/M monitor/M xgrip/P grip/P zoom/M pan/M lpan/P select/P window/P hotkey/M";
  const std::string managerOnly = "filter/M monitor/M zoom/M pan/M hotkey/M";
  struct Row {
    const char* state;
    std::string expected;
  };
  const Row rows[] = {{"idle", all + " idle"}, {"command running", managerOnly + " running"}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.state);
    g_log.clear();
    std::unique_ptr<KvCommandRunLock> lock;
    if (std::string(row.state) == "command running") {
      lock = std::make_unique<KvCommandRunLock>(m_doc.get());
    }
    EXPECT_EQ(Click(), 1);
    EXPECT_EQ(g_log, Split(row.expected));
  }
  // While a cycle of the document runs the idle processor's commands are left out too, after the cycle.
  g_log.clear();
  KvCmdMessageCycle cycle(m_doc.get());
  KvScriptedInput script(m_doc.get());
  script.Click(1, 1).Call(BreakOff);
  script.Install();
  Kv::MessageCycleManager()->DoMessageCycle(&cycle);
  EXPECT_EQ(g_log, Split(managerOnly + " idle"));
}

TEST_F(IntelliCmdTest, FirstNonZeroAnswerEndsRoutingAndRemovalsAreHonoured) {
  ToolSet tools(m_doc.get());
  tools.cmds[4]->answer = 5;  // the real-time zoom takes the click
  // The monitor unregisters the extended-grip tool while it answers.
  tools.cmds[1]->onHear = [&] { m_doc->GetMessageManager()->GetProcessor()->RemoveIntelliCmd(tools.cmds[2].get()); };
  EXPECT_EQ(Click(), 5);
  EXPECT_EQ(g_log, Split("filter/M monitor/M grip/P zoom/M"));
  // Command-line messages go to every registered command, then the strategy (which answers 0 here).
  g_log.clear();
  MSG key{};
  key.message = WM_KEYDOWN;
  key.wParam = 'A';
  EXPECT_EQ(m_doc->GetMessageManager()->CmdEditMsg(&key), 0);
  EXPECT_EQ(g_log.size(), 9u);
  EXPECT_EQ(g_log.front(), "filter/M cmd");
  EXPECT_EQ(g_log.back(), "hotkey/M cmd");
}

// --- Temporary message commands.

class TempCmd : public CTempMessageCommand {
 public:
  TempCmd(KvDocBase* doc, std::string name, bool exitOnClick = false)
      : CTempMessageCommand(doc), m_name(std::move(name)), m_exitOnClick(exitOnClick) {}
  ~TempCmd() override { g_log.push_back("~" + m_name); }
  void OnBeginCommand() override { g_log.push_back("begin " + m_name); }
  void OnEndCommand(bool forced) override { g_log.push_back("end " + m_name + (forced ? " forced" : "")); }
  long OnViewLButtonDown(unsigned, KcGePoint2d) override {
    g_log.push_back("click " + m_name);
    SetExitFlag(m_exitOnClick);
    return 1;
  }

 private:
  std::string m_name;
  bool m_exitOnClick;
};

TEST_F(IntelliCmdTest, TemporaryCommandRunsUntilItsExitFlagOrEscape) {
  CTempMessageCommandManager* temps = m_doc->GetTempMessageCommandManager();
  LogCmd filter(m_doc.get(), "filter");
  m_doc->GetMessageManager()->RegistIntelliCmd(&filter);

  temps->RunCmd(new TempCmd(m_doc.get(), "a"));
  temps->RunCmd(new TempCmd(m_doc.get(), "b", true));
  EXPECT_EQ(Click(), 1);  // b takes the click before the registered commands and ends itself
  EXPECT_EQ(temps->GetCurCmd(), nullptr);
  EXPECT_EQ(Click(), 1);  // now the registered command, then the strategy
  EXPECT_EQ(g_log, (std::vector<std::string>{"begin a", "end a", "~a", "begin b", "click b", "end b", "~b", "filter",
                                             "idle"}));

  g_log.clear();
  temps->RunCmd(new TempCmd(m_doc.get(), "c"));
  MSG esc{};
  esc.message = WM_KEYDOWN;
  esc.wParam = VK_ESCAPE;
  EXPECT_EQ(m_doc->GetMessageManager()->CmdEditMsg(&esc), 1);
  temps->EndCmd();  // nothing left to end
  EXPECT_EQ(g_log, (std::vector<std::string>{"begin c", "end c", "~c"}));

  g_log.clear();
  temps->RunCmd(new TempCmd(m_doc.get(), "d"));
  m_doc->FirstRelease();
  EXPECT_EQ(g_log, (std::vector<std::string>{"begin d", "end d forced", "~d"}));
  m_doc->GetMessageManager()->RemoveIntelliCmd(&filter);
}

#ifdef _WIN32

// --- The same scripts through a real Windows queue: the script is posted as window messages to a
// view window and a command-line window, and the cycle pumps with the kernel's own source.

KvScriptedInput* g_script = nullptr;
KvDocBase* g_doc = nullptr;

LRESULT CALLBACK ScriptWndProc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam) {
  const LONG_PTR commandLine = GetWindowLongPtrW(wnd, GWLP_USERDATA);
  if (g_script != nullptr && message >= WM_KEYFIRST) {
    MSG msg{wnd, message, wParam, lParam, 0, {0, 0}};
    g_script->DeliverTo(g_doc, msg, commandLine != 0);
    return 0;
  }
  return DefWindowProcW(wnd, message, wParam, lParam);
}

class QueuePumpTest : public MessageCycleTest {
 protected:
  void SetUp() override {
    MessageCycleTest::SetUp();
    WNDCLASSW cls{};
    cls.lpfnWndProc = ScriptWndProc;
    cls.hInstance = GetModuleHandleW(nullptr);
    cls.lpszClassName = L"KvScriptWnd";
    RegisterClassW(&cls);
    m_view = CreateWindowW(L"KvScriptWnd", L"view", 0, 0, 0, 100, 100, HWND_MESSAGE, nullptr, nullptr, nullptr);
    m_cmd = CreateWindowW(L"KvScriptWnd", L"cmd", 0, 0, 0, 100, 20, HWND_MESSAGE, nullptr, nullptr, nullptr);
    ASSERT_NE(m_view, nullptr);
    ASSERT_NE(m_cmd, nullptr);
    SetWindowLongPtrW(m_cmd, GWLP_USERDATA, 1);
  }
  void TearDown() override {
    Drain();
    g_script = nullptr;
    g_doc = nullptr;
    DestroyWindow(m_view);
    DestroyWindow(m_cmd);
    MessageCycleTest::TearDown();
  }
  void Drain() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    }
  }
  HWND m_view = nullptr;
  HWND m_cmd = nullptr;
};

TEST_F(QueuePumpTest, PostedScriptEndsTheCycleAsTheScriptedSourceDoes) {
  for (const JigCase& c : Cases()) {
    if (!c.endsByItself) {
      continue;
    }
    SCOPED_TRACE(c.name);
    Drain();
    m_spy = CycleSpy();
    ScriptJig jig(Doc());
    Prepare(c, jig);
    KvScriptedInput script(Doc());
    c.script(script);
    g_script = &script;
    g_doc = Doc();
    for (const MSG& msg : script.ToMessages(m_view, m_cmd)) {
      ASSERT_TRUE(PostMessageW(msg.hwnd, msg.message, msg.wParam, msg.lParam));
    }
    PostQuitMessage(0);  // a guard against hanging: reached only when the script fails to end the cycle
    const int status = Drag(jig);
    Check(c, jig, status);
  }
}

// A command-line window of the class layer: its PreTranslateMessage hands the keys to the document.
class CmdLineWnd : public CWnd {
 public:
  explicit CmdLineWnd(KvDocBase* doc) : m_pDoc(doc) {}
  BOOL PreTranslateMessage(MSG* msg) override {
    if (msg->message != WM_KEYDOWN) {
      return FALSE;
    }
    ++seen;
    // Enter and Escape are the document's; other keys go on to the window.
    if (msg->wParam != VK_RETURN && msg->wParam != VK_ESCAPE) {
      return FALSE;
    }
    m_pDoc->GetMessageManager()->CmdEditMsg(msg);
    return TRUE;
  }
  int seen = 0;

 private:
  KvDocBase* m_pDoc;
};

TEST_F(QueuePumpTest, PumpRunsThePreTranslateWalkOfTheClassLayerOnce) {
  CmdLineWnd cmdLine(Doc());
  ASSERT_TRUE(cmdLine.CreateEx(0, nullptr, u"cmd", WS_POPUP, 0, 0, 100, 20, nullptr, nullptr));
  // Also with the layer's hook for foreign loops installed, as the control installs it: the walk
  // must not run twice (the command line would take the Enter twice).
  for (bool hook : {false, true}) {
    SCOPED_TRACE(hook ? "hook installed" : "no hook");
    if (hook) {
      ASSERT_TRUE(AfxInstallPreTranslateHook());
    }
    cmdLine.seen = 0;
    ScriptJig jig(Doc());
    ASSERT_TRUE(PostMessageW(cmdLine.GetSafeHwnd(), WM_KEYDOWN, 'A', 1));
    ASSERT_TRUE(PostMessageW(cmdLine.GetSafeHwnd(), WM_KEYDOWN, VK_RETURN, 1));
    PostQuitMessage(0);  // comes only once the queue is empty: a cycle the Enter misses is broken off, not hung
    EXPECT_EQ(Drag(jig), 2);
    EXPECT_EQ(cmdLine.seen, 2);
    Drain();
  }
  AfxRemovePreTranslateHook();
  cmdLine.DestroyWindow();
}

TEST_F(QueuePumpTest, QuitBreaksTheCycleOffAndIsPostedAgain) {
  ScriptJig jig(Doc());
  PostQuitMessage(7);
  EXPECT_EQ(Kv::MessageCycleManager()->DoMessageCycle(&jig), 0);
  EXPECT_EQ(m_spy.events, (std::vector<std::string>{"in", "quit", "out"}));
  MSG msg;
  ASSERT_TRUE(PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
  EXPECT_EQ(msg.wParam, 7u);
}

#endif  // _WIN32

}  // namespace
