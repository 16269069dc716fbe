// The test-only entity class: registered for the probe's lifetime, an entity whose nearest registered
// ancestor is OdDbEntity, usable in a database like any other entity; a second registration is refused.
#include "kit/OdDbBlockTableRecord.h"
#include "kit/OdDbDatabase.h"
#include "kit/OdError.h"
#include "kit/OdRxInit.h"
#include "kit/testing/KitClassProbe.h"

#include <gtest/gtest.h>

namespace {

TEST(KitClassProbeTest, RegistersAnEntityClassBelowOdDbEntityForItsLifetime) {
  odrxInitialize(nullptr);
  {
    KitClassProbe probe;
    ASSERT_NE(probe.probeClass(), nullptr);
    EXPECT_EQ(probe.probeClass()->myParent(), OdDbEntity::desc());
    EXPECT_EQ(odrxClassDictionary()->getAt(u"KitProbeEntity").get(), probe.probeClass());
    EXPECT_THROW(KitClassProbe second, OdError);
    OdDbDatabasePtr db = OdDbDatabase::create();
    OdDbEntityPtr entity = probe.create();
    EXPECT_TRUE(entity->isKindOf(OdDbEntity::desc()));
    OdDbBlockTableRecordPtr model = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    const OdDbObjectId id = model->appendOdDbEntity(entity.get());
    EXPECT_EQ(id.safeOpenObject()->isA(), probe.probeClass());
  }
  EXPECT_EQ(KitProbeEntity::desc(), nullptr);
  odrxUninitialize();
}

}  // namespace
