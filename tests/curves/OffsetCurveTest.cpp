// Offset curves: points, curvature and speed at several distances on a circle, including the cusp and
// the flip past the centre; derivative against a difference quotient; interval rules.
#include <gtest/gtest.h>

#include <cmath>

#include "curves/CEllipArc.h"
#include "curves/CGeoStatus.h"
#include "curves/COffsetCurve.h"

namespace {

// Checks offset curves over elliptical arcs against values that can be worked out by hand: a unit
// circle for position and curvature, an ellipse for the derivative, part of a circle for the
// interval setters. On the unit circle an offset d leaves the signed radius 1 - d, so the
// curvature is 1/(1 - d), the speed |1 - d|, and the tangent reverses once d passes 1. Each arc is
// declared before the offset that takes its address, so it outlives it.
TEST(COffsetCurveTest, CircleAtSeveralDistances) {
  const CEllipArc circle(C3Point(0, 0, 0), C3Point(1, 0, 0), C3Point(0, 1, 0), 0.0, 6.2831853071796);
  struct Row {
    double d;
    double curvature;
    double speed;
    double tangentSign;
  };
  const Row rows[] = {{0.5, 2.0, 0.5, 1.0}, {-1.0, 0.5, 2.0, 1.0}, {1.0, -1e30, 0.0, 1.0}, {2.0, -1.0, 1.0, -1.0}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.d);
    const COffsetCurve offset(&circle, row.d, nullptr);
    C3Point point;
    C3Point tangent;
    double curvature = 0.0;
    double speed = -1.0;
    ASSERT_EQ(offset.evaluateCurvature(0.0, &point, &tangent, &curvature, &speed, nullptr), kGeoOk);
    EXPECT_NEAR(point.x, 1.0 - row.d, 1e-12);  // positive distances move to the left: inwards
    EXPECT_NEAR(curvature, row.curvature, 1e-9 * std::fabs(row.curvature));
    EXPECT_NEAR(speed, row.speed, 1e-12);
    EXPECT_NEAR(tangent.y, row.tangentSign, 1e-12);
    C3Point p;
    ASSERT_EQ(offset.evaluatePoint(0.0, &p), kGeoOk);
    EXPECT_LT(C3Point::distance(p, point), 1e-12);
  }
}

TEST(COffsetCurveTest, DerivativeAgreesWithDifferences) {
  // The half axes 3 and 1 make the curvature vary, unlike on a circle. The smallest radius of
  // curvature is 1/3, so an inward offset of 0.3 stays short of a cusp.
  const CEllipArc ellipse(C3Point(1, 1, 0), C3Point(3, 0, 0), C3Point(0, 1, 0), 0.0, 6.2831853071796);
  const COffsetCurve offset(&ellipse, 0.3, nullptr);
  for (double t : {0.1, 1.0, 2.5, 4.0}) {
    C3Point p;
    C3Point d;
    ASSERT_EQ(offset.evaluateTangent(t, &p, &d), kGeoOk);
    C3Point a;
    C3Point b;
    offset.evaluatePoint(t - 1e-6, &a);
    offset.evaluatePoint(t + 1e-6, &b);
    EXPECT_LT(C3Point::distance((b - a) / 2e-6, d), 1e-6) << t;
    C3Point q;
    offset.evaluatePoint(t, &q);
    EXPECT_LT(C3Point::distance(p, q), 1e-12);
  }
}

TEST(COffsetCurveTest, IntervalRules) {
  const CEllipArc circle(C3Point(0, 0, 0), C3Point(1, 0, 0), C3Point(0, 1, 0), 0.0, 3.0);
  COffsetCurve offset(&circle, 0.5, nullptr);
  // The interval still ends at 3, so this start would leave no length and is refused, whereas
  // setInterval accepts equal ends and refuses only reversed ones here.
  EXPECT_EQ(offset.setStartParam(3.0), kGeoInvalidArgument);
  EXPECT_EQ(offset.setInterval(1.0, 1.0), kGeoOk);
  EXPECT_EQ(offset.setInterval(2.0, 1.0), kGeoInvalidArgument);
  EXPECT_EQ(offset.typeCode(), CCurve::kGenericType);
}

}  // namespace
