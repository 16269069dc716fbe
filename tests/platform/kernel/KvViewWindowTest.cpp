// The view's window (Windows, under a headless X server): posted mouse messages reach the registered
// commands in order, and painting puts the display's units on the window. Natively the view stays
// headless and Create only records the size.
#include "kernel/core/IMessage.h"
#include "kernel/core/KvDisplay.h"
#include "kernel/core/KvMessageManager.h"
#include "kernel/core/KvViewBase.h"
#include "kernel/core/KvViewData.h"
#include "kernel/testkit/KvRecordingObservers.h"
#include "kernel/testkit/KvTestKernel.h"

#if defined(_WIN32)
#  include <windows.h>
#endif

#include <string>
#include <vector>

namespace {

class KvViewWindowTest : public KvTestKernel {};

class RecordCmd : public IIntelliCmd {
 public:
  RecordCmd(KvDocBase* doc, std::vector<std::string>* log, std::string name)
      : IIntelliCmd(doc), m_log(log), m_name(std::move(name)) {}
  long OnViewLButtonDown(unsigned, KcGePoint2d) override {
    m_log->push_back(m_name + " down");
    return 0;
  }
  long OnViewLButtonUp(unsigned, KcGePoint2d) override {
    m_log->push_back(m_name + " up");
    return 0;
  }
  long OnViewMouseMove(unsigned, KcGePoint2d) override {
    m_log->push_back(m_name + " move");
    return 0;
  }

 private:
  std::vector<std::string>* m_log;
  std::string m_name;
};

class KeyCmd : public IIntelliCmd {
 public:
  using IIntelliCmd::IIntelliCmd;
  long OnCmdEditMsg(MSG* msg) override {
    keys.push_back(msg->message);
    return msg->message == WM_KEYDOWN ? 1 : 0;
  }
  std::vector<unsigned> keys;
};

// Keys typed in the view reach the command line only while its window is shown; mouse messages never.
TEST_F(KvViewWindowTest, KeysGoToTheCommandLineWhileItHasAWindow) {
  KeyCmd cmd(Doc());
  Doc()->GetMessageManager()->RegistIntelliCmd(&cmd);
  MSG key{};
  key.message = WM_KEYDOWN;
  key.wParam = 'L';
  MSG up = key;
  up.message = WM_KEYUP;
  MSG click{};
  click.message = WM_LBUTTONDOWN;
  {
    KvRecordingCmdObserver hidden(Doc()->GetCmdFace(), false);
    EXPECT_FALSE(View()->PreTranslateMessage(&key));
    EXPECT_TRUE(cmd.keys.empty());
  }
  {
    KvRecordingCmdObserver shown(Doc()->GetCmdFace(), true);
    EXPECT_TRUE(View()->PreTranslateMessage(&key));
    EXPECT_FALSE(View()->KvOpenGlWindows_PreTranslateMessage(&up));  // offered, not consumed
    EXPECT_FALSE(View()->PreTranslateMessage(&click));
    EXPECT_FALSE(View()->PreTranslateMessage(nullptr));
  }
  EXPECT_EQ(cmd.keys, (std::vector<unsigned>{WM_KEYDOWN, WM_KEYUP}));
  Doc()->GetMessageManager()->RemoveIntelliCmd(&cmd);
}

#if defined(_WIN32)

void Pump() {
  MSG msg;
  for (int i = 0; i < 50 && ::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE); ++i) {
    ::TranslateMessage(&msg);
    ::DispatchMessageW(&msg);
  }
}

TEST_F(KvViewWindowTest, PostedMouseMessagesReachCommandsInOrder) {
  ASSERT_TRUE(View()->Create(RECT{0, 0, 160, 120}, nullptr, 1));
  ASSERT_NE(View()->GetViewWnd(), nullptr);
  EXPECT_EQ(View()->GetClientWidth(), 160);
  std::vector<std::string> log;
  RecordCmd a(Doc(), &log, "a"), b(Doc(), &log, "b");
  Doc()->GetMessageManager()->RegistIntelliCmd(&a);
  Doc()->GetMessageManager()->RegistIntelliCmd(&b);
  HWND wnd = View()->GetViewWnd();
  ::PostMessageW(wnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 20));
  ::PostMessageW(wnd, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(30, 40));
  ::PostMessageW(wnd, WM_LBUTTONUP, 0, MAKELPARAM(30, 40));
  Pump();
  // Other moves may come from the server; the posted ones keep their order.
  std::vector<std::string> seen;
  for (const std::string& s : log) {
    if (seen.empty() || seen.back() != s) {
      seen.push_back(s);
    }
  }
  const std::vector<std::string> expected = {"a down", "b down", "a move", "b move", "a up", "b up"};
  EXPECT_EQ(seen, expected);
  Doc()->GetMessageManager()->RemoveIntelliCmd(&a);
  Doc()->GetMessageManager()->RemoveIntelliCmd(&b);
  View()->DestroyViewWindow();
  EXPECT_EQ(View()->GetViewWnd(), nullptr);
}

TEST_F(KvViewWindowTest, PaintingShowsTheBackground) {
  ASSERT_TRUE(View()->Create(RECT{0, 0, 100, 80}, nullptr, 1));
  KvViewData* view = ViewData();
  view->SetViewSize(100, 80, true);
  KvDisplay::SetBkColor(Display(), RGB(0, 128, 255));
  HWND wnd = View()->GetViewWnd();
  ::InvalidateRect(wnd, nullptr, FALSE);
  ::UpdateWindow(wnd);
  HDC hdc = ::GetDC(wnd);
  const COLORREF c = ::GetPixel(hdc, 50, 40);
  ::ReleaseDC(wnd, hdc);
  EXPECT_EQ(c, RGB(0, 128, 255));
  EXPECT_FALSE(KvDisplay::IsBufferStale(Display()));
  View()->DestroyViewWindow();
}

#else

TEST_F(KvViewWindowTest, HeadlessCreateRecordsTheSize) {
  EXPECT_TRUE(View()->Create(RECT{0, 0, 160, 120}, nullptr, 1));
  EXPECT_EQ(View()->GetViewWnd(), nullptr);
  EXPECT_EQ(View()->GetClientWidth(), 160);
  EXPECT_EQ(View()->GetClientHeight(), 120);
  EXPECT_FALSE(View()->Create(RECT{0, 0, 0, 120}, nullptr, 1));
}

#endif

}  // namespace
