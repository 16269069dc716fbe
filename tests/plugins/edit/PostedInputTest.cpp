// The plug-in's commands driven the two ways a user's input reaches them: through the scripted
// message source, and on Windows as window messages posted to the real view window and to a command
// line (typed text, Enter, Escape and clicks), each case run both ways with the same checks.
#include "plugins/edit/KvArcCommand.h"
#include "plugins/edit/KvCircleCommand.h"
#include "plugins/edit/KvPlineCommand.h"
#include "plugins/edit/KvPolygonCommand.h"
#include "plugins/edit/KvRectangCommand.h"
#include "tests/plugins/edit/DrawingCommandsFixture.h"

#include "drawing/entities/KcDbLine.h"
#include "drawing/entities/KcDbPoint.h"

#include <cmath>
#include <functional>
#include <tuple>

namespace {

// Runs a table of editing commands from typed and clicked input to the finished drawing, and
// checks what they leave behind. A row supplies the input script, the check and, where the command
// needs existing entities, a preparation step. The test parameter pairs a row index with a flag
// for posted or scripted delivery, so one body serves both ways. That body prepares the entities,
// marks the command history, runs the command and then checks, in that order. The fixture is
// declared ahead here because the row type's callbacks take a reference to it.
class PostedInputTest;

struct Case {
  const char* name;
  PCXSTR command;
  std::function<void(KvScriptedInput&)> script;
  std::function<void(PostedInputTest&)> check;
  //! Run before the command (the entities it works on).
  std::function<void(PostedInputTest&)> prepare = nullptr;
};

// The callbacks in the table are free lambdas, not members, so the base fixtures' helpers they
// call are made public again by the using-declarations.
class PostedInputTest : public DrawingCommandsFixture, public ::testing::WithParamInterface<std::tuple<int, bool>> {
 public:
  void SetUp() override {
    DrawingCommandsFixture::SetUp();
    // The commands hold these values in static state, which would carry over from one case to the
    // next. Resetting them before each test keeps the prompts' defaults independent of the order
    // of the tests.
    KvArcCommand::SetRememberedRadius(-10.0);
    KvCircleCommand::SetRememberedRadius(-10.0);
    KvPolygonCommand::ResetSettings();
    KvPlineCommand::SetRememberedWidth(0.0);
    KvRectangCommand::Remembered() = KvRectangCommand::Settings{};
  }
  using DrawingCommandsFixture::ArcAt;
  using DrawingCommandsFixture::Arcs;
  using DrawingCommandsFixture::Circles;
  using DrawingCommandsFixture::ExpectVertices;
  using DrawingCommandsFixture::Polylines;
  using DrawingCommandsFixture::Xlines;
  using EditPluginFixture::Entities;
  using EditPluginFixture::EntitiesOf;
  using EditPluginFixture::HistoryMark;
  using EditPluginFixture::PrintedSince;
  // Regenerates after the append, so the view is up to date with the line before a script clicks
  // on it.
  void AddLine(const KcGePoint3d& a, const KcGePoint3d& b) {
    kvtest::appendEntity(Db()->currentSpaceId(), new KcDbLine(a, b));
    Kv::Regen(Doc()->KcApDoc());
  }
  // History position taken just before the command runs; text printed during preparation lies
  // before it and is not matched.
  int mark = 0;
};

KcGePoint3d P(double x, double y) { return KcGePoint3d(x, y, 0); }

const std::vector<Case>& Cases() {
  using S = KvScriptedInput;
  using T = PostedInputTest;
  // Built on the first call, so the test generator and the name function can use the table without
  // depending on the order of static initialisation. Returning a reference keeps rows valid for
  // the whole run.
  static const std::vector<Case> cases = {
      {"TrimALineBetweenTwoEdges", u"Kv_Trim",
       [](S& s) {
         // Both clicks are at y = 120, where they meet the vertical edges at x = 150 and x = 250
         // but stay clear of the horizontal line at y = 150. The empty entry ends the choice of
         // edges.
         s.MoveAt(KcGePoint2d(150, 120)).ClickAt(KcGePoint2d(150, 120));
         s.MoveAt(KcGePoint2d(250, 120)).ClickAt(KcGePoint2d(250, 120)).Type(u"");
         // The pick lies between the edges, so the stretch from 150 to 250 goes and the pieces 100
         // to 150 and 250 to 300 remain.
         s.MoveAt(KcGePoint2d(200, 150)).ClickAt(KcGePoint2d(200, 150)).Type(u"").Type(u"");
       },
       [](T& t) { EXPECT_EQ(t.EntitiesOf<KcDbLine>().size(), 4u) << "two edges and two pieces"; },
       [](T& t) {
         t.AddLine(P(100, 150), P(300, 150));
         t.AddLine(P(150, 100), P(150, 200));
         t.AddLine(P(250, 100), P(250, 200));
       }},
      {"FilletTwoLines", u"Kv_Fillet",
       [](S& s) {
         s.Type(u"R").Type(u"5");
         s.MoveAt(KcGePoint2d(200, 150)).ClickAt(KcGePoint2d(200, 150));
         s.MoveAt(KcGePoint2d(150, 200)).ClickAt(KcGePoint2d(150, 200));
       },
       [](T& t) {
         ASSERT_EQ(t.Arcs().size(), 1u);
         // The lines cross at (150, 150) and are picked to the right of and above the crossing, so
         // the centre lies 5 from both on that side.
         EXPECT_TRUE(kvtest::samePoint(t.ArcAt(t.Arcs()[0]).centre, P(155, 155), 1e-9));
       },
       [](T& t) {
         t.AddLine(P(50, 150), P(250, 150));
         t.AddLine(P(150, 50), P(150, 250));
       }},
      {"LineTakeBackAndClose", u"Kv_Line",
       [](S& s) { s.Type(u"0,0").Type(u"30,0").Type(u"30,40").Type(u"50,50").Type(u"U").Type(u"C"); },
       [](T& t) { EXPECT_EQ(t.EntitiesOf<KcDbLine>().size(), 3u); }},
      {"DivideALine", u"divide", [](S& s) { s.ClickAt(KcGePoint2d(150, 100)).Type(u"4"); },
       [](T& t) { EXPECT_EQ(t.EntitiesOf<KcDbPoint>().size(), 5u); },
       [](T& t) { t.AddLine(P(100, 100), P(200, 100)); }},
      {"ListALine", u"Kv_List", [](S& s) { s.Type(u"1,1").Type(u"399,299").Type(u""); },
       [](T& t) {
         const CString printed = t.PrintedSince(t.mark);
         EXPECT_NE(printed.Find(u"已找到1条信息"), -1) << printed.ToUtf8().GetString();
         EXPECT_NE(printed.Find(u"\n类型:线(KcDbLine)\n"), -1);
         EXPECT_NE(printed.Find(u"长度:100.000\n"), -1);
       },
       [](T& t) { t.AddLine(P(100, 100), P(200, 100)); }},
      {"ArcThreePoints", u"Kv_Arc", [](S& s) { s.Type(u"0,0").Type(u"5,5").Type(u"10,0"); },
       [](T& t) {
         ASSERT_EQ(t.Arcs().size(), 1u);
         // (0, 0), (5, 5) and (10, 0) are all 5 away from (5, 0).
         EXPECT_TRUE(kvtest::samePoint(t.ArcAt(t.Arcs()[0]).centre, P(5, 0)));
       }},
      {"ArcCentreWithRadius", u"Kv_Arc",
       [](S& s) {
         // The start point alone would give a radius of 20; the typed 5 must replace it.
         s.Type(u"C").Type(u"100,100").Type(u"120,100").Type(u"R").Type(u"5").ClickAt(KcGePoint2d(100, 150));
       },
       [](T& t) {
         ASSERT_EQ(t.Arcs().size(), 1u);
         EXPECT_NEAR(t.ArcAt(t.Arcs()[0]).radius, 5.0, 1e-9);
       }},
      {"CircleClickedRadius", u"Kv_Circle", [](S& s) { s.Type(u"200,150").ClickAt(KcGePoint2d(230, 150)); },
       [](T& t) {
         ASSERT_EQ(t.Circles().size(), 1u);
         KcDbObjectPointer<KcDbCircle> c(t.Circles()[0], KcDb::kForRead);
         EXPECT_NEAR(c->radius(), 30.0, 1e-9);
       }},
      {"PolygonClicked", u"Kv_Polygon",
       [](S& s) { s.Type(u"4").Type(u"100,100").Type(u"I").ClickAt(KcGePoint2d(150, 100)); },
       [](T& t) {
         ASSERT_EQ(t.Polylines().size(), 1u);
         // The click is 50 from the centre and fixes the first vertex; the others follow at
         // quarter turns.
         t.ExpectVertices(t.Polylines()[0], {{150, 100}, {100, 150}, {50, 100}, {100, 50}});
       }},
      {"PolygonTypedRadiusTowardTheCursor", u"Kv_Polygon",
       [](S& s) { s.Type(u"3").Type(u"300,100").Type(u"I").MoveAt(KcGePoint2d(300, 150)).Type(u"20"); },
       [](T& t) {
         ASSERT_EQ(t.Polylines().size(), 1u);
         // The cursor is straight above the centre, so the first vertex is at 100 + 20 = 120. The
         // other two lie 20 * sin 30 = 10 below the centre and 20 * cos 30 = 10 * sqrt(3) to
         // either side.
         const double h = 10 * std::sqrt(3.0);
         t.ExpectVertices(t.Polylines()[0], {{300, 120}, {300 - h, 90}, {300 + h, 90}});
       }},
      {"PolylineArcThenEscape", u"Kv_Pline",
       [](S& s) { s.Type(u"0,0").Type(u"A").Type(u"10,10").Type(u"L").Type(u"10,30").Esc(); },
       [](T& t) {
         ASSERT_EQ(t.Entities().size(), 1u);
         const PolyData pl = t.Polylines()[0];
         ASSERT_EQ(pl.vertices.size(), 3u);
         // A bulge is the tangent of a quarter of the arc's angle: the quarter turn from (0, 0) to
         // (10, 10) gives tan(pi / 8), about 0.414.
         EXPECT_NEAR(pl.vertices[0].bulge, std::tan(std::acos(-1.0) / 8), 1e-12);
       }},
      {"RectangleFilletByClicks", u"Kv_Rectang",
       [](S& s) { s.Type(u"F").Type(u"4").ClickAt(KcGePoint2d(100, 100)).ClickAt(KcGePoint2d(120, 110)); },
       [](T& t) {
         ASSERT_EQ(t.Polylines().size(), 1u);
         // Each of the four corners becomes an arc with two end vertices. The radius fits, since
         // two fillets take 8 of the shorter side's 10.
         EXPECT_EQ(t.Polylines()[0].vertices.size(), 8u);
       }},
      {"DrawOrderAboveAReference", u"Kv_DrawOrder",
       [](S& s) {
         s.MoveAt(KcGePoint2d(150, 100)).ClickAt(KcGePoint2d(150, 100)).Type(u"");
         s.Type(u"A").MoveAt(KcGePoint2d(150, 200)).ClickAt(KcGePoint2d(150, 200));
       },
       [](T& t) {
         const std::vector<KcDbObjectId> lines = t.EntitiesOf<KcDbLine>();
         ASSERT_EQ(lines.size(), 2u);
         // Relies on the lines being listed in the order they were added: the first is the one
         // moved, the second the reference.
         EXPECT_EQ(KcDbObjectPointer<KcDbLine>(lines[0], KcDb::kForRead)->getDrawOrder(),
                   KcDbObjectPointer<KcDbLine>(lines[1], KcDb::kForRead)->getDrawOrder() + 1);
       },
       [](T& t) {
         t.AddLine(P(100, 100), P(200, 100));
         t.AddLine(P(100, 200), P(200, 200));
       }},
      {"LinetypeScaleOfTheSelection", u"Kv_Linetype",
       [](S& s) { s.Type(u"A").Type(u"1,1").Type(u"399,299").Type(u"").Type(u"4"); },
       [](T& t) {
         for (const KcDbObjectId& id : t.EntitiesOf<KcDbLine>()) {
           EXPECT_EQ(KcDbObjectPointer<KcDbLine>(id, KcDb::kForRead)->linetypeScale(), 4.0);
         }
       },
       [](T& t) { t.AddLine(P(100, 100), P(200, 100)); }},
      {"ConstructionLineBisector", u"Kv_xline", [](S& s) { s.Type(u"B").Type(u"0,0").Type(u"1,0").Type(u"0,1"); },
       [](T& t) {
         ASSERT_EQ(t.Xlines().size(), 1u);
         KcDbObjectPointer<KcDbXline> x(t.Xlines()[0], KcDb::kForRead);
         // The bisector of the x and y axes runs at 45 degrees, so its two components are equal.
         EXPECT_NEAR(x->unitDir().x, x->unitDir().y, 1e-12);
       }},
  };
  return cases;
}

}  // namespace

TEST_P(PostedInputTest, TheCommandEndsAndLeavesTheSameDrawing) {
  const Case& c = Cases()[static_cast<std::size_t>(std::get<0>(GetParam()))];
  posted = std::get<1>(GetParam());
  // Calling an empty std::function throws, and several rows have nothing to prepare.
  if (c.prepare) {
    c.prepare(*this);
  }
  mark = HistoryMark();
  // An expectation rather than an assertion, so the check below still reports the drawing when the
  // command did not end.
  EXPECT_TRUE(Run(c.command, c.script)) << "the input did not end the command";
  c.check(*this);
}

#if defined(_WIN32)
const auto kWays = ::testing::Bool();
#else
// Window messages exist only on Windows, so elsewhere just the scripted half is generated.
const auto kWays = ::testing::Values(false);
#endif

std::string CaseName(const ::testing::TestParamInfo<std::tuple<int, bool>>& param) {
  return std::string(Cases()[static_cast<std::size_t>(std::get<0>(param.param))].name) +
         (std::get<1>(param.param) ? "_Posted" : "_Scripted");
}

// Range leaves out its end value, so the size of the table covers exactly its rows.
INSTANTIATE_TEST_SUITE_P(Commands, PostedInputTest,
                         ::testing::Combine(::testing::Range(0, static_cast<int>(Cases().size())), kWays), CaseName);
