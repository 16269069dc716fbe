// The zoom, pan and key tools of the view through the document's message routing: wheel zoom about
// the point under the cursor (checked against the view transform computed here from the view before
// the step), the drag zoom of "ZoomR", the zoom window, the pans of "P" and of the middle button, the
// hot keys, the host's message filters and the input-point monitor.
#include "control/api/TarvoDataFields.h"
#include "control/api/TarvoEvents.h"
#include "control/api/TarvoViewHooks.h"
#include "control/commands/TarvoSysCommands.h"
#include "control/view/IntelliRealTimeZoom.h"
#include "control/view/KvGridDraw.h"
#include "control/view/KvPanTool.h"
#include "control/view/TempZoomWindowMessageCommand.h"
#include "control/view/ZoomPanTools.h"
#include "control/window/COcxDoc.h"
#include "control/window/KvBackGrounds.h"
#include "tests/control/api/FakeKvMap.h"
#include "tests/control/view/ViewToolsTestKit.h"

#include "drawing/database/KcDbDatabaseImp.h"
#include "drawing/database/KvDabebaseSystemVariable.h"
#include "drawing/document/KcApDocument.h"
#include "drawing/document/KvResbuf.h"
#include "drawing/editor/KcEdInputPointManagerImp.h"
#include "drawing/editor/KcEdInputPointMonitor.h"

#include "kernel/core/KvRender.h"
#include "kernel/testkit/KvScriptedInput.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using viewtest::kHeight;
using viewtest::kWidth;

//! The drawing points at the view's four corners and centre.
struct Frame {
  // Order: top left, top right, bottom left, bottom right, centre. ExpectShowsWindow and the tests
  // pick points by these indexes.
  KcGePoint2d at[5];
};

//! Counts the host's "Kv_UpdateDisplay": those without parameters end a pan, the others relay a
//! display update.
class UpdateSink : public ITarvoCustomEventBase {
 public:
  // Answers true for every event, counted or not. The conditional expression selects one of the
  // two counters and the increment applies to that one.
  bool CallCustomEvent(COcxDlg*, const wchar_t* eventName, KvResbuf* params, CString&) override {
    if (std::wstring(eventName) == L"Kv_UpdateDisplay") {
      (params == nullptr || params->GetCount() == 0 ? panEnds : relayed)++;
    }
    return true;
  }
  void Register() { InitCallCustomEvent(this); }
  static void Unregister() { InitCallCustomEvent(nullptr); }
  int panEnds = 0;
  int relayed = 0;
};

class ZoomPanTest : public viewtest::ViewToolsFixture {
 protected:
  void SetUp() override {
    ViewToolsFixture::SetUp();
    // The scale belongs to shared data, not to the fixture, so it is saved here and put back in
    // TearDown for the tests that follow.
    m_wheelScale = Tarvo52::Data().m_mouseWheelScale;
  }
  void TearDown() override {
    Tarvo52::Data().m_mouseWheelScale = m_wheelScale;
    // The right-button test expects to start with this switched off.
    TarvoDataFields::Get().m_rButtonZoomWindow = 0;
    UpdateSink::Unregister();
    ViewToolsFixture::TearDown();
  }
  Frame Corners() const {
    Frame frame;
    const KcGePoint2d pixels[5] = {{0, 0}, {kWidth, 0}, {0, kHeight}, {kWidth, kHeight}, {kWidth / 2.0, kHeight / 2.0}};
    for (int i = 0; i < 5; ++i) {
      frame.at[i] = View()->VpointToDpoint(pixels[i]);
    }
    return frame;
  }
  // The delta goes into the high word of wParam. The cast to unsigned short keeps a negative delta
  // from spreading its sign over the higher bits: -120 becomes 0xFF88 and wParam 0xFF880000. The
  // position is given in view pixels.
  long Wheel(short delta, int x, int y) {
    MSG msg{};
    msg.message = WM_MOUSEWHEEL;
    msg.wParam = static_cast<WPARAM>(static_cast<unsigned short>(delta)) << 16;
    msg.lParam = static_cast<LPARAM>((static_cast<unsigned>(y) << 16) | (static_cast<unsigned>(x) & 0xFFFF));
    return Doc()->GetMessageManager()->ViewMsg(&msg);
  }
  long SendAt(unsigned message, int x, int y, unsigned flags = 0) { return Send(message, flags, KcGePoint2d(x, y)); }
  // Null when no temporary command is running.
  CTempMessageCommand* Running() const { return Doc()->GetTempMessageCommandManager()->GetCurCmd(); }

  double m_wheelScale = 1.0;
};

//! A zoom by `factor` about `p` maps every drawing point q of the view to p + (q - p) / factor.
void ExpectZoomedAbout(const Frame& before, const Frame& after, const KcGePoint2d& p, double factor) {
  for (int i = 0; i < 5; ++i) {
    const KcGePoint2d q = before.at[i];
    EXPECT_NEAR(after.at[i].x, p.x + (q.x - p.x) / factor, 1e-9) << "corner " << i;
    EXPECT_NEAR(after.at[i].y, p.y + (q.y - p.y) / factor, 1e-9) << "corner " << i;
  }
}

TEST_F(ZoomPanTest, TheWheelZoomsAboutThePointUnderTheCursorByItsFactor) {
  struct Case {
    double wheelScale;
    short delta;
    double factor;
  };
  // The factors follow 1 + 0.5 * scale * |delta| / 120, inverted for a negative delta. Scale 0.5
  // with delta -360 gives 1 + 0.5 * 0.5 * 3 = 1.75, hence 1 / 1.75. A delta of 240 gives 2.0, not
  // two steps of 1.5 multiplied to 2.25.
  const Case cases[] = {
      {1.0, 120, 1.5}, {1.0, -120, 1.0 / 1.5}, {2.0, 120, 2.0}, {1.0, 240, 2.0}, {0.5, -360, 1 / 1.75}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "scale " << c.wheelScale << " delta " << c.delta);
    // Each case starts from the same view, so the factors do not accumulate.
    ASSERT_TRUE(Kv::ZoomW(0, 0, 100, 75, Doc()->KcApDoc()));
    Tarvo52::Data().m_mouseWheelScale = c.wheelScale;
    const Frame before = Corners();
    // Must be read before the wheel step, which changes the transform that maps the pixel.
    const KcGePoint2d under = View()->VpointToDpoint(KcGePoint2d(123, 456));
    EXPECT_EQ(Wheel(c.delta, 123, 456), 1);
    ExpectZoomedAbout(before, Corners(), under, c.factor);
  }
}

TEST_F(ZoomPanTest, RepeatedWheelStepsKeepTheirPointUntilSomethingElseMovesTheView) {
  // Pixel (601, 77) is the drawing point (75.125, 65.375) here. It is taken before the first step,
  // then compared without tolerance to the tool's point after twelve steps.
  const KcGePoint2d under = View()->VpointToDpoint(KcGePoint2d(601, 77));
  // Six steps in and six out at the same pixel bring the scale back to about where it began.
  for (int step = 0; step < 12; ++step) {
    ASSERT_EQ(Wheel(step < 6 ? 120 : -120, 601, 77), 1);
  }
  IntelliRealTimeZoom* zoom = IntelliRealTimeZoom::Of(Doc());
  ASSERT_NE(zoom, nullptr);
  EXPECT_EQ(zoom->WheelPoint().x, under.x) << "the point is reused, not recomputed with rounding";
  EXPECT_EQ(zoom->WheelPoint().y, under.y);
  const KcGePoint2d pixel = View()->DpointToVpoint(under);
  EXPECT_NEAR(pixel.x, 601, 1e-6);
  EXPECT_NEAR(pixel.y, 77, 1e-6);

  // A pan moves the view: the next step takes the point now under the cursor.
  ASSERT_TRUE(ZoomPanTools::StartTool(TarvoSysCommands::ViewTool::kPan, Doc(), nullptr));
  SendAt(WM_LBUTTONDOWN, 400, 300);
  SendAt(WM_MOUSEMOVE, 440, 330);
  SendAt(WM_LBUTTONUP, 440, 330);
  // Releasing the button ends the drag but not the pan command, so the command is ended by hand
  // before the next wheel step.
  Doc()->GetTempMessageCommandManager()->EndCmd();
  // The pan moved the drawing 40 pixels right and 30 down, which is 5 and 3.75 units at 8 pixels
  // per unit. The point under the pixel is now about (70.125, 69.125), far enough from the old one
  // to show a stale point.
  const KcGePoint2d moved = View()->VpointToDpoint(KcGePoint2d(601, 77));
  ASSERT_EQ(Wheel(120, 601, 77), 1);
  EXPECT_NEAR(zoom->WheelPoint().x, moved.x, 1e-9);
  EXPECT_NEAR(zoom->WheelPoint().y, moved.y, 1e-9);
}

// A return of 1 means the message was consumed, 0 that it goes on to the next handler. A position
// outside the view is consumed without a zoom, whereas the switched-off wheel is passed on.
TEST_F(ZoomPanTest, AWheelOutsideTheViewOrWhileSwitchedOffDoesNotZoom) {
  const Frame before = Corners();
  EXPECT_EQ(Wheel(120, kWidth + 5, 10), 1) << "consumed";
  EXPECT_EQ(Wheel(120, 10, -3), 1);
  Tarvo::EnableMouseMoveView(m_control, 0);
  EXPECT_EQ(Wheel(120, 10, 10), 0) << "switched off, the wheel goes on";
  Tarvo::EnableMouseMoveView(m_control, 1);
  // One check covers all three attempts: factor 1 means that none of them moved a corner.
  ExpectZoomedAbout(before, Corners(), KcGePoint2d(0, 0), 1.0);
}

TEST_F(ZoomPanTest, TheWheelAtTheEnlargeLimitShowsTheTipAndKeepsTheView) {
  // 800 pixels over 8e-6 units is 1e8 pixels per unit, where a further step in is refused.
  ASSERT_TRUE(Kv::ZoomW(0, 0, 8e-6, 6e-6, Doc()->KcApDoc()));
  const Frame before = Corners();
  EXPECT_EQ(Wheel(120, 400, 300), 1);
  // The expected tip says that the view cannot be enlarged any further. It is compared literally,
  // so a reworded message must be changed here too.
  EXPECT_EQ(Doc()->GetInformationFace()->GetTipInfo(), CString(u"已经无法进一步放大"));
  // The tolerance of 1e-9 still tells here: a step of 1.5 about the centre would move the left
  // edge by about 1.3e-6.
  ExpectZoomedAbout(before, Corners(), KcGePoint2d(0, 0), 1.0);
}

TEST_F(ZoomPanTest, DraggingInZoomRDoublesUpwardAndHalvesDownwardAboutTheCentre) {
  ASSERT_TRUE(ZoomPanTools::StartTool(TarvoSysCommands::ViewTool::kRealTimeZoom, Doc(), nullptr));
  ASSERT_NE(dynamic_cast<TempRealTimeZoomMessageCommand*>(Running()), nullptr);
  // The fixed point of this zoom is the centre of the view, not the pixel where the drag starts.
  const KcGePoint2d centre = Corners().at[4];
  EXPECT_EQ(SendAt(WM_LBUTTONDOWN, 200, 300), 1);
  Frame before = Corners();
  // 40 pixels up doubles the scale. The later move from 260 back to 300 halves it, because each
  // move is measured from the previous position, not from the button press.
  EXPECT_EQ(SendAt(WM_MOUSEMOVE, 200, 260), 1);
  ExpectZoomedAbout(before, Corners(), centre, 2.0);
  before = Corners();
  EXPECT_EQ(SendAt(WM_MOUSEMOVE, 200, 300), 1);
  ExpectZoomedAbout(before, Corners(), centre, 0.5);
  EXPECT_EQ(SendAt(WM_LBUTTONUP, 200, 300), 1);
  before = Corners();
  EXPECT_EQ(SendAt(WM_MOUSEMOVE, 200, 100), 0) << "no drag without the button";
  ExpectZoomedAbout(before, Corners(), centre, 1.0);
  // The tool keeps running after the button is released and has to be ended explicitly.
  Doc()->GetTempMessageCommandManager()->EndCmd();
  EXPECT_EQ(Running(), nullptr);
}

//! The view shows the window whole and centred: its centre in the middle, one side fitting exactly.
void ExpectShowsWindow(const Frame& view, const KcGePoint2d& a, const KcGePoint2d& b) {
  const double w = std::fabs(b.x - a.x);
  const double h = std::fabs(b.y - a.y);
  EXPECT_NEAR(view.at[4].x, (a.x + b.x) / 2, 1e-9);
  EXPECT_NEAR(view.at[4].y, (a.y + b.y) / 2, 1e-9);
  const double shownW = view.at[1].x - view.at[0].x;
  const double shownH = view.at[0].y - view.at[2].y;
  EXPECT_NEAR(shownW / shownH, double(kWidth) / kHeight, 1e-9);
  EXPECT_NEAR(std::max(w / shownW, h / shownH), 1.0, 1e-9);
}

TEST_F(ZoomPanTest, TheZoomWindowFitsTheRectangleOfItsTwoClicks) {
  ASSERT_TRUE(ZoomPanTools::StartTool(TarvoSysCommands::ViewTool::kZoomWindow, Doc(), nullptr));
  auto* command = dynamic_cast<TempZoomWindowMessageCommand*>(Running());
  ASSERT_NE(command, nullptr);
  EXPECT_EQ(command->ShownEntity(), nullptr) << "no band before the first corner";
  // Both corners are converted before the clicks, because the second click changes the view. They
  // are (12.5, 12.5) and (37.5, 22.5).
  const KcGePoint2d a = View()->VpointToDpoint(KcGePoint2d(100, 500));
  const KcGePoint2d b = View()->VpointToDpoint(KcGePoint2d(300, 420));
  EXPECT_EQ(SendAt(WM_LBUTTONDOWN, 100, 500), 1);
  EXPECT_NE(command->ShownEntity(), nullptr);
  // The rubber band is the one temporary display object; the same count must drop to 0 when the
  // command ends.
  EXPECT_EQ(KvDisplay::GetTempDisplayObjectControl(Doc()->DisplayHandle())->GetCount(), 1);
  EXPECT_EQ(SendAt(WM_MOUSEMOVE, 300, 420), 0);
  EXPECT_EQ(SendAt(WM_LBUTTONDOWN, 300, 420), 1);
  EXPECT_EQ(Running(), nullptr) << "the second click ends the command";
  EXPECT_EQ(KvDisplay::GetTempDisplayObjectControl(Doc()->DisplayHandle())->GetCount(), 0) << "the band went";
  ExpectShowsWindow(Corners(), a, b);

  // Started with a corner (the right button's click), one click zooms.
  const double corner[3] = {10, 10, 0};
  ASSERT_TRUE(ZoomPanTools::StartTool(TarvoSysCommands::ViewTool::kZoomWindow, Doc(), corner));
  // Converted in the view left by the first zoom, which shows 32 pixels per unit, so pixel (700,
  // 200) is (34.375, 20.625).
  const KcGePoint2d c = View()->VpointToDpoint(KcGePoint2d(700, 200));
  EXPECT_EQ(SendAt(WM_LBUTTONDOWN, 700, 200), 1);
  EXPECT_EQ(Running(), nullptr);
  ExpectShowsWindow(Corners(), KcGePoint2d(10, 10), c);
}

TEST_F(ZoomPanTest, TheRightButtonStartsTheZoomWindowOnlyWhenSwitchedOn) {
  EXPECT_EQ(SendAt(WM_RBUTTONDOWN, 10, 10), 0) << "off: the right click goes on";
  TarvoDataFields::Get().m_rButtonZoomWindow = 1;
  EXPECT_EQ(SendAt(WM_RBUTTONDOWN, 10, 10), 1);
}

TEST_F(ZoomPanTest, PMovesTheDrawingWithTheDraggedPixelsAndTellsTheHostOncePerPan) {
  UpdateSink sink;
  sink.Register();
  ASSERT_TRUE(ZoomPanTools::StartTool(TarvoSysCommands::ViewTool::kPan, Doc(), nullptr));
  ASSERT_NE(dynamic_cast<TempPanToolMessageCommand*>(Running()), nullptr);
  // This drawing point must stay under the cursor through the whole drag. The path turns back on
  // itself, so an error that adds up from move to move would show.
  const KcGePoint2d grabbed = View()->VpointToDpoint(KcGePoint2d(200, 150));
  EXPECT_EQ(SendAt(WM_LBUTTONDOWN, 200, 150), 1);
  EXPECT_TRUE(KvPanTool::IsPanRunning());
  const struct { int x, y; } path[] = {{210, 150}, {260, 190}, {180, 240}, {333, 97}};
  for (const auto& p : path) {
    SendAt(WM_MOUSEMOVE, p.x, p.y);
    const KcGePoint2d now = View()->DpointToVpoint(grabbed);
    EXPECT_NEAR(now.x, p.x, 1e-6);
    EXPECT_NEAR(now.y, p.y, 1e-6);
  }
  EXPECT_EQ(SendAt(WM_LBUTTONUP, 333, 97), 1);
  EXPECT_FALSE(KvPanTool::IsPanRunning());
  EXPECT_EQ(sink.panEnds, 1);
  SendAt(WM_MOUSEMOVE, 10, 10);
  EXPECT_NEAR(View()->DpointToVpoint(grabbed).x, 333, 1e-6) << "no pan without the button";
  EXPECT_EQ(sink.panEnds, 1);
  Doc()->GetTempMessageCommandManager()->EndCmd();
  // Ending the command must not report the same pan a second time, so the count stays at 1.
  EXPECT_EQ(sink.panEnds, 1) << "ending the command after the pan tells nothing more";
}

// The pan's end draws the whole view again only where the strips it painted would cut the picture:
// with the grid shown (and with a host-drawn background, below).
TEST_F(ZoomPanTest, TheEndOfAPanRedrawsTheViewWhenTheGridIsShown) {
  // Static, so that the lambda below can count without capturing anything. Its absolute value does
  // not matter, as the test uses differences.
  static int s_paints = 0;
  TarvoViewHooks::Installed().updateAerialView = [](COcxDlg*) { ++s_paints; };
  ASSERT_NE(KvGridDraw::Of(Doc()), nullptr);
  KvDabebaseSystemVariable* vars = Db()->GetImp()->SysVar();
  std::vector<int> endPaints;
  // The first pass without the grid gives the baseline, and the last one shows that the extra
  // redraw goes away again with the grid.
  for (const bool grid : {false, true, false}) {
    vars->SetSysVar(u"GRIDMODE", std::int32_t{grid ? 1 : 0}, false);
    ASSERT_EQ(KvGridDraw::IsShown(Doc()), grid);
    ASSERT_TRUE(ZoomPanTools::StartTool(TarvoSysCommands::ViewTool::kPan, Doc(), nullptr));
    SendAt(WM_LBUTTONDOWN, 200, 150);
    SendAt(WM_MOUSEMOVE, 230, 170);
    SendAt(WM_MOUSEMOVE, 250, 180);
    // Read after the moves, so that their own updates are left out and the difference belongs to
    // the button release.
    const int before = s_paints;
    EXPECT_EQ(SendAt(WM_LBUTTONUP, 250, 180), 1);
    endPaints.push_back(s_paints - before);
    Doc()->GetTempMessageCommandManager()->EndCmd();
  }
  // The hook is shared by the whole program, so it is removed before the results are checked.
  TarvoViewHooks::Installed().updateAerialView = nullptr;
  EXPECT_EQ(endPaints[1], endPaints[0] + 1) << "one whole redraw more with the grid on";
  EXPECT_EQ(endPaints[2], endPaints[0]);
  KvGridDraw::Release(Doc());
  EXPECT_FALSE(KvGridDraw::IsShown(Doc())) << "no grid drawer, no grid";
}

TEST_F(ZoomPanTest, TheMiddleButtonPansInItsCycleUntilReleased) {
  UpdateSink sink;
  sink.Register();
  const KcGePoint2d grabbed = View()->VpointToDpoint(KcGePoint2d(400, 300));
  // The middle button runs its pan in a message cycle inside the SendAt below, which does not
  // return until the pan is over. The moves and the release must therefore be scripted and
  // installed before the press.
  KvScriptedInput input(Doc());
  input.Move(430, 320).Move(470, 280).Call([&] {
    EXPECT_TRUE(KvPanTool::IsPanRunning());
    // Sent from inside the running pan. The refused press must neither move the drawing nor add a
    // second end notice, as the checks after the cycle show.
    EXPECT_EQ(SendAt(WM_MBUTTONDOWN, 470, 280), 0) << "no second pan while one runs";
    // This release ends the cycle; without it the script offers nothing that finishes the pan.
    SendAt(WM_MBUTTONUP, 470, 280);
  });
  input.Install();
  EXPECT_EQ(SendAt(WM_MBUTTONDOWN, 400, 300), 0) << "the middle button goes on after its pan";
  input.Uninstall();
  const KcGePoint2d now = View()->DpointToVpoint(grabbed);
  EXPECT_NEAR(now.x, 470, 1e-6);
  EXPECT_NEAR(now.y, 280, 1e-6);
  EXPECT_FALSE(KvPanTool::IsPanRunning());
  EXPECT_EQ(sink.panEnds, 1);
}

TEST_F(ZoomPanTest, WhileACommandWaitsForInputPAndZoomRRunAsModalCycles) {
  // The setting is global, so the old value is put back at the end of the test.
  const bool savedCycles = Kv::GetIsUseTmpMessageCycle();
  Kv::SetIsUseTmpMessageCycle(true);
  // Makes the document look as if a command were waiting for input, which turns the tools into
  // modal cycles.
  Doc()->SetCommandInput(true);
  const KcGePoint2d grabbed = View()->VpointToDpoint(KcGePoint2d(300, 300));
  KvScriptedInput pan(Doc());
  // The whole drag is played inside the cycle, and Esc then leaves the tool so that StartTool can
  // return.
  pan.Call([&] {
       SendAt(WM_LBUTTONDOWN, 300, 300);
       SendAt(WM_MOUSEMOVE, 350, 260);
       SendAt(WM_LBUTTONUP, 350, 260);
     })
      .Esc();
  pan.Install();
  // StartTool answers true when it leaves a command running. In a modal cycle the tool has already
  // finished, so false is the expected answer, not a failure.
  EXPECT_FALSE(ZoomPanTools::StartTool(TarvoSysCommands::ViewTool::kPan, Doc(), nullptr))
      << "ran, nothing left running";
  pan.Uninstall();
  EXPECT_EQ(Running(), nullptr);
  EXPECT_NEAR(View()->DpointToVpoint(grabbed).x, 350, 1e-6);
  EXPECT_NEAR(View()->DpointToVpoint(grabbed).y, 260, 1e-6);

  // Taken again after the pan, which has moved the centre.
  const KcGePoint2d centre = Corners().at[4];
  const Frame before = Corners();
  KvScriptedInput zoom(Doc());
  zoom.Call([&] {
        SendAt(WM_LBUTTONDOWN, 100, 500);
        // 40 pixels up doubles the scale, just as in the drag outside a modal cycle.
        SendAt(WM_MOUSEMOVE, 100, 460);
        SendAt(WM_LBUTTONUP, 100, 460);
      })
      .Esc();
  zoom.Install();
  EXPECT_FALSE(ZoomPanTools::StartTool(TarvoSysCommands::ViewTool::kRealTimeZoom, Doc(), nullptr));
  zoom.Uninstall();
  ExpectZoomedAbout(before, Corners(), centre, 2.0);
  Doc()->SetCommandInput(false);
  Kv::SetIsUseTmpMessageCycle(savedCycles);
}

TEST_F(ZoomPanTest, EachLimitOfAPanHasItsCursor) {
  // 3, 6, 9 and 12 are the sums 1 + 2, 2 + 4, 8 + 1 and 4 + 8, and each has its own cursor, as has
  // 15. Values without one, here 0, 5 and 64, fall back to 4003.
  const std::pair<unsigned long, int> table[] = {{1, 4005}, {2, 4002},  {3, 4004},  {4, 4008}, {6, 4007}, {8, 4010},
                                                 {9, 4006}, {12, 4009}, {15, 4001}, {0, 4003}, {5, 4003}, {64, 4003}};
  for (const auto& [limits, resource] : table) {
    EXPECT_EQ(KvPanTool::LimitCursorResource(limits), resource) << limits;
  }
}

TEST_F(ZoomPanTest, HotKeysToggleOrthoAndSnapAndQueueDeleteWhenAllowed) {
  KvDabebaseSystemVariable* vars = Db()->GetImp()->SysVar();
  std::int32_t ortho = 0;
  ASSERT_TRUE(vars->GetSysVar(u"ORTHOMODE", ortho));
  EXPECT_EQ(Key(0x77), 1);
  std::int32_t now = 0;
  vars->GetSysVar(u"ORTHOMODE", now);
  // The starting state may be on or off, so the test expects the opposite of what it read, then
  // the original value after the second press.
  EXPECT_EQ(now, ortho == 0 ? 1 : 0);
  EXPECT_EQ(Key(0x77), 1);
  vars->GetSysVar(u"ORTHOMODE", now);
  EXPECT_EQ(now, ortho);

  vars->SetOSmode(0x25);
  EXPECT_EQ(Key(0x72), 0) << "F3 passes the key on";
  // The key flips the bit 0x4000 and leaves the chosen modes in place (0x25 becomes 0x4025), so a
  // second press brings them back unchanged.
  EXPECT_EQ(vars->GetOSmode(), 0x25 | 0x4000);
  EXPECT_EQ(Key(0x72), 0);
  EXPECT_EQ(vars->GetOSmode(), 0x25);
  // With no modes set there is nothing to suspend, so the bit is not added either: the value stays
  // 0, not 0x4000.
  vars->SetOSmode(0);
  Key(0x72);
  EXPECT_EQ(vars->GetOSmode(), 0) << "no modes stay no modes";

  // The same key is passed on while deleting is disabled and consumed once it is enabled.
  Doc()->SetDeleteKeyEnabled(false);
  EXPECT_EQ(Key(0x2E), 0);
  Doc()->SetDeleteKeyEnabled(true);
  EXPECT_EQ(Key(0x2E), 1);
  EXPECT_EQ(Key('Z'), 0) << "no Ctrl";
}

int g_filterCalls = 0;
// Registered as a plain function, hence the counter outside any class. A return of 1 takes the
// message, 0 lets it go on.
int TakeLeftClicks(MSG* msg) {
  ++g_filterCalls;
  return msg->message == WM_LBUTTONDOWN ? 1 : 0;
}

TEST_F(ZoomPanTest, AHostFilterTakesAClickBeforeTheSelectionSeesIt) {
  const KcDbObjectId line = Add(viewtest::Shape::Line({30, 40}, {70, 40}));
  Regen();
  ASSERT_EQ(Tarvo::kcedRegisterFilterWinMsg(TakeLeftClicks), 1);
  // A repeated registration also reports success but adds no second entry, which is why a single
  // removal further down is enough.
  ASSERT_EQ(Tarvo::kcedRegisterFilterWinMsg(TakeLeftClicks), 1);
  g_filterCalls = 0;
  EXPECT_EQ(Click(50, 40), 1);
  EXPECT_EQ(g_filterCalls, 1) << "registered twice, called once";
  EXPECT_TRUE(Current().empty());
  const Frame before = Corners();
  EXPECT_EQ(Wheel(120, 400, 300), 1) << "other messages go on to the tools";
  // A step of 1.5 about the centre moves the left edge from 0 to about 16.7.
  EXPECT_NE(Corners().at[0].x, before.at[0].x);
  ASSERT_EQ(Tarvo::kcedRemoveFilterWinMsg(TakeLeftClicks), 1);
  ASSERT_TRUE(Kv::ZoomW(0, 0, 100, 75, Doc()->KcApDoc()));
  // The same click now selects the line, which shows that it was the filter that kept the
  // selection empty before.
  EXPECT_EQ(Click(50, 40), 1);
  EXPECT_EQ(Current(), viewtest::Ids{line});
}

// Both handlers append to the same list of points, so a wheel event after a click is found at
// index 1. The answer applies to clicks; the wheel handler returns 0 and leaves the event to the
// tools.
class PointRecorder : public KcEdInputPointMonitor {
 public:
  int LButtonDownEvent(const KcGePoint3d& point) override {
    points.push_back(point);
    return answer;
  }
  int MouseWheel(const KcGePoint3d& point, short delta) override {
    points.push_back(point);
    deltas.push_back(delta);
    return 0;
  }
  std::vector<KcGePoint3d> points;
  std::vector<short> deltas;
  int answer = 0;
};

TEST_F(ZoomPanTest, TheInputPointMonitorHandsEventsInDrawingCoordinates) {
  PointRecorder recorder;
  auto* manager = dynamic_cast<KcEdInputPointManagerImp*>(Doc()->KcApDoc()->inputPointManager());
  ASSERT_NE(manager, nullptr);
  ASSERT_EQ(manager->addPointMonitor(&recorder), Kcad::eOk);
  recorder.answer = 1;
  // 12.5 and 40 fall on the whole pixel (100, 280), so the rounding in Send loses nothing and 1e-9
  // can hold. An x of 12.3 would be sent as pixel 98 and come back as 12.25.
  EXPECT_EQ(Click(12.5, 40), 1) << "the monitor's answer takes the click";
  ASSERT_EQ(recorder.points.size(), 1u);
  EXPECT_NEAR(recorder.points[0].x, 12.5, 1e-9);
  EXPECT_NEAR(recorder.points[0].y, 40, 1e-9);
  EXPECT_EQ(Doc()->GetTempMessageCommandManager()->GetCurCmd(), nullptr) << "the selection did not see it";
  // Read before the wheel message, which goes on to zoom the view.
  const KcGePoint2d under = View()->VpointToDpoint(KcGePoint2d(80, 60));
  Wheel(-120, 80, 60);
  ASSERT_EQ(recorder.deltas.size(), 1u);
  EXPECT_EQ(recorder.deltas[0], -120);
  EXPECT_NEAR(recorder.points[1].x, under.x, 1e-9);
  EXPECT_NEAR(recorder.points[1].y, under.y, 1e-9);
  // The recorder is a local variable, so it must be removed before the test returns.
  manager->removePointMonitor(&recorder);
}

// --- Map documents

//! A zoom-level script for one wheel step and what the view's scale must become.
struct MapCase {
  const char* name;
  short delta;
  // The values are written as factors of the current view scale and are converted to map values in
  // the test.
  std::vector<maptest::FakeKvMap::Answer> answers;  // answers given as map values, see below
  // The questions expected, in order: 0 asks for the nearest level, 1 for the next one out, 2 for
  // the next one in. The length also fixes how many questions may be asked.
  std::vector<int> directions;
  double factor;  //!< new view scale / old view scale
};

class MapZoomPanTest : public ZoomPanTest {
 protected:
  // The map and the map settings are undone while the document and its view are still there,
  // before the base class tears down.
  void TearDown() override {
    maptest::FakeKvMap::Unregister();
    Doc()->SetKvGisMode(false);
    View()->m_dMapUnit = 1.0;
    ZoomPanTest::TearDown();
  }
};

TEST_F(MapZoomPanTest, TheWheelOnAMapDocumentTakesTheMapsZoomLevel) {
  constexpr double k = 2.0;  // the view's map unit: a map value v is the view scale k / v
  // The cases follow the order of decisions. The nearest level wins if it differs from the current
  // one; otherwise the next level in the wheel's direction is asked for, and if there is none the
  // view stays. When neither question is answered, or the value is zero, the wheel's own step of
  // 1.5 applies.
  const MapCase cases[] = {
      {"the nearest level", 120, {{1, 1.2}}, {0}, 1.2},
      {"the nearest is the current level: one level in", 120, {{1, 1.0}, {1, 2.0}}, {0, 2}, 2.0},
      {"the nearest is the current level: one level out", -120, {{1, 1.0}, {1, 0.5}}, {0, 1}, 0.5},
      {"the current level and no next one", 120, {{1, 1.0}, {0, 0}}, {0, 2}, 1.0},
      {"no nearest level: the next in the wheel's direction", -120, {{0, 0}, {1, 0.25}}, {0, 1}, 0.25},
      {"no answer at all: the wheel's own step", 120, {{0, 0}, {0, 0}}, {0, 2}, 1.5},
      {"an answer of zero makes no scale", 120, {{1, 0.0}}, {0}, 1.5},
  };
  Doc()->SetKvGisMode(true);
  for (const MapCase& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(Kv::ZoomW(0, 0, 100, 75, Doc()->KcApDoc()));
    View()->m_dMapUnit = k;
    const double before = View()->GetVscale();
    maptest::FakeKvMap map;
    // The script's values are factors of the current scale; the map speaks in k / scale.
    for (const auto& a : c.answers) {
      // At 8 pixels per unit the current map value is 2 / 8 = 0.25, and an answer written as
      // factor 2.0 becomes 2 / (8 * 2) = 0.125. A zero is passed through, not used as a divisor.
      map.answers.push_back({a.result, a.value != 0.0 ? k / (before * a.value) : 0.0});
    }
    map.Register();
    const KcGePoint2d under = View()->VpointToDpoint(KcGePoint2d(250, 180));
    EXPECT_EQ(Wheel(c.delta, 250, 180), 1);
    // The map lives for one pass of the loop, so it is unregistered here; its recorded questions
    // can still be read below.
    maptest::FakeKvMap::Unregister();

    EXPECT_NEAR(View()->GetVscale() / before, c.factor, 1e-9);
    const KcGePoint2d still = View()->DpointToVpoint(under);
    EXPECT_NEAR(still.x, 250, 1e-6) << "the point under the cursor stays";
    // ASSERT, because the loop below uses the question's index for the expected directions as
    // well.
    ASSERT_EQ(map.questions.size(), c.directions.size());
    // A step in from 8 aims at 8 * 1.5 = 12, so each question must carry 2 / 12. The second
    // question repeats this target, not the level that the first one found.
    const double wheelScale = IntelliRealTimeZoom::WheelScale(before, c.delta, 1.0);
    for (std::size_t i = 0; i < map.questions.size(); ++i) {
      EXPECT_EQ(map.questions[i].direction, c.directions[i]) << "question " << i;
      EXPECT_NEAR(map.questions[i].scale, k / wheelScale, 1e-12) << "the target of the wheel's step";
    }
    EXPECT_NEAR(map.questions[0].valueIn, k / before, 1e-12) << "starts from the current value";
    EXPECT_EQ(map.questions[0].levelIn, 10);
    EXPECT_EQ(map.questions[0].ratioIn, 1.0);
    // Without a first answer, the second question must not start from anything the failed one left
    // behind.
    if (c.answers[0].result == 0 && map.questions.size() > 1) {
      EXPECT_NEAR(map.questions[1].valueIn, k / before, 1e-12) << "asked again from the current value";
    }
  }
}

TEST_F(MapZoomPanTest, WithoutAMapDocumentOrARegisteredMapTheWheelKeepsItsOwnStep) {
  maptest::FakeKvMap map;
  // Answers far from the wheel's own step, so that using one by mistake would show at once in the
  // scale.
  map.answers = {{1, 123.0}, {1, 123.0}};
  map.Register();
  double before = View()->GetVscale();
  EXPECT_EQ(Wheel(120, 300, 200), 1);
  EXPECT_NEAR(View()->GetVscale() / before, 1.5, 1e-9) << "a drawing that shows no map";
  EXPECT_TRUE(map.questions.empty());

  maptest::FakeKvMap::Unregister();
  // Now the other condition is missing: the document is a map, but no map is registered to ask.
  Doc()->SetKvGisMode(true);
  before = View()->GetVscale();
  EXPECT_EQ(Wheel(-120, 300, 200), 1);
  EXPECT_NEAR(View()->GetVscale() / before, 1 / 1.5, 1e-9) << "a map document without a map library";
  EXPECT_TRUE(map.questions.empty());
}

// The facade reaches the control's document: a drawing that reports tile entities but names no tile
// result merges nothing and no longer reports them.
TEST_F(MapZoomPanTest, TheFacadeMergesTheTileEntitiesOfTheControlsDocument) {
  EXPECT_FALSE(Tarvo::MergeTzEntity(nullptr));
  EXPECT_FALSE(Tarvo::MergeTzEntity(m_control));
  Doc()->DataBase()->GetImp()->setHaveTzEntity(true);
  // The result is false with the flag as well as without it, so the cleared flag on the next line
  // is what shows that the call reached the document.
  EXPECT_FALSE(Tarvo::MergeTzEntity(m_control));
  EXPECT_FALSE(Doc()->DataBase()->isHaveTzEntity());
}

TEST_F(MapZoomPanTest, MarkingAControlAsAMapZoomsItToTheMapsScaleAboutTheDrawingPoint) {
  EXPECT_EQ(Tarvo::InitKvGisOcxStatus(nullptr), 0);
  KcGePoint2d drawing(40, -10);
  // The defaults must be set before the control is marked, since marking reads them. The scale is
  // in drawing units per pixel, so -0.5 gives 1 / 0.5 = 2 pixels per unit.
  Tarvo::SetKvGisDefaultData(KcGePoint2d(500, 600), -0.5, &drawing, nullptr);
  EXPECT_EQ(Tarvo::InitKvGisOcxStatus(m_control), 1);
  EXPECT_TRUE(Doc()->IsKvGisMode());
  EXPECT_NEAR(View()->GetVscale(), 2.0, 1e-9) << "half a drawing unit a pixel, the sign ignored";
  const KcGePoint2d centre = View()->VpointToDpoint(KcGePoint2d(kWidth / 2.0, kHeight / 2.0));
  EXPECT_NEAR(centre.x, 40, 1e-9);
  EXPECT_NEAR(centre.y, -10, 1e-9);

  // The mode and the view are reset so that the second call has to mark the control again and any
  // zoom it made would be seen.
  Doc()->SetKvGisMode(false);
  ASSERT_TRUE(Kv::ZoomW(0, 0, 100, 75, Doc()->KcApDoc()));
  const Frame before = Corners();
  // A scale of zero has no usable inverse: the control is still marked, but its view is left
  // alone.
  Tarvo::SetKvGisDefaultData(KcGePoint2d(500, 600), 0.0, &drawing, nullptr);
  EXPECT_EQ(Tarvo::InitKvGisOcxStatus(m_control), 1);
  EXPECT_TRUE(Doc()->IsKvGisMode()) << "marked even when the scale says nothing";
  ExpectZoomedAbout(before, Corners(), KcGePoint2d(0, 0), 1.0);
  KcGePoint2d origin(0, 0);
  // The defaults are set without naming a control, so they are shared; this call keeps the zero
  // scale from staying behind for later tests.
  Tarvo::SetKvGisDefaultData(KcGePoint2d(11591028.865881287, 3592594.7654435136), 152.87405657035217, &origin, nullptr);
}

//! Paints the whole background in one colour.
class PlainBackground : public TarvoBackGroundReactor {
 public:
  bool Draw(KvBmpDC* buffer, COcxDlg*, COLORREF, const KcGePoint3d&, const KcGePoint3d&, CPoint, CPoint, double,
            bool) override {
    buffer->GetDC()->FillSolidRect(0, 0, buffer->GetWidth(), buffer->GetHeight(), RGB(0, 120, 0));
    return true;
  }
};

TEST_F(MapZoomPanTest, APanOnAMapDocumentMovesACopyOfThePaintedBackgroundAlong) {
  CKvCDCBackGroud* background = m_control->GetCDCBackGround();
  ASSERT_NE(background, nullptr);
  PlainBackground plain;
  // Runs one complete pan and returns whether a copy of the background existed while the button
  // was down.
  auto panStarts = [&]() {
    EXPECT_TRUE(ZoomPanTools::StartTool(TarvoSysCommands::ViewTool::kPan, Doc(), nullptr));
    auto* pan = dynamic_cast<TempPanToolMessageCommand*>(Running());
    EXPECT_NE(pan, nullptr);
    // The lambda returns a value, so ASSERT cannot be used in it; the null case is left by hand
    // after the EXPECT.
    if (pan == nullptr) {
      return false;
    }
    SendAt(WM_LBUTTONDOWN, 200, 150);
    // Must be read between press and release, because the release drops the buffer. The null test
    // comes first so that HasCopy is not called without a buffer.
    const bool moving = pan->Tool().MoveBuffer() != nullptr && pan->Tool().MoveBuffer()->HasCopy();
    SendAt(WM_MOUSEMOVE, 230, 170);
    SendAt(WM_LBUTTONUP, 230, 170);
    EXPECT_EQ(pan->Tool().MoveBuffer(), nullptr) << "the copy goes with the pan";
    Doc()->GetTempMessageCommandManager()->EndCmd();
    return moving;
  };
  auto paint = [&]() {
    KvBmpDC out;
    ASSERT_TRUE(out.Create(kWidth, kHeight, nullptr));
    // Discards the buffered picture first, so that the update into the off-screen bitmap really
    // draws the background and fills its cache.
    KvDisplay::InvalidateAllBufer(Doc()->DisplayHandle());
    KvDisplay::UpdateDisplay(Doc(), Doc()->DisplayHandle(), out.GetDC(), 1, 0, nullptr, 0, true, false, true, true);
  };

  Doc()->SetKvGisMode(true);
  EXPECT_FALSE(panStarts()) << "no host-drawn background";
  background->AddReactor(&plain);
  // Empties the cache so that this case has a registered background but no painted picture yet.
  background->ClearDisplayBuffer();
  EXPECT_FALSE(panStarts()) << "nothing painted yet";
  paint();
  ASSERT_TRUE(background->HasCache());
  Doc()->SetKvGisMode(false);
  EXPECT_FALSE(panStarts()) << "not a map document";
  // Painted again after the previous pan, so that the document mode is the one thing that differs
  // from the refused case.
  paint();
  Doc()->SetKvGisMode(true);
  EXPECT_TRUE(panStarts());
  // The background object is local to the test, so it has to be taken out before it goes out of
  // scope.
  background->RemoveReactor(&plain);
}

}  // namespace
