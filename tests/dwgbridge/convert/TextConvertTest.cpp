// Single-line texts and attribute definitions carried into the program's database and back: every text
// property survives the round trip, and the converters' edge cases (oblique angles the kit refuses, the
// position of a centred text whose alignment point was never set apart, a style without a partner).
#include "dwgbridge/convert/Creators.h"

#include "drawing/database/KcDbBlockTableRecord.h"
#include "drawing/database/KcDbBlockTableRecordIterator.h"
#include "drawing/database/KcDbTextStyleTableRecord.h"
#include "drawing/entities/KcDbAttribute.h"
#include "drawing/entities/KcDbText.h"
#include "drawing/runtime/KvSwitchGuards.h"

#include "kernel/core/KvKernelT.h"
#include "kernel/fonts/KvShxFilesManage.h"
#include "kernel/testkit/KvShxTestFontWriter.h"

#include "kit/OdDbText.h"
#include "kit/OdDbTextStyleTableRecord.h"

#include "tests/dwgbridge/convert/ConvertTestKit.h"
#include "tests/support/KvTestPaths.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <sstream>

namespace {

using converttest::addKit;
using converttest::kitLayer;
using converttest::modelSpaceLines;

//! The text values the model-space dump does not print.
std::string textProperties(const OdDbEntity* e) {
  // The smart pointer returned by the cast ends with this statement; the raw pointer stays usable
  // because the caller holds the entity for the length of the call.
  const OdDbText* text = OdDbText::cast(e).get();
  if (!text) {
    return "not a text";
  }
  std::ostringstream out;
  out.precision(9);
  out << e->isA()->name().toUtf8().view() << " color=" << e->color().color() << " layer=" << e->layer().toUtf8().view()
      << " width=" << text->widthFactor() << " oblique=" << text->oblique() << " mirror=" << text->isMirroredInX()
      << text->isMirroredInY() << " normal=" << text->normal().x << "," << text->normal().y << "," << text->normal().z
      << " thickness=" << text->thickness();
  // An attribute definition is also a text, so it passes the cast above and only adds to that
  // line. The four flags print as digits: invisible, verifiable and preset but not constant gives
  // "flags=1011".
  if (const OdDbAttributeDefinition* definition = OdDbAttributeDefinition::cast(e).get()) {
    out << " length=" << definition->fieldLength() << " flags=" << definition->isInvisible() << definition->isConstant()
        << definition->isVerifiable() << definition->isPreset();
  }
  return out.str();
}

std::vector<std::string> modelSpaceTexts(OdDbDatabase* kit) {
  std::vector<std::string> out;
  OdDbBlockTableRecordPtr space = kit->getModelSpaceId().safeOpenObject();
  for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step()) {
    out.push_back(textProperties(it->entity().get()));
  }
  return out;
}

std::vector<OdDbTextPtr> kitTexts(OdDbDatabase* kit) {
  std::vector<OdDbTextPtr> out;
  OdDbBlockTableRecordPtr space = kit->getModelSpaceId().safeOpenObject();
  for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step()) {
    // An entity that is not a text leaves a null pointer in its place, so the size still equals
    // the number of entities. Callers that go on to use the elements must have written nothing but
    // texts.
    out.push_back(OdDbText::cast(it->entity()));
  }
  return out;
}

// Finds the style or creates it, so repeated calls with one name give the same id. The table is
// opened for write from the start because a missing name is added to it; a new style gets nothing
// but its name.
OdDbObjectId kitStyle(OdDbDatabase* kit, const OdString& name) {
  OdDbSymbolTablePtr table = kit->getTextStyleTableId().safeOpenObject(OdDb::kForWrite);
  if (table->has(name)) {
    return table->getAt(name);
  }
  OdSmartPtr<OdDbTextStyleTableRecord> style = OdDbTextStyleTableRecord::createObject();
  style->setName(name);
  return table->add(style.get());
}

class TextConvert : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { converttest::startLibraryData(); }

  // The layer has to exist before any transfer, since pairTables needs its id for both read() and
  // write().
  void SetUp() override { m_programWalls = kvtest::makeLayer(*m_db, u"Walls"); }

  //! The pairs the table passes would make: layers "0" and "Walls", the linetypes, and the style
  //! "Standard" (the only one paired).
  void pairTables(KvOptDatabase& transfer, OdDbDatabase* kit) {
    transfer.pair(KvOptDatabase::kLayers).add(kit->getLayerZeroId(), m_db->zeroLayerId());
    transfer.pair(KvOptDatabase::kLayers).add(kitLayer(kit, u"Walls"), m_programWalls);
    transfer.pair(KvOptDatabase::kLinetypes)
        .add(kit->getLinetypeByLayerId(), converttest::programLinetype(*m_db, u"ByLayer"));
    transfer.pair(KvOptDatabase::kLinetypes)
        .add(kit->getLinetypeContinuousId(), converttest::programLinetype(*m_db, u"Continuous"));
    // kitStyle creates "Standard" if the kit database lacks it, so this pair can be made for a
    // fresh target as well as for m_kit.
    transfer.pair(KvOptDatabase::kTextStyles).add(kitStyle(kit, u"Standard"), m_db->textstyle());
  }

  bool read() {
    return converttest::readEntities(m_kit.get(), m_db.get(), [&](KvOptDatabase& t) { pairTables(t, m_kit.get()); }).ok;
  }

  bool write(OdDbDatabase* kit) {
    return converttest::writeEntities(m_db.get(), kit, [&](KvOptDatabase& t) { pairTables(t, kit); }).ok;
  }

  std::vector<KcDbObjectId> programEntities() { return converttest::modelSpaceEntities(*m_db); }

  std::unique_ptr<KcDbDatabase> m_db = std::make_unique<KcDbDatabase>(true, true);
  OdDbDatabasePtr m_kit = bridgetest::newKitDatabase();
  KcDbObjectId m_programWalls;
};

}  // namespace

TEST_F(TextConvert, TextAndAttributeDefinitionComeBackWithEveryProperty) {
  OdDbTextPtr text = OdDbText::createObject();
  // The umlaut and the Chinese characters share no single-byte code page, so the string survives
  // only if it is carried as Unicode.
  text->setTextString(u"Höhe 3 — 标高");
  text->setTextStyle(kitStyle(m_kit.get(), u"Standard"));
  text->setHeight(2.5);
  text->setWidthFactor(0.8);
  text->setPosition(OdGePoint3d(1, 2, 0));
  text->setRotation(0.3);
  text->setOblique(0.2);
  // The text is mirrored in X and the definition below in Y. They print as "mirror=10" and
  // "mirror=01", so mixing up the two directions would show.
  text->mirrorInX(true);
  text->setThickness(1.5);
  text->setColor(OdCmColor::fromIndex(3));
  text->setLayer(kitLayer(m_kit.get(), u"Walls"));
  addKit(m_kit.get(), text.get());

  OdDbAttributeDefinitionPtr definition = OdDbAttributeDefinition::createObject();
  definition->setTextString(u"default");
  definition->setTextStyle(kitStyle(m_kit.get(), u"Standard"));
  definition->setTag(u"PART_NO");
  definition->setPrompt(u"Part number?");
  definition->setFieldLength(12);
  definition->setInvisible(true);
  definition->setVerifiable(true);
  definition->setPreset(true);
  definition->setHeight(3.5);
  definition->setPosition(OdGePoint3d(-4, 6, 0));
  // With the normal along -Z the object x axis runs against the world's. A position converted in
  // one direction but not back would return with x = 4 instead of -4.
  definition->setNormal(OdGeVector3d(0, 0, -1));
  definition->mirrorInY(true);
  addKit(m_kit.get(), definition.get());

  const std::vector<std::string> dumpBefore = modelSpaceLines(m_kit.get());
  // textProperties covers the values the dump leaves out, so both lists are needed to claim that
  // every property came back.
  const std::vector<std::string> propertiesBefore = modelSpaceTexts(m_kit.get());
  ASSERT_TRUE(read());
  ASSERT_EQ(programEntities().size(), 2u);

  OdDbDatabasePtr back = bridgetest::newKitDatabase();
  ASSERT_TRUE(write(back.get()));
  EXPECT_EQ(modelSpaceLines(back.get()), dumpBefore);
  EXPECT_EQ(modelSpaceTexts(back.get()), propertiesBefore);
}

TEST_F(TextConvert, ObliqueAnglesTheKitRefusesAreWrittenAsZero) {
  // Pairs of the angle set and the angle expected, in radians. The values lie on both sides of the
  // limit and in both signs: 1.4 (about 80 degrees) is kept, 1.5 (about 86 degrees) becomes 0 and
  // is not clamped to the limit.
  const std::pair<double, double> cases[] = {{1.5, 0.0}, {1.4, 1.4}, {-1.5, 0.0}, {-1.4, -1.4}, {0.0, 0.0}};
  for (const auto& [oblique, expected] : cases) {
    // The texts are built directly in the program's database, with no read beforehand, so the
    // write alone decides what becomes of the angle.
    auto* text = new KcDbText(KcGePoint3d(0, 0, 0), u"slanted", KcDbObjectId(), 2.0, 0.0);
    text->setOblique(oblique);
    kvtest::appendEntity(m_db->modelSpace(), text);
  }
  OdDbDatabasePtr back = bridgetest::newKitDatabase();
  ASSERT_TRUE(write(back.get()));
  const std::vector<OdDbTextPtr> texts = kitTexts(back.get());
  // The loop below pairs texts and cases by index, so the counts must match first; it also expects
  // the texts in the order they were appended.
  ASSERT_EQ(texts.size(), std::size(cases));
  for (std::size_t i = 0; i < texts.size(); ++i) {
    EXPECT_DOUBLE_EQ(texts[i]->oblique(), cases[i].second) << "oblique " << cases[i].first;
  }
}

TEST_F(TextConvert, TextWhoseStyleHasNoPartnerKeepsTheDefaultStyle) {
  OdDbTextPtr text = OdDbText::createObject();
  text->setTextString(u"unpaired");
  // "Notes" exists in the kit, but pairTables pairs "Standard" alone, so the transfer finds no
  // program style for this text.
  text->setTextStyle(kitStyle(m_kit.get(), u"Notes"));
  addKit(m_kit.get(), text.get());
  ASSERT_TRUE(read());
  const std::vector<KcDbObjectId> ids = programEntities();
  ASSERT_EQ(ids.size(), 1u);
  // From here on the local `read` hides the fixture's read(), so a further transfer in this test
  // would have to come before this line.
  KcDbObjectPointer<KcDbText> read(ids[0], KcDb::kForRead);
  ASSERT_EQ(read.openStatus(), Kcad::eOk);
  EXPECT_EQ(read->textStyle(), m_db->textstyle());
  EXPECT_EQ(CString(read->textStringConst()), CString(u"unpaired"));
}

TEST_F(TextConvert, CentredTextWithItsPositionAtTheAlignmentPointIsWrittenWhereTheProgramShowsIt) {
  // The synthetic shape font: "AB" at height 8 is a box 12 wide and 8 high.
  const CString folder = KvT::GetTmpFileNameEx(u"KvTextConvert");
  std::filesystem::create_directories(kvtest::FsPath(folder));
  Kv::ShxFilesManager()->Reset();
  Kv::SetShxFileDir(folder);
  ASSERT_TRUE(KvShxTestFontWriter::TwoShapeFont().Write(folder + u"\\two.shx"));
  {
    KcDbObjectPointer<KcDbTextStyleTableRecord> style(m_db->textstyle(), KcDb::kForWrite);
    ASSERT_EQ(style.openStatus(), Kcad::eOk);
    // The name matches the two.shx written above. The box of 12 by 8 behind the expected positions
    // comes from this font, so the style must have it before write() runs.
    ASSERT_EQ(style->setFileName(u"two"), Kcad::eOk);
  }
  // As a file read leaves them: the alignment point equal to the position, alignment not yet run.
  const KcGePoint3d at(10, 20, 0);
  const std::pair<KcDb::TextHorzMode, KcDb::TextVertMode> modes[] = {
      {KcDb::kTextCenter, KcDb::kTextBase}, {KcDb::kTextLeft, KcDb::kTextTop}, {KcDb::kTextLeft, KcDb::kTextBase}};
  {
    // The guard lasts to the end of this block: the texts are set up and appended under it, and
    // write() runs after it is gone.
    KvSetCallReadOpt reading;
    for (const auto& [horizontal, vertical] : modes) {
      auto* text = new KcDbText(at, u"AB", KcDbObjectId(), 8.0, 0.0);
      text->setHorizontalMode(horizontal);
      text->setVerticalMode(vertical);
      text->setAlignmentPoint(at);
      kvtest::appendEntity(m_db->modelSpace(), text);
    }
  }
  OdDbDatabasePtr back = bridgetest::newKitDatabase();
  // The result is kept and asserted only after the cleanup, because a failing ASSERT leaves the
  // test at once and the temporary folder would stay behind.
  const bool written = write(back.get());
  Kv::ShxFilesManager()->Reset();
  std::error_code ignored;
  // With an error code passed in, a folder that cannot be removed neither throws nor fails the
  // test.
  std::filesystem::remove_all(kvtest::FsPath(folder), ignored);
  ASSERT_TRUE(written);

  // Centred: half the box left of the point; top: the box's height below it; left on the baseline: as is.
  const OdGePoint3d expected[] = {{4, 20, 0}, {10, 12, 0}, {10, 20, 0}};
  const std::vector<OdDbTextPtr> texts = kitTexts(back.get());
  ASSERT_EQ(texts.size(), std::size(expected));
  for (std::size_t i = 0; i < texts.size(); ++i) {
    // For the point (10,20) and the 12 by 8 box, centring gives x = 10 - 12/2 = 4 and top
    // alignment gives y = 20 - 8 = 12. The third text, left on the baseline, shows that a position
    // needing no shift is left alone.
    EXPECT_NEAR(texts[i]->position().x, expected[i].x, 1e-9) << i;
    EXPECT_NEAR(texts[i]->position().y, expected[i].y, 1e-9) << i;
    // The alignment point must stay where it was set in all three cases; only the position may
    // move. It is compared exactly, while the computed position gets a tolerance.
    EXPECT_EQ(texts[i]->alignmentPoint(), OdGePoint3d(10, 20, 0)) << i;
  }
}
