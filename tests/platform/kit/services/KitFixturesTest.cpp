// The shared fixture drawings keep the properties they give their entities: the drawn entities of
// entities() stay on "Walls" in colour 3 at linetype scale 2, those given no properties take the drawing's
// current layer, colour and scale.
#include "kit/OdDbBlockTableRecord.h"
#include "kit/OdDbEntity.h"
#include "kit/OdRxClass.h"
#include "kit/OdStaticRxObject.h"
#include "kit/testing/KitFixtures.h"
#include "kit/testing/KitRecorders.h"

#include "../db/KitDbTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class KitFixturesTest : public KitDbTest {
 protected:
  OdStaticRxObject<RecordingHostAppServices> host;

  //! "class layer colour scale" of every entity of one block, in its order.
  static std::vector<std::string> propertiesOf(OdDbObjectId block) {
    std::vector<std::string> lines;
    OdDbBlockTableRecordPtr owner = block.safeOpenObject();
    for (OdDbObjectIteratorPtr it = owner->newIterator(); !it->done(); it->step()) {
      OdDbEntityPtr e = it->objectId().safeOpenObject();
      lines.push_back(std::string(e->isA()->name().toUtf8().view()) + " " + std::string(e->layer().toUtf8().view()) +
                      " " + std::to_string(e->colorIndex()) + " " + std::to_string(e->linetypeScale()));
    }
    return lines;
  }
};

TEST_F(KitFixturesTest, EntitiesKeepTheirLayerColourAndScale) {
  OdDbDatabasePtr drawing = KitFixtures::entities(host);
  const std::vector<std::string> walls = {
      "OdDbLine Walls 3 2.000000",    "OdDbCircle Walls 3 2.000000",   "OdDbArc Walls 3 2.000000",
      "OdDbEllipse Walls 3 2.000000", "OdDbPoint Walls 3 2.000000",    "OdDbText Walls 3 2.000000",
      "OdDbMText Walls 3 2.000000",   "OdDbPolyline Walls 3 2.000000", "OdDbHatch Walls 3 2.000000",
  };
  EXPECT_EQ(propertiesOf(drawing->getModelSpaceId()), walls);
  // The paper-space window was given nothing: the drawing's current layer "0", colour by layer, scale 1.
  EXPECT_EQ(propertiesOf(drawing->getPaperSpaceId()), std::vector<std::string>{"OdDbViewport 0 256 1.000000"});
}

TEST_F(KitFixturesTest, EntitiesWithoutPropertiesTakeTheDrawingsCurrentOnes) {
  OdDbDatabasePtr drawing = KitFixtures::blocks(host);
  for (const std::string& line : propertiesOf(drawing->getModelSpaceId())) {
    EXPECT_EQ(line.substr(line.find(' ')), " 0 256 1.000000") << line;
  }
  OdDbDatabasePtr more = KitFixtures::dictionaries(host);
  const std::vector<std::string> model = propertiesOf(more->getModelSpaceId());
  ASSERT_EQ(model.size(), 11u);
  EXPECT_EQ(model[9], "OdDbRasterImage 0 256 1.000000");
  EXPECT_EQ(model[10], "OdDbWipeout 0 256 1.000000");
}

}  // namespace
