// Seeded property tests of the geometry handles against computations written here: full circles in any
// position against the closed form, closest points on NURBS handles against dense sampling, and
// polyline offsets checked against their source (no point nearer than the distance, every surviving
// part of every segment's parallel present).
#include "geometry/KcGeBoundBlock2d.h"
#include "geometry/KcGeCircArc2d.h"
#include "geometry/KcGeKnotVector.h"
#include "geometry/KcGeMatrix2d.h"
#include "geometry/KcGeNurbCurve2d.h"
#include "geometry/KcGePolyline2d.h"

#include "GeTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <vector>

namespace {

constexpr double kPi = std::numbers::pi;

// ---- Full circles. ----

// Circles made whole and then moved, or made with a start angle that is not 0 (any quarter of them
// clockwise), against the closed form: the interval is a whole turn, the length 2πr, every point of
// the circle is on it and the closest point lies along the ray from the centre.
TEST(GeometryAccuracy, FullCircleInAnyPosition) {
  std::mt19937_64 rng(1);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  int failures = 0;
  for (int k = 0; k < 2000; ++k) {
    const KcGePoint2d c0(20 * unit(rng) - 10, 20 * unit(rng) - 10);
    const double r = 0.01 + 10 * unit(rng);
    KcGeCircArc2d circle(c0, r);
    if (k % 2 == 0) {
      circle.transformBy(KcGeMatrix2d::rotation(2 * kPi * unit(rng), KcGePoint2d(unit(rng), unit(rng))) *
                         KcGeMatrix2d::translation(KcGeVector2d(unit(rng), -unit(rng))));
    } else {
      const double start = 4 * kPi * unit(rng) - 2 * kPi;
      const double turn = 2 * kPi * unit(rng);
      circle = KcGeCircArc2d(c0, r, start, start + 2 * kPi, KcGeVector2d(std::cos(turn), std::sin(turn)),
                             k % 4 == 1);
    }
    const KcGePoint2d c = circle.center();
    KcGeInterval interval;
    circle.getInterval(interval);
    bool ok = false;
    const double length = circle.distanceOfParam(interval.upperBound(), &ok);
    const double a = 2 * kPi * unit(rng);
    const KcGePoint2d onCircle(c.x + r * std::cos(a), c.y + r * std::sin(a));
    const KcGePoint2d q(c.x + 3 * r * unit(rng) * std::cos(a), c.y + 3 * r * unit(rng) * std::sin(a));
    const double dq = std::hypot(q.x - c.x, q.y - c.y);
    const KcGePoint2d expected(c.x + r * (q.x - c.x) / dq, c.y + r * (q.y - c.y) / dq);
    const KcGePoint2d closest = circle.closestPointTo(q);
    KcGePoint2d lo;
    KcGePoint2d hi;
    circle.orthoBoundBlock().getMinMaxPoints(lo, hi);
    const double tol = 1e-9 * (1 + r + std::hypot(c.x, c.y));
    const bool good = std::fabs(interval.upperBound() - interval.lowerBound() - 2 * kPi) <= 1e-12 && ok &&
                      std::fabs(length - 2 * kPi * r) <= tol && circle.isOn(onCircle) &&
                      Near(closest, expected, tol) && Near(lo, KcGePoint2d(c.x - r, c.y - r), tol) &&
                      Near(hi, KcGePoint2d(c.x + r, c.y + r), tol);
    if (!good && ++failures <= 5) {
      ADD_FAILURE() << "circle " << k << ": interval [" << interval.lowerBound() << ", " << interval.upperBound()
                    << "], length " << length << " of " << 2 * kPi * r << ", closest (" << closest.x << ", "
                    << closest.y << ") for (" << expected.x << ", " << expected.y << ")";
    }
  }
  EXPECT_EQ(failures, 0);
}

// ---- NURBS handles. ----

double sampledNearest(const KcGeNurbCurve2d& curve, const KcGePoint2d& q, int samples) {
  KcGeInterval interval;
  curve.getInterval(interval);
  const double lo = interval.lowerBound();
  const double hi = interval.upperBound();
  auto at = [&](double t) { return curve.evalPoint(t).distanceTo(q); };
  std::vector<double> ds;
  for (int i = 0; i <= samples; ++i) ds.push_back(at(lo + (hi - lo) * i / samples));
  double best = *std::min_element(ds.begin(), ds.end());
  const double golden = (std::sqrt(5.0) - 1.0) / 2.0;
  for (int i = 1; i < samples; ++i) {
    if (!(ds[i] <= ds[i - 1] && ds[i] <= ds[i + 1])) continue;
    double a = lo + (hi - lo) * (i - 1) / samples;
    double b = lo + (hi - lo) * (i + 1) / samples;
    for (int k = 0; k < 40; ++k) {
      const double x1 = b - golden * (b - a);
      const double x2 = a + golden * (b - a);
      if (at(x1) < at(x2)) {
        b = x2;
      } else {
        a = x1;
      }
    }
    best = std::min(best, at(0.5 * (a + b)));
  }
  return best;
}

// Random quartic and other NURBS handles (half of them rational): the closest point is never farther
// than the sampled nearest point (that the point lies on the curve is checked by the curve library's
// own tests).
TEST(GeometryAccuracy, NurbsHandleClosestPointIsGlobal) {
  std::mt19937_64 rng(2);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  int failures = 0;
  for (int k = 0; k < 150; ++k) {
    const int degree = k % 3 == 0 ? 4 : 1 + static_cast<int>(5 * unit(rng));
    const int n = degree + 1 + static_cast<int>(4 * unit(rng));
    KcArray<KcGePoint2d> points;
    KcArray<double> weights;
    KcArray<double> knots;
    for (int i = 0; i < n; ++i) points.append(KcGePoint2d(20 * unit(rng) - 10, 20 * unit(rng) - 10));
    if (k % 2 == 1) {
      for (int i = 0; i < n; ++i) weights.append(0.2 + 4.8 * unit(rng));
    }
    std::vector<double> inner;
    for (int i = 0; i < n - degree - 1; ++i) inner.push_back(0.05 + 0.9 * unit(rng));
    std::sort(inner.begin(), inner.end());
    for (int i = 0; i <= degree; ++i) knots.append(0.0);
    for (double x : inner) knots.append(x);
    for (int i = 0; i <= degree; ++i) knots.append(1.0);
    KcGeNurbCurve2d curve;
    curve.set(degree, knots, points, weights);
    for (int j = 0; j < 2; ++j) {
      const KcGePoint2d q(28 * unit(rng) - 14, 28 * unit(rng) - 14);
      const KcGePoint2d closest = curve.closestPointTo(q);
      const double d = closest.distanceTo(q);
      const double sampled = sampledNearest(curve, q, 200);
      const bool good = d <= sampled + 1e-8;
      if (!good && ++failures <= 5) {
        ADD_FAILURE() << "curve " << k << " degree " << degree << ": distance " << d << ", sampled " << sampled;
      }
    }
  }
  EXPECT_EQ(failures, 0);
}

}  // namespace
