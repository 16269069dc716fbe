// The window and coordinate members on real control windows: each control answers its own window
// and view, points convert through each control's own view (checked against the view's matrix
// inverted here and against where a vector line is painted), and ReDraw reaches every control that
// has a window.
#include "control/api/COcxDlg.h"
#include "control/api/COcxDlgObjectAlloc.h"
#include "control/api/TarvoDataFields.h"
#include "control/api/TarvoViewHooks.h"
#include "control/window/COcxDoc.h"
#include "tests/control/api/TarvoTestKit.h"
#include "tests/control/window/win/WindowPixels.h"

#include "drawing/document/KvViewArx.h"

#include "geometry/KcGeMatrix3d.h"
#include "geometry/KcGePoint3d.h"
#include "geometry/KcGeVector3d.h"
#include "kernel/core/KvCursorDraw.h"
#include "kernel/core/KvDisplay.h"
#include "kernel/core/KvKernelKv.h"
#include "kernel/core/KvViewData.h"

#include "afx/win/afxwin.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <numbers>
#include <utility>
#include <vector>

namespace {

using kvtest::Grab;
using kvtest::GrabClient;
using kvtest::Pump;

class TarvoWindowApiWinTest : public TarvoTestFixture {
 protected:
  //! The hooks as the test found them (the view layer's), put back afterwards.
  TarvoViewHooks m_hooks = TarvoViewHooks::Installed();
  void SetUp() override {
    TarvoTestFixture::SetUp();
    Start();
    Kv::SetDrawCoord(false);
    Kv::SetDrawScaleBar(false);
    TarvoDataFields& fields = TarvoDataFields::Get();
    m_showStatusBar = std::exchange(fields.m_showStatusBar, std::uint8_t{0});
    m_showModelBar = std::exchange(fields.m_showModelBar, std::uint8_t{0});
    PCXSTR cls = AfxRegisterWndClass(0, nullptr, reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));
    ASSERT_TRUE(m_host.CreateEx(0, cls, u"Host", WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_CLIPCHILDREN,
                                CRect(0, 0, 700, 340), nullptr, 0));
  }
  void TearDown() override {
    TarvoViewHooks::Installed() = m_hooks;
    TarvoTestFixture::TearDown();
    m_host.DestroyWindow();
    TarvoDataFields::Get().m_showStatusBar = m_showStatusBar;
    TarvoDataFields::Get().m_showModelBar = m_showModelBar;
  }
  COcxDlg* Create(const CRect& rect) { return Tarvo::CreateTarvo(&m_host, rect, 0, nullptr, nullptr, 0, 0); }
  static KvViewData* ViewDataOf(COcxDlg* control) {
    return KvDisplay::GetViewData(control->GetOcxDoc()->DisplayHandle());
  }
  static HWND ViewWindowOf(COcxDlg* control) { return control->GetOcxDoc()->ViewArx()->GetSafeHwnd(); }

  CWnd m_host;
  std::uint8_t m_showStatusBar = 1;
  std::uint8_t m_showModelBar = 1;
};

//! Whether a pixel within one of (x, y) has `colour`.
bool ColourNear(const Grab& g, const CPoint& p, COLORREF colour) {
  for (int y = p.y - 1; y <= p.y + 1; ++y) {
    for (int x = p.x - 1; x <= p.x + 1; ++x) {
      if (x >= 0 && y >= 0 && x < g.w && y < g.h && g.at(x, y) == colour) {
        return true;
      }
    }
  }
  return false;
}

int Count(const Grab& g, COLORREF colour) {
  int n = 0;
  for (COLORREF c : g.pixels) {
    n += c == colour ? 1 : 0;
  }
  return n;
}

TEST_F(TarvoWindowApiWinTest, EachControlAnswersItsOwnWindowAndView) {
  COcxDlg* first = Create(CRect(0, 0, 320, 280));
  COcxDlg* second = Create(CRect(340, 0, 640, 240));
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  for (COcxDlg* control : {first, second}) {
    CWnd* wnd = Tarvo::GetTarvoWnd(control);
    ASSERT_NE(wnd, nullptr);
    EXPECT_EQ(wnd->GetSafeHwnd(), control->GetSafeHwnd());
    KvViewBase* view = Tarvo::GetTarvoView(control);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(::GetParent(view->GetSafeHwnd()), control->GetSafeHwnd());
    EXPECT_EQ(::GetDlgCtrlID(view->GetSafeHwnd()), static_cast<int>(COcxDlg::kViewId));
  }
  EXPECT_EQ(Tarvo::GetCurOcxHandle(), second) << "the newest control's document is active";
  EXPECT_EQ(Tarvo::SetCurOcxHandle(first), second);
  EXPECT_EQ(Tarvo::GetTarvoWnd(nullptr)->GetSafeHwnd(), first->GetSafeHwnd());
  EXPECT_EQ(Tarvo::GetTarvoView(nullptr), first->GetOcxDoc()->ViewArx());
}

TEST_F(TarvoWindowApiWinTest, PointsConvertThroughEachViewAndLandWhereTheViewPaintsThem) {
  COcxDlg* first = Create(CRect(0, 0, 320, 280));
  COcxDlg* second = Create(CRect(340, 0, 640, 240));
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  // The views draw their cross-hair and pick box where the pointer stands (wherever an earlier
  // program left it on the display); with an icon cursor they draw neither, and only the line paints.
  for (COcxDlg* control : {first, second}) {
    Tarvo::SetDefaultCursor(::LoadCursorW(nullptr, IDC_ARROW), control);
    ASSERT_EQ(KvDisplay::GetCursorDrawManager(control->GetOcxDoc()->DisplayHandle())->GetCursorType(),
              KvCursorDrawManager::kNoDrawnCursor);
  }
  ASSERT_TRUE(ViewDataOf(first)->ZoomW(0, 0, 320, 280));
  double twist = std::numbers::pi / 5;
  ASSERT_TRUE(ViewDataOf(second)->ZoomW(500, -40, 560, 20, &twist));

  struct Segment {
    COcxDlg* control;
    KcGePoint3d a;
    KcGePoint3d b;
  };
  for (const Segment& s : {Segment{first, KcGePoint3d(20, 30, 0), KcGePoint3d(290, 200, 0)},
                           Segment{second, KcGePoint3d(505, -30, 0), KcGePoint3d(555, 12, 0)}}) {
    COcxDlg* control = s.control;
    const KvViewData& view = *ViewDataOf(control);
    // The pixel of a point by the view's matrix from y-up pixels to the drawing, inverted here.
    const KcGeMatrix3d toPixel = view.getVToDMatrix().inverse();
    for (double t : {0.0, 0.3, 0.5, 0.8, 1.0}) {
      const KcGePoint3d p = s.a + (s.b - s.a) * t;
      const KcGePoint3d up = toPixel * p;
      const CPoint pixel = Tarvo::DocToViewCoord(control, p);
      EXPECT_EQ(pixel.x, std::lround(up.x));
      EXPECT_EQ(pixel.y, std::lround(view.GetVylong() - up.y));
      const KcGePoint3d back = Tarvo::ViewToDocCoord(control, pixel);
      EXPECT_LE(std::hypot(back.x - p.x, back.y - p.y), 0.75 * view.GetUnitsPerPixel());
      EXPECT_EQ(Tarvo::DocToViewCoord(control, back), pixel) << "a pixel comes back unchanged";
    }

    // The background and a red line through the view, painted by the view itself.
    Tarvo::SetViewColor(control, RGB(0, 0, 0), 0);
    Tarvo::DrawVectorLine(control, s.a, s.b, RGB(255, 0, 0), 1);
    Pump(60);
    const Grab painted = GrabClient(ViewWindowOf(control));
    EXPECT_EQ(painted.background(), RGB(0, 0, 0));
    // A one-pixel line has one pixel per step along its longer axis (the last pixel may be left out).
    const CPoint from = Tarvo::DocToViewCoord(control, s.a);
    const CPoint to = Tarvo::DocToViewCoord(control, s.b);
    const int steps = std::max(std::abs(to.x - from.x), std::abs(to.y - from.y));
    EXPECT_GE(Count(painted, RGB(255, 0, 0)), steps);
    EXPECT_LE(Count(painted, RGB(255, 0, 0)), steps + 1);
    for (double t : {0.1, 0.25, 0.5, 0.75, 0.9}) {
      EXPECT_TRUE(ColourNear(painted, Tarvo::DocToViewCoord(control, s.a + (s.b - s.a) * t), RGB(255, 0, 0))) << t;
    }
    // Ten pixels beside the line's middle, across it: nothing red.
    const KcGeVector3d across =
        KcGeVector3d(-(s.b.y - s.a.y), s.b.x - s.a.x, 0).normal() * (10 * view.GetUnitsPerPixel());
    EXPECT_FALSE(ColourNear(painted, Tarvo::DocToViewCoord(control, s.a + (s.b - s.a) * 0.5 + across), RGB(255, 0, 0)));

    Tarvo::ClearVectorLine(control, 1);
    Pump(60);
    EXPECT_EQ(Count(GrabClient(ViewWindowOf(control)), RGB(255, 0, 0)), 0) << "cleared";
  }
}

std::vector<COcxDlg*> g_barsRedrawn;

TEST_F(TarvoWindowApiWinTest, ReDrawReachesEveryControlWithAWindow) {
  COcxDlg* first = Create(CRect(0, 0, 320, 280));
  COcxDlg* second = Create(CRect(340, 0, 640, 240));
  COcxDlg* windowless = Tarvo52::Data().m_instances->Alloc();
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  g_barsRedrawn.clear();
  TarvoViewHooks::Installed().redrawCommandBars = [](COcxDlg* control) { g_barsRedrawn.push_back(control); };
  Pump(50);
  ::ValidateRect(first->GetSafeHwnd(), nullptr);
  ::ValidateRect(ViewWindowOf(first), nullptr);
  Tarvo::ReDraw(nullptr);
  EXPECT_EQ(g_barsRedrawn, (std::vector<COcxDlg*>{first, second})) << "the windowless control is skipped";
  RECT dirty{};
  EXPECT_TRUE(::GetUpdateRect(ViewWindowOf(first), &dirty, FALSE)) << "the children are invalidated too";
  g_barsRedrawn.clear();
  Tarvo::ReDraw(windowless);
  EXPECT_TRUE(g_barsRedrawn.empty());
  Tarvo::ReDraw(second);
  EXPECT_EQ(g_barsRedrawn, (std::vector<COcxDlg*>{second}));
  struct Facade : Tarvo {};
  EXPECT_EQ(Facade().IsInstalledTarvoXOcx(), 0) << "the control shell is not registered here";
}

}  // namespace
