// Summary information: a copy that reaches the drawing only when stored back; custom properties keep
// their insertion order through set, delete and the round trip; keys are case-sensitive.
#include "KitObjectsTestSupport.h"

#include "kit/OdDbDatabaseSummaryInfo.h"

#include <string>
#include <vector>

using SummaryInfoTest = KitDbTest;

namespace {

// Flattens the custom entries into "key=value" strings in index order, so that one vector
// comparison checks keys, values and order together.
std::vector<std::string> customPairs(const OdDbDatabaseSummaryInfo& info) {
  std::vector<std::string> pairs;
  for (int i = 0; i < info.numCustomInfo(); ++i) {
    OdString key;
    OdString value;
    info.getCustomSummaryInfo(i, key, value);
    pairs.push_back(std::string(key.toUtf8().c_str()) + "=" + value.toUtf8().c_str());
  }
  return pairs;
}

}  // namespace

TEST_F(SummaryInfoTest, CustomEntriesKeepOrder) {
  OdDbDatabaseSummaryInfoPtr info = oddbGetSummaryInfo(db);
  EXPECT_EQ(info->numCustomInfo(), 0);
  info->addCustomSummaryInfo(u"Zeta", u"1");
  // Set finds no alpha yet and appends it after Zeta, while the later set of alpha to 5 changes
  // the value and leaves the entry second of four.
  info->setCustomSummaryInfo(u"alpha", u"2");  // absent: appended
  info->addCustomSummaryInfo(u"Mid", u"3");
  info->addCustomSummaryInfo(u"ALPHA", u"4");  // another key: case counts
  info->setCustomSummaryInfo(u"alpha", u"5");  // present: replaced in place
  EXPECT_EQ(customPairs(*info), (std::vector<std::string>{"Zeta=1", "alpha=5", "Mid=3", "ALPHA=4"}));

  // Add refuses a key that is already there, so Mid keeps the value 3 instead of taking x.
  EXPECT_EQ(odErrorOf([&] { info->addCustomSummaryInfo(u"Mid", u"x"); }), eDuplicateRecordName);
  EXPECT_EQ(odErrorOf([&] { info->setCustomSummaryInfo(u"", u"x"); }), eInvalidInput);
  EXPECT_EQ(odErrorOf([&] {
              OdString k, v;
              // With four entries the valid indexes are 0 to 3, so 4 is the first one out of
              // range.
              info->getCustomSummaryInfo(4, k, v);
            }),
            eInvalidIndex);
  // The three refused calls must leave the list exactly as it was.
  EXPECT_EQ(customPairs(*info), (std::vector<std::string>{"Zeta=1", "alpha=5", "Mid=3", "ALPHA=4"}));

  EXPECT_TRUE(info->deleteCustomSummaryInfo(u"Zeta"));
  EXPECT_FALSE(info->deleteCustomSummaryInfo(u"zeta"));
  info->addCustomSummaryInfo(u"Zeta", u"6");  // back at the end
  // The preset text shows that a failed lookup leaves the output argument alone.
  OdString value = u"untouched";
  EXPECT_FALSE(info->getCustomSummaryInfo(u"mid", value));
  EXPECT_EQ(value, OdString(u"untouched"));
  EXPECT_TRUE(info->getCustomSummaryInfo(u"Mid", value));
  EXPECT_EQ(value, OdString(u"3"));

  // Nothing reaches the drawing before the information is stored back.
  info->setHyperlinkBase(u"http://example.org/docs/");
  info->setTitle(u"Plan");
  // The edited copy holds four entries here, but a fresh read of the drawing still gives none.
  EXPECT_EQ(oddbGetSummaryInfo(db)->numCustomInfo(), 0);
  EXPECT_TRUE(oddbGetSummaryInfo(db)->getHyperlinkBase().isEmpty());
  oddbPutSummaryInfo(info);
  OdDbDatabaseSummaryInfoPtr again = oddbGetSummaryInfo(db);
  // Zeta was deleted and added again, so it comes back last, with its new value 6.
  EXPECT_EQ(customPairs(*again), (std::vector<std::string>{"alpha=5", "Mid=3", "ALPHA=4", "Zeta=6"}));
  EXPECT_EQ(again->getHyperlinkBase(), OdString(u"http://example.org/docs/"));
  EXPECT_EQ(again->getTitle(), OdString(u"Plan"));
  EXPECT_EQ(again->database(), db.get());

  // This object was created on its own and not read from a database, so there is no drawing to
  // store it in.
  OdDbDatabaseSummaryInfoPtr loose = OdDbDatabaseSummaryInfo::createObject();
  EXPECT_EQ(odErrorOf([&] { oddbPutSummaryInfo(loose); }), eNullObjectPointer);
  EXPECT_EQ(odErrorOf([&] { oddbGetSummaryInfo(nullptr); }), eNullObjectPointer);
}
