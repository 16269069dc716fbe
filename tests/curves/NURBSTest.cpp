// NURBS curves: evaluation against closed forms, knot insertion, splitting and trimming, approximation
// of other curves, tessellation, boxes under maps, seeds past the knots and the shape tests.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "CurveTestSupport.h"
#include "curves/CAffine.h"
#include "curves/CControlPoints.h"
#include "curves/CEllipArc.h"
#include "curves/CExtents.h"
#include "curves/CGeoIntersect.h"
#include "curves/CGeoStatus.h"
#include "curves/CKnots.h"
#include "curves/CLine.h"
#include "curves/CNURBS.h"
#include "curves/CRay.h"
#include "curves/CRealArray.h"
#include "curves/CUnboundedLine.h"

namespace {

using curvetest::kPi;

// A clamped curve of the given degree from Euclidean points, weights (optional) and stored knots.
std::unique_ptr<CNURBS> makeCurve(int32_t degree, const std::vector<C3Point>& points, const std::vector<double>& knots,
                                  double end, const std::vector<double>& weights = {}, int32_t* status = nullptr) {
  const int32_t n = static_cast<int32_t>(points.size());
  auto* k = new CKnots(degree, n, nullptr);
  for (int32_t i = 0; i < n; ++i) k->setAt(i, knots[i]);
  k->setAt(n, end);
  auto* p = new CControlPoints(n, nullptr);
  CRealArray* w = nullptr;
  if (!weights.empty()) w = new CRealArray(n, nullptr);
  for (int32_t i = 0; i < n; ++i) {
    const double wi = weights.empty() ? 1.0 : weights[i];
    p->setAt(i, points[i] * wi);
    if (w != nullptr) w->setAt(i, wi);
  }
  int32_t s = 0;
  auto curve = std::make_unique<CNURBS>(k, p, w, &s);
  if (status != nullptr) *status = s;
  return curve;
}

// The quarter circle as a rational quadratic: exact point (cos, sin) at every parameter's image.
std::unique_ptr<CNURBS> quarterCircle() {
  return makeCurve(2, {{1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, {0, 0, 0}, 1.0, {1.0, std::sqrt(0.5), 1.0});
}

// A cubic Bezier against its Bernstein form, with derivatives.
TEST(CNURBSTest, EvaluationMatchesClosedForms) {
  const std::vector<C3Point> b = {{0, 0, 0}, {1, 2, 0}, {3, 2, 1}, {4, 0, 0}};
  auto curve = makeCurve(3, b, {0, 0, 0, 0}, 1.0);
  ASSERT_EQ(curve->isRational(), 0);
  for (double t : {0.0, 0.2, 0.5, 0.9, 1.0}) {
    SCOPED_TRACE(t);
    const double s = 1 - t;
    const C3Point expected = b[0] * (s * s * s) + b[1] * (3 * s * s * t) + b[2] * (3 * s * t * t) + b[3] * (t * t * t);
    const C3Point d1 = (b[1] - b[0]) * (3 * s * s) + (b[2] - b[1]) * (6 * s * t) + (b[3] - b[2]) * (3 * t * t);
    const C3Point d2 = (b[2] - b[1] * 2 + b[0]) * (6 * s) + (b[3] - b[2] * 2 + b[1]) * (6 * t);
    C3Point out[3];
    ASSERT_EQ(curve->evaluateDerivatives(t, 2, out), kGeoOk);
    EXPECT_LT(C3Point::distance(out[0], expected), 1e-12);
    EXPECT_LT(C3Point::distance(out[1], d1), 1e-12);
    EXPECT_LT(C3Point::distance(out[2], d2), 1e-12);
    C3Point p;
    ASSERT_EQ(curve->evaluatePoint(t, &p), kGeoOk);  // de Boor route
    EXPECT_LT(C3Point::distance(p, expected), 1e-12);
  }
  C3Point out[4];
  EXPECT_EQ(curve->evaluateDerivatives(0.5, 3, out), kGeoNotSupported);

  auto arc = quarterCircle();
  ASSERT_EQ(arc->isRational(), 1);
  for (double t : {0.0, 0.3, 0.7, 1.0}) {
    C3Point out2[3];
    ASSERT_EQ(arc->evaluateDerivatives(t, 2, out2), kGeoOk);
    EXPECT_NEAR(out2[0].length(), 1.0, 1e-12);
    EXPECT_NEAR(out2[0].dot(out2[1]), 0.0, 1e-12);  // tangent of a circle is perpendicular to the radius
    double curvature = 0.0;
    ASSERT_EQ(arc->curvatureAt(t, &curvature, nullptr), kGeoOk);
    EXPECT_NEAR(curvature, 1.0, 1e-9);
  }
}

TEST(CNURBSTest, ValidationAndSimpleAnswers) {
  int32_t status = -5;
  auto unit = makeCurve(2, {{0, 0, 0}, {1, 1, 0}, {2, 0, 0}}, {0, 0, 0}, 1.0, {1, 1, 1}, &status);
  EXPECT_EQ(status, kGeoOk);
  EXPECT_EQ(unit->isRational(), 0);  // equal weights dropped
  C3Point p;
  unit->evaluatePoint(0.5, &p);
  EXPECT_NEAR(p.y, 0.5, 1e-12);
  // Equal weights other than 1 keep the shape too.
  auto scaled = makeCurve(2, {{0, 0, 0}, {1, 1, 0}, {2, 0, 0}}, {0, 0, 0}, 1.0, {3, 3, 3}, &status);
  ASSERT_EQ(status, kGeoOk);
  scaled->evaluatePoint(0.5, &p);
  EXPECT_NEAR(p.y, 0.5, 1e-12);
  makeCurve(2, {{0, 0, 0}, {1, 1, 0}, {2, 0, 0}}, {0, 0, 0}, 1.0, {1, 5e-10, 1}, &status);
  EXPECT_EQ(status, kGeoInvalidKnots);

  std::vector<C3Point> ten;
  for (int i = 0; i < 10; ++i) ten.push_back({double(i), double(i % 3), 0});
  auto cubic = makeCurve(3, ten, {0, 0, 0, 0, 1, 2, 3, 4, 5, 6}, 7.0);
  EXPECT_EQ(cubic->cost(), 1080);
  // A clamped curve with equal end points is closed even with different end tangents.
  auto loop = makeCurve(2, {{0, 0, 0}, {1, 1, 0}, {2, -1, 0}, {0, 0, 0}}, {0, 0, 0, 1}, 2.0);
  EXPECT_EQ(loop->isClosed(), 1);
}

TEST(CNURBSTest, ReverseTwiceRestores) {
  auto curve =
      makeCurve(3, {{0, 0, 0}, {1, 2, 0}, {2, -1, 0}, {3, 1, 0}, {5, 0, 0}}, {0, 0, 0, 0, 0.4}, 1.0, {1, 2, 1, 0.5, 1});
  C3Point before;
  curve->evaluatePoint(0.3, &before);
  ASSERT_EQ(curve->reverse(), kGeoOk);
  C3Point mirrored;
  curve->evaluatePoint(curve->startParam() + curve->endParam() - 0.3, &mirrored);
  EXPECT_LT(C3Point::distance(before, mirrored), 1e-12);
  ASSERT_EQ(curve->reverse(), kGeoOk);
  EXPECT_DOUBLE_EQ(curve->startParam(), 0.0);
  EXPECT_DOUBLE_EQ(curve->endParam(), 1.0);
  C3Point after;
  curve->evaluatePoint(0.3, &after);
  EXPECT_LT(C3Point::distance(before, after), 1e-12);
}

// Knot insertion and splitting reproduce the same curve.
TEST(CNURBSTest, KnotInsertionAndSplitKeepTheCurve) {
  auto curve =
      makeCurve(3, {{0, 0, 0}, {1, 2, 0}, {2, -1, 0}, {3, 1, 0}, {5, 0, 0}}, {0, 0, 0, 0, 0.4}, 1.0, {1, 2, 1, 0.5, 1});
  std::unique_ptr<CNURBS> original(static_cast<CNURBS*>(curve->clone()));
  int32_t index = 0;
  int32_t inserted = 0;
  ASSERT_EQ(curve->insertKnot(0.7, 1, &index, &inserted), kGeoOk);
  EXPECT_EQ(inserted, 2);
  EXPECT_EQ(curve->controlPointCount(), 7);
  for (double t = 0.0; t <= 1.0; t += 0.05) {
    C3Point a;
    C3Point b;
    original->evaluatePoint(t, &a);
    curve->evaluatePoint(t, &b);
    EXPECT_LT(C3Point::distance(a, b), 1e-12) << t;
  }
  // Split at an existing simple knot: the parts share the split point.
  CNURBS* first = nullptr;
  CNURBS* second = nullptr;
  ASSERT_EQ(original->splitAt(0.4, 2, &first, &second), kGeoOk);
  std::unique_ptr<CNURBS> a(first);
  std::unique_ptr<CNURBS> b(second);
  ASSERT_TRUE(a && b);
  EXPECT_DOUBLE_EQ(a->endParam(), 0.4);
  EXPECT_DOUBLE_EQ(b->startParam(), 0.4);
  C3Point end;
  C3Point start;
  a->getEndPoint(&end);
  b->getStartPoint(&start);
  EXPECT_LT(C3Point::distance(end, start), 1e-12);
  for (double t : {0.1, 0.35, 0.5, 0.95}) {
    C3Point expected;
    C3Point got;
    original->evaluatePoint(t, &expected);
    (t < 0.4 ? a : b)->evaluatePoint(t, &got);
    EXPECT_LT(C3Point::distance(expected, got), 1e-12) << t;
  }
}

TEST(CNURBSTest, TrimConsumesOnlyOnSuccess) {
  CCurve* curve = makeCurve(3, {{0, 0, 0}, {1, 2, 0}, {2, -1, 0}, {3, 1, 0}}, {0, 0, 0, 0}, 1.0).release();
  CCurve* out = nullptr;
  EXPECT_EQ(curve->trim(-0.5, 0.5, &out), kGeoNotSupported);
  EXPECT_EQ(out, nullptr);  // the input survives
  C3Point expected;
  curve->evaluatePoint(0.6, &expected);
  ASSERT_EQ(curve->trim(0.25, 0.75, &out), kGeoOk);
  std::unique_ptr<CCurve> piece(out);
  EXPECT_DOUBLE_EQ(piece->startParam(), 0.25);
  EXPECT_DOUBLE_EQ(piece->endParam(), 0.75);
  C3Point got;
  piece->evaluatePoint(0.6, &got);
  EXPECT_LT(C3Point::distance(expected, got), 1e-12);
}

// toNURBS of an ellipse: within tolerance everywhere, and its crossings with a line and a circle agree
// with the conic closed forms.
TEST(CNURBSTest, ApproximatedEllipseMatchesConic) {
  int32_t status = 0;
  const CEllipArc ellipse(C3Point(1, 2, 0), C3Point(3, 0, 0), C3Point(0, 1.5, 0), 0.3, 2.5);
  // The general cubic approximation (an arc's own toNURBS hands back the arc).
  auto spline = std::make_unique<CNURBS>(ellipse, 1e-3, &status);
  ASSERT_EQ(status, kGeoOk);
  for (int i = 0; i <= 40; ++i) {
    const double t = 0.3 + 2.2 * i / 40;
    C3Point onEllipse;
    ellipse.evaluatePoint(t, &onEllipse);
    C3Point closest;
    double param = 0.0;
    double distance = 1.0;
    ASSERT_EQ(spline->closestPointWithEnds(onEllipse, &closest, &param, &distance, 0), kGeoOk);
    EXPECT_LT(distance, 1e-5);
  }
  struct Case {
    const char* name;
    std::unique_ptr<CCurve> other;
  };
  Case cases[2];
  cases[0] = {"line", std::unique_ptr<CCurve>(new CLine(C3Point(-3, 2.5, 0), C3Point(5, 2.5, 0)))};
  cases[1] = {"circle", std::unique_ptr<CCurve>(new CEllipArc(C3Point(1, 4, 0), 1.2, &status))};
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    CRealArray exactA;
    CRealArray exactB;
    CRealArray approxA;
    CRealArray approxB;
    intersectCurves(ellipse, *c.other, &exactA, &exactB, 1e-6);
    intersectCurves(*spline, *c.other, &approxA, &approxB, 1e-5);
    ASSERT_GT(exactA.count(), 0);
    ASSERT_EQ(approxA.count(), exactA.count());
    for (int32_t i = 0; i < exactA.count(); ++i) {
      C3Point p;
      ellipse.evaluatePoint(exactA[i], &p);
      double best = 1e30;
      for (int32_t j = 0; j < approxA.count(); ++j) {
        C3Point q;
        spline->evaluatePoint(approxA[j], &q);
        best = std::min(best, C3Point::distance(p, q));
      }
      EXPECT_LT(best, 1e-4);
    }
  }
}

// Regression: at tolerance 1e-6 the arc's knots (one interval per 64 tolerances of arc) overflowed the
// knot vector; building them took many seconds and the curve was then refused as invalid. A tight
// tolerance must give a valid curve within it, and an unreachable one a status at once.
TEST(CNURBSTest, TightToleranceArcApproximationOverflowedKnots) {
  const CEllipArc ellipse(C3Point(1, 2, 0), C3Point(3, 0, 0), C3Point(0, 1.5, 0), 0.3, 2.5);
  for (double tolerance : {1e-6, 1e-8}) {
    SCOPED_TRACE(tolerance);
    int32_t status = 0;
    auto spline = std::make_unique<CNURBS>(ellipse, tolerance, &status);
    ASSERT_EQ(status, kGeoOk);
    EXPECT_DOUBLE_EQ(spline->startParam(), 0.3);
    EXPECT_DOUBLE_EQ(spline->endParam(), 2.5);
    // The knots are angles, so the distance between points of equal parameter bounds the deviation.
    // Compared by components: vector lengths below 1e-7.5 read as 0.
    double worst = 0.0;
    for (int i = 0; i <= 4000; ++i) {
      const double t = 0.3 + 2.2 * i / 4000;
      C3Point exact;
      C3Point approx;
      ASSERT_EQ(ellipse.evaluatePoint(t, &exact), kGeoOk);
      ASSERT_EQ(spline->evaluatePoint(t, &approx), kGeoOk);
      worst = std::max(worst, std::hypot(exact.x - approx.x, exact.y - approx.y, exact.z - approx.z));
    }
    EXPECT_LE(worst, tolerance);
  }
  // Far below what a cubic can reach on an arc of radius 3e9 (or below the smallest tolerance at all).
  const CEllipArc huge(C3Point(1, 2, 0), C3Point(3e9, 0, 0), C3Point(0, 1.5e9, 0), 0.3, 2.5);
  CKnots* knots = nullptr;
  EXPECT_EQ(huge.approximateByNURBS(1e-8, &knots), kGeoTooManyKnots);
  EXPECT_EQ(knots, nullptr);
  EXPECT_EQ(ellipse.approximateByNURBS(1e-10, &knots), kGeoTooSmall);
  EXPECT_EQ(ellipse.approximateByNURBS(std::nan(""), &knots), kGeoTooSmall);
}

TEST(CNURBSTest, TessellationExtentsAndHits) {
  // Collinear, equally spaced control points: one step per interval.
  auto straight = makeCurve(3, {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}}, {0, 0, 0, 0}, 1.0);
  curvetest::RecordingCache cache;
  ASSERT_EQ(straight->tessellate(0.01, nullptr, &cache), kGeoOk);
  ASSERT_EQ(cache.points.size(), 2u);
  EXPECT_LT(C3Point::distance(cache.points[1], C3Point(3, 0, 0)), 1e-12);

  // Forward differences agree with direct evaluation.
  auto curve =
      makeCurve(3, {{0, 0, 0}, {1, 2, 0}, {2, -1, 0}, {3, 1, 0}, {5, 0, 0}}, {0, 0, 0, 0, 0.4}, 1.0, {1, 2, 1, 0.5, 1});
  curvetest::RecordingCache fine;
  ASSERT_EQ(curve->tessellate(1e-4, nullptr, &fine), kGeoOk);
  ASSERT_GT(fine.points.size(), 10u);
  for (size_t i = 0; i < fine.points.size(); ++i) {
    C3Point direct;
    curve->evaluatePoint(fine.params[i], &direct);
    EXPECT_LT(C3Point::distance(direct, fine.points[i]), 1e-9);
  }

  // The tight box of the quarter circle reaches x = 1 and y = 1 exactly, the loose one the polygon.
  auto arc = quarterCircle();
  CExtents tight;
  arc->addToExtents(1, 0, &tight, nullptr);
  EXPECT_NEAR(tight.maxX, 1.0, 1e-9);
  EXPECT_NEAR(tight.maxY, 1.0, 1e-9);
  EXPECT_NEAR(tight.minX, 0.0, 1e-9);
  // On-curve between tessellation points.
  const double a = 0.123;
  C3Point onCurve;
  arc->evaluatePoint(a, &onCurve);
  EXPECT_EQ(arc->isPointOn(onCurve, 1e-6), 1);
  EXPECT_EQ(arc->isPointOn(onCurve * 1.01, 1e-6), 0);

  // A ray from the centre crosses the quarter circle once; from outside, none.
  int32_t count = 0;
  ASSERT_EQ(arc->countRayCrossings(CRay(C3Point(0, 0, 0), C3Point(1, 1, 0)), &count), kGeoOk);
  EXPECT_EQ(count, 1);
  count = 0;
  ASSERT_EQ(arc->countRayCrossings(CRay(C3Point(2, 2, 0), C3Point(1, 1, 0)), &count), kGeoOk);
  EXPECT_EQ(count, 0);
  // A crossing at the ray's own origin is not counted.
  count = 0;
  ASSERT_EQ(arc->countRayCrossings(CRay(onCurve, onCurve), &count), kGeoOk);
  EXPECT_EQ(count, 0);
}

// A ray handed to a receiver ends where it leaves the working square; a component that does not move
// counts as reaching its bound at 32767, which cuts a ray along -x short of -32768.
TEST(CNURBSTest, RaysAreCutAtTheWorkingSquare) {
  struct Case {
    C3Point direction;
    C3Point end;
  };
  const Case cases[] = {
      {C3Point(1, 1, 0), C3Point(32767, 32767, 0)},
      {C3Point(1, 0, 0), C3Point(32767, 0, 0)},
      {C3Point(-1, 0, 0), C3Point(-32767, 0, 0)},
  };
  for (const Case& c : cases) {
    curvetest::RecordingCache cache;
    ASSERT_EQ(cache.addRay(C3Point(0, 0, 0), c.direction), kGeoOk);
    ASSERT_EQ(cache.points.size(), 1u);
    EXPECT_LT(C3Point::distance(cache.points[0], c.end), 1e-9) << c.direction.x << " " << c.direction.y;
    EXPECT_EQ(cache.params[0], 0.0);
  }
}

// The tight box of a mapped curve reaches the mapped curve's true extremes. A map with rotation, uneven
// scale and shear moves the extremes away from where the curve's own x and y are extreme, so the search
// must run along the directions the map's x and y come from.
TEST(CNURBSTest, TightBoxUnderAMapMatchesDenseSampling) {
  auto curve =
      makeCurve(3, {{0, 0, 0}, {1, 3, 0}, {3, -2, 0}, {4, 2, 0}, {6, 0, 0}}, {0, 0, 0, 0, 0.5}, 1.0, {1, 2, 1, 0.5, 1});
  CAffine rotation(C3Point(0, 0, 0), C3Point(std::cos(0.4), std::sin(0.4), 0),
                   C3Point(-std::sin(0.4), std::cos(0.4), 0), nullptr);
  rotation.setTranslation(C3Point(5, -3, 0));
  CAffine sheared;
  sheared.setLinear(0, 0, 0.8);
  sheared.setLinear(0, 1, 1.3);
  sheared.setLinear(1, 0, -0.6);
  sheared.setLinear(1, 1, 2.5);
  sheared.setTranslation(C3Point(-1, 2, 0));
  const CTransform* maps[] = {nullptr, &rotation, &sheared};
  for (const CTransform* map : maps) {
    SCOPED_TRACE(map == nullptr ? "no map" : map == &rotation ? "rotation" : "shear");
    CExtents dense;
    for (int i = 0; i <= 20000; ++i) {
      C3Point p;
      ASSERT_EQ(curve->evaluatePoint(i / 20000.0, &p), kGeoOk);
      dense.addTransformedPoint(p, map);
    }
    CExtents tight;
    ASSERT_EQ(curve->addToExtents(1, 0, &tight, map), kGeoOk);
    EXPECT_NEAR(tight.minX, dense.minX, 1e-7);
    EXPECT_NEAR(tight.maxX, dense.maxX, 1e-7);
    EXPECT_NEAR(tight.minY, dense.minY, 1e-7);
    EXPECT_NEAR(tight.maxY, dense.maxY, 1e-7);
  }
}

// Seeds of an open curve: the interior points of every knot interval, and, for a range reaching past
// the knots, the first knot and half a knot range before it, the last knot and half a range after it.
TEST(CNURBSTest, SampleParamsReachPastAnOpenCurvesKnots) {
  auto curve = makeCurve(3, {{0, 0, 0}, {1, 2, 0}, {2, -1, 0}, {3, 1, 0}, {5, 0, 0}}, {0, 0, 0, 0, 1}, 2.0);
  const std::vector<double> interior = {0.25, 0.5, 0.75, 1.25, 1.5, 1.75};
  struct Case {
    const char* name;
    double from;
    double to;
    std::vector<double> before;
    std::vector<double> after;
  };
  const Case cases[] = {
      {"own interval", 0.0, 2.0, {}, {}},
      {"below the first knot", -0.5, 2.0, {-1.0, 0.0}, {}},
      {"beyond the last knot", 0.0, 2.5, {}, {2.0, 3.0}},
      {"both", -3.0, 9.0, {-1.0, 0.0}, {2.0, 3.0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CRealArray params;
    ASSERT_EQ(curve->getSampleParams(&params, &c.from, &c.to), kGeoOk);
    std::vector<double> expected = c.before;
    expected.insert(expected.end(), interior.begin(), interior.end());
    expected.insert(expected.end(), c.after.begin(), c.after.end());
    ASSERT_EQ(params.count(), static_cast<int32_t>(expected.size()));
    for (int32_t i = 0; i < params.count(); ++i) EXPECT_NEAR(params[i], expected[i], 1e-12) << i;
  }
  CRealArray defaults;
  ASSERT_EQ(curve->getSampleParams(&defaults, nullptr, nullptr), kGeoOk);
  EXPECT_EQ(defaults.count(), 6);
}

TEST(CNURBSTest, OffsetDistanceCheckFollowsCurvature) {
  // A circle of radius 2 approximated: curvature 0.5 towards the left (positive) side.
  const CEllipArc arc(C3Point(0, 0, 0), C3Point(2, 0, 0), C3Point(0, 2, 0), 0.0, 2.0);
  int32_t status = 0;
  auto spline = std::make_unique<CNURBS>(arc, 1e-3, &status);
  ASSERT_EQ(status, kGeoOk);
  EXPECT_EQ(spline->checkOffsetDistance(3.0, 0, 0, nullptr), kGeoOffsetFailure);
  EXPECT_EQ(spline->checkOffsetDistance(1.0, 0, 0, nullptr), kGeoOk);
  EXPECT_EQ(spline->checkOffsetDistance(-1.0, 0, 0, nullptr), kGeoOk);
}

}  // namespace

namespace {

// Closed curves given by their periodic knots (knot 0 differs from knot `degree`).
struct PeriodicCase {
  const char* name;
  int32_t degree;
  std::vector<C3Point> points;
  std::vector<double> knots;
  double end;
  std::vector<double> weights;
};

std::vector<PeriodicCase> periodicCases() {
  return {
      {"uniform cubic",
       3,
       {{0, 0, 0}, {2, -1, 0}, {4, 0, 1}, {4, 3, 0}, {1, 4, 0}, {-1, 2, 0}},
       {0, 1, 2, 3, 4, 5},
       6.0,
       {}},
      {"rational quadratic, uneven knots",
       2,
       {{1, 0, 0}, {2, 2, 0}, {0, 3, 0}, {-2, 1, 0}, {-1, -2, 0}},
       {0.5, 1.0, 2.5, 3.0, 4.25},
       5.5,
       {1, 2, 0.5, 1.5, 1}},
  };
}

double gap(const CCurve& a, double ta, const CCurve& b, double tb) {
  C3Point pa;
  C3Point pb;
  EXPECT_EQ(a.evaluatePoint(ta, &pa), kGeoOk);
  EXPECT_EQ(b.evaluatePoint(tb, &pb), kGeoOk);
  return C3Point::distance(pa, pb);
}

}  // namespace

// Splitting a closed curve opens it where its interval starts: two open parts that trace the same shape
// and meet at the split point and at the seam. The split parameters include ones whose affected control
// points wrap around the stored arrays.
TEST(CNURBSTest, SplitOfPeriodicCurveKeepsShapeAndSharedEnds) {
  for (const PeriodicCase& c : periodicCases()) {
    auto curve = makeCurve(c.degree, c.points, c.knots, c.end, c.weights);
    ASSERT_NE(curve->period(), 0.0) << c.name;
    const double s = curve->startParam();
    const double e = curve->endParam();
    for (double t : {s + 0.2, s + 0.5 * (e - s), e - 0.3, c.knots[2]}) {
      SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(t));
      CNURBS* first = nullptr;
      CNURBS* second = nullptr;
      ASSERT_EQ(curve->splitAt(t, 2, &first, &second), kGeoOk);
      std::unique_ptr<CNURBS> a(first);
      std::unique_ptr<CNURBS> b(second);
      ASSERT_TRUE(a && b);
      EXPECT_EQ(a->period(), 0.0);
      EXPECT_EQ(b->period(), 0.0);
      EXPECT_NEAR(a->startParam(), s, 1e-12);
      EXPECT_NEAR(a->endParam(), t, 1e-9);
      EXPECT_NEAR(b->startParam(), t, 1e-9);
      EXPECT_NEAR(b->endParam(), e, 1e-12);
      EXPECT_LT(gap(*a, a->endParam(), *b, b->startParam()), 1e-12);
      EXPECT_LT(gap(*a, a->startParam(), *b, b->endParam()), 1e-12);
      for (int i = 0; i <= 20; ++i) {
        const double u = s + (e - s) * i / 20;
        EXPECT_LT(gap(*curve, u, u <= t ? *a : *b, u), 1e-12) << u;
      }
    }
  }
}

// A closed curve set to a narrower interval splits like an open one: the parts run from the first knot
// to t and from t to the last knot (the first plus the period), never past the knots.
TEST(CNURBSTest, SplitOfNarrowedPeriodicCurveStaysWithinItsKnots) {
  for (const PeriodicCase& c : periodicCases()) {
    SCOPED_TRACE(c.name);
    auto curve = makeCurve(c.degree, c.points, c.knots, c.end, c.weights);
    const double first = c.knots[0];
    const double last = c.end;
    ASSERT_EQ(curve->setInterval(first + 0.7, last - 0.6), kGeoOk);
    const double t = first + 0.45 * (last - first);
    // The same place a period later names the same split.
    for (double at : {t, t + (last - first)}) {
      CNURBS* head = nullptr;
      CNURBS* tail = nullptr;
      ASSERT_EQ(curve->splitAt(at, 2, &head, &tail), kGeoOk);
      std::unique_ptr<CNURBS> a(head);
      std::unique_ptr<CNURBS> b(tail);
      ASSERT_TRUE(a && b);
      EXPECT_NEAR(a->startParam(), first, 1e-12);
      EXPECT_NEAR(a->endParam(), t, 1e-9);
      EXPECT_NEAR(b->startParam(), t, 1e-9);
      EXPECT_NEAR(b->endParam(), last, 1e-9);
      for (int i = 0; i <= 20; ++i) {
        const double u = first + (last - first) * i / 20;
        EXPECT_LT(gap(*curve, u, u <= t ? *a : *b, u), 1e-12) << u;
      }
    }
  }
}

// Knot insertion near the seam renumbers the stored arrays but leaves the curve and its interval alone;
// a trim of a closed curve gives an open piece of the same shape.
TEST(CNURBSTest, PeriodicInsertionAndTrimKeepTheCurve) {
  for (const PeriodicCase& c : periodicCases()) {
    SCOPED_TRACE(c.name);
    auto original = makeCurve(c.degree, c.points, c.knots, c.end, c.weights);
    std::unique_ptr<CNURBS> curve(static_cast<CNURBS*>(original->clone()));
    const double s = original->startParam();
    const double e = original->endParam();
    int32_t index = 0;
    int32_t inserted = 0;
    ASSERT_EQ(curve->insertKnot(s + 0.1, 0, &index, &inserted), kGeoOk);
    EXPECT_EQ(inserted, c.degree);
    EXPECT_EQ(curve->controlPointCount(), static_cast<int32_t>(c.points.size()) + c.degree);
    EXPECT_DOUBLE_EQ(curve->startParam(), s);
    EXPECT_DOUBLE_EQ(curve->endParam(), e);
    for (int i = 0; i <= 24; ++i) EXPECT_LT(gap(*original, s + (e - s) * i / 24, *curve, s + (e - s) * i / 24), 1e-12);

    CCurve* out = nullptr;
    const double from = s + 0.3;
    const double to = e - 0.4;
    ASSERT_EQ(curve.release()->trim(from, to, &out), kGeoOk);
    std::unique_ptr<CCurve> piece(out);
    EXPECT_EQ(piece->period(), 0.0);
    EXPECT_NEAR(piece->startParam(), from, 1e-9);
    EXPECT_NEAR(piece->endParam(), to, 1e-9);
    for (int i = 0; i <= 24; ++i) {
      const double u = from + (to - from) * i / 24;
      EXPECT_LT(gap(*original, u, *piece, u), 1e-12) << u;
    }
  }
}

// A line across a rational half circle: the walk's probe reports the two crossings as line parameters,
// sorted into the four outputs; with keepZero an output already at 0 is left alone.
TEST(CNURBSTest, LineInterceptsOfHalfCircle) {
  const double r = std::sqrt(0.5);
  auto half =
      makeCurve(2, {{1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {-1, 1, 0}, {-1, 0, 0}}, {0, 0, 0, 1, 1}, 2.0, {1, r, 1, r, 1});
  ASSERT_EQ(half->isRational(), 1);
  const CUnboundedLine line(C3Point(0, 0.5, 0), C3Point(2, 0, 0));  // crossings at x = +-sqrt(0.75)
  const double hit = std::sqrt(0.75) / 2;
  struct Case {
    const char* name;
    int32_t keepZero;
    double start;  // every output starts here
    double nearAhead, farAhead, nearBehind, farBehind;
  };
  const Case cases[] = {
      {"open outputs", 0, 0.0, hit, hit, -hit, -hit},
      {"outputs held at zero", 1, 0.0, 0.0, 0.0, 0.0, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    double na = c.keepZero ? c.start : 1e30, fa = c.keepZero ? c.start : -1e30;
    double nb = c.keepZero ? c.start : -1e30, fb = c.keepZero ? c.start : 1e30;
    ASSERT_EQ(half->intersectWith(line, c.keepZero, &na, &fa, &nb, &fb), kGeoOk);
    EXPECT_NEAR(na, c.nearAhead, 1e-9);
    EXPECT_NEAR(fa, c.farAhead, 1e-9);
    EXPECT_NEAR(nb, c.nearBehind, 1e-9);
    EXPECT_NEAR(fb, c.farBehind, 1e-9);
  }
  int32_t count = 0;
  ASSERT_EQ(half->countRayCrossings(CRay(C3Point(0, 0.5, 0), C3Point(-1, 0, 0)), &count), kGeoOk);
  EXPECT_EQ(count, 1);
}
