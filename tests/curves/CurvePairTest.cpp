// Curve pairs: closed-form crossings of lines and arcs, one table of circle and ellipse cases checked in
// both curve orders, composite curves, overlap and fillet contact.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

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
       [] { return new CEllipArc(C3Point(0, 0, 0), C3Point(0, 2, 0), C3Point(-0.5, 0, 0), 0.0, 6.2831853071796); }, 3},  // touching at (0, 2)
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
