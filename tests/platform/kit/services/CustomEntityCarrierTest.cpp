// The custom-entity carrier fixture: the insert, its anonymous block and the extended data in pieces of
// 30 items, checked item by item against the documented rule and against the parts' own extents.
#include "kit/OdDbBlockReference.h"
#include "kit/OdDbBlockTableRecord.h"
#include "kit/OdDbRegAppTableRecord.h"
#include "kit/OdDbSymbolTable.h"
#include "kit/OdStaticRxObject.h"
#include "kit/testing/KitFixtures.h"
#include "kit/testing/KitRecorders.h"

#include "../db/KitDbTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class CustomEntityCarrierTest : public KitDbTest {
 protected:
  OdStaticRxObject<RecordingHostAppServices> host;

  //! The only entity of model space.
  static OdDbBlockReferencePtr carrierOf(OdDbDatabase& database) {
    OdDbBlockTableRecordPtr model = database.getModelSpaceId().safeOpenObject();
    OdDbObjectIteratorPtr it = model->newIterator();
    EXPECT_FALSE(it->done());
    OdDbBlockReferencePtr insert = it->objectId().safeOpenObject();
    it->step();
    EXPECT_TRUE(it->done());
    return insert;
  }

  //! The items of one application's data (the nodes after its 1001 node).
  static std::vector<OdResBufPtr> itemsOf(const OdDbEntity& entity, const std::string& app) {
    std::vector<OdResBufPtr> items;
    OdResBufPtr chain = entity.xData(OdString::fromUtf8(app));
    for (OdResBufPtr node = chain ? chain->next() : OdResBufPtr(); node; node = node->next()) {
      items.push_back(node);
    }
    return items;
  }
};

// Item k (1-based) as the fixture documents it, checked against one node.
void expectItem(const OdResBuf& node, int k, OdDbDatabase& database) {
  SCOPED_TRACE("item " + std::to_string(k));
  switch ((k - 1) % 5) {
    case 0:
      EXPECT_EQ(node.restype(), 1000);
      EXPECT_EQ(node.getString(), OdString::fromUtf8("item " + std::to_string(k)));
      break;
    case 1:
      EXPECT_EQ(node.restype(), 1070);
      EXPECT_EQ(node.getInt16(), k);
      break;
    case 2:
      EXPECT_EQ(node.restype(), 1040);
      EXPECT_EQ(node.getDouble(), k + 0.25);
      break;
    case 3:
      EXPECT_EQ(node.restype(), 1010);
      EXPECT_EQ(node.getPoint3d(), OdGePoint3d(k, -k, 0.5));
      break;
    default:
      EXPECT_EQ(node.restype(), 1005);
      EXPECT_EQ(node.getObjectId(&database), database.getLayerZeroId());
  }
}

TEST_F(CustomEntityCarrierTest, SixtyOneItemsInThreePieces) {
  OdDbDatabasePtr carrierDb = KitFixtures::customEntityCarrier(host);
  OdDbBlockReferencePtr insert = carrierOf(*carrierDb);

  // The extended data applications in order: class name, then the data pieces.
  const OdArray<OdString> apps = insert->xDataApplications();
  ASSERT_EQ(apps.length(), 4u);
  EXPECT_EQ(apps[0], OdString(u"TARVO_CUSTOM_ENTITY_CLASSNAME"));
  EXPECT_EQ(apps[1], OdString(u"TARVO_CUSTOM_ENTITY_DATA"));
  EXPECT_EQ(apps[2], OdString(u"TARVO_CUSTOM_ENTITY_DATA1"));
  EXPECT_EQ(apps[3], OdString(u"TARVO_CUSTOM_ENTITY_DATA2"));
  OdDbSymbolTablePtr regApps = carrierDb->getRegAppTableId().safeOpenObject();
  for (const OdString& app : apps) {
    EXPECT_TRUE(regApps->has(app)) << app.toUtf8().c_str();
  }
  const std::vector<OdResBufPtr> className = itemsOf(*insert, "TARVO_CUSTOM_ENTITY_CLASSNAME");
  ASSERT_EQ(className.size(), 1u);
  EXPECT_EQ(className[0]->restype(), 1000);
  EXPECT_EQ(className[0]->getString(), OdString(u"KvTestCustomEntity"));

  std::vector<OdResBufPtr> all;
  const std::vector<std::pair<std::string, std::size_t>> pieces = {
      {"TARVO_CUSTOM_ENTITY_DATA", 30}, {"TARVO_CUSTOM_ENTITY_DATA1", 30}, {"TARVO_CUSTOM_ENTITY_DATA2", 1}};
  for (const auto& [app, count] : pieces) {
    const std::vector<OdResBufPtr> items = itemsOf(*insert, app);
    EXPECT_EQ(items.size(), count) << app;
    all.insert(all.end(), items.begin(), items.end());
  }
  ASSERT_EQ(all.size(), 61u);
  for (int k = 1; k <= 61; ++k) {
    expectItem(*all[static_cast<std::size_t>(k - 1)], k, *carrierDb);
  }

  // The anonymous block holds the parts; its origin and the insert sit at the centre of their XY extents.
  OdDbBlockTableRecordPtr block = insert->blockTableRecord().safeOpenObject();
  EXPECT_TRUE(block->isAnonymous());
  OdGeExtents3d parts;
  int count = 0;
  for (OdDbObjectIteratorPtr it = block->newIterator(); !it->done(); it->step()) {
    OdDbEntityPtr part = it->objectId().safeOpenObject();
    OdGeExtents3d ext;
    ASSERT_EQ(part->getGeomExtents(ext), eOk);
    parts.addExt(ext);
    ++count;
  }
  EXPECT_EQ(count, 2);
  const OdGePoint3d centre((parts.minPoint().x + parts.maxPoint().x) / 2, (parts.minPoint().y + parts.maxPoint().y) / 2,
                           0);
  EXPECT_EQ(block->origin(), centre);
  EXPECT_EQ(insert->position(), centre);
  EXPECT_EQ(insert->scaleFactors(), OdGeScale3d(1, 1, 1));
  EXPECT_EQ(insert->rotation(), 0.0);
  EXPECT_EQ(insert->colorIndex(), 5);
}

// Piece boundaries: no items leaves no data group (the kit keeps no application group without items);
// 30 one full piece; 31 a second piece of one.
TEST_F(CustomEntityCarrierTest, PieceBoundaries) {
  struct Case {
    int items;
    std::vector<std::size_t> pieces;
  };
  const Case cases[] = {{0, {}}, {1, {1}}, {30, {30}}, {31, {30, 1}}, {90, {30, 30, 30}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.items);
    OdDbDatabasePtr carrierDb = KitFixtures::customEntityCarrier(host, c.items, u"Other");
    OdDbBlockReferencePtr insert = carrierOf(*carrierDb);
    ASSERT_EQ(insert->xDataApplications().length(), c.pieces.size() + 1);
    for (std::size_t i = 0; i < c.pieces.size(); ++i) {
      const std::string app = "TARVO_CUSTOM_ENTITY_DATA" + (i == 0 ? std::string() : std::to_string(i));
      EXPECT_EQ(itemsOf(*insert, app).size(), c.pieces[i]) << app;
    }
    EXPECT_EQ(itemsOf(*insert, "TARVO_CUSTOM_ENTITY_CLASSNAME")[0]->getString(), OdString(u"Other"));
  }
}

}  // namespace
