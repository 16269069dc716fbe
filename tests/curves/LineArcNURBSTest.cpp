// Segments, elliptical arcs, rays and unbounded lines against NURBS curves (the roots of the line's or
// conic's equation along the Bezier pieces, and the subdivision out of the XY plane), against an
// independent computation: that equation sampled densely along the NURBS curve and its sign changes
// bisected here. Seeded random pairs of
// every degree, rational and polynomial; touches, crossings at knots and ends on the other curve.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "curves/CControlPoints.h"
#include "curves/CEllipArc.h"
#include "curves/CGeoConstants.h"
#include "curves/CGeoIntersect.h"
#include "curves/CGeoStatus.h"
#include "curves/CKnots.h"
#include "curves/CLine.h"
#include "curves/CNURBS.h"
#include "curves/CRay.h"
#include "curves/CRealArray.h"
#include "curves/CUnboundedLine.h"
#include "tests/curves/CurveTestSupport.h"

namespace {

constexpr double kTolerance = 1e-9;
constexpr int kSamples = 3000;

using curvetest::cross2;

using curvetest::randomCurve;

// The other curve's equation at a point: a line's signed distance, a conic's |M^-1 (P - C)|^2 - 1; and
// the other curve's parameter at a point on it (the projection, the angle).
struct Implicit {
  std::function<double(const C3Point&)> value;
  std::function<double(const C3Point&)> param;
};

Implicit implicitOf(const CCurve& other) {
  if (other.typeCode() == CCurve::kLineType) {
    C3Point s;
    C3Point e;
    other.evaluatePoint(0.0, &s);
    other.evaluatePoint(1.0, &e);
    const C3Point d = e - s;
    return Implicit{[s, d](const C3Point& p) { return cross2(d, p - s) / d.length(); },
                    [s, d](const C3Point& p) { return (p - s).dot(d) / d.dot(d); }};
  }
  const auto& arc = static_cast<const CEllipArc&>(other);
  const C3Point c = arc.centre();
  const C3Point u = arc.firstAxis();
  const C3Point v = arc.secondAxis();
  const double det = u.x * v.y - u.y * v.x;
  const auto local = [c, u, v, det](const C3Point& p) {
    const C3Point w = p - c;
    return C3Point((v.y * w.x - v.x * w.y) / det, (u.x * w.y - u.y * w.x) / det, 0.0);
  };
  const double start = arc.startParam();
  return Implicit{[local](const C3Point& p) {
                    const C3Point q = local(p);
                    return q.x * q.x + q.y * q.y - 1.0;
                  },
                  [local, start](const C3Point& p) {
                    const C3Point q = local(p);
                    const double a = std::atan2(q.y, q.x);
                    return a + kGeoTwoPi * std::ceil((start - a) / kGeoTwoPi);
                  }};
}

struct Crossing {
  double onCurve;
  double onOther;
  double sine;  // of the angle between the tangents
};

// The sign changes of the other curve's equation along the NURBS curve, bisected; kept where the point's
// parameter on the other curve lies inside it.
std::vector<Crossing> referenceCrossings(const CNURBS& curve, const CCurve& other) {
  const Implicit implicit = implicitOf(other);
  const auto at = [&](double t) {
    C3Point p;
    EXPECT_EQ(curve.evaluatePoint(t, &p), kGeoOk);
    return implicit.value(p);
  };
  std::vector<Crossing> found;
  for (const double t : curvetest::bisectedSignChanges(at, curve.startParam(), curve.endParam(), kSamples, 1e-16)) {
    C3Point p;
    C3Point d;
    EXPECT_EQ(curve.evaluateTangent(t, &p, &d), kGeoOk);
    const double s = implicit.param(p);
    if (s >= other.startParam() && s <= other.endParam()) {
      C3Point q;
      C3Point e;
      EXPECT_EQ(other.evaluateTangent(s, &q, &e), kGeoOk);
      found.push_back(Crossing{t, s, cross2(d, e) / (d.length() * e.length())});
    }
  }
  return found;
}

// Both orders: every answer a meeting point; each clean reference crossing (away from the other curve's
// ends, at an angle) among the answers. Returns how many are missed.
int checkPair(const CNURBS& curve, const CCurve& other, int* checked) {
  int missed = 0;
  for (bool swap : {false, true}) {
    CRealArray onCurve;
    CRealArray onOther;
    curvetest::expectAnswersMeet(curve, other, swap, kTolerance, onCurve, onOther);
    const double margin = 1e-6 * (other.endParam() - other.startParam());
    for (const Crossing& x : referenceCrossings(curve, other)) {
      if (std::fabs(x.sine) < 1e-3) continue;
      if (x.onOther < other.startParam() + margin || x.onOther > other.endParam() - margin) continue;
      if (!swap) ++*checked;
      bool found = false;
      for (int32_t i = 0; i < onCurve.count() && !found; ++i) {
        found =
            std::fabs(onCurve[i] - x.onCurve) < 1e-7 &&
            std::fabs(std::remainder(onOther[i] - x.onOther, other.period() != 0.0 ? other.period() : 1e300)) < 1e-7;
      }
      if (!found && ++missed <= 3) {
        ADD_FAILURE() << "crossing at " << x.onCurve << ", " << x.onOther << " (sine " << x.sine << ") missed"
                      << (swap ? " (swapped)" : "");
      }
    }
  }
  return missed;
}

std::unique_ptr<CEllipArc> randomArc(std::mt19937_64& rng, double z = 0.0) {
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  const double a = 2.0 + 10.0 * unit(rng);
  const double b = a * (0.2 + 0.8 * unit(rng));
  const double r = kGeoTwoPi * unit(rng);
  const C3Point u(a * std::cos(r), a * std::sin(r), 0.0);
  // A conjugate pair on half (the second axis leaning), perpendicular axes on the other.
  const double lean = unit(rng) < 0.5 ? 0.0 : 0.6 * unit(rng) - 0.3;
  const C3Point v(-b * std::sin(r + lean), b * std::cos(r + lean), 0.0);
  const double start = kGeoTwoPi * unit(rng) - kGeoPi;
  return std::make_unique<CEllipArc>(C3Point(16.0 * unit(rng) - 8.0, 16.0 * unit(rng) - 8.0, z), u, v, start,
                                     start + 0.3 + 6.0 * unit(rng));
}

}  // namespace

// Segments and arcs of every kind across random curves, in the XY plane (the equation's roots) and in the
// plane z = 3 (the roots too), with the pair in both orders.
TEST(LineArcNURBS, CrossingsAgreeWithBisectedEquations) {
  std::mt19937_64 rng(611);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  int checked = 0;
  int missed = 0;
  for (int k = 0; k < 120; ++k) {
    const double z = k % 4 == 3 ? 3.0 : 0.0;
    const auto curve = randomCurve(rng, z);
    const double angle = kGeoTwoPi * unit(rng);
    const C3Point centre(16.0 * unit(rng) - 8.0, 16.0 * unit(rng) - 8.0, z);
    const C3Point half(12.0 * std::cos(angle), 12.0 * std::sin(angle), 0.0);
    const CLine line(centre - half, centre + half * unit(rng));
    const auto arc = randomArc(rng, z);
    SCOPED_TRACE("pair " + std::to_string(k));
    missed += checkPair(*curve, line, &checked);
    missed += checkPair(*curve, *arc, &checked);
  }
  EXPECT_EQ(missed, 0);
  EXPECT_GT(checked, 200);
}

// Out of the XY plane (a curve, a segment and an arc tilted into 3D) the subdivision answers: the same
// crossings as the equations' roots give for the pair in the XY plane before the tilt.
TEST(LineArcNURBS, TiltedPairsCrossLikeTheirPlaneImages) {
  std::mt19937_64 rng(612);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  int compared = 0;
  // The rotation about the x axis by 0.7 radians.
  const double c = std::cos(0.7);
  const double s = std::sin(0.7);
  const auto tilt = [c, s](const C3Point& p) { return C3Point(p.x, c * p.y - s * p.z, s * p.y + c * p.z); };
  for (int k = 0; k < 40; ++k) {
    std::mt19937_64 same = rng;
    const auto flat = randomCurve(rng);
    const auto tilted = randomCurve(same, 0.0, tilt);
    const double angle = kGeoTwoPi * unit(rng);
    const C3Point centre(16.0 * unit(rng) - 8.0, 16.0 * unit(rng) - 8.0, 0.0);
    const C3Point half(12.0 * std::cos(angle), 12.0 * std::sin(angle), 0.0);
    const CLine line(centre - half, centre + half);
    const CLine tiltedLine(tilt(centre - half), tilt(centre + half));
    const auto arc = randomArc(rng);
    const CEllipArc tiltedArc(tilt(arc->centre()), tilt(arc->firstAxis()), tilt(arc->secondAxis()), arc->startParam(),
                              arc->endParam());
    const std::pair<const CCurve*, const CCurve*> others[2] = {{&line, &tiltedLine}, {arc.get(), &tiltedArc}};
    for (const auto& other : others) {
      CRealArray flatOnCurve;
      CRealArray flatOnOther;
      CRealArray onCurve;
      CRealArray onOther;
      ASSERT_EQ(intersectCurves(*flat, *other.first, &flatOnCurve, &flatOnOther, kTolerance), kGeoOk);
      ASSERT_EQ(intersectCurves(*tilted, *other.second, &onCurve, &onOther, kTolerance), kGeoOk);
      ASSERT_EQ(onCurve.count(), flatOnCurve.count()) << "pair " << k << ", type " << other.first->typeCode();
      for (int32_t i = 0; i < flatOnCurve.count(); ++i) {
        bool found = false;
        for (int32_t j = 0; j < onCurve.count() && !found; ++j) {
          found = std::fabs(onCurve[j] - flatOnCurve[i]) < 1e-7 && std::fabs(onOther[j] - flatOnOther[i]) < 1e-7;
        }
        EXPECT_TRUE(found) << "pair " << k << ": " << flatOnCurve[i] << ", " << flatOnOther[i];
        ++compared;
      }
    }
  }
  EXPECT_GT(compared, 80);
}

namespace {

// A cubic of four spans through random points, its knots at 0.25 steps.
std::unique_ptr<CNURBS> wavyCubic(std::mt19937_64& rng) {
  std::uniform_real_distribution<double> coord(-8.0, 8.0);
  std::vector<double> knots = {0.0, 0.0, 0.0, 0.0, 0.25, 0.5, 0.75, 1.0};
  auto* k = new CKnots(3, 7, nullptr);
  for (int i = 0; i <= 7; ++i) k->setAt(i, knots[static_cast<size_t>(i)]);
  auto* p = new CControlPoints(7, nullptr);
  for (int i = 0; i < 7; ++i) p->setAt(i, C3Point(2.5 * i - 7.5, coord(rng), 0.0));
  int32_t status = 0;
  auto curve = std::make_unique<CNURBS>(k, p, nullptr, &status);
  EXPECT_EQ(status, kGeoOk);
  return curve;
}

// The answers' points on the curve near the parameter.
int answersNear(const CRealArray& onCurve, double t, double within) {
  int n = 0;
  for (int32_t i = 0; i < onCurve.count(); ++i) n += std::fabs(onCurve[i] - t) < within ? 1 : 0;
  return n;
}

}  // namespace

// At a point of the curve (at a knot on every other case): the tangent line and a circle touching it there
// give the touch once (as the seeded search did); a line and a circle crossing there at 40 degrees give it
// once; a line and
// an arc ending there give it once, at their end; the curve's own end on a line and an arc gives it once.
TEST(LineArcNURBS, TouchesCrossingsAtKnotsAndEnds) {
  std::mt19937_64 rng(613);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  for (int k = 0; k < 24; ++k) {
    const auto curve = wavyCubic(rng);
    const double t = k % 2 == 0 ? 0.25 * (1 + k % 3) : 0.1 + 0.8 * unit(rng);
    C3Point d[3];
    ASSERT_EQ(curve->evaluateDerivatives(t, 2, d), kGeoOk);
    // Away from inflections, where the tangent line would cross.
    if (std::fabs(cross2(d[1], d[2])) < 0.05 * std::pow(d[1].length(), 3)) continue;
    const C3Point tangent = d[1] / d[1].length();
    const C3Point normal(-tangent.y, tangent.x, 0.0);
    // The side the curve bends away from: a touching circle there lies outside it.
    const double bend = cross2(d[1], d[2]) > 0.0 ? -1.0 : 1.0;
    const double radius = 0.5 + unit(rng);
    SCOPED_TRACE("case " + std::to_string(k) + " at " + std::to_string(t));
    struct Case {
      std::unique_ptr<CCurve> other;
      int expected;
      double otherParam;  // where the answer lies on the other curve (NaN: anywhere)
    };
    const double nan = std::nan("");
    const double c40 = std::cos(40.0 * kGeoPi / 180.0);
    const double s40 = std::sin(40.0 * kGeoPi / 180.0);
    const C3Point across = tangent * c40 + normal * s40;
    std::vector<Case> cases;
    cases.push_back({std::make_unique<CLine>(d[0] - tangent * 0.3, d[0] + tangent * 0.3), 1, nan});
    cases.push_back({std::make_unique<CEllipArc>(d[0] + normal * (bend * radius), normal * (-bend * radius),
                                                 tangent * radius, -1.0, 1.0),
                     1, nan});
    cases.push_back({std::make_unique<CLine>(d[0] - across * 0.4, d[0] + across * 0.4), 1, 0.5});
    const C3Point centre = d[0] - across * radius;
    cases.push_back(
        {std::make_unique<CEllipArc>(centre, across * radius, C3Point(-across.y, across.x, 0.0) * radius, -1.0, 1.0), 1,
         0.0});
    cases.push_back({std::make_unique<CLine>(d[0] - across * 0.4, d[0]), 1, 1.0});
    cases.push_back(
        {std::make_unique<CEllipArc>(centre, across * radius, C3Point(-across.y, across.x, 0.0) * radius, -1.0, 0.0), 1,
         0.0});
    for (const Case& c : cases) {
      for (bool swap : {false, true}) {
        CRealArray onCurve;
        CRealArray onOther;
        ASSERT_EQ(swap ? intersectCurves(*c.other, *curve, &onOther, &onCurve, kTolerance)
                       : intersectCurves(*curve, *c.other, &onCurve, &onOther, kTolerance),
                  kGeoOk);
        EXPECT_EQ(answersNear(onCurve, t, 1e-4), c.expected)
            << "type " << c.other->typeCode() << (swap ? " swapped" : "");
        for (int32_t i = 0; i < onCurve.count(); ++i) {
          if (std::fabs(onCurve[i] - t) >= 1e-4 || std::isnan(c.otherParam)) continue;
          EXPECT_NEAR(onCurve[i], t, 1e-9);
          EXPECT_NEAR(onOther[i], c.otherParam, 1e-9);
        }
      }
    }
  }
  // The curve's end points on a line's middle and on an arc's middle.
  const auto curve = wavyCubic(rng);
  for (double end : {0.0, 1.0}) {
    C3Point d[2];
    ASSERT_EQ(curve->evaluateDerivatives(end, 1, d), kGeoOk);
    const C3Point normal = C3Point(-d[1].y, d[1].x, 0.0) / d[1].length();
    const CLine line(d[0] - normal * 2.0, d[0] + normal * 2.0);
    const C3Point along = d[1] / d[1].length();
    const CEllipArc arc(d[0] - along * 2.0, along * 2.0, normal * 2.0, -1.0, 1.0);
    for (const CCurve* other : {static_cast<const CCurve*>(&line), static_cast<const CCurve*>(&arc)}) {
      CRealArray onCurve;
      CRealArray onOther;
      ASSERT_EQ(intersectCurves(*curve, *other, &onCurve, &onOther, kTolerance), kGeoOk);
      ASSERT_EQ(answersNear(onCurve, end, 1e-4), 1) << "end " << end << ", type " << other->typeCode();
      for (int32_t i = 0; i < onCurve.count(); ++i) {
        if (std::fabs(onCurve[i] - end) < 1e-4) {
          EXPECT_NEAR(onOther[i], other == &line ? 0.5 : 0.0, 1e-9);
        }
      }
    }
  }
}

namespace {

// The sign changes of the straight curve's signed distance along the NURBS curve, bisected; kept where the
// point's parameter on the straight curve (its projection) lies inside the straight curve's interval,
// away from a finite end, and the crossing is at an angle. Points further than `reach` from the origin
// (a rational curve running off past its end knots) are left out.
std::vector<Crossing> straightCrossings(const CNURBS& curve, const CCurve& straight, double reach) {
  C3Point o;
  C3Point d;
  EXPECT_EQ(straight.evaluateTangent(0.0, &o, &d), kGeoOk);
  const auto at = [&](double t) {
    C3Point p;
    EXPECT_EQ(curve.evaluatePoint(t, &p), kGeoOk);
    return cross2(d, p - o);
  };
  std::vector<Crossing> found;
  for (const double t : curvetest::bisectedSignChanges(at, curve.startParam(), curve.endParam(), kSamples, 1e-16)) {
    C3Point p;
    C3Point e;
    EXPECT_EQ(curve.evaluateTangent(t, &p, &e), kGeoOk);
    const double s = (p - o).dot(d) / d.dot(d);
    const double margin = 1e-6 * std::max(1.0, std::fabs(s));
    const double sine = cross2(e, d) / (e.length() * d.length());
    if (s > straight.startParam() + margin && s < straight.endParam() - margin && std::fabs(sine) > 1e-3 &&
        p.length() < reach) {
      found.push_back(Crossing{t, s, sine});
    }
  }
  return found;
}

}  // namespace

// Rays and unbounded lines (some over a finite interval) of every direction and speed, from near and far,
// across random curves (some taken past their end knots, where their control points need not hold them),
// in the XY plane and in the plane z = 3, in both orders: every answer a meeting point, and every clean
// crossing of the bisected distance among the answers.
TEST(LineArcNURBS, RaysAndLinesCrossWhereTheBisectedDistanceChangesSign) {
  std::mt19937_64 rng(614);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  int checked = 0;
  int missed = 0;
  for (int k = 0; k < 120; ++k) {
    const double z = k % 4 == 3 ? 3.0 : 0.0;
    const auto curve = randomCurve(rng, z);
    bool rational = false;
    for (int32_t i = 0; i < curve->controlPoints()->count(); ++i) rational = rational || curve->weightAt(i) != 1.0;
    // A polynomial curve past its end knots (a rational one may run off to infinity there).
    if (k % 5 == 4 && !rational) {
      ASSERT_EQ(curve->setInterval(-0.15, 1.15), kGeoOk);
    }
    const double heading = kGeoTwoPi * unit(rng);
    const double speed = std::exp(std::log(0.01) + unit(rng) * std::log(1e4));
    const C3Point direction(speed * std::cos(heading), speed * std::sin(heading), 0.0);
    // From inside the curve's square, or from up to a thousand units off, aimed roughly back at it.
    const double away = k % 3 == 0 ? 1000.0 * unit(rng) : 0.0;
    const C3Point origin = C3Point(24.0 * unit(rng) - 12.0, 24.0 * unit(rng) - 12.0, z) - direction * (away / speed);
    std::vector<std::unique_ptr<CCurve>> straights;
    straights.push_back(std::make_unique<CRay>(origin, direction));
    straights.push_back(std::make_unique<CUnboundedLine>(origin, direction));
    auto bounded = std::make_unique<CUnboundedLine>(origin, direction);
    ASSERT_EQ(bounded->setInterval(-3.0 / speed, (away + 5.0) / speed), kGeoOk);
    straights.push_back(std::move(bounded));
    for (const auto& straight : straights) {
      SCOPED_TRACE("case " + std::to_string(k) + ", type " + std::to_string(straight->typeCode()));
      const std::vector<Crossing> reference = straightCrossings(*curve, *straight, 100.0);
      for (bool swap : {false, true}) {
        CRealArray onCurve;
        CRealArray onStraight;
        curvetest::expectAnswersMeet(*curve, *straight, swap, kTolerance, onCurve, onStraight);
        for (const Crossing& x : reference) {
          ++checked;
          bool found = false;
          for (int32_t i = 0; i < onCurve.count() && !found; ++i) {
            found = std::fabs(onCurve[i] - x.onCurve) < 1e-7 &&
                    std::fabs(onStraight[i] - x.onOther) < 1e-7 * std::max(1.0, std::fabs(x.onOther));
          }
          if (!found && ++missed <= 3) {
            ADD_FAILURE() << "crossing at " << x.onCurve << ", " << x.onOther << " missed"
                          << (swap ? " (swapped)" : "");
          }
        }
      }
    }
  }
  EXPECT_EQ(missed, 0);
  EXPECT_GT(checked, 250);
}

// A ray from a point of the curve (at a knot on every other case) finds that point once, at its origin,
// whether it leaves the curve across it or along its tangent; the tangent line touching there gives it
// once; a ray ending short of the curve's box and one turned away from the curve find nothing.
TEST(LineArcNURBS, RaysFromTheCurveTouchesAndMisses) {
  std::mt19937_64 rng(615);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  int cases = 0;
  for (int k = 0; k < 24; ++k) {
    const auto curve = wavyCubic(rng);
    const double t = k % 2 == 0 ? 0.25 * (1 + k % 3) : 0.1 + 0.8 * unit(rng);
    C3Point d[3];
    ASSERT_EQ(curve->evaluateDerivatives(t, 2, d), kGeoOk);
    if (std::fabs(cross2(d[1], d[2])) < 0.05 * std::pow(d[1].length(), 3)) continue;
    ++cases;
    const C3Point tangent = d[1] / d[1].length();
    const C3Point normal(-tangent.y, tangent.x, 0.0);
    // The side the curve bends away from: a ray that way along the normal leaves it for good.
    const double bend = cross2(d[1], d[2]) > 0.0 ? -1.0 : 1.0;
    const C3Point across = tangent * std::cos(0.7) + normal * std::sin(0.7);
    SCOPED_TRACE("case " + std::to_string(k) + " at " + std::to_string(t));
    struct Case {
      std::unique_ptr<CCurve> straight;
      double param;  // on the straight curve at the point (NaN: a touch, known only to about its tolerance's root)
    };
    std::vector<Case> table;
    table.push_back({std::make_unique<CRay>(d[0], across * 2.0), 0.0});
    table.push_back({std::make_unique<CRay>(d[0], tangent), std::nan("")});
    table.push_back({std::make_unique<CRay>(d[0] - across * 5.0, across * 0.5), 10.0});
    table.push_back({std::make_unique<CUnboundedLine>(d[0] - tangent * 3.0, tangent * 3.0), std::nan("")});
    for (const Case& c : table) {
      for (bool swap : {false, true}) {
        CRealArray onCurve;
        CRealArray onStraight;
        curvetest::expectAnswersMeet(*curve, *c.straight, swap, kTolerance, onCurve, onStraight);
        ASSERT_EQ(answersNear(onCurve, t, 1e-4), 1) << "type " << c.straight->typeCode() << (swap ? " swapped" : "");
        for (int32_t i = 0; i < onCurve.count(); ++i) {
          if (std::fabs(onCurve[i] - t) < 1e-4 && !std::isnan(c.param)) {
            EXPECT_NEAR(onStraight[i], c.param, 1e-7);
          }
        }
      }
    }
    // Along the normal away from the bend, from just off the curve: nothing; the same ray clipped short
    // of everything (an unbounded line over a finite interval, far off): nothing.
    const CRay away(d[0] + normal * (bend * 1e-3), normal * bend);
    CUnboundedLine shortOf(d[0] + normal * (bend * 100.0), normal * bend);
    ASSERT_EQ(shortOf.setInterval(0.0, 50.0), kGeoOk);
    for (const CCurve* straight : {static_cast<const CCurve*>(&away), static_cast<const CCurve*>(&shortOf)}) {
      CRealArray onCurve;
      CRealArray onStraight;
      ASSERT_EQ(intersectCurves(*curve, *straight, &onCurve, &onStraight, kTolerance), kGeoOk);
      EXPECT_EQ(answersNear(onCurve, t, 1e-2), 0) << "type " << straight->typeCode();
    }
  }
  EXPECT_GT(cases, 10);
}
