// The panels around a control's view under Wine: the rulers follow the view of a real drawing, and
// the scroll bars show where the view lies in the drawing's bounds and move it there.
#include "control/api/COcxDlg.h"
#include "control/api/Tarvo.h"
#include "control/api/TarvoData.h"
#include "control/api/TarvoEvents.h"
#include "control/window/CKvDockbarManager.h"
#include "control/window/COcxDoc.h"
#include "control/window/CPropManager.h"
#include "control/window/CPropertyToolBarControl.h"
#include "control/window/KvRulerManager.h"
#include "control/window/KvScrollManager.h"
#include "control/window/KvShellPanels.h"
#include "control/window/KvSplitterWnd.h"
#include "control/window/win/KvColorComboBox.h"
#include "control/window/win/TarvoResizingDialog.h"
#include "tests/control/api/TarvoTestKit.h"
#include "tests/drawing/EntityTestKit.h"
#include "tests/support/KvTestPaths.h"

#include "drawing/database/KcDbAbstractViewTableRecord.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/document/KvViewHelpers.h"
#include "drawing/editor/KcEditor.h"
#include "drawing/entities/KcDbLine.h"
#include "drawing/runtime/KvArxServices.h"

#include "kernel/core/KvDisplay.h"
#include "kernel/core/KvViewData.h"

#include "afx/test/AppFixture.h"
#include "afx/win/afxctl.h"
#include "afx/win/afxwin.h"

#include <gtest/gtest.h>

#include <ostream>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

//! Panels for the dock area: each class counts the objects made of it; the windows are made from an
//! empty child template in memory.
struct PanelCounts {
  // Constructors add to these counters and nothing takes away, so they tell how many objects were
  // ever made, not how many are alive. They are shared by the whole program, so a test that reads
  // them has to zero them first.
  static inline int a = 0;
  static inline int b = 0;
  static inline int reinit = 0;
};

// DLGTEMPLATE takes 18 bytes, and the zeroed words after it are read as an empty menu, the default
// window class and an empty title, so the 32-byte buffer must stay both zeroed and long enough.
// Dialog templates must also start on a 4-byte boundary, hence the alignas. The style has no
// WS_VISIBLE, so the child is created hidden and whoever hosts it has to show it.
bool CreateEmptyChild(CDialog& dialog, CWnd* parent) {
  alignas(4) WORD words[16] = {};
  auto* t = reinterpret_cast<DLGTEMPLATE*>(words);
  t->style = WS_CHILD | DS_CONTROL;
  t->cx = 50;
  t->cy = 50;
  return dialog.CreateIndirect(t, parent) != FALSE;
}

// The dock is handed the runtime class and makes the object itself, which is why the class needs
// DECLARE_DYNCREATE and a constructor without arguments. Template id 0 names no resource;
// createDockbar builds the window from memory instead.
class TestPanelA : public KvDockbarBaseDialog {
  DECLARE_DYNCREATE(TestPanelA)

 public:
  TestPanelA() : KvDockbarBaseDialog(0, nullptr) { ++PanelCounts::a; }
  void createDockbar(CWnd* host) override { CreateEmptyChild(*this, host); }
  void databaseReInit() override { ++PanelCounts::reinit; }
};
IMPLEMENT_DYNCREATE(TestPanelA, KvDockbarBaseDialog)

class TestPanelB : public KvDockbarBaseDialog {
  DECLARE_DYNCREATE(TestPanelB)

 public:
  TestPanelB() : KvDockbarBaseDialog(0, nullptr) { ++PanelCounts::b; }
  void createDockbar(CWnd* host) override { CreateEmptyChild(*this, host); }
  // Returning true says that width has been filled in. Panel A does not override this, so the drag
  // test meets two different stops: 150 pixels for A and 220 for B.
  bool getMinTrackSize(long& width) const override {
    width = 220;
    return true;
  }
};
IMPLEMENT_DYNCREATE(TestPanelB, KvDockbarBaseDialog)

//! Dynamically creatable, but not a panel.
class NotAPanel : public CObject {
  DECLARE_DYNCREATE(NotAPanel)
};
IMPLEMENT_DYNCREATE(NotAPanel, CObject)

namespace {}  // namespace

//! Rectangles in failure messages.
void PrintTo(const CRect& r, std::ostream* out) {
  *out << "(" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ")";
}

namespace {

// GetWindowRect gives screen coordinates, and mapping from the null window converts them to the
// parent's client coordinates, with the rectangle passed as its two corner points. Expected
// rectangles therefore do not depend on where the host window or its frame lies on the screen.
CRect WindowRectIn(HWND window, HWND parent) {
  CRect r;
  ::GetWindowRect(window, &r);
  ::MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

class ShellBarsTest : public TarvoTestFixture {
 protected:
  // The order matters: the host must exist before the control is created in it, and the control
  // before a drawing can be opened in its document. An ASSERT that fails here ends SetUp early
  // with m_control possibly still null.
  void SetUp() override {
    TarvoTestFixture::SetUp();
    Start();
    PCXSTR cls = AfxRegisterWndClass(0, nullptr, reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));
    ASSERT_TRUE(m_host.CreateEx(0, cls, u"Host", WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_CLIPCHILDREN,
                                CRect(0, 0, 700, 500), nullptr, 0));
    const CString path = m_folder.file(u"lines.dxf");
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // OpenDrawingFile reads the file. The drawing is one line on layer 0 from (-300, -100) to
    // (900, 400): 1200 by 500 units with its middle at (300, 150), so both axes have negative and
    // positive values.
    std::ofstream(kvtest::FsPath(path), std::ios::binary)
        << "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n0\n10\n-300\n20\n-100\n30\n0\n11\n900\n21\n400\n31\n0\n"
           "0\nENDSEC\n0\nEOF\n";
    m_control = Tarvo::CreateTarvo(&m_host, CRect(0, 0, 600, 400), COcxDlg::kNoBorder, nullptr, nullptr, 0, 0);
    ASSERT_NE(m_control, nullptr);
    ASSERT_TRUE(m_control->GetOcxDoc()->OpenDrawingFile(path));
  }
  // GoogleTest runs this even when SetUp failed, so the control may be null. The control is freed
  // while its host window still exists, and the host is destroyed last.
  void TearDown() override {
    if (m_control != nullptr) {
      Tarvo::FreeTarvoMem(m_control);
    }
    TarvoTestFixture::TearDown();
    m_host.DestroyWindow();
  }
  // FromHandle may return a temporary wrapper, so the pointer is meant to be used at once and not
  // stored.
  CWnd* ControlWnd() const { return CWnd::FromHandle(m_control->GetSafeHwnd()); }
  KvViewData& View() const { return *KvDisplay::GetViewData(m_control->GetOcxDoc()->DisplayHandle()); }
  //! The active viewport record's centre and size.
  void Record(double& cx, double& cy, double& w, double& h) const {
    // The smart pointer holds the record open for reading until the helper returns. A failed
    // ASSERT leaves just this helper, not the calling test, and the outputs then keep the caller's
    // values, which is why callers start them at 0.
    KcDbObjectPointer<KcDbAbstractViewTableRecord> record(m_control->GetOcxDoc()->GetAcitveViewportId(),
                                                          KcDb::kForRead);
    ASSERT_NE(record.object(), nullptr);
    cx = record->centerPoint().x;
    cy = record->centerPoint().y;
    w = record->width();
    h = record->height();
  }

  CWnd m_host;
  COcxDlg* m_control = nullptr;
  kvtest::ScratchFolder m_folder{kvtest::FromFsPath(std::filesystem::temp_directory_path() / "kvshellbars")};
};

TEST_F(ShellBarsTest, RulersFrameTheViewAndFollowIt) {
  // The ruler mode lives in data shared by all controls, so it is saved here and put back at the
  // end of the test. Mode 0 gives both rulers.
  const int savedMode = Tarvo52::Data().m_rulerMode;
  Tarvo52::Data().m_rulerMode = 0;
  KvRulerManager rulers(m_control);
  CRect rect(0, 0, 600, 400);
  // The rectangle is both input and output: the strips are cut from it in place. Each ruler is 25
  // pixels thick and starts where the other ends, so the 25 by 25 corner at the top left belongs
  // to neither.
  rulers.CreateRulers(ControlWnd(), rect, true);
  EXPECT_EQ(rect, CRect(25, 25, 600, 400)) << "the view keeps what the rulers leave";
  const HWND parent = m_control->GetSafeHwnd();
  EXPECT_EQ(WindowRectIn(rulers.GetVerticalRuler(), parent), CRect(0, 25, 25, 400));
  EXPECT_EQ(WindowRectIn(rulers.GetHorizontalRuler(), parent), CRect(25, 0, 600, 25));
  EXPECT_EQ(::GetDlgCtrlID(rulers.GetHorizontalRuler()), 65673);
  EXPECT_TRUE(::IsWindowVisible(rulers.GetVerticalRuler()));

  rulers.UpdateRulers();
  double cx = 0, cy = 0, w = 0, h = 0;
  Record(cx, cy, w, h);
  const double u = View().GetUnitsPerPixel();
  // These pointers are fetched once and read again after the zoom below, so the manager has to
  // update its scales in place; replacing the objects would leave the test with stale pointers.
  const KvRulerScale* horizontal = rulers.GetHorizontalScale();
  const KvRulerScale* vertical = rulers.GetVerticalScale();
  ASSERT_NE(horizontal, nullptr);
  // Independently: the step is the nice length of 100 pixels, the first label the first multiple
  // of it past the left edge, and its pixel where the view puts that drawing point.
  double step = 100 * u;
  // NiceStep works on its argument: the length of 100 pixels goes in and the rounded step comes
  // out, so from here on step holds the label distance.
  ASSERT_TRUE(KvRulers::NiceStep(KvRulers::DefaultSteps(), step));
  EXPECT_DOUBLE_EQ(horizontal->majorStep, step);
  const double left = cx - w / 2;
  // With a step of 50, a left edge of -120 gives ceil(-2.4) * 50 = -100 and one of 120 gives (2 +
  // 1) * 50 = 150. On an exact multiple the two forms differ: -100 is labelled at the edge itself,
  // while 100 moves on to 150.
  const double firstX = left < 0 ? std::ceil(left / step) * step : (std::floor(left / step) + 1) * step;
  EXPECT_NEAR(horizontal->firstValue, firstX, 1e-9 * step);
  EXPECT_NEAR(horizontal->firstPos, View().DpointToVpoint(KcGePoint2d(firstX, 0)).x, 1e-6);
  // Dividing the step by the units per pixel gives its length in pixels, and ten minor divisions
  // share it: a step of 200 units at 2 units per pixel is 100 pixels, so minor ticks are 10 apart.
  EXPECT_NEAR(horizontal->minorPixels, step / u / 10, 1e-9);
  const double bottom = cy - h / 2;
  const double firstY = bottom < 0 ? std::ceil(bottom / step) * step : (std::floor(bottom / step) + 1) * step;
  EXPECT_NEAR(vertical->firstValue, firstY, 1e-9 * step);

  // A zoom closes the view record: the rulers follow it without being asked.
  ASSERT_TRUE(Kv::ZoomW(100, 100, 130, 120, m_control->GetOcxDoc()->KcApDoc()));
  Record(cx, cy, w, h);
  const double zoomed = View().GetUnitsPerPixel();
  // The zoom window is 30 units wide in a drawing 1200 units wide. Requiring a scale at least five
  // times finer makes sure the step really has to change, so a ruler that had not followed could
  // not pass the checks below.
  ASSERT_LT(zoomed, u / 5);
  double zoomedStep = 100 * zoomed;
  ASSERT_TRUE(KvRulers::NiceStep(KvRulers::DefaultSteps(), zoomedStep));
  EXPECT_DOUBLE_EQ(horizontal->majorStep, zoomedStep);
  // The zoom window starts at x = 100, so the left edge is taken as positive and the ceil form
  // used earlier is not needed.
  const double zoomedLeft = cx - w / 2;
  EXPECT_NEAR(horizontal->firstValue, (std::floor(zoomedLeft / zoomedStep) + 1) * zoomedStep, 1e-9 * zoomedStep);
  EXPECT_NEAR(horizontal->firstPos, View().DpointToVpoint(KcGePoint2d(horizontal->firstValue, 0)).x, 1e-6);

  // The face: a major tick at its pixel reaching 9 pixels up from the bottom edge, background between.
  const HWND ruler = rulers.GetHorizontalRuler();
  ::RedrawWindow(ruler, nullptr, nullptr, RDW_ERASE | RDW_INVALIDATE | RDW_UPDATENOW);
  CRect client;
  ::GetClientRect(ruler, &client);
  HDC dc = ::GetDC(ruler);
  // The sampled row, 7 pixels above the bottom edge, is within the 9-pixel reach of a major tick.
  // The second sample lies 2.5 minor divisions further on, halfway between two minor ticks, so it
  // must show the background.
  const int tickX = static_cast<int>(horizontal->firstPos);
  EXPECT_EQ(::GetPixel(dc, tickX, client.bottom - 7), RGB(0, 0, 0));
  EXPECT_EQ(::GetPixel(dc, tickX + static_cast<int>(horizontal->minorPixels * 2.5), client.bottom - 7),
            RGB(200, 200, 200));
  ::ReleaseDC(ruler, dc);

  // Hidden rulers give their room back to the view.
  EXPECT_EQ(rulers.ShowRulers(false), 1);
  EXPECT_FALSE(::IsWindowVisible(rulers.GetHorizontalRuler()));
  // LayoutRulers cuts from the rectangle it is given, so it is reset to the full area first. Since
  // hidden rulers take nothing, the same rectangle is still full for the mode 1 call below.
  rect = CRect(0, 0, 600, 400);
  EXPECT_EQ(rulers.LayoutRulers(rect), 1);
  EXPECT_EQ(rect, CRect(0, 0, 600, 400));
  // The new mode is picked up by the ShowRulers and LayoutRulers calls that follow. Without a
  // vertical ruler the horizontal one starts at x = 0 instead of 25.
  Tarvo52::Data().m_rulerMode = 1;
  EXPECT_EQ(rulers.ShowRulers(true), 1);
  EXPECT_EQ(rulers.LayoutRulers(rect), 1);
  EXPECT_EQ(rect, CRect(0, 25, 600, 400)) << "mode 1: the horizontal ruler only";
  EXPECT_EQ(WindowRectIn(rulers.GetHorizontalRuler(), parent), CRect(0, 0, 600, 25));
  Tarvo52::Data().m_rulerMode = savedMode;
}

TEST_F(ShellBarsTest, ScrollBarsShowAndMoveTheView) {
  KvScrollManager scroll(m_control);
  scroll.CreateScrollBars(ControlWnd());
  ASSERT_NE(scroll.GetDialog(), nullptr);
  // The horizontal bar is a separate control on the host window, handed to the manager by its
  // handle. LayoutScrollBars therefore reserves room for the vertical bar alone: 18 pixels off the
  // right, 600 to 582, and nothing off the height.
  CScrollBar tabBar;
  ASSERT_TRUE(tabBar.Create(WS_CHILD | SBS_HORZ, CRect(0, 0, 100, 16), &m_host, 7));
  tabBar.SetScrollRange(0, 100, FALSE);
  scroll.SetHorizontalScrollBar(tabBar.GetSafeHwnd());
  scroll.ShowScrollBars(true);
  CRect rect(0, 0, 600, 400);
  EXPECT_EQ(scroll.LayoutScrollBars(rect), 1);
  EXPECT_EQ(rect, CRect(0, 0, 582, 400));
  EXPECT_EQ(WindowRectIn(scroll.GetDialog(), m_control->GetSafeHwnd()), CRect(582, 0, 600, 400));

  double bounds[4];
  View().GetDocBound(bounds[0], bounds[1], bounds[2], bounds[3]);
  double cx = 0, cy = 0, w = 0, h = 0;
  Record(cx, cy, w, h);
  scroll.UpdateScrollBars();
  // A position is the view centre's place between the bounds in percent, cut to a whole number.
  // For bounds -300 and 900 and a centre of 0 that is 300 / 12 = 25. The vertical bar shows this
  // figure directly, while the horizontal one shows 100 minus it, here 75.
  const int px = static_cast<int>((cx - bounds[0]) / (std::fabs(bounds[2] - bounds[0]) / 100));
  const int py = static_cast<int>((cy - bounds[1]) / (std::fabs(bounds[3] - bounds[1]) / 100));
  EXPECT_EQ(tabBar.GetScrollPos(), 100 - px);
  EXPECT_EQ(::GetScrollPos(scroll.GetVerticalBar(), SB_CTL), py);

  // Dragging the thumb to the top aims half a view height above the drawing's lowest bound.
  ::SendMessageW(scroll.GetDialog(), WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, 0),
                 reinterpret_cast<LPARAM>(scroll.GetVerticalBar()));
  // SendMessage returns after the scroll has been handled, so the record can be read straight
  // away. Position 0 puts the view's lower edge on the lowest bound: with a bound of -100 and a
  // view 400 units high the centre goes to y = 100.
  double cx2 = 0, cy2 = 0;
  Record(cx2, cy2, w, h);
  EXPECT_NEAR(cy2, bounds[1] + h / 2, 1e-6 * h);
  EXPECT_NEAR(cx2, cx, 1e-6 * w) << "a vertical scroll keeps the centre's x";
  EXPECT_EQ(::GetScrollPos(scroll.GetVerticalBar(), SB_CTL), 0);

  // The bounds are read again so that the expected centre comes from the values in force for this
  // scroll, not from those before the last move.
  View().GetDocBound(bounds[0], bounds[1], bounds[2], bounds[3]);
  scroll.OnHorizontalScroll(50);
  double cx3 = 0, cy3 = 0;
  Record(cx3, cy3, w, h);
  EXPECT_NEAR(cx3, (bounds[0] + bounds[2]) / 2, 1e-6 * w);
  EXPECT_NEAR(cy3, cy2, 1e-6 * h);
  scroll.UpdateScrollBars();
  // The tolerance covers the truncation: a centre a rounding error below the middle gives 49.99,
  // cut to 49, and the bar then shows 51.
  EXPECT_NEAR(tabBar.GetScrollPos(), 50, 1);

  // A pan elsewhere closes the view record: the bars follow without being asked.
  ASSERT_TRUE(Kv::ZoomCenter(bounds[0] + (bounds[2] - bounds[0]) / 4, cy3, m_control->GetOcxDoc()->KcApDoc()));
  double cx4 = 0, cy4 = 0;
  Record(cx4, cy4, w, h);
  View().GetDocBound(bounds[0], bounds[1], bounds[2], bounds[3]);
  EXPECT_EQ(tabBar.GetScrollPos(),
            100 - static_cast<int>((cx4 - bounds[0]) / (std::fabs(bounds[2] - bounds[0]) / 100)));
  // A centre a quarter of the way along the bounds gives about 25 percent, shown as about 75. A
  // bar counting from the left would show about 25 and fail here.
  EXPECT_GT(tabBar.GetScrollPos(), 60) << "a view left of the middle: the bar counts from the right";
}

//! Drags `bar` by (dx, dy) pixels: the moves and the release (or Esc) are queued before the press, so
//! the bar's drag loop reads them in order.
void Drag(HWND bar, int dx, int dy, bool cancel = false) {
  ::PostMessageW(bar, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(2 + dx / 2, 2 + dy / 2));
  ::PostMessageW(bar, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(2 + dx, 2 + dy));
  // A cancelled drag queues no button release, so the loop has to end on the key alone. The press
  // is sent, not posted, and returns when the drag is over, so callers can check the result at
  // once. It lands at (2, 2), inside the 4-pixel bar, and the moves are offsets from that point:
  // dx = -80 becomes x = -78, which survives the packing as a signed 16-bit value.
  if (cancel) {
    ::PostMessageW(bar, WM_KEYDOWN, VK_ESCAPE, 0);
  } else {
    ::PostMessageW(bar, WM_LBUTTONUP, 0, MAKELPARAM(2 + dx, 2 + dy));
  }
  ::SendMessageW(bar, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
}

TEST_F(ShellBarsTest, TheDockAreaSwitchesPanelsAndItsBarResizesIt) {
  PanelCounts::a = PanelCounts::b = PanelCounts::reinit = 0;
  CKvDockbarManager dock(m_control);
  EXPECT_GE(dock.GetWidth(), CKvDockbarManager::kLeastWidth);
  dock.SetWidth(300);
  const HWND parent = m_control->GetSafeHwnd();
  CRect view;
  // The dock calls this whenever its strip changes. LayoutSidePanel cuts the strip from the
  // rectangle in place, so each pass starts from the full 600 by 400 area; otherwise a second pass
  // would take the strip off again.
  auto layout = [&] {
    view = CRect(0, 0, 600, 400);
    dock.LayoutSidePanel(view);
  };
  dock.SetRelayout(layout);
  ASSERT_TRUE(dock.CreateDockbar(ControlWnd()));
  EXPECT_FALSE(dock.IsShown()) << "hidden until a panel is switched on";

  // Going from A to B and back to A must reuse the first A. The counters below show one object of
  // each class, so a panel switched away from is kept, not destroyed and rebuilt.
  dock.SwitchDockbarDialog(RUNTIME_CLASS(TestPanelA));
  dock.SwitchDockbarDialog(RUNTIME_CLASS(TestPanelB));
  dock.SwitchDockbarDialog(RUNTIME_CLASS(TestPanelA));
  EXPECT_EQ(PanelCounts::a, 1);
  EXPECT_EQ(PanelCounts::b, 1);
  EXPECT_EQ(dock.GetPanelCount(), 2);
  ASSERT_NE(dock.GetCurrentPanel(), nullptr);
  EXPECT_TRUE(dock.GetCurrentPanel()->IsKindOf(RUNTIME_CLASS(TestPanelA)));
  EXPECT_EQ(dock.GetCurrentPanel()->getTarvo(), m_control);
  dock.SwitchDockbarDialog(RUNTIME_CLASS(NotAPanel));
  EXPECT_EQ(dock.GetPanelCount(), 2) << "a class that is not a panel is refused";
  EXPECT_TRUE(dock.GetCurrentPanel()->IsKindOf(RUNTIME_CLASS(TestPanelA)));

  // Docked right: the view keeps 300, the bar sits on the strip's inner edge, the host fills the rest.
  ASSERT_TRUE(dock.IsShown());
  EXPECT_EQ(view, CRect(0, 0, 300, 400));
  EXPECT_EQ(WindowRectIn(dock.GetHostDialog(), parent), CRect(304, 0, 600, 400));
  EXPECT_EQ(WindowRectIn(dock.Splitter().GetSafeHwnd(), parent), CRect(300, 0, 304, 400));
  // The current panel sits below the caption row, as wide as the host.
  const CRect close =
      WindowRectIn(::GetDlgItem(dock.GetHostDialog(), CKvDockbarManager::kCloseButtonId), dock.GetHostDialog());
  // The panel starts 5 pixels below the close button, and the expected rectangle keeps the same
  // distance c free at the bottom: with the button ending at 20, c is 25 and the panel runs from
  // 25 to 375.
  const int c = close.bottom + 5;
  EXPECT_EQ(close.right, 296);
  EXPECT_EQ(WindowRectIn(dock.GetCurrentPanel()->GetSafeHwnd(), dock.GetHostDialog()), CRect(0, c, 296, 400 - c));

  // The bar dragged 80 pixels left: the panel reaches from its outer edge to the bar's centre (its
  // left edge at 220, centre 222). Esc leaves everything as it was.
  Drag(dock.Splitter().GetSafeHwnd(), -80, 0);
  // The strip's width is measured from the bar's centre to the control's right edge: 600 - 222 =
  // 378.
  EXPECT_EQ(dock.GetWidth(), 378);
  EXPECT_EQ(view, CRect(0, 0, 222, 400));
  Drag(dock.Splitter().GetSafeHwnd(), -50, 0, true);
  EXPECT_EQ(dock.GetWidth(), 378);
  EXPECT_EQ(::GetCapture(), nullptr);
  // Far right stops where the panel keeps its minimum (150 plus the bar) inside the control.
  Drag(dock.Splitter().GetSafeHwnd(), 1000, 0);
  // The bar's left edge stops at 600 - 150 - 4 = 446, which puts its centre at 448, and 600 - 448
  // = 152.
  EXPECT_EQ(dock.GetWidth(), 150 + 4 - 2);
  // Panel B asks for 220 pixels at least.
  dock.SwitchDockbarDialog(RUNTIME_CLASS(TestPanelB));
  Drag(dock.Splitter().GetSafeHwnd(), 1000, 0);
  // The minimum comes from the panel now shown: the bar's left edge stops at 376, its centre is at
  // 378, and the width is 222.
  EXPECT_EQ(dock.GetWidth(), 220 + 4 - 2);

  // The control API's switch toggles the shown panel; the close button hides the area.
  dock.ToggleDockbarDialog(RUNTIME_CLASS(TestPanelB));
  EXPECT_FALSE(dock.IsShown());
  EXPECT_FALSE(::IsWindowVisible(dock.GetHostDialog()));
  EXPECT_EQ(view, CRect(0, 0, 600, 400));
  dock.ToggleDockbarDialog(RUNTIME_CLASS(TestPanelB));
  EXPECT_TRUE(dock.IsShown());
  ::SendMessageW(dock.GetHostDialog(), WM_COMMAND, MAKEWPARAM(CKvDockbarManager::kCloseButtonId, BN_CLICKED), 0);
  EXPECT_FALSE(dock.IsShown());
  // The area is hidden and B is the current panel at this point, so the count of 1 shows that the
  // call also reaches a panel that is neither current nor visible.
  dock.DatabaseReInit();
  EXPECT_EQ(PanelCounts::reinit, 1) << "every panel made hears it once";
}

//! A resizing dialog with one control per anchor of interest.
class AnchoredDialog : public TarvoResizingDialog {
 public:
  // The id loads no template here, since the test uses CreateIndirect, but it does name the
  // profile section: 4151 is 1037 in hexadecimal, the section name checked below.
  AnchoredDialog() : TarvoResizingDialog(4151, nullptr) {}
  CWnd stretched;
  CWnd moved;
};

TEST_F(ShellBarsTest, AResizingDialogMovesAndStretchesItsControls) {
  // The fixture records profile writes, so the test can read back what the dialog stores when it
  // closes. It is set up before any dialog exists.
  afx::test::AppFixture app;
  AnchoredDialog dialog;
  dialog.SetRememberSize(1);
  alignas(4) WORD words[16] = {};
  auto* t = reinterpret_cast<DLGTEMPLATE*>(words);
  t->style = WS_POPUP | WS_THICKFRAME;
  t->cx = 40;  // its first size becomes the minimum tracking size: keep it below the sizes used here
  t->cy = 30;
  ASSERT_TRUE(dialog.CreateIndirect(t, &m_host));
  // The dialog gets its starting size before the controls are made and anchored, so the later
  // growth is measured from 300 by 200.
  dialog.MoveWindow(0, 0, 300, 200);
  PCXSTR cls = AfxRegisterWndClass(0);
  ASSERT_TRUE(dialog.stretched.CreateEx(0, cls, u"", WS_CHILD, CRect(10, 10, 110, 30), &dialog, 11));
  ASSERT_TRUE(dialog.moved.CreateEx(0, cls, u"", WS_CHILD, CRect(10, 50, 60, 70), &dialog, 12));
  dialog.SetControlInfo(&dialog.stretched, 5);
  dialog.SetControlInfo(static_cast<WORD>(12), 10);
  // No child has id 13. The resize below must still lay out the other two controls correctly with
  // this anchor set.
  dialog.SetControlInfo(static_cast<WORD>(13), 0);
  // The dialog grows by 40 pixels across and 30 down. The first control's right edge goes from 110
  // to 150 and its height stays; the second one's bottom goes from 70 to 100 and its width stays.
  dialog.MoveWindow(0, 0, 340, 230);
  EXPECT_EQ(WindowRectIn(dialog.stretched.GetSafeHwnd(), dialog.GetSafeHwnd()), CRect(10, 10, 150, 30))
      << "anchor 5 only stretches the right edge";
  EXPECT_EQ(WindowRectIn(dialog.moved.GetSafeHwnd(), dialog.GetSafeHwnd()), CRect(10, 50, 60, 100))
      << "anchor 10 stretches the bottom only";
  // Minimising collapses the client area. If that were applied like an ordinary resize, the
  // anchored edges would move, so the rectangles are compared again after the restore.
  dialog.ShowWindow(SW_MINIMIZE);
  dialog.ShowWindow(SW_RESTORE);
  EXPECT_EQ(WindowRectIn(dialog.stretched.GetSafeHwnd(), dialog.GetSafeHwnd()), CRect(10, 10, 150, 30))
      << "minimised and restored, the controls stay";
  CString section;
  dialog.GetDialogProfileEntry(section);
  EXPECT_EQ(section, CString(u"1037"));
  // The size is read while the window still exists. It is the outer size, frame included, and the
  // values written to the profile are compared with it.
  CRect outer;
  dialog.GetWindowRect(&outer);
  dialog.DestroyWindow();

  // Its size went to the profile when it closed; a new one made from the same template takes it.
  const auto writes = app.writes();
  // This is a copy taken after the first dialog closed, so anything the second dialog writes later
  // does not affect the count.
  ASSERT_EQ(writes.size(), 2u);
  EXPECT_EQ(writes[0].section, CString(u"1037"));
  EXPECT_EQ(writes[0].entry, CString(u"CX"));
  EXPECT_EQ(writes[0].value, CString::FromUtf8(std::to_string(outer.Width()).c_str()));
  EXPECT_EQ(writes[1].value, CString::FromUtf8(std::to_string(outer.Height()).c_str()));
  AnchoredDialog again;
  ASSERT_TRUE(again.CreateIndirect(t, &m_host));
  // The template itself makes a window of just 40 by 30 dialog units, so matching the first
  // dialog's size proves that LoadPrvPostion applied the stored one. Position is not compared.
  again.SetRememberSize(1);
  again.LoadPrvPostion();
  CRect restored;
  again.GetWindowRect(&restored);
  EXPECT_EQ(restored.Size(), outer.Size());
  again.DestroyWindow();
}

//! A property provider that puts one child window in the pane and notes what it was asked.
class PaneProvider : public IKvObjectProperty {
 public:
  // The child is created with WS_VISIBLE but appears on screen only once its host is shown.
  // Keeping the parent's handle and the control lets the test check that the pane was built in the
  // right place.
  int createWindow(CWnd* parent, COcxDlg* forControl) override {
    host = parent->GetSafeHwnd();
    control = forControl;
    return child.CreateEx(0, AfxRegisterWndClass(0), u"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), parent, 1);
  }
  // All rectangles are kept, not just the last: back() tells where the pane ended up, and the
  // length of the list tells whether any call arrived at all.
  int moveWindow(RECT rect, COcxDlg* forControl) override {
    sizes.push_back(CRect(rect));
    movedFor = forControl;
    child.MoveWindow(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
    return 1;
  }
  int updateWindow(COcxDlg* forControl) override {
    ++refills;
    refilledFor = forControl;
    return 1;
  }
  HWND host = nullptr;
  COcxDlg* control = nullptr;
  COcxDlg* movedFor = nullptr;
  COcxDlg* refilledFor = nullptr;
  CWnd child;
  std::vector<CRect> sizes;
  int refills = 0;
};

TEST_F(ShellBarsTest, ThePropertyWindowHostsTheProvidersPane) {
  PaneProvider provider;
  CPropManagerReactorControl& providers = *Tarvo52::Data().m_propertyReactors;
  // The stand-in alone answers: the property editor that start-up loaded steps aside meanwhile.
  const std::vector<IKvObjectProperty*> loaded(providers.Begin(), providers.End());
  // The registered pointers were copied out first, because emptying the list would otherwise lose
  // them and they could not be registered again at the end.
  providers.RemoveAll();
  providers.RegisterReactor(&provider);
  const bool savedEnabled = Tarvo52::Data().m_propertyEditWindow;
  Tarvo52::Data().m_propertyEditWindow = true;
  {
    // The inner block ends the property manager's life while the provider is still registered and
    // editing is in the state the test left it; the shared list and flag are restored after that.
    CPropManager props(m_control);
    props.SetWidth(160);
    CRect view;
    props.SetRelayout([&] {
      view = CRect(0, 0, 600, 400);
      props.LayoutSidePanel(view);
    });
    ASSERT_TRUE(props.CreatePropWindow(ControlWnd()));
    EXPECT_EQ(provider.host, props.GetHostDialog()) << "the provider builds its pane in the host";
    EXPECT_EQ(provider.control, m_control);
    EXPECT_FALSE(::IsWindowVisible(props.GetHostDialog()));

    props.ShowPropWindow(true);
    props.ShowPropWindow(true);
    EXPECT_EQ(provider.refills, 1) << "only a change of state refills the pane";
    EXPECT_EQ(provider.refilledFor, m_control);
    // The strip of 160 pixels leaves 440 for the view. The bar takes 440 to 444 and the host the
    // remaining 156.
    EXPECT_EQ(view, CRect(0, 0, 440, 400));
    const HWND parent = m_control->GetSafeHwnd();
    EXPECT_EQ(WindowRectIn(props.GetHostDialog(), parent), CRect(444, 0, 600, 400));
    ASSERT_FALSE(provider.sizes.empty());
    EXPECT_EQ(provider.sizes.back(), CRect(0, 0, 156, 400)) << "the pane fills the host";
    EXPECT_EQ(provider.movedFor, m_control);
    EXPECT_EQ(WindowRectIn(provider.child.GetSafeHwnd(), props.GetHostDialog()), CRect(0, 0, 156, 400));

    // Docked left, the bar sits on the strip's right edge; the view keeps 100 pixels at least.
    props.SetDockedRight(false);
    // The test lays out the new side itself, starting from the full area. Everything is mirrored:
    // host from 0 to 156, bar to 160, view from there on.
    view = CRect(0, 0, 600, 400);
    props.LayoutSidePanel(view);
    EXPECT_EQ(view, CRect(160, 0, 600, 400));
    EXPECT_EQ(WindowRectIn(props.GetHostDialog(), parent), CRect(0, 0, 156, 400));
    EXPECT_EQ(WindowRectIn(props.Splitter().GetSafeHwnd(), parent), CRect(156, 0, 160, 400));
    Drag(props.Splitter().GetSafeHwnd(), 1000, 0);
    // The bar's left edge stops at 600 - 50 - 4 = 546. Its centre, 548, is the new width, now
    // measured from the control's left edge.
    EXPECT_EQ(props.GetWidth(), 600 - 50 - 4 + 2) << "the view on the right keeps its 50 pixels";

    // With editing switched off the pane hears nothing more.
    Tarvo52::Data().m_propertyEditWindow = false;
    // Hiding still runs the layout, as the full view below shows, so an unchanged count means the
    // provider was skipped and not merely that nothing happened.
    const std::size_t heard = provider.sizes.size();
    props.ShowPropWindow(false);
    EXPECT_EQ(provider.refills, 1);
    EXPECT_EQ(view, CRect(0, 0, 600, 400));
    EXPECT_FALSE(::IsWindowVisible(props.GetHostDialog()));
    EXPECT_EQ(provider.sizes.size(), heard);
  }
  // The list holds a raw pointer to a local object, so the provider must be taken out before the
  // test returns. The saved ones then go back in their former order.
  providers.RemoveReactor(&provider);
  for (IKvObjectProperty* other : loaded) {
    providers.RegisterReactor(other);
  }
  Tarvo52::Data().m_propertyEditWindow = savedEnabled;
}

//! The control window's part for the command line: the view above it, the command line below.
class CommandLineOwner : public IKvSplitterOwner {
 public:
  explicit CommandLineOwner(HWND parent) : m_parent(parent) {}
  // The panes are wanted in screen coordinates, so the control's client origin is added to both.
  // The 100 and 50 are the limits that the drags below run into, and returning false refuses the
  // drag.
  bool GetSplitPanes(RECT& first, RECT& second, KvPaneLimits& firstLimits, KvPaneLimits& secondLimits) override {
    POINT origin{0, 0};
    ::ClientToScreen(m_parent, &origin);
    first = CRect(0, 0, 600, lineTop) + CPoint(origin);
    second = CRect(0, lineTop, 600, 400) + CPoint(origin);
    firstLimits = {1000, 100, 2000, 2000};
    secondLimits = {1000, 50, 2000, 2000};
    return shown;
  }
  // The position arrives in screen coordinates and is stored relative to the control. Neither
  // lineTop nor the bar is moved, so successive drags all start from the same place.
  void OnSplitterMoved(int /*x*/, int y) override {
    POINT origin{0, 0};
    ::ClientToScreen(m_parent, &origin);
    moves.push_back(y - origin.y);
  }
  HWND m_parent;
  int lineTop = 300;
  bool shown = true;
  std::vector<int> moves;
};

TEST_F(ShellBarsTest, TheCommandLineBarStopsAtThePanesLimits) {
  CommandLineOwner owner(m_control->GetSafeHwnd());
  CCmdWindowSplitterWnd bar(owner);
  ASSERT_TRUE(bar.CreateSplitter(ControlWnd()));
  EXPECT_TRUE(bar.IsHorizontal());
  bar.MoveAround(600, 300, 300);
  EXPECT_EQ(WindowRectIn(bar.GetSafeHwnd(), m_control->GetSafeHwnd()), CRect(0, 298, 600, 302));
  // The bar's top starts at 298: far up stops 100 below the view's top, far down 54 above the bottom.
  Drag(bar.GetSafeHwnd(), 0, -1000);
  Drag(bar.GetSafeHwnd(), 0, 1000);
  Drag(bar.GetSafeHwnd(), 0, -48);
  ASSERT_EQ(owner.moves.size(), 3u);
  // The position reported is the bar's top. The first two drags hit the limits, the second at 400
  // - 50 - 4 = 346; the third stays between them and simply gives 298 - 48 = 250.
  EXPECT_EQ(owner.moves[0], 100);
  EXPECT_EQ(owner.moves[1], 400 - 54);
  EXPECT_EQ(owner.moves[2], 250);
  // A hidden command line refuses the drag.
  owner.shown = false;
  Drag(bar.GetSafeHwnd(), 0, -48);
  EXPECT_EQ(owner.moves.size(), 3u);
  // A refused drag never runs the loop that reads the queued moves and release, so they are
  // removed here before they can be dispatched later.
  while (::PeekMessageW(nullptr, bar.GetSafeHwnd(), 0, 0, PM_REMOVE) != FALSE) {
  }
}

// With nothing selected CB_GETCURSEL gives -1, which becomes an empty string; the tests read that
// as a blank combo. CB_GETLBTEXT is given no buffer size, so an item's text has to fit in 63
// characters plus the terminator.
CString ComboText(HWND combo) {
  const int at = static_cast<int>(::SendMessageW(combo, CB_GETCURSEL, 0, 0));
  if (at < 0) {
    return CString();
  }
  wchar_t text[64] = {};
  ::SendMessageW(combo, CB_GETLBTEXT, at, reinterpret_cast<LPARAM>(text));
  return CString(reinterpret_cast<const char16_t*>(text));
}

TEST_F(ShellBarsTest, ThePropertyCombosShowTheSelectionsLayerAndColour) {
  KcDbDatabase* db = m_control->GetOcxDoc()->DataBase();
  const KcDbObjectId a = kvtest::makeLayer(*db, u"A");
  auto* red = new KcDbLine(KcGePoint3d(0, 0, 0), KcGePoint3d(5, 5, 0));
  red->setColorIndex(1);
  red->setLayer(a);
  const KcDbObjectId redId = kvtest::appendEntity(db->modelSpace(), red);
  auto* other = new KcDbLine(KcGePoint3d(0, 5, 0), KcGePoint3d(5, 0, 0));
  other->setColorIndex(1);
  other->setLayer(a);
  const KcDbObjectId otherId = kvtest::appendEntity(db->modelSpace(), other);

  CPropertyToolBarControl combos(m_control->GetOcxDoc());
  // The combos are entered for the control before any event is fired, so that the editor's
  // notifications for this drawing can find them.
  KvShellPanels::Enter(m_control, &combos);
  auto* editor = dynamic_cast<KcEditorImp*>(Kv::kcedEditor());
  ASSERT_NE(editor, nullptr);
  CWnd* layer = combos.CreateLayerCombo(nullptr, &m_host);
  CWnd* colour = combos.CreateColorCombo(nullptr, &m_host);
  ASSERT_NE(layer, nullptr);
  ASSERT_NE(colour, nullptr);
  EXPECT_EQ(combos.CreateLayerCombo(nullptr, &m_host), nullptr) << "one layer combo per control";
  EXPECT_EQ(layer->GetDlgCtrlID(), 149);
  EXPECT_EQ(WindowRectIn(layer->GetSafeHwnd(), m_host.GetSafeHwnd()).Width(), 250);
  EXPECT_EQ(::SendMessageW(layer->GetSafeHwnd(), CB_GETCOUNT, 0, 0), 2) << "layers 0 and A";
  EXPECT_EQ(ComboText(layer->GetSafeHwnd()), CString(u"0")) << "the current layer";
  EXPECT_EQ(::SendMessageW(colour->GetSafeHwnd(), CB_GETCOUNT, 0, 0), 10);
  EXPECT_EQ(ComboText(colour->GetSafeHwnd()), CString(u"ByLayer"));

  KcArray<KcDbObjectId> selection;
  selection.append(redId);
  selection.append(otherId);
  // The editor's selection change reaches the combos of the drawing's control.
  editor->FireSelectModified(db, selection, KcArray<KcDbObjectId>(), false, nullptr, nullptr);
  EXPECT_EQ(ComboText(layer->GetSafeHwnd()), CString(u"A"));
  auto* colourBox = dynamic_cast<KvColorComboBox*>(colour);
  ASSERT_NE(colourBox, nullptr);
  EXPECT_FALSE(colourBox->IsBlank());
  EXPECT_EQ(colourBox->GetColor(colourBox->GetCurSel()).colorIndex(), 1) << "both lines are red";
  // With a line on layer 0 in the layer's colour the two differ.
  const KcDbObjectId plain = kvtest::appendEntity(db->modelSpace(), new KcDbLine(KcGePoint3d(), KcGePoint3d(1, 1, 0)));
  selection.removeAll();
  selection.append(redId);
  selection.append(plain);
  editor->FireSelectModified(db, selection, KcArray<KcDbObjectId>(), false, nullptr, nullptr);
  EXPECT_TRUE(ComboText(layer->GetSafeHwnd()).IsEmpty()) << "layers 0 and A: blank";
  EXPECT_TRUE(colourBox->IsBlank()) << "red and by layer: blank";
  // Starting a command makes the combos drop the selection and show the current layer and colour
  // again, without a further selection event.
  editor->FireCommandWillStart(u"LINE");
  EXPECT_EQ(ComboText(layer->GetSafeHwnd()), CString(u"0"));
  EXPECT_EQ(ComboText(colour->GetSafeHwnd()), CString(u"ByLayer"));
}

}  // namespace
