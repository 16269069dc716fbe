// Straight curves and circular arcs: refused input, parameters and clamping, the three constructions
// of an arc, intersections with tangent and missing cases, boxes and the sample count rule.
#include "kit/OdGeCircArc2d.h"

#include "../ge/GeTestSupport.h"
#include "kit/OdGeCircArc3d.h"
#include "kit/OdGeLine2d.h"
#include "kit/OdGeLineSeg2d.h"
#include "kit/OdGeMatrix2d.h"
#include "kit/OdGePolyline2d.h"
#include "kit/OdGeRay2d.h"

#include "tests/platform/kit/KitTestConstants.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

using kittest::kPi;
// An absolute distance for results that went through roots or trigonometry. It suits the small
// coordinates used here; the arc constructions with large radii choose their own tolerance.
const OdGeTol kTight(1e-9);

// Adds nothing to its base and gives these tests a suite name of their own.
class GeCurveTest : public GeErrorTest {};

TEST_F(GeCurveTest, RefusedInputCallsBackAndThrows) {
  const OdGePoint2d p(1, 2);
  // The object is built inside the lambda so that the constructor's exception is raised within
  // expectGeFailure.
  expectGeFailure(
      eInvalidInput, [&] { OdGeLine2d line(p, p); }, reported());
  expectGeFailure(
      eInvalidInput, [&] { OdGeRay2d ray(p, p); }, reported());
  expectGeFailure(
      eInvalidInput, [&] { OdGeCircArc2d arc(p, -1.0); }, reported());
  // The reference vector fixes where angle 0 lies, and a vector without a direction cannot do
  // that.
  expectGeFailure(
      eInvalidInput, [&] { OdGeCircArc2d arc(p, 1.0, 0, 1, OdGeVector2d()); }, reported());
  expectGeFailure(
      eInvalidInput,
      [] {
        // The perpendicular bisectors of points on one line are parallel, so there is no centre.
        OdGeCircArc2d arc({0, 0}, {1, 0}, {2, 0});
      },
      reported());  // collinear
  expectGeFailure(
      eInvalidInput,
      [] {
        OdGeCircArc2d arc({0, 0}, {1, 1}, {1, 1});
      },
      reported());  // coincident
  expectGeFailure(
      eInvalidInput,
      [] {
        // The bulge is the tangent of a quarter of the sweep, and the radius is chord · (1 + b²) /
        // (4·|b|). A bulge of 0 would divide by zero.
        OdGeCircArc2d arc({0, 0}, {10, 0}, 0.0, false);
      },
      reported());  // bulge 0
  expectGeFailure(
      eInvalidInput,
      [] {
        // With equal end points the chord has no length and no direction, so even a valid bulge
        // gives no centre.
        OdGeCircArc2d arc({3, 3}, {3, 3}, 1.0, false);
      },
      reported());  // no chord
  // A refused setter leaves the arc as it was.
  OdGeCircArc2d arc(OdGePoint2d(1, 1), 2.0);
  // The centre (5, 5) is valid and the radius is not. All arguments must therefore be checked
  // before one is stored, or the centre would already have moved.
  expectGeFailure(
      eInvalidInput, [&] { arc.set(OdGePoint2d(5, 5), -3.0, 0, 1); }, reported());
  EXPECT_EQ(arc.center(), OdGePoint2d(1, 1));
  EXPECT_EQ(arc.radius(), 2.0);
  // A zero-length segment is legal.
  EXPECT_NO_THROW(OdGeLineSeg2d(p, p));
}

TEST_F(GeCurveTest, LinearIntervalsParamsAndEquality) {
  // The three curves share their points and so their parametrisation, with 0 at the first point
  // and 1 at the second. They differ in how far the parameter may run.
  const OdGeLineSeg2d seg({0, 0}, {10, 0});
  const OdGeRay2d ray({0, 0}, {10, 0});
  const OdGeLine2d line({0, 0}, {10, 0});
  OdGeInterval i;
  seg.getInterval(i);
  EXPECT_TRUE(i.isBounded());
  EXPECT_EQ(i.upperBound(), 1.0);
  // The interval still holds the segment's bounds, so getInterval must clear the upper one here
  // and both for the line below.
  ray.getInterval(i);
  EXPECT_TRUE(i.isBoundedBelow() && !i.isBoundedAbove());
  line.getInterval(i);
  EXPECT_TRUE(i.isUnBounded());

  // The point is projected onto the line first: (5, 3) falls on (5, 0), which is 5/10 of the way.
  EXPECT_DOUBLE_EQ(seg.paramOf({5, 3}), 0.5);
  EXPECT_DOUBLE_EQ(seg.distanceTo({4, 0}), 0.0);
  EXPECT_EQ(seg.closestPointTo({-5, 1}), OdGePoint2d(0, 0));  // clamped to the start
  EXPECT_EQ(ray.closestPointTo({-5, 1}), OdGePoint2d(0, 0));
  // The projection has parameter -0.5. The unbounded line keeps it, while the segment and the ray
  // stop at 0.
  EXPECT_EQ(line.closestPointTo({-5, 1}), OdGePoint2d(-5, 0));
  EXPECT_EQ(line.evalPoint(-2), OdGePoint2d(-20, 0));  // lines extrapolate, segments clamp
  EXPECT_EQ(seg.evalPoint(-2), OdGePoint2d(0, 0));
  EXPECT_DOUBLE_EQ(seg.length(0, 1), 10.0);

  // Receives start points as well as end points. The last successful call is the segment's
  // hasEndPoint, so (10, 0) is what remains.
  OdGePoint2d end;
  EXPECT_FALSE(line.hasStartPoint(end));
  EXPECT_TRUE(ray.hasStartPoint(end));
  EXPECT_FALSE(ray.hasEndPoint(end));
  EXPECT_TRUE(seg.hasEndPoint(end));
  EXPECT_EQ(end, OdGePoint2d(10, 0));

  EXPECT_TRUE(seg.isEqualTo(OdGeLineSeg2d({0, 0}, {10, 0})));
  EXPECT_FALSE(seg.isEqualTo(line));  // same points, different kind
  // isKindOf accepts the type's ancestors but not a sibling: a line is a linear entity and a
  // curve, not a ray.
  EXPECT_TRUE(line.isKindOf(OdGe::kLinearEnt2d) && line.isKindOf(OdGe::kCurve2d) && !line.isKindOf(OdGe::kRay2d));
  // The caller owns what copy() returns, so it goes straight into a unique_ptr. The copy keeps the
  // concrete type although it is held through the base class.
  const std::unique_ptr<OdGeEntity2d> copy(seg.copy());
  EXPECT_EQ(copy->type(), OdGe::kLineSeg2d);
  EXPECT_TRUE(copy->isEqualTo(seg));
  EXPECT_FALSE(seg.orthoBoundBlock().isEqualTo(line.orthoBoundBlock()));  // the line gives the default box
}

TEST_F(GeCurveTest, LinearIntersectionTable) {
  struct Case {
    const char* name;
    // Pointers to the common base let one table mix segments, rays, lines and the polyline holder.
    std::shared_ptr<OdGeLinearEnt2d> a, b;
    bool hit;
    OdGePoint2d point;
  };
  using S = OdGeLineSeg2d;
  // A crossing counts when it lies in both parameter ranges, ends included. The line x = 5 meets
  // the unit segment's carrier at parameter 5, outside [0, 1], while the touching segments meet at
  // parameters 1 and 0. A zero-length segment has no direction and acts as a point that is either
  // on the line or off it.
  const Case cases[] = {
      {"crossing segments",
       std::make_shared<S>(OdGePoint2d(0, 0), OdGePoint2d(2, 2)),
       std::make_shared<S>(OdGePoint2d(0, 2), OdGePoint2d(2, 0)),
       true,
       {1, 1}},
      {"lines meet beyond a segment",
       std::make_shared<S>(OdGePoint2d(0, 0), OdGePoint2d(1, 0)),
       std::make_shared<OdGeLine2d>(OdGePoint2d(5, -1), OdGePoint2d(5, 1)),
       false,
       {}},
      {"ray behind its start",
       std::make_shared<OdGeRay2d>(OdGePoint2d(0, 0), OdGePoint2d(1, 0)),
       std::make_shared<OdGeLine2d>(OdGePoint2d(-5, -1), OdGePoint2d(-5, 1)),
       false,
       {}},
      {"touching end points",
       std::make_shared<S>(OdGePoint2d(0, 0), OdGePoint2d(1, 0)),
       std::make_shared<S>(OdGePoint2d(1, 0), OdGePoint2d(1, 5)),
       true,
       {1, 0}},
      {"parallel",
       std::make_shared<OdGeLine2d>(OdGePoint2d(0, 0), OdGePoint2d(1, 0)),
       std::make_shared<OdGeLine2d>(OdGePoint2d(0, 1), OdGePoint2d(-1, 1)),
       false,
       {}},
      {"zero-length segment on the line",
       std::make_shared<S>(OdGePoint2d(3, 0), OdGePoint2d(3, 0)),
       std::make_shared<OdGeLine2d>(OdGePoint2d(0, 0), OdGePoint2d(1, 0)),
       true,
       {3, 0}},
      {"zero-length segment off the line",
       std::make_shared<S>(OdGePoint2d(3, 1), OdGePoint2d(3, 1)),
       std::make_shared<OdGeLine2d>(OdGePoint2d(0, 0), OdGePoint2d(1, 0)),
       false,
       {}},
      {"polyline holder",
       std::make_shared<OdGePolyline2d>(),
       std::make_shared<OdGeLine2d>(OdGePoint2d(0, 0), OdGePoint2d(1, 0)),
       false,
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The answer must not depend on which curve makes the call, so each pair is tried both ways.
    // This also puts the zero-length segment and the polyline holder on either side.
    for (const bool swapped : {false, true}) {
      const OdGeLinearEnt2d& first = swapped ? *c.b : *c.a;
      const OdGeLinearEnt2d& second = swapped ? *c.a : *c.b;
      // No row expects this point, so a hit that forgets to write its result is noticed.
      OdGePoint2d p(99, 99);
      EXPECT_EQ(first.intersectWith(second, p), c.hit);
      if (c.hit) {
        EXPECT_TRUE(p.isEqualTo(c.point, kTight));
      }
    }
  }
  const OdGeLine2d x({0, 0}, {1, 0});
  EXPECT_TRUE(x.isParallelTo(OdGeLineSeg2d({5, 5}, {0, 5})));  // opposite sense is parallel
  // A zero-length segment has no direction, so it is parallel to nothing. The same goes for the
  // polyline holder below.
  EXPECT_FALSE(x.isParallelTo(OdGeLineSeg2d({5, 5}, {5, 5})));
  EXPECT_FALSE(x.isParallelTo(OdGePolyline2d()));
  OdGeInterval i;
  // The holder without points reports the closed range [0, 0], not an unbounded one.
  OdGePolyline2d().getInterval(i);
  EXPECT_TRUE(i.isBounded() && i.lowerBound() == 0.0 && i.upperBound() == 0.0);
}

TEST_F(GeCurveTest, MirroringAcrossLineEqualsPointAndDirection) {
  const OdGeLine2d line({1, 2}, {4, 6});
  // The line is given by two points, the other overload takes a point and a direction: (4, 6) -
  // (1, 2) = (3, 4).
  EXPECT_TRUE(OdGeMatrix2d::mirroring(line).isEqualTo(OdGeMatrix2d::mirroring({1, 2}, {3, 4})));
  // The second point of the line lies on the mirror axis and must stay where it is.
  EXPECT_TRUE((OdGeMatrix2d::mirroring(line) * OdGePoint2d(4, 6)).isEqualTo({4, 6}, kTight));
}

TEST_F(GeCurveTest, ArcConstructionsReproduceTheirPoints) {
  struct ThreePoint {
    const char* name;
    // The arc runs from s through m to e. If m lies to the right of the direction from s to e the
    // arc is counter-clockwise, if to the left it is clockwise.
    OdGePoint2d s, m, e;
    bool clockwise;
  };
  // In the third row the centre is (0.625, 5) and the radius 10.625, so the arc goes the long way
  // round through (-10, 5). The nearly straight row rises 0.01 over a chord of 100, which makes
  // the radius about 125,000.
  const ThreePoint three[] = {
      {"quarter counter-clockwise", {1, 0}, {std::sqrt(0.5), std::sqrt(0.5)}, {0, 1}, false},
      {"same points clockwise", {0, 1}, {std::sqrt(0.5), std::sqrt(0.5)}, {1, 0}, true},
      {"more than a half turn, clockwise", {10, 0}, {-10, 5}, {10, 10}, true},
      {"nearly straight", {0, 0}, {50, 0.01}, {100, 0}, true},
  };
  for (const ThreePoint& c : three) {
    SCOPED_TRACE(c.name);
    const OdGeCircArc2d arc(c.s, c.m, c.e);
    // The end points are recomputed from centre, radius and angle, so their rounding error grows
    // with the radius. For the nearly straight row the tolerance is about 1.25e-4.
    const OdGeTol tol(1e-9 * arc.radius());
    EXPECT_TRUE(arc.startPoint().isEqualTo(c.s, tol));
    EXPECT_TRUE(arc.endPoint().isEqualTo(c.e, tol));
    EXPECT_NEAR(arc.distanceTo(c.m), 0.0, 1e-9 * arc.radius());
    EXPECT_EQ(arc.isClockWise(), c.clockwise);
  }

  struct Bulge {
    const char* name;
    OdGePoint2d s, e;
    // The tangent of a quarter of the sweep, positive for counter-clockwise. A bulge of 1 gives 4
    // · atan(1) = π, a half circle.
    double bulge;
    OdGePoint2d onArc;  // the point half way along
    double tol;         // centre and radius carry the points: the error grows with the radius
  };
  // Going from (0, 0) to (10, 0) counter-clockwise passes below the chord, hence (5, -5). In the
  // last row the rise is 1e-9 · 10 / 2 = 5e-9, while neighbouring doubles near the radius of 2.5e9
  // are about 5e-7 apart, which is why that row has a tolerance of 1e-5.
  const Bulge bulges[] = {
      {"half circle, counter-clockwise dips right", {0, 0}, {10, 0}, 1.0, {5, -5}, 1e-12},
      {"half circle, clockwise rises left", {0, 0}, {10, 0}, -1.0, {5, 5}, 1e-12},
      {"quarter", {1, 0}, {0, 1}, std::tan(kPi / 8), {std::sqrt(0.5), std::sqrt(0.5)}, 1e-12},
      {"three quarters", {1, 0}, {0, -1}, std::tan(3 * kPi / 8), {-std::sqrt(0.5), std::sqrt(0.5)}, 1e-12},
      {"bulge 1e-9: radius 2.5e9", {0, 0}, {10, 0}, 1e-9, {5, -5e-9}, 1e-5},
  };
  for (const Bulge& c : bulges) {
    SCOPED_TRACE(c.name);
    const OdGeCircArc2d arc(c.s, c.e, c.bulge, false);
    const OdGeTol tol(c.tol);
    EXPECT_TRUE(arc.startPoint().isEqualTo(c.s, tol));
    EXPECT_TRUE(arc.endPoint().isEqualTo(c.e, tol));
    // The end angle lies above the start angle for clockwise arcs too. The sense is kept in
    // isClockWise(), so the sweep is compared with the absolute bulge.
    EXPECT_NEAR(arc.endAng() - arc.startAng(), 4 * std::atan(std::fabs(c.bulge)), 1e-12);
    EXPECT_TRUE(arc.evalPoint(0.5 * (arc.startAng() + arc.endAng())).isEqualTo(c.onArc, tol));
    EXPECT_EQ(arc.isClockWise(), c.bulge < 0);
    // The flag is read like false.
    EXPECT_TRUE(OdGeCircArc2d(c.s, c.e, c.bulge, true).isEqualTo(arc));
  }
}

TEST_F(GeCurveTest, ArcAnglesParamsAndBox) {
  const double deg = kPi / 180;
  // A counter-clockwise arc from 350° to 10°: the end is raised by a turn, and the box takes in 0°.
  const OdGeCircArc2d wrap({0, 0}, 1.0, 350 * deg, 10 * deg);
  // The end of 10° is stored as 370°, so the difference is the sweep of 20° and not -340°.
  EXPECT_NEAR(wrap.endAng() - wrap.startAng(), 20 * deg, 1e-12);
  OdGePoint2d lo, hi;
  wrap.orthoBoundBlock().getMinMaxPoints(lo, hi);
  // The largest x is reached inside the arc, at 360°. A box made from the two end points would
  // stop at cos 10°, about 0.985.
  EXPECT_NEAR(hi.x, 1.0, 1e-12);
  EXPECT_NEAR(lo.x, std::cos(10 * deg), 1e-12);
  EXPECT_NEAR(lo.y, -std::sin(10 * deg), 1e-12);

  // A counter-clockwise quarter: the point at 90° has parameter π/2; points beyond clamp to an end.
  const OdGeCircArc2d quarter({0, 0}, 2.0, 0, kPi / 2);
  // The parameter comes from the direction seen from the centre, so a point off the circle at
  // radius 5 still gives 90°.
  EXPECT_NEAR(quarter.paramOf({0, 5}), kPi / 2, 1e-12);
  // The direction is about -2°. It must clamp to the near end at 0, and must not be read as 358°
  // and clamped to the far end.
  EXPECT_NEAR(quarter.paramOf({3, -0.1}), 0.0, 1e-12);
  EXPECT_NEAR(quarter.paramOf({-3, 0.1}), kPi / 2, 1e-12);
  // The centre has no direction of its own, but it is equally far from all points of the arc, so
  // the distance is the radius.
  EXPECT_NEAR(quarter.distanceTo({0, 0}), 2.0, 1e-12);
  // The range is cut to [0, π/2] and gives 2 · π/2 = π. Without the cut it would be 2π.
  EXPECT_NEAR(quarter.length(0, kPi), kPi, 1e-12);  // clamped to the quarter

  // Clockwise with reference X from 0 to π/2 runs through the fourth quadrant.
  const OdGeCircArc2d clockwise({0, 0}, 1.0, 0, kPi / 2, OdGeVector2d::kXAxis, true);
  // On a clockwise arc the parameter still grows from 0, but it turns the reference the other way,
  // so π/2 lands on (0, -1).
  EXPECT_TRUE(clockwise.endPoint().isEqualTo({0, -1}, kTight));
  OdGeVector2dArray d;
  // d[0] is the first derivative. It is checked against a central difference, whose own error with
  // this step stays well below the tolerance of 1e-8.
  clockwise.evalPoint(0.3, 2, d);
  const double h = 1e-6;
  const OdGeVector2d numeric = (clockwise.evalPoint(0.3 + h) - clockwise.evalPoint(0.3 - h)) / (2 * h);
  EXPECT_TRUE(d[0].isEqualTo(numeric, OdGeTol(1e-8)));

  // Transforming the arc moves its points exactly (a mirror flips its sense).
  for (const OdGeMatrix2d& m : {OdGeMatrix2d::rotation(0.7, {1, 2}), OdGeMatrix2d::mirroring({0, 1}, {1, 1}),
                                OdGeMatrix2d::scaling(3, {-1, 0})}) {
    // transformBy changes the arc in place, so each matrix gets a fresh copy.
    OdGeCircArc2d moved(clockwise);
    moved.transformBy(m);
    for (const double t : {0.0, 0.4, kPi / 2}) {
      // The parameter must survive the transform: the same t names the moved point. For the mirror
      // this works because the sense flips and the angle range stays as it was.
      EXPECT_TRUE(moved.evalPoint(t).isEqualTo(m * clockwise.evalPoint(t), kTight));
    }
  }
}

TEST_F(GeCurveTest, ArcLineIntersectionTable) {
  const OdGeCircArc2d upper({0, 0}, 5.0, 0, kPi);  // upper half circle
  struct Case {
    const char* name;
    std::shared_ptr<OdGeLinearEnt2d> line;
    OdGeTol tol;
    int count;
    OdGePoint2d p1, p2;
  };
  // At y = 3 the half chord is √(25 - 9) = 4. The hits come in the line's direction, so (-4, 3) is
  // first although the arc reaches (4, 3) earlier. When one crossing drops out, the remaining one
  // is returned in p1, as for x = 3, where (3, -4) is off the arc. The line at 5.001 misses by
  // 0.001, which counts as a tangent within 1e-2 but not within the default tolerance.
  const Case cases[] = {
      {"secant line",
       std::make_shared<OdGeLine2d>(OdGePoint2d(-10, 3), OdGePoint2d(10, 3)),
       OdGeTol(),
       2,
       {-4, 3},
       {4, 3}},
      {"only one crossing on the arc",
       std::make_shared<OdGeLine2d>(OdGePoint2d(3, -10), OdGePoint2d(3, 10)),
       OdGeTol(),
       1,
       {3, 4},
       {}},
      {"segment reaching one crossing",
       std::make_shared<OdGeLineSeg2d>(OdGePoint2d(0, 3), OdGePoint2d(10, 3)),
       OdGeTol(),
       1,
       {4, 3},
       {}},
      {"tangent counts once",
       std::make_shared<OdGeLine2d>(OdGePoint2d(-1, 5), OdGePoint2d(1, 5)),
       OdGeTol(),
       1,
       {0, 5},
       {}},
      {"tangent within the tolerance",
       std::make_shared<OdGeLine2d>(OdGePoint2d(-1, 5.001), OdGePoint2d(1, 5.001)),
       OdGeTol(1e-2),
       1,
       {0, 5},
       {}},
      {"just missing",
       std::make_shared<OdGeLine2d>(OdGePoint2d(-1, 5.001), OdGePoint2d(1, 5.001)),
       OdGeTol(),
       0,
       {},
       {}},
      {"crossings outside the arc",
       std::make_shared<OdGeLine2d>(OdGePoint2d(-10, -3), OdGePoint2d(10, -3)),
       OdGeTol(),
       0,
       {},
       {}},
      {"polyline holder", std::make_shared<OdGePolyline2d>(), OdGeTol(), 0, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starting from -1 shows whether the count is also written when there is no hit.
    int n = -1;
    OdGePoint2d p1, p2;
    EXPECT_EQ(upper.intersectWith(*c.line, n, p1, p2, c.tol), c.count > 0);
    ASSERT_EQ(n, c.count);
    if (n >= 1) {
      EXPECT_TRUE(p1.isEqualTo(c.p1, OdGeTol(1e-9)));
    }
    // p2 has an expected value just for two hits; with one hit it is left unchecked.
    if (n == 2) {
      EXPECT_TRUE(p2.isEqualTo(c.p2, OdGeTol(1e-9)));
    }
  }
}

TEST_F(GeCurveTest, ArcArcIntersectionTable) {
  const OdGeCircArc2d circle({0, 0}, 5.0);
  struct Case {
    const char* name;
    OdGeCircArc2d a, b;
    int count;
    OdGePoint2d p1, p2;
  };
  // The equal circles at distance 6 cross at x = 3, y = ±4. Seen from (6, 0), the point (3, 4)
  // lies at about 127°, inside the range from 90° to 180°, and (3, -4) at about 233°, outside it.
  // Circles touch when the distance is the sum of the radii (5 + 3 = 8) or their difference (5 - 2
  // = 3). Coincident circles share infinitely many points and report none.
  const Case cases[] = {
      {"two crossings", circle, OdGeCircArc2d({6, 0}, 5.0), 2, {3, -4}, {3, 4}},
      {"second arc covers one crossing", circle, OdGeCircArc2d({6, 0}, 5.0, kPi / 2, kPi), 1, {3, 4}, {}},
      {"circles meet outside both arcs",
       OdGeCircArc2d({0, 0}, 5.0, kPi / 2, 3 * kPi / 2),
       OdGeCircArc2d({6, 0}, 5.0, -kPi / 4, kPi / 4),
       0,
       {},
       {}},
      {"touching from outside", circle, OdGeCircArc2d({8, 0}, 3.0), 1, {5, 0}, {}},
      {"touching from inside", circle, OdGeCircArc2d({3, 0}, 2.0), 1, {5, 0}, {}},
      {"apart", circle, OdGeCircArc2d({20, 0}, 3.0), 0, {}, {}},
      {"nested", circle, OdGeCircArc2d({1, 0}, 1.0), 0, {}, {}},
      {"coincident", circle, circle, 0, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int n = -1;
    OdGePoint2d p1, p2;
    EXPECT_EQ(c.a.intersectWith(c.b, n, p1, p2), c.count > 0);
    ASSERT_EQ(n, c.count);
    if (n >= 1) {
      EXPECT_TRUE(p1.isEqualTo(c.p1, OdGeTol(1e-9)));
    }
    if (n == 2) {
      EXPECT_TRUE(p2.isEqualTo(c.p2, OdGeTol(1e-9)));
    }
  }
}

TEST_F(GeCurveTest, ArcSampleDensityTable) {
  struct Case {
    const char* name;
    double radius, sweep, eps;
    int segments;  // ⌈sweep / (2·acos(1 − eps/r))⌉, or ⌈sweep / (π/4)⌉ without a usable eps
  };
  // For r = 10 and eps = 0.1 a section may span 2 · acos(0.99) ≈ 0.2831, and π / 0.2831 ≈ 11.1 is
  // rounded up to 12. With eps at the radius that formula would allow a single section for the
  // half circle, so the rule of eighth turns takes over and gives 4.
  const Case cases[] = {
      {"half circle r 10 eps 0.1", 10, kPi, 0.1, 12},     {"full circle r 1 eps 0.01", 1, 2 * kPi, 0.01, 23},
      {"eps 0: eighth turns", 1, 2 * kPi, 0.0, 8},        {"eps at the radius: eighth turns", 2, kPi, 2.0, 4},
      {"tiny sweep still one segment", 1, 1e-6, 0.01, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const OdGeCircArc2d arc({1, 1}, c.radius, 0.5, 0.5 + c.sweep);
    OdGePoint2dArray points{OdGePoint2d(7, 7)};  // appended after what is there
    OdGeDoubleArray params;
    arc.getSamplePoints(arc.startAng(), arc.endAng(), c.eps, points, params);
    // There is one more sample than there are sections, because both ends are included.
    ASSERT_EQ(params.length(), static_cast<unsigned>(c.segments + 1));
    // `params` started empty and `points` with one entry, so from here on points[i + 1] belongs to
    // params[i].
    ASSERT_EQ(points.length(), params.length() + 1);
    EXPECT_EQ(points[0], OdGePoint2d(7, 7));
    // Both ends are compared exactly: they must be the given parameters, not sums of rounded
    // steps.
    EXPECT_EQ(params.first(), arc.startAng());
    EXPECT_EQ(params.last(), arc.endAng());
    // The bound holds for an eps between 0 and the radius. The rows with eighth turns make no
    // promise about the deviation.
    if (c.eps > 0 && c.eps < c.radius) {
      // Each chord's middle lies within eps of the arc.
      for (unsigned i = 1; i + 1 < points.length(); ++i) {
        // On a circle the chord's middle is its farthest point from the arc. For r = 10 with 12
        // sections the gap is 10 · (1 - cos 7.5°) ≈ 0.086, below 0.1.
        const OdGePoint2d mid = points[i] + (points[i + 1] - points[i]) * 0.5;
        EXPECT_LE(arc.distanceTo(mid), c.eps * (1 + 1e-12));
      }
    }
  }
  // The 3D arc follows the same rule in its own plane (here the XZ plane, reference along X).
  const OdGeCircArc3d spatial({0, 0, 0}, {0, -1, 0}, {1, 5, 0}, 10, 0, kPi);  // reference projected to +X
  OdGePoint3dArray p3;
  OdGeDoubleArray t3;
  spatial.getSamplePoints(0, kPi, 0.1, p3, t3);
  // The same radius, sweep and eps as the first row of the table, so again 12 sections and 13
  // points.
  ASSERT_EQ(p3.length(), 13u);
  EXPECT_TRUE(p3.first().isEqualTo({10, 0, 0}, kTight));
  // Sample 6 of 12 sections is half way, at π/2, and shows which way the arc turns about its
  // normal.
  EXPECT_TRUE(p3[6].isEqualTo({0, 0, 10}, kTight));  // n × ref = (0, −1, 0) × (1, 0, 0) = +Z
  expectGeFailure(
      eInvalidInput,
      [] {
        // The reference is parallel to the normal, so its projection into the arc's plane is zero
        // and angle 0 has no direction.
        OdGeCircArc3d arc({0, 0, 0}, {0, 0, 1}, {0, 0, 2}, 1, 0, 1);
      },
      reported());
}

}  // namespace
