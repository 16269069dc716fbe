// The one-colour switch over the temporary recolouring: which layers and entities take the colour,
// and when the old colours (and multi-line text contents) come back.
#include "control/commands/KvModifyTheColor.h"

#include "drawing/complex/KcDbMText.h"
#include "drawing/database/KcDbLayerTableRecord.h"
#include "drawing/entities/KcDbAttribute.h"
#include "drawing/entities/KcDbBlockReference.h"
#include "drawing/entities/KcDbLine.h"

#include "tests/control/commands/CommandsTestKit.h"
#include "tests/drawing/EntityTestKit.h"
#include "tests/drawing/TextTestKit.h"

#include <map>
#include <string>

namespace {

KcCmColor indexColor(std::uint16_t index) {
  KcCmColor c;
  c.setColorIndex(index);
  return c;
}

class ModifyTheColorTest : public CommandsTestFixture {
 protected:
  void SetUp() override {
    CommandsTestFixture::SetUp();
    KcDbDatabase& db = *Db();
    auto* red = new KcDbLayerTableRecord();
    red->setName(u"RED");
    red->setColor(indexColor(1));
    m_layer = kvtest::addLayerRecord(db, red);
    auto* byLayer = new KcDbLayerTableRecord();
    byLayer->setName(u"BYLAYER");
    byLayer->setColor(KcCmColor());
    m_byLayerLayer = kvtest::addLayerRecord(db, byLayer);
    m_frozenLayer = kvtest::makeLayer(db, u"FROZEN", true);

    const KcDbObjectId block = kvtest::makeBlock(db, u"B");
    m_inBlockByLayer = Line(block, KcCmColor());
    m_inBlockIndexed = Line(block, indexColor(3));
    m_spaceByLayer = Line(Db()->currentSpaceId(), KcCmColor());
    m_spaceIndexed = Line(Db()->currentSpaceId(), indexColor(5));
    m_frozen = Line(Db()->currentSpaceId(), indexColor(2), m_frozenLayer);
    auto* mtext = new KcDbMText();
    mtext->setContents(u"{\\C1;AB}CD");
    m_mtext = kvtest::appendEntity(Db()->currentSpaceId(), mtext);
    auto* reference = new KcDbBlockReference(KcGePoint3d(0, 0, 0), block);
    m_reference = kvtest::appendEntity(Db()->currentSpaceId(), reference);
    KcDbObjectPointer<KcDbBlockReference> ref(m_reference, KcDb::kForWrite);
    auto* attribute = new KcDbAttribute(KcGePoint3d(0, 0, 0), u"V", u"T");
    attribute->setColor(indexColor(4));
    ASSERT_EQ(ref->appendAttribute(m_attribute, attribute), Kcad::eOk);
    attribute->close();
  }

  KcDbObjectId Line(KcDbObjectId owner, const KcCmColor& color, KcDbObjectId layer = KcDbObjectId()) {
    auto* line = new KcDbLine(KcGePoint3d(0, 0, 0), KcGePoint3d(1, 1, 0));
    if (!layer.isNull()) {
      line->setLayer(layer);
    }
    line->setColor(color);
    return kvtest::appendEntity(owner, line);
  }

  //! Every colour and content the switch may touch, one entry per object.
  std::map<std::string, std::string> State() const {
    std::map<std::string, std::string> s;
    auto colorOf = [](const KcCmColor& c) { return std::to_string(c.color()); };
    {
      KcDbObjectPointer<KcDbLayerTableRecord> layer(m_layer, KcDb::kForRead);
      s["layer"] = colorOf(layer->color());
      KcDbObjectPointer<KcDbLayerTableRecord> byLayer(m_byLayerLayer, KcDb::kForRead);
      s["by-layer layer"] = colorOf(byLayer->color());
    }
    const std::pair<const char*, KcDbObjectId> entities[] = {{"block by layer", m_inBlockByLayer},
                                                             {"block indexed", m_inBlockIndexed},
                                                             {"space by layer", m_spaceByLayer},
                                                             {"space indexed", m_spaceIndexed},
                                                             {"frozen", m_frozen},
                                                             {"mtext", m_mtext},
                                                             {"reference", m_reference},
                                                             {"attribute", m_attribute}};
    for (const auto& [name, id] : entities) {
      KcDbObjectPointer<KcDbEntity> entity(id, KcDb::kForRead);
      s[name] = colorOf(entity->color());
    }
    KcDbObjectPointer<KcDbMText> mtext(m_mtext, KcDb::kForRead);
    s["contents"] = kvtest::narrow(mtext->contents().GetString());
    return s;
  }

  KcDbObjectId m_layer, m_byLayerLayer, m_frozenLayer;
  KcDbObjectId m_inBlockByLayer, m_inBlockIndexed, m_spaceByLayer, m_spaceIndexed, m_frozen, m_mtext, m_reference,
      m_attribute;
};

// A null colour is index 7 everywhere it applies: layers (not those given by layer), entities of the
// current space (by layer too), attributes, colour codes of multi-line texts, and inside blocks only
// the entities with a colour of their own; frozen layers keep their entities. Destruction with the
// flag set brings every value back.
TEST_F(ModifyTheColorTest, WholeDrawingTakesOneColourAndComesBack) {
  const auto before = State();
  const std::string white = std::to_string(indexColor(7).color());
  {
    KvModifyTheColor change;
    change.Do(Db(), true, nullptr);
    const auto during = State();
    for (const char* changed :
         {"layer", "block indexed", "space by layer", "space indexed", "reference", "attribute"}) {
      EXPECT_EQ(during.at(changed), white) << changed;
    }
    for (const char* kept : {"by-layer layer", "block by layer", "frozen"}) {
      EXPECT_EQ(during.at(kept), before.at(kept)) << kept;
    }
    EXPECT_NE(during.at("contents"), before.at("contents"));
    EXPECT_EQ(during.at("contents").find("\\C1;"), std::string::npos);
  }
  EXPECT_EQ(State(), before);
}

// The flag decides what destruction does; ClearRestore forgets; Restore works at any time.
TEST_F(ModifyTheColorTest, FlagAndClearDecideWhatDestructionRestores) {
  const auto before = State();
  KcCmColor blue = indexColor(5);
  std::map<std::string, std::string> changed;
  {
    KvModifyTheColor change;
    change.Do(Db(), false, &blue);
    changed = State();
  }
  EXPECT_EQ(State(), changed);
  EXPECT_NE(changed, before);
  {
    KvModifyTheColor again;
    again.Do(Db(), true, nullptr);
    EXPECT_NE(State(), changed);
    again.Restore();
    EXPECT_EQ(State(), changed);
  }
  std::map<std::string, std::string> white;
  {
    KvModifyTheColor change;
    change.Do(Db(), true, nullptr);
    white = State();
    change.ClearRestore();
    change.Restore();
    EXPECT_EQ(State(), white);
  }
  EXPECT_EQ(State(), white);
  EXPECT_NE(white, changed);
}

// Listed entities only, in their own colour or by layer alike; a second call before the restore
// does not hide the original colours.
TEST_F(ModifyTheColorTest, ListedEntitiesOnlyAndTheEarliestColourComesBack) {
  const auto before = State();
  KcArray<KcDbObjectId> ids;
  ids.append(m_inBlockByLayer);
  ids.append(m_spaceIndexed);
  KcCmColor green = indexColor(3);
  KcCmColor cyan = indexColor(4);
  {
    KvModifyTheColor change;
    change.DoEntity(ids, true, &green);
    change.DoEntity(ids, true, &cyan);
    const auto during = State();
    EXPECT_EQ(during.at("block by layer"), std::to_string(cyan.color()));
    EXPECT_EQ(during.at("space indexed"), std::to_string(cyan.color()));
    auto others = during;
    others["block by layer"] = before.at("block by layer");
    others["space indexed"] = before.at("space indexed");
    EXPECT_EQ(others, before);
  }
  EXPECT_EQ(State(), before);
}

}  // namespace
