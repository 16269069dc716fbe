// "Kv_Fillet" and "Kv_Chamfer" from their command strings through the real prompts (and the fillet's
// script form with two ids and a radius). The arcs, chamfer lines and cut-back or lengthened curves
// are checked against the tangent points worked out here and, natively, against ezdxf's reading of
// the saved DXF; the remembered settings in the profile; the layers; construction lines; the polyline
// forms; what changes nothing; and undo.
#include "plugins/edit/KvChamferCommand.h"
#include "plugins/edit/KvFilletCommand.h"
#include "tests/plugins/edit/ModifyCommandsFixture.h"

#include "control/api/Tarvo.h"

#include "drawing/database/KcDbDatabase.h"
#include "drawing/editor/KvCommandContext.h"
#include "drawing/runtime/KvResultList.h"

#include "base/KvConstants.h"

namespace {

using KvConst::kPi;

class FilletChamferTest : public ModifyCommandsFixture {
 protected:
  void SetUp() override {
    ModifyCommandsFixture::SetUp();
    Tarvo::SetProfileString(u"s_dRadius", u"10.0", u"CKvFillet");
    Tarvo::SetProfileInt(u"s_isTrim", 1, u"CKvFillet");
    Tarvo::SetProfileString(u"s_dDefDist1", u"10.0", u"CKvChamfer");
    Tarvo::SetProfileString(u"s_dDefDist2", u"10.0", u"CKvChamfer");
    Tarvo::SetProfileInt(u"s_isTrim", 1, u"CKvChamfer");
  }
  std::vector<CurveData> LinesLeft() const {
    std::vector<CurveData> out;
    for (const CurveData& c : Curves()) {
      if (c.kind == "KcDbLine") {
        out.push_back(c);
      }
    }
    return out;
  }
  //! The line's end points either way round.
  static ::testing::AssertionResult Joins(const CurveData& c, const KcGePoint3d& a, const KcGePoint3d& b,
                                          double tol = 1e-7) {
    if ((c.start.distanceTo(a) < tol && c.end.distanceTo(b) < tol) ||
        (c.start.distanceTo(b) < tol && c.end.distanceTo(a) < tol)) {
      return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << c.kind << " from " << c.start.x << "," << c.start.y << " to " << c.end.x
                                         << "," << c.end.y;
  }
};

}  // namespace

// --- Fillet.

TEST_F(FilletChamferTest, ARadiusOneArcBetweenCrossingLinesTrimsThePickedArms) {
  AddLine(50, 150, 250, 150);
  AddLine(150, 50, 150, 250);
  ASSERT_TRUE(Input(u"Kv_Fillet", {u"R", u"1", u"@200,150", u"@150,200"}));
  EXPECT_EQ(Tarvo::GetProfileStringW(u"s_dRadius", u"", u"CKvFillet"), CString(u"1.000000"));
  ASSERT_EQ(Arcs().size(), 1u);
  const ArcData arc = ArcAt(Arcs()[0]);
  EXPECT_TRUE(kvtest::samePoint(arc.centre, P(151, 151), 1e-9));
  EXPECT_NEAR(arc.radius, 1, 1e-9);
  EXPECT_NEAR(std::fmod(arc.end - arc.start + 4 * kPi, 2 * kPi), kPi / 2, 1e-9) << "the quarter towards the crossing";
  const std::vector<CurveData> lines = LinesLeft();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_TRUE(Joins(lines[0], P(151, 150), P(250, 150)));
  EXPECT_TRUE(Joins(lines[1], P(150, 151), P(150, 250)));
#if !defined(_WIN32)
  double total = 0;
  for (const std::string& line : CurveChecks("curves")) {
    total += std::stod(Words(line)[6]);
  }
  EXPECT_NEAR(total, 99 + 99 + kPi / 2, 1e-6) << "ezdxf's lengths of the arc and the two arms";
#endif
}

TEST_F(FilletChamferTest, RadiusZeroExtendsBothToTheCrossingAndTrimOffKeepsBoth) {
  AddLine(50, 150, 140, 150);
  AddLine(150, 160, 150, 250);
  ASSERT_TRUE(Input(u"Kv_Fillet", {u"R", u"0", u"@100,150", u"@150,200"}));
  EXPECT_TRUE(Arcs().empty());
  std::vector<CurveData> lines = LinesLeft();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_TRUE(Joins(lines[0], P(50, 150), P(150, 150)));
  EXPECT_TRUE(Joins(lines[1], P(150, 150), P(150, 250)));

  for (const KcDbObjectId& id : Entities()) {
    KcDbObjectPointer<KcDbEntity>(id, KcDb::kForWrite)->erase();
  }
  AddLine(50, 150, 250, 150);
  AddLine(150, 50, 150, 250);
  ASSERT_TRUE(Input(u"Kv_Fillet", {u"T", u"N", u"R", u"5", u"@200,150", u"@150,200"}));
  EXPECT_EQ(Tarvo::GetProfileIntW(u"s_isTrim", 1, u"CKvFillet"), 0);
  ASSERT_EQ(Arcs().size(), 1u);
  EXPECT_TRUE(kvtest::samePoint(ArcAt(Arcs()[0]).centre, P(155, 155), 1e-9));
  lines = LinesLeft();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_TRUE(Joins(lines[0], P(50, 150), P(250, 150)));
  EXPECT_TRUE(Joins(lines[1], P(150, 50), P(150, 250)));
}

TEST_F(FilletChamferTest, ParallelLinesAndEscapeChangeNothing) {
  AddLine(50, 150, 250, 150);
  AddLine(50, 200, 250, 200);
  const std::string before = Dump();
  const int mark = HistoryMark();
  ASSERT_TRUE(Input(u"Kv_Fillet", {u"@100,150", u"@100,200"}));
  EXPECT_EQ(Dump(), before);
  EXPECT_EQ(PrintedSince(mark).Find(u"没有半径"), -1) << "no message";
  ASSERT_TRUE(Run(u"Kv_Fillet", [](KvScriptedInput& s) {
    Pick(s, P(380, 20));  // nothing there: asked again
    Pick(s, P(100, 150));
    s.Esc();
  }));
  ASSERT_TRUE(Input(u"Kv_Chamfer", {u"@100,150", u"@100,200"}));
  EXPECT_EQ(Dump(), before);
}

TEST_F(FilletChamferTest, OnePolylinePickedOnAdjacentSegmentsGetsItsArc) {
  // The first pick stays highlighted while the second is asked, and the second pick finds it again.
  AddPolyline({{{100, 100, 0}, {200, 100, 0}, {200, 200, 0}}});
  ASSERT_TRUE(Input(u"Kv_Fillet", {u"@150,100", u"@200,150"}));
  const std::vector<PolyData> polylines = Polylines();
  ASSERT_EQ(polylines.size(), 1u);
  ASSERT_EQ(Entities().size(), 1u) << "the pieces joined, the source gone";
  // The joined polyline holds its vertices in single precision.
  ExpectVertices(polylines[0], {{100, 100}, {190, 100}, {200, 110}, {200, 200}}, 1e-4);
  EXPECT_NEAR(std::fabs(polylines[0].vertices[1].bulge), std::tan(kPi / 8), 1e-5);
  EXPECT_NEAR(polylines[0].length, 180 + 5 * kPi, 1e-3);
#if !defined(_WIN32)
  const std::vector<std::string> read = CurveChecks("curves");
  ASSERT_EQ(read.size(), 1u);
  EXPECT_NEAR(std::stod(Words(read[0])[6]), 180 + 5 * kPi, 1e-3) << "ezdxf's length of the polyline";
#endif
}

TEST_F(FilletChamferTest, ARadiusTooLargeSaysSoAndAnArcThatCannotBeMadeChangesNothing) {
  // An arc of radius 20 about (150, 150) from 0 to pi, crossed by a line through its centre. Radius
  // 100 towards the point between the picks, which lies inside the arc: the line moves to y = 250,
  // the arc shrinks to almost nothing, and the two never meet.
  AddArc(150, 150, 20, 0, kPi);
  AddLine(50, 150, 250, 150);
  std::string before = Dump();
  int mark = HistoryMark();
  ASSERT_TRUE(Input(u"Kv_Fillet", {u"R", u"100", u"@150,170", u"@160,150"}));
  EXPECT_NE(PrintedSince(mark).Find(u"没有半径为 100.0000 的有效圆角"), -1) << PrintedSince(mark).ToUtf8().GetString();
  EXPECT_EQ(Dump(), before);

  // A line touching an arc from below, radius 10 on the arc's side: the moved line touches the
  // shrunk arc at one point whose feet on both curves are the touching point, so the three points
  // of the arc coincide. Nothing is made and neither curve is cut.
  for (const KcDbObjectId& id : Entities()) {
    KcDbObjectPointer<KcDbEntity>(id, KcDb::kForWrite)->erase();
  }
  const KcDbObjectId line = AddLine(50, 100, 250, 100);
  const KcDbObjectId arc = AddArc(150, 130, 30, kPi, 2 * kPi);
  {
    // The case is the one meant: both curves meet, and so do their copies at 10.
    KcDbObjectPointer<KcDbCurve> a(line, KcDb::kForRead), b(arc, KcDb::kForRead);
    KcArray<KcGePoint3d> meet;
    ASSERT_EQ(a->intersectWith(b.object(), KcDb::kExtendBoth, meet, 0, 0, 15), Kcad::eOk);
    ASSERT_FALSE(meet.isEmpty());
    KcArray<void*> movedLine, movedArc;
    ASSERT_EQ(a->getOffsetCurvesEx(10, movedLine, P(141, 110)), Kcad::eOk);
    ASSERT_EQ(b->getOffsetCurvesEx(10, movedArc, P(141, 110)), Kcad::eOk);
    auto* l = static_cast<KcDbCurve*>(movedLine[0]);
    auto* c = static_cast<KcDbCurve*>(movedArc[0]);
    KcArray<KcGePoint3d> centre;
    ASSERT_EQ(l->intersectWith(c, KcDb::kExtendBoth, centre, 0, 0, 15), Kcad::eOk);
    ASSERT_FALSE(centre.isEmpty());
    EXPECT_TRUE(kvtest::samePoint(centre[0], P(150, 110), 1e-6));
    delete l;
    delete c;
  }
  before = Dump();
  mark = HistoryMark();
  ASSERT_TRUE(Input(u"Kv_Fillet", {u"R", u"10", u"@160,100", u"@121.809,119.739"}));
  EXPECT_EQ(PrintedSince(mark).Find(u"没有半径"), -1);
  EXPECT_EQ(Dump(), before);
}

TEST_F(FilletChamferTest, AConstructionLineWorksThroughASegmentFourViewSizesLong) {
  auto* xline = new KcDbXline();
  xline->setBasePoint(P(0, 150));
  xline->setUnitDir(KcGeVector3d(1, 0, 0));
  Add(xline);
  AddLine(150, 50, 150, 250);
  // Trim off at radius 0: nothing is made; the construction line stays and its segment goes.
  ASSERT_TRUE(Input(u"Kv_Fillet", {u"T", u"N", u"R", u"0", u"@100,150", u"@150,200"}));
  EXPECT_EQ(Xlines().size(), 1u);
  EXPECT_EQ(LinesLeft().size(), 1u);
  // Trim on, radius 0: the segment's left arm stays as a line, the construction line goes. The view
  // is 400 wide and its centre (200, 150): the segment ran from x = 200 - 800 to 200 + 800.
  ASSERT_TRUE(Input(u"Kv_Fillet", {u"T", u"T", u"@100,150", u"@150,200"}));
  EXPECT_TRUE(Xlines().empty());
  const std::vector<CurveData> lines = LinesLeft();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_TRUE(Joins(lines[0], P(-600, 150), P(150, 150)));
  EXPECT_TRUE(Joins(lines[1], P(150, 150), P(150, 250)));
}

TEST_F(FilletChamferTest, TheScriptFormReturnsTheArcAndLeavesTheProfileAlone) {
  const KcDbObjectId h = AddLine(100, 150, 300, 150);
  const KcDbObjectId v = AddLine(150, 100, 150, 300);
  resbuf* arguments = Kv::kcutBuildList(-8000, h.asOldId(), -8000, v.asOldId(), 5001, 5.0, 5000);
  ASSERT_TRUE(Run(
      u"Kv_Fillet", [](KvScriptedInput&) {}, arguments));
  resbuf* result = Kv::kcedGetRetArgsNeedFree();
  ASSERT_EQ(Arcs().size(), 1u);
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(result->restype, -8000);
  EXPECT_EQ(result->resval.rint64, Arcs()[0].asOldId());
  Kv::kcutRelRb(result);
  const ArcData arc = ArcAt(Arcs()[0]);
  EXPECT_TRUE(kvtest::samePoint(arc.centre, P(155, 155), 1e-9));
  EXPECT_NEAR(arc.radius, 5, 1e-9);
  const std::vector<CurveData> lines = LinesLeft();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_TRUE(Joins(lines[0], P(155, 150), P(300, 150)));
  EXPECT_TRUE(Joins(lines[1], P(150, 155), P(150, 300)));
  EXPECT_EQ(Tarvo::GetProfileStringW(u"s_dRadius", u"", u"CKvFillet"), CString(u"10.0"));

  // Ids that name no live entity of the drawing are not followed: nothing happens.
  const std::string before = Dump();
  resbuf* stale = Kv::kcutBuildList(-8000, std::int64_t{0x12345678}, -8000, h.asOldId(), 5001, 5.0, 5000);
  ASSERT_TRUE(Run(
      u"Kv_Fillet", [](KvScriptedInput&) {}, stale));
  EXPECT_EQ(Kv::kcedGetRetArgsNeedFree(), nullptr);
  EXPECT_EQ(Dump(), before);
}

// --- Chamfer.

TEST_F(FilletChamferTest, TenAndTenFromTheCrossingOnThePickedSides) {
  ASSERT_TRUE(Kv::ZoomW(-200, -150, 200, 150, Doc()->KcApDoc()));
  AddLine(-100, 0, 100, 0);
  AddLine(0, -100, 0, 100);
  const int mark = HistoryMark();
  ASSERT_TRUE(Input(u"Kv_Chamfer", {u"@50,0", u"@0,50"}));
  EXPECT_NE(PrintedSince(mark).Find(u"修剪"), -1);
  EXPECT_NE(PrintedSince(mark).Find(u"距离 1 = 10.0"), -1);
  const std::vector<CurveData> lines = LinesLeft();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_TRUE(Joins(lines[0], P(10, 0), P(0, 10))) << "the chamfer line";
  EXPECT_TRUE(Joins(lines[1], P(10, 0), P(100, 0)));
  EXPECT_TRUE(Joins(lines[2], P(0, 10), P(0, 100)));
}

TEST_F(FilletChamferTest, DistanceFiveSetsBothAndTheLayerOfTheLinesIsUsed) {
  ASSERT_TRUE(Kv::ZoomW(-200, -150, 200, 150, Doc()->KcApDoc()));
  const KcDbObjectId layer = kvtest::makeLayer(*Db(), u"A");
  const KcDbObjectId zero = Db()->clayer();
  for (const auto& [a, b] : {std::pair{P(-100, 0), P(100, 0)}, std::pair{P(0, -100), P(0, 100)}}) {
    auto* line = new KcDbLine(a, b);
    line->setLayer(layer);
    Add(line);
  }
  const int mark = HistoryMark();
  ASSERT_TRUE(Input(u"Kv_Chamfer", {u"D", u"5", u"", u"T", u"N", u"@-50,0", u"@0,-50"}));
  EXPECT_NE(PrintedSince(mark).Find(u"<5"), -1) << "the second distance offers the first";
  EXPECT_EQ(Tarvo::GetProfileStringW(u"s_dDefDist2", u"", u"CKvChamfer"), CString(u"5.000000"));
  EXPECT_EQ(Tarvo::GetProfileIntW(u"s_isTrim", 1, u"CKvChamfer"), 0);
  const std::vector<KcDbObjectId> all = Entities();
  ASSERT_EQ(all.size(), 3u) << "trim off: both lines stay";
  const std::vector<CurveData> lines = LinesLeft();
  EXPECT_TRUE(Joins(lines[2], P(-5, 0), P(0, -5)));
  EXPECT_EQ(KcDbObjectPointer<KcDbEntity>(all[2], KcDb::kForRead)->layerId(), layer);
  EXPECT_EQ(Db()->clayer(), zero) << "the current layer is back";
}

TEST_F(FilletChamferTest, OnePolylinePickedTwiceGetsItsChamferEdge) {
  AddPolyline({{{100, 100, 0}, {200, 100, 0}, {200, 200, 0}}});
  ASSERT_TRUE(Input(u"Kv_Chamfer", {u"@150,100", u"@200,150"}));
  const std::vector<PolyData> polylines = Polylines();
  ASSERT_EQ(polylines.size(), 1u);
  ASSERT_EQ(Entities().size(), 1u);
  ExpectVertices(polylines[0], {{100, 100}, {190, 100}, {200, 110}, {200, 200}}, 1e-4);
  EXPECT_NEAR(polylines[0].length, 180 + std::sqrt(200.0), 1e-3);
}

TEST_F(FilletChamferTest, ARunOfEitherIsOneUndoStep) {
  Db()->undoController()->SetRecordUndo(true);
  AddLine(50, 150, 250, 150);
  AddLine(150, 50, 150, 250);
  const std::string before = Dump();
  ASSERT_TRUE(Input(u"Kv_Fillet", {u"R", u"5", u"@200,150", u"@150,200"}));
  const std::string filleted = Dump();
  ASSERT_NE(filleted, before);
  Undo();
  EXPECT_EQ(Dump(), before);
  ASSERT_TRUE(Input(u"Kv_Chamfer", {u"@100,150", u"@150,100"}));
  ASSERT_NE(Dump(), before);
  Undo();
  EXPECT_EQ(Dump(), before);
}
