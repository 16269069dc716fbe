// Polyline edits: offset towards a side point (closed sources give open results, z carried on
// request), split with widths interpolated across the cuts and z by length, explode and mirror.
#include "drawing/complex/KcDbPolyline.h"
#include "drawing/complex/KcDbPolylineImp.h"
#include "drawing/entities/KcDbArc.h"
#include "drawing/entities/KcDbLine.h"
#include "drawing/runtime/KvResultList.h"
#include "drawing/startup/ArxBuiltInClasses.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

class PolylineEditTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ArxBuiltInClasses::registerAll(); }
};

std::vector<std::unique_ptr<KcDbEntity>> take(KcArray<void*>& items) {
  std::vector<std::unique_ptr<KcDbEntity>> out;
  for (int i = 0; i < items.length(); ++i) {
    out.emplace_back(static_cast<KcDbCurve*>(items[i]));
  }
  items.removeAll();
  return out;
}

KcDbPolyline* asPolyline(const std::unique_ptr<KcDbEntity>& e) {
  EXPECT_EQ(e->isA(), KcDbPolyline::desc());
  return static_cast<KcDbPolyline*>(e.get());
}

//! The smallest distance from a point to the polyline, by dense sampling of its length.
double distanceToCurve(const KcDbPolyline& p, const KcGePoint3d& q) {
  double t1 = 0;
  p.getEndParam(t1);
  double length = 0;
  p.getDistAtParam(t1, length);
  double best = 1e300;
  for (int k = 0; k <= 4000; ++k) {
    KcGePoint3d at;
    if (p.getPointAtDist(length * k / 4000, at) == Kcad::eOk) {
      best = std::min(best, at.convertXYPlanar2d().distanceTo(q.convertXYPlanar2d()));
    }
  }
  return best;
}

TEST_F(PolylineEditTest, OffsetLiesAtTheDistanceOnTheSidePointsSide) {
  KcDbPolyline square;
  square.addVertexAt(KcGePoint3d(0, 0, 0));
  square.addVertexAt(KcGePoint3d(10, 0, 10), 0.4);
  square.addVertexAt(KcGePoint3d(10, 10, 10));
  square.addVertexAt(KcGePoint3d(0, 10, 0));
  square.setClosed(true);
  for (const KcGePoint3d side : {KcGePoint3d(5, 5, 0), KcGePoint3d(-5, 5, 0)}) {
    SCOPED_TRACE(side.x);
    KcArray<void*> out;
    ASSERT_EQ(square.getOffsetCurvesEx(1.0, out, side), Kcad::eOk);
    auto pieces = take(out);
    ASSERT_EQ(pieces.size(), 1u);
    KcDbPolyline* o = asPolyline(pieces[0]);
    EXPECT_FALSE(o->isClosed());
    double area = 0, srcArea = 0;
    o->getArea(area);
    square.getArea(srcArea);
    if (side.x > 0) {
      EXPECT_LT(area, srcArea);
    } else {
      EXPECT_GT(area, srcArea);
    }
    // The middle of every segment of the result lies at the distance from the source (outer
    // corners are mitred, so the vertices themselves may lie farther).
    KcArray<KcGePoint3d> mids;
    KcArray<int> ids;
    o->getOsnapPoints(KcDb::kOsModeMid, 0, KcGePoint3d(), KcGePoint3d(), KcGeMatrix3d(), mids, ids);
    ASSERT_GT(mids.length(), 3);
    for (int i = 0; i < mids.length(); ++i) {
      EXPECT_NEAR(distanceToCurve(square, mids[i]), 1.0, 2e-3) << i;
    }
    for (unsigned int i = 0; i < o->numVerts(); ++i) {
      KcGePoint3d v;
      o->getPointAt(i, v);
      EXPECT_EQ(v.z, 0.0);
    }
  }
  // With z carried over, a result vertex takes the z of the source at its closest point.
  KcArray<void*> out;
  ASSERT_EQ(Kv::getOffsetCurvesExSupportZValue(&square, 1.0, out, KcGePoint3d(5, 5, 0)), Kcad::eOk);
  auto pieces = take(out);
  ASSERT_EQ(pieces.size(), 1u);
  KcDbPolyline* o = asPolyline(pieces[0]);
  // Independently: the source's vertices at their lengths along it (the arc's length from its
  // bulge), z interpolated by length at the closest sampled source point.
  const double theta = 4 * std::atan(0.4);
  const double arcLength = 10 / (2 * std::sin(theta / 2)) * theta;
  const double at[] = {0, 10, 10 + arcLength, 20 + arcLength, 30 + arcLength};
  const double zs[] = {0, 10, 10, 0, 0};
  const int samples = 6000;
  const auto zAt = [&](double d) {
    int seg = 0;
    while (seg < 3 && d > at[seg + 1]) {
      ++seg;
    }
    return zs[seg] + (zs[seg + 1] - zs[seg]) * (d - at[seg]) / (at[seg + 1] - at[seg]);
  };
  std::vector<KcGePoint3d> points;
  for (int k = 0; k <= samples; ++k) {
    KcGePoint3d q;
    square.getPointAtDist(at[4] * k / samples, q);
    points.push_back(q);
  }
  for (unsigned int i = 0; i < o->numVerts(); ++i) {
    KcGePoint3d v;
    o->getPointAt(i, v);
    v.z = 0;
    double best = 1e300;
    for (const KcGePoint3d& q : points) {
      best = std::min(best, q.distanceTo(v));
    }
    // An inner corner is as near to two sides: its z is one of theirs, or between them.
    double lo = 1e300, hi = -1e300;
    for (int k = 0; k <= samples; ++k) {
      if (points[k].distanceTo(v) <= best + 2e-3) {
        lo = std::min(lo, zAt(at[4] * k / samples));
        hi = std::max(hi, zAt(at[4] * k / samples));
      }
    }
    KcGePoint3d withZ;
    o->getPointAt(i, withZ);
    EXPECT_GE(withZ.z, lo - 0.05) << i;
    EXPECT_LE(withZ.z, hi + 0.05) << i;
  }
}

TEST_F(PolylineEditTest, SplitCarriesWidthsAcrossTheCutsAndZByLength) {
  KcDbPolyline p;
  p.addVertexAt(KcGePoint3d(0, 0, 0), 0.0, 0.0, 2.0);
  p.addVertexAt(KcGePoint3d(10, 0, 10), 0.0, 4.0, 4.0);
  p.addVertexAt(KcGePoint3d(10, 10, 20));
  resbuf* tag = Kv::kcutBuildList(1001, u"TAG", 1000, u"v", 0);
  p.setXData(tag);
  Kv::kcutRelRb(tag);
  struct Case {
    const char* name;
    std::vector<double> params;
    std::vector<std::vector<double>> widths;  // per piece: start, end of each vertex
  };
  const Case cases[] = {
      // The last vertex of a piece takes the outgoing width at its point (it starts no segment).
      {"middle of the first segment", {0.5}, {{0, 1, 1, 1}, {1, 2, 4, 4, 0, 0}}},
      {"on the vertex", {1.0}, {{0, 2, 4, 4}, {4, 4, 0, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KcArray<double> params;
    for (double t : c.params) {
      params.append(t);
    }
    KcArray<void*> out;
    ASSERT_EQ(p.getSplitCurves(params, out), Kcad::eOk);
    auto pieces = take(out);
    ASSERT_EQ(pieces.size(), c.widths.size());
    for (size_t k = 0; k < pieces.size(); ++k) {
      KcDbPolyline* piece = asPolyline(pieces[k]);
      std::vector<double> got;
      for (unsigned int i = 0; i < piece->numVerts(); ++i) {
        double ws = 0, we = 0;
        piece->getWidthsAt(i, ws, we);
        got.push_back(ws);
        got.push_back(we);
        KcGePoint3d v;
        piece->getPointAt(i, v);
        EXPECT_EQ(v.z, 0.0);
      }
      EXPECT_EQ(got, c.widths[k]) << k;
      resbuf* copied = piece->xData(u"TAG");
      EXPECT_NE(copied, nullptr);
      Kv::kcutRelRb(copied);
    }
  }
  // With z: the cut halfway along the first segment (between z 0 and 10) gets 5.
  KcArray<double> params;
  params.append(0.5);
  KcArray<void*> out;
  ASSERT_EQ(Kv::getSplitCurvesSupportZValue(&p, params, out), Kcad::eOk);
  auto pieces = take(out);
  ASSERT_EQ(pieces.size(), 2u);
  KcGePoint3d cut, last;
  asPolyline(pieces[0])->getPointAt(1, cut);
  EXPECT_NEAR(cut.z, 5.0, 1e-9);
  asPolyline(pieces[1])->getPointAt(2, last);
  EXPECT_NEAR(last.z, 20.0, 1e-9);
  KcArray<KcGePoint3d> at;
  at.append(KcGePoint3d(10, 5, 0));
  ASSERT_EQ(Kv::getSplitCurvesSupportZValue(&p, at, out), Kcad::eOk);
  pieces = take(out);
  ASSERT_EQ(pieces.size(), 2u);
  asPolyline(pieces[0])->getPointAt(2, cut);
  EXPECT_NEAR(cut.z, 15.0, 1e-9);
}

TEST_F(PolylineEditTest, WidthInterpolationRules) {
  KcDbPolylineImp::WidthMap map;
  double in = -1, out = -1;
  EXPECT_FALSE(KcDbPolylineImp::interpolateWidths(map, 1.0, in, out));
  map[1.0] = {3.0, 5.0};
  map[3.0] = {9.0, 1.0};
  struct Case {
    double t, in, out;
  };
  for (const Case& c : {Case{0.0, 3, 5}, Case{1.0, 3, 5}, Case{2.0, 7, 7}, Case{3.0, 9, 1}, Case{4.0, 9, 1}}) {
    ASSERT_TRUE(KcDbPolylineImp::interpolateWidths(map, c.t, in, out));
    EXPECT_EQ(in, c.in) << c.t;
    EXPECT_EQ(out, c.out) << c.t;
  }
}

TEST_F(PolylineEditTest, ExplodeGivesLinesAndCounterClockwiseArcs) {
  KcDbPolyline p;
  p.addVertexAt(KcGePoint2d(0, 0));
  p.addVertexAt(KcGePoint2d(4, 0), -1.0, 2.0, 2.0);  // clockwise half circle below (6, 0)
  p.addVertexAt(KcGePoint2d(8, 0), 0.5);
  p.addVertexAt(KcGePoint2d(8, 0));  // coincident ends: a zero-length line
  p.setClosed(true);
  KcArray<void*> out;
  ASSERT_EQ(p.explode(out), Kcad::eOk);
  auto parts = take(out);
  ASSERT_EQ(parts.size(), 4u);
  EXPECT_EQ(parts[0]->isA(), KcDbLine::desc());
  ASSERT_EQ(parts[1]->isA(), KcDbArc::desc());
  const auto* arc = static_cast<KcDbArc*>(parts[1].get());
  EXPECT_LT(arc->center().distanceTo(KcGePoint3d(6, 0, 0)), 1e-9);
  EXPECT_NEAR(arc->radius(), 2, 1e-9);
  KcGePoint3d s, e;
  arc->getStartPoint(s);
  arc->getEndPoint(e);
  // The clockwise run from (4, 0) over (6, 2) to (8, 0), as a counter-clockwise arc from (8, 0).
  EXPECT_LT(s.distanceTo(KcGePoint3d(8, 0, 0)), 1e-9);
  EXPECT_LT(e.distanceTo(KcGePoint3d(4, 0, 0)), 1e-9);
  KcGePoint3d top;
  ASSERT_EQ(arc->getClosestPointTo(KcGePoint3d(6, 5, 0), top), Kcad::eOk);
  EXPECT_LT(top.distanceTo(KcGePoint3d(6, 2, 0)), 1e-9);
  ASSERT_EQ(parts[2]->isA(), KcDbLine::desc());
  EXPECT_TRUE(static_cast<KcDbLine*>(parts[2].get())->startPoint().isEqualTo(KcGePoint3d(8, 0, 0)));
  EXPECT_TRUE(static_cast<KcDbLine*>(parts[2].get())->endPoint().isEqualTo(KcGePoint3d(8, 0, 0)));
  EXPECT_EQ(parts[3]->isA(), KcDbLine::desc());  // the closing segment

  KcDbPolyline single;
  single.addVertexAt(KcGePoint2d(0, 0));
  EXPECT_EQ(single.explode(out), Kcad::eInvalidInput);
}

TEST_F(PolylineEditTest, MirrorFlipsBulgesAndMovesPoints) {
  KcDbPolyline p;
  p.addVertexAt(KcGePoint2d(1, 0), 0.5);
  p.addVertexAt(KcGePoint2d(3, 1), -0.25);
  p.addVertexAt(KcGePoint2d(5, 4));
  ASSERT_EQ(p.Mirror(KcGePoint3d(0, 0, 0), KcGePoint3d(0, 7, 0)), Kcad::eOk);
  const double expected[][3] = {{-1, 0, -0.5}, {-3, 1, 0.25}, {-5, 4, 0}};
  ASSERT_EQ(p.numVerts(), 3u);
  for (unsigned int i = 0; i < 3; ++i) {
    KcGePoint2d v;
    double b = 0;
    p.getPointAt(i, v);
    p.getBulgeAt(i, b);
    EXPECT_NEAR(v.x, expected[i][0], 1e-12);
    EXPECT_NEAR(v.y, expected[i][1], 1e-12);
    EXPECT_NEAR(b, expected[i][2], 1e-9);
  }
  EXPECT_EQ(p.Mirror(KcGePoint3d(1, 1, 0), KcGePoint3d(1, 1, 0)), Kcad::eInvalidInput);
}

}  // namespace
