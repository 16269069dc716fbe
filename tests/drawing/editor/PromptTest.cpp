// The prompt functions: the command-argument feed of kcedCommand, the pending prompt state, the
// result code of every prompt for each way a prompt ends, and the values the point, angle,
// distance, corner and entity-pick prompts compute from scripted input.
#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbDatabaseImp.h"
#include "drawing/database/KvDabebaseSystemVariable.h"
#include "drawing/document/KcApDocument.h"
#include "drawing/document/KvDocArx.h"
#include "drawing/document/KvViewArx.h"
#include "drawing/document/KvViewHelpers.h"
#include "drawing/editor/CCmdRunManager.h"
#include "drawing/editor/KcEdCommandStack.h"
#include "drawing/editor/KcEdImpJig.h"
#include "drawing/editor/KcEdJig.h"
#include "drawing/editor/KcEdJigGraphData.h"
#include "drawing/editor/KvEditorSwitches.h"
#include "drawing/editor/KvPromptFunctions.h"
#include "drawing/entities/KcDbLine.h"
#include "drawing/runtime/ArxData.h"
#include "drawing/runtime/KvResultList.h"
#include "drawing/runtime/Resbuf.h"
#include "drawing/startup/KvInitArx.h"

#include "kernel/core/KvDisplay.h"
#include "kernel/core/KvFaces.h"
#include "kernel/core/KvKernelKv.h"
#include "kernel/core/KvMessageCycle.h"
#include "kernel/core/KvViewData.h"
#include "kernel/testkit/KvScriptedInput.h"
#include "kernel/testkit/KvTestKernel.h"

#include "geometry/KcGeMatrix3d.h"

#include "../EntityTestKit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

namespace {

// Turns UTF-16 text into a plain string for comparison and failure messages. A null pointer gives
// an empty string. Units from 0x80 up become '?', so non-ASCII text cannot match an ASCII
// expectation such as "BETA" by accident.
std::string narrow(const XCHAR* text) {
  std::string out;
  for (; text != nullptr && *text != 0; ++text) {
    out.push_back(*text < 0x80 ? static_cast<char>(*text) : '?');
  }
  return out;
}

// Gives each test its own active document with a 400 by 300 view. The active document, the
// any-keyword switch and the command feed live outside the fixture, so SetUp and TearDown put them
// into a known state.
class PromptTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { Kv::InitArx(nullptr); }

  void SetUp() override {
    ASSERT_EQ(m_doc.CreateView(RECT{0, 0, 400, 300}, nullptr, 0), 1);
#if !defined(_WIN32)
    // Outside Windows the fixture calls OnCreate itself, after CreateView has made the view it
    // works on.
    ASSERT_EQ(m_doc.ViewArx()->OnCreate(), 0);
#endif
    Kv::SetActiveDoc(&m_doc);
    Kv::MessageCycleManager()->Reset();
    Kv::SetEnterAnyKeyword(0);
    // The zoom window has the same size as the view rectangle. Expected points still go through
    // drawingAt, so no test relies on scale or axis direction.
    ASSERT_TRUE(Kv::ZoomW(0, 0, 400, 300, m_doc.KcApDoc()));
    vars()->SetSysVar(u"GETPOINTESTATUS", 0, true);
  }
  // The feed is cleared here as well, so a test that stops halfway cannot hand leftover arguments
  // to the next test's prompts. The document is deactivated while m_doc still exists; as a member
  // it is destroyed later.
  void TearDown() override {
    Kv::SetEnterAnyKeyword(0);
    ArxData::current()->cmdRunManager()->setCommandFeed(nullptr);
    Kv::SetActiveDoc(nullptr);
  }

  KvDabebaseSystemVariable* vars() { return m_doc.DataBase()->GetImp()->SysVar(); }
  KvViewData* view() { return KvDisplay::GetViewData(m_doc.DisplayHandle()); }
  CCmdFace* face() { return m_doc.GetCmdFace(); }
  // Maps a view pixel to the drawing point a click there should give, with z 0. Expected values
  // use the view's own conversion, so the tests compare prompts with the view and not with a
  // hard-coded scale.
  KcGePoint3d drawingAt(int x, int y) {
    const KcGePoint2d d = view()->VpointToDpoint(KcGePoint2d(x, y));
    return KcGePoint3d(d.x, d.y, 0);
  }
  std::int32_t orthoMode() {
    std::int32_t value = -1;
    vars()->GetSysVar(u"ORTHOMODE", value);
    return value;
  }
  //! Runs `prompt` while `script` plays.
  int run(const std::function<void(KvScriptedInput&)>& script, const std::function<int()>& prompt) {
    // The input is filled, then installed, then the prompt runs. It is a local, so it outlives the
    // prompt call and is gone before the next run. A script that is used up while the prompt is
    // still open ends it with kRtCancel, which several tests count on.
    KvScriptedInput input(&m_doc);
    script(input);
    input.Install();
    return prompt();
  }

  KvDocArx m_doc;
};

// What the command run through kcedCommand saw.
struct CommandProbe {
  // Entry i of both vectors belongs to prompt i, because a point is recorded even when its prompt
  // fails.
  std::vector<int> results;
  std::vector<KcGePoint3d> points;
};
// A global, because ThreePointCommand is registered as a plain function pointer and cannot capture
// a test's locals.
CommandProbe g_probe;

// Asks for one point more than the test feeds, so the third prompt shows what happens after the
// feed has ended. The -1 start values make an unwritten result visible.
void ThreePointCommand() {
  for (int i = 0; i < 3; ++i) {
    double p[3] = {-1, -1, -1};
    g_probe.results.push_back(Kv::kcedGetPoint(nullptr, u"\n点:", p));
    g_probe.points.emplace_back(p[0], p[1], p[2]);
  }
}

}  // namespace

TEST_F(PromptTest, CommandFeedsItsPromptsUntilTheEndItem) {
  ASSERT_EQ(Kv::kcedRegCmds()->addCommand(u"PROMPTTEST", u"THREEPOINTS", u"THREEPOINTS", 0, &ThreePointCommand), 0);
  // The probe outlives a single test, so it has to be emptied before the command appends to it.
  g_probe = {};
  const double a[3] = {1, 2, 0};
  const double b[3] = {3, 4, 0};
  KvScriptedInput input(&m_doc);  // nothing to play: a prompt that opens its cycle is broken off
  input.Install();
  // The name is passed in lower case although it was registered in upper case, so the lookup has
  // to ignore case. The call reports kRtNorm even though the last prompt inside the command is
  // cancelled; that result shows up in the probe alone.
  EXPECT_EQ(Kv::kcedCommand(5005, u"threepoints", 5002, a, 5002, b, 5019, 5000), KvRb::kRtNorm);
  // An ASSERT, since the lines below index three entries.
  ASSERT_EQ(g_probe.results.size(), 3u);
  EXPECT_EQ(g_probe.results[0], KvRb::kRtNorm);
  EXPECT_EQ(g_probe.results[1], KvRb::kRtNorm);
  EXPECT_EQ(g_probe.points[0].x, 1.0);
  EXPECT_EQ(g_probe.points[0].y, 2.0);
  EXPECT_EQ(g_probe.points[1].x, 3.0);
  EXPECT_EQ(g_probe.points[1].y, 4.0);
  EXPECT_EQ(g_probe.results[2], KvRb::kRtCancel);  // the end item stopped the feed; its cycle found no input
  // The feed must be detached once the command returns, or later prompts would still find it.
  EXPECT_EQ(ArxData::current()->cmdRunManager()->commandFeed(), nullptr);
  // The registration is not tied to this fixture's document, so the test removes the group itself.
  Kv::kcedRegCmds()->removeGroup(u"PROMPTTEST");
}

TEST_F(PromptTest, CommandWithoutAUsableNameIsRefused) {
  // A typed variable and not a bare nullptr: the list form sets its argument to null, as the check
  // on `number` shows, so it needs something it can write to.
  resbuf* none = nullptr;
  EXPECT_EQ(Kv::kcedCommand(none), 5014);
  // The first item decides. A name that comes after the number is not searched for.
  resbuf* number = Kv::kcutBuildList(5001, 2.5, 5005, u"LINE", 5000);
  EXPECT_EQ(Kv::kcedCommand(number), 5014);
  EXPECT_EQ(number, nullptr);  // taken over and released (the sanitizers see a leak otherwise)
  resbuf* empty = Kv::kcutBuildList(5005, u"", 5000);
  EXPECT_EQ(Kv::kcedCommand(empty), 5014);
  EXPECT_EQ(Kv::kcedCommand(5003, 7, 5000), 5014);
  EXPECT_EQ(Kv::kcedSSGetFirst(nullptr, nullptr), 5000);
  // From here on there is no active document. Most prompts answer kRtError then, while the point
  // prompt with a base point answers kRtCancel.
  Kv::SetActiveDoc(nullptr);
  EXPECT_EQ(Kv::kcedInitGet(0, nullptr), KvRb::kRtError);
  XCHAR buffer[512] = {};
  EXPECT_EQ(Kv::kcedGetInput(buffer), KvRb::kRtError);
  const double base[3] = {0, 0, 0};
  double out[3] = {};
  EXPECT_EQ(Kv::kcedGetCorner(base, nullptr, out), KvRb::kRtError);
  std::int32_t name[2] = {};
  EXPECT_EQ(Kv::kcedEntSel(nullptr, name, out), KvRb::kRtError);
  EXPECT_EQ(Kv::kcedGetPoint(base, nullptr, out), KvRb::kRtCancel);  // a base point needs a document
}

// Runs five ways of ending against nine prompts, 45 combinations. The position in `getters` is
// also the column in each row's `expected`, so a new prompt needs an entry at the same place in
// every row.
TEST_F(PromptTest, EveryPromptMapsHowItEndedToItsResult) {
  using Script = std::function<void(KvScriptedInput&)>;
  struct Getter {
    const char* name;
    std::function<int()> prompt;
  };
  // The getters capture these variables by reference and share them between runs, so a value is
  // meaningful only directly after the prompt that wrote it.
  double value = 0;
  std::int32_t integer = 0;
  double point[3] = {};
  XCHAR text[512] = {};
  std::int32_t name[2] = {};
  // The corner prompt takes a first corner, so it gets the origin; the other getters pass no base
  // point.
  const double origin[3] = {0, 0, 0};
  const std::vector<Getter> getters = {
      {"point", [&] { return Kv::kcedGetPoint(nullptr, nullptr, point); }},
      {"angle", [&] { return Kv::kcedGetAngle(nullptr, nullptr, &value); }},
      {"dist", [&] { return Kv::kcedGetDist(nullptr, nullptr, &value); }},
      {"real", [&] { return Kv::kcedGetReal(nullptr, &value); }},
      {"int", [&] { return Kv::kcedGetInt(nullptr, &integer); }},
      {"string", [&] { return Kv::kcedGetString(0, nullptr, text); }},
      {"kword", [&] { return Kv::kcedGetKword(nullptr, text); }},
      {"corner", [&] { return Kv::kcedGetCorner(origin, nullptr, point); }},
      {"entsel", [&] { return Kv::kcedEntSel(nullptr, name, point); }},
  };
  struct Row {
    const char* how;
    // With -1 the prompt runs without a keyword list, which differs from flags 0, where "Alpha
    // Beta" is still set.
    int flags;  // -1: no kcedInitGet
    int anyKeyword;
    Script script;
    // point angle dist real int string kword corner entsel
    std::vector<int> expected;
  };
  // In the keyword row "beta" matches the list. Eight prompts report it as -5005, but for the
  // keyword prompt a keyword is the regular answer, hence kRtNorm in column 6.
  const std::vector<Row> rows = {
      {"escape",
       -1,
       0,
       [](KvScriptedInput& s) { s.Esc(); },
       {KvRb::kRtCancel, KvRb::kRtCancel, KvRb::kRtCancel, KvRb::kRtCancel, KvRb::kRtCancel, KvRb::kRtCancel,
        KvRb::kRtCancel, KvRb::kRtCancel, KvRb::kRtCancel}},
      {"enter", -1, 0, [](KvScriptedInput& s) { s.Enter(); }, {5000, 5000, 5000, 5000, 5000, 5000, 5000, 5000, 5000}},
      // Flag 1 refuses the empty answer: its message, the cycle goes on and runs dry.
      {"enter refused",
       1,
       0,
       [](KvScriptedInput& s) { s.Enter(); },
       {KvRb::kRtCancel, KvRb::kRtCancel, KvRb::kRtCancel, KvRb::kRtCancel, KvRb::kRtCancel, KvRb::kRtCancel,
        KvRb::kRtCancel, KvRb::kRtCancel, KvRb::kRtCancel}},
      {"keyword",
       0,
       0,
       [](KvScriptedInput& s) { s.Type(u"beta"); },
       {-5005, -5005, -5005, -5005, -5005, -5005, KvRb::kRtNorm, -5005, -5005}},
      // Free text is a keyword of the point prompt only; a text prompt takes it as its value.
      {"free text",
       -1,
       1,
       [](KvScriptedInput& s) { s.Type(u"zz"); },
       {-5005, KvRb::kRtError, KvRb::kRtError, KvRb::kRtError, KvRb::kRtError, KvRb::kRtNorm, KvRb::kRtCancel,
        KvRb::kRtError, KvRb::kRtError}},
  };
  for (const Row& row : rows) {
    for (std::size_t g = 0; g < getters.size(); ++g) {
      // Set before each run, so the value of the previous row does not carry over.
      Kv::SetEnterAnyKeyword(row.anyKeyword);
      // Called inside the inner loop because the settings serve a single prompt; set once per row,
      // they would reach the first getter and no other.
      if (row.flags >= 0) {
        ASSERT_EQ(Kv::kcedInitGet(row.flags, u"Alpha Beta"), KvRb::kRtNorm);
      }
      const int result = run(row.script, getters[g].prompt);
      EXPECT_EQ(result, row.expected[g]) << row.how << " at " << getters[g].name;
      // -5005 tells that a keyword was entered but not which one; kcedGetInput fetches it
      // afterwards. A listed keyword comes back in upper case ("beta" gives "BETA"), free text as
      // typed ("zz").
      if (result == -5005) {
        XCHAR input[512] = {};
        ASSERT_EQ(Kv::kcedGetInput(input), KvRb::kRtNorm);
        EXPECT_EQ(narrow(input), row.anyKeyword != 0 ? "zz" : "BETA") << getters[g].name;
      }
      // Index 6 is the keyword prompt, which writes its answer straight into `text`. The string
      // prompt at index 5 shares that buffer, so the index has to be checked too.
      if (g == 6 && result == KvRb::kRtNorm) {
        EXPECT_EQ(narrow(text), "BETA");
      }
    }
  }
}

// Each setting is checked twice: the prompt right after kcedInitGet must see it, and the following
// one, run without a new call, must not.
TEST_F(PromptTest, InitGetGovernsTheNextPromptOnly) {
  ASSERT_EQ(Kv::kcedInitGet(0x20, u"Alpha"), KvRb::kRtNorm);
  double point[3] = {};
  const auto typeAlpha = [](KvScriptedInput& s) { s.Type(u"alpha"); };
  EXPECT_EQ(run(typeAlpha, [&] { return Kv::kcedGetPoint(nullptr, nullptr, point); }), -5005);
  // The second prompt has no keywords: "alpha" is no point, the cycle runs dry.
  EXPECT_EQ(run(typeAlpha, [&] { return Kv::kcedGetPoint(nullptr, nullptr, point); }), KvRb::kRtCancel);
  // Flag 0x200 clear drags in XOR mode, for the next prompt only.
  const auto xorSeen = [&](int& seen) {
    // The returned script holds a reference to the caller's variable, so that variable must
    // outlive the run.
    return [&seen](KvScriptedInput& s) {
      // The probe runs from inside the prompt's cycle, since it needs the current jig of the open
      // prompt. Esc then ends the prompt.
      s.Call([&seen] { seen = KcEdJig::s_pCurrentJig->GetImp()->GetGraphData()->IsXor(); }).Esc();
    };
  };
  // Starting at -1 tells a probe that did not run from one that saw false (0).
  int first = -1;
  int second = -1;
  ASSERT_EQ(Kv::kcedInitGet(0, nullptr), KvRb::kRtNorm);
  run(xorSeen(first), [&] { return Kv::kcedGetPoint(nullptr, nullptr, point); });
  run(xorSeen(second), [&] { return Kv::kcedGetPoint(nullptr, nullptr, point); });
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 0);
  // Typed coordinates are user coordinates with z 0.
  EXPECT_EQ(
      run([](KvScriptedInput& s) { s.Type(u"7,8,9"); }, [&] { return Kv::kcedGetPoint(nullptr, nullptr, point); }),
      KvRb::kRtNorm);
  // "7,8,9" gives (7, 8, 0): the typed third coordinate is dropped.
  EXPECT_DOUBLE_EQ(point[0], 7.0);
  EXPECT_DOUBLE_EQ(point[1], 8.0);
  EXPECT_EQ(point[2], 0.0);
}

TEST_F(PromptTest, AngleIsTypedInDegreesOrPickedCounterClockwise) {
  // Angles come back in radians: the typed 90 must give π/2.
  double angle = -1;
  EXPECT_EQ(run([](KvScriptedInput& s) { s.Type(u"90"); }, [&] { return Kv::kcedGetAngle(nullptr, nullptr, &angle); }),
            KvRb::kRtNorm);
  EXPECT_NEAR(angle, std::numbers::pi / 2, 1e-12);
  // Two picks: the angle of the line between them, in [0, 2π), checked against atan2.
  const int picks[][4] = {{100, 100, 200, 50}, {100, 100, 20, 160}, {200, 150, 120, 60}, {50, 50, 150, 50}};
  for (const auto& p : picks) {
    // The command line text accumulates. Remembering its length lets the check below look at this
    // run's output alone, so the second-point text of an earlier pair cannot satisfy it.
    const CString before = face()->GetCmdDisplay();
    // The move stops 5 pixels short of the second click, so the prompt sees the cursor at another
    // place before the final pick.
    EXPECT_EQ(run([&](KvScriptedInput& s) { s.Click(p[0], p[1]).Move(p[2] - 5, p[3]).Click(p[2], p[3]); },
                  [&] { return Kv::kcedGetAngle(nullptr, nullptr, &angle); }),
              KvRb::kRtNorm);
    const KcGePoint3d a = drawingAt(p[0], p[1]);
    const KcGePoint3d b = drawingAt(p[2], p[3]);
    // atan2 answers between -π and π, so negative results are moved up by a full turn: -π/2
    // becomes 3π/2.
    double expected = std::atan2(b.y - a.y, b.x - a.x);
    if (expected < 0) {
      expected += 2 * std::numbers::pi;
    }
    EXPECT_NEAR(angle, expected, 1e-9);
    EXPECT_NE(face()->GetCmdDisplay().Mid(before.GetLength()).Find(u"  指定第二点:"), -1);
  }
  // A reference direction turns the measure; a base point skips the first pick.
  const KcGeVector3d up(0, 1, 0);
  const KcGePoint3d b = drawingAt(100, 100);
  const double base[3] = {b.x, b.y, 0};
  // The click lies level with the base point, so its plain angle is 0. Measured from `up` at π/2
  // that is -π/2, which wraps to 1.5π. One click is enough because the base point takes the place
  // of the first.
  EXPECT_EQ(run([](KvScriptedInput& s) { s.Click(200, 100); },
                [&] { return Kv::kcedGetAngle(base, nullptr, &angle, nullptr, &up); }),
            KvRb::kRtNorm);
  EXPECT_NEAR(angle, 1.5 * std::numbers::pi, 1e-9);
}

TEST_F(PromptTest, DistanceIsTypedOrMeasuredBetweenTwoPicks) {
  double dist = -1;
  // The flag alternates through the test: false to true here, true to false for the picks, and
  // back to true at the end. A prompt that left it unwritten would fail one of the checks.
  bool typed = false;
  EXPECT_EQ(run([](KvScriptedInput& s) { s.Type(u"12.5"); },
                [&] { return Kv::kcedGetDist(nullptr, nullptr, &dist, nullptr, &typed); }),
            KvRb::kRtNorm);
  EXPECT_DOUBLE_EQ(dist, 12.5);
  EXPECT_TRUE(typed);
  EXPECT_EQ(run([](KvScriptedInput& s) { s.Click(10, 20).Move(100, 90).Click(130, 60); },
                [&] { return Kv::kcedGetDist(nullptr, nullptr, &dist, nullptr, &typed); }),
            KvRb::kRtNorm);
  EXPECT_FALSE(typed);
  EXPECT_NEAR(dist, drawingAt(10, 20).distanceTo(drawingAt(130, 60)), 1e-9);
  // The real-number prompt accepts two picks as well and answers with the distance between them.
  EXPECT_EQ(
      run([](KvScriptedInput& s) { s.Click(300, 20).Click(30, 200); }, [&] { return Kv::kcedGetReal(nullptr, &dist); }),
      KvRb::kRtNorm);
  EXPECT_NEAR(dist, drawingAt(300, 20).distanceTo(drawingAt(30, 200)), 1e-9);
  // With a base point a typed number in the second stage is typed as well.
  const double base[3] = {5, 5, 0};
  EXPECT_EQ(run([](KvScriptedInput& s) { s.Type(u"3"); },
                [&] { return Kv::kcedGetDist(base, nullptr, &dist, nullptr, &typed); }),
            KvRb::kRtNorm);
  EXPECT_DOUBLE_EQ(dist, 3.0);
  EXPECT_TRUE(typed);
}

// A ratio is width over height. The side that is too short for it is lengthened, so the box still
// covers the cursor: at ratio 2, cursor (10, 2) needs height 10 / 2 = 5 and gives (10, 5), while
// (2, 10) needs width 10 * 2 = 20 and gives (20, 10). The signs of the cursor are kept, so (-2,
// -10) gives (-20, -10).
TEST_F(PromptTest, CornerFollowsTheRatioAndRestoresOrthoMode) {
  const double first[3] = {0, 0, 0};
  struct Row {
    double ratio;
    // The cursor is typed as text, so no pixel conversion enters and the results can be compared
    // to 1e-12.
    const char16_t* cursor;
    double x, y;
  };
  // Within 0.001 the ratio counts as zero; a negative ratio acts as its absolute value.
  const Row rows[] = {{2.0, u"10,2", 10, 5},  {-2.0, u"10,2", 10, 5}, {0.0005, u"10,2", 10, 2},
                      {0.5, u"10,2", 10, 20}, {2.0, u"2,10", 20, 10}, {2.0, u"-2,-10", -20, -10},
                      {0, u"-3,7", -3, 7}};
  for (const Row& row : rows) {
    double out[3] = {};
    EXPECT_EQ(run([&](KvScriptedInput& s) { s.Type(row.cursor); },
                  [&] { return Kv::kcedGetCorner(first, nullptr, out, row.ratio); }),
              KvRb::kRtNorm);
    EXPECT_NEAR(out[0], row.x, 1e-12) << row.ratio;
    EXPECT_NEAR(out[1], row.y, 1e-12) << row.ratio;
  }
  // ORTHOMODE is off during the prompt and back afterwards, also when the prompt is cancelled.
  vars()->SetSysVar(u"ORTHOMODE", std::int32_t{1}, true);
  // Stays -1 if the probe inside the prompt does not run, which would fail the check for 0.
  std::int32_t during = -1;
  const CString before = face()->GetCmdDisplay();
  double out[3] = {};
  // ORTHOMODE is read while the prompt is open; Esc then takes the cancelled path, where the
  // restore is easiest to lose.
  EXPECT_EQ(run([&](KvScriptedInput& s) { s.Call([&] { during = orthoMode(); }).Esc(); },
                [&] { return Kv::kcedGetCorner(first, u"", out); }),
            KvRb::kRtCancel);
  EXPECT_EQ(during, 0);
  EXPECT_EQ(orthoMode(), 1);
  EXPECT_NE(face()->GetCmdDisplay().Mid(before.GetLength()).Find(u"\n 输入矩形第二点:"), -1);
  vars()->SetSysVar(u"ORTHOMODE", std::int32_t{0}, true);
}

TEST_F(PromptTest, EntityPickNamesTheEntityUnderThePoint) {
  // The end points come from view pixels, so the line lies on view row 150 from column 50 to 350.
  // A click at (200, 40) misses it by 110 pixels and one at (200, 150) hits it.
  const KcGePoint3d from = drawingAt(50, 150);
  const KcGePoint3d to = drawingAt(350, 150);
  const KcDbObjectId id = kvtest::appendEntity(m_doc.DataBase()->modelSpace(), new KcDbLine(from, to));
  // Regenerates the drawing after the line is added and before anything is picked.
  Kv::Regen(m_doc.KcApDoc());
  // Values no pick is expected to write, so the miss below can show that the name was left alone.
  std::int32_t name[2] = {-7, -7};
  double point[3] = {};
  EXPECT_EQ(run([](KvScriptedInput& s) { s.Click(200, 40); }, [&] { return Kv::kcedEntSel(nullptr, name, point); }),
            5101);
  EXPECT_EQ(name[0], -7);
  EXPECT_EQ(name[1], -7);
  // A miss still reports where the user clicked, although it names no entity.
  EXPECT_NEAR(point[0], drawingAt(200, 40).x, 1e-9);
  EXPECT_NEAR(point[1], drawingAt(200, 40).y, 1e-9);
  EXPECT_EQ(run([](KvScriptedInput& s) { s.Click(200, 150); }, [&] { return Kv::kcedEntSel(nullptr, name, point); }),
            KvRb::kRtNorm);
  // The 64-bit id is split over two 32-bit integers, low half first: 0x100000005 would give
  // name[0] = 5 and name[1] = 1.
  const auto value = static_cast<std::uint64_t>(id.asOldId());
  EXPECT_EQ(name[0], static_cast<std::int32_t>(value & 0xFFFFFFFFu));
  EXPECT_EQ(name[1], static_cast<std::int32_t>(value >> 32));
  // Object snap and ortho were off for the pick only.
  std::int32_t status = -1;
  vars()->GetSysVar(u"GETPOINTESTATUS", status);
  // SetUp started this variable at 0, so one of these bits set now would be left over from the
  // pick.
  EXPECT_EQ(status & 0x06, 0);
}

TEST_F(PromptTest, PointsTravelBetweenTheUserAndTheWorldCoordinates) {
  const KcGeVector3d shift(100, 50, 0);
  // Moves the user origin to world (100, 50), so a user coordinate is the world coordinate minus
  // the shift: world x 120 reads as user x 20.
  m_doc.DataBase()->GetImp()->setUcsMatrix(KcGeMatrix3d::translation(shift));
  const double base[3] = {1, 1, 0};
  double point[3] = {-1, -1, -1};
  const KcGePoint3d picked = drawingAt(120, 80);
  EXPECT_EQ(run([](KvScriptedInput& s) { s.Click(120, 80); }, [&] { return Kv::kcedGetPoint(base, nullptr, point); }),
            KvRb::kRtNorm);
  EXPECT_NEAR(point[0], picked.x - shift.x, 1e-9);
  EXPECT_NEAR(point[1], picked.y - shift.y, 1e-9);
  // `point` started at -1, so the 0 shows that z was written as well.
  EXPECT_EQ(point[2], 0.0);
  // The final `true` asks for the answer in world coordinates, so the same click now comes back
  // without the shift subtracted.
  EXPECT_EQ(run([](KvScriptedInput& s) { s.Click(120, 80); },
                [&] { return Kv::kcedGetPoint(base, nullptr, point, nullptr, true); }),
            KvRb::kRtNorm);
  EXPECT_NEAR(point[0], picked.x, 1e-9);
  EXPECT_NEAR(point[1], picked.y, 1e-9);
  // The corner works in the world and answers in user coordinates.
  const double first[3] = {0, 0, 0};
  // The first corner, user (0, 0), is world (100, 50). Typed "10,2" at ratio 2 becomes world (110,
  // 55), which is user (10, 5).
  EXPECT_EQ(
      run([](KvScriptedInput& s) { s.Type(u"10,2"); }, [&] { return Kv::kcedGetCorner(first, nullptr, point, 2.0); }),
      KvRb::kRtNorm);
  EXPECT_NEAR(point[0], 10.0, 1e-9);
  EXPECT_NEAR(point[1], 5.0, 1e-9);
  m_doc.DataBase()->GetImp()->setUcsMatrix(KcGeMatrix3d());
}

namespace {

// This function and the next serve by their addresses; the test compares the stored pointers with
// them.
resbuf* NoKeywordResult(const XCHAR*) { return nullptr; }
bool NoHighlight(KcDbEntity*, bool, void*) { return false; }

//! Records what a prompt tells its drawing callback.
class RecordingDraw : public KcEdGetPointWorldDraw {
 public:
  // Counts the calls and adds no geometry, so the test sees that drawing was requested and not
  // what was drawn.
  void draw(KcGiWorldDraw*, const KcGePoint3d&) override { ++draws; }
  void setCurrentPoint(KcGePoint3d point) override { finals.push_back(point); }
  void currentSamplerPoint(KcGePoint3d point) override { samples.push_back(point); }
  int draws = 0;
  std::vector<KcGePoint3d> finals;
  std::vector<KcGePoint3d> samples;
};

}  // namespace

// First checks that registered callbacks are handed over to one reader, then follows one drawing
// callback object through a point prompt and a distance prompt.
TEST_F(PromptTest, CallbacksServeOnePromptAndTheDrawingCallbackFollowsTheCursor) {
  // Its address is what matters: the highlight data pointer must come back unchanged.
  int marker = 0;
  ASSERT_EQ(Kv::kcedSSSetKwordCallbackPtr(&NoKeywordResult), KvRb::kRtNorm);
  ASSERT_EQ(Kv::kcedSSGetHighlightFunPtr(&NoHighlight, &marker), KvRb::kRtNorm);
  {
    // Constructing the reader takes over the pending state. That also keeps the two stub callbacks
    // away from the prompts run further down.
    CKvKcedInitGet seen(&m_doc);
    EXPECT_EQ(seen.GetKwordCallback(), &NoKeywordResult);
    EXPECT_EQ(seen.GetHighlightFun(), &NoHighlight);
    EXPECT_EQ(seen.GetHighlightData(), &marker);
  }
  EXPECT_EQ(CKvKcedInitGet(&m_doc).GetKwordCallback(), nullptr);  // the state served one reader

  RecordingDraw callback;
  const KcGePoint3d b = drawingAt(100, 100);
  const double base[3] = {b.x, b.y, 0};
  double point[3] = {};
  EXPECT_EQ(run([](KvScriptedInput& s) { s.Move(150, 120).Click(160, 130); },
                [&] { return Kv::kcedGetPoint(base, nullptr, point, &callback); }),
            KvRb::kRtNorm);
  // The move and the click each have to yield a sample. It is an ASSERT because back() on an empty
  // vector is undefined.
  ASSERT_GE(callback.samples.size(), 2u);
  EXPECT_NEAR(callback.samples.back().x, drawingAt(160, 130).x, 1e-9);
  EXPECT_GT(callback.draws, 0);
  double dist = 0;
  EXPECT_EQ(run([](KvScriptedInput& s) { s.Move(100, 40).Click(100, 40); },
                [&] { return Kv::kcedGetDist(base, nullptr, &dist, &callback); }),
            KvRb::kRtNorm);
  EXPECT_NEAR(dist, b.distanceTo(drawingAt(100, 40)), 1e-9);
  // The callback object is shared by both prompts, yet one final point is recorded in total, and
  // it lies at the pick of the distance prompt. The point prompt therefore reports samples but no
  // final point.
  ASSERT_EQ(callback.finals.size(), 1u);
  EXPECT_NEAR(callback.finals[0].y, drawingAt(100, 40).y, 1e-9);
}

namespace {

//! The prompts under a kernel whose language texts the test sets.
class TranslatedPromptTest : public KvTestKernel {
 protected:
  static void SetUpTestSuite() { Kv::InitArx(nullptr); }

  void SetUp() override {
    // The base class goes first, so that the document and its view are created under the test
    // kernel.
    KvTestKernel::SetUp();
    m_doc = std::make_unique<KvDocArx>();
    ASSERT_EQ(m_doc->CreateView(RECT{0, 0, 400, 300}, nullptr, 0), 1);
#if !defined(_WIN32)
    ASSERT_EQ(m_doc->ViewArx()->OnCreate(), 0);
#endif
    Kv::SetActiveDoc(m_doc.get());
    Kv::MessageCycleManager()->Reset();
    ASSERT_TRUE(Kv::ZoomW(0, 0, 400, 300, m_doc->KcApDoc()));
  }
  void TearDown() override {
    // Teardown runs in reverse: the active document switches back to the kernel's own before m_doc
    // is destroyed, so the active pointer does not dangle, and the kernel goes last.
    Kv::SetActiveDoc(Doc());
    m_doc.reset();
    KvTestKernel::TearDown();
  }
  //! What the command line showed while two picks of `prompt` ran.
  CString shownBetweenTwoPicks(const std::function<int()>& prompt) {
    const CString before = m_doc->GetCmdFace()->GetCmdDisplay();
    KvScriptedInput input(m_doc.get());
    input.Click(100, 100).Move(150, 80).Click(200, 50);
    input.Install();
    // An EXPECT, because ASSERT macros return without a value and do not compile in a function
    // that returns one.
    EXPECT_EQ(prompt(), KvRb::kRtNorm);
    return m_doc->GetCmdFace()->GetCmdDisplay().Mid(before.GetLength());
  }

  // Held by pointer so that it can be built after the base SetUp and released before the base
  // TearDown; a plain member would exist outside both.
  std::unique_ptr<KvDocArx> m_doc;
};

}  // namespace

TEST_F(TranslatedPromptTest, TheSecondPointPromptFollowsTheLanguage) {
  // Set before the prompts run, so both must look the text up by its id.
  FakeKernel()->SetLanguageText("ID_ARX_PO8", u"  Second point:");
  double value = 0;
  // Angle and distance both ask for a second point, so the same check covers the two.
  for (const auto& prompt :
       std::vector<std::function<int()>>{[&] { return Kv::kcedGetAngle(nullptr, nullptr, &value); },
                                         [&] { return Kv::kcedGetDist(nullptr, nullptr, &value); }}) {
    const CString shown = shownBetweenTwoPicks(prompt);
    EXPECT_NE(shown.Find(u"  Second point:"), -1) << shown.ToUtf8().GetString();
    // The built-in text must be absent too; otherwise a prompt showing both texts would pass.
    EXPECT_EQ(shown.Find(u"指定第二点"), -1) << shown.ToUtf8().GetString();
  }
}
