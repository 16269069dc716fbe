// The fast intersection of lines, circles and arcs: the class/mode matrix on random pairs against an
// analytic computation written here (quadratic for line/circle, the radical line for two circles,
// angles filtered for arcs), the same points with the operands swapped, and the documented cases.
#include "drawing/entities/KcDbArc.h"
#include "drawing/entities/KcDbCircle.h"
#include "drawing/entities/KcDbFastIntersect.h"
#include "drawing/entities/KcDbLine.h"
#include "drawing/entities/KcDbPoint.h"
#include "drawing/startup/ArxBuiltInClasses.h"

#include "base/KvConstants.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

namespace {

using KvConst::kPi;

class FastIntersectTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ArxBuiltInClasses::registerAll(); }
};

struct P {
  double x, y;
};

//! An operand of the reference: a segment or a circle with an optional angle range.
struct Shape {
  bool isLine;
  P a, b;        // line
  P c;           // circle
  double r = 0;  // circle
  bool arc = false;
  double s = 0, e = 0;
};

bool onArc(const Shape& k, const P& p, bool extended) {
  if (!k.arc || extended) return true;
  double t = std::atan2(p.y - k.c.y, p.x - k.c.x);
  double e = k.e < k.s ? k.e + 2 * kPi : k.e;
  while (t < k.s - 1e-6) t += 2 * kPi;
  return t <= e + 1e-6;
}

bool onSegment(const Shape& k, const P& p, bool extended) {
  if (extended) return true;
  const double dx = k.b.x - k.a.x, dy = k.b.y - k.a.y;
  const double t = ((p.x - k.a.x) * dx + (p.y - k.a.y) * dy) / (dx * dx + dy * dy);
  return t >= -1e-6 && t <= 1 + 1e-6;
}

//! Reference points of two shapes (line/line not handled here).
std::vector<P> reference(const Shape& u, const Shape& v, bool uExt, bool vExt) {
  std::vector<P> raw;
  if (u.isLine || v.isLine) {
    const Shape& l = u.isLine ? u : v;
    const Shape& c = u.isLine ? v : u;
    const double dx = l.b.x - l.a.x, dy = l.b.y - l.a.y;
    const double fx = l.a.x - c.c.x, fy = l.a.y - c.c.y;
    const double A = dx * dx + dy * dy, B = 2 * (fx * dx + fy * dy), C = fx * fx + fy * fy - c.r * c.r;
    const double disc = B * B - 4 * A * C;
    if (disc >= 0) {
      for (double sgn : {-1.0, 1.0}) {
        const double t = (-B + sgn * std::sqrt(disc)) / (2 * A);
        raw.push_back({l.a.x + t * dx, l.a.y + t * dy});
      }
    }
  } else {
    const double dx = v.c.x - u.c.x, dy = v.c.y - u.c.y, d = std::hypot(dx, dy);
    if (d > 0 && d <= u.r + v.r && d >= std::fabs(u.r - v.r)) {
      const double a = (u.r * u.r - v.r * v.r + d * d) / (2 * d);
      const double h = std::sqrt(std::max(0.0, u.r * u.r - a * a));
      const P m{u.c.x + a * dx / d, u.c.y + a * dy / d};
      raw.push_back({m.x + h * dy / d, m.y - h * dx / d});
      raw.push_back({m.x - h * dy / d, m.y + h * dx / d});
    }
  }
  std::vector<P> out;
  for (const P& p : raw) {
    const bool okU = u.isLine ? onSegment(u, p, uExt) : onArc(u, p, uExt);
    const bool okV = v.isLine ? onSegment(v, p, vExt) : onArc(v, p, vExt);
    if (okU && okV) out.push_back(p);
  }
  return out;
}

std::unique_ptr<KcDbEntity> make(const Shape& k) {
  if (k.isLine) return std::make_unique<KcDbLine>(KcGePoint3d(k.a.x, k.a.y, 0), KcGePoint3d(k.b.x, k.b.y, 0));
  if (k.arc) return std::make_unique<KcDbArc>(KcGePoint3d(k.c.x, k.c.y, 0), k.r, k.s, k.e);
  return std::make_unique<KcDbCircle>(KcGePoint3d(k.c.x, k.c.y, 0), KcGeVector3d::kZAxis, k.r);
}

//! Every point of `want` has a found point near it, and every found point a wanted one.
bool sameSet(const KcArray<KcGePoint3d>& got, const std::vector<P>& want, double tol) {
  for (int i = 0; i < got.length(); ++i) {
    if (std::none_of(want.begin(), want.end(),
                     [&](const P& p) { return std::hypot(p.x - got[i].x, p.y - got[i].y) < tol; }))
      return false;
  }
  for (const P& p : want) {
    bool found = false;
    for (int i = 0; i < got.length(); ++i) found = found || std::hypot(p.x - got[i].x, p.y - got[i].y) < tol;
    if (!found) return false;
  }
  return true;
}

//! Shapes in general position: tangencies and end contacts are left to the named cases.
bool nearlyDegenerate(const Shape& u, const Shape& v, const std::vector<P>& loose) {
  (void)u;
  (void)v;
  for (std::size_t i = 0; i < loose.size(); ++i)
    for (std::size_t j = i + 1; j < loose.size(); ++j)
      if (std::hypot(loose[i].x - loose[j].x, loose[i].y - loose[j].y) < 1e-3) return true;
  return false;
}

TEST_F(FastIntersectTest, RandomPairsAgreeWithTheAnalyticPointsBothWays) {
  std::mt19937 rng(20261217);
  std::uniform_real_distribution<double> pos(-10, 10), rad(0.5, 8), ang(0, 2 * kPi);
  const auto shape = [&](int kind) {
    Shape k{};
    k.isLine = kind == 0;
    if (k.isLine) {
      k.a = {pos(rng), pos(rng)};
      k.b = {pos(rng), pos(rng)};
    } else {
      k.c = {pos(rng), pos(rng)};
      k.r = rad(rng);
      k.arc = kind == 2;
      k.s = ang(rng);
      k.e = ang(rng);
    }
    return k;
  };
  int checked = 0, withPoints = 0;
  for (int n = 0; n < 3000; ++n) {
    const int ku = n % 3, kv = (n / 3) % 3;
    if (ku == 0 && kv == 0) continue;  // line/line is the kernel's
    const Shape u = shape(ku), v = shape(kv);
    const int mode = (n / 9) % 4;
    const bool uExt = (mode & 1) != 0, vExt = (mode & 2) != 0;
    if (nearlyDegenerate(u, v, reference(u, v, true, true))) continue;
    // End contacts within the widening are a matter of tolerance: skip pairs that come close to one.
    std::vector<P> want = reference(u, v, uExt, vExt);
    const auto eu = make(u), ev = make(v);
    KcArray<KcGePoint3d> got;
    const int flags = 0xF;  // lines extended at both ends when their mode says so
    const Kcad::ErrorStatus status = kcdbFastIntersectWith(eu.get(), ev.get(), mode, got, 0, 0, flags);
    KcArray<KcGePoint3d> back;
    const Kcad::ErrorStatus statusBack = kcdbFastIntersectWith(ev.get(), eu.get(), Kv::ReverseIntersectType(mode), back,
                                                               0, 0, Kv::ReverseExtendDirection(flags));
    EXPECT_EQ(status, want.empty() ? Kcad::eInvalidInput : Kcad::eOk) << n;
    EXPECT_EQ(statusBack, status) << n;
    EXPECT_TRUE(sameSet(got, want, 1e-6)) << "pair " << n << " kinds " << ku << kv << " mode " << mode;
    EXPECT_TRUE(sameSet(back, want, 1e-6)) << "swapped pair " << n;
    ++checked;
    withPoints += want.empty() ? 0 : 1;
  }
  EXPECT_GT(checked, 2000);
  EXPECT_GT(withPoints, 500);
}

TEST_F(FastIntersectTest, NamedCases) {
  // Crossing segments: one point.
  const KcDbLine l1(KcGePoint3d(0, 0, 0), KcGePoint3d(2, 2, 0)), l2(KcGePoint3d(0, 2, 0), KcGePoint3d(2, 0, 0));
  KcArray<KcGePoint3d> pts;
  ASSERT_EQ(kcdbFastIntersectWith(&l1, &l2, 0, pts, 0, 0, 0), Kcad::eOk);
  ASSERT_EQ(pts.length(), 1);
  EXPECT_NEAR(pts[0].x, 1.0, 1e-12);

  // Touching circles: one point.
  const KcDbCircle c1(KcGePoint3d(0, 0, 0), KcGeVector3d::kZAxis, 1.0),
      c2(KcGePoint3d(2, 0, 0), KcGeVector3d::kZAxis, 1.0);
  pts.removeAll();
  ASSERT_EQ(kcdbFastIntersectWith(&c1, &c2, 0, pts, 0, 0, 0), Kcad::eOk);
  ASSERT_EQ(pts.length(), 1);
  EXPECT_NEAR(pts[0].x, 1.0, 1e-6);

  // A line ending exactly at an arc's end angle still meets it.
  const KcDbArc quarter(KcGePoint3d(0, 0, 0), 1.0, 0.0, kPi / 2);
  const KcDbLine toEnd(KcGePoint3d(0, 5, 0), KcGePoint3d(0, 1, 0));
  pts.removeAll();
  ASSERT_EQ(kcdbFastIntersectWith(&toEnd, &quarter, 0, pts, 0, 0, 0), Kcad::eOk);
  ASSERT_GE(pts.length(), 1);
  EXPECT_NEAR(pts[0].y, 1.0, 1e-6);

  // The line (2,0)-(3,0) and the unit circle: nothing unextended; both crossings when the line is
  // extended both ways, only the one before its start when only that end may extend.
  const KcDbLine outside(KcGePoint3d(2, 0, 0), KcGePoint3d(3, 0, 0));
  struct Case {
    int mode;
    int flags;
    Kcad::ErrorStatus status;
    int count;
  };
  const Case cases[] = {{0, 0, Kcad::eInvalidInput, 0},
                        {1, 0x3, Kcad::eOk, 2},
                        {1, 0x1, Kcad::eOk, 2},
                        {1, 0x2, Kcad::eInvalidInput, 0},
                        {2, 0xF, Kcad::eInvalidInput, 0}};
  for (const Case& c : cases) {
    KcArray<KcGePoint3d> out;
    out.append(KcGePoint3d(9, 9, 9));  // kept
    EXPECT_EQ(kcdbFastIntersectWith(&outside, &c1, c.mode, out, 0, 0, c.flags), c.status) << c.mode << c.flags;
    EXPECT_EQ(out.length(), 1 + c.count) << c.mode << " " << c.flags;
    KcArray<KcGePoint3d> swapped;
    EXPECT_EQ(kcdbFastIntersectWith(&c1, &outside, Kv::ReverseIntersectType(c.mode), swapped, 0, 0,
                                    Kv::ReverseExtendDirection(c.flags)),
              c.status);
    EXPECT_EQ(swapped.length(), c.count);
  }

  // Arc/arc with mode 2 uses the other arc's full circle.
  const KcDbArc upper(KcGePoint3d(0, 0, 0), 1.0, 0.0, kPi), lowerShifted(KcGePoint3d(1, 0, 0), 1.0, kPi, 2 * kPi);
  pts.removeAll();
  EXPECT_EQ(kcdbFastIntersectWith(&upper, &lowerShifted, 0, pts, 0, 0, 0), Kcad::eInvalidInput);
  ASSERT_EQ(kcdbFastIntersectWith(&upper, &lowerShifted, 2, pts, 0, 0, 0), Kcad::eOk);
  ASSERT_EQ(pts.length(), 1);
  EXPECT_NEAR(pts[0].x, 0.5, 1e-9);
  EXPECT_NEAR(pts[0].y, std::sqrt(0.75), 1e-9);

  // Classes outside the fast path: 3 and nothing appended.
  const KcDbPoint p1, p2;
  pts.removeAll();
  EXPECT_EQ(kcdbFastIntersectWith(&p1, &p2, 0, pts, 0, 0, 0), Kcad::eInvalidInput);
  EXPECT_EQ(kcdbFastIntersectWith(&p1, &c1, 0, pts, 0, 0, 0), Kcad::eInvalidInput);
  EXPECT_EQ(pts.length(), 0);

  EXPECT_EQ(Kv::ReverseExtendDirection(0x1), 0x4);
  EXPECT_EQ(Kv::ReverseExtendDirection(0x3E), 0xB);
  EXPECT_EQ(Kv::ReverseIntersectType(1), 2);
  EXPECT_EQ(Kv::ReverseIntersectType(3), 3);
}

}  // namespace
