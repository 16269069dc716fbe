// Crossings of two NURBS curves (Bezier subdivision) against an independent computation: both curves
// sampled densely, the crossings of their fine polylines refined by Newton steps written here, on seeded
// random pairs of every degree, rational and polynomial.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "curves/CControlPoints.h"
#include "curves/CGeoIntersect.h"
#include "curves/CGeoStatus.h"
#include "curves/CKnots.h"
#include "curves/CNURBS.h"
#include "curves/CRealArray.h"

namespace {

constexpr int kSamples = 500;
constexpr double kTolerance = 1e-9;

// Degree 1 to 5, up to seven spans, control points in [-10, 10]², weights from 0.3 to 3 on half.
std::unique_ptr<CNURBS> randomCurve(std::mt19937_64& rng) {
  std::uniform_real_distribution<double> coord(-10.0, 10.0);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  const int degree = std::uniform_int_distribution<int>(1, 5)(rng);
  const int n = degree + 1 + std::uniform_int_distribution<int>(0, 6)(rng);
  const bool rational = unit(rng) < 0.5;
  std::vector<double> knots(static_cast<size_t>(degree + 1), 0.0);
  std::vector<double> inner;
  for (int i = 0; i < n - degree - 1; ++i) inner.push_back(0.05 + 0.9 * unit(rng));
  std::sort(inner.begin(), inner.end());
  knots.insert(knots.end(), inner.begin(), inner.end());
  knots.insert(knots.end(), static_cast<size_t>(degree + 1), 1.0);
  auto* k = new CKnots(degree, n, nullptr);
  for (int i = 0; i < n; ++i) k->setAt(i, knots[static_cast<size_t>(i)]);
  k->setAt(n, knots.back());
  auto* p = new CControlPoints(n, nullptr);
  CRealArray* w = rational ? new CRealArray(n, nullptr) : nullptr;
  for (int i = 0; i < n; ++i) {
    const double wi = rational ? std::exp(std::log(0.3) + unit(rng) * std::log(10.0)) : 1.0;
    p->setAt(i, C3Point(coord(rng), coord(rng), 0.0) * wi);
    if (w != nullptr) w->setAt(i, wi);
  }
  int32_t status = 0;
  auto curve = std::make_unique<CNURBS>(k, p, w, &status);
  EXPECT_EQ(status, kGeoOk);
  return curve;
}

struct Crossing {
  double s;
  double t;
  double sine;  // of the angle between the tangents
};

double cross2(const C3Point& a, const C3Point& b) { return a.x * b.y - a.y * b.x; }

// Newton steps on C1(s) - C2(t) = 0 in the plane from a polyline crossing; false when they leave the
// curves or do not settle.
bool refine(const CNURBS& c1, const CNURBS& c2, Crossing* x) {
  for (int i = 0; i < 50; ++i) {
    C3Point d1[3];
    C3Point d2[3];
    if (c1.evaluateDerivatives(x->s, 1, d1) != kGeoOk || c2.evaluateDerivatives(x->t, 1, d2) != kGeoOk) return false;
    const C3Point r = d1[0] - d2[0];
    const double det = cross2(d1[1], d2[1]);  // of [d1 | -d2]
    if (det == 0.0) return false;
    const double ds = -cross2(r, d2[1]) / det;
    const double dt = cross2(d1[1], r) / det;
    x->s += ds;
    x->t += dt;
    x->sine = det / (d1[1].length() * d2[1].length());
    if (x->s < 0.0 || x->s > 1.0 || x->t < 0.0 || x->t > 1.0) return false;
    if (std::fabs(ds) < 1e-15 && std::fabs(dt) < 1e-15) return true;
  }
  C3Point p1;
  C3Point p2;
  c1.evaluatePoint(x->s, &p1);
  c2.evaluatePoint(x->t, &p2);
  return C3Point::distance(p1, p2) < 1e-10;
}

std::vector<C3Point> polyline(const CNURBS& c) {
  std::vector<C3Point> points(kSamples + 1);
  for (int i = 0; i <= kSamples; ++i) EXPECT_EQ(c.evaluatePoint(static_cast<double>(i) / kSamples, &points[i]), kGeoOk);
  return points;
}

// Every crossing of the two polylines, refined on the curves, without repeats.
std::vector<Crossing> referenceCrossings(const CNURBS& c1, const CNURBS& c2) {
  const std::vector<C3Point> a = polyline(c1);
  const std::vector<C3Point> b = polyline(c2);
  std::vector<Crossing> found;
  for (int i = 0; i < kSamples; ++i) {
    const C3Point da = a[i + 1] - a[i];
    for (int j = 0; j < kSamples; ++j) {
      const C3Point db = b[j + 1] - b[j];
      const double det = cross2(da, db);
      if (det == 0.0) continue;
      const C3Point r = b[j] - a[i];
      const double u = cross2(r, db) / det;
      const double v = cross2(r, da) / det;
      if (u < 0.0 || u > 1.0 || v < 0.0 || v > 1.0) continue;
      Crossing x{(i + u) / kSamples, (j + v) / kSamples, 0.0};
      if (!refine(c1, c2, &x)) continue;
      const bool known = std::any_of(found.begin(), found.end(), [&](const Crossing& y) {
        return std::fabs(y.s - x.s) < 1e-7 && std::fabs(y.t - x.t) < 1e-7;
      });
      if (!known) found.push_back(x);
    }
  }
  return found;
}

TEST(NURBSPair, CrossingsAgreeWithRefinedPolylines) {
  std::mt19937_64 rng(84);
  int checked = 0;
  int failures = 0;
  for (int k = 0; k < 100; ++k) {
    const auto c1 = randomCurve(rng);
    const auto c2 = randomCurve(rng);
    CRealArray on1;
    CRealArray on2;
    ASSERT_EQ(intersectCurves(*c1, *c2, &on1, &on2, kTolerance), kGeoOk);
    ASSERT_EQ(on1.count(), on2.count());
    // Each answer is a meeting point of the two curves.
    for (int32_t i = 0; i < on1.count(); ++i) {
      C3Point p1;
      C3Point p2;
      ASSERT_EQ(c1->evaluatePoint(on1[i], &p1), kGeoOk);
      ASSERT_EQ(c2->evaluatePoint(on2[i], &p2), kGeoOk);
      EXPECT_LE(C3Point::distance(p1, p2), kTolerance) << "pair " << k;
    }
    // Each clean crossing of the reference is among the answers.
    for (const Crossing& x : referenceCrossings(*c1, *c2)) {
      if (std::fabs(x.sine) < 1e-3) continue;  // near touches: the polylines decide them by chance
      ++checked;
      bool found = false;
      for (int32_t i = 0; i < on1.count() && !found; ++i) {
        found = std::fabs(on1[i] - x.s) < 1e-7 && std::fabs(on2[i] - x.t) < 1e-7;
      }
      if (!found && ++failures <= 5)
        ADD_FAILURE() << "pair " << k << ": crossing at " << x.s << ", " << x.t << " missed";
    }
    // The same crossings with the curves exchanged.
    CRealArray back1;
    CRealArray back2;
    ASSERT_EQ(intersectCurves(*c2, *c1, &back2, &back1, kTolerance), kGeoOk);
    EXPECT_EQ(back1.count(), on1.count()) << "pair " << k;
  }
  EXPECT_EQ(failures, 0);
  EXPECT_GT(checked, 300);  // the random pairs cross often enough for the comparison to mean something
}

// Two copies of one curve overlap everywhere: the search ends (bounded halving) without reporting the
// overlap as crossings at every piece.
TEST(NURBSPair, OverlappingCurvesEndBounded) {
  std::mt19937_64 rng(7);
  const auto c1 = randomCurve(rng);
  int32_t status = 0;
  const CNURBS copy(*c1, &status);
  ASSERT_EQ(status, kGeoOk);
  CRealArray on1;
  CRealArray on2;
  intersectCurves(*c1, copy, &on1, &on2, kTolerance);
  EXPECT_LE(on1.count(), 64);
}

}  // namespace
