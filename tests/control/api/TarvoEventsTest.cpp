// The control's system events passed on to the host's reactors, the host's custom-event sink and
// command-id receiver, and the guard that keeps messages out of a running message cycle.
#include "control/api/CTarvoMessageCycleSafeProc.h"
#include "control/api/CTarvoSystemEventManager.h"
#include "control/api/TarvoEvents.h"
#include "tests/control/api/TarvoTestKit.h"

#include "drawing/document/KvResbuf.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class HostReactor : public CTarvoSystemEventReactor {
 public:
  HostReactor(std::vector<std::string>& log, std::string name, bool convert = true)
      : m_log(log), m_name(std::move(name)), m_convert(convert) {}
  void SystemInited() override { m_log.push_back(m_name + " Inited"); }
  void SystemDestroyed() override { m_log.push_back(m_name + " Destroyed"); }
  void OcxDlgCreateComplete(KcApDocument*) override { m_log.push_back(m_name + " Created"); }
  void OpenFileComplete(KcApDocument*) override { m_log.push_back(m_name + " Opened"); }
  bool askWhetherToConvertTz() override {
    m_log.push_back(m_name + " Ask");
    return m_convert;
  }

 private:
  std::vector<std::string>& m_log;
  std::string m_name;
  bool m_convert;
};

class HostSink : public ITarvoCustomEventBase {
 public:
  bool CallCustomEvent(COcxDlg* control, const wchar_t* eventName, KvResbuf* params, CString& result) override {
    lastControl = control;
    lastName = eventName;
    lastCount = params ? params->GetCount() : -1;
    result = u"answered";
    return true;
  }
  void Register() { InitCallCustomEvent(this); }
  static void Unregister() { InitCallCustomEvent(nullptr); }

  COcxDlg* lastControl = nullptr;
  std::wstring lastName;
  int lastCount = -2;
};

using TarvoEventsTest = TarvoTestFixture;

TEST_F(TarvoEventsTest, KernelEventsReachTheHostsReactorsInOrder) {
  std::vector<std::string> log;
  HostReactor a(log, "a"), b(log, "b");
  Tarvo::RegistSystemEventReactor(&a);
  Tarvo::RegistSystemEventReactor(&b);
  Tarvo::RegistSystemEventReactor(&a);  // stands once
  KvSystemEventManager* kernel = Kv::SystemEventManager();
  kernel->FireSystemInitedEvent();
  kernel->FireOcxDlgCreateComplete(Doc());
  kernel->FireOcxOpenDwgFile(Doc());
  Tarvo::UnRegistSystemEventReactor(&a);
  kernel->FireSystemDestroyed();
  Tarvo::UnRegistSystemEventReactor(&b);
  kernel->FireSystemInitedEvent();
  EXPECT_EQ(log, (std::vector<std::string>{"a Inited", "b Inited", "a Created", "b Created", "a Opened", "b Opened",
                                           "b Destroyed"}));
}

TEST_F(TarvoEventsTest, TheFirstReactorThatRefusesStopsTheTileQuestion) {
  std::vector<std::string> log;
  HostReactor yes(log, "yes"), no(log, "no", false), late(log, "late");
  EXPECT_TRUE(CTarvoSystemEventManager::Instance().AskWhetherToConvertTz()) << "no reactor: go ahead";
  Tarvo::RegistSystemEventReactor(&yes);
  Tarvo::RegistSystemEventReactor(&no);
  Tarvo::RegistSystemEventReactor(&late);
  EXPECT_FALSE(CTarvoSystemEventManager::Instance().AskWhetherToConvertTz());
  EXPECT_EQ(log, (std::vector<std::string>{"yes Ask", "no Ask"}));
  for (HostReactor* r : {&yes, &no, &late}) {
    Tarvo::UnRegistSystemEventReactor(r);
  }
}

TEST_F(TarvoEventsTest, CustomEventsNeedTheHostsSink) {
  CString result = u"untouched";
  EXPECT_FALSE(Tarvo::FireCustomEventToTarvoX(nullptr, L"Kv_UserTimer", nullptr, result));
  EXPECT_EQ(result, CString(u"untouched"));
  HostSink sink;
  sink.Register();
  KvResbuf params;
  params.AddDouble(1.5);
  EXPECT_TRUE(Tarvo::FireCustomEventToTarvoX(nullptr, L"Kv_UserTimerEx", &params, result));
  EXPECT_EQ(sink.lastName, std::wstring(L"Kv_UserTimerEx"));
  EXPECT_EQ(sink.lastCount, 1);
  EXPECT_EQ(result, CString(u"answered"));
  HostSink::Unregister();
  EXPECT_FALSE(Tarvo::FireCustomEventToTarvoX(nullptr, L"Kv_UserTimer", nullptr, result));
}

class Commands : public IKDrawCommandIdCall {
 public:
  int OnCommandId(int commandId, int value) override { return commandId * 10 + value; }
};

TEST_F(TarvoEventsTest, CommandIdsGoToTheRegisteredHostObjectWhileItLives) {
  {
    Commands commands;
    commands.Regist();
    ICallCommandId* callback = Tarvo52::Data().m_commandIdCallback;
    ASSERT_NE(callback, nullptr);
    EXPECT_EQ(callback->CallCommandId(7, 1), 71);
  }
  EXPECT_EQ(Tarvo52::Data().m_commandIdCallback, nullptr) << "a destroyed host object is no longer called";
}

class PaneReactor : public IKvObjectProperty {
 public:
  PaneReactor(std::vector<std::string>& log, std::string name, bool answer)
      : m_log(log), m_name(std::move(name)), m_answer(answer) {}
  int createWindow(CWnd*, COcxDlg*) override { return Note("create"); }
  int moveWindow(RECT, COcxDlg*) override { return Note("move"); }
  int updateWindow(COcxDlg*) override { return Note("update"); }

 private:
  int Note(const std::string& what) {
    m_log.push_back(m_name + " " + what);
    return m_answer ? 1 : 0;
  }
  std::vector<std::string>& m_log;
  std::string m_name;
  bool m_answer;
};

TEST_F(TarvoEventsTest, PropertyPaneReactorsAnswerInOrderUntilOneTakesIt) {
  std::vector<std::string> log;
  PaneReactor a(log, "a", false), b(log, "b", true), c(log, "c", true);
  CPropManagerReactorControl* reactors = Tarvo52::Data().m_propertyReactors;
  // These alone answer: what start-up registered (the property editor's object, on Windows) steps
  // aside meanwhile and comes back at the end.
  const std::vector<IKvObjectProperty*> loaded(reactors->Begin(), reactors->End());
  reactors->RemoveAll();
  for (PaneReactor* r : {&a, &b, &c}) {
    Tarvo::RegistPropertyEditReactor(r);
  }
  EXPECT_TRUE(reactors->FireCreateWindow(nullptr, nullptr));
  // Layout and refilling only while the pane is enabled.
  EXPECT_FALSE(reactors->FireMoveWindow(RECT{0, 0, 10, 10}, nullptr));
  EXPECT_FALSE(reactors->FireUpdateWindow(nullptr));
  Tarvo52::Data().m_propertyEditWindow = true;
  EXPECT_TRUE(reactors->FireUpdateWindow(nullptr));
  EXPECT_TRUE(reactors->FireMoveWindow(RECT{0, 0, 10, 10}, nullptr));
  Tarvo52::Data().m_propertyEditWindow = false;
  EXPECT_EQ(log, (std::vector<std::string>{"a create", "b create", "a update", "b update", "a move", "b move"}));
  reactors->RemoveAll();
  for (IKvObjectProperty* other : loaded) {
    reactors->RegisterReactor(other);
  }
}

// --- The message-cycle guard, on scripted windows: the control window 1 with its child 2, the
// command line 3, and the outside windows 10 (whose parent 11 lets clicks through) and 20.

HWND Wnd(std::uintptr_t n) { return reinterpret_cast<HWND>(n); }

class GuardTest : public TarvoTestFixture {
 protected:
  void SetUp() override {
    TarvoTestFixture::SetUp();
    CTarvoMessageCycleSafeProc::Windows windows;
    windows.controlWindow = [this](KvDocBase*) { return m_controlWindow; };
    windows.isInside = [](HWND control, HWND wnd) { return wnd == control || wnd == Wnd(2); };
    windows.parent = [](HWND wnd) { return wnd == Wnd(10) ? Wnd(11) : nullptr; };
    windows.send = [this](HWND wnd, UINT message) -> LRESULT {
      m_sent.push_back(wnd);
      return message == CTarvoMessageCycleSafeProc::kAskLetThrough && wnd == Wnd(11) ? 1 : 0;
    };
    windows.post = [this](const MSG& msg) { m_posted.push_back(msg); };
    windows.isAltDown = [this] { return m_altDown; };
    windows.isDynamicInputEditing = [this](KvDocBase*) { return m_dynamicEditing; };
    windows.commandLineWindow = [](KvDocBase*) { return Wnd(3); };
    m_previous = Guard().SetWindows(windows);
    Guard().InMessageCycle(nullptr);
  }
  void TearDown() override {
    Guard().InMessageCycle(nullptr);
    Guard().EndRunCommand(nullptr, nullptr, nullptr);
    Guard().SetWindows(m_previous);
    TarvoTestFixture::TearDown();
  }
  static CTarvoMessageCycleSafeProc& Guard() { return CTarvoMessageCycleSafeProc::Instance(); }
  //! Runs the message through the kernel's event list, as a message cycle does; true when held.
  bool Held(UINT message, HWND wnd, WPARAM wParam = 0) {
    m_msg = MSG{};
    m_msg.hwnd = wnd;
    m_msg.message = message;
    m_msg.wParam = wParam;
    bool dispatch = true;
    bool handled = false;
    const int answer = Kv::SystemEventManager()->FireMessageCycleGetGetMessage(Doc(), m_msg, dispatch, handled);
    EXPECT_EQ(answer != 0, !dispatch && handled);
    return answer != 0;
  }

  HWND m_controlWindow = Wnd(1);
  bool m_altDown = false;
  bool m_dynamicEditing = false;
  MSG m_msg{};
  std::vector<HWND> m_sent;
  std::vector<MSG> m_posted;
  CTarvoMessageCycleSafeProc::Windows m_previous;
};

TEST_F(GuardTest, MessagesThatWouldCloseOrStartSomethingAreHeld) {
  struct Case {
    UINT message;
    std::uintptr_t wnd;
    WPARAM wParam;
    bool held;
  };
  const Case cases[] = {
      {0x0010, 20, 0, true},     // WM_CLOSE of the host's main window
      {0x0111, 1, 0, true},      // WM_COMMAND, even to the control
      {0x0112, 20, 0, true},     // WM_SYSCOMMAND
      {61536, 20, 0, true},      // SC_CLOSE as a message
      {0x0201, 2, 0, false},     // a click inside the control
      {0x0201, 20, 0, true},     // a click outside, nobody lets it through
      {0x00A1, 10, 0, false},    // a non-client click whose parent lets it through
      {0x0100, 2, 0x41, false},  // a key inside the control
      {0x0200, 20, 0, false},    // a mouse move anywhere
      {0x000F, 20, 0, false},    // WM_PAINT
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Held(c.message, Wnd(c.wnd), c.wParam), c.held) << "message " << c.message << " to " << c.wnd;
  }
  EXPECT_EQ(m_sent, (std::vector<HWND>{Wnd(20), Wnd(10), Wnd(11)}));
}

TEST_F(GuardTest, KeysOutsideTheControlGoToTheCommandLineButAltF4IsHeld) {
  EXPECT_FALSE(Held(0x0100, Wnd(20), 0x41));
  EXPECT_EQ(m_msg.hwnd, Wnd(3));
  m_altDown = true;
  EXPECT_TRUE(Held(0x0100, Wnd(20), 0x73));
  m_altDown = false;
  m_dynamicEditing = true;
  EXPECT_FALSE(Held(0x0100, Wnd(20), 0x41));
  EXPECT_EQ(m_msg.hwnd, Wnd(20)) << "dynamic input takes the key where it is";
}

TEST_F(GuardTest, NothingIsHeldWhenExitIsNotGuardedOrTheMessageHasNoWindow) {
  Tarvo52::Data().m_disableExitProcess = true;
  EXPECT_FALSE(Held(0x0010, Wnd(20)));
  Tarvo52::Data().m_disableExitProcess = false;
  EXPECT_FALSE(Held(0x0010, nullptr));
  // A document whose control has no window holds everything that has one.
  m_controlWindow = nullptr;
  EXPECT_TRUE(Held(0x0200, Wnd(20)));
  // Without a window system (the native build's default) nothing is held.
  const CTarvoMessageCycleSafeProc::Windows scripted = Guard().SetWindows(CTarvoMessageCycleSafeProc::Windows());
  EXPECT_FALSE(Held(0x0010, Wnd(20)));
  Guard().SetWindows(scripted);
}

TEST_F(GuardTest, TheLastHeldMessageIsPostedAfterTheCycleOrItsCommand) {
  // A jig without a command: posted when the cycle ends, once.
  Held(0x0111, Wnd(20));
  Held(0x0010, Wnd(20));
  EXPECT_TRUE(m_posted.empty());
  Guard().OutMessageCycle(nullptr);
  ASSERT_EQ(m_posted.size(), 1u);
  EXPECT_EQ(m_posted[0].message, 0x0010u) << "only the last held message survives";
  Guard().OutMessageCycle(nullptr);
  EXPECT_EQ(m_posted.size(), 1u);

  // A jig of a command: held past the cycle's end until the command ends.
  m_posted.clear();
  Guard().StartRunCommand(Doc(), u"MOVE", nullptr);
  Guard().InMessageCycle(nullptr);
  Held(0x0010, Wnd(20));
  Guard().OutMessageCycle(nullptr);
  EXPECT_TRUE(m_posted.empty());
  Guard().EndRunCommand(Doc(), u"MOVE", nullptr);
  ASSERT_EQ(m_posted.size(), 1u);
  EXPECT_EQ(m_posted[0].hwnd, Wnd(20));
  EXPECT_FALSE(Guard().IsCommandRunning());

  // A new cycle forgets what an earlier one held.
  m_posted.clear();
  Held(0x0010, Wnd(20));
  Guard().InMessageCycle(nullptr);
  Guard().OutMessageCycle(nullptr);
  EXPECT_TRUE(m_posted.empty());
}

}  // namespace
