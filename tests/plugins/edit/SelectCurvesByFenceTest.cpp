// The fence with its clean-up, asked straight through the real prompts: however the fence ends,
// no fence line stays in the drawing.
#include "plugins/edit/KvSelectCurvesByFence.h"
#include "tests/plugins/edit/ModifyCommandsFixture.h"

#include "drawing/entities/KcDbLine.h"

namespace {

class SelectCurvesByFenceTest : public ModifyCommandsFixture {
 protected:
  //! The fence asked while the script plays; whether it answered true.
  bool Fence(const std::function<void(KvScriptedInput&)>& script, KvFenceResult& result) {
    KvScriptedInput input(Doc());
    script(input);
    input.Install();
    return selectCurvesByFence(result);
  }
};

TEST_F(SelectCurvesByFenceTest, NoFenceLineOutlivesTheFence) {
  const KcDbObjectId crossed = AddLine(100, 150, 300, 150);
  AddLine(100, 250, 300, 250);
  ASSERT_EQ(EntitiesOf<KcDbLine>().size(), 2u);

  KvFenceResult result;
  int during = 0;
  EXPECT_FALSE(Fence(
      [&](KvScriptedInput& s) {
        s.Type(u"120,100").Type(u"120,200").Type(u"130,200");
        s.Call([&] { during = static_cast<int>(EntitiesOf<KcDbLine>().size()); });
        s.Esc();
      },
      result));
  EXPECT_EQ(during, 4) << "two fence lines shown while it is asked";
  EXPECT_EQ(EntitiesOf<KcDbLine>().size(), 2u) << "a cancelled fence leaves none";

  // Four segments, the last taken back, then Enter: the three left go too, the result stays.
  result.clear();
  EXPECT_TRUE(Fence(
      [](KvScriptedInput& s) {
        s.Type(u"200,100").Type(u"200,200").Type(u"210,100").Type(u"220,200").Type(u"230,100").Type(u"U").Type(u"");
      },
      result));
  EXPECT_EQ(EntitiesOf<KcDbLine>().size(), 2u);
  ASSERT_EQ(result.size(), 1u);
  EXPECT_EQ(result.begin()->first, crossed);
  EXPECT_NEAR(result.begin()->second.x, 200, 1e-9);
  EXPECT_NEAR(result.begin()->second.y, 150, 1e-9);
}

}  // namespace
