// The scripted answers of the prompt classes for the tests of their callers: the record of each
// prompt round, answers refused and asked again as the real prompts do, the user drawer fed with
// the scripted point, and installing one script over another.
#include "kvxdbg/KvxDbgScript.h"
#include "kvxdbg/KvxDbgUiPrAngle.h"
#include "kvxdbg/KvxDbgUiPrDist.h"
#include "kvxdbg/KvxDbgUiPrEntity.h"
#include "kvxdbg/KvxDbgUiPrInt.h"
#include "kvxdbg/KvxDbgUiPrKeyWord.h"
#include "kvxdbg/KvxDbgUiPrPoint.h"
#include "kvxdbg/KvxDbgUiPrString.h"

#include "drawing/database/KcDbLayerTableRecord.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/editor/KcEdJigGraphData.h"
#include "drawing/entities/EntityWorldDrawOption.h"
#include "drawing/entities/KcDbLine.h"
#include "drawing/runtime/KvResultList.h"

#include "tests/drawing/EntityTestKit.h"
#include "tests/platform/kvxdbg/PromptFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class ScriptTest : public KvxDbgPromptFixture {};

//! Notes what the prompt hands the caller's drawer.
class NotingDraw : public KcEdGetPointWorldDraw {
 public:
  void draw(KcGiWorldDraw* worldDraw, const KcGePoint3d& point) override {
    drawnInto.push_back(worldDraw);
    drawnAt.push_back(point);
  }
  void setCurrentPoint(KcGePoint3d point) override { current.push_back(point); }
  std::vector<KcGiWorldDraw*> drawnInto;
  std::vector<KcGePoint3d> drawnAt;
  std::vector<KcGePoint3d> current;
};

}  // namespace

TEST_F(ScriptTest, AreaCommandStepsTakeTheirAnswersAndAreRecorded) {
  kvtest::RunRecorder builder;
  EntityWorldDrawOption option(&builder, m_doc.DataBase());
  KvxDbgScript script;
  script.setWorldDraw(option.GetWorldDraw());
  script.KeyWord(u"d").Point(KcGePoint3d(3, 4, 0)).Point(KcGePoint3d(6, 8, 0));
  script.Install();

  KvxDbgUiPrPoint first(u"\n指定第一点", u"D");
  EXPECT_EQ(first.go(), KvxDbgUiPrBase::kKeyword);
  EXPECT_TRUE(first.isKeyWordPicked(u"D"));

  NotingDraw drawer;
  KvxDbgUiPrPoint inner(u"拾取闭合区域内部点", nullptr);
  inner.setDynamicInputType(2);
  inner.setUserDraw(&drawer);
  EXPECT_EQ(inner.go(), KvxDbgUiPrBase::kNormal);
  EXPECT_EQ(inner.value(), KcGePoint3d(3, 4, 0));
  EXPECT_EQ(drawer.current, (std::vector<KcGePoint3d>{KcGePoint3d(3, 4, 0)}));
  EXPECT_EQ(drawer.drawnInto, (std::vector<KcGiWorldDraw*>{option.GetWorldDraw()}));

  KvxDbgUiPrDistDef dist(u"\n指定距离", nullptr, 1, KcGePoint3d(0, 0, 0), 2.0);
  EXPECT_EQ(dist.go(), KvxDbgUiPrBase::kNormal);
  EXPECT_DOUBLE_EQ(dist.value(), 10.0);  // picked from the base point
  EXPECT_FALSE(dist.isKeyboardInput());

  // The script has run dry: a cancel, and the value stays.
  EXPECT_EQ(dist.go(), KvxDbgUiPrBase::kCancel);
  EXPECT_DOUBLE_EQ(dist.value(), 10.0);

  const std::vector<KvxDbgScriptPrompt>& seen = script.prompts();
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_EQ(seen[0].className, CString(u"KvxDbgUiPrPoint"));
  EXPECT_EQ(seen[0].message, CString(u"\n指定第一点"));
  EXPECT_EQ(seen[0].keyWords, CString(u"D"));
  EXPECT_EQ(seen[1].dynamicInputType, 2);
  EXPECT_FALSE(seen[1].useBasePt);
  EXPECT_EQ(seen[2].className, CString(u"KvxDbgUiPrDistDef"));
  EXPECT_EQ(seen[2].defaultText, CString(u"2"));
  EXPECT_TRUE(seen[2].useBasePt);
  EXPECT_EQ(seen[2].basePt, KcGePoint3d(0, 0, 0));
}

TEST_F(ScriptTest, RefusedAnswersAreAskedAgainAsTheRealPromptsDo) {
  KcDbDatabase& db = *m_doc.DataBase();
  const KcDbObjectId lockedLayer = kvtest::makeLayer(db, u"Locked");
  {
    KcDbObjectPointer<KcDbLayerTableRecord> layer(lockedLayer, KcDb::kForWrite);
    ASSERT_EQ(layer.openStatus(), Kcad::eOk);
    layer->setIsLocked(true);
  }
  auto* onLockedLine = new KcDbLine(KcGePoint3d(0, 0, 0), KcGePoint3d(1, 0, 0));
  ASSERT_EQ(onLockedLine->setLayer(lockedLayer), Kcad::eOk);
  const KcDbObjectId onLocked = kvtest::appendEntity(db.modelSpace(), onLockedLine);
  const KcDbObjectId free =
      kvtest::appendEntity(db.modelSpace(), new KcDbLine(KcGePoint3d(0, 1, 0), KcGePoint3d(1, 1, 0)));

  KvxDbgScript script;
  script
      .Int(5000)                                 // out of range
      .Int(7)                                    // then in it
      .None()                                    // the Def integer's default
      .None()                                    // an empty answer refused
      .Point(KcGePoint3d(1, 2, 0))               // then a point
      .Entity(onLocked, KcGePoint3d(0.5, 0, 0))  // a locked layer refused
      .Entity(free, KcGePoint3d(0.5, 1, 0))      // then taken
      .Text(u"no point")                         // the wrong kind of answer
      .Text(u"hello world")                      // a text
      .Real(0.5)                                 // an angle in radians
      .KeyWord(u"Yes");                          // a keyword prompt's value
  script.Install();

  KvxDbgUiPrIntDef count(u"\n数目", nullptr, 4, 6);
  count.setRange(2, 3000);
  EXPECT_EQ(count.go(), KvxDbgUiPrBase::kNormal);
  EXPECT_EQ(count.value(), 7);
  EXPECT_EQ(count.go(), KvxDbgUiPrBase::kNormal);
  EXPECT_EQ(count.value(), 6);
  KvxDbgUiPrPoint point(u"\n点", nullptr);
  EXPECT_EQ(point.go(), KvxDbgUiPrBase::kNormal);
  EXPECT_EQ(point.value(), KcGePoint3d(1, 2, 0));
  KvxDbgUiPrEntity pick(u"\n选择对象", nullptr);
  pick.setFilterLockedLayers(true);
  EXPECT_EQ(pick.go(), KvxDbgUiPrBase::kNormal);
  EXPECT_EQ(pick.objectId(), free);
  EXPECT_EQ(pick.pickPoint(), KcGePoint3d(0.5, 1, 0));
  EXPECT_EQ(point.go(), KvxDbgUiPrBase::kError);
  KvxDbgUiPrString text(u"\n文字", true, nullptr);
  EXPECT_EQ(text.go(), KvxDbgUiPrBase::kNormal);
  EXPECT_EQ(text.value(), CString(u"hello world"));
  KvxDbgUiPrAngle angle(u"\n角度", nullptr, 0);
  EXPECT_EQ(angle.go(), KvxDbgUiPrBase::kNormal);
  EXPECT_DOUBLE_EQ(angle.value(), 0.5);
  KvxDbgUiPrKeyWord choice(u"\n选项", u"Yes No");
  EXPECT_EQ(choice.go(), KvxDbgUiPrBase::kNormal);
  EXPECT_TRUE(choice.isKeyWordPicked(u"YES"));
  EXPECT_EQ(script.remaining(), 0u);

  // Rounds: two of the integer, one for its default, two of the point, two of the entity, the
  // refused text, the text, the angle, the keyword.
  const std::vector<KvxDbgScriptPrompt>& seen = script.prompts();
  ASSERT_EQ(seen.size(), 11u);
  EXPECT_TRUE(seen[0].hasRange);
  EXPECT_EQ(seen[0].low, 2.0);
  EXPECT_EQ(seen[0].high, 3000.0);
  EXPECT_EQ(seen[0].defaultText, CString(u"6"));
  EXPECT_TRUE(seen[5].refuseLocked);
  EXPECT_FALSE(seen[5].hasFilter);
}

TEST_F(ScriptTest, AScriptInstalledOverAnotherPutsItBack) {
  EXPECT_EQ(KvxDbgScript::Installed(), nullptr);
  KvxDbgScript outer;
  outer.Point(KcGePoint3d(1, 1, 0));
  outer.Install();
  {
    KvxDbgScript inner;
    inner.Cancel();
    inner.Install();
    EXPECT_EQ(KvxDbgScript::Installed(), &inner);
    KvxDbgUiPrPoint point(u"\n点", nullptr);
    EXPECT_EQ(point.go(), KvxDbgUiPrBase::kCancel);
  }
  EXPECT_EQ(KvxDbgScript::Installed(), &outer);
  KvxDbgUiPrPoint point(u"\n点", nullptr);
  EXPECT_EQ(point.go(), KvxDbgUiPrBase::kNormal);
  outer.Uninstall();
  EXPECT_EQ(KvxDbgScript::Installed(), nullptr);
  // Without a script the real prompt runs again (and its scripted input runs dry).
  EXPECT_EQ(run([](KvScriptedInput&) {}, [&] { return point.go(); }), KvxDbgUiPrBase::kCancel);
  EXPECT_EQ(point.value(), KcGePoint3d(1, 1, 0));
}
