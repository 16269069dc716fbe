// Ellipse arcs and NURBS curves: closest points against a brute-force search, lengths, boxes, the
// NURBS definition checks, rational evaluation and the bisection sampling rule.
#include "kit/OdGeEllipArc2d.h"

#include "../ge/GeTestSupport.h"
#include "kit/OdGeNurbCurve2d.h"
#include "kit/OdGeNurbCurve3d.h"

#include "tests/platform/kit/KitTestConstants.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using kittest::kPi;

class GeCurveSolveTest : public GeErrorTest {};

// The distance from `p` to the curve over [a, b]: a dense scan, then golden sections around the best.
double bruteDistance(const OdGeCurve2d& curve, double a, double b, const OdGePoint2d& p) {
  constexpr int kScan = 200000;
  int best = 0;
  double bestD = curve.evalPoint(a).distanceTo(p);
  for (int i = 1; i <= kScan; ++i) {
    const double d = curve.evalPoint(a + (b - a) * i / kScan).distanceTo(p);
    if (d < bestD) {
      bestD = d, best = i;
    }
  }
  double lo = a + (b - a) * std::max(0, best - 1) / kScan, hi = a + (b - a) * std::min(kScan, best + 1) / kScan;
  const double g = 0.5 * (std::sqrt(5.0) - 1.0);
  for (int step = 0; step < 200; ++step) {
    const double c = hi - g * (hi - lo), d = lo + g * (hi - lo);
    if (curve.evalPoint(c).distanceTo(p) < curve.evalPoint(d).distanceTo(p)) {
      hi = d;
    } else {
      lo = c;
    }
  }
  return std::min(bestD, curve.evalPoint(0.5 * (lo + hi)).distanceTo(p));
}

TEST_F(GeCurveSolveTest, EllipseClosestPointAgreesWithBruteForce) {
  struct Ellipse {
    const char* name;
    double a, b, start, end, angle;
  };
  const Ellipse ellipses[] = {
      {"near-circular", 5.0, 5.0 * (1 - 1e-7), 0, 2 * kPi, 0.3},
      {"moderate", 4.0, 2.0, 0, 2 * kPi, 0.0},
      {"very flat", 10.0, 0.01, 0, 2 * kPi, 1.0},
      {"open arc", 3.0, 1.0, 0.5, 2.5, -0.4},
  };
  const OdGePoint2d probes[] = {{0, 0}, {0.5, 0.1}, {1, 0}, {0, 0.7}, {20, 3}, {-2, -9}, {3.5, 0}, {0, -1.5}};
  for (const Ellipse& e : ellipses) {
    const OdGeVector2d major(std::cos(e.angle), std::sin(e.angle));
    const OdGeEllipArc2d arc({1, -1}, major, major.perpVector(), e.a, e.b, e.start, e.end);
    for (const OdGePoint2d& offset : probes) {
      SCOPED_TRACE(::testing::Message() << e.name << " probe (" << offset.x << ", " << offset.y << ")");
      // Probes are given in the ellipse's frame, so "on the axes" means the ellipse's own axes.
      const OdGePoint2d p = arc.center() + major * offset.x + major.perpVector() * offset.y;
      double t = 0;
      const OdGePoint2d q = arc.closestPointTo(p, t);
      EXPECT_TRUE(q.isEqualTo(arc.evalPoint(t), OdGeTol(1e-12)));
      EXPECT_NEAR(q.distanceTo(p), bruteDistance(arc, e.start, e.end, p), 1e-9);
    }
  }
}

TEST_F(GeCurveSolveTest, EllipseLengthBoxAndRefusals) {
  // Circle: exact; ellipse 2:1: the complete elliptic integral value 4a·E(e²=3/4) = 9.688448220547675…
  const OdGeEllipArc2d circle({0, 0}, {1, 1}, {-1, 1}, 2, 2);
  EXPECT_NEAR(circle.length(0, 2 * kPi), 4 * kPi, 4 * kPi * 1e-10);
  const OdGeEllipArc2d ellipse({0, 0}, {1, 0}, {0, 1}, 2, 1);
  EXPECT_NEAR(ellipse.length(0, 2 * kPi), 9.688448220547675, 1e-9);
  EXPECT_NEAR(ellipse.length(0, kPi / 2) * 4, 9.688448220547675, 1e-9);

  // A rotated flat arc: the box is tight (each side touched by the curve) and holds every sample.
  const OdGeEllipArc2d tilted({1, 2}, {1, 1}, {-1, 1}, 5, 0.5, 0.2, 4.0);
  OdGePoint2d lo, hi;
  tilted.orthoBoundBlock().getMinMaxPoints(lo, hi);
  OdGePoint2d sLo(1e300, 1e300), sHi(-1e300, -1e300);
  for (int i = 0; i <= 100000; ++i) {
    const OdGePoint2d p = tilted.evalPoint(0.2 + 3.8 * i / 100000);
    sLo.set(std::min(sLo.x, p.x), std::min(sLo.y, p.y));
    sHi.set(std::max(sHi.x, p.x), std::max(sHi.y, p.y));
  }
  EXPECT_TRUE(lo.isEqualTo(sLo, OdGeTol(1e-6)) && hi.isEqualTo(sHi, OdGeTol(1e-6)));
  EXPECT_LE(lo.x, sLo.x);
  EXPECT_GE(hi.y, sHi.y);

  // Clockwise when the minor axis lies clockwise of the major one; transforms are exact.
  const OdGeEllipArc2d cw({0, 0}, {1, 0}, {0, -1}, 2, 1, 0, 1);
  EXPECT_TRUE(cw.isClockWise());
  OdGeEllipArc2d moved(cw);
  const OdGeMatrix2d shear = [] {
    OdGeMatrix2d m;
    m.entry[0][1] = 0.5;
    m.entry[0][2] = 3;
    return m;
  }();
  moved.transformBy(shear);
  EXPECT_TRUE(moved.evalPoint(0.7).isEqualTo(shear * cw.evalPoint(0.7), OdGeTol(1e-12)));

  expectGeFailure(
      eInvalidInput,
      [] {
        OdGeEllipArc2d e({0, 0}, {1, 0}, {0, 1}, 0, 1);
      },
      reported());
  expectGeFailure(
      eInvalidInput,
      [] {
        OdGeEllipArc2d e({0, 0}, {1, 0}, {-2, 0}, 1, 1);
      },
      reported());
  expectGeFailure(
      eInvalidInput,
      [] {
        OdGeEllipArc2d e({0, 0}, {0, 0}, {0, 1}, 1, 1);
      },
      reported());
}

// The rational quadratic quarter of the unit circle.
OdGeNurbCurve2d quarterCircle() {
  OdGeDoubleArray k{0, 0, 0, 1, 1, 1};
  return OdGeNurbCurve2d(2, OdGeKnotVector(k), OdGePoint2dArray{{1, 0}, {1, 1}, {0, 1}},
                         OdGeDoubleArray{1, std::sqrt(0.5), 1});
}

TEST_F(GeCurveSolveTest, NurbsDefinitionChecks) {
  const OdGePoint2dArray three{{0, 0}, {1, 1}, {2, 0}};
  const OdGeKnotVector clamped(OdGeDoubleArray{0, 0, 0, 1, 1, 1});
  struct Case {
    const char* name;
    int degree;
    OdGeKnotVector knots;
    OdGePoint2dArray points;
    OdGeDoubleArray weights;
  };
  const Case refused[] = {
      {"degree 0", 0, OdGeKnotVector(OdGeDoubleArray{0, 1, 2, 3}), three, {}},
      {"degree 26", 26, clamped, three, {}},
      {"too few points", 3, OdGeKnotVector(OdGeDoubleArray{0, 0, 0, 0, 1, 1, 1}), three, {}},
      {"knot count", 2, OdGeKnotVector(OdGeDoubleArray{0, 0, 0, 1, 1}), three, {}},
      {"decreasing knots", 2, OdGeKnotVector(OdGeDoubleArray{0, 0, 1, 0.5, 1, 1}), three, {}},
      {"weight count", 2, clamped, three, {1, 1}},
      {"zero weight", 2, clamped, three, {1, 0, 1}},
  };
  OdGeNurbCurve2d curve = quarterCircle();
  for (const Case& c : refused) {
    SCOPED_TRACE(c.name);
    expectGeFailure(
        eInvalidInput, [&] { curve.set(c.degree, c.knots, c.points, c.weights); }, reported());
    EXPECT_TRUE(curve.isEqualTo(quarterCircle()));  // unchanged
    expectGeFailure(
        eInvalidInput,
        [&] {
          OdGePoint3dArray p3;
          for (const OdGePoint2d& p : c.points) {
            p3.append(OdGePoint3d(p.x, p.y, 0));
          }
          OdGeNurbCurve3d spatial(c.degree, c.knots, p3, c.weights);
        },
        reported());
  }
  // Knots within the knot tolerance of each other count as non-decreasing.
  EXPECT_NO_THROW(curve.set(2, OdGeKnotVector(OdGeDoubleArray{0, 0, 0.5, 0.5 - 1e-12, 1, 1}), three, {}));

  int degree = 0;
  bool rational = false, periodic = true;
  OdGeKnotVector knots;
  OdGePoint2dArray points{{9, 9}};
  OdGeDoubleArray weights{7};
  quarterCircle().getDefinitionData(degree, rational, periodic, knots, points, weights);
  EXPECT_EQ(degree, 2);
  EXPECT_TRUE(rational);
  EXPECT_FALSE(periodic);
  EXPECT_EQ(knots.length(), 6);
  EXPECT_EQ(points.length(), 3u);
  EXPECT_EQ(weights.length(), 3u);

  // A curve without data answers the origin over [0, 0].
  const OdGeNurbCurve2d empty;
  EXPECT_EQ(empty.startPoint(), OdGePoint2d::kOrigin);
  EXPECT_EQ(empty.endParam(), 0.0);
}

TEST_F(GeCurveSolveTest, NurbsEvaluationAndQueries) {
  const OdGeNurbCurve2d arc = quarterCircle();
  OdGeInterval interval;
  arc.getInterval(interval);
  EXPECT_EQ(interval.lowerBound(), 0.0);
  EXPECT_EQ(interval.upperBound(), 1.0);
  for (const double t : {0.0, 0.1, 0.37, 0.5, 0.99, 1.0}) {
    SCOPED_TRACE(t);
    OdGeVector2dArray d;
    const OdGePoint2d p = arc.evalPoint(t, 2, d);
    EXPECT_NEAR(p.asVector().length(), 1.0, 1e-14);  // on the unit circle
    const double h = 1e-5, a = std::max(0.0, t - h), b = std::min(1.0, t + h);
    EXPECT_TRUE(d[0].isEqualTo((arc.evalPoint(b) - arc.evalPoint(a)) / (b - a), OdGeTol(1e-4)));
    OdGeVector2dArray da, db;
    arc.evalPoint(a, 1, da);
    arc.evalPoint(b, 1, db);
    EXPECT_TRUE(d[1].isEqualTo((db[0] - da[0]) / (b - a), OdGeTol(1e-3)));
  }
  EXPECT_NEAR(arc.length(0, 1), kPi / 2, 1e-10);
  for (const OdGePoint2d& p : {OdGePoint2d(2, 2), OdGePoint2d(0.1, 0.2), OdGePoint2d(-1, 3), OdGePoint2d(5, -1)}) {
    SCOPED_TRACE(::testing::Message() << "(" << p.x << ", " << p.y << ")");
    EXPECT_NEAR(arc.distanceTo(p), bruteDistance(arc, 0, 1, p), 1e-9);
  }
  // The box of the quarter is the unit square; the end points are reachable.
  OdGePoint2d lo, hi;
  arc.orthoBoundBlock().getMinMaxPoints(lo, hi);
  EXPECT_TRUE(lo.isEqualTo({0, 0}, OdGeTol(1e-12)) && hi.isEqualTo({1, 1}, OdGeTol(1e-12)));
  OdGePoint2d end;
  EXPECT_TRUE(arc.hasEndPoint(end));
  EXPECT_TRUE(end.isEqualTo({0, 1}));

  // A degree-1 curve is its control polygon.
  const OdGeNurbCurve2d polygon(1, OdGeKnotVector(OdGeDoubleArray{0, 0, 1, 3, 3}), {{0, 0}, {2, 0}, {2, 4}});
  EXPECT_TRUE(polygon.evalPoint(2.0).isEqualTo({2, 2}, OdGeTol(1e-14)));
  EXPECT_NEAR(polygon.length(0, 3), 6.0, 1e-12);
  EXPECT_NEAR(polygon.paramOf({3, 1}), 1.5, 1e-12);
}

TEST_F(GeCurveSolveTest, NurbsSampleDensity) {
  // A cubic with an interior knot: knots are always samples, each section's middle lies within eps of its
  // chord (the bisection rule), the whole section within 2·eps (the middle is not always the farthest
  // point of a cubic section), and the count shrinks as eps grows.
  const OdGeNurbCurve2d curve(3, OdGeKnotVector(OdGeDoubleArray{0, 0, 0, 0, 1, 2, 2, 2, 2}),
                              {{0, 0}, {1, 3}, {3, 3}, {4, 0}, {6, 0}});
  unsigned previous = 1u << 30;
  for (const double eps : {1e-4, 1e-2, 0.5}) {
    SCOPED_TRACE(eps);
    OdGePoint2dArray points;
    OdGeDoubleArray params;
    curve.getSamplePoints(0, 2, eps, points, params);
    ASSERT_EQ(points.length(), params.length());
    EXPECT_TRUE(params.contains(0.0) && params.contains(1.0) && params.contains(2.0));
    for (unsigned i = 0; i + 1 < params.length(); ++i) {
      ASSERT_LT(params[i], params[i + 1]);
      const OdGeVector2d chord = points[i + 1] - points[i];
      const auto deviation = [&](double f) {
        const OdGePoint2d p = curve.evalPoint(params[i] + (params[i + 1] - params[i]) * f);
        return std::fabs(chord.crossProduct(p - points[i])) / chord.length();
      };
      EXPECT_LE(deviation(0.5), eps);
      for (int k = 1; k < 16; ++k) {
        EXPECT_LE(deviation(k / 16.0), 2 * eps);
      }
    }
    EXPECT_LT(points.length(), previous);
    previous = points.length();
  }
  // Without a positive eps each span is cut into 8 sections; a range inside a span keeps its own ends.
  OdGePoint2dArray points;
  OdGeDoubleArray params;
  curve.getSamplePoints(0, 2, 0.0, points, params);
  EXPECT_EQ(params.length(), 17u);
  params.clear();
  points.clear();
  curve.getSamplePoints(0.25, 0.75, 0.5, points, params);
  EXPECT_EQ(params.first(), 0.25);
  EXPECT_EQ(params.last(), 0.75);
}

}  // namespace
