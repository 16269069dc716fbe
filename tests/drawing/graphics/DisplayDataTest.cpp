// An entity's display data in a document's display: units kept by a drawing pass, freed before a
// redraw of an entity outside any database, moved beneath everything for a background draw, and kept
// in step with edits (redrawn after a geometry change, recoloured after a property change, highlight
// carried over) only for entities of the current layout.
#include "drawing/database/KcDbBlockTableRecord.h"
#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbLayerTable.h"
#include "drawing/database/KcDbLayerTableRecord.h"
#include "drawing/database/KcDbObjectImp.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/database/KvOptionGuards.h"
#include "drawing/document/KvEntityDisplayDataControl.h"
#include "drawing/entities/EntityWorldDrawOption.h"
#include "drawing/entities/KcDbLine.h"
#include "drawing/runtime/KcDbFullSubentPath.h"
#include "drawing/startup/ArxBuiltInClasses.h"

#include "kernel/core/GraphUnitOpt.h"
#include "kernel/core/KvDisplay.h"
#include "tests/drawing/EntityTestKit.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

struct DisplayRelease {
  void operator()(KvDisplay* d) const { KvDisplay::Release(d); }
};

KvEntityDisplayDataControl* controlOf(KcDbEntity* entity) {
  return dynamic_cast<KvEntityDisplayDataControl*>(entity->GetImp()->GetDisplayDataControl());
}

// The document the tests pretend shows their database.
KcDbDatabase* g_shownDb = nullptr;
KvDisplay* g_shownDisplay = nullptr;
KcDbObjectId g_currentSpace;

bool findTestDocument(KcDbDatabase* db, KvDocumentDisplay& out) {
  if (db != g_shownDb) {
    return false;
  }
  out.display = g_shownDisplay;
  out.currentSpace = g_currentSpace;
  return true;
}

class DisplayDataTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ArxBuiltInClasses::registerAll(); }

  void SetUp() override {
    m_display.reset(KvDisplay::InitDisplay(nullptr, KvDisplay::kModelSpace));
    ASSERT_NE(m_display, nullptr);
  }
  void TearDown() override {
    KvEntityDisplayDataControl::SetDocumentDisplayFinder(nullptr);
    g_shownDb = nullptr;
    g_shownDisplay = nullptr;
  }

  //! Shows the database in the test display, `space` being the current layout's block record.
  void showDatabase(const KcDbObjectId& space) {
    g_shownDb = &m_db;
    g_shownDisplay = m_display.get();
    g_currentSpace = space;
    KvEntityDisplayDataControl::SetDocumentDisplayFinder(&findTestDocument);
  }

  //! Appends and closes; the close runs the display control.
  KcDbObjectId append(KcDbEntity* entity, const KcDbObjectId& space) { return kvtest::appendEntity(space, entity); }

  std::vector<SpaceData::stuGraphUnit*> filed() const {
    std::vector<SpaceData::stuGraphUnit*> units;
    KvDisplay::GetAllFiledUnits(m_display.get(), units);
    return units;
  }

  KcDbDatabase m_db;
  std::unique_ptr<KvDisplay, DisplayRelease> m_display;
};

std::uint64_t orderKey(const SpaceData::stuGraphUnit* u) {
  return (static_cast<std::uint64_t>(u->DrawOrderHigh()) << 32) | u->m_pContext->m_nDrawOrderLow;
}

}  // namespace

TEST_F(DisplayDataTest, KeptUnitsAreFreedBeforeARedrawOnlyOutsideADatabase) {
  KcDbLine loose(KcGePoint3d(0, 0, 0), KcGePoint3d(10, 0, 0));
  KvEntityDisplayDataControl* control = controlOf(&loose);
  ASSERT_NE(control, nullptr);
  EXPECT_EQ(control->owner(), &loose);
  {
    GraphUnitOptForSearchSpace builder(m_display.get(), -1);
    EntityWorldDrawOption option(&builder, &m_db, true);
    option.WorldDraw(&loose);
    ASSERT_EQ(filed().size(), 1u);
    EXPECT_EQ(control->graphUnits(), filed()[0]);

    // Drawn again with the old units freed first: still one unit, the new one kept.
    loose.setEndPoint(KcGePoint3d(20, 0, 0));
    option.WorldDraw(&loose, true);
    ASSERT_EQ(filed().size(), 1u);
    EXPECT_EQ(control->graphUnits(), filed()[0]);
    EXPECT_DOUBLE_EQ(filed()[0]->m_ext[2], 20.0);

    // Without the free the first units stay in the display beside the new ones.
    option.WorldDraw(&loose, false);
    EXPECT_EQ(filed().size(), 2u);
    // Released on request: the kept (last) units go, the forgotten ones stay.
    Kv::FreeEntityDisplayData(&loose);
    EXPECT_EQ(filed().size(), 1u);
    EXPECT_EQ(control->graphUnits(), nullptr);
    Kv::FreeEntityDisplayData(nullptr);
  }
  // A regeneration empties the space: the control forgets units its display freed.
  KvDisplay::ReSetSpaceData(m_display.get());
  EXPECT_EQ(control->graphUnits(), nullptr);

  // Units a plain builder keeps for itself go with the builder and are never recorded.
  GraphUnitOpt own(nullptr);
  EntityWorldDrawOption plain(&own, &m_db, true);
  plain.WorldDraw(&loose);
  ASSERT_NE(own.GetGraphUnitChain(), nullptr);
  EXPECT_EQ(control->graphUnits(), nullptr);
}

TEST_F(DisplayDataTest, EntityInADatabaseKeepsItsUnitsWhenAskedToFreeThem) {
  auto* line = new KcDbLine(KcGePoint3d(0, 0, 0), KcGePoint3d(5, 5, 0));
  const KcDbObjectId id = append(line, m_db.modelSpace());
  GraphUnitOptForSearchSpace builder(m_display.get(), -1);
  EntityWorldDrawOption option(&builder, &m_db, true);
  KcDbObjectPointer<KcDbLine> open(id, KcDb::kForRead);
  ASSERT_EQ(open.openStatus(), Kcad::eOk);
  option.WorldDraw(open.object());
  option.WorldDraw(open.object(), true);
  EXPECT_EQ(filed().size(), 2u);
  EXPECT_EQ(filed()[0]->m_nOldId, id.asOldId());
}

TEST_F(DisplayDataTest, BackgroundDrawGoesBeneathEverything) {
  GraphUnitOptForSearchSpace builder(m_display.get(), -1);
  EntityWorldDrawOption option(&builder, &m_db, true);
  KcDbLine first(KcGePoint3d(0, 0, 0), KcGePoint3d(1, 0, 0));
  KcDbLine second(KcGePoint3d(0, 1, 0), KcGePoint3d(1, 1, 0));
  KcDbLine background(KcGePoint3d(0, 2, 0), KcGePoint3d(1, 2, 0));
  first.setDrawOrder(3);
  second.setDrawOrder(0);
  background.setDrawOrder(50);
  option.WorldDraw(&first);
  option.WorldDraw(&second);
  option.WorldDrawForBackground(&background);
  const SpaceData::stuGraphUnit* bg = controlOf(&background)->graphUnits();
  ASSERT_NE(bg, nullptr);
  const auto units = filed();
  ASSERT_EQ(units.size(), 3u);
  for (const SpaceData::stuGraphUnit* u : units) {
    if (u != bg) {
      EXPECT_LT(orderKey(bg), orderKey(u));
    }
  }
}

TEST_F(DisplayDataTest, EditsInTheCurrentLayoutKeepTheDisplayInStep) {
  showDatabase(m_db.modelSpace());
  auto* line = new KcDbLine(KcGePoint3d(0, 0, 0), KcGePoint3d(10, 0, 0));
  line->setColorIndex(1);
  const KcDbObjectId id = append(line, m_db.modelSpace());

  // The close of the new entity drew it into the document's display.
  ASSERT_EQ(filed().size(), 1u);
  EXPECT_EQ(filed()[0]->Prop()->colour & 0xFFFFFFu, 0x0000FFu);  // red, red in the low byte

  // A colour change keeps the units and gives them the new property at close.
  {
    KcDbObjectPointer<KcDbLine> open(id, KcDb::kForWrite);
    ASSERT_EQ(open.openStatus(), Kcad::eOk);
    open->setColorIndex(3);
    EXPECT_TRUE(controlOf(open.object())->isDirty());
    EXPECT_EQ(filed().size(), 1u);
  }
  ASSERT_EQ(filed().size(), 1u);
  EXPECT_EQ(filed()[0]->Prop()->colour & 0xFFFFFFu, 0x00FF00u);

  // A geometry change takes the units out at once and draws the entity again at close.
  {
    KcDbObjectPointer<KcDbLine> open(id, KcDb::kForWrite);
    ASSERT_EQ(open.openStatus(), Kcad::eOk);
    open->setEndPoint(KcGePoint3d(30, 0, 0));
    EXPECT_TRUE(filed().empty());
    EXPECT_EQ(controlOf(open.object())->graphUnits(), nullptr);
  }
  ASSERT_EQ(filed().size(), 1u);
  EXPECT_DOUBLE_EQ(filed()[0]->m_ext[2], 30.0);

  // Hiding the entity is a property change; while invisible entities are kept out of the display
  // it is a graphics change, which takes the units out.
  {
    KcDbObjectPointer<KcDbLine> open(id, KcDb::kForWrite);
    open->setVisibility(KcDb::kInvisible);
    EXPECT_EQ(filed().size(), 1u);
    open->setVisibility(KcDb::kVisible);
    CDesablenvisibleToSpace keepOut;
    open->setVisibility(KcDb::kInvisible);
    EXPECT_TRUE(filed().empty());
    open->setVisibility(KcDb::kVisible);
  }
  ASSERT_EQ(filed().size(), 1u);

  // Erased, the entity leaves the display when it closes; unerased, it comes back.
  {
    KcDbObjectPointer<KcDbLine> open(id, KcDb::kForWrite);
    open->erase(true);
  }
  EXPECT_TRUE(filed().empty());
  {
    KcDbObjectPointer<KcDbLine> open(id, KcDb::kForWrite, true);
    ASSERT_EQ(open.openStatus(), Kcad::eOk);
    open->erase(false);
  }
  ASSERT_EQ(filed().size(), 1u);

  // Highlighting reaches the units when the entity closes.
  {
    KcDbObjectPointer<KcDbLine> open(id, KcDb::kForWrite);
    ASSERT_EQ(open.openStatus(), Kcad::eOk);
    open->highlight(KcDbFullSubentPath());
  }
  EXPECT_NE(filed()[0]->m_nFlag & SpaceData::kVirtual, 0u);
  {
    KcDbObjectPointer<KcDbLine> open(id, KcDb::kForWrite);
    open->unhighlight(KcDbFullSubentPath());
  }
  EXPECT_EQ(filed()[0]->m_nFlag & SpaceData::kVirtual, 0u);
}

TEST_F(DisplayDataTest, EntitiesOutsideTheCurrentLayoutOrOnFrozenLayersAreNotDrawn) {
  showDatabase(m_db.modelSpaceLayoutId());  // some other record is the current layout's
  append(new KcDbLine(KcGePoint3d(0, 0, 0), KcGePoint3d(1, 0, 0)), m_db.modelSpace());
  EXPECT_TRUE(filed().empty());

  showDatabase(m_db.modelSpace());
  KcDbLayerTable* layers = nullptr;
  ASSERT_EQ(m_db.getSymbolTable(layers, KcDb::kForWrite), Kcad::eOk);
  auto* frozen = new KcDbLayerTableRecord;
  frozen->setName(u"Frozen");
  frozen->setIsFrozen(true);
  KcDbObjectId layer;
  ASSERT_EQ(layers->add(layer, frozen), Kcad::eOk);
  frozen->close();
  layers->close();
  auto* line = new KcDbLine(KcGePoint3d(0, 0, 0), KcGePoint3d(1, 0, 0));
  line->setLayer(layer);
  append(line, m_db.modelSpace());
  EXPECT_TRUE(filed().empty());

  // Without a document nothing is drawn either, and the redraw reports it.
  KvEntityDisplayDataControl::SetDocumentDisplayFinder(nullptr);
  KcDbLine loose;
  EXPECT_FALSE(Kv::DrawObjectToSearchSpace(&loose));
  EXPECT_FALSE(Kv::DrawObjectToSearchSpace(nullptr));
}
