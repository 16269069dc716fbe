// The zoom, pan and key tools in a real control window, driven by messages posted to the view window:
// the wheel keeps the drawing point under the cursor fixed (checked against the transform computed
// here from the view before the step), the middle button pans by the dragged pixels, the right-button
// zoom window fits the dragged rectangle, the Delete key erases the preselection, and "P" ends on
// Escape and gives the view back to the selection tool.
#include "control/api/COcxDlg.h"
#include "control/api/TarvoDataFields.h"
#include "control/view/KvPanTool.h"
#include "control/view/ViewTools.h"
#include "control/window/COcxDoc.h"
#include "control/window/ViewCursorManager.h"
#include "tests/control/api/TarvoTestKit.h"
#include "tests/control/api/win/ControlWindowFixture.h"
#include "tests/control/window/win/WindowPixels.h"
#include "tests/drawing/EntityTestKit.h"

#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbDatabaseImp.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/document/KvViewArx.h"
#include "drawing/document/KvViewHelpers.h"
#include "drawing/entities/KcDbLine.h"

#include "kernel/core/KvDisplay.h"
#include "kernel/core/KvMessageManager.h"
#include "kernel/core/KvViewData.h"

#include "afx/win/afxwin.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <utility>

namespace {

// Drives the view window with posted mouse and key messages and then reads the view's transform,
// the selection or the running command. Posting only queues a message, so nothing happens until
// PumpUntil drains the queue and the awaited state appears. The tests take the drawing points they
// compare with from the view before posting, because handling the messages changes that view.
// Where a message is meant for a command, or for the selection tool after one, the test first
// waits until that command is running or gone.
class ZoomPanWindowTest : public ControlWindowFixture {
 protected:
  // With the command line: keys typed in the view reach the command line's routing through it.
  Frame WindowFrame() const override {
    Frame frame;
    frame.host = CRect(40, 30, 540, 430);
    frame.style = COcxDlg::kShowCommandLine;
    return frame;
  }
  void SetUp() override {
    ControlWindowFixture::SetUp();
    kvtest::Pump(50);
  }
  void TearDown() override {
    // The switch sits in data reached through a static accessor, not in this window, so the value
    // set for the right-button test would otherwise carry over to later tests.
    TarvoDataFields::Get().m_rButtonZoomWindow = 0;
    ControlWindowFixture::TearDown();
  }
  KvViewData* View() const { return KvDisplay::GetViewData(Doc()->DisplayHandle()); }
  void Post(UINT message, int x, int y, WPARAM keys = 0) {
    ASSERT_TRUE(::PostMessageW(m_view, message, keys, MAKELPARAM(x, y)));
  }
  void PostWheel(short delta, int x, int y) {
    // WM_MOUSEWHEEL carries screen coordinates, unlike the button and move messages, which carry
    // client ones. The cast to WORD keeps the sign bits: -120 travels as 0xFF88 in the high word.
    POINT screen{x, y};
    ::ClientToScreen(m_view, &screen);
    ASSERT_TRUE(
        ::PostMessageW(m_view, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(delta)), MAKELPARAM(screen.x, screen.y)));
  }
  void PostKey(UINT key) {
    ASSERT_TRUE(::PostMessageW(m_view, WM_KEYDOWN, key, 1));
    // Bits 30 and 31 of the last argument say that the key was down and is now released; the low
    // word is a repeat count of 1.
    ASSERT_TRUE(::PostMessageW(m_view, WM_KEYUP, key, 0xC0000001));
  }
  //! Pumps as a host's message loop does (keys reach the command line through pre-translation) until
  //! `done` holds (at most two seconds).
  static bool PumpUntil(const std::function<bool()>& done) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (!done() && std::chrono::steady_clock::now() < until) {
      MSG msg;
      // The null window takes messages for all windows of this thread. The queue is emptied before
      // `done` is asked again, so the time limit is looked at between drains, not between
      // messages.
      while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (!AfxPreTranslateMessage(&msg)) {
          ::TranslateMessage(&msg);
          ::DispatchMessageW(&msg);
        }
      }
      ::Sleep(5);
    }
    return done();
  }
  CTempMessageCommand* Running() const { return Doc()->GetTempMessageCommandManager()->GetCurCmd(); }
  std::set<KcDbObjectId> Current() const {
    const std::set<KcDbObjectId>& ids = Db()->GetImp()->CurSelectEntId();
    return std::set<KcDbObjectId>(ids.begin(), ids.end());
  }
};

TEST_F(ZoomPanWindowTest, TheWheelKeepsThePointUnderTheCursorAndScalesByItsFactor) {
  struct Step {
    short delta;
    int x, y;
    double factor;
  };
  // A delta of 120 scales by 1.5 and one of 240 by 1 + 2 * 0.5 = 2.0, not by 1.5 * 1.5 = 2.25;
  // -120 divides by 1.5. The view isn't reset between steps, so together they magnify by 3.
  const Step steps[] = {{120, 50, 60, 1.5}, {120, 50, 60, 1.5}, {-120, 310, 200, 1 / 1.5}, {240, 17, 233, 2.0}};
  for (const Step& step : steps) {
    SCOPED_TRACE(testing::Message() << "delta " << step.delta << " at " << step.x << "," << step.y);
    // A copy, not the pointer: the zoom changes the data View() gives, and the old transform is
    // needed for the expected values.
    KvViewData before = *View();
    const KcGePoint2d under = before.VpointToDpoint(KcGePoint2d(step.x, step.y));
    PostWheel(step.delta, step.x, step.y);
    ASSERT_TRUE(PumpUntil([&] { return View()->GetUnitsPerPixel() != before.GetUnitsPerPixel(); }));
    EXPECT_NEAR(before.GetUnitsPerPixel() / View()->GetUnitsPerPixel(), step.factor, 1e-9);
    // Every pixel q now shows p + (before(q) - p) / factor.
    for (const KcGePoint2d q : {KcGePoint2d(0, 0), KcGePoint2d(399, 0), KcGePoint2d(0, 299), KcGePoint2d(200, 150)}) {
      const KcGePoint2d was = before.VpointToDpoint(q);
      const KcGePoint2d now = View()->VpointToDpoint(q);
      // With factor 1.5, a pixel that showed a point 30 units from the cursor's point now shows
      // one 20 units from it; at the cursor the distance stays 0.
      EXPECT_NEAR(now.x, under.x + (was.x - under.x) / step.factor, 1e-9);
      EXPECT_NEAR(now.y, under.y + (was.y - under.y) / step.factor, 1e-9);
    }
  }
}

TEST_F(ZoomPanWindowTest, TheMiddleButtonPansByTheDraggedPixels) {
  const KcGePoint2d grabbed = View()->VpointToDpoint(KcGePoint2d(100, 100));
  Post(WM_MBUTTONDOWN, 100, 100, MK_MBUTTON);
  Post(WM_MOUSEMOVE, 130, 90, MK_MBUTTON);
  Post(WM_MOUSEMOVE, 163, 141, MK_MBUTTON);
  Post(WM_MBUTTONUP, 163, 141);
  ASSERT_TRUE(PumpUntil([&] { return std::fabs(View()->DpointToVpoint(grabbed).x - 163) < 1e-6; }));
  const KcGePoint2d now = View()->DpointToVpoint(grabbed);
  EXPECT_NEAR(now.x, 163, 1e-6);
  EXPECT_NEAR(now.y, 141, 1e-6);
  // The button-up was queued together with the moves, and PumpUntil empties the queue before it
  // looks at the view again, so the release has been handled by now.
  EXPECT_FALSE(KvPanTool::IsPanRunning());
}

TEST_F(ZoomPanWindowTest, TheRightButtonZoomWindowFitsTheDraggedRectangle) {
  Tarvo::RButtonDownZoomWindow(1);
  const KcGePoint2d a = View()->VpointToDpoint(KcGePoint2d(40, 250));
  const KcGePoint2d b = View()->VpointToDpoint(KcGePoint2d(200, 150));
  Post(WM_RBUTTONDOWN, 40, 250, MK_RBUTTON);
  ASSERT_TRUE(PumpUntil([&] { return Running() != nullptr; })) << "the click queues WindowZoom";
  // The second corner is posted only once the command is running, so that the command receives it
  // and not the tool that had the view before.
  Post(WM_MOUSEMOVE, 200, 150);
  Post(WM_LBUTTONDOWN, 200, 150, MK_LBUTTON);
  ASSERT_TRUE(PumpUntil([&] { return Running() == nullptr; }));
  const KcGePoint2d centre = View()->VpointToDpoint(KcGePoint2d(View()->GetVxlong() / 2.0, View()->GetVylong() / 2.0));
  EXPECT_NEAR(centre.x, (a.x + b.x) / 2, 1e-9);
  EXPECT_NEAR(centre.y, (a.y + b.y) / 2, 1e-9);
  const double shownW = View()->GetVxlong() * View()->GetUnitsPerPixel();
  const double shownH = View()->GetVylong() * View()->GetUnitsPerPixel();
  // The side that needs more room fills the view exactly and the other fits inside. In a view of
  // 400 x 300 pixels, the dragged 160 x 100 pixels take 0.4 of the width and 0.33 of the height,
  // so the width decides and the height ends at 0.83.
  EXPECT_NEAR(std::max(std::fabs(b.x - a.x) / shownW, std::fabs(b.y - a.y) / shownH), 1.0, 1e-9);
}

TEST_F(ZoomPanWindowTest, DeleteErasesThePreselectionThroughItsCommand) {
  const KcDbObjectId line = kvtest::appendEntity(Db()->currentSpaceId(), new KcDbLine({20, 40, 0}, {80, 40, 0}));
  const KcDbObjectId other = kvtest::appendEntity(Db()->currentSpaceId(), new KcDbLine({20, 10, 0}, {80, 10, 0}));
  Kv::Regen(Doc()->KcApDoc());
  const KcGePoint2d at = View()->DpointToVpoint(KcGePoint2d(50, 40));
  Post(WM_LBUTTONDOWN, static_cast<int>(std::lround(at.x)), static_cast<int>(std::lround(at.y)), MK_LBUTTON);
  ASSERT_TRUE(PumpUntil([&] { return Current() == std::set<KcDbObjectId>{line}; }));
  PostKey(VK_DELETE);
  // An erased entity can't be opened for reading in the normal way, so a status other than eOk
  // counts as erased.
  const auto erased = [](const KcDbObjectId& id) {
    KcDbObjectPointer<KcDbEntity> entity(id, KcDb::kForRead);
    return entity.openStatus() != Kcad::eOk;
  };
  ASSERT_TRUE(PumpUntil([&] { return erased(line); }));
  EXPECT_FALSE(erased(other));
}

TEST_F(ZoomPanWindowTest, PEndsOnEscapeAndTheSelectionToolHasTheViewAgain) {
  ASSERT_TRUE(Tarvo::SendStringToExecute(m_control, L"P", true, false, false, nullptr, false, false));
  // dynamic_cast gives null for a null pointer too, so the wait also covers the time before any
  // command runs.
  ASSERT_TRUE(PumpUntil([&] { return dynamic_cast<TempPanToolMessageCommand*>(Running()) != nullptr; }));
  const KcGePoint2d grabbed = View()->VpointToDpoint(KcGePoint2d(150, 150));
  Post(WM_LBUTTONDOWN, 150, 150, MK_LBUTTON);
  Post(WM_MOUSEMOVE, 120, 170, MK_LBUTTON);
  Post(WM_LBUTTONUP, 120, 170);
  ASSERT_TRUE(PumpUntil([&] { return std::fabs(View()->DpointToVpoint(grabbed).x - 120) < 1e-6; }));
  EXPECT_NEAR(View()->DpointToVpoint(grabbed).y, 170, 1e-6);
  PostKey(VK_ESCAPE);
  ASSERT_TRUE(PumpUntil([&] { return Running() == nullptr; })) << "Escape ends the pan command";
  EXPECT_EQ(Doc()->GetViewCursorManager()->GetCurrentCursor(), Doc()->GetViewCursorManager()->GetDefaultCursor());

  const KcDbObjectId line = kvtest::appendEntity(Db()->currentSpaceId(), new KcDbLine({20, 40, 0}, {80, 40, 0}));
  Kv::Regen(Doc()->KcApDoc());
  const KcGePoint2d at = View()->DpointToVpoint(KcGePoint2d(50, 40));
  Post(WM_LBUTTONDOWN, static_cast<int>(std::lround(at.x)), static_cast<int>(std::lround(at.y)), MK_LBUTTON);
  EXPECT_TRUE(PumpUntil([&] { return Current() == std::set<KcDbObjectId>{line}; })) << "a click selects again";
}

}  // namespace
