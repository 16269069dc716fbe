// The window parts of the control core under Windows: controls as child windows of the host, the
// flags asked of the host, real user timers, the message-cycle guard on real windows, the dialog
// base's caption and the password dialog of own-format drawings.
#include "control/api/COcxDlg.h"
#include "control/api/CTarvoMessageCycleSafeProc.h"
#include "control/api/KvControlKv.h"
#include "control/api/Tarvo.h"
#include "control/api/TarvoEvents.h"
#include "control/api/win/CTarvoDialog.h"
#include "tests/control/api/TarvoTestKit.h"

#include "drawing/document/KvResbuf.h"

#include "afx/test/win/UiFixture.h"
#include "afx/win/afxwin.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// A plain window that answers the flags question (message 3324) with 0x55.
LRESULT CALLBACK FlagsHostProc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // Every other message goes to the default procedure, including those sent during creation, so
  // CreateWindowExW succeeds on a window of this class.
  return message == 3324 ? 0x55 : ::DefWindowProcW(wnd, message, wParam, lParam);
}

// Two tests call this in one process. A repeated RegisterClassW fails, but the class from the
// first call is still there, so its result is ignored. The window is created without WS_VISIBLE
// and has no parent; the caller destroys it.
HWND MakeFlagsHost() {
  WNDCLASSW wc{};
  wc.lpfnWndProc = FlagsHostProc;
  wc.hInstance = ::GetModuleHandleW(nullptr);
  wc.lpszClassName = L"TarvoFlagsHost";
  ::RegisterClassW(&wc);
  return ::CreateWindowExW(0, L"TarvoFlagsHost", L"", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr, nullptr,
                           wc.hInstance, nullptr);
}

class TarvoWindowsTest : public TarvoTestFixture {
 protected:
  void SetUp() override {
    TarvoTestFixture::SetUp();
    Start();
  }
  // A member of the fixture, so its host window still exists while the base TearDown runs.
  afx::test::UiFixture m_ui;
};

TEST_F(TarvoWindowsTest, AControlIsAChildWindowOfTheHostUntilFreed) {
  COcxDlg* control = Tarvo::CreateTarvo(&m_ui.host(), CRect(10, 20, 110, 70), 0, L"bars.xml", nullptr, 7, 0);
  ASSERT_NE(control, nullptr);
  const HWND wnd = control->GetSafeHwnd();
  EXPECT_TRUE(::IsWindow(wnd));
  EXPECT_EQ(::GetParent(wnd), m_ui.host().GetSafeHwnd());
  // IsWindowVisible also looks at the ancestors: a child of a hidden host counts as not visible
  // whatever its own style. The check therefore only bites when the host itself is shown.
  EXPECT_TRUE(::IsWindowVisible(wnd) || !::IsWindowVisible(m_ui.host().GetSafeHwnd()));
  RECT rect{};
  ::GetWindowRect(wnd, &rect);
  // GetWindowRect answers in screen coordinates, so only the size is compared: 110 - 10 = 100 wide
  // and 70 - 20 = 50 high.
  EXPECT_EQ(rect.right - rect.left, 100);
  EXPECT_EQ(rect.bottom - rect.top, 50);
  EXPECT_EQ(control->m_toolBarFiles, CString(u"bars.xml"));
  EXPECT_EQ(control->GetValue(), 7);
  EXPECT_TRUE(Tarvo52::Data().m_instances->Contains(control));

  // The window handle was taken earlier because the control must not be touched after this call;
  // the checks that follow use only the handle and the instance list.
  EXPECT_EQ(Tarvo::FreeTarvoMem(control), 1);
  EXPECT_FALSE(::IsWindow(wnd));
  EXPECT_EQ(Tarvo52::Data().m_instances->GetCount(), 0);

  // No parent: no window, nothing left in the list.
  EXPECT_EQ(Tarvo::CreateTarvo(nullptr, CRect(0, 0, 10, 10), 0, nullptr, nullptr, 0, 0), nullptr);
  EXPECT_EQ(Tarvo52::Data().m_instances->GetCount(), 0);
}

TEST_F(TarvoWindowsTest, Flags3324AreAskedOfTheHost) {
  const HWND host = MakeFlagsHost();
  ASSERT_NE(host, nullptr);
  CWnd hostWnd;
  // The raw handle is put into the wrapper by hand so that it can serve as the panel's parent. It
  // is taken out again at the end, before the window is destroyed through the raw handle.
  hostWnd.m_hWnd = host;
  CWnd panel;
  ASSERT_TRUE(panel.CreateEx(0, AfxRegisterWndClass(0), u"", WS_CHILD, CRect(0, 0, 200, 100), &hostWnd, 1));
  // Passing 3324 as the flags makes the control ask instead of keeping the number: it ends up with
  // 0x55. The question passes over the panel, a plain child window, to the window above it.
  COcxDlg* control = Tarvo::CreateTarvo(&panel, CRect(0, 0, 50, 50), 3324, nullptr, nullptr, 0, 0);
  ASSERT_NE(control, nullptr);
  EXPECT_EQ(control->GetFlags(), 0x55u) << "the parent is no dialog: its parent answers";
  Tarvo::FreeTarvoMem(control);
  panel.DestroyWindow();
  hostWnd.m_hWnd = nullptr;
  ::DestroyWindow(host);
}

class TimerSink : public ITarvoCustomEventBase {
 public:
  // Tells the two timer events apart by name and parameter count: the numbered one carries one
  // long, the plain one an empty list. Anything else only updates lastControl, and true is
  // returned in each case.
  bool CallCustomEvent(COcxDlg* control, const wchar_t* eventName, KvResbuf* params, CString& /*result*/) override {
    lastControl = control;
    if (std::wstring(eventName) == L"Kv_UserTimerEx" && params && params->GetCount() == 1) {
      numbers.push_back(params->AtLong(0));
    } else if (std::wstring(eventName) == L"Kv_UserTimer" && params && params->GetCount() == 0) {
      ++plain;
    }
    return true;
  }
  // Hands out a bare pointer to this object, so Unregister has to run before the sink goes out of
  // scope.
  void Register() { InitCallCustomEvent(this); }
  static void Unregister() { InitCallCustomEvent(nullptr); }

  COcxDlg* lastControl = nullptr;
  std::vector<std::int32_t> numbers;
  int plain = 0;
};

TEST_F(TarvoWindowsTest, UserTimersReachTheHostWithTheirNumber) {
  COcxDlg* control = Tarvo::CreateTarvo(&m_ui.host(), CRect(0, 0, 50, 50), 0, nullptr, nullptr, 0, 0);
  ASSERT_NE(control, nullptr);
  TimerSink sink;
  sink.Register();
  // The two calls pin the upper bound of the number: 1000 is refused and 999 is accepted.
  EXPECT_FALSE(Kv::StartUserTimerEx(control, 10, 1000));
  ASSERT_TRUE(Kv::StartUserTimerEx(control, 10, 999));
  // Timer messages arrive only while this thread takes messages from its queue, so the wait has to
  // pump.
  EXPECT_TRUE(m_ui.pumpUntil([&] { return !sink.numbers.empty(); }, 3000));
  ASSERT_FALSE(sink.numbers.empty());
  EXPECT_EQ(sink.numbers.front(), 999) << "the number, not the window timer 25323";
  EXPECT_EQ(sink.lastControl, control);
  EXPECT_TRUE(Kv::StopUserTimerEx(control, 999));
  // KillTimer fails for a timer that does not exist, so a false answer shows that the stop call
  // had already removed it. Number 999 runs as window timer 25323; the plain timer further down is
  // 24323.
  EXPECT_FALSE(::KillTimer(control->GetSafeHwnd(), 25323)) << "already killed";

  Kv::StartUserTimer(control, 10);
  EXPECT_TRUE(m_ui.pumpUntil([&] { return sink.plain > 0; }, 3000));
  Kv::StopUserTimer(control);
  EXPECT_FALSE(::KillTimer(control->GetSafeHwnd(), 24323));
  TimerSink::Unregister();
  Tarvo::FreeTarvoMem(control);
}

TEST_F(TarvoWindowsTest, ClosingTheHostDuringAPromptIsPostedAfterIt) {
  COcxDlg* control = Tarvo::CreateTarvo(&m_ui.host(), CRect(0, 0, 50, 50), 0, nullptr, nullptr, 0, 0);
  ASSERT_NE(control, nullptr);
  // The messages below are fired for this same document, which ties them to the control.
  control->SetDocument(Doc());
  const HWND host = MakeFlagsHost();
  CTarvoMessageCycleSafeProc& guard = CTarvoMessageCycleSafeProc::Instance();
  KvSystemEventManager* events = Kv::SystemEventManager();

  events->FireInMessageCycle(nullptr);
  // This message is built by hand and never put in the queue. A WM_CLOSE found there later can
  // therefore only have been posted by the code under test.
  MSG close{};
  close.hwnd = host;
  close.message = WM_CLOSE;
  bool dispatch = true;
  bool handled = false;
  // A non-zero answer together with dispatch turned to false means that the message was taken and
  // must not be dispatched now.
  EXPECT_NE(events->FireMessageCycleGetGetMessage(Doc(), close, dispatch, handled), 0);
  EXPECT_FALSE(dispatch);
  // A click inside the control passes.
  MSG click{};
  click.hwnd = control->GetSafeHwnd();
  click.message = WM_LBUTTONDOWN;
  // Set back to true because the close message turned it off. The click must answer 0, and the
  // close held earlier has to survive it.
  dispatch = true;
  EXPECT_EQ(events->FireMessageCycleGetGetMessage(Doc(), click, dispatch, handled), 0);
  EXPECT_TRUE(guard.HasHeldMessage());

  MSG posted{};
  // Still inside the cycle, so nothing may be queued yet. PM_NOREMOVE only looks; the later peek,
  // after the cycle has ended, takes the message out.
  EXPECT_FALSE(::PeekMessageW(&posted, host, WM_CLOSE, WM_CLOSE, PM_NOREMOVE));
  events->FireOutMessageCycle(nullptr);
  EXPECT_TRUE(::PeekMessageW(&posted, host, WM_CLOSE, WM_CLOSE, PM_REMOVE));
  EXPECT_FALSE(guard.HasHeldMessage());

  ::DestroyWindow(host);
  Tarvo::FreeTarvoMem(control);
}

// Answers the first message box captioned `caption` with IDYES from another thread; what it saw is
// kept for the test.
class MessageBoxAnswerer {
 public:
  // The thread starts in the constructor because the box blocks the calling thread until it is
  // answered; the answerer must exist before the box is opened. The caption is kept as a pointer,
  // so its text must outlive the thread.
  explicit MessageBoxAnswerer(const wchar_t* caption) : m_caption(caption) {
    m_thread = ::CreateThread(nullptr, 0, &MessageBoxAnswerer::Run, this, 0, nullptr);
  }
  ~MessageBoxAnswerer() {
    ::WaitForSingleObject(m_thread, 5000);
    ::CloseHandle(m_thread);
  }
  MessageBoxAnswerer(const MessageBoxAnswerer&) = delete;
  MessageBoxAnswerer& operator=(const MessageBoxAnswerer&) = delete;

  HWND owner = nullptr;
  bool found = false;

 private:
  static DWORD WINAPI Run(LPVOID self) {
    auto* me = static_cast<MessageBoxAnswerer*>(self);
    // Up to 500 tries with 10 ms between them, about five seconds, so the thread ends even if no
    // box appears.
    for (int i = 0; i < 500 && !me->found; ++i) {
      if (const HWND box = ::FindWindowW(L"#32770", me->m_caption)) {
        // The owner and the found flag are written before the answer is posted. Once the box has
        // closed and the caller goes on, both are already set.
        me->owner = ::GetWindow(box, GW_OWNER);
        me->found = true;
        ::PostMessageW(box, WM_COMMAND, IDYES, 0);
      } else {
        ::Sleep(10);
      }
    }
    return 0;
  }
  const wchar_t* m_caption;
  HANDLE m_thread = nullptr;
};

TEST_F(TarvoWindowsTest, TheMessageBoxBelongsToTheActiveControlAndNamesTheBuild) {
  Kv::SetBulidName(u"TarvoBoxTest");
  COcxDlg* control = Tarvo::CreateTarvo(&m_ui.host(), CRect(0, 0, 50, 50), 0, nullptr, nullptr, 0, 0);
  ASSERT_NE(control, nullptr);
  control->SetDocument(Doc());
  Kv::SetActiveDoc(Doc());
  int answer = 0;
  {
    MessageBoxAnswerer answerer(L"TarvoBoxTest");
    answer = Kv::KvMessageBox(u"Save the drawing?", MB_YESNO, nullptr);
    EXPECT_TRUE(answerer.found);
    // A child window owns a box through its top-level window.
    EXPECT_EQ(answerer.owner, ::GetAncestor(control->GetSafeHwnd(), GA_ROOT));
  }
  EXPECT_EQ(answer, IDYES);
  Tarvo::FreeTarvoMem(control);
}

TEST_F(TarvoWindowsTest, DialogsCarryTheBuildNameInTheirCaption) {
  Kv::SetBulidName(u"Tarvo");
  for (const bool titled : {true, false}) {
    // A dialog template in memory: the header, then menu, class and title as 16-bit words. It must
    // start on a 4-byte boundary, and the zeroed buffer leaves the control count at 0.
    alignas(4) WORD buffer[64] = {};
    auto* t = reinterpret_cast<DLGTEMPLATE*>(buffer);
    t->style = WS_POPUP | WS_CAPTION;
    t->cx = 100;
    t->cy = 40;
    WORD* p = reinterpret_cast<WORD*>(t + 1);
    *p++ = 0;  // no menu
    *p++ = 0;  // default class
    if (titled) {
      // The loop runs over the whole literal including its closing zero, seven words for "Layers",
      // so the title needs no separate terminator.
      for (const char16_t c : u"Layers") {
        *p++ = c;
      }
    } else {
      *p++ = 0;
    }
    CTarvoDialog dialog;
    ASSERT_TRUE(dialog.CreateIndirect(t, &m_ui.host()));
    CString caption;
    dialog.GetWindowText(caption);
    // The brackets appear only around a title: without one the caption is the build name alone.
    EXPECT_EQ(caption, CString(titled ? u"Tarvo-[Layers]" : u"Tarvo"));
    dialog.DestroyWindow();
  }
}

// Answers the password dialog from another thread: types `typed` into its field (when given) and
// presses `button`; what the dialog showed is kept for the test.
class PasswordDialogAnswerer {
 public:
  // The thread runs from here on, so the object has to be made before the modal dialog is shown. A
  // null `typed` leaves the field untouched.
  PasswordDialogAnswerer(const wchar_t* typed, int button) : m_typed(typed), m_button(button) {
    m_thread = ::CreateThread(nullptr, 0, &PasswordDialogAnswerer::Run, this, 0, nullptr);
  }
  ~PasswordDialogAnswerer() {
    ::WaitForSingleObject(m_thread, 5000);
    ::CloseHandle(m_thread);
  }
  PasswordDialogAnswerer(const PasswordDialogAnswerer&) = delete;
  PasswordDialogAnswerer& operator=(const PasswordDialogAnswerer&) = delete;

  bool found = false;
  bool masked = false;
  std::wstring label;

 private:
  static DWORD WINAPI Run(LPVOID self) {
    auto* me = static_cast<PasswordDialogAnswerer*>(self);
    for (int i = 0; i < 500 && !me->found; ++i) {
      // The caption is there before the dialog's controls are: it is answered once it is shown.
      const HWND box = ::FindWindowW(L"#32770", L"输入KVG文件密码");
      if (box == nullptr || !::IsWindowVisible(box) || ::GetDlgItem(box, 4033) == nullptr) {
        ::Sleep(10);
        // A dialog that is not ready yet costs one of the 500 tries, as does a missing one.
        continue;
      }
      me->found = true;
      const HWND field = ::GetDlgItem(box, 4033);
      // Style and label are read before the button is pressed, while the dialog is sure to exist.
      me->masked = field != nullptr && (::GetWindowLongW(field, GWL_STYLE) & ES_PASSWORD) != 0;
      wchar_t text[64] = {};
      ::GetWindowTextW(::GetWindow(box, GW_CHILD), text, 64);
      me->label = text;
      // Setting the text returns only after the field has it, while the button press is merely
      // posted. The text is therefore in place when the dialog handles the button, and this thread
      // does not wait for it to close.
      if (me->m_typed != nullptr) {
        ::SetDlgItemTextW(box, 4033, me->m_typed);
      }
      ::PostMessageW(box, WM_COMMAND, static_cast<WPARAM>(me->m_button), 0);
    }
    return 0;
  }
  const wchar_t* m_typed;
  int m_button;
  HANDLE m_thread = nullptr;
};

// The password dialog is a plain dialog: with a build name set its caption is still its own (the
// answerer finds it by that caption alone).
TEST_F(TarvoWindowsTest, ThePasswordDialogGivesWhatWasTypedOnlyOnOk) {
  Kv::SetBulidName(u"TarvoPw");
  // A known starting value, so that an unchanged string can be told from one that was emptied or
  // overwritten.
  CString password(u"before");
  {
    // Text is typed here as well, so the check after Cancel shows that it was dropped. Each
    // answerer serves one dialog, and the braces make its destructor wait for the thread before
    // the next one starts.
    PasswordDialogAnswerer answerer(L"s3cret", IDCANCEL);
    EXPECT_FALSE(Tarvo::ShowPasswordDialog(password));
    EXPECT_TRUE(answerer.found);
  }
  EXPECT_EQ(password, CString(u"before")) << "Cancel leaves the text";
  {
    PasswordDialogAnswerer answerer(L"s3cret", IDOK);
    EXPECT_TRUE(Tarvo::ShowPasswordDialog(password));
    EXPECT_TRUE(answerer.found);
    EXPECT_TRUE(answerer.masked) << "the field hides what is typed";
    EXPECT_EQ(answerer.label, L"打开密码：");
  }
  EXPECT_EQ(password, CString(u"s3cret"));
}

}  // namespace
