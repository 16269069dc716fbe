// Splines: fit interpolation (through the points at chord-length parameters, given end derivatives,
// straight data stays straight), NURBS refusals, and transformation.
#include "../db/KitDbTestSupport.h"
#include "kit/OdDbSpline.h"

#include <cmath>

namespace {

class SplineTest : public KitDbTest {};

// Central difference, so the curve is evaluated on both sides of t. Callers stay 1e-6 inside the
// parameter range, which keeps t - h and t + h from leaving it at the ends.
OdGeVector3d derivative(const OdDbSpline& s, double t) {
  const double h = 1e-6;
  return (s.evalPoint(t + h) - s.evalPoint(t - h)) / (2 * h);
}

TEST_F(SplineTest, FitInterpolationPassesThroughThePointsAtChordLengthParameters) {
  const OdGePoint3dArray points = {{0, 0, 0}, {1, 2, 0}, {3, 3, 1}, {6, 1, 1}, {7, -2, 0}, {7.5, -2.5, 0}};
  // Start and end derivative for each run. A zero vector means that end is free, so the rows cover
  // both ends free, both given, and only the start given.
  const OdGeVector3d tangents[][2] = {{{0, 0, 0}, {0, 0, 0}}, {{1, 0, 0}, {0, -1, 0}}, {{0, 5, 0}, {0, 0, 0}}};
  for (const auto& t : tangents) {
    OdDbSplinePtr spline = OdDbSpline::createObject();
    spline->setFitData(points, 3, 1e-10, t[0], t[1]);
    ASSERT_TRUE(spline->hasFitData());
    EXPECT_EQ(spline->degree(), 3);
    // A cubic through n points has n + 2 control points, the two extra ones taking up the end
    // conditions: 6 points give 8.
    EXPECT_EQ(spline->numControlPoints(), int(points.length()) + 2);
    double u = 0.0;
    for (unsigned int i = 0; i < points.length(); ++i) {
      if (i > 0) {
        // The parameter of a point is the summed chord length up to it: 0, then √5 ≈ 2.236, then
        // √5 + √6 ≈ 4.686. After the loop u is the total, which must equal the end parameter.
        u += points[i].distanceTo(points[i - 1]);
      }
      EXPECT_NEAR(spline->evalPoint(u).distanceTo(points[i]), 0.0, 1e-9) << i;
    }
    EXPECT_NEAR(spline->endParam(), u, 1e-12);
    // The whole vector is compared, not just its direction, so {0, 5, 0} must come back with
    // length 5. The tolerance of 1e-4 leaves room for the change of the derivative over the 1e-6
    // step inwards.
    if (!t[0].isZeroLength()) {
      EXPECT_NEAR((derivative(*spline, spline->startParam() + 1e-6) - t[0]).length(), 0.0, 1e-4);
    }
    if (!t[1].isZeroLength()) {
      EXPECT_NEAR((derivative(*spline, spline->endParam() - 1e-6) - t[1]).length(), 0.0, 1e-4);
    }
    OdGePoint3dArray fit;
    int degree = 0;
    double tol = 0;
    bool tangentsExist = false;
    OdGeVector3d s, e;
    ASSERT_EQ(spline->getFitData(fit, degree, tol, tangentsExist, s, e), eOk);
    // One given end derivative is enough to set the flag, as in the third row.
    EXPECT_EQ(tangentsExist, !t[0].isZeroLength() || !t[1].isZeroLength());
    EXPECT_EQ(fit.length(), points.length());
  }
}

TEST_F(SplineTest, StraightDataGivesAStraightCurve) {
  // Collinear points at uneven spacing, with free ends: every evaluated point stays on the line.
  OdDbSplinePtr spline = OdDbSpline::createObject();
  spline->setFitData({{0, 0, 0}, {1, 2, 0}, {3, 6, 0}, {3.5, 7, 0}, {8, 16, 0}}, 3, 0.0, OdGeVector3d(),
                     OdGeVector3d());
  for (int i = 0; i <= 100; ++i) {
    const OdGePoint3d p = spline->evalPoint(spline->endParam() * i / 100.0);
    EXPECT_NEAR(p.y, 2 * p.x, 1e-9);
    EXPECT_NEAR(p.z, 0.0, 1e-12);
  }
  // Two points: the segment itself.
  spline->setFitData({{1, 1, 1}, {3, 1, 1}}, 3, 0.0, OdGeVector3d(), OdGeVector3d());
  // The chord is 2 long, so parameter 1.0 is its midpoint. The call above also replaces the
  // five-point fit held by the same object.
  EXPECT_NEAR(spline->evalPoint(1.0).distanceTo(OdGePoint3d(2, 1, 1)), 0.0, 1e-12);
}

TEST_F(SplineTest, RefusalsLeaveTheCurveAsItWas) {
  OdDbSplinePtr spline = OdDbSpline::createObject();
  // The state that must survive the refusals: fit data present and 3 + 2 = 5 control points.
  spline->setFitData({{0, 0, 0}, {1, 1, 0}, {2, 0, 0}}, 3, 0.0, OdGeVector3d(), OdGeVector3d());
  EXPECT_EQ(odErrorOf([&] { spline->setFitData({{0, 0, 0}}, 3, 0.0, OdGeVector3d(), OdGeVector3d()); }), eInvalidInput);
  EXPECT_EQ(odErrorOf([&] {
              // Two points only 1e-12 apart count as coincident and leave no usable chord length.
              spline->setFitData({{0, 0, 0}, {0, 0, 1e-12}}, 3, 0.0, OdGeVector3d(), OdGeVector3d());
            }),
            eInvalidInput);
  // Too few knots for four control points of degree 3.
  EXPECT_EQ(odErrorOf([&] {
              // Four control points of degree 3 need 4 + 3 + 1 = 8 knots; 7 are passed.
              spline->setNurbsData(3, false, false, false, {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}},
                                   {0, 0, 0, 0, 1, 1, 1}, {});
            }),
            eInvalidInput);
  EXPECT_TRUE(spline->hasFitData());
  EXPECT_EQ(spline->numControlPoints(), 5);

  // Valid NURBS data drop the fit data; a rational quarter circle evaluates on the circle.
  const double w = std::sqrt(0.5);
  // The middle weight cos 45° makes the parabola a circular arc: at 0.5 each coordinate is (0.25 +
  // 0.5w) / (0.5 + 0.5w) ≈ 0.7071. With equal weights it would be 0.75, off the circle.
  spline->setNurbsData(2, true, false, false, {{1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, {0, 0, 0, 1, 1, 1}, {1, w, 1});
  EXPECT_FALSE(spline->hasFitData());
  EXPECT_TRUE(spline->isRational());
  for (int i = 0; i <= 10; ++i) {
    EXPECT_NEAR(spline->evalPoint(i / 10.0).asVector().length(), 1.0, 1e-12);
  }
}

TEST_F(SplineTest, TransformationMovesTheCurve) {
  OdDbSplinePtr spline = OdDbSpline::createObject();
  spline->setFitData({{0, 0, 0}, {1, 2, 0}, {3, 3, 1}, {6, 1, 1}}, 3, 0.0, OdGeVector3d(1, 0, 0), OdGeVector3d());
  // The right factor applies first: unequal scaling, then rotation. Such scaling changes the
  // ratios of the chord lengths, so a curve refitted at new chord lengths would not match the
  // images below.
  const OdGeMatrix3d m = OdGeMatrix3d::rotation(0.8, OdGeVector3d(1, 1, 1), OdGePoint3d(2, 0, 0)) *
                         OdGeMatrix3d::scaling(OdGeScale3d(1, 3, 2));
  std::vector<OdGePoint3d> before;
  for (int i = 0; i <= 20; ++i) {
    // The images have to be taken before transformBy, which changes the spline in place.
    before.push_back(m * spline->evalPoint(spline->endParam() * i / 20.0));
  }
  ASSERT_EQ(spline->transformBy(m), eOk);
  for (int i = 0; i <= 20; ++i) {
    EXPECT_NEAR(spline->evalPoint(spline->endParam() * i / 20.0).distanceTo(before[std::size_t(i)]), 0.0, 1e-9);
  }
  OdGeExtents3d ext;
  EXPECT_EQ(spline->getGeomExtents(ext), eOk);
  // A new spline holds no curve yet, so it has no extents to give.
  EXPECT_EQ(OdDbSpline::createObject()->getGeomExtents(ext), eNotApplicable);
}

}  // namespace
