// The aerial view and the magnifier in a real control window: the embedded aerial view paints the
// whole drawing and marks the main view's visible area where the maps worked out in the test put
// them, a drag of its marker moves the main view (stopping at the window's edge), and it follows a
// command that changes the drawing and every display update that paints the main view; the
// floating aerial view and the magnifier run as temporary commands, the magnifier's picture is the
// main view's own pixels enlarged by its factor, and both frames keep their placement under one
// profile entry.
#include "control/api/COcxDlg.h"
#include "control/api/Tarvo.h"
#include "control/api/TarvoData.h"
#include "control/api/TarvoDataFields.h"
#include "control/view/ViewTools.h"
#include "control/view/win/CDsViewerClientDialog.h"
#include "control/view/win/CDsViewerDialog.h"
#include "control/view/win/CMagnifyingGlassClientDialog.h"
#include "control/view/win/CMagnifyingGlassDialog.h"
#include "control/view/win/TarvoDsViewer.h"
#include "control/view/win/TempDsViewerCommand.h"
#include "control/view/win/TempMagnifyingGlassCommand.h"
#include "control/window/COcxDoc.h"
#include "control/window/KvResourcesManager.h"
#include "control/window/ViewCursorManager.h"
#include "tests/control/api/TarvoTestKit.h"
#include "tests/control/api/win/ControlWindowFixture.h"
#include "tests/control/view/AerialViewKit.h"
#include "tests/control/window/win/WindowPixels.h"
#include "tests/drawing/EntityTestKit.h"

#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbDatabaseImp.h"
#include "drawing/document/KcApDocManager.h"
#include "drawing/document/KvViewArx.h"
#include "drawing/document/KvViewHelpers.h"
#include "drawing/editor/KcEdCommandStack.h"
#include "drawing/entities/KcDbLine.h"
#include "drawing/entities/KcDbSolid.h"
#include "drawing/runtime/KvArxServices.h"

#include "kernel/core/KvDocBase.h"

#include "kernel/core/KvCursorDraw.h"
#include "kernel/core/KvDisplay.h"
#include "kernel/core/KvMessageManager.h"
#include "kernel/core/KvViewData.h"

#include "afx/test/AppFixture.h"
#include "afx/win/afxwin.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>
#include <vector>

namespace {

using aerialtest::ExpectedMap;

constexpr COLORREF kGreen = RGB(0, 255, 0);
//! The aerial view's marker pens on a white background and on any other.
constexpr COLORREF kMarkerPenOnWhite = 0x00FFFF00;
constexpr COLORREF kMarkerPen = 0x000000FF;

KcDbDatabase* g_commandDatabase = nullptr;

class AerialViewWindowTest : public ControlWindowFixture {
 protected:
  Frame WindowFrame() const override {
    Frame frame;
    frame.host = CRect(0, 0, 720, 420);
    frame.zoomed = false;
    return frame;
  }
  void TearDown() override {
    Kv::kcedRegCmds()->removeGroup(u"AERIALTEST");
    TarvoDataFields::Get().m_magnifierScale = 5.0;
    ControlWindowFixture::TearDown();
  }
  KvViewData* View() const { return KvDisplay::GetViewData(Doc()->DisplayHandle()); }
  KcDbObjectId AddLine(const KcGePoint2d& a, const KcGePoint2d& b, int colour = 3) {
    auto* line = new KcDbLine(KcGePoint3d(a.x, a.y, 0), KcGePoint3d(b.x, b.y, 0));
    line->setColorIndex(colour);
    return kvtest::appendEntity(Db()->currentSpaceId(), line);
  }
  void AddBox(double x0, double y0, double x1, double y1, int colour) {
    auto* solid =
        new KcDbSolid(KcGePoint3d(x0, y0, 0), KcGePoint3d(x1, y0, 0), KcGePoint3d(x0, y1, 0), KcGePoint3d(x1, y1, 0));
    solid->setColorIndex(colour);
    kvtest::appendEntity(Db()->currentSpaceId(), solid);
  }
  //! The frame (10, 10)-(90, 65) and one diagonal, in green.
  void AddDrawing() {
    const KcGePoint2d corners[] = {{10, 10}, {90, 10}, {90, 65}, {10, 65}};
    for (int i = 0; i < 4; ++i) {
      AddLine(corners[i], corners[(i + 1) % 4]);
    }
    AddLine(corners[0], corners[2]);
    Kv::Regen(Doc()->KcApDoc());
  }
  void Run(PCXSTR command) {
    Kv::kcDocManager()->sendStringToExecute(Doc()->KcApDoc(), command, true, false, false, nullptr);
    kvtest::Pump(100);
  }
  CTempMessageCommand* CurrentTool() const { return Doc()->GetTempMessageCommandManager()->GetCurCmd(); }
  //! The expected map of an aerial client for extents (x0, y0)-(x1, y1) with the view untwisted.
  static ExpectedMap MapOf(double x0, double y0, double x1, double y1, int w, int h) {
    const double pad = (x1 - x0) / 30;
    return aerialtest::MapFor(x1 - x0 + 2 * pad, y1 - y0 + 2 * pad, KcGePoint2d((x0 + x1) / 2, (y0 + y1) / 2), 0.0, w,
                              h);
  }
  //! A pixel of `colour` within `radius` of (x, y).
  static bool HasNear(const kvtest::Grab& grab, double x, double y, COLORREF colour, int radius) {
    for (int dy = -radius; dy <= radius; ++dy) {
      for (int dx = -radius; dx <= radius; ++dx) {
        const int px = static_cast<int>(std::lround(x)) + dx, py = static_cast<int>(std::lround(y)) + dy;
        if (px >= 0 && py >= 0 && px < grab.w && py < grab.h && grab.at(px, py) == colour) {
          return true;
        }
      }
    }
    return false;
  }
  void Mouse(HWND wnd, UINT message, int x, int y, WPARAM keys = 0) {
    ::SendMessageW(wnd, message, keys, MAKELPARAM(x, y));
  }
};

TEST_F(AerialViewWindowTest, TheEmbeddedViewPaintsTheDrawingAndMarksTheVisibleArea) {
  AddDrawing();
  ASSERT_TRUE(Kv::ZoomW(30, 20, 60, 42, Doc()->KcApDoc()));
  Tarvo::CreateDsView(m_control, CRect(410, 10, 650, 170), &m_host);
  TarvoDsViewer* viewer = TarvoDsViewer::Find(m_control);
  ASSERT_NE(viewer, nullptr);
  CDsViewerClientDialog* client = viewer->GetClient();
  ASSERT_NE(client, nullptr);
  Tarvo::CreateDsView(m_control, CRect(0, 0, 50, 50), &m_host);
  EXPECT_EQ(viewer->GetClient(), client) << "a second create keeps the first window";
  kvtest::Pump(150);
  const kvtest::Grab grab = kvtest::GrabClient(client->GetSafeHwnd());
  ASSERT_EQ(grab.w, 240);
  ASSERT_EQ(grab.h, 160);
  const COLORREF background = Tarvo::GetViewColor(m_control);
  const ExpectedMap map = MapOf(10, 10, 90, 65, 240, 160);
  const aerialtest::Box marker = aerialtest::VisibleArea(*View(), map);
  const auto nearMarkerEdge = [&](const KcGePoint2d& p) {
    return std::fabs(p.x - marker.x0) < 4 || std::fabs(p.x - marker.x1) < 4 || std::fabs(p.y - marker.y0) < 4 ||
           std::fabs(p.y - marker.y1) < 4;
  };
  // The drawing's lines where the map puts them.
  const KcGePoint2d ends[][2] = {
      {{10, 10}, {90, 10}}, {{90, 10}, {90, 65}}, {{90, 65}, {10, 65}}, {{10, 65}, {10, 10}}, {{10, 10}, {90, 65}}};
  int probes = 0;
  for (const auto& end : ends) {
    for (int i = 1; i < 20; ++i) {
      const double t = i / 20.0;
      const KcGePoint2d p =
          map.ToClient(KcGePoint2d(end[0].x + (end[1].x - end[0].x) * t, end[0].y + (end[1].y - end[0].y) * t));
      if (!nearMarkerEdge(p)) {
        ++probes;
        EXPECT_TRUE(HasNear(grab, p.x, p.y, kGreen, 2)) << "line pixel at " << p.x << "," << p.y;
      }
    }
  }
  EXPECT_GT(probes, 70);
  // The marker's edges in XOR over the background: the rectangle about the truncated centre with the
  // truncated half sizes, whose right and bottom sides GDI draws one pixel in.
  const COLORREF edge = background ^ (background == 0x00FFFFFF ? kMarkerPenOnWhite : kMarkerPen);
  const int centreX = static_cast<int>((marker.x0 + marker.x1) / 2),
            halfW = static_cast<int>((marker.x1 - marker.x0) / 2);
  const int centreY = static_cast<int>((marker.y0 + marker.y1) / 2),
            halfH = static_cast<int>((marker.y1 - marker.y0) / 2);
  const int left = centreX - halfW, right = centreX + halfW - 1, top = centreY - halfH, bottom = centreY + halfH - 1;
  for (int i = 1; i < 10; ++i) {
    const double x = left + (right - left) * i / 10.0;
    const double y = top + (bottom - top) * i / 10.0;
    EXPECT_TRUE(HasNear(grab, x, top, edge, 1)) << "top edge at " << x;
    EXPECT_TRUE(HasNear(grab, x, bottom, edge, 1)) << "bottom edge at " << x;
    EXPECT_TRUE(HasNear(grab, left, y, edge, 1)) << "left edge at " << y;
    EXPECT_TRUE(HasNear(grab, right, y, edge, 1)) << "right edge at " << y;
  }
  // Just inside and outside the edges: no marker.
  EXPECT_FALSE(HasNear(grab, (left + right) / 2.0, top + 4, edge, 1));
  EXPECT_FALSE(HasNear(grab, right + 4, (top + bottom) / 2.0, edge, 1));
  const KcGePoint2d empty[] = {map.ToClient(KcGePoint2d(70, 30)), map.ToClient(KcGePoint2d(20, 55)), KcGePoint2d(2, 2)};
  for (const KcGePoint2d& p : empty) {
    EXPECT_EQ(grab.at(static_cast<int>(p.x), static_cast<int>(p.y)), background) << p.x << "," << p.y;
  }
}

TEST_F(AerialViewWindowTest, DraggingTheMarkerMovesTheMainViewAndStopsAtTheEdge) {
  AddDrawing();
  ASSERT_TRUE(Kv::ZoomW(30, 20, 60, 42, Doc()->KcApDoc()));
  Tarvo::CreateDsView(m_control, CRect(410, 10, 650, 170), &m_host);
  CDsViewerClientDialog* client = TarvoDsViewer::Find(m_control)->GetClient();
  kvtest::Pump(100);
  const ExpectedMap map = MapOf(10, 10, 90, 65, 240, 160);
  const double unitsPerPixel = View()->GetUnitsPerPixel();
  const auto viewCentre = [&] {
    const double vx = View()->GetVxlong() / 2.0, vy = View()->GetVylong() / 2.0;
    return KcGePoint2d(View()->VxToDx(vx, vy), View()->VyToDy(vx, vy));
  };
  // Each press is at the marker's centre to the nearest pixel; the centre keeps its offset to the
  // cursor and stops at the client's edge.
  const std::pair<int, int> moves[] = {{25, 15}, {-300, -300}, {900, 900}};
  for (const auto& [dx, dy] : moves) {
    const aerialtest::Box now = aerialtest::VisibleArea(*View(), map);
    const double cx = (now.x0 + now.x1) / 2, cy = (now.y0 + now.y1) / 2;
    const int fromX = static_cast<int>(std::lround(cx)), fromY = static_cast<int>(std::lround(cy));
    const int toX = std::abs(dx) < 100 ? fromX + dx : dx, toY = std::abs(dy) < 100 ? fromY + dy : dy;
    Mouse(client->GetSafeHwnd(), WM_LBUTTONDOWN, fromX, fromY, MK_LBUTTON);
    Mouse(client->GetSafeHwnd(), WM_MOUSEMOVE, toX, toY, MK_LBUTTON);
    Mouse(client->GetSafeHwnd(), WM_LBUTTONUP, toX, toY);
    const double offsetX = static_cast<int>(cx - fromX), offsetY = static_cast<int>(cy - fromY);
    const KcGePoint2d want =
        map.ToDrawing(KcGePoint2d(std::clamp(toX + offsetX, 0.0, 240.0), std::clamp(toY + offsetY, 0.0, 160.0)));
    const KcGePoint2d got = viewCentre();
    EXPECT_NEAR(got.x, want.x, unitsPerPixel) << "moved to " << toX << "," << toY;
    EXPECT_NEAR(got.y, want.y, unitsPerPixel) << "moved to " << toX << "," << toY;
    EXPECT_NEAR(View()->GetUnitsPerPixel(), unitsPerPixel, unitsPerPixel * 1e-6) << "the scale stays";
  }
  // A press outside the marker drags nothing.
  const KcGePoint2d centre = viewCentre();
  Mouse(client->GetSafeHwnd(), WM_LBUTTONDOWN, 120, 80, MK_LBUTTON);
  Mouse(client->GetSafeHwnd(), WM_MOUSEMOVE, 100, 60, MK_LBUTTON);
  Mouse(client->GetSafeHwnd(), WM_LBUTTONUP, 100, 60);
  EXPECT_NEAR(viewCentre().x, centre.x, 1e-9);
  EXPECT_NEAR(viewCentre().y, centre.y, 1e-9);
}

TEST_F(AerialViewWindowTest, TheRegionFollowsACommandThatChangesTheDrawingOnly) {
  AddDrawing();
  ASSERT_TRUE(Kv::ZoomW(30, 20, 60, 42, Doc()->KcApDoc()));
  Tarvo::CreateDsView(m_control, CRect(410, 10, 650, 170), &m_host);
  CDsViewerClientDialog* client = TarvoDsViewer::Find(m_control)->GetClient();
  kvtest::Pump(100);
  const double before = client->Frame().RegionWidth();
  EXPECT_NEAR(before, 80.0 * 32 / 30, 1e-9);
  g_commandDatabase = Db();
  Kv::kcedRegCmds()->addCommand(u"AERIALTEST", u"NOTHING", u"NOTHING", 0, [] {});
  Kv::kcedRegCmds()->addCommand(u"AERIALTEST", u"WIDER", u"WIDER", 0, [] {
    auto* line = new KcDbLine(KcGePoint3d(0, 0, 0), KcGePoint3d(120, 80, 0));
    line->setColorIndex(3);
    kvtest::appendEntity(g_commandDatabase->currentSpaceId(), line);
  });
  Run(u"NOTHING");
  EXPECT_DOUBLE_EQ(client->Frame().RegionWidth(), before);
  Run(u"WIDER");
  // The padded extents of (0, 0)-(120, 80) when they lie inside the view's document bound, else the
  // square over that bound.
  double bound[4] = {0, 0, 10, 10};
  View()->GetDocBound(bound[0], bound[1], bound[2], bound[3]);
  const bool inside = -4 > bound[0] && -4 > bound[1] && 124 < bound[2] && 84 < bound[3];
  const double side = (bound[2] - bound[0]) / std::sqrt(2.0);
  const ExpectedMap map =
      inside ? MapOf(0, 0, 120, 80, 240, 160)
             : aerialtest::MapFor(side, side, KcGePoint2d((bound[0] + bound[2]) / 2, (bound[1] + bound[3]) / 2), 0.0,
                                  240, 160);
  ASSERT_NEAR(client->Frame().RegionWidth(), inside ? 128.0 : side, 1e-9);
  // The display's update after the command repaints the aerial view: the new line where the new map
  // puts it.
  kvtest::Pump(100);
  const kvtest::Grab grab = kvtest::GrabClient(client->GetSafeHwnd());
  const aerialtest::Box marker = aerialtest::VisibleArea(*View(), map);
  int probes = 0;
  for (int i = 1; i < 20; ++i) {
    const KcGePoint2d p = map.ToClient(KcGePoint2d(6.0 * i, 4.0 * i));
    if (std::fabs(p.x - marker.x0) > 4 && std::fabs(p.x - marker.x1) > 4 && std::fabs(p.y - marker.y0) > 4 &&
        std::fabs(p.y - marker.y1) > 4) {
      ++probes;
      EXPECT_TRUE(HasNear(grab, p.x, p.y, kGreen, 2)) << p.x << "," << p.y;
    }
  }
  EXPECT_GT(probes, 10);
}

TEST_F(AerialViewWindowTest, ADisplayUpdateThatPaintsTheMainViewInvalidatesTheEmbeddedView) {
  AddDrawing();
  Tarvo::CreateDsView(m_control, CRect(410, 10, 650, 170), &m_host);
  CDsViewerClientDialog* client = TarvoDsViewer::Find(m_control)->GetClient();
  ASSERT_NE(client, nullptr);
  kvtest::Pump(100);
  const HWND aerial = client->GetSafeHwnd();
  const auto invalidatedBy = [&](bool updateNow) {
    ::ValidateRect(aerial, nullptr);
    KvDisplay::UpdateDisplay(Doc(), Doc()->DisplayHandle(), nullptr, 0, 0, nullptr, 0, updateNow, false, false, false);
    RECT dirty{};
    return ::GetUpdateRect(aerial, &dirty, FALSE) != FALSE;
  };
  EXPECT_TRUE(invalidatedBy(true));
  EXPECT_FALSE(invalidatedBy(false)) << "an update left to the next paint does not";
}

TEST_F(AerialViewWindowTest, TheFloatingViewRunsAsATemporaryCommandAndHoldsBackClicks) {
  AddDrawing();
  Run(u"DsViewer");
  auto* command = dynamic_cast<TempDsViewerCommand*>(CurrentTool());
  ASSERT_NE(command, nullptr);
  CDsViewerDialog* frame = command->GetDialog();
  ASSERT_NE(frame, nullptr);
  ASSERT_TRUE(::IsWindowVisible(frame->GetSafeHwnd()));
  EXPECT_EQ(::GetWindow(frame->GetSafeHwnd(), GW_OWNER), ::GetAncestor(m_control->GetSafeHwnd(), GA_ROOT))
      << "owned by the control window's top-level window";
  CRect frameClient, clientRect;
  frame->GetClientRect(&frameClient);
  frame->GetClient()->GetClientRect(&clientRect);
  EXPECT_EQ(clientRect.Size(), frameClient.Size()) << "the client fills the frame";
  EXPECT_TRUE(frame->GetClient()->Frame().IsReady());
  // A click on the main view selects nothing while the aerial view is open.
  const KcGePoint2d onLine = View()->DpointToVpoint(KcGePoint2d(50, 10));
  Mouse(m_view, WM_LBUTTONDOWN, static_cast<int>(onLine.x), static_cast<int>(onLine.y), MK_LBUTTON);
  Mouse(m_view, WM_LBUTTONUP, static_cast<int>(onLine.x), static_cast<int>(onLine.y));
  EXPECT_TRUE(Db()->GetImp()->CurSelectEntId().empty());
  // A zoom of the main view moves the marker through the view record's close.
  ASSERT_TRUE(Kv::ZoomW(20, 20, 50, 42, Doc()->KcApDoc()));
  const KvDsViewerFrame& aerial = frame->GetClient()->Frame();
  const KvDsViewerMarker want = aerial.MarkerOf(*View());
  EXPECT_DOUBLE_EQ(aerial.Marker().x, want.x);
  EXPECT_DOUBLE_EQ(aerial.Marker().w, want.w);
  // The close box ends the command; the frame goes with it.
  const HWND frameWnd = frame->GetSafeHwnd();
  ::SendMessageW(frameWnd, WM_CLOSE, 0, 0);
  kvtest::Pump(100);
  EXPECT_EQ(CurrentTool(), nullptr);
  EXPECT_FALSE(::IsWindow(frameWnd));
}

TEST_F(AerialViewWindowTest, TheMagnifierShowsTheViewsPixelsAroundTheCursorEnlarged) {
  AddBox(20, 20, 45, 40, 1);
  AddBox(45, 30, 70, 55, 5);
  AddLine(KcGePoint2d(10, 50), KcGePoint2d(90, 25), 3);
  Kv::Regen(Doc()->KcApDoc());
  ASSERT_TRUE(Kv::ZoomW(0, 0, 100, 75, Doc()->KcApDoc()));
  Tarvo::SetMagnifyingClassScale(4);
  Run(u"MagnifyingGlass");
  auto* command = dynamic_cast<TempMagnifyingGlassCommand*>(CurrentTool());
  ASSERT_NE(command, nullptr);
  CMagnifyingGlassClientDialog* client = command->GetDialog()->GetClient();
  ASSERT_NE(client, nullptr);
  EXPECT_DOUBLE_EQ(client->GetScale(), 4.0);
  // Beside the main view on the screen, whose pixels are compared.
  ::MoveWindow(command->GetDialog()->GetSafeHwnd(), 450, 40, 300, 220, TRUE);
  const KcGePoint2d at = View()->DpointToVpoint(KcGePoint2d(45, 35));
  const int cx = static_cast<int>(std::lround(at.x)), cy = static_cast<int>(std::lround(at.y));
  Mouse(m_view, WM_MOUSEMOVE, cx, cy);
  ::UpdateWindow(client->GetSafeHwnd());
  kvtest::Pump(100);
  const kvtest::Grab view = kvtest::GrabClient(m_view);
  const kvtest::Grab glass = kvtest::GrabClient(client->GetSafeHwnd());
  ASSERT_GT(glass.w, 40);
  ASSERT_GT(glass.h, 40);
  const COLORREF background = view.background();
  int same = 0, compared = 0, drawn = 0;
  // Every magnifier pixel shows the view pixel m times closer to the cursor; the rectangle cursor
  // runs along the border of that part of the view, which the margin leaves out.
  for (int y = 8; y < glass.h - 8; y += 2) {
    for (int x = 8; x < glass.w - 8; x += 2) {
      const int vx = static_cast<int>(std::lround(cx + (x - glass.w / 2.0) / 4.0));
      const int vy = static_cast<int>(std::lround(cy + (y - glass.h / 2.0) / 4.0));
      ++compared;
      same += glass.at(x, y) == view.at(vx, vy);
      drawn += view.at(vx, vy) != background;
    }
  }
  EXPECT_GT(same, compared * 95 / 100) << same << " of " << compared;
  EXPECT_GT(drawn, compared / 4) << "the sampled part shows the drawing";
  ViewCursorManager* cursors = Doc()->GetViewCursorManager();
  EXPECT_EQ(cursors->GetCurrentCursor(),
            Tarvo52::Data().m_resources->GetCursor(TempMagnifyingGlassCommand::kCursorIndex));
  // The close box ends the magnifier, and the view's cursor is the default one again.
  ::SendMessageW(command->GetDialog()->GetSafeHwnd(), WM_CLOSE, 0, 0);
  kvtest::Pump(100);
  EXPECT_EQ(CurrentTool(), nullptr);
  EXPECT_EQ(cursors->GetCurrentCursor(), cursors->GetDefaultCursor());
}

TEST_F(AerialViewWindowTest, TheMagnificationIsClampedAndBothFramesShareTheirPlacement) {
  afx::test::AppFixture app;
  AddDrawing();
  struct Case {
    double given, used;
  };
  CRect last;
  for (const Case& c : {Case{20, 12}, Case{0.5, 1}}) {
    Tarvo::SetMagnifyingClassScale(c.given);
    Run(u"MagnifyingGlass");
    auto* command = dynamic_cast<TempMagnifyingGlassCommand*>(CurrentTool());
    ASSERT_NE(command, nullptr);
    EXPECT_DOUBLE_EQ(command->GetDialog()->GetClient()->GetScale(), c.used);
    const HWND frame = command->GetDialog()->GetSafeHwnd();
    ::MoveWindow(frame, 120, 90, 330, 210, TRUE);
    ::GetWindowRect(frame, &last);
    ::SendMessageW(frame, WM_CLOSE, 0, 0);
    kvtest::Pump(100);
    EXPECT_EQ(CurrentTool(), nullptr);
  }
  Run(u"DsViewer");
  auto* aerial = dynamic_cast<TempDsViewerCommand*>(CurrentTool());
  ASSERT_NE(aerial, nullptr);
  CRect opened;
  ::GetWindowRect(aerial->GetDialog()->GetSafeHwnd(), &opened);
  EXPECT_EQ(opened, last) << "the aerial frame opens where the magnifier was closed: " << opened.left << ","
                          << opened.top << "," << opened.right << "," << opened.bottom << " for " << last.left << ","
                          << last.top << "," << last.right << "," << last.bottom;
  Doc()->GetTempMessageCommandManager()->EndCmd();
}

}  // namespace
