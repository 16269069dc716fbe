// The host's animation of entities, natively: animation copies beside hidden real entities, stop
// and restart, removal, frames, and the blinking of copies tick by tick (the ticks are run here;
// the control window's timer runs them under Wine).
#include "control/view/KvAnimation.h"
#include "control/view/TarvoAnimationData.h"
#include "tests/control/view/ViewToolsTestKit.h"

#include "control/api/Tarvo.h"

#include "drawing/database/KcDbHostApplicationServices.h"
#include "drawing/database/KcDbLayoutManager.h"
#include "drawing/entities/KcDbLine.h"

#include "kernel/core/KvKernelKv.h"
#include "kernel/core/KvSystemEventManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

KcCmColor Rgb(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  KcCmColor c;
  c.setRGB(r, g, b);
  return c;
}

class AnimationTest : public viewtest::ViewToolsFixture {
 protected:
  void SetUp() override {
    ViewToolsFixture::SetUp();
    auto* line = new KcDbLine(KcGePoint3d(10, 10, 0), KcGePoint3d(60, 40, 0));
    KcCmColor yellow;
    yellow.setColorIndex(2);
    line->setColor(yellow);
    m_line = kvtest::appendEntity(Db()->currentSpaceId(), line);
    m_other = Add(viewtest::Shape::Line(KcGePoint2d(0, 70), KcGePoint2d(90, 70)));
    m_animation = std::make_unique<KvAnimation>(m_control);
  }
  void TearDown() override {
    m_animation.reset();
    ViewToolsFixture::TearDown();
  }
  static bool Visible(const KcDbObjectId& id) {
    KcDbObjectPointer<KcDbEntity> entity(id, KcDb::kForRead);
    return entity.openStatus() == Kcad::eOk && entity->visibility() == KcDb::kVisible;
  }
  static KcCmColor ColourOf(const KcDbObjectId& id) {
    KcDbObjectPointer<KcDbEntity> entity(id, KcDb::kForRead);
    return entity->color();
  }
  TarvoAnimationData* Data() const { return TarvoAnimationData::Find(Doc()); }

  KcDbObjectId m_line;
  KcDbObjectId m_other;
  std::unique_ptr<KvAnimation> m_animation;
};

// A second InitAnimationEntity keeps the first copy; stopping shows the real entity and hides the
// copy from the host, restarting does the reverse; a null id acts on every animation entity.
TEST_F(AnimationTest, CopiesStandInForHiddenEntitiesUntilStoppedOrRemoved) {
  EXPECT_EQ(m_animation->GetAnimationEntity(m_line), nullptr);
  KvAnimation::InitAnimationEntity(m_line);
  KcDbEntity* copy = m_animation->GetAnimationEntity(m_line);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->color().color(), ColourOf(m_line).color());
  EXPECT_FALSE(Visible(m_line)) << "the real entity is hidden";
  KvAnimation::InitAnimationEntity(m_line);
  EXPECT_EQ(m_animation->GetAnimationEntity(m_line), copy) << "the first copy stays";

  EXPECT_TRUE(m_animation->Stop(m_line, true));
  EXPECT_TRUE(Visible(m_line));
  EXPECT_EQ(m_animation->GetAnimationEntity(m_line), nullptr);
  EXPECT_TRUE(m_animation->Stop(m_line, true)) << "stopped already";
  EXPECT_TRUE(m_animation->Stop(m_line, false));
  EXPECT_FALSE(Visible(m_line));
  EXPECT_EQ(m_animation->GetAnimationEntity(m_line), copy);
  EXPECT_FALSE(m_animation->Stop(m_other, true)) << "not an animation entity";

  KvAnimation::InitAnimationEntity(m_other);
  EXPECT_TRUE(m_animation->Stop(KcDbObjectId(), true));
  EXPECT_TRUE(Visible(m_line));
  EXPECT_TRUE(Visible(m_other));
  EXPECT_TRUE(m_animation->Stop(KcDbObjectId(), false));
  EXPECT_FALSE(Visible(m_line));
  EXPECT_FALSE(Visible(m_other));

  m_animation->Remove(m_line);
  EXPECT_TRUE(Visible(m_line));
  EXPECT_EQ(m_animation->GetAnimationEntity(m_line), nullptr);
  EXPECT_NE(m_animation->GetAnimationEntity(m_other), nullptr);

  // A re-initialised database takes the animation entities with it; nothing is shown again.
  Kv::SystemEventManager()->FireDatabaseReInit(Doc());
  EXPECT_EQ(m_animation->GetAnimationEntity(m_other), nullptr);
  EXPECT_TRUE(Data()->Entities().empty());
  EXPECT_FALSE(Visible(m_other));
}

// A count of 3 recolours the copy on three ticks, in the list's order, and then gives it the real
// entity's colour back; a count of 0 leaves at the next tick unchanged; an endless blink stays until
// taken off. Ids that are not animation entities are refused.
TEST_F(AnimationTest, BlinkingWalksTheColourListTickByTick) {
  KvAnimation::InitAnimationEntity(m_line);
  KvAnimation::InitAnimationEntity(m_other);
  const KcCmColor real = ColourOf(m_line);
  TarvoAnimationTwinke& blink = Data()->Blink();
  KcDbEntity* copy = m_animation->GetAnimationEntity(m_line);
  KcDbEntity* otherCopy = m_animation->GetAnimationEntity(m_other);
  const KcCmColor otherBefore = otherCopy->color();

  EXPECT_FALSE(m_animation->Twinke(KcDbObjectId(), 3));
  EXPECT_TRUE(m_animation->Twinke(m_line, 3));
  EXPECT_TRUE(m_animation->Twinke(m_other, 0));
  EXPECT_FALSE(blink.IsTimerRunning()) << "no window: no timer";
  const KcCmColor expected[] = {Rgb(255, 0, 0), Rgb(0, 255, 0), Rgb(0, 0, 255)};
  for (int tick = 0; tick < 3; ++tick) {
    SCOPED_TRACE(tick);
    blink.Tick();
    if (tick < 2) {
      EXPECT_EQ(copy->color().color(), expected[tick].color());
      EXPECT_EQ(blink.Entities().at(m_line), 2 - tick);
    }
    EXPECT_EQ(blink.Entities().count(m_other), 0u) << "a count of 0 leaves at the first tick";
    EXPECT_EQ(otherCopy->color().color(), otherBefore.color());
  }
  EXPECT_TRUE(blink.Entities().empty());
  EXPECT_EQ(copy->color().color(), real.color()) << "the real colour after the last tick";

  // Custom colours start from the first; past the list's end it wraps round.
  m_animation->SetTwinkeColor({});
  EXPECT_EQ(blink.Colours().size(), 3u) << "an empty list changes nothing";
  m_animation->SetTwinkeColor({RGB(1, 2, 3), RGB(4, 5, 6)});
  EXPECT_TRUE(m_animation->Twinke(m_line, -1));
  const KcCmColor custom[] = {Rgb(1, 2, 3), Rgb(4, 5, 6), Rgb(1, 2, 3)};
  for (const KcCmColor& colour : custom) {
    blink.Tick();
    EXPECT_EQ(copy->color().color(), colour.color());
  }
  EXPECT_EQ(blink.Entities().at(m_line), -1) << "endless";
  EXPECT_TRUE(m_animation->DelTewink(m_line));
  EXPECT_EQ(copy->color().color(), real.color());
  EXPECT_TRUE(blink.Entities().empty());

  m_animation->Twinke(m_line, -1);
  m_animation->Twinke(m_other, 5);
  blink.Tick();
  EXPECT_TRUE(m_animation->DelAllTewink());
  EXPECT_TRUE(blink.Entities().empty());
  EXPECT_EQ(copy->color().color(), real.color());
  EXPECT_EQ(otherCopy->color().color(), otherBefore.color());

  for (const auto& [asked, period] : {std::pair{50, 100}, std::pair{100, 100}, std::pair{250, 250}}) {
    m_animation->SetTwinkeTime(asked);
    EXPECT_EQ(blink.Period(), period) << asked;
  }
}

// A frame shows the copies drawn into it and the running copies; in a paper-space layout it does
// not begin, and Draw and EndDraw are ignored.
TEST_F(AnimationTest, FramesDrawCopiesInModelSpaceOnly) {
  KvAnimation::InitAnimationEntity(m_line);
  m_animation->StartDraw();
  m_animation->Draw(m_line);
  m_animation->EndDraw();
  const int shown = Data()->LastFrameUnits();
  EXPECT_GE(shown, 2) << "the copy drawn into the frame and the running copy";
  m_animation->Stop(m_line, true);
  m_animation->StartDraw();
  m_animation->Draw(m_line);
  m_animation->EndDraw();
  EXPECT_EQ(Data()->LastFrameUnits(), 0) << "a stopped copy is not drawn";
  m_animation->Stop(m_line, false);

  ASSERT_FALSE(Tarvo::CreateLayout(m_control, u"Sheet").isNull());
  ASSERT_EQ(Doc()->Services()->layoutManager()->setCurrentLayout(u"Sheet"), Kcad::eOk);
  ASSERT_FALSE(Doc()->IsModelSpace());
  Data()->SetLastFrameUnits(-1);
  m_animation->StartDraw();
  m_animation->Draw(m_line);
  m_animation->EndDraw();
  EXPECT_EQ(Data()->LastFrameUnits(), -1) << "no frame in paper space";
}

}  // namespace
