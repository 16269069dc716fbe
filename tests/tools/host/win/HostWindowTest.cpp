// The show verb's window under Wine: the sample drawing read into a control that fills a frame of its
// own, with the command line and the status bar around the view, the view painted where the
// drawing is, the control following the frame's size, and everything gone after the close.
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

#include "tests/control/window/win/WindowPixels.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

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

TEST_F(HostShowWindowTest, TheSampleShowsInAControlFillingItsFrame) {
  const CString sample = HostVerbs::SamplePath(HostPlatform::ProgramFolder());
  HostDrawing reference;
  CString error;
  ASSERT_TRUE(reference.Open(sample, error)) << error.ToUtf8().GetString();
  const std::size_t entities = reference.EntitiesOf(reference.Database()->modelSpace()).size();

  HostWindowSession session;
  ASSERT_TRUE(session.Open(sample, error)) << error.ToUtf8().GetString();
  kvtest::Pump(200);
  COcxDlg* control = session.Control();
  ASSERT_NE(control, nullptr);
  const HWND frame = session.Frame().GetSafeHwnd();
  EXPECT_TRUE(::IsWindowVisible(frame));
  wchar_t title[128] = {};
  ::GetWindowTextW(frame, title, 128);
  EXPECT_EQ(std::wstring(title), L"sample.dxf - tarvo-host");

  KcDbDatabase* db = Tarvo::GetDatabase(control);
  ASSERT_NE(db, nullptr);
  HostDrawing shown;
  EXPECT_EQ(shown.EntitiesOf(db->modelSpace()).size(), entities) << "the whole drawing is in the control";

  KvControlShell* shell = control->GetShell();
  ASSERT_NE(shell, nullptr);
  EXPECT_TRUE(::IsWindowVisible(shell->GetCommandLine()->GetSafeHwnd()));
  EXPECT_TRUE(::IsWindowVisible(shell->GetStatusBar()->GetSafeHwnd()));

  // The control follows its frame when the frame is resized.
  ::SetWindowPos(frame, nullptr, 0, 0, 600, 440, SWP_NOZORDER);
  kvtest::Pump(50);
  session.FollowFrame();
  ::RedrawWindow(frame, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  kvtest::Pump(200);
  // The control's window (its border included, which it may show or not) covers the frame's client
  // area.
  RECT client{};
  RECT placed{};
  ::GetClientRect(frame, &client);
  ::GetWindowRect(control->GetSafeHwnd(), &placed);
  EXPECT_EQ(placed.right - placed.left, client.right);
  EXPECT_EQ(placed.bottom - placed.top, client.bottom);

  // The view shows the drawing: ink besides the background colour.
  const HWND view = control->GetOcxDoc()->ViewArx()->GetSafeHwnd();
  const kvtest::Grab grab = kvtest::GrabClient(view);
  ASSERT_GT(grab.w, 100);
  const COLORREF background = grab.background();
  int ink = 0;
  for (COLORREF c : grab.pixels) {
    ink += c != background ? 1 : 0;
  }
  EXPECT_GT(ink, 200) << "the drawing is painted";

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
