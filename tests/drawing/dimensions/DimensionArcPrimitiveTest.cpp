// The arc and segment primitives of the angular geometry, checked against independent
// computations: dense sampling of arcs and segments, roots of the line's signed distance found by
// bisection around the circle, and the projection written out by hand.
#include "drawing/dimensions/MakeDimensions.h"

#include "base/KvConstants.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace {

using KvConst::kPi;
constexpr double kTwoPi = 2 * kPi;
using P = KcGePoint3d;

//! How far counter-clockwise from `start` the arc runs (in (0, 2 pi)).
double spanOf(double start, double end) {
  double span = std::fmod(end - start, kTwoPi);
  return span <= 0.0 ? span + kTwoPi : span;
}

bool angleWithin(double angle, double start, double end) {
  return spanOf(start, angle) <= spanOf(start, end) || std::fabs(spanOf(start, angle) - kTwoPi) < 1e-12;
}

P onCircle(const P& c, double r, double a) { return P(c.x + r * std::cos(a), c.y + r * std::sin(a), c.z); }

//! The crossings of the line a-b with the circle, found by sign changes of the signed distance
//! sampled around the circle and refined by bisection.
std::vector<P> lineCircleRoots(const P& c, double r, const P& a, const P& b) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  auto f = [&](double t) {
    const P q = onCircle(c, r, t);
    return dx * (q.y - a.y) - dy * (q.x - a.x);
  };
  std::vector<P> out;
  const int n = 4096;
  for (int i = 0; i < n; ++i) {
    double lo = kTwoPi * i / n, hi = kTwoPi * (i + 1) / n;
    if (f(lo) == 0.0) {
      out.push_back(onCircle(c, r, lo));
      continue;
    }
    if ((f(lo) < 0) == (f(hi) < 0)) continue;
    for (int k = 0; k < 80; ++k) {
      const double mid = (lo + hi) / 2;
      ((f(lo) < 0) == (f(mid) < 0) ? lo : hi) = mid;
    }
    out.push_back(onCircle(c, r, (lo + hi) / 2));
  }
  return out;
}

TEST(DimensionArcPrimitiveTest, SafeAtan2MatchesTheLibraryAndHandlesExtremes) {
  std::mt19937 random(3);
  std::uniform_real_distribution<double> any(-50.0, 50.0);
  for (int i = 0; i < 500; ++i) {
    const double y = any(random), x = any(random);
    EXPECT_NEAR(Kv::safeAtan2(y, x), std::atan2(y, x), 1e-14) << y << " " << x;
  }
  struct Case {
    double y, x, expected;
  };
  const Case cases[] = {
      {0.0, 0.0, 0.0},
      {1e-301, -1e-301, 0.0},
      {2.0, 0.0, kPi / 2},
      {-2.0, 0.0, -kPi / 2},
      {3.0, 1e-301, kPi / 2},
      {0.0, -1.0, kPi},
      {-1e-20, -1.0, -kPi + 1e-20},
      {1e200, 1e-105, kPi / 2},
      {-1e200, -1e-105, -kPi / 2},  // y exceeds x by more than 300 decades
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(Kv::safeAtan2(c.y, c.x), c.expected, 1e-15) << c.y << " " << c.x;
  }
}

TEST(DimensionArcPrimitiveTest, PointsEqualAbsoluteNearZeroRelativeBeyond) {
  struct Case {
    P p, q;
    bool equal;
  };
  const Case cases[] = {
      {P(0, 0, 0), P(1e-11, -1e-11, 0), true},  // within the tolerance absolutely
      {P(0, 0, 0), P(2e-10, 0, 0), false},        {P(1e6, 2, 3), P(1e6 + 1e-5, 2, 3), true},  // 1e-11 relative
      {P(1e6, 2, 3), P(1e6 + 1e-3, 2, 3), false},                                             // 1e-9 relative
      {P(5, 5, 5), P(5, 5, -5), false},           {P(1e-12, 0, 0), P(0, 0, 0), true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Kv::pointsEqual(c.p, c.q, 1e-10), c.equal) << c.p.x << " " << c.q.x;
  }
}

TEST(DimensionArcPrimitiveTest, ProjectionFootDistanceAndStatus) {
  std::mt19937 random(5);
  std::uniform_real_distribution<double> any(-20.0, 20.0);
  for (int i = 0; i < 300; ++i) {
    const P a(any(random), any(random), any(random)), b(any(random), any(random), any(random));
    const P p(any(random), any(random), any(random));
    P foot;
    double d = -1.0;
    const int status = Kv::projectPointOnLine(foot, &a, &b, &p, d);
    // The foot is on the line, p - foot is perpendicular to it, and d is their distance.
    const double ux = b.x - a.x, uy = b.y - a.y, uz = b.z - a.z;
    const double fx = foot.x - a.x, fy = foot.y - a.y, fz = foot.z - a.z;
    const double len = std::sqrt(ux * ux + uy * uy + uz * uz);
    EXPECT_NEAR(std::hypot(fy * uz - fz * uy, fz * ux - fx * uz, fx * uy - fy * ux) / len, 0.0, 1e-9);
    EXPECT_NEAR(((p.x - foot.x) * ux + (p.y - foot.y) * uy + (p.z - foot.z) * uz) / len, 0.0, 1e-9);
    EXPECT_NEAR(d, std::hypot(p.x - foot.x, p.y - foot.y, p.z - foot.z), 1e-12);
    // The distance is the smallest over the whole line (sampled).
    double best = 1e300;
    for (int k = -2000; k <= 4000; ++k) {
      const double t = k / 2000.0;
      best = std::min(best, std::hypot(a.x + t * ux - p.x, a.y + t * uy - p.y, a.z + t * uz - p.z));
    }
    EXPECT_LE(d, best + 1e-12);
    const bool between =
        std::fabs(std::hypot(fx, fy, fz) + std::hypot(foot.x - b.x, foot.y - b.y, foot.z - b.z) - len) < 1e-9;
    EXPECT_EQ(status, between ? 1 : 0);
  }
  P foot;
  double d = 0.0;
  const P a(1, 1, 0), same(1, 1 + 1e-12, 0), p(4, 5, 0);
  EXPECT_EQ(Kv::projectPointOnLine(foot, &a, &same, &p, d), -1);
  EXPECT_EQ(foot, same);
  EXPECT_NEAR(d, 5.0, 1e-9);
  EXPECT_EQ(Kv::projectPointOnLine(foot, &a, nullptr, &p, d), -2);
  // The ends count as between.
  const P b(5, 1, 0);
  EXPECT_EQ(Kv::projectPointOnLine(foot, &a, &b, &b, d), 1);
  EXPECT_EQ(Kv::projectPointOnLine(foot, &a, &b, &a, d), 1);
}

TEST(DimensionArcPrimitiveTest, DistancesAgainstDenseSampling) {
  std::mt19937 random(9);
  std::uniform_real_distribution<double> any(-10.0, 10.0);
  std::uniform_real_distribution<double> angle(-7.0, 7.0);
  const int n = 20000;
  for (int i = 0; i < 100; ++i) {
    const P e0(any(random), any(random), 0), e1(any(random), any(random), 0), p(any(random), any(random), 0);
    double d = -1.0;
    ASSERT_EQ(Kv::distanceToSegmentOrArc(e0, e1, p, 0, d), 0);
    double best = 1e300;
    for (int k = 0; k <= n; ++k) {
      const double t = static_cast<double>(k) / n;
      best = std::min(best, std::hypot(e0.x + t * (e1.x - e0.x) - p.x, e0.y + t * (e1.y - e0.y) - p.y));
    }
    EXPECT_NEAR(d, best, 1e-3) << "segment " << i;

    const double r = 1.0 + std::fabs(any(random));
    const double s = angle(random), e = angle(random);
    const P arc(r, s, e), c(any(random), any(random), 0);
    ASSERT_EQ(Kv::distanceToSegmentOrArc(arc, c, p, 1, d), 0);
    const double span = spanOf(s, e);
    best = 1e300;
    double circle = 1e300;
    for (int k = 0; k <= n; ++k) {
      const P q = onCircle(c, r, s + span * k / n);
      best = std::min(best, std::hypot(q.x - p.x, q.y - p.y));
      const P w = onCircle(c, r, kTwoPi * k / n);
      circle = std::min(circle, std::hypot(w.x - p.x, w.y - p.y));
    }
    EXPECT_NEAR(d, best, 2e-3) << "arc " << i;
    ASSERT_EQ(Kv::distanceToSegmentOrArc(arc, c, p, 2, d), 0);
    EXPECT_NEAR(d, circle, 2e-3) << "circle " << i;
  }
  double d = 0.0;
  EXPECT_EQ(Kv::distanceToSegmentOrArc(P(3, 0, 1), P(2, 2, 0), P(2, 2, 0), 1, d), 0);
  EXPECT_EQ(d, 3.0) << "the centre is a radius away from the arc";
  EXPECT_EQ(Kv::distanceToSegmentOrArc(P(3, 0, 1), P(2, 2, 0), P(2, 2, 0), 7, d), -1);
}

TEST(DimensionArcPrimitiveTest, ArcExtentsAgainstDenseSampling) {
  std::mt19937 random(13);
  std::uniform_real_distribution<double> any(-10.0, 10.0);
  std::uniform_real_distribution<double> angle(-9.0, 9.0);
  const double fixed[][2] = {{0.0, kPi / 2}, {kPi / 2 + 0.1, 0.2}, {3.0, 3.5}, {5.0, 1.0}, {-1.0, 1.0}, {4.8, 4.7}};
  for (int i = 0; i < 206; ++i) {
    const double s = i < 6 ? fixed[i][0] : angle(random);
    const double e = i < 6 ? fixed[i][1] : angle(random);
    const double r = i % 7 == 0 ? -3.0 : 0.5 + std::fabs(any(random));
    const double arc[3] = {r, s, e};
    const P c(any(random), any(random), 2.5);
    P lo, hi;
    Kv::arcExtents(arc, lo, hi, c);
    double minX = 1e300, minY = 1e300, maxX = -1e300, maxY = -1e300;
    const int n = 100000;
    const double span = spanOf(s, e);
    for (int k = 0; k <= n; ++k) {
      const P q = onCircle(c, std::fabs(r), s + span * k / n);
      minX = std::min(minX, q.x);
      minY = std::min(minY, q.y);
      maxX = std::max(maxX, q.x);
      maxY = std::max(maxY, q.y);
    }
    const double tol = 1e-7 * std::fabs(r);
    EXPECT_NEAR(lo.x, minX, tol) << s << " " << e;
    EXPECT_NEAR(lo.y, minY, tol) << s << " " << e;
    EXPECT_NEAR(hi.x, maxX, tol) << s << " " << e;
    EXPECT_NEAR(hi.y, maxY, tol) << s << " " << e;
    EXPECT_EQ(lo.z, 2.5);
    EXPECT_EQ(hi.z, 2.5);
  }
}

TEST(DimensionArcPrimitiveTest, SegmentCrossingsAgainstRootsOfTheCircle) {
  std::mt19937 random(17);
  std::uniform_real_distribution<double> any(-10.0, 10.0);
  std::uniform_real_distribution<double> angle(-7.0, 7.0);
  int checked = 0;
  for (int i = 0; i < 400; ++i) {
    const P c(any(random), any(random), 0);
    const double r = 1.0 + std::fabs(any(random)) / 2;
    const double s = angle(random), e = angle(random);
    const P a(c.x + any(random), c.y + any(random), 0), b(c.x + any(random), c.y + any(random), 0);
    // The line's distance from the centre, written out.
    const double len = std::hypot(a.x - b.x, a.y - b.y);
    const double off = std::fabs((a.x - b.x) * (c.y - b.y) - (a.y - b.y) * (c.x - b.x)) / len;
    if (std::fabs(off - r) < 1e-3 * r) {
      continue;  // nearly tangent: the sampled roots are not reliable
    }
    const std::vector<P> roots = lineCircleRoots(c, r, a, b);
    std::vector<P> usable;
    bool nearBoundary = false;
    for (const P& q : roots) {
      const double u = ((q.x - b.x) * (a.x - b.x) + (q.y - b.y) * (a.y - b.y)) / (len * len);
      const double t = std::atan2(q.y - c.y, q.x - c.x);
      nearBoundary = nearBoundary || std::fabs(u) < 1e-6 || std::fabs(u - 1) < 1e-6 || spanOf(s, t) < 1e-6 ||
                     std::fabs(spanOf(e, t) - kTwoPi) < 1e-6 || spanOf(e, t) < 1e-6;
      if (u >= 0 && u <= 1 && angleWithin(t, s, e)) usable.push_back(q);
    }
    if (nearBoundary) continue;
    P first, second;
    const int status = Kv::intersectSegmentWithArc(c, r, s, e, a, b, first, second);
    if (roots.empty()) {
      EXPECT_EQ(status, -1) << i;
      continue;
    }
    ASSERT_GE(status, 0) << i;
    std::vector<P> found;
    if ((status & 3) == 3) found.push_back(first);
    if ((status & 12) == 12) found.push_back(second);
    ASSERT_EQ(found.size(), usable.size()) << i;
    for (const P& q : found) {
      const bool matched = std::any_of(usable.begin(), usable.end(),
                                       [&q](const P& u) { return std::hypot(u.x - q.x, u.y - q.y) < 1e-9; });
      EXPECT_TRUE(matched) << i;
    }
    const double arc[3] = {r, s, e};
    EXPECT_EQ(Kv::arcSegmentContact(arc, a, b, c, 1e-11), static_cast<int>(usable.size())) << i;
    ++checked;
  }
  EXPECT_GT(checked, 200);
}

TEST(DimensionArcPrimitiveTest, TangentsLinesThroughTheCentreAndTouches) {
  P first, second;
  const P c(1, 2, 0);
  // A horizontal segment tangent at the top: one point, measured on x.
  EXPECT_EQ(Kv::intersectSegmentWithArc(c, 3, 0, kPi, P(4, 5, 0), P(-2, 5, 0), first, second), 3);
  EXPECT_NEAR(first.x, 1.0, 1e-12);
  EXPECT_NEAR(first.y, 5.0, 1e-12);
  // A vertical tangent is measured on y; the arc of the lower half does not reach it.
  EXPECT_EQ(Kv::intersectSegmentWithArc(c, 3, 0, kPi, P(4, 4, 0), P(4, -1, 0), first, second), 3);
  EXPECT_NEAR(first.y, 2.0, 1e-12);
  EXPECT_EQ(Kv::intersectSegmentWithArc(c, 3, kPi / 2, kPi, P(4, 4, 0), P(4, -1, 0), first, second), 1);
  EXPECT_EQ(Kv::intersectSegmentWithArc(c, 3, 0, kPi, P(4, 4, 0), P(4, 3, 0), first, second), 2)
      << "the touching point lies below this segment";
  // Through the centre: the points at plus and minus the radius along the segment.
  EXPECT_EQ(Kv::intersectSegmentWithArc(c, 3, 0, kTwoPi - 1e-9, P(5, 5, 0), P(-3, -1, 0), first, second), 15);
  EXPECT_NEAR(first.x, 1 + 3 * 0.8, 1e-12);
  EXPECT_NEAR(first.y, 2 + 3 * 0.6, 1e-12);
  EXPECT_NEAR(second.x, 1 - 3 * 0.8, 1e-12);
  EXPECT_NEAR(second.y, 2 - 3 * 0.6, 1e-12);
  // Misses and a segment of no length.
  EXPECT_EQ(Kv::intersectSegmentWithArc(c, 3, 0, kPi, P(10, 0, 0), P(10, 9, 0), first, second), -1);
  EXPECT_EQ(Kv::intersectSegmentWithArc(c, 3, 0, kPi, P(4, 2, 0), P(4, 2, 0), first, second), -1);

  const double upper[3] = {3, 0, kPi};
  EXPECT_EQ(Kv::arcSegmentContact(upper, P(4, 5, 0), P(-2, 5, 0), c, 1e-11), 1) << "a touch counts once";
  EXPECT_EQ(Kv::arcSegmentContact(upper, P(-5, 3, 0), P(6, 3, 0), c, 1e-11), 2);
  EXPECT_EQ(Kv::arcSegmentContact(upper, P(-5, 1, 0), P(6, 1, 0), c, 1e-11), 0) << "below the upper half";
  EXPECT_EQ(Kv::arcSegmentContact(upper, P(1, 2, 0), P(1, 9, 0), c, 1e-11), 1);
  // A line just beyond the top, within the tolerance, still touches.
  EXPECT_EQ(Kv::arcSegmentContact(upper, P(4, 5 + 5e-12, 0), P(-2, 5 + 5e-12, 0), c, 1e-11), 1);
  EXPECT_EQ(Kv::arcSegmentContact(upper, P(4, 5 + 1e-6, 0), P(-2, 5 + 1e-6, 0), c, 1e-11), 0);
  // A segment ending on the arc meets it there.
  EXPECT_EQ(Kv::arcSegmentContact(upper, P(1, 9, 0), P(1, 5, 0), c, 1e-11), 1);
}

TEST(DimensionArcPrimitiveTest, TextBoxSidesAgainstTheArc) {
  // A box 2 wide and 1 high centred on the right of a circle of radius 10 at the origin; the arc
  // is the right half. Top (corner 1 to 0) and bottom (2 to 3) cross the arc once each, the right
  // side stays outside the circle, the left side meets the circle only beyond its ends.
  const double box[4] = {-1.0, -0.5, 1.0, 0.5};
  P points[8];
  P corners[4];
  const std::int32_t packed =
      MakeDimensions::intersectBoxWithArc(points, box, corners, P(10, 0, 0), P(0, 0, 0), 0.0, 10.0, -kPi / 2, kPi / 2);
  const auto side = [packed](int i) {
    return static_cast<int>((static_cast<std::uint32_t>(packed) >> (8 * i)) & 0xFF);
  };
  EXPECT_EQ(side(0), 3);
  EXPECT_EQ(side(1), 0xFF);
  EXPECT_EQ(side(2), 12);
  EXPECT_EQ(side(3), 2 | 8);
  EXPECT_EQ(corners[0], P(9, 0.5, 0));
  EXPECT_EQ(corners[3], P(11, -0.5, 0));
  const double x = std::sqrt(100 - 0.25);
  EXPECT_NEAR(points[0].x, x, 1e-12);
  EXPECT_NEAR(points[0].y, 0.5, 1e-12);
  EXPECT_NEAR(points[5].x, x, 1e-12);
  EXPECT_NEAR(points[5].y, -0.5, 1e-12);

  // Turned and moved anywhere: every usable point lies on the circle and on its side of the box
  // (checked by solving the side's line against the radius direction as a 2x2 system).
  std::mt19937 random(21);
  std::uniform_real_distribution<double> any(-1.0, 1.0);
  const int sides[4][2] = {{1, 0}, {3, 1}, {2, 3}, {0, 2}};
  for (int i = 0; i < 100; ++i) {
    const double w = 1 + std::fabs(any(random)), h = 0.5 + std::fabs(any(random));
    const double b[4] = {-w / 2, -h / 2, w / 2, h / 2};
    const P at(5 + any(random), any(random), 0);
    const double rot = 3 * any(random);
    const int all = MakeDimensions::intersectBoxWithArc(points, b, corners, at, P(0, 0, 0), rot, 5.0, -1.0, 1.0);
    for (int k = 0; k < 4; ++k) {
      const int status = static_cast<int>((static_cast<std::uint32_t>(all) >> (8 * k)) & 0xFF);
      if (status == 0xFF) continue;
      const P& A = corners[sides[k][0]];
      const P& B = corners[sides[k][1]];
      for (int j = 0; j < 2; ++j) {
        if ((status >> (2 * j) & 3) != 3) continue;
        const P& q = points[2 * k + j];
        const double t = std::atan2(q.y, q.x);
        // Solve B + u (A - B) = rho (cos t, sin t) for u and rho.
        const double m00 = A.x - B.x, m01 = -std::cos(t), m10 = A.y - B.y, m11 = -std::sin(t);
        const double det = m00 * m11 - m01 * m10;
        if (std::fabs(det) < 1e-6) continue;
        const double u = (-B.x * m11 + B.y * m01) / det;
        const double rho = (m00 * -B.y - m10 * -B.x) / det;
        EXPECT_NEAR(rho, 5.0, 1e-9);
        EXPECT_GE(u, -1e-9);
        EXPECT_LE(u, 1 + 1e-9);
        EXPECT_LE(std::fabs(t), 1.0 + 1e-12);
      }
    }
  }
}

}  // namespace

// The arc cut around a text box: the pieces drawn are the parts of the arc outside the box,
// checked by sampling the arc densely. Boxes on the arc cut it in two (or more pieces when the arc
// bends through the box twice); boxes beside it leave it whole.
TEST(DimensionArcPrimitiveTest, ArcCutAroundTheTextBox) {
  std::mt19937 rng(11);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  int cut = 0;
  int whole = 0;
  for (int trial = 0; trial < 400; ++trial) {
    SCOPED_TRACE(trial);
    const P centre(20 * unit(rng) - 10, 20 * unit(rng) - 10, 0);
    const double r = 2 + 8 * unit(rng);
    const double start = kTwoPi * unit(rng);
    const double span = 0.3 + 2.5 * unit(rng);
    const double rotation = kTwoPi * unit(rng);
    const double w = 0.2 + 2.5 * unit(rng);
    const double h = 0.2 + 1.5 * unit(rng);
    const double box[4] = {-w / 2, -h / 2, w / 2, h / 2};
    // The text on the arc's middle, or off it by up to twice its size.
    const double offset = (trial % 3 == 0 ? 2.0 : 0.3) * (unit(rng) - 0.5) * (w + h);
    const P text = onCircle(centre, r + offset, start + span / 2);
    auto inBox = [&](const P& q, double margin) {
      const double dx = q.x - text.x;
      const double dy = q.y - text.y;
      const double u = dx * std::cos(rotation) + dy * std::sin(rotation);
      const double v = dy * std::cos(rotation) - dx * std::sin(rotation);
      return u > box[0] + margin && u < box[2] - margin && v > box[1] + margin && v < box[3] - margin;
    };
    if (inBox(onCircle(centre, r, start), -1e-6) || inBox(onCircle(centre, r, start + span), -1e-6)) {
      continue;  // a box over an end of the arc leaves the piece list to the caller's choice
    }
    double pieces[10] = {};
    const int k = MakeDimensions::cutArcByTextBox(box, text, centre, rotation, r, start, start + span, start,
                                                  start + span, pieces);
    ASSERT_GE(k, 1);
    ASSERT_LE(k, 9);
    EXPECT_DOUBLE_EQ(pieces[0], start);
    EXPECT_NEAR(pieces[k], start + span, 1e-12);
    (k == 1 ? whole : cut) += 1;
    const int samples = 3000;
    for (int i = 1; i < samples; ++i) {
      const double a = start + span * i / samples;
      const P q = onCircle(centre, r, a);
      const bool inside = inBox(q, 1e-7);
      const bool outside = !inBox(q, -1e-7);
      if (!inside && !outside) {
        continue;  // too near the box's edge to judge
      }
      bool drawn = false;
      for (int j = 0; j + 1 <= k; j += 2) {
        drawn = drawn || (pieces[j] <= a && a <= pieces[j + 1]);
      }
      ASSERT_EQ(drawn, outside) << "angle " << a << " of the arc from " << start << " to " << start + span;
    }
  }
  EXPECT_GT(cut, 50);
  EXPECT_GT(whole, 20);
}
