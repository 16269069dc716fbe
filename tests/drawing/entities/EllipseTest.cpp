// Ellipse: axes and ratio, the reversed (-Z) angles, queries against the parametric form sampled
// here, offsets, mirroring, snaps, the record, and intersections against the implicit equation (lines in
// closed form, other curves by dense sampling with bisection).
#include "drawing/complex/KcDbPolyline.h"
#include "drawing/database/KcDbDwgFiler.h"
#include "drawing/entities/KcDbArc.h"
#include "drawing/entities/KcDbCircle.h"
#include "drawing/entities/KcDbEllipse.h"
#include "drawing/entities/KcDbFastIntersect.h"
#include "drawing/entities/KcDbLine.h"
#include "drawing/startup/ArxBuiltInClasses.h"

#include "base/KvConstants.h"
#include "geometry/KcGePlane.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace {

using KvConst::kPi;

class EllipseTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ArxBuiltInClasses::registerAll(); }
};

TEST_F(EllipseTest, AxesRatioAndSetters) {
  const KcDbEllipse def;
  EXPECT_EQ(def.radiusRatio(), 1.0);
  EXPECT_EQ(def.startAngle(), 0.0);
  EXPECT_NEAR(def.endAngle(), 2 * kPi, 1e-15);

  KcDbEllipse e(KcGePoint3d(0, 0, 0), KcGeVector3d::kZAxis, KcGeVector3d(0, 2, 0), 0.5);
  EXPECT_NEAR(e.rotation(), kPi / 2, 1e-12);
  EXPECT_NEAR(e.majorRadius(), 2.0, 1e-12);
  EXPECT_NEAR(e.minorRadius(), 1.0, 1e-12);
  EXPECT_TRUE(e.minorAxis().isEqualTo(KcGeVector3d(-1, 0, 0)));
  ASSERT_EQ(e.setMinorAxis(KcGeVector3d(0, 3, 0)), Kcad::eOk);
  EXPECT_NEAR(e.minorRadius(), 3.0, 1e-12);
  EXPECT_NEAR(e.rotation(), 0.0, 1e-12);
  ASSERT_EQ(e.setMajorAxis(KcGeVector3d(4, 0, 0)), Kcad::eOk);
  EXPECT_NEAR(e.radiusRatio(), 0.75, 1e-12);
}

TEST_F(EllipseTest, QueriesFollowTheParametricForm) {
  // Major radius 3 along 30 degrees, minor 1.5.
  const double rot = kPi / 6;
  const KcDbEllipse e(KcGePoint3d(1, 2, 0), KcGeVector3d::kZAxis, KcGeVector3d(3 * std::cos(rot), 3 * std::sin(rot), 0),
                      0.5);
  double t0 = 0, t1 = 0;
  ASSERT_EQ(e.getStartParam(t0), Kcad::eOk);
  ASSERT_EQ(e.getEndParam(t1), Kcad::eOk);
  EXPECT_NEAR(t1 - t0, 2 * kPi, 1e-9);
  // Perimeter by dense sampling of the parametric form.
  double perimeter = 0;
  const int n = 200000;
  for (int i = 0; i < n; ++i) {
    const double a = 2 * kPi * i / n, b = 2 * kPi * (i + 1) / n;
    perimeter += std::hypot(3 * (std::cos(b) - std::cos(a)), 1.5 * (std::sin(b) - std::sin(a)));
  }
  double len = 0;
  ASSERT_EQ(e.getDistAtParam(t1, len), Kcad::eOk);
  EXPECT_NEAR(len, perimeter, 1e-6);
  for (int i = 0; i < 12; ++i) {
    const double t = 2 * kPi * i / 12;
    KcGePoint3d p;
    ASSERT_EQ(e.getPointAtParam(t, p), Kcad::eOk);
    const double lx = 3 * std::cos(t), ly = 1.5 * std::sin(t);
    EXPECT_NEAR(p.x, 1 + lx * std::cos(rot) - ly * std::sin(rot), 1e-9);
    EXPECT_NEAR(p.y, 2 + lx * std::sin(rot) + ly * std::cos(rot), 1e-9);
    KcGePoint3d closest;
    ASSERT_EQ(e.getClosestPointTo(p, closest), Kcad::eOk);
    EXPECT_NEAR(closest.x, p.x, 1e-7);
    EXPECT_NEAR(closest.y, p.y, 1e-7);
  }
  KcDbExtents extents;
  ASSERT_EQ(e.getGeomExtents(extents), Kcad::eOk);
  // Half-widths of a rotated ellipse: sqrt(a^2 cos^2 + b^2 sin^2) and sqrt(a^2 sin^2 + b^2 cos^2).
  const double hx = std::sqrt(9 * 0.75 + 2.25 * 0.25), hy = std::sqrt(9 * 0.25 + 2.25 * 0.75);
  EXPECT_NEAR(extents.minPoint().x, 1 - hx, 1e-6);
  EXPECT_NEAR(extents.maxPoint().y, 2 + hy, 1e-6);
}

TEST_F(EllipseTest, OffsetsMirrorsSnapsAndRecord) {
  const KcDbEllipse unit;
  struct Case {
    double dist;
    KcGePoint3d side;
    Kcad::ErrorStatus status;
    double radius;
  };
  const Case cases[] = {{1.0, KcGePoint3d(3, 0, 0), Kcad::eOk, 2.0},
                        {0.5, KcGePoint3d(0.2, 0, 0), Kcad::eOk, 0.5},
                        {1.0, KcGePoint3d(0.2, 0, 0), Kcad::eCannotOffset, 0}};
  for (const Case& c : cases) {
    KcArray<void*> curves;
    EXPECT_EQ(unit.getOffsetCurvesEx(c.dist, curves, c.side), c.status);
    if (c.status == Kcad::eOk) {
      ASSERT_EQ(curves.length(), 1);
      std::unique_ptr<KcDbEllipse> off(static_cast<KcDbEllipse*>(static_cast<KcDbCurve*>(curves[0])));
      EXPECT_NEAR(off->majorRadius(), c.radius, 1e-12);
      EXPECT_NEAR(off->minorRadius(), c.radius, 1e-12);
    } else {
      EXPECT_EQ(curves.length(), 0);
    }
  }
  KcDbEllipse full(KcGePoint3d(0, 0, 0), KcGeVector3d::kZAxis, KcGeVector3d(2, 0, 0), 0.5);
  ASSERT_EQ(full.Mirror(KcGePoint3d(0, 0, 0), KcGePoint3d(1, 0, 0)), Kcad::eOk);
  EXPECT_EQ(full.startAngle(), 0.0);
  EXPECT_NEAR(full.endAngle(), 2 * kPi, 1e-15);
  KcDbEllipse quarter(KcGePoint3d(0, 0, 0), KcGeVector3d::kZAxis, KcGeVector3d(2, 0, 0), 0.5, 0.0, kPi / 2);
  EXPECT_EQ(quarter.Mirror(KcGePoint3d(1, 1, 0), KcGePoint3d(1, 1, 0)), Kcad::eInvalidInput);
  ASSERT_EQ(quarter.Mirror(KcGePoint3d(0, 0, 0), KcGePoint3d(1, 0, 0)), Kcad::eOk);
  EXPECT_NEAR(quarter.startAngle(), 3 * kPi / 2, 1e-12);
  EXPECT_NEAR(quarter.endAngle(), 2 * kPi, 1e-12);

  const KcDbEllipse arc(KcGePoint3d(0, 0, 0), KcGeVector3d::kZAxis, KcGeVector3d(2, 0, 0), 0.5, 0.0, kPi / 2);
  KcArray<KcGePoint3d> points;
  KcArray<int> ids;
  ASSERT_EQ(arc.getOsnapPoints(KcDb::kOsModeEnd, 0, KcGePoint3d(), KcGePoint3d(), KcGeMatrix3d(), points, ids),
            Kcad::eOk);
  ASSERT_EQ(points.length(), 2);
  EXPECT_NEAR(points[0].x, 2.0, 1e-9);
  EXPECT_NEAR(points[1].y, 1.0, 1e-9);

  KcDbDwgFiler filer(KcDb::kFileFiler, KcDb::kKvEntityVersionCurrent);
  ASSERT_EQ(quarter.dwgOut(&filer), Kcad::eOk);
  filer.seek(0, 0);
  KcDbEllipse copy;
  ASSERT_EQ(copy.dwgIn(&filer), Kcad::eOk);
  EXPECT_EQ(copy.startAngle(), quarter.startAngle());
  EXPECT_EQ(copy.endAngle(), quarter.endAngle());
  EXPECT_EQ(copy.majorRadius(), 2.0);
  EXPECT_EQ(copy.minorRadius(), 1.0);
}

TEST_F(EllipseTest, SplitsIntoArcsThatMeetAtTheSplitPoints) {
  const KcDbEllipse e(KcGePoint3d(1, 1, 0), KcGeVector3d::kZAxis, KcGeVector3d(0, 3, 0), 0.5);
  KcGePoint3d a, b;
  ASSERT_EQ(e.getPointAtParam(1.0, a), Kcad::eOk);
  ASSERT_EQ(e.getPointAtParam(4.0, b), Kcad::eOk);
  KcArray<KcGePoint3d> at;
  at.append(b);
  at.append(a);
  KcArray<void*> curves;
  ASSERT_EQ(e.getSplitCurves(at, curves), Kcad::eOk);
  ASSERT_EQ(curves.length(), 3);
  std::vector<std::unique_ptr<KcDbEllipse>> pieces;
  for (int i = 0; i < 3; ++i) pieces.emplace_back(static_cast<KcDbEllipse*>(static_cast<KcDbCurve*>(curves[i])));
  const KcGePoint3d joints[] = {a, b};
  double total = 0;
  for (int i = 0; i < 3; ++i) {
    KcGePoint3d s, f;
    ASSERT_EQ(pieces[i]->getStartPoint(s), Kcad::eOk);
    ASSERT_EQ(pieces[i]->getEndPoint(f), Kcad::eOk);
    if (i > 0) {
      EXPECT_TRUE(s.isEqualTo(joints[i - 1], KcGeTol(1e-9))) << i;
    }
    if (i < 2) {
      EXPECT_TRUE(f.isEqualTo(joints[i], KcGeTol(1e-9))) << i;
    }
    double t1 = 0, len = 0;
    ASSERT_EQ(pieces[i]->getEndParam(t1), Kcad::eOk);
    ASSERT_EQ(pieces[i]->getDistAtParam(t1, len), Kcad::eOk);
    total += len;
  }
  double t1 = 0, whole = 0;
  ASSERT_EQ(e.getEndParam(t1), Kcad::eOk);
  ASSERT_EQ(e.getDistAtParam(t1, whole), Kcad::eOk);
  EXPECT_NEAR(total, whole, 1e-7);  // the pieces cover the ellipse once
}

// The independent side of the intersection tests: an elliptical arc by its implicit equation and its
// polar angle range, lines met in closed form, other curves by sign changes of their equation along the
// ellipse's parametric form, each bisected.
struct P2 {
  double x, y;
};

double wrapAngle(double a) {
  a = std::fmod(a, 2 * kPi);
  return a < 0 ? a + 2 * kPi : a;
}

//! Counter-clockwise from `from` to `to` holds `a` (a full turn when they coincide modulo 2 pi).
bool angleWithin(double a, double from, double to) {
  const double span = to - from >= 2 * kPi - 1e-12 ? 2 * kPi : wrapAngle(to - from);
  return wrapAngle(a - from) <= span || span == 2 * kPi;
}

struct Ell {
  P2 c;
  double rot, a, b, from = 0, to = 2 * kPi;  // polar angles from the major axis
  P2 local(P2 p) const {
    const double dx = p.x - c.x, dy = p.y - c.y;
    return {dx * std::cos(rot) + dy * std::sin(rot), -dx * std::sin(rot) + dy * std::cos(rot)};
  }
  double implicit(P2 p) const {
    const P2 q = local(p);
    return q.x * q.x / (a * a) + q.y * q.y / (b * b) - 1;
  }
  bool onArc(P2 p) const {
    const P2 q = local(p);
    return angleWithin(std::atan2(q.y, q.x), from, to);
  }
  P2 at(double t) const {
    const double lx = a * std::cos(t), ly = b * std::sin(t);
    return {c.x + lx * std::cos(rot) - ly * std::sin(rot), c.y + lx * std::sin(rot) + ly * std::cos(rot)};
  }
  KcDbEllipse entity() const {
    return KcDbEllipse(KcGePoint3d(c.x, c.y, 0), KcGeVector3d::kZAxis,
                       KcGeVector3d(a * std::cos(rot), a * std::sin(rot), 0), b / a, from, to);
  }
};

//! The crossings of the line through s and e with the whole ellipse, solved in closed form, with their
//! line parameters (0 at s, 1 at e).
std::vector<std::pair<double, P2>> lineCrossings(const Ell& el, P2 s, P2 e) {
  const P2 q0 = el.local(s), q1 = el.local(e);
  const double dx = q1.x - q0.x, dy = q1.y - q0.y;
  const double A = dx * dx / (el.a * el.a) + dy * dy / (el.b * el.b);
  const double B = 2 * (q0.x * dx / (el.a * el.a) + q0.y * dy / (el.b * el.b));
  const double C = q0.x * q0.x / (el.a * el.a) + q0.y * q0.y / (el.b * el.b) - 1;
  const double disc = B * B - 4 * A * C;
  std::vector<std::pair<double, P2>> out;
  if (A == 0 || disc <= 0) return out;
  for (const double t : {(-B - std::sqrt(disc)) / (2 * A), (-B + std::sqrt(disc)) / (2 * A)}) {
    out.push_back({t, P2{s.x + (e.x - s.x) * t, s.y + (e.y - s.y) * t}});
  }
  return out;
}

//! The points of the whole ellipse where `f` changes sign, bisected on its parametric form.
std::vector<P2> signChanges(const Ell& el, const std::function<double(P2)>& f) {
  std::vector<P2> out;
  const int steps = 4000;
  for (int i = 0; i < steps; ++i) {
    double lo = 2 * kPi * i / steps, hi = 2 * kPi * (i + 1) / steps;
    if (f(el.at(lo)) * f(el.at(hi)) > 0 || f(el.at(hi)) == 0) continue;
    for (int k = 0; k < 60; ++k) {
      const double m = (lo + hi) / 2;
      (f(el.at(lo)) * f(el.at(m)) <= 0 ? hi : lo) = m;
    }
    out.push_back(el.at(lo));
  }
  return out;
}

//! What the other operand is, for the independent computation.
struct Other {
  const KcDbEntity* entity = nullptr;
  std::vector<P2> vertices;  // a segment's ends or a polyline's vertices
  P2 centre{0, 0};           // a circle or arc
  double radius = 0, from = 0, to = 2 * kPi;
  const Ell* ellipse = nullptr;
};

Other straight(const KcDbEntity* entity, std::vector<P2> vertices) {
  Other o;
  o.entity = entity;
  o.vertices = std::move(vertices);
  return o;
}

Other circular(const KcDbEntity* entity, P2 centre, double radius, double from = 0, double to = 2 * kPi) {
  Other o;
  o.entity = entity;
  o.centre = centre;
  o.radius = radius;
  o.from = from;
  o.to = to;
  return o;
}

Other elliptic(const KcDbEntity* entity, const Ell* ellipse) {
  Other o;
  o.entity = entity;
  o.ellipse = ellipse;
  return o;
}

//! The expected crossings of the elliptical arc (its whole ellipse when extended) with the other.
std::vector<P2> expectedCrossings(const Ell& el, bool ownExtended, const Other& o, bool otherExtended) {
  std::vector<P2> found;
  if (!o.vertices.empty()) {
    for (std::size_t i = 0; i + 1 < o.vertices.size(); ++i) {
      for (const auto& [t, p] : lineCrossings(el, o.vertices[i], o.vertices[i + 1])) {
        if (otherExtended || (t >= 0 && t <= 1)) found.push_back(p);
      }
    }
  } else if (o.ellipse) {
    for (const P2& p : signChanges(el, [&](P2 q) { return o.ellipse->implicit(q); })) {
      if (otherExtended || o.ellipse->onArc(p)) found.push_back(p);
    }
  } else {
    for (const P2& p :
         signChanges(el, [&](P2 q) { return std::hypot(q.x - o.centre.x, q.y - o.centre.y) - o.radius; })) {
      if (otherExtended || angleWithin(std::atan2(p.y - o.centre.y, p.x - o.centre.x), o.from, o.to))
        found.push_back(p);
    }
  }
  std::vector<P2> kept;
  for (const P2& p : found) {
    if (ownExtended || el.onArc(p)) kept.push_back(p);
  }
  return kept;
}

//! The largest distance from an expected point to its nearest found point; infinite when the counts differ.
double worstMatch(const KcArray<KcGePoint3d>& found, const std::vector<P2>& expected) {
  if (found.length() != static_cast<int>(expected.size())) return HUGE_VAL;
  double worst = 0;
  for (const P2& p : expected) {
    double nearest = HUGE_VAL;
    for (int i = 0; i < found.length(); ++i)
      nearest = std::min(nearest, std::hypot(found[i].x - p.x, found[i].y - p.y));
    worst = std::max(worst, nearest);
  }
  return worst;
}

KcGePoint3d at3(P2 p) { return KcGePoint3d(p.x, p.y, 0); }

//! An ellipse is met through its polyline sampled at this precision: crossings lie within it.
constexpr double kSampling = 0.05;

// A rotated ellipse and its lower elliptical arc against lines, a circle, an arc, a polyline and other
// ellipses (one rotated across it, one inside it), every extend mode the other's kind allows, both
// operand orders; each against the independent computation above.
TEST_F(EllipseTest, IntersectionsFollowTheImplicitEquation) {
  const Ell whole{{1, 2}, kPi / 6, 3, 1.5};
  Ell lower = whole;
  lower.from = 200 * kPi / 180;
  lower.to = 340 * kPi / 180;
  const KcDbEllipse wholeEntity = whole.entity(), lowerEntity = lower.entity();
  const auto world = [&](double lx, double ly) {
    return P2{whole.c.x + lx * std::cos(whole.rot) - ly * std::sin(whole.rot),
              whole.c.y + lx * std::sin(whole.rot) + ly * std::cos(whole.rot)};
  };

  // A segment across the centre, a short one inside (it meets only when extended), one across the upper
  // half only (the lower arc meets it only as its whole ellipse) and one far away.
  const std::vector<P2> across = {world(-5, -0.5), world(5, 0.8)};
  const std::vector<P2> inside = {world(-0.5, -0.3), world(0.6, 0.2)};
  const std::vector<P2> upper = {world(-4, 1), world(4, 1)};
  const std::vector<P2> distant = {{40, 40}, {45, 41}};
  KcDbLine acrossLine(at3(across[0]), at3(across[1])), insideLine(at3(inside[0]), at3(inside[1]));
  KcDbLine upperLine(at3(upper[0]), at3(upper[1])), distantLine(at3(distant[0]), at3(distant[1]));
  KcDbCircle circle(at3(whole.c), KcGeVector3d::kZAxis, 2.0);
  const P2 vertex = world(3, 0);
  KcDbArc arc(at3(vertex), 1.0, kPi / 2, 3 * kPi / 2);
  const std::vector<P2> zigzag = {world(-4, -2), world(-1, 2), world(1, -2), world(4, 2)};
  KcDbPolyline pline;
  for (unsigned int i = 0; i < zigzag.size(); ++i) pline.addVertexAt(i, KcGePoint2d(zigzag[i].x, zigzag[i].y));
  Ell tilted{{1.5, 2.5}, 100 * kPi / 180, 2.5, 1.0};
  Ell tiltedArc = tilted;
  tiltedArc.from = 0.2;
  tiltedArc.to = 2.0;
  const Ell within{{1.2, 2.1}, 0.3, 1.0, 0.5};
  const KcDbEllipse tiltedEntity = tilted.entity(), tiltedArcEntity = tiltedArc.entity(),
                    withinEntity = within.entity();

  struct Case {
    const char* what;
    Other other;
    bool extensible;  // the other's extension is checked (not a polyline's)
  };
  const std::vector<Case> cases = {
      {"segment across", straight(&acrossLine, across), true},
      {"segment inside", straight(&insideLine, inside), true},
      {"segment over the upper half", straight(&upperLine, upper), true},
      {"distant segment", straight(&distantLine, distant), true},
      {"circle", circular(&circle, whole.c, 2.0), true},
      {"arc at the major vertex", circular(&arc, vertex, 1.0, kPi / 2, 3 * kPi / 2), true},
      {"polyline", straight(&pline, zigzag), false},
      {"tilted ellipse", elliptic(&tiltedEntity, &tilted), true},
      {"tilted elliptical arc", elliptic(&tiltedArcEntity, &tiltedArc), true},
      {"ellipse inside", elliptic(&withinEntity, &within), true},
  };
  // The fixture shows what it should: the upper segment misses the lower arc but not its whole ellipse,
  // the inside segment meets only when extended, the tilted arc misses some crossings of its ellipse.
  const Other upperOther = straight(&upperLine, upper), insideOther = straight(&insideLine, inside);
  const Other tiltedOther = elliptic(&tiltedArcEntity, &tiltedArc);
  ASSERT_TRUE(expectedCrossings(lower, false, upperOther, false).empty());
  ASSERT_EQ(expectedCrossings(lower, true, upperOther, false).size(), 2u);
  ASSERT_TRUE(expectedCrossings(whole, false, insideOther, false).empty());
  ASSERT_EQ(expectedCrossings(whole, false, insideOther, true).size(), 2u);
  ASSERT_LT(expectedCrossings(whole, false, tiltedOther, false).size(),
            expectedCrossings(whole, false, tiltedOther, true).size());

  int met = 0;
  for (const KcDbEllipse* own : {&wholeEntity, &lowerEntity}) {
    const Ell& el = own == &wholeEntity ? whole : lower;
    for (const Case& c : cases) {
      for (const KcDb::Intersect mode :
           {KcDb::kOnBothOperands, KcDb::kExtendThis, KcDb::kExtendArg, KcDb::kExtendBoth}) {
        const bool ownExtended = mode == KcDb::kExtendThis || mode == KcDb::kExtendBoth;
        const bool otherExtended = mode == KcDb::kExtendArg || mode == KcDb::kExtendBoth;
        if (otherExtended && !c.extensible) continue;
        SCOPED_TRACE(::testing::Message()
                     << (own == &wholeEntity ? "ellipse" : "arc") << " / " << c.what << " / mode " << mode);
        const std::vector<P2> expected = expectedCrossings(el, ownExtended, c.other, otherExtended);
        KcArray<KcGePoint3d> found, swapped;
        const Kcad::ErrorStatus status = own->intersectWith(c.other.entity, mode, found);
        EXPECT_EQ(status == Kcad::eOk, !expected.empty());
        EXPECT_LT(worstMatch(found, expected), kSampling);
        c.other.entity->intersectWith(own, static_cast<KcDb::Intersect>(Kv::ReverseIntersectType(mode)), swapped);
        EXPECT_LT(worstMatch(swapped, expected), kSampling);
        met += expected.empty() ? 0 : 1;
      }
    }
  }
  EXPECT_GT(met, 20);
  // Not with itself; a plane is ignored.
  KcArray<KcGePoint3d> none, withPlane;
  EXPECT_EQ(wholeEntity.intersectWith(&wholeEntity, KcDb::kOnBothOperands, none), Kcad::eInvalidInput);
  EXPECT_EQ(none.length(), 0);
  ASSERT_EQ(lowerEntity.intersectWith(&upperLine, KcDb::kExtendThis, KcGePlane(), withPlane), Kcad::eOk);
  EXPECT_LT(worstMatch(withPlane, expectedCrossings(lower, true, upperOther, false)), kSampling);
}

}  // namespace
