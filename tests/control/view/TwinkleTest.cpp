// Blinking entities: counted blinks end after their count with a clean redraw, uncounted ones blink
// until stopped, the timer runs while anything blinks, erased entities leave, entities outside the
// current layout stay in the set undrawn, running commands pause the blinking unless the always-blink
// switch is on; the facade's blink members and the drawing library's question.
#include "control/api/COcxDlg.h"
#include "control/api/TarvoSelectionApi.h"
#include "control/view/CKvTwinkleManager.h"
#include "tests/control/view/ViewToolsTestKit.h"

#include "drawing/runtime/IKvArx.h"
#include "drawing/runtime/KvArxSwitches.h"

#include "kernel/core/KvDocBase.h"
#include "kernel/core/KvViewBase.h"

#include <gtest/gtest.h>

namespace {

using viewtest::Shape;

class TwinkleTest : public viewtest::ViewToolsFixture {
 protected:
  void SetUp() override {
    ViewToolsFixture::SetUp();
    m_manager = CKvTwinkleManager::Of(Doc());
    ASSERT_NE(m_manager, nullptr);
#if defined(_WIN32)
    // The ticks come from the view window, which must show.
    m_window = Doc()->GetView()->GetViewWnd();
    ASSERT_NE(m_window, nullptr);
    ::ShowWindow(m_window, SW_SHOWNA);
#endif
  }
  void TearDown() override {
    Kv::setAlwaysTwinke(false);
    ViewToolsFixture::TearDown();
  }
  //! One firing of the view's timer `id`, as the view window hands it on.
  long Tick(unsigned id = CKvTwinkleManager::kTimerId) {
    MSG msg{};
    msg.hwnd = m_window;
    msg.message = WM_TIMER;
    msg.wParam = id;
    return Doc()->GetMessageManager()->ViewMsg(&msg);
  }

  CKvTwinkleManager* m_manager = nullptr;
  HWND m_window = nullptr;
};

TEST_F(TwinkleTest, CountedBlinksEndAndTheTimerStopsWithTheLast) {
  const KcDbObjectId counted = Add(Shape::Line({10, 10}, {20, 10}));
  const KcDbObjectId endless = Add(Shape::Line({10, 20}, {20, 20}));
  Regen();
  EXPECT_TRUE(Tarvo::TwinkeEnt(counted, 2));
  EXPECT_TRUE(m_manager->IsTimerRunning());
  EXPECT_TRUE(Tarvo::TwinkeEnt(endless, 0));
  EXPECT_TRUE(Tarvo::TwinkeEnt(counted, 7));
  EXPECT_EQ(m_manager->Counts().at(counted), 2) << "an entity blinking already keeps its count";
  EXPECT_EQ(Tarvo::GetAllTwinkleEnt(m_control), (viewtest::Ids{counted, endless}));
  EXPECT_TRUE(Kv::GetIKvArx()->IsTwinkleEntity(endless, Doc())) << "the drawing library can ask";

  EXPECT_EQ(Tick(CKvTwinkleManager::kTimerId + 1), 0) << "another timer";
  for (int tick = 1; tick <= 2; ++tick) {
    EXPECT_EQ(Tick(), 1);
    EXPECT_EQ(m_manager->LastDrawn(), 2) << tick;
  }
  EXPECT_EQ(Tick(), 1);
  EXPECT_EQ(m_manager->LastDrawn(), 1) << "the third tick no longer draws the twice-counted entity";
  EXPECT_EQ(Tarvo::GetAllTwinkleEnt(m_control), viewtest::Ids{endless});
  EXPECT_TRUE(m_manager->IsTimerRunning());
  for (int tick = 0; tick < 5; ++tick) {
    EXPECT_EQ(Tick(), 1);
  }
  EXPECT_EQ(m_manager->LastDrawn(), 1) << "an uncounted entity blinks on";

  EXPECT_TRUE(Tarvo::StopTwinkeEnt(endless));
  EXPECT_TRUE(Tarvo::GetAllTwinkleEnt(m_control).empty());
  EXPECT_FALSE(m_manager->IsTimerRunning());
  EXPECT_FALSE(Tarvo::TwinkeEnt(KcDbObjectId(), 1)) << "no entity, nothing opened";
}

TEST_F(TwinkleTest, ErasedEntitiesLeaveAndCommandsPauseTheBlinking) {
  const KcDbObjectId a = Add(Shape::Line({10, 10}, {20, 10}));
  const KcDbObjectId b = Add(Shape::Line({10, 20}, {20, 20}));
  // An entity of a block definition is not in the current layout: it stays in the set undrawn.
  const KcDbObjectId block = kvtest::makeBlock(*Db(), u"Elsewhere");
  const KcDbObjectId inBlock = kvtest::appendEntity(block, Shape::Line({0, 0}, {1, 1}).MakeEntity());
  Regen();
  for (const KcDbObjectId& id : {a, b, inBlock}) {
    ASSERT_TRUE(Tarvo::TwinkeEnt(id, 0));
  }
  EXPECT_EQ(Tick(), 1);
  EXPECT_EQ(m_manager->LastDrawn(), 2);
  EXPECT_EQ(Tarvo::GetAllTwinkleEnt(m_control).size(), 3u);

  {
    KvCommandRunLock running(Doc());
    EXPECT_EQ(Tick(), 0) << "a running command pauses the blinking";
    Kv::setAlwaysTwinke(true);
    EXPECT_EQ(Tick(), 1) << "unless entities blink always";
    Kv::setAlwaysTwinke(false);
  }

  {
    KcDbObjectPointer<KcDbEntity> entity(a, KcDb::kForWrite);
    ASSERT_EQ(entity->erase(), Kcad::eOk);
  }
  EXPECT_EQ(Tarvo::GetAllTwinkleEnt(m_control), (viewtest::Ids{b, inBlock}));
  {
    KcDbObjectPointer<KcDbEntity> entity(b, KcDb::kForWrite);
    ASSERT_EQ(entity->erase(), Kcad::eOk);
  }
  EXPECT_TRUE(m_manager->IsTimerRunning()) << "the entity of the block still blinks";
  EXPECT_EQ(Tick(), 1);
  EXPECT_TRUE(Tarvo::GetAllTwinkleEnt(m_control).empty()) << "a tick that draws nothing ends the blinking";
  EXPECT_FALSE(m_manager->IsTimerRunning());
}

TEST_F(TwinkleTest, EntitiesOfAnotherDocumentAndStoppingAll) {
  COcxDlg* other = MakeControl();
  const KcDbObjectId foreign =
      kvtest::appendEntity(Db(other)->currentSpaceId(), Shape::Line({0, 0}, {5, 5}).MakeEntity());
  const KcDbObjectId own = Add(Shape::Line({10, 10}, {20, 10}));
  EXPECT_FALSE(m_manager->TwinkeEnt(foreign, 1)) << "the manager of another document refuses it";
  EXPECT_TRUE(Tarvo::TwinkeEnt(foreign, 1)) << "the facade finds the entity's own document";
  EXPECT_TRUE(Tarvo::GetAllTwinkleEnt(m_control).empty());
  EXPECT_EQ(Tarvo::GetAllTwinkleEnt(other).size(), 1u);
  ASSERT_TRUE(Tarvo::TwinkeEnt(own, 0));
  EXPECT_TRUE(Tarvo::StopAllTwinkeEnt(m_control));
  EXPECT_TRUE(Tarvo::GetAllTwinkleEnt(m_control).empty());
  EXPECT_FALSE(m_manager->IsTimerRunning());
  EXPECT_EQ(Tarvo::GetAllTwinkleEnt(other).size(), 1u) << "the other control blinks on";
  EXPECT_TRUE(Tarvo::GetAllTwinkleEnt(nullptr).empty());
}

}  // namespace
