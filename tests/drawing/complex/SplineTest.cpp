// Spline: definition data, queries checked against a NURBS evaluation written here (Cox-de Boor) and
// dense sampling of it, fit data and grips, split, snaps, intersection (with the tangent rays of an
// extended spline), edits and the record.
#include "tests/drawing/more-entities/FilerRoundTrip.h"

#include "drawing/complex/KcDbSpline.h"
#include "drawing/complex/KcDbSplineImp.h"
#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/entities/EntityWorldDrawOption.h"
#include "drawing/entities/KcDbCircle.h"
#include "drawing/entities/KcDbEllipse.h"
#include "drawing/entities/KcDbFastIntersect.h"
#include "drawing/entities/KcDbLine.h"
#include "drawing/graphics/KcGiWorldDraw.h"
#include "drawing/graphics/KcGiWorldGeometryImp.h"
#include "drawing/graphics/KcGiWorldGeometryImpWithEcs.h"
#include "drawing/runtime/ArxClassHierarchy.h"
#include "drawing/runtime/ArxData.h"
#include "drawing/startup/ArxBuiltInClasses.h"
#include "tests/drawing/EntityTestKit.h"

#include "base/KvConstants.h"
#include "kernel/testkit/GraphUnitOptRecorder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

struct P2 {
  double x, y;
};

//! The independent evaluation: rational B-spline by the Cox-de Boor recursion.
struct Nurbs {
  int degree;
  std::vector<double> knots;
  std::vector<P2> points;
  std::vector<double> weights;  // empty: all 1

  double basis(int i, int p, double t) const {
    if (p == 0) {
      const bool last = t == knots.back() && knots[i] < knots[i + 1] && knots[i + 1] == knots.back();
      return (knots[i] <= t && t < knots[i + 1]) || last ? 1.0 : 0.0;
    }
    double a = 0, b = 0;
    const double d1 = knots[i + p] - knots[i], d2 = knots[i + p + 1] - knots[i + 1];
    if (d1 > 0) a = (t - knots[i]) / d1 * basis(i, p - 1, t);
    if (d2 > 0) b = (knots[i + p + 1] - t) / d2 * basis(i + 1, p - 1, t);
    return a + b;
  }
  P2 at(double t) const {
    double x = 0, y = 0, w = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
      const double wi = weights.empty() ? 1.0 : weights[i];
      const double n = basis(static_cast<int>(i), degree, t) * wi;
      x += n * points[i].x;
      y += n * points[i].y;
      w += n;
    }
    return {x / w, y / w};
  }
  double t0() const { return knots[degree]; }
  double t1() const { return knots[knots.size() - 1 - degree]; }
  //! Length by a dense polyline.
  double length(double from, double to, int steps = 20000) const {
    double len = 0;
    P2 prev = at(from);
    for (int i = 1; i <= steps; ++i) {
      const P2 q = at(from + (to - from) * i / steps);
      len += std::hypot(q.x - prev.x, q.y - prev.y);
      prev = q;
    }
    return len;
  }
};

KcArray<double> arrayOf(const std::vector<double>& v) {
  KcArray<double> a;
  for (const double d : v) a.append(d);
  return a;
}

void setFrom(KcDbSpline& s, const Nurbs& n, double z = 0.0) {
  KcArray<KcGePoint3d> pts;
  for (const P2& p : n.points) pts.append(KcGePoint3d(p.x, p.y, z));
  ASSERT_EQ(s.setNurbsData(n.degree, !n.weights.empty(), false, false, pts, arrayOf(n.knots), arrayOf(n.weights), 1e-10,
                           1e-10),
            Kcad::eOk);
}

//! A clamped cubic with an interior knot that makes an S.
Nurbs cubicS() { return {3, {0, 0, 0, 0, 0.4, 1, 1, 1, 1}, {{0, 0}, {1, 2}, {2, -1}, {4, 2}, {5, 0}}, {}}; }

class SplineTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ArxBuiltInClasses::registerAll(); }
};

TEST_F(SplineTest, RegistersWithItsFileId) {
  KcRxClass* cls = ArxData::current()->classHierarchy()->findByFileId(38);
  ASSERT_NE(cls, nullptr);
  EXPECT_EQ(cls, KcDbSpline::desc());
  EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(cls->DXF0())), u"SPLINE");
  EXPECT_EQ(cls->myParent(), KcDbCurve::desc());
}

TEST_F(SplineTest, NurbsDataIsFlatAndRefusedDataIsReported) {
  KcDbSpline s;
  const Nurbs n = cubicS();
  setFrom(s, n, 7.0);
  int degree = 0;
  bool rational = true, closed = true, periodic = true;
  KcArray<KcGePoint3d> pts;
  KcArray<double> knots, weights;
  double tolA = -1, tolB = -2;
  ASSERT_EQ(s.getNurbsData(degree, rational, closed, periodic, pts, knots, weights, tolA, tolB), Kcad::eOk);
  EXPECT_EQ(degree, 3);
  EXPECT_FALSE(closed);
  EXPECT_FALSE(periodic);
  EXPECT_EQ(tolA, tolB);
  ASSERT_EQ(pts.length(), 5);
  EXPECT_EQ(knots.length(), 9);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(pts[i].z, 0.0);
    EXPECT_EQ(pts[i].x, n.points[i].x);
  }

  // Definitions the curve cannot take are refused and leave the spline as it was.
  KcArray<KcGePoint3d> three;
  three.append(KcGePoint3d(0, 0, 0));
  three.append(KcGePoint3d(1, 1, 0));
  three.append(KcGePoint3d(2, 0, 0));
  struct Bad {
    int degree;
    std::vector<double> knots;
    std::vector<double> weights;
  };
  const Bad bad[] = {{2, {0, 0, 1, 1}, {}},                // a knot short
                     {2, {0, 0, 0, 1, 1, 1}, {1, -1, 1}},  // negative weight
                     {2, {0, 0, 1, 0, 1, 1}, {}},          // descending knots
                     {0, {0, 1, 2}, {}},                   // degree 0
                     {3, {0, 0, 0, 0, 1, 1, 1}, {}},       // too few points for the degree
                     {2, {0, 0, 0, NAN, 1, 1}, {}}};
  for (const Bad& b : bad) {
    EXPECT_EQ(s.setNurbsData(b.degree, false, false, false, three, arrayOf(b.knots), arrayOf(b.weights), 0, 0),
              Kcad::eInvalidInput);
  }
  KcGePoint3d end;
  ASSERT_EQ(s.getEndPoint(end), Kcad::eOk);
  EXPECT_NEAR(end.x, 5.0, 1e-12);

  KcDbSpline empty;
  EXPECT_EQ(empty.getNurbsData(degree, rational, closed, periodic, pts, knots, weights, tolA, tolB), Kcad::eOk)
      << "the array already held points";
  KcArray<KcGePoint3d> none;
  EXPECT_EQ(empty.getNurbsData(degree, rational, closed, periodic, none, knots, weights, tolA, tolB),
            Kcad::eNothingDone);
}

TEST_F(SplineTest, QueriesMatchAnIndependentEvaluation) {
  // A rational quadratic quarter of the unit circle and a non-rational cubic S.
  const double h = std::sqrt(0.5);
  const Nurbs curves[] = {cubicS(), {2, {0, 0, 0, 1, 1, 1}, {{1, 0}, {1, 1}, {0, 1}}, {1, h, 1}}};
  for (const Nurbs& n : curves) {
    SCOPED_TRACE(n.degree);
    KcDbSpline s;
    setFrom(s, n);
    double t0 = 0, t1 = 0;
    ASSERT_EQ(s.getStartParam(t0), Kcad::eOk);
    ASSERT_EQ(s.getEndParam(t1), Kcad::eOk);
    EXPECT_NEAR(t0, n.t0(), 1e-12);
    EXPECT_NEAR(t1, n.t1(), 1e-12);
    const double total = n.length(t0, t1);
    double len = 0;
    ASSERT_EQ(s.getDistAtParam(t1, len), Kcad::eOk);
    EXPECT_NEAR(len, total, 1e-6);
    for (int i = 0; i <= 10; ++i) {
      const double t = t0 + (t1 - t0) * i / 10;
      const P2 want = n.at(t);
      KcGePoint3d p(0, 0, 5);
      ASSERT_EQ(s.getPointAtParam(t, p), Kcad::eOk);
      EXPECT_NEAR(p.x, want.x, 1e-9);
      EXPECT_NEAR(p.y, want.y, 1e-9);
      EXPECT_EQ(p.z, 5.0) << "z of the caller's point is kept";
      double d = 0;
      ASSERT_EQ(s.getDistAtParam(t, d), Kcad::eOk);
      EXPECT_NEAR(d, n.length(t0, t, 4000), 1e-5);
      // Point at that distance and back.
      KcGePoint3d q;
      ASSERT_EQ(s.getPointAtDist(d, q), Kcad::eOk);
      EXPECT_NEAR(q.x, want.x, 1e-6);
      EXPECT_NEAR(q.y, want.y, 1e-6);
      double back = 0;
      ASSERT_EQ(s.getParamAtPoint(KcGePoint3d(want.x, want.y, 3), back), Kcad::eOk);
      EXPECT_NEAR(back, t, 1e-6);
      // The derivative against a central difference.
      KcGeVector3d der;
      const double e = 1e-6, ta = std::max(t0, t - e), tb = std::min(t1, t + e);
      ASSERT_EQ(s.getFirstDeriv(t, der), Kcad::eOk);
      const P2 a = n.at(ta), b = n.at(tb);
      EXPECT_NEAR(der.x, (b.x - a.x) / (tb - ta), 1e-4);
      EXPECT_NEAR(der.y, (b.y - a.y) / (tb - ta), 1e-4);
    }
    // The closest point to points off the curve is no farther than any dense sample.
    for (const P2 off : {P2{2.5, 3.0}, P2{0.2, 0.3}, P2{6, -1}}) {
      KcGePoint3d c;
      ASSERT_EQ(s.getClosestPointTo(KcGePoint3d(off.x, off.y, 0), c), Kcad::eOk);
      double best = 1e300;
      for (int i = 0; i <= 20000; ++i) {
        const P2 q = n.at(t0 + (t1 - t0) * i / 20000);
        best = std::min(best, std::hypot(q.x - off.x, q.y - off.y));
      }
      EXPECT_NEAR(std::hypot(c.x - off.x, c.y - off.y), best, 1e-6);
    }
    // Extents: the box of dense samples.
    double lox = 1e300, loy = 1e300, hix = -1e300, hiy = -1e300;
    for (int i = 0; i <= 20000; ++i) {
      const P2 q = n.at(t0 + (t1 - t0) * i / 20000);
      lox = std::min(lox, q.x), loy = std::min(loy, q.y), hix = std::max(hix, q.x), hiy = std::max(hiy, q.y);
    }
    KcDbExtents box;
    ASSERT_EQ(s.getGeomExtents(box), Kcad::eOk);
    EXPECT_NEAR(box.minPoint().x, lox, 1e-6);
    EXPECT_NEAR(box.minPoint().y, loy, 1e-6);
    EXPECT_NEAR(box.maxPoint().x, hix, 1e-6);
    EXPECT_NEAR(box.maxPoint().y, hiy, 1e-6);
  }
}

TEST_F(SplineTest, FitDataGripsAndGripMoves) {
  KcDbSpline s;
  KcArray<KcGePoint3d> grips;
  KcArray<int> modes, ids;
  setFrom(s, cubicS());
  EXPECT_EQ(s.getGripPoints(grips, modes, ids), Kcad::eNothingDone) << "control points only: no grips";
  EXPECT_EQ(grips.length(), 0);

  KcArray<KcGePoint3d> fit;
  const double xs[] = {0, 1, 2.5, 4, 6}, ys[] = {0, 1.5, -0.5, 1, 0};
  for (int i = 0; i < 5; ++i) fit.append(KcGePoint3d(xs[i], ys[i], 9));
  ASSERT_EQ(s.setFitData(fit, 3, 1e-9, KcGeVector3d(), KcGeVector3d()), Kcad::eOk);
  ASSERT_EQ(s.getGripPoints(grips, modes, ids), Kcad::eOk);
  ASSERT_EQ(grips.length(), 5);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(grips[i].z, 0.0);
    KcGePoint3d c;
    ASSERT_EQ(s.getClosestPointTo(fit[i], c), Kcad::eOk);
    EXPECT_NEAR(std::hypot(c.x - xs[i], c.y - ys[i]), 0.0, 1e-8) << "the curve passes through fit point " << i;
  }
  KcArray<KcGePoint3d> fitBack;
  int degree = 0;
  double tol = 0;
  bool tangents = true;
  KcGeVector3d st, et;
  ASSERT_EQ(s.getFitData(fitBack, degree, tol, tangents, st, et), Kcad::eOk);
  EXPECT_EQ(fitBack.length(), 5);
  EXPECT_EQ(degree, 3);
  EXPECT_EQ(tol, 1e-9);

  KcArray<int> none;
  EXPECT_EQ(s.moveGripPointsAt(none, KcGeVector3d(1, 1, 0)), Kcad::eNothingDone);
  KcArray<int> outOfRange;
  outOfRange.append(5);
  EXPECT_EQ(s.moveGripPointsAt(outOfRange, KcGeVector3d(1, 1, 0)), Kcad::eNothingDone);
  KcArray<int> last;
  last.append(4);
  ASSERT_EQ(s.moveGripPointsAt(last, KcGeVector3d(1, 2, 0)), Kcad::eOk);
  KcGePoint3d end;
  ASSERT_EQ(s.getEndPoint(end), Kcad::eOk);
  EXPECT_NEAR(end.x, 7.0, 1e-9);
  EXPECT_NEAR(end.y, 2.0, 1e-9);
  KcGePoint3d c;
  ASSERT_EQ(s.getClosestPointTo(KcGePoint3d(2.5, -0.5, 0), c), Kcad::eOk);
  EXPECT_NEAR(std::hypot(c.x - 2.5, c.y + 0.5), 0.0, 1e-8) << "the other fit points stay on the curve";
}

TEST_F(SplineTest, SplitPiecesFollowTheCurveAndMeetAtTheSplitPoints) {
  const Nurbs n = cubicS();
  KcDbSpline s;
  setFrom(s, n);
  KcArray<double> at;
  at.append(0.7);
  at.append(0.25);
  KcArray<void*> curves;
  ASSERT_EQ(s.getSplitCurves(at, curves), Kcad::eOk);
  ASSERT_EQ(curves.length(), 3);
  std::vector<std::unique_ptr<KcDbSpline>> pieces;
  for (int i = 0; i < 3; ++i) {
    auto* piece = KcDbSpline::cast(static_cast<KcDbCurve*>(curves[i]));
    ASSERT_NE(piece, nullptr);
    pieces.emplace_back(piece);
  }
  const P2 joints[] = {n.at(0.25), n.at(0.7)};
  double total = 0;
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    KcGePoint3d a, b;
    ASSERT_EQ(pieces[i]->getStartPoint(a), Kcad::eOk);
    ASSERT_EQ(pieces[i]->getEndPoint(b), Kcad::eOk);
    // The pieces are fitted through a polyline within 0.01 of the curve.
    if (i > 0) {
      EXPECT_LT(std::hypot(a.x - joints[i - 1].x, a.y - joints[i - 1].y), 0.01);
    }
    if (i < 2) {
      EXPECT_LT(std::hypot(b.x - joints[i].x, b.y - joints[i].y), 0.01);
    }
    if (i > 0) {
      KcGePoint3d prevEnd;
      ASSERT_EQ(pieces[i - 1]->getEndPoint(prevEnd), Kcad::eOk);
      EXPECT_NEAR(std::hypot(prevEnd.x - a.x, prevEnd.y - a.y), 0.0, 1e-9) << "neighbours meet";
    }
    // Every point of the piece lies near the original curve.
    double p0 = 0, p1 = 0, len = 0;
    ASSERT_EQ(pieces[i]->getStartParam(p0), Kcad::eOk);
    ASSERT_EQ(pieces[i]->getEndParam(p1), Kcad::eOk);
    ASSERT_EQ(pieces[i]->getDistAtParam(p1, len), Kcad::eOk);
    total += len;
    for (int k = 0; k <= 50; ++k) {
      KcGePoint3d q, c;
      ASSERT_EQ(pieces[i]->getPointAtParam(p0 + (p1 - p0) * k / 50, q), Kcad::eOk);
      ASSERT_EQ(s.getClosestPointTo(q, c), Kcad::eOk);
      EXPECT_LT(std::hypot(q.x - c.x, q.y - c.y), 0.02);
    }
  }
  EXPECT_NEAR(total, n.length(0, 1), 0.02);

  KcDbSpline empty;
  KcArray<KcGePoint3d> somewhere;
  somewhere.append(KcGePoint3d(1, 1, 0));
  EXPECT_NE(empty.getSplitCurves(somewhere, curves), Kcad::eOk) << "nothing to split";
  EXPECT_EQ(curves.length(), 0);
}

TEST_F(SplineTest, SnapsIntersectionOffsetAndEdits) {
  const Nurbs n = cubicS();
  KcDbSpline s;
  setFrom(s, n);
  KcArray<KcGePoint3d> points;
  KcArray<int> ids;
  ASSERT_EQ(s.getOsnapPoints(KcDb::kOsModeEnd, 0, KcGePoint3d(), KcGePoint3d(), KcGeMatrix3d(), points, ids),
            Kcad::eOk);
  ASSERT_EQ(points.length(), 2);
  EXPECT_NEAR(points[1].x, 5.0, 1e-12);
  // A spline without a curve has no ends: nothing is snapped, not the origin.
  KcDbSpline empty;
  KcArray<KcGePoint3d> nothing;
  ASSERT_EQ(empty.getOsnapPoints(KcDb::kOsModeEnd, 0, KcGePoint3d(), KcGePoint3d(), KcGeMatrix3d(), nothing, ids),
            Kcad::eOk);
  EXPECT_EQ(nothing.length(), 0);

  // Crossings with the horizontal line y = 0.3, against bisection on the evaluation.
  KcDbLine line(KcGePoint3d(-1, 0.3, 0), KcGePoint3d(6, 0.3, 0));
  KcArray<KcGePoint3d> hits;
  ASSERT_EQ(s.intersectWith(&line, KcDb::kOnBothOperands, hits), Kcad::eOk);
  std::vector<double> roots;
  const int steps = 2000;
  for (int i = 0; i < steps; ++i) {
    double a = double(i) / steps, b = double(i + 1) / steps;
    if ((n.at(a).y - 0.3) * (n.at(b).y - 0.3) > 0) continue;
    for (int k = 0; k < 60; ++k) {
      const double m = (a + b) / 2;
      ((n.at(a).y - 0.3) * (n.at(m).y - 0.3) <= 0 ? b : a) = m;
    }
    roots.push_back(n.at(a).x);
  }
  ASSERT_EQ(hits.length(), static_cast<int>(roots.size()));
  for (int i = 0; i < hits.length(); ++i) {
    double nearest = 1e300;
    for (const double x : roots) nearest = std::min(nearest, std::fabs(hits[i].x - x));
    EXPECT_LT(nearest, 0.05);
    EXPECT_NEAR(hits[i].y, 0.3, 1e-9);
  }
  EXPECT_EQ(empty.intersectWith(&line, KcDb::kOnBothOperands, hits), Kcad::eNothingDone);

  KcArray<void*> offsets;
  EXPECT_EQ(s.getOffsetCurvesEx(1.0, offsets, KcGePoint3d(0, 5, 0)), Kcad::eCannotOffset);
  EXPECT_EQ(offsets.length(), 0);

  KcGeMatrix3d scale;
  scale.setToScaling(2.0);
  ASSERT_EQ(s.transformBy(scale), Kcad::eOk);
  KcGePoint3d p;
  ASSERT_EQ(s.getPointAtParam(0.5, p), Kcad::eOk);
  EXPECT_NEAR(p.x, 2 * n.at(0.5).x, 1e-9);
  EXPECT_NEAR(p.y, 2 * n.at(0.5).y, 1e-9);
  EXPECT_EQ(s.Mirror(KcGePoint3d(1, 1, 0), KcGePoint3d(1, 1, 4)), Kcad::eInvalidInput);
  ASSERT_EQ(s.Mirror(KcGePoint3d(0, 0, 0), KcGePoint3d(1, 0, 0)), Kcad::eOk);
  ASSERT_EQ(s.getPointAtParam(0.5, p), Kcad::eOk);
  EXPECT_NEAR(p.y, -2 * n.at(0.5).y, 1e-9);
}

using RunBuilder = kvtest::RunRecorder;

TEST_F(SplineTest, DrawsOneRunAlongTheCurve) {
  const Nurbs n = cubicS();
  KcDbSpline s;
  setFrom(s, n);
  KcDbDatabase db;
  RunBuilder builder;
  EntityWorldDrawOption option(&builder, &db);
  EXPECT_TRUE(s.worldDraw(option.GetWorldDraw()));
  ASSERT_EQ(builder.runs.size(), 1u);
  EXPECT_TRUE(builder.curveRuns[0]);
  const std::vector<KcGePoint2d>& run = builder.runs[0];
  ASSERT_GE(run.size(), 2u);  // as many as the view's resolution asks for
  EXPECT_NEAR(run.front().x, 0.0, 1e-9);
  EXPECT_NEAR(run.back().x, 5.0, 1e-9);
  // Every drawn point is a point of the curve (distance to dense samples of the evaluation).
  std::vector<P2> dense;
  for (int i = 0; i <= 20000; ++i) dense.push_back(n.at(i / 20000.0));
  for (const KcGePoint2d& p : run) {
    double best = 1e300;
    for (const P2& q : dense) best = std::min(best, std::hypot(q.x - p.x, q.y - p.y));
    EXPECT_LT(best, 1e-3);
  }
}

// Under an entity coordinate system (a block reference's transform) the run is taken through it.
TEST_F(SplineTest, DrawsUnderACoordinateSystem) {
  KcDbSpline s;
  setFrom(s, cubicS());
  KcDbDatabase db;
  RunBuilder builder;
  EntityWorldDrawOption option(&builder, &db);
  ASSERT_TRUE(s.worldDraw(option.GetWorldDraw()));
  auto* plain = static_cast<KcGiWorldGeometryImp*>(&option.GetWorldDraw()->geometry());
  KcGeMatrix3d move;
  move.setToTranslation(KcGeVector3d(10, -2, 0));
  KcGiWorldGeometryImpWithEcs moved(plain, move, true, 1.0);
  ASSERT_TRUE(moved.Spline(s.GetSplineImp()));
  ASSERT_EQ(builder.runs.size(), 2u);
  EXPECT_TRUE(builder.curveRuns[1]);
  ASSERT_EQ(builder.runs[1].size(), builder.runs[0].size());
  for (std::size_t i = 0; i < builder.runs[0].size(); ++i) {
    EXPECT_NEAR(builder.runs[1][i].x, builder.runs[0][i].x + 10, 1e-9);
    EXPECT_NEAR(builder.runs[1][i].y, builder.runs[0][i].y - 2, 1e-9);
  }
}

TEST_F(SplineTest, ExtentsFollowAWriteInADrawing) {
  KcDbDatabase db;
  auto* s = new KcDbSpline;
  setFrom(*s, cubicS());
  const KcDbObjectId id = kvtest::appendEntity(db.modelSpace(), s);
  KcDbExtents first, second;
  {
    KcDbObjectPointer<KcDbSpline> open(id, KcDb::kForRead);
    ASSERT_EQ(open->getGeomExtents(first), Kcad::eOk);
  }
  {
    KcDbObjectPointer<KcDbSpline> open(id, KcDb::kForWrite);
    KcGeMatrix3d move;
    move.setToTranslation(KcGeVector3d(10, 0, 0));
    ASSERT_EQ(open->transformBy(move), Kcad::eOk);
  }
  KcDbObjectPointer<KcDbSpline> open(id, KcDb::kForRead);
  ASSERT_EQ(open->getGeomExtents(second), Kcad::eOk);
  EXPECT_NEAR(second.minPoint().x - first.minPoint().x, 10.0, 1e-9);
  EXPECT_NEAR(second.maxPoint().y, first.maxPoint().y, 1e-9);
}

TEST_F(SplineTest, RecordRoundTripsThroughEveryFiler) {
  KcDbSpline fitted;
  setFrom(fitted, cubicS());
  KcArray<KcGePoint3d> fit;
  fit.append(KcGePoint3d(0, 0, 0));
  fit.append(KcGePoint3d(1, 1, 0));
  fit.append(KcGePoint3d(3, 0, 0));
  ASSERT_EQ(fitted.setFitData(fit, 3, 1e-7, KcGeVector3d(1, 0, 0), KcGeVector3d(0, -1, 0)), Kcad::eOk);
  const double h = std::sqrt(0.5);
  const Nurbs arc{2, {0, 0, 0, 1, 1, 1}, {{1, 0}, {1, 1}, {0, 1}}, {1, h, 1}};
  KcDbSpline rational;
  setFrom(rational, arc);

  for (const KcDbSpline* source : {&fitted, &rational}) {
    kvtest::forEachFilerCopy<KcDbSpline>(*source, [&](const KcDbSpline& copy) {
      int d1 = 0, d2 = 0;
      bool r1, r2, c1, c2, p1, p2;
      KcArray<KcGePoint3d> pts1, pts2;
      KcArray<double> k1, k2, w1, w2;
      double a1, a2, b1, b2;
      ASSERT_EQ(source->getNurbsData(d1, r1, c1, p1, pts1, k1, w1, a1, b1), Kcad::eOk);
      ASSERT_EQ(copy.getNurbsData(d2, r2, c2, p2, pts2, k2, w2, a2, b2), Kcad::eOk);
      EXPECT_EQ(d1, d2);
      EXPECT_EQ(r1, r2);
      ASSERT_EQ(pts1.length(), pts2.length());
      for (int i = 0; i < pts1.length(); ++i) EXPECT_TRUE(pts1[i] == pts2[i]);
      ASSERT_EQ(k1.length(), k2.length());
      for (int i = 0; i < k1.length(); ++i) EXPECT_EQ(k1[i], k2[i]);
      ASSERT_EQ(w1.length(), w2.length());
      for (int i = 0; i < w1.length(); ++i) EXPECT_EQ(w1[i], w2[i]);
      KcArray<KcGePoint3d> f1, f2;
      int fd = 0;
      double t1 = 0, t2 = 0;
      bool g1 = false, g2 = false;
      KcGeVector3d s1, e1, s2, e2;
      const Kcad::ErrorStatus had = source->getFitData(f1, fd, t1, g1, s1, e1);
      EXPECT_EQ(copy.getFitData(f2, fd, t2, g2, s2, e2), had);
      EXPECT_EQ(f1.length(), f2.length());
      EXPECT_EQ(t1, t2);
      EXPECT_TRUE(e1 == e2);
    });
  }

  // More control points than a 16-bit count holds.
  const int count = 40000;
  KcArray<KcGePoint3d> many;
  KcArray<double> knots;
  knots.append(0);
  for (int i = 0; i < count; ++i) {
    many.append(KcGePoint3d(i, (i % 7) * 0.5, 0));
    knots.append(i);
  }
  knots.append(count - 1);
  KcDbSpline big;
  ASSERT_EQ(big.setNurbsData(1, false, false, false, many, knots, KcArray<double>(), 0, 0), Kcad::eOk);
  kvtest::forEachFilerCopy<KcDbSpline>(big, [&](const KcDbSpline& copy) {
    int d = 0;
    bool r, c, p;
    KcArray<KcGePoint3d> pts;
    KcArray<double> k, w;
    double a, b;
    ASSERT_EQ(copy.getNurbsData(d, r, c, p, pts, k, w, a, b), Kcad::eOk);
    ASSERT_EQ(pts.length(), count);
    EXPECT_EQ(pts[count - 1].x, count - 1.0);
  });
}

}  // namespace

namespace {

P2 operator+(P2 a, P2 b) { return {a.x + b.x, a.y + b.y}; }
P2 operator-(P2 a, P2 b) { return {a.x - b.x, a.y - b.y}; }
P2 operator*(P2 a, double k) { return {a.x * k, a.y * k}; }
double cross(P2 a, P2 b) { return a.x * b.y - a.y * b.x; }
P2 unit(P2 a) { return a * (1.0 / std::hypot(a.x, a.y)); }
P2 turned(P2 a, double angle) {
  return {a.x * std::cos(angle) - a.y * std::sin(angle), a.x * std::sin(angle) + a.y * std::cos(angle)};
}

//! The direction leaving a clamped curve at an end: its control polygon's end leg, checked against a
//! finite difference of the evaluation.
P2 leaving(const Nurbs& n, bool atEnd) {
  const std::size_t last = n.points.size() - 1;
  const P2 leg = atEnd ? unit(n.points[last] - n.points[last - 1]) : unit(n.points[0] - n.points[1]);
  const double h = 1e-7, t = atEnd ? n.t1() : n.t0();
  const P2 step = atEnd ? n.at(t) - n.at(t - h) : n.at(t) - n.at(t + h);
  EXPECT_LT(std::fabs(cross(leg, unit(step))), 1e-5);
  return leg;
}

//! Where the line p + s d (s > 0) meets the line q + r e.
P2 rayMeetsLine(P2 p, P2 d, P2 q, P2 e) { return p + d * (cross(q - p, e) / cross(d, e)); }

//! The points of the curve n where f (of its parameter) changes sign, sampled densely and each change
//! bisected.
template <class F>
std::vector<P2> signChangesAlong(const Nurbs& n, const F& f) {
  std::vector<P2> found;
  const int steps = 4000;
  for (int i = 0; i < steps; ++i) {
    double a = n.t0() + (n.t1() - n.t0()) * i / steps, b = n.t0() + (n.t1() - n.t0()) * (i + 1) / steps;
    if ((f(a) < 0) == (f(b) < 0)) continue;
    for (int k = 0; k < 60; ++k) {
      const double m = 0.5 * (a + b);
      ((f(a) < 0) == (f(m) < 0) ? a : b) = m;
    }
    found.push_back(n.at(a));
  }
  return found;
}

//! The points of the curve n where it crosses the line p + s d, by its signed distance.
std::vector<P2> crossingsWithLine(const Nurbs& n, P2 p, P2 d) {
  return signChangesAlong(n, [&](double t) { return cross(d, n.at(t) - p); });
}

//! The spline's last sampled chord met with the line q + r e: where following the chord would put it.
P2 chordMeetsLine(const KcDbSpline& s, P2 q, P2 e) {
  KcArray<KcGePoint3d> samples;
  KcArray<double> params;
  s.InnerGetSamplePoints(0.05, samples, params);
  const KcGePoint3d& a = samples[samples.length() - 2];
  const KcGePoint3d& b = samples[samples.length() - 1];
  return rayMeetsLine({b.x, b.y}, unit(P2{b.x - a.x, b.y - a.y}), q, e);
}

KcGePoint3d at3(P2 p) { return KcGePoint3d(p.x, p.y, 0.0); }

//! Every expected point among the found ones within `within`, and no more found than expected.
void expectPoints(const KcArray<KcGePoint3d>& found, const std::vector<P2>& expected, double within) {
  EXPECT_EQ(found.length(), static_cast<int>(expected.size()));
  for (const P2& p : expected) {
    double nearest = 1e300;
    for (int i = 0; i < found.length(); ++i)
      nearest = std::min(nearest, std::hypot(found[i].x - p.x, found[i].y - p.y));
    EXPECT_LT(nearest, within) << "expected (" << p.x << ", " << p.y << ")";
  }
}

}  // namespace

// The S-shaped cubic extended: past each end it goes on along its end tangent (its control polygon's end
// leg), not along its last sampled chord. A line across the end ray, a circle over the start ray, another
// spline across the end ray and one whose start ray meets it, in every extend mode and with the extend
// bits of one end only; the spline as either operand.
TEST_F(SplineTest, ExtendedSplinesGoOnAlongTheirEndTangents) {
  const Nurbs n = cubicS();
  KcDbSpline s;
  setFrom(s, n);
  const P2 start = n.at(n.t0()), end = n.at(n.t1());
  const P2 back = leaving(n, false), ahead = leaving(n, true);

  // A line across the end ray 8 units out, at 70 degrees to it; the chord would miss the point by more
  // than the sampling's precision.
  const P2 q = end + ahead * 8.0, across = turned(ahead, 70.0 * KvConst::kDegToRad);
  KcDbLine line(at3(q - across * 3.0), at3(q + across * 3.0));
  const P2 byChord = chordMeetsLine(s, q, across);
  // The line's extension meets the start ray too, on its outward side.
  const P2 lineOnStartRay = rayMeetsLine(start, back, q, across);
  ASSERT_GT((lineOnStartRay.x - start.x) * back.x + (lineOnStartRay.y - start.y) * back.y, 1.0);
  ASSERT_TRUE(crossingsWithLine(n, q, across).empty()) << "the line's extension misses the curve itself";
  ASSERT_GT(std::hypot(byChord.x - q.x, byChord.y - q.y), 0.1) << "the fixture shows the chord's error";
  // A circle of radius 2 centred 6 units out on the start ray: it meets the ray 4 and 8 units out.
  KcDbCircle circle(at3(start + back * 6.0), KcGeVector3d::kZAxis, 2.0);
  const std::vector<P2> onCircle = {start + back * 4.0, start + back * 8.0};
  // A quadratic spline across the end ray near q; its crossing with the ray bisected on its evaluation.
  const P2 side = P2{-across.y, across.x};
  const Nurbs bow{2, {0, 0, 0, 1, 1, 1}, {q - across * 3.0, q + side * 1.5, q + across * 3.0}, {}};
  KcDbSpline crossing;
  setFrom(crossing, bow);
  const std::vector<P2> bowOnRay = crossingsWithLine(bow, end, ahead);
  ASSERT_EQ(bowOnRay.size(), 1u);
  // A cubic whose start ray meets the end ray at x, 5 units out on each.
  const P2 x = end + ahead * 5.0, away = turned(ahead, 2.0);
  const P2 a = x + away * 5.0;
  const Nurbs leaving2{3, {0, 0, 0, 0, 1, 1, 1, 1}, {a, a + away, a + away * 3.0 + side, a + away * 4.0 - side}, {}};
  KcDbSpline meeting;
  setFrom(meeting, leaving2);
  ASSERT_LT(std::fabs(cross(leaving(leaving2, false), x - a)), 1e-9);

  struct Case {
    const char* what;
    const KcDbEntity* other;
    KcDb::Intersect mode;
    int flags;
    std::vector<P2> expected;
    double within;  // a ray against a line or circle is exact; a spline's own points are sampled
  };
  const std::vector<Case> cases = {
      {"line, not extended", &line, KcDb::kOnBothOperands, 0xF, {}, 0},
      {"line, spline extended", &line, KcDb::kExtendThis, 0xF, {q}, 1e-9},
      {"line, both extended past the spline's end", &line, KcDb::kExtendBoth, 0xE, {q}, 1e-9},
      {"line, both extended", &line, KcDb::kExtendBoth, 0xF, {q, lineOnStartRay}, 1e-9},
      {"line, start only", &line, KcDb::kExtendThis, 0x1, {}, 0},
      {"circle, spline extended", &circle, KcDb::kExtendThis, 0xF, onCircle, 1e-9},
      {"circle, end only", &circle, KcDb::kExtendThis, 0x2, {}, 0},
      {"spline across the end ray", &crossing, KcDb::kExtendThis, 0xF, bowOnRay, 0.05},
      {"spline across the end ray, other extended", &crossing, KcDb::kExtendArg, 0xF, {}, 0},
      {"rays meeting, both extended", &meeting, KcDb::kExtendBoth, 0xE, {x}, 1e-9},
      {"rays meeting, the other's start not", &meeting, KcDb::kExtendBoth, 0xA, {}, 0},
      {"rays meeting, only this extended", &meeting, KcDb::kExtendThis, 0xF, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    KcArray<KcGePoint3d> found;
    const Kcad::ErrorStatus status = s.intersectWith(c.other, c.mode, found, 0, 0, c.flags);
    EXPECT_EQ(status == Kcad::eOk, !c.expected.empty());
    expectPoints(found, c.expected, c.within);
    // The operands exchanged: the modes and bit fields exchanged, the same points.
    KcArray<KcGePoint3d> swapped;
    c.other->intersectWith(&s, static_cast<KcDb::Intersect>(Kv::ReverseIntersectType(c.mode)), swapped, 0, 0,
                           Kv::ReverseExtendDirection(c.flags));
    expectPoints(swapped, c.expected, c.within);
  }
  // Not with itself: its polyline would lie along its own copy.
  KcArray<KcGePoint3d> itself;
  EXPECT_EQ(s.intersectWith(&s, KcDb::kExtendBoth, itself), Kcad::eInvalidInput);
  EXPECT_EQ(itself.length(), 0);
}

namespace {

//! An elliptical arc for the independent side: its implicit equation and its polar angle range.
struct Ell {
  P2 c;
  double rot, a, b, from = 0, to = 2 * KvConst::kPi;  // polar angles from the major axis
  P2 local(P2 p) const {
    const P2 d = p - c;
    return {d.x * std::cos(rot) + d.y * std::sin(rot), -d.x * std::sin(rot) + d.y * std::cos(rot)};
  }
  double implicit(P2 p) const {
    const P2 q = local(p);
    return q.x * q.x / (a * a) + q.y * q.y / (b * b) - 1;
  }
  bool onArc(P2 p) const {
    const P2 q = local(p);
    const double turn = 2 * KvConst::kPi, span = to - from;
    const double off = std::fmod(std::fmod(std::atan2(q.y, q.x) - from, turn) + turn, turn);
    return span >= turn - 1e-12 || off <= span;
  }
  //! The crossings of the ray p + s d (s > 0) with the whole ellipse, in closed form.
  std::vector<P2> rayCrossings(P2 p, P2 d) const {
    const P2 q = local(p), dq = local(p + d) - q;
    const double A = dq.x * dq.x / (a * a) + dq.y * dq.y / (b * b);
    const double B = 2 * (q.x * dq.x / (a * a) + q.y * dq.y / (b * b));
    const double C = q.x * q.x / (a * a) + q.y * q.y / (b * b) - 1;
    const double disc = B * B - 4 * A * C;
    std::vector<P2> out;
    if (disc <= 0) return out;
    for (const double s : {(-B - std::sqrt(disc)) / (2 * A), (-B + std::sqrt(disc)) / (2 * A)}) {
      if (s > 0) out.push_back(p + d * s);
    }
    return out;
  }
};

//! The spline's crossings with the ellipse (its arc unless extended), bisected on the evaluation, and
//! where the spline is extended the crossings of the end rays its bits allow.
std::vector<P2> splineMeetsEllipse(const Nurbs& n, const Ell& el, bool splineExtended, bool ellipseExtended,
                                   int splineBits) {
  std::vector<P2> found = signChangesAlong(n, [&](double t) { return el.implicit(n.at(t)); });
  if (splineExtended) {
    for (const bool atEnd : {false, true}) {
      if ((splineBits & (atEnd ? 2 : 1)) == 0) continue;
      for (const P2& p : el.rayCrossings(n.at(atEnd ? n.t1() : n.t0()), leaving(n, atEnd))) found.push_back(p);
    }
  }
  std::vector<P2> kept;
  for (const P2& p : found) {
    if (ellipseExtended || el.onArc(p)) kept.push_back(p);
  }
  return kept;
}

}  // namespace

// The S-shaped cubic against ellipses: a rotated one across it, its upper arc (which meets the spline only
// as its whole ellipse) and one on the spline's end ray, in every extend mode, with the extend bits of the
// start only, both operand orders; against the implicit equation along the spline's evaluation and the
// rays' crossings in closed form.
TEST_F(SplineTest, MeetsEllipsesAndTheirWholeEllipsesWhenExtended) {
  const Nurbs n = cubicS();
  KcDbSpline s;
  setFrom(s, n);
  const P2 ahead = leaving(n, true), end = n.at(n.t1());
  const Ell across{{2.5, 0.3}, 20 * KvConst::kDegToRad, 2.6, 0.8};
  Ell upperArc = across;
  upperArc.from = 60 * KvConst::kDegToRad;
  upperArc.to = 120 * KvConst::kDegToRad;
  const Ell onRay{end + ahead * 6.0, std::atan2(ahead.y, ahead.x), 2.0, 1.0};
  ASSERT_GE(splineMeetsEllipse(n, across, false, false, 0).size(), 2u);
  ASSERT_TRUE(splineMeetsEllipse(n, upperArc, false, false, 0).empty()) << "the arc itself misses the spline";
  ASSERT_FALSE(splineMeetsEllipse(n, upperArc, false, true, 0).empty());
  ASSERT_TRUE(splineMeetsEllipse(n, onRay, false, true, 0).empty()) << "only the end ray meets it";
  ASSERT_EQ(splineMeetsEllipse(n, onRay, true, false, 0x2).size(), 2u);

  int met = 0;
  const Ell* ellipses[] = {&across, &upperArc, &onRay};
  for (int which = 0; which < 3; ++which) {
    const Ell* el = ellipses[which];
    const KcDbEllipse ellipse(at3(el->c), KcGeVector3d::kZAxis,
                              KcGeVector3d(el->a * std::cos(el->rot), el->a * std::sin(el->rot), 0), el->b / el->a,
                              el->from, el->to);
    for (const KcDb::Intersect mode : {KcDb::kOnBothOperands, KcDb::kExtendThis, KcDb::kExtendArg, KcDb::kExtendBoth}) {
      for (const int flags : {0xF, 0x1 | 0xC}) {
        SCOPED_TRACE(::testing::Message() << "ellipse " << which << ", mode " << mode << ", flags " << flags);
        const bool splineExtended = mode == KcDb::kExtendThis || mode == KcDb::kExtendBoth;
        const bool ellipseExtended = mode == KcDb::kExtendArg || mode == KcDb::kExtendBoth;
        const std::vector<P2> expected = splineMeetsEllipse(n, *el, splineExtended, ellipseExtended, flags & 0x3);
        KcArray<KcGePoint3d> found, swapped;
        EXPECT_EQ(s.intersectWith(&ellipse, mode, found, 0, 0, flags) == Kcad::eOk, !expected.empty());
        expectPoints(found, expected, 0.05);
        ellipse.intersectWith(&s, static_cast<KcDb::Intersect>(Kv::ReverseIntersectType(mode)), swapped, 0, 0,
                              Kv::ReverseExtendDirection(flags));
        expectPoints(swapped, expected, 0.05);
        met += expected.empty() ? 0 : 1;
      }
    }
  }
  EXPECT_GT(met, 10);
}
