// Dynamic input: what an Enter in the fields writes to the command line, the field texts and the
// places of the distance and angle labels, checked against their own computation; natively no
// input starts (there are no windows). Under Windows the windows themselves: typing into the
// coordinate and the distance fields of a running prompt, Tab between them, Escape, the pools.
#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbDatabaseImp.h"
#include "drawing/database/KvDabebaseSystemVariable.h"
#include "drawing/document/KcApDocument.h"
#include "drawing/document/KvDocArx.h"
#include "drawing/document/KvViewArx.h"
#include "drawing/document/KvViewHelpers.h"
#include "drawing/editor/KcEdImpJig.h"
#include "drawing/editor/KcEdJig.h"
#include "drawing/editor/KcEdJigGraphData.h"
#include "drawing/editor/KvDynamicInput.h"
#include "drawing/editor/KvDynamicWindow_p.h"
#include "drawing/editor/KvPromptFunctions.h"
#include "drawing/entities/EntityWorldDrawOption.h"
#include "drawing/runtime/Resbuf.h"
#include "drawing/startup/KvInitArx.h"

#include "kernel/core/KvDisplay.h"
#include "kernel/core/KvFaces.h"
#include "kernel/core/KvKernelKv.h"
#include "kernel/core/KvMessageCycle.h"
#include "kernel/core/KvViewData.h"
#include "kernel/testkit/KvRecordingObservers.h"
#include "kernel/testkit/KvScriptedInput.h"
#include "kernel/testkit/KvUnitDump.h"

#include "afx/core/afxcrt.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#if defined(_WIN32)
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

//! The two numbers of an "x,y" text.
std::pair<double, double> Pair(const CString& text) {
  const int comma = text.Find(u',');
  return {afx::wtof(text.Left(comma).GetString()), afx::wtof(text.Mid(comma + 1).GetString())};
}

}  // namespace

TEST(DynamicInputRulesTest, EnterInTheCoordinateFieldsWritesBothOrTheCurrentText) {
  struct Row {
    const char16_t* x;
    const char16_t* y;
    const char16_t* current;
    const char* expected;
  };
  const Row rows[] = {
      {u"10", u"20", u"20", "10,20"}, {u"-1.5", u"2.5", u"-1.5", "-1.5,2.5"},
      {u"10", u"C", u"C", "C"},       {u"R", u"20.000", u"R", "R"},
      {u"", u"20", u"", ""},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(narrow(KvDynamicInputRules::CoordinateEnterText(row.x, row.y, row.current)), row.expected)
        << row.expected;
  }
}

TEST(DynamicInputRulesTest, DistanceAndAngleTurnTowardTheCursorsSide) {
  const KcGePoint3d base(5, 5, 0);
  struct Row {
    KcGePoint3d cursor;
    double distance, degrees;
  };
  // Above (or level with) the base point the angle turns counter-clockwise, below clockwise.
  const Row rows[] = {{{5, 50, 0}, 100, 90}, {{5, -50, 0}, 100, 90}, {{-30, 80, 0}, 20, 30},
                      {{60, -1, 0}, 20, 30}, {{70, 5, 0}, 7, 135},   {{-4, 4.9, 0}, 7, 135}};
  for (const Row& row : rows) {
    CString distance;
    CString angle;
    distance.Format(u"%g", row.distance);
    angle.Format(u"%g", row.degrees);
    const CString text = KvDynamicInputRules::DistanceEnterText(base, row.cursor, distance, angle, u"x");
    const auto [x, y] = Pair(text);
    const double sign = row.cursor.y >= base.y ? 1.0 : -1.0;
    const double a = sign * row.degrees * std::numbers::pi / 180.0;
    EXPECT_NEAR(x, base.x + row.distance * std::cos(a), 1e-6) << narrow(text);
    EXPECT_NEAR(y, base.y + row.distance * std::sin(a), 1e-6) << narrow(text);
  }
  // 100 and 90 straight above and below the base point, as the command line receives them.
  EXPECT_EQ(narrow(KvDynamicInputRules::DistanceEnterText(base, KcGePoint3d(6, 40, 0), u"100", u"90", u"90")),
            "5.000000,105.000000");
  EXPECT_EQ(narrow(KvDynamicInputRules::DistanceEnterText(base, KcGePoint3d(6, -40, 0), u"100", u"90", u"90")),
            "5.000000,-95.000000");
  EXPECT_EQ(narrow(KvDynamicInputRules::DistanceEnterText(base, KcGePoint3d(6, -40, 0), u"100", u"E", u"E")), "E");
}

TEST(DynamicInputRulesTest, FieldTextsShowThreeDecimalsAndTheUnsignedAngle) {
  const KcGePoint3d base(1, 1, 0);
  struct Row {
    double dx, dy;
    const char* text;
  };
  const Row rows[] = {{3, 3, "45.000"}, {3, -3, "45.000"},  {-3, 3, "135.000"}, {-3, -3, "135.000"},
                      {2, 0, "0.000"},  {-2, 0, "180.000"}, {0, 5, "90.000"},   {0, 0, "0.000"}};
  for (const Row& row : rows) {
    const CString text = KvDynamicInputRules::AngleText(base, KcGePoint3d(base.x + row.dx, base.y + row.dy, 0));
    ASSERT_EQ(text.Right(1), CString(u"°"));
    EXPECT_EQ(narrow(text.Left(text.GetLength() - 1)), row.text) << row.dx << "," << row.dy;
  }
  EXPECT_EQ(narrow(KvDynamicInputRules::NumberText(10)), "10.000");
  EXPECT_EQ(narrow(KvDynamicInputRules::NumberText(-0.0626)), "-0.063");
}

TEST(DynamicInputRulesTest, LabelsSitBesideTheLineAndOffTheCursor) {
  const KcGePoint3d base(0, 0, 0);
  // The offset is perpendicular and 50 long; its side follows the three sign rules.
  struct Row {
    double dx, dy, ox, oy;
  };
  const Row rows[] = {{1, 0, 0, 50},
                      {0, 1, -50, 0},
                      {-1, 0, 0, -50},
                      {0, -1, -50, 0},
                      {1, 1, -35.355339, 35.355339},
                      {1, -1, -35.355339, -35.355339},
                      {0, 0, 0, 50}};
  for (const Row& row : rows) {
    const KcGeVector3d o = KvDynamicInputRules::LabelOffset(base, KcGePoint3d(row.dx, row.dy, 0), 50);
    EXPECT_NEAR(o.x, row.ox, 1e-6) << row.dx << "," << row.dy;
    EXPECT_NEAR(o.y, row.oy, 1e-6) << row.dx << "," << row.dy;
  }
  // The angle label lies on the circle through the cursor, halfway round from the X axis.
  for (double degrees = -170; degrees <= 170; degrees += 17) {
    const double a = degrees * std::numbers::pi / 180.0;
    const KcGePoint3d cursor(10 + 4 * std::cos(a), 20 + 4 * std::sin(a), 0);
    const KcGePoint3d label = KvDynamicInputRules::AngleLabelPoint(KcGePoint3d(10, 20, 0), cursor);
    EXPECT_NEAR(std::hypot(label.x - 10, label.y - 20), 4.0, 1e-9);
    EXPECT_NEAR(std::atan2(label.y - 20, label.x - 10), a / 2, 1e-9) << degrees;
  }
  EXPECT_EQ(KvDynamicInputRules::KeepOffCursor(100, 90), 115);
  EXPECT_EQ(KvDynamicInputRules::KeepOffCursor(85, 90), 65);
  EXPECT_EQ(KvDynamicInputRules::KeepOffCursor(110, 90), 110);
  EXPECT_EQ(KvDynamicInputRules::KeepOffCursor(70, 90), 70);
  const RECT parent{100, 50, 500, 350};
  const CPoint right = KvDynamicInputRules::LimitToParent(900, 60, parent);
  EXPECT_EQ(right.x, 700);
  EXPECT_EQ(right.y, 60);
  const CPoint corner = KvDynamicInputRules::LimitToParent(0, 0, parent);
  EXPECT_EQ(corner.x, 95);
  EXPECT_EQ(corner.y, 45);
  EXPECT_EQ(KvDynamicInputRules::LimitToParent(300, 999, parent).y, 355);
}

namespace {

class DynamicInputTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { Kv::InitArx(nullptr); }

  void SetUp() override {
    ASSERT_EQ(m_doc.CreateView(RECT{0, 0, 400, 300}, nullptr, 0), 1);
#if !defined(_WIN32)
    ASSERT_EQ(m_doc.ViewArx()->OnCreate(), 0);
#endif
    Kv::SetActiveDoc(&m_doc);
    Kv::MessageCycleManager()->Reset();
    ASSERT_TRUE(Kv::ZoomW(0, 0, 400, 300, m_doc.KcApDoc()));
    vars()->SetSysVar(u"GETPOINTESTATUS", 0, true);
    vars()->SetSysVar(u"DYNINPUT", std::int32_t{1}, true);
  }
  void TearDown() override { Kv::SetActiveDoc(nullptr); }

  KvDabebaseSystemVariable* vars() { return m_doc.DataBase()->GetImp()->SysVar(); }
  KvViewData* view() { return KvDisplay::GetViewData(m_doc.DisplayHandle()); }
  KcGePoint3d drawingAt(int x, int y) {
    const KcGePoint2d d = view()->VpointToDpoint(KcGePoint2d(x, y));
    return KcGePoint3d(d.x, d.y, 0);
  }

  KvDocArx m_doc;
};

}  // namespace

TEST_F(DynamicInputTest, TheFactoryMakesTheInputOfEachKind) {
  // Installed when the library loads.
  const KcEdImpJig::DynInputFactory installed = KcEdImpJig::SetDynInputFactory(nullptr);
  KcEdImpJig::SetDynInputFactory(installed);
  EXPECT_EQ(installed, &KvCreateDynamicInput);
  const KcGePoint3d base(1, 2, 0);
  for (int kind : {0, 1, 2, 3, 4, 5}) {
    IKvJigDynamicInput* input = KvCreateDynamicInput(kind, &m_doc, view(), &base, nullptr);
#if defined(_WIN32)
    const bool made = kind == 0 || kind == 2 || kind == 4 || kind == 5;
    EXPECT_EQ(input != nullptr, made) << kind;
    if (kind == 0 || kind == 4) {
      EXPECT_NE(dynamic_cast<KvDynamicInputDistance*>(input), nullptr);
    }
    if (input != nullptr) {
      EXPECT_TRUE(input->IsShow());
    }
#else
    EXPECT_EQ(input, nullptr) << kind;  // no windows natively
#endif
    delete input;
  }
  // Kind 4 without a base point makes none; kind 0 without one makes the coordinates.
  IKvJigDynamicInput* none = KvCreateDynamicInput(4, &m_doc, view(), nullptr, nullptr);
  EXPECT_EQ(none, nullptr);
  delete none;
}

TEST_F(DynamicInputTest, DistanceGraphicsDrawTheDimensionOfTheCursor) {
  KvDynamicInputDistance input(KcGePoint3d(10, 10, 0));
  input.SetCursorPoint(KcGePoint3d(10, 40, 0));
  KcEdJigDynInputGraphData graph(m_doc.DisplayHandle());
  {
    EntityWorldDrawOption option(&graph, m_doc.DataBase(), false, false, true, 1.0, static_cast<KcGiRegenType>(4),
                                 false);
    option.WorldDraw(&input);
  }
  const std::string dump = KvUnitDump::DumpChain(graph.GetHead());
  // Without a view a pixel is one unit: the dimension line 50 to the left of the vertical line.
  EXPECT_NE(dump.find("(-40,10"), std::string::npos) << dump;
  EXPECT_NE(dump.find("(-40,40"), std::string::npos) << dump;
  EXPECT_GE(graph.GetCount(), 7);  // three dots, three lines, the arc and its radius
}

#if defined(_WIN32)

namespace {

//! The graph units of the running drag's dynamic-input picture.
int DynamicInputUnits() {
  KcEdJigGraphData* graph = KcEdJig::s_pCurrentJig->GetImp()->GetGraphData();
  return graph != nullptr ? graph->GetDynInputGraphData()->GetCount() : -1;
}

void Drain() {
  MSG msg;
  for (int i = 0; i < 1000 && PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE); ++i) {
    if (msg.message != WM_QUIT && (msg.message < WM_KEYFIRST || msg.message > WM_MOUSELAST)) {
      DispatchMessageW(&msg);
    }
  }
}

// Plays a script as a user would: one message each time the thread's queue has run empty (a thread
// timer fires only then), keys to the window that has the focus (the view before any), the mouse
// to the view. After the last one Escapes end a prompt the script failed to end (a quit only as the
// last resort: it ends every later cycle of the process too).
std::vector<MSG> g_steps;
std::size_t g_next = 0;
HWND g_view = nullptr;
KvScriptedInput* g_input = nullptr;  // runs the script's actions
KvDocBase* g_doc = nullptr;

void PostKey(UINT message, WPARAM key, LPARAM flags) {
  HWND focus = GetFocus();
  PostMessageW(focus != nullptr ? focus : g_view, message, key, flags);
}

void CALLBACK FeedNext(HWND, UINT, UINT_PTR, DWORD) {
  const std::size_t step = g_next++;
  if (step < g_steps.size()) {
    const MSG& msg = g_steps[step];
    if (msg.message == KvScriptedInput::kActionMessage) {
      g_input->DeliverTo(g_doc, msg, false);
    } else if (msg.message >= WM_KEYFIRST && msg.message <= WM_KEYLAST) {
      PostKey(msg.message, msg.wParam, msg.lParam);
    } else {
      PostMessageW(g_view, msg.message, msg.wParam, msg.lParam);
    }
  } else if (step < g_steps.size() + 3) {
    PostKey(WM_KEYDOWN, VK_ESCAPE, 1);
  } else if (step == g_steps.size() + 3) {
    PostQuitMessage(0);
  }
}

//! Runs `prompt` while the script plays; the prompt's result.
int Play(HWND view, KvDocBase* doc, const std::function<void(KvScriptedInput&)>& script,
         const std::function<int()>& prompt) {
  KvScriptedInput input(doc);
  script(input);
  g_steps.clear();
  for (const MSG& msg : input.ToMessages(view, view)) {
    if (msg.message != KvScriptedInput::kClearTextMessage) {
      g_steps.push_back(msg);
    }
  }
  g_next = 0;
  g_view = view;
  g_input = &input;
  g_doc = doc;
  doc->GetCmdFace()->SetCmdText(CString());  // as the command line leaves it after an Enter
  SetFocus(view);
  const UINT_PTR timer = SetTimer(nullptr, 0, 1, &FeedNext);
  const int result = prompt();
  KillTimer(nullptr, timer);
  g_input = nullptr;
  Drain();
  return result;
}

}  // namespace

TEST_F(DynamicInputTest, TypedCoordinatesGoToTheCommandLineOnEnter) {
  KvRecordingCmdObserver commandLine(m_doc.GetCmdFace(), true);
  HWND window = m_doc.ViewArx()->GetSafeHwnd();
  ASSERT_NE(window, nullptr);
  Drain();
  ASSERT_EQ(Kv::kcedInitGet(0x400, nullptr), KvRb::kRtNorm);  // coordinate fields
  double point[3] = {};
  const auto getPoint = [&] { return Kv::kcedGetPoint(nullptr, nullptr, point); };
  EXPECT_EQ(
      Play(
          window, &m_doc,
          [](KvScriptedInput& s) { s.Move(50, 60).Key('1').Key('0').Key(VK_TAB).Key('2').Key('0').Enter(); }, getPoint),
      KvRb::kRtNorm);
  Drain();
  EXPECT_DOUBLE_EQ(point[0], 10.0);
  EXPECT_DOUBLE_EQ(point[1], 20.0);
  EXPECT_EQ(Kv::MessageCycleManager()->IsAllowEscExit(), 1);
  // The windows went back to the view's pools: a tip and two fields, reused by the next prompt.
  KvDynamicWindowManager* pools = m_doc.ViewArx()->getDynamicWindowManager();
  EXPECT_EQ(pools->GetFreeTipCount(), 1u);
  EXPECT_EQ(pools->GetFreeInputCount(), 2u);

  // A keyword letter typed into a field is what the command line gets.
  ASSERT_EQ(Kv::kcedInitGet(0x400, u"C"), KvRb::kRtNorm);
  EXPECT_EQ(Play(
                window, &m_doc, [](KvScriptedInput& s) { s.Move(50, 60).Key('C').Enter(); }, getPoint),
            -5005);
  Drain();
  EXPECT_EQ(pools->GetFreeInputCount(), 2u);

  // The first Escape only ends the typing; the second cancels.
  ASSERT_EQ(Kv::kcedInitGet(0x400, nullptr), KvRb::kRtNorm);
  // (The field is current but no longer edited: Enter gives the empty answer.)
  EXPECT_EQ(Play(
                window, &m_doc, [](KvScriptedInput& s) { s.Move(50, 60).Key('7').Esc().Enter(); }, getPoint),
            5000);
  EXPECT_EQ(Kv::MessageCycleManager()->IsAllowEscExit(), 1);
  ASSERT_EQ(Kv::kcedInitGet(0x400, nullptr), KvRb::kRtNorm);
  EXPECT_EQ(Play(
                window, &m_doc, [](KvScriptedInput& s) { s.Move(50, 60).Key('7').Esc().Esc(); }, getPoint),
            KvRb::kRtCancel);
  EXPECT_EQ(g_next, g_steps.size() - 1);  // the second Escape's key-down cancelled
  Drain();
}

TEST_F(DynamicInputTest, TypedDistanceAndAngleGiveThePointOnTheCursorsSide) {
  KvRecordingCmdObserver commandLine(m_doc.GetCmdFace(), true);
  HWND window = m_doc.ViewArx()->GetSafeHwnd();
  ASSERT_NE(window, nullptr);
  Drain();
  const KcGePoint3d b = drawingAt(200, 150);
  const double base[3] = {b.x, b.y, 0};
  for (int cursorY : {60, 240}) {                                // above, then below the base point
    ASSERT_EQ(Kv::kcedInitGet(0x1000, nullptr), KvRb::kRtNorm);  // distance fields
    double point[3] = {};
    int dimensionUnits = -1;
    EXPECT_EQ(Play(
                  window, &m_doc,
                  [&](KvScriptedInput& s) {
                    s.Move(205, cursorY).Call([&] { dimensionUnits = DynamicInputUnits(); });
                    s.Key('1').Key('0').Key('0').Key(VK_TAB).Key('9').Key('0').Enter();
                  },
                  [&] { return Kv::kcedGetPoint(base, nullptr, point); }),
              KvRb::kRtNorm)
        << g_next << " of " << g_steps.size();
    EXPECT_NEAR(point[0], b.x, 1e-6);
    EXPECT_NEAR(point[1], cursorY < 150 ? b.y + 100 : b.y - 100, 1e-6) << cursorY;
    EXPECT_GE(dimensionUnits, 7);  // the dimension graphics were in the drag's picture
  }
}

TEST_F(DynamicInputTest, WindowsFollowTheCursorAndGoBackToTheirPools) {
  m_doc.GetCmdFace()->SetCmdTip(u"指定点:");
  auto* input = dynamic_cast<KvDynamicInputXYCoord*>(KvCreateDynamicInput(2, &m_doc, view(), nullptr, nullptr));
  ASSERT_NE(input, nullptr);
  KvDynamicWindow* tip = input->GetWindow(0);
  KvDynamicWindow* x = input->GetWindow(1);
  KvDynamicWindow* y = input->GetWindow(2);
  const KcGePoint3d cursor = drawingAt(50, 60);
  input->UpdatePoint(cursor);
  POINT at{50, 60};
  ClientToScreen(m_doc.ViewArx()->GetSafeHwnd(), &at);
  const RECT tipRect = KvDynamicWindows::ScreenRect(tip);
  const RECT xRect = KvDynamicWindows::ScreenRect(x);
  const RECT yRect = KvDynamicWindows::ScreenRect(y);
  EXPECT_EQ(tipRect.left, at.x + 16);
  EXPECT_EQ(tipRect.top, at.y + 20);
  EXPECT_EQ(xRect.left, tipRect.right + 3);
  EXPECT_EQ(yRect.left, xRect.right + 3);
  EXPECT_EQ(yRect.top, tipRect.top);
  EXPECT_GT(tipRect.right - tipRect.left, 2 * 5);
  for (KvDynamicWindow* window : {tip, x, y}) {
    EXPECT_TRUE(KvDynamicWindows::IsVisible(window));
  }
  EXPECT_EQ(KvDynamicWindows::GetText(tip), CString(u"指定点:"));
  EXPECT_EQ(KvDynamicWindows::GetText(x), KvDynamicInputRules::NumberText(cursor.x));
  EXPECT_EQ(KvDynamicWindows::GetText(y), KvDynamicInputRules::NumberText(cursor.y));
  EXPECT_TRUE(KvDynamicWindows::IsActive(x));
  EXPECT_FALSE(KvDynamicWindows::IsActive(y));

  // The kernel's switch reaches the registered input.
  KvDynamicInputManager* manager = m_doc.GetCmdFace()->GetDynamicInput();
  manager->RegInput(input);
  manager->UpDynInputShow(false);
  EXPECT_FALSE(input->IsShow());
  EXPECT_FALSE(KvDynamicWindows::IsVisible(x));
  manager->UnRegInput(input);

  // Deleted, the input gives its windows back; the next input takes them again.
  KvDynamicWindowManager* pools = m_doc.ViewArx()->getDynamicWindowManager();
  ASSERT_EQ(pools->GetFreeTipCount(), 0u);  // a new view's pools
  delete input;
  EXPECT_EQ(pools->GetFreeTipCount(), 1u);
  EXPECT_EQ(pools->GetFreeInputCount(), 2u);
  EXPECT_FALSE(KvDynamicWindows::IsVisible(tip));
  auto* again = dynamic_cast<KvDynamicTip*>(KvCreateDynamicInput(5, &m_doc, view(), nullptr, nullptr));
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(pools->GetFreeTipCount(), 0u);
  EXPECT_EQ(again->GetWindow(0), tip);
  delete again;

  // The distance and angle fields are centred on their labels; the tip sits at the cursor + (32, 20).
  const KcGePoint3d base = drawingAt(200, 150);
  auto* distance = dynamic_cast<KvDynamicInputDistance*>(KvCreateDynamicInput(4, &m_doc, view(), &base, nullptr));
  ASSERT_NE(distance, nullptr);
  const KcGePoint3d to = drawingAt(300, 100);
  distance->UpdatePoint(to);
  const double pixel = drawingAt(0, 0).distanceTo(drawingAt(1, 0));
  const KcGeVector3d o = KvDynamicInputRules::LabelOffset(base, to, 50 * pixel);
  const KcGePoint3d labels[] = {KcGePoint3d((base.x + to.x) / 2 + o.x, (base.y + to.y) / 2 + o.y, 0),
                                KvDynamicInputRules::AngleLabelPoint(base, to)};
  POINT cursorAt{300, 100};
  ClientToScreen(m_doc.ViewArx()->GetSafeHwnd(), &cursorAt);
  for (int i = 0; i < 2; ++i) {
    const KcGePoint2d v = view()->DpointToVpoint(KcGePoint2d(labels[i].x, labels[i].y));
    POINT expected{static_cast<LONG>(std::lround(v.x)), static_cast<LONG>(std::lround(v.y))};
    ClientToScreen(m_doc.ViewArx()->GetSafeHwnd(), &expected);
    expected.y = KvDynamicInputRules::KeepOffCursor(expected.y, cursorAt.y);
    const RECT r = KvDynamicWindows::ScreenRect(distance->GetWindow(1 + i));
    EXPECT_NEAR((r.left + r.right) / 2.0, expected.x, 1.0) << i;
    EXPECT_NEAR((r.top + r.bottom) / 2.0, expected.y, 1.0) << i;
  }
  EXPECT_EQ(KvDynamicWindows::GetText(distance->GetWindow(2)), KvDynamicInputRules::AngleText(base, to));
  const RECT tipAt = KvDynamicWindows::ScreenRect(distance->GetWindow(0));
  EXPECT_EQ(tipAt.left, cursorAt.x + 32);
  EXPECT_EQ(tipAt.top, cursorAt.y + 20);
  delete distance;

  // With DYNINPUT 0 nothing shows and keys stay with the command line.
  vars()->SetSysVar(u"DYNINPUT", std::int32_t{0}, true);
  IKvJigDynamicInput* hidden = KvCreateDynamicInput(2, &m_doc, view(), nullptr, nullptr);
  ASSERT_NE(hidden, nullptr);
  EXPECT_FALSE(hidden->IsShow());
  MSG key{m_doc.ViewArx()->GetSafeHwnd(), WM_KEYDOWN, '5', 1, 0, {}};
  EXPECT_FALSE(hidden->SendKeyboardMsgToInputWindow(key));
  hidden->UpdatePoint(cursor);
  EXPECT_FALSE(KvDynamicWindows::IsVisible(static_cast<KvDynamicInput*>(hidden)->GetWindow(0)));
  delete hidden;
}

#endif  // _WIN32
