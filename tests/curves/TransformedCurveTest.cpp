// Transformed and mapped curves: their own evaluation, ownership rules, and the defaults running through
// them against transforming (or reparametrising) the underlying curve's results.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "curves/CAffine.h"
#include "curves/CEllipArc.h"
#include "curves/CGeoConstants.h"
#include "curves/CGeoStatus.h"
#include "curves/CLine.h"
#include "curves/CMappedCurve.h"
#include "curves/CPointArray.h"
#include "curves/CRealArray.h"
#include "curves/CTransformedCurve.h"
#include "tests/curves/CurveTestSupport.h"

namespace {

using curvetest::RecordingCache;

void expectPoint(const C3Point& actual, const C3Point& expected, double tolerance) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// A map that is not affine.
class Bend : public CTransform {
 public:
  int32_t transformPoint(const C3Point& p, C3Point* out) const override {
    *out = C3Point(p.x, p.y + 0.1 * p.x * p.x, p.z);
    return kGeoOk;
  }
};

CAffine rigidMotion() {
  const double a = 0.7;
  return CAffine(C3Point(5, -2, 0), C3Point(std::cos(a), std::sin(a), 0), C3Point(-std::sin(a), std::cos(a), 0),
                 nullptr);
}

TEST(CTransformedCurveTest, EvaluatesThroughTheTransform) {
  const CLine line(C3Point(0, 0, 0), C3Point(2, 2, 0));
  std::unique_ptr<CAffine> shift(new CAffine(C3Point(1, 0, 0), C3Point(1, 0, 0), C3Point(0, 1, 0), nullptr));
  int32_t status = -5;
  auto* view = new CTransformedCurve(&line, shift.get(), &status);
  ASSERT_EQ(status, kGeoOk);
  C3Point p;
  C3Point d;
  ASSERT_EQ(view->evaluatePoint(0.5, &p), kGeoOk);
  expectPoint(p, C3Point(2, 1, 0), 0);
  EXPECT_EQ(view->evaluateTangent(0.5, &p, &d), kGeoNotSupported);
  EXPECT_EQ(view->typeCode(), 8);
  EXPECT_EQ(view->cost(), 10000000);
  EXPECT_EQ(view->endParam(), 1.0);
  EXPECT_EQ(view->transformBy(*shift), kGeoNotSupported);
  std::unique_ptr<CCurve> copy(view->clone());
  delete view;  // neither the curve nor the transform goes with it
  ASSERT_EQ(copy->evaluatePoint(1, &p), kGeoOk);
  expectPoint(p, C3Point(3, 2, 0), 0);
  EXPECT_EQ(line.evaluatePoint(1, &p), kGeoOk);

  CTransformedCurve empty(nullptr, shift.get(), &status);
  EXPECT_EQ(status, kGeoInvalidArgument);
  EXPECT_EQ(empty.transform(), nullptr);
}

TEST(CTransformedCurveTest, DefaultsAgreeWithTransformedResults) {
  const CEllipArc arc(C3Point(1, 1, 0), C3Point(3, 0.5, 0), C3Point(-0.5, 1, 0), 0.2, 2.9);
  const Bend bend;
  const CAffine rigid = rigidMotion();
  CCurve* raw = nullptr;

  // A map that is not affine gives a view; an affine one an exactly transformed arc.
  ASSERT_EQ(arc.transformedCopy(bend, &raw), kGeoOk);
  std::unique_ptr<CCurve> bent(raw);
  EXPECT_EQ(bent->typeCode(), CCurve::kTransformedType);
  ASSERT_EQ(arc.transformedCopy(rigid, &raw), kGeoOk);
  std::unique_ptr<CCurve> moved(raw);
  EXPECT_EQ(moved->typeCode(), CCurve::kEllipArcType);

  CPointArray points;
  CRealArray params;
  ASSERT_EQ(bent->sampleByParam(5, &points, &params), kGeoOk);
  ASSERT_EQ(points.count(), 4);
  for (int32_t i = 0; i < points.count(); ++i) {
    C3Point expected;
    arc.evaluatePoint(params[i], &expected);
    bend.transformPoint(expected, &expected);
    expectPoint(points[i], expected, 1e-12);
  }

  // A rigid motion in XY leaves every flatness decision alone: tessellating the view gives the moved
  // points of the tessellation, at the same parameters.
  CTransformedCurve view(&arc, &rigid, nullptr);
  RecordingCache viewed;
  RecordingCache plain;
  ASSERT_EQ(view.tessellate(0.01, nullptr, &viewed), kGeoOk);
  ASSERT_EQ(arc.CCurve::tessellateRange(arc.startParam(), arc.endParam(), 0.01, &rigid, &plain), kGeoOk);
  ASSERT_EQ(viewed.points.size(), plain.points.size());
  for (size_t i = 0; i < plain.points.size(); ++i) {
    EXPECT_NEAR(viewed.params[i], plain.params[i], 1e-12);
    expectPoint(viewed.points[i], plain.points[i], 1e-12);
  }
  // The exactly moved arc measures like the original.
  double before = 0;
  double after = 0;
  arc.length(&before);
  moved->length(&after);
  EXPECT_NEAR(after, before, 1e-12);
  C3Point closest;
  double t = 0;
  double d = 0;
  C3Point target(2, 3, 0);
  C3Point movedTarget;
  rigid.transformPoint(target, &movedTarget);
  ASSERT_EQ(arc.closestPointTo(target, &closest, &t, &d, 1e-9, kGeoInfinity), kGeoOk);
  double movedT = 0;
  double movedD = 0;
  ASSERT_EQ(moved->closestPointTo(movedTarget, &closest, &movedT, &movedD, 1e-9, kGeoInfinity), kGeoOk);
  EXPECT_NEAR(movedD, d, 1e-9);
}

TEST(CMappedCurveTest, LinearAndArcLengthMaps) {
  const CLine line(C3Point(0, 0, 0), C3Point(3, 4, 0));
  CMappedCurve* mapped = nullptr;
  ASSERT_EQ(line.reparametrize(0, 1, &mapped), kGeoOk);
  std::unique_ptr<CMappedCurve> byLength(mapped);
  EXPECT_EQ(byLength->startParam(), 0.0);
  EXPECT_EQ(byLength->endParam(), 5.0);
  EXPECT_EQ(byLength->typeCode(), 10);
  C3Point p;
  C3Point d;
  ASSERT_EQ(byLength->evaluatePoint(2.5, &p), kGeoOk);
  expectPoint(p, C3Point(1.5, 2, 0), 1e-15);
  ASSERT_EQ(byLength->evaluateTangent(2.5, &p, &d), kGeoOk);
  EXPECT_NEAR(d.length(), 1.0, 1e-15);

  // A clone owns its own function: it outlives the original.
  std::unique_ptr<CCurve> copy(byLength->clone());
  byLength.reset();
  ASSERT_EQ(copy->evaluatePoint(5, &p), kGeoOk);
  expectPoint(p, C3Point(3, 4, 0), 1e-15);

  // The arc-length map of an ellipse: unit speed, and the distance along the ellipse is the parameter.
  const CEllipArc ellipse(C3Point(), C3Point(3, 0, 0), C3Point(0, 1, 0), 0.1, 3.0);
  ASSERT_EQ(ellipse.reparametrize(0.1, 3.0, &mapped), kGeoOk);
  std::unique_ptr<CMappedCurve> arcLength(mapped);
  double total = 0;
  ellipse.length(&total);
  EXPECT_NEAR(arcLength->endParam(), total, 1e-10);  // 32 quadrature pieces against 10
  for (double s : {0.3, 1.7, 4.0}) {
    SCOPED_TRACE(s);
    ASSERT_EQ(arcLength->evaluateTangent(s, &p, &d), kGeoOk);
    EXPECT_NEAR(d.length(), 1.0, 1e-3);
    C3Point foot;
    double t = 0;
    double distance = 0;
    ASSERT_EQ(ellipse.closestPointTo(p, &foot, &t, &distance, 1e-9, kGeoInfinity), kGeoOk);
    double along = 0;
    ellipse.lengthBetween(0.1, t, &along);
    EXPECT_NEAR(along, s, 1e-4);
  }
  // Measured through the chain rule: the interpolant's speed has kinks at its knots, which the
  // quadrature sees.
  double mappedLength = 0;
  ASSERT_EQ(arcLength->length(&mappedLength), kGeoOk);
  EXPECT_NEAR(mappedLength, total, 1e-3);
}

}  // namespace
