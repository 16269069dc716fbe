// The panels around a control's view under Wine: the rulers follow the view of a real drawing, and
// the scroll bars show where the view lies in the drawing's bounds and move it there.
#include "control/api/COcxDlg.h"
#include "control/api/Tarvo.h"
#include "control/api/TarvoData.h"
#include "control/window/COcxDoc.h"
#include "control/window/KvRulerManager.h"
#include "control/window/KvScrollManager.h"
#include "tests/control/api/TarvoTestKit.h"
#include "tests/support/KvTestPaths.h"

#include "drawing/database/KcDbAbstractViewTableRecord.h"
#include "drawing/runtime/KcDbObjectPointer.h"

#include "kernel/core/KvDisplay.h"
#include "kernel/core/KvViewData.h"

#include "afx/win/afxctl.h"
#include "afx/win/afxwin.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

CRect WindowRectIn(HWND window, HWND parent) {
  CRect r;
  ::GetWindowRect(window, &r);
  ::MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

class ShellBarsTest : public TarvoTestFixture {
 protected:
  void SetUp() override {
    TarvoTestFixture::SetUp();
    Start();
    PCXSTR cls = AfxRegisterWndClass(0, nullptr, reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));
    ASSERT_TRUE(m_host.CreateEx(0, cls, u"Host", WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_CLIPCHILDREN,
                                CRect(0, 0, 700, 500), nullptr, 0));
    const CString path = m_folder.file(u"lines.dxf");
    std::ofstream(kvtest::FsPath(path), std::ios::binary)
        << "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n0\n10\n-300\n20\n-100\n30\n0\n11\n900\n21\n400\n31\n0\n"
           "0\nENDSEC\n0\nEOF\n";
    m_control = Tarvo::CreateTarvo(&m_host, CRect(0, 0, 600, 400), 0, nullptr, nullptr, 0, 0);
    ASSERT_NE(m_control, nullptr);
    ASSERT_TRUE(m_control->GetOcxDoc()->OpenDrawingFile(path));
  }
  void TearDown() override {
    if (m_control != nullptr) {
      Tarvo::FreeTarvoMem(m_control);
    }
    TarvoTestFixture::TearDown();
    m_host.DestroyWindow();
  }
  CWnd* ControlWnd() const { return CWnd::FromHandle(m_control->GetSafeHwnd()); }
  KvViewData& View() const { return *KvDisplay::GetViewData(m_control->GetOcxDoc()->DisplayHandle()); }
  //! The active viewport record's centre and size.
  void Record(double& cx, double& cy, double& w, double& h) const {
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
  const int savedMode = Tarvo52::Data().m_rulerMode;
  Tarvo52::Data().m_rulerMode = 0;
  KvRulerManager rulers(m_control);
  CRect rect(0, 0, 600, 400);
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
  const KvRulerScale* horizontal = rulers.GetHorizontalScale();
  const KvRulerScale* vertical = rulers.GetVerticalScale();
  ASSERT_NE(horizontal, nullptr);
  // Independently: the step is the nice length of 100 pixels, the first label the first multiple
  // of it past the left edge, and its pixel where the view puts that drawing point.
  double step = 100 * u;
  ASSERT_TRUE(KvRulers::NiceStep(KvRulers::DefaultSteps(), step));
  EXPECT_DOUBLE_EQ(horizontal->majorStep, step);
  const double left = cx - w / 2;
  const double firstX = left < 0 ? std::ceil(left / step) * step : (std::floor(left / step) + 1) * step;
  EXPECT_NEAR(horizontal->firstValue, firstX, 1e-9 * step);
  EXPECT_NEAR(horizontal->firstPos, View().DpointToVpoint(KcGePoint2d(firstX, 0)).x, 1e-6);
  EXPECT_NEAR(horizontal->minorPixels, step / u / 10, 1e-9);
  const double bottom = cy - h / 2;
  const double firstY = bottom < 0 ? std::ceil(bottom / step) * step : (std::floor(bottom / step) + 1) * step;
  EXPECT_NEAR(vertical->firstValue, firstY, 1e-9 * step);

  // The face: a major tick at its pixel reaching 9 pixels up from the bottom edge, background between.
  const HWND ruler = rulers.GetHorizontalRuler();
  ::RedrawWindow(ruler, nullptr, nullptr, RDW_ERASE | RDW_INVALIDATE | RDW_UPDATENOW);
  CRect client;
  ::GetClientRect(ruler, &client);
  HDC dc = ::GetDC(ruler);
  const int tickX = static_cast<int>(horizontal->firstPos);
  EXPECT_EQ(::GetPixel(dc, tickX, client.bottom - 7), RGB(0, 0, 0));
  EXPECT_EQ(::GetPixel(dc, tickX + static_cast<int>(horizontal->minorPixels * 2.5), client.bottom - 7),
            RGB(200, 200, 200));
  ::ReleaseDC(ruler, dc);

  // Hidden rulers give their room back to the view.
  EXPECT_EQ(rulers.ShowRulers(false), 1);
  EXPECT_FALSE(::IsWindowVisible(rulers.GetHorizontalRuler()));
  rect = CRect(0, 0, 600, 400);
  EXPECT_EQ(rulers.LayoutRulers(rect), 1);
  EXPECT_EQ(rect, CRect(0, 0, 600, 400));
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
  const int px = static_cast<int>((cx - bounds[0]) / (std::fabs(bounds[2] - bounds[0]) / 100));
  const int py = static_cast<int>((cy - bounds[1]) / (std::fabs(bounds[3] - bounds[1]) / 100));
  EXPECT_EQ(tabBar.GetScrollPos(), 100 - px);
  EXPECT_EQ(::GetScrollPos(scroll.GetVerticalBar(), SB_CTL), py);

  // Dragging the thumb to the top aims half a view height above the drawing's lowest bound.
  ::SendMessageW(scroll.GetDialog(), WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, 0),
                 reinterpret_cast<LPARAM>(scroll.GetVerticalBar()));
  double cx2 = 0, cy2 = 0;
  Record(cx2, cy2, w, h);
  EXPECT_NEAR(cy2, bounds[1] + h / 2, 1e-6 * h);
  EXPECT_NEAR(cx2, cx, 1e-6 * w) << "a vertical scroll keeps the centre's x";
  EXPECT_EQ(::GetScrollPos(scroll.GetVerticalBar(), SB_CTL), 0);

  View().GetDocBound(bounds[0], bounds[1], bounds[2], bounds[3]);
  scroll.OnHorizontalScroll(50);
  double cx3 = 0, cy3 = 0;
  Record(cx3, cy3, w, h);
  EXPECT_NEAR(cx3, (bounds[0] + bounds[2]) / 2, 1e-6 * w);
  EXPECT_NEAR(cy3, cy2, 1e-6 * h);
  scroll.UpdateScrollBars();
  EXPECT_NEAR(tabBar.GetScrollPos(), 50, 1);
}

}  // namespace
