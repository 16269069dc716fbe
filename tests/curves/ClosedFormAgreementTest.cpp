// The closed-form answers of the straight and conic curves against the general numeric algorithms that
// every curve inherits (called explicitly on the same curve): a table of curve kinds and queries, each
// row with its own tolerance.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "curves/CEllipArc.h"
#include "curves/CEllipse.h"
#include "curves/CGeoConstants.h"
#include "curves/CGeoStatus.h"
#include "curves/CLine.h"
#include "curves/CMappedCurve.h"
#include "curves/CRay.h"
#include "curves/CRealArray.h"
#include "curves/CUnboundedLine.h"
#include "tests/curves/CurveTestSupport.h"

namespace {

using curvetest::RecordingCache;

struct Kind {
  std::string name;
  std::shared_ptr<CCurve> curve;
  bool bounded;   // the quadratures need finite ends
  bool circular;  // length and distance overrides exist only for circles and lines
};

std::vector<Kind> kinds() {
  int32_t status = kGeoOk;
  auto unbounded = std::make_shared<CUnboundedLine>(CLine(C3Point(1, 2, 0), C3Point(4, -2, 0)));
  unbounded->setInterval(-0.5, 1.5);
  return {
      {"segment", std::make_shared<CLine>(C3Point(1, 2, 0), C3Point(4, -2, 0)), true, true},
      {"ray", std::make_shared<CRay>(C3Point(1, 1, 0), C3Point(2, 1, 0)), false, true},
      {"line over a range", unbounded, true, true},
      {"unbounded line", std::make_shared<CUnboundedLine>(C3Point(0, 1, 0), C3Point(1, 1, 0)), false, true},
      {"circular arc", std::make_shared<CEllipArc>(2.0, C3Point(1, 1, 0), 0.3, 2.2, &status), true, true},
      {"circle", std::make_shared<CEllipArc>(C3Point(-1, 0.5, 0), 1.5, &status), true, true},
      {"elliptical arc",
       std::make_shared<CEllipArc>(C3Point(0.5, -1, 0), C3Point(3, 1, 0), C3Point(-0.5, 1.5, 0), 0.2, 2.5), true,
       false},
      {"ellipse", std::make_shared<CEllipse>(C3Point(1, 1, 0), 3.0, 1.0, 0.4, &status), true, false},
  };
}

// Points near each kind where both routes have a unique interior answer.
std::vector<C3Point> probes(const CCurve& curve) {
  std::vector<C3Point> out;
  for (double u : {0.2, 0.45, 0.8}) {
    const double t =
        curve.isBounded() != 0 ? curve.startParam() + u * (curve.endParam() - curve.startParam()) : 1 + 4 * u;
    C3Point p;
    C3Point d;
    curve.evaluateTangent(t, &p, &d);
    C3Point side = d;
    side.turnAbout(nullptr);
    side.normalize();
    out.push_back(p + side * (u - 0.5) * 0.6);
  }
  return out;
}

struct Query {
  std::string name;
  double tolerance;
  // Whether the row applies to a kind, and the check itself.
  std::function<bool(const Kind&)> applies;
  std::function<void(const CCurve&, double)> check;
};

std::vector<Query> queries() {
  return {
      {"length", 1e-12, [](const Kind& k) { return k.bounded && k.circular; },
       [](const CCurve& c, double tol) {
         double exact = 0;
         double numeric = 0;
         ASSERT_EQ(c.length(&exact), kGeoOk);
         ASSERT_EQ(c.CCurve::length(&numeric), kGeoOk);
         EXPECT_NEAR(exact, numeric, tol * exact);
       }},
      // One six-point rule over the whole interval: a full turn of sines loses about 1e-6.
      {"area", 2e-5, [](const Kind& k) { return k.bounded; },
       [](const CCurve& c, double tol) {
         double exact = 0;
         double numeric = 0;
         ASSERT_EQ(c.addAreaIntegral(&exact, nullptr), kGeoOk);
         ASSERT_EQ(c.CCurve::addAreaIntegral(&numeric, nullptr), kGeoOk);
         EXPECT_NEAR(exact, numeric, tol * std::max(1.0, std::fabs(exact)));
       }},
      // The general search starts from the break parameters, which an infinite end does not have.
      {"closest point", 1e-9, [](const Kind& k) { return k.bounded; },
       [](const CCurve& c, double tol) {
         for (const C3Point& q : probes(c)) {
           C3Point a;
           C3Point b;
           double ta = 0;
           double tb = 0;
           double da = 0;
           double db = 0;
           ASSERT_EQ(c.closestPointTo(q, &a, &ta, &da, 1e-9, kGeoInfinity), kGeoOk);
           ASSERT_EQ(c.CCurve::closestPointTo(q, &b, &tb, &db, 1e-9, kGeoInfinity), kGeoOk);
           EXPECT_NEAR(da, db, tol);
           EXPECT_LT(C3Point::distance(a, b), 1e3 * tol);
         }
       }},
      // Both routes must agree on hit or miss; a parameter need not be the foot, only a point of the
      // curve within the pick distance of the picked point as seen along the view.
      {"hit test", 1e-9, [](const Kind&) { return true; },
       [](const CCurve& c, double tol) {
         for (const C3Point& view : {C3Point(0, 0, 1), C3Point(0.3, -0.2, 1)}) {
           C3Point unitView = view;
           unitView.normalize();
           for (const C3Point& q : probes(c)) {
             for (double pick : {0.05, 0.5}) {
               SCOPED_TRACE(pick);
               double params[2] = {0, 0};
               const int32_t a = c.hitTest(q, view, pick, &params[0]);
               const int32_t b = c.CCurve::hitTest(q, view, pick, &params[1]);
               EXPECT_EQ(a, b) << "view " << view.x;
               if (a != 1 || b != 1) continue;
               for (double t : params) {
                 C3Point p;
                 c.evaluatePoint(t, &p);
                 const C3Point w = p - q;
                 EXPECT_LE((w - unitView * w.dot(unitView)).length(), pick + tol);
               }
             }
           }
         }
       }},
      {"tessellation", 0.01, [](const Kind& k) { return k.bounded; },
       [](const CCurve& c, double tol) {
         RecordingCache exact;
         RecordingCache numeric;
         ASSERT_EQ(c.tessellate(tol, nullptr, &exact), kGeoOk);
         ASSERT_EQ(c.CCurve::tessellateRange(c.startParam(), c.endParam(), tol, nullptr, &numeric), kGeoOk);
         for (const RecordingCache* r : {&exact, &numeric}) {
           ASSERT_GE(r->points.size(), 2u);
           EXPECT_EQ(r->params.front(), c.startParam());
           EXPECT_EQ(r->params.back(), c.endParam());
           for (size_t i = 0; i < r->points.size(); ++i) {
             C3Point p;
             c.evaluatePoint(r->params[i], &p);
             EXPECT_LT(C3Point::distance(p, r->points[i]), 1e-12);
             if (i == 0) continue;
             // Each chord stays within the tolerance of the curve at its middle.
             C3Point middle;
             c.evaluatePoint((r->params[i - 1] + r->params[i]) / 2, &middle);
             const C3Point chord = r->points[i] - r->points[i - 1];
             const double sag =
                 std::fabs(C3Point::crossDot(chord, middle - r->points[i - 1], nullptr)) / chord.length();
             EXPECT_LE(sag, tol);
           }
         }
       }},
      {"arc-length map", 1e-6, [](const Kind& k) { return k.bounded && k.circular; },
       [](const CCurve& c, double tol) {
         CMappedCurve* raw = nullptr;
         ASSERT_EQ(c.reparametrize(c.startParam(), c.endParam(), &raw), kGeoOk);
         std::unique_ptr<CMappedCurve> exact(raw);
         ASSERT_EQ(c.CCurve::reparametrize(c.startParam(), c.endParam(), &raw), kGeoOk);
         std::unique_ptr<CMappedCurve> numeric(raw);
         EXPECT_NEAR(exact->endParam(), numeric->endParam(), tol);
         for (double u : {0.0, 0.3, 0.5, 1.0}) {
           C3Point a;
           C3Point b;
           exact->evaluatePoint(u * exact->endParam(), &a);
           numeric->evaluatePoint(u * exact->endParam(), &b);
           EXPECT_LT(C3Point::distance(a, b), tol) << u;
         }
       }},
      {"distance and parameter", 1e-9, [](const Kind& k) { return k.bounded && k.circular; },
       [](const CCurve& c, double tol) {
         const double t = c.startParam() + 0.37 * (c.endParam() - c.startParam());
         double exact = 0;
         double numeric = 0;
         ASSERT_EQ(c.distanceAtParam(t, &exact), kGeoOk);
         ASSERT_EQ(c.CCurve::distanceAtParam(t, &numeric), kGeoOk);
         EXPECT_NEAR(exact, numeric, tol);
         double back = 0;
         ASSERT_EQ(c.paramAtDistance(exact, &back), kGeoOk);
         EXPECT_NEAR(back, t, tol);
         double ta = 0;
         double tb = 0;
         C3Point a;
         C3Point b;
         ASSERT_EQ(c.pointAtDistance(exact, &ta, &a), kGeoOk);
         ASSERT_EQ(c.CCurve::pointAtDistance(exact, &tb, &b), kGeoOk);
         EXPECT_LT(C3Point::distance(a, b), 1e-6);  // the Newton search stops within 1e-6 of length
       }},
      {"self-intersections", 0, [](const Kind& k) { return k.bounded; },
       [](const CCurve& c, double) {
         CRealArray exact;
         CRealArray numeric;
         ASSERT_EQ(c.getSelfIntersections(&exact, 1e-9), kGeoOk);
         ASSERT_EQ(c.CCurve::getSelfIntersections(&numeric, 1e-9), kGeoOk);
         EXPECT_EQ(exact.count(), 0);
         EXPECT_EQ(numeric.count(), 0);
       }},
  };
}

TEST(ClosedFormAgreementTest, OverridesAgreeWithTheGeneralAlgorithms) {
  for (const Kind& kind : kinds()) {
    for (const Query& query : queries()) {
      if (!query.applies(kind)) continue;
      SCOPED_TRACE(kind.name + " / " + query.name);
      query.check(*kind.curve, query.tolerance);
    }
  }
}

}  // namespace
