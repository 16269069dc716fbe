// "Kv_Join" and "Kv_Break" from their command strings through the real prompts. Join: collinear
// lines, arcs of one circle, a line and an arc (its length against ezdxf's lengths of the sources),
// a gap beyond the 10-pixel tolerance. Break: the pieces against shapely's cut of the source curve at
// the same points (natively, on ezdxf's reading of the saved drawings) and against the points worked
// out here; the length and midpoint options, the refused lengths, the crossing option, the marker;
// Escape and undo.
#include "plugins/edit/KvJoinCommand.h"
#include "tests/plugins/edit/ModifyCommandsFixture.h"

#include "kernel/core/KvDisplay.h"
#include "kernel/core/KvTempDisplayObject.h"

#include "base/KvConstants.h"

#include <algorithm>
#include <memory>

namespace {

using KvConst::kPi;

// The helpers cover two views of a result: x ranges worked out by hand for horizontal lines, and a
// match against an outside cut of the curve as it was before the command. The second needs a
// drawing saved before the command runs, because breaking replaces the source curve.
class JoinBreakTest : public ModifyCommandsFixture {
 protected:
  // Two opposite corners that enclose whatever these tests draw, then an empty answer to end the
  // selection.
  bool JoinAll() { return Input(u"Kv_Join", {u"1,1", u"399,299", u""}); }
  //! The lines left, each as (start x, end x) along y = 100, in drawing order.
  std::vector<std::pair<double, double>> Spans() const {
    std::vector<std::pair<double, double>> spans;
    // Curves of other kinds come through here too and y is dropped, so a test with circles or
    // vertical lines has to filter for itself, as the crossings test does.
    for (const CurveData& c : Curves()) {
      spans.emplace_back(c.start.x, c.end.x);
    }
    return spans;
  }
  //! Natively: every curve of the drawing now matches a distinct piece of shapely's cut of the
  //! drawing saved in `earlier` at the points; `kept` lists the pieces expected.
  void ExpectShapelyPieces(const CString& earlier, const std::vector<KcGePoint3d>& at, std::vector<int> kept) {
#if !defined(_WIN32)
    std::string points;
    // std::to_string writes six decimals; the callers pass whole coordinates, so nothing is
    // rounded away.
    for (const KcGePoint3d& p : at) {
      points += std::to_string(p.x) + " " + std::to_string(p.y) + " ";
    }
    std::vector<int> matched;
    // Lines of another form are passed over. If the check prints nothing, the list stays empty and
    // the comparison with the expected pieces fails instead of passing unnoticed.
    for (const std::string& line : CurveChecks("split", points, earlier)) {
      const std::vector<std::string> w = Words(line);
      if (w.size() == 4 && w[0] == "MATCH") {
        EXPECT_LT(std::stod(w[3]), 1e-4) << line;
        matched.push_back(std::stoi(w[2]));
      }
    }
    // Drawing order need not follow piece order, so `kept` has to be given ascending. Duplicates
    // stay in: two curves matching the same piece give {0, 0}, which differs from {0, 1}.
    std::sort(matched.begin(), matched.end());
    EXPECT_EQ(matched, kept);
#else
    (void)earlier, (void)at, (void)kept;
#endif
  }
};

}  // namespace

// --- Join.

TEST_F(JoinBreakTest, CollinearLinesBecomeOneLineAndArcsOfOneCircleOneArc) {
  const KcDbObjectId a = AddLine(100, 100, 150, 100);
  const KcDbObjectId b = AddLine(150, 100, 220, 100);
  ASSERT_TRUE(JoinAll());
  std::vector<CurveData> curves = Curves();
  ASSERT_EQ(curves.size(), 1u);
  EXPECT_EQ(curves[0].kind, "KcDbLine");
  EXPECT_NEAR(curves[0].length, 120, 1e-9);
  // The direction of the joined line is left open; the smaller x and the length 50 + 70 = 120 fix
  // its place.
  EXPECT_NEAR(std::fmin(curves[0].start.x, curves[0].end.x), 100, 1e-9);
  EXPECT_EQ(EntitiesOf<KcDbLine>().size(), 1u);
  // An erased object cannot be opened for reading, so a status other than eOk shows that it is
  // gone. Checking both sources also shows that the result is a new line, not one of the two
  // stretched.
  EXPECT_NE(KcDbObjectPointer<KcDbEntity>(a, KcDb::kForRead).openStatus(), Kcad::eOk) << "the sources go";
  EXPECT_NE(KcDbObjectPointer<KcDbEntity>(b, KcDb::kForRead).openStatus(), Kcad::eOk);

  // Clears the drawing for the arcs. The pointer is a temporary, so the entity is closed again at
  // the end of the statement.
  for (const KcDbObjectId& id : Entities()) {
    KcDbObjectPointer<KcDbEntity>(id, KcDb::kForWrite)->erase();
  }
  // The arcs meet at (200, 200): 90 degrees and then 72 more, together 162 degrees or 0.9 pi.
  AddArc(200, 150, 50, 0, kPi / 2);
  AddArc(200, 150, 50, kPi / 2, kPi * 0.9);
  ASSERT_TRUE(JoinAll());
  ASSERT_EQ(Arcs().size(), 1u);
  ASSERT_EQ(Entities().size(), 1u);
  const ArcData arc = ArcAt(Arcs()[0]);
  EXPECT_TRUE(kvtest::samePoint(arc.centre, P(200, 150), 1e-7));
  EXPECT_NEAR(arc.radius, 50, 1e-7);
  // Adding two full turns before the remainder keeps the sweep between 0 and 2 pi even when the
  // end angle is smaller than the start angle.
  const double sweep = std::fmod(arc.end - arc.start + 4 * kPi, 2 * kPi);
  EXPECT_NEAR(sweep, kPi * 0.9, 1e-7);
}

TEST_F(JoinBreakTest, ALineAndAnArcBecomeAPolylineAsLongAsBoth) {
  AddLine(100, 150, 150, 150);
  AddArc(200, 150, 50, kPi, 2 * kPi);  // from (150, 150) below the centre to (250, 150)
  const CString earlier = SaveEarlier(u"kvedit-join-sources.dxf");
  double sources = 0;
  // Measured before the join, while the line and the arc still exist; the seventh word is the
  // length.
  for (const std::string& line : CurveChecks("curves")) {
    sources += std::stod(Words(line)[6]);
  }
  ASSERT_TRUE(JoinAll());
  const std::vector<PolyData> polylines = Polylines();
  ASSERT_EQ(polylines.size(), 1u);
  ASSERT_EQ(Entities().size(), 1u);
  // The line and the arc share (150, 150), so two segments need three vertices, not four.
  EXPECT_EQ(polylines[0].vertices.size(), 3u);
  EXPECT_NEAR(polylines[0].length, 50 + kPi * 50, 1e-7);
#if !defined(_WIN32)
  const std::vector<std::string> joined = CurveChecks("curves");
  ASSERT_EQ(joined.size(), 1u);
  EXPECT_EQ(Words(joined[0])[1], "LWPOLYLINE");
  EXPECT_NEAR(std::stod(Words(joined[0])[6]), sources, 1e-6) << "ezdxf measures the sources and the result alike";
  std::filesystem::remove(kvtest::FsPath(earlier));
#endif
}

TEST_F(JoinBreakTest, AGapBeyondTenPixelsChangesNothing) {
  // The gap runs from 150 to 161, eleven units, one more than the tolerance.
  AddLine(100, 100, 150, 100);
  AddLine(161, 100, 200, 100);
  const std::string before = Dump();
  const int mark = HistoryMark();
  // The command itself still succeeds; a refused join shows in the printed message and the
  // unchanged drawing.
  ASSERT_TRUE(JoinAll());
  EXPECT_NE(PrintedSince(mark).Find(u"曲线不连续，合并失败"), -1);
  EXPECT_EQ(Dump(), before);
  // Within ten pixels the two join.
  AddLine(200, 100, 209, 100);
  // The picks take the second and third lines, which meet at x = 200. The first line is not
  // selected, so three entities become two.
  ASSERT_TRUE(Input(u"Kv_Join", {u"@175,100", u"@205,100", u""}));
  EXPECT_EQ(Entities().size(), 2u);
  // Escape selects nothing and says nothing.
  const int quiet = HistoryMark();
  ASSERT_TRUE(Run(u"Kv_Join", [](KvScriptedInput& s) { s.Esc(); }));
  EXPECT_EQ(PrintedSince(quiet).Find(u"合并失败"), -1);
}

TEST(SimplifyJoinedPolyline, MergesStraightRunsAndArcsOfOneCircleOnly) {
  // A straight run of three vertices, then two arcs of one circle, then an arc of another.
  KcDbPolyline pl;
  pl.addVertexAt(0, KcGePoint2d(0, 0), 0, 0, 0);
  pl.addVertexAt(1, KcGePoint2d(5, 0), 0, 0, 0);
  // A bulge is the tangent of a quarter of the arc's angle, so a quarter turn has tan(pi / 8) and
  // the merged half turn tan(pi / 4) = 1.
  pl.addVertexAt(2, KcGePoint2d(10, 0), std::tan(kPi / 8), 0, 0);  // quarter turn about (10, 5)
  pl.addVertexAt(3, KcGePoint2d(15, 5), std::tan(kPi / 8), 0, 0);  // quarter turn about (10, 5)
  pl.addVertexAt(4, KcGePoint2d(10, 10), 0.3, 0, 0);
  pl.addVertexAt(5, KcGePoint2d(0, 10), 0, 0, 0);
  // The result is a new entity that the caller owns; the cast below merely views it.
  std::unique_ptr<KcDbEntity> simple(KvJoinCommand::simplifyJoinedPolyline(pl));
  auto* out = KcDbPolyline::cast(simple.get());
  ASSERT_NE(out, nullptr);
  // The vertices at (5, 0) and (15, 5) go. The one at (10, 10) stays, since the arc after it lies
  // on another circle.
  ASSERT_EQ(out->numVerts(), 4u);
  KcGePoint2d p;
  double bulge = 0;
  out->getPointAt(1, p);
  EXPECT_TRUE(p.isEqualTo(KcGePoint2d(10, 0)));
  out->getBulgeAt(1, bulge);
  EXPECT_NEAR(bulge, std::tan(kPi / 4), 1e-9) << "the half turn about (10, 5)";
  out->getPointAt(2, p);
  EXPECT_TRUE(p.isEqualTo(KcGePoint2d(10, 10)));
  double before = 0, after = 0, end = 0;
  // Merging must not change the length, here about 10 + 15.71 + 10.59 = 36.30. The end parameter
  // is asked of both polylines, as they differ in their number of segments.
  pl.getEndParam(end);
  pl.getDistAtParam(end, before);
  out->getEndParam(end);
  out->getDistAtParam(end, after);
  EXPECT_NEAR(after, before, 1e-9);

  // A single vertex has no segment to simplify, and the answer is null.
  KcDbPolyline one;
  one.addVertexAt(0, KcGePoint2d(0, 0), 0, 0, 0);
  EXPECT_EQ(KvJoinCommand::simplifyJoinedPolyline(one), nullptr);
}

// --- Break.

TEST_F(JoinBreakTest, EnterBreaksAtThePickAndASecondPointDropsThePartBetween) {
  AddLine(100, 100, 300, 100);
  CString earlier = SaveEarlier(u"kvedit-break-line.dxf");
  ASSERT_TRUE(Input(u"Kv_Break", {u"@150,100", u""}));
  // Compared without a tolerance, so the pick has to land exactly on x = 150, and the pieces have
  // to come in this order.
  EXPECT_EQ(Spans(), (std::vector<std::pair<double, double>>{{100, 150}, {150, 300}}));
  ExpectShapelyPieces(earlier, {P(150, 100)}, {0, 1});

  for (const KcDbObjectId& id : Entities()) {
    KcDbObjectPointer<KcDbEntity>(id, KcDb::kForWrite)->erase();
  }
  AddArc(200, 100, 80, 0, kPi);
  earlier = SaveEarlier(u"kvedit-break-arc.dxf");
  // Two points of the arc on whole pixels, 36.87 degrees from either end.
  const KcGePoint3d first = P(264, 148);
  const KcGePoint3d second = P(136, 148);
  const double outer = std::atan2(48.0, 64.0);
  ASSERT_TRUE(Input(u"Kv_Break", {At(first), Xy(second)}));
  ASSERT_EQ(Arcs().size(), 2u);
  ASSERT_EQ(Entities().size(), 2u);
  for (const KcDbObjectId& id : Arcs()) {
    const ArcData piece = ArcAt(id);
    EXPECT_NEAR(std::fmod(piece.end - piece.start + 4 * kPi, 2 * kPi), outer, 1e-6);
  }
  // Two points cut the arc into pieces 0, 1 and 2; the middle one is dropped.
  ExpectShapelyPieces(earlier, {first, second}, {0, 2});
#if !defined(_WIN32)
  std::filesystem::remove(kvtest::FsPath(earlier));
#endif
}

TEST_F(JoinBreakTest, TheLengthCountsFromTheNearerEndAndBadLengthsAreRefused) {
  struct Case {
    PCXSTR pick;
    PCXSTR length;
    std::vector<std::pair<double, double>> spans;
  };
  // Picking at 280 measures from the right end, 300 - 30 = 270; picking at 120 measures from the
  // left, 100 + 30 = 130. The sign is ignored. A length of 199.9 leaves a piece of 0.1 and is
  // taken, while lengths that would leave nothing or just 0.00005 at either end are refused.
  const std::vector<Case> cases = {
      {u"@280,100", u"30", {{100, 270}, {270, 300}}},
      {u"@120,100", u"30", {{100, 130}, {130, 300}}},
      {u"@120,100", u"-30", {{100, 130}, {130, 300}}},
      {u"@120,100", u"199.9", {{100, 299.9}, {299.9, 300}}},
      {u"@120,100", u"200", {{100, 300}}},
      {u"@120,100", u"199.99995", {{100, 300}}},
      {u"@120,100", u"0.00005", {{100, 300}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(CString(c.length).ToUtf8().GetString());
    for (const KcDbObjectId& id : Entities()) {
      KcDbObjectPointer<KcDbEntity>(id, KcDb::kForWrite)->erase();
    }
    AddLine(100, 100, 300, 100);
    const int mark = HistoryMark();
    ASSERT_TRUE(Input(u"Kv_Break", {c.pick, u"D", c.length}));
    EXPECT_NE(PrintedSince(mark).Find(u"曲线总长：200.000"), -1);
    const std::vector<std::pair<double, double>> spans = Spans();
    ASSERT_EQ(spans.size(), c.spans.size());
    for (std::size_t i = 0; i < spans.size(); ++i) {
      EXPECT_NEAR(spans[i].first, c.spans[i].first, 1e-9);
      EXPECT_NEAR(spans[i].second, c.spans[i].second, 1e-9);
    }
    // A single span means a refusal, so the message has to appear in those cases and stay away in
    // the others.
    EXPECT_EQ(PrintedSince(mark).Find(u"打断长度不正确") != -1, c.spans.size() == 1);
  }
}

TEST_F(JoinBreakTest, MidpointSamePointTwiceAndCrossings) {
  AddLine(100, 100, 300, 100);
  ASSERT_TRUE(Input(u"Kv_Break", {u"@120,100", u"M"}));
  // The middle of the whole line, (100 + 300) / 2, wherever the line was picked.
  EXPECT_EQ(Spans(), (std::vector<std::pair<double, double>>{{100, 200}, {200, 300}}));
  // "F" with one point twice: one break there.
  const KcDbObjectId right = EntitiesOf<KcDbLine>()[1];
  // With "F" the pick at 250 chooses the curve and does not become a break point. The repeated
  // point must not leave a piece of zero length.
  ASSERT_TRUE(Input(u"Kv_Break", {u"@250,100", u"F", u"260,100", u"260,100"}));
  EXPECT_EQ(Spans(), (std::vector<std::pair<double, double>>{{100, 200}, {200, 260}, {260, 300}}));
  EXPECT_NE(KcDbObjectPointer<KcDbEntity>(right, KcDb::kForRead).openStatus(), Kcad::eOk);

  // "I": every piece between the crossings stays.
  for (const KcDbObjectId& id : Entities()) {
    KcDbObjectPointer<KcDbEntity>(id, KcDb::kForWrite)->erase();
  }
  AddLine(100, 100, 300, 100);
  AddLine(150, 50, 150, 150);
  // The circle meets the line at 250 - 20 and 250 + 20. With the crossing at 150 that makes three
  // cuts and four pieces.
  AddCircle(250, 100, 20);
  ASSERT_TRUE(Input(u"Kv_Break", {u"@120,100", u"I", u"@150,60", u"@250,120", u""}));
  std::vector<std::pair<double, double>> spans;
  for (const CurveData& c : Curves()) {
    // The cutting line and the circle are still in the drawing, so the pieces are told apart by
    // lying on y = 100.
    if (c.kind == "KcDbLine" && c.start.y == 100 && c.end.y == 100) {
      spans.emplace_back(c.start.x, c.end.x);
    }
  }
  ASSERT_EQ(spans.size(), 4u);
  const std::vector<std::pair<double, double>> expected = {{100, 150}, {150, 230}, {230, 270}, {270, 300}};
  for (std::size_t i = 0; i < spans.size(); ++i) {
    EXPECT_NEAR(spans[i].first, expected[i].first, 1e-9);
    EXPECT_NEAR(spans[i].second, expected[i].second, 1e-9);
  }
  // Crossing nothing: the message, the curve stays.
  const int mark = HistoryMark();
  // The pick takes the piece from 100 to 150, which the circle does not reach.
  ASSERT_TRUE(Input(u"Kv_Break", {u"@110,100", u"I", u"@250,120", u""}));
  EXPECT_NE(PrintedSince(mark).Find(u"交点为空"), -1);
}

TEST_F(JoinBreakTest, TheMarkerShowsWhileTheSecondPointIsAskedAndEscapeChangesNothing) {
  AddLine(100, 100, 300, 100);
  KvTempDisplayObjectControl* objects = KvDisplay::GetTempDisplayObjectControl(Doc()->DisplayHandle());
  ASSERT_NE(objects, nullptr);
  // Counted first, so that the test does not depend on what is already displayed.
  const int before = objects->GetCount();
  int during = -1;
  const std::string drawing = Dump();
  ASSERT_TRUE(Run(u"Kv_Break", [&](KvScriptedInput& s) {
    Pick(s, P(380, 250));  // nothing there: asked again
    Pick(s, P(150, 100));
    // Runs between the pick and Escape, while the second point is awaited. If it never ran,
    // `during` would stay -1 and the check would fail.
    s.Call([&] { during = objects->GetCount(); });
    s.Esc();
  }));
  EXPECT_EQ(during, before + 1);
  EXPECT_EQ(objects->GetCount(), before);
  EXPECT_EQ(Dump(), drawing);
}

TEST_F(JoinBreakTest, ARunOfEitherIsOneUndoStep) {
  // Recording has to be on before the commands run, or Undo would have nothing to take back.
  Db()->undoController()->SetRecordUndo(true);
  AddLine(100, 100, 150, 100);
  AddLine(150, 100, 200, 100);
  AddLine(100, 200, 300, 200);
  const std::string before = Dump();
  ASSERT_TRUE(Input(u"Kv_Break", {u"@150,200", u"250,200"}));
  const std::string broken = Dump();
  ASSERT_NE(broken, before);
  ASSERT_TRUE(Input(u"Kv_Join", {u"@120,100", u"@180,100", u""}));
  // Makes sure the join changed something; otherwise the first Undo below would prove nothing.
  ASSERT_NE(Dump(), broken);
  Undo();
  EXPECT_EQ(Dump(), broken);
  Undo();
  // The three lines are still there: the second Undo takes back the break and not the drawing of
  // its source.
  EXPECT_EQ(Dump(), before);
}
