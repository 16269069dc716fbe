// The host's view filter object: a filter that overrides nothing lets everything pass, and its
// current control is the one a dispatch sets for the length of a call, else the active document's.
#include "control/api/CTarvoFilterWinMsgObject.h"
#include "tests/control/commands/StartedControlTestKit.h"

#include <gtest/gtest.h>

namespace {

// Checks a view filter in two steps: the base class's handlers are called directly and must answer
// 0, then a subclass records what it sees while scoped guards change its current control. The
// guards nest, so the second test follows the current control as it is set, replaced, put back and
// finally taken from the active document again.
class FilterWinMsgObjectTest : public cmdtest::CommandsFixture {};

TEST_F(FilterWinMsgObjectTest, AFilterThatOverridesNothingLetsEverythingPass) {
  CTarvoFilterWinMsgObject filter;
  MSG message{};
  message.message = 0x0201;
  const KcGePoint2d at(3, 4);
  EXPECT_EQ(filter.OnViewMsg(&message), 0);
  EXPECT_EQ(filter.OnCmdEditMsg(&message), 0);
  EXPECT_EQ(filter.OnViewLButtonDown(1, at), 0);
  EXPECT_EQ(filter.OnViewLButtonUp(1, at), 0);
  EXPECT_EQ(filter.OnViewMouseMove(1, at), 0);
  EXPECT_EQ(filter.OnViewMButtonDown(1, at), 0);
  EXPECT_EQ(filter.OnViewMButtonUp(1, at), 0);
  EXPECT_EQ(filter.OnViewMouseWheel(1, 120, CPoint(3, 4)), 0);
  EXPECT_EQ(filter.OnViewMButtonDblClk(1, at), 0);
  EXPECT_EQ(filter.OnViewLButtonDblClk(1, at), 0);
  EXPECT_EQ(filter.OnViewRButtonDown(1, at), 0);
  EXPECT_EQ(filter.OnViewRButtonUp(1, at), 0);
  filter.OnUpdateDisplay(true, false);
  filter.OnViewModify(at, 10, 20);
}

//! Remembers the control it was serving during a click.
class ClickFilter : public CTarvoFilterWinMsgObject {
 public:
  // Reads the control inside the call, because once the guard has ended GetCurOcx falls back to
  // the active document's control. It returns 1 where the base returns 0, so the result proves
  // that the override ran.
  long OnViewLButtonDown(unsigned flags, KcGePoint2d point) override {
    served = GetCurOcx();
    seenFlags = flags;
    seenPoint = point;
    return 1;
  }
  COcxDlg* served = nullptr;
  unsigned seenFlags = 0;
  KcGePoint2d seenPoint;
};

TEST_F(FilterWinMsgObjectTest, TheCurrentControlIsTheServedOneDuringACallAndTheActiveOneOtherwise) {
  COcxDlg* clicked = MakeControl();
  ClickFilter filter;
  EXPECT_EQ(filter.GetCurOcx(), m_control) << "outside a call: the active document's control";
  {
    // The guard needs a name: an unnamed temporary would end with this statement, before the click
    // is sent.
    const CSetCTarvoFilterWinMsgObjectOcxVar serving(&filter, clicked);
    EXPECT_EQ(filter.OnViewLButtonDown(0x0001, KcGePoint2d(5, 6)), 1);
    {
      const CSetCTarvoFilterWinMsgObjectOcxVar nested(&filter, m_control);
      EXPECT_EQ(filter.GetCurOcx(), m_control);
    }
    EXPECT_EQ(filter.GetCurOcx(), clicked) << "the nested guard puts its previous value back";
    const ClickFilter copy = filter;
    EXPECT_EQ(copy.GetCurOcx(), clicked) << "a copy takes the pointer";
  }
  EXPECT_EQ(filter.served, clicked);
  EXPECT_EQ(filter.seenFlags, 0x0001u);
  EXPECT_EQ(filter.seenPoint, KcGePoint2d(5, 6));
  EXPECT_EQ(filter.GetCurOcx(), m_control);
  // Comes last because the fallback checks above need an active document.
  Kv::SetActiveDoc(nullptr);
  EXPECT_EQ(filter.GetCurOcx(), nullptr) << "no active document";
}

}  // namespace
