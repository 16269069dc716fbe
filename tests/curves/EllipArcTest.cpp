// Elliptical arcs and ellipses: construction, angle rules, closed-form answers, editing, projection
// and the kind-specific protocols.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "curves/C3Vector.h"
#include "curves/CAffine.h"
#include "curves/CCurveVisitor.h"
#include "curves/CEllipArc.h"
#include "curves/CEllipse.h"
#include "curves/CExtents.h"
#include "curves/CGeoConstants.h"
#include "curves/CGeoStatus.h"
#include "curves/CKnots.h"
#include "curves/CLine.h"
#include "curves/CPlane.h"
#include "curves/CPointArray.h"
#include "curves/CRay.h"
#include "curves/CRealArray.h"
#include "tests/curves/CurveTestSupport.h"

namespace {

using curvetest::kPi;
using curvetest::RecordingCache;

// The tolerance is absolute and applies to each coordinate on its own, so the distance between the
// points may be slightly larger. A mismatch does not stop the calling test.
void expectPoint(const C3Point& actual, const C3Point& expected, double tolerance = 1e-12) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// The status of the evaluation is dropped. Tests about refused parameters call evaluatePoint
// themselves, since a refused call can still write a point.
C3Point pointAt(const CCurve& curve, double t) {
  C3Point p;
  curve.evaluatePoint(t, &p);
  return p;
}

// A full circle in the plane z = centre.z, with parameter 0 on the +x side. The status is dropped,
// so the radius must be one the constructor accepts.
CEllipArc circle(double radius, const C3Point& centre = C3Point()) {
  int32_t status = kGeoOk;
  return CEllipArc(centre, radius, &status);
}

class KindVisitor : public CCurveVisitor {
 public:
  int32_t visitCurve(CCurve*) override { return record("curve"); }
  int32_t visitEllipticalArc(CEllipArc*) override { return record("arc"); }
  // The arc named over in the visitor test is not a CEllipse, yet it arrives here as one, so the
  // object passed in is not the caller's own. The span is copied during the call, and nothing is
  // kept that depends on how long that object lives.
  int32_t visitEllipse(CEllipse* ellipse) override {
    span = ellipse->endParam() - ellipse->startParam();
    return record("ellipse");
  }
  // All callbacks return 7 through here, so a test can tell an accept call that hands back the
  // visitor's answer from one that returns a status of its own.
  int32_t record(const char* kind) {
    seen.push_back(kind);
    return 7;
  }
  std::vector<std::string> seen;
  double span = 0;
};

TEST(CEllipArcTest, ConstructorsFromBulgesSweepsAndRadii) {
  int32_t status = -5;
  // A bulge is the tangent of a quarter of the sweep, so 1.0 means a half turn. The two ends are 2
  // apart, which puts the centre at the origin and makes the radius 1. A positive bulge runs
  // counterclockwise, here over the top.
  const CEllipArc upper(C3Point(1, 0, 0), C3Point(-1, 0, 0), 1.0, &status, nullptr);
  ASSERT_EQ(status, kGeoOk);
  expectPoint(upper.centre(), C3Point());
  EXPECT_NEAR(upper.endParam(), kPi, 1e-15);
  expectPoint(pointAt(upper, kPi / 2), C3Point(0, 1, 0));
  const CEllipArc lower(C3Point(1, 0, 0), C3Point(-1, 0, 0), -1.0, &status, nullptr);
  ASSERT_EQ(status, kGeoOk);
  // The negative bulge turns the other way, yet the parameter still increases: a quarter turn from
  // the start is now at the bottom of the circle.
  expectPoint(pointAt(lower, kPi / 2), C3Point(0, -1, 0));
  // A quarter turn: bulge tan(pi / 8) from (3, 1) round (2, 1).
  const CEllipArc quarter(C3Point(3, 1, 0), C3Point(2, 2, 0), std::tan(kPi / 8), &status, nullptr);
  expectPoint(quarter.centre(), C3Point(2, 1, 0));
  expectPoint(pointAt(quarter, quarter.endParam()), C3Point(2, 2, 0));
  // A bulge of zero describes a straight chord, for which there is no finite radius.
  const CEllipArc flat(C3Point(1, 0, 0), C3Point(-1, 0, 0), 0.0, &status, nullptr);
  EXPECT_EQ(status, kGeoInvalidArgument);

  // A negative sweep runs clockwise over an increasing interval.
  const CEllipArc clockwise(2.0, C3Point(1, 1, 0), 1.0, -0.5, &status);
  ASSERT_EQ(status, kGeoOk);
  EXPECT_LT(clockwise.startParam(), clockwise.endParam());
  // The arguments are a start angle of 1.0 and a sweep of -0.5, so the arc ends at angle 0.5. The
  // checks compare points, because on a clockwise arc the parameter is not the plain
  // counterclockwise angle.
  expectPoint(pointAt(clockwise, clockwise.startParam()), C3Point(1 + 2 * std::cos(1.0), 1 + 2 * std::sin(1.0), 0));
  expectPoint(pointAt(clockwise, clockwise.endParam()), C3Point(1 + 2 * std::cos(0.5), 1 + 2 * std::sin(0.5), 0));
  CEllipArc tiny(1e-7, C3Point(), 0, 1, &status);
  // The same tiny radius gives a different status in each of the two constructors, so a caller
  // cannot test for one code only.
  EXPECT_EQ(status, kGeoTooSmall);
  CEllipArc point(C3Point(), 1e-7, &status);
  EXPECT_EQ(status, kGeoNotSupported);

  const CEllipArc rotated(C3Point(), 2, 1, kPi / 2, &status);
  // The radii are 2 and 1 and the first axis is turned by pi / 2, so parameter 0 lies on the y
  // axis. The loose end of the tolerance covers the rounding of cos(pi / 2).
  expectPoint(pointAt(rotated, 0), C3Point(0, 2, 0), 1e-15);
  EXPECT_TRUE(rotated.isFullEllipse());
  EXPECT_FALSE(rotated.isCircular(nullptr));
}

TEST(CEllipArcTest, AnglesMeasuresAndArea) {
  const CEllipArc c2 = circle(2);
  double value = 0;
  ASSERT_EQ(c2.length(&value), kGeoOk);
  EXPECT_NEAR(value, 4 * kPi, 1e-12);
  ASSERT_EQ(c2.distanceAtParam(kPi, &value), kGeoOk);
  EXPECT_NEAR(value, 2 * kPi, 1e-12);
  ASSERT_EQ(c2.paramAtDistance(kPi, &value), kGeoOk);
  EXPECT_NEAR(value, kPi / 2, 1e-15);

  C3Point p(9, 9, 9);
  // The refused call still overwrites the point with (2, 0, 0), so the status must be read before
  // the point is used. Leaving the interval is not enough to be refused: 7 is past two pi and is
  // evaluated normally below.
  EXPECT_EQ(c2.evaluatePoint(2000, &p), kGeoNotSupported);
  expectPoint(p, C3Point(2, 0, 0));
  ASSERT_EQ(c2.evaluatePoint(7, &p), kGeoOk);
  expectPoint(p, C3Point(2 * std::cos(7.0), 2 * std::sin(7.0), 0), 1e-12);
  C3Point d[6];
  // Order 5 fills six entries, the point itself and five derivatives, so the array must hold one
  // more than the order.
  ASSERT_EQ(c2.evaluateDerivatives(0.3, 5, d), kGeoOk);
  expectPoint(d[4], d[0]);  // the fourth derivative is the radial vector again (centre at 0)
  expectPoint(d[5], d[1]);

  double area = 0;
  // The integral is twice the enclosed area, hence 2 pi for the unit circle. The call adds to the
  // variable it is given, so that must start at zero.
  ASSERT_EQ(circle(1).addAreaIntegral(&area, nullptr), kGeoOk);
  EXPECT_NEAR(area, 2 * kPi, 1e-12);
  // Off-centre and partial: compare with the quadrature of the same integrand.
  const CEllipArc arc(C3Point(3, -1, 0), C3Point(2, 1, 0), C3Point(-0.5, 1, 0), 0.3, 2.9);
  double exact = 0;
  double numeric = 0;
  arc.addAreaIntegral(&exact, nullptr);
  // The qualified name bypasses the arc's own override and runs the base class version, which
  // gives an independent value to compare with.
  arc.CCurve::addAreaIntegral(&numeric, nullptr);
  EXPECT_NEAR(exact, numeric, 1e-9);
}

TEST(CEllipArcTest, AxesFramesAndPlanes) {
  CEllipArc sheared(C3Point(1, 2, 0), C3Point(2, 0, 0), C3Point(1, 1, 0), 0.2, 1.7);
  const C3Point before = pointAt(sheared, 1.0);
  double shift = 0;
  ASSERT_EQ(sheared.makeAxesPerpendicular(&shift), 1);
  EXPECT_NEAR(sheared.firstAxis().dot(sheared.secondAxis()), 0.0, 1e-12);
  // Making the axes perpendicular renumbers the arc: the point that was at t is now at t - shift.
  // A caller that holds parameters from before the call must subtract the shift from them.
  expectPoint(pointAt(sheared, 1.0 - shift), before, 1e-12);
  // A second call finds nothing to change, returns 0 and sets the shift to zero, so subtracting it
  // is correct in either case.
  EXPECT_EQ(sheared.makeAxesPerpendicular(&shift), 0);
  EXPECT_EQ(shift, 0.0);

  CEllipArc arc(C3Point(), C3Point(3, 0, 0), C3Point(0, 1, 0), 0.5, 2.0);
  const C3Point start = pointAt(arc, 0.5);
  EXPECT_EQ(arc.quarterTurnAxes(), 1);
  const double turned = arc.startParam();
  // The interval turns together with the axes, so the start parameter changes in value but still
  // names the same point.
  expectPoint(pointAt(arc, turned), start, 1e-12);
  arc.flipParameters();
  // Flipping negates the parameters, so the point found at t is afterwards at -t.
  expectPoint(pointAt(arc, -turned), start, 1e-12);

  double angle = 0;
  // The point need not lie on the circle, as only its direction from the centre counts: (0, 5)
  // gives pi / 2 on a radius of 2. The centre itself has no direction and is refused.
  EXPECT_EQ(circle(2).angleOfPoint(C3Point(0, 5, 0), &angle), kGeoOk);
  EXPECT_NEAR(angle, kPi / 2, 1e-15);
  EXPECT_EQ(circle(2).angleOfPoint(C3Point(), &angle), kGeoNotSupported);

  C3Vector normal;
  ASSERT_EQ(CEllipArc(C3Point(), C3Point(0, 2, 0), C3Point(2, 0, 0), 0, 1).normalFrame(&normal), kGeoOk);
  // The normal follows the order of the axes: (0, 2, 0) x (2, 0, 0) = (0, 0, -4), which is -1 in z
  // once scaled to unit length.
  EXPECT_EQ(normal.z(), -1.0);
  const CEllipArc flat = circle(1, C3Point(0, 0, 3));
  EXPECT_EQ(flat.isCoplanarWith(circle(4, C3Point(5, 5, 3))), 1);
  // Parallel planes are not enough, since a height difference of 0.1 already separates them. In
  // the same way isInXYPlane refuses a flat circle at z = 3.
  EXPECT_EQ(flat.isCoplanarWith(circle(4, C3Point(5, 5, 3.1))), 0);
  EXPECT_EQ(flat.isInXYPlane(), 0);
  EXPECT_EQ(circle(1).isInXYPlane(), 1);
}

TEST(CEllipArcTest, TransformKeepsEveryPoint) {
  struct Case {
    const char* name;
    CAffine map;
  };
  CAffine shear;
  shear.setLinear(0, 1, 0.7);
  shear.setTranslation(C3Point(1, -2, 0.5));
  CAffine mirror;
  mirror.setLinear(0, 0, -1);
  mirror.setLinear(1, 0, 0.3);  // a mirror that also shears
  const CAffine tilt(C3Point(0, 0, 1), C3Point(1, 0, 1), C3Point(0, 1, 0), nullptr);
  const Case cases[] = {{"shear", shear}, {"mirror and shear", mirror}, {"tilt", tilt}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CEllipArc original(C3Point(2, 1, 0), C3Point(2, 0.5, 0), C3Point(-0.3, 1, 0), 0.4, 2.6);
    CEllipArc mapped(original);
    ASSERT_EQ(mapped.transformBy(c.map), kGeoOk);
    // The axes of the original are not perpendicular, and a shear would not keep them so in any
    // case. The transform must restore the right angle without moving a point of the curve.
    EXPECT_NEAR(mapped.firstAxis().dot(mapped.secondAxis()), 0.0, 1e-12);
    for (double u : {0.0, 0.3, 0.7, 1.0}) {
      C3Point expected;
      // Restoring the right angle may shift the parameters, so points are compared at equal
      // offsets from each arc's own start. The interval keeps its length of 2.2, also under the
      // mirror.
      c.map.transformPoint(pointAt(original, 0.4 + u * 2.2), &expected);
      expectPoint(pointAt(mapped, mapped.startParam() + u * 2.2), expected, 1e-12);
    }
  }
}

TEST(CEllipArcTest, VisitorsTrimAndReverse) {
  KindVisitor visitor;
  CEllipArc arc(C3Point(), C3Point(1, 0, 0), C3Point(0, 2, 0), 0, 1);
  CEllipArc over(C3Point(), C3Point(1, 0, 0), C3Point(0, 2, 0), 0, 2 * kPi + 0.01);
  int32_t status = kGeoOk;
  CEllipse full(C3Point(), 1, 2, 0, &status);
  EXPECT_EQ(arc.acceptVisitor(&visitor), 7);
  // No callback runs for an arc longer than a full turn: the list checked below has a single
  // "curve" entry, from the call before.
  EXPECT_EQ(over.acceptVisitor(&visitor), kGeoOk);
  EXPECT_EQ(arc.acceptKindVisitor(&visitor), 7);
  EXPECT_EQ(over.acceptKindVisitor(&visitor), 7);
  // The ellipse visit sees the whole interval, not one cut back to two pi. This has to be checked
  // before the next visit, which overwrites the span.
  EXPECT_NEAR(visitor.span, 2 * kPi + 0.01, 1e-15);
  EXPECT_EQ(full.acceptKindVisitor(&visitor), 7);
  const std::vector<std::string> expected = {"curve", "arc", "ellipse", "ellipse"};
  EXPECT_EQ(visitor.seen, expected);

  CCurve* owned = new CEllipse(C3Point(), 1, 2, 0, &status);
  CCurve* out = nullptr;
  EXPECT_EQ(owned->trim(1, 1 + 1e-7, &out), kGeoNotSupported);  // refused: the ellipse survives
  EXPECT_EQ(out, nullptr);
  ASSERT_EQ(owned->trim(1, 2, &out), kGeoOk);  // the ellipse is consumed
  std::unique_ptr<CCurve> trimmed(out);
  // A trimmed ellipse changes its class, so the result is a new CEllipArc object. The old pointer
  // must not be used or deleted once the trim has succeeded.
  EXPECT_EQ(trimmed->typeCode(), CCurve::kEllipArcType);
  EXPECT_EQ(trimmed->startParam(), 1.0);
  EXPECT_NE(dynamic_cast<CEllipArc*>(trimmed.get()), nullptr);
  EXPECT_EQ(dynamic_cast<CEllipse*>(trimmed.get()), nullptr);

  const C3Point at = pointAt(arc, 0.25);
  ASSERT_EQ(arc.reverse(), kGeoOk);
  // Reversing maps t to -t, so the interval [0, 1] becomes [-1, 0] and each point keeps its place
  // under the negated parameter.
  EXPECT_EQ(arc.startParam(), -1.0);
  expectPoint(pointAt(arc, -0.25), at);
}

TEST(CEllipArcTest, ClosestPointsAndHits) {
  const CEllipArc arc(C3Point(), C3Point(2, 0, 0), C3Point(0, 2, 0), 0.5, 2.5);
  C3Point closest;
  double t = 0;
  double d = 0;
  ASSERT_EQ(arc.closestPointTo(C3Point(0, 5, 0), &closest, &t, &d, 1e-9, kGeoInfinity), kGeoOk);
  EXPECT_NEAR(t, kPi / 2, 1e-15);
  EXPECT_NEAR(d, 3.0, 1e-15);
  ASSERT_EQ(arc.closestPointTo(C3Point(), &closest, &t, &d, 1e-9, kGeoInfinity), kGeoOk);
  EXPECT_EQ(t, 1.5);  // every point is as near: the middle of the interval
  // The nearest point of the full circle is at -pi / 4, outside [0.5, 2.5]. The call then reports
  // nothing and does not fall back to the nearer end of the arc.
  EXPECT_EQ(arc.closestPointTo(C3Point(3, -3, 0), &closest, &t, &d, 1e-9, kGeoInfinity), kGeoNothingToDo);
  EXPECT_EQ(arc.closestPointTo(C3Point(0, 5, 0), &closest, &t, &d, 1e-9, kPi / 2), kGeoNothingToDo);

  // Regression: from the affine angle of this far point the single pull-back leaves the arc, although
  // the arc's nearest point is interior (t near -0.19); it must still be found.
  const CEllipArc elongated(C3Point(), C3Point(10, 0, 0), C3Point(0, 2.5, 0), -3, 2);
  const C3Point far(32, -17.5, 0);
  ASSERT_EQ(elongated.closestPointTo(far, &closest, &t, &d, 1e-9, kGeoInfinity), kGeoOk);
  double nearest = kGeoInfinity;
  // The reference is a plain scan of the whole interval in steps of 1e-4. Near the minimum the
  // distance changes only with the square of the parameter error, so the scan is good enough for
  // the 1e-6 check.
  for (int32_t i = 0; i <= 50000; ++i)
    nearest = std::min(nearest, C3Point::distance(pointAt(elongated, -3 + i * 1e-4), far));
  EXPECT_NEAR(d, nearest, 1e-6);
  EXPECT_NEAR(t, -0.19, 0.01);
  expectPoint(pointAt(elongated, t), closest, 1e-12);

  double param = 0;
  // The view runs along z, so the height of 7 does not matter. The point is about 2.004 from the
  // centre, 0.004 off the circle and within 0.005; at y = 2.01 the gap is about 0.01 and the test
  // misses.
  EXPECT_EQ(arc.hitTest(C3Point(0.01, 2.004, 7), C3Point(0, 0, 1), 0.005, &param), 1);
  EXPECT_NEAR(param, kPi / 2 - 0.005, 1e-3);
  EXPECT_EQ(arc.hitTest(C3Point(0.01, 2.01, 0), C3Point(0, 0, 1), 0.005, &param), 0);
  // Seen along y the arc is edge-on: a segment from x = -2 cos(0.5) ... seen at its top x = 0.
  EXPECT_EQ(arc.hitTest(C3Point(0.001, -30, 0), C3Point(0, 1, 0), 0.005, &param), 1);
}

TEST(CEllipArcTest, RayCrossingsAndTangents) {
  const CEllipArc unit = circle(1);
  const CEllipArc upper(C3Point(1, 0, 0), C3Point(-1, 0, 0), 1.0, nullptr, nullptr);
  struct Case {
    const char* name;
    const CEllipArc* arc;
    CRay ray;
    int32_t status;
    int32_t count;
  };
  const Case cases[] = {
      {"through a circle", &unit, CRay(C3Point(-2, 0.5, 0), C3Point(1, 0, 0)), kGeoOk, 2},
      {"from inside", &unit, CRay(C3Point(0, 0.5, 0), C3Point(1, 0, 0)), kGeoOk, 1},
      {"pointing away", &unit, CRay(C3Point(2, 0.5, 0), C3Point(1, 0, 0)), kGeoOk, 0},
      {"touching", &unit, CRay(C3Point(-2, 1, 0), C3Point(1, 0, 0)), kGeoNothingToDo, 0},
      {"missing", &unit, CRay(C3Point(-2, 1.5, 0), C3Point(1, 0, 0)), kGeoOk, 0},
      {"through an end of the arc", &upper, CRay(C3Point(-2, 0, 0), C3Point(1, 0, 0)), kGeoNothingToDo, 0},
      {"under the upper half", &upper, CRay(C3Point(0, -2, 0), C3Point(0.2, 1, 0)), kGeoOk, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int32_t count = 0;
    EXPECT_EQ(c.arc->countRayCrossings(c.ray, &count), c.status);
    // A ray that touches the curve or passes through an end of the arc gets kGeoNothingToDo in
    // place of a count. The count means something only after kGeoOk, and the zeros in those table
    // rows are fillers.
    if (c.status == kGeoOk) {
      EXPECT_EQ(count, c.count);
    }
  }

  double t = 0;
  // The tangent from distance 2 to a unit circle touches where cos t = 1 / 2, at pi / 3 and 5 pi /
  // 3. The seed selects the nearer one: -1.0 is close to -pi / 3, which is reported as 5 pi / 3.
  ASSERT_EQ(unit.paramOfTangentThroughPoint(C3Point(2, 0, 0), 1.0, &t), kGeoOk);
  EXPECT_NEAR(t, kPi / 3, 1e-12);
  ASSERT_EQ(unit.paramOfTangentThroughPoint(C3Point(2, 0, 0), -1.0, &t), kGeoOk);
  EXPECT_NEAR(t, 5 * kPi / 3, 1e-12);
  // From (0, -2) both tangents touch the circle at y = -1 / 2, which is not on the upper half.
  EXPECT_EQ(upper.paramOfTangentThroughPoint(C3Point(0, -2, 0), 1.0, &t), kGeoNothingToDo);
  // The general solver agrees from the same seed.
  double numeric = 0;
  ASSERT_EQ(unit.CCurve::paramOfTangentThroughPoint(C3Point(2, 0, 0), 1.0, &numeric), kGeoOk);
  EXPECT_NEAR(numeric, kPi / 3, 1e-9);
}

TEST(CEllipArcTest, PerpendicularFeet) {
  const CEllipArc ellipse(C3Point(1, 1, 0), C3Point(2, 0, 0), C3Point(0, 1, 0), 0, kGeoTwoPi);
  C3Point foot;
  double t = 0;
  // From inside, near the major axis, the nearest foot is not the axis end.
  const C3Point q(1.5, 1, 0);
  ASSERT_EQ(ellipse.perpendicularFrom(q, nullptr, &foot, &t), kGeoOk);
  C3Point closest;
  double angle = 0;
  double d = 0;
  ellipse.CCurve::closestPointTo(q, &closest, &angle, &d, 1e-9, kGeoInfinity);
  // By symmetry two feet are equally near, one above and one below the axis, so the distances are
  // compared and not the points. Each is about 0.957 from q, against 1.5 for the axis end.
  EXPECT_NEAR(C3Point::distance(foot, q), d, 1e-9);
  expectPoint(pointAt(ellipse, t), foot, 1e-9);
  // Near the end of the major axis, that foot wins.
  const C3Point nearEnd(3.1, 1.05, 0);
  // With a second point given, the foot nearest to that point is chosen, even though it is farther
  // from q than the other feet.
  ASSERT_EQ(ellipse.perpendicularFrom(q, &nearEnd, &foot, &t), kGeoOk);
  expectPoint(foot, C3Point(3, 1, 0), 1e-9);
  // A point off the plane has the feet of its projection; a rotated sheared arc keeps its own angles.
  const CEllipArc sheared(C3Point(), C3Point(2, 0, 0), C3Point(1, 1, 0), 0, 1.5);
  ASSERT_EQ(sheared.perpendicularFrom(C3Point(2.5, 1.5, 4), nullptr, &foot, &t), kGeoOk);
  C3Point p;
  C3Point tangent;
  sheared.evaluateTangent(t, &p, &tangent);
  expectPoint(p, foot, 1e-9);
  EXPECT_NEAR((C3Point(2.5, 1.5, 0) - p).dot(tangent), 0.0, 1e-9);
}

TEST(CEllipArcTest, OffsetsAndBulges) {
  const CEllipArc c2 = circle(2);
  EXPECT_EQ(c2.checkOffsetDistance(1, 0, 0, nullptr), kGeoOk);
  // A positive distance moves towards the centre and must stay below the radius of curvature, here
  // 2. Moving outwards has no such limit on a circle.
  EXPECT_EQ(c2.checkOffsetDistance(3, 0, 0, nullptr), kGeoOffsetFailure);
  EXPECT_EQ(c2.checkOffsetDistance(-3, 0, 0, nullptr), kGeoOk);                       // outwards
  const CEllipArc ellipse(C3Point(), C3Point(2, 0, 0), C3Point(0, 1, 0), -0.5, 0.5);  // curvature 2 at x = 2
  EXPECT_EQ(ellipse.checkOffsetDistance(0.4, 0, 0, nullptr), kGeoOk);
  // The radius of curvature at x = 2 is 1 / 2, so 0.4 fits and 0.6 does not. The flank arc below
  // allows 0.6, because its smallest radius of curvature is about 2.8.
  EXPECT_EQ(ellipse.checkOffsetDistance(0.6, 0, 0, nullptr), kGeoOffsetFailure);
  const CEllipArc flank(C3Point(), C3Point(2, 0, 0), C3Point(0, 1, 0), 1.0, 2.0);  // away from the axis ends
  EXPECT_EQ(flank.checkOffsetDistance(0.6, 0, 0, nullptr), kGeoOk);

  CCurve* raw = nullptr;
  ASSERT_EQ(c2.getOffsetCurve(0.5, &raw, nullptr), kGeoOk);
  std::unique_ptr<CCurve> inward(raw);
  double length = 0;
  inward->length(&length);
  EXPECT_NEAR(length, 3 * kPi, 1e-12);
  EXPECT_EQ(c2.getOffsetCurve(2.5, &raw, nullptr), kGeoOffsetFailure);  // it would pass the centre
  // Before this call the variable still held the address now owned by the smart pointer above, so
  // null shows that a failed call clears its output.
  EXPECT_EQ(raw, nullptr);
  // A true ellipse has no exact offset in its own kind: the general offset curve answers.
  ASSERT_EQ(ellipse.getOffsetCurve(0.5, &raw, nullptr), kGeoOk);
  EXPECT_EQ(raw->typeCode(), CCurve::kGenericType);
  delete raw;

  CPointArray vertices;
  CRealArray bulges;
  int32_t count = 0;
  ASSERT_EQ(circle(1).getBulgeVertices(&vertices, &bulges, &count), kGeoOk);
  // A bulge cannot express a full turn, since tan(pi / 2) has no finite value, so the circle is
  // split into two half turns of bulge 1.
  ASSERT_EQ(count, 2);
  EXPECT_NEAR(bulges[0], 1.0, 1e-12);
  expectPoint(vertices[1], C3Point(-1, 0, 0));
  const CEllipArc lower(C3Point(1, 0, 0), C3Point(-1, 0, 0), -1.0, nullptr, nullptr);
  ASSERT_EQ(lower.getBulgeVertices(&vertices, &bulges, &count), kGeoOk);
  // The count is the number of bulged pieces: one for a half circle, without an extra entry for
  // its end point. The arrays are reused, and the new values replace the old ones from index 0.
  ASSERT_EQ(count, 1);
  EXPECT_NEAR(bulges[0], -1.0, 1e-12);
  EXPECT_EQ(ellipse.getBulgeVertices(&vertices, &bulges, &count), kGeoNotSupported);
}

TEST(CEllipArcTest, KnotsTessellationAndExtents) {
  CKnots* raw = nullptr;
  const CEllipArc quarter(1.0, C3Point(), 0, kPi / 2, nullptr);
  ASSERT_EQ(quarter.approximateByNURBS(0.01, &raw), kGeoOk);
  std::unique_ptr<CKnots> knots(raw);
  ASSERT_EQ(knots->count(), 5);  // n = 2: the start four times and one interior knot
  EXPECT_EQ((*knots)[3], 0.0);
  EXPECT_NEAR((*knots)[4], kPi / 4, 1e-15);
  EXPECT_NEAR(knots->period(), kPi / 2, 1e-15);
  // However coarse the tolerance, more than a quarter turn takes at least two spans.
  ASSERT_EQ(circle(1).approximateByNURBS(1.0, &raw), kGeoOk);
  std::unique_ptr<CKnots> coarse(raw);
  ASSERT_EQ(coarse->count(), 5);
  // The single interior knot halves the interval, so for the full circle it lies at pi.
  EXPECT_NEAR((*coarse)[4], kPi, 1e-12);
  EXPECT_EQ(quarter.approximateByNURBS(1e-10, &raw), kGeoTooSmall);

  RecordingCache cache;
  ASSERT_EQ(circle(1).tessellate(0.01, nullptr, &cache), kGeoOk);
  // The angle acos(0.995) is about 0.1, and pi / 0.1 is about 31.4, which rounds up to 32 steps.
  // Both ends are delivered, so there is one point more than steps, and the last repeats the
  // first.
  ASSERT_EQ(cache.points.size(), 33u);  // alpha = acos(0.995): 32 steps
  expectPoint(cache.points.back(), C3Point(1, 0, 0), 1e-12);
  for (size_t i = 0; i < cache.points.size(); ++i) {
    EXPECT_NEAR(cache.points[i].length(), 1.0, 1e-12);
    EXPECT_NEAR(cache.params[i], i * kGeoTwoPi / 32, 1e-12);
  }

  CExtents box;
  ASSERT_EQ(CEllipArc(1.0, C3Point(), 0.3, 1.5, nullptr).addToExtents(0, 0, &box, nullptr), kGeoOk);
  // The arc runs from 0.3 to 0.3 + 1.5 = 1.8. Its ends reach only y = 0.974, so the box is right
  // only if the interior extreme is added as well.
  EXPECT_NEAR(box.maxY, 1.0, 1e-15);  // passes the top at pi / 2
  EXPECT_NEAR(box.maxX, std::cos(0.3), 1e-15);
  EXPECT_NEAR(box.minX, std::cos(1.8), 1e-15);
  // A tilted arc reaches its highest z between its ends.
  CExtents tilted;
  const CEllipArc slanted(C3Point(), C3Point(1, 0, 1), C3Point(0, 1, 0), -1.0, 1.0);
  ASSERT_EQ(slanted.addToExtents(0, 0, &tilted, nullptr), kGeoOk);
  // Here z = cos t, which is 1 at t = 0 but only about 0.54 at both ends.
  EXPECT_NEAR(tilted.maxZ, 1.0, 1e-15);
  // An upright arc: its constant x adds no points beyond the arc in y.
  CExtents upright;
  const CEllipArc standing(C3Point(), C3Point(0, 1, 0), C3Point(0, 0, 1), 0.0, 1.0);
  ASSERT_EQ(standing.addToExtents(0, 0, &upright, nullptr), kGeoOk);
  EXPECT_NEAR(upright.minY, std::cos(1.0), 1e-15);
  EXPECT_NEAR(upright.maxZ, std::sin(1.0), 1e-15);
}

TEST(CEllipArcTest, ProjectionOntoPlanes) {
  const CEllipArc arc(1.0, C3Point(1, 2, 0), 0.2, 2.0, nullptr);
  // Onto a tilted plane the arc becomes an elliptical arc over the projected points; off the arc's
  // normal its axes are made principal.
  const CPlane tilted(C3Point(), C3Point(0, 1, 2), nullptr);
  for (const C3Point& direction : {C3Point(0, 0, 1), C3Point(0.3, 0, 1)}) {
    SCOPED_TRACE(direction.x);
    std::unique_ptr<CCurve> onTilted(arc.projectOntoPlane(tilted, &direction, 0));
    ASSERT_TRUE(onTilted);
    const CEllipArc* projected = dynamic_cast<const CEllipArc*>(onTilted.get());
    ASSERT_NE(projected, nullptr);
    if (direction.x != 0) {
      EXPECT_NEAR(projected->firstAxis().dot(projected->secondAxis()), 0.0, 1e-12);
    }
    for (double u : {0.0, 0.5, 1.0}) {
      C3Point expected;
      // The expected points come from projecting each point on its own through the plane. They are
      // matched by offset from the start, since making the axes principal can shift the
      // parameters.
      tilted.projectAlong(pointAt(arc, 0.2 + 1.8 * u), direction, &expected, false);
      expectPoint(pointAt(*projected, projected->startParam() + 1.8 * u), expected, 1e-12);
    }
  }
  // A direction within the plane projects nothing.
  const C3Point inPlane(0, 2, -1);
  // The direction is perpendicular to the plane's normal, as 2 * 1 - 1 * 2 = 0, so lines along it
  // never cross the plane. The result is a null pointer, which callers must check for.
  EXPECT_EQ(arc.projectOntoPlane(tilted, &inPlane, 0), nullptr);

  // An upright half circle seen from above is the segment between its extremes.
  const CEllipArc upright(C3Point(), C3Point(2, 0, 0), C3Point(0, 0, 2), 0.3, 3.0);
  std::unique_ptr<CCurve> segment(upright.projectOntoPlane(CPlane(C3Point(0, 0, 1)), nullptr, 1));
  ASSERT_TRUE(segment);
  ASSERT_EQ(segment->typeCode(), CCurve::kLineType);
  // The last argument of the projection comes back as the flag byte of the new curve.
  EXPECT_EQ(segment->flagByte(), 1);
  C3Point a;
  C3Point b;
  segment->getStartPoint(&a);
  segment->getEndPoint(&b);
  // No extreme lies on [0.3, 3]: the segment joins the projected ends.
  expectPoint(a, C3Point(2 * std::cos(0.3), 0, 0), 1e-12);
  expectPoint(b, C3Point(2 * std::cos(3.0), 0, 0), 1e-12);
  const CEllipArc over(C3Point(), C3Point(2, 0, 0), C3Point(0, 0, 2), -1.0, 4.0);
  std::unique_ptr<CCurve> across(over.projectOntoPlane(CPlane(C3Point(0, 0, 1)), nullptr, 0));
  across->getStartPoint(&a);
  across->getEndPoint(&b);
  // This arc passes t = 0 and t = pi, where x is 2 and -2. Joining only its projected ends, at
  // about 1.08 and -1.31, would give too short a segment. The absolute value leaves the direction
  // of the segment open.
  EXPECT_NEAR(std::fabs(a.x - b.x), 4.0, 1e-12);  // both extremes of the circle lie on it
}

}  // namespace
