// "Kv_Offset" from its command string through the real prompts: the copy of a line, an arc, a circle
// and a bulged polyline lies at the distance from its source on the side of the picked point, that
// of an ellipse is the ellipse with both radii grown by the distance
// (measured here on the copy's own points and, natively, by shapely on ezdxf's dense sampling of the
// saved DXF); the erase option and the distance outlive the run; a copy that cannot be made keeps the
// source; one run is one undo step.
#include "plugins/edit/KvOffsetCommand.h"
#include "tests/plugins/edit/ModifyCommandsFixture.h"

#include "drawing/complex/KcDbSpline.h"
#include "drawing/entities/KcDbEllipse.h"

#include "base/KvConstants.h"

#include <functional>

namespace {

using KvConst::kPi;

class OffsetCommandTest : public ModifyCommandsFixture {
 protected:
  void SetUp() override {
    ModifyCommandsFixture::SetUp();
    KvOffsetCommand::Settings() = KvOffsetCommand::Remembered();
  }
};

struct OffsetCase {
  const char* name;
  std::function<KcDbEntity*()> make;
  KcGePoint3d pick;  //!< on the curve
  KcGePoint3d side;
};

}  // namespace

TEST_F(OffsetCommandTest, EachCurveKindIsCopiedAtTheDistanceOnThePickedSide) {
  const std::vector<OffsetCase> cases = {
      {"line", [] { return new KcDbLine(P(100, 100), P(300, 150)); }, P(200, 125), P(180, 200)},
      {"arc", [] { return new KcDbArc(P(200, 100), 80, 0.2, 2.5); }, P(200, 180), P(200, 100)},
      {"circle", [] { return new KcDbCircle(P(200, 150), KcGeVector3d::kZAxis, 60); }, P(260, 150), P(330, 150)},
      {"bulged polyline",
       [] {
         auto* pl = new KcDbPolyline();
         pl->addVertexAt(0, KcGePoint2d(100, 100), 0.0, 0, 0);
         pl->addVertexAt(1, KcGePoint2d(200, 100), 0.5, 0, 0);
         pl->addVertexAt(2, KcGePoint2d(300, 100), 0.0, 0, 0);
         return pl;
       },
       P(150, 100), P(150, 60)},
  };
  for (const OffsetCase& c : cases) {
    SCOPED_TRACE(c.name);
    for (const KcDbObjectId& id : Entities()) {
      KcDbObjectPointer<KcDbEntity>(id, KcDb::kForWrite)->erase();
    }
    const KcDbObjectId source = Add(c.make());
    ASSERT_TRUE(Input(u"Kv_Offset", {u"7.5", At(c.pick), Xy(c.side), u""}));
    const std::vector<KcDbObjectId> all = Entities();
    ASSERT_EQ(all.size(), 2u) << "the source and one copy";
    KcDbObjectPointer<KcDbCurve> from(source, KcDb::kForRead);
    KcDbObjectPointer<KcDbCurve> copy(all[1], KcDb::kForRead);
    ASSERT_EQ(copy.openStatus(), Kcad::eOk);
    double nearest = 0;
    const double farthest = FarthestFrom(*copy.object(), *from.object(), 400, nearest);
    EXPECT_NEAR(farthest, 7.5, 1e-6);
    EXPECT_NEAR(nearest, 7.5, 1e-6);
    KcGePoint3d onCopy, onSource;
    copy->getClosestPointTo(c.side, onCopy, false);
    from->getClosestPointTo(c.side, onSource, false);
    EXPECT_LT(c.side.distanceTo(onCopy), c.side.distanceTo(onSource)) << "the copy lies on the side point's side";
#if !defined(_WIN32)
    const std::vector<std::string> checks =
        CurveChecks("offset", std::to_string(c.side.x) + " " + std::to_string(c.side.y));
    ASSERT_EQ(checks.size(), 1u);
    const std::vector<std::string> w = Words(checks[0]);
    ASSERT_EQ(w.size(), 6u) << checks[0];
    EXPECT_NEAR(std::stod(w[2]), 7.5, 1e-4) << checks[0];
    EXPECT_NEAR(std::stod(w[3]), 7.5, 1e-4) << checks[0];
    EXPECT_LT(std::stod(w[4]), std::stod(w[5])) << checks[0];
#endif
  }
}

TEST_F(OffsetCommandTest, AnEllipsesCopyGrowsBothRadiiByTheDistance) {
  // The copy of an ellipse is the ellipse of the same centre and axes whose radii both grow (or
  // shrink) by the distance: at the ends of its axes it lies at the distance, elsewhere nearer.
  const double a = 80, b = 40, d = 7.5;
  Add(new KcDbEllipse(P(200, 150), KcGeVector3d::kZAxis, KcGeVector3d(a, 0, 0), b / a, 0, 2 * kPi));
  ASSERT_TRUE(Input(u"Kv_Offset", {u"7.5", u"@280,150", u"300,150", u""}));
  const std::vector<KcDbObjectId> all = Entities();
  ASSERT_EQ(all.size(), 2u);
  KcDbObjectPointer<KcDbEllipse> copy(all[1], KcDb::kForRead);
  ASSERT_EQ(copy.openStatus(), Kcad::eOk);
  EXPECT_TRUE(kvtest::samePoint(copy->center(), P(200, 150), 1e-12));
  EXPECT_TRUE(kvtest::samePoint(KcGePoint3d::kOrigin + copy->majorAxis(), P(a + d, 0), 1e-9));
  EXPECT_NEAR(copy->radiusRatio(), (b + d) / (a + d), 1e-12);
#if !defined(_WIN32)
  // ezdxf's length of the copy against Ramanujan's second form for radii a + d and b + d (its error
  // here is far below 1e-6), and shapely's distances of the copy from the source.
  const double ca = a + d, cb = b + d, h = (ca - cb) * (ca - cb) / ((ca + cb) * (ca + cb));
  const double perimeter = kPi * (ca + cb) * (1 + 3 * h / (10 + std::sqrt(4 - 3 * h)));
  const std::vector<std::string> read = CurveChecks("curves");
  ASSERT_EQ(read.size(), 2u);
  EXPECT_NEAR(std::stod(Words(read[1])[6]), perimeter, 1e-3);
  const std::vector<std::string> checks = CurveChecks("offset", "300 150");
  ASSERT_EQ(checks.size(), 1u);
  const std::vector<std::string> w = Words(checks[0]);
  EXPECT_NEAR(std::stod(w[3]), d, 1e-4) << "at the axes' ends: " << checks[0];
  EXPECT_LT(std::stod(w[2]), d - 0.1) << "nearer in between: " << checks[0];
  EXPECT_LT(std::stod(w[4]), std::stod(w[5])) << "on the side point's side: " << checks[0];
#endif
}

TEST_F(OffsetCommandTest, ASplineIsNotOfferedAndAPickOnNothingAsksAgain) {
  auto* spline = new KcDbSpline();
  KcArray<KcGePoint3d> control;
  for (const KcGePoint3d& p : {P(50, 50), P(100, 250), P(200, 20), P(300, 220)}) {
    control.append(p);
  }
  KcArray<double> knots;
  for (double k : {0.0, 0.0, 0.0, 0.0, 1.0, 1.0, 1.0, 1.0}) {
    knots.append(k);
  }
  spline->setNurbsData(3, false, false, false, control, knots, KcArray<double>(), 1e-10, 1e-10);
  Add(spline);
  AddLine(100, 280, 300, 280);
  KcGePoint3d onSpline;
  {
    KcDbObjectPointer<KcDbCurve> curve(Entities()[0], KcDb::kForRead);
    curve->getPointAtParam(0.5, onSpline);
  }
  // The spline and empty paper are passed over; the line is the one offset.
  ASSERT_TRUE(Run(u"Kv_Offset", [&](KvScriptedInput& s) {
    s.Type(u"4");
    Pick(s, onSpline);
    Pick(s, P(380, 20));
    Pick(s, P(200, 280));
    s.Type(u"200,200").Type(u"");
  })) << History().ToUtf8().GetString();
  const std::vector<CurveData> curves = Curves();
  ASSERT_EQ(curves.size(), 3u);
  EXPECT_TRUE(kvtest::samePoint(curves[2].start, P(100, 276), 1e-9));
  EXPECT_TRUE(kvtest::samePoint(curves[2].end, P(300, 276), 1e-9));
}

TEST_F(OffsetCommandTest, TheDistanceAndTheEraseChoiceOutliveTheRun) {
  // The first run has no default: Enter ends it.
  const int mark = HistoryMark();
  ASSERT_TRUE(Input(u"Kv_Offset", {u""}));
  EXPECT_EQ(PrintedSince(mark).Find(u"<"), -1) << "no default on the first distance prompt";
  const KcDbObjectId first = AddLine(100, 100, 300, 100);
  // "E" answers the erase question and returns to the distance.
  ASSERT_TRUE(Input(u"Kv_Offset", {u"E", u"Y", u"10", u"@200,100", u"200,150", u""}));
  EXPECT_TRUE(KvOffsetCommand::Settings().eraseSource);
  KcDbObjectPointer<KcDbEntity> gone(first, KcDb::kForRead);
  EXPECT_NE(gone.openStatus(), Kcad::eOk) << "the source is erased";
  std::vector<CurveData> curves = Curves();
  ASSERT_EQ(curves.size(), 1u);
  EXPECT_NEAR(curves[0].start.y, 110, 1e-9);
  // The next run offers 10 and still erases.
  const int second = HistoryMark();
  ASSERT_TRUE(Input(u"Kv_Offset", {u"", u"@200,110", u"200,150", u""}));
  EXPECT_NE(PrintedSince(second).Find(u"<10"), -1);
  curves = Curves();
  ASSERT_EQ(curves.size(), 1u);
  EXPECT_NEAR(curves[0].start.y, 120, 1e-9);
}

TEST_F(OffsetCommandTest, ACopyThatCannotBeMadeKeepsTheSource) {
  KvOffsetCommand::Settings().eraseSource = true;
  // A line of no length has no offset.
  const KcDbObjectId circle = AddLine(200, 150, 200, 150);
  const int mark = HistoryMark();
  ASSERT_TRUE(Input(u"Kv_Offset", {u"5", u"@200,150", u"200,100", u""}));
  EXPECT_NE(PrintedSince(mark).Find(u"无法偏移该对象"), -1);
  ASSERT_EQ(Entities(), std::vector<KcDbObjectId>{circle});
  // Escape at the side point changes nothing either.
  ASSERT_TRUE(Run(u"Kv_Offset", [](KvScriptedInput& s) {
    s.Type(u"");
    Pick(s, P(200, 150));
    s.Esc();
  }));
  EXPECT_EQ(Entities(), std::vector<KcDbObjectId>{circle});
}

TEST_F(OffsetCommandTest, ARunIsOneUndoStep) {
  Db()->undoController()->SetRecordUndo(true);
  AddLine(100, 100, 300, 100);
  AddCircle(200, 200, 40);
  const std::string before = Dump();
  ASSERT_TRUE(Input(u"Kv_Offset", {u"E", u"Y", u"5", u"@200,100", u"200,50", u"@240,200", u"200,200", u""}));
  ASSERT_NE(Dump(), before);
  Undo();
  EXPECT_EQ(Dump(), before);
}
