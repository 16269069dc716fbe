// "divide" and "measure" from their command strings with a pick on the curve and typed values: the
// points of a line and a circle computed here, the 3000-point limit, the refused counts, Escape, the
// remembered values in the profile section "KvEdit"; and on arcs, bulged polylines and splines the
// spacing along the curve measured on a dense sampling of the curve: natively the drawing is written
// as DXF and the independent reader ezdxf samples its curve (tools/plugins/edit/curve_stations.py),
// in both builds the curve is also sampled densely by its own parameters here.
#include "plugins/edit/KvDivideMeasure.h"
#include "tests/plugins/edit/EditPluginFixture.h"

#include "control/api/Tarvo.h"

#include "drawing/complex/KcDbPolyline.h"
#include "drawing/complex/KcDbSpline.h"
#include "drawing/document/KvViewHelpers.h"
#include "drawing/entities/KcDbArc.h"
#include "drawing/entities/KcDbCircle.h"
#include "drawing/entities/KcDbLine.h"
#include "drawing/entities/KcDbPoint.h"

#include "base/KvConstants.h"

#include "base/KvProcessFiles.h"
#include "tests/control/commands/CommandsTestKit.h"

#include "tests/support/KvTestPaths.h"

#if !defined(_WIN32)
#  include "dwgbridge/IOdbdImp.h"
#  include "tests/support/RunCommand.h"
#endif

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace {

using KvConst::kPi;

class DivideMeasureTest : public EditPluginFixture {
 protected:
  KcDbObjectId Add(KcDbEntity* entity) {
    const KcDbObjectId id = kvtest::appendEntity(Db()->currentSpaceId(), entity);
    Kv::Regen(Doc()->KcApDoc());
    return id;
  }
  //! Picks the curve on the pixel that shows `at` (a point on it), then types `value`.
  bool Place(PCXSTR command, const KcGePoint3d& at, PCXSTR value) {
    return Run(command, [&](KvScriptedInput& s) {
      s.MoveAt(KcGePoint2d(at.x, at.y)).ClickAt(KcGePoint2d(at.x, at.y));
      s.Type(value);
    });
  }
  std::vector<KcGePoint3d> Points() const {
    std::vector<KcGePoint3d> points;
    for (const KcDbObjectId& id : EntitiesOf<KcDbPoint>()) {
      KcDbObjectPointer<KcDbPoint> point(id, KcDb::kForRead);
      points.push_back(point->position());
    }
    return points;
  }
  void ErasePoints() {
    for (const KcDbObjectId& id : EntitiesOf<KcDbPoint>()) {
      KcDbObjectPointer<KcDbEntity>(id, KcDb::kForWrite)->erase();
    }
  }
};

//! Length along the run `pts` to the place nearest `p`, and the distance from it.
struct Station {
  double along = 0.0;
  double offset = 1e300;
};
Station StationOn(const std::vector<KcGePoint3d>& pts, const KcGePoint3d& p) {
  Station best;
  double walked = 0.0;
  for (std::size_t i = 0; i + 1 < pts.size(); ++i) {
    const KcGeVector3d ab = pts[i + 1] - pts[i];
    const double length = ab.length();
    double t = length > 0.0 ? (p - pts[i]).dotProduct(ab) / (length * length) : 0.0;
    t = std::fmax(0.0, std::fmin(1.0, t));
    const double offset = p.distanceTo(pts[i] + ab * t);
    if (offset < best.offset) {
      best = {walked + t * length, offset};
    }
    walked += length;
  }
  return best;
}

double RunLength(const std::vector<KcGePoint3d>& pts) {
  double length = 0.0;
  for (std::size_t i = 0; i + 1 < pts.size(); ++i) {
    length += pts[i].distanceTo(pts[i + 1]);
  }
  return length;
}

//! The stations lie on the curve at 0, step, 2 step, ... (as many as given).
void ExpectStations(const std::vector<Station>& stations, double step, double tolerance, const char* who) {
  for (std::size_t i = 0; i < stations.size(); ++i) {
    EXPECT_LT(stations[i].offset, tolerance) << who << " point " << i << " lies off the curve";
    EXPECT_NEAR(stations[i].along, step * static_cast<double>(i), tolerance) << who << " point " << i;
  }
}

}  // namespace

TEST_F(DivideMeasureTest, DivideALineAndACircle) {
  Add(new KcDbLine(KcGePoint3d(100, 100, 0), KcGePoint3d(110, 100, 0)));
  ASSERT_TRUE(Place(u"divide", KcGePoint3d(105, 100, 0), u"4"));
  const std::vector<KcGePoint3d> onLine = Points();
  ASSERT_EQ(onLine.size(), 5u);
  for (int i = 0; i < 5; ++i) {
    EXPECT_TRUE(kvtest::samePoint(onLine[i], KcGePoint3d(100 + 2.5 * i, 100, 0), 1e-9)) << i;
  }
  ErasePoints();

  const KcGePoint3d centre(250, 150, 0);
  Add(new KcDbCircle(centre, KcGeVector3d::kZAxis, 40.0));
  ASSERT_TRUE(Place(u"DIVIDE", KcGePoint3d(210, 150, 0), u"4"));
  const std::vector<KcGePoint3d> onCircle = Points();
  ASSERT_EQ(onCircle.size(), 5u);
  for (int i = 0; i < 5; ++i) {
    const double a = kPi / 2 * i;
    EXPECT_TRUE(kvtest::samePoint(onCircle[i], centre + KcGeVector3d(40 * std::cos(a), 40 * std::sin(a), 0), 1e-6))
        << i;
  }
  EXPECT_TRUE(kvtest::samePoint(onCircle.front(), onCircle.back(), 1e-6)) << "first and last at the start";
}

TEST_F(DivideMeasureTest, MeasureALineAndTheLimitOfPoints) {
  Add(new KcDbLine(KcGePoint3d(100, 100, 0), KcGePoint3d(110, 100, 0)));
  ASSERT_TRUE(Place(u"measure", KcGePoint3d(105, 100, 0), u"3"));
  const std::vector<KcGePoint3d> spaced = Points();
  ASSERT_EQ(spaced.size(), 4u);
  for (int i = 0; i < 4; ++i) {
    EXPECT_TRUE(kvtest::samePoint(spaced[i], KcGePoint3d(100 + 3.0 * i, 100, 0), 1e-9)) << i;
  }
  ErasePoints();

  // 1e-7 would need 10^8 points: exactly 3000 are placed, from the start.
  ASSERT_TRUE(Place(u"measure", KcGePoint3d(105, 100, 0), u"0.0000001"));
  const std::vector<KcGePoint3d> dense = Points();
  ASSERT_EQ(dense.size(), 3000u);
  EXPECT_TRUE(kvtest::samePoint(dense.front(), KcGePoint3d(100, 100, 0), 1e-12));
  EXPECT_TRUE(kvtest::samePoint(dense.back(), KcGePoint3d(100 + 2999e-7, 100, 0), 1e-9));
}

TEST_F(DivideMeasureTest, CountsOutOfRangeAreAskedAgainAndEscapePlacesNothing) {
  Add(new KcDbLine(KcGePoint3d(100, 100, 0), KcGePoint3d(110, 100, 0)));
  ASSERT_TRUE(Run(u"divide", [](KvScriptedInput& s) {
    s.MoveAt(KcGePoint2d(105, 100)).ClickAt(KcGePoint2d(105, 100));
    s.Type(u"1").Type(u"3001").Type(u"2");
  }));
  EXPECT_EQ(Points().size(), 3u);
  ErasePoints();
  EXPECT_TRUE(Run(u"divide", [](KvScriptedInput& s) { s.Esc(); }));
  EXPECT_TRUE(Run(u"measure", [](KvScriptedInput& s) {
    s.MoveAt(KcGePoint2d(105, 100)).ClickAt(KcGePoint2d(105, 100));
    s.Esc();
  }));
  // A pick on nothing: nothing is placed.
  EXPECT_TRUE(
      Run(u"divide", [](KvScriptedInput& s) { s.MoveAt(KcGePoint2d(300, 250)).ClickAt(KcGePoint2d(300, 250)); }));
  EXPECT_TRUE(Points().empty());
}

TEST_F(DivideMeasureTest, TheLastValuesAreRememberedAndOfferedAsDefaults) {
  Add(new KcDbLine(KcGePoint3d(100, 100, 0), KcGePoint3d(112, 100, 0)));
  ASSERT_TRUE(Place(u"divide", KcGePoint3d(106, 100, 0), u"3"));
  EXPECT_EQ(Tarvo::GetProfileIntW(u"KvDivide_KvDivideNum", 0, u"KvEdit"), 3);
  ErasePoints();
  const int mark = HistoryMark();
  ASSERT_TRUE(Place(u"divide", KcGePoint3d(106, 100, 0), u""));  // Enter takes the default
  EXPECT_NE(PrintedSince(mark).Find(u"<3>"), -1);
  EXPECT_EQ(Points().size(), 4u);
  ErasePoints();

  ASSERT_TRUE(Place(u"measure", KcGePoint3d(106, 100, 0), u"5"));
  EXPECT_DOUBLE_EQ(Tarvo::GetProfileDouble(u"KvDivide_Measure", 0.0, u"KvEdit"), 5.0);
  ErasePoints();
  ASSERT_TRUE(Place(u"measure", KcGePoint3d(106, 100, 0), u""));
  EXPECT_EQ(Points().size(), 3u);  // 0, 5, 10
}

TEST(DivideMeasureDistances, StopsAtTheLengthWithinTheSlackAndAtTheLimit) {
  using KvDivideMeasure::Distances;
  EXPECT_EQ(Distances(10.0, 2.5, 1e-8), (std::vector<double>{0, 2.5, 5, 7.5, 10}));
  EXPECT_EQ(Distances(10.0, 3.0, 0.0), (std::vector<double>{0, 3, 6, 9}));
  // A last distance just over the length within the slack is the length itself.
  const std::vector<double> thirds = Distances(1.0, 1.0 / 3.0 + 1e-12, 1e-8);
  ASSERT_EQ(thirds.size(), 4u);
  EXPECT_EQ(thirds.back(), 1.0);
  EXPECT_EQ(Distances(1.0, 1e-9, 0.0).size(), 3000u);
  EXPECT_TRUE(Distances(1.0, 0.0, 0.0).empty());
  EXPECT_TRUE(Distances(1.0, std::nan(""), 0.0).empty());
}

namespace {

//! A curve of each kind whose length is not a whole number of anything.
struct CurveCase {
  const char* name;
  std::function<KcDbEntity*()> make;
  KcGePoint3d pick;  //!< a point on the curve
};

std::vector<CurveCase> CurveCases() {
  return {
      {"arc", [] { return new KcDbArc(KcGePoint3d(200, 150, 0), 80.0, 0.3, 2.6); },
       KcGePoint3d(200 + 80 * std::cos(1.0), 150 + 80 * std::sin(1.0), 0)},
      {"bulged polyline",
       [] {
         auto* pl = new KcDbPolyline();
         pl->addVertexAt(0, KcGePoint2d(60, 60), 0.6);
         pl->addVertexAt(1, KcGePoint2d(160, 60), 0.0);
         pl->addVertexAt(2, KcGePoint2d(220, 140), -1.2);
         pl->addVertexAt(3, KcGePoint2d(320, 200), 0.0);
         return pl;
       },
       KcGePoint3d(190, 100, 0)},
      {"spline",
       [] {
         auto* spline = new KcDbSpline();
         KcArray<KcGePoint3d> control;
         for (const KcGePoint3d& p : {KcGePoint3d(50, 50, 0), KcGePoint3d(100, 250, 0), KcGePoint3d(200, 20, 0),
                                      KcGePoint3d(300, 220, 0), KcGePoint3d(350, 80, 0)}) {
           control.append(p);
         }
         KcArray<double> knots;
         for (double k : {0.0, 0.0, 0.0, 0.0, 0.4, 1.0, 1.0, 1.0, 1.0}) {
           knots.append(k);
         }
         spline->setNurbsData(3, false, false, false, control, knots, KcArray<double>(), 1e-10, 1e-10);
         return spline;
       },
       KcGePoint3d(50, 50, 0)},
  };
}

}  // namespace

TEST_F(DivideMeasureTest, SpacingAlongArcsBulgedPolylinesAndSplinesAgreesWithADenseSampling) {
#if !defined(_WIN32)
  const bool bridge = Init();
#endif
  for (const CurveCase& c : CurveCases()) {
    for (const bool divide : {true, false}) {
      SCOPED_TRACE(std::string(c.name) + (divide ? " divide" : " measure"));
      const KcDbObjectId id = Add(c.make());
      std::vector<KcGePoint3d> samples;
      {
        KcDbObjectPointer<KcDbCurve> curve(id, KcDb::kForRead);
        samples = kvtest::denseCurve(*curve.object(), 40000);
      }
      const double length = RunLength(samples);
      const int n = 7;
      const double step = divide ? length / n : length / 6.3;
      CString value;
      value.Format(u"%.12g", step);
      // The spline is picked at its first control point, where it starts.
      ASSERT_TRUE(Place(divide ? u"divide" : u"measure", c.pick, divide ? u"7" : value.GetString()));
      const std::vector<KcGePoint3d> points = Points();
      ASSERT_EQ(points.size(), divide ? 8u : 7u);
      std::vector<Station> stations;
      for (const KcGePoint3d& p : points) {
        stations.push_back(StationOn(samples, p));
      }
      // The sampling by the curve's parameters falls short of the length by its chords' sagittas.
      ExpectStations(stations, divide ? length / n : step, 2e-5 * length, "own sampling");
#if !defined(_WIN32)
      // The same drawing as ezdxf reads it.
      const CString file = Kv::GetTempPathW() + u"kvedit-divide.dxf";
      if (bridge) {
        ASSERT_EQ(SaveAs(file), 1);
        const std::string script = std::string(KV_EDIT_TOOLS) + "/curve_stations.py";
        std::string out;
        ASSERT_EQ(kvtest::RunCommand("/usr/bin/python3 '" + script + "' '" +
                                         std::string(afx::ToNativePath(file).ToUtf8().GetString()) + "'",
                                     out),
                  0)
            << out;
        std::istringstream lines(out);
        std::string word;
        double theirLength = 0.0;
        lines >> word >> theirLength;
        EXPECT_NEAR(theirLength, length, 2e-5 * length) << "the curve's length";
        std::vector<Station> theirs;
        Station s;
        std::string offsetWord;
        while (lines >> word >> s.along >> offsetWord >> s.offset) {
          theirs.push_back(s);
        }
        ASSERT_EQ(theirs.size(), points.size()) << out;
        ExpectStations(theirs, divide ? theirLength / n : step, 1e-4, "ezdxf");
        std::error_code ignored;
        std::filesystem::remove(kvtest::FsPath(file), ignored);
      }
#endif
      ErasePoints();
      KcDbObjectPointer<KcDbEntity>(id, KcDb::kForWrite)->erase();
    }
  }
#if !defined(_WIN32)
  if (bridge) {
    Uninit();
  }
#endif
}
