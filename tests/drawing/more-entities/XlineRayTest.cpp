// Construction line and ray: the stand-in line behind the construction line's queries, transforms,
// offsets, intersections, the ray's base-only behaviour and the record of both.
#include "FilerRoundTrip.h"

#include "drawing/entities/KcDbLine.h"
#include "drawing/more-entities/KcDbXline.h"
#include "drawing/runtime/ArxClassHierarchy.h"
#include "drawing/runtime/ArxData.h"
#include "drawing/startup/ArxBuiltInClasses.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

// Checks the construction line against hand-computed points and the ray against the plain answers
// of its base class. The construction line answers as a finite line from base minus 1e6 times the
// direction to base plus 1e6 times the direction, so the length of the direction matters
// throughout. Objects are plain locals without a database; curves returned by splitting and
// offsetting belong to the test and are held in unique_ptr.
class XlineRayTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ArxBuiltInClasses::registerAll(); }
};

TEST_F(XlineRayTest, RegisterWithTheirFileIds) {
  ArxClassHierarchy* tree = ArxData::current()->classHierarchy();
  EXPECT_EQ(tree->findByFileId(39), KcDbXline::desc());
  EXPECT_EQ(tree->findByFileId(101), KcDbRay::desc());
  // Both derive straight from the curve class, so a ray is not a kind of construction line and
  // inherits none of its behaviour.
  EXPECT_EQ(KcDbXline::desc()->myParent(), KcDbCurve::desc());
  EXPECT_EQ(KcDbRay::desc()->myParent(), KcDbCurve::desc());
}

TEST_F(XlineRayTest, QueriesGoThroughTheLongStandInLine) {
  // A new construction line has its base at the origin and runs along the x axis, hence ends at x
  // = -1e6 and 1e6.
  KcDbXline x;
  KcGePoint3d s, e;
  ASSERT_EQ(x.getStartPoint(s), Kcad::eOk);
  ASSERT_EQ(x.getEndPoint(e), Kcad::eOk);
  EXPECT_TRUE(s == KcGePoint3d(-1e6, 0, 0));
  EXPECT_TRUE(e == KcGePoint3d(1e6, 0, 0));

  // A direction of length 2 doubles the reach: the start lies at y = 1 - 2 * 1e6.
  ASSERT_EQ(x.setUnitDir(KcGeVector3d(0, 2, 0)), Kcad::eOk);
  ASSERT_EQ(x.setBasePoint(KcGePoint3d(3, 1, 0)), Kcad::eOk);
  EXPECT_TRUE(x.unitDir() == KcGeVector3d(0, 2, 0)) << "the direction is not normalised";
  ASSERT_EQ(x.getStartPoint(s), Kcad::eOk);
  EXPECT_TRUE(s == KcGePoint3d(3, 1 - 2e6, 0));

  // The closest point is the orthogonal projection on the infinite line, even far out.
  KcDbXline diag;
  diag.setBasePoint(KcGePoint3d(1, 1, 0));
  diag.setUnitDir(KcGeVector3d(std::sqrt(0.5), std::sqrt(0.5), 0));
  const KcGePoint3d probes[] = {KcGePoint3d(5, 3, 0), KcGePoint3d(-400, 90, 0), KcGePoint3d(2e5, 1e5, 0)};
  for (const KcGePoint3d& p : probes) {
    // For (5, 3) this gives t = (4 + 2) / 2 = 3, so the closest point is (4, 4).
    const double t = ((p.x - 1) + (p.y - 1)) / 2;  // projection along (1,1)
    KcGePoint3d c;
    ASSERT_EQ(diag.getClosestPointTo(p, c, false), Kcad::eOk);
    // The line takes its ends 1e11 further out: a few ulps of that size remain.
    EXPECT_NEAR(c.x, 1 + t, 1e-4);
    EXPECT_NEAR(c.y, 1 + t, 1e-4);
  }
  double dist = 0;
  ASSERT_EQ(diag.getDistAtPoint(KcGePoint3d(1, 1, 0), dist), Kcad::eOk);
  EXPECT_NEAR(dist, 1e6, 1e-6) << "distances count from the stand-in's start";

  // Crossing a short segment far along the line.
  KcDbLine seg(KcGePoint3d(5000, 4990, 0), KcGePoint3d(5000, 5010, 0));
  KcArray<KcGePoint3d> hits;
  ASSERT_EQ(diag.intersectWith(&seg, KcDb::kOnBothOperands, hits), Kcad::eOk);
  ASSERT_EQ(hits.length(), 1);
  EXPECT_NEAR(hits[0].y, 5000, 1e-6);

  KcArray<void*> pieces;
  KcArray<KcGePoint3d> at;
  at.append(KcGePoint3d(10, 10, 0));
  ASSERT_EQ(diag.getSplitCurves(at, pieces), Kcad::eOk);
  ASSERT_EQ(pieces.length(), 2);
  for (int i = 0; i < 2; ++i) {
    // The pieces are ordinary lines, not construction lines. They come back as untyped pointers,
    // so they are first taken as the curve base and then cast down; the unique_ptr deletes each
    // one.
    std::unique_ptr<KcDbLine> line(KcDbLine::cast(static_cast<KcDbCurve*>(pieces[i])));
    ASSERT_NE(line, nullptr);
  }
}

TEST_F(XlineRayTest, TransformAndOffset) {
  KcDbXline x;
  x.setBasePoint(KcGePoint3d(1, 2, 0));
  x.setUnitDir(KcGeVector3d(0.6, 0.8, 0));
  KcGeMatrix3d scale;
  // Scaling about the origin takes the base (1, 2) to (2, 4) and the direction (0.6, 0.8) to (1.2,
  // 1.6), which is kept at length 2.
  scale.setToScaling(2.0);
  ASSERT_EQ(x.transformBy(scale), Kcad::eOk);
  EXPECT_TRUE(x.basePoint().isEqualTo(KcGePoint3d(2, 4, 0)));
  EXPECT_NEAR(x.unitDir().length(), 2.0, 1e-12) << "scaling lengthens the direction";

  struct Case {
    KcGePoint3d side;
    double sign;  // +1 left of the direction, -1 right
  };
  // The distance stays positive and the side point picks the direction. From the base (2, 4) the
  // first point is at (-12, 6), and its product with the left normal is 9.6 + 3.6 = 13.2, so it
  // lies left; the second gives -14.8 and lies right.
  const Case cases[] = {{KcGePoint3d(-10, 10, 0), 1.0}, {KcGePoint3d(10, -10, 0), -1.0}};
  for (const Case& c : cases) {
    KcArray<void*> curves;
    ASSERT_EQ(x.getOffsetCurvesEx(5.0, curves, c.side), Kcad::eOk);
    ASSERT_EQ(curves.length(), 1);
    std::unique_ptr<KcDbXline> off(KcDbXline::cast(static_cast<KcDbCurve*>(curves[0])));
    ASSERT_NE(off, nullptr);
    // The source direction has length 2 here, yet the offset line gets a unit direction and the
    // distance stays 5 rather than 10.
    EXPECT_NEAR(off->unitDir().length(), 1.0, 1e-12);
    EXPECT_NEAR(std::fabs(off->unitDir().x * 0.8 - off->unitDir().y * 0.6), 0.0, 1e-12) << "parallel";
    // Signed distance of the new base from the old line, by the left normal (-0.8, 0.6).
    const KcGeVector3d v = off->basePoint() - x.basePoint();
    EXPECT_NEAR(v.x * -0.8 + v.y * 0.6, 5.0 * c.sign, 1e-9);
  }
}

TEST_F(XlineRayTest, RayKeepsTheBaseAnswers) {
  KcDbRay ray;
  ray.setBasePoint(KcGePoint3d(1, 1, 0));
  ray.setUnitDir(KcGeVector3d(0, 1, 0));
  // An unlikely value is set beforehand to show that a query that does nothing also leaves the
  // caller's point alone.
  KcGePoint3d p(7, 7, 7);
  EXPECT_EQ(ray.getStartPoint(p), Kcad::eNothingDone);
  EXPECT_TRUE(p == KcGePoint3d(7, 7, 7));
  KcGeMatrix3d move;
  move.setToTranslation(KcGeVector3d(5, 0, 0));
  // A refused transform must leave the ray unchanged, so the base is checked after the error.
  EXPECT_EQ(ray.transformBy(move), Kcad::eInvalidInput);
  EXPECT_TRUE(ray.basePoint() == KcGePoint3d(1, 1, 0));
}

TEST_F(XlineRayTest, BothRoundTripThroughEveryFiler) {
  KcDbXline x;
  x.setBasePoint(KcGePoint3d(1.5, -2, 3));
  x.setUnitDir(KcGeVector3d(0, 2, 0));
  kvtest::forEachFilerCopy<KcDbXline>(x, [](const KcDbXline& copy) {
    EXPECT_TRUE(copy.basePoint() == KcGePoint3d(1.5, -2, 3));
    EXPECT_TRUE(copy.unitDir() == KcGeVector3d(0, 2, 0));
  });
  KcDbRay ray;
  ray.setBasePoint(KcGePoint3d(-4, 4, 0));
  ray.setUnitDir(KcGeVector3d(0.6, -0.8, 0));
  kvtest::forEachFilerCopy<KcDbRay>(ray, [](const KcDbRay& copy) {
    EXPECT_TRUE(copy.basePoint() == KcGePoint3d(-4, 4, 0));
    EXPECT_TRUE(copy.unitDir() == KcGeVector3d(0.6, -0.8, 0));
  });
}

}  // namespace
