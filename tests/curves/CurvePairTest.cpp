// Curve pairs: closed-form crossings of lines and arcs, one table of circle and ellipse cases checked in
// both curve orders, ellipse pairs in a tilted plane and in crossing planes, composite curves, overlap
// and fillet contact.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "CurveTestSupport.h"
#include "curves/CAffine.h"
#include "curves/CCompositeCurve.h"
#include "curves/CCurvePair.h"
#include "curves/CEllipArc.h"
#include "curves/CGeoIntersect.h"
#include "curves/CGeoStatus.h"
#include "curves/CLine.h"
#include "curves/CRealArray.h"

namespace {

// Every reported pair must be a real common point.
void expectCommonPoints(const CCurve& a, const CCurve& b, const CRealArray& la, const CRealArray& lb, double tol) {
  ASSERT_EQ(la.count(), lb.count());
  for (int32_t i = 0; i < la.count(); ++i) {
    C3Point p;
    C3Point q;
    ASSERT_EQ(a.evaluatePoint(la[i], &p), kGeoOk);
    ASSERT_EQ(b.evaluatePoint(lb[i], &q), kGeoOk);
    EXPECT_LT(C3Point::distance(p, q), tol) << i;
  }
}

struct PairCase {
  const char* name;
  std::function<CCurve*()> a;
  std::function<CCurve*()> b;
  int32_t expected;
};

CCurve* circle(double x, double y, double r) {
  int32_t status = 0;
  return new CEllipArc(C3Point(x, y, 0), r, &status);
}

TEST(CurvePairTest, CountTableInBothOrders) {
  const std::vector<PairCase> cases = {
      {"segments crossing", [] { return new CLine(C3Point(0, 0, 0), C3Point(2, 2, 0)); },
       [] { return new CLine(C3Point(0, 2, 0), C3Point(2, 0, 0)); }, 1},
      {"segments meeting at an end", [] { return new CLine(C3Point(0, 0, 0), C3Point(1, 0, 0)); },
       [] { return new CLine(C3Point(1, 0, 0), C3Point(1, 1, 0)); }, 1},
      {"parallel overlapping segments", [] { return new CLine(C3Point(0, 0, 0), C3Point(2, 0, 0)); },
       [] { return new CLine(C3Point(3, 0, 0), C3Point(1, 0, 0)); }, 0},
      {"skew 3D segments", [] { return new CLine(C3Point(0, 0, 0), C3Point(2, 0, 0)); },
       [] { return new CLine(C3Point(1, -1, 1), C3Point(1, 1, 1)); }, 0},
      {"line through circle", [] { return new CLine(C3Point(-3, 0.5, 0), C3Point(3, 0.5, 0)); },
       [] { return circle(0, 0, 1); }, 2},
      {"line tangent to circle", [] { return new CLine(C3Point(-3, 1, 0), C3Point(3, 1, 0)); },
       [] { return circle(0, 0, 1); }, 1},
      {"line missing circle", [] { return new CLine(C3Point(-3, 2, 0), C3Point(3, 2, 0)); },
       [] { return circle(0, 0, 1); }, 0},
      {"circles 2 and 1, centres 2 apart", [] { return circle(0, 0, 2); }, [] { return circle(2, 0, 1); }, 2},
      {"circles touching outside", [] { return circle(0, 0, 1); }, [] { return circle(3, 0, 2); }, 1},
      {"circles apart", [] { return circle(0, 0, 1); }, [] { return circle(5, 0, 1); }, 0},
      {"circle inside circle", [] { return circle(0, 0, 3); }, [] { return circle(0.5, 0, 1); }, 0},
      {"concentric circles", [] { return circle(0, 0, 1); }, [] { return circle(0, 0, 2); }, 0},
      {"circle and ellipse, four points", [] { return circle(0, 0, 1); },
       [] { return new CEllipArc(C3Point(0, 0, 0), C3Point(2, 0, 0), C3Point(0, 0.5, 0), 0.0, 6.2831853071796); }, 4},
      {"circle and ellipse along y", [] { return circle(0, 1, 1); },
       [] { return new CEllipArc(C3Point(0, 0, 0), C3Point(0, 2, 0), C3Point(-0.5, 0, 0), 0.0, 6.2831853071796); },
       3},  // touching at (0, 2)
      {"circle and ellipse apart", [] { return circle(5, 0, 1); },
       [] { return new CEllipArc(C3Point(0, 0, 0), C3Point(2, 0, 0), C3Point(0, 0.5, 0), 0.0, 6.2831853071796); }, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<CCurve> a(c.a());
    std::unique_ptr<CCurve> b(c.b());
    CRealArray la;
    CRealArray lb;
    EXPECT_EQ(intersectCurves(*a, *b, &la, &lb, 1e-6), kGeoOk);
    EXPECT_EQ(la.count(), c.expected);
    expectCommonPoints(*a, *b, la, lb, 1e-6);
    // Swapped: the same points, lists in the caller's order.
    CRealArray sb;
    CRealArray sa;
    EXPECT_EQ(intersectCurves(*b, *a, &sb, &sa, 1e-6), kGeoOk);
    ASSERT_EQ(sa.count(), la.count());
    expectCommonPoints(*b, *a, sb, sa, 1e-6);
    std::vector<double> x(la.data(), la.data() + la.count());
    std::vector<double> y(sa.data(), sa.data() + sa.count());
    std::sort(x.begin(), x.end());
    std::sort(y.begin(), y.end());
    for (size_t i = 0; i < x.size(); ++i) EXPECT_NEAR(x[i], y[i], 1e-6);
  }
}

TEST(CurvePairTest, ArcsInParallelPlanesAreRefused) {
  const CEllipArc a(C3Point(0, 0, 0), C3Point(1, 0, 0), C3Point(0, 1, 0), 0.0, 6.2831853071796);
  const CEllipArc b(C3Point(0.5, 0, 1), C3Point(1, 0, 0), C3Point(0, 1, 0), 0.0, 6.2831853071796);
  CCurvePair* raw = nullptr;
  ASSERT_EQ(CCurvePair::create(&a, &b, true, &raw), kGeoOk);
  std::unique_ptr<CCurvePair> pair(raw);
  CRealArray l1;
  CRealArray l2;
  EXPECT_EQ(pair->intersect(&l1, &l2, 1e-6), kGeoNotSupported);
  EXPECT_EQ(l1.count(), 0);
}

// The arc moved rigidly, interval kept, so its parameters name the same points as before.
CEllipArc movedArc(const CEllipArc& arc, const CAffine& map) {
  C3Point centre;
  C3Point u;
  C3Point v;
  map.transformPoint(arc.centre(), &centre);
  map.transformVector(arc.firstAxis(), &u);
  map.transformVector(arc.secondAxis(), &v);
  return CEllipArc(centre, u, v, arc.startParam(), arc.endParam());
}

// Two non-circular ellipses against the closed form x^2/4 + y^2 = 1, x^2 + y^2/4 = 1, which meet at
// (+-2/sqrt5, +-2/sqrt5). The second is given with its minor axis first and as an open arc over its
// upper half, so the search runs on a copy with turned axes and the parameters must come back to the
// arc's own. The same figure is tried in the XY plane and moved into a tilted plane away from the origin;
// both curve orders must give the same points with the lists in the caller's order. Ellipses in planes
// that cross meet only on the planes' common line.
TEST(CurvePairTest, EllipsesMeetWhereTheClosedFormSays) {
  const double r = 1.0 / std::sqrt(5.0);
  const CEllipArc flat1(C3Point(0, 0, 0), C3Point(2, 0, 0), C3Point(0, 1, 0), -1.0, 5.0);
  const CEllipArc flat2(C3Point(0, 0, 0), C3Point(1, 0, 0), C3Point(0, 2, 0), 0.1, 3.0);
  // On the first: cos t = x / 2, sin t = y; on the second: cos s = x, sin s = y / 2 (upper half only).
  const double expected1[] = {std::atan2(2 * r, r), std::atan2(2 * r, -r)};
  const double expected2[] = {std::atan2(r, 2 * r), std::atan2(r, -2 * r)};
  CAffine tilt(C3Point(1.0, -2.0, 0.5));  // a rotation taking z to that normal
  tilt.setTranslation(C3Point(3.0, -1.0, 7.0));
  struct Case {
    const char* name;
    CEllipArc a;
    CEllipArc b;
  };
  const Case cases[] = {{"in XY", flat1, flat2}, {"tilted and moved", movedArc(flat1, tilt), movedArc(flat2, tilt)}};
  for (const Case& c : cases) {
    for (int order = 0; order < 2; ++order) {
      SCOPED_TRACE(std::string(c.name) + (order == 0 ? "" : ", swapped"));
      const CEllipArc& first = order == 0 ? c.a : c.b;
      const CEllipArc& second = order == 0 ? c.b : c.a;
      CRealArray l1;
      CRealArray l2;
      EXPECT_EQ(intersectCurves(first, second, &l1, &l2, 1e-6), kGeoOk);
      const CRealArray& onA = order == 0 ? l1 : l2;
      const CRealArray& onB = order == 0 ? l2 : l1;
      ASSERT_EQ(onA.count(), 2);
      ASSERT_EQ(onB.count(), 2);
      expectCommonPoints(c.a, c.b, onA, onB, 1e-6);
      for (int32_t i = 0; i < 2; ++i) {
        const int32_t k = std::fabs(onA[i] - expected1[0]) < 1e-6 ? 0 : 1;
        EXPECT_NEAR(onA[i], expected1[k], 1e-6) << i;
        EXPECT_NEAR(onB[i], expected2[k], 1e-6) << i;
      }
    }
  }
  // A circle and an ellipse moved together into the tilted plane keep their four crossings.
  const CEllipArc unitCircle(C3Point(0, 0, 0), C3Point(1, 0, 0), C3Point(0, 1, 0), 0.0, 6.2831853071796);
  const CEllipArc wide(C3Point(0, 0, 0), C3Point(2, 0, 0), C3Point(0, 0.5, 0), 0.0, 6.2831853071796);
  const CEllipArc tiltedCircle = movedArc(unitCircle, tilt);
  const CEllipArc tiltedWide = movedArc(wide, tilt);
  for (int order = 0; order < 2; ++order) {
    CRealArray l1;
    CRealArray l2;
    const CEllipArc& first = order == 0 ? tiltedCircle : tiltedWide;
    const CEllipArc& second = order == 0 ? tiltedWide : tiltedCircle;
    EXPECT_EQ(intersectCurves(first, second, &l1, &l2, 1e-6), kGeoOk);
    EXPECT_EQ(l1.count(), 4) << order;
    expectCommonPoints(first, second, l1, l2, 1e-6);
  }
  // Planes that cross along the x axis: the ellipses meet at (+-2, 0, 0).
  const CEllipArc upright(C3Point(0, 0, 0), C3Point(2, 0, 0), C3Point(0, 0, 3), -1.0, 4.0);
  CRealArray l1;
  CRealArray l2;
  EXPECT_EQ(intersectCurves(flat1, upright, &l1, &l2, 1e-6), kGeoOk);
  ASSERT_EQ(l1.count(), 2);
  expectCommonPoints(flat1, upright, l1, l2, 1e-6);
  std::vector<double> found(l1.data(), l1.data() + 2);
  std::sort(found.begin(), found.end());
  EXPECT_NEAR(found[0], 0.0, 1e-6);
  EXPECT_NEAR(found[1], curvetest::kPi, 1e-6);
}

TEST(CurvePairTest, CompositeCurvesAreIntersectedPieceByPiece) {
  CCompositeCurve path;
  path.appendPiece(new CLine(C3Point(0, 0, 0), C3Point(2, 0, 0)));
  path.appendPiece(new CLine(C3Point(2, 0, 0), C3Point(2, 2, 0)));
  EXPECT_DOUBLE_EQ(path.endParam(), 2.0);
  // Through the joint: one composite parameter.
  const CLine diagonal(C3Point(1, -1, 0), C3Point(3, 1, 0));
  CRealArray onLine;
  CRealArray onPath;
  EXPECT_EQ(intersectCurves(diagonal, path, &onLine, &onPath, 1e-6), kGeoOk);
  ASSERT_EQ(onPath.count(), 1);
  EXPECT_NEAR(onPath[0], 1.0, 1e-9);
  EXPECT_NEAR(onLine[0], 0.5, 1e-9);
  // Composite first: its list comes first.
  CRealArray first;
  CRealArray second;
  EXPECT_EQ(intersectCurves(path, diagonal, &first, &second, 1e-6), kGeoOk);
  ASSERT_EQ(first.count(), 1);
  EXPECT_NEAR(first[0], 1.0, 1e-9);
  // Missing every piece.
  CCurvePair* raw = nullptr;
  const CLine away(C3Point(5, 5, 0), C3Point(6, 6, 0));
  ASSERT_EQ(CCurvePair::create(&away, &path, true, &raw), kGeoOk);
  std::unique_ptr<CCurvePair> pair(raw);
  EXPECT_EQ(pair->intersect(&first, &second, 1e-6), kGeoNotSupported);
  EXPECT_EQ(first.count() + second.count(), 0);
}

TEST(CurvePairTest, OverlapAndFillet) {
  const CLine a(C3Point(0, 0, 0), C3Point(4, 0, 0));
  const CLine inside(C3Point(1, 0, 0), C3Point(3, 0, 0));
  const CLine off(C3Point(1, 0.1, 0), C3Point(3, 0.1, 0));
  int32_t overlap = -1;
  EXPECT_EQ(curvesOverlap(a, inside, 1e-6, &overlap), kGeoOk);
  EXPECT_EQ(overlap, 1);
  EXPECT_EQ(curvesOverlap(a, off, 1e-6, &overlap), kGeoOk);
  EXPECT_EQ(overlap, 0);

  // A right-angle corner: the tangent length equals the radius.
  const CLine in(C3Point(0, 0, 0), C3Point(4, 0, 0));
  const CLine out(C3Point(4, 0, 0), C3Point(4, 4, 0));
  CCurvePair* raw = nullptr;
  ASSERT_EQ(CCurvePair::create(&in, &out, true, &raw), kGeoOk);
  std::unique_ptr<CCurvePair> pair(raw);
  double radius = 1.0;
  double t1 = 0.0;
  double t2 = 0.0;
  ASSERT_EQ(pair->blendParams(1.0, 1.0, &radius, &t1, &t2), kGeoOk);
  EXPECT_NEAR(t1, 0.75, 1e-12);
  EXPECT_NEAR(t2, 0.25, 1e-12);
  // Too large for the fractions: the radius shrinks to fit the shorter length.
  radius = 10.0;
  ASSERT_EQ(pair->blendParams(0.5, 0.25, &radius, &t1, &t2), kGeoOk);
  EXPECT_NEAR(radius, 1.0, 1e-12);
  // The generic route (offset curves) agrees with the closed form.
  const CCurvePair generic(&in, &out, 0);
  radius = 1.0;
  ASSERT_EQ(generic.blendParams(1.0, 1.0, &radius, &t1, &t2), kGeoOk);
  EXPECT_NEAR(t1, 0.75, 1e-6);
  EXPECT_NEAR(t2, 0.25, 1e-6);
}

}  // namespace
