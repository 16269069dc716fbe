// Crossings of two NURBS curves (Bezier subdivision) against an independent computation: both curves
// sampled densely, the crossings of their fine polylines refined by Newton steps written here, on seeded
// random pairs of every degree, rational and polynomial, and on closed curves taken across their seam.
// Also open curves taken past their end knots, the Bezier spans against the curve (past the end knots too),
// crossings at knots at angles down to near-parallel, and end points on the other curve at the edge of the tolerance.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "curves/CBezierSpans.h"
#include "curves/CControlPoints.h"
#include "curves/CGeoConstants.h"
#include "curves/CGeoIntersect.h"
#include "curves/CGeoStatus.h"
#include "curves/CKnots.h"
#include "curves/CNURBS.h"
#include "curves/CRealArray.h"
#include "tests/curves/CurveTestSupport.h"

namespace {

constexpr int kSamples = 500;
constexpr double kTolerance = 1e-9;

using curvetest::randomCurve;

struct Crossing {
  double s;
  double t;
  double sine;  // of the angle between the tangents
};

using curvetest::cross2;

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
    if (x->s < c1.startParam() || x->s > c1.endParam() || x->t < c2.startParam() || x->t > c2.endParam()) return false;
    if (std::fabs(ds) < 1e-15 && std::fabs(dt) < 1e-15) return true;
  }
  C3Point p1;
  C3Point p2;
  c1.evaluatePoint(x->s, &p1);
  c2.evaluatePoint(x->t, &p2);
  return C3Point::distance(p1, p2) < 1e-10;
}

// The curve's point at fraction f of its interval.
double at(const CNURBS& c, double f) { return c.startParam() + (c.endParam() - c.startParam()) * f; }

std::vector<C3Point> polyline(const CNURBS& c) {
  std::vector<C3Point> points(kSamples + 1);
  for (int i = 0; i <= kSamples; ++i)
    EXPECT_EQ(c.evaluatePoint(at(c, static_cast<double>(i) / kSamples), &points[i]), kGeoOk);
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
      Crossing x{at(c1, (i + u) / kSamples), at(c2, (j + v) / kSamples), 0.0};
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

namespace {

// ---- Closed curves, curves past their end knots, spans. ----

// A closed curve of degree 2 to 4, periodic knots at uneven steps, rational on half.
std::unique_ptr<CNURBS> randomClosedCurve(std::mt19937_64& rng) {
  std::uniform_real_distribution<double> coord(-10.0, 10.0);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  const int degree = std::uniform_int_distribution<int>(2, 4)(rng);
  const int n = degree + 2 + std::uniform_int_distribution<int>(0, 3)(rng);
  const bool rational = unit(rng) < 0.5;
  auto* k = new CKnots(degree, n, nullptr);
  double knot = unit(rng);
  for (int i = 0; i <= n; ++i) {
    k->setAt(i, knot);  // index n sets the period
    knot += 0.5 + unit(rng);
  }
  auto* p = new CControlPoints(n, nullptr);
  CRealArray* w = rational ? new CRealArray(n, nullptr) : nullptr;
  for (int i = 0; i < n; ++i) {
    const double wi = rational ? 0.3 + 2.7 * unit(rng) : 1.0;
    p->setAt(i, C3Point(coord(rng), coord(rng), 0.0) * wi);
    if (w != nullptr) w->setAt(i, wi);
  }
  int32_t status = 0;
  auto curve = std::make_unique<CNURBS>(k, p, w, &status);
  EXPECT_EQ(status, kGeoOk);
  EXPECT_NE(curve->period(), 0.0);
  return curve;
}

// Closed curves taken across their seam (and a period later), with `pastKnots` every third an open one
// taken past both end knots.
std::vector<std::unique_ptr<CNURBS>> unusualIntervals(std::mt19937_64& rng, int count, bool pastKnots) {
  std::vector<std::unique_ptr<CNURBS>> curves;
  for (int i = 0; i < count; ++i) {
    if (pastKnots && i % 3 == 2) {
      auto open = randomCurve(rng);
      EXPECT_EQ(open->setInterval(-0.15, 1.2), kGeoOk);
      curves.push_back(std::move(open));
      continue;
    }
    auto closed = randomClosedCurve(rng);
    const double k0 = closed->knots()->knotAt(0);
    const double period = closed->period();
    const double from = k0 + (i % 3 == 0 ? 0.6 : 1.3) * period;
    EXPECT_EQ(closed->setInterval(from, from + 0.85 * period), kGeoOk);
    curves.push_back(std::move(closed));
  }
  return curves;
}

// The rational Bezier span at fraction u (de Casteljau on the homogeneous points).
C3Point spanPoint(const CBezierSpan& span, double u) {
  double work[CKnots::kMaxDegree + 1][4];
  for (int i = 0; i <= span.degree; ++i) std::copy(span.points[i], span.points[i] + 4, work[i]);
  for (int r = 1; r <= span.degree; ++r) {
    for (int i = 0; i + r <= span.degree; ++i) {
      for (int k = 0; k < 4; ++k) work[i][k] = (1.0 - u) * work[i][k] + u * work[i + 1][k];
    }
  }
  return C3Point(work[0][0] / work[0][3], work[0][1] / work[0][3], work[0][2] / work[0][3]);
}

// The distinct knots strictly inside the curve's interval, through every period it covers.
int innerKnots(const CNURBS& c) {
  const CKnots& k = *c.knots();
  std::vector<double> values;
  const double period = c.period() != 0.0 ? c.period() : 0.0;
  // An open curve follows its end spans' polynomials past its end knots: those are no breaks.
  const double low = period == 0.0 ? k.knotAt(0) : -kGeoInfinity;
  const double high = period == 0.0 ? k.knotAt(k.count()) : kGeoInfinity;
  for (int shift = -2; shift <= 2; ++shift) {
    if (period == 0.0 && shift != 0) continue;
    for (int i = 0; i < k.count(); ++i) {
      const double v = k[i] + shift * period;
      if (v > std::max(c.startParam(), low) && v < std::min(c.endParam(), high)) values.push_back(v);
    }
  }
  std::sort(values.begin(), values.end());
  return static_cast<int>(std::unique(values.begin(), values.end()) - values.begin());
}

// Parameters of one curve agree, for a closed curve up to whole periods.
bool sameParam(const CNURBS& c, double a, double b) {
  const double d = c.period() != 0.0 ? std::remainder(a - b, c.period()) : a - b;
  return std::fabs(d) < 1e-7;
}

// How many clean crossings of the reference the answers miss (each answer checked to be a meeting
// point first).
int missedCrossings(const CNURBS& c1, const CNURBS& c2, const CRealArray& on1, const CRealArray& on2, int* checked) {
  EXPECT_EQ(on1.count(), on2.count());
  for (int32_t i = 0; i < on1.count(); ++i) {
    C3Point p1;
    C3Point p2;
    EXPECT_EQ(c1.evaluatePoint(on1[i], &p1), kGeoOk);
    EXPECT_EQ(c2.evaluatePoint(on2[i], &p2), kGeoOk);
    EXPECT_LE(C3Point::distance(p1, p2), kTolerance);
  }
  int missed = 0;
  for (const Crossing& x : referenceCrossings(c1, c2)) {
    if (std::fabs(x.sine) < 1e-3) continue;
    ++*checked;
    bool found = false;
    for (int32_t i = 0; i < on1.count() && !found; ++i)
      found = sameParam(c1, on1[i], x.s) && sameParam(c2, on2[i], x.t);
    if (!found && ++missed <= 3)
      ADD_FAILURE() << "crossing at " << x.s << ", " << x.t << " (sine " << x.sine << ") missed";
  }
  return missed;
}

}  // namespace

// The spans run end to end over the curve's interval, one per knot interval it meets, and trace the
// curve itself; the control points' box holds the curve, except past the end knots, where it is refused.
TEST(NURBSPair, BezierSpansTraceTheCurve) {
  std::mt19937_64 rng(11);
  std::vector<std::unique_ptr<CNURBS>> curves = unusualIntervals(rng, 30, true);
  for (int i = 0; i < 10; ++i) curves.push_back(randomCurve(rng));
  for (size_t n = 0; n < curves.size(); ++n) {
    SCOPED_TRACE("curve " + std::to_string(n));
    const CNURBS& c = *curves[n];
    const bool pastKnots = c.period() == 0.0 && c.startParam() < 0.0;
    std::vector<CBezierSpan> spans;
    if (!bezierSpans(c, &spans)) {
      // Past the end knots the weights of a rational span may turn negative: it is refused.
      EXPECT_TRUE(pastKnots && c.isRational() != 0);
      continue;
    }
    ASSERT_EQ(static_cast<int>(spans.size()), innerKnots(c) + 1);
    EXPECT_EQ(spans.front().from, c.startParam());
    EXPECT_EQ(spans.back().to, c.endParam());
    for (size_t i = 0; i < spans.size(); ++i) {
      if (i > 0) {
        EXPECT_EQ(spans[i].from, spans[i - 1].to);
      }
      for (double u : {0.0, 0.2, 0.5, 0.8, 1.0}) {
        C3Point expected;
        ASSERT_EQ(c.evaluatePoint(spans[i].from + (spans[i].to - spans[i].from) * u, &expected), kGeoOk);
        EXPECT_LT(C3Point::distance(spanPoint(spans[i], u), expected), 1e-10) << "span " << i << " at " << u;
      }
    }
    C3Point low;
    C3Point high;
    const bool boxed = controlPointBox(c, &low, &high);
    EXPECT_EQ(boxed, !pastKnots);
    if (!boxed) continue;
    for (const C3Point& p : polyline(c)) {
      EXPECT_TRUE(p.x >= low.x - 1e-12 && p.x <= high.x + 1e-12 && p.y >= low.y - 1e-12 && p.y <= high.y + 1e-12);
    }
  }
}

// Closed curves across their seam cross random curves and each other where the refined polylines do.
// (Open curves past their end knots are left out: crossings on their extensions can be missed.)
TEST(NURBSPair, ClosedCurvesCrossWhereThePolylinesDo) {
  std::mt19937_64 rng(29);
  const std::vector<std::unique_ptr<CNURBS>> curves = unusualIntervals(rng, 36, false);
  int checked = 0;
  int missed = 0;
  for (size_t n = 0; n < curves.size(); ++n) {
    const auto other = n % 2 == 0 ? randomCurve(rng) : nullptr;
    const CNURBS& c1 = *curves[n];
    const CNURBS& c2 = other ? *other : *curves[n - 1];
    CRealArray on1;
    CRealArray on2;
    ASSERT_EQ(intersectCurves(c1, c2, &on1, &on2, kTolerance), kGeoOk);
    const int lost = missedCrossings(c1, c2, on1, on2, &checked);
    EXPECT_EQ(lost, 0) << "pair " << n;
    missed += lost;
  }
  EXPECT_EQ(missed, 0);
  EXPECT_GT(checked, 100);
}

// Open curves taken past both end knots (rational ones too, whose weight may change sign there) cross
// random curves and the curves beside them where the refined polylines do.
TEST(NURBSPair, CurvesPastTheirEndKnotsCrossWhereThePolylinesDo) {
  std::mt19937_64 rng(31);
  int checked = 0;
  int missed = 0;
  int onExtensions = 0;
  std::unique_ptr<CNURBS> previous;
  for (int n = 0; n < 150; ++n) {
    auto open = randomCurve(rng);
    ASSERT_EQ(open->setInterval(-0.25, 1.3), kGeoOk);
    const auto other = n % 2 == 0 || !previous ? randomCurve(rng) : nullptr;
    const CNURBS& c2 = other ? *other : *previous;
    CRealArray on1;
    CRealArray on2;
    ASSERT_EQ(intersectCurves(*open, c2, &on1, &on2, kTolerance), kGeoOk);
    const int lost = missedCrossings(*open, c2, on1, on2, &checked);
    EXPECT_EQ(lost, 0) << "pair " << n;
    missed += lost;
    for (int32_t i = 0; i < on1.count(); ++i) onExtensions += on1[i] < 0.0 || on1[i] > 1.0 ? 1 : 0;
    previous = std::move(open);
  }
  EXPECT_EQ(missed, 0);
  EXPECT_GT(checked, 100);
  EXPECT_GT(onExtensions, 10);  // the extensions take part
}

// A straight cubic through the point at a knot of a random curve, its own middle knot there, at angles
// from square to near-parallel: that crossing is found once, where both joins meet.
TEST(NURBSPair, CrossingsAtKnotsAtEveryAngle) {
  std::mt19937_64 rng(53);
  int tried = 0;
  while (tried < 40) {
    const auto curve = randomCurve(rng);
    const CKnots& k = *curve->knots();
    for (int i = curve->degree() + 1; i < k.count(); ++i) {
      if (!(k[i] > k[i - 1])) continue;
      C3Point d[2];
      ASSERT_EQ(curve->evaluateDerivatives(k[i], 1, d), kGeoOk);
      if (d[1].length() < 1e-3) continue;
      const double heading = std::atan2(d[1].y, d[1].x);
      for (double degrees : {90.0, 20.0, 3.0, 1.0}) {
        const double angle = heading + degrees * 3.14159265358979323846 / 180.0;
        const C3Point step(std::cos(angle), std::sin(angle), 0.0);
        auto* knots = new CKnots(3, 5, nullptr);
        for (int j = 0; j < 4; ++j) knots->setAt(j, 0.0);
        knots->setAt(4, 0.5);
        knots->setAt(5, 1.0);
        auto* points = new CControlPoints(5, nullptr);
        // Bezier points of the two halves evenly spaced: the parameter runs at constant speed.
        const double offsets[5] = {-3.0, -2.0, 0.0, 2.0, 3.0};
        for (int j = 0; j < 5; ++j) points->setAt(j, d[0] + step * offsets[j]);
        int32_t status = 0;
        const CNURBS line(knots, points, nullptr, &status);
        ASSERT_EQ(status, kGeoOk);
        C3Point middle;
        ASSERT_EQ(line.evaluatePoint(0.5, &middle), kGeoOk);
        ASSERT_LT(C3Point::distance(middle, d[0]), 1e-12);
        for (bool swap : {false, true}) {
          CRealArray onCurve;
          CRealArray onLine;
          ASSERT_EQ(swap ? intersectCurves(line, *curve, &onLine, &onCurve, kTolerance)
                         : intersectCurves(*curve, line, &onCurve, &onLine, kTolerance),
                    kGeoOk);
          int atJoin = 0;
          for (int32_t j = 0; j < onCurve.count(); ++j) {
            C3Point p;
            C3Point q;
            ASSERT_EQ(curve->evaluatePoint(onCurve[j], &p), kGeoOk);
            ASSERT_EQ(line.evaluatePoint(onLine[j], &q), kGeoOk);
            EXPECT_LE(C3Point::distance(p, q), kTolerance);
            if (std::fabs(onCurve[j] - k[i]) < 1e-6 && std::fabs(onLine[j] - 0.5) < 1e-6) ++atJoin;
          }
          EXPECT_EQ(atJoin, 1) << "knot " << k[i] << " at " << degrees << " degrees" << (swap ? ", swapped" : "");
        }
      }
      ++tried;
    }
  }
}

// An end point of one curve at a distance from the other that is known by construction: on the curve, at
// half the tolerance (both count as contacts) and at twice it (none), the control boxes then only as far
// apart; at the other curve's middle and at its end, in both orders, from either end of the curve.
TEST(NURBSPair, EndPointsAtTheEdgeOfTheTolerance) {
  constexpr double kTol = 1e-6;
  auto* knots = new CKnots(1, 2, nullptr);
  knots->setAt(0, 0.0);
  knots->setAt(1, 0.0);
  knots->setAt(2, 1.0);
  auto* ends = new CControlPoints(2, nullptr);
  ends->setAt(0, C3Point(0.0, 0.0, 0.0));
  ends->setAt(1, C3Point(10.0, 0.0, 0.0));
  int32_t status = 0;
  const CNURBS base(knots, ends, nullptr, &status);  // y = 0, x from 0 to 10, box of height 0
  ASSERT_EQ(status, kGeoOk);
  struct Case {
    double x;
    double gap;
    int expected;
  };
  for (const Case& c : {Case{5.0, 0.0, 1}, Case{5.0, 0.5 * kTol, 1}, Case{5.0, 2.0 * kTol, 0}, Case{10.0, 0.0, 1},
                        Case{10.0, 0.5 * kTol, 1}, Case{10.0, 2.0 * kTol, 0}}) {
    for (bool reversed : {false, true}) {
      const C3Point start(c.x, c.gap, 0.0);
      const C3Point path[4] = {start, start + C3Point(1.0, 2.0, 0.0), start + C3Point(-1.0, 4.0, 0.0),
                               start + C3Point(0.5, 6.0, 0.0)};
      auto* k = new CKnots(3, 4, nullptr);
      for (int j = 0; j < 4; ++j) k->setAt(j, 0.0);
      k->setAt(4, 1.0);
      auto* p = new CControlPoints(4, nullptr);
      for (int j = 0; j < 4; ++j) p->setAt(j, path[reversed ? 3 - j : j]);
      const CNURBS rising(k, p, nullptr, &status);
      ASSERT_EQ(status, kGeoOk);
      for (bool swap : {false, true}) {
        SCOPED_TRACE("x " + std::to_string(c.x) + ", gap " + std::to_string(c.gap) + (reversed ? ", reversed" : "") +
                     (swap ? ", swapped" : ""));
        CRealArray onBase;
        CRealArray onRising;
        ASSERT_EQ(swap ? intersectCurves(rising, base, &onRising, &onBase, kTol)
                       : intersectCurves(base, rising, &onBase, &onRising, kTol),
                  kGeoOk);
        ASSERT_EQ(onBase.count(), c.expected);
        if (c.expected == 0) continue;
        // Within the tolerance of the end point, on both curves.
        C3Point onB;
        C3Point onR;
        ASSERT_EQ(base.evaluatePoint(onBase[0], &onB), kGeoOk);
        ASSERT_EQ(rising.evaluatePoint(onRising[0], &onR), kGeoOk);
        EXPECT_LE(C3Point::distance(onB, C3Point(c.x, 0.0, 0.0)), kTol);
        EXPECT_LE(C3Point::distance(onR, start), 2.0 * kTol);
      }
    }
  }
}
