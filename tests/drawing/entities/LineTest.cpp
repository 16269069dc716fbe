// Line: the parametric queries on the XY projection, offset (with the signed-distance form), split,
// extend, object snaps and grips.
#include "drawing/entities/KcDbEntityImp.h"
#include "drawing/entities/KcDbLine.h"
#include "drawing/runtime/KvResultList.h"
#include "drawing/startup/ArxBuiltInClasses.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

// Exercises KcDbLine through its public calls on lines built in memory, with no database behind
// them. The built-in classes are registered once, before the suite's first test. Offset and split
// return their new lines as raw pointers in a `void*` array; `take` turns these into owners, so
// the results are freed at the end of the block that took them. Points are compared through
// `samePoint`, within 1e-9 on each axis, z included. Most tests loop over a table of inputs and
// expected results, so a new case is usually a new row.
class LineTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ArxBuiltInClasses::registerAll(); }
};

//! The new lines of an offset or split, owned.
std::vector<std::unique_ptr<KcDbLine>> take(KcArray<void*>& curves) {
  std::vector<std::unique_ptr<KcDbLine>> out;
  for (int i = 0; i < curves.length(); ++i) {
    // The array is read as holding KcDbCurve pointers, so the cast returns to that type before
    // going down to KcDbLine; a direct cast from `void*` would give a bad pointer if the two
    // addresses differed. Neither cast checks the type, so use this only where each result is
    // known to be a line.
    out.emplace_back(static_cast<KcDbLine*>(static_cast<KcDbCurve*>(curves[i])));
  }
  // Leaves the returned owners as the only holders and lets the caller pass the same array to the
  // next call, as the split test does.
  curves.removeAll();
  return out;
}

::testing::AssertionResult samePoint(const KcGePoint3d& a, const KcGePoint3d& b) {
  // A NaN coordinate makes its comparison false, so it is reported as a mismatch.
  if (std::fabs(a.x - b.x) < 1e-9 && std::fabs(a.y - b.y) < 1e-9 && std::fabs(a.z - b.z) < 1e-9) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "(" << a.x << "," << a.y << "," << a.z << ") vs (" << b.x << "," << b.y << ","
                                       << b.z << ")";
}

TEST_F(LineTest, QueriesWorkOnTheProjectionAndAgreeWithSampling) {
  // The heights differ on purpose: the length in space would be sqrt(9 + 16 + 16), about 6.4,
  // while the projection measures 5.
  const KcDbLine line(KcGePoint3d(0, 0, 5), KcGePoint3d(3, 4, 9));
  double t0 = 0.0, t1 = 0.0;
  ASSERT_EQ(line.getStartParam(t0), Kcad::eOk);
  ASSERT_EQ(line.getEndParam(t1), Kcad::eOk);
  double length = 0.0;
  ASSERT_EQ(line.getDistAtParam(t1, length), Kcad::eOk);
  EXPECT_NEAR(length, 5.0, 1e-12);
  KcGePoint3d p;
  ASSERT_EQ(line.getPointAtParam(t0, p), Kcad::eOk);
  EXPECT_TRUE(samePoint(p, KcGePoint3d(0, 0, 0)));

  // Along the projection, by independent sampling of the straight segment (0,0)-(3,4).
  for (int i = 0; i <= 20; ++i) {
    // Steps of 0.25 with both ends included; the unit direction is (3, 4) / 5 = (0.6, 0.8).
    const double d = 5.0 * i / 20;
    KcGePoint3d at;
    ASSERT_EQ(line.getPointAtDist(d, at), Kcad::eOk);
    EXPECT_TRUE(samePoint(at, KcGePoint3d(0.6 * d, 0.8 * d, 0)));
    // Starts at -1 so that an output left unwritten fails at d = 0 too.
    double back = -1.0;
    ASSERT_EQ(line.getDistAtPoint(KcGePoint3d(0.6 * d, 0.8 * d, 77), back), Kcad::eOk);
    EXPECT_NEAR(back, d, 1e-9);
    double t = 0.0;
    // Going from distance to parameter and back needs no assumption about how the parameter is
    // scaled.
    ASSERT_EQ(line.getParamAtDist(d, t), Kcad::eOk);
    double d2 = 0.0;
    ASSERT_EQ(line.getDistAtParam(t, d2), Kcad::eOk);
    EXPECT_NEAR(d2, d, 1e-9);
  }
  KcGeVector3d deriv(0, 0, 42);
  ASSERT_EQ(line.getFirstDeriv(t0, deriv), Kcad::eOk);
  // Only the slope is compared, since the derivative's length depends on that scale.
  EXPECT_NEAR(deriv.y / deriv.x, 4.0 / 3.0, 1e-12);
  EXPECT_EQ(deriv.z, 42.0);  // only x and y are set
}

TEST_F(LineTest, ClosestPointWithAndWithoutExtension) {
  const KcDbLine line(KcGePoint3d(0, 0, 0), KcGePoint3d(10, 0, 0));
  struct Case {
    KcGePoint3d given;
    bool extend;
    KcGePoint3d expected;
  };
  const Case cases[] = {
      {KcGePoint3d(20, 1, 0), false, KcGePoint3d(10, 0, 0)},
      {KcGePoint3d(20, 1, 0), true, KcGePoint3d(20, 0, 0)},
      {KcGePoint3d(-3, -4, 0), true, KcGePoint3d(-3, 0, 0)},
      {KcGePoint3d(4, 9, 0), false, KcGePoint3d(4, 0, 0)},
  };
  for (const Case& c : cases) {
    // No expected point is the origin, so an output that was never written cannot pass.
    KcGePoint3d out(0, 0, 0);
    ASSERT_EQ(line.getClosestPointTo(c.given, out, c.extend), Kcad::eOk);
    EXPECT_TRUE(samePoint(out, c.expected));
    KcGePoint3d withDirection(0, 0, 0);
    // The overload with a direction must give the same point as the plain one, clamped or extended
    // alike.
    ASSERT_EQ(line.getClosestPointTo(c.given, KcGeVector3d(0, 1, 0), withDirection, c.extend), Kcad::eOk);
    EXPECT_TRUE(samePoint(withDirection, out));
  }
}

TEST_F(LineTest, OffsetTowardsTheSidePointAndBySignedDistance) {
  const KcDbLine line(KcGePoint3d(0, 0, 0), KcGePoint3d(10, 0, 0));
  struct Case {
    double dist;
    KcGePoint3d side;
    double y;
  };
  const Case towards[] = {
      {2.0, KcGePoint3d(5, 3, 0), 2.0},
      {-2.0, KcGePoint3d(5, 3, 0), -2.0},
      {2.0, KcGePoint3d(5, -3, 0), -2.0},
  };
  // The side point picks the side and a negative distance flips it: with the side at y = 3, a
  // distance of 2 gives y = 2 and -2 gives y = -2.
  for (const Case& c : towards) {
    KcArray<void*> curves;
    ASSERT_EQ(line.getOffsetCurvesEx(c.dist, curves, c.side), Kcad::eOk);
    auto lines = take(curves);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(samePoint(lines[0]->startPoint(), KcGePoint3d(0, c.y, 0)));
    EXPECT_TRUE(samePoint(lines[0]->endPoint(), KcGePoint3d(10, c.y, 0)));
    // The new line belongs to no database yet, so it has no valid id and its owner must free it.
    EXPECT_FALSE(lines[0]->objectId().isValid());
  }
  // The signed form: positive to the right of the direction of travel, negative to the left.
  const std::pair<double, double> signedCases[] = {{2.0, -2.0}, {-2.0, 2.0}, {0.5, -0.5}};
  for (const auto& [dist, y] : signedCases) {
    KcArray<void*> curves;
    ASSERT_EQ(line.getOffsetCurves(dist, curves), Kcad::eOk);
    auto lines = take(curves);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(samePoint(lines[0]->startPoint(), KcGePoint3d(0, y, 0))) << dist;
  }
  KcArray<void*> curves;
  // Both ends coincide, so there is no direction to offset from. The two forms refuse with
  // different codes, and neither may append to the shared array.
  const KcDbLine dot(KcGePoint3d(1, 1, 0), KcGePoint3d(1, 1, 0));
  EXPECT_EQ(dot.getOffsetCurvesEx(1.0, curves, KcGePoint3d(0, 5, 0)), Kcad::eCannotOffset);
  EXPECT_EQ(dot.getOffsetCurves(1.0, curves), Kcad::eInvalidInput);
  EXPECT_TRUE(curves.isEmpty());
}

TEST_F(LineTest, SplitOrdersParametersAndCarriesExtendedData) {
  KcDbLine line(KcGePoint3d(0, 0, 0), KcGePoint3d(10, 0, 0));
  resbuf* xdata = Kv::kcutBuildList(1001, u"TAG", 1000, u"v", 5000);
  ASSERT_EQ(line.setXData(xdata), Kcad::eOk);
  // Released straight after setXData, so the line needs its own copy for the pieces below to carry
  // the data.
  Kv::kcutRelRb(xdata);
  KcArray<KcGePoint3d> at;
  at.append(KcGePoint3d(7, 0, 0));
  at.append(KcGePoint3d(2, 0, 0));
  at.append(KcGePoint3d(7, 0, 0));  // equal parameters merge
  KcArray<void*> curves;
  ASSERT_EQ(line.getSplitCurves(at, curves), Kcad::eOk);
  auto pieces = take(curves);
  ASSERT_EQ(pieces.size(), 3u);
  // The points 7, 2, 7 sort and merge to 2 and 7; with the line's ends that makes the pieces 0-2,
  // 2-7 and 7-10.
  const double bounds[] = {0, 2, 7, 10};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_TRUE(samePoint(pieces[i]->startPoint(), KcGePoint3d(bounds[i], 0, 0)));
    EXPECT_TRUE(samePoint(pieces[i]->endPoint(), KcGePoint3d(bounds[i + 1], 0, 0)));
    // Stored under "TAG" and asked for as "tag": the name is matched without case. The returned
    // list is the caller's to release.
    resbuf* copy = pieces[i]->xData(u"tag");
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy->rbnext, nullptr);
    EXPECT_EQ(copy->rbnext->restype, 1000);
    Kv::kcutRelRb(copy);
  }
  // A point off the line names no place on it: refused, nothing produced.
  KcArray<KcGePoint3d> off;
  off.append(KcGePoint3d(5, 3, 0));
  EXPECT_EQ(line.getSplitCurves(off, curves), Kcad::eInvalidInput);
  EXPECT_TRUE(curves.isEmpty());
  // This overload takes parameters instead of points; an empty list is no error and yields one
  // piece covering the whole line.
  KcArray<double> none;
  ASSERT_EQ(line.getSplitCurves(none, curves), Kcad::eOk);
  auto whole = take(curves);
  ASSERT_EQ(whole.size(), 1u);
  EXPECT_TRUE(samePoint(whole[0]->endPoint(), KcGePoint3d(10, 0, 0)));
}

TEST_F(LineTest, SnapPointsByMode) {
  const KcDbLine line(KcGePoint3d(0, 0, 0), KcGePoint3d(10, 0, 0));
  struct Case {
    KcDb::OsnapMode mode;
    KcGePoint3d pick;
    KcGePoint3d last;
    std::vector<KcGePoint3d> expected;
  };
  const Case cases[] = {
      {KcDb::kOsModeEnd, {}, {}, {KcGePoint3d(0, 0, 0), KcGePoint3d(10, 0, 0)}},
      {KcDb::kOsModeMid, {}, {}, {KcGePoint3d(5, 0, 0)}},
      {KcDb::kOsModePerp, {}, KcGePoint3d(5, 3, 0), {KcGePoint3d(5, 0, 0)}},
      {KcDb::kOsModePerp, {}, KcGePoint3d(15, 3, 0), {}},
      {KcDb::kOsModeNear, KcGePoint3d(3, -2, 0), {}, {KcGePoint3d(3, 0, 0)}},
      {KcDb::kOsModeNear, KcGePoint3d(-3, -2, 0), {}, {KcGePoint3d(0, 0, 0)}},
      {KcDb::kOsModeCen, {}, {}, {}},
  };
  // Perpendicular works from `last` and nearest from `pick`. They differ beyond the ends: the foot
  // of (15, 3) is off the segment and gives no point, while the nearest to (-3, -2) is clamped to
  // the start. A mode without a point still returns eOk.
  for (const Case& c : cases) {
    KcArray<KcGePoint3d> points;
    KcArray<int> ids;
    EXPECT_EQ(line.getOsnapPoints(c.mode, 0, c.pick, c.last, KcGeMatrix3d(), points, ids), Kcad::eOk);
    // Has to be an ASSERT: the loop below indexes `expected` by the number of points found.
    ASSERT_EQ(static_cast<std::size_t>(points.length()), c.expected.size()) << "mode " << c.mode;
    for (int i = 0; i < points.length(); ++i) {
      EXPECT_TRUE(samePoint(points[i], c.expected[static_cast<std::size_t>(i)]));
    }
  }
}

TEST_F(LineTest, GripsAndTheirMoves) {
  KcDbLine line(KcGePoint3d(0, 0, 0), KcGePoint3d(4, 0, 0));
  KcArray<KcGePoint3d> grips;
  KcArray<int> a, b;
  ASSERT_EQ(line.getGripPoints(grips, a, b), Kcad::eOk);
  ASSERT_EQ(grips.length(), 3);
  // Grips 0 and 1 are the start and end, grip 2 the midpoint.
  EXPECT_TRUE(samePoint(grips[2], KcGePoint3d(2, 0, 0)));
  struct Case {
    int index;
    Kcad::ErrorStatus status;
    KcGePoint3d start, end;
  };
  const Case cases[] = {
      {0, Kcad::eOk, KcGePoint3d(1, 1, 0), KcGePoint3d(4, 0, 0)},
      {1, Kcad::eOk, KcGePoint3d(0, 0, 0), KcGePoint3d(5, 1, 0)},
      {2, Kcad::eOk, KcGePoint3d(1, 1, 0), KcGePoint3d(5, 1, 0)},
      {3, Kcad::eInvalidInput, KcGePoint3d(0, 0, 0), KcGePoint3d(4, 0, 0)},
      {-1, Kcad::eInvalidInput, KcGePoint3d(0, 0, 0), KcGePoint3d(4, 0, 0)},
  };
  // With a move of (1, 1), grip 0 or 1 shifts its own end and grip 2 shifts both; an index outside
  // 0 to 2 is refused and leaves the line as it was.
  for (const Case& c : cases) {
    KcDbLine moved(KcGePoint3d(0, 0, 0), KcGePoint3d(4, 0, 0));
    KcArray<int> indices;
    indices.append(c.index);
    EXPECT_EQ(moved.moveGripPointsAt(indices, KcGeVector3d(1, 1, 0)), c.status);
    EXPECT_TRUE(samePoint(moved.startPoint(), c.start)) << c.index;
    EXPECT_TRUE(samePoint(moved.endPoint(), c.end)) << c.index;
  }
  // Extend the end to the foot of (8, 3) on the extended line.
  ASSERT_EQ(line.extend(false, KcGePoint3d(8, 3, 0)), Kcad::eOk);
  // `false` selects the end point; the start stays at the origin.
  EXPECT_TRUE(samePoint(line.endPoint(), KcGePoint3d(8, 0, 0)));
  KcDbExtents box;
  ASSERT_EQ(line.getGeomExtents(box), Kcad::eOk);
  EXPECT_TRUE(samePoint(box.maxPoint(), KcGePoint3d(8, 0, 0)));
}

}  // namespace
