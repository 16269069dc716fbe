// Polyline curve queries: parameters and lengths against an independent walk of the segments,
// area against a dense shoelace sum, snaps, closest points with and without extension, samples.
#include "drawing/complex/KcDbPolyline.h"
#include "drawing/startup/ArxBuiltInClasses.h"

#include "base/KvConstants.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using KvConst::kPi;

class PolylineQueryTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ArxBuiltInClasses::registerAll(); }
};

struct Vx {
  double x, y, bulge;
};

// A vertex's bulge shapes the segment that starts there, so on an open polyline the bulge of the
// last vertex has no effect.
void build(KcDbPolyline& p, const std::vector<Vx>& vs, bool closed) {
  for (const Vx& v : vs) {
    p.addVertexAt(KcGePoint2d(v.x, v.y), v.bulge);
  }
  p.setClosed(closed);
}

//! Dense points along the polyline, computed from the bulge definition directly: an arc of bulge b
//! over a chord subtends 4 atan(b), its centre lies on the chord's bisector.
std::vector<KcGePoint2d> densePoints(const std::vector<Vx>& vs, bool closed, int perSegment = 4000) {
  std::vector<KcGePoint2d> out;
  const size_t n = vs.size();
  // A closed polyline has one more segment, from the last vertex back to the first. The list must
  // not be empty: n is unsigned, so n - 1 would wrap.
  const size_t segs = closed ? n : n - 1;
  for (size_t i = 0; i < segs; ++i) {
    const Vx& a = vs[i];
    const Vx& b = vs[(i + 1) % n];
    const double dx = b.x - a.x, dy = b.y - a.y;
    if (a.bulge == 0.0) {
      // Each segment leaves out its end point, which the next one supplies as its start; the point
      // added after the loop completes the last.
      for (int k = 0; k < perSegment; ++k) {
        out.emplace_back(a.x + dx * k / perSegment, a.y + dy * k / perSegment);
      }
      continue;
    }
    // For bulge 1 over a chord of 2, theta is pi, r is 1 and h is 0, so the centre is the chord's
    // middle. A negative bulge makes theta and r negative, which moves the centre to the other
    // side and turns the sweep clockwise. The end points must differ, because chord is a divisor.
    const double theta = 4 * std::atan(a.bulge);
    const double chord = std::hypot(dx, dy);
    const double r = chord / (2 * std::sin(theta / 2));
    const double mx = (a.x + b.x) / 2, my = (a.y + b.y) / 2;
    const double h = r * std::cos(theta / 2);  // signed distance from chord middle to centre
    const double cx = mx - dy / chord * h, cy = my + dx / chord * h;
    const double a0 = std::atan2(a.y - cy, a.x - cx);
    for (int k = 0; k < perSegment; ++k) {
      const double t = a0 + theta * k / perSegment;
      out.emplace_back(cx + std::fabs(r) * std::cos(t), cy + std::fabs(r) * std::sin(t));
    }
  }
  out.emplace_back(closed ? KcGePoint2d(vs[0].x, vs[0].y) : KcGePoint2d(vs[n - 1].x, vs[n - 1].y));
  return out;
}

TEST_F(PolylineQueryTest, ParametersAndLengthsAgreeWithAnIndependentWalk) {
  struct Case {
    const char* name;
    std::vector<Vx> vs;
    bool closed;
    double endParam;
  };
  // A line adds 1 to the parameter whatever its length and an arc adds its angle in radians, so
  // the line of length 5 ends at 1 and the line with a quarter arc at 1 + pi/2. The zero-length
  // segment between equal vertices adds nothing, hence 2 and not 3. An end parameter of 0 means
  // the value is not compared.
  const Case cases[] = {
      {"straight", {{0, 0, 0}, {3, 4, 0}}, false, 1.0},
      {"half circle", {{0, 0, 1}, {2, 0, 0}}, false, kPi},
      {"line then quarter", {{0, 0, 0}, {2, 0, std::tan(kPi / 8)}, {3, 1, 0}}, false, 1 + kPi / 2},
      {"duplicate vertex", {{0, 0, 0}, {2, 0, 0}, {2, 0, 0}, {2, 2, 0}}, false, 2.0},
      {"closed triangle", {{0, 0, 0}, {4, 0, 0}, {0, 3, 0}}, true, 3.0},
      {"closed with arcs", {{0, 0, 0.3}, {5, 0, -0.6}, {5, 5, 0}, {0, 5, 0.2}}, true, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KcDbPolyline p;
    build(p, c.vs, c.closed);
    double t0 = -1, t1 = -1;
    ASSERT_EQ(p.getStartParam(t0), Kcad::eOk);
    ASSERT_EQ(p.getEndParam(t1), Kcad::eOk);
    EXPECT_EQ(t0, 0.0);
    if (c.endParam > 0.0) {
      EXPECT_NEAR(t1, c.endParam, 1e-9);
    }
    const std::vector<KcGePoint2d> dense = densePoints(c.vs, c.closed);
    double length = 0.0;
    for (size_t i = 1; i < dense.size(); ++i) {
      length += dense[i].distanceTo(dense[i - 1]);
    }
    double d = 0.0;
    ASSERT_EQ(p.getDistAtParam(t1, d), Kcad::eOk);
    // Chords are shorter than the arc they cut, by about 3e-8 of its length for a half circle in
    // 4000 steps, so this tolerance leaves ample room.
    EXPECT_NEAR(d, length, 1e-5 * length);
    KcGePoint3d start(0, 0, 5), end;
    ASSERT_EQ(p.getStartPoint(start), Kcad::eOk);
    EXPECT_EQ(start.z, 5.0);  // only x and y are set
    ASSERT_EQ(p.getEndPoint(end), Kcad::eOk);
    if (c.closed) {
      EXPECT_TRUE(end.isEqualTo(start - KcGeVector3d(0, 0, 5)));
    }
    // Points at distances lie on the dense polyline, and map back to the same distance.
    for (int k = 1; k < 10; ++k) {
      // The distances run from one tenth to nine tenths of the length. On a closed curve 0 and the
      // full length are the same point, which could not be mapped back to a single distance.
      const double at = length * k / 10;
      KcGePoint3d pt(0, 0, 9);
      ASSERT_EQ(p.getPointAtDist(at, pt), Kcad::eOk);
      EXPECT_EQ(pt.z, 0.0);
      double best = 1e300;
      for (const KcGePoint2d& q : dense) {
        best = std::min(best, q.distanceTo(pt.convertXYPlanar2d()));
      }
      EXPECT_LT(best, length / 1000);
      double back = 0.0;
      ASSERT_EQ(p.getDistAtPoint(pt, back), Kcad::eOk);
      EXPECT_NEAR(back, at, 1e-6 * length);
      double param = 0.0, d2 = 0.0;
      ASSERT_EQ(p.getParamAtPoint(pt, param), Kcad::eOk);
      ASSERT_EQ(p.getDistAtParam(param, d2), Kcad::eOk);
      EXPECT_NEAR(d2, at, 1e-6 * length);
    }
  }
  KcDbPolyline single;
  single.addVertexAt(KcGePoint2d(1, 1));
  double t = 0;
  // One vertex makes no segment, so there is no end parameter. The area call reports that nothing
  // was done, yet still overwrites the 7 with 0.
  EXPECT_EQ(single.getEndParam(t), Kcad::eInvalidInput);
  double area = 7;
  EXPECT_EQ(single.getArea(area), Kcad::eNothingDone);
  EXPECT_EQ(area, 0.0);
}

TEST_F(PolylineQueryTest, AreaAgreesWithADenseShoelaceSum) {
  struct Case {
    const char* name;
    std::vector<Vx> vs;
    bool closed;
  };
  const Case cases[] = {
      {"unit square", {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, true},
      {"square clockwise", {{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}}, true},
      {"full circle", {{0, 0, 1}, {3, 0, 1}}, true},
      {"mixed", {{0, 0, 0.3}, {5, 0, -0.6}, {5, 5, 0}, {0, 5, 0.2}}, true},
      {"open corner", {{0, 1, 0}, {1, 1, 0}, {1, 0, 0}}, false},
      {"closed corner", {{0, 1, 0}, {1, 1, 0}, {1, 0, 0}}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KcDbPolyline p;
    build(p, c.vs, c.closed);
    double area = -1;
    ASSERT_EQ(p.getArea(area), Kcad::eOk);
    // The open polyline's trapezoids stand on the horizontal through its first point.
    const std::vector<KcGePoint2d> dense = densePoints(c.vs, c.closed);
    double sum = 0.0;
    const double y0 = dense[0].y;
    for (size_t i = 1; i < dense.size(); ++i) {
      // y0 matters only for open curves; on a closed one the x steps sum to zero and it cancels.
      // The open corner gives 0, as its first segment lies at height y0 and its second is
      // vertical. Closing it adds (-1) * (-1) * 0.5 = 0.5.
      sum += ((dense[i].y - y0) + (dense[i - 1].y - y0)) * (dense[i].x - dense[i - 1].x) * 0.5;
    }
    // The sign of the sum follows the direction of travel, while the area is expected unsigned.
    // The floor of 1 keeps a usable tolerance when the sum is 0.
    EXPECT_NEAR(area, std::fabs(sum), 1e-5 * std::max(1.0, std::fabs(sum)));
  }
  KcDbPolyline circle;
  build(circle, {{0, 0, 1}, {3, 0, 1}}, true);
  double a = 0;
  circle.getArea(a);
  EXPECT_NEAR(a, kPi * 9 / 4, 1e-9);
}

TEST_F(PolylineQueryTest, SnapPointsByMode) {
  KcDbPolyline p;
  build(p, {{0, 0, 0}, {4, 0, 0}, {4, 0, 1}, {4, 4, 0}}, false);  // duplicate vertex, then a half circle
  const KcGeMatrix3d view;
  struct Case {
    KcDb::OsnapMode mode;
    KcGePoint3d pick, last;
    std::vector<KcGePoint3d> expected;
  };
  // The end mode returns the duplicate vertex twice, while the mid mode skips the zero-length
  // segment between the pair. The half circle has centre (4, 2) and radius 2, so its middle is (6,
  // 2). The centre mode finds nothing, even with an arc present.
  const Case cases[] = {
      {KcDb::kOsModeEnd, {}, {}, {{0, 0, 0}, {4, 0, 0}, {4, 0, 0}, {4, 4, 0}}},
      {KcDb::kOsModeMid, {}, {}, {{2, 0, 0}, {6, 2, 0}}},
      {KcDb::kOsModeNear, {7, 2, 3}, {}, {{6, 2, 0}}},
      {KcDb::kOsModePerp, {}, {2, -3, 0}, {{2, 0, 0}}},
      {KcDb::kOsModePerp, {}, {9, 2, 0}, {{6, 2, 0}}},
      {KcDb::kOsModePerp, {}, {-3, 1, 0}, {}},  // the nearest point is an end without a right angle
      {KcDb::kOsModeCen, {}, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    KcArray<KcGePoint3d> points;
    KcArray<int> ids;
    ASSERT_EQ(p.getOsnapPoints(c.mode, 0, c.pick, c.last, view, points, ids), Kcad::eOk);
    ASSERT_EQ(points.length(), static_cast<int>(c.expected.size()));
    for (int i = 0; i < points.length(); ++i) {
      EXPECT_LT(points[i].distanceTo(c.expected[i]), 1e-9) << i;
    }
  }
}

TEST_F(PolylineQueryTest, ClosestPointExtendsOpenEndsOnly) {
  KcDbPolyline line;
  build(line, {{0, 0, 0}, {10, 0, 0}}, false);
  KcGePoint3d c;
  ASSERT_EQ(line.getClosestPointTo(KcGePoint3d(-50, 3, 0), c, true), Kcad::eOk);
  EXPECT_NEAR(c.x, -50, 1e-6);
  ASSERT_EQ(line.getClosestPointTo(KcGePoint3d(-50, 3, 0), c, false), Kcad::eOk);
  EXPECT_NEAR(c.x, 0, 1e-9);
  ASSERT_EQ(line.getClosestPointTo(KcGePoint3d(60, -3, 0), c, true), Kcad::eOk);
  EXPECT_NEAR(c.x, 60, 1e-6);

  KcDbPolyline arc;  // the upper half of the circle of radius 1 round (1, 0), run clockwise
  build(arc, {{0, 0, -1}, {2, 0, 0}}, false);
  ASSERT_EQ(arc.getClosestPointTo(KcGePoint3d(1, -5, 0), c, true), Kcad::eOk);
  EXPECT_LT(c.distanceTo(KcGePoint3d(1, -1, 0)), 1e-6);  // on the rest of the circle
  ASSERT_EQ(arc.getClosestPointTo(KcGePoint3d(1, -5, 0), c, false), Kcad::eOk);
  // Both ends of the arc are equally far from (1, -5), so either may be returned and only y is
  // fixed.
  EXPECT_NEAR(c.y, 0, 1e-9);

  KcDbPolyline closed;
  build(closed, {{0, 0, 0}, {4, 0, 0}, {4, 4, 0}}, true);
  ASSERT_EQ(closed.getClosestPointTo(KcGePoint3d(6, -2, 0), c, true), Kcad::eOk);
  // The corner is about 2.83 away. Prolonging either edge that meets there would give a point at
  // distance 2, so the result shows that the extension flag has no effect on a closed polyline.
  EXPECT_LT(c.distanceTo(KcGePoint3d(4, 0, 0)), 1e-9);
}

TEST_F(PolylineQueryTest, SamplesRunInTheDirectionOfTravel) {
  KcDbPolyline p;
  build(p, {{0, 0, 0}, {2, 0, -1}, {4, 0, 0}}, false);
  KcArray<KcGePoint3d> points;
  KcArray<double> params;
  ASSERT_EQ(p.InnerGetSamplePoints(0.01, points, params), Kcad::eOk);
  EXPECT_TRUE(params.isEmpty());
  ASSERT_GT(points.length(), 4);
  EXPECT_TRUE(points[0].isEqualTo(KcGePoint3d(0, 0, 0)));
  EXPECT_TRUE(points[1].isEqualTo(KcGePoint3d(2, 0, 0)));
  EXPECT_TRUE(points.last().isEqualTo(KcGePoint3d(4, 0, 0)));
  // The clockwise arc from (2, 0) to (4, 0) passes over the top, so x grows all the way. Samples
  // in counterclockwise order, or the shared vertex stored twice, would break the strict
  // comparison.
  for (int i = 2; i + 1 < points.length(); ++i) {
    EXPECT_NEAR(points[i].distanceTo(KcGePoint3d(3, 0, 0)), 1.0, 1e-9);
    EXPECT_GT(points[i].x, points[i - 1].x);  // no end point repeated, in order
  }
}

}  // namespace
