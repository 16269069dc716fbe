// Hatch from a pick point and the conversion between drawing curves and curve-library loops.
#include "drawing/complex/KcDbHatch.h"
#include "drawing/complex/KcDbPolyline.h"
#include "drawing/complex/KvBoundaryBuilder.h"
#include "drawing/complex/KvHatchBoundary.h"
#include "drawing/database/KcDbBlockTableRecord.h"
#include "drawing/database/KcDbDatabase.h"
#include "drawing/entities/KcDbArc.h"
#include "drawing/entities/KcDbCircle.h"
#include "drawing/entities/KcDbEllipse.h"
#include "drawing/entities/KcDbLine.h"
#include "drawing/runtime/ArxBuiltInClasses.h"
#include "drawing/runtime/KcDbObjectPointer.h"

#include "curves/CCurve.h"
#include "curves/CEllipArc.h"
#include "curves/CLine.h"
#include "curves/CNURBS.h"
#include "curves/regions/CPath.h"

#include "tests/drawing/EntityTestKit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

constexpr double kPi = 3.14159265358979323846;

class HatchBoundaryTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ArxBuiltInClasses::registerAll(); }

  KcDbObjectId add(KcDbEntity* e) {
    const KcDbObjectId id = kvtest::appendEntity(m_db.modelSpace(), e);
    m_ids.append(id);
    return id;
  }
  void rectangle(double x0, double y0, double x1, double y1) {
    add(new KcDbLine(KcGePoint3d(x0, y0, 0), KcGePoint3d(x1, y0, 0)));
    add(new KcDbLine(KcGePoint3d(x1, y0, 0), KcGePoint3d(x1, y1, 0)));
    add(new KcDbLine(KcGePoint3d(x1, y1, 0), KcGePoint3d(x0, y1, 0)));
    add(new KcDbLine(KcGePoint3d(x0, y1, 0), KcGePoint3d(x0, y0, 0)));
  }
  std::unique_ptr<KcDbHatch> pick(double x, double y, Kv::IslandOption option) {
    return std::unique_ptr<KcDbHatch>(
        Kv::BuilderHatchFromPoint(KcGePoint3d(x, y, 0), option, nullptr, &m_ids, nullptr, -1.0));
  }

  KcDbDatabase m_db;
  KcArray<KcDbObjectId> m_ids;
};

double areaOf(const KcDbHatch& h) {
  double area = 0, girth = 0;
  EXPECT_TRUE(h.clacAreaAndGirth(area, girth));
  return area;
}

TEST_F(HatchBoundaryTest, PickInsideFourLinesGivesOnePolylineLoop) {
  rectangle(0, 0, 3, 2);
  std::unique_ptr<KcDbHatch> h = pick(1, 1, Kv::kIslandAllOutermost);
  ASSERT_TRUE(h);
  ASSERT_EQ(h->numLoops(), 1);
  EXPECT_EQ(h->loopTypeAt(0), 7);
  EXPECT_NEAR(areaOf(*h), 6.0, 1e-9);
  EXPECT_FALSE(pick(5, 5, Kv::kIslandAllOutermost));
  KcArray<KcDbObjectId> none;
  EXPECT_EQ(Kv::BuilderHatchFromPoint(KcGePoint3d(1, 1, 0), Kv::kIslandOuter, nullptr, &none, nullptr, -1.0),
            nullptr);
  KcDbExtents point(KcGePoint3d(1, 1, 0), KcGePoint3d(1, 1, 0));
  EXPECT_EQ(Kv::BuilderHatchFromPoint(KcGePoint3d(1, 1, 0), Kv::kIslandOuter, &point, &m_ids, nullptr, -1.0),
            nullptr);
}

TEST_F(HatchBoundaryTest, PickBetweenNestedCirclesFollowsTheIslandOption) {
  add(new KcDbCircle(KcGePoint3d(0, 0, 0), KcGeVector3d::kZAxis, 4.0));
  add(new KcDbCircle(KcGePoint3d(0, 0, 0), KcGeVector3d::kZAxis, 2.0));
  add(new KcDbCircle(KcGePoint3d(0, 0, 0), KcGeVector3d::kZAxis, 1.0));
  struct Case {
    Kv::IslandOption option;
    std::vector<long> types;
    double area;
  } cases[] = {
      {Kv::kIslandOuter, {7}, 16 * kPi},
      {Kv::kIslandAllOutermost, {7, 22}, 12 * kPi},
  };
  for (const Case& c : cases) {
    std::unique_ptr<KcDbHatch> h = pick(3, 0.1, c.option);
    ASSERT_TRUE(h) << c.option;
    ASSERT_EQ(h->numLoops(), static_cast<int>(c.types.size())) << c.option;
    for (std::size_t i = 0; i < c.types.size(); ++i) {
      EXPECT_EQ(h->loopTypeAt(static_cast<int>(i)), c.types[i]) << c.option;
    }
    EXPECT_NEAR(areaOf(*h), c.area, 1e-3) << c.option;
  }
  // The ring between the inner circles lies in the outer ring's hole: its outer loop is type 4.
  std::unique_ptr<KcDbHatch> inner = pick(1.5, 0.1, Kv::kIslandAllOutermost);
  ASSERT_TRUE(inner);
  EXPECT_EQ(inner->loopTypeAt(0), 6);
  EXPECT_NEAR(areaOf(*inner), 3 * kPi, 1e-3);
}

TEST_F(HatchBoundaryTest, EntitiesBecomePathsInTheXYPlane) {
  XXXCDWGToGeo toGeo;
  std::vector<CPath*> paths;
  // An arc from 350 to 10 degrees is a 20-degree arc.
  const KcDbObjectId arc = add(new KcDbArc(KcGePoint3d(0, 0, 0), 1.0, 350 * kPi / 180, 10 * kPi / 180));
  ASSERT_EQ(toGeo.convert(arc, paths), 0);
  ASSERT_EQ(paths.size(), 1u);
  const CCurve* curve = paths[0]->curveAt(0);
  EXPECT_NEAR(curve->endParam() - curve->startParam(), 20 * kPi / 180, 1e-9);
  // A closed polyline whose last vertex repeats the first gets no closing piece; a coincident
  // vertex gives no piece either.
  auto* pl = new KcDbPolyline;
  pl->addVertexAt(KcGePoint2d(0, 0));
  pl->addVertexAt(KcGePoint2d(2, 0), 1.0);
  pl->addVertexAt(KcGePoint2d(2, 0));
  pl->addVertexAt(KcGePoint2d(2, 2));
  pl->addVertexAt(KcGePoint2d(0, 0));
  pl->setClosed(true);
  ASSERT_EQ(toGeo.convert(add(pl), paths), 0);
  ASSERT_EQ(paths.size(), 2u);
  EXPECT_EQ(paths[1]->count(), 3);
  // A loop of two half circles goes back as a bulge loop, an elliptical loop as an edge loop.
  KcDbHatch h;
  EXPECT_EQ(toGeo.convert(add(new KcDbCircle(KcGePoint3d(0, 0, 0), KcGeVector3d::kZAxis, 1.0)), paths), 0);
  EXPECT_TRUE(XXXCGeoToDWG::isLineArcLoop(*paths[2]));
  ASSERT_EQ(XXXCGeoToDWG::appendGeoLoopToHatch(*paths[2], 1, &h), 0);
  EXPECT_EQ(h.loopTypeAt(0), 3);
  auto* ellipse = new KcDbEllipse(KcGePoint3d(0, 0, 0), KcGeVector3d::kZAxis, KcGeVector3d(2, 0, 0), 0.5);
  ASSERT_EQ(toGeo.convert(add(ellipse), paths), 0);
  EXPECT_FALSE(XXXCGeoToDWG::isLineArcLoop(*paths[3]));
  ASSERT_EQ(XXXCGeoToDWG::appendGeoLoopToHatch(*paths[3], 1, &h), 0);
  EXPECT_EQ(h.loopTypeAt(1), 1);
  double area = 0, girth = 0;
  KcDbHatch only;
  XXXCGeoToDWG::appendGeoLoopToHatch(*paths[3], 1, &only);
  ASSERT_TRUE(only.clacAreaAndGirth(area, girth));
  EXPECT_NEAR(area, kPi * 2 * 1, 1e-2);
  for (CPath* p : paths) {
    delete p;
  }
  // Segment and circle.
  KcArray<KcGePoint3d> points;
  EXPECT_FALSE(intersectSegmentCircle(points, -2, 2, 2, 2, 0, 0, 1));
  EXPECT_TRUE(intersectSegmentCircle(points, -2, 0, 2, 0, 0, 0, 1));
  ASSERT_EQ(points.length(), 2);
  EXPECT_NEAR(std::fabs(points[0].x), 1.0, 1e-9);
}

TEST_F(HatchBoundaryTest, NurbsPiecesBecomeSplineEdges) {
  const CEllipArc half(C3Point(0, 0, 0), C3Point(2, 0, 0), C3Point(0, 1, 0), 0.0, kPi);
  std::int32_t status = 0;
  auto* nurbs = new CNURBS(half, 1e-7, &status);
  ASSERT_EQ(status, 0);
  CPath loop;
  ASSERT_EQ(loop.addCurve(nurbs, true), 0);
  ASSERT_EQ(loop.addCurve(new CLine(C3Point(-2, 0, 0), C3Point(2, 0, 0)), true), 0);
  loop.updateEnds();
  EXPECT_FALSE(XXXCGeoToDWG::isLineArcLoop(loop));
  KcDbHatch h;
  ASSERT_EQ(XXXCGeoToDWG::appendGeoLoopToHatch(loop, 1, &h), 0);
  long type = 0;
  KcArray<void*> edges;
  KcArray<int> types;
  ASSERT_EQ(h.getLoopAt(0, type, edges, types), Kcad::eOk);
  ASSERT_EQ(types.length(), 2);
  EXPECT_EQ(types[0], KcDbHatch::kSpline);
  EXPECT_EQ(types[1], KcDbHatch::kLine);
  double area = 0, girth = 0;
  ASSERT_TRUE(h.clacAreaAndGirth(area, girth));
  EXPECT_NEAR(area, kPi, 0.02);  // half of the ellipse with semi-axes 2 and 1
}

}  // namespace
