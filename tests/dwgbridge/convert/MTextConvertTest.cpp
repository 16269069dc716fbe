// Multi-line texts carried into the program's database and back: every defining value survives the round
// trip, values the kit refuses are written in its ranges, the fonts decide who lays a text out when the
// host asks for the kit's layout (with a listed big font swapped for "gbcbig.shx" meanwhile), and a
// multi-line attribute definition keeps its text both ways. The small font helpers last.
#include "dwgbridge/CKvDwg50App.h"
#include "dwgbridge/convert/Creators.h"

#include "drawing/complex/KcDbMText.h"
#include "drawing/entities/KcDbAttribute.h"
#include "drawing/runtime/KvArxSwitches.h"

#include "kit/OdDbMText.h"
#include "kit/OdDbText.h"
#include "kit/OdDbTextStyleTableRecord.h"
#include "kit/OdFaultPoint.h"
#include "kit/OdStaticRxObject.h"

#include "tests/dwgbridge/convert/ConvertTestKit.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>

namespace {

using converttest::addKit;
using converttest::kitLayer;
using converttest::modelSpaceLines;

//! The values of the kit multi-line texts of model space that the dump does not print.
std::vector<std::string> mtextProperties(OdDbDatabase* kit) {
  std::vector<std::string> out;
  OdDbBlockTableRecordPtr space = kit->getModelSpaceId().safeOpenObject();
  for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step()) {
    OdDbMTextPtr text = OdDbMText::cast(it->entity());
    if (text.isNull()) {
      out.push_back("not a multi-line text");
      continue;
    }
    std::ostringstream line;
    line.precision(12);
    line << "normal=" << text->normal().x << "," << text->normal().y << "," << text->normal().z
         << " rotation=" << text->rotation() << " flow=" << text->flowDirection()
         << " spacing=" << text->lineSpacingFactor() << "/" << text->lineSpacingStyle()
         << " color=" << text->color().color() << " layer=" << text->layer().toUtf8().view()
         << " style=" << text->textStyle().isNull();
    out.push_back(line.str());
  }
  return out;
}

OdDbObjectId kitStyle(OdDbDatabase* kit, const OdString& name) {
  OdDbSymbolTablePtr table = kit->getTextStyleTableId().safeOpenObject(OdDb::kForWrite);
  if (table->has(name)) {
    return table->getAt(name);
  }
  OdSmartPtr<OdDbTextStyleTableRecord> style = OdDbTextStyleTableRecord::createObject();
  style->setName(name);
  return table->add(style.get());
}

//! What the kit's layout call saw: how often it was asked, and the style's big font and the font
//! replacement of "gbcbig.shx" at that moment.
struct LayoutProbe {
  int calls = 0;
  OdDbObjectId style;
  OdString bigFontDuring;
  CString replacementDuring;

  static OdResult hook(const char* tag, const OdFaultValue&, void* context) {
    if (std::string(tag) == "OdDbMText::explodeFragments") {
      auto* probe = static_cast<LayoutProbe*>(context);
      ++probe->calls;
      if (!probe->style.isNull()) {
        OdSmartPtr<OdDbTextStyleTableRecord> record = probe->style.safeOpenObject();
        probe->bigFontDuring = record->bigFontFileName();
      }
      probe->replacementDuring = OdaErrorRelpeceFontFix::Lookup(u"gbcbig.shx");
    }
    return eOk;
  }
};

//! The host's switch for the kit's layout, on for the scope.
class KitLayoutAsked {
 public:
  KitLayoutAsked() : m_saved(Kv::isCallMtextOdaExplodeFragments()) { Kv::setCallMtextOdaExplodeFragments(true); }
  ~KitLayoutAsked() { Kv::setCallMtextOdaExplodeFragments(m_saved); }
  KitLayoutAsked(const KitLayoutAsked&) = delete;
  KitLayoutAsked& operator=(const KitLayoutAsked&) = delete;

 private:
  bool m_saved;
};

class MTextConvert : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { converttest::startLibraryData(); }

  void SetUp() override { m_programWalls = kvtest::makeLayer(*m_db, u"Walls"); }
  void TearDown() override { odSetFaultHook(nullptr, nullptr); }

  //! The pairs the table passes would make: layers "0" and "Walls", the linetypes, the style "Standard".
  void pairTables(KvOptDatabase& transfer, OdDbDatabase* kit) {
    transfer.pair(KvOptDatabase::kLayers).add(kit->getLayerZeroId(), m_db->zeroLayerId());
    transfer.pair(KvOptDatabase::kLayers).add(kitLayer(kit, u"Walls"), m_programWalls);
    transfer.pair(KvOptDatabase::kLinetypes)
        .add(kit->getLinetypeByLayerId(), converttest::programLinetype(*m_db, u"ByLayer"));
    transfer.pair(KvOptDatabase::kLinetypes)
        .add(kit->getLinetypeContinuousId(), converttest::programLinetype(*m_db, u"Continuous"));
    transfer.pair(KvOptDatabase::kTextStyles).add(kitStyle(kit, u"Standard"), m_db->textstyle());
  }

  bool read() {
    return converttest::readEntities(m_kit.get(), m_db.get(), [&](KvOptDatabase& t) { pairTables(t, m_kit.get()); }).ok;
  }

  bool write(OdDbDatabase* kit) {
    return converttest::writeEntities(m_db.get(), kit, [&](KvOptDatabase& t) { pairTables(t, kit); }).ok;
  }

  std::vector<KcDbObjectId> programEntities() { return converttest::modelSpaceEntities(*m_db); }

  OdDbMTextPtr kitText(const OdString& contents, const OdDbObjectId& style) {
    OdDbMTextPtr text = OdDbMText::createObject();
    text->setContents(contents);
    text->setTextStyle(style);
    text->setDatabaseDefaults(m_kit.get());
    text->setTextStyle(style);
    return text;
  }

  std::unique_ptr<KcDbDatabase> m_db = std::make_unique<KcDbDatabase>(true, true);
  OdDbDatabasePtr m_kit = bridgetest::newKitDatabase();
  KcDbObjectId m_programWalls;
};

}  // namespace

TEST_F(MTextConvert, MultiLineTextComesBackWithEveryValue) {
  const OdDbObjectId standard = kitStyle(m_kit.get(), u"Standard");
  OdDbMTextPtr text = OdDbMText::createObject();
  text->setContents(u"{\\LTitle}\\P第二行 second line");
  text->setTextStyle(standard);
  text->setLocation(OdGePoint3d(5, -3, 0));
  text->setRotation(0.4);
  text->setTextHeight(2.5);
  text->setWidth(40);
  text->setAttachment(OdDbMText::kMiddleCenter);
  text->setFlowDirection(OdDbMText::kTtoB);
  text->setLineSpacingFactor(1.75);
  text->setLineSpacingStyle(2);
  text->setColor(OdCmColor::fromIndex(3));
  text->setLayer(kitLayer(m_kit.get(), u"Walls"));
  addKit(m_kit.get(), text.get());
  // A second one lies in a mirrored plane: its rotation is written again after its normal.
  OdDbMTextPtr flipped = OdDbMText::createObject();
  flipped->setContents(u"underneath");
  flipped->setTextStyle(standard);
  flipped->setNormal(OdGeVector3d(0, 0, -1));
  flipped->setRotation(1.1);
  flipped->setLocation(OdGePoint3d(-2, 8, 0));
  addKit(m_kit.get(), flipped.get());

  const std::vector<std::string> dumpBefore = modelSpaceLines(m_kit.get());
  const std::vector<std::string> propertiesBefore = mtextProperties(m_kit.get());
  ASSERT_TRUE(read());
  const std::vector<KcDbObjectId> ids = programEntities();
  ASSERT_EQ(ids.size(), 2u);
  for (const KcDbObjectId& id : ids) {
    KcDbObjectPointer<KcDbMText> program(id, KcDb::kForRead);
    ASSERT_EQ(program.openStatus(), Kcad::eOk);
    if (program->normal().z > 0) {
      EXPECT_EQ(program->contents(), CString(u"{\\LTitle}\\P第二行 second line"));
      EXPECT_EQ(program->textStyle(), m_db->textstyle());
      EXPECT_EQ(program->layerId(), m_programWalls);
      EXPECT_EQ(program->attachment(), KcDbMText::kMiddleCenter);
    }
  }
  OdDbDatabasePtr back = bridgetest::newKitDatabase();
  ASSERT_TRUE(write(back.get()));
  EXPECT_EQ(modelSpaceLines(back.get()), dumpBefore);
  EXPECT_EQ(mtextProperties(back.get()), propertiesBefore);
}

TEST_F(MTextConvert, ValuesTheKitRefusesAreWrittenInItsRanges) {
  struct Case {
    const char* name;
    double height, width, spacing;
    std::int32_t attachment, flow;
    double writtenHeight, writtenWidth, writtenSpacing;
    int writtenAttachment, writtenFlow;
  };
  const Case cases[] = {
      {"zero height", 0.0, 10.0, 1.0, 1, 1, 1e-9, 10.0, 1.0, 1, 1},
      {"zero width: no wrapping", 2.0, 0.0, 1.0, 1, 1, 2.0, 0.0, 1.0, 1, 1},
      {"spacing 5", 2.0, 10.0, 5.0, 1, 1, 2.0, 10.0, 1.0, 1, 1},
      {"spacing 0.25", 2.0, 10.0, 0.25, 1, 1, 2.0, 10.0, 0.25, 1, 1},
      {"attachment 0", 2.0, 10.0, 1.0, 0, 1, 2.0, 10.0, 1.0, 1, 1},
      {"attachment 9", 2.0, 10.0, 1.0, 9, 2, 2.0, 10.0, 1.0, 9, 2},
      {"flow 0 not written", 2.0, 10.0, 1.0, 1, 0, 2.0, 10.0, 1.0, 1, 1},
  };
  for (const Case& c : cases) {
    auto* text = new KcDbMText();
    text->setContents(u"x");
    text->setTextHeight(c.height);
    text->setWidth(c.width);
    text->setLineSpacingFactor(c.spacing);
    text->setAttachment(static_cast<KcDbMText::AttachmentPoint>(c.attachment));
    text->setFlowDirection(static_cast<KcDbMText::FlowDirection>(c.flow));
    kvtest::appendEntity(m_db->modelSpace(), text);
  }
  OdDbDatabasePtr back = bridgetest::newKitDatabase();
  ASSERT_TRUE(write(back.get()));
  OdDbBlockTableRecordPtr space = back->getModelSpaceId().safeOpenObject();
  const Case* c = cases;
  for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step(), ++c) {
    ASSERT_LT(c, std::end(cases));
    SCOPED_TRACE(c->name);
    OdDbMTextPtr text = OdDbMText::cast(it->entity());
    ASSERT_FALSE(text.isNull());
    EXPECT_EQ(text->textHeight(), c->writtenHeight);
    EXPECT_EQ(text->width(), c->writtenWidth);
    EXPECT_EQ(text->lineSpacingFactor(), c->writtenSpacing);
    EXPECT_EQ(text->attachment(), c->writtenAttachment);
    EXPECT_EQ(text->flowDirection(), c->writtenFlow);
  }
  EXPECT_EQ(c, std::end(cases));
}

TEST_F(MTextConvert, TheFontsDecideWhoLaysATextOutWhenTheKitsLayoutIsAsked) {
  const OdDbObjectId plain = kitStyle(m_kit.get(), u"Plain");
  const OdDbObjectId simsun = kitStyle(m_kit.get(), u"SimSun");
  const OdDbObjectId collection = kitStyle(m_kit.get(), u"Collection");
  const OdDbObjectId arial = kitStyle(m_kit.get(), u"Arial");
  {
    OdSmartPtr<OdDbTextStyleTableRecord> style = simsun.safeOpenObject(OdDb::kForWrite);
    style->setFileName(u"SimSun.TTC");
    style = collection.safeOpenObject(OdDb::kForWrite);
    style->setFileName(u"mingliu.TtC");
    style = arial.safeOpenObject(OdDb::kForWrite);
    style->setFont(u"Arial", false, false, 0, 34);
  }
  struct Case {
    const char* name;
    OdDbObjectId style;
    const char16_t* contents;
    bool byKitInConverter;
    bool byKitInAttributeRoutine;
  };
  const Case cases[] = {
      {"plain", plain, u"plain words", true, true},
      {"simsun.ttc", simsun, u"plain words", true, true},
      {"another collection", collection, u"plain words", false, false},
      {"Arial, 11 with Chinese", arial, u"0123456789中", false, false},
      {"Arial, 10 with Chinese", arial, u"012345678中", true, true},
      {"Arial, 11 without Chinese", arial, u"01234567890", true, true},
      {"\\Fsimplex any case", plain, u"{\\FSimPlex;a}", false, true},
      {"\\FRS lower case", plain, u"{\\frs;a}", false, false},
      {"\\F黑体", plain, u"{\\F黑体;a}", false, false},
  };
  KitLayoutAsked asked;
  KvOptDatabase transfer(m_kit.get(), m_db.get(), nullptr, u"", nullptr, nullptr, nullptr);
  pairTables(transfer, m_kit.get());
  KvOptBlockTableRecordEntity pass(&transfer);
  OdStaticRxObject<CreatorOdDbMText> creator;
  creator.Bind(&pass);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OdDbMTextPtr text = kitText(c.contents, c.style);
    addKit(m_kit.get(), text.get());
    LayoutProbe probe;
    odSetFaultHook(&LayoutProbe::hook, &probe);
    // This kit lays no text out (its layout call fails); a text the kit was to lay out keeps the stale
    // mark, one the program laid out does not.
    std::unique_ptr<KcDbEntity> read(creator.GetKvEntity(text.get(), nullptr));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(probe.calls, c.byKitInConverter ? 1 : 0);
    EXPECT_EQ(KcDbMText::cast(read.get())->imp()->isStale(), c.byKitInConverter);
    KcDbMText routine;
    CreatorOdDbMText::ReadMTextDataOd2Kv(&routine, text.get(), &transfer);
    EXPECT_EQ(probe.calls - (c.byKitInConverter ? 1 : 0), c.byKitInAttributeRoutine ? 1 : 0);
    EXPECT_EQ(routine.imp()->isStale(), c.byKitInAttributeRoutine);
    odSetFaultHook(nullptr, nullptr);
  }

  // Without the host's request every text is laid out by the program.
  Kv::setCallMtextOdaExplodeFragments(false);
  LayoutProbe probe;
  odSetFaultHook(&LayoutProbe::hook, &probe);
  OdDbMTextPtr text = kitText(u"plain words", plain);
  addKit(m_kit.get(), text.get());
  std::unique_ptr<KcDbEntity> read(creator.GetKvEntity(text.get(), nullptr));
  EXPECT_EQ(probe.calls, 0);
  EXPECT_FALSE(KcDbMText::cast(read.get())->imp()->isStale());
}

TEST_F(MTextConvert, AListedBigFontIsSwappedForTheKitsLayoutAndComesBackLowerCased) {
  const OdDbObjectId style = kitStyle(m_kit.get(), u"Hz");
  {
    OdSmartPtr<OdDbTextStyleTableRecord> record = style.safeOpenObject(OdDb::kForWrite);
    record->setBigFontFileName(u"HZTXT.SHX");
  }
  KitLayoutAsked asked;
  KvOptDatabase transfer(m_kit.get(), m_db.get(), nullptr, u"", nullptr, nullptr, nullptr);
  KvOptBlockTableRecordEntity pass(&transfer);
  OdStaticRxObject<CreatorOdDbMText> creator;
  creator.Bind(&pass);
  const std::pair<const char16_t*, bool> cases[] = {{u"plain words", false}, {u"标高 3.000", true}};
  for (const auto& [contents, chinese] : cases) {
    SCOPED_TRACE(chinese);
    OdDbMTextPtr text = kitText(contents, style);
    addKit(m_kit.get(), text.get());
    LayoutProbe probe;
    probe.style = style;
    odSetFaultHook(&LayoutProbe::hook, &probe);
    std::unique_ptr<KcDbEntity> read(creator.GetKvEntity(text.get(), nullptr));
    odSetFaultHook(nullptr, nullptr);
    ASSERT_NE(read, nullptr);
    ASSERT_EQ(probe.calls, 1);
    EXPECT_EQ(probe.bigFontDuring, OdString(chinese ? u"gbcbig.shx" : u"HZTXT.SHX"));
    EXPECT_EQ(probe.replacementDuring, CString(chinese ? u"hztxt" : u""));
    OdSmartPtr<OdDbTextStyleTableRecord> record = style.safeOpenObject();
    EXPECT_EQ(record->bigFontFileName(), OdString(chinese ? u"hztxt.shx" : u"HZTXT.SHX"));
    EXPECT_EQ(OdaErrorRelpeceFontFix::Lookup(u"gbcbig.shx"), CString());
  }
}

TEST_F(MTextConvert, MultiLineAttributeDefinitionKeepsItsTextBothWays) {
  OdDbAttributeDefinitionPtr definition = OdDbAttributeDefinition::createObject();
  definition->setTag(u"NOTE");
  definition->setTextString(u"default");
  definition->setTextStyle(kitStyle(m_kit.get(), u"Standard"));
  addKit(m_kit.get(), definition.get());
  definition->convertIntoMTextAttributeDefinition(true);
  OdDbMTextPtr text = definition->getMTextAttributeDefinition();
  text->setContents(u"line one\\Pline two");
  text->setLocation(OdGePoint3d(1, 2, 0));
  text->setWidth(25);
  text->setColor(OdCmColor::fromIndex(4));
  ASSERT_TRUE(read());
  const std::vector<KcDbObjectId> ids = programEntities();
  ASSERT_EQ(ids.size(), 1u);
  {
    KcDbObjectPointer<KcDbAttributeDefinition> program(ids[0], KcDb::kForRead);
    ASSERT_EQ(program.openStatus(), Kcad::eOk);
    KcDbObjectPointer<KcDbMText> programText(program->getMTextAttribute(), KcDb::kForRead);
    ASSERT_EQ(programText.openStatus(), Kcad::eOk);
    EXPECT_EQ(programText->contents(), CString(u"line one\\Pline two"));
    EXPECT_EQ(programText->ownerId(), ids[0]);
    EXPECT_EQ(programText->color().colorIndex(), 4);
  }
  // A second definition whose text id does not open is written as a single-line one.
  auto* lost = new KcDbAttributeDefinition();
  lost->setTag(u"LOST");
  lost->setMTextAttribute(ids[0]);  // an id that opens, but not as a multi-line text
  kvtest::appendEntity(m_db->modelSpace(), lost);

  OdDbDatabasePtr back = bridgetest::newKitDatabase();
  ASSERT_TRUE(write(back.get()));
  OdDbBlockTableRecordPtr space = back->getModelSpaceId().safeOpenObject();
  std::vector<OdDbAttributeDefinitionPtr> written;
  for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step()) {
    written.push_back(OdDbAttributeDefinition::cast(it->entity()));
  }
  ASSERT_EQ(written.size(), 2u);
  ASSERT_TRUE(written[0]->isMTextAttributeDefinition());
  OdDbMTextPtr writtenText = written[0]->getMTextAttributeDefinition();
  EXPECT_EQ(writtenText->contents(), text->contents());
  EXPECT_EQ(writtenText->location(), text->location());
  EXPECT_EQ(writtenText->width(), 25.0);
  EXPECT_FALSE(writtenText->objectId().isNull());
  EXPECT_EQ(written[1]->tag(), OdString(u"LOST"));
  EXPECT_FALSE(written[1]->isMTextAttributeDefinition());
}

TEST(MTextFontHelpers, FileNamesOfPathsAndNormalsOffTheZAxis) {
  const std::pair<const char16_t*, const char16_t*> paths[] = {
      {u"C:\\fonts\\shx\\hztxt.shx", u"hztxt.shx"}, {u"hztxt.shx", u"hztxt.shx"}, {u"C:\\fonts\\", u""}, {u"", u""}};
  for (const auto& [path, name] : paths) {
    EXPECT_EQ(GetFileNameOfPath(path), CString(name)) << CString(path).ToUtf8().GetString();
  }
  EXPECT_FALSE(IsNormalNotZAxis(KcGeVector3d(0, 0, 1)));
  EXPECT_FALSE(IsNormalNotZAxis(KcGeVector3d(5e-7, -5e-7, 1 + 5e-7)));
  EXPECT_TRUE(IsNormalNotZAxis(KcGeVector3d(0, 0, -1)));
  EXPECT_TRUE(IsNormalNotZAxis(KcGeVector3d(2e-6, 0, 1)));
  EXPECT_TRUE(IsNormalNotZAxis(KcGeVector3d(0, 0, 1 - 2e-6)));
}

TEST(MTextFontHelpers, AKitFragmentArrivesFlatWithItsMarksAndItsColourConverted) {
  converttest::startLibraryData();
  OdDbMTextFragment fragment;
  fragment.location = OdGePoint3d(1, 2, 0);
  fragment.normal = OdGeVector3d(0, 0, -1);
  fragment.direction = OdGeVector3d(0, 1, 0);
  fragment.text = u"½ 标高";
  fragment.font = u"txt.shx";
  fragment.bigfont = u"hztxt.shx";
  fragment.capsHeight = 2.5;
  fragment.widthFactor = 0.8;
  fragment.stackTop = true;
  fragment.overlined = true;
  fragment.color = OdCmColor::fromIndex(3).color();
  fragment.fontname = u"SimSun";
  fragment.bold = true;
  KcDbMTextImp imp;
  EXPECT_EQ(MTextFragmentToKv(&fragment, &imp), 1);
  ASSERT_EQ(imp.getTextFragment().size(), 1u);
  const KcDbMTextFragment& read = imp.getTextFragment()[0];
  EXPECT_TRUE(read.location.isEqualTo(KcGePoint3d(1, 2, 0)));
  EXPECT_TRUE(read.normal.isEqualTo(KcGeVector3d::kZAxis));  // laid flat whatever the kit says
  EXPECT_TRUE(read.direction.isEqualTo(KcGeVector3d::kXAxis));
  EXPECT_EQ(read.text, CString(u"½ 标高"));
  EXPECT_EQ(read.bigFont, CString(u"hztxt.shx"));
  EXPECT_EQ(read.height, 2.5);
  EXPECT_EQ(read.widthFactor, 0.8);
  EXPECT_TRUE(read.flag0);
  EXPECT_FALSE(read.flag1);
  EXPECT_FALSE(read.underlined);
  EXPECT_TRUE(read.overlined);
  EXPECT_EQ(read.color, ConvertColorOd2Kc(OdCmColor::fromIndex(3)));
  EXPECT_EQ(read.faceName, CString(u"SimSun"));
  EXPECT_TRUE(read.bold);
  EXPECT_FALSE(read.italic);
}
