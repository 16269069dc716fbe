// Referenced-id statistic: hard references of the objects of a database mark an id as referenced,
// soft ones and those of erased objects do not, and each run starts afresh.
#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/database/KcDbSymbolTable.h"
#include "drawing/database/KcDbTextStyleTable.h"
#include "drawing/database/KcDbTextStyleTableRecord.h"
#include "drawing/entities/KcDbLine.h"
#include "drawing/more-entities/KcDbViewport.h"
#include "drawing/more-entities/KvKcDbObjectIdStatistic.h"
#include "drawing/startup/ArxBuiltInClasses.h"

#include "tests/drawing/EntityTestKit.h"

#include <gtest/gtest.h>

namespace {

class ObjectIdStatisticTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ArxBuiltInClasses::registerAll(); }

  KcDbObjectId addStyle(const XCHAR* name) {
    auto* style = new KcDbTextStyleTableRecord;
    style->setName(name);
    return kvtest::addTableRecord<KcDbTextStyleTable>(m_db, style);
  }

  KcDbDatabase m_db;
};

TEST_F(ObjectIdStatisticTest, HardReferencesOfLiveObjectsCount) {
  const KcDbObjectId used = addStyle(u"Used");
  const KcDbObjectId unused = addStyle(u"Unused");
  auto* line = new KcDbLine(KcGePoint3d(0, 0, 0), KcGePoint3d(1, 1, 0));
  line->setTextStyle(used);
  const KcDbObjectId lineId = kvtest::appendEntity(m_db.modelSpace(), line);
  // A viewport refers to a clip entity only softly.
  const KcDbObjectId clip = kvtest::appendEntity(m_db.modelSpace(), new KcDbLine(KcGePoint3d(), KcGePoint3d(2, 0, 0)));
  auto* vp = new KcDbViewport;
  vp->setNonRectClipEntityId(clip);
  kvtest::appendEntity(m_db.modelSpace(), vp);

  KvKcDbObjectIdStatistic statistic;
  EXPECT_FALSE(statistic.IsHardReference(used)) << "nothing collected yet";
  ASSERT_EQ(statistic.Statistic(&m_db), Kcad::eOk);
  EXPECT_TRUE(statistic.IsHardReference(used));
  EXPECT_FALSE(statistic.IsHardReference(unused));
  EXPECT_FALSE(statistic.IsHardReference(clip)) << "soft ownership does not count";
  const KvKcDbObjectIdStatistic copy = statistic;
  EXPECT_TRUE(copy.IsHardReference(used)) << "a copy shares the collected ids";

  // The references of an erased object are not collected, and a new run forgets the old ones.
  {
    KcDbObjectPointer<KcDbLine> erase(lineId, KcDb::kForWrite);
    ASSERT_EQ(erase.openStatus(), Kcad::eOk);
    ASSERT_EQ(erase->erase(), Kcad::eOk);
  }
  ASSERT_EQ(statistic.Statistic(&m_db), Kcad::eOk);
  EXPECT_FALSE(statistic.IsHardReference(used));
}

}  // namespace
