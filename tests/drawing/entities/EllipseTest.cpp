// Ellipse: axes and ratio, the reversed (-Z) angles, queries against the parametric form sampled
// here, offsets, mirroring, snaps and the record.
#include "drawing/database/KcDbDwgFiler.h"
#include "drawing/entities/KcDbEllipse.h"
#include "drawing/startup/ArxBuiltInClasses.h"

#include "base/KvConstants.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

using KvConst::kPi;

class EllipseTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ArxBuiltInClasses::registerAll(); }
};

TEST_F(EllipseTest, AxesRatioAndSetters) {
  const KcDbEllipse def;
  EXPECT_EQ(def.radiusRatio(), 1.0);
  EXPECT_EQ(def.startAngle(), 0.0);
  EXPECT_NEAR(def.endAngle(), 2 * kPi, 1e-15);

  KcDbEllipse e(KcGePoint3d(0, 0, 0), KcGeVector3d::kZAxis, KcGeVector3d(0, 2, 0), 0.5);
  EXPECT_NEAR(e.rotation(), kPi / 2, 1e-12);
  EXPECT_NEAR(e.majorRadius(), 2.0, 1e-12);
  EXPECT_NEAR(e.minorRadius(), 1.0, 1e-12);
  EXPECT_TRUE(e.minorAxis().isEqualTo(KcGeVector3d(-1, 0, 0)));
  ASSERT_EQ(e.setMinorAxis(KcGeVector3d(0, 3, 0)), Kcad::eOk);
  EXPECT_NEAR(e.minorRadius(), 3.0, 1e-12);
  EXPECT_NEAR(e.rotation(), 0.0, 1e-12);
  ASSERT_EQ(e.setMajorAxis(KcGeVector3d(4, 0, 0)), Kcad::eOk);
  EXPECT_NEAR(e.radiusRatio(), 0.75, 1e-12);
}

TEST_F(EllipseTest, QueriesFollowTheParametricForm) {
  // Major radius 3 along 30 degrees, minor 1.5.
  const double rot = kPi / 6;
  const KcDbEllipse e(KcGePoint3d(1, 2, 0), KcGeVector3d::kZAxis, KcGeVector3d(3 * std::cos(rot), 3 * std::sin(rot), 0),
                      0.5);
  double t0 = 0, t1 = 0;
  ASSERT_EQ(e.getStartParam(t0), Kcad::eOk);
  ASSERT_EQ(e.getEndParam(t1), Kcad::eOk);
  EXPECT_NEAR(t1 - t0, 2 * kPi, 1e-9);
  // Perimeter by dense sampling of the parametric form.
  double perimeter = 0;
  const int n = 200000;
  for (int i = 0; i < n; ++i) {
    const double a = 2 * kPi * i / n, b = 2 * kPi * (i + 1) / n;
    perimeter += std::hypot(3 * (std::cos(b) - std::cos(a)), 1.5 * (std::sin(b) - std::sin(a)));
  }
  double len = 0;
  ASSERT_EQ(e.getDistAtParam(t1, len), Kcad::eOk);
  EXPECT_NEAR(len, perimeter, 1e-6);
  for (int i = 0; i < 12; ++i) {
    const double t = 2 * kPi * i / 12;
    KcGePoint3d p;
    ASSERT_EQ(e.getPointAtParam(t, p), Kcad::eOk);
    const double lx = 3 * std::cos(t), ly = 1.5 * std::sin(t);
    EXPECT_NEAR(p.x, 1 + lx * std::cos(rot) - ly * std::sin(rot), 1e-9);
    EXPECT_NEAR(p.y, 2 + lx * std::sin(rot) + ly * std::cos(rot), 1e-9);
    KcGePoint3d closest;
    ASSERT_EQ(e.getClosestPointTo(p, closest), Kcad::eOk);
    EXPECT_NEAR(closest.x, p.x, 1e-7);
    EXPECT_NEAR(closest.y, p.y, 1e-7);
  }
  KcDbExtents extents;
  ASSERT_EQ(e.getGeomExtents(extents), Kcad::eOk);
  // Half-widths of a rotated ellipse: sqrt(a^2 cos^2 + b^2 sin^2) and sqrt(a^2 sin^2 + b^2 cos^2).
  const double hx = std::sqrt(9 * 0.75 + 2.25 * 0.25), hy = std::sqrt(9 * 0.25 + 2.25 * 0.75);
  EXPECT_NEAR(extents.minPoint().x, 1 - hx, 1e-6);
  EXPECT_NEAR(extents.maxPoint().y, 2 + hy, 1e-6);
}

TEST_F(EllipseTest, OffsetsMirrorsSnapsAndRecord) {
  const KcDbEllipse unit;
  struct Case {
    double dist;
    KcGePoint3d side;
    Kcad::ErrorStatus status;
    double radius;
  };
  const Case cases[] = {{1.0, KcGePoint3d(3, 0, 0), Kcad::eOk, 2.0},
                        {0.5, KcGePoint3d(0.2, 0, 0), Kcad::eOk, 0.5},
                        {1.0, KcGePoint3d(0.2, 0, 0), Kcad::eCannotOffset, 0}};
  for (const Case& c : cases) {
    KcArray<void*> curves;
    EXPECT_EQ(unit.getOffsetCurvesEx(c.dist, curves, c.side), c.status);
    if (c.status == Kcad::eOk) {
      ASSERT_EQ(curves.length(), 1);
      std::unique_ptr<KcDbEllipse> off(static_cast<KcDbEllipse*>(static_cast<KcDbCurve*>(curves[0])));
      EXPECT_NEAR(off->majorRadius(), c.radius, 1e-12);
      EXPECT_NEAR(off->minorRadius(), c.radius, 1e-12);
    } else {
      EXPECT_EQ(curves.length(), 0);
    }
  }
  KcDbEllipse full(KcGePoint3d(0, 0, 0), KcGeVector3d::kZAxis, KcGeVector3d(2, 0, 0), 0.5);
  ASSERT_EQ(full.Mirror(KcGePoint3d(0, 0, 0), KcGePoint3d(1, 0, 0)), Kcad::eOk);
  EXPECT_EQ(full.startAngle(), 0.0);
  EXPECT_NEAR(full.endAngle(), 2 * kPi, 1e-15);
  KcDbEllipse quarter(KcGePoint3d(0, 0, 0), KcGeVector3d::kZAxis, KcGeVector3d(2, 0, 0), 0.5, 0.0, kPi / 2);
  EXPECT_EQ(quarter.Mirror(KcGePoint3d(1, 1, 0), KcGePoint3d(1, 1, 0)), Kcad::eInvalidInput);
  ASSERT_EQ(quarter.Mirror(KcGePoint3d(0, 0, 0), KcGePoint3d(1, 0, 0)), Kcad::eOk);
  EXPECT_NEAR(quarter.startAngle(), 3 * kPi / 2, 1e-12);
  EXPECT_NEAR(quarter.endAngle(), 2 * kPi, 1e-12);

  const KcDbEllipse arc(KcGePoint3d(0, 0, 0), KcGeVector3d::kZAxis, KcGeVector3d(2, 0, 0), 0.5, 0.0, kPi / 2);
  KcArray<KcGePoint3d> points;
  KcArray<int> ids;
  ASSERT_EQ(arc.getOsnapPoints(KcDb::kOsModeEnd, 0, KcGePoint3d(), KcGePoint3d(), KcGeMatrix3d(), points, ids),
            Kcad::eOk);
  ASSERT_EQ(points.length(), 2);
  EXPECT_NEAR(points[0].x, 2.0, 1e-9);
  EXPECT_NEAR(points[1].y, 1.0, 1e-9);

  KcDbDwgFiler filer(KcDb::kFileFiler, KcDb::kKvEntityVersionCurrent);
  ASSERT_EQ(quarter.dwgOut(&filer), Kcad::eOk);
  filer.seek(0, 0);
  KcDbEllipse copy;
  ASSERT_EQ(copy.dwgIn(&filer), Kcad::eOk);
  EXPECT_EQ(copy.startAngle(), quarter.startAngle());
  EXPECT_EQ(copy.endAngle(), quarter.endAngle());
  EXPECT_EQ(copy.majorRadius(), 2.0);
  EXPECT_EQ(copy.minorRadius(), 1.0);
}

TEST_F(EllipseTest, SplitsIntoArcsThatMeetAtTheSplitPoints) {
  const KcDbEllipse e(KcGePoint3d(1, 1, 0), KcGeVector3d::kZAxis, KcGeVector3d(0, 3, 0), 0.5);
  KcGePoint3d a, b;
  ASSERT_EQ(e.getPointAtParam(1.0, a), Kcad::eOk);
  ASSERT_EQ(e.getPointAtParam(4.0, b), Kcad::eOk);
  KcArray<KcGePoint3d> at;
  at.append(b);
  at.append(a);
  KcArray<void*> curves;
  ASSERT_EQ(e.getSplitCurves(at, curves), Kcad::eOk);
  ASSERT_EQ(curves.length(), 3);
  std::vector<std::unique_ptr<KcDbEllipse>> pieces;
  for (int i = 0; i < 3; ++i) pieces.emplace_back(static_cast<KcDbEllipse*>(static_cast<KcDbCurve*>(curves[i])));
  const KcGePoint3d joints[] = {a, b};
  double total = 0;
  for (int i = 0; i < 3; ++i) {
    KcGePoint3d s, f;
    ASSERT_EQ(pieces[i]->getStartPoint(s), Kcad::eOk);
    ASSERT_EQ(pieces[i]->getEndPoint(f), Kcad::eOk);
    if (i > 0) {
      EXPECT_TRUE(s.isEqualTo(joints[i - 1], KcGeTol(1e-9))) << i;
    }
    if (i < 2) {
      EXPECT_TRUE(f.isEqualTo(joints[i], KcGeTol(1e-9))) << i;
    }
    double t1 = 0, len = 0;
    ASSERT_EQ(pieces[i]->getEndParam(t1), Kcad::eOk);
    ASSERT_EQ(pieces[i]->getDistAtParam(t1, len), Kcad::eOk);
    total += len;
  }
  double t1 = 0, whole = 0;
  ASSERT_EQ(e.getEndParam(t1), Kcad::eOk);
  ASSERT_EQ(e.getDistAtParam(t1, whole), Kcad::eOk);
  EXPECT_NEAR(total, whole, 1e-7);  // the pieces cover the ellipse once
}

}  // namespace
