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
#  include "afx/win/afxwin.h"

#  include <windows.h>
#endif

#include <memory>
#include <string>
#include <vector>

namespace {

class KvViewWindowTest : public KvTestKernel {};

// Several of these share one log, so the order of its entries shows both which command was called
// and when. The log is borrowed and must outlive the command.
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
  //! Moves the server sends for the pointer (no button or key held) are left out; the tests post
  //! theirs with a flag.
  long OnViewMouseMove(unsigned flags, KcGePoint2d) override {
    // A move posted with MK_LBUTTON or MK_CONTROL has non-zero flags and is logged.
    if (flags != 0) {
      m_log->push_back(m_name + " move");
    }
    return 0;
  }

 private:
  std::vector<std::string>* m_log;
  std::string m_name;
};

// Stores every message it is offered but claims only WM_KEYDOWN, so a test can tell "offered" from
// "consumed": a WM_KEYUP lands in keys while the result stays 0.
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
    // Each observer has its own block, so the hidden one is destroyed before the shown one is
    // constructed.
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
  // Five calls leave two entries: the key-down sent while hidden, the click and the null message
  // never reached the command.
  EXPECT_EQ(cmd.keys, (std::vector<unsigned>{WM_KEYDOWN, WM_KEYUP}));
  // The manager was given the address of a local, so it has to be removed before the test returns.
  Doc()->GetMessageManager()->RemoveIntelliCmd(&cmd);
}

#if defined(_WIN32)

// Posted messages stay in the thread's queue until this dispatches them. PeekMessageW does not
// wait, so an empty queue ends the loop, and the limit of 50 ends it even if handling messages
// keeps producing new ones.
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
  // Each message goes to a and then b, in order of registration, before the next message is
  // handled. Returning 0 from a does not keep b from being called.
  const std::vector<std::string> expected = {"a down", "b down", "a move", "b move", "a up", "b up"};
  EXPECT_EQ(log, expected);
  Doc()->GetMessageManager()->RemoveIntelliCmd(&a);
  Doc()->GetMessageManager()->RemoveIntelliCmd(&b);
  View()->DestroyViewWindow();
  EXPECT_EQ(View()->GetViewWnd(), nullptr);
}

}  // namespace

// A derived view as a host declares one: created by class name, its own creation and last-message
// handlers calling the view's.
class KvLifeRecordingView : public KvViewBase {
  DECLARE_DYNCREATE(KvLifeRecordingView)

 public:
  afx_msg int OnCreate(LPCREATESTRUCT cs) {
    // The base handler runs first and its result is passed on, because a WM_CREATE result of -1
    // makes window creation fail.
    const int result = KvViewBase::OnCreate(cs);
    LifeLog().push_back("create " + std::to_string(GetClientWidth()) + "x" + std::to_string(GetClientHeight()));
    return result;
  }
  afx_msg void OnNcDestroy() {
    // Logged ahead of the base handler, so the entry tells whether the handle was still set when
    // the message arrived.
    LifeLog().push_back(GetViewWnd() != nullptr ? "ncdestroy" : "ncdestroy without window");
    KvViewBase::OnNcDestroy();
  }
  static std::vector<std::string>& LifeLog() {
    // One log serves all instances, since creation by class name passes no constructor arguments.
    // It lasts for the whole process, so a test has to clear it before comparing.
    static std::vector<std::string> log;
    return log;
  }
  DECLARE_MESSAGE_MAP()
};

IMPLEMENT_DYNCREATE(KvLifeRecordingView, KvViewBase)

BEGIN_MESSAGE_MAP(KvLifeRecordingView, KvViewBase)
ON_WM_CREATE()
ON_WM_NCDESTROY()
END_MESSAGE_MAP()

namespace {

TEST_F(KvViewWindowTest, DynamicallyCreatedViewRunsItsLifeHandlersAndRoutesInput) {
  EXPECT_TRUE(RUNTIME_CLASS(KvViewBase)->IsDerivedFrom(RUNTIME_CLASS(CWnd)));
  // CreateObject hands over a new object, which the unique_ptr deletes through its CObject base.
  std::unique_ptr<CObject> base(RUNTIME_CLASS(KvViewBase)->CreateObject());
  ASSERT_NE(dynamic_cast<KvViewBase*>(base.get()), nullptr);

  std::unique_ptr<CObject> object(CRuntimeClass::CreateObject("KvLifeRecordingView"));
  auto* view = dynamic_cast<KvLifeRecordingView*>(object.get());
  ASSERT_NE(view, nullptr);
  EXPECT_TRUE(view->IsKindOf(RUNTIME_CLASS(KvViewBase)));
  // This view is separate from the fixture's own. Giving it the same document is what lets its
  // input reach commands registered with that document's manager.
  view->SetDocBase(Doc());
  auto& LifeLog = KvLifeRecordingView::LifeLog;
  LifeLog().clear();
  ASSERT_TRUE(view->Create(RECT{0, 0, 140, 90}, nullptr, 1));
  EXPECT_EQ(CWnd::FromHandlePermanent(view->GetViewWnd()), view);
  EXPECT_EQ(LifeLog(), (std::vector<std::string>{"create 140x90"}));
  EXPECT_FALSE(view->Create(RECT{0, 0, 140, 90}, nullptr, 1));  // one window per view

  std::vector<std::string> log;
  RecordCmd a(Doc(), &log, "a"), b(Doc(), &log, "b");
  Doc()->GetMessageManager()->RegistIntelliCmd(&a);
  Doc()->GetMessageManager()->RegistIntelliCmd(&b);
  HWND wnd = view->GetViewWnd();
  ::PostMessageW(wnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 6));
  ::PostMessageW(wnd, WM_LBUTTONUP, 0, MAKELPARAM(5, 6));
  ::PostMessageW(wnd, WM_MOUSEMOVE, MK_CONTROL, MAKELPARAM(50, 60));
  Pump();
  const std::vector<std::string> expected = {"a down", "b down", "a up", "b up", "a move", "b move"};
  EXPECT_EQ(log, expected);
  Doc()->GetMessageManager()->RemoveIntelliCmd(&a);
  Doc()->GetMessageManager()->RemoveIntelliCmd(&b);

  view->DestroyViewWindow();
  EXPECT_EQ(view->GetViewWnd(), nullptr);
  // The handle saved earlier is needed here, as the view no longer reports one.
  EXPECT_FALSE(::IsWindow(wnd));
  EXPECT_EQ(CWnd::FromHandlePermanent(wnd), nullptr);
  EXPECT_EQ(LifeLog(), (std::vector<std::string>{"create 140x90", "ncdestroy"}));
  // The object outlives its window and can make another.
  ASSERT_TRUE(view->Create(RECT{0, 0, 60, 40}, nullptr, 1));
  EXPECT_EQ(view->GetClientWidth(), 60);
  view->DestroyViewWindow();
  // Two windows give two entries each, a create and an ncdestroy. The refused second Create added
  // none.
  EXPECT_EQ(LifeLog().size(), 4u);
}

TEST_F(KvViewWindowTest, PaintingShowsTheBackground) {
  ASSERT_TRUE(View()->Create(RECT{0, 0, 100, 80}, nullptr, 1));
  KvViewData* view = ViewData();
  view->SetViewSize(100, 80, true);
  KvDisplay::SetBkColor(Display(), RGB(0, 128, 255));
  // UpdateWindow sends WM_PAINT straight to the window procedure, so the queue needs no pumping
  // before the pixel is read.
  HWND wnd = View()->GetViewWnd();
  ::InvalidateRect(wnd, nullptr, FALSE);
  ::UpdateWindow(wnd);
  HDC hdc = ::GetDC(wnd);
  // The middle of the 100 x 80 client area, read from the window itself rather than from the
  // display's buffer.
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
  // A zero width is refused even though no window would be made.
  EXPECT_FALSE(View()->Create(RECT{0, 0, 0, 120}, nullptr, 1));
}

#endif

}  // namespace
