// NURBS curves: fitting through points (the banded solve) evaluated back at the data points, the
// control-polygon setter, definition and fit data, transforms.
#include "geometry/KcGeNurbCurve2d.h"

#include "GeTestSupport.h"

#include "base/KvConstants.h"

#include <gtest/gtest.h>

#include <algorithm>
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

// Collects the seven out-parameters of getDefinitionData so a test can read them by name.
struct Definition {
  int32_t degree = 0;
  bool rational = false;
  bool periodic = false;
  KcArray<double> knots;
  KcArray<KcGePoint2d> controlPoints;
  KcArray<double> weights;
  double tolerance = 0;
};

// getDefinitionData appends to the arrays it is given, so each call starts from a fresh
// Definition. The lengths read from the result are then the curve's own.
Definition definitionOf(const KcGeNurbCurve2d& c) {
  Definition d;
  c.getDefinitionData(d.degree, d.rational, d.periodic, d.knots, d.controlPoints, d.weights, d.tolerance);
  return d;
}

// Three points and two end conditions give 5 control points, and a cubic then needs 5 + 3 + 1 = 9
// knots. The inner knot 1 is the chord length from (0, 0) to (1, 0), and the end knots are
// repeated four times to clamp the curve.
TEST(Nurbs, CollinearPointsGiveTheStraightSegment) {
  KcGeNurbCurve2d c;
  c.setFitData(points({{0, 0}, {1, 0}, {2, 0}}), KcGeVector2d(), KcGeVector2d(), KcGeTol(), false, true);
  const Definition d = definitionOf(c);
  EXPECT_EQ(d.degree, 3);
  ASSERT_EQ(d.controlPoints.length(), 5);
  const double expected[] = {0, 0, 0, 0, 1, 2, 2, 2, 2};
  ASSERT_EQ(d.knots.length(), 9);
  for (int i = 0; i < 9; ++i) {
    EXPECT_NEAR(d.knots[i], expected[i], 1e-12);
  }
  for (int i = 0; i < 5; ++i) {
    EXPECT_NEAR(d.controlPoints[i].y, 0.0, 1e-12);
  }
  EXPECT_TRUE(Near(c.evalPoint(1.0), KcGePoint2d(1, 0)));
  // The nearest curve point is (1.5, 0), which is 3 away. The expected 1.5 is the length from the
  // start to that point, not the gap.
  EXPECT_NEAR(c.distanceTo(KcGePoint2d(1.5, 3)), 1.5, 1e-6);  // length along the curve
}

TEST(Nurbs, InterpolatesManyPointsAtTheirChordParameters) {
  KcArray<KcGePoint2d> data;
  for (int i = 0; i <= 40; ++i) {
    const double a = 2 * kPi * i / 40.0;
    // The 0.3 * i drift keeps the outline open: it starts at (5, 0) and ends at (17, 0).
    data.append(KcGePoint2d(5 * std::cos(a) + 0.3 * i, 3 * std::sin(2 * a)));
  }
  KcGeNurbCurve2d c;
  c.setFitData(data, KcGeVector2d(), KcGeVector2d(), KcGeTol(1e-10), false, true);
  double u = 0;
  for (int i = 0; i <= 40; ++i) {
    if (i > 0) {
      // The running sum of chord lengths has to match the fit's own parameters. With any other
      // spacing, evalPoint(u) would land between data points and miss the 1e-9 tolerance.
      u += data[i].distanceTo(data[i - 1]);
    }
    EXPECT_TRUE(Near(c.evalPoint(u), data[i], 1e-9)) << i;
  }
  // The box takes in every data point and stays near their extent.
  KcGePoint2d lo;
  KcGePoint2d hi;
  c.orthoBoundBlock().getMinMaxPoints(lo, hi);
  double minX = 1e9;
  double maxX = -1e9;
  for (int i = 0; i <= 40; ++i) {
    EXPECT_GE(data[i].x, lo.x - 1e-9);
    EXPECT_LE(data[i].y, hi.y + 1e-9);
    minX = std::min(minX, data[i].x);
    maxX = std::max(maxX, data[i].x);
  }
  // The curve may swing past its data points between them, so the box gets 0.5 of slack in x.
  EXPECT_NEAR(hi.x, maxX, 0.5);
  EXPECT_NEAR(lo.x, minX, 0.5);
  KcArray<KcGePoint2d> fit;
  KcGeTol tol;
  bool tangents = true;
  KcGeVector2d s;
  KcGeVector2d e;
  EXPECT_TRUE(c.getFitData(fit, tol, tangents, s, e));
  EXPECT_EQ(fit.length(), 41);
  // Zero end vectors count as no tangents given. The flag starts as true, so this also shows that
  // the call writes it.
  EXPECT_FALSE(tangents);
  EXPECT_EQ(tol.equalPoint(), 1e-10);
}

TEST(Nurbs, TangentsSkippedPointsAndClosedCurves) {
  const KcArray<KcGePoint2d> data = points({{0, 0}, {1, 1}, {2, 0}, {3, 1}});
  KcGeNurbCurve2d unit;
  unit.setFitData(data, KcGeVector2d(1, 0), KcGeVector2d(1, 0), KcGeTol(), false, true);
  KcGeNurbCurve2d ten;
  ten.setFitData(data, KcGeVector2d(10, 0), KcGeVector2d(1, 0), KcGeTol(), false, true);
  const Definition a = definitionOf(unit);
  const Definition b = definitionOf(ten);
  // The derivative is used unnormalised: P1 - P0 = D0 · (first span) / 3.
  EXPECT_NEAR(a.controlPoints[1].x - a.controlPoints[0].x, std::sqrt(2.0) / 3, 1e-12);
  // The first chord is sqrt(2) long, so a start derivative of 10 moves the second control point by
  // about 4.71 in x, against 0.47 for a derivative of 1. A normalised tangent would make the two
  // equal.
  EXPECT_NEAR(b.controlPoints[1].x - b.controlPoints[0].x, 10 * std::sqrt(2.0) / 3, 1e-12);
  const KcGeVector2d derivative = unit.getFirstDeriv(0);
  EXPECT_NEAR(derivative.x, 1.0, 1e-9);
  EXPECT_NEAR(derivative.y, 0.0, 1e-9);

  // A point within the tolerance of its predecessor is skipped.
  KcGeNurbCurve2d skipped;
  skipped.setFitData(points({{0, 0}, {1, 0}, {1 + 1e-5, 0}, {2, 1}}), KcGeVector2d(), KcGeVector2d(), KcGeTol(1e-4),
                     false, true);
  // The third point lies 1e-5 from the second, inside the 1e-4 tolerance. Three points remain and
  // give 3 + 2 = 5 control points; keeping it would give 6.
  EXPECT_EQ(definitionOf(skipped).controlPoints.length(), 5);

  // Closed: both ends share one derivative.
  KcGeNurbCurve2d closed;
  closed.setFitData(points({{0, 0}, {2, 0}, {2, 2}, {0, 2}, {0, 0}}), KcGeVector2d(), KcGeVector2d(), KcGeTol(), true,
                    true);
  KcGeInterval interval;
  closed.getInterval(interval);
  // No tangents are supplied here, so the equal end derivatives come from the closed fit itself.
  const KcGeVector2d d0 = closed.getFirstDeriv(interval.lowerBound());
  const KcGeVector2d d1 = closed.getFirstDeriv(interval.upperBound());
  EXPECT_NEAR(d0.x, d1.x, 1e-9);
  EXPECT_NEAR(d0.y, d1.y, 1e-9);
  EXPECT_TRUE(definitionOf(closed).periodic);

  // Too few points: curve and fit data stay as they were.
  KcGeNurbCurve2d failed(unit);
  // The copy starts with four fit points and given tangents. Reading both back below shows that
  // the refused single point overwrote neither.
  failed.setFitData(points({{5, 5}}), KcGeVector2d(), KcGeVector2d(), KcGeTol(), false, true);
  KcArray<KcGePoint2d> fit;
  KcGeTol tol;
  bool given = false;
  KcGeVector2d s;
  KcGeVector2d e;
  EXPECT_TRUE(failed.getFitData(fit, tol, given, s, e));
  EXPECT_EQ(fit.length(), 4);
  EXPECT_TRUE(given);
}

TEST(Nurbs, ControlPolygonSetter) {
  KcGeNurbCurve2d quad;
  // Without knots or a degree, the setter takes the degree from the point count: three points give
  // 2, four give 3, and two are refused.
  EXPECT_TRUE(quad.set(points({{0, 0}, {1, 1}, {2, 0}})));
  EXPECT_EQ(definitionOf(quad).degree, 2);
  KcGeNurbCurve2d cubic;
  EXPECT_TRUE(cubic.set(points({{0, 0}, {1, 1}, {2, 0}, {3, 1}})));
  EXPECT_EQ(definitionOf(cubic).degree, 3);
  EXPECT_TRUE(Near(cubic.startPoint(), KcGePoint2d(0, 0)));  // clamped at the start
  EXPECT_FALSE(KcGeNurbCurve2d().set(points({{0, 0}, {1, 1}})));
  // The fit data is not touched.
  KcArray<KcGePoint2d> fit;
  KcGeTol tol;
  bool given = false;
  KcGeVector2d s;
  KcGeVector2d e;
  EXPECT_FALSE(cubic.getFitData(fit, tol, given, s, e));
  EXPECT_EQ(fit.length(), 0);
}

TEST(Nurbs, DefinitionDataAppendsAndTransformsFollow) {
  KcGeNurbCurve2d c;
  c.setFitData(points({{0, 0}, {1, 2}, {3, 3}}), KcGeVector2d(0, 2), KcGeVector2d(), KcGeTol(), false, true);
  Definition d;
  // Marker entries placed before the call: they must survive at index 0, with the curve's 9 knots
  // and 5 control points behind them.
  d.knots.append(-1);
  d.controlPoints.append(KcGePoint2d(-1, -1));
  c.getDefinitionData(d.degree, d.rational, d.periodic, d.knots, d.controlPoints, d.weights, d.tolerance);
  EXPECT_EQ(d.knots.length(), 1 + 9);
  EXPECT_EQ(d.knots[0], -1);
  EXPECT_EQ(d.controlPoints.length(), 1 + 5);
  EXPECT_FALSE(d.rational);
  EXPECT_EQ(d.tolerance, 1e-9);

  // set() with refused data leaves the curve.
  KcArray<double> badKnots;
  badKnots.append(0);
  // The array now holds 6 control points, which at degree 3 would need 10 knots, so a single knot
  // is refused.
  c.set(3, badKnots, d.controlPoints, KcArray<double>());
  EXPECT_EQ(definitionOf(c).controlPoints.length(), 5);

  // The right-hand factor acts first: (3, 3) is shifted to (4, 3) and then turned to (-3, 4). The
  // opposite order would give (-2, 3). Both the fit data and the curve itself must follow, so each
  // is checked.
  c.transformBy(KcGeMatrix2d::rotation(kPi / 2) * KcGeMatrix2d::translation(KcGeVector2d(1, 0)));
  KcArray<KcGePoint2d> fit;
  KcGeTol tol;
  bool given = false;
  KcGeVector2d s;
  KcGeVector2d e;
  c.getFitData(fit, tol, given, s, e);
  EXPECT_TRUE(Near(fit[2], KcGePoint2d(-3, 4)));
  EXPECT_NEAR(s.x, -2, 1e-12);  // the tangent turns but does not move
  EXPECT_NEAR(s.y, 0, 1e-12);
  EXPECT_TRUE(Near(c.evalPoint(0), KcGePoint2d(0, 1)));

  KcGeNurbCurve2d copy(c);
  EXPECT_TRUE(copy == c);
  // The fit data must travel with the copy, not just the knots and control points.
  EXPECT_TRUE(copy.getFitData(fit, tol, given, s, e));
}

}  // namespace
