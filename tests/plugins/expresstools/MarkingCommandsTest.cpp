// "Kv_SaveTouch" and "Kv_ClearTouch" from their command strings on a control's drawing: saved markings
// of the markup layer stay, unsaved ones go, and entities of other layers are never touched.
#include "tests/plugins/expresstools/CommandFixture.h"

#include "drawing/entities/KcDbLine.h"
#include "drawing/runtime/KvResultList.h"
#include "drawing/runtime/Resbuf.h"

#include <vector>

namespace {

class MarkingCommandsTest : public ExpressCommandFixture {
 protected:
  KcDbObjectId Marking(double y, const KcDbObjectId& layer) {
    auto* line = new KcDbLine(KcGePoint3d(0, y, 0), KcGePoint3d(10, y, 0));
    line->setLayer(layer, true);
    return Add(line);
  }
  bool Alive(const KcDbObjectId& id) {
    KcDbObjectPointer<KcDbEntity> entity(id, KcDb::kForRead);
    return entity.openStatus() == Kcad::eOk;
  }
  //! The items of code 1070 in the entity's "Touch" data; -1 without any.
  int TouchItems(const KcDbObjectId& id) {
    KcDbObjectPointer<KcDbEntity> entity(id, KcDb::kForRead);
    resbuf* data = entity.openStatus() == Kcad::eOk ? entity->xData(u"Touch") : nullptr;
    if (data == nullptr) {
      return -1;
    }
    int count = 0;
    for (const resbuf* item = data; item != nullptr; item = item->rbnext) {
      count += item->restype == 1070 ? 1 : 0;
    }
    Kv::kcutRelRb(data);
    return count;
  }
};

TEST_F(MarkingCommandsTest, ClearingErasesOnlyTheUnsavedMarkingsOfTheMarkupLayer) {
  const KcDbObjectId markup = Tarvo::getKvDimLayerId(&Db());
  ASSERT_FALSE(markup.isNull());
  const KcDbObjectId other = kvtest::makeLayer(Db(), u"Notes");
  const KcDbObjectId saved1 = Marking(0, markup);
  const KcDbObjectId saved2 = Marking(1, markup);
  ASSERT_TRUE(Run(u"Kv_SaveTouch", [](KvScriptedInput&) {}));
  ASSERT_TRUE(Run(u"Kv_SaveTouch", [](KvScriptedInput&) {}));
  EXPECT_EQ(TouchItems(saved1), 1) << "saving twice leaves one item";
  EXPECT_EQ(TouchItems(saved2), 1);
  const KcDbObjectId unsaved = Marking(2, markup);
  const KcDbObjectId elsewhere = Marking(3, other);
  const KcDbObjectId onZero = Marking(4, Db().clayer());
  EXPECT_EQ(TouchItems(elsewhere), -1);

  ASSERT_TRUE(Run(u"Kv_ClearTouch", [](KvScriptedInput&) {}));
  EXPECT_TRUE(Alive(saved1));
  EXPECT_TRUE(Alive(saved2));
  EXPECT_FALSE(Alive(unsaved));
  EXPECT_TRUE(Alive(elsewhere));
  EXPECT_TRUE(Alive(onZero));
  EXPECT_EQ(expresstest::ModelEntities(Db()).size(), 4u);

  // Once everything is saved, clearing erases nothing; another layer is never marked.
  Marking(5, markup);
  ASSERT_TRUE(Run(u"Kv_SaveTouch", [](KvScriptedInput&) {}));
  ASSERT_TRUE(Run(u"Kv_ClearTouch", [](KvScriptedInput&) {}));
  EXPECT_EQ(expresstest::ModelEntities(Db()).size(), 5u);
  EXPECT_EQ(TouchItems(elsewhere), -1);
}

}  // namespace
