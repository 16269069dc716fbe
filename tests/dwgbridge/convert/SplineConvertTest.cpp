// Splines carried into the program's database and back: NURBS data (rational, with knots and weights)
// and fit data with tangents survive the round trip, a fit-point spline reads with both kinds of data,
// and simplified for output a spline is written as the open polyline of its sampled points.
#include "dwgbridge/convert/Creators.h"

#include "drawing/complex/KcDbSpline.h"
#include "drawing/database/KcDbBlockTableRecord.h"
#include "drawing/database/KcDbBlockTableRecordIterator.h"

#include "kit/OdDbPolyline.h"
#include "kit/OdDbSpline.h"

#include "tests/dwgbridge/convert/ConvertTestKit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <sstream>

namespace {

using converttest::addKit;
using converttest::modelSpaceLines;

//! Every NURBS and fit value of the kit splines of model space.
std::vector<std::string> splineData(OdDbDatabase* kit) {
  std::vector<std::string> out;
  OdDbBlockTableRecordPtr space = kit->getModelSpaceId().safeOpenObject();
  for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step()) {
    OdDbSplinePtr spline = OdDbSpline::cast(it->entity());
    // An entity of another type gets a line of its own instead of being skipped, so the list keeps
    // one entry per entity and a spline that came back as something else makes the comparison
    // fail.
    if (spline.isNull()) {
      out.push_back("not a spline");
      continue;
    }
    std::ostringstream line;
    // The lines are compared as text, so these twelve significant digits set how closely two
    // values must agree to count as equal.
    line.precision(12);
    int degree = 0;
    bool rational = false, closed = false, periodic = false;
    OdGePoint3dArray points;
    OdGeDoubleArray knots, weights;
    double pointTol = 0, knotTol = 0;
    spline->getNurbsData(degree, rational, closed, periodic, points, knots, weights, pointTol, knotTol);
    line << "degree=" << degree << " rational=" << rational << " periodic=" << periodic
         << " color=" << spline->color().color() << " controls=";
    for (const OdGePoint3d& p : points) {
      line << "(" << p.x << "," << p.y << "," << p.z << ")";
    }
    line << " knots=";
    for (double k : knots) {
      line << k << ",";
    }
    line << " weights=";
    for (double w : weights) {
      line << w << ",";
    }
    OdGePoint3dArray fit;
    int fitDegree = 0;
    double fitTol = 0;
    bool tangents = false;
    OdGeVector3d start, end;
    // The fit part is added only when the kit reports fit data, so a spline that gains or loses
    // its fit points on the way changes its line even if its control points stay the same.
    if (spline->getFitData(fit, fitDegree, fitTol, tangents, start, end) == eOk) {
      line << " fit=";
      for (const OdGePoint3d& p : fit) {
        line << "(" << p.x << "," << p.y << ")";
      }
      line << " fitTol=" << fitTol << " tangents=(" << start.x << "," << start.y << ")(" << end.x << "," << end.y
           << ")";
    }
    out.push_back(line.str());
  }
  return out;
}

// The tests fill m_kit, read() carries it into m_db, and write() carries m_db into a kit database
// the caller supplies, so that source and result can be compared side by side.
class SplineConvert : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { converttest::startLibraryData(); }

  // Ids belong to one kit database, so the pairs are made anew for the one in use: read() passes
  // m_kit, write() passes its target.
  void pairTables(KvOptDatabase& transfer, OdDbDatabase* kit) {
    transfer.pair(KvOptDatabase::kLayers).add(kit->getLayerZeroId(), m_db->zeroLayerId());
    transfer.pair(KvOptDatabase::kLinetypes)
        .add(kit->getLinetypeByLayerId(), converttest::programLinetype(*m_db, u"ByLayer"));
    transfer.pair(KvOptDatabase::kLinetypes)
        .add(kit->getLinetypeContinuousId(), converttest::programLinetype(*m_db, u"Continuous"));
  }

  bool read() {
    return converttest::readEntities(m_kit.get(), m_db.get(), [&](KvOptDatabase& t) { pairTables(t, m_kit.get()); }).ok;
  }

  bool write(OdDbDatabase* kit, bool simplify = false) {
    return converttest::writeEntities(m_db.get(), kit,
                                      [&](KvOptDatabase& t) {
                                        pairTables(t, kit);
                                        // The transfer object is within reach only inside this
                                        // callback, so the switch has to be set here, along with
                                        // the pairs.
                                        t.m_bSimplifyForOutput = simplify;
                                      })
        .ok;
  }

  std::vector<KcDbObjectId> programEntities() { return converttest::modelSpaceEntities(*m_db); }

  //! A rational cubic of five control points with clamped knots.
  OdDbSplinePtr rationalSpline() {
    OdDbSplinePtr spline = OdDbSpline::createObject();
    OdGePoint3dArray points;
    for (const OdGePoint3d& p : {OdGePoint3d(0, 0, 0), OdGePoint3d(2, 4, 0), OdGePoint3d(5, 5, 0), OdGePoint3d(8, 1, 0),
                                 OdGePoint3d(10, 3, 0)}) {
      points.append(p);
    }
    // Five control points of degree 3 need 5 + 3 + 1 = 9 knots. The fourfold 0 and 1 clamp the
    // curve to its first and last control points, (0,0,0) and (10,3,0), which the polyline test
    // relies on; the single 0.4 splits it into two spans.
    OdGeDoubleArray knots;
    for (double k : {0.0, 0.0, 0.0, 0.0, 0.4, 1.0, 1.0, 1.0, 1.0}) {
      knots.append(k);
    }
    // One weight per control point, in the same order. They differ from each other, so the curve
    // is truly rational and dropping the weights would change its shape.
    OdGeDoubleArray weights;
    for (double w : {1.0, 0.5, 2.0, 1.0, 1.5}) {
      weights.append(w);
    }
    spline->setNurbsData(3, true, false, false, points, knots, weights, 1e-10, 1e-10);
    return spline;
  }

  std::unique_ptr<KcDbDatabase> m_db = std::make_unique<KcDbDatabase>(true, true);
  OdDbDatabasePtr m_kit = bridgetest::newKitDatabase();
};

}  // namespace

TEST_F(SplineConvert, ControlPointAndFitPointSplinesComeBackWithTheirData) {
  OdDbSplinePtr rational = rationalSpline();
  rational->setColor(OdCmColor::fromIndex(4));
  addKit(m_kit.get(), rational.get());
  OdDbSplinePtr fitted = OdDbSpline::createObject();
  OdGePoint3dArray fit;
  for (const OdGePoint3d& p :
       {OdGePoint3d(0, 10, 0), OdGePoint3d(3, 12, 0), OdGePoint3d(6, 9, 0), OdGePoint3d(9, 11, 0)}) {
    fit.append(p);
  }
  // Start and end tangents differ in direction, so swapping them would show in the line splineData
  // prints.
  fitted->setFitData(fit, 3, 1e-6, OdGeVector3d(1, 1, 0), OdGeVector3d(1, -0.5, 0));
  addKit(m_kit.get(), fitted.get());

  // Both references are taken from the kit's own objects before the read, so the test compares
  // with what the kit holds rather than with the numbers passed to the setters.
  const std::vector<std::string> dumpBefore = modelSpaceLines(m_kit.get());
  const std::vector<std::string> dataBefore = splineData(m_kit.get());
  ASSERT_TRUE(read());
  const std::vector<KcDbObjectId> ids = programEntities();
  ASSERT_EQ(ids.size(), 2u);
  // The fit-point spline has both kinds of data in the program (the entities' order is the drawing
  // order's, so it is found by its data).
  int withFitData = 0;
  for (const KcDbObjectId& id : ids) {
    KcDbObjectPointer<KcDbSpline> spline(id, KcDb::kForRead);
    ASSERT_EQ(spline.openStatus(), Kcad::eOk);
    KcArray<KcGePoint3d> points;
    int degree = 0;
    double tolerance = 0;
    bool tangents = false;
    KcGeVector3d start, end;
    // The control-point spline is expected to fail here and is passed over. Since the loop would
    // also pass if both splines failed, the count after it must be exactly 1.
    if (spline->getFitData(points, degree, tolerance, tangents, start, end) != Kcad::eOk) {
      continue;
    }
    ++withFitData;
    EXPECT_EQ(points.length(), 4);
    EXPECT_TRUE(tangents);
    bool isRational = false, closed = false, periodic = false;
    KcArray<KcGePoint3d> controls;
    KcArray<double> knots, weights;
    double pointTol = 0, knotTol = 0;
    ASSERT_EQ(spline->getNurbsData(degree, isRational, closed, periodic, controls, knots, weights, pointTol, knotTol),
              Kcad::eOk);
    // The number of control points is the kit's own result for four fit points with tangents, so
    // it is asked of the kit spline instead of being written as a number.
    EXPECT_EQ(controls.length(), fitted->numControlPoints());
  }
  EXPECT_EQ(withFitData, 1);
  OdDbDatabasePtr back = bridgetest::newKitDatabase();
  ASSERT_TRUE(write(back.get()));
  // Whole lists are compared, so the splines must also come back in their original order.
  EXPECT_EQ(modelSpaceLines(back.get()), dumpBefore);
  EXPECT_EQ(splineData(back.get()), dataBefore);
}

TEST_F(SplineConvert, SimplifiedForOutputASplineIsThePolylineOfItsSamples) {
  OdDbSplinePtr kitSpline = rationalSpline();
  addKit(m_kit.get(), kitSpline.get());
  ASSERT_TRUE(read());
  const std::vector<KcDbObjectId> ids = programEntities();
  ASSERT_EQ(ids.size(), 1u);
  {
    // Opened in a block of its own so that the write access ends before write() goes through the
    // entities.
    KcDbObjectPointer<KcDbSpline> spline(ids[0], KcDb::kForWrite);
    ASSERT_EQ(spline.openStatus(), Kcad::eOk);
    // Set on the program's spline after the read, so the thickness of 2 found on the polyline must
    // have been carried over by the write.
    spline->setThickness(2.0);
  }
  OdDbDatabasePtr back = bridgetest::newKitDatabase();
  ASSERT_TRUE(write(back.get(), true));
  OdDbBlockTableRecordPtr space = back->getModelSpaceId().safeOpenObject();
  OdDbObjectIteratorPtr it = space->newIterator();
  ASSERT_FALSE(it->done());
  OdDbPolylinePtr polyline = OdDbPolyline::cast(it->entity());
  ASSERT_FALSE(polyline.isNull());
  EXPECT_FALSE(polyline->isClosed());
  EXPECT_EQ(polyline->thickness(), 2.0);
  EXPECT_EQ(polyline->normal(), OdGeVector3d::kZAxis);
  // Eight is more than the five control points, so a polyline drawn merely through those would
  // fail. It also keeps numVerts() - 1 below from wrapping around at zero.
  ASSERT_GE(polyline->numVerts(), 8u);

  // Every vertex lies on the curve, measured against a dense sampling by the kit's own evaluation; the
  // ends are the curve's ends.
  std::vector<OdGePoint3d> dense;
  const double t0 = kitSpline->startParam(), t1 = kitSpline->endParam();
  // The control polygon is about 15.5 long and the curve no longer than that, so 20000 steps
  // average less than 0.0008, well below the 5e-3 allowed per vertex.
  for (int i = 0; i <= 20000; ++i) {
    dense.push_back(kitSpline->evalPoint(t0 + (t1 - t0) * i / 20000.0));
  }
  for (unsigned int i = 0; i < polyline->numVerts(); ++i) {
    OdGePoint2d vertex;
    polyline->getPointAt(i, vertex);
    double nearest = std::numeric_limits<double>::infinity();
    for (const OdGePoint3d& p : dense) {
      // Distances in x and y are enough: the control points all have z = 0, and with the normal
      // along +Z the polyline's plane coordinates are world coordinates.
      nearest = std::min(nearest, std::hypot(p.x - vertex.x, p.y - vertex.y));
    }
    EXPECT_LT(nearest, 5e-3) << "vertex " << i;
    EXPECT_EQ(polyline->getBulgeAt(i), 0.0);
    double startWidth = 0, endWidth = 0;
    polyline->getWidthsAt(i, startWidth, endWidth);
    EXPECT_EQ(startWidth, 0.0);
    EXPECT_EQ(endWidth, 0.0);
  }
  OdGePoint2d first, last;
  polyline->getPointAt(0, first);
  polyline->getPointAt(polyline->numVerts() - 1, last);
  // The ends get a far tighter bound than the other vertices because clamped knots put them
  // exactly on the outer control points.
  EXPECT_NEAR(first.x, 0.0, 1e-9);
  EXPECT_NEAR(last.x, 10.0, 1e-9);
  EXPECT_NEAR(last.y, 3.0, 1e-9);
}
