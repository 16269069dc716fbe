// The show verb's window under Wine: the sample drawing read into a control that fills a frame of its
// own, with the command line and the status bar around the view, the first paint showing the
// drawing without a resize, the control following the frame's size, and everything gone after the close.
#include "tools/host/HostDrawing.h"
#include "tools/host/HostPlatform.h"
#include "tools/host/HostVerbs.h"
#include "tools/host/HostWindow.h"
#include "tools/host/win/HostWindowSession.h"

#include "control/api/COcxDlg.h"
#include "control/api/Tarvo.h"
#include "control/window/CCmdChildDlg.h"
#include "control/window/COcxDoc.h"
#include "control/window/CTarvoStatusBar.h"
#include "control/window/KvControlShell.h"

#include "drawing/database/KcDbDatabase.h"
#include "drawing/document/KvViewArx.h"

#include "kernel/core/KvDisplay.h"
#include "kernel/core/KvViewData.h"

#include "tests/control/window/win/WindowPixels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

//! The session shuts the control system down, and with it the component the other tests of the
//! program use: it is brought up again afterwards, as the program's environment first did.
class HostShowWindowTest : public ::testing::Test {
 protected:
  void TearDown() override {
    CString error;
    ASSERT_TRUE(HostPlatform::LoadComponent(error)) << error.ToUtf8().GetString();
  }
};

//! The view's ink: the pixels besides the background colour, and the box they span. The cursor (its
//! cross-hairs, a row and a column inked end to end wherever the view last saw the pointer, and the
//! pick box where they cross) is not the drawing and is left out.
struct Ink {
  int pixels = 0;
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
};

Ink InkOf(HWND view) {
  const kvtest::Grab grab = kvtest::GrabClient(view);
  Ink ink;
  if (grab.w <= 0 || grab.h <= 0) {
    return ink;
  }
  const COLORREF background = grab.background();
  std::vector<int> inRow(static_cast<std::size_t>(grab.h)), inColumn(static_cast<std::size_t>(grab.w));
  for (int y = 0; y < grab.h; ++y) {
    for (int x = 0; x < grab.w; ++x) {
      const int inked = grab.at(x, y) != background ? 1 : 0;
      inRow[static_cast<std::size_t>(y)] += inked;
      inColumn[static_cast<std::size_t>(x)] += inked;
    }
  }
  auto hair = [](int inked, int length) { return inked * 20 >= length * 19; };
  constexpr int kPickBox = 8;
  auto nearHair = [&hair](const std::vector<int>& inked, int at, int length) {
    for (int k = std::max(at - kPickBox, 0); k <= std::min(at + kPickBox, static_cast<int>(inked.size()) - 1); ++k) {
      if (hair(inked[static_cast<std::size_t>(k)], length)) {
        return true;
      }
    }
    return false;
  };
  int left = grab.w, top = grab.h, right = -1, bottom = -1;
  for (int y = 0; y < grab.h; ++y) {
    for (int x = 0; x < grab.w; ++x) {
      const bool cursor = hair(inRow[static_cast<std::size_t>(y)], grab.w) ||
                          hair(inColumn[static_cast<std::size_t>(x)], grab.h) ||
                          (nearHair(inRow, y, grab.w) && nearHair(inColumn, x, grab.h));
      if (grab.at(x, y) != background && !cursor) {
        ++ink.pixels;
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
    }
  }
  ink.left = left;
  ink.top = top;
  ink.width = right < 0 ? 0 : right - left + 1;
  ink.height = bottom < 0 ? 0 : bottom - top + 1;
  return ink;
}

//! Handles the thread's messages until the view shows `enough` ink and the same ink twice in a row (a
//! loaded machine may be caught in the middle of the paint), or `ms` milliseconds have passed.
Ink WaitForInk(HWND view, int enough, int ms) {
  const DWORD end = ::GetTickCount() + static_cast<DWORD>(ms);
  Ink ink;
  Ink before;
  do {
    before = ink;
    kvtest::Pump(100);
    ink = InkOf(view);
  } while ((ink.pixels < enough || ink.pixels != before.pixels || ink.width != before.width) && ::GetTickCount() < end);
  return ink;
}

constexpr int kEnoughInk = 200;

// The user's path: the frame opens, the drawing is read, and the first paint shows it zoomed to its
// extents, with no resize in between.
TEST_F(HostShowWindowTest, TheSampleShowsInAControlFillingItsFrame) {
  const CString sample = HostVerbs::SamplePath(HostPlatform::ProgramFolder());
  HostDrawing reference;
  CString error;
  ASSERT_TRUE(reference.Open(sample, error)) << error.ToUtf8().GetString();
  const std::vector<KcDbObjectId> ids = reference.EntitiesOf(reference.Database()->modelSpace());
  KcGePoint3d lo, hi;
  ASSERT_TRUE(HostDrawing::ExtentsOf(ids, lo, hi));

  HostWindowSession session;
  ASSERT_TRUE(session.Open(sample, error)) << error.ToUtf8().GetString();
  COcxDlg* control = session.Control();
  ASSERT_NE(control, nullptr);
  const HWND frame = session.Frame().GetSafeHwnd();
  const HWND view = control->GetOcxDoc()->ViewArx()->GetSafeHwnd();
  const Ink first = WaitForInk(view, kEnoughInk, 5000);
  RECT viewClient{};
  ::GetClientRect(view, &viewClient);
  ASSERT_GT(viewClient.right, 100);
  EXPECT_GT(first.pixels, kEnoughInk) << "the first paint shows the drawing";
  // Zoomed to its extents, the drawing spans most of the view one way or the other.
  EXPECT_TRUE(first.width * 2 > viewClient.right || first.height * 2 > viewClient.bottom)
      << "ink spans " << first.width << " x " << first.height << " of " << viewClient.right << " x "
      << viewClient.bottom;
  // The display the read made has the window's size.
  KvViewData* data = KvDisplay::GetViewData(control->GetOcxDoc()->DisplayHandle());
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->GetVxlong(), viewClient.right);
  EXPECT_EQ(data->GetVylong(), viewClient.bottom);
  // The ink lies where the view puts the drawing's extents, to a few pixels of stroke width (the
  // coordinate icon in the lower left corner may reach below them).
  const int x0 = static_cast<int>(std::lround(data->DxToVx(lo.x, lo.y)));
  const int x1 = static_cast<int>(std::lround(data->DxToVx(hi.x, hi.y)));
  const int y0 = static_cast<int>(std::lround(data->DyToVy(hi.x, hi.y)));
  const int y1 = static_cast<int>(std::lround(data->DyToVy(lo.x, lo.y)));
  constexpr int kSlack = 3;
  EXPECT_NEAR(first.left, std::max(x0, 0), kSlack);
  EXPECT_NEAR(first.left + first.width - 1, std::min<long>(x1, viewClient.right - 1), kSlack);
  EXPECT_NEAR(first.top, std::max(y0, 0), kSlack);
  EXPECT_GE(first.top + first.height - 1, std::min<long>(y1, viewClient.bottom - 1) - kSlack);

  EXPECT_TRUE(::IsWindowVisible(frame));
  wchar_t title[128] = {};
  ::GetWindowTextW(frame, title, 128);
  EXPECT_EQ(std::wstring(title), L"sample.dxf - tarvo-host");

  KcDbDatabase* db = Tarvo::GetDatabase(control);
  ASSERT_NE(db, nullptr);
  HostDrawing shown;
  EXPECT_EQ(shown.EntitiesOf(db->modelSpace()).size(), ids.size()) << "the whole drawing is in the control";

  KvControlShell* shell = control->GetShell();
  ASSERT_NE(shell, nullptr);
  EXPECT_TRUE(::IsWindowVisible(shell->GetCommandLine()->GetSafeHwnd()));
  EXPECT_TRUE(::IsWindowVisible(shell->GetStatusBar()->GetSafeHwnd()));

  // The control follows its frame when the frame is resized.
  ::SetWindowPos(frame, nullptr, 0, 0, 600, 440, SWP_NOZORDER);
  kvtest::Pump(50);
  session.FollowFrame();
  // The control's window (its border included, which it may show or not) covers the frame's client
  // area.
  RECT client{};
  RECT placed{};
  ::GetClientRect(frame, &client);
  ::GetWindowRect(control->GetSafeHwnd(), &placed);
  EXPECT_EQ(placed.right - placed.left, client.right);
  EXPECT_EQ(placed.bottom - placed.top, client.bottom);
  // The view repaints itself for its new size: what it shows is what a full repaint draws, on a
  // display of the new size.
  kvtest::Pump(300);
  RECT resized{};
  ::GetClientRect(view, &resized);
  EXPECT_EQ(data->GetVxlong(), resized.right);
  EXPECT_EQ(data->GetVylong(), resized.bottom);
  const kvtest::Grab after = kvtest::GrabClient(view);
  ::RedrawWindow(view, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  kvtest::Pump(300);
  const kvtest::Grab repainted = kvtest::GrabClient(view);
  ASSERT_EQ(after.pixels.size(), repainted.pixels.size());
  int differing = 0;
  for (std::size_t i = 0; i < after.pixels.size(); ++i) {
    differing += after.pixels[i] != repainted.pixels[i] ? 1 : 0;
  }
  EXPECT_EQ(differing, 0) << "the view shows its picture after the resize";
  EXPECT_GT(InkOf(view).pixels, 0);

  session.Close();
  EXPECT_FALSE(::IsWindow(frame));
  EXPECT_EQ(session.Control(), nullptr);
}

TEST_F(HostShowWindowTest, ADrawingThatCannotBeShownIsOneLine) {
  std::FILE* err = std::tmpfile();
  ASSERT_NE(err, nullptr);
  EXPECT_EQ(HostWindow::Show(u"C:\\no\\such\\plan.dxf", err), 1);
  std::rewind(err);
  char line[256] = {};
  ASSERT_NE(std::fgets(line, sizeof line, err), nullptr);
  EXPECT_NE(std::string(line).find("no such file"), std::string::npos) << line;
  std::fclose(err);
}

}  // namespace
