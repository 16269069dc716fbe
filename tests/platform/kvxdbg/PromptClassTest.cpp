// The prompt classes driven by scripted input through the drawing library's real prompts: the status
// of each way a prompt ends, the values, the Def classes' defaults and shown texts, the kinds and
// ranges that refuse answers, keyword picking, and the entity pick with its filter and locked layers.
#include "kvxdbg/KvxDbgUiPrAngle.h"
#include "kvxdbg/KvxDbgUiPrDist.h"
#include "kvxdbg/KvxDbgUiPrDouble.h"
#include "kvxdbg/KvxDbgUiPrEntity.h"
#include "kvxdbg/KvxDbgUiPrInt.h"
#include "kvxdbg/KvxDbgUiPrKeyWord.h"
#include "kvxdbg/KvxDbgUiPrPoint.h"
#include "kvxdbg/KvxDbgUiPrString.h"

#include "drawing/database/KcDbLayerTableRecord.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/editor/KcEdImpJig.h"
#include "drawing/editor/KcEdJigGraphData.h"
#include "drawing/entities/KcDbLine.h"
#include "drawing/runtime/KvResultList.h"

#include "geometry/KcGeMatrix3d.h"

#include "tests/drawing/EntityTestKit.h"
#include "tests/platform/kvxdbg/PromptFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace {

using Script = std::function<void(KvScriptedInput&)>;
using Status = KvxDbgUiPrBase::Status;

class PromptClassTest : public KvxDbgPromptFixture {};

//! Records what a prompt tells the caller's drawer.
class RecordingDraw : public KcEdGetPointWorldDraw {
 public:
  // Only the point is stored and nothing is painted, so the test can compare what the drawer was
  // given.
  void draw(KcGiWorldDraw*, const KcGePoint3d& point) override { drawn.push_back(point); }
  std::vector<KcGePoint3d> drawn;
};

//! The dynamic-input kind each drag asked the factory for.
std::vector<KcEdJig::DynamicInputType> g_dynamicKinds;
// The factory signature has no argument for caller data, so the kinds go into a global list that
// the test clears first. Returning null supplies no input object, and the prompt is expected to
// carry on without one.
IKvJigDynamicInput* RecordKind(KcEdJig::DynamicInputType type, KvDocArx*, KvViewData*, const KcGePoint3d*,
                               KcEdImpJig*) {
  g_dynamicKinds.push_back(type);
  return nullptr;
}

}  // namespace

// One prompt object serves all the runs, so each step also checks what the run before it left
// behind: the value outlives a keyword, an empty answer and a cancel, but a picked keyword does
// not outlive the next run.
TEST_F(PromptClassTest, PointEndsWithAValueAKeywordNothingOrCancel) {
  KvxDbgUiPrPoint prompt(u"\n指定点:", u"D");
  // The mark is taken before the run so that the search covers only what this prompt printed.
  const int mark = historyMark();
  EXPECT_EQ(run([](KvScriptedInput& s) { s.Click(120, 80); }, [&] { return prompt.go(); }), KvxDbgUiPrBase::kNormal);
  EXPECT_TRUE(kvtest::samePoint(prompt.value(), drawingAt(120, 80)));
  EXPECT_NE(printedSince(mark).Find(u"\n指定点:"), -1);
  const KcGePoint3d answered = prompt.value();

  // A keyword: the value stays; the keyword reads in any letter case.
  EXPECT_EQ(run([](KvScriptedInput& s) { s.Type(u"d"); }, [&] { return prompt.go(); }), KvxDbgUiPrBase::kKeyword);
  EXPECT_TRUE(prompt.isKeyWordPicked(u"d"));
  EXPECT_TRUE(prompt.isKeyWordPicked(u"D"));
  EXPECT_FALSE(prompt.isKeyWordPicked(u"E"));
  // Wrapping both sides in CString compares their text. The keyword comes back as it was declared,
  // "D", although "d" was typed.
  EXPECT_EQ(CString(prompt.keyWordPicked()), CString(u"D"));
  EXPECT_EQ(prompt.value(), answered);

  // Escape: cancelled, nothing changed, the keyword of the earlier run gone.
  EXPECT_EQ(run([](KvScriptedInput& s) { s.Esc(); }, [&] { return prompt.go(); }), KvxDbgUiPrBase::kCancel);
  EXPECT_EQ(prompt.value(), answered);
  EXPECT_FALSE(prompt.isKeyWordPicked(u"D"));

  // Enter: asked again unless empty answers are allowed.
  EXPECT_EQ(run([](KvScriptedInput& s) { s.Type(u"").Type(u"7,8"); }, [&] { return prompt.go(); }),
            KvxDbgUiPrBase::kNormal);
  EXPECT_TRUE(kvtest::samePoint(prompt.value(), KcGePoint3d(7, 8, 0)));
  prompt.setAllowNone(true);
  EXPECT_EQ(run([](KvScriptedInput& s) { s.Type(u""); }, [&] { return prompt.go(); }), KvxDbgUiPrBase::kNone);
  EXPECT_TRUE(kvtest::samePoint(prompt.value(), KcGePoint3d(7, 8, 0)));

  // The bracketed display form of the keywords and a message set afterwards.
  prompt.setKeyWords(u"[圆弧(A)/宽度(W)]");
  prompt.setMessage(u"\n下一点");
  EXPECT_EQ(CString(prompt.keyWords()), CString(u"[圆弧(A)/宽度(W)]"));
  const int again = historyMark();
  EXPECT_EQ(run([](KvScriptedInput& s) { s.Type(u"w"); }, [&] { return prompt.go(); }), KvxDbgUiPrBase::kKeyword);
  EXPECT_TRUE(prompt.isKeyWordPicked(u"w"));
  EXPECT_NE(printedSince(again).Find(u"\n下一点"), -1);

  // Without a document there is no prompt.
  Kv::SetActiveDoc(nullptr);
  EXPECT_EQ(prompt.go(), KvxDbgUiPrBase::kError);
}

TEST_F(PromptClassTest, PointIsInUserCoordinatesAndFeedsTheCallersDrawer) {
  const KcGeVector3d shift(100, 50, 0);
  // With the user coordinate system moved by (100, 50), a picked world point must come back
  // reduced by that amount.
  m_doc.DataBase()->GetImp()->setUcsMatrix(KcGeMatrix3d::translation(shift));
  RecordingDraw drawer;
  g_dynamicKinds.clear();
  // The call returns the factory installed before, which is kept so that it can be put back.
  const KcEdImpJig::DynInputFactory installed = KcEdImpJig::SetDynInputFactory(&RecordKind);
  KvxDbgUiPrPoint prompt(u"\n指定插入点", nullptr, KcGePoint3d(1, 1, 0));
  // The prompt is given the address of a local object. The drawer is declared before the prompt
  // and so outlives it.
  prompt.setUserDraw(&drawer);
  prompt.setDynamicInputType(2);
  const Status status = run([](KvScriptedInput& s) { s.Move(150, 120).Click(160, 130); }, [&] { return prompt.go(); });
  // The factory and the user coordinate system are put back before the first assertion, so a
  // failed ASSERT cannot leave the factory changed for later tests.
  KcEdImpJig::SetDynInputFactory(installed);
  m_doc.DataBase()->GetImp()->setUcsMatrix(KcGeMatrix3d());

  EXPECT_EQ(status, KvxDbgUiPrBase::kNormal);
  EXPECT_TRUE(kvtest::samePoint(prompt.value(), drawingAt(160, 130) - shift));
  // The drawer saw the cursor in world coordinates.
  ASSERT_FALSE(drawer.drawn.empty());
  EXPECT_TRUE(kvtest::samePoint(drawer.drawn.back(), drawingAt(160, 130)));
  // The list holds exactly one entry: the factory was asked once for the whole drag, although the
  // cursor moved and then clicked.
  EXPECT_EQ(g_dynamicKinds, (std::vector<KcEdJig::DynamicInputType>{2}));
}

TEST_F(PromptClassTest, DistanceIsTypedOrPickedAndItsDefFormTakesTheDefault) {
  KvxDbgUiPrDist dist(u"\n指定距离", nullptr, 0);
  EXPECT_EQ(run([](KvScriptedInput& s) { s.Type(u"12.5"); }, [&] { return dist.go(); }), KvxDbgUiPrBase::kNormal);
  EXPECT_DOUBLE_EQ(dist.value(), 12.5);
  EXPECT_TRUE(dist.isKeyboardInput());
  // Without a base point the prompt takes two picks and measures between them. The same object was
  // answered by typing just before, so the keyboard flag must also go back to false.
  EXPECT_EQ(run([](KvScriptedInput& s) { s.Click(10, 20).Click(130, 60); }, [&] { return dist.go(); }),
            KvxDbgUiPrBase::kNormal);
  EXPECT_NEAR(dist.value(), drawingAt(10, 20).distanceTo(drawingAt(130, 60)), 1e-9);
  EXPECT_FALSE(dist.isKeyboardInput());

  // From a base point one pick measures.
  const KcGePoint3d base = drawingAt(100, 100);
  KvxDbgUiPrDist fromBase(u"\n半径", nullptr, 0, base);
  EXPECT_EQ(run([](KvScriptedInput& s) { s.Click(100, 40); }, [&] { return fromBase.go(); }), KvxDbgUiPrBase::kNormal);
  EXPECT_NEAR(fromBase.value(), base.distanceTo(drawingAt(100, 40)), 1e-9);

  // The Def form shows its default and takes it on Enter; Escape leaves the value alone.
  KvxDbgUiPrDistDef def(u"\n指定偏移距离", nullptr, 1, 2.5);
  const int mark = historyMark();
  // Enter on the Def form is an ordinary answer and gives kNormal, unlike the point prompt, where
  // an allowed empty answer gives kNone.
  EXPECT_EQ(run([](KvScriptedInput& s) { s.Type(u""); }, [&] { return def.go(); }), KvxDbgUiPrBase::kNormal);
  EXPECT_DOUBLE_EQ(def.value(), 2.5);
  // The caller passes only the message; the class adds the default in angle brackets, the colon
  // and the blank.
  EXPECT_NE(printedSince(mark).Find(u"\n指定偏移距离 <2.5>: "), -1);
  EXPECT_EQ(run([](KvScriptedInput& s) { s.Esc(); }, [&] { return def.go(); }), KvxDbgUiPrBase::kCancel);
  EXPECT_DOUBLE_EQ(def.value(), 2.5);
}

TEST_F(PromptClassTest, KindsRefuseZeroAndNegativeAnswersAndAskAgain) {
  struct Row {
    std::int32_t kind;
    const char16_t* refused;
  };
  // Kind 1 no negative, 2 no zero, 3 and 4 neither.
  const Row rows[] = {{1, u"-3"}, {2, u"0"}, {3, u"-3"}, {3, u"0"}, {4, u"-3"}, {4, u"0"}};
  // The distance prompt gets a refused answer and then 4, which shows that it asks again. The
  // integer prompt gets the refused answer alone: had it been accepted, the status would be
  // kNormal instead of kCancel.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.kind);
    KvxDbgUiPrDist dist(u"\n距离", nullptr, row.kind);
    EXPECT_EQ(run([&](KvScriptedInput& s) { s.Type(row.refused).Type(u"4"); }, [&] { return dist.go(); }),
              KvxDbgUiPrBase::kNormal);
    EXPECT_DOUBLE_EQ(dist.value(), 4.0);
    KvxDbgUiPrInt integer(u"\n数目", nullptr, row.kind);
    EXPECT_EQ(run([&](KvScriptedInput& s) { s.Type(row.refused); }, [&] { return integer.go(); }),
              KvxDbgUiPrBase::kCancel);  // refused, then the script ran dry
  }
  // Kind 0 takes both.
  KvxDbgUiPrDouble any(u"\n数值", nullptr, 0);
  EXPECT_EQ(run([](KvScriptedInput& s) { s.Type(u"-3"); }, [&] { return any.go(); }), KvxDbgUiPrBase::kNormal);
  EXPECT_DOUBLE_EQ(any.value(), -3.0);
}

TEST_F(PromptClassTest, AngleIsInRadiansAndItsDefFormShowsDegreesOrItsText) {
  KvxDbgUiPrAngle angle(u"\n指定角度", nullptr, 0);
  // Typed angles are in degrees and the value is in radians, so 90 gives pi / 2.
  EXPECT_EQ(run([](KvScriptedInput& s) { s.Type(u"90"); }, [&] { return angle.go(); }), KvxDbgUiPrBase::kNormal);
  EXPECT_NEAR(angle.value(), std::numbers::pi / 2, 1e-12);
  // Picked from a base point, against atan2.
  const KcGePoint3d base = drawingAt(100, 100);
  KvxDbgUiPrAngle picked(u"\n指定旋转角度", nullptr, 0, base);
  EXPECT_EQ(run([](KvScriptedInput& s) { s.Click(20, 160); }, [&] { return picked.go(); }), KvxDbgUiPrBase::kNormal);
  const KcGePoint3d to = drawingAt(20, 160);
  double expected = std::atan2(to.y - base.y, to.x - base.x);
  // atan2 gives -pi to pi, while the prompt's angle is compared on 0 to 2 pi. A negative result is
  // raised by a full turn: -pi / 4 becomes 7 pi / 4.
  if (expected < 0) {
    expected += 2 * std::numbers::pi;
  }
  EXPECT_NEAR(picked.value(), expected, 1e-9);

  // The default is passed in radians but shown in degrees, so pi / 4 appears as <45>.
  KvxDbgUiPrAngleDef def(u"\n旋转角度", nullptr, 0, std::numbers::pi / 4, nullptr);
  int mark = historyMark();
  EXPECT_EQ(run([](KvScriptedInput& s) { s.Type(u""); }, [&] { return def.go(); }), KvxDbgUiPrBase::kNormal);
  EXPECT_DOUBLE_EQ(def.value(), std::numbers::pi / 4);
  EXPECT_NE(printedSince(mark).Find(u"\n旋转角度 <45>: "), -1);
  // This form takes a base point and a text that is shown in place of the default number. A typed
  // 30 is still read as degrees.
  KvxDbgUiPrAngleDef texted(u"\n倾斜角度", nullptr, 0, base, 0.0, u"水平");
  mark = historyMark();
  EXPECT_EQ(run([](KvScriptedInput& s) { s.Type(u"30"); }, [&] { return texted.go(); }), KvxDbgUiPrBase::kNormal);
  EXPECT_NEAR(texted.value(), std::numbers::pi / 6, 1e-12);
  EXPECT_NE(printedSince(mark).Find(u"\n倾斜角度 <水平>: "), -1);
}

TEST_F(PromptClassTest, NumbersOutsideTheRangeAreRefusedWithTheirMessage) {
  KvxDbgUiPrIntDef count(u"\n输入数目", nullptr, 4, 6);
  // Both bounds are valid answers. Below, 5000 and 1 are refused and 3000, the upper bound itself,
  // is accepted.
  count.setRange(2, 3000);
  int mark = historyMark();
  EXPECT_EQ(run([](KvScriptedInput& s) { s.Type(u"5000").Type(u"1").Type(u"3000"); }, [&] { return count.go(); }),
            KvxDbgUiPrBase::kNormal);
  EXPECT_EQ(count.value(), 3000);
  CString printed = printedSince(mark);
  // The second search starts one character after the first match, so it can only succeed on a
  // second message.
  const int first = printed.Find(u"\n数值必须介于 2 和 3000 之间。");
  ASSERT_NE(first, -1);
  EXPECT_NE(printed.Find(u"\n数值必须介于 2 和 3000 之间。", first + 1), -1);  // once for each refusal
  EXPECT_NE(printed.Find(u"\n输入数目 <6>: "), -1);
  // Enter gives the default 6 and not the 3000 of the run before: an answer does not become the
  // new default.
  EXPECT_EQ(run([](KvScriptedInput& s) { s.Type(u""); }, [&] { return count.go(); }), KvxDbgUiPrBase::kNormal);
  EXPECT_EQ(count.value(), 6);
  // The refused 5000 is not stored. The script then has no more input, the prompt ends as
  // cancelled and the value is still 6.
  EXPECT_EQ(run([](KvScriptedInput& s) { s.Type(u"5000"); }, [&] { return count.go(); }), KvxDbgUiPrBase::kCancel);
  EXPECT_EQ(count.value(), 6);

  KvxDbgUiPrDoubleDef scale(u"\n比例", nullptr, 0, 1.0);
  scale.setRange(0.5, 2.5);
  mark = historyMark();
  // 2.6 lies just above the range and is refused; 0.5 is the lower bound and is taken.
  EXPECT_EQ(run([](KvScriptedInput& s) { s.Type(u"2.6").Type(u"0.5"); }, [&] { return scale.go(); }),
            KvxDbgUiPrBase::kNormal);
  EXPECT_DOUBLE_EQ(scale.value(), 0.5);  // the bounds belong to the range
  printed = printedSince(mark);
  EXPECT_NE(printed.Find(u"\n数值必须介于 0.5 和 2.5 之间。"), -1);
  EXPECT_NE(printed.Find(u"\n比例 <1>: "), -1);
  EXPECT_EQ(run([](KvScriptedInput& s) { s.Type(u""); }, [&] { return scale.go(); }), KvxDbgUiPrBase::kNormal);
  EXPECT_DOUBLE_EQ(scale.value(), 1.0);
}

TEST_F(PromptClassTest, KeywordPromptsPickFromTheListOrTakeTheDefault) {
  KvxDbgUiPrKeyWord plain(u"\n是否删除源对象?", u"Yes No");
  // Here the keyword is the answer itself, so picking one gives kNormal, where the point prompt
  // reports kKeyword.
  EXPECT_EQ(run([](KvScriptedInput& s) { s.Type(u"no"); }, [&] { return plain.go(); }), KvxDbgUiPrBase::kNormal);
  EXPECT_TRUE(plain.isKeyWordPicked(u"No"));
  EXPECT_FALSE(plain.isKeyWordPicked(u"Yes"));
  // Enter is refused while empty answers are not allowed, and the script then runs out, which ends
  // the prompt as cancelled. After setAllowNone the same input gives kNone and no keyword.
  EXPECT_EQ(run([](KvScriptedInput& s) { s.Type(u""); }, [&] { return plain.go(); }), KvxDbgUiPrBase::kCancel);
  plain.setAllowNone(true);
  EXPECT_EQ(run([](KvScriptedInput& s) { s.Type(u""); }, [&] { return plain.go(); }), KvxDbgUiPrBase::kNone);
  EXPECT_EQ(CString(plain.keyWordPicked()), CString());

  KvxDbgUiPrKeyWordDef def(u"\n输入选项", u"Yes No", u"Yes", nullptr);
  const int mark = historyMark();
  EXPECT_EQ(run([](KvScriptedInput& s) { s.Type(u""); }, [&] { return def.go(); }), KvxDbgUiPrBase::kNormal);
  // Taking the default counts as picking it, and the comparison ignores letter case.
  EXPECT_TRUE(def.isKeyWordPicked(u"YES"));
  EXPECT_NE(printedSince(mark).Find(u"\n输入选项 <Yes>: "), -1);
  EXPECT_EQ(run([](KvScriptedInput& s) { s.Type(u"no"); }, [&] { return def.go(); }), KvxDbgUiPrBase::kNormal);
  EXPECT_TRUE(def.isKeyWordPicked(u"no"));
  // The run before picked "No", so the check after this cancel shows that the old pick is cleared.
  EXPECT_EQ(run([](KvScriptedInput& s) { s.Esc(); }, [&] { return def.go(); }), KvxDbgUiPrBase::kCancel);
  EXPECT_FALSE(def.isKeyWordPicked(u"no"));
}

TEST_F(PromptClassTest, StringKeepsItsBlanksWhenAllowed) {
  // With true as the second argument a blank is part of the answer and does not end it, so both
  // words arrive.
  KvxDbgUiPrString text(u"\n输入文字:", true, nullptr);
  EXPECT_EQ(run([](KvScriptedInput& s) { s.Type(u"hello world"); }, [&] { return text.go(); }),
            KvxDbgUiPrBase::kNormal);
  EXPECT_EQ(text.value(), CString(u"hello world"));
  EXPECT_EQ(run([](KvScriptedInput& s) { s.Esc(); }, [&] { return text.go(); }), KvxDbgUiPrBase::kCancel);
  EXPECT_EQ(text.value(), CString(u"hello world"));
  KvxDbgUiPrString withDefault(u"\n名称", false, u"A1");
  // The default "A1" is taken on Enter, and the status is kNormal as for a typed answer.
  EXPECT_EQ(run([](KvScriptedInput& s) { s.Type(u""); }, [&] { return withDefault.go(); }), KvxDbgUiPrBase::kNormal);
  EXPECT_EQ(withDefault.value(), CString(u"A1"));
}

TEST_F(PromptClassTest, EntityPickAsksAgainForMissesFilteredAndLockedEntities) {
  KcDbDatabase& db = *m_doc.DataBase();
  const KcDbObjectId lockedLayer = kvtest::makeLayer(db, u"Locked");
  const KcDbObjectId otherLayer = kvtest::makeLayer(db, u"Other");
  {
    // The inner block limits the life of this write access, so it is over before a line is put on
    // the layer.
    KcDbObjectPointer<KcDbLayerTableRecord> layer(lockedLayer, KcDb::kForWrite);
    ASSERT_EQ(layer.openStatus(), Kcad::eOk);
    layer->setIsLocked(true);
  }
  // A null layer leaves the line on layer "0".
  const auto lineAt = [&](int y, const KcDbObjectId& layer) {
    auto* line = new KcDbLine(drawingAt(50, y), drawingAt(350, y));
    if (!layer.isNull()) {
      EXPECT_EQ(line->setLayer(layer), Kcad::eOk);
    }
    return kvtest::appendEntity(db.modelSpace(), line);
  };
  const KcDbObjectId onLocked = lineAt(100, lockedLayer);
  const KcDbObjectId onOther = lineAt(150, otherLayer);
  const KcDbObjectId onZero = lineAt(200, KcDbObjectId());
  // The lines went straight into the database, so the view is brought up to date before clicks are
  // aimed at them.
  Kv::Regen(m_doc.KcApDoc());

  KvxDbgUiPrEntity pick(u"\n选择对象:", nullptr);
  // A miss asks again; a hit names the entity and the point.
  EXPECT_EQ(run([](KvScriptedInput& s) { s.Click(200, 40).Click(200, 100); }, [&] { return pick.go(); }),
            KvxDbgUiPrBase::kNormal);
  EXPECT_EQ(pick.objectId(), onLocked);
  EXPECT_TRUE(kvtest::samePoint(pick.pickPoint(), drawingAt(200, 100)));

  // Refusing locked layers, then a layer filter: each refusal says so and asks again.
  pick.setFilterLockedLayers(true);
  // Group code 8 is the layer name, so only entities on layer "0" pass.
  resbuf* filter = Kv::kcutBuildList(8, u"0", 5000);
  pick.setFilter(filter);
  Kv::kcutRelRb(filter);  // the prompt keeps its own copy
  const int mark = historyMark();
  // The three clicks go to the locked layer, to the layer the filter excludes and to layer "0".
  // The first two are refused, so the message must appear twice before the third ends the prompt.
  EXPECT_EQ(
      run([](KvScriptedInput& s) { s.Click(200, 100).Click(200, 150).Click(200, 200); }, [&] { return pick.go(); }),
      KvxDbgUiPrBase::kNormal);
  EXPECT_EQ(pick.objectId(), onZero);
  const CString printed = printedSince(mark);
  const int first = printed.Find(u"\n选择的对象不符合要求。");
  ASSERT_NE(first, -1);
  EXPECT_NE(printed.Find(u"\n选择的对象不符合要求。", first + 1), -1);

  // A cancel after refusals leaves the last answer.
  EXPECT_EQ(run([](KvScriptedInput& s) { s.Click(200, 150).Esc(); }, [&] { return pick.go(); }),
            KvxDbgUiPrBase::kCancel);
  EXPECT_EQ(pick.objectId(), onZero);
  // The ids of the refused and the accepted line must differ, or the comparison above would prove
  // nothing.
  EXPECT_NE(onOther, onZero);
}
