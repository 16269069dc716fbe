// Geometric helpers of KvT and KvExtents: bulge arcs (and their middle points), point-in-polygon,
// rotated boxes and the dispersed-curve clean-up.
#include "kernel/core/KvExtents.h"
#include "kernel/core/KvGeometryTools.h"

#include "base/KvConstants.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {
using KvConst::kPi;
}

// The bulge is the tangent of a quarter of the arc's angle, positive when the arc runs
// counter-clockwise. A half circle gives tan(45°) = 1, a quarter arc tan(22.5°) = 0.414, and the
// 270° arc tan(67.5°) = 2.414.
TEST(KvTGetArcBulge, TableOfArcs) {
  struct Case {
    const char* name;
    KcGePoint2d s, m, e;
    bool ok;
    double bulge;
    // Rows may leave this out; only the arc near 1e6 needs a wider tolerance, since doubles of
    // that size are already spaced about 1e-10 apart.
    double tol = 1e-9;
  };
  const double r2 = std::sqrt(0.5);
  const Case cases[] = {
      {"upper half circle, counter-clockwise", {1, 0}, {0, 1}, {-1, 0}, true, 1.0},
      {"upper half circle, clockwise", {-1, 0}, {0, 1}, {1, 0}, true, -1.0},
      {"quarter arc", {1, 0}, {r2, r2}, {0, 1}, true, std::tan(kPi / 8)},
      {"three-quarter arc through the far side", {1, 0}, {-1, 0}, {0, -1}, true, std::tan(3 * kPi / 8)},
      {"tiny arc far from the origin",
       {1e6 + 1, 1e6},
       {1e6 + std::cos(0.01), 1e6 + std::sin(0.01)},
       {1e6 + std::cos(0.02), 1e6 + std::sin(0.02)},
       true,
       std::tan(0.005),
       1e-8},  // inputs carry 1e-10
      {"collinear", {0, 0}, {1, 1}, {2, 2}, false, 0},
      {"middle on the chord extension", {0, 0}, {3, 0}, {2, 0}, false, 0},
      {"start equals middle", {1, 1}, {1, 1}, {2, 0}, false, 0},
      {"start equals end", {1, 0}, {0, 1}, {1, 0}, false, 0},
      {"not a number", {NAN, 0}, {0, 1}, {-1, 0}, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A value no row expects: after a refused call it must still be there, because the output is
    // written only on success.
    double bulge = 42.0;
    EXPECT_EQ(KvT::GetArcBulge(c.s, c.m, c.e, bulge), c.ok);
    EXPECT_NEAR(bulge, c.ok ? c.bulge : 42.0, c.tol);

    // The three heights differ on purpose. The 3D form has to ignore z and give the same answer as
    // the 2D form.
    double bulge3d = 42.0;
    EXPECT_EQ(KvT::GetArcBulge(KcGePoint3d(c.s.x, c.s.y, 5), KcGePoint3d(c.m.x, c.m.y, -5),
                               KcGePoint3d(c.e.x, c.e.y, 0), bulge3d),
              c.ok);
    EXPECT_NEAR(bulge3d, c.ok ? c.bulge : 42.0, c.tol);
  }
}

TEST(KvTGetAtArcCenPt, MiddlePointGivesTheBulgeBack) {
  const KcGePoint2d s(3, -1);
  const KcGePoint2d e(-2, 4);
  // Values beyond 1 in magnitude are arcs larger than a half circle, and both directions occur.
  // Zero is left out: its middle point lies on the chord, and GetArcBulge refuses collinear
  // points.
  for (double bulge : {-3.0, -1.0, -0.2, 0.2, 0.5, 1.0, 2.5}) {
    SCOPED_TRACE(bulge);
    const KcGePoint2d mid = KvT::GetAtArcCenPt(s, e, bulge);
    double back = 0;
    ASSERT_TRUE(KvT::GetArcBulge(s, mid, e, back));
    EXPECT_NEAR(back, bulge, 1e-9);
  }
  // This bulge would move the point about 3.5e-12 off the chord, far more than EXPECT_DOUBLE_EQ
  // allows, so a nearly flat arc must return the plain chord middle (0.5, 1.5).
  const KcGePoint2d chordMid = KvT::GetAtArcCenPt(s, e, 1e-12);
  EXPECT_DOUBLE_EQ(chordMid.x, 0.5);
  EXPECT_DOUBLE_EQ(chordMid.y, 1.5);
  const KcGePoint3d mid3d = KvT::GetAtArcCenPt(KcGePoint3d(1, 0, 7), KcGePoint3d(-1, 0, 9), 1.0);
  EXPECT_NEAR(mid3d.x, 0.0, 1e-12);
  EXPECT_NEAR(mid3d.y, 1.0, 1e-12);
  // The height is taken from the start point; it is neither the end's 9 nor the mean of 8.
  EXPECT_EQ(mid3d.z, 7.0);
}

TEST(KvTPointInPolyline, EvenOddWithEdgesInside) {
  // A U shape: the notch between the arms is outside.
  const std::vector<KcGePoint2d> u{{0, 0}, {3, 0}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}};
  KcArray<KcGePoint2d> closed;
  for (const KcGePoint2d& p : u) {
    closed.append(p);
  }
  closed.append(u.front());  // a repeated closing point is allowed
  struct Case {
    double x, y;
    bool inside;
  };
  // Points on an edge count as inside, such as (1.5, 1) on the floor of the notch. The edge has a
  // small tolerance: 1e-11 outside is accepted, 1e-9 is not. The point (1.5, 3) lies level with
  // the tips of both arms but on no edge, so it is outside.
  const Case cases[] = {{0.5, 0.5, true},  {1.5, 2, false},   {2.5, 2.5, true}, {1.5, 1, true},
                        {3, 1.5, true},    {0, 3, true},      {4, 1, false},    {1.5, 0.999, true},
                        {-1e-11, 1, true}, {-1e-9, 1, false}, {1.5, 3, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
    EXPECT_EQ(KvT::PointInPolyline(u, c.x, c.y), c.inside);
    EXPECT_EQ(KvT::PointInPolyline(closed, c.x, c.y), c.inside);
  }
  // The point lies exactly on the segment, yet two points enclose no area and the edge rule does
  // not apply.
  EXPECT_FALSE(KvT::PointInPolyline(std::vector<KcGePoint2d>{{0, 0}, {1, 0}}, 0.5, 0));
  EXPECT_FALSE(KvT::PointInPolyline(std::vector<KcGePoint2d>{}, 0, 0));
}

// The box measures |w cos a| + |h sin a| by |w sin a| + |h cos a|. The turn by -90° checks the
// absolute values, as a signed sine would give a negative size.
TEST(KvTCalcRotationRect, BoxOfTheTurnedRectangle) {
  double w = 0, h = 0;
  KvT::CalcRotationRect(4, 2, 0, w, h);
  EXPECT_NEAR(w, 4, 1e-12);
  EXPECT_NEAR(h, 2, 1e-12);
  KvT::CalcRotationRect(4, 2, -kPi / 2, w, h);
  EXPECT_NEAR(w, 2, 1e-12);
  EXPECT_NEAR(h, 4, 1e-12);
  KvT::CalcRotationRect(1, 1, kPi / 4, w, h);
  EXPECT_NEAR(w, std::sqrt(2.0), 1e-12);
  EXPECT_NEAR(h, std::sqrt(2.0), 1e-12);
}

TEST(KvTProcNurbCurveDispersePoint, RemovesRepeatsInTheFourPointWindowOnly) {
  KcArray<KcGePoint2d> pts;
  for (KcGePoint2d p : {KcGePoint2d(0, 0), KcGePoint2d(0, 0), KcGePoint2d(1, 0), KcGePoint2d(1, 1e-11),
                        KcGePoint2d(2, 0), KcGePoint2d(2, 0)}) {
    pts.append(p);
  }
  // The window covers indexes 0 to 3. The points at 1 and 3 go, the latter because 1e-11 counts as
  // equal, which leaves (0,0), (1,0), (2,0), (2,0).
  KvT::ProcNurbCurveDispersePoint(pts, 0);
  ASSERT_EQ(pts.length(), 4);  // the repeat at 5 lies outside the window
  EXPECT_EQ(pts[1].x, 1.0);
  EXPECT_EQ(pts[2].x, 2.0);
  // Only two points remain from this start, so the window is shorter than four and still has to
  // remove the repeat.
  KvT::ProcNurbCurveDispersePoint(pts, pts.length() - 2);
  EXPECT_EQ(pts.length(), 3);
  // Start indexes behind the end or below zero change nothing.
  KvT::ProcNurbCurveDispersePoint(pts, 10);
  KvT::ProcNurbCurveDispersePoint(pts, -1);
  EXPECT_EQ(pts.length(), 3);
}

// The box is flat, so the height of 100 leaves no trace. The first point has to set minimum and
// maximum together, since no earlier values count.
TEST(KvExtents, EmptyUntilThePointsArrive) {
  KvExtents ext;
  EXPECT_FALSE(ext.IsValid());
  ext.addPoint(KcGePoint2d(1, 2));
  EXPECT_TRUE(ext.IsValid());
  ext.addPoint(KcGePoint3d(-1, 5, 100));
  ext.addPoint(0, -3);
  EXPECT_EQ(ext.minx, -1);
  EXPECT_EQ(ext.miny, -3);
  EXPECT_EQ(ext.maxx, 1);
  EXPECT_EQ(ext.maxy, 5);
}
