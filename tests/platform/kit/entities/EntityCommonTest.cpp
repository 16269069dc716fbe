// The common entity properties: refusals, repairs, database defaults and the sub-entity rule.
#include "../db/KitDbTestSupport.h"
#include "kit/OdDbBlockTableRecord.h"
#include "kit/OdDbLayerTableRecord.h"
#include "kit/OdDbLine.h"
#include "kit/OdDbLinetypeTableRecord.h"

#include <limits>

namespace {

// Sets the properties that entities share on plain lines and reads each one back. Bad input gets
// one of two answers: a wrong id or colour index is refused with a code and the old value stays,
// while a bad scale, line weight or visibility is replaced by a default without an error. The last
// test changes the header first and then lets a free line and a resident one draw their defaults
// from it.
class EntityCommonTest : public KitDbTest {};

TEST_F(EntityCommonTest, LayerAndLinetypeMustBeRecordsOfTheirTables) {
  OdDbLinePtr line = OdDbLine::createObject();
  const OdDbObjectId layer0 = db->getCLAYER();
  ASSERT_FALSE(layer0.isNull());
  line->setLayer(layer0);
  EXPECT_EQ(line->layer(), OdString(u"0"));
  // A linetype id, the null id and a block are not layers; the stored layer stays.
  EXPECT_EQ(odErrorOf([&] { line->setLayer(db->getCELTYPE()); }), eInvalidInput);
  EXPECT_EQ(odErrorOf([&] { line->setLayer(OdDbObjectId()); }), eInvalidInput);
  EXPECT_EQ(odErrorOf([&] { line->setLayer(db->getModelSpaceId()); }), eInvalidInput);
  EXPECT_EQ(line->layerId(), layer0);
  EXPECT_EQ(odErrorOf([&] { line->setLinetype(layer0); }), eInvalidInput);
  line->setLinetype(db->getCELTYPE());
  EXPECT_EQ(line->linetypeId(), db->getCELTYPE());
  // Unlike the layer, the linetype accepts the null id, which clears it.
  line->setLinetype(OdDbObjectId());
  EXPECT_TRUE(line->linetypeId().isNull());
}

TEST_F(EntityCommonTest, DegenerateValuesAreRepairedNotRefused) {
  OdDbLinePtr line = OdDbLine::createObject();
  for (double scale : {0.0, -2.0, std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()}) {
    // Setting 0.5 first shows that the 1.0 read back comes from the repair and is not simply the
    // previous value.
    line->setLinetypeScale(0.5);
    line->setLinetypeScale(scale);
    EXPECT_EQ(line->linetypeScale(), 1.0) << scale;
  }
  // 17 is not one of the defined line weights, so it falls back to by-layer, while a defined one
  // is kept.
  line->setLineWeight(OdDb::LineWeight(17));
  EXPECT_EQ(line->lineWeight(), OdDb::kLnWtByLayer);
  line->setLineWeight(OdDb::kLnWt211);
  EXPECT_EQ(line->lineWeight(), OdDb::kLnWt211);
  line->setVisibility(OdDb::Visibility(5));
  EXPECT_EQ(line->visibility(), OdDb::kVisible);
  // The index rules of the colour: 258 refused, the colour unchanged.
  line->setColorIndex(3);
  // The accepted indexes end at 257, which means no colour; 0 means by-block.
  EXPECT_EQ(odErrorOf([&] { line->setColorIndex(258); }), eOutOfRange);
  EXPECT_EQ(line->colorIndex(), 3);
  line->setColorIndex(0);
  EXPECT_TRUE(line->color().isByBlock());
  line->setColorIndex(257);
  EXPECT_TRUE(line->color().isNone());
}

TEST_F(EntityCommonTest, DatabaseDefaultsComeFromTheHeader) {
  OdDbLinetypeTablePtr linetypes = OdDbLinetypeTable::cast(db->getLinetypeTableId().safeOpenObject());
  OdDbObjectId continuous;
  ASSERT_TRUE(linetypes);
  continuous = linetypes->getAt(u"Continuous");
  ASSERT_FALSE(continuous.isNull());
  OdCmColor red;
  red.setRGB(255, 0, 0);
  db->setCECOLOR(red);
  db->setCELTYPE(continuous);
  db->setCELTSCALE(2.5);
  db->setCELWEIGHT(OdDb::kLnWt050);

  OdDbLinePtr line = OdDbLine::createObject();
  // A transparency other than by-layer is set first, so the check below proves that the defaults
  // reset it.
  line->setTransparency(OdCmTransparency(OdUInt8(40)));
  line->setDatabaseDefaults(db.get());
  EXPECT_EQ(line->color(), red);
  EXPECT_EQ(line->layerId(), db->getCLAYER());
  EXPECT_EQ(line->linetypeId(), continuous);
  EXPECT_EQ(line->linetypeScale(), 2.5);
  EXPECT_EQ(line->lineWeight(), OdDb::kLnWt050);
  EXPECT_TRUE(line->transparency().isByLayer());

  // Without a database argument a resident entity takes its own database's values; a free one keeps
  // its values.
  OdDbLinePtr loose = OdDbLine::createObject();
  loose->setColorIndex(5);
  loose->setDatabaseDefaults();
  EXPECT_EQ(loose->colorIndex(), 5);
  OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::cast(db->getModelSpaceId().safeOpenObject(OdDb::kForWrite));
  space->appendOdDbEntity(loose.get());
  loose->setDatabaseDefaults();
  EXPECT_EQ(loose->color(), red);
  EXPECT_EQ(loose->blockId(), db->getModelSpaceId());
}

}  // namespace
