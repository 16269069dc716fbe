// The document's view window: resizing keeps the drawing centred and writes the current viewport
// record; deferred commands and threaded tasks run once from their timers, tasks only by their
// token; the tooltip shows the text given for the entity under the resting cursor. On Windows the
// view is a real window and the timers are the window's, driven by the message loop; natively the
// view is headless and its pending timers are fired directly.
#include "drawing/database/KcDbAbstractViewTableRecord.h"
#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbDatabaseImp.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/database/KvDabebaseSystemVariable.h"
#include "drawing/document/CPPToolTip.h"
#include "drawing/document/KvBulidSpaceDataOpt.h"
#include "drawing/document/KvDocArx.h"
#include "drawing/document/KvViewArx.h"
#include "drawing/editor/CCmdRun.h"
#include "drawing/editor/KcEdCommandStack.h"
#include "drawing/editor/KvCommandContext.h"
#include "drawing/editor/KvThreadTaskTable.h"
#include "drawing/entities/KcDbCircle.h"
#include "drawing/entities/KcDbLine.h"
#include "drawing/runtime/KvResultList.h"
#include "drawing/runtime/Resbuf.h"
#include "drawing/startup/KvInitArx.h"

#include "kernel/core/KvDisplay.h"
#include "kernel/core/KvKernelKv.h"
#include "kernel/core/KvSystemEventManager.h"
#include "kernel/core/KvViewData.h"

#include "../EntityTestKit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#if defined(_WIN32)
#  include <windows.h>
#endif

namespace {

std::vector<std::string> g_ran;

void recordCommand() {
  std::string text = "ran";
  for (const resbuf* rb = Kv::kcedGetArgs(); rb; rb = rb->rbnext) {
    if (rb->restype == 5005 && rb->resval.rstring) {
      text += " ";
      for (const XCHAR* c = rb->resval.rstring; *c; ++c) {
        text.push_back(static_cast<char>(*c));
      }
    }
  }
  g_ran.push_back(text);
}

std::vector<int> g_phases;
int g_taskData = 0;

unsigned long recordTask(void* argument, int phase) {
  g_phases.push_back(phase);
  if (argument != &g_taskData) {
    g_phases.push_back(-99);
  }
  return 0;
}

class ViewArxTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    Kv::InitArx(nullptr);
    Kv::kcedRegCmds()->addCommand(u"VIEWARXTEST", u"TESTRECORD", u"TESTRECORD", 0, &recordCommand);
  }
  static void TearDownTestSuite() { Kv::kcedRegCmds()->removeGroup(u"VIEWARXTEST"); }

  void SetUp() override {
    g_ran.clear();
    g_phases.clear();
    kvtest::appendEntity(m_doc.DataBase()->modelSpace(), new KcDbLine(KcGePoint3d(0, 0, 0), KcGePoint3d(100, 0, 0)));
    kvtest::appendEntity(m_doc.DataBase()->modelSpace(),
                         new KcDbCircle(KcGePoint3d(50, 30, 0), KcGeVector3d(0, 0, 1), 10.0));
    ASSERT_NE(m_doc.ViewArx(), nullptr);
    ASSERT_EQ(m_doc.CreateView(RECT{0, 0, 400, 300}, nullptr, 0), 1);
#if !defined(_WIN32)
    ASSERT_EQ(view()->OnCreate(), 0);  // the headless view's creation step
#endif
    ASSERT_NE(m_doc.DisplayHandle(), nullptr);
    ASSERT_TRUE(KvBulidSpaceDataOpt::Do(m_doc.DisplayHandle(), m_doc.GetCurLayoutBlockTableRecordId(), nullptr, true,
                                        false, -1.0, false));
  }

  KvViewArx* view() { return m_doc.ViewArx(); }
  KvViewData* data() { return KvDisplay::GetViewData(m_doc.DisplayHandle()); }

  //! Lets the timer `id` fire: the message loop on Windows, the pending entry natively.
  void runTimer(std::uintptr_t id) {
#if defined(_WIN32)
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(view()->TimerInterval(id) + 400);
    while (view()->IsTimerPending(id) && std::chrono::steady_clock::now() < until) {
      MSG msg;
      while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
      }
      ::Sleep(5);
    }
#else
    view()->FireTimer(id);
#endif
  }

  void resize(int cx, int cy) {
#if defined(_WIN32)
    // A pop-up's client area is its window area: WM_SIZE comes with exactly this size.
    ::SetWindowPos(view()->GetSafeHwnd(), nullptr, 0, 0, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE);
#else
    view()->OnSizeImp(0, cx, cy);
#endif
  }

  KvDocArx m_doc;
};

std::string narrow(const CString& text) {
  std::string out;
  for (int i = 0; i < text.GetLength(); ++i) {
    out.push_back(static_cast<char>(text[i]));
  }
  return out;
}

}  // namespace

TEST_F(ViewArxTest, ResizingKeepsTheCentreAndWritesTheViewportRecord) {
  struct Step {
    int cx, cy;
  } steps[] = {{300, 200}, {301, 417}, {0, 50}, {640, 480}};
  for (const Step& s : steps) {
    const int oldW = data()->GetVxlong();
    const int oldH = data()->GetVylong();
    const double upp = data()->GetUnitsPerPixel();
    const double cx0 = data()->VxToDx(oldW * 0.5, oldH * 0.5);
    const double cy0 = data()->VyToDy(oldW * 0.5, oldH * 0.5);
    resize(s.cx, s.cy);
    const int w = s.cx == 0 ? 1 : s.cx;
    const int h = s.cy == 0 ? 1 : s.cy;
    ASSERT_EQ(data()->GetVxlong(), w) << s.cx;
    ASSERT_EQ(data()->GetVylong(), h) << s.cy;
    // The drawing point in the middle stays there (to the drawing units of the view).
    EXPECT_NEAR(data()->VxToDx(w * 0.5, h * 0.5), cx0, 1e-9 * upp * 1e3) << s.cx;
    EXPECT_NEAR(data()->VyToDy(w * 0.5, h * 0.5), cy0, 1e-9 * upp * 1e3) << s.cy;
    // The current viewport record shows that window.
    const KcDbObjectId vp = m_doc.DataBase()->GetImp()->SysVar()->GetCurViewportId();
    KcDbObjectPointer<KcDbAbstractViewTableRecord> record(vp, KcDb::kForRead);
    ASSERT_EQ(record.openStatus(), Kcad::eOk);
    EXPECT_NEAR(record->width(), w * data()->GetUnitsPerPixel(), 1e-9);
    EXPECT_NEAR(record->height(), h * data()->GetUnitsPerPixel(), 1e-9);
    EXPECT_NEAR(record->centerPoint().x, cx0, 1e-6);
    EXPECT_NEAR(record->centerPoint().y, cy0, 1e-6);
  }
}

TEST_F(ViewArxTest, ATimedCommandAskedTwiceRunsOnceWithTheNewerRequest) {
  view()->DoTimeCommand(u"TESTRECORD", Kv::kcutBuildList(5005, u"first", 5000));
  view()->DoTimeCommand(u"TESTRECORD", Kv::kcutBuildList(5005, u"second", 5000));
  EXPECT_TRUE(view()->IsTimerPending(KvViewArx::kTimeCommandTimer));
  EXPECT_EQ(view()->TimerInterval(KvViewArx::kTimeCommandTimer), 100u);
  runTimer(KvViewArx::kTimeCommandTimer);
  EXPECT_FALSE(view()->IsTimerPending(KvViewArx::kTimeCommandTimer));
  EXPECT_EQ(g_ran, std::vector<std::string>{"ran second"});
  EXPECT_TRUE(view()->GetTimeCommand().IsEmpty());
  // A command sent with an argument list is not recorded as the previous command.
  EXPECT_TRUE(m_doc.CmdRun()->GetPrvCmd().IsEmpty());
}

TEST_F(ViewArxTest, ThreadedTasksRunByTokenOnly) {
  // From the 50 ms timer: the three phases in order, with the argument kept in the table.
  view()->ExecuteThreadedTask(&recordTask, u"job", &g_taskData, false);
  EXPECT_TRUE(view()->IsTimerPending(KvViewArx::kThreadTaskTimer));
  EXPECT_EQ(KvThreadTaskTable::Count(), 1u);
  runTimer(KvViewArx::kThreadTaskTimer);
  EXPECT_EQ(g_phases, (std::vector<int>{1, 0, 2}));
  EXPECT_EQ(KvThreadTaskTable::Count(), 0u);

  // Sent now: the command comes from the command timer.
  g_phases.clear();
  view()->ExecuteThreadedTask(&recordTask, u"job", &g_taskData, true);
  EXPECT_TRUE(g_phases.empty());
  EXPECT_TRUE(view()->IsTimerPending(KvViewArx::kTimeCommandTimer));
  runTimer(KvViewArx::kTimeCommandTimer);
  EXPECT_EQ(g_phases, (std::vector<int>{1, 0, 2}));

  // The task timer without a task does nothing, not even the default processing.
  EXPECT_FALSE(view()->OnTimerImp(KvViewArx::kThreadTaskTimer));

  // A chain from outside cannot make the command call anything: a raw function address, a token the
  // table does not hold, a token with a high word, and a chain without the item are all refused.
  g_phases.clear();
  const std::int32_t held = KvThreadTaskTable::Add(&recordTask, &g_taskData, u"held");
  const auto address = static_cast<std::int64_t>(reinterpret_cast<std::intptr_t>(&recordTask));
  const std::int64_t forged[] = {address, held + 1000, (std::int64_t{1} << 32) | held};
  for (std::int64_t value : forged) {
    m_doc.CmdRun()->RunCmd(KvThreadTaskTable::kCommandName, false,
                           Kv::kcutBuildList(-8000, value, -8000, address, 5005, u"x", 5000), false);
  }
  m_doc.CmdRun()->RunCmd(KvThreadTaskTable::kCommandName, false, Kv::kcutBuildList(5005, u"x", 5000), false);
  m_doc.CmdRun()->RunCmd(KvThreadTaskTable::kCommandName, false, nullptr, false);
  EXPECT_TRUE(g_phases.empty());
  EXPECT_EQ(KvThreadTaskTable::Count(), 1u);
  // The held token runs once; spent, it is refused the second time.
  for (int i = 0; i < 2; ++i) {
    m_doc.CmdRun()->RunCmd(KvThreadTaskTable::kCommandName, false, KvThreadTaskTable::BuildArguments(held, u"held"),
                           false);
  }
  EXPECT_EQ(g_phases, (std::vector<int>{1, 0, 2}));
  EXPECT_EQ(KvThreadTaskTable::Count(), 0u);

  // A view that goes with requests still waiting leaves its task out of the table and never runs
  // it (its waiting command's chain is released with it).
  {
    KvDocArx other;
    other.ViewArx()->ExecuteThreadedTask(&recordTask, u"never", &g_taskData, false);
    other.ViewArx()->DoTimeCommand(u"TESTRECORD", Kv::kcutBuildList(5005, u"never", 5000));
    EXPECT_EQ(KvThreadTaskTable::Count(), 1u);
  }
  EXPECT_EQ(KvThreadTaskTable::Count(), 0u);
  EXPECT_EQ(g_phases, (std::vector<int>{1, 0, 2}));
}

TEST_F(ViewArxTest, TheTooltipShowsTheTextOfTheEntityUnderTheRestingCursor) {
  KvViewArx::SetToolTipTextProvider([](KvDocArx*, const std::vector<KcDbObjectId>& ids, const KcGePoint3d&) {
    CString text;
    for (const KcDbObjectId& id : ids) {
      KcDbObjectPointer<KcDbEntity> entity(id, KcDb::kForRead);
      if (entity.openStatus() == Kcad::eOk) {
        text += KcDbLine::cast(entity.object()) ? u"<b>Line</b>" : u"<b>Circle</b>";
      }
    }
    return text;
  });
  CPPToolTip* tip = view()->GetToolTip();
  ASSERT_TRUE(tip->IsCreated());
  // The drawing fills the view: 0.3 drawing units per pixel.
  ASSERT_TRUE(data()->ZoomW(-10, -10, 110, 80));
  ASSERT_NEAR(data()->GetUnitsPerPixel(), 0.3, 1e-9);

  // Resting on the circle (its right-most point): after the tooltip time the circle's text shows.
  view()->DynToolTipStartTime(KcGePoint3d(60, 30, 0));
  EXPECT_TRUE(view()->IsTimerPending(KvViewArx::kToolTipTimer));
  EXPECT_EQ(view()->TimerInterval(KvViewArx::kToolTipTimer), view()->GetToolTipTime());
  EXPECT_FALSE(view()->IsTimerPending(KvViewArx::kHighlightTimer));  // dynamic highlight is off
  view()->SetToolTipTime(20);
  view()->DynToolTipStartTime(KcGePoint3d(60, 30, 0));
  runTimer(KvViewArx::kToolTipTimer);
  EXPECT_TRUE(tip->IsTipVisible());
  EXPECT_EQ(narrow(tip->CurrentText()), "<b>Circle</b>");
#if defined(_WIN32)
  EXPECT_TRUE(::IsWindowVisible(tip->GetSafeHwnd()));
#endif
  // A click in the view hides it.
  MSG click{};
  click.message = 0x0201;
  view()->PreTranslateMessage(&click);
  EXPECT_FALSE(tip->IsTipVisible());

  // On the line; then on empty paper, where nothing is shown.
  view()->DynToolTipStartTime(KcGePoint3d(25, 0, 0));
  runTimer(KvViewArx::kToolTipTimer);
  EXPECT_EQ(narrow(tip->CurrentText()), "<b>Line</b>");
  tip->Hide();
  view()->DynToolTipStartTime(KcGePoint3d(25, 20, 0));
  runTimer(KvViewArx::kToolTipTimer);
  EXPECT_FALSE(tip->IsTipVisible());
  // An empty text shows nothing.
  view()->ShowDynToolTip(CString(), nullptr);
  EXPECT_FALSE(tip->IsTipVisible());
  KvViewArx::SetToolTipTextProvider(nullptr);

  // A free tip follows the mouse: a move to where it was shown keeps it, a move elsewhere hides it.
  const CPoint at(120, 80);
  view()->ShowDynToolTip(u"tip", &at);
  ASSERT_TRUE(tip->IsTipVisible());
  EXPECT_EQ(tip->ShownTip(), -2);
  MSG move{};
  move.message = 0x0200;
  move.lParam = (80 << 16) | 120;
  view()->PreTranslateMessage(&move);
  EXPECT_TRUE(tip->IsTipVisible());
  move.lParam = (80 << 16) | 121;
  view()->PreTranslateMessage(&move);
  EXPECT_FALSE(tip->IsTipVisible());
  EXPECT_EQ(tip->ShownTip(), -1);

  // A tip asked for shows after 500 ms at its point; a second request before then wins.
  const CPoint p1(50, 60);
  const CPoint p2(70, 90);
  view()->CallShowTip(u"older", &p1);
  view()->CallShowTip(u"newer", &p2);
  EXPECT_FALSE(tip->IsTipVisible());
  EXPECT_EQ(view()->TimerInterval(KvViewArx::kShowTipTimer), 500u);
  runTimer(KvViewArx::kShowTipTimer);
  EXPECT_TRUE(tip->IsTipVisible());
  EXPECT_EQ(narrow(tip->CurrentText()), "newer");
  tip->Hide();

  // The trace timer runs only while a drag cycle is set.
  view()->StartiDynamicTraceTime();
  EXPECT_FALSE(view()->IsTimerPending(KvViewArx::kTraceTimer));
  view()->BeginDrag(reinterpret_cast<KcEdImpJigCyc*>(&g_taskData));
  view()->StartiDynamicTraceTime();
  EXPECT_EQ(view()->TimerInterval(KvViewArx::kTraceTimer), 350u);
  view()->EndDrag();
  view()->StartiDynamicTraceTime();
  EXPECT_FALSE(view()->IsTimerPending(KvViewArx::kTraceTimer));

  // The database being set up again drops a waiting tooltip step.
  view()->DynToolTipStartTime(KcGePoint3d(60, 30, 0));
  ASSERT_TRUE(view()->IsTimerPending(KvViewArx::kToolTipTimer));
  Kv::SystemEventManager()->FireDatabaseReInit(&m_doc);
  EXPECT_FALSE(view()->IsTimerPending(KvViewArx::kToolTipTimer));
}

TEST(ToolTipMarkupTest, TagsBecomeLinesStylesAndColours) {
  CPPToolTip tip;
  std::vector<COLORREF> table;
  for (int i = 0; i < CPPToolTip::kColourCount; ++i) {
    table.push_back(tip.Colour(i));
  }
  auto texts = [&](const char16_t* markup) {
    std::string out;
    for (const PPToolTipToken& t : CPPToolTip::Parse(markup, table.data())) {
      out += t.kind == PPToolTipToken::kText    ? "[" + narrow(t.text) + "]"
             : t.kind == PPToolTipToken::kBreak ? "|"
             : t.kind == PPToolTipToken::kTab   ? "\\t"
                                                : "-";
    }
    return out;
  };
  EXPECT_EQ(texts(u"one<br>two"), "[one]|[two]");
  EXPECT_EQ(texts(u"one\ntwo"), "[one]|[two]");
  EXPECT_EQ(texts(u"one\r\n<BR=2>two"), "[one]||[two]");
  EXPECT_EQ(texts(u"a<<b<"), "[a<b<]");
  EXPECT_EQ(texts(u"x<t>y\tz<unknown a=1>w"), "[x]\\t[y]\\t[z][w]");

  auto first = [&](const char16_t* markup) {
    for (const PPToolTipToken& t : CPPToolTip::Parse(markup, table.data())) {
      if (t.kind == PPToolTipToken::kText) {
        return t;
      }
    }
    return PPToolTipToken{};
  };
  EXPECT_EQ(first(u"<cti=11>red").textColour, 0x0000FFu);
  EXPECT_EQ(first(u"<cti=11><cti=30>still").textColour, 0x0000FFu);  // above 25: unchanged
  EXPECT_EQ(first(u"<ct=0xFF0000>blue").textColour, 0xFF0000u);
  EXPECT_EQ(first(u"<ct=0xFF0000></ct>back").textColour, tip.Colour(CPPToolTip::kTextColour));
  const std::vector<PPToolTipToken> bold = CPPToolTip::Parse(u"<b>bold</b>plain<cb=255>on", table.data());
  ASSERT_EQ(bold.size(), 3u);
  EXPECT_TRUE(bold[0].bold);
  EXPECT_FALSE(bold[1].bold);
  EXPECT_TRUE(bold[2].opaque);
  EXPECT_EQ(bold[2].backColour, 255u);
  const std::vector<PPToolTipToken> rules = CPPToolTip::Parse(u"<hr=50%><br><hr>", table.data());
  ASSERT_EQ(rules.size(), 3u);
  EXPECT_TRUE(rules[0].rulePercent);
  EXPECT_EQ(rules[0].ruleWidth, 50);
  EXPECT_FALSE(rules[2].rulePercent);
  EXPECT_EQ(rules[2].ruleWidth, 100);
}

TEST(ToolTipMarkupTest, PlacementFlipsSidesThatDoNotFit) {
  RECT r{};
  // Direction 1 (above, to the right) fits in the middle of the screen.
  EXPECT_EQ(CPPToolTip::Place(100, 40, 500, 500, 1, 16, 1000, 800, r), 1);
  EXPECT_EQ(r.left, 484);
  EXPECT_EQ(r.right, 584);
  EXPECT_EQ(r.top, 460);
  EXPECT_EQ(r.bottom, 500);
  // Near the right edge it turns to the left (0); near the top it goes below (3).
  EXPECT_EQ(CPPToolTip::Place(100, 40, 950, 500, 1, 16, 1000, 800, r), 0);
  EXPECT_EQ(r.right, 966);
  EXPECT_EQ(r.left, 866);
  EXPECT_EQ(CPPToolTip::Place(100, 40, 500, 10, 1, 16, 1000, 800, r), 3);
  EXPECT_EQ(r.top, 10);
  EXPECT_EQ(r.bottom, 50);
  // Fitting neither way keeps the rectangle at the screen's corner.
  EXPECT_EQ(CPPToolTip::Place(2000, 40, 500, 500, 1, 16, 1000, 800, r), 1);
  EXPECT_EQ(r.left, 0);
  EXPECT_EQ(r.right, 2000);
}

TEST(ToolTipMarkupTest, CountsAndWidthsFromTheTextAreKeptInBounds) {
  CPPToolTip tip;
  std::vector<COLORREF> table;
  for (int i = 0; i < CPPToolTip::kColourCount; ++i) {
    table.push_back(tip.Colour(i));
  }
  const std::vector<PPToolTipToken> t =
      CPPToolTip::Parse(u"<br=4294967295><t=0x7FFFFFFF><hr=99999999999><br=0>", table.data());
  ASSERT_EQ(t.size(), 4u);
  EXPECT_EQ(t[0].count, 100);
  EXPECT_EQ(t[1].count, 100);
  EXPECT_EQ(t[2].ruleWidth, 4096);
  EXPECT_EQ(t[3].count, 1);
}

#if defined(_WIN32)

namespace {

//! The window's client pixels as the screen shows them (read back through a memory DC).
std::vector<COLORREF> grab(HWND wnd, int& w, int& h) {
  RECT client{};
  ::GetClientRect(wnd, &client);
  w = client.right;
  h = client.bottom;
  std::vector<COLORREF> out;
  if (w <= 0 || h <= 0) {
    return out;
  }
  HDC dc = ::GetDC(wnd);
  HDC mem = ::CreateCompatibleDC(dc);
  HBITMAP bitmap = ::CreateCompatibleBitmap(dc, w, h);
  HGDIOBJ old = ::SelectObject(mem, bitmap);
  ::BitBlt(mem, 0, 0, w, h, dc, 0, 0, SRCCOPY);
  out.reserve(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      out.push_back(::GetPixel(mem, x, y));
    }
  }
  ::SelectObject(mem, old);
  ::DeleteObject(bitmap);
  ::DeleteDC(mem);
  ::ReleaseDC(wnd, dc);
  return out;
}

void pump(int ms) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  do {
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      ::TranslateMessage(&msg);
      ::DispatchMessageW(&msg);
    }
    ::Sleep(5);
  } while (std::chrono::steady_clock::now() < until);
}

}  // namespace

// The tip window paints its balloon (the tooltip background) with the text in the tooltip text
// colour, and goes by itself after the autopop time.
TEST_F(ViewArxTest, TheTipWindowPaintsItsTextAndGoesAfterItsTime) {
  CPPToolTip* tip = view()->GetToolTip();
  view()->SetToolTipDelayTime(300);
  const CPoint at(200, 150);
  view()->ShowDynToolTip(u"<b>WWWW</b><br>MMMM", &at);
  ASSERT_TRUE(tip->IsTipVisible());
  HWND wnd = tip->GetSafeHwnd();
  ASSERT_TRUE(::IsWindowVisible(wnd));
  ::UpdateWindow(wnd);
  pump(50);
  int w = 0;
  int h = 0;
  const std::vector<COLORREF> pixels = grab(wnd, w, h);
  const RECT placed = tip->LastPlacement();
  EXPECT_EQ(w, placed.right - placed.left + 2);
  int back = 0;
  int text = 0;
  for (COLORREF c : pixels) {
    back += c == tip->Colour(CPPToolTip::kBackColour) ? 1 : 0;
    text += c == tip->Colour(CPPToolTip::kTextColour) ? 1 : 0;
  }
  EXPECT_GT(back, w * h / 3);  // the balloon's body
  EXPECT_GT(text, 20);         // the frame and the glyphs
  pump(500);
  EXPECT_FALSE(tip->IsTipVisible());
  EXPECT_FALSE(::IsWindowVisible(wnd));
}

// The view window paints its display: the circle's pixels lie on the circle worked out from the view.
TEST_F(ViewArxTest, TheViewWindowPaintsTheDrawingWhereItIs) {
  ASSERT_TRUE(data()->ZoomW(-10, -10, 110, 80));
  KvDisplay::InvalidateAllBufer(m_doc.DisplayHandle());
  ::InvalidateRect(view()->GetSafeHwnd(), nullptr, FALSE);
  ::UpdateWindow(view()->GetSafeHwnd());
  pump(50);
  int w = 0;
  int h = 0;
  const std::vector<COLORREF> pixels = grab(view()->GetSafeHwnd(), w, h);
  ASSERT_EQ(w, 400);
  ASSERT_EQ(h, 300);
  const COLORREF background = pixels[0];
  int onShapes = 0;
  int stray = 0;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      if (pixels[static_cast<std::size_t>(y * w + x)] == background) {
        continue;
      }
      const double dx = data()->VxToDx(x + 0.5, y + 0.5);
      const double dy = data()->VyToDy(x + 0.5, y + 0.5);
      const double upp = data()->GetUnitsPerPixel();
      const double toCircle = std::fabs(std::hypot(dx - 50, dy - 30) - 10);
      const double toLine = dx < 0 ? std::hypot(dx, dy) : dx > 100 ? std::hypot(dx - 100, dy) : std::fabs(dy);
      (std::min(toCircle, toLine) <= 1.5 * upp ? onShapes : stray) += 1;
    }
  }
  EXPECT_GT(onShapes, 300);  // the line is 333 pixels long and the circle's rim about 200
  EXPECT_EQ(stray, 0);
}

#endif
