// One- and two-curve solvers: convergence on the local models, the stop rules and their statuses, and
// the seeded intersection built on them.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "curves/CCurvesDistance.h"
#include "curves/CEllipArc.h"
#include "curves/CGeoConstants.h"
#include "curves/CGeoIntersect.h"
#include "curves/CGeoStatus.h"
#include "curves/CLine.h"
#include "curves/CPullBack.h"
#include "curves/CXYPullBack.h"
#include "tests/curves/CurveTestSupport.h"

namespace {

using curvetest::FunctionCurve;

// The construction status is dropped, so pass only radii the constructor accepts; the tests here
// use 1 and 0.5.
CEllipArc circle(double radius, const C3Point& centre = C3Point()) {
  int32_t status = kGeoOk;
  return CEllipArc(centre, radius, &status);
}

TEST(C1CurveSolverTest, PullBackOntoAStraightCurveTakesOneStep) {
  // FunctionCurve counts its evaluations, which the last check of this test needs. Its second
  // derivative is zero, so the local model is a straight line and one step is exact: at 0.9 the
  // curve is at x = 9, the target at x = 3, and -6 / 10 moves the parameter to 0.3.
  const FunctionCurve line([](double t) { return C3Point(10 * t, 0, 0); }, [](double) { return C3Point(10, 0, 0); },
                           [](double) { return C3Point(); }, 0, 1);
  CPullBack solver(&line, C3Point(3, 4, 0), 1e-18);
  EXPECT_EQ(solver.solve(0.9), kGeoOk);
  EXPECT_NEAR(solver.param(), 0.3, 1e-15);
  EXPECT_NEAR(solver.squaredDistance(), 16.0, 1e-12);
  // Pass 1 steps, pass 2 finds a zero step, then the result is measured once.
  EXPECT_EQ(line.evaluations, 3);
}

// The foot is not written down as a number. The test checks the condition that defines it instead,
// then recomputes the distance from the returned parameter.
TEST(C1CurveSolverTest, PullBackOnAnEllipseReachesTheFoot) {
  const CEllipArc ellipse(C3Point(), C3Point(3, 0, 0), C3Point(0, 1, 0), 0, kGeoTwoPi);
  const C3Point target(4, 2, 0);
  CPullBack solver(&ellipse, target, 1e-18);
  ASSERT_EQ(solver.solve(0.5), kGeoOk);
  // At the foot the tangent is perpendicular to the way back to the target.
  C3Point point;
  C3Point tangent;
  ellipse.evaluateTangent(solver.param(), &point, &tangent);
  EXPECT_NEAR((target - point).dot(tangent), 0.0, 1e-9);
  EXPECT_NEAR(solver.squaredDistance(), (target - point).dot(target - point), 1e-12);
}

TEST(C1CurveSolverTest, ConvergesToRoundingOnASmallCircleFarFromTheOrigin) {
  // Regression: near (13, 88) the rounding of the coordinates moves the parameter of this 2.5-radius
  // circle by more than the relative floor of 1e-15, so the steps never reached it and the solve
  // reported no convergence although it had settled on the foot.
  const C3Point centre(0x1.9b9e8a6b2183p+3, 0x1.608b976fc093ap+6, 0);
  // The hexadecimal literals fix every bit of the input, because the case depends on rounding. In
  // decimal the radius is about 2.476, the interval about -1.96 to 1.78 and the foot about -0.019,
  // well inside it.
  const double r = 0x1.3cdc18ca8936cp+1;
  const double start = -0x1.f5c29c1c5da2p+0;
  const CEllipArc arc(centre, C3Point(r, 0, 0), C3Point(0, r, 0), start, start + 0x1.de630af6c293ap+1);
  const double foot = -0x1.36aa43987748p-6;
  C3Point p;
  arc.evaluatePoint(foot, &p);
  // Pushing a point of the arc outwards along its own radius, here by a factor of about 1.344,
  // leaves that point as the nearest one, so the expected parameter is known by construction.
  CPullBack solver(&arc, centre + (p - centre) * 0x1.581471821f246p+0, 1e-18);
  ASSERT_EQ(solver.solve(start), kGeoOk);
  EXPECT_NEAR(solver.param(), foot, 1e-12);
}

TEST(C1CurveSolverTest, StopRulesAndTheirStatuses) {
  const CEllipArc arc(C3Point(), C3Point(2, 0, 0), C3Point(0, 2, 0), 0.5, 2.5);
  {
    SCOPED_TRACE("target at the centre: no direction, the start parameter stands");
    CPullBack solver(&arc, C3Point(), 1e-18);
    // The whole arc is 2 away from its centre, so no parameter is better than another. The result
    // is compared exactly because the start value must come back untouched.
    EXPECT_EQ(solver.solve(1.0), kGeoOk);
    EXPECT_EQ(solver.param(), 1.0);
  }
  {
    SCOPED_TRACE("the nearest point lies outside the interval");
    // Seen from the centre, this target lies at an angle of about 4.39, past the end of the
    // interval at 2.5.
    CPullBack solver(&arc, C3Point(-1, -3, 0), 1e-18);
    EXPECT_EQ(solver.solve(2.0), kGeoNothingToDo);
  }
  {
    SCOPED_TRACE("a step beyond 100 spans is not taken");
    const CLine unit(C3Point(0, 0, 0), C3Point(1, 0, 0));
    // The foot would be at parameter 1000. From 0.5 that is a step of 999.5 on an interval of
    // length 1, so the solve stops and leaves the parameter at its start.
    CPullBack solver(&unit, C3Point(1000, 0, 0), 1e-18);
    EXPECT_EQ(solver.solve(0.5), kGeoNothingToDo);
    EXPECT_EQ(solver.param(), 0.5);
  }
  {
    SCOPED_TRACE("a stationary point without curvature fails evaluation, and the status is passed on");
    const FunctionCurve cusp([](double t) { return C3Point(t * t * t, 0, 0); },
                             [](double t) { return C3Point(3 * t * t, 0, 0); },
                             [](double t) { return C3Point(6 * t, 0, 0); }, -1, 1);
    // Both derivatives vanish at t = 0. FunctionCurve itself answers kGeoOk for this evaluation,
    // so kGeoZeroVector has to arise in the code that works on its derivatives.
    CPullBack solver(&cusp, C3Point(0, 1, 0), 1e-18);
    EXPECT_EQ(solver.solve(0.0), kGeoZeroVector);
  }
  {
    SCOPED_TRACE("the base solver has no step rule");
    C1CurveSolver solver(&arc);
    EXPECT_EQ(solver.solve(1.0), kGeoNothingToDo);
  }
}

TEST(C1CurveSolverTest, XYPullBackIgnoresHeight) {
  const CLine slanted(C3Point(0, 0, 0), C3Point(10, 0, 10));
  CXYPullBack solver(&slanted, C3Point(3, 5, -7), 1e-18);
  EXPECT_EQ(solver.solve(0.9), kGeoOk);
  // In XY the foot is at x = 3 and the gap is 5 in y, so the squared distance is 25. With heights
  // counted, the foot would fall at parameter -0.2, outside the line.
  EXPECT_NEAR(solver.param(), 0.3, 1e-12);
  EXPECT_NEAR(solver.squaredDistance(), 25.0, 1e-9);
  // A vertical tangent gives no XY step: the solve rests where it is.
  const CLine vertical(C3Point(1, 1, 0), C3Point(1, 1, 5));
  CXYPullBack still(&vertical, C3Point(0, 0, 0), 1e-18);
  EXPECT_EQ(still.solve(0.4), kGeoOk);
  EXPECT_EQ(still.param(), 0.4);
}

TEST(C2CurveSolverTest, SeededIntersectionsOverTheLocalModels) {
  const CLine horizontal(C3Point(-5, 0.5, 0), C3Point(5, 0.5, 0));
  const CLine vertical(C3Point(2, -3, 0), C3Point(2, 7, 0));
  const CLine parallel(C3Point(-5, 1.5, 0), C3Point(5, 1.5, 0));
  const CEllipArc unit = circle(1);
  const CEllipArc shifted = circle(1, C3Point(1.5, 0, 0));
  const CEllipArc inner = circle(0.5);
  const CEllipArc ellipse(C3Point(), C3Point(3, 0, 0), C3Point(0, 1, 0), 0, kGeoTwoPi);
  // The seeds are the start parameters on the first and second curve. The expected point is read
  // only when the status is kGeoOk; in the other rows it is a filler.
  struct Case {
    const char* name;
    const CCurve* first;
    const CCurve* second;
    double seed1;
    double seed2;
    int32_t status;
    C3Point expected;
  };
  // Half the chord that y = 0.5 cuts from the unit circle. On the ellipse x^2 / 9 + y^2 = 1 the
  // same height gives x = 3h.
  const double h = std::sqrt(0.75);
  const Case cases[] = {
      // Perpendicular crossing lines meet in one exact step and are a crossing, not a touch.
      {"line x line, perpendicular", &horizontal, &vertical, 0.1, 0.9, kGeoOk, C3Point(2, 0.5, 0)},
      {"line x line, parallel", &horizontal, &parallel, 0.2, 0.7, kGeoNothingToDo, C3Point()},
      {"line x circle", &horizontal, &unit, 0.55, 0.3, kGeoOk, C3Point(h, 0.5, 0)},
      {"circle x line", &unit, &horizontal, 2.8, 0.45, kGeoOk, C3Point(-h, 0.5, 0)},
      // Equal radii, but crossing: not a touch.
      {"circle x circle", &unit, &shifted, 1.0, 2.0, kGeoOk, C3Point(0.75, std::sqrt(1 - 0.5625), 0)},
      {"concentric circles", &unit, &inner, 1.0, 1.0, kGeoNothingToDo, C3Point()},
      {"ellipse x line", &ellipse, &horizontal, 0.2, 0.8, kGeoOk, C3Point(3 * h, 0.5, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    double t1 = 0;
    double t2 = 0;
    EXPECT_EQ(solveIntersectionOnce(c.first, c.second, c.seed1, c.seed2, &t1, &t2, 1e-9), c.status);
    if (c.status != kGeoOk) continue;
    C3Point p1;
    C3Point p2;
    c.first->evaluatePoint(t1, &p1);
    c.second->evaluatePoint(t2, &p2);
    // Both points are held against the expected crossing, not just against each other, so a solve
    // that ends on the other crossing of the same pair fails too.
    EXPECT_LT(C3Point::distance(p1, c.expected), 1e-9);
    EXPECT_LT(C3Point::distance(p2, c.expected), 1e-9);
  }
}

TEST(C2CurveSolverTest, TangencyOfTheLocalModels) {
  const CEllipArc unit = circle(1);
  const CEllipArc inner = circle(0.5);
  {
    SCOPED_TRACE("concentric circles end on the done flag at the first pass");
    CCurvesDistance solver(&unit, &inner, 1e-9);
    // Here kGeoOk does not mean that the curves meet: these circles stay 0.5 apart. From the same
    // seeds solveIntersectionOnce reports kGeoNothingToDo.
    EXPECT_EQ(solver.solve(1.0, 1.0), kGeoOk);
    EXPECT_EQ(solver.param(0), 1.0);
    EXPECT_EQ(solver.isTangent(), 1);
  }
  {
    SCOPED_TRACE("the same circle twice shares its osculating circle");
    CCurvesDistance solver(&unit, &unit, 1e-9);
    EXPECT_EQ(solver.solve(1.0, 1.0), kGeoOk);
    EXPECT_EQ(solver.isTangent(), 1);
  }
  {
    SCOPED_TRACE("lines in opposite directions do not touch");
    const CLine a(C3Point(0, 0, 0), C3Point(1, 0, 0));
    const CLine b(C3Point(1, 0, 0), C3Point(0, 0, 0));
    // The two lines cover the same segment, so only their opposed directions can account for the
    // answer 0.
    CCurvesDistance solver(&a, &b, 1e-9);
    EXPECT_EQ(solver.solve(0.3, 0.3), kGeoOk);
    EXPECT_EQ(solver.isTangent(), 0);
  }
  {
    SCOPED_TRACE("the base solver has no step rule");
    C2CurveSolver solver(&unit, &inner);
    EXPECT_EQ(solver.solve(1.0, 2.0), kGeoNothingToDo);
  }
}

}  // namespace
