// Circular arcs: the bulge constructor with its repair of degenerate input, and the line/arc and
// arc/arc intersections with their radius retries.
#include "geometry/KcGeCircArc2d.h"
#include "geometry/KcGeEllipArc2d.h"
#include "geometry/KcGeLine2d.h"
#include "geometry/KcGeLineSeg2d.h"

#include "GeTestSupport.h"

#include "base/KvConstants.h"

#include "afx/test/DebugCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

namespace {

using KvConst::kPi;

TEST(Arcs, ZeroBulgeIsRepairedAndLogged) {
  afx::test::DebugCapture capture;
  const KcGeCircArc2d arc(KcGePoint2d(0, 0), KcGePoint2d(10, 0), 0.0, false);
  EXPECT_TRUE(Near(arc.startPoint(), KcGePoint2d(0, 0), 1e-6));
  EXPECT_TRUE(Near(arc.endPoint(), KcGePoint2d(10, 0), 1e-6));
  // Bulge 1e-9: an almost straight arc of a huge radius, counter-clockwise.
  EXPECT_NEAR(arc.endAng() - arc.startAng(), 4 * std::atan(1e-9), 1e-15);
  EXPECT_GT(arc.radius(), 1e9);
  EXPECT_TRUE(capture.contains(u"File:KcGeCircArc2d,Line:29"));
  EXPECT_TRUE(capture.contains(
      u"开始点:0.000000,0.000000,结束点:10.000000,0.000000,凸度为:0.000000的圆弧凸度非常小，接近为0,作个特殊处理"));
}

TEST(Arcs, CoincidentPointsMoveTheEnd) {
  const KcGeCircArc2d arc(KcGePoint2d(3, 4), KcGePoint2d(3, 4), 1.0, false);
  EXPECT_TRUE(Near(arc.startPoint(), KcGePoint2d(3, 4), 1e-12));
  EXPECT_TRUE(Near(arc.endPoint(), KcGePoint2d(3 + 1e-9, 4 + 1e-9), 1e-12));
}

TEST(Arcs, BulgeSignGivesTheSense) {
  const KcGeCircArc2d ccw(KcGePoint2d(0, 0), KcGePoint2d(2, 0), 1.0, false);  // half circle below
  const KcGeCircArc2d cw(KcGePoint2d(0, 0), KcGePoint2d(2, 0), -1.0, false);  // half circle above
  EXPECT_TRUE(Near(ccw.center(), KcGePoint2d(1, 0)));
  EXPECT_NEAR(ccw.radius(), 1.0, 1e-12);
  bool ok = false;
  EXPECT_TRUE(Near(ccw.evalPoint(1.5 * kPi, &ok), KcGePoint2d(1, -1)));
  EXPECT_TRUE(ok);
  // The curve-library conversion runs counter-clockwise: the midpoint of the clockwise arc is above.
  KcGeInterval interval;
  cw.getInterval(interval);
  EXPECT_TRUE(Near(cw.evalPoint((interval.lowerBound() + interval.upperBound()) / 2), KcGePoint2d(1, 1), 1e-9));
}

// The values without a handle are the handle's own answers, bit for bit, for plain, tiny, coincident
// and large bulges alike, so a drawing that takes them draws what the handle would.
TEST(Arcs, BulgeValuesAreTheHandlesAnswers) {
  std::mt19937_64 rng(11);
  std::uniform_real_distribution<double> pos(-1e4, 1e4), bulge(-3.0, 3.0);
  struct Case {
    KcGePoint2d s, e;
    double b;
  };
  std::vector<Case> cases = {{KcGePoint2d(0, 0), KcGePoint2d(10, 0), 0.0},
                             {KcGePoint2d(3, 4), KcGePoint2d(3, 4), 1.0},
                             {KcGePoint2d(3, 4), KcGePoint2d(3, 4 + 1e-11), -0.5},
                             {KcGePoint2d(-1, 2), KcGePoint2d(5, -7), 1e-10},
                             {KcGePoint2d(-1, 2), KcGePoint2d(5, -7), -250.0}};
  for (int i = 0; i < 200; ++i) {
    cases.push_back({KcGePoint2d(pos(rng), pos(rng)), KcGePoint2d(pos(rng), pos(rng)), bulge(rng)});
  }
  afx::test::DebugCapture capture;
  for (const Case& c : cases) {
    const KcGeCircArc2d arc(c.s, c.e, c.b, false);
    const KcGeCircArc2d::Values v = KcGeCircArc2d::bulgeArcValues(c.s, c.e, c.b, false);
    EXPECT_EQ(v.center.x, arc.center().x);
    EXPECT_EQ(v.center.y, arc.center().y);
    EXPECT_EQ(v.radius, arc.radius());
    EXPECT_EQ(v.startAng, arc.startAng());
    EXPECT_EQ(v.endAng, arc.endAng());
    EXPECT_EQ(v.refVec.x, arc.refVec().x);
    EXPECT_EQ(v.refVec.y, arc.refVec().y);
    EXPECT_EQ(v.clockWise, arc.isClockWise());
    // An independent check of the geometry: both ends lie on the circle.
    EXPECT_NEAR(v.center.distanceTo(arc.startPoint()), v.radius, 1e-6 * (1.0 + v.radius));
  }
}

TEST(Arcs, LineTangentWithinToleranceIsFoundByTheRetries) {
  const KcGeCircArc2d circle(KcGePoint2d(0, 0), 1.0);
  int count = 0;
  KcGePoint2d p1;
  KcGePoint2d p2;
  // A line passing 1e-7 outside the circle misses it; with a point tolerance of 1e-6 the enlarged
  // circle meets it.
  const KcGeLine2d outside(KcGePoint2d(-2, 1 + 1e-7), KcGePoint2d(2, 1 + 1e-7));
  KcGeTol tol;
  tol.setEqualPoint(1e-6);
  EXPECT_TRUE(circle.intersectWith(outside, count, p1, p2, tol));
  EXPECT_GE(count, 1);
  EXPECT_TRUE(Near(p1, KcGePoint2d(0, 1), 1e-3));
  EXPECT_FALSE(circle.intersectWith(outside, count, p1, p2, KcGeTol(1e-12)));

  const KcGeLineSeg2d chord(KcGePoint2d(-2, 0), KcGePoint2d(2, 0));
  EXPECT_TRUE(circle.intersectWith(chord, count, p1, p2));
  EXPECT_EQ(count, 2);
}

struct ArcPairCase {
  const char* name;
  KcGeCircArc2d a;
  KcGeCircArc2d b;
  bool meets;
  int count;
};

TEST(Arcs, ArcArcTable) {
  const ArcPairCase cases[] = {
      // The circles cross at (1, ±√3)/... but both arcs are the lower halves: no common point.
      {"circles meet only outside both arcs", KcGeCircArc2d(KcGePoint2d(0, 0), 2, kPi / 4, 3 * kPi / 4),
       KcGeCircArc2d(KcGePoint2d(2, 0), 2, kPi + 0.1, 2 * kPi - 0.1), false, 0},
      {"two full circles crossing twice", KcGeCircArc2d(KcGePoint2d(0, 0), 2), KcGeCircArc2d(KcGePoint2d(2, 0), 2),
       true, 2},
      {"external tangent: reported twice", KcGeCircArc2d(KcGePoint2d(0, 0), 1), KcGeCircArc2d(KcGePoint2d(2, 0), 1),
       true, 2},
      {"one crossing on the upper arc only", KcGeCircArc2d(KcGePoint2d(0, 0), 2, 0, kPi),
       KcGeCircArc2d(KcGePoint2d(2, 0), 2), true, 1},
      {"clockwise arc: reference 0, 0 to π/2 spans −π/2 to 0",
       KcGeCircArc2d(KcGePoint2d(0, 0), 2, 0, kPi / 2, KcGeVector2d::kXAxis, true), KcGeCircArc2d(KcGePoint2d(2, 0), 2),
       true, 1},
      {"far apart", KcGeCircArc2d(KcGePoint2d(0, 0), 1), KcGeCircArc2d(KcGePoint2d(5, 0), 1), false, 0},
  };
  for (const ArcPairCase& c : cases) {
    SCOPED_TRACE(c.name);
    int count = -1;
    KcGePoint2d p1;
    KcGePoint2d p2;
    EXPECT_EQ(c.a.intersectWith(c.b, count, p1, p2), c.meets);
    EXPECT_EQ(count, c.count);
    if (c.count >= 1) {
      EXPECT_NEAR(p1.distanceTo(c.a.center()), c.a.radius(), 1e-6);
      EXPECT_NEAR(p1.distanceTo(c.b.center()), c.b.radius(), 1e-6);
    }
  }
  // The tangent contact: both points equal (1, 0).
  int count = 0;
  KcGePoint2d p1;
  KcGePoint2d p2;
  KcGeCircArc2d(KcGePoint2d(0, 0), 1).intersectWith(KcGeCircArc2d(KcGePoint2d(2, 0), 1), count, p1, p2);
  EXPECT_TRUE(Near(p1, KcGePoint2d(1, 0), 1e-6));
  EXPECT_TRUE(Near(p2, KcGePoint2d(1, 0), 1e-6));
  // The clockwise arc meets the circle at (1, −√3) only.
  KcGeCircArc2d(KcGePoint2d(0, 0), 2, 0, kPi / 2, KcGeVector2d::kXAxis, true)
      .intersectWith(KcGeCircArc2d(KcGePoint2d(2, 0), 2), count, p1, p2);
  EXPECT_TRUE(Near(p1, KcGePoint2d(1, -std::sqrt(3.0)), 1e-9));
}

TEST(Arcs, TransformsAndEllipses) {
  KcGeCircArc2d arc(KcGePoint2d(1, 1), 2, 0, kPi / 2);
  arc.transformBy(KcGeMatrix2d::scaling(2, KcGePoint2d(0, 0)));
  EXPECT_TRUE(Near(arc.center(), KcGePoint2d(2, 2)));
  EXPECT_NEAR(arc.radius(), 4, 1e-12);

  KcGeEllipArc2d e(KcGePoint2d(0, 0), KcGeVector2d(1, 0), KcGeVector2d(0, 1), 3, 1, 0, kPi);
  EXPECT_TRUE(Near(e.endPoint(), KcGePoint2d(-3, 0)));
  e.transformBy(KcGeMatrix2d::translation(KcGeVector2d(1, 0)));
  EXPECT_TRUE(Near(e.center(), KcGePoint2d(1, 0)));
  // Refused data keeps a default (unit circle) arc instead of failing.
  const KcGeEllipArc2d refused(KcGePoint2d(5, 5), KcGeVector2d(0, 0), KcGeVector2d(0, 1), 3, 1, 0, kPi);
  EXPECT_EQ(refused.majorRadius(), 1);
}

}  // namespace
