// Audit: each check on a database damaged in exactly that way — found without fixing, fixed when asked,
// clean on the next run — and the progress protocol around it.
#include "kit/OdDbAuditInfo.h"
#include "kit/OdDbBlockReference.h"
#include "kit/OdDbBlockTableRecord.h"
#include "kit/OdDbCircle.h"
#include "kit/OdDbDictionary.h"
#include "kit/OdDbDimension.h"
#include "kit/OdDbHatch.h"
#include "kit/OdDbLayerTableRecord.h"
#include "kit/OdDbLayout.h"
#include "kit/OdDbLine.h"
#include "kit/OdDbLinetypeTableRecord.h"
#include "kit/OdDbMline.h"
#include "kit/OdDbPolyline.h"
#include "kit/OdDbRasterImage.h"
#include "kit/OdDbSymbolTable.h"
#include "kit/OdDbText.h"
#include "kit/OdDbXrecord.h"
#include "kit/OdResBuf.h"
#include "kit/OdStaticRxObject.h"
#include "kit/testing/KitFixtures.h"
#include "kit/testing/KitRecorders.h"

#include "../db/KitDbTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

class RecordingAuditInfo : public OdDbAuditInfo {
 public:
  // One string for each printError call, in the order the audit reports them.
  std::vector<std::string> errors;
  std::vector<std::string> infos;
  // Joins the four parts with " | ", so a test can match text that crosses from one part into the
  // next. For example, "an existing block record | erased" covers the end of the validation and
  // the start of the default value.
  void printError(const OdString& name, const OdString& value, const OdString& validation,
                  const OdString& defaultValue) override {
    errors.push_back(
        std::string((name + u" | " + value + u" | " + validation + u" | " + defaultValue).toUtf8().view()));
  }
  // Kept apart from the errors because the audit's closing summary arrives here, and the tests
  // read it as the last entry.
  void printInfo(const OdString& info) override { infos.push_back(std::string(info.toUtf8().view())); }
};

class AuditTest : public KitDbTest {
 protected:
  OdStaticRxObject<RecordingHostAppServices> host;

  void SetUp() override {
    // The base set-up runs first, then its database is replaced by one made by the recording host,
    // so that the audit's meter calls end up in host.progress.
    KitDbTest::SetUp();
    db = host.createDatabase();
  }
};

TEST_F(AuditTest, NewDatabaseIsClean) {
  RecordingAuditInfo info;
  // Fixing is switched on to show that an audit allowed to change things still finds nothing to
  // change in a new database.
  info.setFixErrors(true);
  db->auditDatabase(&info);
  // The message after the macro is evaluated only when the check fails, and then errors has at
  // least one element, so front() is valid.
  EXPECT_TRUE(info.errors.empty()) << info.errors.front();
  EXPECT_EQ(info.infos, (std::vector<std::string>{"0 errors found, 0 fixed"}));
  // The progress protocol: start, limit = number of objects, one step per object, stop.
  ASSERT_EQ(host.progress.size(), 4u);
  EXPECT_EQ(host.progress[0], "start Audit");
  EXPECT_EQ(host.progress[1], "limit " + std::to_string(db->numObjects()));
  // The recorder shows the steps as one entry with their total, which is why the log has four
  // entries however many objects there are.
  EXPECT_EQ(host.progress[2], "progress " + std::to_string(db->numObjects()));
  EXPECT_EQ(host.progress[3], "stop");
}

// The model-space entities (not erased), in order.
std::vector<OdDbObjectId> modelEntities(OdDbDatabase& d) {
  // Ids are collected rather than open objects, so a caller can compare them, count them or open
  // just the one it needs.
  std::vector<OdDbObjectId> ids;
  OdDbBlockTableRecordPtr model = d.getModelSpaceId().safeOpenObject();
  for (OdDbObjectIteratorPtr it = model->newIterator(); !it->done(); it->step()) {
    ids.push_back(it->objectId());
  }
  return ids;
}

// Appends `entity` with the database's current layer and linetype to `block` (model space by default).
template <class T>
OdSmartPtr<T> add(OdDbDatabase& d, OdSmartPtr<T> entity, OdDbObjectId block = OdDbObjectId()) {
  // The defaults are set before the caller gets the entity back, so a wrong layer, linetype or
  // style that a case sets on the returned pointer is not overwritten by them.
  entity->setDatabaseDefaults(&d);
  // A null block id means model space; the block is opened for write because appending changes it.
  OdDbBlockTableRecordPtr owner = (block.isNull() ? d.getModelSpaceId() : block).safeOpenObject(OdDb::kForWrite);
  owner->appendOdDbEntity(entity.get());
  return entity;
}

// Names the record before adding it to the table, and returns the new id so that the caller can
// refer to the record and later erase it.
OdDbObjectId addRecord(OdDbObjectId tableId, OdDbSymbolTableRecordPtr record, const OdString& name) {
  record->setName(name);
  OdDbSymbolTablePtr table = tableId.safeOpenObject(OdDb::kForWrite);
  return table->add(record);
}

// Model space must hold at least one entity, since front() on an empty vector is undefined. The
// cases that use this add exactly one, and their repair keeps it; cases whose repair erases the
// entity look at modelEntities instead.
OdDbEntityPtr firstEntity(OdDbDatabase& d) { return modelEntities(d).front().safeOpenObject(); }

// Works for symbol tables only. Multiline styles are kept in a dictionary, so that case does its
// own lookup.
OdDbObjectId standard(OdDbObjectId tableId) {
  OdDbSymbolTablePtr table = tableId.safeOpenObject();
  return table->getAt(u"Standard");
}

// One row of the table below: a way to damage a new database, a test for the repaired state and a
// piece of the expected report.
struct Damage {
  const char* what;
  // Must cause exactly one finding, because the loop asserts a single error.
  std::function<void(OdDbDatabase&)> apply;
  // Has to be false right after the damage and true after the fixing run, so it must tell the two
  // states apart.
  std::function<bool(OdDbDatabase&)> repaired;
  // A fragment of the joined error string. A leading or trailing bar ties it to the edge of one of
  // the four parts.
  const char* reportContains;
};

TEST_F(AuditTest, EachCheckFindsAndFixes) {
  const Damage cases[] = {
      {"record owner",
       [](OdDbDatabase& d) {
         OdDbSymbolTablePtr layers = d.getLayerTableId().safeOpenObject();
         // Layer 0 stays listed in the layer table but names the linetype table as its owner, so
         // the two sides disagree.
         layers->getAt(u"0").openObject(OdDb::kForWrite)->setOwnerId(d.getLinetypeTableId());
       },
       [](OdDbDatabase& d) {
         OdDbSymbolTablePtr layers = d.getLayerTableId().safeOpenObject();
         return layers->getAt(u"0").openObject()->ownerId() == d.getLayerTableId();
       },
       "(the container that lists it)"},
      {"dictionary entry owner",
       [](OdDbDatabase& d) {
         OdDbDictionaryPtr nod = d.getNamedObjectsDictionaryId().safeOpenObject();
         // Here the owner is null rather than wrong, and the report has to show that as the found
         // value.
         nod->getAt(u"ACAD_GROUP").openObject(OdDb::kForWrite)->setOwnerId(OdDbObjectId());
       },
       [](OdDbDatabase& d) {
         OdDbDictionaryPtr nod = d.getNamedObjectsDictionaryId().safeOpenObject();
         return nod->getAt(u"ACAD_GROUP").openObject()->ownerId() == d.getNamedObjectsDictionaryId();
       },
       "| owner null |"},
      {"required dictionary",
       [](OdDbDatabase& d) {
         OdDbDictionaryPtr nod = d.getNamedObjectsDictionaryId().safeOpenObject(OdDb::kForWrite);
         nod->remove(u"ACAD_PLOTSETTINGS");
       },
       [](OdDbDatabase& d) {
         OdDbDictionaryPtr nod = d.getNamedObjectsDictionaryId().safeOpenObject();
         return nod->has(u"ACAD_PLOTSETTINGS");
       },
       "no entry ACAD_PLOTSETTINGS"},
      {"layout without block",
       [](OdDbDatabase& d) {
         // The layout is put in the dictionary without a block ever being set on it. The repair
         // has to supply one.
         OdDbDictionaryPtr layouts = d.getLayoutDictionaryId().safeOpenObject(OdDb::kForWrite);
         OdDbLayoutPtr extra = OdDbLayout::createObject();
         extra->setLayoutNameUnchecked(u"Extra");
         extra->setTabOrder(5);
         layouts->setAt(u"Extra", extra);
       },
       [](OdDbDatabase& d) {
         OdDbDictionaryPtr layouts = d.getLayoutDictionaryId().safeOpenObject();
         OdDbLayoutPtr extra = layouts->getAt(u"Extra").safeOpenObject();
         OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(extra->getBlockTableRecordId().openObject());
         // The link has to hold both ways: the layout names a block, and that block names this
         // same layout.
         return !block.isNull() && block->getLayoutId() == extra->objectId();
       },
       "a block record of the layout"},
      {"layout on a missing block",
       [](OdDbDatabase& d) {
         OdDbDictionaryPtr layouts = d.getLayoutDictionaryId().safeOpenObject();
         OdDbLayoutPtr layout = layouts->getAt(u"Layout1").safeOpenObject(OdDb::kForWrite);
         // Points the layout at an id for a handle that stands for no existing block, while the
         // paper space block still names Layout1.
         layout->setBlockTableRecordId(d.getOdDbObjectId(OdDbHandle(0xFFFF0), true));
       },
       [](OdDbDatabase& d) {
         OdDbDictionaryPtr layouts = d.getLayoutDictionaryId().safeOpenObject();
         OdDbLayoutPtr layout = layouts->getAt(u"Layout1").safeOpenObject();
         // The repair must link Layout1 to paper space again through the block's own reference.
         // The count of 2 shows that no additional layout was made on the way.
         return layout->getBlockTableRecordId() == d.getPaperSpaceId() && layouts->numEntries() == 2;
       },
       "(the block that names the layout)"},
      {"layout block without layout",
       [](OdDbDatabase& d) {
         OdDbDictionaryPtr layouts = d.getLayoutDictionaryId().safeOpenObject(OdDb::kForWrite);
         // The opposite of the previous damage: the layout leaves the dictionary while the paper
         // space block remains.
         layouts->remove(u"Layout1");
       },
       [](OdDbDatabase& d) {
         OdDbBlockTableRecordPtr paper = d.getPaperSpaceId().safeOpenObject();
         OdDbLayoutPtr layout = OdDbLayout::cast(paper->getLayoutId().openObject());
         OdDbDictionaryPtr layouts = d.getLayoutDictionaryId().safeOpenObject();
         // The new layout is looked up under whatever name it was given, so the check does not
         // depend on that name. The null test comes first because the rest dereferences the
         // layout.
         return !layout.isNull() && layout->getBlockTableRecordId() == d.getPaperSpaceId() &&
                layouts->getAt(layout->getLayoutName()) == layout->objectId();
       },
       "a layout of the block"},
      {"extended-data application",
       [](OdDbDatabase& d) {
         OdDbSymbolTablePtr layers = d.getLayerTableId().safeOpenObject();
         // A 1001 node opens the data of one application and carries its name; the 1000 string
         // after it belongs to that application. The name is missing from the registered
         // applications table.
         OdResBufPtr chain = OdResBuf::newRb(1001, u"UNREGISTERED");
         chain->setNext(OdResBuf::newRb(1000, u"x"));
         layers->getAt(u"0").openObject(OdDb::kForWrite)->setXDataUnchecked(chain.get());
       },
       [](OdDbDatabase& d) {
         OdDbSymbolTablePtr apps = d.getRegAppTableId().safeOpenObject();
         // The expected repair is to register the name, not to drop the extended data.
         return !apps->getAt(u"UNREGISTERED").isNull();
       },
       "no record UNREGISTERED"},
      {"entity on an erased layer",
       [](OdDbDatabase& d) {
         // The order matters: the layer is live while the line is put on it and is erased
         // afterwards, which leaves the line with the id of an erased record.
         const OdDbObjectId layer = addRecord(d.getLayerTableId(), OdDbLayerTableRecord::createObject(), u"Gone");
         add(d, OdDbLine::createObject())->setLayer(layer);
         layer.safeOpenObject(OdDb::kForWrite)->erase();
       },
       [](OdDbDatabase& d) { return firstEntity(d)->layerId() == d.getLayerZeroId(); }, "| layer 0"},
      {"entity with an erased linetype",
       [](OdDbDatabase& d) {
         // Same order as for the layer: assign first, erase second. The repair falls back to
         // ByLayer.
         const OdDbObjectId ltype = addRecord(d.getLinetypeTableId(), OdDbLinetypeTableRecord::createObject(), u"Gone");
         add(d, OdDbCircle::createObject())->setLinetype(ltype);
         ltype.safeOpenObject(OdDb::kForWrite)->erase();
       },
       [](OdDbDatabase& d) { return firstEntity(d)->linetypeId() == d.getLinetypeByLayerId(); }, "| linetype ByLayer"},
      {"text style from another table",
       [](OdDbDatabase& d) { add(d, OdDbText::createObject())->setTextStyle(d.getLayerZeroId()); },
       [](OdDbDatabase& d) {
         return OdDbText::cast(firstEntity(d).get())->textStyle() == standard(d.getTextStyleTableId());
       },
       "| text style Standard"},
      {"dimension without style",
       [](OdDbDatabase& d) { add(d, OdDbRotatedDimension::createObject())->setDimensionStyle(OdDbObjectId()); },
       [](OdDbDatabase& d) {
         return OdDbDimension::cast(firstEntity(d).get())->dimensionStyle() == standard(d.getDimStyleTableId());
       },
       "| dimension style null |"},
      {"multiline style from a table",
       [](OdDbDatabase& d) { add(d, OdDbMline::createObject())->setStyle(d.getLayerZeroId()); },
       [](OdDbDatabase& d) {
         OdDbDictionaryPtr styles = d.getMLStyleDictionaryId().safeOpenObject();
         const OdDbObjectId style = OdDbMline::cast(firstEntity(d).get())->style();
         // Without the null test, a null style would equal a failed lookup of Standard and the
         // case would pass wrongly.
         return !style.isNull() && style == styles->getAt(u"Standard");
       },
       "| multiline style Standard"},
      {"image of a non-definition",
       [](OdDbDatabase& d) { add(d, OdDbRasterImage::createObject())->setImageDefId(d.getLayerZeroId()); },
       [](OdDbDatabase& d) { return OdDbRasterImage::cast(firstEntity(d).get())->imageDefId().isNull(); },
       "| image definition null"},
      {"insert of a missing block",
       [](OdDbDatabase& d) { add(d, OdDbBlockReference::createObject())->setBlockTableRecord(d.getLayerZeroId()); },
       [](OdDbDatabase& d) { return modelEntities(d).empty(); }, "an existing block record | erased"},
      {"block inserting itself",
       [](OdDbDatabase& d) {
         const OdDbObjectId block = addRecord(d.getBlockTableId(), OdDbBlockTableRecord::createObject(), u"Loop");
         // Loop holds a line and an insert of itself. Only that inner insert is to be erased, and
         // the line shows that the rest of the block survives.
         add(d, OdDbLine::createObject(), block);
         add(d, OdDbBlockReference::createObject(), block)->setBlockTableRecord(block);
         add(d, OdDbBlockReference::createObject())->setBlockTableRecord(block);  // a sound insert of it
       },
       [](OdDbDatabase& d) {
         OdDbSymbolTablePtr blocks = d.getBlockTableId().safeOpenObject();
         OdDbBlockTableRecordPtr loop = blocks->getAt(u"Loop").safeOpenObject();
         int count = 0;
         for (OdDbObjectIteratorPtr it = loop->newIterator(); !it->done(); it->step()) {
           // An insert adds 100 and anything else adds 1. Before the repair the line and the
           // self-insert give 101; afterwards the line alone gives 1.
           count += OdDbBlockReference::cast(it->objectId().openObject().get()).isNull() ? 1 : 100;
         }
         // The single entity in model space is the sound insert, which must not be erased along
         // with the inner one.
         return count == 1 && modelEntities(d).size() == 1;
       },
       "a block other than its own | erased"},
      {"hatch without loops", [](OdDbDatabase& d) { add(d, OdDbHatch::createObject()); },
       [](OdDbDatabase& d) { return modelEntities(d).empty(); }, "at least one boundary loop"},
      {"polyline of one vertex",
       [](OdDbDatabase& d) {
         // Two polylines are added, one with a single vertex and one with two, so the check must
         // pick out the bad one and leave its neighbour alone.
         OdDbPolylinePtr pline = OdDbPolyline::createObject();
         pline->addVertexAt(0, OdGePoint2d(1, 2));
         add(d, pline);
         OdDbPolylinePtr sound = OdDbPolyline::createObject();
         sound->addVertexAt(0, OdGePoint2d(1, 2));
         sound->addVertexAt(1, OdGePoint2d(3, 4));
         add(d, sound);
       },
       [](OdDbDatabase& d) {
         const auto ids = modelEntities(d);
         // Two entities before the repair make this false. Afterwards one is left, and its two
         // vertices prove it is the sound one.
         return ids.size() == 1 && OdDbPolyline::cast(ids[0].openObject().get())->numVerts() == 2;
       },
       "| 1 vertices | at least 2 vertices"},
      {"entity owner", [](OdDbDatabase& d) { add(d, OdDbLine::createObject())->setOwnerId(d.getPaperSpaceId()); },
       [](OdDbDatabase& d) { return firstEntity(d)->ownerId() == d.getModelSpaceId(); },
       "(the container that lists it)"},
  };
  for (const Damage& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case gets a new database, so damage from one row cannot add to the error count of the
    // next.
    db = host.createDatabase();
    c.apply(*db);
    // Fixing is not switched on for this run, so it must report the damage and leave it in place.
    RecordingAuditInfo look;
    db->auditDatabase(&look);
    // An assertion rather than an expectation, because the next line reads errors[0].
    ASSERT_EQ(look.errors.size(), 1u);
    EXPECT_NE(look.errors[0].find(c.reportContains), std::string::npos) << look.errors[0];
    EXPECT_EQ(look.numErrors(), 1);
    EXPECT_EQ(look.numFixes(), 0);
    // Shows both that the first run changed nothing and that the predicate really notices the
    // damage.
    EXPECT_FALSE(c.repaired(*db));
    EXPECT_EQ(look.infos.back(), "1 errors found, 0 fixed");

    RecordingAuditInfo fix;
    fix.setFixErrors(true);
    db->auditDatabase(&fix);
    // The fixing run reports the same text as the looking run, so the messages do not depend on
    // whether the error gets fixed.
    EXPECT_EQ(fix.errors, look.errors);
    EXPECT_EQ(fix.numFixes(), 1);
    EXPECT_TRUE(c.repaired(*db));

    // A third run without fixing proves that the repair lasted and did not cause a new finding.
    RecordingAuditInfo again;
    db->auditDatabase(&again);
    EXPECT_TRUE(again.errors.empty());
  }
}

// A dictionary may refer to an entity without owning it (a filter, an application's index): the entity
// stays in its block, and a dictionary entry with no live owner is still claimed.
TEST_F(AuditTest, DictionaryListingAnEntityLeavesItInItsBlock) {
  OdDbLinePtr line = add(*db, OdDbLine::createObject());
  OdDbDictionaryPtr nod = db->getNamedObjectsDictionaryId().safeOpenObject(OdDb::kForWrite);
  OdDbDictionaryPtr index = OdDbDictionary::createObject();
  // The returned id is kept because it is the owner that the loose record is expected to get.
  const OdDbObjectId indexId = nod->setAt(u"APP_INDEX", index.get());
  index->setAt(u"FIRST", line.get());  // a file's soft pointer: the line keeps model space as its owner
  // Set after the dictionary entry is made, so model space is the owner when the audit starts,
  // whatever setAt did to it.
  line->setOwnerId(db->getModelSpaceId());
  OdDbXrecordPtr loose = OdDbXrecord::createObject();
  index->setAt(u"LOOSE", loose.get());
  // Also set after setAt, for the same reason. The record is now listed by the index but has no
  // owner.
  loose->setOwnerId(OdDbObjectId());

  RecordingAuditInfo fix;
  fix.setFixErrors(true);
  db->auditDatabase(&fix);
  EXPECT_EQ(line->ownerId(), db->getModelSpaceId());
  EXPECT_EQ(modelEntities(*db), std::vector<OdDbObjectId>{line->objectId()});
  EXPECT_EQ(loose->ownerId(), indexId);
  // One error means that only the record was reported; a finding on the line would make it two.
  ASSERT_EQ(fix.errors.size(), 1u);
  EXPECT_NE(fix.errors[0].find("| owner null |"), std::string::npos) << fix.errors[0];
}

// The shared fixtures are sound drawings, except the self-inserting block of blocks(), which is the one
// finding there.
TEST_F(AuditTest, FixturesAuditAsDesigned) {
  for (OdDbDatabasePtr fixture : {KitFixtures::tables(host), KitFixtures::entities(host)}) {
    RecordingAuditInfo info;
    fixture->auditDatabase(&info);
    // Comparing with an empty vector instead of testing for emptiness makes a failure print the
    // unexpected messages.
    EXPECT_EQ(info.errors, std::vector<std::string>{});
  }
  OdDbDatabasePtr entities = KitFixtures::entities(host);
  EXPECT_EQ(modelEntities(*entities).size(), 9u);
  OdDbDatabasePtr blocks = KitFixtures::blocks(host);
  RecordingAuditInfo info;
  blocks->auditDatabase(&info);
  // This run does not fix anything, so the self-insert is only reported.
  ASSERT_EQ(info.errors.size(), 1u);
  EXPECT_NE(info.errors[0].find("a block other than its own"), std::string::npos) << info.errors[0];
}

// A user break from the meter ends the audit with that error, and the meter is still stopped.
TEST_F(AuditTest, UserBreakStopsTheMeter) {
  // Makes the recording host's meter break off partway, after the audit has already started it.
  host.breakAtProgress = 3;
  RecordingAuditInfo info;
  EXPECT_EQ(odErrorOf([&] { db->auditDatabase(&info); }), eUserBreak);
  ASSERT_FALSE(host.progress.empty());
  // The stop entry has to be last even though the audit leaves by an exception.
  EXPECT_EQ(host.progress.back(), "stop");
  // The summary line is printed only by an audit that finishes, so nothing may arrive here.
  EXPECT_TRUE(info.infos.empty());
}

}  // namespace
