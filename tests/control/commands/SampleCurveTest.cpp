// Curve sampling into arcs and lines: the rebuilt shape stays within the sampling tolerance of the
// source curve (both ways, by dense sampling of each), and the arc-or-lines choice per point triple.
#include "control/commands/CSampleCurveJig.h"

#include "drawing/complex/KcDbPolyline.h"
#include "drawing/complex/KcDbSpline.h"
#include "drawing/document/KcApDocument.h"
#include "drawing/document/KvDocArx.h"
#include "drawing/document/KvViewArx.h"
#include "drawing/document/KvViewHelpers.h"
#include "drawing/entities/EntityWorldDrawOption.h"
#include "drawing/entities/KcDbCircle.h"
#include "drawing/entities/KcDbEllipse.h"

#include "kernel/core/KvDisplay.h"
#include "kernel/core/KvMessageCycle.h"
#include "kernel/core/KvViewData.h"
#include "kernel/testkit/KvScriptedInput.h"

#include "tests/control/api/DrawingLibraryStart.h"
#include "tests/control/commands/CommandsTestKit.h"
#include "tests/drawing/EntityTestKit.h"

#include <functional>
#include <string>

namespace {

class SampleCurveTest : public CommandsTestFixture {
 protected:
  //! The current space's entities as kinds ("A" arc, "L" line, "?" other) and dense point runs.
  std::string Rebuilt(std::vector<std::vector<KcGePoint3d>>& runs, const KcGeVector3d& back = KcGeVector3d()) {
    std::string kinds;
    for (const KcDbObjectId& id : SpaceEntities()) {
      KcDbObjectPointer<KcDbEntity> entity(id, KcDb::kForRead);
      if (const auto* arc = KcDbArc::cast(entity.object())) {
        kinds += "A";
        runs.push_back(kvtest::denseArc(arc->center() - back, arc->radius(), arc->startAngle(), arc->endAngle(), 24));
      } else if (const auto* line = KcDbLine::cast(entity.object())) {
        kinds += "L";
        runs.push_back(kvtest::denseSegment(line->startPoint() - back, line->endPoint() - back, 8));
      } else {
        kinds += "?";
      }
    }
    return kinds;
  }
};

KcDbCurve* makeSpline() {
  auto* spline = new KcDbSpline();
  KcArray<KcGePoint3d> control;
  for (const KcGePoint3d& p : {KcGePoint3d(0, 0, 0), KcGePoint3d(2, 5, 0), KcGePoint3d(5, -3, 0), KcGePoint3d(8, 4, 0),
                               KcGePoint3d(10, 0, 0)}) {
    control.append(p);
  }
  KcArray<double> knots;
  for (double k : {0.0, 0.0, 0.0, 0.0, 0.5, 1.0, 1.0, 1.0, 1.0}) {
    knots.append(k);
  }
  EXPECT_EQ(spline->setNurbsData(3, false, false, false, control, knots, KcArray<double>(), 1e-10, 1e-10), Kcad::eOk);
  return spline;
}

KcDbCurve* makeBulgedPolyline() {
  auto* polyline = new KcDbPolyline();
  polyline->addVertexAt(0, KcGePoint2d(0, 0), 0.0);
  polyline->addVertexAt(1, KcGePoint2d(5, 0), 0.6);
  polyline->addVertexAt(2, KcGePoint2d(5, 4), 0.0);
  polyline->addVertexAt(3, KcGePoint2d(0, 4), -1.0);
  polyline->addVertexAt(4, KcGePoint2d(0, 1), 0.0);
  return polyline;
}

// Every supported curve, rebuilt at an offset, lies within the sampling tolerance of the source and
// covers it: the largest distance either way between the dense samples of the two stays below it.
TEST_F(SampleCurveTest, RebuiltShapeStaysWithinToleranceOfTheCurve) {
  const double twoPi = 2.0 * std::acos(-1.0);
  struct Case {
    const char* name;
    std::function<KcDbCurve*()> make;
    const char* only;  //!< the one kind every piece (but a line for a last point left over) must be, or null
    double tolerance;
  } const cases[] = {
      {"arc", [] { return new KcDbArc(KcGePoint3d(1, 2, 0), 5.0, 0.3, 2.5); }, "A", 0.001},
      {"circle", [] { return new KcDbCircle(KcGePoint3d(0, 0, 0), KcGeVector3d(0, 0, 1), 3.0); }, "L", 0.001},
      {"ellipse",
       [&] {
         return new KcDbEllipse(KcGePoint3d(2, 1, 0), KcGeVector3d(0, 0, 1), KcGeVector3d(6, 2, 0), 0.4, 0, twoPi);
       },
       nullptr, 0.001},
      {"elliptical arc",
       [] {
         return new KcDbEllipse(KcGePoint3d(0, 0, 0), KcGeVector3d(0, 0, 1), KcGeVector3d(0, 4, 0), 0.3, 0.5, 4.0);
       },
       nullptr, 0.001},
      {"spline", makeSpline, nullptr, 0.001},
      // Arc pieces of a polyline are resampled at 0.1; a piece sampled into an even number of points
      // ends in a chord of that tolerance.
      {"polyline with bulges", makeBulgedPolyline, nullptr, 0.1},
  };
  const KcGeVector3d offset(3, -2, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const KcDbObjectId& id : SpaceEntities()) {
      KcDbObjectPointer<KcDbEntity> old(id, KcDb::kForWrite);
      old->erase();
    }
    std::unique_ptr<KcDbCurve> curve(c.make());
    KcArray<KcGePoint3d> samples;
    KcArray<double> params;
    curve->InnerGetSamplePoints(0.001, samples, params);
    ASSERT_GT(samples.length(), 2);
    CSampleCurveJig::RebuildCurve(curve.get(), samples, offset);
    std::vector<std::vector<KcGePoint3d>> runs;
    const std::string kinds = Rebuilt(runs, offset);
    ASSERT_FALSE(kinds.empty());
    if (c.only) {
      // An even number of samples leaves a last point, joined by a line.
      const std::string body = samples.length() % 2 == 0 ? kinds.substr(0, kinds.size() - 1) : kinds;
      EXPECT_EQ(body.find_first_not_of(c.only), std::string::npos) << kinds;
    }
    const std::vector<KcGePoint3d> source = kvtest::denseCurve(*curve, 1500);
    std::vector<KcGePoint3d> rebuilt;
    for (const auto& run : runs) {
      rebuilt.insert(rebuilt.end(), run.begin(), run.end());
    }
    EXPECT_LE(kvtest::farthest(rebuilt, {source}), c.tolerance + 1e-9);
    EXPECT_LE(kvtest::farthest(source, runs), c.tolerance + 1e-9);
  }
}

// A polyline keeps its straight segments as lines (one each, end to end) and rebuilds its bulged ones
// from arcs.
TEST_F(SampleCurveTest, PolylineKeepsItsLinesAndRebuildsItsArcs) {
  std::unique_ptr<KcDbCurve> polyline(makeBulgedPolyline());
  KcArray<KcGePoint3d> samples;
  KcArray<double> params;
  polyline->InnerGetSamplePoints(0.001, samples, params);
  CSampleCurveJig::RebuildCurve(polyline.get(), samples, KcGeVector3d(1, 1, 0));
  std::vector<std::pair<KcGePoint3d, KcGePoint3d>> lines;
  int arcs = 0;
  for (const KcDbObjectId& id : SpaceEntities()) {
    KcDbObjectPointer<KcDbEntity> entity(id, KcDb::kForRead);
    if (const auto* line = KcDbLine::cast(entity.object())) {
      lines.emplace_back(line->startPoint(), line->endPoint());
    } else if (KcDbArc::cast(entity.object())) {
      ++arcs;
    }
  }
  // The straight segments, moved; further lines can only be the last chords of arc pieces sampled
  // into an even number of points.
  const std::pair<KcGePoint3d, KcGePoint3d> straight[] = {{KcGePoint3d(1, 1, 0), KcGePoint3d(6, 1, 0)},
                                                          {KcGePoint3d(6, 5, 0), KcGePoint3d(1, 5, 0)}};
  for (int s = 0; s < 2; ++s) {
    int found = 0;
    for (const auto& line : lines) {
      found += line.first.isEqualTo(straight[s].first) && line.second.isEqualTo(straight[s].second) ? 1 : 0;
    }
    EXPECT_EQ(found, 1) << "segment " << s;
  }
  EXPECT_LE(lines.size(), 4u);
  EXPECT_GE(arcs, 2);
}

// The choice per triple: an arc through the three points, or two lines where no arc exists or (unless
// every arc is kept) where it would sweep 150 degrees or more; a point left over is joined by a line.
TEST_F(SampleCurveTest, TriplesBecomeArcsOrLines) {
  const double deg = std::acos(-1.0) / 180.0;
  auto onCircle = [&](double degrees) { return KcGePoint3d(std::cos(degrees * deg), std::sin(degrees * deg), 0); };
  struct Case {
    const char* name;
    std::vector<KcGePoint3d> points;
    bool keepEveryArc;
    const char* kinds;
  } const cases[] = {
      {"one point", {KcGePoint3d(0, 0, 0)}, false, ""},
      {"two points", {KcGePoint3d(0, 0, 0), KcGePoint3d(1, 0, 0)}, false, "L"},
      {"collinear", {KcGePoint3d(0, 0, 0), KcGePoint3d(1, 0, 0), KcGePoint3d(2, 0, 0)}, true, "LL"},
      {"arc and a point left",
       {KcGePoint3d(0, 0, 0), KcGePoint3d(1, 0.2, 0), KcGePoint3d(2, 0, 0), KcGePoint3d(3, 0, 0)},
       false,
       "AL"},
      {"148 degrees", {onCircle(-74), onCircle(0), onCircle(74)}, false, "A"},
      {"152 degrees", {onCircle(-76), onCircle(0), onCircle(76)}, false, "LL"},
      {"152 degrees kept", {onCircle(-76), onCircle(0), onCircle(76)}, true, "A"},
      {"clockwise hairpin", {KcGePoint3d(0, 2, 0), KcGePoint3d(1, 1, 0), KcGePoint3d(0, 0, 0)}, false, "LL"},
      {"two triples sharing a point",
       {onCircle(0), onCircle(20), onCircle(40), onCircle(60), onCircle(80)},
       false,
       "AA"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const KcDbObjectId& id : SpaceEntities()) {
      KcDbObjectPointer<KcDbEntity> old(id, KcDb::kForWrite);
      old->erase();
    }
    KcArray<KcGePoint3d> points;
    for (const KcGePoint3d& p : c.points) {
      points.append(p);
    }
    Kv::PointsToArcsAndLines(points, c.keepEveryArc);
    std::vector<std::vector<KcGePoint3d>> runs;
    EXPECT_EQ(Rebuilt(runs), c.kinds);
    // Every input point lies on the rebuilt shape.
    if (!runs.empty()) {
      EXPECT_LE(kvtest::farthest(c.points, runs), 1e-3);
    }
  }
}

// The dragged entity draws its points moved so that the first one lies at the position.
TEST_F(SampleCurveTest, DraggedSamplesFollowThePosition) {
  KcArray<KcGePoint3d> points;
  for (const KcGePoint3d& p : {KcGePoint3d(1, 1, 0), KcGePoint3d(2, 3, 0), KcGePoint3d(4, 3, 0)}) {
    points.append(p);
  }
  CSampleCurveEnt entity(points, KcGePoint3d(10, 20, 0));
  EXPECT_TRUE(kvtest::samePoint(KcGePoint3d::kOrigin + entity.Offset(), KcGePoint3d(9, 19, 0)));
  kvtest::LineRecorder recorder;
  {
    EntityWorldDrawOption option(&recorder, Db());
    option.WorldDraw(&entity);
  }
  ASSERT_EQ(recorder.lines.size(), 2u);
  EXPECT_TRUE(recorder.lines[0].first.isEqualTo(KcGePoint2d(10, 20)));
  EXPECT_TRUE(recorder.lines[1].second.isEqualTo(KcGePoint2d(13, 22)));
}

}  // namespace

namespace {

// The command's interaction on a document with a view: a circle is picked and its sampled shape
// dropped elsewhere, where it stands rebuilt from lines; a pick of something that is no curve (or of
// nothing) adds nothing.
class SampleCurveCommandTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { kvtest::StartDrawingLibrary(); }
  void SetUp() override {
    ASSERT_EQ(m_doc.CreateView(RECT{0, 0, 400, 300}, nullptr, 0), 1);
#if !defined(_WIN32)
    ASSERT_EQ(m_doc.ViewArx()->OnCreate(), 0);
#endif
    Kv::SetActiveDoc(&m_doc);
    Kv::MessageCycleManager()->Reset();
    ASSERT_TRUE(Kv::ZoomW(0, 0, 400, 300, m_doc.KcApDoc()));
  }
  void TearDown() override { Kv::SetActiveDoc(nullptr); }

  KcGePoint3d DrawingAt(int x, int y) {
    const KcGePoint2d d = KvDisplay::GetViewData(m_doc.DisplayHandle())->VpointToDpoint(KcGePoint2d(x, y));
    return KcGePoint3d(d.x, d.y, 0);
  }
  std::vector<KcDbObjectId> Space() {
    std::vector<KcDbObjectId> ids;
    KcDbObjectPointer<KcDbBlockTableRecord> space(m_doc.DataBase()->modelSpace(), KcDb::kForRead);
    KcDbBlockTableRecordIterator* walk = nullptr;
    space->newIterator(walk, false);
    std::unique_ptr<KcDbBlockTableRecordIterator> it(walk);
    for (; it && !it->done(); it->step(false)) {
      KcDbObjectId id;
      it->getEntityId(id);
      ids.push_back(id);
    }
    return ids;
  }
  void Play(const std::function<void(KvScriptedInput&)>& script) {
    KvScriptedInput input(&m_doc);
    script(input);
    input.Install();
    CSampleCurveJig jig;
    CSampleCurveJig::SampleCurve(jig);
  }

  KvDocArx m_doc;
};

// Natively only: under Wine the scripted input of this program never reaches the pick's message cycle
// (the pick ends as cancelled), so the interaction is checked in the native build.
#if !defined(_WIN32)
TEST_F(SampleCurveCommandTest, PickedCircleIsDroppedAsLines) {
  const KcGePoint3d centre = DrawingAt(200, 150);
  const double radius = DrawingAt(250, 150).x - centre.x;
  kvtest::appendEntity(m_doc.DataBase()->modelSpace(), new KcDbCircle(centre, KcGeVector3d(0, 0, 1), radius));
  Kv::Regen(m_doc.KcApDoc());
  Play([](KvScriptedInput& s) { s.Click(200, 240); });  // beside the circle: nothing picked
  EXPECT_EQ(Space().size(), 1u);
  Play([](KvScriptedInput& s) { s.Click(250, 150).Click(300, 100); });
  const std::vector<KcDbObjectId> ids = Space();
  ASSERT_GT(ids.size(), 8u);
  // The first sample lies at the pick; the shape moved by the drop point minus the pick.
  const KcGeVector3d moved = DrawingAt(300, 100) - DrawingAt(250, 150);
  std::vector<KcGePoint3d> ends;
  for (size_t i = 1; i < ids.size(); ++i) {
    KcDbObjectPointer<KcDbLine> line(ids[i], KcDb::kForRead);
    ASSERT_EQ(line.openStatus(), Kcad::eOk);
    ends.push_back(line->startPoint() - moved);
    ends.push_back(line->endPoint() - moved);
  }
  for (const KcGePoint3d& p : ends) {
    EXPECT_NEAR(p.distanceTo(centre), radius, 1e-6);
  }
}

#endif

}  // namespace
