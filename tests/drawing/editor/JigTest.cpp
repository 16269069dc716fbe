// Jigs: the keyword list, the command-line reading of every acquire operation, typed coordinates,
// ortho and its temporary switch, and whole drags driven by scripted input (moves, a click, typed
// text with Enter, Escape, pending script arguments, a keyword chosen from the jig's menu) with the
// drag picture recorded at each sample. Under Windows the same drag also runs on window messages
// posted to the view window.
#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbDatabaseImp.h"
#include "drawing/database/KvDabebaseSystemVariable.h"
#include "drawing/document/KvDocArx.h"
#include "drawing/document/KvViewArx.h"
#include "drawing/editor/CCmdRunManager.h"
#include "drawing/editor/KcDbJigLargeNumbersEntity.h"
#include "drawing/editor/KcEdImpJig.h"
#include "drawing/editor/KcEdImpJigCyc.h"
#include "drawing/editor/KcEdJig.h"
#include "drawing/editor/KcEdJigGraphData.h"
#include "drawing/editor/KcEdJigPopMenus.h"
#include "drawing/editor/KcEditor.h"
#include "drawing/editor/KvEditorSwitches.h"
#include "drawing/entities/EntityWorldDrawOption.h"
#include "drawing/entities/KcDbLine.h"
#include "drawing/runtime/ArxData.h"
#include "drawing/runtime/KvArxSwitches.h"
#include "drawing/runtime/KvResbufChain.h"
#include "drawing/runtime/KvResultList.h"
#include "drawing/runtime/Resbuf.h"
#include "drawing/startup/KvInitArx.h"

#include "kernel/core/KvDisplay.h"
#include "kernel/core/KvFaces.h"
#include "kernel/core/KvKernelKv.h"
#include "kernel/core/KvMessageCycle.h"
#include "kernel/core/KvRender.h"
#include "kernel/core/KvSystemEventManager.h"
#include "kernel/core/KvTempDisplayObject.h"
#include "kernel/core/KvViewData.h"
#include "kernel/testkit/KvRecordingObservers.h"
#include "kernel/testkit/KvScriptedInput.h"
#include "kernel/testkit/KvUnitDump.h"

#include "afx/core/afxcrt.h"
#include "geometry/KcGeMatrix3d.h"

#include "../ArxTestDoubles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#if defined(_WIN32)
#  include "afx/win/afxmenu.h"

#  include <windows.h>
#endif

namespace {

std::string narrow(const CString& text) {
  std::string out;
  for (int i = 0; i < text.GetLength(); ++i) {
    out.push_back(text[i] < 0x80 ? static_cast<char>(text[i]) : '?');
  }
  return out;
}

// A jig whose sampler runs a given step and records what each sample saw: the status, whether the
// sample came with Enter, and the drag picture as it stood when the sample began.
class ProbeJig : public KcEdJig {
 public:
  using Step = std::function<DragStatus(ProbeJig&)>;
  // One entry per sampler call. The picture is taken before the step runs and the other two fields
  // after it, so samples[i].picture shows what earlier samples led to, not the effect of sample i
  // itself.
  struct Sample {
    DragStatus status;
    bool enter;
    std::string picture;
  };

  // The line starts with a length of one unit, so there is something to draw even before the first
  // sample has supplied an end point.
  explicit ProbeJig(Step step) : m_step(std::move(step)), m_line(KcGePoint3d(0, 0, 0), KcGePoint3d(1, 0, 0)) {}

  // The dump has to come before the step, because the entry is meant to hold the picture as the
  // sample found it. Outside a running drag there is no graph data and the picture is recorded as
  // an empty string. The Enter flag is read from the cycle while it still describes the input
  // being sampled.
  DragStatus sampler() override {
    KcEdJigGraphData* graph = GetImp()->GetGraphData();
    const std::string picture = graph != nullptr ? KvUnitDump::DumpChain(graph->GetHead()) : std::string();
    const DragStatus status = m_step(*this);
    samples.push_back({status, GetImp()->GetCyc()->IsEnter(), picture});
    return status;
  }
  // Moves the line's end to the member `point`, which the step must have set beforehand. It
  // returns true even when the point is the same as last time, so a step that wants no redraw has
  // to say so through its status.
  bool ApplySample() override {
    m_line.setEndPoint(point);
    return true;
  }
  KcDbEntity* DragEntity() override { return &m_line; }

  //! The statuses of the samples that came with Enter.
  std::vector<int> EnterStatuses() const {
    // Callers compare the result with a list of one element. That checks two things at once: the
    // status, and that exactly one sample was taken on Enter.
    std::vector<int> out;
    for (const Sample& s : samples) {
      if (s.enter) {
        out.push_back(s.status);
      }
    }
    return out;
  }

  // Written by PointStep and read by ApplySample. It keeps its value from one drag of the same jig
  // to the next.
  KcGePoint3d point;
  UserInputEventType event = kNoCursorEvent;
  // Grows over all drags of the same jig. A test that counts samples or reads them by index must
  // do so after the first drag or clear the list in between.
  std::vector<Sample> samples;

 private:
  Step m_step;
  KcDbLine m_line;
};

// The usual step: asks for a point and keeps it just on kNormal. After a cancel or an invalid text
// jig.point still holds the last good point, so a test must check the status before it trusts the
// point.
ProbeJig::DragStatus PointStep(ProbeJig& jig) {
  KcGePoint3d p;
  const ProbeJig::DragStatus status = jig.acquirePoint(p, &jig.event);
  if (status == KcEdJig::kNormal) {
    jig.point = p;
  }
  return status;
}

// Gives each test its own document with a 400 by 300 view and makes it the active one. The state
// that lives outside the document (active document, message cycle, free-text mode, command feed)
// is put back here, since the tests share it within one process.
class JigTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { Kv::InitArx(nullptr); }

  void SetUp() override {
    ASSERT_EQ(m_doc.CreateView(RECT{0, 0, 400, 300}, nullptr, 0), 1);
#if !defined(_WIN32)
    ASSERT_EQ(m_doc.ViewArx()->OnCreate(), 0);
#endif
    ASSERT_NE(m_doc.DisplayHandle(), nullptr);
    Kv::SetActiveDoc(&m_doc);
    // The cycle manager is reached through a global function and outlives the document, so a cycle
    // left over from an earlier test must not leak into this one.
    Kv::MessageCycleManager()->Reset();
    Kv::SetEnterAnyKeyword(0);
    // The tests rely on four bits of this value: 0x01 means LASTPOINT is missing, 0x02 snap is off
    // for now, 0x04 ortho is off for now, 0x08 LASTMOVEPOINT is missing. Zero therefore means both
    // points can be used and nothing is suspended; 0x09 means neither point is known yet.
    vars()->SetSysVar(u"GETPOINTESTATUS", 0, true);
  }
  // Runs before the member m_doc is destroyed. The global active-document pointer must be cleared
  // here, or it would go on pointing at a dead document. Dropping the feed keeps leftover script
  // arguments from answering the prompts of the next test.
  void TearDown() override {
    Kv::SetEnterAnyKeyword(0);
    ArxData::current()->cmdRunManager()->setCommandFeed(nullptr);
    Kv::SetActiveDoc(nullptr);
  }

  KvDabebaseSystemVariable* vars() { return m_doc.DataBase()->GetImp()->SysVar(); }
  KvViewData* view() { return KvDisplay::GetViewData(m_doc.DisplayHandle()); }
  CCmdFace* face() { return m_doc.GetCmdFace(); }
  std::int32_t pointStatus() {
    // No test expects -1, so a read that fails and leaves the variable untouched shows up as a
    // mismatch.
    std::int32_t status = -1;
    vars()->GetSysVar(u"GETPOINTESTATUS", status);
    return status;
  }
  KcGePoint3d sysPoint(const XCHAR* name) {
    // A value far from any point the tests use, so that a variable that could not be read is not
    // mistaken for the origin.
    KcGePoint3d p(-999, -999, -999);
    vars()->GetSysVar(name, p);
    return p;
  }
  //! The drawing point under a client pixel.
  KcGePoint3d drawingAt(int x, int y) {
    // Goes through the view's present transformation, so expected points follow whatever zoom the
    // view has. The display must still exist when this is called. Z is set to 0, the plane in
    // which the tests compare picked points.
    const KcGePoint2d d = view()->VpointToDpoint(KcGePoint2d(x, y));
    return KcGePoint3d(d.x, d.y, 0);
  }
  //! Runs one drag of `jig` on `script`.
  ProbeJig::DragStatus drag(ProbeJig& jig, const std::function<void(KvScriptedInput&)>& script) {
    // The input object must be filled and installed before the drag starts, because jig.drag()
    // does not return until the cycle has ended. It is a local here, so each call begins with a
    // fresh script. A script that runs out without ending the drag gives kCancel.
    KvScriptedInput input(&m_doc);
    script(input);
    input.Install();
    return jig.drag();
  }

  KvDocArx m_doc;
};

// Compares each coordinate by itself with a tolerance, since picked points pass through the pixel
// to drawing conversion and would not be exact to the last bit.
void ExpectPoint(const KcGePoint3d& actual, const KcGePoint3d& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-9);
  EXPECT_NEAR(actual.y, expected.y, 1e-9);
  EXPECT_NEAR(actual.z, expected.z, 1e-9);
}

}  // namespace

// The bracketed form separates items with '/' and takes the keyword from the parentheses, with the
// text before them as its label. The plain form separates keywords by spaces and has no labels. In
// both forms keywords come back in upper case and are numbered from 1.
TEST_F(JigTest, KeywordListsParseInTheirTwoForms) {
  struct Row {
    const char16_t* list;
    std::vector<std::string> byNumber;  // getInputKeyword(1), (2), (3)
    std::vector<std::string> labels;    // "KEY=label" with the label's length, in list order
  };
  // The odd rows fix the edge cases. In "[A(X)/B(X)]" the repeated X is one keyword but keeps two
  // labels. In "[[Fit(F)/(G)/Spline(s))]]" G has no label, so it is number 2 yet missing from the
  // label list, and S is still number 3. Items without a keyword, such as abc or D(), give
  // nothing, and neither does an empty list.
  const Row rows[] = {
      {u"[圆心(C)/半径(R)]", {"C", "R", ""}, {"C=2", "R=2"}},
      {u"Center Radius", {"CENTER", "RADIUS", ""}, {}},
      {u"[A(X)/B(X)]", {"X", "", ""}, {"X=1", "X=1"}},
      {u"[abc/D()]", {"", "", ""}, {}},
      {u"[[Fit(F)/(G)/Spline(s))]]", {"F", "G", "S"}, {"F=3", "S=6"}},
      {u"  two  spaces ", {"TWO", "SPACES", ""}, {}},
      {u"", {"", "", ""}, {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(narrow(CString(row.list)));
    ProbeJig jig(PointStep);
    // Sets another list first so that the second call must replace it. Without that, STALE would
    // still answer as keyword 1 in the row with the empty list.
    jig.setKeywordList(u"Stale");
    jig.setKeywordList(row.list);
    EXPECT_EQ(CString(jig.keywordList()), CString(row.list));
    for (int n = 1; n <= 3; ++n) {
      EXPECT_EQ(narrow(jig.getInputKeyword(n)), row.byNumber[static_cast<std::size_t>(n - 1)]) << n;
    }
    // Numbers below 1 give an empty string, just as numbers past the end do, so a caller may pass
    // a drag's status without checking its range first.
    EXPECT_TRUE(jig.getInputKeyword(0).IsEmpty());
    EXPECT_TRUE(jig.getInputKeyword(-1).IsEmpty());
    std::vector<std::string> labels;
    // The pairs keep the order of the list and may repeat a keyword, which a map with unique keys
    // would not allow; "X=1" appearing twice depends on that. The label's length stands for its
    // text, because narrow() would turn the Chinese characters into question marks.
    for (const auto& [keyword, label] : jig.GetImp()->GetKeyWordToString()) {
      labels.push_back(narrow(keyword) + "=" + std::to_string(label.GetLength()));
    }
    EXPECT_EQ(labels, row.labels);
  }
}

// A match returns the keyword's number as the status and anything else returns -6. Blanks around
// the text are ignored and case does not matter, but neither the label (半径) nor the start of a
// keyword (cen for Center) is accepted. Where a keyword occurs twice, the first number is
// returned.
TEST_F(JigTest, TypedKeywordsMatchWholeAndInAnyCase) {
  struct Row {
    const char16_t* list;
    const char16_t* typed;
    int status;
  };
  const Row rows[] = {
      {u"[圆心(C)/半径(R)]", u"r", 2},     {u"[圆心(C)/半径(R)]", u"  R ", 2},
      {u"[圆心(C)/半径(R)]", u"半径", -6}, {u"[圆心(C)/半径(R)]", u"radius", -6},
      {u"Center Radius", u"center", 1},    {u"Center Radius", u"cen", -6},
      {u"[A(X)/B(X)]", u"x", 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(narrow(CString(row.typed)));
    ProbeJig jig([](ProbeJig& j) { return j.acquireKeyword(); });
    jig.setKeywordList(row.list);
    // The drag's own result is not looked at, because it may merely say that the script ran out.
    // What counts is the sample taken when Enter arrived.
    drag(jig, [&](KvScriptedInput& s) { s.Type(row.typed); });
    EXPECT_EQ(jig.EnterStatuses(), std::vector<int>{row.status});
  }
}

// Feeds one typed line to each acquire operation and checks five things together: the status, the
// value written, the text printed, the free text kept and that one Enter gave one sample. Every
// operation starts from a marker value, so a row expecting -99 proves that a refused input leaves
// the caller's variable alone.
TEST_F(JigTest, CommandLineReadingGivesEachOperationItsStatus) {
  using Op = std::function<ProbeJig::DragStatus(ProbeJig&, std::string&)>;
  const Op integer = [](ProbeJig& j, std::string& v) {
    int value = -99;
    const auto s = j.acquireInt(value);
    v = std::to_string(value);
    return s;
  };
  const Op real = [](ProbeJig& j, std::string& v) {
    double value = -99;
    const auto s = j.acquireDist(value);
    v = KvUnitDump::Num(value);
    return s;
  };
  const Op angle = [](ProbeJig& j, std::string& v) {
    double value = -99;
    const auto s = j.acquireAngle(value);
    v = KvUnitDump::Num(value);
    return s;
  };
  const Op text = [](ProbeJig& j, std::string& v) {
    // The '#' is the marker for strings: an untouched buffer has length 1, which is what the row
    // with the empty text expects. A stored empty string would give 0 instead.
    XCHAR buffer[600] = {u'#', 0};
    const auto s = j.acquireString(buffer);
    v = std::to_string(afx::wcslen(buffer));
    return s;
  };
  const Op point = [](ProbeJig& j, std::string& v) {
    KcGePoint3d p(-99, -99, -99);
    const auto s = j.acquirePoint(p);
    v = KvUnitDump::Num(p.x) + "," + KvUnitDump::Num(p.y);
    return s;
  };
  const Op keyword = [](ProbeJig& j, std::string&) { return j.acquireKeyword(); };
  // Longer than an acquired string may be. The row expects 509 characters in the buffer, so the
  // text is cut and still accepted with status 0, not refused.
  const CString longText(u'w', 600);
  struct Row {
    const char* name;
    Op op;
    // The rows show four settings: 0x02 accepts an empty answer and gives -1, 0x20 refuses zero,
    // 0x40 refuses negative numbers, and 0x60 joins the last two. With 0x60 a typed 0 prints the
    // "positive and not zero" message instead of the plain "not zero" one.
    std::int32_t controls;
    // With 1, text that cannot be read as a value or keyword is handed over as free text with
    // status 100. With 2 that happens before the value is read, so even "5" at a distance prompt
    // gives 100 and leaves the distance at -99. The keyword prompt differs: with 1 it still gives
    // -6, but prints no message.
    std::int32_t anyText;
    CString typed;
    int status;
    std::string value;     // empty: not checked
    std::string message;   // printed (ASCII part of the first line after "\n"), empty: nothing printed
    std::string freeText;  // getInputAnyKeyWord after the sample
  };
  // clang-format off
  const Row rows[] = {
      {"int 2.5 is 2",            integer, 0,    0, u"2.5",  0,   "2",    "", ""},
      {"int zero refused",        integer, 0x20, 0, u"0",    -3,  "-99",  "zero", ""},
      {"int zero, positive too",  integer, 0x60, 0, u"0",    -3,  "-99",  "positive", ""},
      {"int negative refused",    integer, 0x40, 0, u"-3",   -3,  "-99",  "negative", ""},
      {"int keyword",             integer, 0,    0, u"keep", 1,   "-99",  "", ""},
      {"int text is invalid",     integer, 0,    0, u"abc",  -6,  "-99",  "integer", ""},
      {"int free text",           integer, 0,    1, u"abc",  100, "-99",  "", "abc"},
      {"int empty accepted",      integer, 0x02, 0, u"",     -1,  "-99",  "", ""},
      {"dist typed",              real,    0,    0, u"5",    0,   "5",    "", ""},
      {"dist any text first",     real,    0,    2, u"5",    100, "-99",  "", "5"},
      {"angle degrees",           angle,   0,    0, u"90",   0,   "1.570796", "", ""},
      {"string 600 chars",        text,    0,    0, longText, 0,  "509",  "", ""},
      {"string empty invalid",    text,    0,    0, u"",     -6,  "1",    "string", ""},
      {"point empty invalid",     point,   0,    0, u"",     -6,  "-99,-99", "point", ""},
      {"point empty accepted",    point,   0x02, 0, u"",     -1,  "-99,-99", "", ""},
      {"point typed coordinate",  point,   0,    0, u"3,4",  0,   "3,4",  "", ""},
      {"point polar form",        point,   0,    0, u"10<45", -6, "-99,-99", "point", ""},
      {"keyword free text",       keyword, 0,    1, u"zzz",  -6,  "",     "", ""},
      {"keyword invalid",         keyword, 0,    0, u"zzz",  -6,  "",     "keyword", ""},
  };
  // clang-format on
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Kv::SetEnterAnyKeyword(row.anyText);
    std::string value;
    // The step also runs for samples without Enter, such as the one before the cycle. The value is
    // therefore copied out just for the Enter sample; otherwise a later sample could overwrite it
    // with its marker.
    ProbeJig jig([&](ProbeJig& j) {
      std::string v;
      const auto s = row.op(j, v);
      if (j.GetImp()->GetCyc()->IsEnter()) {
        value = v;
      }
      return s;
    });
    jig.setKeywordList(u"Keep");
    jig.setUserInputControls(static_cast<KcEdJig::UserInputControls>(row.controls));
    face()->SetCmdTip(u"Prompt: ");
    // Taken after the prompt is set, so cutting this length off later leaves precisely what the
    // drag printed. An accepted input must leave nothing at all.
    const CString before = face()->GetCmdDisplay();
    drag(jig, [&](KvScriptedInput& s) { s.Type(row.typed); });
    EXPECT_EQ(jig.EnterStatuses(), std::vector<int>{row.status});
    if (!row.value.empty()) {
      EXPECT_EQ(value, row.value);
    }
    EXPECT_EQ(narrow(jig.getInputAnyKeyWord()), row.freeText);
    const CString printed = face()->GetCmdDisplay().Mid(before.GetLength());
    if (row.message.empty()) {
      EXPECT_TRUE(printed.IsEmpty()) << narrow(printed);
    } else {
      // The message, then the prompt line again.
      const std::map<std::string, CString> texts = {
          {"zero", u"\n 值必不能为零。 \n"},         {"positive", u"\n 值必须为正 且非零。 \n"},
          {"negative", u"\n 值必不能为负。 \n"},     {"integer", u"\n 需要整数或选项关键字。 \n"},
          {"string", u"\n 需要输入非空字符串。 \n"}, {"point", u"\n 需要点或选项关键字。 \n"},
          {"keyword", u"\n 需要输入关键字。 \n"}};
      // Each message begins and ends with a line break and the prompt is printed again behind it,
      // so the user sees the question once more. at() throws on an unknown key, which makes a
      // mistyped message name in a row fail the test.
      EXPECT_EQ(printed, texts.at(row.message) + CString(u"Prompt: "));
    }
  }
}

// Calls the text reader directly, without a drag. An absolute "5,0" under a UCS moved by 100 gives
// (105,0). A relative "@1,2,3" from (110,5,0) gives (111,7,3). A bare number is a distance from
// LASTPOINT towards LASTMOVEPOINT: from the origin towards (3,4) the direction is (0.6,0.8), so 10
// gives (6,8) and -10 gives (-6,-8). Zero, or two equal points, has no usable result and is
// refused.
TEST_F(JigTest, TypedCoordinatesFollowTheUcsAndTheLastPoints) {
  ProbeJig jig(PointStep);
  KcEdImpJigCyc* cyc = jig.GetImp()->GetCyc();
  // Outside a drag nothing has told the cycle which document it works for, and the reader needs
  // the document's variables and UCS, so the test sets it by hand.
  cyc->SetDoc(&m_doc);
  struct Row {
    const char* name;
    KcGePoint3d ucsOrigin;
    KcGePoint3d last;
    KcGePoint3d lastMove;
    std::int32_t status;
    const char16_t* text;
    bool ok;
    KcGePoint3d point;
    KcGePoint3d lastMoveAfter;  // checked for direct distances
  };
  const KcGePoint3d o(0, 0, 0);
  // clang-format off
  const Row rows[] = {
      {"relative",              o, {10, 10, 0}, o, 0, u"@5,0",    true,  {15, 10, 0}, o},
      {"absolute",              o, {10, 10, 0}, o, 0, u"5,0",     true,  {5, 0, 0}, o},
      {"fourth item ignored",   o, {10, 10, 0}, o, 0, u"5,0,2,9", true,  {5, 0, 2}, o},
      {"ucs origin",            {100, 0, 0}, o, o, 0, u"5,0",     true,  {105, 0, 0}, o},
      {"relative in the ucs",   {100, 0, 0}, {110, 5, 0}, o, 0, u"@1,2,3", true, {111, 7, 3}, o},
      {"relative, no lastpoint", o, {10, 10, 0}, o, 0x01, u"@5,0", false, o, o},
      {"space before @",        o, {10, 10, 0}, o, 0, u" @5,0",   false, o, o},
      {"not a number",          o, o, o, 0, u"5,a",               false, o, o},
      {"direct distance",       o, o, {3, 4, 0}, 0, u"10",        true,  {6, 8, 0}, {12, 16, 0}},
      {"backwards",             o, o, {3, 4, 0}, 0, u"-10",       true,  {-6, -8, 0}, {-14, -16, 0}},
      {"zero distance",         o, o, {3, 4, 0}, 0, u"0",         false, o, o},
      {"no lastmovepoint",      o, o, {3, 4, 0}, 0x08, u"10",     false, o, o},
      {"points coincide",       o, {3, 4, 0}, {3, 4, 0}, 0, u"10", false, o, o},
      {"polar form",            o, o, {3, 4, 0}, 0, u"10<45",     false, o, o},
      {"empty",                 o, o, {3, 4, 0}, 0, u"",          false, o, o},
  };
  // clang-format on
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    m_doc.DataBase()->GetImp()->setUcsMatrix(KcGeMatrix3d::translation(row.ucsOrigin - KcGePoint3d(0, 0, 0)));
    vars()->SetSysVar(u"LASTPOINT", row.last, false);
    vars()->SetSysVar(u"LASTMOVEPOINT", row.lastMove, false);
    vars()->SetSysVar(u"GETPOINTESTATUS", row.status, false);
    // Puts the acquired point back to its initial state, kind 0 with the view flag set. The
    // refusal branch below checks for exactly that state, and the result of an earlier row would
    // otherwise spoil it.
    cyc->AcqurePoint() = KcEdImpJigCyc::stuAcquirePoint();
    EXPECT_EQ(cyc->SetStringToAcqurePoint(row.text), row.ok);
    const KcEdImpJigCyc::stuAcquirePoint& a = cyc->AcqurePoint();
    if (row.ok) {
      ExpectPoint(a.point, row.point);
      EXPECT_EQ(a.kind, 2);
      EXPECT_FALSE(a.view);
    } else {
      EXPECT_EQ(a.kind, 0);
      EXPECT_TRUE(a.view);
      ExpectPoint(sysPoint(u"LASTMOVEPOINT"), row.lastMove);  // unchanged
    }
    if (row.ok && std::string(row.name).find("distance") != std::string::npos) {
      ExpectPoint(sysPoint(u"LASTMOVEPOINT"), row.lastMoveAfter);
    }
  }
  // Puts a plain matrix back, so the document does not keep the UCS of the last row.
  m_doc.DataBase()->GetImp()->setUcsMatrix(KcGeMatrix3d());
}

// The start of a command adds 0x01 and 0x08 and keeps the other bits: 0x40 becomes 0x49. Points of
// an earlier command can then no longer serve as a base, so "@5,0" and the bare distance "10" are
// refused, while the absolute "5,0" needs no earlier point and still works.
TEST_F(JigTest, CommandStartMarksBothLastPointsMissing) {
  ProbeJig jig(PointStep);
  KcEdImpJigCyc* cyc = jig.GetImp()->GetCyc();
  cyc->SetDoc(&m_doc);
  vars()->SetSysVar(u"GETPOINTESTATUS", 0x40, true);
  Kv::SystemEventManager()->FireStartRunCommand(&m_doc, u"LINE", nullptr);
  EXPECT_EQ(pointStatus(), 0x49);
  EXPECT_FALSE(cyc->SetStringToAcqurePoint(u"@5,0"));
  EXPECT_FALSE(cyc->SetStringToAcqurePoint(u"10"));
  EXPECT_TRUE(cyc->SetStringToAcqurePoint(u"5,0"));
}

// Ortho compares the cursor's distance from the last point in x and in y and keeps the larger one.
// From pixel (100,100) to (150,120) that is 50 against 20, so y is held at 100. To (120,150) it is
// 20 against 50, so x is held at 100.
TEST_F(JigTest, OrthoTakesTheNearerAxisThroughTheLastPoint) {
  ProbeJig jig(PointStep);
  KcEdImpJigCyc* cyc = jig.GetImp()->GetCyc();
  cyc->SetDoc(&m_doc);
  // LASTPOINT is a drawing point while Update() and GetPoint() work in client pixels. Setting it
  // through drawingAt() places it under pixel (100,100), so the rows can be written in pixels
  // throughout.
  vars()->SetSysVar(u"LASTPOINT", drawingAt(100, 100), false);
  struct Row {
    std::int32_t orthoMode;
    std::int32_t status;
    bool shift;
    KcGePoint2d cursor;
    bool active;
    KcGePoint2d point;
  };
  // clang-format off
  const Row rows[] = {
      {1, 0, false, {150, 120}, true, {150, 100}},
      {1, 0, false, {120, 150}, true, {100, 150}},
      {1, 0, false, {130, 130}, true, {100, 130}},  // a tie is vertical
      {1, 0, false, {70, 95},   true, {70, 100}},
      {0, 0, true,  {150, 120}, true, {150, 100}},  // Shift turns it on for the move
      {0, 0, false, {150, 120}, false, {0, 0}},
      {1, 0x04, true, {150, 120}, false, {0, 0}},   // off for now, even with Shift
      {1, 0x01, false, {150, 120}, false, {0, 0}},  // no last point
  };
  // clang-format on
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << row.cursor.x << "," << row.cursor.y << " mode " << row.orthoMode << " status "
                                    << row.status);
    vars()->SetSysVar(KvDabebaseSystemVariable::kORTHOMODE, row.orthoMode, false);
    vars()->SetSysVar(u"GETPOINTESTATUS", row.status, false);
    cyc->GetOrtho()->Update(row.cursor.x, row.cursor.y, row.shift);
    EXPECT_EQ(cyc->GetOrtho()->IsActive(), row.active);
    if (row.active) {
      // A wider tolerance than for drawing points, because the last point goes from pixel to
      // drawing and back before it is compared.
      EXPECT_NEAR(cyc->GetOrtho()->GetPoint().x, row.point.x, 1e-6);
      EXPECT_NEAR(cyc->GetOrtho()->GetPoint().y, row.point.y, 1e-6);
    }
  }
}

// Each object saves the whole status value, adds its own bit and writes the saved value back at
// its end: 0x11 becomes 0x15 with ortho off, then 0x17 with snap off too. Since the whole value is
// restored, the 0x40 written in the inner block is lost and 0x15 returns. Such objects must
// therefore end in the reverse order of their creation.
TEST_F(JigTest, TemporaryDisablingRestoresTheWholeEarlierValue) {
  vars()->SetSysVar(u"GETPOINTESTATUS", 0x11, true);
  {
    KcEdImpJigOrthoTmpDisable ortho(m_doc.DataBase());
    EXPECT_EQ(pointStatus(), 0x15);
    {
      KcEdImpJigOsnapTmpDisable osnap(m_doc.DataBase());
      EXPECT_EQ(pointStatus(), 0x17);
      vars()->SetSysVar(u"GETPOINTESTATUS", 0x40, true);  // changed by someone else meanwhile
    }
    EXPECT_EQ(pointStatus(), 0x15);
  }
  EXPECT_EQ(pointStatus(), 0x11);
  KcEdImpJigOrthoTmpDisable none(nullptr);  // without a database nothing happens
}

// A drag's first sample comes before its cycle, at the cursor where the last pick left it: the drawing
// point of that pixel (it was taken as a pixel once more, so a stroke began far off the pick).
TEST_F(JigTest, ADragsFirstSampleIsWhereTheLastPickLeftTheCursor) {
  std::vector<KcGePoint3d> points;
  ProbeJig jig([&](ProbeJig& j) {
    KcGePoint3d p;
    const ProbeJig::DragStatus status = j.acquirePoint(p);
    if (status == KcEdJig::kNormal) {
      points.push_back(p);
    }
    return status;
  });
  ASSERT_EQ(drag(jig, [](KvScriptedInput& s) { s.Click(220, 130); }), KcEdJig::kNormal);
  // Drops the points of the first drag, so that front() is the sample the second drag takes before
  // its cycle. That drag's script holds nothing but Escape, so no move can have supplied the
  // position.
  points.clear();
  EXPECT_EQ(drag(jig, [](KvScriptedInput& s) { s.Esc(); }), KcEdJig::kCancel);
  ASSERT_FALSE(points.empty());
  ExpectPoint(points.front(), drawingAt(220, 130));
}

TEST_F(JigTest, ScriptedDragMovesClicksTypesAndCancels) {
  vars()->SetSysVar(KvDabebaseSystemVariable::kORTHOMODE, 0, false);
  // Starts with both last points marked missing. The drag then has to supply them itself, which
  // the status of 0 after the click confirms.
  vars()->SetSysVar(u"GETPOINTESTATUS", 0x09, true);
  ProbeJig jig(PointStep);
  // Moves, then a click: the last move's picture is the line to the second move's point.
  EXPECT_EQ(drag(jig, [](KvScriptedInput& s) { s.Move(40, 50).Move(200, 120).Click(220, 130).Move(1, 1); }),
            KcEdJig::kNormal);
  ExpectPoint(jig.point, drawingAt(220, 130));
  EXPECT_EQ(jig.event, KcEdJig::kPicked);
  ExpectPoint(sysPoint(u"LASTPOINT"), drawingAt(220, 130));
  // The move point stays at the last real move and does not follow the click. A distance typed
  // later thus still has a direction, from LASTPOINT at (220,130) towards (200,120).
  ExpectPoint(sysPoint(u"LASTMOVEPOINT"), drawingAt(200, 120));
  EXPECT_EQ(pointStatus(), 0);
  // The exit status tells what ended the drag, which the returned status cannot: 0 for a pick, 2
  // for Enter, 1 for Escape, and 5 for Escape while the document is marked as interrupted by a
  // sent string. The document keeps the same number for callers that no longer have the jig.
  EXPECT_EQ(jig.getExitStatus(), 0);
  ASSERT_EQ(jig.samples.size(), 4u);  // the first sample before the cycle, two moves, the click
  const KcGePoint3d second = drawingAt(200, 120);
  const std::string to = "(" + KvUnitDump::Num(second.x) + "," + KvUnitDump::Num(second.y) + ")";
  // The picture is recorded at the start of a sample, so the one stored with the click shows the
  // line drawn after the second move. The entry before it still shows the line of the first move
  // and must not contain that point.
  EXPECT_NE(jig.samples[3].picture.find(to), std::string::npos) << jig.samples[3].picture;
  EXPECT_EQ(jig.samples[2].picture.find(to), std::string::npos);
  EXPECT_NE(jig.samples[2].picture.find("run n=2"), std::string::npos) << jig.samples[2].picture;
  // The picture is gone from the display once the drag ended.
  EXPECT_EQ(KvDisplay::GetTempDisplayObjectControlNoBuffer(m_doc.DisplayHandle())->GetCount(), 0);
  EXPECT_EQ(jig.GetImp()->GetGraphData(), nullptr);

  // A typed coordinate with Enter: the exit status is the Enter's.
  jig.samples.clear();
  EXPECT_EQ(drag(jig, [](KvScriptedInput& s) { s.Type(u"7,8"); }), KcEdJig::kNormal);
  ExpectPoint(jig.point, KcGePoint3d(7, 8, 0));
  EXPECT_EQ(jig.getExitStatus(), 2);
  EXPECT_EQ(m_doc.getKcEdJigExitStatus(), 2);

  // Escape cancels.
  EXPECT_EQ(drag(jig, [](KvScriptedInput& s) { s.Move(10, 10).Esc(); }), KcEdJig::kCancel);
  EXPECT_EQ(jig.getExitStatus(), 1);
  EXPECT_EQ(m_doc.getKcEdJigExitStatus(), 1);

  // Escape in a document interrupted by a sent command string.
  m_doc.SetCmdCancelledForSendString(true);
  EXPECT_EQ(drag(jig, [](KvScriptedInput& s) { s.Esc(); }), KcEdJig::kCancel);
  EXPECT_EQ(jig.getExitStatus(), 5);
  m_doc.SetCmdCancelledForSendString(false);

  // Input that runs out breaks the cycle off: -4 whatever the last sample said.
  EXPECT_EQ(drag(jig, [](KvScriptedInput& s) { s.Move(5, 5); }), KcEdJig::kCancel);
  // The static pointer to the running jig has to be null after an ending of any kind, the
  // broken-off cycle included, or later code would take this jig for a running one.
  EXPECT_EQ(KcEdJig::s_pCurrentJig, nullptr);
}

TEST_F(JigTest, DragSetsUpAndTearsDownAroundItsCycle) {
  vars()->SetSysVar(u"GETPOINTESTATUS", 0x09, true);
  KcGePoint3d base(1, 2, 0);
  // The checks inside the callback would silently count for nothing if the callback never ran, so
  // the flag proves that the cycle reached it.
  bool checked = false;
  ProbeJig jig(PointStep);
  jig.setUserInputControls(KcEdJig::kKernelInputOption);
  KvScriptedInput input(&m_doc);
  // The callback runs inside the cycle, the one moment when the jig is the current one, its
  // picture is registered with the display and its graph data exists. The click after it ends the
  // drag normally.
  input.Call([&] {
    checked = true;
    EXPECT_EQ(KcEdJig::s_pCurrentJig, &jig);
    EXPECT_EQ(KvDisplay::GetTempDisplayObjectControlNoBuffer(m_doc.DisplayHandle())->GetCount(), 1);
    EXPECT_NE(jig.GetImp()->GetGraphData(), nullptr);
    EXPECT_EQ(jig.GetImp()->GetCyc()->m_nInputOption, 1);
    EXPECT_EQ(jig.GetImp()->Doc(), &m_doc);
  });
  input.Click(20, 20);
  input.Install();
  // The base point is passed by address and must live until drag() returns.
  EXPECT_EQ(jig.drag(nullptr, nullptr, 1, 0, 0, 0, 0, &base), KcEdJig::kNormal);
  EXPECT_TRUE(checked);
  EXPECT_EQ(KcEdJig::s_pCurrentJig, nullptr);

  // No drag entity: -1 at once; no active document: -4 at once.
  struct NoEntity : ProbeJig {
    NoEntity() : ProbeJig(PointStep) {}
    KcDbEntity* DragEntity() override { return nullptr; }
  } empty;
  EXPECT_EQ(empty.drag(), KcEdJig::kNull);
  // Must come last in this test, because without an active document no further drag can run.
  Kv::SetActiveDoc(nullptr);
  EXPECT_EQ(jig.drag(), KcEdJig::kCancel);
}

// The status 0x09 says there is no last point, and ortho does nothing without one. The drag can
// therefore return a straightened point just because the base point handed to it has become
// LASTPOINT: from (100,100) to (160,110) the offsets are 60 and 10, so the result is (160,100).
TEST_F(JigTest, BasePointBecomesLastPointForOrthoAtTheClick) {
  vars()->SetSysVar(KvDabebaseSystemVariable::kORTHOMODE, 1, false);
  vars()->SetSysVar(u"GETPOINTESTATUS", 0x09, true);
  KcGePoint3d base = drawingAt(100, 100);
  ProbeJig jig(PointStep);
  KvScriptedInput input(&m_doc);
  input.Move(160, 110).Click(160, 110);
  input.Install();
  EXPECT_EQ(jig.drag(nullptr, nullptr, 1, 0, 0, 0, 0, &base), KcEdJig::kNormal);
  ExpectPoint(jig.point, drawingAt(160, 100));
  vars()->SetSysVar(KvDabebaseSystemVariable::kORTHOMODE, 0, false);
}

TEST_F(JigTest, PendingArgumentsFeedPromptsWithoutACycle) {
  // (point A, point B, end of feed): the first two prompts take A and B without opening their
  // cycles; the third meets the end, stops the feeding and takes the click in its cycle.
  resbuf end{};
  end.restype = 5019;
  const double a[3] = {1, 2, 0};
  const double b[3] = {3, 4, 0};
  // In this chain a 5002 item carries a point and 5000 closes the argument list of the builder.
  resbuf* feed = Kv::kcutBuildList(5002, a, 5002, b, 5000);
  // The node for the end is duplicated before it is linked in, so the feed does not point at a
  // local variable. The feed is handed over to the command manager and must stay valid on its own.
  Kv::GetLastResBuf(feed)->rbnext = Kv::DuplicateResBufNode(&end);
  ArxData::current()->cmdRunManager()->setCommandFeed(feed);
  ProbeJig jig(PointStep);
  KvScriptedInput input(&m_doc);
  input.Click(50, 60);
  input.Install();
  EXPECT_EQ(jig.drag(), KcEdJig::kNormal);
  ExpectPoint(jig.point, KcGePoint3d(1, 2, 0));
  EXPECT_EQ(jig.drag(), KcEdJig::kNormal);
  ExpectPoint(jig.point, KcGePoint3d(3, 4, 0));
  // Both points came from the feed, so the click must still be waiting in the script. Had either
  // prompt opened its cycle, this count would not be zero and the third drag would have no input
  // left.
  EXPECT_EQ(input.GetTakenCount(), 0u);
  EXPECT_EQ(jig.drag(), KcEdJig::kNormal);
  ExpectPoint(jig.point, drawingAt(50, 60));

  // An item a point prompt cannot read cancels and drops the rest of the feed.
  ArxData::current()->cmdRunManager()->setCommandFeed(Kv::kcutBuildList(5001, 2.5, 5002, b, 5000));
  EXPECT_EQ(jig.drag(), KcEdJig::kCancel);
  EXPECT_EQ(ArxData::current()->cmdRunManager()->commandFeed(), nullptr);

  // A distance prompt with a base point measures to a pending point.
  ArxData::current()->cmdRunManager()->setCommandFeed(Kv::kcutBuildList(5002, b, 5000));
  double dist = 0;
  // The base is the origin and the pending point is (3,4), so the distance is 5. No new input is
  // installed, since the answer is taken before a cycle would open.
  ProbeJig measure([&](ProbeJig& j) { return j.acquireDist(dist, KcGePoint3d(0, 0, 0)); });
  EXPECT_EQ(measure.drag(), KcEdJig::kNormal);
  EXPECT_DOUBLE_EQ(dist, 5.0);
}

TEST_F(JigTest, DistanceAndAngleWithABasePoint) {
  // Plain moves never give a distance; a pick gives the distance and the counter-clockwise angle.
  const KcGePoint3d base = drawingAt(100, 100);
  double dist = -1;
  bool typed = true;
  ProbeJig distance([&](ProbeJig& j) { return j.acquireDist(dist, base, &j.event, &typed); });
  EXPECT_EQ(drag(distance, [](KvScriptedInput& s) { s.Move(10, 10).Move(20, 20).Click(160, 180); }), KcEdJig::kNormal);
  // Leaves out the last sample, which is the click. All earlier ones, including the one before the
  // cycle, must report kNoChange.
  for (std::size_t i = 0; i + 1 < distance.samples.size(); ++i) {
    EXPECT_EQ(distance.samples[i].status, KcEdJig::kNoChange) << i;
  }
  EXPECT_NEAR(dist, drawingAt(160, 180).distanceTo(base), 1e-9);
  // The flag tells a picked distance from a typed one. It starts as true here, so the pick has to
  // clear it actively; the typed "5" below sets it again.
  EXPECT_FALSE(typed);
  EXPECT_EQ(drag(distance, [](KvScriptedInput& s) { s.Type(u"5"); }), KcEdJig::kNormal);
  EXPECT_DOUBLE_EQ(dist, 5.0);
  EXPECT_TRUE(typed);

  struct Row {
    int x, y;
  };
  // The targets lie in different directions from the base, so the angle is checked beyond the
  // first quarter turn. The expected value is worked out from drawing points, which leaves the
  // direction of the view's y axis out of the calculation.
  for (const Row& row : {Row{160, 100}, Row{100, 40}, Row{40, 160}, Row{150, 150}}) {
    double angle = -1;
    ProbeJig jig([&](ProbeJig& j) { return j.acquireAngle(angle, base, nullptr, nullptr); });
    EXPECT_EQ(drag(jig, [&](KvScriptedInput& s) { s.Click(row.x, row.y); }), KcEdJig::kNormal);
    const KcGePoint3d p = drawingAt(row.x, row.y);
    double expected = std::atan2(p.y - base.y, p.x - base.x);
    if (expected < 0) {
      // atan2 returns values from -pi to pi, while the jig gives angles from 0 upwards. 4 *
      // acos(0) is a full turn, so an angle of -pi/2 becomes 3*pi/2.
      expected += 4 * std::acos(0.0);
    }
    EXPECT_NEAR(angle, expected, 1e-9) << row.x << "," << row.y;
  }
}

TEST_F(JigTest, KeywordChosenFromTheJigMenuEndsTheDrag) {
  ProbeJig jig([](ProbeJig& j) {
    KcGePoint3d p;
    return j.acquirePoint(p);
  });
  jig.setKeywordList(u"[圆心(C)/半径(R)]");
  KvJigMenu menu;
  // An item that is already in the menu, to show that the jig's entries are put in front of it and
  // leave it in place.
  menu.InsertItem(0, 500, u"own");
  KcEdJigPopMenuBarCustom custom(jig.GetImp(), jig.GetImp()->GetCyc());
  custom.AddMenuItems(menu, 17025, 18024, true, true, true);
  std::vector<std::string> items;
  for (const KvJigMenu::Item& item : menu.Items()) {
    items.push_back(std::to_string(item.id) + ":" + std::to_string(item.text.GetLength()));
  }
  // OK and Cancel take the first two ids, 17026 and 17027, and keywords continue from 17028 in
  // list order. They appear in the menu in reverse order, so 半径 (17029) stands above 圆心 (17028).
  // The "0:0" entries are separators. Code that maps an id to a keyword must go by the id and not
  // by the position in the menu.
  EXPECT_EQ(items, (std::vector<std::string>{"17026:2", "17027:2", "0:0", "17029:2", "17028:2", "0:0", "500:3"}));
  EXPECT_EQ(menu.Items()[3].text, CString(u"半径"));

  KvScriptedInput input(&m_doc);
  // Id 17029 is the second keyword, so the drag returns 2, the same number a typed R would give,
  // and the exit status is that of an Enter. The move behind it is not needed to finish the drag.
  input.Move(10, 10).Call([&] { custom.RunCommand(17029); }).Move(20, 20);
  input.Install();
  EXPECT_EQ(jig.drag(), 2);
  EXPECT_EQ(jig.getInputKeyword(2), CString(u"R"));
  EXPECT_EQ(jig.getExitStatus(), 2);

  // OK sends Enter (2), Cancel an Escape; an id without an item does nothing.
  jig.setUserInputControls(KcEdJig::kAcceptNullResponse);
  // The command line must be empty before OK is chosen, because the Enter it sends submits
  // whatever text stands there. With empty answers allowed, that Enter ends the drag with kNull.
  face()->SetCmdText(CString());
  KvScriptedInput ok(&m_doc);
  ok.Call([&] {
    // 17064 lies inside the id range given to the menu but belongs to no item. It must leave the
    // drag running, so that the OK after it is what ends it.
    custom.RunCommand(17024 + 40);
    custom.RunCommand(17026);
  });
  ok.Install();
  EXPECT_EQ(jig.drag(), KcEdJig::kNull);
  KvScriptedInput cancel(&m_doc);
  cancel.Call([&] { custom.RunCommand(17027); });
  cancel.Install();
  EXPECT_EQ(jig.drag(), KcEdJig::kCancel);

  // Without keywords only OK and Cancel, no separator.
  KvJigMenu plain;
  jig.setKeywordList(nullptr);
  custom.AddMenuItems(plain, 17025, 18024, true, true, true);
  ASSERT_EQ(plain.Items().size(), 2u);
  EXPECT_EQ(plain.Items()[0].id, 17026u);
  EXPECT_EQ(plain.Items()[1].id, 17027u);
}

namespace {

// Notes the mode it is given before it changes anything, so `seen` shows what the previous reactor
// passed on. A `replace` of 0 means leave the mode alone, so this class cannot be used to change a
// mode to 0.
class ModeReactor : public KcEditorReactor {
 public:
  void tempOSmodeSettings(std::int32_t& mode) override {
    seen.push_back(mode);
    if (replace != 0) {
      mode = replace;
    }
  }
  std::vector<std::int32_t> seen;
  std::int32_t replace = 0;
};

}  // namespace

// The eight items have the ids 18026 to 18033, and the item's number is the id minus 18025. A
// chosen mode passes through the editor's reactors in the order they were added, and what comes
// out at the end becomes the cycle's temporary snap mode.
TEST_F(JigTest, RightKeyMenuSetsTheTemporarySnapModeThroughTheReactors) {
  ProbeJig jig(PointStep);
  KcEdImpJigCyc* cyc = jig.GetImp()->GetCyc();
  KcEdJigRightKeyOsmodeSetPopMenu menu(cyc);
  const KvJigMenu items = menu.MenuItems();
  ASSERT_EQ(items.Items().size(), 8u);
  EXPECT_EQ(items.Items()[0].id, 18026u);
  EXPECT_EQ(items.Items()[7].id, 18033u);
  EXPECT_EQ(items.Items()[7].text, CString(u"关闭捕捉"));
  ModeReactor first;
  ModeReactor second;
  KcEditor* editor = Kv::kcedEditor();
  ASSERT_NE(editor, nullptr);
  editor->addReactor(&first);
  editor->addReactor(&second);
  menu.RunCommand(18030);  // item 5: insertion point
  EXPECT_EQ(cyc->getJigOsnap()->GetTempOsmode(), 0x0040);
  first.replace = 0x0002;
  menu.RunCommand(18033);  // item 8: off, changed by the first reactor
  // The second reactor sees 0x0002 and not the mode of item 8, since the first one changed it on
  // the way. Both the order of the calls and the passing on by reference show in this one list.
  EXPECT_EQ(second.seen, (std::vector<std::int32_t>{0x0040, 0x0002}));
  EXPECT_EQ(cyc->getJigOsnap()->GetTempOsmode(), 0x0002);
  // The ids directly above and below the menu's range. Neither may reach the reactors, so the
  // count of calls stays at 2.
  menu.RunCommand(18034);  // no item
  menu.RunCommand(18025);
  EXPECT_EQ(first.seen.size(), 2u);
  // The reactors are local objects registered with the global editor, so they must be taken out
  // before the function ends.
  editor->removeReactor(&first);
  editor->removeReactor(&second);
  jig.tempOSmodeSettings(0x4000);
  EXPECT_EQ(cyc->getJigOsnap()->GetTempOsmode(), 0x4000);
}

// While a prompt transaction is open, error texts are collected instead of printed. Print() sends
// them out, and whatever is still waiting when the transaction ends is thrown away: the second
// typed "x" leaves no trace on the command line.
TEST_F(JigTest, PromptTextsWaitInATransaction) {
  ProbeJig jig([](ProbeJig& j) {
    int value = 0;
    return j.acquireInt(value);
  });
  face()->SetCmdTip(u"P: ");
  // The setter returns the earlier value. The pair of calls shows that automatic prompts are on to
  // begin with, and leaves them on for the rest of the test.
  EXPECT_EQ(jig.GetImp()->SetIsAutoErrorPrompt(0), 1);
  EXPECT_EQ(jig.GetImp()->SetIsAutoErrorPrompt(1), 0);
  const CString before = face()->GetCmdDisplay();
  {
    KcDbJigPromptTransaction transaction(&jig);
    drag(jig, [](KvScriptedInput& s) { s.Type(u"x"); });
    EXPECT_EQ(face()->GetCmdDisplay(), before);  // held back
    transaction.Print();
    EXPECT_EQ(face()->GetCmdDisplay(), before + u"\n 需要整数或选项关键字。 \nP: ");
    drag(jig, [](KvScriptedInput& s) { s.Type(u"x"); });
  }
  // The queue was emptied at the end; texts go out at once again.
  EXPECT_EQ(face()->GetCmdDisplay(), before + u"\n 需要整数或选项关键字。 \nP: ");
  EXPECT_EQ(jig.GetImp()->GetIsAutoErrorPrompt(), 1);
  {
    KcDbJigPromptTransaction stopped(&jig);
    // Stop() switches automatic prompts back on at once, without waiting for the end of the scope.
    stopped.Stop();
    EXPECT_EQ(jig.GetImp()->GetIsAutoErrorPrompt(), 1);
  }
}

TEST_F(JigTest, InitGetHandsTheTouchModeToTheJig) {
  // The third argument is the one that must come back as the touch type. The other values just
  // fill the call and are not checked here.
  m_doc.KcedInitGet(0x21, u"A B", 3, 7);
  CKvKcedInitGet state(&m_doc);
  EXPECT_EQ(state.GetTouchType(), 3);
}

#if defined(_WIN32)

// The same drag on window messages posted to the document's view window: the kernel's own pump
// takes them from the queue, the view routes the mouse to the cycle and passes keys to the command
// line.
TEST_F(JigTest, PostedMessagesDriveTheDragUnderWindows) {
  KvRecordingCmdObserver commandLine(face(), true);
  HWND window = m_doc.ViewArx()->GetSafeHwnd();
  ASSERT_NE(window, nullptr);
  // Turns a script into real window messages and queues them before the drag starts, since drag()
  // then stays in its own message loop until it is finished. The clear-text step has no window
  // message to stand for it and is left out, so the callers see to the command text themselves.
  auto post = [&](const std::function<void(KvScriptedInput&)>& script) {
    KvScriptedInput input(&m_doc);
    script(input);
    for (const MSG& msg : input.ToMessages(window, window)) {
      if (msg.message != KvScriptedInput::kClearTextMessage) {
        ASSERT_TRUE(PostMessageW(msg.hwnd, msg.message, msg.wParam, msg.lParam));
      }
    }
    PostQuitMessage(0);  // reached only when the script fails to end the drag
  };
  // What is left in the queue: input and the quit guard are dropped, the rest (painting) is handled.
  auto drain = [] {
    MSG msg;
    // The count is limited because Windows makes a new WM_PAINT as long as part of a window is
    // marked for repainting, so waiting for an empty queue might not end.
    for (int i = 0; i < 1000 && PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE); ++i) {
      // The range from WM_KEYFIRST to WM_MOUSELAST covers keys and mouse, but also the messages
      // numbered between them, such as WM_COMMAND and WM_TIMER, and these are dropped too.
      if (msg.message != WM_QUIT && (msg.message < WM_KEYFIRST || msg.message > WM_MOUSELAST)) {
        DispatchMessageW(&msg);
      }
    }
  };
  drain();
  vars()->SetSysVar(u"GETPOINTESTATUS", 0x09, true);
  ProbeJig jig(PointStep);
  post([](KvScriptedInput& s) { s.Move(40, 50).Move(200, 120).Click(220, 130); });
  EXPECT_EQ(jig.drag(), KcEdJig::kNormal);
  // Has to follow each drag. The quit message posted as a guard is still pending when the drag
  // ends as planned, and the message loop of the next drag would stop on it.
  drain();
  ExpectPoint(jig.point, drawingAt(220, 130));
  ExpectPoint(sysPoint(u"LASTMOVEPOINT"), drawingAt(200, 120));
  ASSERT_EQ(jig.samples.size(), 4u);
  const KcGePoint3d second = drawingAt(200, 120);
  const std::string to = "(" + KvUnitDump::Num(second.x) + "," + KvUnitDump::Num(second.y) + ")";
  EXPECT_NE(jig.samples[3].picture.find(to), std::string::npos) << jig.samples[3].picture;

  // The text is put on the command line directly and just the Enter is posted. This checks that an
  // Enter arriving through the window submits the text standing there.
  face()->SetCmdText(u"7,8");
  post([](KvScriptedInput& s) { s.Enter(); });
  EXPECT_EQ(jig.drag(), KcEdJig::kNormal);
  drain();
  ExpectPoint(jig.point, KcGePoint3d(7, 8, 0));
  EXPECT_EQ(jig.getExitStatus(), 2);

  post([](KvScriptedInput& s) { s.Move(10, 10).Esc(); });
  EXPECT_EQ(jig.drag(), KcEdJig::kCancel);
  drain();
  EXPECT_EQ(jig.getExitStatus(), 1);
}

#endif  // _WIN32

namespace {

// A drag entity that draws its first line at once and then one line per section.
class SectionedEntity : public KcDbJigLargeNumbersEntity {
 public:
  // Section i is a vertical line at x = i from y = 0 to 5, so a section can be recognised in a
  // dump by its x: the third one is "(2,0) (2,5)".
  explicit SectionedEntity(int sections) : m_first(KcGePoint3d(0, 0, 0), KcGePoint3d(1, 1, 0)) {
    for (int i = 0; i < sections; ++i) {
      m_sections.push_back(std::make_unique<KcDbLine>(KcGePoint3d(i, 0, 0), KcGePoint3d(i, 5, 0)));
    }
  }
  // Draws the first line alone; the sections are left to the stepwise drawing. An entity built
  // with 0 sections therefore still shows one unit.
  bool worldDraw(KcGiWorldDraw* worldDraw) override { return m_first.worldDraw(worldDraw); }
  void ResetPos() override {
    m_next = 0;
    ++resets;
  }
  // Draws one section per call and returns 1, or returns 0 without drawing once none is left. The
  // caller can look for waiting input between two calls and give up in the middle. ResetPos() has
  // to come before the next complete pass, or the drawing would go on from where it stopped.
  int DoSetpWorldDraw(EntityWorldDrawOption* option) override {
    if (m_next >= m_sections.size()) {
      return 0;
    }
    option->WorldDraw(m_sections[m_next++].get());
    return 1;
  }
  int resets = 0;

 private:
  KcDbLine m_first;
  std::vector<std::unique_ptr<KcDbLine>> m_sections;
  std::size_t m_next = 0;
};

#if defined(_WIN32)
//! Removes every mouse message waiting in this thread's queue.
void DrainMouseInput() {
  MSG msg;
  // Limited to the mouse range, so painting and other messages stay in the queue for their usual
  // handling.
  while (PeekMessageW(&msg, nullptr, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE)) {
  }
}
#endif

class SectionedJig : public ProbeJig {
 public:
  // The step answers kNoChange every time, so no sample can end the drag. It runs until the script
  // is used up, which is why the drags below expect kCancel. The entity is a member and lives as
  // long as the jig that hands out its address.
  explicit SectionedJig(int sections) : ProbeJig([](ProbeJig&) { return kNoChange; }), entity(sections) {}
  KcDbEntity* DragEntity() override { return &entity; }
  SectionedEntity entity;
};

}  // namespace

TEST_F(JigTest, LargeDragEntitiesDrawInSectionsUntilTheMouseMoves) {
  for (bool xorDraw : {true, false}) {
    SCOPED_TRACE(xorDraw ? "xor" : "redraw");
    SectionedJig jig(3);
    std::vector<int> counts;
    KvScriptedInput input(&m_doc);
    input.Call([&] {
    // More input waits: the redraw stops after the first section.
#if defined(_WIN32)
      PostMessageW(m_doc.ViewArx()->GetSafeHwnd(), WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
#endif
      // Redraws from inside the running cycle. Input is already waiting, so the drawing is cut
      // short: the first line plus one section make a count of 2.
      jig.upDisplay();
      KcEdJigGraphData* graph = jig.GetImp()->GetGraphData();
      counts.push_back(graph->GetCount());
      ASSERT_NE(graph->GetSectionStart(), nullptr);  // the section drawn when the input was seen
      EXPECT_NE(KvUnitDump::DumpUnit(*graph->GetSectionStart()).find("(0,0) (0,5)"), std::string::npos);
#if defined(_WIN32)
      // Removes the move that was posted for this step, so that it neither reaches the cycle as a
      // real move nor cuts the next redraw short.
      DrainMouseInput();
#endif
    });
    input.Call([&] {
    // Nothing waits: every section is drawn, each one closed after it was shown. (Under Wine the X
    // server may have queued a move of its own meanwhile: it goes first.)
#if defined(_WIN32)
      DrainMouseInput();
#endif
      jig.upDisplay();
      KcEdJigGraphData* graph = jig.GetImp()->GetGraphData();
      // With no input waiting all three sections follow the first line, which makes 4. The section
      // start is null again, since no section was left open.
      counts.push_back(graph->GetCount());
      EXPECT_EQ(graph->GetSectionStart(), nullptr);
      EXPECT_NE(KvUnitDump::DumpChain(graph->GetHead()).find("(2,0) (2,5)"), std::string::npos)
          << KvUnitDump::DumpChain(graph->GetHead());
    });
    input.Install();
    EXPECT_EQ(jig.drag(nullptr, nullptr, xorDraw ? 1 : 0), KcEdJig::kCancel);
    EXPECT_EQ(counts, (std::vector<int>{2, 4}));
    EXPECT_GE(jig.entity.resets, 3);
  }
  // No sections: drawn in one piece like any other entity.
  SectionedJig single(0);
  KvScriptedInput input(&m_doc);
  int count = -1;
  input.Call([&] {
    single.upDisplay();
    count = single.GetImp()->GetGraphData()->GetCount();
  });
  input.Install();
  single.drag();
  EXPECT_EQ(count, 1);
}

// Here kind 1 is a move and kind 2 a button event. A click normally samples on the press alone,
// giving {1, 2}; with the button-up switch the release samples as well, giving {1, 2, 2}. In a
// touch drag neither the mouse move nor the click gives a sample.
TEST_F(JigTest, InputSwitchesDecideWhichEventsSample) {
  struct Row {
    const char* name;
    int lButtonUp;
    bool touch;
    std::vector<int> kinds;  // the point kinds the samples in the cycle saw
  };
  // clang-format off
  const Row rows[] = {
      {"click",              0, false, {1, 2}},
      {"button up too",      1, false, {1, 2, 2}},
      {"touch drag",         0, true,  {}},
  };
  // clang-format on
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    std::vector<int> kinds;
    ProbeJig jig([&](ProbeJig& j) {
      kinds.push_back(j.GetImp()->GetCyc()->AcqurePoint().kind);
      // Keeps the drag going after the click, so the release of the button is reached too and its
      // sample, if there is one, can be counted.
      return KcEdJig::kNoChange;
    });
    KvScriptedInput input(&m_doc);
    input.Move(30, 30).Click(40, 40);
    input.Install();
    const auto status = row.touch ? jig.dragTouch(1) : jig.drag(nullptr, nullptr, 1, 0, row.lButtonUp);
    EXPECT_EQ(status, KcEdJig::kCancel);  // broken off when the script ran dry
    ASSERT_FALSE(kinds.empty());          // the drag's first sample comes before its cycle
    // Skips the sample taken before the cycle. The check for an empty list above must stay in
    // front of this line, because begin() + 1 on an empty vector is undefined.
    EXPECT_EQ(std::vector<int>(kinds.begin() + 1, kinds.end()), row.kinds);
    EXPECT_FALSE(jig.GetImp()->GetCyc()->IsUseLButtonUp());  // put back after the drag
  }
  // With the double-click switch a double click cancels.
  ProbeJig jig(PointStep);
  KvScriptedInput input(&m_doc);
  // Calls the handler on the cycle directly instead of scripting a double click. The switch is the
  // last argument of the drag() call below, and the exit status is the same as after Escape.
  input.Call([&] { jig.GetImp()->GetCyc()->OnViewLButtonDblClk(0, KcGePoint2d(3, 3)); });
  input.Move(1, 1);
  input.Install();
  EXPECT_EQ(jig.drag(nullptr, nullptr, 1, 0, 0, 0, 1), KcEdJig::kCancel);
  EXPECT_EQ(jig.getExitStatus(), 1);
}

TEST_F(JigTest, RealTimeZoomResamplesAtTheCursor) {
  int moves = 0;
  ProbeJig jig([&](ProbeJig& j) {
    // Counts samples of kind 1. The scripted move gives the first and the zoom event the second:
    // after a zoom the same pixel lies over another drawing point, so the position must be read
    // again although the mouse stood still.
    moves += j.GetImp()->GetCyc()->AcqurePoint().kind == 1 ? 1 : 0;
    return KcEdJig::kNoChange;
  });
  KvScriptedInput input(&m_doc);
  input.Move(30, 30).Call([&] { m_doc.FireIntelliRealZoomedEvent(); });
  input.Install();
  jig.drag();
  EXPECT_EQ(moves, 2);
  // The jig is no reactor of the document once the drag ended.
  m_doc.FireIntelliRealZoomedEvent();
  EXPECT_EQ(moves, 2);
}

namespace {

// Stands in for the dynamic input and writes the calls it gets to a log, so the test can check
// their order. The log is held by reference and belongs to someone else, because this object is
// deleted at the end of the drag, before the test reads the entries.
class FakeDynInput : public IKvJigDynamicInput {
 public:
  explicit FakeDynInput(std::vector<std::string>& log) : m_log(log) {}
  ~FakeDynInput() override { m_log.push_back("deleted"); }
  bool SendKeyboardMsgToInputWindow(const MSG& msg) override {
    m_log.push_back("key " + std::to_string(msg.wParam));
    return true;
  }
  bool IsEnableEdit() override { return false; }
  bool IsShow() override { return true; }
  void SetShow(bool) override {}
  int OnEnter(int value) override {
    m_log.push_back("enter " + std::to_string(value));
    return 0;
  }
  void UpdatePoint(const KcGePoint3d& point) override {
    m_log.push_back("point " + KvUnitDump::Num(point.x) + "," + KvUnitDump::Num(point.y));
  }
  void DrawGraph(KcEdJigDynInputGraphData* graph, KcDbDatabase*) override {
    if (graph != nullptr) {
      ++draws;
    }
  }
  int draws = 0;

 private:
  std::vector<std::string>& m_log;
};

// These are globals because the factory is installed as the address of a free function, which
// cannot capture anything from the test.
std::vector<std::string> g_dynLog;
const KcGePoint3d* g_dynBase = nullptr;
// A copy of the base point, since the pointer passed to the factory need not be valid after the
// drag. The pointer itself is kept just to compare it with null.
KcGePoint3d g_dynBaseSeen;
KcEdJig::DynamicInputType g_dynType = -1;

IKvJigDynamicInput* MakeFakeDynInput(KcEdJig::DynamicInputType type, KvDocArx*, KvViewData*, const KcGePoint3d* base,
                                     KcEdImpJig*) {
  g_dynType = type;
  g_dynBase = base;
  if (base != nullptr) {
    g_dynBaseSeen = *base;
  }
  // The object passes to the jig, which has to delete it; the "deleted" line at the end of the
  // expected log confirms that this happens once, and after the Enter.
  return new FakeDynInput(g_dynLog);
}

}  // namespace

TEST_F(JigTest, DynamicInputTakesKeysEnterAndTheCursor) {
  // The log is a global and would still hold the entries of an earlier run of this test in the
  // same process.
  g_dynLog.clear();
  KcEdImpJig::DynInputFactory before = KcEdImpJig::SetDynInputFactory(&MakeFakeDynInput);
  vars()->SetSysVar(u"GETPOINTESTATUS", 0, true);
  vars()->SetSysVar(u"LASTPOINT", KcGePoint3d(4, 5, 0), true);
  ProbeJig jig(PointStep);
  bool registered = false;
  KvScriptedInput input(&m_doc);
  input.Move(30, 40).Key('A').Key(VK_SHIFT).Call(
      [&] { registered = face()->GetDynamicInput()->GetInput() == jig.GetImp()->GetDynInput(); });
  input.Type(u"1,2");
  input.Install();
  EXPECT_EQ(jig.drag(nullptr, nullptr, 1, 4), KcEdJig::kNormal);
  // Put back directly after the drag and before the checks. A failing ASSERT leaves the function,
  // and later tests would otherwise go on getting the fake.
  KcEdImpJig::SetDynInputFactory(before);
  EXPECT_TRUE(registered);
  EXPECT_EQ(g_dynType, 4);
  ASSERT_NE(g_dynBase, nullptr);  // LASTPOINT stands in for the base point
  ExpectPoint(g_dynBaseSeen, KcGePoint3d(4, 5, 0));
  const KcGePoint3d moved = drawingAt(30, 40);
  const std::string point = "point " + KvUnitDump::Num(moved.x) + "," + KvUnitDump::Num(moved.y);
  // The key typed on the command line goes to the input (key-down and key-up, Shift not);
  // the Enter reaches it before the sample.
  const std::vector<std::string> expected = {point, "key 65", "key 65", "enter 2", "deleted"};
  std::vector<std::string> seen;
  for (const std::string& line : g_dynLog) {
    // The typed text "1,2" also reaches the input as keys: 49 is '1', 44 the comma and 50 is '2'.
    // Those lines are left out, so the comparison covers the cursor point, the two events of 'A'
    // (65), the Enter and the deletion. rfind(text, 0) == 0 tests for a prefix.
    if (line.rfind("key 49", 0) != 0 && line.rfind("key 44", 0) != 0 && line.rfind("key 50", 0) != 0) {
      seen.push_back(line);
    }
  }
  EXPECT_EQ(seen, expected);
  EXPECT_EQ(face()->GetDynamicInput()->GetInput(), nullptr);
  EXPECT_EQ(jig.GetImp()->GetDynInput(), nullptr);
}

namespace {

//! The pixels of a buffer that are not black.
int LitPixels(const KvDIBSectionDC& buffer) {
  int lit = 0;
  const unsigned char* p = buffer.Data();
  for (int i = 0; i < buffer.Width() * buffer.Height(); ++i, p += 4) {
    lit += (p[0] | p[1] | p[2]) != 0 ? 1 : 0;
  }
  return lit;
}

//! The bytes of a buffer, for comparing pictures.
std::vector<unsigned char> Bytes(const KvDIBSectionDC& buffer) {
  return std::vector<unsigned char>(buffer.Data(), buffer.Data() + buffer.Width() * buffer.Height() * 4);
}

}  // namespace

// Runs once with inverting and once with plain drawing. In the first mode a second Draw() must
// bring back the empty buffer, which is how a drag picture is wiped; in the second mode drawing
// again must leave the same number of lit pixels.
TEST_F(JigTest, GraphDataInvertsTwiceToNothingAndDrawsItsSectionsAlone) {
  KcDbLine first(drawingAt(40, 40), drawingAt(300, 40));
  KcDbLine second(drawingAt(40, 200), drawingAt(300, 200));
  KcDbLine tip(drawingAt(350, 20), drawingAt(350, 280));
  for (int xorDraw : {1, 0}) {
    SCOPED_TRACE(xorDraw);
    KcEdJigGraphData graph(m_doc.DisplayHandle(), xorDraw);
    {
      EntityWorldDrawOption option(&graph, m_doc.DataBase(), false, false, true, 1.0, kKcGiStandardDisplay, false);
      option.WorldDraw(&first);
    }
    {
      EntityWorldDrawOption option(graph.GetDynInputGraphData(), m_doc.DataBase(), false, false, true);
      option.WorldDraw(&tip);
    }
    KvDIBSectionDC buffer;
    ASSERT_TRUE(buffer.Create(400, 300));
    const std::vector<unsigned char> empty = Bytes(buffer);
    graph.Draw(buffer.GetDC());
    const int once = LitPixels(buffer);
    // Each of the two lines is about 260 pixels long, so one of them alone could not pass 400. The
    // limit shows that Draw() also includes the dynamic input's own graph data.
    EXPECT_GT(once, 400);  // both lines: the drag entity's and the dynamic input's
    graph.Draw(buffer.GetDC());
    if (xorDraw != 0) {
      EXPECT_EQ(Bytes(buffer), empty);  // drawn again, the picture is gone
    } else {
      EXPECT_EQ(LitPixels(buffer), once);
    }

    // A new section: only its units are drawn.
    graph.RestSectionDrawData();
    {
      EntityWorldDrawOption option(&graph, m_doc.DataBase(), false, false, true);
      option.WorldDraw(&second);
    }
    KvDIBSectionDC section;
    ASSERT_TRUE(section.Create(400, 300));
    graph.SectionDraw(section.GetDC());
    EXPECT_GT(LitPixels(section), 200);
    // Pixel (x, y) starts at byte (y * 400 + x) * 4, so for (150, 40) that is 64600. Both probes
    // lie in the middle of their lines: row 40 must be black because the first line is not in the
    // section, and row 200 must be lit.
    const unsigned char* row40 = section.Data() + (40 * 400 + 150) * 4;
    const unsigned char* row200 = section.Data() + (200 * 400 + 150) * 4;
    EXPECT_EQ(row40[0] | row40[1] | row40[2], 0);
    EXPECT_NE(row200[0] | row200[1] | row200[2], 0);
    EXPECT_EQ(graph.GetCount(), 2);
    graph.Clear();
    EXPECT_EQ(graph.GetCount(), 0);
    // Clear() on the graph also empties the dynamic input's data, so no separate call is needed
    // for it.
    EXPECT_EQ(graph.GetDynInputGraphData()->GetCount(), 0);
    EXPECT_EQ(graph.GetSectionStart(), nullptr);
  }
}

TEST_F(JigTest, DocumentReleasedDuringTheDragEndsItSafely) {
  // The document lets its displays go (it is closing) while the drag runs: the cycle is broken off,
  // and the picture, which went with the display, is neither drawn nor freed again.
  KvDocArx other;
  ASSERT_EQ(other.CreateView(RECT{0, 0, 200, 100}, nullptr, 0), 1);
#if !defined(_WIN32)
  ASSERT_EQ(other.ViewArx()->OnCreate(), 0);
#endif
  Kv::SetActiveDoc(&other);
  ProbeJig jig(PointStep);
  KvScriptedInput input(&other);
  // The release happens inside the cycle. If the cycle went on, the click behind it would end the
  // drag with kNormal, so kCancel proves that it was broken off.
  input.Move(10, 10).Call([&] { other.FirstRelease(); }).Move(20, 20).Click(30, 30);
  input.Install();
  EXPECT_EQ(jig.drag(), KcEdJig::kCancel);
  EXPECT_EQ(jig.GetImp()->GetGraphData(), nullptr);
  // `other` is destroyed when this function returns, before TearDown runs, so the active-document
  // pointer must be moved away from it here.
  Kv::SetActiveDoc(&m_doc);
}

namespace {

// Records what a drag asks of the control core.
class JigArx : public kvtest::RecordingArx {
 public:
  void SetJigPopMenus(KvDocBase*, KcEdJigPopMenuBarCustom* c, KcEdJigRightKeyOsmodeSetPopMenu* o) override {
    calls.push_back("menus");
    custom = c;
    osmode = o;
  }
  void ClearJigPopMenus(KvDocBase*) override { calls.push_back("clear menus"); }
  int ShowJigPopMenu(KvDocBase*, int, int, double wx, double wy, double, CMenu** menu) override {
    calls.push_back("context menu");
    at = KcGePoint3d(wx, wy, 0);
    // Keeps the menu without deleting it. The test that receives it has to free it.
    shownMenu = menu != nullptr ? *menu : nullptr;
    return 1;
  }
  void ShowCommandLine(KvDocBase*, bool show) override { calls.push_back(show ? "show window" : "hide window"); }
  // Answering true makes the drag ask for the view cursor to be hidden; the "hide cursor" entry
  // expected in the log depends on it.
  bool IsJigHideCursor(KvDocBase*) override { return true; }
  bool HideViewCursor(KvDocBase*) override {
    calls.push_back("hide cursor");
    return true;
  }
  HCURSOR SetViewCursor(KvDocBase*, HCURSOR cursor) override {
    calls.push_back(cursor == nullptr ? "default cursor" : "cursor");
    return nullptr;
  }
  KcEdJigPopMenuBarCustom* custom = nullptr;
  KcEdJigRightKeyOsmodeSetPopMenu* osmode = nullptr;
  CMenu* shownMenu = nullptr;
  KcGePoint3d at;
};

}  // namespace

TEST_F(JigTest, TheControlCoreHearsAboutTheDrag) {
  JigArx arx;
  ArxData::current()->setControlInterface(&arx);
  Kv::setAutoShowCommandWindows(true);
  ProbeJig jig(PointStep);
  KvScriptedInput input(&m_doc);
  // Puts a mark into the log from within the cycle, so the list shows which calls come before the
  // cycle and which after it.
  input.Call([&] { arx.calls.push_back("cycle"); }).Click(20, 20);
  input.Install();
  EXPECT_EQ(jig.drag(), KcEdJig::kNormal);
  Kv::setAutoShowCommandWindows(false);
  // `arx` is a local object and ArxData keeps just a pointer to it, so it must be taken out before
  // the function ends.
  ArxData::current()->setControlInterface(nullptr);
  // The menus are handed over first and cleared last, so they are available for the whole time the
  // cursor is changed and the cycle runs.
  EXPECT_EQ(arx.calls, (std::vector<std::string>{"menus", "hide cursor", "show window", "cycle", "default cursor",
                                                 "clear menus"}));
  EXPECT_NE(arx.custom, nullptr);
  EXPECT_NE(arx.osmode, nullptr);
}

#if defined(_WIN32)

TEST_F(JigTest, ShiftAndTheRightButtonShowTheSnapMenuAtTheClick) {
  JigArx arx;
  ArxData::current()->setControlInterface(&arx);
  BYTE keys[256] = {};
  ASSERT_TRUE(GetKeyboardState(keys));
  BYTE shifted[256];
  std::copy(std::begin(keys), std::end(keys), std::begin(shifted));
  // The high bit of a key's byte means that the key is down. The rest of the keyboard state is
  // copied unchanged.
  shifted[VK_SHIFT] = 0x80;
  ProbeJig jig(PointStep);
  KvScriptedInput input(&m_doc);
  // The Shift state is set from inside the script, right before the right click, and taken back
  // before Escape, so the click is the one input that sees it. The right click does not end the
  // drag; Escape does.
  input.Call([&] { SetKeyboardState(shifted); }).RClick(60, 70).Call([&] { SetKeyboardState(keys); }).Esc();
  input.Install();
  EXPECT_EQ(jig.drag(), KcEdJig::kCancel);
  // Restores the keyboard state once more in case the drag ended before the script reached its own
  // restoring step. Otherwise Shift would stay down for the tests that follow on this thread.
  SetKeyboardState(keys);
  ArxData::current()->setControlInterface(nullptr);
  ASSERT_NE(std::find(arx.calls.begin(), arx.calls.end(), "context menu"), arx.calls.end());
  ExpectPoint(arx.at, drawingAt(60, 70));
  ASSERT_NE(arx.shownMenu, nullptr);
  EXPECT_EQ(GetMenuItemCount(static_cast<HMENU>(*arx.shownMenu)), 8);
  EXPECT_EQ(GetMenuItemID(static_cast<HMENU>(*arx.shownMenu), 0), 18026u);
  delete arx.shownMenu;  // the control core owns the menu it was given
}

#endif  // _WIN32
