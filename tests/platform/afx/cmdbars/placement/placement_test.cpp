// Window placement under Wine: a round trip through the profile keeps "maximised" and the normal
// rectangle; bad stored texts are refused; a rectangle off every monitor comes back onto one.
// These tests run in a process of their own: under Wine without a window manager, unmapping a
// maximised window failed with an X error once other test windows had come and gone in the process.
#include "afx/cmdbars/KvWindowPlacement.h"

#include "afx/core/afxapp.h"
#include "afx/core/afxconv.h"

#include "afx/test/AppFixture.h"
#include "afx/test/win/UiFixture.h"

#include <gtest/gtest.h>

namespace {

TEST(WindowPlacement, RoundTripKeepsMaximised) {
  afx::test::UiFixture ui;
  afx::test::AppFixture app;
  for (const bool maximised : {true, false}) {
    SCOPED_TRACE(maximised ? "maximised" : "normal");
    CRect normal;
    {
      CWnd first;
      ASSERT_TRUE(first.CreateEx(0, nullptr, u"first", WS_OVERLAPPEDWINDOW, 40, 50, 300, 200, nullptr, nullptr));
      first.ShowWindow(maximised ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL);
      WINDOWPLACEMENT wp{};
      wp.length = sizeof(wp);
      ::GetWindowPlacement(first.m_hWnd, &wp);
      normal = wp.rcNormalPosition;
      KvWindowPlacement::SaveWindowPos(&first, u"Settings", u"Window Position");
      first.DestroyWindow();
    }
    const CString stored = app.app()->GetProfileString(u"Settings", u"Window Position");
    EXPECT_EQ(stored.Left(2), CString(maximised ? u"3," : u"1,"));
    CWnd second;
    ASSERT_TRUE(second.CreateEx(0, nullptr, u"second", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr));
    ASSERT_TRUE(KvWindowPlacement::LoadWindowPos(&second));
    EXPECT_EQ(::IsZoomed(second.m_hWnd) != FALSE, maximised);
    WINDOWPLACEMENT wp{};
    wp.length = sizeof(wp);
    ::GetWindowPlacement(second.m_hWnd, &wp);
    EXPECT_EQ(CRect(wp.rcNormalPosition), normal);
    second.DestroyWindow();
  }
}

TEST(WindowPlacement, BadTextIsRefusedAndLostScreensComeBack) {
  afx::test::UiFixture ui;
  afx::test::AppFixture app;
  int show = 0;
  RECT r{};
  for (PCXSTR bad : {u"", u"1,2,3,4", u"1,2,3,4,5,6", u"1,a,3,4,5", u"1,10,10,5,20", u"1,,2,3,4", u"1,2,3,4,5 ",
                     u"1,99999999,0,1,1"}) {
    EXPECT_FALSE(KvWindowPlacement::Parse(bad, &show, &r)) << static_cast<const char*>(CW2A(bad, CP_UTF8));
  }
  ASSERT_TRUE(KvWindowPlacement::Parse(u"3,-10,20,300,400", &show, &r));
  EXPECT_EQ(show, 3);
  EXPECT_EQ(CRect(r), CRect(-10, 20, 300, 400));

  CWnd wnd;
  ASSERT_TRUE(wnd.CreateEx(0, nullptr, u"w", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr));
  app.seed(u"Settings", u"Window Position", u"garbage");
  EXPECT_FALSE(KvWindowPlacement::LoadWindowPos(&wnd));
  app.seed(u"Settings", u"Window Position", u"1,50000,50000,50300,50200");
  ASSERT_TRUE(KvWindowPlacement::LoadWindowPos(&wnd));
  WINDOWPLACEMENT wp{};
  wp.length = sizeof(wp);
  ::GetWindowPlacement(wnd.m_hWnd, &wp);
  EXPECT_NE(::MonitorFromRect(&wp.rcNormalPosition, MONITOR_DEFAULTTONULL), nullptr) << "back on a monitor";
  EXPECT_EQ(CRect(wp.rcNormalPosition).Size(), CSize(300, 200));
  wnd.DestroyWindow();
}

}  // namespace
