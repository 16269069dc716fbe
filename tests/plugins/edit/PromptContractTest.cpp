// What the editing dialogs rely on of the prompt module, checked at their own call sites with the
// module's script: the insertion's scale is a distance with default 1 that refuses zero and negative
// values, every pick hands the cursor point to its preview drawer, and a prompt that gets no answer
// leaves the caller's values alone. With the real prompts: a second Enter takes the default (or no
// answer), never the answer typed before it.
#include "plugins/edit/CInsertBlock.h"
#include "plugins/edit/KvFindTextPanel.h"
#include "tests/plugins/edit/ModifyCommandsFixture.h"

#include "kvxdbg/KvxDbgScript.h"
#include "kvxdbg/KvxDbgUiPrDist.h"
#include "kvxdbg/KvxDbgUiPrPoint.h"

#include "control/window/CCmdChildDlg.h"

#include "drawing/entities/EntityWorldDrawOption.h"
#include "drawing/entities/KcDbBlockReference.h"

#include <numbers>
#include <vector>

namespace {

class PromptContractTest : public ModifyCommandsFixture {
 protected:
  KcDbObjectId Block() {
    const KcDbObjectId block = kvtest::makeBlock(*Db(), u"Door");
    kvtest::appendEntity(block, new KcDbLine(KcGePoint3d(0, 0, 0), KcGePoint3d(10, 0, 0)));
    return block;
  }
};

TEST_F(PromptContractTest, TheInsertionsPromptsAsTheModuleDefinesThem) {
  KcDbBlockReference reference(KcGePoint3d::kOrigin, Block());
  kvtest::RunRecorder drawn;
  EntityWorldDrawOption option(&drawn, Db());
  KvxDbgScript script;
  script.setWorldDraw(option.GetWorldDraw());
  script.Point(KcGePoint3d(10, 20, 0)).Real(-2).Real(0).Real(2.5).None();
  script.Install();
  ASSERT_TRUE(CInsertBlockJig(&reference).run(1, 1, 1));
  EXPECT_TRUE(reference.position().isEqualTo(KcGePoint3d(10, 20, 0)));
  EXPECT_DOUBLE_EQ(reference.scaleFactors().sx, 2.5) << "zero and a negative scale asked again";
  EXPECT_DOUBLE_EQ(reference.rotation(), 0) << "Enter takes the angle's default";
  EXPECT_FALSE(drawn.Calls().empty()) << "the point reached the preview drawer, which drew the block";

  const std::vector<KvxDbgScriptPrompt>& seen = script.prompts();
  ASSERT_EQ(seen.size(), 5u);
  EXPECT_EQ(seen[0].className, CString(u"KvxDbgUiPrPoint"));
  EXPECT_EQ(seen[0].dynamicInputType, 2);
  for (std::size_t i = 1; i <= 3; ++i) {
    EXPECT_EQ(seen[i].className, CString(u"KvxDbgUiPrDistDef"));
    EXPECT_EQ(seen[i].defaultText, CString(u"1"));
    EXPECT_TRUE(seen[i].useBasePt);
    EXPECT_TRUE(seen[i].basePt.isEqualTo(KcGePoint3d(10, 20, 0))) << "from the insertion point";
  }
  EXPECT_EQ(seen[4].className, CString(u"KvxDbgUiPrAngleDef"));
  EXPECT_EQ(seen[4].defaultText, CString(u"0"));

  // No answer (a cancel, then a script run dry): the caller takes nothing.
  KcDbBlockReference second(KcGePoint3d(1, 1, 0), reference.blockTableRecord());
  KvxDbgScript cancelled;
  cancelled.Point(KcGePoint3d(5, 5, 0)).Cancel();
  cancelled.Install();
  EXPECT_FALSE(CInsertBlockJig(&second).run(1, 1, 0));
  EXPECT_DOUBLE_EQ(second.scaleFactors().sx, 1);
  EXPECT_FALSE(CInsertBlockJig(&second).run(1, 0, 0));
}

TEST_F(PromptContractTest, TheRangesRubberBandIsDrawnAtEveryMoveAndACancelKeepsTheRange) {
  kvtest::RunRecorder drawn;
  EntityWorldDrawOption option(&drawn, Db());
  KvxDbgScript script;
  script.setWorldDraw(option.GetWorldDraw());
  script.Point(KcGePoint3d(0, 0, 0)).Point(KcGePoint3d(40, 30, 0)).Point(KcGePoint3d(1, 1, 0)).Cancel();
  script.Install();
  KcGePoint3d a, b;
  ASSERT_TRUE(KvFindTextPanel::PickRange(a, b));
  EXPECT_TRUE(b.isEqualTo(KcGePoint3d(40, 30, 0)));
  EXPECT_FALSE(drawn.runs.empty() && drawn.Calls().empty()) << "the second corner's drawer drew the band";
  EXPECT_FALSE(KvFindTextPanel::PickRange(a, b));
  EXPECT_TRUE(b.isEqualTo(KcGePoint3d(40, 30, 0)));
  ASSERT_EQ(script.prompts().size(), 4u);
  EXPECT_EQ(script.prompts()[1].message, CString(u"选择第二个点："));
}

// Through the control's own command line: what the editor read on Enter is cleared from the line, so
// the next Enter is an empty answer.
TEST_F(PromptContractTest, ASecondEnterDoesNotRepeatTheFirstAnswer) {
  CCmdChildDlg line(Doc(), nullptr);
  line.AttachFace();
  const auto typed = [&line](PCXSTR text) {
    return [&line, text] {
      line.OnInputChanged(text);
      line.RouteInputKey(MSG{nullptr, WM_KEYDOWN, VK_RETURN, 0, 0, {0, 0}}, false);
    };
  };
  KvScriptedInput input(Doc());
  input.Call(typed(u"-2")).Call(typed(u"0")).Call(typed(u"2.5")).Call(typed(u""));
  input.Call(typed(u"3,4")).Call(typed(u""));
  input.Install();
  KvxDbgUiPrDistDef first(u"\n距离", nullptr, 3, 1.0);
  ASSERT_EQ(first.go(), KvxDbgUiPrBase::kNormal);
  EXPECT_DOUBLE_EQ(first.value(), 2.5) << "kind 3 refuses a negative and a zero distance and asks again";
  KvxDbgUiPrDistDef again(u"\n距离", nullptr, 3, 1.0);
  ASSERT_EQ(again.go(), KvxDbgUiPrBase::kNormal);
  EXPECT_DOUBLE_EQ(again.value(), 1.0) << "Enter takes the default, not 2.5";
  KvxDbgUiPrPoint point(u"\n点", nullptr);
  ASSERT_EQ(point.go(), KvxDbgUiPrBase::kNormal);
  EXPECT_TRUE(point.value().isEqualTo(KcGePoint3d(3, 4, 0)));
  KvxDbgUiPrPoint none(u"\n点", nullptr);
  none.setAllowNone(true);
  EXPECT_EQ(none.go(), KvxDbgUiPrBase::kNone) << "Enter is no answer, not (3, 4) again";
  line.DetachFace();
}

}  // namespace
