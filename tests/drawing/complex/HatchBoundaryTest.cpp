// Hatch from a pick point and the conversion between drawing curves and curve-library loops.
#include "drawing/complex/KcDbHatch.h"
#include "drawing/complex/KcDbPolyline.h"
#include "drawing/complex/KcDbSpline.h"
#include "drawing/complex/KvBoundaryBuilder.h"
#include "drawing/complex/KvHatchBoundary.h"
#include "drawing/database/KcDbBlockTableRecord.h"
#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/database/KcDbViewportTableRecord.h"
#include "drawing/document/KvDocArx.h"
#include "drawing/entities/KcDbArc.h"
#include "drawing/entities/KcDbCircle.h"
#include "drawing/entities/KcDbEllipse.h"
#include "drawing/entities/KcDbLine.h"
#include "drawing/startup/ArxBuiltInClasses.h"

#include "curves/CCurve.h"
#include "curves/CEllipArc.h"
#include "curves/CLine.h"
#include "curves/CNURBS.h"
#include "curves/regions/CPath.h"

#include "base/KvConstants.h"
#include "kernel/core/KvDocBase.h"

#include "tests/drawing/EntityTestKit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {

using KvConst::kPi;

// Checks hatches built from a pick point and the conversion of drawing entities to curve paths and
// of those paths to hatch loops. Tests put entities into model space through the fixture, which
// records their ids and passes the list to each pick, so a pick considers just what its own test
// has added. Conversion tests skip the pick and compare the resulting paths and loops with known
// counts, types and areas. The last test leaves the fixture's database aside and works on a
// document of its own, made active for the length of the test.
class HatchBoundaryTest : public ::testing::Test {
 protected:
  // Runs once before the first test of the suite, so the classes are registered before a fixture
  // or test creates an entity.
  static void SetUpTestSuite() { ArxBuiltInClasses::registerAll(); }

  KcDbObjectId add(KcDbEntity* e) {
    const KcDbObjectId id = kvtest::appendEntity(m_db.modelSpace(), e);
    m_ids.append(id);
    return id;
  }
  // Four separate lines laid end to end, the last returning to the first corner, so a loop has to
  // be assembled from them; no single entity is closed.
  void rectangle(double x0, double y0, double x1, double y1) {
    add(new KcDbLine(KcGePoint3d(x0, y0, 0), KcGePoint3d(x1, y0, 0)));
    add(new KcDbLine(KcGePoint3d(x1, y0, 0), KcGePoint3d(x1, y1, 0)));
    add(new KcDbLine(KcGePoint3d(x1, y1, 0), KcGePoint3d(x0, y1, 0)));
    add(new KcDbLine(KcGePoint3d(x0, y1, 0), KcGePoint3d(x0, y0, 0)));
  }
  // Takes ownership of the raw result. A null pointer means that no hatch was made, which tests
  // check before dereferencing it.
  std::unique_ptr<KcDbHatch> pick(double x, double y, Kv::IslandOption option) {
    return std::unique_ptr<KcDbHatch>(
        Kv::BuilderHatchFromPoint(KcGePoint3d(x, y, 0), option, nullptr, &m_ids, nullptr, -1.0));
  }

  KcDbDatabase m_db;
  // googletest builds a new fixture for each test, so this list starts empty and keeps the order
  // of the add calls.
  KcArray<KcDbObjectId> m_ids;
};

// EXPECT_TRUE records a failure without leaving the function, so a failed calculation still
// returns whatever area holds, which starts at 0.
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
  // (5, 5) lies outside the 3 by 2 rectangle, so there is no loop round it and the result is null.
  EXPECT_FALSE(pick(5, 5, Kv::kIslandAllOutermost));
  // An empty list is not the same as a null one: it selects nothing, so the point that succeeded
  // above gives no hatch.
  KcArray<KcDbObjectId> none;
  EXPECT_EQ(Kv::BuilderHatchFromPoint(KcGePoint3d(1, 1, 0), Kv::kIslandOuter, nullptr, &none, nullptr, -1.0), nullptr);
  // Here the ids are complete but the extents shrink to the pick point itself, and again nothing
  // is built.
  KcDbExtents point(KcGePoint3d(1, 1, 0), KcGePoint3d(1, 1, 0));
  EXPECT_EQ(Kv::BuilderHatchFromPoint(KcGePoint3d(1, 1, 0), Kv::kIslandOuter, &point, &m_ids, nullptr, -1.0), nullptr);
}

TEST_F(HatchBoundaryTest, PickBetweenNestedCirclesFollowsTheIslandOption) {
  add(new KcDbCircle(KcGePoint3d(0, 0, 0), KcGeVector3d::kZAxis, 4.0));
  add(new KcDbCircle(KcGePoint3d(0, 0, 0), KcGeVector3d::kZAxis, 2.0));
  add(new KcDbCircle(KcGePoint3d(0, 0, 0), KcGeVector3d::kZAxis, 1.0));
  // The expected types are in loop order, the outer boundary first. The pick at (3, 0.1) is about
  // 3.0 from the centre, between radii 2 and 4. Ignoring islands gives 16 pi; taking out the
  // circle of radius 2 gives 16 pi - 4 pi = 12 pi. The circle of radius 1 lies inside that hole
  // and adds no loop.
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
  // The pick is about 1.5 from the centre, between radii 1 and 2, so the area is 4 pi - pi = 3 pi.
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
  // The end angle is smaller than the start angle, so the sweep has to pass through zero: 10 + 360
  // - 350 = 20 degrees, not -340.
  EXPECT_NEAR(curve->endParam() - curve->startParam(), 20 * kPi / 180, 1e-9);
  // A closed polyline whose last vertex repeats the first gets no closing piece; a coincident
  // vertex gives no piece either.
  auto* pl = new KcDbPolyline;
  // Traced by vertex: (0,0) to (2,0) is a piece; (2,0) to (2,0) is none, even with its bulge of 1;
  // (2,0) to (2,2) and (2,2) to (0,0) are pieces; closing (0,0) to (0,0) adds none. That leaves
  // three.
  pl->addVertexAt(KcGePoint2d(0, 0));
  pl->addVertexAt(KcGePoint2d(2, 0), 1.0);
  pl->addVertexAt(KcGePoint2d(2, 0));
  pl->addVertexAt(KcGePoint2d(2, 2));
  pl->addVertexAt(KcGePoint2d(0, 0));
  pl->setClosed(true);
  // convert appends to the vector and leaves earlier paths in place, so the indexes below follow
  // the order of the calls: arc 0, polyline 1, circle 2, ellipse 3.
  ASSERT_EQ(toGeo.convert(add(pl), paths), 0);
  ASSERT_EQ(paths.size(), 2u);
  EXPECT_EQ(paths[1]->count(), 3);
  // A loop of two half circles goes back as a bulge loop, an elliptical loop as an edge loop.
  KcDbHatch h;
  EXPECT_EQ(toGeo.convert(add(new KcDbCircle(KcGePoint3d(0, 0, 0), KcGeVector3d::kZAxis, 1.0)), paths), 0);
  EXPECT_TRUE(XXXCGeoToDWG::isLineArcLoop(*paths[2]));
  // The loop type passed in is 1. A loop stored with bulges comes back as 3, while the elliptical
  // one below stays 1, so the two forms differ by 2.
  ASSERT_EQ(XXXCGeoToDWG::appendGeoLoopToHatch(*paths[2], 1, &h), 0);
  EXPECT_EQ(h.loopTypeAt(0), 3);
  auto* ellipse = new KcDbEllipse(KcGePoint3d(0, 0, 0), KcGeVector3d::kZAxis, KcGeVector3d(2, 0, 0), 0.5);
  ASSERT_EQ(toGeo.convert(add(ellipse), paths), 0);
  EXPECT_FALSE(XXXCGeoToDWG::isLineArcLoop(*paths[3]));
  ASSERT_EQ(XXXCGeoToDWG::appendGeoLoopToHatch(*paths[3], 1, &h), 0);
  EXPECT_EQ(h.loopTypeAt(1), 1);
  double area = 0, girth = 0;
  // h already holds the circle's loop, so the ellipse goes into a fresh hatch to have its area
  // measured alone: semi-axes 2 and 2 * 0.5 = 1 give 2 pi.
  KcDbHatch only;
  XXXCGeoToDWG::appendGeoLoopToHatch(*paths[3], 1, &only);
  ASSERT_TRUE(only.clacAreaAndGirth(area, girth));
  EXPECT_NEAR(area, kPi * 2 * 1, 1e-2);
  // The caller owns the paths that convert hands out and has to delete them.
  for (CPath* p : paths) {
    delete p;
  }
  // Segment and circle.
  KcArray<KcGePoint3d> points;
  // The segment at y = 2 passes the unit circle at distance 2 and misses it. The one along the x
  // axis crosses at x = -1 and x = 1.
  EXPECT_FALSE(intersectSegmentCircle(points, -2, 2, 2, 2, 0, 0, 1));
  EXPECT_TRUE(intersectSegmentCircle(points, -2, 0, 2, 0, 0, 0, 1));
  ASSERT_EQ(points.length(), 2);
  // The absolute value accepts either crossing as the first point, so the test does not fix their
  // order.
  EXPECT_NEAR(std::fabs(points[0].x), 1.0, 1e-9);
}

TEST_F(HatchBoundaryTest, NurbsPiecesBecomeSplineEdges) {
  // The upper half of an ellipse, running from (2, 0) to (-2, 0). The line added below starts
  // where it ends and returns to its start, which closes the loop.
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
  // types runs parallel to edges and keeps the order in which the curves were added to the path.
  EXPECT_EQ(types[0], KcDbHatch::kSpline);
  EXPECT_EQ(types[1], KcDbHatch::kLine);
  double area = 0, girth = 0;
  ASSERT_TRUE(h.clacAreaAndGirth(area, girth));
  EXPECT_NEAR(area, kPi, 0.02);  // half of the ellipse with semi-axes 2 and 1
}

// A spline from its full knot vector (count + degree + 1 knots).
KcDbSpline* makeSpline(int degree, const std::vector<KcGePoint3d>& points, const std::vector<double>& knots,
                       const std::vector<double>& weights = {}) {
  KcArray<KcGePoint3d> p;
  KcArray<double> k, w;
  for (const KcGePoint3d& q : points) p.append(q);
  for (double v : knots) k.append(v);
  for (double v : weights) w.append(v);
  auto* spline = new KcDbSpline;
  // The spline is rational exactly when weights are given. The two flags after that stay false for
  // every spline made here, even the blob, whose closure comes from its control points alone.
  EXPECT_EQ(spline->setNurbsData(degree, !weights.empty(), false, false, p, k, w, 1e-10, 1e-10), Kcad::eOk);
  return spline;
}

// A closed blob: a uniform (unclamped) cubic whose first three control points repeat at its end.
KcDbSpline* blob() {
  const std::vector<KcGePoint3d> ring = {{4, 0, 0},   {3, 3, 0},   {0, 4, 0}, {-3, 2, 0},
                                         {-4, -1, 0}, {-1, -4, 0}, {3, -3, 0}};
  std::vector<KcGePoint3d> points = ring;
  // Repeating as many points as the degree makes the last span end where the first begins, so the
  // curve closes smoothly. 7 + 3 gives 10 control points.
  points.insert(points.end(), ring.begin(), ring.begin() + 3);
  std::vector<double> knots;
  // 10 points and degree 3 need 10 + 3 + 1 = 14 knots, here 0 to 13. The domain runs from knot 3
  // to knot 10, which is the 3 to 10 expected of the blob below.
  for (int i = 0; i < static_cast<int>(points.size()) + 4; ++i) knots.push_back(i);
  return makeSpline(3, points, knots);
}

// The spline's own evaluation sampled densely: the shoelace area of the closed curve.
double sampledArea(const KcDbSpline& spline) {
  double t0 = 0, t1 = 0;
  spline.getStartParam(t0);
  spline.getEndParam(t1);
  const int n = 20000;
  // Sums the cross products of successive samples, which is twice the signed area. No closing term
  // is added, so the curve must end where it starts; the absolute value at the end removes the
  // effect of its direction.
  double twice = 0;
  KcGePoint3d prev;
  spline.getPointAtParam(t0, prev);
  for (int i = 1; i <= n; ++i) {
    KcGePoint3d p;
    spline.getPointAtParam(t0 + (t1 - t0) * i / n, p);
    twice += prev.x * p.y - p.x * prev.y;
    prev = p;
  }
  return std::fabs(twice) / 2;
}

// Splines of each knot form become one curve over the spline's domain (knot `degree` to knot `count`)
// that follows the spline's own evaluation.
TEST_F(HatchBoundaryTest, SplinesBecomeOneCurveOverTheirDomain) {
  // The middle weight that makes a quadratic with a right-angled control polygon an exact quarter
  // circle: the cosine of 45 degrees.
  const double r = std::sqrt(0.5);
  // lo and hi come from the knots, not from the first and last of them: "clamped start only" has
  // degree 2 and 4 points, so its domain ends at knot 4, whose value is 2, although the knots go
  // on to 4.
  struct Case {
    const char* name;
    KcDbSpline* spline;
    double lo, hi;  // the domain
  } cases[] = {
      {"clamped cubic",
       makeSpline(3, {{0, 0, 0}, {1, 2, 0}, {3, 3, 0}, {5, 1, 0}, {6, -1, 0}}, {0, 0, 0, 0, 1, 2, 2, 2, 2}), 0, 2},
      {"uniform cubic", blob(), 3, 10},
      {"rational quarter circle", makeSpline(2, {{1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, {0, 0, 0, 1, 1, 1}, {1, r, 1}), 0,
       1},
      {"clamped start only", makeSpline(2, {{0, 0, 0}, {2, 1, 0}, {4, 0, 0}, {5, 2, 0}}, {0, 0, 0, 1, 2, 3, 4}), 0, 2},
  };
  XXXCDWGToGeo toGeo;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const KcDbObjectId id = add(c.spline);
    std::vector<CPath*> paths;
    ASSERT_EQ(toGeo.convert(id, paths), 0);
    ASSERT_EQ(paths.size(), 1u);
    ASSERT_EQ(paths[0]->count(), 1);
    const CCurve* curve = paths[0]->curveAt(0);
    EXPECT_EQ(curve->typeCode(), CCurve::kNURBSType);
    KcDbObjectPointer<KcDbSpline> spline(id, KcDb::kForRead);
    double t0 = 0, t1 = 0;
    spline->getStartParam(t0);
    spline->getEndParam(t1);
    // Exact comparison works because the domain ends are knots given as small whole numbers. The
    // converted curve is allowed a tolerance.
    EXPECT_EQ(t0, c.lo);
    EXPECT_EQ(t1, c.hi);
    EXPECT_NEAR(curve->startParam(), t0, 1e-9);
    EXPECT_NEAR(curve->endParam(), t1, 1e-9);
    // Both curves are evaluated at the same parameter, so this checks the parametrisation as well
    // as the shape. The 401 samples include both ends of the domain.
    double worst = 0;
    for (int i = 0; i <= 400; ++i) {
      const double t = t0 + (t1 - t0) * i / 400;
      KcGePoint3d expected;
      C3Point got;
      spline->getPointAtParam(t, expected);
      ASSERT_EQ(curve->evaluatePoint(t, &got), 0);
      worst = std::max(worst, std::hypot(got.x - expected.x, got.y - expected.y));
    }
    EXPECT_LT(worst, 1e-9);
    delete paths[0];
  }
}

TEST_F(HatchBoundaryTest, PickInsideAClosedSplineCutByALine) {
  const KcDbObjectId id = add(blob());
  add(new KcDbLine(KcGePoint3d(-10, 0, 0), KcGePoint3d(10, 0, 0)));
  double whole = 0;
  {
    // The inner block ends this read access before the picks work on the same spline.
    KcDbObjectPointer<KcDbSpline> spline(id, KcDb::kForRead);
    whole = sampledArea(*spline.object());
  }
  std::unique_ptr<KcDbHatch> upper = pick(0, 1, Kv::kIslandAllOutermost);
  std::unique_ptr<KcDbHatch> lower = pick(0, -1, Kv::kIslandAllOutermost);
  ASSERT_TRUE(upper);
  ASSERT_TRUE(lower);
  ASSERT_EQ(upper->numLoops(), 1);
  EXPECT_EQ(upper->loopTypeAt(0), 5);  // an edge loop: a spline piece and a segment
  long type = 0;
  KcArray<void*> edges;
  KcArray<int> types;
  ASSERT_EQ(upper->getLoopAt(0, type, edges, types), Kcad::eOk);
  bool anySpline = false;
  // Looks for a spline among all the edges, because the test does not rely on which edge the loop
  // starts with.
  for (int i = 0; i < types.length(); ++i) anySpline = anySpline || types[i] == KcDbHatch::kSpline;
  EXPECT_TRUE(anySpline);
  // The line splits the blob in two, so both areas must add up to the whole within 0.1 percent.
  // The lower bounds that follow rule out a result where one pick takes nearly everything and the
  // other a sliver.
  EXPECT_NEAR(areaOf(*upper) + areaOf(*lower), whole, whole * 1e-3);
  EXPECT_GT(areaOf(*upper), 0.2 * whole);
  EXPECT_GT(areaOf(*lower), 0.2 * whole);
}

// Without ids the entities come from the active document's current space, inside one and a half
// times the active view; ids then narrow that selection.
TEST_F(HatchBoundaryTest, WithoutIdsTheActiveDocumentsViewGathers) {
  KvDocArx doc;
  KcDbDatabase* db = doc.DataBase();
  ASSERT_NE(db, nullptr);
  Kv::SetActiveDoc(&doc);
  // Appends to the document's database; the fixture's add would put the line into m_db, which the
  // active document does not use.
  auto line = [&](double x0, double y0, double x1, double y1) {
    return kvtest::appendEntity(db->modelSpace(), new KcDbLine(KcGePoint3d(x0, y0, 0), KcGePoint3d(x1, y1, 0)));
  };
  std::vector<KcDbObjectId> square = {line(0, 0, 4, 0), line(4, 0, 4, 4), line(4, 4, 0, 4), line(0, 4, 0, 0)};
  // A second square far to the right, outside the gathering window of the view below.
  line(100, 0, 104, 0), line(104, 0, 104, 4), line(104, 4, 100, 4), line(100, 4, 100, 0);
  {
    KcDbObjectPointer<KcDbViewportTableRecord> view(doc.GetAcitveViewportId(), KcDb::kForWrite);
    ASSERT_EQ(view.openStatus(), Kcad::eOk);
    // A 10 by 10 view about (2, 2), enlarged one and a half times, spans -5.5 to 9.5 both ways.
    // The square from 0 to 4 fits inside; the one starting at x = 100 does not.
    view->setCenterPoint(KcGePoint2d(2, 2));
    view->setWidth(10);
    view->setHeight(10);
  }
  std::unique_ptr<KcDbHatch> h(
      Kv::BuilderHatchFromPoint(KcGePoint3d(1, 1, 0), Kv::kIslandOuter, nullptr, nullptr, nullptr, -1.0));
  ASSERT_TRUE(h);
  EXPECT_NEAR(areaOf(*h), 16.0, 1e-9);
  // The far square is outside one and a half views: nothing there.
  EXPECT_FALSE(Kv::BuilderHatchFromPoint(KcGePoint3d(101, 1, 0), Kv::kIslandOuter, nullptr, nullptr, nullptr, -1.0));
  // Ids narrow the selection: three sides make no closed area; on another layer nothing is taken.
  KcArray<KcDbObjectId> three;
  // Leaves out the side from (0, 4) to (0, 0). That line is still in the view, so the missing
  // hatch shows that the ids restrict what the view gathered.
  for (int i = 0; i < 3; ++i) three.append(square[i]);
  EXPECT_FALSE(Kv::BuilderHatchFromPoint(KcGePoint3d(1, 1, 0), Kv::kIslandOuter, nullptr, &three, nullptr, -1.0));
  EXPECT_FALSE(Kv::BuilderHatchFromPoint(KcGePoint3d(1, 1, 0), Kv::kIslandOuter, nullptr, nullptr, u"Other", -1.0));
  // A view of no size is refused before any selection.
  {
    KcDbObjectPointer<KcDbViewportTableRecord> view(doc.GetAcitveViewportId(), KcDb::kForWrite);
    // The square is still in the database and the pick is the one that succeeded above, so the
    // size of the view alone causes the null result.
    view->setWidth(0);
    view->setHeight(0);
  }
  EXPECT_FALSE(Kv::BuilderHatchFromPoint(KcGePoint3d(1, 1, 0), Kv::kIslandOuter, nullptr, nullptr, nullptr, -1.0));
  // doc is local to this test, so the active document is cleared before doc is destroyed.
  Kv::SetActiveDoc(nullptr);
}

}  // namespace
