// Circle and arc: the curve queries against direct trigonometry, offsets, splits, grips, snaps
// (quadrant, tangent, perpendicular), the three-point rebuild, mirroring, the angle rule and the
// angle normalisation.
#include "drawing/database/KcDbDwgFiler.h"
#include "drawing/entities/KcDbArc.h"
#include "drawing/entities/KcDbCircle.h"
#include "drawing/startup/ArxBuiltInClasses.h"

#include "base/KvConstants.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

using KvConst::kPi;
constexpr double k2Pi = 2 * kPi;

// Holds no state between tests: each test builds its own entities, and the only shared step is the
// class registration, which GoogleTest runs once before the first test of the suite.
class CircleArcTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ArxBuiltInClasses::registerAll(); }
};

// Moves the raw curves of an out-array into owning pointers, so they are freed even when a later
// ASSERT leaves the test early. The entries were stored as KcDbCurve pointers, so the cast from
// void* has to go through KcDbCurve first and only then down to T. Nothing checks the type at run
// time: T must be the real class of each curve.
template <class T>
std::vector<std::unique_ptr<T>> take(KcArray<void*>& curves) {
  std::vector<std::unique_ptr<T>> out;
  for (int i = 0; i < curves.length(); ++i) {
    out.emplace_back(static_cast<T*>(static_cast<KcDbCurve*>(curves[i])));
  }
  // Empties the array because ownership has moved to the result; the same raw pointers must not be
  // taken a second time.
  curves.removeAll();
  return out;
}

::testing::AssertionResult samePoint(const KcGePoint3d& a, const KcGePoint3d& b, double tol = 1e-9) {
  // The comparison is strict and per axis, so a NaN coordinate makes the check fail instead of
  // slipping through.
  if (std::fabs(a.x - b.x) < tol && std::fabs(a.y - b.y) < tol && std::fabs(a.z - b.z) < tol) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "(" << a.x << "," << a.y << "," << a.z << ") vs (" << b.x << "," << b.y << ","
                                       << b.z << ")";
}

TEST_F(CircleArcTest, CircleQueriesAgreeWithTrigonometry) {
  const KcDbCircle circle(KcGePoint3d(2, -1, 7), KcGeVector3d::kZAxis, 3.0);
  double t0 = -1, t1 = -1;
  ASSERT_EQ(circle.getStartParam(t0), Kcad::eOk);
  ASSERT_EQ(circle.getEndParam(t1), Kcad::eOk);
  EXPECT_NEAR(t0, 0.0, 1e-12);
  EXPECT_NEAR(t1, k2Pi, 1e-12);
  double area = 0;
  ASSERT_EQ(circle.getArea(area), Kcad::eOk);
  EXPECT_NEAR(area, kPi * 9, 1e-12);
  // The z of 42 is a marker that shows whether the call writes z; x and y come from the centre
  // plus the radius, 2 + 3 = 5 and -1.
  KcGePoint3d start(0, 0, 42);
  ASSERT_EQ(circle.getStartPoint(start), Kcad::eOk);
  EXPECT_TRUE(samePoint(start, KcGePoint3d(5, -1, 42)));  // the caller's z stays
  // Steps of 15 degrees with both ends included, so the samples also hit the quadrant points,
  // where the sine or cosine is zero.
  for (int i = 0; i <= 24; ++i) {
    const double t = k2Pi * i / 24;
    const KcGePoint3d expected(2 + 3 * std::cos(t), -1 + 3 * std::sin(t), 0);
    KcGePoint3d p;
    ASSERT_EQ(circle.getPointAtParam(t, p), Kcad::eOk);
    EXPECT_TRUE(samePoint(p, expected));  // z = 0 although the centre is at z 7
    double d = 0;
    ASSERT_EQ(circle.getDistAtParam(t, d), Kcad::eOk);
    // Arc length is radius times angle. The length checks, and the point found from a length, get
    // a wider tolerance than the direct point query.
    EXPECT_NEAR(d, 3 * t, 1e-7);
    KcGePoint3d at;
    ASSERT_EQ(circle.getPointAtDist(3 * t, at), Kcad::eOk);
    EXPECT_TRUE(samePoint(at, expected, 1e-7));
    KcGeVector3d deriv(0, 0, 5);
    ASSERT_EQ(circle.getFirstDeriv(t, deriv), Kcad::eOk);
    EXPECT_NEAR(deriv.x, -3 * std::sin(t), 1e-9);
    EXPECT_NEAR(deriv.y, 3 * std::cos(t), 1e-9);
    // Parameters 0 and 2 pi give the same point (5, -1), so the way back from point to parameter
    // has no single answer there and both ends are left out.
    if (i > 0 && i < 24) {
      double back = -1;
      ASSERT_EQ(circle.getParamAtPoint(expected, back), Kcad::eOk);
      EXPECT_NEAR(back, t, 1e-9);
    }
    // The closest point of a point outside along the same ray.
    KcGePoint3d closest;
    ASSERT_EQ(circle.getClosestPointTo(KcGePoint3d(2 + 8 * std::cos(t), -1 + 8 * std::sin(t), 0), closest), Kcad::eOk);
    EXPECT_TRUE(samePoint(closest, expected, 1e-9));
  }
}

TEST_F(CircleArcTest, CircleOffsetGripsAndTransforms) {
  struct Case {
    double dist;
    KcGePoint3d side;
    double radius;
  };
  // The side point picks the direction: (1, 0) lies inside the circle of radius 5 and shrinks it,
  // 5 - 2 = 3, while (9, 0) lies outside and grows it, 5 + 2 = 7. When the shrunk radius would be
  // zero or negative, 5 - 5 or 5 - 8, the call still succeeds and returns a tiny circle, a
  // millionth of the source radius.
  const Case cases[] = {
      {5, KcGePoint3d(1, 0, 0), 5e-6},
      {8, KcGePoint3d(1, 0, 0), 5e-6},
      {2, KcGePoint3d(1, 0, 0), 3},
      {2, KcGePoint3d(9, 0, 0), 7},
  };
  const KcDbCircle circle(KcGePoint3d(0, 0, 0), KcGeVector3d::kZAxis, 5.0);
  for (const Case& c : cases) {
    KcArray<void*> curves;
    ASSERT_EQ(circle.getOffsetCurvesEx(c.dist, curves, c.side), Kcad::eOk);
    auto out = take<KcDbCircle>(curves);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_NEAR(out[0]->radius(), c.radius, 1e-15);
  }

  KcDbCircle zero(KcGePoint3d(1, 2, 3), KcGeVector3d::kZAxis, 0.0);
  KcArray<KcGePoint3d> grips;
  KcArray<int> a, b;
  ASSERT_EQ(zero.getGripPoints(grips, a, b), Kcad::eOk);
  EXPECT_EQ(grips.length(), 4);
  KcArray<int> index;
  // Index 4 addresses the centre. It is accepted even on this zero-radius circle, which reports
  // just four grips, and the move shifts (1, 2, 3) to (2, 3, 3).
  index.append(4);
  ASSERT_EQ(zero.moveGripPointsAt(index, KcGeVector3d(1, 1, 0)), Kcad::eOk);
  EXPECT_TRUE(samePoint(zero.center(), KcGePoint3d(2, 3, 3)));
  index[0] = 9;
  EXPECT_EQ(zero.moveGripPointsAt(index, KcGeVector3d(1, 1, 0)), Kcad::eInvalidInput);

  KcDbCircle c2(KcGePoint3d(1, 0, 0), KcGeVector3d::kZAxis, 2.0);
  index[0] = 2;  // +Y grip dragged up by 3
  ASSERT_EQ(c2.moveGripPointsAt(index, KcGeVector3d(0, 3, 0)), Kcad::eOk);
  // The top grip goes from (1, 2) to (1, 5), which is 5 away from the unchanged centre (1, 0). The
  // steps below build on this state of c2.
  EXPECT_NEAR(c2.radius(), 5.0, 1e-12);
  KcGeMatrix3d scale;
  // Scaling is about the origin, so the centre moves as well: (1, 0) becomes (3, 0) while the
  // radius goes from 5 to 15.
  scale.setToScaling(3.0);
  ASSERT_EQ(c2.transformBy(scale), Kcad::eOk);
  EXPECT_NEAR(c2.radius(), 15.0, 1e-12);
  EXPECT_TRUE(samePoint(c2.center(), KcGePoint3d(3, 0, 0)));
  // Two equal points define no mirror line. The refusal must leave c2 as it was, since the next
  // mirror expects to start from the centre (3, 0).
  EXPECT_EQ(c2.Mirror(KcGePoint3d(1, 1, 0), KcGePoint3d(1, 1, 0)), Kcad::eInvalidInput);
  ASSERT_EQ(c2.Mirror(KcGePoint3d(0, 0, 0), KcGePoint3d(0, 1, 0)), Kcad::eOk);
  EXPECT_TRUE(samePoint(c2.center(), KcGePoint3d(-3, 0, 0)));

  const KcDbCircle tilted(KcGePoint3d(0, 0, 0), KcGeVector3d(0, 1, 0), 1.0);
  EXPECT_TRUE(tilted.normal().isEqualTo(KcGeVector3d(0, 1, 0)));  // the constructor keeps its normal
}

TEST_F(CircleArcTest, CircleSnaps) {
  const KcDbCircle circle(KcGePoint3d(1, 1, 0), KcGeVector3d::kZAxis, 2.0);
  // The last point is the one the tangent and perpendicular snaps are drawn from; the other modes
  // get a default point. Expected points are compared by index, so their order matters too.
  struct Case {
    KcDb::OsnapMode mode;
    KcGePoint3d last;
    std::vector<KcGePoint3d> expected;
  };
  const double s = std::sqrt(3.0);
  // For the tangent from (5, 1) the distance to the centre is 4 and the radius 2, so the cosine is
  // 2/4 and the contacts are at x = 1 + 2 * 0.5 = 2, y = 1 -+ sqrt(3). The perpendicular from (1,
  // 7) yields the near point (1, 3) only, not the far one at (1, -1).
  const Case cases[] = {
      {KcDb::kOsModeQuad, KcGePoint3d(), {{3, 1, 0}, {1, 3, 0}, {-1, 1, 0}, {1, -1, 0}}},
      {KcDb::kOsModeCen, KcGePoint3d(), {{1, 1, 0}}},
      // From (5, 1): the tangents touch where the radius makes 60 degrees with the line to the point.
      {KcDb::kOsModeTan, KcGePoint3d(5, 1, 0), {{1 + 1, 1 - s, 0}, {1 + 1, 1 + s, 0}}},
      {KcDb::kOsModeTan, KcGePoint3d(3, 1, 0), {{3, 1, 0}, {3, 1, 0}}},  // on the circle: twice
      {KcDb::kOsModeTan, KcGePoint3d(2, 1, 0), {}},                      // inside: none
      {KcDb::kOsModePerp, KcGePoint3d(1, 7, 0), {{1, 3, 0}}},
      {KcDb::kOsModeEnd, KcGePoint3d(), {}},
  };
  for (const Case& c : cases) {
    KcArray<KcGePoint3d> points;
    KcArray<int> ids;
    ASSERT_EQ(circle.getOsnapPoints(c.mode, 0, KcGePoint3d(), c.last, KcGeMatrix3d(), points, ids), Kcad::eOk);
    // Must be an ASSERT: the loop below indexes the expected list with the same counter.
    ASSERT_EQ(points.length(), static_cast<int>(c.expected.size())) << "mode " << c.mode;
    for (int i = 0; i < points.length(); ++i) {
      EXPECT_TRUE(samePoint(points[i], c.expected[i], 1e-9)) << "mode " << c.mode << " point " << i;
      if (c.mode == KcDb::kOsModeTan) {  // independent check: radius perpendicular to the tangent line
        // For the contact (2, 1 + sqrt(3)) the radius is (1, sqrt(3)) and the line to (5, 1) is
        // (3, -sqrt(3)), so the product is 3 - 3 = 0.
        const KcGeVector3d radial = points[i] - KcGePoint3d(1, 1, 0);
        EXPECT_NEAR(radial.dotProduct(c.last - points[i]), 0.0, 1e-9);
      }
    }
  }
}

TEST_F(CircleArcTest, ArcAngleRuleAndDefaults) {
  const KcDbArc def;
  EXPECT_EQ(def.startAngle(), 0.0);
  EXPECT_EQ(def.endAngle(), kPi / 2);  // a quarter, not 90 radians
  struct Case {
    double in;
    double stored;
  };
  // Angles are brought into one turn, but a full turn is kept as 2 pi and not folded to 0, and -2
  // pi also becomes 2 pi. 7.0 is stored as about 0.717 and -1.0 as about 5.283.
  const Case cases[] = {{k2Pi, k2Pi}, {-k2Pi, k2Pi}, {7.0, 7.0 - k2Pi}, {-1.0, k2Pi - 1.0}, {1.5, 1.5}, {0.0, 0.0}};
  for (const Case& c : cases) {
    KcDbArc arc;
    ASSERT_EQ(arc.setStartAngle(c.in), Kcad::eOk);
    ASSERT_EQ(arc.setEndAngle(c.in), Kcad::eOk);
    EXPECT_NEAR(arc.startAngle(), c.stored, 1e-15) << c.in;
    EXPECT_NEAR(arc.endAngle(), c.stored, 1e-15) << c.in;
    // The constructor has to apply the same rule as the setters.
    const KcDbArc built(KcGePoint3d(), 1.0, c.in, 0.0);
    EXPECT_NEAR(built.startAngle(), c.stored, 1e-15);
  }
  KcDbArc nan;
  // The setter stores NaN as it is, unlike Kv::NormalizeAngles, which turns a NaN start into 0.
  nan.setStartAngle(std::nan(""));
  EXPECT_TRUE(std::isnan(nan.startAngle()));
}

TEST_F(CircleArcTest, NormalizeAngles) {
  struct Case {
    double start;
    double end;
    bool withEnd;
    double startOut;
    double endOut;
  };
  const double nan = std::nan("");
  // The start is reduced to one turn, though -1e-11 stays near 0 instead of wrapping to almost 2
  // pi. A start of 1e7 or NaN becomes 0, while 999999 is still reduced. The end is then shifted by
  // whole turns to lie at or less than one turn above the start: with start 5.283, 13.0 drops one
  // turn to 6.717, because a second turn would put it below the start. Equal angles stay equal,
  // and a NaN end becomes 0 even below the start.
  const Case cases[] = {
      {7.0, 0.0, false, 7.0 - k2Pi, 0.0},
      {-1e-11, 0.0, false, -1e-11, 0.0},
      {k2Pi - 1e-11, 0.0, false, k2Pi - 1e-11, 0.0},
      {1e7, 3.0, true, 0.0, 3.0},
      {nan, 3.0, true, 0.0, 3.0},
      {1.0, 0.5, true, 1.0, 0.5 + k2Pi},
      {1.0, 1.0, true, 1.0, 1.0},
      {1.0, nan, true, 1.0, 0.0},
      {-3 * k2Pi - 1.0, 100.0, true, k2Pi - 1.0, 100.0 - 15 * k2Pi},
      {-3 * k2Pi - 1.0, 13.0, true, k2Pi - 1.0, 13.0 - k2Pi},
      {999999.0, 2.0, true, std::fmod(999999.0, k2Pi), 2.0 + k2Pi},
  };
  for (const Case& c : cases) {
    double s = c.start, e = c.end;
    // Without an end angle a null pointer is passed, and e keeps its initial value.
    Kv::NormalizeAngles(s, c.withEnd ? &e : nullptr);
    EXPECT_NEAR(s, c.startOut, 1e-6) << c.start;
    EXPECT_NEAR(e, c.endOut, 1e-6) << c.start << " " << c.end;
    // The range has a little slack at both ends because a start within rounding distance of 0 or 2
    // pi is left alone.
    EXPECT_GE(s, -1e-10);
    EXPECT_LT(s, k2Pi + 1e-10);
  }
  EXPECT_TRUE(Kv::IsWithinBound(-2.0, 2.0));
  EXPECT_FALSE(Kv::IsWithinBound(2.5, 2.0));
}

TEST_F(CircleArcTest, ArcQueriesSplitsAndOffsets) {
  const KcDbArc arc(KcGePoint3d(1, 2, 5), 2.0, 0.0, kPi);
  KcGePoint3d p;
  ASSERT_EQ(arc.getPointAtParam(kPi / 2, p), Kcad::eOk);
  EXPECT_TRUE(samePoint(p, KcGePoint3d(1, 4, 0)));
  double len = 0;
  double t1 = 0;
  ASSERT_EQ(arc.getEndParam(t1), Kcad::eOk);
  ASSERT_EQ(arc.getDistAtParam(t1, len), Kcad::eOk);
  EXPECT_NEAR(len, 2 * kPi, 1e-7);
  KcGePoint3d closest;
  ASSERT_EQ(arc.getClosestPointTo(KcGePoint3d(1, -5, 0), closest, false), Kcad::eOk);
  // The arc is the upper half, so from (1, -5) its ends (3, 2) and (-1, 2) are equally near. Only
  // y is checked, as either end is a valid answer.
  EXPECT_NEAR(closest.y, 2.0, 1e-9);  // an end point
  ASSERT_EQ(arc.getClosestPointTo(KcGePoint3d(1, -5, 0), closest, true), Kcad::eOk);
  EXPECT_TRUE(samePoint(closest, KcGePoint3d(1, 0, 0)));  // on the full circle

  struct Split {
    std::vector<double> params;
    std::vector<std::pair<double, double>> pieces;
  };
  // The last list is unsorted and repeats pi/4: the parameters are ordered and the duplicate
  // dropped, giving three pieces with no empty one between them. An empty list returns the whole
  // arc as one piece.
  const Split splits[] = {
      {{kPi / 2}, {{0, kPi / 2}, {kPi / 2, kPi}}},
      {{}, {{0, kPi}}},
      {{kPi / 4, 3 * kPi / 4, kPi / 4}, {{0, kPi / 4}, {kPi / 4, 3 * kPi / 4}, {3 * kPi / 4, kPi}}},
  };
  for (const Split& s : splits) {
    KcArray<double> params;
    for (double t : s.params) params.append(t);
    KcArray<void*> curves;
    ASSERT_EQ(arc.getSplitCurves(params, curves), Kcad::eOk);
    auto out = take<KcDbArc>(curves);
    ASSERT_EQ(out.size(), s.pieces.size());
    for (std::size_t i = 0; i < out.size(); ++i) {
      EXPECT_NEAR(out[i]->startAngle(), s.pieces[i].first, 1e-9);
      EXPECT_NEAR(out[i]->endAngle(), s.pieces[i].second, 1e-9);
      EXPECT_NEAR(out[i]->radius(), 2.0, 1e-9);
      EXPECT_TRUE(samePoint(out[i]->center(), KcGePoint3d(1, 2, 0)));
    }
  }
  // A split of the full circle through the arc from 0 to 2 pi.
  const KcDbCircle circle(KcGePoint3d(0, 0, 0), KcGeVector3d::kZAxis, 1.0);
  KcArray<KcGePoint3d> at;
  at.append(KcGePoint3d(0, 1, 0));
  at.append(KcGePoint3d(-1, 0, 0));
  KcArray<void*> curves;
  // Put in the array beforehand to show that the split appends and does not clear. It is freed
  // through take below, like the new pieces.
  KcDbArc* held = new KcDbArc;
  curves.append(static_cast<KcDbCurve*>(held));
  ASSERT_EQ(circle.getSplitCurves(at, curves), Kcad::eOk);
  ASSERT_EQ(curves.length(), 4);
  EXPECT_EQ(curves[0], static_cast<void*>(static_cast<KcDbCurve*>(held)));  // the caller's curve stays first
  auto out = take<KcDbArc>(curves);
  // The pieces start at index 1, after the held arc: 0 to pi/2, pi/2 to pi, and pi to 2 pi.
  EXPECT_NEAR(out[1]->endAngle(), kPi / 2, 1e-9);
  EXPECT_NEAR(out[2]->startAngle(), kPi / 2, 1e-9);
  EXPECT_NEAR(out[3]->startAngle(), kPi, 1e-9);
  EXPECT_NEAR(out[3]->endAngle(), k2Pi, 1e-9);

  const KcDbArc small(KcGePoint3d(0, 0, 0), 2.0, 0.0, kPi / 2);
  // Same rule as for the circle: inwards 2 - 3 is negative, so the radius becomes a millionth of
  // 2; outwards it is 2 + 3 = 5. The angles do not change.
  const std::pair<KcGePoint3d, double> offsets[] = {{KcGePoint3d(0.1, 0.1, 0), 2e-6}, {KcGePoint3d(5, 5, 0), 5}};
  for (const auto& [side, radius] : offsets) {
    KcArray<void*> o;
    ASSERT_EQ(small.getOffsetCurvesEx(3.0, o, side), Kcad::eOk);
    auto offs = take<KcDbArc>(o);
    ASSERT_EQ(offs.size(), 1u);
    EXPECT_NEAR(offs[0]->radius(), radius, 1e-15);
    EXPECT_NEAR(offs[0]->endAngle(), kPi / 2, 1e-15);
  }
}

TEST_F(CircleArcTest, ArcRebuildsMirrorsAndGrips) {
  KcDbArc arc;
  EXPECT_EQ(arc.computeArc(KcGePoint3d(0, 0, 0), KcGePoint3d(1, 1, 0), KcGePoint3d(2, 2, 0)), Kcad::eInvalidInput);
  EXPECT_EQ(arc.endAngle(), kPi / 2);  // refused: nothing stored
  EXPECT_EQ(arc.computeArc(KcGePoint3d(1, 1, 0), KcGePoint3d(1, 1, 0), KcGePoint3d(2, 2, 0)), Kcad::eInvalidInput);
  // First and third point with equal x (a vertical chord).
  ASSERT_EQ(arc.computeArc(KcGePoint3d(0, -1, 0), KcGePoint3d(1, 0, 0), KcGePoint3d(0, 1, 0)), Kcad::eOk);
  EXPECT_NEAR(arc.radius(), 1.0, 1e-12);
  // The start is larger than the end here: the arc runs counter-clockwise from 270 degrees through
  // 0 to 90, and the end is stored without an added turn.
  EXPECT_NEAR(arc.startAngle(), 3 * kPi / 2, 1e-12);
  EXPECT_NEAR(arc.endAngle(), kPi / 2, 1e-12);
  // Clockwise through the points: the arc is stored counter-clockwise from the third to the first.
  ASSERT_EQ(arc.computeArc(KcGePoint3d(0, 1, 0), KcGePoint3d(1, 0, 0), KcGePoint3d(0, -1, 0)), Kcad::eOk);
  EXPECT_NEAR(arc.startAngle(), 3 * kPi / 2, 1e-12);
  EXPECT_NEAR(arc.endAngle(), kPi / 2, 1e-12);

  KcDbArc quarter(KcGePoint3d(0, 0, 0), 1.0, 0.0, kPi / 2);
  EXPECT_EQ(quarter.Mirror(KcGePoint3d(1, 1, 0), KcGePoint3d(1, 1, 0)), Kcad::eInvalidInput);
  ASSERT_EQ(quarter.Mirror(KcGePoint3d(0, 0, 0), KcGePoint3d(0, 1, 0)), Kcad::eOk);
  // Mirroring about the Y axis maps angle 0 to pi and leaves pi/2 in place. It also reverses the
  // direction, so the two ends swap to keep the arc counter-clockwise.
  EXPECT_NEAR(quarter.startAngle(), kPi / 2, 1e-12);
  EXPECT_NEAR(quarter.endAngle(), kPi, 1e-12);

  KcDbArc half(KcGePoint3d(0, 0, 0), 1.0, 0.0, kPi);
  KcArray<KcGePoint3d> grips;
  KcArray<int> a, b;
  ASSERT_EQ(half.getGripPoints(grips, a, b), Kcad::eOk);
  ASSERT_EQ(grips.length(), 3);
  // Grip order is start, end, middle; the index values used below rely on it.
  EXPECT_TRUE(samePoint(grips[2], KcGePoint3d(0, 1, 0)));
  KcArray<int> index;
  index.append(2);  // the middle grip pulled up: the arc through (1,0), (0,3), (-1,0)
  ASSERT_EQ(half.moveGripPointsAt(index, KcGeVector3d(0, 2, 0)), Kcad::eOk);
  // Centre (0, k) with 1 + k^2 = (3 - k)^2: k = 4/3, radius 5/3.
  EXPECT_NEAR(half.radius(), 5.0 / 3, 1e-12);
  EXPECT_TRUE(samePoint(half.center(), KcGePoint3d(0, 4.0 / 3, 0)));
  index[0] = 1;  // the end dragged onto the start: refused and unchanged
  EXPECT_EQ(half.moveGripPointsAt(index, KcGeVector3d(2, 0, 0)), Kcad::eInvalidInput);
  EXPECT_NEAR(half.radius(), 5.0 / 3, 1e-12);

  // A -Z arc: its data are the +Z arc mirrored about x = cx; correctMirror rewrites them.
  KcDbArc below(KcGePoint3d(2, 0, 0), -KcGeVector3d::kZAxis, 1.0, 0.0, kPi / 2);
  EXPECT_TRUE(below.normal().isEqualTo(-KcGeVector3d::kZAxis));
  KcArray<KcGePoint3d> g;
  ASSERT_EQ(below.getGripPoints(g, a, b), Kcad::eOk);
  // With the normal pointing down, angle 0 lies on the left of the centre, at x = 2 - 1 = 1 and
  // not at 3.
  EXPECT_TRUE(samePoint(g[0], KcGePoint3d(1, 0, 0)));
  ASSERT_EQ(below.correctMirror(), Kcad::eOk);
  EXPECT_TRUE(below.normal().isEqualTo(KcGeVector3d::kZAxis));
  // The visible arc stays put while its data change: angle 0 becomes pi, pi/2 stays, and the ends
  // swap as in Mirror.
  EXPECT_NEAR(below.startAngle(), kPi / 2, 1e-12);
  EXPECT_NEAR(below.endAngle(), kPi, 1e-12);
}

TEST_F(CircleArcTest, ArcSnapsAndExtents) {
  const KcDbArc arc(KcGePoint3d(0, 0, 0), 1.0, 0.0, kPi / 2);
  struct Case {
    KcDb::OsnapMode mode;
    KcGePoint3d last;
    std::vector<KcGePoint3d> expected;
  };
  const double h = std::sqrt(0.5);
  // From (2, 2) the contacts would be at about 114.3 and -24.3 degrees, both outside 0 to 90.
  // Quadrant mode gives nothing for this arc, even though its end points sit on the axes.
  const Case cases[] = {
      {KcDb::kOsModeEnd, KcGePoint3d(), {{1, 0, 0}, {0, 1, 0}}},
      {KcDb::kOsModeMid, KcGePoint3d(), {{h, h, 0}}},
      // From (2, 2) both contact points fall outside the quarter except none: angles 45 +- 69.3 degrees.
      {KcDb::kOsModeTan, KcGePoint3d(2, 2, 0), {}},
      // From (2, 0): contacts at +-60 degrees; only +60 lies on the arc.
      {KcDb::kOsModeTan, KcGePoint3d(2, 0, 0), {{0.5, std::sqrt(3.0) / 2, 0}}},
      {KcDb::kOsModeQuad, KcGePoint3d(), {}},
  };
  for (const Case& c : cases) {
    KcArray<KcGePoint3d> points;
    KcArray<int> ids;
    ASSERT_EQ(arc.getOsnapPoints(c.mode, 0, KcGePoint3d(), c.last, KcGeMatrix3d(), points, ids), Kcad::eOk);
    ASSERT_EQ(points.length(), static_cast<int>(c.expected.size())) << "mode " << c.mode;
    for (int i = 0; i < points.length(); ++i) {
      EXPECT_TRUE(samePoint(points[i], c.expected[i]));
    }
  }
  KcDbExtents extents;
  ASSERT_EQ(arc.getGeomExtents(extents), Kcad::eOk);
  // The corner (0, 0) is not on the arc: the box takes its lowest x from the end (0, 1) and its
  // lowest y from the start (1, 0).
  EXPECT_TRUE(samePoint(extents.minPoint(), KcGePoint3d(0, 0, 0), 1e-9));
  EXPECT_TRUE(samePoint(extents.maxPoint(), KcGePoint3d(1, 1, 0), 1e-9));
}

TEST_F(CircleArcTest, RecordsRoundTrip) {
  const KcDbArc arc(KcGePoint3d(1, 2, 3), 4.0, 0.5, 2.5);
  KcDbDwgFiler filer(KcDb::kCopyFiler, KcDb::kKvEntityVersionCurrent);
  ASSERT_EQ(arc.dwgOut(&filer), Kcad::eOk);
  const KcDbCircle circle(KcGePoint3d(-1, -2, -3), KcGeVector3d::kZAxis, 6.0);
  ASSERT_EQ(circle.dwgOut(&filer), Kcad::eOk);
  // Both records share one filer, so it is rewound once and they are read in the order written.
  // The circle is read from where the arc stopped, so an arc that read too much or too little
  // would spoil the circle as well.
  filer.seek(0, 0);
  KcDbArc arc2;
  ASSERT_EQ(arc2.dwgIn(&filer), Kcad::eOk);
  KcDbCircle circle2;
  ASSERT_EQ(circle2.dwgIn(&filer), Kcad::eOk);
  // Compared exactly, without a tolerance: the stored doubles must come back unchanged, and the
  // centre keeps its z.
  EXPECT_EQ(arc2.center(), KcGePoint3d(1, 2, 3));
  EXPECT_EQ(arc2.radius(), 4.0);
  EXPECT_EQ(arc2.startAngle(), 0.5);
  EXPECT_EQ(arc2.endAngle(), 2.5);
  EXPECT_EQ(circle2.center(), KcGePoint3d(-1, -2, -3));
  EXPECT_EQ(circle2.radius(), 6.0);
}

}  // namespace
