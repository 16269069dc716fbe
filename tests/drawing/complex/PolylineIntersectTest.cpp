// Polyline intersections through the fast entity intersection: a table by the other entity's type,
// the intersect type and the extend bits; a polyline with itself; degenerate arcs; and the status,
// which reports what this call found.
#include "drawing/complex/KcDbPolyline.h"
#include "drawing/complex/KcDbPolylineImp.h"
#include "drawing/entities/KcDbArc.h"
#include "drawing/entities/KcDbCircle.h"
#include "drawing/entities/KcDbFastIntersect.h"
#include "drawing/entities/KcDbLine.h"
#include "drawing/runtime/KvSwitchGuards.h"
#include "drawing/startup/ArxBuiltInClasses.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <utility>
#include <vector>

namespace {

class PolylineIntersectTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ArxBuiltInClasses::registerAll(); }
};

struct Vx {
  double x, y, bulge;
};

std::unique_ptr<KcDbPolyline> pline(const std::vector<Vx>& vs, bool closed = false) {
  auto p = std::make_unique<KcDbPolyline>();
  for (const Vx& v : vs) {
    p->addVertexAt(KcGePoint2d(v.x, v.y), v.bulge);
  }
  p->setClosed(closed);
  return p;
}

//! The points found, sorted by x then y, and whether they all match the expected ones.
::testing::AssertionResult samePoints(KcArray<KcGePoint3d> got, std::vector<KcGePoint2d> want) {
  std::vector<KcGePoint2d> g;
  for (int i = 0; i < got.length(); ++i) {
    g.emplace_back(got[i].x, got[i].y);
  }
  const auto less = [](const KcGePoint2d& a, const KcGePoint2d& b) {
    return a.x < b.x - 1e-7 || (std::fabs(a.x - b.x) <= 1e-7 && a.y < b.y);
  };
  std::sort(g.begin(), g.end(), less);
  std::sort(want.begin(), want.end(), less);
  auto text = [](const std::vector<KcGePoint2d>& v) {
    std::string s;
    for (const auto& p : v) {
      s += "(" + std::to_string(p.x) + "," + std::to_string(p.y) + ") ";
    }
    return s;
  };
  if (g.size() != want.size()) {
    return ::testing::AssertionFailure() << "got " << text(g) << "want " << text(want);
  }
  for (size_t i = 0; i < g.size(); ++i) {
    if (g[i].distanceTo(want[i]) > 1e-6) {
      return ::testing::AssertionFailure() << "got " << text(g) << "want " << text(want);
    }
  }
  return ::testing::AssertionSuccess();
}

TEST_F(PolylineIntersectTest, TableByEntityTypeModeAndExtendBits) {
  const double r3 = std::sqrt(3.0);
  // An open polyline along the x axis whose last segment stops short of things to its right.
  auto open = pline({{0, 0, 0}, {5, 0, 0}, {8, 0, 0}});
  auto openTurn = pline({{0, 0, 0}, {5, 0, 0}, {8, 0, 0}, {8, -5, 0}});  // (5,0)-(8,0) is a middle segment
  auto square = pline({{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {0, 4, 0}}, true);
  auto crossing = pline({{4, -3, 0}, {4, 3, 0}});
  auto vertical = pline({{4, -5, 0}, {4, -1, 0}});
  auto upperArc = pline({{7, 0, 1}, {3, 0, 0}});                         // one arc segment over (5, 2)
  auto middleArc = pline({{9, 0, 0}, {7, 0, 1}, {3, 0, 0}, {1, 0, 0}});  // the same arc between lines
  KcDbCircle circle(KcGePoint3d(12, 0, 0), KcGeVector3d::kZAxis, 1.0);
  KcDbArc arcEntity(KcGePoint3d(5, 0, 0), 2.0, 0.0, 3.141592653589793);
  KcDbLine lineEntity(KcGePoint3d(10, -1, 0), KcGePoint3d(10, 1, 0));
  KcDbLine shortLine(KcGePoint3d(2, 1, 0), KcGePoint3d(2, 3, 0));

  struct Case {
    const char* name;
    const KcDbEntity* a;
    const KcDbEntity* b;
    int type;
    int bits;
    std::vector<KcGePoint2d> want;
  };
  const Case cases[] = {
      {"polylines crossing", open.get(), crossing.get(), 0, 0, {{4, 0}}},
      {"circle beyond the end, end may extend", open.get(), &circle, 1, 2, {{11, 0}, {13, 0}}},
      {"circle beyond the end, only the start", open.get(), &circle, 1, 1, {}},
      {"circle beyond a middle segment", openTurn.get(), &circle, 1, 15, {}},
      {"line beyond the end", open.get(), &lineEntity, 1, 2, {{10, 0}}},
      {"line beyond the end, not extended", open.get(), &lineEntity, 0, 15, {}},
      {"line before the start", open.get(), &lineEntity, 1, 1, {}},
      {"line extended to meet the polyline", square.get(), &shortLine, 2, 8, {{2, 4}}},
      {"line extended before its start", square.get(), &shortLine, 2, 4, {{2, 0}}},
      {"line not allowed to extend", square.get(), &shortLine, 2, 3, {}},
      {"arc entity, not extended", vertical.get(), &arcEntity, 0, 0, {}},
      {"arc entity extended to its circle", vertical.get(), &arcEntity, 2, 0, {{4, -r3}}},
      {"arc segment first and last, extended", vertical.get(), upperArc.get(), 2, 15, {{4, -r3}}},
      {"arc segment in the middle, extended", vertical.get(), middleArc.get(), 2, 15, {}},
      {"closed polyline is never extended", square.get(), &circle, 1, 15, {}},
      {"line entity first, swapped operands", &lineEntity, open.get(), 2, 8, {{10, 0}}},
      {"circle first, swapped operands", &circle, open.get(), 2, 8, {{11, 0}, {13, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KcArray<KcGePoint3d> points;
    const Kcad::ErrorStatus status = kcdbFastIntersectWith(c.a, c.b, c.type, points, 0, 0, c.bits);
    EXPECT_TRUE(samePoints(points, c.want));
    EXPECT_EQ(status, c.want.empty() ? Kcad::eInvalidInput : Kcad::eOk);
  }
}

TEST_F(PolylineIntersectTest, ArcSegmentsAgainstLinesAndCircles) {
  // The upper half circle of radius 2 round (5, 0) as an arc segment, either way round.
  for (double sign : {1.0, -1.0}) {
    SCOPED_TRACE(sign);
    auto arc = sign > 0 ? pline({{7, 0, 1}, {3, 0, 0}}) : pline({{3, 0, -1}, {7, 0, 0}});
    KcDbLine across(KcGePoint3d(0, 1, 0), KcGePoint3d(10, 1, 0));
    KcArray<KcGePoint3d> points;
    EXPECT_EQ(kcdbFastIntersectWith(arc.get(), &across, 0, points, 0, 0, 0), Kcad::eOk);
    EXPECT_TRUE(samePoints(points, {{5 - std::sqrt(3.0), 1}, {5 + std::sqrt(3.0), 1}}));
    KcDbLine below(KcGePoint3d(0, -1, 0), KcGePoint3d(10, -1, 0));
    points.removeAll();
    EXPECT_EQ(kcdbFastIntersectWith(arc.get(), &below, 0, points, 0, 0, 0), Kcad::eInvalidInput);
    KcDbCircle circle(KcGePoint3d(5, 2, 0), KcGeVector3d::kZAxis, 1.0);
    points.removeAll();
    EXPECT_EQ(kcdbFastIntersectWith(arc.get(), &circle, 0, points, 0, 0, 0), Kcad::eOk);
    EXPECT_EQ(points.length(), 2);
    for (int i = 0; i < points.length(); ++i) {
      EXPECT_NEAR(points[i].distanceTo(KcGePoint3d(5, 0, 0)), 2.0, 1e-9);
      EXPECT_NEAR(points[i].distanceTo(KcGePoint3d(5, 2, 0)), 1.0, 1e-9);
    }
  }
  // A flat arc either way round crosses a line once, on the arc.
  for (double bulge : {0.005, -0.005}) {
    auto flat = pline({{0, 0, bulge}, {10, 0, 0}});
    KcDbLine across(KcGePoint3d(3, -1, 0), KcGePoint3d(3, 1, 0));
    KcArray<KcGePoint3d> points;
    EXPECT_EQ(kcdbFastIntersectWith(flat.get(), &across, 0, points, 0, 0, 0), Kcad::eOk);
    ASSERT_EQ(points.length(), 1);
    KcGePoint3d on;
    flat->getClosestPointTo(points[0], on);
    EXPECT_LT(on.distanceTo(points[0]), 1e-9);
  }
  // A degenerate arc segment (coincident ends) gives nothing.
  auto degenerate = pline({{1, 1, 0.5}, {1, 1, 0}});
  KcDbCircle round(KcGePoint3d(1, 1, 0), KcGeVector3d::kZAxis, 0.5);
  KcArray<KcGePoint3d> none;
  EXPECT_EQ(kcdbFastIntersectWith(degenerate.get(), &round, 3, none, 0, 0, 15), Kcad::eInvalidInput);
  EXPECT_TRUE(none.isEmpty());
}

TEST_F(PolylineIntersectTest, SelfIntersectionSkipsSharedVerticesButFindsCrossings) {
  auto zigzag = pline({{0, 0, 0}, {4, 0, 0}, {4, 4, 0}});
  KcArray<KcGePoint3d> points;
  EXPECT_EQ(kcdbFastIntersectWith(zigzag.get(), zigzag.get(), 0, points, 0, 0, 0), Kcad::eInvalidInput);
  EXPECT_TRUE(points.isEmpty());
  auto bow = pline({{0, 0, 0}, {4, 4, 0}, {4, 0, 0}, {0, 4, 0}});
  EXPECT_EQ(kcdbFastIntersectWith(bow.get(), bow.get(), 0, points, 0, 0, 0), Kcad::eOk);
  ASSERT_FALSE(points.isEmpty());
  for (int i = 0; i < points.length(); ++i) {
    EXPECT_LT(points[i].distanceTo(KcGePoint3d(2, 2, 0)), 1e-9);  // each crossing is found from both sides
  }
}

TEST_F(PolylineIntersectTest, StatusReportsOnlyWhatThisCallFound) {
  auto open = pline({{0, 0, 0}, {5, 0, 0}});
  KcDbCircle distant(KcGePoint3d(50, 50, 0), KcGeVector3d::kZAxis, 1.0);
  auto farPline = pline({{50, 50, 0}, {60, 50, 0}});
  KcArray<KcGePoint3d> points;
  points.append(KcGePoint3d(1, 2, 3));
  EXPECT_EQ(kcdbFastIntersectWith(open.get(), &distant, 0, points, 0, 0, 0), Kcad::eInvalidInput);
  EXPECT_EQ(kcdbFastIntersectWith(open.get(), farPline.get(), 0, points, 0, 0, 0), Kcad::eInvalidInput);
  EXPECT_EQ(points.length(), 1);  // what the caller held stays
}

//! A random polyline of `n` vertices in a 10 x 10 square; on a half-unit grid when `snapped`, so that
//! vertices, touching ends and overlapping segments repeat; about a third of the segments arcs.
std::unique_ptr<KcDbPolyline> randomPolyline(std::mt19937& random, int n, bool snapped) {
  std::uniform_real_distribution<double> coordinate(0.0, 10.0), bulge(-1.5, 1.5), chance(0.0, 1.0);
  auto p = std::make_unique<KcDbPolyline>();
  for (int i = 0; i < n; ++i) {
    double x = coordinate(random), y = coordinate(random);
    if (snapped) {
      x = std::round(2 * x) / 2;
      y = std::round(2 * y) / 2;
    }
    p->addVertexAt(KcGePoint2d(x, y), chance(random) < 0.35 ? bulge(random) : 0.0);
  }
  p->setClosed(chance(random) < 0.3);
  return p;
}

TEST_F(PolylineIntersectTest, BoxTreeSearchFindsWhatEveryPairGivesOnRandomPolylines) {
  std::mt19937 random(20261217);
  int compared = 0;
  int found = 0;
  // Small polylines of every shape, and one large pair that gives the tree some depth.
  for (int trial = 0; trial < 30; ++trial) {
    const int sizeA = trial == 29 ? 70 : 2 + trial % 23;
    const int sizeB = trial == 29 ? 50 : 2 + (trial * 7) % 31;
    const auto a = randomPolyline(random, sizeA, trial % 3 == 0);
    const auto b = randomPolyline(random, sizeB, trial % 3 == 0);
    const std::pair<const KcDbPolyline*, const KcDbPolyline*> pairs[] = {
        {a.get(), b.get()}, {b.get(), a.get()}, {a.get(), a.get()}};
    for (const auto& [one, two] : pairs) {
      for (int type = 0; type < 4; ++type) {
        for (int bits : {0, 15, static_cast<int>(random() % 16)}) {
          SCOPED_TRACE(::testing::Message()
                       << "trial " << trial << " type " << type << " bits " << bits << (one == two ? " self" : ""));
          KcArray<KcGePoint3d> fast, reference;
          const Kcad::ErrorStatus fastStatus = KcDbPolylineImp::intersectPolylines(one, two, type, fast, bits, true);
          const Kcad::ErrorStatus slowStatus =
              KcDbPolylineImp::intersectPolylines(one, two, type, reference, bits, false);
          EXPECT_EQ(fastStatus, slowStatus);
          ASSERT_EQ(fast.length(), reference.length());
          for (int i = 0; i < fast.length(); ++i) {
            EXPECT_EQ(fast[i].x, reference[i].x);
            EXPECT_EQ(fast[i].y, reference[i].y);
          }
          ++compared;
          found += fast.length();
        }
      }
    }
  }
  EXPECT_EQ(compared, 30 * 3 * 4 * 3);
  EXPECT_GT(
      found,
      40000);  // the inputs meet often enough to mean something  // the inputs cross often enough to mean something
}

}  // namespace

namespace {

int g_probeCalls = 0;
bool mouseAfterTwoSegments() { return ++g_probeCalls > 2; }

TEST_F(PolylineIntersectTest, AWaitingMouseMessageEndsTheSearchWhileTheSwitchIsOn) {
  // A zigzag crossing the x axis on each of its ten segments.
  std::vector<Vx> vs;
  for (int i = 0; i <= 10; ++i) {
    vs.push_back({static_cast<double>(i), i % 2 ? 1.0 : -1.0, 0});
  }
  auto zig = pline(vs);
  KcDbLine axis(KcGePoint3d(-1, 0, 0), KcGePoint3d(11, 0, 0));
  setPolylineMouseProbe(mouseAfterTwoSegments);
  KcArray<KcGePoint3d> all;
  EXPECT_EQ(kcdbFastIntersectWith(zig.get(), &axis, 0, all, 0, 0, 0), Kcad::eOk);
  EXPECT_EQ(all.length(), 10);  // switch off: the probe is not asked
  EXPECT_EQ(g_probeCalls, 0);
  {
    CKvFastIntersectWith guard;
    KcArray<KcGePoint3d> some;
    EXPECT_EQ(kcdbFastIntersectWith(zig.get(), &axis, 0, some, 0, 0, 0), Kcad::eOk);
    EXPECT_EQ(some.length(), 2);
  }
  setPolylineMouseProbe(nullptr);
}

}  // namespace
