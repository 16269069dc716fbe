// The spatial filter and its evaluator: the clip tests against an independent computation (dense
// sampling with a winding-number point test) on random segments and boxes, concave and triangular
// boundaries, the two-point rectangle, the enlargement, inversion, the outline in caller
// coordinates, and the record (long boundaries and the inverted flag survive filing).
#include "drawing/complex/KcDbPolyline.h"
#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbDwgFiler.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/database/KvUndo.h"
#include "drawing/entities/KcDbCircle.h"
#include "drawing/entities/KcDbLine.h"
#include "drawing/entities/KcDbSpatialFilter.h"
#include "drawing/startup/ArxBuiltInClasses.h"

#include "base/KvConstants.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

namespace {

using KvConst::kPi;

KcArray<KcGePoint2d> points(std::initializer_list<KcGePoint2d> list) {
  KcArray<KcGePoint2d> out;
  for (const KcGePoint2d& p : list) {
    out.append(p);
  }
  return out;
}

std::unique_ptr<KvFilter> evaluator(const KcArray<KcGePoint2d>& boundary, bool inverted = false,
                                    const KcGeMatrix3d& caller = KcGeMatrix3d()) {
  KcDbSpatialFilterImp imp;
  imp.setBoundary(boundary);
  imp.m_inverted = inverted;
  return std::unique_ptr<KvFilter>(KcDbSpatialFilterImp::createFilter(&imp, caller, nullptr));
}

//! Winding number of the closed polygon around p (not zero: inside).
int winding(const std::vector<KcGePoint2d>& poly, const KcGePoint2d& p) {
  int w = 0;
  const std::size_t n = poly.size();
  for (std::size_t i = 0; i < n; ++i) {
    const KcGePoint2d& a = poly[i];
    const KcGePoint2d& b = poly[(i + 1) % n];
    const double cross = (b.x - a.x) * (p.y - a.y) - (p.x - a.x) * (b.y - a.y);
    if (a.y <= p.y) {
      if (b.y > p.y && cross > 0) {
        ++w;
      }
    } else if (b.y <= p.y && cross < 0) {
      --w;
    }
  }
  return w;
}

double segmentDistance(const KcGePoint2d& p, const KcGePoint2d& a, const KcGePoint2d& b) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double len2 = dx * dx + dy * dy;
  double t = len2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2 : 0.0;
  t = std::max(0.0, std::min(1.0, t));
  return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

//! The smallest distance from the sampled points of segment a-b to the polygon's outline.
double closestApproach(const std::vector<KcGePoint2d>& poly, const KcGePoint2d& a, const KcGePoint2d& b, int samples) {
  double best = 1e300;
  for (int k = 0; k <= samples; ++k) {
    const KcGePoint2d p(a.x + (b.x - a.x) * k / samples, a.y + (b.y - a.y) * k / samples);
    for (std::size_t i = 0; i < poly.size(); ++i) {
      best = std::min(best, segmentDistance(p, poly[i], poly[(i + 1) % poly.size()]));
    }
  }
  return best;
}

//! A star-shaped concave polygon of n vertices with radii in [0.4, 1] around (0, 0).
KcArray<KcGePoint2d> star(int n, std::mt19937& random) {
  std::uniform_real_distribution<double> radius(0.4, 1.0);
  KcArray<KcGePoint2d> out;
  for (int i = 0; i < n; ++i) {
    const double a = 2 * kPi * i / n;
    const double r = radius(random);
    out.append(KcGePoint2d(r * std::cos(a), r * std::sin(a)));
  }
  return out;
}

class SpatialFilterTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ArxBuiltInClasses::registerAll(); }
};

}  // namespace

// Random segments against concave boundaries of 5 to 1000 vertices: "overlaps" and "inside" agree
// with dense sampling; where they disagree the segment passes within one sampling step of the
// outline (a touch that sampling cannot see).
TEST_F(SpatialFilterTest, SegmentTestsAgreeWithDenseSampling) {
  std::mt19937 random(20261217);
  std::uniform_real_distribution<double> coordinate(-1.3, 1.3);
  constexpr int kSamples = 200;
  int inside = 0, overlapping = 0, outside = 0;
  for (int n : {5, 7, 40, 1000}) {
    const std::unique_ptr<KvFilter> f = evaluator(star(n, random));
    ASSERT_NE(f, nullptr);
    const std::vector<KcGePoint2d>& poly = f->polygon();
    for (int trial = 0; trial < 200; ++trial) {
      const KcGePoint2d seg[2] = {KcGePoint2d(coordinate(random), coordinate(random)),
                                  KcGePoint2d(coordinate(random), coordinate(random))};
      int in = 0;
      for (int k = 0; k <= kSamples; ++k) {
        const KcGePoint2d p(seg[0].x + (seg[1].x - seg[0].x) * k / kSamples,
                            seg[0].y + (seg[1].y - seg[0].y) * k / kSamples);
        in += winding(poly, p) != 0 ? 1 : 0;
      }
      const bool sampledOverlap = in > 0, sampledInside = in == kSamples + 1;
      const double step = std::hypot(seg[1].x - seg[0].x, seg[1].y - seg[0].y) / kSamples;
      if (f->pathOverlaps(seg, 2, false) != sampledOverlap) {
        EXPECT_LT(closestApproach(poly, seg[0], seg[1], kSamples), step) << "overlap, n=" << n << " trial " << trial;
      }
      if (f->pathInside(seg, 2, false) != sampledInside) {
        EXPECT_LT(closestApproach(poly, seg[0], seg[1], kSamples), step) << "inside, n=" << n << " trial " << trial;
      }
      (sampledInside ? inside : sampledOverlap ? overlapping : outside) += 1;
    }
  }
  // The draws reach every case.
  EXPECT_GT(inside, 20);
  EXPECT_GT(overlapping, 100);
  EXPECT_GT(outside, 50);
}

// Boxes of other entities are tested as the region they cover: a box that the boundary crosses
// without any corner inside it overlaps; a box around the whole boundary overlaps too.
TEST_F(SpatialFilterTest, BoxesOverlapByArea) {
  // A thin horizontal bar through a box whose corners all lie outside it.
  const std::unique_ptr<KvFilter> bar = evaluator(points({{-10, -0.1}, {10, -0.1}, {10, 0.1}, {-10, 0.1}, {-10, 0}}));
  KcDbCircle circle(KcGePoint3d(0, 0, 0), KcGeVector3d::kZAxis, 1.0);
  EXPECT_TRUE(KvFilter::isEntityInside(&circle, bar.get(), KcGeMatrix3d(), false));
  EXPECT_FALSE(KvFilter::isEntityInside(&circle, bar.get(), KcGeMatrix3d(), true));
  // A small boundary wholly inside a large circle's box.
  const std::unique_ptr<KvFilter> small = evaluator(points({{0, 0}, {0.1, 0}, {0.1, 0.1}}));
  KcDbCircle large(KcGePoint3d(0, 0, 0), KcGeVector3d::kZAxis, 50.0);
  EXPECT_TRUE(KvFilter::isEntityInside(&large, small.get(), KcGeMatrix3d(), false));
  EXPECT_FALSE(KvFilter::isEntityInside(&large, small.get(), KcGeMatrix3d(), true));
}

// Triangles and quadrilaterals are tested as what they are, not as their box; the two-point form is
// the rectangle of its corners; a line across a concave notch is not inside although both ends are.
TEST_F(SpatialFilterTest, TrianglesRectanglesAndConcaveBoundaries) {
  struct Case {
    const char* what;
    KcArray<KcGePoint2d> boundary;
    KcGePoint3d a, b;
    bool overlap, inside;
  };
  const Case cases[] = {
      {"triangle: in its box, outside the triangle",
       points({{0, 0}, {10, 0}, {0, 10}}),
       {8, 8, 0},
       {9, 9, 0},
       false,
       false},
      {"triangle: inside", points({{0, 0}, {10, 0}, {0, 10}}), {1, 1, 0}, {2, 3, 0}, true, true},
      {"two points: the rectangle", points({{10, 10}, {0, 0}}), {9, 9, 0}, {1, 9.5, 0}, true, true},
      {"two points: outside", points({{10, 10}, {0, 0}}), {11, 0, 0}, {12, 10, 0}, false, false},
      {"U shape: across the notch",
       points({{0, 0}, {10, 0}, {10, 10}, {7, 10}, {7, 2}, {3, 2}, {3, 10}, {0, 10}}),
       {1, 8, 0},
       {9, 8, 0},
       true,
       false},
      {"U shape: in one arm",
       points({{0, 0}, {10, 0}, {10, 10}, {7, 10}, {7, 2}, {3, 2}, {3, 10}, {0, 10}}),
       {1, 8, 0},
       {2, 1, 0},
       true,
       true},
      {"diamond: crossing through, ends outside",
       points({{5, 0}, {10, 5}, {5, 10}, {0, 5}}),
       {-1, 5, 0},
       {11, 5, 0},
       true,
       false},
  };
  for (const Case& c : cases) {
    const std::unique_ptr<KvFilter> f = evaluator(c.boundary);
    ASSERT_NE(f, nullptr) << c.what;
    KcDbLine line(c.a, c.b);
    EXPECT_EQ(KvFilter::isEntityInside(&line, f.get(), KcGeMatrix3d(), false), c.overlap) << c.what;
    EXPECT_EQ(KvFilter::isEntityInside(&line, f.get(), KcGeMatrix3d(), true), c.inside) << c.what;
    // The same segment as a polyline.
    KcDbPolyline pline;
    pline.addVertexAt(0, KcGePoint2d(c.a.x, c.a.y));
    pline.addVertexAt(1, KcGePoint2d(c.b.x, c.b.y));
    EXPECT_EQ(KvFilter::isEntityInside(&pline, f.get(), KcGeMatrix3d(), true), c.inside) << c.what;
  }
  // A bulged polyline whose chord is inside but whose arc leaves the boundary.
  const std::unique_ptr<KvFilter> square = evaluator(points({{0, 0}, {10, 0}, {10, 10}, {0, 10}}));
  KcDbPolyline arc;
  arc.addVertexAt(0, KcGePoint2d(2, 9), -1.0);  // a half circle of radius 3 above the chord
  arc.addVertexAt(1, KcGePoint2d(8, 9));
  EXPECT_FALSE(KvFilter::isEntityInside(&arc, square.get(), KcGeMatrix3d(), true));
  EXPECT_TRUE(KvFilter::isEntityInside(&arc, square.get(), KcGeMatrix3d(), false));
}

// The boundary is enlarged by 0.1 %, so geometry on it (and a box touching it from outside by less)
// stays inside; inverted filters accept everything; fewer than two points make no evaluator.
TEST_F(SpatialFilterTest, EnlargementInversionAndDegenerateBoundaries) {
  const std::unique_ptr<KvFilter> f = evaluator(points({{0, 0}, {10, 0}, {10, 10}, {0, 10}}));
  KcDbLine edge(KcGePoint3d(0, 0, 0), KcGePoint3d(10, 0, 0));
  EXPECT_TRUE(KvFilter::isEntityInside(&edge, f.get(), KcGeMatrix3d(), true));
  KcDbCircle touching(KcGePoint3d(11 - 0.5e-6, 5, 0), KcGeVector3d::kZAxis, 1.0);
  EXPECT_TRUE(KvFilter::isEntityInside(&touching, f.get(), KcGeMatrix3d(), false));
  KcDbCircle away(KcGePoint3d(12, 5, 0), KcGeVector3d::kZAxis, 1.0);
  EXPECT_FALSE(KvFilter::isEntityInside(&away, f.get(), KcGeMatrix3d(), false));

  const std::unique_ptr<KvFilter> inverted = evaluator(points({{0, 0}, {10, 0}, {10, 10}}), true);
  EXPECT_TRUE(KvFilter::isEntityInside(&away, inverted.get(), KcGeMatrix3d(), true));

  // A point that is no number (a damaged drawing) is left out of the polygon; lines that are no
  // numbers are outside.
  const double nan = std::nan("");
  const std::unique_ptr<KvFilter> damaged = evaluator(points({{0, 0}, {10, 0}, {nan, 5}, {10, 10}, {0, 10}}));
  ASSERT_NE(damaged, nullptr);
  EXPECT_EQ(damaged->polygon().size(), 4u);
  KcDbLine inner(KcGePoint3d(1, 1, 0), KcGePoint3d(2, 2, 0));
  EXPECT_TRUE(KvFilter::isEntityInside(&inner, damaged.get(), KcGeMatrix3d(), true));
  KcDbLine broken(KcGePoint3d(nan, 1, 0), KcGePoint3d(2, nan, 0));
  EXPECT_FALSE(KvFilter::isEntityInside(&broken, damaged.get(), KcGeMatrix3d(), false));

  EXPECT_EQ(evaluator(points({{1, 1}})), nullptr);
  EXPECT_EQ(evaluator(KcArray<KcGePoint2d>()), nullptr);
}

// The caller's matrix and the filter's two matrices: the outline comes back in the caller's
// coordinates, closed once, with the box corners when asked.
TEST_F(SpatialFilterTest, OutlineInCallerCoordinates) {
  KcDbSpatialFilterImp imp;
  imp.setBoundary(points({{0, 0}, {4, 0}, {4, 2}, {0, 2}}));
  // The caller's coordinates are the boundary's moved by (100, 50): its matrix maps back.
  const KcGeMatrix3d caller = KcGeMatrix3d::translation(KcGeVector3d(-100, -50, 0));
  std::unique_ptr<KvFilter> f(KcDbSpatialFilterImp::createFilter(&imp, caller, nullptr));
  ASSERT_NE(f, nullptr);
  KcArray<KcGePoint2d> outline;
  ASSERT_TRUE(KvFilter::worldBoundary(f.get(), outline, true));
  ASSERT_EQ(outline.length(), 4 + 1 + 2);
  EXPECT_NEAR(outline[0].x, 102 - 2 * 1.001, 1e-9);
  EXPECT_NEAR(outline[0].y, 51 - 1.001, 1e-9);
  EXPECT_TRUE(outline[4].isEqualTo(outline[0]));
  EXPECT_NEAR(outline[6].x, 102 + 2 * 1.001, 1e-9);  // the box's maximum corner
  // A line at the caller's (101, 51) is inside; a boundary already closed gets no extra point.
  KcDbLine line(KcGePoint3d(101, 51, 0), KcGePoint3d(103, 51.5, 0));
  EXPECT_TRUE(KvFilter::isEntityInside(&line, f.get(), KcGeMatrix3d(), true));
  imp.setBoundary(points({{0, 0}, {4, 0}, {4, 2}, {0, 0}}));
  KcDbSpatialFilterImp::createFilter(&imp, caller, f.get());
  outline.removeAll();
  ASSERT_TRUE(KvFilter::worldBoundary(f.get(), outline, false));
  EXPECT_EQ(outline.length(), 4);
}

// The record: every property, a boundary longer than 16 bits can count, and the inverted flag.
TEST_F(SpatialFilterTest, RecordKeepsLongBoundariesAndTheInvertedFlag) {
  KcDbSpatialFilter source;
  source.setNormal(KcGeVector3d(0, 0, 1));
  source.setFrontClipEnabled(true);
  source.setBackClipDist(-2.5);
  source.setOrigin(KcGePoint3d(1, 2, 3));
  source.setEnable(true);
  KcArray<KcGePoint2d> many;
  for (int i = 0; i < 40000; ++i) {
    many.append(KcGePoint2d(std::cos(i * 1e-4), std::sin(i * 1e-4)));
  }
  source.setBoundary(many);
  source.setClipboundmat(KcGeMatrix3d::translation(KcGeVector3d(5, 6, 0)));
  source.setFilterInverted(true);
  for (KcDb::FilerType type : {KcDb::kCopyFiler, KcDb::kUndoFiler, KcDb::kFileFiler}) {
    KcDbDwgFiler filer(type, KcDb::kKvEntityVersionCurrent);
    ASSERT_EQ(source.dwgOut(&filer), Kcad::eOk);
    filer.seek(0, 0);
    KcDbSpatialFilter copy;
    ASSERT_EQ(copy.dwgIn(&filer), Kcad::eOk);
    KcArray<KcGePoint2d> back;
    copy.boundary(back);
    ASSERT_EQ(back.length(), 40000) << type;
    EXPECT_TRUE(back[39999].isEqualTo(many[39999]));
    EXPECT_TRUE(copy.isFilterInverted());
    EXPECT_TRUE(copy.frontClipEnabled());
    EXPECT_FALSE(copy.backClipDistEnabled());
    EXPECT_EQ(copy.backClipDist(), -2.5);
    EXPECT_TRUE(copy.origin().isEqualTo(KcGePoint3d(1, 2, 3)));
    EXPECT_TRUE(copy.isEnabled());
    EXPECT_EQ(copy.clipboundmat().entry[0][3], 5.0);
  }
}

TEST_F(SpatialFilterTest, TransformMovesOriginAndBoundary) {
  KcDbSpatialFilter filter;
  filter.setBoundary(points({{1, 0}, {2, 0}}));
  filter.setOrigin(KcGePoint3d(1, 1, 0));
  ASSERT_EQ(filter.transformBy(KcGeMatrix3d::rotation(kPi / 2, KcGeVector3d::kZAxis, KcGePoint3d::kOrigin)), Kcad::eOk);
  KcArray<KcGePoint2d> b;
  filter.boundary(b);
  EXPECT_NEAR(b[1].x, 0, 1e-12);
  EXPECT_NEAR(b[1].y, 2, 1e-12);
  EXPECT_NEAR(filter.origin().x, -1, 1e-12);
}

// An edit of a filter in a drawing is undone through the undo engine, the inverted flag with it.
TEST_F(SpatialFilterTest, UndoRestoresBoundaryAndInvertedFlag) {
  KcDbDatabase db(false);
  KvUndo& undo = *db.undoController();
  undo.SetRecordUndo(true);
  auto* filter = new KcDbSpatialFilter();
  filter->setBoundary(points({{0, 0}, {1, 0}, {1, 1}}));
  filter->setFilterInverted(true);
  KcDbObjectId id;
  ASSERT_EQ(db.addKcDbObject(id, filter), Kcad::eOk);
  filter->close();
  undo.Clear();
  undo.InCmdFlag(u"CLIP", 0);
  {
    KcDbObjectPointer<KcDbSpatialFilter> open(id, KcDb::kForWrite);
    ASSERT_EQ(open.openStatus(), Kcad::eOk);
    open->setBoundary(points({{5, 5}, {9, 9}}));
    open->setFilterInverted(false);
  }
  EXPECT_EQ(undo.UndoCmd(false), CString(u"CLIP"));
  KcDbObjectPointer<KcDbSpatialFilter> back(id, KcDb::kForRead);
  ASSERT_EQ(back.openStatus(), Kcad::eOk);
  KcArray<KcGePoint2d> b;
  back->boundary(b);
  ASSERT_EQ(b.length(), 3);
  EXPECT_TRUE(b[2].isEqualTo(KcGePoint2d(1, 1)));
  EXPECT_TRUE(back->isFilterInverted());
}
