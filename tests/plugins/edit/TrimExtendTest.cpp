// "Kv_Trim" and "Kv_Extend" from their command strings through the real prompts: cutting edges and
// boundaries picked or all taken on Enter, objects picked one at a time or along a fence. The pieces
// left are checked against the crossings worked out here and, natively, against ezdxf's reading of
// the saved DXF (their layer, linetype, scale and colour); construction lines come back after the
// command; Escape and undo give back the drawing as it was.
#include "plugins/edit/KvExtendCommand.h"
#include "plugins/edit/KvTrimCommand.h"
#include "tests/plugins/edit/ModifyCommandsFixture.h"

#include "drawing/database/KcDbLinetypeTable.h"
#include "drawing/database/KcDbLinetypeTableRecord.h"

#include "base/KvConstants.h"

namespace {

using KvConst::kPi;

class TrimExtendTest : public ModifyCommandsFixture {
 protected:
  void ClearAll() {
    for (const KcDbObjectId& id : Entities()) {
      KcDbObjectPointer<KcDbEntity>(id, KcDb::kForWrite)->erase();
    }
  }
  KcDbObjectId AddXline(const KcGePoint3d& base, const KcGeVector3d& direction) {
    auto* xline = new KcDbXline();
    xline->setBasePoint(base);
    xline->setUnitDir(direction);
    return Add(xline);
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
  static void ExpectSegment(const CurveData& c, const KcGePoint3d& a, const KcGePoint3d& b, double tol = 1e-9) {
    EXPECT_TRUE(kvtest::samePoint(c.start, a, tol)) << c.start.x << "," << c.start.y;
    EXPECT_TRUE(kvtest::samePoint(c.end, b, tol)) << c.end.x << "," << c.end.y;
  }
  static double Degrees(double radians) { return std::fmod(radians * 180.0 / kPi + 720.0, 360.0); }
};

}  // namespace

// --- Trim.

TEST_F(TrimExtendTest, ALineBetweenTwoEdgesLosesItsMiddleAndThePiecesKeepItsLooks) {
  const KcDbObjectId layer = kvtest::makeLayer(*Db(), u"A");
  auto* dashed = new KcDbLinetypeTableRecord;
  dashed->setName(u"TRIMDASH");
  dashed->setNumDashes(2);
  dashed->setDashLengthAt(0, 5.0);
  dashed->setDashLengthAt(1, -2.5);
  dashed->setPatternLength(7.5);
  const KcDbObjectId linetype = kvtest::addTableRecord<KcDbLinetypeTable>(*Db(), dashed);
  const KcDbObjectId trimmed = AddLine(100, 150, 300, 150);
  {
    KcDbObjectPointer<KcDbEntity> line(trimmed, KcDb::kForWrite);
    line->setLayer(layer);
    line->setLinetype(linetype);
    line->setLinetypeScale(2.5);
    line->setColorIndex(3);
  }
  AddLine(150, 100, 150, 200);
  AddLine(250, 100, 250, 200);
  ASSERT_TRUE(Input(u"Kv_Trim", {u"@150,120", u"@250,120", u"", u"@200,150", u""}));
  EXPECT_NE(KcDbObjectPointer<KcDbEntity>(trimmed, KcDb::kForRead).openStatus(), Kcad::eOk);
  const std::vector<KcDbObjectId> all = Entities();
  ASSERT_EQ(all.size(), 4u);
  const std::vector<CurveData> lines = LinesLeft();
  ExpectSegment(lines[2], P(100, 150), P(150, 150));
  ExpectSegment(lines[3], P(250, 150), P(300, 150));
  for (std::size_t i = 2; i < 4; ++i) {
    KcDbObjectPointer<KcDbEntity> piece(all[i], KcDb::kForRead);
    EXPECT_EQ(piece->layerId(), layer);
    EXPECT_EQ(piece->linetypeId(), linetype);
    EXPECT_DOUBLE_EQ(piece->linetypeScale(), 2.5);
    EXPECT_EQ(piece->colorIndex(), 3);
  }
#if !defined(_WIN32)
  const std::vector<std::string> read = CurveChecks("curves");
  ASSERT_EQ(read.size(), 4u);
  for (std::size_t i = 2; i < 4; ++i) {
    const std::vector<std::string> w = Words(read[i]);
    EXPECT_EQ(w[2], "A") << read[i];
    EXPECT_EQ(w[3], "TRIMDASH") << read[i];
    EXPECT_EQ(w[4], "3") << read[i];
    EXPECT_NEAR(std::stod(w[5]), 2.5, 1e-12) << read[i];
    EXPECT_NEAR(std::stod(w[6]), 50, 1e-9) << read[i];
  }
#endif
}

TEST_F(TrimExtendTest, ACircleCutTwiceKeepsOneArcOnEitherSideOfItsSeam) {
  const double a = std::acos(20.0 / 50.0);  // the crossings at x = 180 and x = 220
  struct Case {
    KcGePoint3d pick;
    double start, end;  //!< the arc left, degrees
  };
  const std::vector<Case> cases = {
      // Left of x = 180, away from the seam at (250, 150): the arc left runs through the seam.
      {P(150, 150), Degrees(kPi + a), Degrees(kPi - a)},
      // Beside the seam, between the crossings at x = 220: the arc left is the rest.
      {P(200 + 50 * std::cos(0.2), 150 + 50 * std::sin(0.2)), Degrees(a), Degrees(2 * kPi - a)},
  };
  for (const Case& c : cases) {
    ClearAll();
    AddCircle(200, 150, 50);
    AddLine(180, 50, 180, 250);
    AddLine(220, 50, 220, 250);
    ASSERT_TRUE(Input(u"Kv_Trim", {u"@180,60", u"@220,60", u"", At(c.pick), u""}));
    ASSERT_TRUE(Circles().empty());
    ASSERT_EQ(Arcs().size(), 1u);
    const ArcData arc = ArcAt(Arcs()[0]);
    EXPECT_NEAR(Degrees(arc.start), c.start, 1e-6);
    EXPECT_NEAR(Degrees(arc.end), c.end, 1e-6);
    EXPECT_NEAR(arc.radius, 50, 1e-9);
  }
}

TEST_F(TrimExtendTest, ACutAtAnOpenCurvesEndIsIgnoredAndAnEdgeCanBeTrimmed) {
  AddLine(100, 100, 300, 100);
  AddLine(100, 50, 100, 150);  // meets the line at its start
  AddLine(200, 50, 200, 150);
  // The pick between the start and x = 200 keeps the rest: the cut at the start does not count.
  ASSERT_TRUE(Input(u"Kv_Trim", {u"@100,60", u"@200,60", u"", u"@150,100", u""}));
  std::vector<CurveData> lines = LinesLeft();
  ASSERT_EQ(lines.size(), 3u);
  ExpectSegment(lines[2], P(200, 100), P(300, 100));
  // Enter takes every curve as a cutting edge; a pick on nothing leaves the loop.
  const std::string before = Dump();
  ASSERT_TRUE(Input(u"Kv_Trim", {u"", u"@380,250", u""}));
  EXPECT_EQ(Dump(), before);

  // A cutting edge, highlighted, is still picked as an object and trimmed by another edge.
  ClearAll();
  AddLine(100, 150, 300, 150);
  AddLine(250, 100, 250, 200);
  ASSERT_TRUE(Input(u"Kv_Trim", {u"@200,150", u"@250,120", u"", u"@280,150", u"", u""}));
  lines = LinesLeft();
  ASSERT_EQ(lines.size(), 2u);
  ExpectSegment(lines[0], P(250, 100), P(250, 200));
  ExpectSegment(lines[1], P(100, 150), P(250, 150));
}

TEST_F(TrimExtendTest, ATrimmedCuttingEdgeIsReplacedByItsPiecesForTheNextRound) {
  AddLine(100, 150, 300, 150);
  AddLine(150, 100, 150, 200);
  AddLine(250, 100, 250, 200);
  // Every curve is an edge. The first round cuts the middle out of the horizontal edge; the second
  // picks the left upright above it, which only the horizontal's left piece (ending on the upright)
  // still crosses: the piece has taken the erased edge's place.
  ASSERT_TRUE(Input(u"Kv_Trim", {u"", u"@200,150", u"@150,180", u""}));
  const std::vector<CurveData> lines = LinesLeft();
  ASSERT_EQ(lines.size(), 4u);
  ExpectSegment(lines[0], P(250, 100), P(250, 200));
  ExpectSegment(lines[1], P(100, 150), P(150, 150));
  ExpectSegment(lines[2], P(250, 150), P(300, 150));
  ExpectSegment(lines[3], P(150, 100), P(150, 150));
}

TEST_F(TrimExtendTest, AFenceCrossingACurveTwiceTrimsAtItsEarliestSegment) {
  AddLine(100, 150, 300, 150);
  AddLine(150, 110, 150, 190);
  AddLine(250, 110, 250, 190);
  ASSERT_TRUE(Input(u"Kv_Trim", {u"@150,120", u"@250,120", u"", u"F", u"200,100", u"200,200", u"280,200", u"U",
                                 u"280,200", u"280,100", u"", u""}));
  const std::vector<CurveData> lines = LinesLeft();
  ASSERT_EQ(lines.size(), 4u) << "the fence lines are gone";
  ExpectSegment(lines[2], P(100, 150), P(150, 150));
  ExpectSegment(lines[3], P(250, 150), P(300, 150));
  // A cancelled fence leaves nothing behind either.
  const std::string before = Dump();
  ASSERT_TRUE(Run(u"Kv_Trim", [](KvScriptedInput& s) {
    s.Type(u"").Type(u"F").Type(u"120,100").Type(u"120,200").Type(u"130,200").Esc();
  }));
  EXPECT_EQ(Dump(), before);
}

TEST_F(TrimExtendTest, ConstructionLinesComeBackAndATrimmedOneLeavesItsFinitePiece) {
  const KcDbObjectId xline = AddXline(P(200, 0), KcGeVector3d(0, 1, 0));
  AddLine(100, 150, 300, 150);
  const std::string before = Dump();
  int hidden = -1;
  ASSERT_TRUE(Run(u"Kv_Trim", [&](KvScriptedInput& s) {
    s.Type(u"");
    s.Call([&] {
      KcDbObjectPointer<KcDbEntity> x(xline, KcDb::kForRead);
      hidden = x->visibility() == KcDb::kInvisible ? 1 : 0;
    });
    s.Esc();
  }));
  EXPECT_EQ(hidden, 1) << "hidden while the command runs";
  EXPECT_EQ(Dump(), before) << "shown again, the stand-in gone";

  ASSERT_TRUE(Input(u"Kv_Trim", {u"@200,250", u"", u"@150,150", u""}));
  std::vector<CurveData> lines = LinesLeft();
  ASSERT_EQ(lines.size(), 1u);
  ExpectSegment(lines[0], P(200, 150), P(300, 150));
  ASSERT_EQ(Xlines().size(), 1u);
  EXPECT_EQ(KcDbObjectPointer<KcDbEntity>(xline, KcDb::kForRead)->visibility(), KcDb::kVisible);

  // Trimmed itself, above the line: the construction line goes; the piece below the line stays,
  // from two view sizes (2 x 400) below the point nearest the view's centre (200, 150).
  ASSERT_TRUE(Input(u"Kv_Trim", {u"@250,150", u"", u"@200,250", u""}));
  EXPECT_TRUE(Xlines().empty());
  lines = LinesLeft();
  ASSERT_EQ(lines.size(), 2u);
  ExpectSegment(lines[1], P(200, -650), P(200, 150), 1e-7);
}

TEST_F(TrimExtendTest, NoEdgeSaysSoAndARunIsOneUndoStep) {
  const int mark = HistoryMark();
  ASSERT_TRUE(Input(u"Kv_Trim", {u""}));
  EXPECT_NE(PrintedSince(mark).Find(u"剪切对象为空"), -1);
  ASSERT_TRUE(Input(u"Kv_Extend", {u""}));
  EXPECT_NE(PrintedSince(mark).Find(u"延伸对象为空"), -1);

  Db()->undoController()->SetRecordUndo(true);
  AddLine(100, 150, 300, 150);
  AddLine(100, 250, 300, 250);
  AddLine(150, 100, 150, 280);
  AddLine(250, 100, 250, 280);
  AddLine(100, 120, 140, 120);
  const std::string before = Dump();
  ASSERT_TRUE(Input(u"Kv_Trim", {u"@150,120", u"@250,120", u"", u"@200,150", u"@200,250", u""}));
  const std::string trimmed = Dump();
  ASSERT_NE(trimmed, before);
  ASSERT_TRUE(Input(u"Kv_Extend", {u"@150,120", u"", u"@130,120", u""}));
  ASSERT_NE(Dump(), trimmed);
  Undo();
  EXPECT_EQ(Dump(), trimmed);
  Undo();
  EXPECT_EQ(Dump(), before);
}

// --- Extend.

TEST_F(TrimExtendTest, TheNearestBoundaryBeyondTheEndWins) {
  const KcDbObjectId line = AddLine(100, 150, 150, 150);
  AddLine(200, 100, 200, 200);
  AddLine(250, 100, 250, 200);
  ASSERT_TRUE(Input(u"Kv_Extend", {u"@200,120", u"@250,120", u"", u"@140,150", u""}));
  ExpectSegment(Curves()[0], P(100, 150), P(200, 150));
  // Now the crossing at x = 200 lies on the line: the next pick goes on to x = 250.
  ASSERT_TRUE(Input(u"Kv_Extend", {u"@200,120", u"@250,120", u"", u"@190,150", u""}));
  ExpectSegment(Curves()[0], P(100, 150), P(250, 150));
  // A pick on the start half moves the start; nothing lies beyond it, so nothing changes.
  const std::string before = Dump();
  ASSERT_TRUE(Input(u"Kv_Extend", {u"@200,120", u"@250,120", u"", u"@120,150", u""}));
  EXPECT_EQ(Dump(), before);
  (void)line;
}

TEST_F(TrimExtendTest, AnArcsStartIsRecomputedThroughItsOldStart) {
  AddArc(200, 150, 50, kPi / 6, kPi * 5 / 6);
  AddLine(100, 150, 300, 150);
  const KcGePoint3d nearStart = P(200 + 50 * std::cos(kPi / 4), 150 + 50 * std::sin(kPi / 4));
  ASSERT_TRUE(Input(u"Kv_Extend", {u"@120,150", u"", At(nearStart), u""}));
  const ArcData arc = ArcAt(Arcs()[0]);
  EXPECT_TRUE(kvtest::samePoint(arc.centre, P(200, 150), 1e-9));
  EXPECT_NEAR(arc.radius, 50, 1e-9);
  EXPECT_NEAR(Degrees(arc.start), 0, 1e-7);
  EXPECT_NEAR(Degrees(arc.end), 150, 1e-7);
}

TEST_F(TrimExtendTest, PolylinesGrowAlongTheirLastSegmentAndClosedOnesNever) {
  // An open polyline whose last segment is a half circle about (150, 150) on its right: its end
  // moves on round the same circle to the boundary x = 130 (whose crossing with the first segment
  // lies on the polyline and does not count).
  AddPolyline({{{100, 100, 0}, {150, 100, 1}, {150, 200, 0}}});
  AddLine(130, 0, 130, 300);
  ASSERT_TRUE(Input(u"Kv_Extend", {u"@130,20", u"", u"@200,150", u""}));
  std::vector<PolyData> polylines = Polylines();
  ASSERT_EQ(polylines.size(), 1u);
  const PolyVertex& last = polylines[0].vertices[2];
  EXPECT_NEAR(last.x, 130, 1e-7) << "on the boundary";
  EXPECT_NEAR(std::hypot(last.x - 150, last.y - 150), 50, 1e-7) << "on the old circle";
  EXPECT_GT(last.y, 150);
  ClearAll();
  AddPolyline({{{100, 100, 0}, {150, 100, 0}, {150, 150, 0}}}, true);
  AddLine(200, 0, 200, 300);
  const std::string before = Dump();
  ASSERT_TRUE(Input(u"Kv_Extend", {u"@200,20", u"", u"@150,120", u""}));
  EXPECT_EQ(Dump(), before);
}
