// Window-procedure hooks under Wine: one hook per window, a hook that swallows a message, unhooking
// restores the procedure and drops the property, the hook dies with its window, FreeAllMem, and a
// chain of this hook and another subclassing procedure removed in either order.
#include "base/win/CWndHook.h"

#include "afx/test/win/UiFixture.h"

#include <gtest/gtest.h>

namespace {

constexpr UINT kSwallowed = WM_APP + 5;
constexpr UINT kPassed = WM_APP + 6;

// A window that counts what reaches its own procedure.
class CCountingWnd : public CWnd {
 public:
  int swallowedSeen = 0;
  int passedSeen = 0;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == kSwallowed) ++swallowedSeen;
    if (message == kPassed) ++passedSeen;
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

int g_hooksDeleted = 0;

class CTestHook : public CWndHook {
 public:
  explicit CTestHook(HWND hWnd) : CWndHook(hWnd) {}
  ~CTestHook() override { ++g_hooksDeleted; }
  int seen = 0;
  LRESULT CallWndProc(MSG* msg, BOOL& continueFlag) override {
    if (msg->message == kPassed) ++seen;
    if (msg->message != kSwallowed) return CWndHook::CallWndProc(msg, continueFlag);
    ++seen;
    continueFlag = FALSE;
    return 99;
  }
};

// Another subclassing procedure (as some other component would install).
WNDPROC g_otherPrevious = nullptr;
int g_otherSeen = 0;
LRESULT CALLBACK OtherProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kPassed) ++g_otherSeen;
  return ::CallWindowProcW(g_otherPrevious, hWnd, message, wParam, lParam);
}
void InstallOther(HWND hWnd) {
  g_otherPrevious =
      reinterpret_cast<WNDPROC>(::SetWindowLongPtrW(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&OtherProc)));
}
void RemoveOther(HWND hWnd) { ::SetWindowLongPtrW(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_otherPrevious)); }

LONG_PTR ProcOf(HWND hWnd) { return ::GetWindowLongPtrW(hWnd, GWLP_WNDPROC); }
bool HasProperty(HWND hWnd) { return ::GetPropW(hWnd, L"WndHock_OldProc") != nullptr; }

struct HookFixture {
  afx::test::UiFixture ui;
  CCountingWnd wnd;
  LONG_PTR original = 0;
  HookFixture() {
    EXPECT_TRUE(wnd.CreateEx(0, nullptr, u"hooked", WS_POPUP, 0, 0, 50, 50, ui.host().m_hWnd, nullptr));
    original = ProcOf(wnd.m_hWnd);
  }
  ~HookFixture() { CWndHook::FreeAllMem(); }
};

TEST(WndHook, OneHookPerWindowAndTheHookSeesMessagesFirst) {
  HookFixture f;
  auto* first = new CTestHook(f.wnd.m_hWnd);
  ASSERT_TRUE(CWndHook::AddWndHook(first));
  EXPECT_TRUE(HasProperty(f.wnd.m_hWnd));
  EXPECT_EQ(ProcOf(f.wnd.m_hWnd), reinterpret_cast<LONG_PTR>(&CWndHook::WndProc));
  auto* second = new CTestHook(f.wnd.m_hWnd);
  EXPECT_TRUE(CWndHook::AddWndHook(second));
  EXPECT_EQ(CWndHook::GetWndHook(f.wnd.m_hWnd), first) << "the first hook stays";
  delete second;  // the caller keeps a hook that was not installed
  EXPECT_EQ(CWndHook::GetWndHook(f.wnd.m_hWnd), first);

  EXPECT_EQ(f.wnd.SendMessage(kSwallowed), 99);
  EXPECT_EQ(f.wnd.swallowedSeen, 0) << "a cleared continue flag keeps the message from the window";
  f.wnd.SendMessage(kPassed);
  EXPECT_EQ(f.wnd.passedSeen, 1);
  EXPECT_EQ(first->seen, 2);
}

TEST(WndHook, UnHookRestoresTheProcedureAndDropsTheProperty) {
  HookFixture f;
  auto* hook = new CTestHook(f.wnd.m_hWnd);
  ASSERT_TRUE(CWndHook::AddWndHook(hook));
  hook->UnHook();
  EXPECT_EQ(ProcOf(f.wnd.m_hWnd), f.original);
  EXPECT_FALSE(HasProperty(f.wnd.m_hWnd));
  EXPECT_EQ(CWndHook::GetWndHook(f.wnd.m_hWnd), nullptr);
  f.wnd.SendMessage(kSwallowed);
  EXPECT_EQ(f.wnd.swallowedSeen, 1);
  delete hook;
  EXPECT_EQ(ProcOf(f.wnd.m_hWnd), f.original);
}

TEST(WndHook, TheHookDiesWithItsWindow) {
  HookFixture f;
  const int deleted = g_hooksDeleted;
  const HWND hWnd = f.wnd.m_hWnd;
  ASSERT_TRUE(CWndHook::AddWndHook(new CTestHook(hWnd)));
  f.wnd.DestroyWindow();
  EXPECT_EQ(g_hooksDeleted, deleted + 1);
  EXPECT_EQ(CWndHook::GetWndHook(hWnd), nullptr);
  EXPECT_EQ(CWndHook::m_wndMenuMap.GetCount(), 0);
}

TEST(WndHook, FreeAllMemUnhooksEveryWindow) {
  HookFixture f;
  CCountingWnd other;
  ASSERT_TRUE(other.CreateEx(0, nullptr, u"other", WS_POPUP, 0, 0, 50, 50, f.ui.host().m_hWnd, nullptr));
  const LONG_PTR otherOriginal = ProcOf(other.m_hWnd);
  const int deleted = g_hooksDeleted;
  ASSERT_TRUE(CWndHook::AddWndHook(new CTestHook(f.wnd.m_hWnd)));
  ASSERT_TRUE(CWndHook::AddWndHook(new CTestHook(other.m_hWnd)));
  CWndHook::FreeAllMem();
  EXPECT_EQ(g_hooksDeleted, deleted + 2);
  EXPECT_EQ(CWndHook::m_wndMenuMap.GetCount(), 0);
  EXPECT_EQ(ProcOf(f.wnd.m_hWnd), f.original);
  EXPECT_EQ(ProcOf(other.m_hWnd), otherOriginal);
}

TEST(WndHook, ChainWithAnotherSubclassSurvivesEitherRemovalOrder) {
  for (const bool hookFirst : {true, false}) {
    SCOPED_TRACE(hookFirst ? "hook removed first" : "other removed first");
    HookFixture f;
    const HWND hWnd = f.wnd.m_hWnd;
    auto* hook = new CTestHook(hWnd);
    ASSERT_TRUE(CWndHook::AddWndHook(hook));
    InstallOther(hWnd);
    g_otherSeen = 0;
    f.wnd.SendMessage(kPassed);
    EXPECT_EQ(hook->seen, 1);
    EXPECT_EQ(g_otherSeen, 1);
    EXPECT_EQ(f.wnd.passedSeen, 1);
    if (hookFirst) {
      delete hook;
      f.wnd.SendMessage(kPassed);
      EXPECT_EQ(g_otherSeen, 2) << "the later procedure stays in the chain";
      EXPECT_EQ(f.wnd.passedSeen, 2);
      RemoveOther(hWnd);
    } else {
      RemoveOther(hWnd);
      f.wnd.SendMessage(kPassed);
      EXPECT_EQ(hook->seen, 2);
      delete hook;
    }
    f.wnd.SendMessage(kPassed);
    f.wnd.SendMessage(kSwallowed);
    EXPECT_EQ(f.wnd.passedSeen, 3) << "the window's own procedure still gets its messages";
    EXPECT_EQ(f.wnd.swallowedSeen, 1);
    EXPECT_EQ(CWndHook::GetWndHook(hWnd), nullptr);
    if (!hookFirst) {
      EXPECT_EQ(ProcOf(hWnd), f.original);
      EXPECT_FALSE(HasProperty(hWnd));
    }
    // Hooking again works in both cases.
    auto* again = new CTestHook(hWnd);
    ASSERT_TRUE(CWndHook::AddWndHook(again));
    EXPECT_EQ(f.wnd.SendMessage(kSwallowed), 99);
    EXPECT_EQ(f.wnd.swallowedSeen, 1);
    delete again;
    f.wnd.SendMessage(kPassed);
    EXPECT_EQ(f.wnd.passedSeen, 4);
  }
}

}  // namespace
