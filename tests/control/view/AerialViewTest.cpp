// The aerial view's picture of the drawing and the magnifier's window, checked against the maps
// worked out here from first principles: the region is the padded extents' box along the view's
// twisted axes (widths |w cos t| + |h sin t|), it fills the client centred at the fitted scale, the
// marker is the main view's visible area carried through that map, and the magnifier shows w / m by
// h / m main-view pixels around the cursor.
#include "control/view/KvDsViewerFrame.h"
#include "control/view/KvMagnifierArea.h"
#include "tests/control/view/AerialViewKit.h"

#include "base/KvConstants.h"
#include "kernel/core/KvViewData.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <random>
#include <string>

namespace {

using aerialtest::ExpectedMap;
using aerialtest::MapFor;
using aerialtest::Turn;

using KvConst::kPi;

//! A main view of w x h pixels over the window (x0, y0)-(x1, y1) turned by `twist`, with the
//! document bound a zoom leaves (the visible window enlarged three times on each side), or with
//! `wideBound` one that also holds a 5000-unit square around the view.
KvViewData MainView(int w, int h, double x0, double y0, double x1, double y1, double twist, bool wideBound = false) {
  KvViewData view;
  EXPECT_TRUE(view.SetViewSize(w, h, true));
  EXPECT_TRUE(view.ZoomW(x0, y0, x1, y1, &twist));
  view.ReCalcData(wideBound ? 5000 : -1, wideBound ? 5000 : -1, 3.0, true);
  return view;
}

TEST(AerialViewTest, TheRegionIsThePaddedExtentsAlongTheTwistedAxesAndTheMarkerIsTheVisibleArea) {
  std::mt19937 random(20261219);
  std::uniform_real_distribution<double> coordinate(-200, 200);
  std::uniform_real_distribution<double> size(20, 150);
  std::uniform_real_distribution<double> turn(-kPi, kPi);
  std::uniform_int_distribution<int> pixels(120, 400);
  int insideCount = 0;
  for (int round = 0; round < 200; ++round) {
    const double twist = round % 4 == 0 ? 0.0 : turn(random);
    const double ex0 = coordinate(random), ey0 = coordinate(random);
    const double ew = size(random), eh = size(random);
    const double extents[4] = {ex0, ey0, ex0 + ew, ey0 + eh};
    // The main view shows a part of the drawing, so the marker stays inside the image.
    const double vx = ex0 + ew * 0.3, vy = ey0 + eh * 0.3;
    const KvViewData view = MainView(800, 600, vx, vy, vx + ew * 0.3, vy + eh * 0.2, twist, true);
    const int w = pixels(random), h = pixels(random);
    SCOPED_TRACE("round " + std::to_string(round));

    KvDsViewerFrame frame;
    frame.SetRegion(view, extents);
    ASSERT_TRUE(frame.CalcTransform(w, h, view));
    const double pad = ew / 30;
    const double pw = ew + 2 * pad, ph = eh + 2 * pad;
    const double c = std::fabs(std::cos(twist)), s = std::fabs(std::sin(twist));
    const double regionW = pw * c + ph * s, regionH = pw * s + ph * c;
    EXPECT_NEAR(frame.RegionWidth(), regionW, 1e-9);
    EXPECT_NEAR(frame.RegionHeight(), regionH, 1e-9);
    const KcGePoint2d centre(ex0 + ew / 2, ey0 + eh / 2);
    const KcGePoint2d corner1 = Turn(KcGePoint2d(-regionW / 2, -regionH / 2), twist);
    const KcGePoint2d corner2 = Turn(KcGePoint2d(regionW / 2, regionH / 2), twist);
    EXPECT_NEAR(frame.Corner1().x, centre.x + corner1.x, 1e-9);
    EXPECT_NEAR(frame.Corner1().y, centre.y + corner1.y, 1e-9);
    EXPECT_NEAR(frame.Corner2().x, centre.x + corner2.x, 1e-9);
    EXPECT_NEAR(frame.Corner2().y, centre.y + corner2.y, 1e-9);

    const ExpectedMap map = MapFor(regionW, regionH, centre, twist, w, h);
    EXPECT_NEAR(frame.Scale(), map.scale, 1e-12);
    for (const KcGePoint2d& d : {KcGePoint2d(ex0, ey0), KcGePoint2d(ex0 + ew, ey0 + eh), centre}) {
      const KcGePoint2d got = frame.ToClient(d);
      const KcGePoint2d want = map.ToClient(d);
      EXPECT_NEAR(got.x, want.x, 1e-7);
      EXPECT_NEAR(got.y, want.y, 1e-7);
      const KcGePoint2d back = frame.ToDrawing(got);
      EXPECT_NEAR(back.x, d.x, 1e-7);
      EXPECT_NEAR(back.y, d.y, 1e-7);
    }
    // The view's corner pixels, through the expected map, bound the marker exactly, unless that box
    // leaves the image: then the marker is an eighth of the client at its centre.
    const auto [x0, y0, x1, y1] = aerialtest::VisibleArea(view, map);
    const double fit = std::min(w / regionW, h / regionH);
    const double left = (w - regionW * fit) / 2, top = (h - regionH * fit) / 2;
    const bool inside = x0 >= left && x1 <= w - left && y0 >= top && y1 <= h - top;
    const KvDsViewerMarker& marker = frame.Marker();
    EXPECT_NEAR(marker.x, inside ? (x0 + x1) / 2 : w / 2.0, 1e-6);
    EXPECT_NEAR(marker.y, inside ? (y0 + y1) / 2 : h / 2.0, 1e-6);
    EXPECT_NEAR(marker.w, inside ? x1 - x0 : w / 8.0, 1e-6);
    EXPECT_NEAR(marker.h, inside ? y1 - y0 : h / 8.0, 1e-6);
    insideCount += inside;
  }
  EXPECT_GT(insideCount, 100);
}

TEST(AerialViewTest, SmallOrMissingExtentsAndAViewOfMoreThanTheDrawingFallBack) {
  const KvViewData view = MainView(800, 600, 0, 0, 100, 75, 0.0);
  double bound[4] = {0, 0, 0, 0};
  view.GetDocBound(bound[0], bound[1], bound[2], bound[3]);
  const double side = (bound[2] - bound[0]) / std::sqrt(2.0);
  const KcGePoint2d centre((bound[0] + bound[2]) / 2, (bound[1] + bound[3]) / 2);
  struct Case {
    const char* name;
    bool hasExtents;
    std::array<double, 4> extents;
    bool fallsBack;
  };
  // 9.3 wide padded by 9.3/30 on each side: 9.92 units, not over 10; 9.5 gives 10.13; 7.9 high
  // padded by 30/30 gives 9.9.
  const Case cases[] = {
      {"no extents", false, {}, true},
      {"padded 9.92 wide", true, {10, 10, 19.3, 40}, true},
      {"padded 10.13 wide", true, {10, 10, 19.5, 40}, false},
      {"padded 9.9 high", true, {10, 10, 40, 17.9}, true},
      {"beyond the document bound", true, {bound[0] - 1, 10, 40, 40}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KvDsViewerFrame frame;
    frame.SetRegion(view, c.hasExtents ? c.extents.data() : nullptr);
    if (c.fallsBack) {
      EXPECT_NEAR(frame.RegionWidth(), side, 1e-9);
      EXPECT_NEAR(frame.RegionHeight(), side, 1e-9);
      EXPECT_NEAR(frame.Corner1().x, centre.x - side / 2, 1e-9);
      EXPECT_NEAR(frame.Corner2().y, centre.y + side / 2, 1e-9);
    } else {
      EXPECT_NEAR(frame.RegionWidth(), 9.5 * 32 / 30, 1e-9);
    }
  }
  // The main view shows far more than the drawing: the marker is an eighth of the client, centred.
  const double extents[4] = {40, 30, 60, 45};
  KvDsViewerFrame frame;
  frame.SetRegion(view, extents);
  ASSERT_TRUE(frame.CalcTransform(240, 160, view));
  EXPECT_DOUBLE_EQ(frame.Marker().x, 120);
  EXPECT_DOUBLE_EQ(frame.Marker().y, 80);
  EXPECT_DOUBLE_EQ(frame.Marker().w, 30);
  EXPECT_DOUBLE_EQ(frame.Marker().h, 20);
  EXPECT_FALSE(frame.MarkerInsideImage(frame.MarkerOf(view)));
  // A client without area is not ready.
  EXPECT_FALSE(frame.CalcTransform(0, 160, view));
  EXPECT_FALSE(frame.IsReady());
}

TEST(AerialViewTest, ADraggedMarkerStopsAtTheEdgeAndGivesTheViewItsCentreAndSize) {
  const double twist = 0.4;
  const KvViewData view = MainView(800, 600, 20, 20, 50, 40, twist);
  const double extents[4] = {0, 0, 100, 75};
  KvDsViewerFrame frame;
  frame.SetRegion(view, extents);
  ASSERT_TRUE(frame.CalcTransform(300, 200, view));
  const KvDsViewerMarker before = frame.Marker();
  struct Case {
    double x, y, wantX, wantY;
  };
  for (const Case& c : {Case{100, 50, 100, 50}, Case{-40, 90, 0, 90}, Case{350, 500, 300, 200}}) {
    frame.MoveMarker(c.x, c.y, 300, 200);
    EXPECT_DOUBLE_EQ(frame.Marker().x, c.wantX);
    EXPECT_DOUBLE_EQ(frame.Marker().y, c.wantY);
    EXPECT_DOUBLE_EQ(frame.Marker().w, before.w);
    const KvDsViewerTarget target = frame.TargetOfMarker();
    const KcGePoint2d onClient = frame.ToClient(target.centre);
    EXPECT_NEAR(onClient.x, c.wantX, 1e-9);
    EXPECT_NEAR(onClient.y, c.wantY, 1e-9);
    // The marker is the view's size in pixels times its units per pixel times the scale.
    EXPECT_NEAR(target.width, 800 * view.GetUnitsPerPixel(), 1e-9);
    EXPECT_NEAR(target.height, 600 * view.GetUnitsPerPixel(), 1e-9);
  }
  // A press counts only strictly inside the marker.
  const KvDsViewerMarker marker{10, 20, 4, 2};
  EXPECT_TRUE(marker.Contains(11.99, 20.99));
  EXPECT_FALSE(marker.Contains(12, 20));
  EXPECT_FALSE(marker.Contains(10, 19));
}

TEST(AerialViewTest, TheMagnifierShowsTheClientOverItsFactorAroundTheCursor) {
  struct Case {
    double twist;
    int w, h;
    double m;
    int cursorW, cursorH;
  };
  const Case cases[] = {{0.0, 200, 100, 5, 40, 20}, {0.7, 200, 100, 5, 40, 20}, {-1.2, 187, 95, 3, 62, 31}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.twist);
    const KvViewData view = MainView(800, 600, 0, 0, 100, 75, c.twist);
    const KcGePoint2d pixel(333.25, 217.5);
    const KcGePoint2d cursor = view.VpointToDpoint(pixel);
    const KvMagnifierArea area = KvMagnifierArea::Around(view, KcGePoint3d(cursor.x, cursor.y, 0), c.w, c.h, c.m);
    const KcGePoint2d p1 = view.DpointToVpoint(area.corner1);
    const KcGePoint2d p2 = view.DpointToVpoint(area.corner2);
    EXPECT_NEAR(p1.x, pixel.x - c.w / (2 * c.m), 1e-7);
    EXPECT_NEAR(p1.y, pixel.y - c.h / (2 * c.m), 1e-7);
    EXPECT_NEAR(p2.x, pixel.x + c.w / (2 * c.m), 1e-7);
    EXPECT_NEAR(p2.y, pixel.y + c.h / (2 * c.m), 1e-7);
    int w = 0, h = 0;
    KvMagnifierArea::CursorSize(c.w, c.h, c.m, w, h);
    EXPECT_EQ(w, c.cursorW);
    EXPECT_EQ(h, c.cursorH);
  }
}

}  // namespace
