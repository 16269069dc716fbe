// Paths and regions: end parameters and closure, the nearest curve, and point containment by ray parity.
#include <gtest/gtest.h>

#include <memory>

#include "curves/CGeoRandom.h"
#include "curves/CGeoStatus.h"
#include "curves/regions/CPath.h"
#include "curves/regions/CRegion.h"
#include "tests/curves/regions/RegionTestSupport.h"

namespace {

using regiontest::circle;
using regiontest::seg;

// The edges run end to end, bottom, right, top, left, so index 2 is the top edge at y1. updateEnds
// comes last because it derives the end parameters and closure from the curves already added. The
// caller takes over the returned path.
CPath* rectPath(double x0, double y0, double x1, double y1) {
  auto* path = new CPath();
  path->addCurve(seg(x0, y0, x1, y0).curve, true);
  path->addCurve(seg(x1, y0, x1, y1).curve, true);
  path->addCurve(seg(x1, y1, x0, y1).curve, true);
  path->addCurve(seg(x0, y1, x0, y0).curve, true);
  path->updateEnds();
  return path;
}

TEST(PathTest, UpdateEndsSetsParametersAndClosure) {
  CPath ring;
  ring.addCurve(circle(1, 1, 2).curve, true);
  EXPECT_EQ(ring.updateEnds(), kGeoOk);
  EXPECT_TRUE(ring.isClosedPath());
  // A full circle spans one turn of parameter, 2π.
  EXPECT_DOUBLE_EQ(ring.endParameter() - ring.startParameter(), 6.2831853071796);

  CPath open;
  open.addCurve(seg(0, 0, 1, 0).curve, true);
  // Passing false marks this curve as borrowed, which hasBorrowedCurve reports below.
  open.addCurve(seg(1, 0, 1, 1).curve, false);
  EXPECT_EQ(open.updateEnds(), kGeoOk);
  EXPECT_FALSE(open.isClosedPath());
  EXPECT_EQ(open.hasBorrowedCurve(), 1);
  EXPECT_EQ(open.capacity(), 2);

  CPath empty;
  // An empty path gives its own status here, not kGeoOk, so a caller that accepts only kGeoOk
  // takes it for a failure.
  EXPECT_EQ(empty.updateEnds(), kGeoNothingToDo);
  EXPECT_EQ(empty.count(), 0);
}

TEST(PathTest, ClosestCurveAndEmptyPath) {
  const std::unique_ptr<CPath> path(rectPath(0, 0, 4, 2));
  C3Point foot;
  double distance = 0.0;
  CCurve* curve = nullptr;
  // Starts at 7 so that neither expected index, 2 or -1, can be a leftover.
  int32_t index = 7;
  double param = 0.0;
  // The point lies 0.5 above the top edge y = 2, with its foot at (3, 2); the right edge is
  // farther, about 1.12 away.
  path->closestCurve(C3Point(3, 2.5, 0), &foot, &distance, &curve, &index, &param);
  EXPECT_EQ(index, 2);
  EXPECT_EQ(curve, path->curveAt(2));
  EXPECT_NEAR(distance, 0.5, 1e-12);
  EXPECT_NEAR(foot.x, 3.0, 1e-12);

  CPath empty;
  // The outputs still hold the previous results (0.5, the top edge, 2), so the checks below show
  // that an empty path overwrites them. The foot and parameter pointers may be null.
  empty.closestCurve(C3Point(0, 0, 0), nullptr, &distance, &curve, &index, nullptr);
  EXPECT_EQ(distance, 1e30);
  EXPECT_EQ(curve, nullptr);
  EXPECT_EQ(index, -1);
}

TEST(RegionTest, ContainsInsideOutsideOnAndInHole) {
  CRegion region;
  region.add(rectPath(0, 0, 10, 10));
  // Parity alone makes this loop a hole: a ray from (5, 5) crosses both loops, and two crossings
  // are even, so the point is outside.
  region.add(rectPath(4, 4, 6, 6));
  struct Case {
    C3Point point;
    int32_t expected;
  };
  const Case cases[] = {
      {C3Point(1, 1, 0), CRegion::kInside},   {C3Point(11, 5, 0), CRegion::kOutside},
      {C3Point(5, 5, 0), CRegion::kOutside},  {C3Point(-3, -3, 0), CRegion::kOutside},
      {C3Point(8, 2.5, 0), CRegion::kInside},
  };
  for (const Case& c : cases) {
    int32_t result = -1;
    EXPECT_EQ(region.contains(c.point, 1e-6, &result), kGeoOk);
    EXPECT_EQ(result, c.expected) << c.point.x << "," << c.point.y;
  }
  // On a loop: 1, unless the ray parity also reads inside.
  int32_t result = -1;
  region.contains(C3Point(10, 5, 0), 1e-6, &result);
  int32_t parity = 0;
  // A fixed seed makes whatever crossingParity draws from the generator repeat from run to run.
  CGeoRandom::srand(0);
  const int32_t status = region.crossingParity(C3Point(10, 5, 0), 5, &parity);
  EXPECT_EQ(result, status == kGeoOk && parity == 1 ? CRegion::kInside : CRegion::kOnLoop);
  // The tolerance is raised to 1e-6: a point 5e-7 off the loop is on it.
  region.contains(C3Point(5, 10.0000005, 0), 0.0, &result);
  // Rules out only kOutside, since parity may turn a point on the loop into kInside, as above.
  EXPECT_NE(result, CRegion::kOutside);
}

TEST(RegionTest, EmptyRegionHasEvenParity) {
  CRegion region;
  // Starts odd, so the 0 expected below must have been written by the call.
  int32_t parity = 1;
  EXPECT_EQ(region.crossingParity(C3Point(0, 0, 0), 5, &parity), kGeoOk);
  EXPECT_EQ(parity, 0);
}

}  // namespace
