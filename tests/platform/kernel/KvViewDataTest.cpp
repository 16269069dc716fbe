// View data: conversions under twist, zoom refusals and their status words, the document bound,
// and the way a view record zooms through it (scale about a point, read the view back).
#include "kernel/core/KvViewData.h"
#include "kernel/testkit/KvTestKernel.h"

#include "base/KvConstants.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

namespace {

using KvConst::kPi;

void ExpectRel(double actual, double expected, double rel = 1e-9) {
  EXPECT_NEAR(actual, expected, rel * std::max(1.0, std::fabs(expected)));
}

// What a view record reads back after a zoom: centre of the view, its size in drawing units.
struct ShownWindow {
  double cx, cy, w, h, twist;
};
ShownWindow ReadBack(const KvViewData& v) {
  const double hx = v.GetVxlong() / 2.0;
  const double hy = v.GetVylong() / 2.0;
  return {v.VxToDx(hx, hy), v.VyToDy(hx, hy), v.GetVxlong() * v.GetUnitsPerPixel(),
          v.GetVylong() * v.GetUnitsPerPixel(), v.GetTwist()};
}

// A view record's zoom by a factor about the view centre: scale the view rectangle's corners, turn
// them into drawing points and ask for exactly that window. Returns the refusal class or 0.
int RecordZoom(KvViewData& v, double factor) {
  const double bx = v.GetVxlong() / 2;
  const double by = v.GetVylong() / 2;
  const double s = factor;
  const KcGePoint2d c0 = v.VpointToDpoint(KcGePoint2d(bx + (0 - bx) * s, by + (0 - by) * s));
  const KcGePoint2d c1 = v.VpointToDpoint(KcGePoint2d(bx + (v.GetVxlong() - bx) * s, by + (v.GetVylongJs() - by) * s));
  unsigned long status = 0;
  if (v.OnlyZoomW(c0.x, c0.y, c1.x, c1.y, status)) {
    return 0;
  }
  return (status & 0x10) != 0 ? KvViewData::kScaleEnlargeLimit : KvViewData::kScaleShrinkLimit;
}

bool SameState(const KvViewData& a, const KvViewData& b) {
  double ba[2], bb[2];
  a.GetViewBase(ba[0], ba[1]);
  b.GetViewBase(bb[0], bb[1]);
  double da[4] = {1, 2, 3, 4}, db[4] = {1, 2, 3, 4};
  a.GetDocBound(da[0], da[1], da[2], da[3]);
  b.GetDocBound(db[0], db[1], db[2], db[3]);
  for (int i = 0; i < 3; ++i) {
    if (a.m_xCoef[i] != b.m_xCoef[i] || a.m_yCoef[i] != b.m_yCoef[i]) return false;
  }
  for (int i = 0; i < 4; ++i) {
    if (da[i] != db[i]) return false;
  }
  return a.m_dUnitsPerPixel == b.m_dUnitsPerPixel && a.m_dTwist == b.m_dTwist && ba[0] == bb[0] && ba[1] == bb[1] &&
         a.GetVxlong() == b.GetVxlong() && a.GetVylong() == b.GetVylong() && a.m_dOx == b.m_dOx && a.m_dOy == b.m_dOy &&
         a.m_dS == b.m_dS;
}

}  // namespace

using KvViewDataTest = KvTestKernel;

TEST_F(KvViewDataTest, ConversionsAreExactInversesUnderTwist) {
  for (double twist : {0.0, 0.3, -kPi / 2}) {
    SCOPED_TRACE(twist);
    KvViewData v;
    ASSERT_TRUE(v.SetViewSize(800, 600, true));
    ASSERT_TRUE(v.ZoomW(-1e5, 2e4, 3e5, 9e4, &twist));
    EXPECT_EQ(v.GetTwist(), twist);
    const KcGeMatrix3d m = v.getVToDMatrix();
    for (const KcGePoint2d& d : {KcGePoint2d(0, 0), KcGePoint2d(123456.75, -98765.5), KcGePoint2d(1e5, 5e4)}) {
      const KcGePoint2d px = v.DpointToVpoint(d);
      EXPECT_DOUBLE_EQ(px.x, v.DxToVx(d.x, d.y));
      const KcGePoint2d back = v.VpointToDpoint(px);
      ExpectRel(back.x, d.x);
      ExpectRel(back.y, d.y);
      // The matrix route (pixels counted upward) agrees with the function route.
      const double up = v.GetVylong() - px.y;
      ExpectRel(m.entry[0][0] * px.x + m.entry[0][1] * up + m.entry[0][3], d.x);
      ExpectRel(m.entry[1][0] * px.x + m.entry[1][1] * up + m.entry[1][3], d.y);
    }
    // No mirror: a paper-space figure mapped through the matrix keeps its turning sense.
    EXPECT_GT(m.entry[0][0] * m.entry[1][1] - m.entry[0][1] * m.entry[1][0], 0.0);
    const KcGePoint3d v3 = v.DpointToVpoint(KcGePoint3d(10, 20, 7));
    EXPECT_EQ(v3.z, 7);
    const KcGePoint3d d3 = v.VpointToDpoint(KcGePoint3d(400, 300, -2));
    EXPECT_EQ(d3.z, -2);
    ExpectRel(v.DxToVx(d3.x, d3.y), 400);
    ExpectRel(v.DyToVy(d3.x, d3.y), 300);
  }
}

TEST_F(KvViewDataTest, ZoomWShowsTheWholeWindowCentred) {
  KvViewData v;
  v.SetViewSize(100, 100, true);
  // A 10:1 window on a square view: the width decides the scale.
  ASSERT_TRUE(v.ZoomW(0, 0, 1000, 100));
  const ShownWindow shown = ReadBack(v);
  ExpectRel(v.GetUnitsPerPixel(), 10.0);
  ExpectRel(v.GetVscale(), 0.1);
  ExpectRel(shown.cx, 500);
  ExpectRel(shown.cy, 50);
  ExpectRel(shown.w, 1000);
  ExpectRel(shown.h, 1000);

  // A turned window given by its corners: the shown window has its sides, centre and twist.
  double twist = 0.5;
  const double c = std::cos(twist), s = std::sin(twist);
  const double w = 300, h = 60, cx = 7, cy = -3;
  const double x0 = cx - (c * w - s * h) / 2, y0 = cy - (s * w + c * h) / 2;
  ASSERT_TRUE(v.ZoomW(x0, y0, 2 * cx - x0, 2 * cy - y0, &twist));
  const ShownWindow turned = ReadBack(v);
  ExpectRel(turned.cx, cx);
  ExpectRel(turned.cy, cy);
  ExpectRel(turned.w, w);
  EXPECT_EQ(turned.twist, 0.5);

  EXPECT_FALSE(v.ZoomW(5, 5, 5, 5));
  EXPECT_FALSE(v.ZoomW(0, 0, NAN, 1));
}

TEST_F(KvViewDataTest, RefusedZoomsSetExactlyTheirBitsAndChangeNothing) {
  KvViewData v;
  v.SetViewSize(100, 50, true);
  ASSERT_TRUE(v.ZoomW(0, 0, 100, 50));
  v.ReCalcData(-1, -1, -1, true);
  const KvViewData before = v;
  struct Case {
    const char* name;
    double x0, y0, x1, y1;
    unsigned long status;
  };
  const Case cases[] = {
      {"cannot enlarge further", 0, 0, 1e-7, 1e-7, 0x10},
      {"cannot shrink further", -1e11, -1e11, 1e11, 1e11, 0x20},
      {"degenerate", 3, 3, 3, 3, 0x01},
      {"centre beyond the coordinate range", 1e16, 0, 1e16 + 100, 50, 0x40},
      {"not a number", NAN, 0, 1, 1, 0x01},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    unsigned long status = 0xFFFF;
    EXPECT_FALSE(v.OnlyZoomW(c.x0, c.y0, c.x1, c.y1, status));
    EXPECT_EQ(status, c.status);
    EXPECT_TRUE(SameState(v, before));

    bool regen = false;
    status = 0xFFFF;
    EXPECT_FALSE(v.ZoomWTest(c.x0, c.y0, c.x1, c.y1, regen, status, nullptr));
    EXPECT_EQ(status, c.status);
    EXPECT_TRUE(SameState(v, before));
  }
  unsigned long status = 0;
  EXPECT_TRUE(v.OnlyZoomW(10, 10, 20, 20, status));
  EXPECT_EQ(status, 0u);
}

TEST_F(KvViewDataTest, RecordZoomRefusalClassesAndTheForcedFit) {
  KvViewData v;
  v.SetViewSize(200, 100, true);
  ASSERT_TRUE(v.ZoomW(0, 0, 4e-6, 2e-6));  // 2e-8 units per pixel
  v.ReCalcData(-1, -1, -1, true);
  EXPECT_EQ(RecordZoom(v, 0.9), 0);  // zooming in by 1/0.9 still fits
  EXPECT_EQ(RecordZoom(v, 0.1), KvViewData::kScaleEnlargeLimit);

  ASSERT_TRUE(v.ZoomW(0, 0, 1e10, 5e9));  // 5e7 units per pixel
  EXPECT_EQ(RecordZoom(v, 10), KvViewData::kScaleShrinkLimit);

  // The forced form ignores the scale limit and rebuilds the bound 512 windows wide on each side.
  const KcGePoint2d c0 = v.VpointToDpoint(KcGePoint2d(-900, -450));
  const KcGePoint2d c1 = v.VpointToDpoint(KcGePoint2d(1100, 550));
  unsigned long status = 0;
  ASSERT_TRUE(v.ZoomWImp(c0.x, c0.y, c1.x, c1.y, status, false, 512.0));
  ExpectRel(v.GetUnitsPerPixel(), 5e8);
  const ShownWindow shown = ReadBack(v);
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  v.GetDocBound(x0, y0, x1, y1);
  ExpectRel(x1 - x0, shown.w * (1 + 2 * 512.0));
  ExpectRel(y1 - y0, shown.h * (1 + 2 * 512.0));
  ExpectRel((x0 + x1) / 2, shown.cx);
  // Inside that bound a later zoom back needs no regeneration.
  bool regen = true;
  status = 0;
  EXPECT_TRUE(v.ZoomWTest(0, 0, 1e10, 5e9, regen, status, nullptr));
  EXPECT_FALSE(regen);
  EXPECT_TRUE(v.OnlyZoomW(0, 0, 1e10, 5e9, status));

  status = 0;
  EXPECT_FALSE(v.ZoomWImp(1, 1, 1, 1, status, false, 512.0));
  EXPECT_EQ(status, 0x01u);
}

TEST_F(KvViewDataTest, DocumentBoundAndViewSize) {
  KvViewData v;
  double x0 = 7, y0 = 7, x1 = 7, y1 = 7;
  v.GetDocBound(x0, y0, x1, y1);
  EXPECT_EQ(x0 + y0 + x1 + y1, 28);  // untouched: no bound yet
  bool regen = false;
  unsigned long status = 0;
  EXPECT_TRUE(v.ZoomWTest(0, 0, 10, 10, regen, status, nullptr));
  EXPECT_TRUE(regen);

  v.SetViewSize(100, 100, true);
  v.ZoomW(0, 0, 100, 100);
  v.ReCalcData(-1, -1, 0, true);  // factor <= 0: three windows on each side
  v.GetDocBound(x0, y0, x1, y1);
  ExpectRel(x0, -300);
  ExpectRel(y1, 400);
  v.ReCalcData(2000, 10, 1.0, false);  // united with a 2000 x 10 box on the view centre
  v.GetDocBound(x0, y0, x1, y1);
  ExpectRel(x0, -950);
  ExpectRel(x1, 1050);
  ExpectRel(y0, -100);

  // Growing the view keeps the lower-left drawing point; beyond the bound only with force.
  const double llx = v.VxToDx(0, v.GetVylong());
  const double lly = v.VyToDy(0, v.GetVylong());
  EXPECT_TRUE(v.SetViewSize(50, 80, false));
  ExpectRel(v.VxToDx(0, 80), llx);
  ExpectRel(v.VyToDy(0, 80), lly);
  EXPECT_FALSE(v.SetViewSize(5000, 80, false));
  EXPECT_EQ(v.GetVxlong(), 50);
  EXPECT_TRUE(v.SetViewSize(5000, 80, true));
  EXPECT_EQ(v.GetVxlong(), 5000);
  EXPECT_FALSE(v.SetViewSize(0, 80, true));
  EXPECT_FALSE(v.SetViewSize(10, -1, true));
  EXPECT_EQ(v.GetVxlong(), 5000);
}

TEST_F(KvViewDataTest, PanMovesTheDrawingWithTheMouse) {
  for (double twist : {0.0, 1.1}) {
    SCOPED_TRACE(twist);
    KvViewData v;
    v.SetViewSize(300, 200, true);
    v.ZoomW(0, 0, 30, 20, &twist);
    const KcGePoint2d d = v.VpointToDpoint(KcGePoint2d(10, 10));
    unsigned long status = 0;
    ASSERT_TRUE(v.OffsetLogicBase(25, -7, status, false));
    const KcGePoint2d px = v.DpointToVpoint(d);
    ExpectRel(px.x, 35);
    ExpectRel(px.y, 3);
  }
  KvViewData v;
  v.SetViewSize(100, 100, true);
  v.ZoomW(0, 0, 1e6, 1e6);
  const KvViewData before = v;
  unsigned long status = 0;
  EXPECT_FALSE(v.OffsetLogicBase(-1e11, 0, status, false));
  EXPECT_EQ(status, 0x40u);
  EXPECT_TRUE(SameState(v, before));
  EXPECT_FALSE(v.OffsetLogicBase(INFINITY, 0, status, false));
}

TEST_F(KvViewDataTest, WindowPixelsRoundHalfAwayFromZeroAndClamp) {
  KvViewData v;
  v.SetViewSize(100, 100, true);
  v.ZoomW(0, 0, 100, 100);
  EXPECT_EQ(v.Display_DxToVVx(10.5, 0), 11);
  EXPECT_EQ(v.Display_DxToVVx(-10.5, 0), -11);
  EXPECT_EQ(v.Display_DxToVVx(10.49, 0), 10);
  EXPECT_EQ(v.Display_DyToVVy(0, 40.5), 60);  // vy = 100 - 40.5 = 59.5
  EXPECT_EQ(v.Display_DxToVVx(1e300, 0), INT_MAX);
  EXPECT_EQ(v.Display_DxToVVx(-1e300, 0), INT_MIN);
  const CPoint p = v.Display_VpointToVVpoint(KcGePoint2d(20.2, 30.7));
  EXPECT_EQ(p.x, 20);
  EXPECT_EQ(p.y, 69);
}

TEST_F(KvViewDataTest, OrthogonalRectangleAndPixelToDrawingParameters) {
  KvViewData v;
  v.SetViewSize(400, 300, true);
  double twist = 0.7;
  v.ZoomW(-50, -50, 50, 50, &twist);
  const KcGePoint3d p1(-10, 5, 3), p2(20, 25, 9);
  KcGePoint3d p3, p4;
  v.ClacOrthViewRect(p1, p2, p3, p4);
  // In view pixels the four corners form an axis-aligned rectangle.
  const KcGePoint2d v1 = v.DpointToVpoint(KcGePoint2d(p1.x, p1.y));
  const KcGePoint2d v2 = v.DpointToVpoint(KcGePoint2d(p2.x, p2.y));
  const KcGePoint2d v3 = v.DpointToVpoint(KcGePoint2d(p3.x, p3.y));
  const KcGePoint2d v4 = v.DpointToVpoint(KcGePoint2d(p4.x, p4.y));
  ExpectRel(v3.x, v2.x);
  ExpectRel(v3.y, v1.y);
  ExpectRel(v4.x, v1.x);
  ExpectRel(v4.y, v2.y);
  EXPECT_EQ(p3.z, 3);
  // Opposite sides have equal length in the drawing too (a rectangle, not a parallelogram of pixels).
  ExpectRel(std::hypot(p3.x - p1.x, p3.y - p1.y), std::hypot(p2.x - p4.x, p2.y - p4.y));

  KvViewData flat;
  flat.SetViewSize(400, 300, true);
  flat.ZoomW(100, 200, 180, 260);
  double ox = 0, oy = 0, s = 0;
  flat.GetPixelToDocParam(ox, oy, s);
  for (const KcGePoint2d& px : {KcGePoint2d(0, 0), KcGePoint2d(399, 1), KcGePoint2d(17.5, 250)}) {
    const KcGePoint2d d = flat.VpointToDpoint(px);
    ExpectRel(px.x * s + ox, d.x);
    ExpectRel((flat.GetVylong() - px.y) * s + oy, d.y);
  }
}

TEST_F(KvViewDataTest, ResizedViewStaysCentredUnderTwist) {
  // The view window's resize: shift the base by half the lost pixels, turn it by the twist, set it,
  // then set the new size.
  double twist = 0.4;
  KvViewData v;
  v.SetViewSize(640, 480, true);
  v.ZoomW(-20, -10, 60, 50, &twist);
  const ShownWindow before = ReadBack(v);
  const int cx = 300;
  const int cy = 500;
  double bx = 0, by = 0;
  v.GetViewBase(bx, by);
  const double x = bx + (v.GetVxlong() - cx) * 0.5;
  const double y = by + (v.GetVylong() - cy) * 0.5;
  v.SetViewBase(std::cos(twist) * x - std::sin(twist) * y, std::sin(twist) * x + std::cos(twist) * y);
  ASSERT_TRUE(v.SetViewSize(cx, cy, true));
  const ShownWindow after = ReadBack(v);
  ExpectRel(after.cx, before.cx);
  ExpectRel(after.cy, before.cy);
  ExpectRel(v.GetUnitsPerPixel(), before.w / 640);
}

TEST_F(KvViewDataTest, OffScreenWindowWithMarginAndFreshBound) {
  // An off-screen view sized to a device and zoomed to a window with a 1.1 margin, as printing does.
  KvViewData v;
  ASSERT_TRUE(v.SetViewSize(1000, 500, true));
  double rotation = 0.0;
  v.ZoomWindowOfAlwaysReCalc(0, 0, 100, 100, &rotation, 1.1);
  const ShownWindow shown = ReadBack(v);
  ExpectRel(shown.cx, 50);
  ExpectRel(shown.cy, 50);
  ExpectRel(shown.h, 110);  // the height limits: 100 * 1.1
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  v.GetDocBound(x0, y0, x1, y1);
  ExpectRel(x1 - x0, 3 * shown.w);
  ExpectRel(y1 - y0, 3 * shown.h);
}
