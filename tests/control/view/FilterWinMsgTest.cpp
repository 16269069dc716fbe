// The host's filter objects on a document's view, with messages sent as the view window sends them:
// every mouse event reaches the handler of its kind with the kernel's flags and point (the raw
// message first), newest filter first, and a non-zero answer takes it from the older filters and
// the view's tools; while a filter handles it, its current control is the view's; display updates
// and changes of the current view reach every filter, and a display update still reaches the
// control's aerial view.
#include "control/api/CTarvoFilterWinMsgObject.h"
#include "control/api/TarvoViewHooks.h"
#include "tests/control/view/ViewToolsTestKit.h"

#include "kernel/core/KvDisplay.h"

#include <string>
#include <vector>

namespace {

using viewtest::ViewToolsFixture;

//! One call a filter was given.
struct Seen {
  std::string handler;
  unsigned flags = 0;
  KcGePoint2d point;
  short delta = 0;
  unsigned raw = 0;  //!< the message that OnViewMsg saw
  COcxDlg* served = nullptr;
  bool operator==(const Seen&) const = default;
};

//! Records every call; answers `answer` to the mouse handler named `takes` (and 0 to all else).
class RecordingFilter : public CTarvoFilterWinMsgObject {
 public:
  long OnViewMsg(MSG* message) override {
    lastRaw = message->message;
    return 0;
  }
  long OnViewLButtonDown(unsigned flags, KcGePoint2d point) override { return Note("LButtonDown", flags, point); }
  long OnViewLButtonUp(unsigned flags, KcGePoint2d point) override { return Note("LButtonUp", flags, point); }
  long OnViewMouseMove(unsigned flags, KcGePoint2d point) override { return Note("MouseMove", flags, point); }
  long OnViewMButtonDown(unsigned flags, KcGePoint2d point) override { return Note("MButtonDown", flags, point); }
  long OnViewMButtonUp(unsigned flags, KcGePoint2d point) override { return Note("MButtonUp", flags, point); }
  long OnViewMouseWheel(unsigned flags, short delta, CPoint point) override {
    return Note("MouseWheel", flags, KcGePoint2d(point.x, point.y), delta);
  }
  long OnViewMButtonDblClk(unsigned flags, KcGePoint2d point) override { return Note("MButtonDblClk", flags, point); }
  long OnViewLButtonDblClk(unsigned flags, KcGePoint2d point) override { return Note("LButtonDblClk", flags, point); }
  long OnViewRButtonDown(unsigned flags, KcGePoint2d point) override { return Note("RButtonDown", flags, point); }
  long OnViewRButtonUp(unsigned flags, KcGePoint2d point) override { return Note("RButtonUp", flags, point); }
  void OnUpdateDisplay(bool update, bool second) override {
    updates.push_back({update, second});
    updateServed.push_back(GetCurOcx());
  }
  void OnViewModify(KcGePoint2d centre, double width, double height) override {
    views.push_back({centre.x, centre.y, width, height});
    viewServed.push_back(GetCurOcx());
  }

  std::string takes;
  long answer = 1;
  std::vector<Seen> seen;
  std::vector<std::pair<bool, bool>> updates;
  std::vector<COcxDlg*> updateServed;
  std::vector<std::vector<double>> views;
  std::vector<COcxDlg*> viewServed;

 private:
  long Note(const char* handler, unsigned flags, KcGePoint2d point, short delta = 0) {
    seen.push_back({handler, flags, point, delta, lastRaw, GetCurOcx()});
    return handler == takes ? answer : 0;
  }
  unsigned lastRaw = 0;
};

class FilterWinMsgTest : public ViewToolsFixture {
 protected:
  void TearDown() override {
    for (RecordingFilter* filter : {&m_older, &m_newer}) {
      Tarvo::UnRegisterFilterWinMsg(m_control, filter);
    }
    TarvoViewHooks::Installed().updateAerialView = m_savedAerial;
    ViewToolsFixture::TearDown();
  }
  void RegisterBoth() {
    Tarvo::RegisterFilterWinMsg(m_control, &m_older);
    Tarvo::RegisterFilterWinMsg(m_control, &m_newer);
  }
  //! A view message with its word parameter and its point packed as the window gives them.
  long SendRaw(unsigned message, WPARAM wParam, int x, int y) {
    MSG msg{};
    msg.message = message;
    msg.wParam = wParam;
    msg.lParam = static_cast<LPARAM>((static_cast<unsigned>(y) << 16) | (static_cast<unsigned>(x) & 0xFFFF));
    return Doc()->GetMessageManager()->ViewMsg(&msg);
  }

  RecordingFilter m_older;
  RecordingFilter m_newer;
  void (*m_savedAerial)(COcxDlg*) = TarvoViewHooks::Installed().updateAerialView;
};

TEST_F(FilterWinMsgTest, EveryMouseEventReachesItsHandlerNewestFirstAndATakenOneGoesNoFurther) {
  RegisterBoth();
  // The tools that would start a drag of their own on a passed message stay out of the way.
  m_tool->SetEnabled(false);
  Tarvo::EnableMouseMoveView(m_control, 0);
  // The filters serve the clicked view's control even while another control is the active one.
  COcxDlg* other = MakeControl();
  const struct {
    unsigned message;
    const char* handler;
  } kinds[] = {{WM_LBUTTONDOWN, "LButtonDown"},     {WM_LBUTTONUP, "LButtonUp"},
               {WM_MOUSEMOVE, "MouseMove"},         {WM_MBUTTONDOWN, "MButtonDown"},
               {WM_MBUTTONUP, "MButtonUp"},         {WM_MOUSEWHEEL, "MouseWheel"},
               {WM_MBUTTONDBLCLK, "MButtonDblClk"}, {WM_LBUTTONDBLCLK, "LButtonDblClk"},
               {WM_RBUTTONDOWN, "RButtonDown"},     {WM_RBUTTONUP, "RButtonUp"}};
  int x = 101;
  for (const auto& kind : kinds) {
    SCOPED_TRACE(kind.handler);
    const unsigned flags = x % 2 == 0 ? MK_SHIFT : MK_CONTROL;
    const short delta = kind.message == WM_MOUSEWHEEL ? -240 : 0;
    const WPARAM wParam = static_cast<WPARAM>(static_cast<unsigned short>(delta)) << 16 | flags;
    const Seen expected{kind.handler, flags, KcGePoint2d(x, 203), delta, kind.message, m_control};
    // The newer filter lets it pass: the older one sees it too.
    m_older.seen.clear();
    m_newer.seen.clear();
    m_newer.takes = "";
    m_older.takes = "";
    Kv::SetActiveDoc(Doc(other));
    SendRaw(kind.message, wParam, x, 203);
    ASSERT_EQ(m_newer.seen.size(), 1u);
    EXPECT_EQ(m_newer.seen[0], expected);
    ASSERT_EQ(m_older.seen.size(), 1u);
    EXPECT_EQ(m_older.seen[0], expected);
    // The newer one takes it: its answer is the view's, and the older one never hears of it.
    m_older.seen.clear();
    m_newer.seen.clear();
    m_newer.takes = kind.handler;
    m_newer.answer = 7;
    Kv::SetActiveDoc(Doc(other));
    EXPECT_EQ(SendRaw(kind.message, wParam, x, 203), 7);
    EXPECT_EQ(m_newer.seen.size(), 1u);
    EXPECT_TRUE(m_older.seen.empty());
    EXPECT_EQ(m_newer.GetCurOcx(), other) << "after the call: the active document's control";
    ASSERT_EQ(Doc()->GetTempMessageCommandManager()->GetCurCmd(), nullptr);
    x += 37;
  }
}

TEST_F(FilterWinMsgTest, ATakenClickNeverReachesTheSelectionAndAPassedOneDoes) {
  const KcDbObjectId line = Add(viewtest::Shape::Line({10, 10}, {40, 30}));
  Regen();
  RegisterBoth();
  m_older.takes = "LButtonDown";
  EXPECT_EQ(Click(25, 20), 1);
  EXPECT_TRUE(Current().empty()) << "the filter took the click";
  Tarvo::UnRegisterFilterWinMsg(m_control, &m_older);
  Click(25, 20);
  EXPECT_EQ(Current(), viewtest::Ids{line}) << "a filter that lets it pass leaves the click to the selection";
  EXPECT_EQ(m_newer.seen.size(), 2u);
  EXPECT_EQ(m_older.seen.size(), 1u);
}

TEST_F(FilterWinMsgTest, AClosingDocumentLeavesTheFiltersCurrentControlAlone) {
  RegisterBoth();
  COcxDlg* other = MakeControl();
  Kv::SetActiveDoc(Doc(other));
  Doc()->SetFastExit(true);
  SendRaw(WM_LBUTTONDOWN, 0, 5, 6);
  Doc()->SetFastExit(false);
  ASSERT_EQ(m_newer.seen.size(), 1u);
  EXPECT_EQ(m_newer.seen[0].served, other) << "not set: the active document's control";
}

TEST_F(FilterWinMsgTest, DisplayUpdatesReachEveryFilterAndTheAerialView) {
  std::vector<COcxDlg*> aerial;
  static std::vector<COcxDlg*>* s_aerial = nullptr;
  s_aerial = &aerial;
  TarvoViewHooks::Installed().updateAerialView = [](COcxDlg* control) { s_aerial->push_back(control); };
  RegisterBoth();
  const struct {
    bool now;
    bool tempOnly;
  } updates[] = {{true, false}, {true, true}, {false, false}};
  for (const auto& update : updates) {
    KvDisplay::UpdateDisplay(Doc(), Doc()->DisplayHandle(), nullptr, 0, 0, nullptr, 0, update.now, update.tempOnly,
                             false, false);
  }
  const std::vector<std::pair<bool, bool>> expected{{true, false}, {true, true}, {false, false}};
  EXPECT_EQ(m_newer.updates, expected);
  EXPECT_EQ(m_older.updates, expected) << "nobody takes a display update";
  EXPECT_EQ(m_newer.updateServed, std::vector<COcxDlg*>(3, m_control));
  EXPECT_EQ(aerial, std::vector<COcxDlg*>(2, m_control)) << "the aerial view follows the updates that painted";
}

TEST_F(FilterWinMsgTest, AChangeOfTheCurrentViewReachesEveryFilterWithItsCentreAndSize) {
  RegisterBoth();
  COcxDlg* other = MakeControl();
  // A window of the view's own shape (4 by 3) fills it exactly.
  ASSERT_TRUE(Kv::ZoomW(10, 5, 50, 35, Doc()->KcApDoc()));
  Kv::SetActiveDoc(Doc(other));
  ASSERT_FALSE(m_newer.views.empty());
  const std::vector<double>& last = m_newer.views.back();
  ASSERT_EQ(last.size(), 4u);
  EXPECT_NEAR(last[0], 30, 1e-9);
  EXPECT_NEAR(last[1], 20, 1e-9);
  EXPECT_NEAR(last[2], 40, 1e-9);
  EXPECT_NEAR(last[3], 30, 1e-9);
  EXPECT_EQ(m_older.views, m_newer.views);
  EXPECT_EQ(m_newer.viewServed.back(), m_control);
  const std::size_t seen = m_newer.views.size();
  ASSERT_EQ(Doc(other)->CreateView(RECT{0, 0, viewtest::kWidth, viewtest::kHeight}, nullptr, 0), 1);
#if !defined(_WIN32)
  ASSERT_EQ(Doc(other)->ViewArx()->OnCreate(), 0);
#endif
  ASSERT_TRUE(Kv::ZoomW(0, 0, 8, 6, Doc(other)->KcApDoc()));
  EXPECT_EQ(m_newer.views.size(), seen) << "another document's view is not this filter's";
}

}  // namespace
