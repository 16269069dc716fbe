// Audit: each check on a database damaged in exactly that way — found without fixing, fixed when asked,
// clean on the next run — and the progress protocol around it.
#include "kit/OdDbAuditInfo.h"
#include "kit/OdDbBlockTableRecord.h"
#include "kit/OdDbDictionary.h"
#include "kit/OdDbLayerTableRecord.h"
#include "kit/OdDbLayout.h"
#include "kit/OdDbSymbolTable.h"
#include "kit/OdResBuf.h"
#include "kit/OdStaticRxObject.h"
#include "kit/testing/KitRecorders.h"

#include "../db/KitDbTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

class RecordingAuditInfo : public OdDbAuditInfo {
 public:
  std::vector<std::string> errors;
  std::vector<std::string> infos;
  void printError(const OdString& name, const OdString& value, const OdString& validation,
                  const OdString& defaultValue) override {
    errors.push_back(std::string((name + u" | " + value + u" | " + validation + u" | " + defaultValue).toUtf8().view()));
  }
  void printInfo(const OdString& info) override { infos.push_back(std::string(info.toUtf8().view())); }
};

class AuditTest : public KitDbTest {
 protected:
  OdStaticRxObject<RecordingHostAppServices> host;

  void SetUp() override {
    KitDbTest::SetUp();
    db = host.createDatabase();
  }
};

TEST_F(AuditTest, NewDatabaseIsClean) {
  RecordingAuditInfo info;
  info.setFixErrors(true);
  db->auditDatabase(&info);
  EXPECT_TRUE(info.errors.empty()) << info.errors.front();
  EXPECT_EQ(info.infos, (std::vector<std::string>{"0 errors found, 0 fixed"}));
  // The progress protocol: start, limit = number of objects, one step per object, stop.
  ASSERT_EQ(host.progress.size(), 4u);
  EXPECT_EQ(host.progress[0], "start Audit");
  EXPECT_EQ(host.progress[1], "limit " + std::to_string(db->numObjects()));
  EXPECT_EQ(host.progress[2], "progress " + std::to_string(db->numObjects()));
  EXPECT_EQ(host.progress[3], "stop");
}

struct Damage {
  const char* what;
  std::function<void(OdDbDatabase&)> apply;
  std::function<bool(OdDbDatabase&)> repaired;
  const char* reportContains;
};

TEST_F(AuditTest, EachCheckFindsAndFixes) {
  const Damage cases[] = {
      {"record owner",
       [](OdDbDatabase& d) {
         OdDbSymbolTablePtr layers = d.getLayerTableId().safeOpenObject();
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
         return !block.isNull() && block->getLayoutId() == extra->objectId();
       },
       "a block record of the layout"},
      {"layout block without layout",
       [](OdDbDatabase& d) {
         OdDbDictionaryPtr layouts = d.getLayoutDictionaryId().safeOpenObject(OdDb::kForWrite);
         layouts->remove(u"Layout1");
       },
       [](OdDbDatabase& d) {
         OdDbBlockTableRecordPtr paper = d.getPaperSpaceId().safeOpenObject();
         OdDbLayoutPtr layout = OdDbLayout::cast(paper->getLayoutId().openObject());
         OdDbDictionaryPtr layouts = d.getLayoutDictionaryId().safeOpenObject();
         return !layout.isNull() && layout->getBlockTableRecordId() == d.getPaperSpaceId() &&
                layouts->getAt(layout->getLayoutName()) == layout->objectId();
       },
       "a layout of the block"},
      {"extended-data application",
       [](OdDbDatabase& d) {
         OdDbSymbolTablePtr layers = d.getLayerTableId().safeOpenObject();
         OdResBufPtr chain = OdResBuf::newRb(1001, u"UNREGISTERED");
         chain->setNext(OdResBuf::newRb(1000, u"x"));
         layers->getAt(u"0").openObject(OdDb::kForWrite)->setXDataUnchecked(chain.get());
       },
       [](OdDbDatabase& d) {
         OdDbSymbolTablePtr apps = d.getRegAppTableId().safeOpenObject();
         return !apps->getAt(u"UNREGISTERED").isNull();
       },
       "no record UNREGISTERED"},
  };
  for (const Damage& c : cases) {
    SCOPED_TRACE(c.what);
    db = host.createDatabase();
    c.apply(*db);
    RecordingAuditInfo look;
    db->auditDatabase(&look);
    ASSERT_EQ(look.errors.size(), 1u);
    EXPECT_NE(look.errors[0].find(c.reportContains), std::string::npos) << look.errors[0];
    EXPECT_EQ(look.numErrors(), 1);
    EXPECT_EQ(look.numFixes(), 0);
    EXPECT_FALSE(c.repaired(*db));
    EXPECT_EQ(look.infos.back(), "1 errors found, 0 fixed");

    RecordingAuditInfo fix;
    fix.setFixErrors(true);
    db->auditDatabase(&fix);
    EXPECT_EQ(fix.errors, look.errors);
    EXPECT_EQ(fix.numFixes(), 1);
    EXPECT_TRUE(c.repaired(*db));

    RecordingAuditInfo again;
    db->auditDatabase(&again);
    EXPECT_TRUE(again.errors.empty());
  }
}

// A user break from the meter ends the audit with that error, and the meter is still stopped.
TEST_F(AuditTest, UserBreakStopsTheMeter) {
  host.breakAtProgress = 3;
  RecordingAuditInfo info;
  EXPECT_EQ(odErrorOf([&] { db->auditDatabase(&info); }), eUserBreak);
  ASSERT_FALSE(host.progress.empty());
  EXPECT_EQ(host.progress.back(), "stop");
  EXPECT_TRUE(info.infos.empty());
}

}  // namespace
