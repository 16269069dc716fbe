// The polyline adapter: parameters as sums of spans, evaluation at vertices, lengths, reversed arc
// segments and the data accessors.
#include "geometry/KcGeKnotVector.h"
#include "geometry/KcGePolyline2d.h"

#include "GeTestSupport.h"

#include "base/KvConstants.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using KvConst::kPi;

KcArray<KcGePoint2d> points(std::initializer_list<KcGePoint2d> list) {
  KcArray<KcGePoint2d> a;
  for (const KcGePoint2d& p : list) {
    a.append(p);
  }
  return a;
}

// The polyline constructor takes its bulges as a KcGeKnotVector, one value per segment from the
// first on.
KcGeKnotVector bulges(std::initializer_list<double> list) {
  KcGeKnotVector k;
  for (double b : list) {
    k.append(b);
  }
  return k;
}

// The integer part of a parameter picks the segment and the rest is the fraction along it. Length
// 12 is 10 on the first side plus 2 of 10 on the second, hence 1.2.
TEST(Polyline, StraightSegmentsSpanOneEach) {
  const KcGePolyline2d pl(points({{0, 0}, {10, 0}, {10, 10}}));
  KcGeInterval interval;
  pl.getInterval(interval);
  EXPECT_EQ(interval.lowerBound(), 0.0);
  EXPECT_EQ(interval.upperBound(), 2.0);
  bool ok = false;
  EXPECT_TRUE(Near(pl.evalPoint(1.5, &ok), KcGePoint2d(10, 5)));
  EXPECT_TRUE(ok);
  EXPECT_TRUE(Near(pl.evalPoint(1.0), KcGePoint2d(10, 0)));
  EXPECT_NEAR(pl.distanceOfParam(1.5, &ok), 15.0, 1e-9);
  EXPECT_NEAR(pl.paramOfDis(12.0, &ok), 1.2, 1e-12);
  EXPECT_NEAR(pl.paramOf(KcGePoint2d(11, 7)), 1.7, 1e-12);
  // The nearest point is (10, 7), so the result is the length up to it, 10 + 7 = 17, and not the
  // gap of 1.
  EXPECT_NEAR(pl.distanceTo(KcGePoint2d(11, 7)), 17.0, 1e-9);
  EXPECT_TRUE(Near(pl.closestPointTo(KcGePoint2d(20, -5)), KcGePoint2d(10, 0)));
  EXPECT_EQ(pl.distanceOfParam(2.5, &ok), 0.0);  // beyond the end
  EXPECT_FALSE(ok);
  const KcGeVector2d d = pl.getFirstDeriv(0.5);
  // The derivative is per unit of parameter, so it is the whole segment vector (10, 0) and not a
  // unit direction.
  EXPECT_NEAR(d.x, 10, 1e-12);
}

TEST(Polyline, ClockwiseHalfCircleIsReversed) {
  // Bulge -1 from (0, 0) to (2, 0): a clockwise half circle over (1, 1); its span is π.
  const KcGePolyline2d pl(bulges({-1.0}), points({{0, 0}, {2, 0}}));
  KcGeInterval interval;
  pl.getInterval(interval);
  EXPECT_NEAR(interval.upperBound(), kPi, 1e-12);
  EXPECT_TRUE(Near(pl.evalPoint(0), KcGePoint2d(0, 0)));
  EXPECT_TRUE(Near(pl.evalPoint(kPi / 2), KcGePoint2d(1, 1)));
  EXPECT_TRUE(Near(pl.evalPoint(kPi), KcGePoint2d(2, 0)));
  // With radius 1, arc length and swept angle are equal, so lengths and parameters share the same
  // numbers here.
  EXPECT_NEAR(pl.distanceOfParam(kPi / 2), kPi / 2, 1e-9);
  EXPECT_NEAR(pl.paramOfDis(kPi / 4), kPi / 4, 1e-9);
  // The point lies at 45 degrees from the centre (1, 0), at three times the radius. Travel starts
  // at 180 degrees and runs clockwise, so the parameter is 180 - 45 = 135 degrees.
  EXPECT_NEAR(pl.paramOf(KcGePoint2d(1 + std::cos(kPi / 4) * 3, std::sin(kPi / 4) * 3)), 3 * kPi / 4, 1e-9);
  // The derivative follows the polyline's direction (reversed inner arc, negated tangent).
  const KcGeVector2d t = pl.getFirstDeriv(kPi / 2);
  EXPECT_GT(t.x, 0.9);
}

TEST(Polyline, DegenerateAndMissingBulges) {
  // Coincident vertices with a bulge: a zero-length line; fewer bulges than segments: straight.
  const KcGePolyline2d pl(bulges({0.5}), points({{1, 1}, {1, 1}, {4, 5}}));
  KcGeInterval interval;
  pl.getInterval(interval);
  // The zero-length line still spans 1. Taken as an arc, bulge 0.5 would span 4 * atan(0.5), about
  // 1.85, and shift the later parameters.
  EXPECT_NEAR(interval.upperBound(), 2.0, 1e-12);
  EXPECT_NEAR(pl.distanceOfParam(2.0), 5.0, 1e-9);

  KcArray<KcGePoint2d> outPoints;
  KcArray<double> outBulges;
  // GetData replaces what the arrays hold: this point must be gone even when the polyline is
  // empty.
  outPoints.append(KcGePoint2d(7, 7));
  EXPECT_TRUE(KcGePolyline2d().GetData(outPoints, outBulges));
  EXPECT_EQ(outPoints.length(), 0);
  EXPECT_EQ(outBulges.length(), 0);
  EXPECT_TRUE(pl.GetData(outPoints, outBulges));
  EXPECT_EQ(outPoints.length(), 3);
  // The bulges come back as they were given, without padding to the number of vertices.
  EXPECT_EQ(outBulges.length(), 1);

  bool ok = true;
  KcGePolyline2d().evalPoint(0, &ok);
  EXPECT_FALSE(ok);
}

TEST(Polyline, CopiesAreIndependent) {
  KcGePolyline2d a(points({{0, 0}, {1, 0}}));
  KcGePolyline2d b(a);
  // Assigning over a copy must leave its source alone; with shared storage, the end of a would
  // move to (0, 3) as well.
  b = KcGePolyline2d(points({{0, 0}, {0, 3}}));
  EXPECT_TRUE(Near(a.evalPoint(1), KcGePoint2d(1, 0)));
  EXPECT_TRUE(Near(b.evalPoint(1), KcGePoint2d(0, 3)));
}

}  // namespace
