// Curve queries against closed forms: evaluation, parameters, lengths along the curve, closest points,
// boxes and sampling, for segments, arcs, ellipses, lines and polylines.
#include "geometry/KcGeBoundBlock2d.h"
#include "geometry/KcGeCircArc2d.h"
#include "geometry/KcGeEllipArc2d.h"
#include "geometry/KcGeLine2d.h"
#include "geometry/KcGeLineSeg2d.h"
#include "geometry/KcGeNurbCurve2d.h"
#include "geometry/KcGePolyline2d.h"
#include "geometry/KcGeTool.h"

#include "GeTestSupport.h"

#include "base/KvConstants.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using KvConst::kPi;

// Checks each query on curves whose answers can be worked out by hand. What a parameter means
// depends on the kind of curve: 0 to 1 on a segment, an angle in radians on an arc or ellipse, and
// a multiple of the defining vector on an unbounded line. Many queries also report through ok
// whether they could answer. That flag is reused within a test, so its check has to follow
// directly after the call it belongs to.
TEST(CurveQueries, SegmentFollowsTheCurveLibrary) {
  const KcGeLineSeg2d seg(KcGePoint2d(0, 0), KcGePoint2d(10, 0));
  bool ok = false;
  // The length along the curve from its start, not the distance from the curve.
  EXPECT_NEAR(seg.distanceTo(KcGePoint2d(4, 0), KcGeContext::gTol, &ok), 4.0, 1e-9);
  EXPECT_TRUE(ok);
  EXPECT_NEAR(seg.paramOf(KcGePoint2d(5, 0), KcGeContext::gTol, &ok), 0.5, 1e-12);
  EXPECT_NEAR(seg.paramOfDis(2.5, &ok), 0.25, 1e-12);
  EXPECT_NEAR(seg.distanceOfParam(0.3, &ok), 3.0, 1e-9);
  // The derivative is end minus start, (10, 0), and not a unit vector, because the parameter
  // covers the length of 10 in one unit.
  const KcGeVector2d d = seg.getFirstDeriv(0.5, &ok);
  EXPECT_NEAR(d.x, 10.0, 1e-12);
  KcGePoint2d end;
  EXPECT_TRUE(seg.hasEndPoint(end));
  EXPECT_TRUE(Near(end, KcGePoint2d(10, 0)));
  // The foot of the perpendicular, (12, 0), lies past the end, so the answer is held at the end
  // point.
  EXPECT_TRUE(Near(seg.closestPointTo(KcGePoint2d(12, 3)), KcGePoint2d(10, 0)));
  // Strictly nearer than the point tolerance.
  KcGeTol tol;
  tol.setEqualPoint(0.5);
  // 0.5 is exact in binary, so this really tests a distance equal to the tolerance.
  EXPECT_FALSE(seg.isOn(KcGePoint2d(5, 0.5), tol));
  EXPECT_TRUE(seg.isOn(KcGePoint2d(5, 0.49), tol));
  KcGeInterval interval;
  seg.getInterval(interval);
  EXPECT_EQ(interval.lowerBound(), 0.0);
  EXPECT_EQ(interval.upperBound(), 1.0);
}

TEST(CurveQueries, ArcParametersAreAbsoluteAngles) {
  const KcGeCircArc2d quarter(KcGePoint2d(0, 0), 1, 0, kPi / 2);
  bool ok = false;
  EXPECT_NEAR(quarter.paramOf(KcGePoint2d(0, 1), KcGeContext::gTol, &ok), kPi / 2, 1e-9);
  EXPECT_TRUE(ok);
  EXPECT_NEAR(quarter.distanceOfParam(kPi / 4, &ok), kPi / 4, 1e-9);
  // A reference vector rotates the parameters: the arc from 90° to 180°.
  const KcGeCircArc2d turned(KcGePoint2d(0, 0), 2, 0, kPi / 2, KcGeVector2d(0, 1));
  KcGeInterval interval;
  turned.getInterval(interval);
  EXPECT_NEAR(interval.lowerBound(), kPi / 2, 1e-12);
  EXPECT_NEAR(interval.upperBound(), kPi, 1e-12);
  EXPECT_TRUE(Near(turned.evalPoint(kPi), KcGePoint2d(-2, 0)));
  // The point is off the arc; the length runs to the arc's nearest point, its end (-2, 0), and is
  // 2 * π/2.
  EXPECT_NEAR(turned.distanceTo(KcGePoint2d(-5, 0)), kPi, 1e-9);  // length from the start: a quarter of 4π
  // Lines and NURBS curves have no length-to-parameter map.
  EXPECT_EQ(KcGeLine2d(KcGePoint2d(0, 0), KcGePoint2d(1, 0)).paramOfDis(1, &ok), 0.0);
  EXPECT_FALSE(ok);
  EXPECT_EQ(KcGeNurbCurve2d().paramOfDis(1, &ok), 0.0);
  EXPECT_FALSE(ok);
  KcGePoint2d p;
  EXPECT_FALSE(quarter.getPointAtDist_NurbCurve2d(0.5, p));
}

TEST(CurveQueries, LinesAreLeftToTheKernel) {
  const KcGeLine2d line(KcGePoint2d(0, 0), KcGePoint2d(1, 1));
  bool ok = false;
  // Unlike the segment and the arc, a line answers with the perpendicular distance: (0, 2) is √2
  // away from y = x.
  EXPECT_NEAR(line.distanceTo(KcGePoint2d(0, 2), KcGeContext::gTol, &ok), std::sqrt(2.0), 1e-12);
  EXPECT_TRUE(ok);
  // The parameter counts steps of (1, 1), not length: (2, 2) is at 2 although it is 2√2 from the
  // first point.
  EXPECT_NEAR(line.paramOf(KcGePoint2d(2, 2)), 2.0, 1e-12);
  KcGePoint2d start;
  EXPECT_FALSE(line.hasStartPoint(start));
  EXPECT_TRUE(Near(line.evalPoint(-1, &ok), KcGePoint2d(-1, -1)));
}

TEST(CurveQueries, BoundBlocks) {
  // An arc from 350° to 10° takes in the point at 360°.
  const KcGeCircArc2d arc(KcGePoint2d(0, 0), 1, 350 * kPi / 180, 370 * kPi / 180);
  KcGePoint2d lo;
  KcGePoint2d hi;
  arc.orthoBoundBlock().getMinMaxPoints(lo, hi);
  EXPECT_NEAR(hi.x, 1.0, 1e-12);
  EXPECT_NEAR(lo.x, std::cos(10 * kPi / 180), 1e-12);
  EXPECT_NEAR(lo.y, -std::sin(10 * kPi / 180), 1e-12);
  EXPECT_NEAR(hi.y, std::sin(10 * kPi / 180), 1e-12);

  const KcGeCircArc2d half(KcGePoint2d(1, 1), 2, 0, kPi);
  half.orthoBoundBlock().getMinMaxPoints(lo, hi);
  // The lower y is the centre's height, 1, since the bottom of the full circle at y = -1 is not on
  // this half.
  EXPECT_TRUE(Near(lo, KcGePoint2d(-1, 1)));
  EXPECT_TRUE(Near(hi, KcGePoint2d(3, 3)));

  const KcGeEllipArc2d ellipse(KcGePoint2d(0, 0), KcGeVector2d(1, 0), KcGeVector2d(0, 1), 3, 1, 0, 2 * kPi);
  ellipse.orthoBoundBlock().getMinMaxPoints(lo, hi);
  EXPECT_TRUE(Near(lo, KcGePoint2d(-3, -1), 1e-9));
  EXPECT_TRUE(Near(hi, KcGePoint2d(3, 1), 1e-9));

  KcGeLineSeg2d(KcGePoint2d(4, -1), KcGePoint2d(2, 5)).orthoBoundBlock().getMinMaxPoints(lo, hi);
  // The corner mixes both ends: x from the second point, y from the first.
  EXPECT_TRUE(Near(lo, KcGePoint2d(2, -1)));
  EXPECT_TRUE(Near(hi, KcGePoint2d(4, 5)));
}

TEST(CurveQueries, EllipseQueriesAgreeWithTheClosedForm) {
  const KcGeEllipArc2d e(KcGePoint2d(1, 2), KcGeVector2d(1, 0), KcGeVector2d(0, 1), 4, 2, 0, kPi / 2);
  bool ok = false;
  // The parameter is the angle put into the cosine and sine before scaling by the radii, not the
  // direction seen from the centre: π/3 gives (3, 3.732), which lies at about 41°.
  EXPECT_TRUE(Near(e.evalPoint(kPi / 3, &ok), KcGePoint2d(1 + 4 * std::cos(kPi / 3), 2 + 2 * std::sin(kPi / 3))));
  EXPECT_TRUE(ok);
  EXPECT_NEAR(e.paramOf(KcGePoint2d(1 + 4 * std::cos(0.7), 2 + 2 * std::sin(0.7)), KcGeContext::gTol, &ok), 0.7, 1e-7);
  // The quarter ellipse length against a fine chord sum.
  double length = 0;
  // Chords always fall short of the curve, but with 20000 of them the shortfall is about 1e-8, far
  // below the 1e-6 allowed.
  for (int i = 0; i < 20000; ++i) {
    const double a = kPi / 2 * i / 20000;
    const double b = kPi / 2 * (i + 1) / 20000;
    length += std::hypot(4 * (std::cos(b) - std::cos(a)), 2 * (std::sin(b) - std::sin(a)));
  }
  EXPECT_NEAR(e.distanceOfParam(kPi / 2, &ok), length, 1e-6);
}

TEST(CurveQueries, SamplingAndTools) {
  const KcGeCircArc2d arc(KcGePoint2d(0, 0), 10, 0, kPi);
  KcArray<KcGePoint2d> points;
  KcArray<double> params;
  points.append(KcGePoint2d(99, 99));  // appended after what is there
  arc.InnerGetSamplePoints(0.01, points, params);
  ASSERT_GT(points.length(), 3);
  // The point placed beforehand has no parameter, hence the extra one; the samples start at index
  // 1.
  EXPECT_EQ(points.length(), params.length() + 1);
  EXPECT_TRUE(Near(points[1], KcGePoint2d(10, 0)));
  EXPECT_TRUE(Near(points.last(), KcGePoint2d(-10, 0)));
  for (int i = 1; i + 1 < points.length(); ++i) {
    const KcGePoint2d mid((points[i].x + points[i + 1].x) / 2, (points[i].y + points[i + 1].y) / 2);
    // The gap between chord and arc is largest at the chord's middle. For radius 10 and 0.01 a
    // step may span about 0.0894 radians, so the half circle needs at least 36 chords.
    EXPECT_LE(10 - mid.distanceTo(KcGePoint2d(0, 0)), 0.01 + 1e-12);
  }
  EXPECT_EQ(KcGeTool::getVersion(), 1);
  std::vector<KcGePoint2d> run;
  // The centre's z of 5 does not show in the 2D result, which turns counter-clockwise from the x
  // axis by the given sweep.
  EXPECT_TRUE(KcGeTool::circularArcProc(KcGePoint3d(0, 0, 5), 2, KcGeVector3d::kZAxis, KcGeVector3d::kXAxis, kPi / 2,
                                        0.001, run));
  // Stops the test here, because front and back must not be called on an empty vector.
  ASSERT_GE(run.size(), 2u);
  EXPECT_TRUE(Near(run.front(), KcGePoint2d(2, 0)));
  EXPECT_TRUE(Near(run.back(), KcGePoint2d(0, 2)));
}

}  // namespace
