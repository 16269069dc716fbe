// The property combos' model on a real drawing: a selection's common layer, colour and linetype,
// blanks where they differ, the current ones again on a command, and the drawing's changes.
#include "control/window/COcxDoc.h"
#include "control/window/CPropertyToolBarControl.h"
#include "tests/control/api/TarvoTestKit.h"
#include "tests/drawing/EntityTestKit.h"

#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbLayerTableRecord.h"
#include "drawing/entities/KcDbCircle.h"
#include "drawing/entities/KcDbLine.h"

#include <gtest/gtest.h>

#include <string>

namespace {

//! What a combo was last told, as text: "name", "<current>" or "<blank>".
struct NameCombo : IKvNameCombo {
  explicit NameCombo(std::string& shown) : m_shown(shown) {}
  void SelectName(const CString& name, bool fallback) override {
    m_blank = name.IsEmpty() && !fallback;
    m_shown = m_blank ? "<blank>" : name.IsEmpty() ? "<current>" : name.ToUtf8().GetString();
  }
  void Reload() override { m_shown += "+reload"; }
  bool IsBlank() const override { return m_blank; }
  void LeaveBlank() override { m_blank = false; }
  std::string& m_shown;
  bool m_blank = false;
};

struct ColorCombo : IKvColorCombo {
  explicit ColorCombo(std::string& shown) : m_shown(shown) {}
  void SelectColor(const KcCmColor* colour, bool useCurrent, KcDbObjectId layer) override {
    m_blank = colour == nullptr && !useCurrent;
    m_shown = m_blank ? "<blank>" : colour == nullptr ? "<current>" : std::to_string(colour->colorIndex());
    m_layer = layer;
  }
  void ColorSysVarChanged() override { m_shown += "+changed"; }
  void SetLayerId(KcDbObjectId layer) override { m_layer = layer; }
  bool HasDocument() const override { return true; }
  bool IsBlank() const override { return m_blank; }
  void LeaveBlank() override { m_blank = false; }
  void Repaint() override { m_shown += "+repaint"; }
  std::string& m_shown;
  bool m_blank = false;
  KcDbObjectId m_layer;
};

class PropertyToolBarTest : public TarvoTestFixture {
 protected:
  void SetUp() override {
    TarvoTestFixture::SetUp();
    Start();
    m_doc = std::make_unique<COcxDoc>(nullptr);
    m_db = m_doc->DataBase();
    ASSERT_NE(m_db, nullptr);
    m_control = std::make_unique<CPropertyToolBarControl>(m_doc.get());
    m_control->AttachLayerCombo(std::make_unique<NameCombo>(m_layer));
    m_control->AttachColorCombo(std::make_unique<ColorCombo>(m_colour));
    m_control->AttachLinetypeCombo(std::make_unique<NameCombo>(m_linetype));
  }
  void TearDown() override {
    m_control.reset();
    m_doc.reset();
    TarvoTestFixture::TearDown();
  }
  KcDbObjectId Add(KcDbEntity* entity, std::uint16_t colour, KcDbObjectId layer) {
    entity->setColorIndex(colour);
    EXPECT_EQ(entity->setLayer(layer), Kcad::eOk);
    return kvtest::appendEntity(m_db->modelSpace(), entity);
  }
  static KcArray<KcDbObjectId> Ids(std::initializer_list<KcDbObjectId> ids) {
    KcArray<KcDbObjectId> out;
    for (const KcDbObjectId& id : ids) {
      out.append(id);
    }
    return out;
  }

  std::unique_ptr<COcxDoc> m_doc;
  KcDbDatabase* m_db = nullptr;
  std::unique_ptr<CPropertyToolBarControl> m_control;
  std::string m_layer, m_colour, m_linetype;
};

TEST_F(PropertyToolBarTest, TheCombosShowWhatTheSelectionHasInCommon) {
  const KcDbObjectId zero = m_db->clayer();
  const KcDbObjectId a = kvtest::makeLayer(*m_db, u"A");
  ASSERT_FALSE(a.isNull());
  const KcDbObjectId line = Add(new KcDbLine(KcGePoint3d(0, 0, 0), KcGePoint3d(10, 0, 0)), 1, zero);
  const KcDbObjectId circle = Add(new KcDbCircle(), 1, zero);
  const KcDbObjectId blue = Add(new KcDbLine(KcGePoint3d(0, 5, 0), KcGePoint3d(10, 5, 0)), 5, a);

  m_control->OnSelectionModified(Ids({line, circle}));
  EXPECT_EQ(m_layer, "0");
  EXPECT_EQ(m_colour, "1") << "red";
  EXPECT_EQ(m_linetype, "ByLayer");
  m_control->OnSelectionModified(Ids({line, circle, blue}));
  EXPECT_EQ(m_layer, "<blank>");
  EXPECT_EQ(m_colour, "<blank>");
  EXPECT_EQ(m_linetype, "ByLayer") << "all three share their linetype";

  // A command start puts the current properties back where the combos are blank.
  m_control->OnCommandWillStart();
  EXPECT_EQ(m_layer, "<current>");
  EXPECT_EQ(m_colour, "<current>");
  EXPECT_EQ(m_linetype, "ByLayer");
  m_control->OnSelectionModified(KcArray<KcDbObjectId>());
  EXPECT_EQ(m_linetype, "<current>") << "an empty selection shows the current ones";

  // Ids that do not open are passed over; the walk stops once two of each are known.
  const KvSelectionProperties found = CollectSelectionProperties(Ids({KcDbObjectId(), line, blue, circle}));
  EXPECT_EQ(found.layers.size(), 2u);
  EXPECT_EQ(found.colours.size(), 2u);
  EXPECT_EQ(found.linetypes.size(), 1u);
}

TEST_F(PropertyToolBarTest, TheDrawingsChangesReachTheCombos) {
  m_db->addReactor(m_control.get());
  // Renaming the current layer shows its new name at once.
  {
    KcDbObjectPointer<KcDbLayerTableRecord> current(m_db->clayer(), KcDb::kForWrite);
    ASSERT_NE(current.object(), nullptr);
    current->setName(u"Walls");
  }
  EXPECT_EQ(m_layer, "Walls") << "reloaded, then the new name selected";
  EXPECT_EQ(m_colour, "+repaint");

  const KcDbObjectId a = kvtest::makeLayer(*m_db, u"A");
  m_layer.clear();
  m_colour.clear();
  ASSERT_EQ(m_db->setClayer(a), Kcad::eOk);
  EXPECT_EQ(m_layer, "<current>");
  EXPECT_EQ(m_colour, "+changed");
  m_control->headerSysVarChanged(m_db, u"CECOLOR", false);
  EXPECT_EQ(m_colour, "+changed") << "a failed change is ignored";
  m_db->removeReactor(m_control.get());

  m_control->RefreshCombos();
  EXPECT_EQ(m_layer, "<current>");
  m_control->DestroyCombos();
  EXPECT_EQ(m_control->GetLayerCombo(), nullptr);
  m_control->OnSelectionModified(KcArray<KcDbObjectId>());
}

}  // namespace
