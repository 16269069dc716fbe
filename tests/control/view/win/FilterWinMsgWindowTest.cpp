// The host's filter objects in a real control window: mouse messages sent to the view window reach
// the filter's handlers with the window's flags and points (a click in view pixels, the wheel in
// screen pixels) while its current control is the clicked one, and its answer decides whether the
// selection and the wheel zoom see them; the view's repaints and zooms reach it too.
#include "control/api/COcxDlg.h"
#include "control/api/CTarvoFilterWinMsgObject.h"
#include "control/api/TarvoDataFields.h"
#include "control/view/ViewTools.h"
#include "control/window/COcxDoc.h"
#include "tests/control/api/TarvoTestKit.h"
#include "tests/control/api/win/ControlWindowFixture.h"
#include "tests/control/window/win/WindowPixels.h"
#include "tests/drawing/EntityTestKit.h"

#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbDatabaseImp.h"
#include "drawing/document/KvViewArx.h"
#include "drawing/document/KvViewHelpers.h"
#include "drawing/entities/KcDbLine.h"

#include "kernel/core/KvDisplay.h"
#include "kernel/core/KvViewData.h"

#include "afx/win/afxwin.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <utility>
#include <vector>

namespace {

//! Takes the left click and the wheel while `take` is set; remembers what it was given.
class HostFilter : public CTarvoFilterWinMsgObject {
 public:
  // Answers 0 for every message, so recording it here does not keep a press from reaching
  // OnViewLButtonDown as well.
  long OnViewMsg(MSG* message) override {
    raw.push_back(message->message);
    return 0;
  }
  long OnViewLButtonDown(unsigned flags, KcGePoint2d point) override {
    clicks.push_back({flags, point});
    // Read during the call, because the current control is checked for the time the filter is
    // being served; the test compares the stored pointer later.
    served = GetCurOcx();
    return take ? 1 : 0;
  }
  long OnViewMouseWheel(unsigned flags, short delta, CPoint point) override {
    wheels.push_back({flags, delta, point});
    return take ? 1 : 0;
  }
  void OnUpdateDisplay(bool update, bool second) override { updates.emplace_back(update, second); }
  // Each entry is stored as centre x, centre y, width, height, and the wheel test reads them by
  // index 0 to 3.
  void OnViewModify(KcGePoint2d centre, double width, double height) override {
    views.push_back({centre.x, centre.y, width, height});
  }

  struct Click {
    unsigned flags;
    KcGePoint2d point;
  };
  struct Wheel {
    unsigned flags;
    short delta;
    CPoint point;
  };
  // Starts set, so a test's first click or wheel turn is taken; clearing it lets the next one
  // through to the view.
  bool take = true;
  std::vector<unsigned> raw;
  std::vector<Click> clicks;
  std::vector<Wheel> wheels;
  std::vector<std::pair<bool, bool>> updates;
  std::vector<std::vector<double>> views;
  COcxDlg* served = nullptr;
};

class FilterWinMsgWindowTest : public ControlWindowFixture {
 protected:
  void SetUp() override {
    ControlWindowFixture::SetUp();
    // A fatal assertion in the base SetUp only leaves that function, so without this check the
    // filter would be registered on a control that may not exist.
    if (HasFatalFailure()) {
      return;
    }
    Tarvo::RegisterFilterWinMsg(m_control, &m_filter);
  }
  void TearDown() override {
    // TearDown also runs after a failed SetUp, when there may be no control. Otherwise the filter
    // is unregistered while the control still exists and before the member m_filter is destroyed.
    if (m_control != nullptr) {
      Tarvo::UnRegisterFilterWinMsg(m_control, &m_filter);
    }
    ControlWindowFixture::TearDown();
  }
  KvViewData* View() const { return KvDisplay::GetViewData(Doc()->DisplayHandle()); }
  // Rounds to the nearest pixel, so the result is at most half a pixel off the drawing point in
  // each direction.
  POINT PixelOf(double x, double y) const {
    const KcGePoint2d pixel = View()->DpointToVpoint(KcGePoint2d(x, y));
    return POINT{static_cast<int>(std::lround(pixel.x)), static_cast<int>(std::lround(pixel.y))};
  }
  std::size_t Selected() const { return Db()->GetImp()->CurSelectEntId().size(); }
  //! Pumps as a host's message loop does until `done` holds (at most two seconds).
  static bool PumpUntil(const std::function<bool()>& done) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    // The condition is tested before any pumping, so one that already holds returns at once.
    while (!done() && std::chrono::steady_clock::now() < until) {
      MSG msg;
      while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        // A message that the pre-translation handles is not dispatched again.
        if (!AfxPreTranslateMessage(&msg)) {
          ::TranslateMessage(&msg);
          ::DispatchMessageW(&msg);
        }
      }
      ::Sleep(5);
    }
    // Asked once more, so a condition met by the last batch before the deadline still counts.
    return done();
  }

  HostFilter m_filter;
};

TEST_F(FilterWinMsgWindowTest, AClickOnTheViewWindowGoesToTheFilterFirstAndOnOnlyWhenItPasses) {
  kvtest::appendEntity(Db()->currentSpaceId(), new KcDbLine(KcGePoint3d(10, 10, 0), KcGePoint3d(40, 30, 0)));
  Kv::Regen(Doc()->KcApDoc());
  // (25, 20) is the midpoint of the line from (10, 10) to (40, 30), so the click lands on it.
  const POINT on = PixelOf(25, 20);
  ::SendMessageW(m_view, WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, MAKELPARAM(on.x, on.y));
  ASSERT_EQ(m_filter.clicks.size(), 1u);
  EXPECT_EQ(m_filter.clicks[0].flags, static_cast<unsigned>(MK_LBUTTON | MK_SHIFT));
  EXPECT_EQ(m_filter.clicks[0].point, KcGePoint2d(on.x, on.y));
  EXPECT_EQ(m_filter.served, m_control);
  EXPECT_EQ(std::count(m_filter.raw.begin(), m_filter.raw.end(), static_cast<unsigned>(WM_LBUTTONDOWN)), 1)
      << "the raw message first";
  EXPECT_EQ(Selected(), 0u) << "the filter took the click from the selection";
  ::SendMessageW(m_view, WM_LBUTTONUP, MK_SHIFT, MAKELPARAM(on.x, on.y));
  m_filter.take = false;
  ::SendMessageW(m_view, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(on.x, on.y));
  ::SendMessageW(m_view, WM_LBUTTONUP, 0, MAKELPARAM(on.x, on.y));
  // The filter hears the second press too; its answer changes only what happens afterwards.
  EXPECT_EQ(m_filter.clicks.size(), 2u);
  EXPECT_EQ(Selected(), 1u) << "passed on, the click selects the line";
}

TEST_F(FilterWinMsgWindowTest, TheWheelGoesToTheFilterInScreenPixelsAndZoomsOnlyWhenItPasses) {
  POINT screen = PixelOf(50, 37.5);
  ::ClientToScreen(m_view, &screen);
  // The wheel delta travels in the high word: -120 becomes 65416 as a WORD and reads back as -120
  // when taken as a short. The zero low word means no keys are held.
  const WPARAM down = MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA));
  const double scale = View()->GetUnitsPerPixel();
  // Posted rather than sent, so the message passes through the queue and the pre-translation in
  // PumpUntil.
  ASSERT_TRUE(::PostMessageW(m_view, WM_MOUSEWHEEL, down, MAKELPARAM(screen.x, screen.y)));
  ASSERT_TRUE(PumpUntil([&] { return !m_filter.wheels.empty(); }));
  // Gives an unwanted zoom or a second wheel call time to show up before the checks that neither
  // happened.
  kvtest::Pump(50);
  ASSERT_EQ(m_filter.wheels.size(), 1u);
  EXPECT_EQ(m_filter.wheels[0].delta, -WHEEL_DELTA);
  EXPECT_EQ(m_filter.wheels[0].point.x, screen.x);
  EXPECT_EQ(m_filter.wheels[0].point.y, screen.y);
  EXPECT_DOUBLE_EQ(View()->GetUnitsPerPixel(), scale) << "taken: no zoom";
  m_filter.take = false;
  // Drops views reported earlier, so what is found below comes from this zoom.
  m_filter.views.clear();
  ASSERT_TRUE(::PostMessageW(m_view, WM_MOUSEWHEEL, down, MAKELPARAM(screen.x, screen.y)));
  // Waits for the scale itself, since the filter is called before the zoom takes effect.
  ASSERT_TRUE(PumpUntil([&] { return View()->GetUnitsPerPixel() != scale; }));
  EXPECT_EQ(m_filter.wheels.size(), 2u);
  EXPECT_GT(View()->GetUnitsPerPixel(), scale * 1.01) << "passed on, the wheel zooms out";
  // The zoom changed the current view: the filter heard of its centre and size.
  ASSERT_FALSE(m_filter.views.empty());
  const std::vector<double>& last = m_filter.views.back();
  // Pixels times units per pixel give the size in drawing units: 800 pixels at 0.25 would be 200
  // units wide. The centre is allowed one pixel of difference.
  const double w = View()->GetVxlong(), h = View()->GetVylong();
  EXPECT_NEAR(last[2], w * View()->GetUnitsPerPixel(), 1e-6 * last[2]);
  EXPECT_NEAR(last[3], h * View()->GetUnitsPerPixel(), 1e-6 * last[3]);
  EXPECT_NEAR(last[0], View()->VxToDx(w / 2, h / 2), View()->GetUnitsPerPixel());
  EXPECT_NEAR(last[1], View()->VyToDy(w / 2, h / 2), View()->GetUnitsPerPixel());
}

TEST_F(FilterWinMsgWindowTest, TheViewsRepaintsReachTheFilter) {
  // Forgets repaints from the window's setup, so the list can only be filled by the update
  // requested next.
  m_filter.updates.clear();
  KvDisplay::UpdateDisplay(Doc(), Doc()->DisplayHandle(), nullptr, 0, 0, nullptr, 0, true, false, false, false);
  ASSERT_FALSE(m_filter.updates.empty());
  EXPECT_EQ(m_filter.updates.back(), std::make_pair(true, false));
}

}  // namespace
