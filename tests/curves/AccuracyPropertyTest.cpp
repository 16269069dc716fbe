// Seeded property tests of the curve library against computations written here: closest points on
// random NURBS and on flat elliptical arcs against dense sampling refined by golden sections, and lengths
// against the closed form of the full ellipse and a composite Gauss rule of higher resolution.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "curves/CControlPoints.h"
#include "curves/CEllipArc.h"
#include "curves/CGeoStatus.h"
#include "curves/CKnots.h"
#include "curves/CNURBS.h"
#include "curves/CRealArray.h"
#include "curves/CSpeed.h"

#include "tests/curves/CurveTestSupport.h"

namespace {

using curvetest::kPi;

// ---- Random curves. ----

struct Spline {
  int degree = 1;
  std::vector<C3Point> points;
  std::vector<double> weights;  // empty: polynomial
  std::vector<double> knots;    // the full clamped vector, n + degree + 1 values on [0, 1]
};

std::unique_ptr<CNURBS> build(const Spline& s) {
  const int32_t n = static_cast<int32_t>(s.points.size());
  auto* k = new CKnots(s.degree, n, nullptr);
  for (int32_t i = 0; i < n; ++i) k->setAt(i, s.knots[static_cast<size_t>(i)]);
  k->setAt(n, s.knots.back());
  auto* p = new CControlPoints(n, nullptr);
  CRealArray* w = s.weights.empty() ? nullptr : new CRealArray(n, nullptr);
  for (int32_t i = 0; i < n; ++i) {
    const double wi = s.weights.empty() ? 1.0 : s.weights[static_cast<size_t>(i)];
    p->setAt(i, s.points[static_cast<size_t>(i)] * wi);
    if (w != nullptr) w->setAt(i, wi);
  }
  int32_t status = 0;
  auto curve = std::make_unique<CNURBS>(k, p, w, &status);
  EXPECT_EQ(status, kGeoOk);
  return curve;
}

// Degree 1 to 5 (quartic Beziers among them), 2 to 7 spans, control points in [-10, 10]², weights from
// 0.2 to 5 on half of the curves.
Spline randomSpline(std::mt19937_64& rng) {
  std::uniform_real_distribution<double> coord(-10.0, 10.0);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  Spline s;
  s.degree = std::uniform_int_distribution<int>(1, 5)(rng);
  const int n = s.degree + 1 + std::uniform_int_distribution<int>(0, 6)(rng);
  for (int i = 0; i < n; ++i) s.points.emplace_back(coord(rng), coord(rng), 0.0);
  if (unit(rng) < 0.5) {
    for (int i = 0; i < n; ++i) s.weights.push_back(std::exp(std::log(0.2) + unit(rng) * std::log(25.0)));
  }
  std::vector<double> inner;
  for (int i = 0; i < n - s.degree - 1; ++i) inner.push_back(0.05 + 0.9 * unit(rng));
  std::sort(inner.begin(), inner.end());
  s.knots.assign(static_cast<size_t>(s.degree + 1), 0.0);
  s.knots.insert(s.knots.end(), inner.begin(), inner.end());
  s.knots.insert(s.knots.end(), static_cast<size_t>(s.degree + 1), 1.0);
  return s;
}

// An elliptical arc (semi-axes a, b, turned by `rotation`, from angle `from` over `sweep`) as rational
// quadratic pieces of at most a quarter turn: exact, by the affine image of the circular pieces.
Spline ellipticalSpline(double a, double b, double rotation, const C3Point& centre, double from, double sweep) {
  Spline s;
  s.degree = 2;
  const int m = static_cast<int>(std::ceil(std::fabs(sweep) / (kPi / 2) - 1e-9));
  const double step = sweep / m;
  const double c = std::cos(rotation);
  const double sn = std::sin(rotation);
  auto map = [&](double x, double y) {
    return C3Point(centre.x + c * a * x - sn * b * y, centre.y + sn * a * x + c * b * y, 0.0);
  };
  const double half = std::cos(step / 2);
  for (int k = 0; k < m; ++k) {
    const double t0 = from + k * step;
    const double mid = t0 + step / 2;
    if (k == 0) {
      s.points.push_back(map(std::cos(t0), std::sin(t0)));
      s.weights.push_back(1.0);
    }
    s.points.push_back(map(std::cos(mid) / half, std::sin(mid) / half));
    s.weights.push_back(half);
    s.points.push_back(map(std::cos(t0 + step), std::sin(t0 + step)));
    s.weights.push_back(1.0);
  }
  s.knots = {0, 0, 0};
  for (int k = 1; k < m; ++k) {
    s.knots.push_back(static_cast<double>(k) / m);
    s.knots.push_back(static_cast<double>(k) / m);
  }
  s.knots.insert(s.knots.end(), {1, 1, 1});
  return s;
}

std::vector<double> spansOf(const Spline& s) {
  std::vector<double> cuts(s.knots.begin(), s.knots.end());
  cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
  return cuts;
}

// ---- Closest points by dense sampling. ----

double distanceAt(const CCurve& curve, const C3Point& q, double t) {
  C3Point p;
  EXPECT_EQ(curve.evaluatePoint(t, &p), kGeoOk);
  return C3Point::distance(p, q);
}

// The nearest distance: `perSpan` samples in every knot span, then a golden-section search between
// the neighbours of every sample that is nearer than both of its neighbours.
double sampledNearest(const CCurve& curve, const std::vector<double>& cuts, const C3Point& q, int perSpan) {
  std::vector<double> ts;
  for (size_t i = 0; i + 1 < cuts.size(); ++i) {
    for (int j = 0; j < perSpan; ++j) ts.push_back(cuts[i] + (cuts[i + 1] - cuts[i]) * j / perSpan);
  }
  ts.push_back(cuts.back());
  std::vector<double> ds;
  ds.reserve(ts.size());
  for (double t : ts) ds.push_back(distanceAt(curve, q, t));
  double best = *std::min_element(ds.begin(), ds.end());
  const double golden = (std::sqrt(5.0) - 1.0) / 2.0;
  for (size_t i = 1; i + 1 < ts.size(); ++i) {
    if (!(ds[i] <= ds[i - 1] && ds[i] <= ds[i + 1])) continue;
    double lo = ts[i - 1];
    double hi = ts[i + 1];
    double x1 = hi - golden * (hi - lo);
    double x2 = lo + golden * (hi - lo);
    double f1 = distanceAt(curve, q, x1);
    double f2 = distanceAt(curve, q, x2);
    for (int k = 0; k < 40; ++k) {
      if (f1 < f2) {
        hi = x2;
        x2 = x1;
        f2 = f1;
        x1 = hi - golden * (hi - lo);
        f1 = distanceAt(curve, q, x1);
      } else {
        lo = x1;
        x1 = x2;
        f1 = f2;
        x2 = lo + golden * (hi - lo);
        f2 = distanceAt(curve, q, x2);
      }
    }
    best = std::min({best, f1, f2});
  }
  return best;
}

// The library's answer is a point of the curve at its parameter, at the distance it reports, and no
// farther than the sampled nearest distance.
void expectGlobalClosest(const CCurve& curve, const C3Point& q, double sampled, double scale, int* failures) {
  C3Point closest;
  double t = 0.0;
  double d = 0.0;
  ASSERT_EQ(curve.closestPointWithEnds(q, &closest, &t, &d, 0), kGeoOk);
  const double tol = 1e-9 * scale;
  const bool consistent = std::fabs(C3Point::distance(closest, q) - d) <= tol && distanceAt(curve, closest, t) <= tol;
  if (!consistent || d > sampled + tol) {
    if (++*failures <= 5) {
      ADD_FAILURE() << "query (" << q.x << ", " << q.y << "): distance " << d << " at " << t << ", sampled " << sampled;
    }
  }
}

TEST(AccuracyProperty, NURBSClosestPointIsGlobal) {
  std::mt19937_64 rng(20261217);
  std::uniform_real_distribution<double> coord(-14.0, 14.0);
  int failures = 0;
  for (int k = 0; k < 1000; ++k) {
    const Spline s = randomSpline(rng);
    const auto curve = build(s);
    const std::vector<double> cuts = spansOf(s);
    for (int j = 0; j < 2; ++j) {
      const C3Point q(coord(rng), coord(rng), 0.0);
      expectGlobalClosest(*curve, q, sampledNearest(*curve, cuts, q, 32), 10.0, &failures);
    }
  }
  EXPECT_EQ(failures, 0);
}

// Arcs of ellipses with axis ratios of 1:20 to 1:40, as NURBS and as elliptical arcs, asked about points
// inside the ellipse and near its long sides, where an end is a close but wrong answer.
TEST(AccuracyProperty, FlatEllipticalArcClosestPointIsGlobal) {
  std::mt19937_64 rng(4511);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  int failures = 0;
  for (int k = 0; k < 1000; ++k) {
    const double a = 1.0 + 9.0 * unit(rng);
    const double b = a / (20.0 + 20.0 * unit(rng));
    const double rotation = 2 * kPi * unit(rng);
    const C3Point centre(10 * unit(rng) - 5, 10 * unit(rng) - 5, 0.0);
    const double from = 2 * kPi * unit(rng);
    const double sweep = 0.5 + (2 * kPi - 0.5) * unit(rng);
    const Spline s = ellipticalSpline(a, b, rotation, centre, from, sweep);
    const auto nurbs = build(s);
    const CEllipArc arc(centre, C3Point(a * std::cos(rotation), a * std::sin(rotation), 0.0),
                        C3Point(-b * std::sin(rotation), b * std::cos(rotation), 0.0), from, from + sweep);
    // A point of the ellipse's plane within a few minor radii of the arc.
    const double angle = from + sweep * unit(rng);
    const double x = a * (1.0 - 0.3 * unit(rng)) * std::cos(angle);
    const double y = b * (3.0 * unit(rng) - 1.5) * std::sin(angle) + b * (unit(rng) - 0.5);
    const C3Point q(centre.x + std::cos(rotation) * x - std::sin(rotation) * y,
                    centre.y + std::sin(rotation) * x + std::cos(rotation) * y, 0.0);
    expectGlobalClosest(*nurbs, q, sampledNearest(*nurbs, spansOf(s), q, 64), a, &failures);
    expectGlobalClosest(arc, q, sampledNearest(arc, {from, from + sweep}, q, 256), a, &failures);
  }
  EXPECT_EQ(failures, 0);
}

// Arcs given by skewed conjugate axes (not the semi-axes), over up to two turns and far from angle 0,
// asked about the points where the nearest point is hardest to tell: the centre, points on either
// axis (inside and outside the evolute), near the arc's ends and off its plane.
TEST(AccuracyProperty, ConjugateAxisArcClosestPointIsGlobal) {
  std::mt19937_64 rng(8406);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  int failures = 0;
  for (int k = 0; k < 600; ++k) {
    const double a = 0.5 + 10.0 * unit(rng);
    const double b = a * (0.02 + 0.95 * unit(rng));
    const double rotation = 2 * kPi * unit(rng);
    const double skew = 1.2 * unit(rng) - 0.6;  // the conjugate pair of the same ellipse at angle skew
    const C3Point major(a * std::cos(rotation), a * std::sin(rotation), 0.0);
    const C3Point minor(-b * std::sin(rotation), b * std::cos(rotation), 0.0);
    const C3Point u = major * std::cos(skew) + minor * std::sin(skew);
    const C3Point v = minor * std::cos(skew) - major * std::sin(skew);
    const C3Point centre(4 * unit(rng) - 2, 4 * unit(rng) - 2, 0.0);
    const double from = 40.0 * unit(rng) - 20.0;
    const double sweep = 0.05 + 4 * kPi * unit(rng);
    const CEllipArc arc(centre, u, v, from, from + sweep);
    const double height = unit(rng) < 0.2 ? 3.0 * unit(rng) : 0.0;
    const double along = 2.5 * unit(rng) - 1.25;
    const double inside = 0.9 * (a * a - b * b) / a * (2 * unit(rng) - 1);
    const C3Point onMajor = major * (along * (unit(rng) < 0.5 ? 1.0 : inside / a));
    const C3Point onMinor = minor * along;
    C3Point nearEnd;
    ASSERT_EQ(arc.evaluatePoint(from + sweep, &nearEnd), kGeoOk);
    const C3Point queries[] = {centre, centre + onMajor, centre + onMinor,
                               nearEnd + C3Point(0.01 * unit(rng), 0.01 * unit(rng), 0.0),
                               centre + major * (unit(rng) - 0.5) + minor * (3 * unit(rng) - 1.5)};
    const std::vector<double> cuts = {from, from + sweep};
    for (C3Point q : queries) {
      q.z = height;
      expectGlobalClosest(arc, q, sampledNearest(arc, cuts, q, 512), a, &failures);
    }
  }
  EXPECT_EQ(failures, 0);
}

// ---- Lengths. ----

// Speed integrated by the 5-point Gauss rule on [a, b].
double gauss5(const CCurve& curve, double a, double b) {
  static const double x[5] = {0.0, 0.5384693101056831, -0.5384693101056831, 0.9061798459386640, -0.9061798459386640};
  static const double w[5] = {0.5688888888888889, 0.4786286704993665, 0.4786286704993665, 0.2369268850561891,
                              0.2369268850561891};
  double sum = 0.0;
  const double h = b - a;
  const double mid = a + h / 2;
  for (int j = 0; j < 5; ++j) {
    C3Point p;
    C3Point d;
    EXPECT_EQ(curve.evaluateTangent(mid + x[j] * h / 2, &p, &d), kGeoOk);
    sum += w[j] * d.length() * h / 2;
  }
  return sum;
}

// Adaptive 5-point Gauss on halves until the two levels agree within tol or to rounding (the finer
// value kept).
double adaptiveGauss5(const CCurve& curve, double a, double b, double whole, double tol, int depth) {
  const double m = (a + b) / 2;
  const double left = gauss5(curve, a, m);
  const double right = gauss5(curve, m, b);
  const double fine = left + right;
  if (std::fabs(fine - whole) <= std::max(tol, 1e-14 * std::fabs(fine)) || depth >= 50) return fine;
  return adaptiveGauss5(curve, a, m, left, tol / 2, depth + 1) + adaptiveGauss5(curve, m, b, right, tol / 2, depth + 1);
}

// The length of [a, b], each knot span on its own in 4 equal pieces refined adaptively to 1e-13 of
// the span's estimate.
double referenceLength(const CCurve& curve, std::vector<double> cuts, double a, double b) {
  cuts.push_back(a);
  cuts.push_back(b);
  std::sort(cuts.begin(), cuts.end());
  double total = 0.0;
  double lo = a;
  for (double c : cuts) {
    if (c <= lo || c > b) continue;
    double estimate = 0.0;
    for (int i = 0; i < 4; ++i) estimate += gauss5(curve, lo + (c - lo) * i / 4, lo + (c - lo) * (i + 1) / 4);
    for (int i = 0; i < 4; ++i) {
      const double p = lo + (c - lo) * i / 4;
      const double q = lo + (c - lo) * (i + 1) / 4;
      total += adaptiveGauss5(curve, p, q, gauss5(curve, p, q), 1e-13 * estimate / 4, 0);
    }
    lo = c;
  }
  return total;
}

TEST(AccuracyProperty, NURBSLengthsAgreeWithFineQuadrature) {
  std::mt19937_64 rng(77);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  int failures = 0;
  for (int k = 0; k < 400; ++k) {
    const Spline s = randomSpline(rng);
    const auto curve = build(s);
    const std::vector<double> cuts = spansOf(s);
    double whole = 0.0;
    ASSERT_EQ(curve->length(&whole), kGeoOk);
    const double expected = referenceLength(*curve, cuts, 0.0, 1.0);
    double from = unit(rng);
    double to = unit(rng);
    if (from > to) std::swap(from, to);
    double part = 0.0;
    ASSERT_EQ(curve->lengthBetween(from, to, &part), kGeoOk);
    const double expectedPart = to > from ? referenceLength(*curve, cuts, from, to) : 0.0;
    if (std::fabs(whole - expected) > 1e-10 * expected || std::fabs(part - expectedPart) > 1e-10 * expected) {
      if (++failures <= 5) {
        ADD_FAILURE() << "curve " << k << ": length " << whole << " vs " << expected << ", [" << from << ", " << to
                      << "] " << part << " vs " << expectedPart;
      }
    }
  }
  EXPECT_EQ(failures, 0);
}

// The perimeter of the ellipse with semi-axes a >= b by the arithmetic-geometric mean:
// 2π / M(a, b) · (a² − Σ 2^(n−1) c_n²).
double ellipsePerimeter(double a, double b) {
  double an = a;
  double bn = b;
  double c = std::sqrt(a * a - b * b);
  double sum = 0.5 * c * c;
  double power = 0.5;
  // The mean converges quadratically: a dozen steps bring c below the spacing of doubles at a.
  for (int n = 0; n < 40 && c > 1e-300; ++n) {
    c = (an - bn) / 2;
    const double next = (an + bn) / 2;
    bn = std::sqrt(an * bn);
    an = next;
    power *= 2;
    sum += power * c * c;
  }
  return 2 * kPi / an * (a * a - sum);
}

TEST(AccuracyProperty, EllipseLengthsAgreeWithTheClosedForm) {
  std::mt19937_64 rng(90210);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  // The case that showed the fault: axes 1 and 0.01.
  const CEllipArc flat(C3Point(), C3Point(1, 0, 0), C3Point(0, 0.01, 0), 0.0, 2 * kPi);
  double length = 0.0;
  ASSERT_EQ(flat.length(&length), kGeoOk);
  EXPECT_NEAR(length, ellipsePerimeter(1.0, 0.01), 1e-12 * length);
  int failures = 0;
  for (int k = 0; k < 800; ++k) {
    const double a = 0.1 + 10.0 * unit(rng);
    const double b = a * std::exp(std::log(1e-3) * unit(rng));  // ratios down to 1:1000
    const double rotation = 2 * kPi * unit(rng);
    const double start = 2 * kPi * unit(rng) - kPi;
    const C3Point u(a * std::cos(rotation), a * std::sin(rotation), 0.0);
    const C3Point v(-b * std::sin(rotation), b * std::cos(rotation), 0.0);
    const CEllipArc full(C3Point(unit(rng), unit(rng), 0.0), u, v, start, start + 2 * kPi);
    ASSERT_EQ(full.length(&length), kGeoOk);
    const double expected = ellipsePerimeter(a, b);
    // Half of the ellipse from any angle is half of the perimeter (the two halves are congruent).
    const CEllipArc half(C3Point(), u, v, start, start + kPi);
    double halfLength = 0.0;
    ASSERT_EQ(half.length(&halfLength), kGeoOk);
    if (std::fabs(length - expected) > 1e-11 * expected || std::fabs(2 * halfLength - expected) > 1e-11 * expected) {
      if (++failures <= 5) {
        ADD_FAILURE() << "a " << a << " b " << b << ": " << length << ", halves " << 2 * halfLength << " vs "
                      << expected;
      }
    }
  }
  EXPECT_EQ(failures, 0);
}

// Pieces of ellipses of axis ratios down to 1:1000 given by skewed conjugate axes, short pieces and
// pieces of several turns far from angle 0: the arc's own length against the adaptive quadrature every
// curve inherits.
TEST(AccuracyProperty, EllipticalArcLengthsAgreeWithTheQuadrature) {
  std::mt19937_64 rng(2718);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  int failures = 0;
  for (int k = 0; k < 600; ++k) {
    const double a = 0.1 + 10.0 * unit(rng);
    const double b = a * std::exp(std::log(1e-3) * unit(rng));
    const double rotation = 2 * kPi * unit(rng);
    const double skew = unit(rng) - 0.5;
    const C3Point major(a * std::cos(rotation), a * std::sin(rotation), 0.0);
    const C3Point minor(-b * std::sin(rotation), b * std::cos(rotation), 0.0);
    const C3Point u = major * std::cos(skew) + minor * std::sin(skew);
    const C3Point v = minor * std::cos(skew) - major * std::sin(skew);
    const double from = 200.0 * unit(rng) - 100.0;
    const double sweep = k % 3 == 0 ? 1e-4 + 0.01 * unit(rng) : 6 * kPi * unit(rng) + 1e-3;
    const CEllipArc arc(C3Point(unit(rng), unit(rng), 0.0), u, v, from, from + sweep);
    double own = 0.0;
    double quadrature = 0.0;
    ASSERT_EQ(arc.length(&own), kGeoOk);
    ASSERT_EQ(arc.CCurve::length(&quadrature), kGeoOk);
    if (std::fabs(own - quadrature) > 1e-11 * quadrature) {
      if (++failures <= 5) {
        ADD_FAILURE() << "a " << a << " b " << b << " from " << from << " sweep " << sweep << ": " << own << " vs "
                      << quadrature;
      }
    }
  }
  EXPECT_EQ(failures, 0);
}

// Where the rule is exact (a straight NURBS, whose speed is constant), the refined length is the value
// of the rule over ten equal parts itself, to the last bit.
TEST(AccuracyProperty, ExactRuleValuesStand) {
  const Spline straight{1, {{0, 0, 0}, {1, 2, 0}, {3, 6, 0}}, {}, {0, 0, 0.3, 1, 1}};
  const auto curve = build(straight);
  const CSpeed speed(curve.get());
  double rule = 0.0;
  for (int i = 0; i < 10; ++i) {
    double part = 0.0;
    ASSERT_EQ(curve->integrate(speed, i * 0.1, i == 9 ? 1.0 : (i + 1) * 0.1, &part), kGeoOk);
    rule += part;
  }
  double length = 0.0;
  ASSERT_EQ(curve->length(&length), kGeoOk);
  EXPECT_EQ(length, rule);
  EXPECT_NEAR(length, std::sqrt(45.0), 1e-12);
}

}  // namespace
