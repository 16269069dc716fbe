// The named-objects dictionary pass: application dictionaries with xrecords and spatial filters, groups,
// layouts with their plot settings and margins, multiline styles and image definitions, both ways, with
// the content bits of a read.
#include "dwgbridge/KvOptDatabase.h"
#include "dwgbridge/KvOptObjectsDictionary.h"

#include "drawing/complex/KcDbMlineStyle.h"
#include "drawing/database/KcDbBlockTable.h"
#include "drawing/database/KcDbBlockTableRecord.h"
#include "drawing/database/KcDbBlockTableRecordIterator.h"
#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbDictionary.h"
#include "drawing/database/KcDbGroup.h"
#include "drawing/database/KcDbLayout.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/editor/KvEditorSwitches.h"
#include "drawing/entities/KcDbEntity.h"
#include "drawing/entities/KcDbLine.h"
#include "drawing/entities/KcDbSpatialFilter.h"
#include "drawing/more-entities/KcDbRasterImageDef.h"
#include "drawing/more-entities/KcDbXrecord.h"
#include "drawing/runtime/ArxData.h"
#include "drawing/runtime/KvResultList.h"

#include "kit/OdDbBlockTableRecord.h"
#include "kit/OdDbDictionary.h"
#include "kit/OdDbGroup.h"
#include "kit/OdDbLayout.h"
#include "kit/OdDbLine.h"
#include "kit/OdDbMlineStyle.h"
#include "kit/OdDbRasterImageDef.h"
#include "kit/OdDbSpatialFilter.h"
#include "kit/OdDbXrecord.h"
#include "kit/OdDxfCode.h"
#include "kit/testing/KitFixtures.h"

#include "tests/drawing/EntityTestKit.h"
#include "tests/dwgbridge/BridgeTestKit.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using bridgetest::host;
using bridgetest::newKitDatabase;
using namespace KvReadContentBits;

// A dictionary that cannot be opened and a name that is not in it both give a null id. Lookups can
// therefore be nested: when the outer entry is missing, the inner lookup is null as well.
KcDbObjectId programEntry(const KcDbObjectId& dictionary, const XCHAR* name) {
  KcDbObjectPointer<KcDbDictionary> opened(dictionary, KcDb::kForRead);
  KcDbObjectId id;
  if (opened.openStatus() == Kcad::eOk) {
    opened->getAt(name, id);
  }
  return id;
}

// The kit counterpart of programEntry, with the same rule: a null id, an object that is not a
// dictionary or an unknown name gives a null id.
OdDbObjectId kitEntry(const OdDbObjectId& dictionary, const OdString& name) {
  OdDbDictionaryPtr opened = OdDbDictionary::cast(dictionary.openObject());
  return opened.isNull() ? OdDbObjectId::kNull : opened->getAt(name);
}

//! The nodes of a kit chain as "code:value" texts.
std::vector<std::string> chainText(const OdResBuf* chain) {
  // Xrecords may use any group code, so the kit's own code table picks the getter instead of fixed
  // ranges. A node 70 with the value 7 becomes "70:7"; codes that are neither real nor 16- or
  // 32-bit integer are read as text.
  std::vector<std::string> text;
  for (OdResBufPtr node(const_cast<OdResBuf*>(chain)); !node.isNull(); node = node->next()) {
    std::string value;
    switch (OdDxfCode::_getType(node->restype())) {
      case OdDxfCode::Double:
        value = std::to_string(node->getDouble());
        break;
      case OdDxfCode::Integer16:
      case OdDxfCode::Integer32:
        value = std::to_string(node->getInt32());
        break;
      default:
        value = std::string(node->getString().toUtf8().view());
    }
    text.push_back(std::to_string(node->restype()) + ":" + value);
  }
  return text;
}

class BridgeDictionaries : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ArxData::current()->initialise(); }

  // `folder` stands for the drawing's folder, which the repair of image paths needs; the other
  // tests leave it empty. The transfer object ends with the call, so tests look only at what
  // reached m_db.
  bool read(OdDbDatabase* kit, std::int32_t content = kReadAll, const CString& folder = u"") {
    KvOptDatabase transfer(kit, m_db.get(), nullptr, folder, nullptr, nullptr, nullptr);
    return transfer.Od2Kc(m_loaded, content);
  }

  // Always writes to a new kit database with default contents. A test that needs a prepared
  // target, or the transfer object afterwards, builds the transfer itself.
  OdDbDatabasePtr write() {
    OdDbDatabasePtr target = newKitDatabase();
    KvOptDatabase transfer(target.get(), m_db.get(), nullptr, u"", nullptr, nullptr, nullptr);
    EXPECT_TRUE(transfer.Kc2Od());
    return target;
  }

  // Asked anew on each call, because tests replace m_db and an id kept from the earlier database
  // would not fit the new one.
  KcDbObjectId nod() const { return m_db->namedObjectsDictionaryId(); }

  std::unique_ptr<KcDbDatabase> m_db = std::make_unique<KcDbDatabase>(true, true);
  std::set<CString> m_loaded;
};

// ---- application dictionaries and xrecords ----------------------------------------------------------------

TEST_F(BridgeDictionaries, ApplicationDictionariesAndTheirXrecordsGoThroughTheProgramAndBack) {
  OdDbDatabasePtr source = KitFixtures::dictionaries(*host());
  const OdDbObjectId kitApp = kitEntry(source->getNamedObjectsDictionaryId(), u"KV_APP");
  const OdDbObjectId kitSettings = kitEntry(kitApp, u"SETTINGS");
  ASSERT_TRUE(read(source.get()));

  const KcDbObjectId app = programEntry(nod(), u"KV_APP");
  ASSERT_FALSE(app.isNull());
  const KcDbObjectId settings = programEntry(app, u"SETTINGS");
  {
    // The program and the kit have different handle types, so both are turned into text before
    // they are compared.
    KcDbObjectPointer<KcDbXrecord> record(settings, KcDb::kForRead);
    ASSERT_EQ(record.openStatus(), Kcad::eOk);
    KcDbHandle handle;
    record->getAcDbHandle(handle);
    XCHAR text[KcDbHandle::kTextBufferLength] = {};
    handle.getIntoAsciiBuffer(text);
    EXPECT_EQ(CString(text), CString(kitSettings.getHandle().ascii().c_str())) << "kit handle kept";
  }

  OdDbDatabasePtr target = write();
  const OdDbObjectId written = kitEntry(target->getNamedObjectsDictionaryId(), u"KV_APP");
  ASSERT_FALSE(written.isNull());
  // The records are compared with the source drawing and not with fixed texts, so a lost, added or
  // reordered node in either direction shows up.
  for (const OdString& name : {OdString(u"SETTINGS"), OdString(u"NOTE")}) {
    OdDbXrecordPtr before = kitEntry(kitApp, name).safeOpenObject();
    OdDbXrecordPtr after = kitEntry(written, name).safeOpenObject();
    EXPECT_EQ(chainText(after->rbChain().get()), chainText(before->rbChain().get())) << name.toUtf8().view();
  }
}

TEST_F(BridgeDictionaries, ContentBitsChooseWhatADictionaryReadCarries) {
  OdDbDatabasePtr source = KitFixtures::dictionaries(*host());
  {
    // A top-level xrecord, and application entries under reserved names in any case.
    OdDbDictionaryPtr root = source->getNamedObjectsDictionaryId().safeOpenObject(OdDb::kForWrite);
    // These entries sit beside KV_APP to test the top level: a record directly in the root, and
    // dictionaries whose reserved prefixes are spelled "Acad_" and "acdb_" to show that letter
    // case does not matter.
    OdDbXrecordPtr loose = OdDbXrecord::createObject();
    root->setAt(u"KV_LOOSE", loose);
    loose->setFromRbChain(OdResBuf::newRb(1, OdString(u"top")).get());
    root->setAt(u"Acad_Mine", OdDbDictionary::createObject());
    root->setAt(u"acdb_theirs", OdDbDictionary::createObject());
    root->setAt(u"KV_EMPTY", OdDbDictionary::createObject());
  }
  // The flags tell what must arrive: `application` is KV_APP itself, `xrecords` its SETTINGS
  // record, `groups` DOORS, `styles` Twin and `images` the definition "ground".
  struct Case {
    std::int32_t content;
    bool xrecords, application, groups, styles, images;
  };
  // Some bits pull others along. SETTINGS lies inside KV_APP, so without application dictionaries
  // it is missing too; the fixed mode drops application dictionaries and multiline styles but
  // keeps groups and images; without kNamedObjects nothing arrives.
  const Case cases[] = {
      {kReadAll, true, true, true, true, true},
      {kReadAll & ~kXrecords, false, true, true, true, true},
      {kReadAll & ~kApplicationDictionaries, false, false, true, true, true},
      {kReadAll | kFixedDictionaryMode, false, false, true, false, true},
      {kReadAll | kReleaseOnWorker, true, true, true, true, true},  // a release on a worker drops nothing
      {kReadAll & ~(kGroups | kMlineStyles), true, true, false, false, true},
      {kReadAll & ~kNamedObjects, false, false, false, false, false},
  };
  for (const Case& c : cases) {
    m_db = std::make_unique<KcDbDatabase>(true, true);
    ASSERT_TRUE(read(source.get(), c.content)) << std::hex << c.content;
    // Null when KV_APP was left out, which makes the SETTINGS lookup on the next lines null as
    // well.
    const KcDbObjectId app = programEntry(nod(), u"KV_APP");
    EXPECT_EQ(!app.isNull(), c.application) << std::hex << c.content;
    EXPECT_EQ(!programEntry(app, u"SETTINGS").isNull(), c.xrecords) << std::hex << c.content;
    EXPECT_EQ(!programEntry(m_db->groupDictionaryId(), u"DOORS").isNull(), c.groups) << std::hex << c.content;
    EXPECT_EQ(!programEntry(m_db->mLStyleDictionaryId(), u"Twin").isNull(), c.styles) << std::hex << c.content;
    const KcDbObjectId images = programEntry(nod(), u"ACAD_IMAGE_DICT");
    EXPECT_EQ(!programEntry(images, u"ground").isNull(), c.images) << std::hex << c.content;
    // Checked for every row: a record directly in the root and the two reserved names stay behind
    // whatever the bits say.
    EXPECT_TRUE(programEntry(nod(), u"KV_LOOSE").isNull());
    EXPECT_TRUE(programEntry(nod(), u"Acad_Mine").isNull());
    EXPECT_TRUE(programEntry(nod(), u"acdb_theirs").isNull());
  }
  // Without image definitions the image dictionary itself still arrives (walk mode).
  m_db = std::make_unique<KcDbDatabase>(true, true);
  ASSERT_TRUE(read(source.get(), kReadAll & ~kImageDefinitions));
  const KcDbObjectId images = programEntry(nod(), u"ACAD_IMAGE_DICT");
  // The dictionary and its contents are separate matters: clearing the image bit empties
  // ACAD_IMAGE_DICT but does not remove it.
  EXPECT_FALSE(images.isNull());
  EXPECT_TRUE(programEntry(images, u"ground").isNull());
}

TEST_F(BridgeDictionaries, ReadingMergesIntoAnExistingDictionaryAndLeavesAnotherClassAlone) {
  {
    // Prepares two clashes in the program: KV_APP is a dictionary on both sides and has to be
    // merged, while KV_OTHER is a record here and a dictionary in the kit drawing.
    KcDbObjectPointer<KcDbDictionary> root(nod(), KcDb::kForWrite);
    auto* mine = new KcDbDictionary;
    KcDbObjectId id;
    ASSERT_EQ(root->setAt(u"KV_APP", mine, id), Kcad::eOk);
    auto* kept = new KcDbXrecord;
    resbuf* chain = Kv::kcutNewRb(70);
    chain->resval.rint = 7;
    kept->setFromRbChain(*chain);
    // The record has taken the values from the chain, which still belongs to this code and is
    // released here.
    Kv::kcutRelRb(chain);
    KcDbObjectId keptId;
    ASSERT_EQ(mine->setAt(u"OURS", kept, keptId), Kcad::eOk);
    // setAt leaves a new object open. Each one is closed here so that the read and the checks can
    // open it.
    kept->close();
    mine->close();
    auto* other = new KcDbXrecord;
    ASSERT_EQ(root->setAt(u"KV_OTHER", other, id), Kcad::eOk);
    other->close();
  }
  OdDbDatabasePtr source = KitFixtures::dictionaries(*host());
  {
    OdDbDictionaryPtr root = source->getNamedObjectsDictionaryId().safeOpenObject(OdDb::kForWrite);
    root->setAt(u"KV_OTHER", OdDbDictionary::createObject());
  }
  ASSERT_TRUE(read(source.get()));
  const KcDbObjectId app = programEntry(nod(), u"KV_APP");
  // OURS was there before and SETTINGS came from the drawing; finding both shows that the
  // dictionary was merged and not replaced.
  EXPECT_FALSE(programEntry(app, u"OURS").isNull());
  EXPECT_FALSE(programEntry(app, u"SETTINGS").isNull());
  // Opening as KcDbXrecord is the check: a dictionary put in its place would not open as this
  // class.
  KcDbObjectPointer<KcDbXrecord> other(programEntry(nod(), u"KV_OTHER"), KcDb::kForRead);
  EXPECT_EQ(other.openStatus(), Kcad::eOk) << "the program's xrecord stays in place";
}

// ---- spatial filters -------------------------------------------------------------------------------------------

TEST_F(BridgeDictionaries, SpatialFiltersKeepTheirDefinitionOnReadAndAreWrittenEnabled) {
  OdDbDatabasePtr source = newKitDatabase();
  // The values differ from one another and from the defaults, so a swapped or dropped field shows.
  // The filter is also disabled and inverted, two states that the read keeps and the write does
  // not.
  OdDbSpatialFilterDefinition definition;
  definition.points = {OdGePoint2d(0, 0), OdGePoint2d(4, 0), OdGePoint2d(4, 3)};
  definition.normal = OdGeVector3d(0, 0, 1);
  definition.origin = OdGePoint3d(1, 2, 3);
  definition.frontClipOn = true;
  definition.frontClip = 7.5;
  definition.backClipOn = true;
  definition.backClip = -2.5;
  definition.enabled = false;
  definition.clipSpaceToWcs.setTranslation(OdGeVector3d(10, 20, 0));
  definition.inverseBlockXform.setTranslation(OdGeVector3d(-10, -20, 0));
  {
    OdDbDictionaryPtr root = source->getNamedObjectsDictionaryId().safeOpenObject(OdDb::kForWrite);
    OdDbDictionaryPtr app = OdDbDictionary::createObject();
    root->setAt(u"KV_CLIPS", app);
    OdDbSpatialFilterPtr filter = OdDbSpatialFilter::createObject();
    app->setAt(u"SPATIAL", filter);
    // The definition has no field for inversion, so it is set by a call of its own.
    filter->setDefinition(definition);
    filter->setInverted(true);
  }
  ASSERT_TRUE(read(source.get()));
  const KcDbObjectId clips = programEntry(nod(), u"KV_CLIPS");
  {
    KcDbObjectPointer<KcDbSpatialFilter> filter(programEntry(clips, u"SPATIAL"), KcDb::kForRead);
    ASSERT_EQ(filter.openStatus(), Kcad::eOk);
    KcArray<KcGePoint2d> points;
    filter->boundary(points);
    ASSERT_EQ(points.logicalLength(), 3);
    EXPECT_EQ(points[2].x, 4.0);
    EXPECT_EQ(points[2].y, 3.0);
    EXPECT_EQ(filter->origin().z, 3.0);
    EXPECT_TRUE(filter->frontClipEnabled());
    EXPECT_EQ(filter->frontClipDist(), 7.5);
    EXPECT_EQ(filter->backClipDist(), -2.5);
    EXPECT_FALSE(filter->isEnabled());
    EXPECT_TRUE(filter->isFilterInverted());
    // Column 3 of the matrix holds the translation: the move by (10, 20, 0) gives 10 in row 0, and
    // the inverse gives -20 in row 1.
    EXPECT_EQ(filter->clipboundmat()(0, 3), 10.0);
    EXPECT_EQ(filter->inverseblockmat()(1, 3), -20.0);
  }
  OdDbDatabasePtr target = write();
  OdDbSpatialFilterPtr written =
      kitEntry(kitEntry(target->getNamedObjectsDictionaryId(), u"KV_CLIPS"), u"SPATIAL").safeOpenObject();
  OdDbSpatialFilterDefinition back;
  written->getDefinition(back);
  EXPECT_EQ(back.points.length(), 3u);
  // The write is not a mirror of the read. The filter was read disabled, inverted and with its
  // origin at (1, 2, 3), and goes out enabled, not inverted and at (0, 0, 0). Its three points,
  // the front clip of 7.5 and both translations are kept.
  EXPECT_TRUE(back.enabled);
  EXPECT_FALSE(written->isInverted());
  EXPECT_EQ(back.origin, OdGePoint3d(0, 0, 0));
  EXPECT_EQ(back.frontClip, 7.5);
  EXPECT_EQ(back.clipSpaceToWcs(0, 3), 10.0);
  EXPECT_EQ(back.inverseBlockXform(1, 3), -20.0);
}

// ---- groups ----------------------------------------------------------------------------------------------------

TEST_F(BridgeDictionaries, GroupsKeepTheirMembersDescriptionAndFlags) {
  OdDbDatabasePtr source = KitFixtures::dictionaries(*host());
  ASSERT_TRUE(read(source.get()));
  const KcDbObjectId doors = programEntry(m_db->groupDictionaryId(), u"DOORS");
  {
    KcDbObjectPointer<KcDbGroup> group(doors, KcDb::kForRead);
    ASSERT_EQ(group.openStatus(), Kcad::eOk);
    EXPECT_EQ(CString(group->description()), CString(u"Doors of the ground floor"));
    KcArray<KcDbObjectId> members;
    ASSERT_EQ(group->allEntityIds(members), 2u);
    // The model's first two entities, a line and a circle (the program's group keeps them by id).
    std::set<std::string> classes;
    // Class names go into a set, so the order in which the group returns its members has no
    // effect.
    for (int i = 0; i < members.logicalLength(); ++i) {
      classes.insert(
          CString(KcDbObjectPointer<KcDbEntity>(members[i], KcDb::kForRead)->isA()->name()).ToUtf8().GetString());
    }
    EXPECT_EQ(classes, (std::set<std::string>{"KcDbCircle", "KcDbLine"}));
  }
  // An empty program group is not written; an anonymous one stays anonymous.
  {
    // Adds a group without members to the program only, so that the write has something to leave
    // out.
    KcDbObjectPointer<KcDbDictionary> groups(m_db->groupDictionaryId(), KcDb::kForWrite);
    auto* empty = new KcDbGroup;
    KcDbObjectId id;
    ASSERT_EQ(groups->setAt(u"EMPTY", empty, id), Kcad::eOk);
    empty->close();
  }
  OdDbDatabasePtr target = write();
  OdDbDictionaryPtr groups = target->getGroupDictionaryId().safeOpenObject();
  EXPECT_FALSE(groups->has(u"EMPTY"));
  OdDbGroupPtr written = groups->getAt(u"DOORS").safeOpenObject();
  OdDbObjectIdArray members;
  written->allEntityIds(members);
  ASSERT_EQ(members.length(), 2u);
  // The two members must differ in class. That is enough to show that one entity was not written
  // twice, without relying on their order.
  EXPECT_NE(members[0].safeOpenObject()->isA(), members[1].safeOpenObject()->isA()) << "the line and the circle";
  bool anonymous = false;
  // The name of an anonymous group is not known here, so every group is asked; one that answers
  // yes is enough.
  for (OdDbDictionaryIteratorPtr it = groups->newIterator(); !it->done(); it->next()) {
    anonymous = anonymous || OdDbGroupPtr(it->getObject())->isAnonymous();
  }
  EXPECT_TRUE(anonymous);
}

TEST_F(BridgeDictionaries, AGroupWhoseMembersWereNotCarriedKeepsTheRest) {
  OdDbDatabasePtr source = newKitDatabase();
  OdDbObjectIdArray lines;
  {
    OdDbBlockTableRecordPtr model = source->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    for (int i = 0; i < 3; ++i) {
      OdDbLinePtr line = OdDbLine::createObject();
      // The lines end at x = 1, 2 and 3, so the end point later tells which line a member is.
      line->setEndPoint(OdGePoint3d(i + 1, 0, 0));
      lines.append(model->appendOdDbEntity(line));
    }
    OdDbDictionaryPtr groups = source->getGroupDictionaryId().safeOpenObject(OdDb::kForWrite);
    OdDbGroupPtr group = OdDbGroup::createObject();
    groups->setAt(u"PART", group);
    // Appended out of order on purpose, so that the members do not simply follow the order of
    // model space.
    for (int i : {2, 0, 1}) {
      group->append(lines[i]);
    }
  }
  // Erased only after the group was filled, so the group still refers to a line that the transfer
  // will not carry.
  lines[0].safeOpenObject(OdDb::kForWrite)->erase();  // not carried
  ASSERT_TRUE(read(source.get()));
  KcDbObjectPointer<KcDbGroup> group(programEntry(m_db->groupDictionaryId(), u"PART"), KcDb::kForRead);
  ASSERT_EQ(group.openStatus(), Kcad::eOk);
  KcArray<KcDbObjectId> members;
  ASSERT_EQ(group->allEntityIds(members), 2u);
  // The program's group keeps its members by id, not in the kit's order.
  std::set<double> ends;
  for (int i = 0; i < members.logicalLength(); ++i) {
    ends.insert(KcDbObjectPointer<KcDbLine>(members[i], KcDb::kForRead)->endPoint().x);
  }
  // The line ending at x = 1 was erased; those ending at 2 and 3 remain. One missing member must
  // not cost the group the others.
  EXPECT_EQ(ends, (std::set<double>{2.0, 3.0}));
}

// ---- layouts ---------------------------------------------------------------------------------------------------

TEST_F(BridgeDictionaries, LayoutNamesMapOnlyWhenNoClashCanFollow) {
  // The Chinese default names turn into the English ones and keep their number, so "布局2" gives
  // "Layout2". Any other name comes back unchanged.
  EXPECT_EQ(KvOptObjectsDictionary::MapLayoutName(u"模型"), CString(u"Model"));
  EXPECT_EQ(KvOptObjectsDictionary::MapLayoutName(u"布局2"), CString(u"Layout2"));
  EXPECT_EQ(KvOptObjectsDictionary::MapLayoutName(u"Sheet"), CString(u"Sheet"));
  EXPECT_TRUE(KvOptObjectsDictionary::IsLayoutNameMappable({}));
  EXPECT_TRUE(KvOptObjectsDictionary::IsLayoutNameMappable({u"模型", u"布局1", u"布局2"}));
  // One English layout name in any letter case stops the mapping for the whole drawing, even
  // without a direct clash: "布局1" would become "Layout1", which differs from "layout2". The
  // shorter "Layou" does not count as such a name.
  EXPECT_FALSE(KvOptObjectsDictionary::IsLayoutNameMappable({u"布局1", u"layout2"}));
  EXPECT_TRUE(KvOptObjectsDictionary::IsLayoutNameMappable({u"布局1", u"Layou"}));

  OdDbDatabasePtr source = newKitDatabase();
  // The default sheet is renamed first, since an English "Layout1" left in the drawing would stop
  // the mapping.
  source->appServices()->layoutManager()->renameLayout(source.get(), u"Layout1", u"布局1");
  source->createLayout(u"布局2");
  ASSERT_TRUE(read(source.get()));
  EXPECT_FALSE(programEntry(m_db->layoutDictionaryId(), u"Layout1").isNull());
  EXPECT_FALSE(programEntry(m_db->layoutDictionaryId(), u"Layout2").isNull());
  // With an English name beside them, nothing is mapped.
  m_db = std::make_unique<KcDbDatabase>(true, true);
  source->createLayout(u"Layout3");
  ASSERT_TRUE(read(source.get()));
  // "Layout1" would have been free, yet the name stays Chinese because "Layout3" is in the
  // drawing: either all names are mapped or none.
  EXPECT_FALSE(programEntry(m_db->layoutDictionaryId(), u"布局1").isNull());
  EXPECT_TRUE(programEntry(m_db->layoutDictionaryId(), u"Layout1").isNull());
}

TEST_F(BridgeDictionaries, LayoutsCarryTheirBlocksPlotSettingsAndMarginsBothWays) {
  OdDbDatabasePtr source = KitFixtures::dictionaries(*host());
  const OdDbObjectId sheetId = source->findLayoutNamed(u"Sheet A");
  {
    OdDbLayoutPtr sheet = sheetId.safeOpenObject(OdDb::kForWrite);
    OdDbPlotSettings::Data data = sheet->data();
    // Four different margins, so that an exchange of sides would be noticed; index 3 below has to
    // be the top margin, 4.
    data.marginLeft = 1;
    data.marginBottom = 2;
    data.marginRight = 3;
    data.marginTop = 4;
    data.originX = 12.5;
    data.plotType = OdDbPlotSettings::kExtents;
    sheet->setData(data);
    sheet->setLIMMAX(OdGePoint2d(420, 297));
    sheet->setTabOrder(2);
  }
  ASSERT_TRUE(read(source.get()));
  const KcDbObjectId sheet = programEntry(m_db->layoutDictionaryId(), u"Sheet A");
  KcDbObjectId sheetBlock;
  {
    // Opened for writing because new margins are set at the end of this block.
    KcDbObjectPointer<KcDbLayout> layout(sheet, KcDb::kForWrite);
    ASSERT_EQ(layout.openStatus(), Kcad::eOk);
    sheetBlock = layout->getBlockTableRecordId();
    ASSERT_FALSE(sheetBlock.isNull());
    double margins[4] = {};
    layout->getPlotPaperMargins(margins[0], margins[1], margins[2], margins[3]);
    EXPECT_EQ(margins[3], 4.0) << "without a margin record the kit margins arrive in order";
    double x = 0;
    double y = 0;
    layout->getPlotOrigin(x, y);
    EXPECT_EQ(x, 12.5);
    EXPECT_EQ(layout->getLIMMAX().x, 420.0);
    EXPECT_EQ(layout->getTabOrder(), 2);
    // Replaces the margins 1 to 4 that came from the drawing, so the values found after the round
    // trip can only come from this call.
    layout->setPlotPaperMargins(6.5, 7.5, 8.5, 9.5);
  }
  OdDbDatabasePtr target = write();
  OdDbLayoutPtr written = target->findLayoutNamed(u"Sheet A").safeOpenObject();
  EXPECT_EQ(written->getLIMMAX(), OdGePoint2d(420, 297));
  EXPECT_EQ(written->plotType(), OdDbPlotSettings::kExtents);
  double x = 0;
  double y = 0;
  written->getPlotOrigin(x, y);
  EXPECT_EQ(x, 12.5);
  OdDbBlockTableRecordPtr block = written->getBlockTableRecordId().safeOpenObject();
  // The link is checked from both ends: the layout names its block, and the block names the same
  // layout.
  EXPECT_EQ(block->getLayoutId(), written->objectId());
  // The margins travel in the margin record and come back exactly.
  m_db = std::make_unique<KcDbDatabase>(true, true);
  // Reads the written drawing into an empty database, so that no layout of the first read can
  // answer the lookup.
  ASSERT_TRUE(read(target.get()));
  KcDbObjectPointer<KcDbLayout> back(programEntry(m_db->layoutDictionaryId(), u"Sheet A"), KcDb::kForRead);
  ASSERT_EQ(back.openStatus(), Kcad::eOk);
  double margins[4] = {};
  back->getPlotPaperMargins(margins[0], margins[1], margins[2], margins[3]);
  EXPECT_EQ(margins[0], 6.5);
  EXPECT_EQ(margins[1], 7.5);
  EXPECT_EQ(margins[2], 8.5);
  EXPECT_EQ(margins[3], 9.5);
}

TEST_F(BridgeDictionaries, OnlyLayoutsOfSpaceBlocksAreWrittenAndARefusedNameIsForcedIn) {
  // Makes a block of the given name and a layout that belongs to it. The layout is closed at the
  // end so that the write can open it.
  const auto addLayout = [&](const XCHAR* name, const XCHAR* blockName) {
    const KcDbObjectId block = kvtest::makeBlock(*m_db, blockName);
    auto* layout = new KcDbLayout;
    layout->setLayoutName(name);
    EXPECT_EQ(layout->addToLayoutDict(m_db.get(), block), Kcad::eOk);
    layout->close();
  };
  // The block name decides whether a layout is written. "Door" is no space block, and "*PAPER" has
  // the beginning but not the full "*Paper_Space" name, so both layouts are left out.
  // "*Paper_Space7" qualifies, and only its layout name contains the refused "<".
  addLayout(u"On a block", u"Door");
  addLayout(u"Short", u"*PAPER");
  addLayout(u"A<B", u"*Paper_Space7");
  OdDbDatabasePtr target = write();
  EXPECT_TRUE(target->findLayoutNamed(u"On a block").isNull());
  EXPECT_TRUE(target->findLayoutNamed(u"Short").isNull());
  const OdDbObjectId forced = target->findLayoutNamed(u"A<B");
  ASSERT_FALSE(forced.isNull()) << "the kit refuses the name; it is put in past the check";
  // The layout itself must also hold the name unchanged, not just the dictionary entry under which
  // it was found.
  EXPECT_EQ(OdDbLayoutPtr(forced.safeOpenObject())->getLayoutName(), OdString(u"A<B"));
}

// ---- multiline styles and image definitions ----------------------------------------------------------------------

TEST_F(BridgeDictionaries, MultilineStylesCarryTheirElementsAndReplaceTheKitsOnWrite) {
  OdDbDatabasePtr source = KitFixtures::dictionaries(*host());
  ASSERT_TRUE(read(source.get()));
  const KcDbObjectId twin = programEntry(m_db->mLStyleDictionaryId(), u"Twin");
  {
    // Opened for writing because a third element is added below, after the two that were read have
    // been checked.
    KcDbObjectPointer<KcDbMlineStyle> style(twin, KcDb::kForWrite);
    ASSERT_EQ(style.openStatus(), Kcad::eOk);
    EXPECT_EQ(style->name(), CString(u"Twin"));
    ASSERT_EQ(style->numElements(), 2);
    double offset = 0;
    KcCmColor color;
    KcDbObjectId linetype;
    style->getElementAt(1, offset, color, linetype);
    EXPECT_EQ(offset, -0.25);
    EXPECT_EQ(color.colorIndex(), 5);
    // A linetype the write does not carry leaves the element on the null linetype.
    const KcDbObjectId loose = kvtest::makeBlock(*m_db, u"NotALinetype");
    // The id of a block is passed as the linetype: it is valid in the program but has no linetype
    // counterpart in the kit. The offset 0.75 marks the element for the check after the write.
    int index = 0;
    style->addElement(index, 0.75, color, loose);
  }
  OdDbDatabasePtr target = newKitDatabase();
  {
    // The kit file has a style of that name already: its elements are replaced.
    OdDbDictionaryPtr styles = target->getMLStyleDictionaryId(true).safeOpenObject(OdDb::kForWrite);
    OdDbMlineStylePtr old = OdDbMlineStyle::createObject();
    old->setName(u"Twin");
    styles->setAt(u"Twin", old);
    // Four elements, so that the final count tells replacing from adding: the program's style has
    // 3, and adding them to these would give 7.
    for (int i = 0; i < 4; ++i) {
      old->addElement(i, OdCmColor::fromIndex(2), OdDbObjectId::kNull);
    }
  }
  // Built here instead of through write(), because the target already holds a style and the
  // transfer is asked afterwards for the id it assigned.
  KvOptDatabase transfer(target.get(), m_db.get(), nullptr, u"", nullptr, nullptr, nullptr);
  ASSERT_TRUE(transfer.Kc2Od());
  OdDbMlineStylePtr written = kitEntry(target->getMLStyleDictionaryId(), u"Twin").safeOpenObject();
  ASSERT_EQ(written->numElements(), 3);
  // The transfer has to remember the kit's style for the program's id, so that entities written
  // with this style can find it.
  EXPECT_EQ(transfer.MlineStyleIdKc2Od(twin), written->objectId());
  double offset = 0;
  OdCmColor color;
  OdDbObjectId linetype;
  // Index 2 is the element added above. It keeps its offset and its place, and only the linetype
  // that could not be carried is null.
  written->getElementAt(2, offset, color, linetype);
  EXPECT_EQ(offset, 0.75);
  EXPECT_TRUE(linetype.isNull());
}

TEST_F(BridgeDictionaries, ImageDefinitionPathsAreRepairedAgainstTheDrawingsFolder) {
  const CString folder = u"D:\\drawings\\kv_images";
  OdDbDatabasePtr source = KitFixtures::dictionaries(*host());
  {
    OdDbDictionaryPtr images = OdDbRasterImageDef::imageDictionary(source.get()).safeOpenObject(OdDb::kForWrite);
    OdDbRasterImageDefPtr web = OdDbRasterImageDef::createObject();
    web->setSourceFileName(u"https://example.invalid/site.png");
    images->setAt(u"web", web);
    OdDbRasterImageDefPtr away = OdDbRasterImageDef::createObject();
    away->setSourceFileName(u"C:\\plans\\missing\\..\\elsewhere.png");
    images->setAt(u"away", away);
  }
  ASSERT_TRUE(read(source.get(), kReadAll, folder));
  const KcDbObjectId images = programEntry(nod(), u"ACAD_IMAGE_DICT");
  const auto pathOf = [&](const XCHAR* name) {
    KcDbObjectPointer<KcDbRasterImageDef> definition(programEntry(images, name), KcDb::kForRead);
    return definition.openStatus() == Kcad::eOk ? CString(definition->sourceFileName()) : CString(u"<none>");
  };
  // Three kinds of source: a web address stays as it is, the path with ".." is reduced to its file
  // name in the drawing's folder, and "ground" is placed in that folder together with its
  // subfolder "plans".
  EXPECT_EQ(pathOf(u"web"), CString(u"https://example.invalid/site.png"));
  EXPECT_EQ(pathOf(u"away"), folder + u"\\elsewhere.png");
  EXPECT_EQ(pathOf(u"ground"), folder + u"\\plans\\ground.png");
}

}  // namespace

namespace {

// ---- extension dictionaries of entities ---------------------------------------------------------------------------

TEST_F(BridgeDictionaries, ExtensionDictionariesOfEntitiesTravelWithTheirOption) {
  OdDbDatabasePtr source = newKitDatabase();
  {
    OdDbBlockTableRecordPtr model = source->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    OdDbLinePtr line = OdDbLine::createObject();
    line->setEndPoint(OdGePoint3d(3, 4, 0));
    model->appendOdDbEntity(line);
    line->createExtensionDictionary();
    OdDbDictionaryPtr extension = line->extensionDictionary().safeOpenObject(OdDb::kForWrite);
    OdDbXrecordPtr note = OdDbXrecord::createObject();
    extension->setAt(u"KV_NOTE", note);
    note->setFromRbChain(OdResBuf::newRb(1, OdString(u"on the line")).get());
  }
  // Fetches the note of the first entity in model space, using whatever m_db holds at the time of
  // the call. Without an extension dictionary the id is null, and programEntry passes that on.
  const auto programNote = [&]() {
    KcDbObjectId line;
    KcDbObjectPointer<KcDbBlockTableRecord> model(m_db->modelSpace(), KcDb::kForRead);
    KcDbBlockTableRecordIterator* it = nullptr;
    model->newIterator(it);
    it->getEntityId(line);
    // newIterator hands the iterator to the caller, who has to delete it.
    delete it;
    KcDbObjectPointer<KcDbLine> opened(line, KcDb::kForRead);
    return programEntry(opened->extensionDictionary(), u"KV_NOTE");
  };
  // Only the records of extension dictionaries are switched off. The line itself must still
  // arrive, since programNote opens it.
  ASSERT_TRUE(read(source.get(), kReadAll & ~kExtensionRecords));
  EXPECT_TRUE(programNote().isNull()) << "the option is off";
  m_db = std::make_unique<KcDbDatabase>(true, true);
  ASSERT_TRUE(read(source.get()));
  ASSERT_FALSE(programNote().isNull());

  OdDbDatabasePtr target = write();
  OdDbBlockTableRecordPtr model = target->getModelSpaceId().safeOpenObject();
  OdDbObjectIteratorPtr it = model->newIterator();
  ASSERT_FALSE(it->done());
  OdDbLinePtr line = it->objectId().safeOpenObject();
  // One step past the line has to reach the end: writing the extension dictionary must not add its
  // owner again.
  it->step();
  EXPECT_TRUE(it->done()) << "the line is added once";
  OdDbXrecordPtr note = kitEntry(line->extensionDictionary(), u"KV_NOTE").safeOpenObject();
  EXPECT_EQ(note->rbChain()->getString(), OdString(u"on the line"));
}

}  // namespace

namespace {

TEST_F(BridgeDictionaries, APaperLayoutKeepsItsEntitiesUnderEitherLayoutSaveStrategy) {
  // The block gets a space name, because layouts on other blocks are not written.
  const KcDbObjectId block = kvtest::makeBlock(*m_db, u"*Paper_Space7");
  {
    auto* layout = new KcDbLayout;
    layout->setLayoutName(u"Sheet B");
    ASSERT_EQ(layout->addToLayoutDict(m_db.get(), block), Kcad::eOk);
    layout->close();
  }
  ASSERT_FALSE(kvtest::appendEntity(block, new KcDbLine(KcGePoint3d(0, 0, 0), KcGePoint3d(8, 0, 0))).isNull());
  // The same program database is written once under each strategy, so the first write must leave
  // the line and the layout as they were.
  for (bool strategy : {false, true}) {
    Kv::SetNewLayoutSaveStrategy(strategy);
    OdDbDatabasePtr target = write();
    // The strategy is a global setting. It is reset directly after the write, before any check
    // that could end the test early.
    Kv::SetNewLayoutSaveStrategy(false);
    const OdDbObjectId layoutId = target->findLayoutNamed(u"Sheet B");
    ASSERT_FALSE(layoutId.isNull()) << strategy;
    OdDbLayoutPtr layout = layoutId.safeOpenObject();
    OdDbBlockTableRecordPtr kitBlock = layout->getBlockTableRecordId().safeOpenObject();
    EXPECT_EQ(kitBlock->getLayoutId(), layoutId) << strategy;
    std::size_t lines = 0;
    for (const OdDbObjectId& id : kitBlock->entityIds()) {
      // Only lines are counted, so other entities that a paper space block may hold do not change
      // the result. A count of 0 would mean that the line was lost or went to another block, 2
      // that it was written twice.
      lines += id.safeOpenObject()->isKindOf(OdDbLine::desc()) ? 1 : 0;
    }
    EXPECT_EQ(lines, 1u) << "the layout's block holds its line, strategy " << strategy;
  }
}

}  // namespace
