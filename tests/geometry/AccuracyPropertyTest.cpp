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

#include "base/KvConstants.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <vector>

namespace {

using KvConst::kPi;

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
      circle = KcGeCircArc2d(c0, r, start, start + 2 * kPi, KcGeVector2d(std::cos(turn), std::sin(turn)), k % 4 == 1);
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
                      std::fabs(length - 2 * kPi * r) <= tol && circle.isOn(onCircle) && Near(closest, expected, tol) &&
                      Near(lo, KcGePoint2d(c.x - r, c.y - r), tol) && Near(hi, KcGePoint2d(c.x + r, c.y + r), tol);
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

// ---- Polyline offsets. ----

// One polyline segment with its bulge, as the test's own geometry.
struct Seg {
  KcGePoint2d a;
  KcGePoint2d b;
  double bulge = 0.0;
  bool arc() const { return std::fabs(bulge) > 1e-10 && a.distanceTo(b) > 1e-9; }
  KcGePoint2d centre() const {
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double f = (1 - bulge * bulge) / (4 * bulge);
    return {(a.x + b.x) / 2 - dy * f, (a.y + b.y) / 2 + dx * f};
  }
  double radius() const { return centre().distanceTo(a); }
  double sweep() const { return 4 * std::atan(bulge); }
  KcGePoint2d at(double u) const {
    if (!arc()) return {a.x + (b.x - a.x) * u, a.y + (b.y - a.y) * u};
    const KcGePoint2d c = centre();
    const double r = radius();
    const double angle = std::atan2(a.y - c.y, a.x - c.x) + sweep() * u;
    return {c.x + r * std::cos(angle), c.y + r * std::sin(angle)};
  }
  double distance(const KcGePoint2d& p) const {
    if (!arc()) {
      const double dx = b.x - a.x;
      const double dy = b.y - a.y;
      const double l2 = dx * dx + dy * dy;
      const double u = l2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / l2, 0.0, 1.0) : 0.0;
      return p.distanceTo(at(u));
    }
    const KcGePoint2d c = centre();
    const double a0 = std::atan2(a.y - c.y, a.x - c.x);
    double rel = std::atan2(p.y - c.y, p.x - c.x) - a0;  // turned into the arc's sense
    if (sweep() < 0) rel = -rel;
    rel = std::fmod(rel + 4 * kPi, 2 * kPi);
    if (rel <= std::fabs(sweep())) return std::fabs(p.distanceTo(c) - radius());
    return std::min(p.distanceTo(a), p.distanceTo(b));
  }
  // The parallel at signed distance d to the left of the direction of travel (none when an arc
  // collapses).
  bool parallelAt(double u, double d, KcGePoint2d* out) const {
    const KcGePoint2d p = at(u);
    if (!arc()) {
      const double l = a.distanceTo(b);
      *out = KcGePoint2d(p.x - (b.y - a.y) / l * d, p.y + (b.x - a.x) / l * d);
      return true;
    }
    const KcGePoint2d c = centre();
    const double r = radius();
    const double r2 = bulge > 0 ? r - d : r + d;  // left of a counter-clockwise arc is its inside
    if (r2 <= 1e-9) return false;
    *out = KcGePoint2d(c.x + (p.x - c.x) * r2 / r, c.y + (p.y - c.y) * r2 / r);
    return true;
  }
};

std::vector<Seg> segmentsOf(const KcArray<KcGePoint2d>& points, const KcArray<double>& bulges) {
  std::vector<Seg> out;
  for (int i = 0; i + 1 < points.length(); ++i) {
    out.push_back({points[i], points[i + 1], i < bulges.length() ? bulges[i] : 0.0});
  }
  return out;
}

double distanceToAll(const std::vector<Seg>& segs, const KcGePoint2d& p, size_t skip = SIZE_MAX) {
  double best = 1e300;
  for (size_t i = 0; i < segs.size(); ++i) {
    if (i != skip) best = std::min(best, segs[i].distance(p));
  }
  return best;
}

struct OffsetCheck {
  int refused = 0;
  int tooClose = 0;
  int missing = 0;
  int ambiguous = 0;  // no spot on the chosen segment clearly nearer to it than to the others
};

// Offsets the polyline by d on the left (sign +1) or right (-1) of segment k, chosen by a side point
// just off its middle, and checks the result against the source.
void checkOffset(const KcArray<KcGePoint2d>& points, const KcArray<double>& bulges, double d, size_t k, double sign,
                 OffsetCheck* check, const char* family, int index) {
  const std::vector<Seg> source = segmentsOf(points, bulges);
  const Seg& s = source[k];
  // The side is that of the source curve nearest to the side point: where another segment crosses or
  // touches segment k near the chosen spot, the spot moves along k until k is plainly the nearest.
  KcGePoint2d side;
  bool clear = false;
  for (double u : {0.5, 0.35, 0.65, 0.2, 0.8, 0.1, 0.9}) {
    const KcGePoint2d m = s.at(u);
    const KcGePoint2d m2 = s.at(u + 1e-4);
    const double len = m.distanceTo(m2);
    side = KcGePoint2d(m.x - (m2.y - m.y) / len * 1e-3 * sign, m.y + (m2.x - m.x) / len * 1e-3 * sign);
    if (distanceToAll(source, side, k) > 1e-2) {
      clear = true;
      break;
    }
  }
  if (!clear) {
    ++check->ambiguous;
    return;
  }
  KcGeKnotVector knotBulges;
  for (int i = 0; i < bulges.length(); ++i) knotBulges.append(bulges[i]);
  const KcGePolyline2d polyline(knotBulges, points);
  std::vector<KcGePolyline2d*> out;
  const bool done = polyline.GetOffsetCurves(d, KcGePoint3d(side.x, side.y, 0), out, false);
  std::vector<Seg> result;
  for (KcGePolyline2d* p : out) {
    KcArray<KcGePoint2d> rp;
    KcArray<double> rb;
    p->GetData(rp, rb);
    for (const Seg& r : segmentsOf(rp, rb)) result.push_back(r);
    delete p;
  }
  auto report = [&](int* counter, const char* what, const KcGePoint2d& p, double value) {
    if (++*counter <= 3) {
      ADD_FAILURE() << family << " " << index << " (distance " << d << ", side of segment " << k << " " << sign
                    << "): " << what << " at (" << p.x << ", " << p.y << "): " << value;
    }
  };
  // Parallel points that keep the distance from every other segment: the result must hold them.
  std::vector<KcGePoint2d> expected;
  for (size_t i = 0; i < source.size(); ++i) {
    for (int j = 1; j < 32; ++j) {
      KcGePoint2d p;
      if (!source[i].parallelAt(j / 32.0, sign * d, &p)) continue;
      if (distanceToAll(source, p, i) >= d * (1 + 1e-3) + 1e-9) expected.push_back(p);
    }
  }
  if (!done) {
    // Nothing may be left (an inner offset wider than the outline); otherwise refusing is a fault.
    if (!expected.empty()) report(&check->refused, "refused", expected.front(), 0);
    return;
  }
  const double tol = 1e-6 * (1 + d);
  // No point of the result comes nearer to the source than the distance.
  for (const Seg& r : result) {
    for (int j = 0; j <= 16; ++j) {
      const KcGePoint2d p = r.at(j / 16.0);
      const double dist = distanceToAll(source, p);
      if (dist < d - tol) {
        report(&check->tooClose, "too close", p, dist);
        return;
      }
    }
  }
  for (const KcGePoint2d& p : expected) {
    const double gap = distanceToAll(result, p);
    if (gap > tol) {
      report(&check->missing, "missing", p, gap);
      return;
    }
  }
}

// The generator seed of the polyline offset property test: `fallback` unless the environment variable
// KV_PROPERTY_SEED holds a decimal number, so that other seeds can be run without a rebuild
// (KV_PROPERTY_SEED=1015 KvGe52_tests --gtest_filter='*PolylineOffsetKeepsItsDistance*').
uint64_t propertySeed(uint64_t fallback) {
  const char* text = std::getenv("KV_PROPERTY_SEED");
  if (text == nullptr || *text == '\0') return fallback;
  char* end = nullptr;
  const unsigned long long value = std::strtoull(text, &end, 10);
  return *end == '\0' ? static_cast<uint64_t>(value) : fallback;
}

// Straight open polylines (random walks that may cross themselves), closed star-shaped outlines (darts
// among them) and both with random bulges of either sign up to 1.5 (arcs up to 225°), offset on either
// side.
TEST(GeometryAccuracy, PolylineOffsetKeepsItsDistance) {
  constexpr double kMaxBulge = 1.5;
  std::mt19937_64 rng(propertySeed(45));
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  const char* families[] = {"open straight", "closed straight", "open bulged", "closed bulged"};
  for (int family = 0; family < 4; ++family) {
    OffsetCheck check;
    const bool closed = family % 2 == 1;
    const bool bulged = family >= 2;
    for (int k = 0; k < 150; ++k) {
      KcArray<KcGePoint2d> points;
      KcArray<double> bulges;
      const int n = 3 + static_cast<int>(5 * unit(rng));
      if (closed) {
        std::vector<double> angles;
        for (int i = 0; i < n; ++i) angles.push_back(2 * kPi * unit(rng));
        std::sort(angles.begin(), angles.end());
        for (double a : angles) {
          const double r = 1 + 7 * unit(rng);
          points.append(KcGePoint2d(r * std::cos(a), r * std::sin(a)));
        }
        points.append(points[0]);
      } else {
        KcGePoint2d p(0, 0);
        double heading = 2 * kPi * unit(rng);
        points.append(p);
        for (int i = 1; i < n; ++i) {
          heading += (unit(rng) - 0.5) * 5.0;  // turns up to about 143° either way
          const double step = 1 + 5 * unit(rng);
          p = KcGePoint2d(p.x + step * std::cos(heading), p.y + step * std::sin(heading));
          points.append(p);
        }
      }
      for (int i = 0; i < points.length(); ++i)
        bulges.append(bulged && unit(rng) < 0.5 ? kMaxBulge * (2 * unit(rng) - 1) : 0.0);
      bulges[points.length() - 1] = 0.0;
      const double d = 0.05 + 1.5 * unit(rng);
      const size_t seg = static_cast<size_t>((points.length() - 1) * unit(rng));
      checkOffset(points, bulges, d, seg, unit(rng) < 0.5 ? 1.0 : -1.0, &check, families[family], k);
    }
    SCOPED_TRACE(families[family]);
    EXPECT_EQ(check.refused, 0);
    EXPECT_EQ(check.tooClose, 0);
    EXPECT_EQ(check.missing, 0);
    EXPECT_LE(check.ambiguous, 3);
  }
}

// Long random walks (20 to 49 segments, half of them with bulges) that cross themselves many times,
// and closed star-shaped outlines of as many vertices: far-apart stretches of one path come within the
// distance of each other, so the offset has to find them among many source curves. (From 51 curves on
// the offset first smooths dense turns, and then gives up exact parallels there.)
TEST(GeometryAccuracy, LongPolylineOffsetKeepsItsDistance) {
  std::mt19937_64 rng(propertySeed(82));
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  OffsetCheck check;
  for (int k = 0; k < 40; ++k) {
    const bool closed = k % 4 >= 2;
    const bool bulged = k % 2 == 1;
    const int n = 21 + static_cast<int>(29 * unit(rng));
    KcArray<KcGePoint2d> points;
    KcArray<double> bulges;
    if (closed) {
      std::vector<double> angles;
      for (int i = 0; i < n; ++i) angles.push_back(2 * kPi * unit(rng));
      std::sort(angles.begin(), angles.end());
      for (double a : angles) {
        const double r = 2 + 10 * unit(rng);
        points.append(KcGePoint2d(r * std::cos(a), r * std::sin(a)));
      }
      points.append(points[0]);
    } else {
      KcGePoint2d p(0, 0);
      double heading = 0.0;
      points.append(p);
      for (int i = 1; i < n; ++i) {
        heading += (unit(rng) - 0.5) * 3.0;
        const double step = 0.5 + 2 * unit(rng);
        p = KcGePoint2d(p.x + step * std::cos(heading), p.y + step * std::sin(heading));
        points.append(p);
      }
    }
    for (int i = 0; i < points.length(); ++i) bulges.append(bulged && unit(rng) < 0.5 ? 2 * unit(rng) - 1 : 0.0);
    bulges[points.length() - 1] = 0.0;
    const double d = 0.05 + 0.6 * unit(rng);
    const size_t seg = static_cast<size_t>((points.length() - 1) * unit(rng));
    checkOffset(points, bulges, d, seg, unit(rng) < 0.5 ? 1.0 : -1.0, &check, closed ? "long closed" : "long open", k);
  }
  EXPECT_EQ(check.refused, 0);
  EXPECT_EQ(check.tooClose, 0);
  EXPECT_EQ(check.missing, 0);
  EXPECT_LE(check.ambiguous, 3);
}

// Clockwise arcs of large sweep (bulges near -0.7) where the last arc crosses the middle segment
// right at its middle: a side point just off that middle lies nearer to the crossing arc, whose side
// is the other one. Offset from a spot where the middle segment is plainly the nearest, the first
// arc's inner parallel is kept whole.
TEST(GeometryAccuracy, LargeClockwiseBulgesKeepTheirParallel) {
  KcArray<KcGePoint2d> points;
  KcArray<double> bulges;
  const double v[][3] = {{0, 0, -0.69333583483537775},
                         {1.9853317028142055, 1.1909315812493524, -0.17528327740371763},
                         {4.3871797627301783, -1.155480573628233, -0.72992596253572195},
                         {5.6516213114121783, 3.2827170677701822, 0}};
  for (const auto& p : v) {
    points.append(KcGePoint2d(p[0], p[1]));
    bulges.append(p[2]);
  }
  OffsetCheck check;
  checkOffset(points, bulges, 0.61212793048333058, 1, -1.0, &check, "large bulges", 0);
  EXPECT_EQ(check.missing + check.tooClose + check.refused + check.ambiguous, 0);
}

}  // namespace

namespace {

// A line whose parallel survives only for a short stretch between two large arcs that both come too
// near on either side of it: the stretch lies between two samples that are both too near.
TEST(GeometryAccuracy, ShortStretchBetweenTwoNearArcsIsKept) {
  KcArray<KcGePoint2d> points;
  KcArray<double> bulges;
  const double v[][3] = {{0, 0, 1.0789077107742155},
                         {-2.804615453209232, -3.36481423662305, 0},
                         {-3.4085727414047011, 2.2338717148217571, 0},
                         {-4.4652161815279889, 2.6897844837827338, 1.114730656425859},
                         {-0.074742606925843447, 4.9429613478544052, 0}};
  for (const auto& p : v) {
    points.append(KcGePoint2d(p[0], p[1]));
    bulges.append(p[2]);
  }
  OffsetCheck check;
  checkOffset(points, bulges, 0.42196506918518056, 2, -1.0, &check, "short stretch", 0);
  EXPECT_EQ(check.missing + check.tooClose + check.refused + check.ambiguous, 0);
}

// A large clockwise arc whose small offset runs along its own parallel while another large arc of the
// outline cuts through it for a short way between two samples: that stretch is cut out.
TEST(GeometryAccuracy, ArcCuttingThroughAParallelIsClipped) {
  KcArray<KcGePoint2d> points;
  KcArray<double> bulges;
  const double v[][3] = {{1.0787029159270578, 0.85275216670941723, 0},
                         {-2.255460070070578, 4.8927022494991714, 1.4255092559492564},
                         {-4.8284056941379419, 2.4201777747050555, 0},
                         {-7.3875873869378248, 0.8682612744369258, -1.1340540432018507},
                         {3.2707450707297459, -3.2228720440083061, 0.76385997579610332},
                         {1.0787029159270578, 0.85275216670941723, 0}};
  for (const auto& p : v) {
    points.append(KcGePoint2d(p[0], p[1]));
    bulges.append(p[2]);
  }
  OffsetCheck check;
  checkOffset(points, bulges, 0.053789996109510699, 0, -1.0, &check, "cut parallel", 0);
  EXPECT_EQ(check.missing + check.tooClose + check.refused + check.ambiguous, 0);
}

// A small offset of a closed outline whose parallel of one line, between two samples, keeps the
// distance, comes too near, keeps it again and comes too near for good: with the two samples on either
// side, the stretch in the middle is kept too.
TEST(GeometryAccuracy, StretchInsideAChangeOfSideIsKept) {
  KcArray<KcGePoint2d> points;
  KcArray<double> bulges;
  const double v[][3] = {{2.0604644331789435, 1.1414524013973115, -0.78143474346812036},
                         {-5.8063340440515816, -0.23083113474391617, 0},
                         {-2.7597690936486283, -1.549743941329597, 0},
                         {-3.264897499811346, -4.4881053360755763, -0.60699445673183394},
                         {-1.0925079017983421, -1.731901228158695, 0},
                         {2.95010016234334, -3.2018761455808407, 0},
                         {2.0604644331789435, 1.1414524013973115, 0}};
  for (const auto& p : v) {
    points.append(KcGePoint2d(p[0], p[1]));
    bulges.append(p[2]);
  }
  OffsetCheck check;
  checkOffset(points, bulges, 0.081549885952991216, 5, 1.0, &check, "change of side", 0);
  EXPECT_EQ(check.missing + check.tooClose + check.refused + check.ambiguous, 0);
}

}  // namespace

namespace {

// A self-crossing straight outline whose larger lobe leaves only a tiny triangle (sides about 0.1) at
// the offset distance: the parallel of the long bottom line survives for a stretch shorter than the
// spacing of the samples along it, and its distance to its own source line is flat there. The search
// for that stretch's highest point slid to one end of the flat top and answered a point just past it,
// so the triangle lost its bottom side.
TEST(GeometryAccuracy, ShortFlatStretchOfAParallelIsKept) {
  KcArray<KcGePoint2d> points;
  KcArray<double> bulges;
  const double v[][2] = {{4.8155100012246459, 1.7479964353693718},
                         {-5.220218527035696, -3.9163946703586014},
                         {-2.4055572766808799, -1.9650590103649459},
                         {6.9480697178386714, -1.7048600837893011},
                         {4.8155100012246459, 1.7479964353693718}};
  for (const auto& p : v) {
    points.append(KcGePoint2d(p[0], p[1]));
    bulges.append(0.0);
  }
  OffsetCheck check;
  checkOffset(points, bulges, 1.4867555494016331, 1, 1.0, &check, "flat stretch", 0);
  EXPECT_EQ(check.missing + check.tooClose + check.refused + check.ambiguous, 0);

  // The triangle comes back as one closed piece: its three sides chained end to end.
  KcGeKnotVector knotBulges;
  for (int i = 0; i < bulges.length(); ++i) knotBulges.append(bulges[i]);
  const KcGePolyline2d polyline(knotBulges, points);
  std::vector<KcGePolyline2d*> out;
  ASSERT_TRUE(polyline.GetOffsetCurves(1.4867555494016331, KcGePoint3d(-3.8186, -2.9325, 0), out, false));
  int triangles = 0;
  for (KcGePolyline2d* p : out) {
    KcArray<KcGePoint2d> rp;
    KcArray<double> rb;
    p->GetData(rp, rb);
    bool nearTip = true;
    for (int i = 0; i < rp.length(); ++i) nearTip = nearTip && rp[i].distanceTo(KcGePoint2d(4.28, -0.28)) < 0.1;
    if (nearTip && rp.length() >= 4 && rp[0].distanceTo(rp[rp.length() - 1]) < 1e-9) ++triangles;
    delete p;
  }
  EXPECT_EQ(triangles, 1);
}

}  // namespace

namespace {

// A closed outline whose two large arcs both pass the parallel of the second one: between two samples
// that keep the distance, the first arc cuts that parallel for a short way and the line after it cuts
// it again just beyond. The search between the samples finds only the second cut; the stretch from the
// first sample to it holds the first cut and a short stretch that keeps the distance, both of which
// must be told apart.
TEST(GeometryAccuracy, TwoCutsBetweenTwoSamplesAreBothClipped) {
  KcArray<KcGePoint2d> points;
  KcArray<double> bulges;
  const double v[][3] = {{2.2960282177426969, 2.4808599286605939, 1.4453685462466941},
                         {0.35337488165689696, 1.2270748454158384, 0},
                         {0.024458008502353048, 2.6058642536863799, 0},
                         {-3.3950641554336225, 5.9369848087641586, 0.55757219906768962},
                         {-5.2252862833454783, 2.184185542346508, 0},
                         {0.65113895763057894, -1.9877112835931032, -0.50244461136433727},
                         {3.592298369612215, -6.5287325273435846, -1.2213597674212711},
                         {2.2960282177426969, 2.4808599286605939, 0}};
  for (const auto& p : v) {
    points.append(KcGePoint2d(p[0], p[1]));
    bulges.append(p[2]);
  }
  OffsetCheck check;
  checkOffset(points, bulges, 0.087127448698230525, 5, 1.0, &check, "two cuts", 0);
  EXPECT_EQ(check.missing + check.tooClose + check.refused + check.ambiguous, 0);
}

}  // namespace
