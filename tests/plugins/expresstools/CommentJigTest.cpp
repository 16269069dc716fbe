// The comment placed by the user (KvET_DrawComment2 and its two-stage jig) on scripted input: two
// picked points, a cancel at the first or the second pick, the height with its scale, and the
// drawing's current colour put back however the placing ends.
#include "tests/plugins/expresstools/CommandFixture.h"

#include "plugins/expresstools/KvCommentEntity.h"

#include "drawing/database/KcDbDatabaseImp.h"
#include "drawing/database/KvDabebaseSystemVariable.h"
#include "drawing/document/KvResbuf.h"
#include "drawing/editor/KvCommandContext.h"
#include "drawing/editor/KvEditorSwitches.h"
#include "drawing/entities/KcDbText.h"

#include "kernel/core/KvKernelKv.h"
#include "kernel/core/KvMessageCycle.h"
#include "kernel/testkit/KvScriptedInput.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace {

// The tests hand KvET_DrawComment2 one packed argument string and a lambda that queues the clicks,
// typed coordinates or Esc the command will consume. Afterwards they read the comment entities
// back from the drawing and compare fields, counts and the current colour. The base SetUp has to
// run first, because the settings made after it act on the drawing that Db() returns.
class CommentJigTest : public ExpressCommandFixture {
 protected:
  void SetUp() override {
    ExpressCommandFixture::SetUp();
    Kv::SetEnterAnyKeyword(0);
    Db().GetImp()->SysVar()->SetSysVar(u"GETPOINTESTATUS", 0, true);
    KcCmColor white;
    // Index 7 differs from the red the comments ask for, so a colour the command left behind would
    // show in the later checks.
    white.setColorIndex(7);
    Db().setCecolor(white);
  }
  bool Place(const XCHAR* packed, const std::function<void(KvScriptedInput&)>& script) {
    return Call(u"KvET_DrawComment2", packed, script);
  }
};

TEST_F(CommentJigTest, TwoPicksPlaceOneCommentAndACancelAddsNothing) {
  // The click becomes the base point and the typed 11,7 the text point, taken as absolute and not
  // added to the click. The sixth field, 1, is the scale, so the height stays 4.
  ASSERT_TRUE(Place(uR"("placed",4,"",255,4,1,6)", [](KvScriptedInput& s) { s.ClickAt({1, 2}).Type(u"11,7"); }));
  std::vector<KcDbObjectId> comments = Comments();
  ASSERT_EQ(comments.size(), 1u);
  {
    KcDbObjectPointer<KvCommentEntity> comment(comments[0], KcDb::kForRead);
    EXPECT_TRUE(kvtest::samePoint(comment->basePoint(), {1, 2, 0}));
    EXPECT_TRUE(kvtest::samePoint(comment->textPoint(), {11, 7, 0}));
    EXPECT_EQ(comment->text(), CString(u"placed"));
    EXPECT_EQ(comment->textHeight(), 4.0);
    EXPECT_EQ(comment->frameKind(), 4);
    EXPECT_EQ(comment->frameRadius(), 6.0);
    EXPECT_EQ(comment->color().red(), 255);
    EXPECT_EQ(comment->color().green(), 0);
  }
  EXPECT_EQ(Db().cecolor().colorIndex(), 7) << "the current colour is put back";

  EXPECT_FALSE(Place(uR"("second",4,"",255)", [](KvScriptedInput& s) {
    s.ClickAt({1, 2}).Esc();
  })) << "cancelled at the second pick";
  EXPECT_FALSE(Place(uR"("first",4,"",255)", [](KvScriptedInput& s) { s.Esc(); }));
  EXPECT_EQ(Comments().size(), 1u);
  EXPECT_EQ(Db().cecolor().colorIndex(), 7) << "also after a cancel";
  // Both picks are supplied, so the refusal cannot come from missing input.
  EXPECT_FALSE(Call(u"KvET_DrawComment2", nullptr, [](KvScriptedInput& s) {
    s.ClickAt({1, 2}).Type(u"3,4");
  })) << "no argument";
}

TEST_F(CommentJigTest, AMissingHeightIsTheDrawingsTypicalOneScaledUpOnly) {
  // Three equal heights make the typical one 5.
  for (int i = 0; i < 3; ++i) {
    Add(new KcDbText(KcGePoint3d(i, 0, 0), u"t", KcDbObjectId(), 5.0, 0.0));
  }
  // Height 0 counts as missing and the sixth field scales the typical height: 5 times 2 gives 10,
  // while 0.5 leaves 5 instead of 2.5.
  ASSERT_TRUE(Place(uR"("twice",0,"",255,0,2)", [](KvScriptedInput& s) { s.ClickAt({0, 0}).Type(u"5,5"); }));
  ASSERT_TRUE(Place(uR"("half",0,"",255,0,0.5)", [](KvScriptedInput& s) { s.ClickAt({0, 0}).Type(u"5,5"); }));
  std::vector<double> heights;
  for (const KcDbObjectId& id : Comments()) {
    heights.push_back(KcDbObjectPointer<KvCommentEntity>(id, KcDb::kForRead)->textHeight());
  }
  std::sort(heights.begin(), heights.end());
  EXPECT_EQ(heights, (std::vector<double>{5.0, 10.0}));
}

}  // namespace
