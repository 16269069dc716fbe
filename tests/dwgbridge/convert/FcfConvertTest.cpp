// Feature control frames: the frame becomes a proxy of what it draws, its tolerance symbols references
// to symbol blocks of lines, circles, arcs and letters in the frame's text colour, shared by every frame.
#include "dwgbridge/convert/CreatorFcf.h"

#include "drawing/database/KcDbBlockTable.h"
#include "drawing/database/KcDbBlockTableRecord.h"
#include "drawing/entities/KcDbBlockReference.h"
#include "drawing/entities/KcDbCircle.h"
#include "drawing/entities/KcDbLine.h"
#include "drawing/entities/KcDbProxyEntity.h"
#include "drawing/entities/KcDbText.h"

#include "kit/OdDbDimStyleTableRecord.h"
#include "kit/OdDbLeader.h"
#include "kit/testing/KitWorldDrawRecorder.h"

#include "tests/dwgbridge/convert/ConvertTestKit.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

using converttest::addKit;
using converttest::kitLayer;

// Fixture with one kit database and one program database, new for each test. A test draws frames
// with frame(), carries them over with read(), then opens the resulting proxies through partsOf().
// drawnAt() supplies the expected positions from the kit's own drawing, so the bridge is not
// measured against itself.
class FcfConvert : public ::testing::Test {
 protected:
  // Runs once, before the first fixture object and so before the databases that its members
  // create.
  static void SetUpTestSuite() { converttest::startLibraryData(); }

  void SetUp() override {
    m_kitWalls = kitLayer(m_kit.get(), u"Walls");
    m_programWalls = kvtest::makeLayer(*m_db, u"Walls");
    OdDbDimStyleTableRecordPtr style = OdDbDimStyleTableRecord::createObject();
    style->setName(u"Frames");
    // Height 2.5 times scale 1.0 is the text height the tests expect, both for plain texts and as
    // the base of the symbol scale.
    style->setDimtxt(2.5);
    style->setDimscale(1.0);
    OdCmColor yellow;
    // Colour index 2 is set as the text colour and is looked for again on the entities inside the
    // symbol block.
    yellow.setColorIndex(2);
    style->setDimclrt(yellow);
    OdDbSymbolTablePtr table = m_kit->getDimStyleTableId().safeOpenObject(OdDb::kForWrite);
    m_style = table->add(style.get());
  }

  // The style must be in the kit's table already, since the frame refers to it by m_style; SetUp()
  // has seen to that.
  OdDbFcfPtr frame(const OdString& text, const OdGePoint3d& at) {
    OdDbFcfPtr fcf = OdDbFcf::createObject();
    fcf->setDatabaseDefaults(m_kit.get());
    fcf->setText(text);
    fcf->setLocation(at);
    fcf->setDimensionStyle(m_style);
    fcf->setLayer(m_kitWalls);
    addKit(m_kit.get(), fcf.get());
    return fcf;
  }

  void read() {
    // A failed ASSERT here leaves read() but not the calling test, which goes on with whatever was
    // carried over. The lambda pairs the layers by id, kit side first, and the later layer check
    // on the proxy parts rests on the Walls pair.
    ASSERT_TRUE(converttest::readEntities(m_kit.get(), m_db.get(), [this](KvOptDatabase& transfer) {
                  transfer.pair(KvOptDatabase::kLayers).add(m_kit->getLayerZeroId(), m_db->zeroLayerId());
                  transfer.pair(KvOptDatabase::kLayers).add(m_kitWalls, m_programWalls);
                }).ok);
  }

  // Gives an empty list and a recorded failure when the id does not open as a proxy, so callers
  // can loop over the result without a check.
  std::vector<KcDbObjectId> partsOf(const KcDbObjectId& proxyId) {
    KcDbObjectPointer<KcDbProxyEntity> proxy(proxyId, KcDb::kForRead);
    std::vector<KcDbObjectId> owned;
    EXPECT_EQ(proxy.openStatus(), Kcad::eOk);
    if (proxy.openStatus() == Kcad::eOk) {
      proxy->GetEnttityIds(owned);
    }
    return owned;
  }

  //! The position of the text call of `run` when the kit frame draws `text` (recorded by the kit's own
  //! recorder, apart from the bridge).
  OdGePoint3d drawnAt(const OdString& text, const OdGePoint3d& at, const std::string& run) {
    // The probe is never added to the kit database, so it does not turn up as a further frame when
    // model space is read.
    OdDbFcfPtr probe = OdDbFcf::createObject();
    probe->setDatabaseDefaults(m_kit.get());
    probe->setText(text);
    probe->setLocation(at);
    probe->setDimensionStyle(m_style);
    RecordingWorldDraw recorder(m_kit.get());
    probe->worldDraw(&recorder);
    for (const std::string& line : recorder.lines()) {
      double x = 0.0, y = 0.0, z = 0.0;
      // The run is searched with its quotes, so ".n" does not match a longer string that contains
      // it. sscanf must return 3, one for each coordinate, before the position is used.
      if (line.find("\"" + run + "\"") != std::string::npos &&
          std::sscanf(line.c_str(), "text pos=(%lf,%lf,%lf)", &x, &y, &z) == 3) {
        return OdGePoint3d(x, y, z);
      }
    }
    ADD_FAILURE() << "no text call of " << run << " in\n" << recorder.text();
    // The origin stands in after the recorded failure, so the caller's comparisons still run.
    return OdGePoint3d();
  }

  std::unique_ptr<KcDbDatabase> m_db = std::make_unique<KcDbDatabase>(true, true);
  OdDbDatabasePtr m_kit = bridgetest::newKitDatabase();
  OdDbObjectId m_kitWalls;
  KcDbObjectId m_programWalls;
  OdDbObjectId m_style;
};

}  // namespace

// Two frames with the same symbol but different tolerances must each give one block reference and
// one text, and both references must point to the same block.
TEST_F(FcfConvert, TheDiameterSymbolBecomesASharedSymbolBlockReference) {
  OdDbFcfPtr first = frame(u"{\\Fgdt;n}%%v0.1", OdGePoint3d(10, 20, 0));
  frame(u"{\\Fgdt;n}%%v0.2", OdGePoint3d(50, 20, 0));
  read();
  EXPECT_EQ(first->text(), OdString(u"{\\Fgdt;n}%%v0.1"));  // the kit frame's text is put back

  const auto frames = converttest::modelSpaceEntities(*m_db);
  ASSERT_EQ(frames.size(), 2u);
  std::vector<KcDbObjectId> blocks;
  for (const KcDbObjectId& id : frames) {
    int references = 0;
    int texts = 0;
    for (const KcDbObjectId& part : partsOf(id)) {
      KcDbObjectPointer<KcDbEntity> entity(part, KcDb::kForRead);
      ASSERT_EQ(entity.openStatus(), Kcad::eOk);
      EXPECT_EQ(entity->layerId(), m_programWalls);
      if (KcDbBlockReference* reference = KcDbBlockReference::cast(entity.object())) {
        ++references;
        blocks.push_back(reference->blockTableRecord());
        {
          // The frames start at x = 10 and x = 50, so 30 separates their symbols whatever small
          // offset the symbol has inside its frame.
          const double left = reference->position().x < 30.0 ? 10.0 : 50.0;  // which frame it is
          // The probe spells the symbol ".n", the text by which the block is named, so that its
          // recorded run gives the expected insertion point.
          const OdGePoint3d textAt = drawnAt(u"{\\Fgdt;.n}%%v0.1", OdGePoint3d(left, 20, 0), ".n");
          EXPECT_NEAR(reference->position().x, textAt.x, 1e-9);
          // The block sits a quarter of the text height below the text position: 0.25 * 2.5 =
          // 0.625. Its scale is 1.3 * 2.5 = 3.25, which draws the circle of radius 0.4 with a
          // radius of 1.3.
          EXPECT_NEAR(reference->position().y, textAt.y - 0.25 * 2.5, 1e-9);
          EXPECT_NEAR(reference->scaleFactors().sx, 1.3 * 2.5, 1e-12);
          EXPECT_NEAR(reference->scaleFactors().sy, 1.3 * 2.5, 1e-12);
        }
      } else if (KcDbText::cast(entity.object())) {
        ++texts;
      }
    }
    // Parts of other kinds, neither reference nor text, are left uncounted.
    EXPECT_EQ(references, 1);
    EXPECT_EQ(texts, 1);
  }
  ASSERT_EQ(blocks.size(), 2u);
  EXPECT_EQ(blocks[0], blocks[1]);

  KcDbObjectPointer<KcDbBlockTableRecord> block(blocks[0], KcDb::kForRead);
  ASSERT_EQ(block.openStatus(), Kcad::eOk);
  CString name;
  block->getNameEx(name);
  EXPECT_EQ(name, CString(u"**FcfDimFgdt-.n"));
  KcDbBlockTableRecordIterator* walk = nullptr;
  block->newIterator(walk);
  // newIterator() hands out a raw pointer; the unique_ptr deletes it even when an ASSERT in the
  // loop returns early.
  std::unique_ptr<KcDbBlockTableRecordIterator> it(walk);
  int circles = 0;
  int lines = 0;
  for (; !it->done(); it->step()) {
    KcDbObjectId id;
    it->getEntityId(id);
    KcDbObjectPointer<KcDbEntity> entity(id, KcDb::kForRead);
    ASSERT_EQ(entity.openStatus(), Kcad::eOk);
    EXPECT_EQ(entity->colorIndex(), 2);
    if (KcDbCircle* circle = KcDbCircle::cast(entity.object())) {
      ++circles;
      EXPECT_DOUBLE_EQ(circle->radius(), 0.4);
    } else if (KcDbLine* line = KcDbLine::cast(entity.object())) {
      ++lines;
      EXPECT_EQ(line->endPoint(), KcGePoint3d(1, 1, 0));
    }
  }
  EXPECT_EQ(circles, 1);
  EXPECT_EQ(lines, 1);
}

// "z" has no symbol, so it must stay a text with its leading dot, and asking for it must not leave
// a block behind in the table.
TEST_F(FcfConvert, CharactersOfNoSymbolStayPlainTexts) {
  frame(u"{\\Fgdt;z}%%vAB", OdGePoint3d(0, 0, 0));
  read();
  const auto frames = converttest::modelSpaceEntities(*m_db);
  ASSERT_EQ(frames.size(), 1u);
  std::vector<CString> strings;
  for (const KcDbObjectId& part : partsOf(frames[0])) {
    // Opening as KcDbText doubles as the filter: parts of another class fail to open and are
    // skipped.
    KcDbObjectPointer<KcDbText> text(part, KcDb::kForRead);
    if (text.openStatus() == Kcad::eOk) {
      strings.emplace_back(text->textStringConst());
      EXPECT_DOUBLE_EQ(text->height(), 2.5);
    }
  }
  EXPECT_EQ(strings, (std::vector<CString>{u".z", u"AB"}));
  KcDbSymbolTablePointer<KcDbBlockTable> table(m_db.get(), KcDb::kForRead);
  ASSERT_EQ(table.openStatus(), Kcad::eOk);
  EXPECT_FALSE(table->has(u"**FcfDimFgdt-.z"));
}

// Calls SymbolBlock() directly, without a frame. A count of 0 marks texts that must give a null
// id: ".N", "n" and ".nn" show that case, the dot and the length all matter.
TEST(FcfSymbols, EverySymbolTextHasItsDrawingAndOthersNone) {
  converttest::startLibraryData();
  KcDbDatabase db(true, true);
  KcCmColor colour;
  colour.setColorIndex(4);
  struct Case {
    const char16_t* text;
    int entities;
  };
  const Case cases[] = {{u".j", 3}, {u".n", 2}, {u".m", 2}, {u".l", 2}, {u".s", 2}, {u".r", 2}, {u".i", 3},
                        {u".f", 2}, {u".b", 2}, {u".a", 2}, {u".g", 3}, {u".c", 4}, {u".e", 1}, {u".u", 1},
                        {u".d", 2}, {u".k", 1}, {u".h", 4}, {u".t", 9}, {u".N", 0}, {u"n", 0},  {u".nn", 0}};
  for (const Case& c : cases) {
    // c is a reference into the array, so the pointer difference is the row's index, shown with a
    // failure.
    SCOPED_TRACE(static_cast<int>(&c - cases));
    const KcDbObjectId id = ReadFcFEntityOdGiWorldGeometry::SymbolBlock(&db, c.text, colour);
    if (c.entities == 0) {
      EXPECT_TRUE(id.isNull());
      continue;
    }
    KcDbObjectPointer<KcDbBlockTableRecord> block(id, KcDb::kForRead);
    ASSERT_EQ(block.openStatus(), Kcad::eOk);
    KcDbBlockTableRecordIterator* walk = nullptr;
    block->newIterator(walk);
    std::unique_ptr<KcDbBlockTableRecordIterator> it(walk);
    int count = 0;
    for (; !it->done(); it->step()) {
      ++count;
    }
    EXPECT_EQ(count, c.entities);
    // A second request finds the block already built.
    EXPECT_EQ(ReadFcFEntityOdGiWorldGeometry::SymbolBlock(&db, c.text, colour), id);
  }
}
