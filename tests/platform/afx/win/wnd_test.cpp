// Windows and routing under Wine with real windows: message-map chaining, reflection order,
// subclassing, the pre-translate walk (own and foreign loops), update UI through descendants and the
// idle pass, RepositionBars, timers, the creation hook and tooltip plumbing.
#include "afx/win/afxgdi.h"
#include "afx/win/afxwin.h"

#include "afx/core/afxexcept.h"

#include "afx/test/DebugCapture.h"
#include "afx/test/win/UiFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Every handler below writes through this pointer. It is set only while a LogScope lives, so
// messages that arrive outside one, such as those of the fixture's teardown, leave no trace.
std::vector<std::string>* g_log = nullptr;
void Log(const std::string& s) {
  if (g_log) g_log->push_back(s);
}

// Scopes must not overlap, because the destructor sets the pointer to null and does not restore an
// earlier one. Tests declare the scope before their windows, so it outlives them and a handler run
// by a window's destruction still has a valid vector.
struct LogScope {
  std::vector<std::string> lines;
  LogScope() { g_log = &lines; }
  ~LogScope() { g_log = nullptr; }
};

// The number is assigned by the system at run time, so the map has to name this variable through
// ON_REGISTERED_MESSAGE and cannot use a constant.
UINT g_registered = ::RegisterWindowMessageW(L"KvAfxTestRegistered");

// --- Chaining: the derived map first, then the base's.
class CBaseWnd : public CWnd {
 public:
  // The width comes from the low word of lParam and the height from the high word: MAKELPARAM(30,
  // 20) with SIZE_RESTORED (0) logs "base size 0 30x20".
  afx_msg void OnSize(UINT type, int cx, int cy) {
    Log("base size " + std::to_string(type) + " " + std::to_string(cx) + "x" + std::to_string(cy));
  }
  afx_msg void OnBaseCommand() { Log("base 100"); }
  // Must never run for a CDerivedWnd, whose own map also has 101. A "base 101" line in the log
  // would mean that the search did not start at the most derived map.
  afx_msg void OnShadowed() { Log("base 101"); }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CBaseWnd, CWnd)
ON_WM_SIZE()
ON_COMMAND(100, OnBaseCommand)
ON_COMMAND(101, OnShadowed)
END_MESSAGE_MAP()

class CDerivedWnd : public CBaseWnd {
 public:
  afx_msg void OnDerived() { Log("derived 101"); }
  // The return value has to travel back through the window procedure, so SendMessage yields 42 to
  // the caller.
  afx_msg LRESULT OnUser(WPARAM w, LPARAM) {
    Log("user " + std::to_string(w));
    return 42;
  }
  afx_msg LRESULT OnRegistered(WPARAM, LPARAM) {
    Log("registered");
    return 7;
  }
  // Both ids log, but only 110 returns TRUE. FALSE for 111 means not handled, so routing goes on,
  // finds nothing else, and SendMessage gives 0.
  afx_msg BOOL OnCommandEx(UINT id) {
    Log("ex " + std::to_string(id));
    return id == 110;
  }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CDerivedWnd, CBaseWnd)
ON_COMMAND(101, OnDerived)
ON_MESSAGE(WM_USER + 1, OnUser)
ON_REGISTERED_MESSAGE(g_registered, OnRegistered)
ON_COMMAND_EX(110, OnCommandEx)
ON_COMMAND_EX(111, OnCommandEx)
END_MESSAGE_MAP()

TEST(WndRouting, DerivedMapFirstThenBaseThenDefault) {
  afx::test::UiFixture ui;
  LogScope log;
  CDerivedWnd w;
  ASSERT_TRUE(w.Create(nullptr, u"w", WS_VISIBLE, CRect(0, 0, 50, 50), &ui.host(), 1));
  // Creating the window already sends WM_SIZE, which the base handler logs. Clearing here leaves
  // only the messages sent below.
  log.lines.clear();
  w.SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(30, 20));
  // The high word of wParam and the whole of lParam are zero, which marks a menu command and not a
  // control's notification.
  w.SendMessage(WM_COMMAND, 100);
  w.SendMessage(WM_COMMAND, 101);
  EXPECT_EQ(w.SendMessage(WM_USER + 1, 5), 42);
  EXPECT_EQ(w.SendMessage(g_registered), 7);
  EXPECT_EQ(w.SendMessage(WM_COMMAND, 102), 0);  // no handler: default processing
  EXPECT_EQ(w.SendMessage(WM_COMMAND, 110), 1);  // the _EX handler took it
  EXPECT_EQ(w.SendMessage(WM_COMMAND, 111), 0);  // the _EX handler declined
  EXPECT_EQ(log.lines, (std::vector<std::string>{"base size 0 30x20", "base 100", "derived 101", "user 5", "registered",
                                                 "ex 110", "ex 111"}));
  EXPECT_EQ(&w, CWnd::FromHandlePermanent(w.m_hWnd));
  EXPECT_TRUE(w.DestroyWindow());
  EXPECT_EQ(w.m_hWnd, nullptr);
}

// --- A class template's map chains to its parameter's.
template <class TBase>
class CLoggingBase : public TBase {
 public:
  afx_msg void OnTemplateCommand() { Log("template 120"); }
  DECLARE_MESSAGE_MAP()
};
// The second argument names the template parameter and the third the class whose map is searched
// next. With CDerivedWnd as TBase the search has three steps: 120 is found here, 101 in
// CDerivedWnd and 100 in CBaseWnd.
BEGIN_TEMPLATE_MESSAGE_MAP(CLoggingBase, TBase, TBase)
ON_COMMAND(120, OnTemplateCommand)
END_MESSAGE_MAP()

TEST(WndRouting, TemplateMapChainsToItsParameter) {
  afx::test::UiFixture ui;
  LogScope log;
  CLoggingBase<CDerivedWnd> w;
  ASSERT_TRUE(w.Create(nullptr, u"t", 0, CRect(0, 0, 10, 10), &ui.host(), 6));
  log.lines.clear();
  w.SendMessage(WM_COMMAND, 120);
  w.SendMessage(WM_COMMAND, 101);
  w.SendMessage(WM_COMMAND, 100);
  EXPECT_EQ(log.lines, (std::vector<std::string>{"template 120", "derived 101", "base 100"}));
}

// --- Reflection: a control's own reflect entry takes its notification before the parent sees it.
class CReflectCombo : public CWnd {
 public:
  afx_msg void OnSelChange() { Log("control selchange"); }
  afx_msg BOOL OnEditChange() {
    Log("control editchange");
    return FALSE;
  }  // declines: the parent also gets it
  // The value stored in result becomes the return value of the parent's WM_NOTIFY. The parent's
  // handler stores 3 where this one stores 9, so the number tells who answered.
  afx_msg void OnReflectNotify(NMHDR* nm, LRESULT* result) {
    Log("control notify " + std::to_string(nm->idFrom));
    *result = 9;
  }
  // The parent's WM_CTLCOLOR message returns this brush's handle, so comparing handles shows which
  // object chose it. The type is the message's offset from WM_CTLCOLORMSGBOX: 1 for an edit, 6 for
  // a static.
  afx_msg HBRUSH CtlColor(CDC*, UINT type) {
    Log("control ctlcolor " + std::to_string(type));
    return m_brush;
  }
  // Reached through a plain ON_MESSAGE entry, since a reflected message is the original number
  // plus WM_REFLECT_BASE. The parameters pass through unchanged, so lParam still points to the
  // sender's DRAWITEMSTRUCT.
  afx_msg LRESULT OnReflectedDraw(WPARAM, LPARAM lp) {
    Log("control drawitem " + std::to_string(reinterpret_cast<DRAWITEMSTRUCT*>(lp)->itemID));
    return TRUE;
  }
  // A member and not a local in the handler, because the handle must stay valid after CtlColor has
  // returned it.
  CBrush m_brush{RGB(1, 2, 3)};
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CReflectCombo, CWnd)
ON_WM_CTLCOLOR_REFLECT()
ON_MESSAGE(WM_REFLECT_BASE + WM_DRAWITEM, OnReflectedDraw)
ON_CONTROL_REFLECT(CBN_SELCHANGE, OnSelChange)
ON_CONTROL_REFLECT_EX(CBN_EDITCHANGE, OnEditChange)
ON_NOTIFY_REFLECT(NM_CLICK, OnReflectNotify)
END_MESSAGE_MAP()

class CComboParent : public CWnd {
 public:
  afx_msg void OnSelChange() { Log("parent selchange"); }
  afx_msg void OnDropDown() { Log("parent dropdown"); }
  afx_msg void OnEditChange() { Log("parent editchange"); }
  afx_msg void OnParentNotify(NMHDR*, LRESULT* result) {
    Log("parent notify");
    *result = 3;
  }
  afx_msg HBRUSH OnCtlColor(CDC*, CWnd*, UINT type) {
    Log("parent ctlcolor " + std::to_string(type));
    return m_brush;
  }
  CBrush m_brush{RGB(4, 5, 6)};
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CComboParent, CWnd)
ON_WM_CTLCOLOR()
ON_CBN_SELCHANGE(200, OnSelChange)
ON_CBN_DROPDOWN(200, OnDropDown)
ON_CONTROL(CBN_EDITCHANGE, 200, OnEditChange)
ON_NOTIFY(NM_CLICK, 200, OnParentNotify)
ON_NOTIFY(NM_CLICK, 201, OnParentNotify)
END_MESSAGE_MAP()

TEST(WndRouting, ControlReflectEntriesComeBeforeTheParent) {
  afx::test::UiFixture ui;
  LogScope log;
  CComboParent parent;
  ASSERT_TRUE(parent.Create(nullptr, u"p", WS_VISIBLE, CRect(0, 0, 200, 200), &ui.host(), 2));
  // For a child window the menu argument carries the control id, 200 here, which the parent's map
  // entries match.
  HWND combo = ::CreateWindowExW(0, L"COMBOBOX", L"", WS_CHILD | WS_VISIBLE | CBS_DROPDOWN, 0, 0, 100, 100,
                                 parent.m_hWnd, reinterpret_cast<HMENU>(200), nullptr, nullptr);
  // This one is never attached to a C++ object, so there is nothing to reflect to and its messages
  // must go to the parent's handlers.
  HWND plain = ::CreateWindowExW(0, L"STATIC", L"", WS_CHILD, 0, 0, 10, 10, parent.m_hWnd, reinterpret_cast<HMENU>(201),
                                 nullptr, nullptr);
  CReflectCombo control;
  ASSERT_TRUE(control.SubclassWindow(combo));
  log.lines.clear();
  // Sent to the parent in the form a real combo box uses: notification code in the high word, id
  // in the low word, control handle in lParam. Reflection finds the C++ object by that handle.
  parent.SendMessage(WM_COMMAND, MAKEWPARAM(200, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo));
  parent.SendMessage(WM_COMMAND, MAKEWPARAM(200, CBN_DROPDOWN), reinterpret_cast<LPARAM>(combo));
  parent.SendMessage(WM_COMMAND, MAKEWPARAM(200, CBN_EDITCHANGE), reinterpret_cast<LPARAM>(combo));
  NMHDR nm{combo, 200, static_cast<UINT>(NM_CLICK)};
  EXPECT_EQ(parent.SendMessage(WM_NOTIFY, 200, reinterpret_cast<LPARAM>(&nm)), 9);
  NMHDR nmPlain{plain, 201, static_cast<UINT>(NM_CLICK)};  // no permanent object: straight to the parent
  EXPECT_EQ(parent.SendMessage(WM_NOTIFY, 201, reinterpret_cast<LPARAM>(&nmPlain)), 3);
  // The colour handlers receive the context in wParam as a CDC, so a real one is borrowed and
  // released after both messages.
  HDC hdc = ::GetDC(parent.m_hWnd);
  EXPECT_EQ(parent.SendMessage(WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(hdc), reinterpret_cast<LPARAM>(combo)),
            reinterpret_cast<LRESULT>(control.m_brush.m_hObject));
  EXPECT_EQ(parent.SendMessage(WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(hdc), reinterpret_cast<LPARAM>(plain)),
            reinterpret_cast<LRESULT>(parent.m_brush.m_hObject));
  ::ReleaseDC(parent.m_hWnd, hdc);
  DRAWITEMSTRUCT dis{};
  dis.CtlType = ODT_COMBOBOX;
  dis.CtlID = 200;
  dis.itemID = 4;
  dis.hwndItem = combo;
  EXPECT_EQ(parent.SendMessage(WM_DRAWITEM, 200, reinterpret_cast<LPARAM>(&dis)), TRUE);
  EXPECT_EQ(log.lines, (std::vector<std::string>{"control selchange", "parent dropdown", "control editchange",
                                                 "parent editchange", "control notify 200", "parent notify",
                                                 "control ctlcolor 1", "parent ctlcolor 6", "control drawitem 4"}));
  // Detaching gives the handle back without destroying the window. The combo box stays a child of
  // the parent and goes with it.
  EXPECT_EQ(control.UnsubclassWindow(), combo);
  EXPECT_EQ(CWnd::FromHandlePermanent(combo), nullptr);
}

// --- Subclassing an existing window keeps its own behaviour as the default.
class CCharSpy : public CWnd {
 public:
  afx_msg void OnChar(UINT ch, UINT, UINT) {
    Log(std::string("char ") + static_cast<char>(ch));
    // Default() passes the message being handled on to the edit's original procedure, which
    // inserts the character. Without that call the edit never sees it, so typing "axb" leaves
    // "ab".
    if (ch != 'x') Default();  // 'x' is swallowed
  }
  // Called from within SubclassWindow, hence the first line of the log, ahead of any character.
  void PreSubclassWindow() override { Log("presubclass"); }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CCharSpy, CWnd)
ON_WM_CHAR()
END_MESSAGE_MAP()

TEST(WndRouting, SubclassedEditKeepsItsProcedureAsDefault) {
  afx::test::UiFixture ui;
  LogScope log;
  HWND edit = ::CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE, 0, 0, 100, 20, ui.host().m_hWnd,
                                reinterpret_cast<HMENU>(5), nullptr, nullptr);
  CWnd* temp = CWnd::FromHandle(edit);
  EXPECT_EQ(temp, CWnd::FromHandle(edit));  // the same wrapper while the window lives
  EXPECT_EQ(CWnd::FromHandlePermanent(edit), nullptr);
  CCharSpy spy;
  ASSERT_TRUE(spy.SubclassWindow(edit));
  // Once attached, the permanent object takes precedence over the temporary wrapper that the same
  // lookup returned before.
  EXPECT_EQ(CWnd::FromHandle(edit), &spy);
  for (char c : std::string("axb")) spy.SendMessage(WM_CHAR, static_cast<WPARAM>(c), 1);
  CString text;
  spy.GetWindowText(text);
  EXPECT_EQ(text, CString(u"ab"));
  spy.UnsubclassWindow();
  ::SendMessageW(edit, WM_CHAR, 'c', 1);  // no longer seen by the object
  EXPECT_EQ(log.lines, (std::vector<std::string>{"presubclass", "char a", "char x", "char b"}));
  ::DestroyWindow(edit);
  // Frees the temporary wrappers, so temp must not be used from here on. A lookup made afterwards
  // still has to yield an object.
  CWnd::DeleteTempMap();
  EXPECT_NE(CWnd::FromHandle(ui.host().m_hWnd), nullptr);
}

// --- Pre-translation: child to parent, first TRUE wins, in our pump and under a foreign loop.
class CPreWnd : public CWnd {
 public:
  // An eats value of 0 matches neither key posted in the test, so such a window only watches.
  explicit CPreWnd(std::string name, UINT eats) : m_name(std::move(name)), m_eats(eats) {}
  BOOL PreTranslateMessage(MSG* msg) override {
    // Other messages that pass through the loop, such as paints, leave before the log line and so
    // cannot disturb the expected order.
    if (msg->message != WM_KEYDOWN) return FALSE;
    Log("pre " + m_name);
    return msg->wParam == m_eats;
  }
  // Runs only if the message is dispatched, so a missing line proves that a pre-translate step
  // consumed the key.
  afx_msg void OnKeyDown(UINT ch, UINT, UINT) { Log("keydown " + m_name + " " + std::to_string(ch)); }
  DECLARE_MESSAGE_MAP()

 private:
  std::string m_name;
  UINT m_eats;
};
BEGIN_MESSAGE_MAP(CPreWnd, CWnd)
ON_WM_KEYDOWN()
END_MESSAGE_MAP()

void RunForeignLoop() {
  MSG msg;
  // Nothing here calls the library's pre-translation, so any "pre" line logged under this loop
  // must come from the message hook. The loop returns as soon as the queue is empty and does not
  // wait.
  while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    ::TranslateMessage(&msg);
    ::DispatchMessageW(&msg);
  }
}

TEST(WndRouting, PreTranslateWalksUpAndFirstTrueConsumes) {
  afx::test::UiFixture ui;
  LogScope log;
  CPreWnd top("top", VK_ESCAPE), middle("middle", 0), leaf("leaf", 0);
  ASSERT_TRUE(top.Create(nullptr, u"t", WS_VISIBLE, CRect(0, 0, 200, 200), &ui.host(), 1));
  ASSERT_TRUE(middle.Create(nullptr, u"m", WS_VISIBLE, CRect(0, 0, 100, 100), &top, 2));
  ASSERT_TRUE(leaf.Create(nullptr, u"l", WS_VISIBLE, CRect(0, 0, 50, 50), &middle, 3));
  // Both rounds must give the same log. Escape is declined by leaf and middle and eaten by top, so
  // it is never dispatched; Return is declined by all three and reaches leaf as key 13.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round == 0 ? "own pump" : "foreign loop with the hook");
    log.lines.clear();
    // Posted and not sent, because a sent message goes straight to the window procedure and skips
    // the queue where pre-translation happens.
    leaf.PostMessage(WM_KEYDOWN, VK_ESCAPE, 1);
    leaf.PostMessage(WM_KEYDOWN, VK_RETURN, 1);
    if (round == 0) {
      ui.pump();
    } else {
      RunForeignLoop();
    }
    EXPECT_EQ(log.lines, (std::vector<std::string>{"pre leaf", "pre middle", "pre top", "pre leaf", "pre middle",
                                                   "pre top", "keydown leaf 13"}));
  }
}

// --- Update UI: a bar asks its owner about its items through WM_IDLEUPDATECMDUI.
class CItemUI : public CCmdUI {
 public:
  void Enable(BOOL on) override {
    CCmdUI::Enable(on);
    enabled = on;
  }
  // Stays TRUE unless something calls Enable, which is how an item that has a command handler but
  // no update handler reads as enabled.
  BOOL enabled = TRUE;
};

class CFakeBar : public CWnd {
 public:
  // wParam is the flag handed to DoUpdate to disable items without any handler. Item 303 turns
  // FALSE only because the sender passes TRUE.
  afx_msg LRESULT OnIdleUpdate(WPARAM disable, LPARAM) {
    ++updates;
    for (UINT id = 300; id <= 303; ++id) {
      CItemUI ui;
      ui.m_nID = id;
      ui.DoUpdate(GetOwner(), static_cast<BOOL>(disable));
      state[id - 300] = ui.enabled;
    }
    return 0;
  }
  BOOL state[4] = {};
  // Counts passes, so the test can detect an idle update even when it changes no item's state.
  int updates = 0;
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CFakeBar, CWnd)
ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdate)
END_MESSAGE_MAP()

class CBarOwner : public CWnd {
 public:
  afx_msg void OnRange(UINT id) { Log("range " + std::to_string(id)); }
  // Covers 300 and 301 only and enables just the first. Item 302 lies outside this range but
  // inside the command range.
  afx_msg void OnUpdateRange(CCmdUI* ui) { ui->Enable(ui->m_nID == 300); }
  afx_msg void OnKeyDown(UINT, UINT, UINT) {}
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CBarOwner, CWnd)
ON_COMMAND_RANGE(300, 302, OnRange)
ON_UPDATE_COMMAND_UI_RANGE(300, 301, OnUpdateRange)
ON_WM_KEYDOWN()
END_MESSAGE_MAP()

TEST(WndRouting, UpdateUiRangeThroughDescendantsAndTheIdlePass) {
  afx::test::UiFixture ui;
  LogScope log;
  CBarOwner owner;
  CFakeBar bar;
  ASSERT_TRUE(owner.CreateEx(0, nullptr, u"owner", WS_OVERLAPPEDWINDOW, 0, 0, 200, 200, nullptr, nullptr));
  ASSERT_TRUE(bar.Create(nullptr, u"bar", WS_VISIBLE, CRect(0, 0, 100, 20), &owner, 0xE81B));
  // The arguments after the message are wParam TRUE (disable what has no handler), lParam 0, deep
  // search, and permanent objects only, which includes the bar.
  owner.SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE);
  // 300: handler enables; 301: handler disables; 302: only a command handler, stays enabled; 303: nothing.
  EXPECT_TRUE(bar.state[0]);
  EXPECT_FALSE(bar.state[1]);
  EXPECT_TRUE(bar.state[2]);
  EXPECT_FALSE(bar.state[3]);
  owner.SendMessage(WM_COMMAND, 302);
  // A single line also shows that the update pass only looked for a command handler on 302 and did
  // not run it.
  EXPECT_EQ(log.lines, std::vector<std::string>{"range 302"});

  // Input handled by a foreign loop, then a quiet queue: the hook runs one idle pass.
  ::Sleep(300);  // past the rate limit of the previous pass
  const int before = bar.updates;
  owner.PostMessage(WM_KEYDOWN, 'A', 1);
  const DWORD start = ::GetTickCount();
  // The unsigned subtraction stays right when the tick count wraps. The limit of 3000 ms turns a
  // missing idle pass into a failed check and not an endless loop.
  while (bar.updates == before && ::GetTickCount() - start < 3000) {
    RunForeignLoop();
    ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
  }
  EXPECT_GT(bar.updates, before);
  owner.DestroyWindow();
}

// --- RepositionBars: two bars take their strips, the pane gets the rest.
class CStripBar : public CWnd {
 public:
  CStripBar(bool top, int height) : m_top(top), m_height(height) {}
  // The rectangle holds the area still free. Each bar cuts its strip off and leaves the rest for
  // the next: from 300x200, a top bar of 20 takes y 0..20, then a bottom bar of 15 takes 185..200,
  // leaving 20..185.
  afx_msg LRESULT OnSizeParent(WPARAM, LPARAM lp) {
    auto* p = reinterpret_cast<AFX_SIZEPARENTPARAMS*>(lp);
    RECT r = p->rect;
    if (m_top) {
      r.bottom = r.top + m_height;
      p->rect.top += m_height;
    } else {
      r.top = r.bottom - m_height;
      p->rect.bottom -= m_height;
    }
    p->sizeTotal.cy += m_height;
    // A query passes no deferred-position handle, so the bar then only reports its space and moves
    // nothing.
    if (p->hDWP) {
      // DeferWindowPos may return a different handle, so the result has to replace the old one for
      // the bars that follow.
      p->hDWP = ::DeferWindowPos(p->hDWP, m_hWnd, nullptr, r.left, r.top, r.right - r.left, m_height,
                                 SWP_NOZORDER | SWP_NOACTIVATE);
    }
    return 0;
  }
  DECLARE_MESSAGE_MAP()

 private:
  bool m_top;
  int m_height;
};
BEGIN_MESSAGE_MAP(CStripBar, CWnd)
ON_MESSAGE(WM_SIZEPARENT, OnSizeParent)
END_MESSAGE_MAP()

CRect ChildRect(CWnd& w) {
  CRect r;
  w.GetWindowRect(&r);
  // GetWindowRect gives screen coordinates; converting them to the parent's client area makes them
  // comparable with the layout rectangles.
  w.GetParent()->ScreenToClient(&r);
  return r;
}

TEST(WndRouting, RepositionBarsQueryThenLayout) {
  afx::test::UiFixture ui;
  CWnd frame, pane;
  CStripBar top(true, 20), status(false, 15);
  ASSERT_TRUE(frame.Create(nullptr, u"f", WS_VISIBLE, CRect(0, 0, 300, 200), &ui.host(), 9));
  // The ids decide the roles: the two bars fall within the control-bar range passed to
  // RepositionBars, while the pane has the id that receives what is left. The 5x5 start size makes
  // any move visible.
  ASSERT_TRUE(top.Create(nullptr, u"t", WS_VISIBLE, CRect(0, 0, 5, 5), &frame, AFX_IDW_DOCKBAR_TOP));
  ASSERT_TRUE(status.Create(nullptr, u"s", WS_VISIBLE, CRect(0, 0, 5, 5), &frame, AFX_IDW_STATUS_BAR));
  ASSERT_TRUE(pane.Create(nullptr, u"p", WS_VISIBLE, CRect(0, 0, 5, 5), &frame, AFX_IDW_PANE_FIRST));
  CRect client;
  frame.GetClientRect(&client);
  CRect left;
  frame.RepositionBars(AFX_IDW_CONTROLBAR_FIRST, AFX_IDW_CONTROLBAR_LAST, AFX_IDW_PANE_FIRST, reposQuery, &left);
  EXPECT_EQ(left, CRect(0, 20, client.right, client.bottom - 15));
  EXPECT_EQ(ChildRect(top), CRect(0, 0, 5, 5));  // a query moves nothing
  EXPECT_EQ(ChildRect(pane), CRect(0, 0, 5, 5));
  frame.RepositionBars(AFX_IDW_CONTROLBAR_FIRST, AFX_IDW_CONTROLBAR_LAST, AFX_IDW_PANE_FIRST);
  EXPECT_EQ(ChildRect(top), CRect(0, 0, client.right, 20));
  EXPECT_EQ(ChildRect(status), CRect(0, client.bottom - 15, client.right, client.bottom));
  EXPECT_EQ(ChildRect(pane), CRect(0, 20, client.right, client.bottom - 15));
}

// --- Timers with ids above 65535, the creation hook, a failed creation.
class CTimerWnd : public CWnd {
 public:
  // Logs whether the handle is already attached during WM_CREATE. A non-null creation parameter
  // makes it return -1, on which the system destroys the window and creation fails.
  afx_msg int OnCreate(LPCREATESTRUCT cs) {
    Log("create " + std::to_string(m_hWnd != nullptr));
    return cs->lpCreateParams ? -1 : 0;
  }
  afx_msg void OnTimer(UINT_PTR id) {
    fired.push_back(id);
    // Stops the timer on its first tick; otherwise it would repeat and fired could hold more than
    // the one entry expected.
    KillTimer(id);
  }
  LRESULT WindowProc(UINT message, WPARAM w, LPARAM l) override {
    // Zero stands for no message seen yet, so only the first message of the window's life is kept.
    if (first == 0) first = message;
    return CWnd::WindowProc(message, w, l);
  }
  void PostNcDestroy() override { Log("postncdestroy"); }
  std::vector<UINT_PTR> fired;
  UINT first = 0;
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CTimerWnd, CWnd)
ON_WM_CREATE()
ON_WM_TIMER()
END_MESSAGE_MAP()

TEST(WndRouting, CreationHookTimersAndFailedCreate) {
  afx::test::UiFixture ui;
  LogScope log;
  CTimerWnd w;
  ASSERT_TRUE(w.Create(nullptr, u"w", 0, CRect(0, 0, 10, 10), &ui.host(), 4));
  EXPECT_EQ(w.first, static_cast<UINT>(WM_NCCREATE));  // the object saw the very first message
  // An id cut to 16 bits would come back as 97643 - 65536 = 32107, so the comparison proves that
  // the full width survives.
  EXPECT_EQ(w.SetTimer(97643, 10), 97643u);
  EXPECT_TRUE(ui.pumpUntil([&] { return !w.fired.empty(); }, 3000));
  EXPECT_EQ(w.fired, std::vector<UINT_PTR>{97643});

  CTimerWnd failing;
  // Only the address matters: it arrives as lpCreateParams and makes OnCreate refuse.
  int refuse = 1;
  EXPECT_FALSE(failing.Create(nullptr, u"f", 0, CRect(0, 0, 10, 10), &ui.host(), 5, &refuse));
  EXPECT_EQ(failing.m_hWnd, nullptr);
  EXPECT_EQ(log.lines, (std::vector<std::string>{"create 1", "create 1", "postncdestroy"}));
  // Comes after the log comparison, because destroying this window would add a second
  // "postncdestroy" line.
  w.DestroyWindow();
}

// An exception in a handler stops at the window procedure: reported, and a failed WM_CREATE fails Create.
class CThrowingWnd : public CWnd {
 public:
  afx_msg int OnCreate(LPCREATESTRUCT) { AfxThrowInvalidArgException(); }
  // A plain int and not one of the library's exception objects, so the window procedure must stop
  // exceptions of other types too.
  afx_msg void OnTimer(UINT_PTR) { throw 42; }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CThrowingWnd, CWnd)
ON_WM_CREATE()
ON_WM_TIMER()
END_MESSAGE_MAP()

TEST(WndRouting, ExceptionsStopAtTheWindowProcedure) {
  afx::test::UiFixture ui;
  afx::test::DebugCapture debug;
  CThrowingWnd w;
  EXPECT_FALSE(w.Create(nullptr, u"x", 0, CRect(0, 0, 10, 10), &ui.host(), 8));
  EXPECT_EQ(w.m_hWnd, nullptr);
  EXPECT_EQ(debug.count(u"Exception in a window procedure"), 1u);
  CThrowingWnd timer;
  // An existing window is attached because Create cannot succeed for this class: its WM_CREATE
  // handler always throws. Subclassing happens after creation, so that handler does not run.
  timer.SubclassWindow(
      ::CreateWindowExW(0, L"STATIC", L"", WS_CHILD, 0, 0, 1, 1, ui.host().m_hWnd, nullptr, nullptr, nullptr));
  EXPECT_EQ(timer.SendMessage(WM_TIMER, 1), 0);
  EXPECT_EQ(debug.count(u"Exception in a window procedure"), 2u);
  timer.DestroyWindow();
}

// --- Tooltips: the window under the point answers OnToolHitTest, the thread's control gets the tool.
class CTipWnd : public CWnd {
 public:
  // The point is in client coordinates. Returning -1 means no tool there; otherwise the
  // description is filled in and the tool's id returned. The left half, x below 50, is the tool.
  INT_PTR OnToolHitTest(CPoint point, TOOLINFOW* info) const override {
    hits.push_back(point);
    if (point.x >= 50) return -1;
    info->hwnd = m_hWnd;
    info->uId = 7;
    // The text is not given now; the tooltip control asks for it by notification when it needs to
    // show it.
    info->lpszText = LPSTR_TEXTCALLBACKW;
    info->rect = RECT{0, 0, 50, 50};
    return 7;
  }
  mutable std::vector<CPoint> hits;
};

TEST(WndRouting, ToolTipHitTestFeedsTheThreadControl) {
  afx::test::UiFixture ui;
  CTipWnd w;
  ASSERT_TRUE(w.CreateEx(WS_EX_TOPMOST, nullptr, u"tips", WS_POPUP | WS_VISIBLE, 100, 100, 100, 50, nullptr, nullptr));
  ui.pump();
  ASSERT_TRUE(w.EnableToolTips());
  HWND tip = afx::ThreadToolTip();
  ASSERT_NE(tip, nullptr);
  // The popup has no border, so its client origin is (100, 100) on the screen and the point (110,
  // 120) becomes (10, 20) for the hit test.
  MSG msg{w.m_hWnd, WM_MOUSEMOVE, 0, MAKELPARAM(10, 20), 0, {110, 120}};
  w.FilterToolTipMessage(&msg);
  ASSERT_EQ(w.hits.size(), 1u);
  EXPECT_EQ(w.hits[0], CPoint(10, 20));
  EXPECT_EQ(::SendMessageW(tip, TTM_GETTOOLCOUNT, 0, 0), 1);
  // Only the screen point moves; lParam keeps the old position. The new client x is 170 - 100 =
  // 70, outside the tool, so the registered tool must be removed.
  msg.pt = POINT{170, 120};
  w.FilterToolTipMessage(&msg);
  EXPECT_EQ(::SendMessageW(tip, TTM_GETTOOLCOUNT, 0, 0), 0);
  w.DestroyWindow();
}

TEST(WndThread, PumpStopsAtQuitAndPostsItAgain) {
  ASSERT_NE(AfxGetThread(), nullptr);
  EXPECT_EQ(AfxGetThread(), AfxGetThread());
  ::PostQuitMessage(3);
  EXPECT_FALSE(AfxPumpMessage());
  MSG msg;
  // The pump has to put the quit message back so that an enclosing loop also ends, with the exit
  // code 3 kept in wParam. Removing it here keeps it from stopping later pumps on this thread.
  ASSERT_TRUE(::PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
  EXPECT_EQ(msg.wParam, 3u);
}

}  // namespace
