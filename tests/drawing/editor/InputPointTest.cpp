// The input-point manager and the dynamic highlight: monitors asked in registration order (tooltips in
// reverse), the special answers of right and left button, the dynamic tooltip from the resting
// cursor through the view's timer to the monitors, the hyperlink cursor and its click, and the
// highlight of the entity under the resting cursor with its clearing.
#include "drawing/database/KcDbDatabase.h"
#include "drawing/document/CPPToolTip.h"
#include "drawing/document/KcApDocument.h"
#include "drawing/document/KvDocArx.h"
#include "drawing/document/KvViewArx.h"
#include "drawing/document/KvViewHelpers.h"
#include "drawing/editor/KcEdHyperlinksCursor.h"
#include "drawing/editor/KcEdInputPointManagerImp.h"
#include "drawing/editor/KcEdInputPointMonitor.h"
#include "drawing/editor/KvDynamicHighlight.h"
#include "drawing/entities/KcDbBlockReference.h"
#include "drawing/entities/KcDbCircle.h"
#include "drawing/entities/KcDbLine.h"
#include "drawing/runtime/KvArxSwitches.h"
#include "drawing/startup/KvInitArx.h"

#include "kernel/core/KvCursorDraw.h"
#include "kernel/core/KvDisplay.h"
#include "kernel/core/KvKernelKv.h"
#include "kernel/core/KvViewData.h"

#include "../EntityTestKit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#if defined(_WIN32)
#  include <windows.h>
#endif

namespace {

using P2 = KcGePoint2d;

//! A monitor that notes every call as "<name>:<slot>" and answers `answer` (tooltips: `text`).
class RecordingMonitor : public KcEdInputPointMonitor {
 public:
  // The log is borrowed and may be shared by several monitors, which makes the order among them
  // visible. An answer other than 0 claims an event.
  RecordingMonitor(std::string name, std::vector<std::string>* log, int answer = 0)
      : m_name(std::move(name)), m_log(log), m_answer(answer) {}
  // Answers with tipStatus, so m_answer plays no part for tooltips. The list seen is cleared first
  // and therefore holds the ids of the latest request only.
  Kcad::ErrorStatus MonitorInputPointToolTip(const KcArray<KcDbObjectId>& ids, const KcGePoint3d&,
                                             CString& text) override {
    Note("tip");
    seen.clear();
    for (int i = 0; i < ids.length(); ++i) {
      seen.push_back(ids[i]);
    }
    text = tip;
    return tipStatus;
  }
  int MouseMoveEvent(const KcGePoint3d&) override { return Note("move"); }
  int RButtonDownEvent(const KcGePoint3d&) override { return Note("rdown"); }
  int LButtonDownEvent(const KcGePoint3d&) override { return Note("ldown"); }
  int LButtonDblclkEvent(const KcGePoint3d&) override { return Note("ldbl"); }
  int LButtonUpEvent(const KcGePoint3d&) override { return Note("lup"); }
  int RButtonUpEvent(const KcGePoint3d&) override { return Note("rup"); }
  int MButtonDownEvent(const KcGePoint3d&) override { return Note("mdown"); }
  int MButtonUpEvent(const KcGePoint3d&) override { return Note("mup"); }
  int MButtonDblClkEvent(const KcGePoint3d&) override { return Note("mdbl"); }
  // The delta becomes part of the slot name, so a turn of -120 is noted as wheel-120 and a wrong
  // value fails the log comparison.
  int MouseWheel(const KcGePoint3d&, short delta) override { return Note("wheel" + std::to_string(delta)); }
  int KeyDown(int key) override { return Note("kdown" + std::to_string(key)); }
  int KeyUp(int key) override { return Note("kup" + std::to_string(key)); }
  int HyperlinkClickEvent(KcDbObjectId id, KcGePoint3d) override {
    clicked = id;
    return Note("link");
  }

  CString tip;
  Kcad::ErrorStatus tipStatus = Kcad::eOk;
  std::vector<KcDbObjectId> seen;
  KcDbObjectId clicked;

 private:
  // Every slot ends here: the call is logged and the monitor's fixed answer returned.
  int Note(const std::string& slot) {
    m_log->push_back(m_name + ":" + slot);
    return m_answer;
  }
  std::string m_name;
  std::vector<std::string>* m_log;
  int m_answer;
};

TEST(InputPointManagerTest, MonitorsAreAddedOnceAndAskedInOrderUntilOneTakesTheEvent) {
  std::vector<std::string> log;
  // A passes events on with 0, B claims them with 7, and C is reached only once B is gone.
  RecordingMonitor a("A", &log, 0), b("B", &log, 7), c("C", &log, 9);
  // No document is given, so this test covers the order of asking without a view.
  KcEdInputPointManagerImp manager(nullptr);
  EXPECT_EQ(manager.addPointMonitor(&a), Kcad::eOk);
  EXPECT_EQ(manager.addPointMonitor(&b), Kcad::eOk);
  // The second registration of A is refused and leaves its place in the order alone; three
  // monitors remain.
  EXPECT_EQ(manager.addPointMonitor(&a), Kcad::eDuplicateKey);
  EXPECT_EQ(manager.addPointMonitor(&c), Kcad::eOk);
  EXPECT_EQ(manager.Monitors().size(), 3u);
  const KcGePoint3d p(1, 2, 0);
  struct Case {
    const char* slot;
    std::function<int()> fire;
  };
  // Pairs each event with the slot name that the monitors log for it. The right button down is
  // left out because it has rules of its own.
  const std::vector<Case> cases = {
      {"move", [&] { return manager.FireMouseMove(p); }},
      {"ldown", [&] { return manager.FireLButtonDown(p); }},
      {"ldbl", [&] { return manager.FireLButtonDblclk(p); }},
      {"lup", [&] { return manager.FireLButtonUp(p); }},
      {"rup", [&] { return manager.FireRButtonUp(p); }},
      {"mdown", [&] { return manager.FireMButtonDown(p); }},
      {"mup", [&] { return manager.FireMButtonUp(p); }},
      {"mdbl", [&] { return manager.FireMButtonDblClk(p); }},
      {"wheel-120", [&] { return manager.FireMouseWheel(p, -120); }},
      {"kdown65", [&] { return manager.FireKeyDown(65); }},
      {"kup65", [&] { return manager.FireKeyUp(65); }},
  };
  for (const Case& event : cases) {
    SCOPED_TRACE(event.slot);
    log.clear();
    EXPECT_EQ(event.fire(), 7);
    // C is absent because B's 7 ended the round, and that 7 is also what the manager returns.
    EXPECT_EQ(log, (std::vector<std::string>{std::string("A:") + event.slot, std::string("B:") + event.slot}));
  }
  // Without a kernel document a right button is answered at once.
  log.clear();
  EXPECT_EQ(manager.FireRButtonDown(p), 1);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(manager.removePointMonitor(&b), Kcad::eOk);
  // Removing a monitor that is no longer registered is not an error.
  EXPECT_EQ(manager.removePointMonitor(&b), Kcad::eOk);
  log.clear();
  // With B gone the event passes A and reaches C, whose 9 is returned.
  EXPECT_EQ(manager.FireMouseMove(p), 9);
  EXPECT_EQ(log, (std::vector<std::string>{"A:move", "C:move"}));
  manager.removePointMonitor(&a);
  manager.removePointMonitor(&c);
  // With no monitors left, nobody claims the event and the answer is 0.
  EXPECT_EQ(manager.FireMouseMove(p), 0);
}

// A document whose view shows the drawing window (0, 0)-(100, 100) in 400 x 300 pixels.
class InputPointViewTest : public ::testing::Test {
 protected:
  // Runs once for the whole suite, before the first fixture and its document are built.
  static void SetUpTestSuite() { Kv::InitArx(nullptr); }

  void SetUp() override {
    ASSERT_EQ(m_doc.CreateView(RECT{0, 0, 400, 300}, nullptr, 0), 1);
#if !defined(_WIN32)
    // Outside Windows the test calls OnCreate itself.
    ASSERT_EQ(m_doc.ViewArx()->OnCreate(), 0);
#endif
    Kv::SetActiveDoc(&m_doc);
    // Fixes the visible drawing window, on which the conversions between pixels and drawing points
    // rest.
    ASSERT_TRUE(Kv::ZoomW(0, 0, 100, 100, m_doc.KcApDoc()));
    m_manager = dynamic_cast<KcApDocumentImp*>(m_doc.KcApDoc())->inputPointManagerImp();
    ASSERT_NE(m_manager, nullptr);
    // The public accessor must lead to the same manager as the implementation class.
    EXPECT_EQ(m_doc.KcApDoc()->inputPointManager(), m_manager);
  }
  void TearDown() override {
    // These switches and the active document outlive a single test. Resetting them here also
    // covers a test that stopped at a failed ASSERT.
    Kv::initDynamicHighlight(false);
    Kv::SetDynToolTip(true);
    Kv::SetActiveDoc(nullptr);
  }

  KvViewData* view() { return KvDisplay::GetViewData(m_doc.DisplayHandle()); }
  KvViewArx* viewArx() { return m_doc.ViewArx(); }
  // Regenerates after appending, so the display is rebuilt before a test rests the cursor on the
  // new entity.
  KcDbObjectId add(KcDbEntity* entity) {
    const KcDbObjectId id = kvtest::appendEntity(m_doc.DataBase()->modelSpace(), entity);
    Kv::Regen(m_doc.KcApDoc());
    return id;
  }
  //! The client pixel nearest the drawing point `at`.
  CPoint pixelOf(const P2& at) {
    // Rounding to whole pixels means that converting back with drawingOf may give a slightly
    // different point. Tests therefore compare with drawingOf of the pixel and not with the
    // original coordinates.
    const P2 v = view()->DpointToVpoint(at);
    return CPoint(static_cast<int>(std::lround(v.x)), static_cast<int>(std::lround(v.y)));
  }
  //! Puts the cursor on the client pixel `pixel` of the view.
  void placeCursor(const CPoint& pixel) {
#if defined(_WIN32)
    // SetCursorPos of Windows expects screen coordinates, so the client pixel is converted first.
    POINT p{pixel.x, pixel.y};
    ::ClientToScreen(viewArx()->GetSafeHwnd(), &p);
    ::SetCursorPos(p.x, p.y);
#else
    // The cursor manager takes the client pixel as it is.
    KvDisplay::GetCursorDrawManager(m_doc.DisplayHandle())->SetCursorPos(pixel.x, pixel.y);
#endif
  }
  //! A mouse move that no monitor took, at `pixel`, and the cursor resting there.
  void restAt(const CPoint& pixel) {
    // The cursor has to be in place before the move is reported, because the timer later compares
    // its position with the point noted at the move.
    placeCursor(pixel);
    m_manager->ReSetDynToolTip();
    m_manager->OnViewMouseMoveEvent(0, P2(pixel.x, pixel.y));
  }
  P2 drawingOf(const CPoint& pixel) { return view()->VpointToDpoint(P2(pixel.x, pixel.y)); }

  KvDocArx m_doc;
  // Belongs to the document; the fixture only borrows it.
  KcEdInputPointManagerImp* m_manager = nullptr;
};

}  // namespace

TEST_F(InputPointViewTest, RightButtonStopsAfterAnyMonitorWhileTheDocumentClosesInAHurry) {
  std::vector<std::string> log;
  RecordingMonitor a("A", &log, 0), b("B", &log, 0);
  m_manager->addPointMonitor(&a);
  m_manager->addPointMonitor(&b);
  // Both monitors answer 0, so without the hurry both are asked and the event stays unclaimed.
  EXPECT_EQ(m_manager->FireRButtonDown(KcGePoint3d()), 0);
  EXPECT_EQ(log, (std::vector<std::string>{"A:rdown", "B:rdown"}));
  log.clear();
  m_doc.SetFastExit(true);
  // A answers 0 as before, yet the round ends after it with 1, and B is not asked.
  EXPECT_EQ(m_manager->FireRButtonDown(KcGePoint3d()), 1);
  EXPECT_EQ(log, (std::vector<std::string>{"A:rdown"}));
  m_doc.SetFastExit(false);
  // The monitors are locals while the manager lives on in the fixture's document, so they must be
  // removed before they go out of scope.
  m_manager->removePointMonitor(&a);
  m_manager->removePointMonitor(&b);
}

TEST_F(InputPointViewTest, TheRestingCursorAsksTheMonitorsLastFirstForATooltip) {
  const KcDbObjectId line = add(new KcDbLine(KcGePoint3d(10, 50, 0), KcGePoint3d(90, 50, 0)));
  std::vector<std::string> log;
  RecordingMonitor a("A", &log), b("B", &log);
  // Only A has a text; B, registered last and asked first, has none.
  a.tip = u"from A";
  m_manager->addPointMonitor(&a);
  m_manager->addPointMonitor(&b);
  CPPToolTip* tip = viewArx()->GetToolTip();
  ASSERT_TRUE(tip->IsCreated());

  const CPoint onLine = pixelOf(P2(40, 50));
  restAt(onLine);
  ASSERT_TRUE(viewArx()->IsTimerPending(KvViewArx::kToolTipTimer));
  // Both sides convert the same pixel, so the tolerance only has to cover floating-point error.
  EXPECT_NEAR(m_manager->ToolTipPoint().x, drawingOf(onLine).x, 1e-12);
  // The timer is fired by hand, so the test does not wait for real time to pass.
  ASSERT_TRUE(viewArx()->FireTimer(KvViewArx::kToolTipTimer));
  // B leaves the text empty and answers 0: A is asked and its text shows.
  EXPECT_EQ(log, (std::vector<std::string>{"B:tip", "A:tip"}));
  ASSERT_EQ(a.seen.size(), 1u);
  EXPECT_EQ(a.seen[0], line);
  EXPECT_TRUE(tip->IsTipVisible());
  EXPECT_EQ(tip->CurrentText(), CString(u"from A"));
  // Hidden here so that the next visibility check speaks for its own round only.
  tip->Hide();

  // A status without a text ends the asking.
  log.clear();
  // B now answers with a status other than eOk and still no text. A must not be asked, although it
  // has a text to show.
  b.tipStatus = Kcad::eNothingDone;
  restAt(onLine);
  viewArx()->FireTimer(KvViewArx::kToolTipTimer);
  EXPECT_EQ(log, (std::vector<std::string>{"B:tip"}));
  EXPECT_FALSE(tip->IsTipVisible());
  b.tipStatus = Kcad::eOk;

  // The cursor moved after the timer started: nobody is asked.
  log.clear();
  restAt(onLine);
  // Three pixels along a horizontal line still lie on the line, so it is the movement and not a
  // missing entity that keeps the monitors quiet.
  placeCursor(CPoint(onLine.x + 3, onLine.y));
  viewArx()->FireTimer(KvViewArx::kToolTipTimer);
  EXPECT_TRUE(log.empty());
  // Over empty paper nobody is asked either.
  restAt(pixelOf(P2(40, 80)));
  // The point (40, 80) is 30 units away from the line at y = 50.
  viewArx()->FireTimer(KvViewArx::kToolTipTimer);
  EXPECT_TRUE(log.empty());
  // With the tooltip switch off the timer does not even start.
  Kv::SetDynToolTip(false);
  // The move is the same as before; only the switch differs. TearDown turns it on again.
  restAt(onLine);
  EXPECT_FALSE(viewArx()->IsTimerPending(KvViewArx::kToolTipTimer));
  m_manager->removePointMonitor(&a);
  m_manager->removePointMonitor(&b);
}

TEST_F(InputPointViewTest, AnEntityWithAHyperlinkGetsTheHyperlinkCursorAndTheNextClick) {
  auto* linked = new KcDbLine(KcGePoint3d(10, 50, 0), KcGePoint3d(90, 50, 0));
  // Set before the entity is added, while the pointer still belongs to the test.
  linked->SetHyperlinks(u"https://example.org/a");
  const KcDbObjectId line = add(linked);
  // Its lowest point is (40, 52 - 2) = (40, 50), exactly where the cursor will rest on the line.
  add(new KcDbCircle(KcGePoint3d(40, 52, 0), KcGeVector3d(0, 0, 1), 2.0));  // no hyperlink, also under the cursor
  std::vector<std::string> log;
  RecordingMonitor a("A", &log, 0), b("B", &log, 0);
  m_manager->addPointMonitor(&a);
  m_manager->addPointMonitor(&b);
  restAt(pixelOf(P2(40, 50)));
  viewArx()->FireTimer(KvViewArx::kToolTipTimer);
  // Two entities lie under the cursor, but the monitors are given the linked one alone.
  ASSERT_EQ(b.seen.size(), 1u);
  EXPECT_EQ(b.seen[0], line);
  EXPECT_EQ(m_manager->HyperlinksCursor()->GetId(), line);
  // The next left click is first a hyperlink click on the line; then the cursor forgets it.
  log.clear();
  EXPECT_EQ(m_manager->FireLButtonDown(KcGePoint3d(40, 50, 0)), 0);
  // Both monitors answer 0, so each of the two rounds runs to its end: first the hyperlink click,
  // then the ordinary button event.
  EXPECT_EQ(log, (std::vector<std::string>{"A:link", "B:link", "A:ldown", "B:ldown"}));
  EXPECT_EQ(a.clicked, line);
  EXPECT_TRUE(m_manager->HyperlinksCursor()->GetId().isNull());
  // A mouse move forgets it too.
  restAt(pixelOf(P2(40, 50)));
  // The click has cleared the entity, so the cursor must rest again before the second way of
  // forgetting can be tried.
  viewArx()->FireTimer(KvViewArx::kToolTipTimer);
  EXPECT_EQ(m_manager->HyperlinksCursor()->GetId(), line);
  // Called directly, as restAt does before it reports a move.
  m_manager->ReSetDynToolTip();
  EXPECT_TRUE(m_manager->HyperlinksCursor()->GetId().isNull());
  m_manager->removePointMonitor(&a);
  m_manager->removePointMonitor(&b);
}

TEST_F(InputPointViewTest, AnEntityWithoutHyperlinkTextNeverBecomesTheHyperlinkEntity) {
  const KcDbObjectId circle = add(new KcDbCircle(KcGePoint3d(40, 50, 0), KcGeVector3d(0, 0, 1), 5.0));
  KcArray<KcDbObjectId> ids;
  ids.append(circle);
  // The point (45, 50) lies on the circle, since 40 + 5 = 45. The refusal is therefore due to the
  // missing hyperlink text.
  EXPECT_EQ(m_manager->HyperlinksCursor()->InitTip(ids, KcGePoint3d(45, 50, 0)), Kcad::eNothingDone);
  EXPECT_TRUE(m_manager->HyperlinksCursor()->GetId().isNull());
}

TEST_F(InputPointViewTest, TheRestingCursorHighlightsTheEntityUnderItUntilACommandStarts) {
  const KcDbObjectId line = add(new KcDbLine(KcGePoint3d(10, 50, 0), KcGePoint3d(90, 50, 0)));
  const KcDbObjectId circle = add(new KcDbCircle(KcGePoint3d(50, 20, 0), KcGeVector3d(0, 0, 1), 5.0));
  KvDynamicHighlight* highlight = viewArx()->getDynamicHighlight();
  ASSERT_NE(highlight, nullptr);
  const CPoint onLine = pixelOf(P2(30, 50));
  // Off: no timer, nothing highlighted.
  placeCursor(onLine);
  viewArx()->DynToolTipStartTime(KcGePoint3d(drawingOf(onLine).x, drawingOf(onLine).y, 0));
  EXPECT_FALSE(viewArx()->IsTimerPending(KvViewArx::kHighlightTimer));
  // Called directly, past the timer, to show that the switch also holds inside the highlight
  // itself.
  highlight->HighlightEntityAtCursor(KcGePoint3d(drawingOf(onLine).x, drawingOf(onLine).y, 0), &m_doc);
  EXPECT_TRUE(highlight->GetId().isNull());
  // Nothing has been highlighted yet, so the view has no graphic data. The same call finds some
  // after the first highlight.
  EXPECT_EQ(KvDynamicHighlightGraphData::FromView(false, m_doc.DisplayHandle()), nullptr);

  Kv::initDynamicHighlight(true);
  // Plays one complete rest: place the cursor, start the timer, check its interval, fire it. The
  // cursor comes first because the timer's work depends on it still being at the starting point.
  auto rest = [&](const CPoint& pixel) {
    placeCursor(pixel);
    viewArx()->DynToolTipStartTime(KcGePoint3d(drawingOf(pixel).x, drawingOf(pixel).y, 0));
    EXPECT_EQ(viewArx()->TimerInterval(KvViewArx::kHighlightTimer), 200u);
    viewArx()->FireTimer(KvViewArx::kHighlightTimer);
  };
  rest(onLine);
  EXPECT_EQ(highlight->GetId(), line);
  KvDynamicHighlightGraphData* data = KvDynamicHighlightGraphData::FromView(false, m_doc.DisplayHandle());
  ASSERT_NE(data, nullptr);
  ASSERT_FALSE(data->isEmpty());
  // Remembered so that a later comparison of addresses can show whether the unit was drawn anew.
  SpaceData::stuGraphUnit* drawn = data->GetHead();
  EXPECT_EQ(drawn->EntityId(), line.asOldId());
  // Again over the same entity: not drawn again; over empty paper: kept.
  rest(pixelOf(P2(60, 50)));
  // The same address means that the second rest, at another point of the same line, left the drawn
  // unit alone.
  EXPECT_EQ(data->GetHead(), drawn);
  rest(pixelOf(P2(60, 80)));
  // Empty paper does not clear the highlight; another entity or a command start does.
  EXPECT_EQ(highlight->GetId(), line);
  // A cursor that moved while the timer ran changes nothing.
  const CPoint onCircle = pixelOf(P2(55, 20));
  // The pixel lies on the circle, whose rightmost point is (50 + 5, 20) = (55, 20).
  placeCursor(onCircle);
  viewArx()->DynToolTipStartTime(KcGePoint3d(drawingOf(onCircle).x, drawingOf(onCircle).y, 0));
  // The timer was started over the circle. If it used the starting point without looking at the
  // cursor, the circle would now be highlighted.
  placeCursor(onLine);
  viewArx()->FireTimer(KvViewArx::kHighlightTimer);
  EXPECT_EQ(highlight->GetId(), line);
  // Another entity replaces the highlight.
  rest(onCircle);
  EXPECT_EQ(highlight->GetId(), circle);
  // The data object fetched earlier is still in use: a new highlight changes its contents, not the
  // object.
  EXPECT_EQ(data->GetHead()->EntityId(), circle.asOldId());
  // A command start clears it through the view.
  viewArx()->clearDynamicHighlight();
  EXPECT_TRUE(highlight->GetId().isNull());
  // Clearing empties the graphic data but keeps the object, so the pointer can still be asked.
  EXPECT_TRUE(data->isEmpty());
}

TEST_F(InputPointViewTest, ABlockReferenceIsHighlightedAsAWhole) {
  KcDbDatabase& db = *m_doc.DataBase();
  const KcDbObjectId block = kvtest::makeBlock(db, u"PAIR");
  kvtest::appendEntity(block, new KcDbLine(KcGePoint3d(0, 0, 0), KcGePoint3d(20, 0, 0)));
  kvtest::appendEntity(block, new KcDbLine(KcGePoint3d(0, 0, 0), KcGePoint3d(0, 20, 0)));
  // Placed at (30, 30), the block's lines run from there to (50, 30) and to (30, 50).
  const KcDbObjectId reference = add(new KcDbBlockReference(KcGePoint3d(30, 30, 0), block));
  Kv::initDynamicHighlight(true);
  // The point (40, 30) lies on the first of the two lines only.
  const CPoint onIt = pixelOf(P2(40, 30));
  placeCursor(onIt);
  viewArx()->DynToolTipStartTime(KcGePoint3d(drawingOf(onIt).x, drawingOf(onIt).y, 0));
  viewArx()->FireTimer(KvViewArx::kHighlightTimer);
  // The highlight names the reference, not the line inside the block that the cursor touches.
  EXPECT_EQ(viewArx()->getDynamicHighlight()->GetId(), reference);
  KvDynamicHighlightGraphData* data = KvDynamicHighlightGraphData::FromView(false, m_doc.DisplayHandle());
  ASSERT_NE(data, nullptr);
  int units = 0;
  for (SpaceData::stuGraphUnit* u = data->GetHead(); u != nullptr; u = u->m_pNext) {
    // Each drawn unit carries the id of the reference as well.
    EXPECT_EQ(u->m_nOldId, reference.asOldId());
    ++units;
  }
  // One unit for each line of the block, so the line away from the cursor is highlighted too.
  EXPECT_EQ(units, 2);
}
