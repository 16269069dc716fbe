// CTarvoToDC: a drawing file opened in its own hidden control and drawn into a device context the
// test owns: the pixel sizes' defaults, a null device context, the extents, the current view taking the
// drawn window with its twist, and a second open (a missing file) leaving a control with nothing read.
#include "control/api/COcxDlg.h"
#include "control/export/CTarvoToDC.h"
#include "tests/control/commands/StartedControlTestKit.h"
#include "tests/support/KvTestPaths.h"

#include "drawing/database/KcDbViewportTable.h"
#include "drawing/database/KcDbViewportTableRecord.h"

#include "kernel/core/KvRender.h"

#include "base/KvConstants.h"

#include <gtest/gtest.h>

#include <fstream>

#ifdef _WIN32
#  include <windows.h>
#endif

namespace {

//! The pixels of the buffer unlike its first corner's.
int inkOf(const KvDIBSectionDC& pixels, int row = -1) {
  const COLORREF background = pixels.Pixel(0, 0);
  int ink = 0;
  for (int y = 0; y < pixels.Height(); ++y) {
    for (int x = 0; x < pixels.Width(); ++x) {
      ink += (row < 0 || y == row) && pixels.Pixel(x, y) != background ? 1 : 0;
    }
  }
  return ink;
}

class CTarvoToDCTest : public cmdtest::CommandsFixture {
 protected:
  void SetUp() override {
    cmdtest::CommandsFixture::SetUp();
    if (!BridgeLoaded()) {
      GTEST_SKIP() << "the DWG bridge is not here";
    }
    // A line of 100 units along x, and a short one up at its start.
    std::ofstream(kvtest::FsPath(m_plan), std::ios::binary)
        << "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n0\n62\n7\n10\n0\n20\n0\n30\n0\n11\n100\n21\n0\n31\n0\n"
           "0\nLINE\n8\n0\n62\n7\n10\n0\n20\n0\n30\n0\n11\n0\n21\n10\n31\n0\n0\nENDSEC\n0\nEOF\n";
  }
  kvtest::ScratchFolder m_scratch{Kv::GetTempPathW() + u"kvtarvotodc"};
  CString m_plan = m_scratch.file(u"plan.dxf");
};

TEST_F(CTarvoToDCTest, NothingIsDrawnBeforeADrawingIsRead) {
  CTarvoToDC todc;
  KcGePoint3d lower(7, 7, 7), upper(8, 8, 8);
  EXPECT_FALSE(todc.GetBound(lower, upper));
  EXPECT_EQ(lower, KcGePoint3d(7, 7, 7));
  EXPECT_EQ(upper, KcGePoint3d(8, 8, 8));
  EXPECT_EQ(todc.GetOcxHandle(), nullptr);
  KvDIBSectionDC pixels;
  ASSERT_TRUE(pixels.Create(20, 20));
  EXPECT_FALSE(todc.Draw(pixels.GetDC(), 20, 20, 0, 1));
  EXPECT_FALSE(todc.Draw2(pixels.GetDC(), 20, 20, KcGePoint2d(0, 0), KcGePoint2d(1, 1)));
}

TEST_F(CTarvoToDCTest, TheReadDrawingIsDrawnAroundTheCentre) {
  CTarvoToDC todc;
  ASSERT_TRUE(todc.OpenDwgFile(m_plan, nullptr, 0x11FFFF, 1));
  ASSERT_NE(todc.GetOcxHandle(), nullptr);
  KcGePoint3d lower(0, 0, 5), upper(0, 0, 5);
  ASSERT_TRUE(todc.GetBound(lower, upper));
  EXPECT_NEAR(lower.x, 0, 1e-9);
  EXPECT_NEAR(upper.x, 100, 1e-9);
  EXPECT_NEAR(upper.y, 10, 1e-9);
  EXPECT_EQ(lower.z, 5) << "z stays";

  KvDIBSectionDC pixels;
  ASSERT_TRUE(pixels.Create(220, 40));
  EXPECT_FALSE(todc.Draw(nullptr, 220, 40, 0, 0.5));
  // 220 x 40 pixels of half a unit around (50, 5): the long line crosses the picture near its bottom.
  KcGePoint3d centre(50, 5, 0);
  todc.SetCenterPoint(centre);
  ASSERT_TRUE(todc.Draw(pixels.GetDC(), 220, 40, 0, 0.5));
  const int row = 30;  // y = 0 lies 10 units (20 pixels) below the centre's row 20
  EXPECT_GE(inkOf(pixels, row) + inkOf(pixels, row - 1) + inkOf(pixels, row + 1), 180) << "the long line";
  EXPECT_LE(inkOf(pixels), 300) << "and little else";

  // Width and height 0 draw 10 x 10 pixels; units per pixel 0 one unit a pixel.
  KvDIBSectionDC small;
  ASSERT_TRUE(small.Create(10, 10));
  EXPECT_TRUE(todc.Draw(small.GetDC(), 0, 0, 0, 0));

  // A quarter turn: the current view takes the window and its twist.
  ASSERT_TRUE(todc.Draw(pixels.GetDC(), 220, 40, KvConst::kPi / 2, 0.5));
  KcDbViewportTable* table = nullptr;
  ASSERT_EQ(Db(todc.GetOcxHandle())->getSymbolTable(table, KcDb::kForRead), Kcad::eOk);
  KcDbViewportTableRecord* active = nullptr;
  ASSERT_EQ(table->getAt(u"*Active", active, KcDb::kForRead), Kcad::eOk);
  table->close();
  EXPECT_NEAR(active->viewTwist(), KvConst::kPi / 2, 1e-12);
  EXPECT_NEAR(active->width(), 110, 1e-9);
  EXPECT_NEAR(active->height(), 20, 1e-9);
  EXPECT_NEAR(active->centerPoint().x, 50, 1e-9);
  active->close();

  // Draw2 shows the window it is given.
  KvDIBSectionDC window;
  ASSERT_TRUE(window.Create(100, 100));
  ASSERT_TRUE(todc.Draw2(window.GetDC(), 100, 100, KcGePoint2d(-5, -5), KcGePoint2d(15, 15)));
  EXPECT_GT(inkOf(window), 100) << "both lines' starts";
}

TEST_F(CTarvoToDCTest, ASecondOpenReplacesTheFirstControl) {
  CTarvoToDC todc;
  ASSERT_TRUE(todc.OpenDwgFile(m_plan, nullptr, 0x11FFFF, 0));
  CString missing = m_scratch.file(u"missing.dwg");
  EXPECT_FALSE(todc.OpenDwgFile(missing, nullptr, 0x11FFFF, 0));
  EXPECT_NE(todc.GetOcxHandle(), nullptr) << "the control stays, with nothing read";
  KvDIBSectionDC pixels;
  ASSERT_TRUE(pixels.Create(20, 20));
  EXPECT_FALSE(todc.Draw(pixels.GetDC(), 20, 20, 0, 1));
  KcGePoint3d lower, upper;
  EXPECT_FALSE(todc.GetBound(lower, upper));
  ASSERT_TRUE(todc.OpenDwgFile(m_plan, nullptr, 0x11FFFF, 0));
  EXPECT_TRUE(todc.GetBound(lower, upper));
}

#ifdef _WIN32
TEST_F(CTarvoToDCTest, TheControlLivesInANeverShownDialog) {
  CTarvoToDC todc;
  ASSERT_TRUE(todc.OpenDwgFile(m_plan, nullptr, 0x11FFFF, 1));
  const HWND control = todc.GetOcxHandle()->GetSafeHwnd();
  ASSERT_TRUE(::IsWindow(control)) << "the control is a window";
  const HWND dialog = ::GetAncestor(control, GA_ROOT);
  ASSERT_NE(dialog, control);
  wchar_t caption[64] = {};
  ::GetWindowTextW(dialog, caption, 64);
  EXPECT_STREQ(caption, L"把dwg文件绘制pDC的辅助对话框");
  EXPECT_FALSE(::IsWindowVisible(dialog));
  const LONG_PTR style = ::GetWindowLongPtrW(dialog, GWL_STYLE);
  EXPECT_EQ(style & (WS_POPUP | WS_CAPTION | WS_SYSMENU), WS_POPUP | WS_CAPTION | WS_SYSMENU);
  RECT place{};
  ::GetWindowRect(control, &place);
  EXPECT_EQ(place.right - place.left, 1500) << "the control's rectangle";
  EXPECT_EQ(place.bottom - place.top, 1500);
  // A second open frees the first dialog with its control.
  ASSERT_TRUE(todc.OpenDwgFile(m_plan, nullptr, 0x11FFFF, 1));
  EXPECT_FALSE(::IsWindow(dialog));
  EXPECT_FALSE(::IsWindow(control));
}
#endif

}  // namespace
