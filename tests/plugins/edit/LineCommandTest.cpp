// "Kv_Line" from its command string with typed points and keywords through the real prompts: the
// prompts offered by segment count, take-back to the start and one more take-back ending the run,
// closing after a take-back, Enter and Escape keeping what was drawn, the run as one undo step, and
// points given in a user coordinate system.
#include "tests/plugins/edit/EditPluginFixture.h"

#include "drawing/database/KcDbDatabaseImp.h"
#include "drawing/entities/KcDbLine.h"

#include "geometry/KcGeMatrix3d.h"

#include <utility>
#include <vector>

namespace {

using Segment = std::pair<KcGePoint3d, KcGePoint3d>;

class LineCommandTest : public EditPluginFixture {
 protected:
  std::vector<Segment> Lines() const {
    std::vector<Segment> lines;
    for (const KcDbObjectId& id : EntitiesOf<KcDbLine>()) {
      KcDbObjectPointer<KcDbLine> line(id, KcDb::kForRead);
      lines.emplace_back(line->startPoint(), line->endPoint());
    }
    return lines;
  }
  void ExpectLines(const std::vector<Segment>& expected) const {
    const std::vector<Segment> lines = Lines();
    ASSERT_EQ(lines.size(), expected.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
      EXPECT_TRUE(kvtest::samePoint(lines[i].first, expected[i].first)) << "line " << i;
      EXPECT_TRUE(kvtest::samePoint(lines[i].second, expected[i].second)) << "line " << i;
    }
  }
};

KcGePoint3d P(double x, double y) { return KcGePoint3d(x, y, 0); }

}  // namespace

TEST_F(LineCommandTest, PromptsFollowTheSegmentCountAndCloseIsOfferedFromTheSecond) {
  const int mark = HistoryMark();
  EXPECT_TRUE(Run(u"Kv_Line", [](KvScriptedInput& s) {
    // "C" after one segment is no keyword of that prompt and no point: it is asked again.
    s.Type(u"0,0").Type(u"10,0").Type(u"C").Type(u"10,10").Type(u"C");
  }));
  ExpectLines({{P(0, 0), P(10, 0)}, {P(10, 0), P(10, 10)}, {P(10, 10), P(0, 0)}});
  const CString printed = PrintedSince(mark);
  const int first = printed.Find(u"指定第一点");
  const int next = printed.Find(u"指定下一点");
  const int one = printed.Find(u"指定下一点 或[退出(E)/放弃(U)]");
  const int two = printed.Find(u"指定下一点 或[退出(E)/闭合(C)/放弃(U)]");
  EXPECT_GE(first, 0);
  EXPECT_GT(next, first);
  EXPECT_GT(one, next);
  EXPECT_GT(two, one);
}

TEST_F(LineCommandTest, TakingBackToTheStartThenOnceMoreEndsTheRun) {
  EXPECT_TRUE(Run(u"Kv_Line", [](KvScriptedInput& s) {
    s.Type(u"10,10").Type(u"20,10").Type(u"20,20").Type(u"U").Type(u"U").Type(u"U");
  }));
  EXPECT_TRUE(Lines().empty());
}

TEST_F(LineCommandTest, CloseAfterATakeBackGoesToTheFirstPointOfTheRun) {
  EXPECT_TRUE(Run(u"Kv_Line", [](KvScriptedInput& s) {
    s.Type(u"0,0").Type(u"30,0").Type(u"30,40").Type(u"50,50").Type(u"u").Type(u"c");
  }));
  ExpectLines({{P(0, 0), P(30, 0)}, {P(30, 0), P(30, 40)}, {P(30, 40), P(0, 0)}});
}

TEST_F(LineCommandTest, EnterExitAndEscapeKeepWhatWasDrawn) {
  EXPECT_TRUE(Run(u"Kv_Line", [](KvScriptedInput& s) { s.Type(u"0,0").Type(u"10,0").Type(u""); }));
  EXPECT_TRUE(Run(u"Kv_Line", [](KvScriptedInput& s) { s.Type(u"0,5").Type(u"10,5").Type(u"E"); }));
  EXPECT_TRUE(Run(u"Kv_Line", [](KvScriptedInput& s) { s.Type(u"0,9").Type(u"10,9").Esc(); }));
  ExpectLines({{P(0, 0), P(10, 0)}, {P(0, 5), P(10, 5)}, {P(0, 9), P(10, 9)}});
  // Escape at the first point draws nothing.
  EXPECT_TRUE(Run(u"Kv_Line", [](KvScriptedInput& s) { s.Esc(); }));
  EXPECT_EQ(Lines().size(), 3u);
}

TEST_F(LineCommandTest, ARunIsOneUndoStep) {
  Db()->undoController()->SetRecordUndo(true);
  EXPECT_TRUE(Run(u"Kv_Line", [](KvScriptedInput& s) { s.Type(u"0,0").Type(u"10,0").Type(u"10,10").Type(u""); }));
  EXPECT_TRUE(Run(u"Kv_Line", [](KvScriptedInput& s) {
    s.Type(u"50,50").Type(u"60,50").Type(u"60,60").Type(u"70,70").Type(u"U").Type(u"");
  }));
  ASSERT_EQ(Lines().size(), 4u);
  Db()->undoController()->UndoCmd(false);
  ExpectLines({{P(0, 0), P(10, 0)}, {P(10, 0), P(10, 10)}});
  Db()->undoController()->UndoCmd(false);
  EXPECT_TRUE(Lines().empty());
}

TEST_F(LineCommandTest, PointsAreTakenInTheUserCoordinateSystem) {
  // A UCS moved by (100, 50) and turned a quarter turn: user (10, 0) is world (100, 60).
  const KcGeMatrix3d ucs = KcGeMatrix3d::translation(KcGeVector3d(100, 50, 0)) *
                           KcGeMatrix3d::rotation(std::acos(-1.0) / 2, KcGeVector3d::kZAxis, KcGePoint3d::kOrigin);
  Db()->GetImp()->setUcsMatrix(ucs);
  EXPECT_TRUE(Run(u"Kv_Line", [](KvScriptedInput& s) { s.Type(u"0,0").Type(u"10,0").Type(u""); }));
  Db()->GetImp()->setUcsMatrix(KcGeMatrix3d());
  ExpectLines({{P(100, 50), P(100, 60)}});
}
