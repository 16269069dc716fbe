// Crossings on the extension of an open NURBS curve taken past its end knots. A curve whose last span is
// straight at constant speed goes on past its last knot along its tangent ray, so where a line, an arc or
// another NURBS curve meets that ray is found here by sampling the other curve's signed distance to the
// ray's line densely and bisecting its sign changes; random open curves (rational ones too, whose weight
// may change sign past the knots) taken past both end knots are checked against their refined polylines.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "curves/CControlPoints.h"
#include "curves/CEllipArc.h"
#include "curves/CGeoConstants.h"
#include "curves/CGeoIntersect.h"
#include "curves/CGeoStatus.h"
#include "curves/CKnots.h"
#include "curves/CLine.h"
#include "curves/CNURBS.h"
#include "curves/CRealArray.h"
#include "tests/curves/CurveTestSupport.h"

namespace {

constexpr double kTolerance = 1e-9;
constexpr int kSamples = 4000;

using curvetest::cross2;

std::unique_ptr<CNURBS> makeNURBS(int degree, const std::vector<double>& knots, const std::vector<C3Point>& points,
                                  const std::vector<double>& weights) {
  const int n = static_cast<int>(points.size());
  auto* k = new CKnots(degree, n, nullptr);
  for (int i = 0; i <= n; ++i) k->setAt(i, knots[static_cast<size_t>(i)]);
  auto* p = new CControlPoints(n, nullptr);
  CRealArray* w = weights.empty() ? nullptr : new CRealArray(n, nullptr);
  for (int i = 0; i < n; ++i) {
    const double wi = weights.empty() ? 1.0 : weights[static_cast<size_t>(i)];
    p->setAt(i, points[static_cast<size_t>(i)] * wi);
    if (w != nullptr) w->setAt(i, wi);
  }
  int32_t status = 0;
  auto curve = std::make_unique<CNURBS>(k, p, w, &status);
  EXPECT_EQ(status, kGeoOk);
  return curve;
}

// A cubic of two spans joined with equal tangents at 0.5: the first curved, the second straight at constant
// speed from `join` along `step`. Past its last knot it follows the ray join + 3 step + 6 step (t - 1).
// The rational one has weights on its first three points such that its weight changes sign a little
// before its first knot (the curve runs off to infinity there).
std::unique_ptr<CNURBS> straightEndedCubic(std::mt19937_64& rng, const C3Point& join, const C3Point& step,
                                           bool rational) {
  std::uniform_real_distribution<double> coord(-6.0, 6.0);
  std::uniform_real_distribution<double> weight(0.4, 2.5);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  const std::vector<C3Point> points = {join + C3Point(coord(rng), coord(rng), 0.0),
                                       join + C3Point(coord(rng), coord(rng), 0.0),
                                       join - step,
                                       join,
                                       join + step,
                                       join + step * 2.0,
                                       join + step * 3.0};
  std::vector<double> weights;
  if (rational) weights = {0.1 + 0.2 * unit(rng), 2.0 + unit(rng), weight(rng), 1.0, 1.0, 1.0, 1.0};
  // The middle knot three times: the spans' Bezier points are the control points themselves.
  return makeNURBS(3, {0.0, 0.0, 0.0, 0.0, 0.5, 0.5, 0.5, 1.0}, points, weights);
}

struct RayCrossing {
  double onOther;
  double onRay;  // the curve's own parameter on its extension
};

// Where `other` crosses the line of the ray origin + speed (t - 1): its signed distance to the line
// sampled at kSamples steps, each sign change bisected to the bottom; onRay from the projection.
std::vector<RayCrossing> crossingsWithRay(const CCurve& other, const C3Point& origin, const C3Point& speed) {
  const auto distance = [&](double t) {
    C3Point p;
    EXPECT_EQ(other.evaluatePoint(t, &p), kGeoOk);
    return cross2(speed, p - origin) / speed.length();
  };
  std::vector<RayCrossing> found;
  for (const double t :
       curvetest::bisectedSignChanges(distance, other.startParam(), other.endParam(), kSamples, 1e-15)) {
    C3Point p;
    EXPECT_EQ(other.evaluatePoint(t, &p), kGeoOk);
    found.push_back(RayCrossing{t, 1.0 + (p - origin).dot(speed) / speed.dot(speed)});
  }
  return found;
}

// The sine of the angle between the other curve and the ray at a crossing.
double crossingSine(const CCurve& other, double t, const C3Point& speed) {
  C3Point p;
  C3Point d;
  EXPECT_EQ(other.evaluateTangent(t, &p, &d), kGeoOk);
  return cross2(speed, d) / (speed.length() * d.length());
}

// Every answer a meeting point of the curves; returns how many of the reference crossings on the
// extension (clean ones, away from its ends) the answers miss, and counts them in *checked.
int missedOnRay(const CNURBS& curve, const CCurve& other, const C3Point& origin, const C3Point& speed, int* checked) {
  for (bool swap : {false, true}) {
    CRealArray onCurve;
    CRealArray onOther;
    curvetest::expectAnswersMeet(curve, other, swap, kTolerance, onCurve, onOther);
    int missed = 0;
    for (const RayCrossing& x : crossingsWithRay(other, origin, speed)) {
      if (!(x.onRay > 1.001 && x.onRay < curve.endParam() - 0.001)) continue;
      if (std::fabs(crossingSine(other, x.onOther, speed)) < 1e-3) continue;
      ++*checked;
      bool found = false;
      for (int32_t i = 0; i < onCurve.count() && !found; ++i) {
        found = std::fabs(onCurve[i] - x.onRay) < 1e-7 && std::fabs(onOther[i] - x.onOther) < 1e-7;
      }
      if (!found) {
        ++missed;
        ADD_FAILURE() << "crossing at " << x.onRay << " on the extension, " << x.onOther << " on the other"
                      << (swap ? " (swapped)" : "");
      }
    }
    if (missed != 0) return missed;
  }
  return 0;
}

}  // namespace

// Lines, elliptical arcs and cubics through a point of the tangent ray past the last knot, at random
// angles; the straight end checked first to follow the ray.
TEST(ExtensionCrossing, OthersMeetTheTangentRayPastTheLastKnot) {
  std::mt19937_64 rng(2027);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  int checked = 0;
  int missed = 0;
  for (int k = 0; k < 60; ++k) {
    const double heading = kGeoTwoPi * unit(rng);
    const C3Point step(std::cos(heading) * (0.5 + unit(rng)), std::sin(heading) * (0.5 + unit(rng)), 0.0);
    const C3Point join(20.0 * unit(rng) - 10.0, 20.0 * unit(rng) - 10.0, 0.0);
    auto curve = straightEndedCubic(rng, join, step, k % 2 == 1);
    ASSERT_EQ(curve->setInterval(-0.3, 3.0), kGeoOk);
    if (k % 2 == 1) {
      // The weight's change of sign before the first knot.
      double w0 = 0.0;
      double w1 = 0.0;
      C3Point h;
      ASSERT_EQ(curve->evaluateWeighted(-0.3, &h, &w0), kGeoOk);
      ASSERT_EQ(curve->evaluateWeighted(0.0, &h, &w1), kGeoOk);
      ASSERT_LT(w0 * w1, 0.0);
    }
    const C3Point origin = join + step * 3.0;
    const C3Point speed = step * 6.0;
    const double s = 1.1 + 1.8 * unit(rng);
    const C3Point at = origin + speed * (s - 1.0);
    C3Point onCurve;
    ASSERT_EQ(curve->evaluatePoint(s, &onCurve), kGeoOk);
    ASSERT_LT(C3Point::distance(onCurve, at), 1e-9);
    // Crossing directions 15 to 165 degrees off the ray.
    const double turn = heading + (15.0 + 150.0 * unit(rng)) * kGeoPi / 180.0;
    const C3Point across(std::cos(turn), std::sin(turn), 0.0);
    const double length = 2.0 + 10.0 * unit(rng);
    const CLine line(at - across * (length * unit(rng)), at + across * length);
    // An elliptical arc through the point, at a random angle of its own.
    const double a = 1.0 + 8.0 * unit(rng);
    const double tilt = kGeoTwoPi * unit(rng);
    const C3Point u(a * std::cos(tilt), a * std::sin(tilt), 0.0);
    const C3Point v = C3Point(-std::sin(tilt), std::cos(tilt), 0.0) * (a * (0.3 + 0.7 * unit(rng)));
    const double angle = kGeoTwoPi * unit(rng);
    const CEllipArc arc(at - u * std::cos(angle) - v * std::sin(angle), u, v, angle - 2.5, angle + 2.5);
    // A cubic through the point, leaving it along `across`.
    const auto cubic = makeNURBS(3, {0.0, 0.0, 0.0, 0.0, 1.0},
                                 {at - across * 3.0, at - across * 1.0 + C3Point(unit(rng), unit(rng), 0.0),
                                  at + across * 1.0 - C3Point(unit(rng), unit(rng), 0.0), at + across * 3.0},
                                 {});
    for (const CCurve* other : {static_cast<const CCurve*>(&line), static_cast<const CCurve*>(&arc),
                                static_cast<const CCurve*>(cubic.get())}) {
      SCOPED_TRACE("case " + std::to_string(k) + ", other of type " + std::to_string(other->typeCode()));
      missed += missedOnRay(*curve, *other, origin, speed, &checked);
    }
  }
  EXPECT_EQ(missed, 0);
  EXPECT_GT(checked, 150);
}
