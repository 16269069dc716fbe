// The curve interface's defaults on curves that answer only evaluation: the short answers, parameter
// rules, quadrature, closest points, tessellation, the cubic knot search and the searches built on the
// solvers.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <new>

#include "curves/CCurveVisitor.h"
#include "curves/CGeoConstants.h"
#include "curves/CGeoRandom.h"
#include "curves/CGeoStatus.h"
#include "curves/CKnots.h"
#include "curves/CLine.h"
#include "curves/CPointArray.h"
#include "curves/CRealArray.h"
#include "tests/curves/CurveTestSupport.h"

namespace {

using curvetest::FunctionCurve;
using curvetest::kPi;
using curvetest::RecordingCache;

// Only the pure operations: everything else is the default.
class BareCurve : public CCurve {
 public:
  BareCurve(double start, double end, double period = 0) : m_start(start), m_end(end), m_period(period) {}
  CCurve* clone() const override { return new (std::nothrow) BareCurve(*this); }
  double startParam() const override { return m_start; }
  double endParam() const override { return m_end; }
  double period() const override { return m_period; }

 private:
  BareCurve(const BareCurve&) = default;
  double m_start;
  double m_end;
  double m_period;
};

class CountingVisitor : public CCurveVisitor {
 public:
  int32_t visitCurve(CCurve*) override { return ++curves; }
  int32_t curves = 0;
};

FunctionCurve unitCircle() {
  return FunctionCurve([](double t) { return C3Point(std::cos(t), std::sin(t), 0); },
                       [](double t) { return C3Point(-std::sin(t), std::cos(t), 0); },
                       [](double t) { return C3Point(-std::cos(t), -std::sin(t), 0); }, 0, 2 * kPi, 2 * kPi);
}

TEST(CCurveDefaultsTest, ShortAnswersOfTheInterface) {
  BareCurve curve(0, 1);
  C3Point p;
  double value = 0;
  EXPECT_EQ(curve.typeCode(), 11);
  EXPECT_EQ(curve.cost(), 10000000);
  EXPECT_EQ(curve.evaluatePoint(0.5, &p), kGeoNotSupported);
  EXPECT_EQ(curve.paramAtDistance(0.5, &value), kGeoNothingToDo);
  EXPECT_EQ(curve.isBounded(), 1);
  EXPECT_EQ(curve.isDegenerate(), 0);
  EXPECT_EQ(BareCurve(2, 2 + 1e-9).isDegenerate(), 1);
  EXPECT_EQ(BareCurve(0, kGeoInfinity).isBounded(), 0);
  EXPECT_EQ(BareCurve(-kGeoInfinity, 0).isBounded(), 0);

  int32_t count = 3;
  CCurve* piece = nullptr;
  EXPECT_EQ(curve.nextPiece(&count, &piece), kGeoNothingToDo);
  EXPECT_EQ(piece, &curve);
  EXPECT_EQ(count, 4);

  CCurve* out = &curve;
  EXPECT_EQ(curve.trim(0.2, 0.4, &out), kGeoNotSupported);
  EXPECT_EQ(out, nullptr);
  out = &curve;
  EXPECT_EQ(curve.toNURBS(0.01, &out), kGeoNotSupported);
  EXPECT_EQ(out, nullptr);
  // The general offset refers to the curve and moves it sideways.
  out = nullptr;
  ASSERT_EQ(curve.getOffsetCurve(1.0, &out, nullptr), kGeoOk);
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(out->typeCode(), CCurve::kGenericType);
  delete out;

  CountingVisitor visitor;
  EXPECT_EQ(curve.acceptVisitor(&visitor), 1);
  EXPECT_EQ(curve.acceptKindVisitor(&visitor), kGeoNotSupported);
  EXPECT_EQ(curve.nextCornerParam(0.2, &value), kGeoNothingToDo);
  EXPECT_EQ(value, 1.0);
}

TEST(CCurveDefaultsTest, SampleAndBreakParameters) {
  CRealArray params;
  ASSERT_EQ(BareCurve(0, 1).getSampleParams(&params, nullptr, nullptr), kGeoOk);
  const double unit[] = {0, 0.25, 0.5, 0.75, 1};
  ASSERT_EQ(params.count(), 5);
  for (int32_t i = 0; i < 5; ++i) EXPECT_EQ(params[i], unit[i]);
  params.removeAll();
  const double from = 2;
  const double to = 4;
  ASSERT_EQ(BareCurve(0, 1).getSampleParams(&params, &from, &to), kGeoOk);
  ASSERT_EQ(params.count(), 5);
  EXPECT_EQ(params[1], 2.5);
  EXPECT_EQ(params[4], 4.0);

  CRealArray* breaks = nullptr;
  ASSERT_EQ(BareCurve(0, 1).getBreakParams(0, &breaks), kGeoOk);
  std::unique_ptr<CRealArray> open(breaks);
  ASSERT_EQ(open->count(), 2);
  EXPECT_EQ((*open)[1], 1.0);
  ASSERT_EQ(BareCurve(0, 2 * kPi, 2 * kPi).getBreakParams(0, &breaks), kGeoOk);
  std::unique_ptr<CRealArray> periodic(breaks);
  EXPECT_EQ(periodic->count(), 0);
}

TEST(CCurveDefaultsTest, NormalizeParamShiftsByPeriodsAndSnapsToEnds) {
  const double twoPi = kGeoTwoPi;
  const BareCurve periodic(0, twoPi, twoPi);
  const BareCurve open(1, 2);
  // Degenerate periodic curves once walked whole periods without end: an inverted interval, and a
  // period below the spacing of doubles at the parameter (a step leaves it unchanged).
  const BareCurve inverted(0, -1e77, twoPi);
  const BareCurve far(1e20, 1e20, twoPi);
  struct Case {
    const BareCurve* curve;
    double in;
    int32_t accepted;
    double out;
  };
  const Case cases[] = {
      {&periodic, 7.0, 1, 7.0 - twoPi},   {&periodic, twoPi + 5e-10, 1, twoPi},
      {&periodic, -0.5, 1, -0.5 + twoPi}, {&periodic, 1000 * twoPi + 0.1, 0, 1000 * twoPi + 0.1},
      {&open, 1 - 5e-10, 1, 1.0},         {&open, 2 + 2e-9, 0, 2 + 2e-9},
      {&inverted, 1.0, 0, 1.0},           {&far, 1e20, 1, 1e20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    double t = c.in;
    EXPECT_EQ(c.curve->normalizeParam(&t), c.accepted);
    EXPECT_NEAR(t, c.out, 1e-12);
  }
}

TEST(CCurveDefaultsTest, QuadratureOfLengthAndArea) {
  FunctionCurve arc = curvetest::parabola(0, 1);
  double length = 0;
  ASSERT_EQ(arc.length(&length), kGeoOk);
  EXPECT_NEAR(length, 0.5 * std::sqrt(5.0) + 0.25 * std::asinh(2.0), 1e-14);
  // Ten parts of six nodes, each checked against its two halves: a smooth speed needs no deeper level.
  EXPECT_LE(arc.evaluations, 60 + 10 * 18);

  arc.evaluations = 0;
  double part = -1;
  EXPECT_EQ(arc.lengthBetween(0.3, 0.3, &part), kGeoOk);
  EXPECT_EQ(part, 0.0);
  EXPECT_EQ(arc.evaluations, 0);

  double toMiddle = 0;
  ASSERT_EQ(arc.distanceAtParam(0.5, &toMiddle), kGeoOk);
  EXPECT_NEAR(toMiddle, 0.25 * std::sqrt(2.0) + 0.25 * std::asinh(1.0), 1e-12);

  // (C x C').z = t^2: the six-point rule is exact for it.
  double sum = 1.0;
  ASSERT_EQ(arc.addAreaIntegral(&sum, nullptr), kGeoOk);
  EXPECT_NEAR(sum, 1.0 + 1.0 / 3.0, 1e-14);
  double circleArea = 0;
  ASSERT_EQ(unitCircle().addAreaIntegral(&circleArea, nullptr), kGeoOk);
  EXPECT_NEAR(circleArea, 2 * kPi, 1e-12);
}

TEST(CCurveDefaultsTest, PointAtDistanceAndSampling) {
  const FunctionCurve arc = curvetest::parabola(0, 1);
  double total = 0;
  arc.length(&total);
  double t = -7;
  C3Point p;
  EXPECT_EQ(arc.pointAtDistance(0.0, &t, &p), kGeoOk);
  EXPECT_EQ(t, -7.0);  // the ends do not write the parameter
  EXPECT_EQ(p.x, 0.0);
  EXPECT_EQ(arc.pointAtDistance(-0.1, &t, &p), kGeoNotSupported);
  EXPECT_EQ(arc.pointAtDistance(total + 0.1, &t, &p), kGeoNotSupported);
  ASSERT_EQ(arc.pointAtDistance(0.6, &t, &p), kGeoOk);
  double reached = 0;
  arc.lengthBetween(0, t, &reached);
  EXPECT_NEAR(reached, 0.6, 1e-6);
  EXPECT_NEAR(p.y, t * t, 1e-15);

  CPointArray points;
  CRealArray params;
  ASSERT_EQ(arc.sampleByParam(4, &points, &params), kGeoOk);
  ASSERT_EQ(points.count(), 3);  // an open curve: neither end
  EXPECT_EQ(params[0], 0.25);
  EXPECT_EQ(points[2].y, 0.5625);
  ASSERT_EQ(arc.sampleByDistance(4, &points, &params), kGeoOk);
  ASSERT_EQ(points.count(), 3);
  arc.lengthBetween(0, params[1], &reached);
  EXPECT_NEAR(reached, total / 2, 1e-6);

  const FunctionCurve circle = unitCircle();
  ASSERT_EQ(circle.sampleByParam(4, &points, &params), kGeoOk);
  ASSERT_EQ(points.count(), 4);  // a closed curve ends on its start point
  EXPECT_NEAR(points[3].x, 1.0, 1e-12);
  EXPECT_NEAR(points[0].y, 1.0, 1e-12);
  ASSERT_EQ(circle.sampleByParam(1, &points, &params), kGeoOk);
  EXPECT_EQ(points.count(), 0);
  EXPECT_EQ(params.count(), 0);
}

TEST(CCurveDefaultsTest, CurvatureAtRegularAndStationaryPoints) {
  C3Point p;
  C3Point tangent;
  double curvature = 0;
  double speed = 0;
  ASSERT_EQ(curvetest::parabola(-1, 1).evaluateCurvature(0, &p, &tangent, &curvature, &speed, nullptr), kGeoOk);
  EXPECT_EQ(curvature, 2.0);
  EXPECT_EQ(speed, 1.0);
  ASSERT_EQ(unitCircle().curvatureAt(1.0, &curvature, nullptr), kGeoOk);
  EXPECT_NEAR(curvature, 1.0, 1e-15);
  const C3Point down(0, 0, -1);
  unitCircle().curvatureAt(1.0, &curvature, &down);
  EXPECT_NEAR(curvature, -1.0, 1e-15);

  // (t^2, t^3) stops at t = 0 but leaves along its second derivative; t^3 has neither direction.
  const FunctionCurve cusp([](double t) { return C3Point(t * t, t * t * t, 0); },
                           [](double t) { return C3Point(2 * t, 3 * t * t, 0); },
                           [](double t) { return C3Point(2, 6 * t, 0); }, -1, 1);
  EXPECT_EQ(cusp.evaluateCurvature(0, &p, &tangent, &curvature, nullptr, nullptr), kGeoOk);
  EXPECT_EQ(tangent.x, 1.0);
  EXPECT_EQ(curvature, kGeoInfinity);
  const FunctionCurve flat([](double t) { return C3Point(t * t * t, 0, 0); },
                           [](double t) { return C3Point(3 * t * t, 0, 0); },
                           [](double t) { return C3Point(6 * t, 0, 0); }, -1, 1);
  EXPECT_EQ(flat.evaluateCurvature(0, &p, &tangent, &curvature, nullptr, nullptr), kGeoZeroVector);
  EXPECT_EQ(tangent.length(), 0.0);
}

TEST(CCurveDefaultsTest, ClosestPointsAndHits) {
  const FunctionCurve arc = curvetest::parabola(0, 1);
  C3Point closest;
  double t = 0;
  double d = 0;
  // (0, 1) has its foot where t^2 = 1/2.
  ASSERT_EQ(arc.closestPointTo(C3Point(0, 1, 0), &closest, &t, &d, 1e-9, kGeoInfinity), kGeoOk);
  EXPECT_NEAR(t, std::sqrt(0.5), 1e-9);
  EXPECT_NEAR(d, std::sqrt(0.75), 1e-9);
  EXPECT_EQ(arc.isPointOn(C3Point(0.5, 0.25, 0), 1e-6), 1);
  EXPECT_EQ(arc.isPointOn(C3Point(0.5, 0.26, 0), 1e-6), 0);

  // Beyond the end the interior search finds nothing nearer than the end point itself.
  ASSERT_EQ(arc.closestPointWithEnds(C3Point(3, 1, 0), &closest, &t, &d, 0), kGeoOk);
  EXPECT_EQ(t, 1.0);
  EXPECT_EQ(closest.y, 1.0);

  // A point-sized curve whose only parameter is excluded reports nothing, and a huge distance.
  const FunctionCurve dot([](double) { return C3Point(1, 1, 0); }, [](double) { return C3Point(1, 0, 0); },
                          [](double) { return C3Point(); }, 0, 0);
  t = 42;
  EXPECT_EQ(dot.closestPointTo(C3Point(), &closest, &t, &d, 1e-9, 0.0), kGeoOk);
  EXPECT_EQ(t, 42.0);
  EXPECT_NEAR(d, 1.3407807929942596e154, 1e140);

  double param = 0;
  const C3Point top(0, 0, 1);
  EXPECT_EQ(arc.hitTest(C3Point(0.5, 0.25 + 0.004, 3), top, 0.005, &param), 1);
  EXPECT_NEAR(param, 0.5, 0.01);
  EXPECT_EQ(arc.hitTest(C3Point(0.5, 0.3, 0), top, 0.005, &param), 0);
}

TEST(CCurveDefaultsTest, TessellationIsRepeatableAndWithinTolerance) {
  const FunctionCurve arc = curvetest::parabola(-1, 2);
  const double tolerance = 0.01;
  RecordingCache first;
  RecordingCache second;
  CGeoRandom::srand(123);  // the tessellation reseeds: an earlier state must not matter
  ASSERT_EQ(arc.tessellate(tolerance, nullptr, &first), kGeoOk);
  ASSERT_EQ(arc.tessellate(tolerance, nullptr, &second), kGeoOk);
  ASSERT_EQ(first.params.size(), second.params.size());
  for (size_t i = 0; i < first.params.size(); ++i) {
    EXPECT_EQ(first.params[i], second.params[i]);
    EXPECT_EQ(first.points[i].y, second.points[i].y);
  }
  ASSERT_GE(first.params.size(), 3u);
  EXPECT_EQ(first.params.front(), -1.0);
  EXPECT_EQ(first.params.back(), 2.0);
  for (size_t i = 1; i < first.params.size(); ++i) {
    // The chord's sag at the middle of a parabola step is h^2 / 4 over the chord's slope factor.
    const double a = first.params[i - 1];
    const double b = first.params[i];
    ASSERT_LT(a, b);
    const C3Point middle((a + b) / 2, (a + b) * (a + b) / 4, 0);
    const C3Point chord = first.points[i] - first.points[i - 1];
    const double sag = std::fabs(C3Point::crossDot(chord, middle - first.points[i - 1], nullptr)) / chord.length();
    EXPECT_LE(sag, tolerance) << "step " << i;
  }
  RecordingCache skipping(true);
  ASSERT_EQ(arc.tessellate(tolerance, nullptr, &skipping), kGeoOk);
  EXPECT_EQ(skipping.params.size() + 1, first.params.size());
  RecordingCache tiny;
  EXPECT_EQ(arc.tessellateRange(0.5, 0.5 + 1e-7, tolerance, nullptr, &tiny), kGeoOk);
  EXPECT_TRUE(tiny.points.empty());
}

TEST(CCurveDefaultsTest, TessellationGoldenValues) {
  // Reviewed output of the parabola over [-1, 2] at tolerance 0.01; every step is decided by the
  // library's own random sequence, so both builds must reproduce it (to rounding of the libm pow).
  const FunctionCurve arc = curvetest::parabola(-1, 2);
  RecordingCache cache;
  ASSERT_EQ(arc.tessellate(0.01, nullptr, &cache), kGeoOk);
  const double golden[] = {-1.000000000000, -0.906250000000, -0.812500000000, -0.718750000000, -0.618121059855,
                           -0.517492119709, -0.416863179564, -0.316234239419, -0.228183916791, -0.140133594164,
                           -0.052083271537, 0.035967051090,  0.124017373717,  0.212067696344,  0.300118018972,
                           0.388168341599,  0.476218664226,  0.564268986853,  0.670072131397,  0.775875275940,
                           0.881678420484,  0.987481565028,  1.105022770194,  1.222563975360,  1.340105180526,
                           1.498832899803,  1.657560619081,  1.816288338358,  1.975016057635,  2.000000000000};
  ASSERT_EQ(cache.params.size(), sizeof(golden) / sizeof(golden[0]));
  for (size_t i = 0; i < cache.params.size(); ++i) EXPECT_NEAR(cache.params[i], golden[i], 1e-9) << i;
}

TEST(CCurveDefaultsTest, StepErrorAndCubicKnots) {
  // (t^4, 0): every fourth difference of step s is 24 s^4, so the error of a unit step is 24 / 256.
  const FunctionCurve quartic([](double t) { return C3Point(t * t * t * t, 0, 0); },
                              [](double t) { return C3Point(4 * t * t * t, 0, 0); },
                              [](double t) { return C3Point(12 * t * t, 0, 0); }, 0, 1);
  C3Point points[9];
  quartic.evaluatePoint(0, &points[0]);
  double error = 0;
  EXPECT_EQ(quartic.estimateStepError(0, 1, 0.1, points, &error), kGeoOk);
  EXPECT_NEAR(error, 0.09375, 1e-12);
  EXPECT_EQ(quartic.estimateStepError(0, 1, 0.05, points, &error), kGeoNothingToDo);

  CKnots* raw = nullptr;
  EXPECT_EQ(quartic.approximateByNURBS(3e-8, &raw), kGeoTooSmall);
  EXPECT_EQ(raw, nullptr);
  ASSERT_EQ(quartic.approximateByNURBS(1e-4, &raw), kGeoOk);
  std::unique_ptr<CKnots> knots(raw);
  ASSERT_GT(knots->count(), 4);
  EXPECT_EQ(knots->degree(), 3);
  for (int32_t i = 0; i < 4; ++i) EXPECT_EQ((*knots)[i], 0.0);
  for (int32_t i = 4; i < knots->count(); ++i) {
    EXPECT_GT((*knots)[i], (*knots)[i - 1]);
    EXPECT_LT((*knots)[i], 1.0);
  }
  EXPECT_EQ(knots->period(), 1.0);  // the closing value is the end parameter
  // Finer tolerance, more knots: the error control really runs.
  ASSERT_EQ(quartic.approximateByNURBS(1e-6, &raw), kGeoOk);
  std::unique_ptr<CKnots> finer(raw);
  EXPECT_GT(finer->count(), knots->count());

  // A circle closes smoothly: first and second derivatives agree at its ends, so it starts with a
  // double knot (a periodic result).
  ASSERT_EQ(unitCircle().approximateByNURBS(1e-3, &raw), kGeoOk);
  std::unique_ptr<CKnots> closed(raw);
  EXPECT_EQ((*closed)[0], 0.0);
  EXPECT_EQ((*closed)[1], 0.0);
  EXPECT_GT((*closed)[2], 0.0);
  EXPECT_NEAR(closed->period(), 2 * kPi, 1e-15);
}

TEST(CCurveDefaultsTest, SearchesOnTheSolvers) {
  CRealArray params;
  ASSERT_EQ(curvetest::figureEight(-1, 4).getSelfIntersections(&params, 1e-9), kGeoOk);
  ASSERT_EQ(params.count(), 2);
  EXPECT_NEAR(params[0], 0.0, 1e-9);
  EXPECT_NEAR(params[1], kPi, 1e-9);
  params.removeAll();
  EXPECT_EQ(curvetest::parabola(-1, 1).getSelfIntersections(&params, 1e-9), kGeoOk);
  EXPECT_EQ(params.count(), 0);
  // The default projection makes no curve: there is nothing to intersect.
  EXPECT_EQ(curvetest::parabola(-1, 1).getPlanarSelfIntersections(&params, 1e-9, C3Point(0, 0, 1), nullptr),
            kGeoNotSupported);

  // Tangents of the parabola through (0, -1) touch it at t = -1 and t = 1.
  double t = 0;
  EXPECT_EQ(curvetest::parabola(-2, 2).paramOfTangentThroughPoint(C3Point(0, -1, 0), 0.7, &t), kGeoOk);
  EXPECT_NEAR(t, 1.0, 1e-12);

  // The line y = 1 from x = -3 to 3 crosses the parabola at x = -1 and 1: line parameters 1/3, 2/3.
  const CLine line(C3Point(-3, 1, 0), C3Point(3, 1, 0));
  double nearestAhead = kGeoInfinity;
  double farthestAhead = -kGeoInfinity;
  double nearestBehind = -kGeoInfinity;
  ASSERT_EQ(curvetest::parabola(-2, 2).intersectWith(line, 0, &nearestAhead, &farthestAhead, &nearestBehind, nullptr),
            kGeoOk);
  EXPECT_NEAR(nearestAhead, 1.0 / 3.0, 1e-9);
  EXPECT_NEAR(farthestAhead, 2.0 / 3.0, 1e-9);
  EXPECT_EQ(nearestBehind, -kGeoInfinity);
  double keptZero = 0.0;
  curvetest::parabola(-2, 2).intersectWith(line, 1, &keptZero, nullptr, nullptr, nullptr);
  EXPECT_EQ(keptZero, 0.0);
}

TEST(CCurveDefaultsTest, RandomInteriorSample) {
  const FunctionCurve arc = curvetest::parabola(1, 3);
  CGeoRandom::srand(0);
  double t = 0;
  C3Point p;
  C3Point d;
  ASSERT_EQ(arc.randomPointAndTangent(&t, &p, &d), kGeoOk);
  // The first value after seeding with 0 is 38.
  EXPECT_DOUBLE_EQ(t, 1 + (38.0 / 32767 + 0.1) * 1.6);
  EXPECT_EQ(d.y, 2 * t);
  EXPECT_EQ(curvetest::parabola(1, 1 + 1e-9).randomPointAndTangent(&t, &p, &d), kGeoNotSupported);

  double to = 0.5;
  EXPECT_EQ(arc.isSmallTurn(0.4, 0.2, &to), 1);  // speed about 1.4 over 0.1
  EXPECT_EQ(to, 0.4);
  to = 0.5;
  EXPECT_EQ(arc.isSmallTurn(0.4, 0.1, &to), 0);
  EXPECT_EQ(to, 0.5);
}

}  // namespace
