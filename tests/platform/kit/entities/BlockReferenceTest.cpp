// Inserts: scale-factor refusals, attributes owned and reached by the sub-entity rule, extents through
// the block, and transformation of the placement.
#include "../db/KitDbTestSupport.h"
#include "kit/OdDbBlockReference.h"
#include "kit/OdDbLine.h"
#include "kit/OdDbText.h"
#include "kit/OdGePlane.h"

#include <numbers>

namespace {

// Checks inserts of one small block from the outside, through result codes, stored values and
// mapped points. A test takes a block id from makeBlock and, where the insert has to be owned by
// the database, passes it to insertInModelSpace, which hands back the same insert for further
// setting. The block's origin is not zero, so a block transform that left the origin out would
// fail the extents test. Refusals are read with odErrorOf, which turns a throwing setter into a
// code to compare.
class BlockReferenceTest : public KitDbTest {
 protected:
  // A block "B" with origin (1, 0, 0) holding a line (1,0,0)–(3,1,0); returns its id.
  OdDbObjectId makeBlock(OdDbBlockTableRecord::BlockScaling scaling = OdDbBlockTableRecord::kAny) {
    OdDbBlockTablePtr blocks = OdDbBlockTable::cast(db->getBlockTableId().safeOpenObject(OdDb::kForWrite));
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
    block->setName(u"B");
    block->setOrigin({1, 0, 0});
    block->setBlockScaling(scaling);
    // The id exists only once the table has taken the record, and the line is then appended to a
    // block that is already in the database.
    const OdDbObjectId id = blocks->add(block.get());
    OdDbLinePtr line = OdDbLine::createObject();
    line->setStartPoint({1, 0, 0});
    line->setEndPoint({3, 1, 0});
    block->appendOdDbEntity(line.get());
    return id;
  }
  OdDbBlockReferencePtr insertInModelSpace(OdDbObjectId block) {
    OdDbBlockReferencePtr insert = OdDbBlockReference::createObject();
    // The block is bound before the append. The returned pointer is the appended entity itself, so
    // what a test sets on it later applies to the insert in model space.
    insert->setBlockTableRecord(block);
    OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::cast(db->getModelSpaceId().safeOpenObject(OdDb::kForWrite));
    space->appendOdDbEntity(insert.get());
    return insert;
  }
};

TEST_F(BlockReferenceTest, ScaleFactorRefusals) {
  const OdDbObjectId uniform = makeBlock(OdDbBlockTableRecord::kUniform);
  OdDbBlockReferencePtr insert = OdDbBlockReference::createObject();
  struct Case {
    OdGeScale3d scale;
    bool uniformBlock;
    OdResult expected;
  };
  // A factor of 1e-11 is refused and 1e-9 is taken, so the lower limit lies between them. Negative
  // factors are mirrors and pass. A uniform block needs three equal factors, sign included: (-2,
  // -2, -2) passes and (2, 2, 3) does not.
  const Case cases[] = {
      {{2, -3, 4}, false, eOk},   {{1e-11, 1, 1}, false, eInvalidInput}, {{1, 1, 0}, false, eInvalidInput},
      {{2, 2, 2}, true, eOk},     {{2, 2, 3}, true, eInvalidInput},      {{-2, -2, -2}, true, eOk},
      {{1e-9, 1, 1}, false, eOk},
  };
  for (const Case& c : cases) {
    // With the null id no block imposes a scaling rule, so just the near-zero check is left. The
    // block is set first because the rule depends on it.
    insert->setBlockTableRecord(c.uniformBlock ? uniform : OdDbObjectId());
    // Equal factors are accepted by the uniform block too, and no case uses 5, so a refused call
    // that had stored something would show below.
    insert->setScaleFactors(OdGeScale3d(5, 5, 5));
    EXPECT_EQ(odErrorOf([&] { insert->setScaleFactors(c.scale); }), c.expected) << c.scale.sx << " " << c.scale.sz;
    EXPECT_EQ(insert->scaleFactors(), c.expected == eOk ? c.scale : OdGeScale3d(5, 5, 5));
  }
}

TEST_F(BlockReferenceTest, AttributesFollowTheInsert) {
  OdDbBlockReferencePtr insert = insertInModelSpace(makeBlock());
  OdDbAttributePtr a = OdDbAttribute::createObject();
  OdDbAttributePtr b = OdDbAttribute::createObject();
  const OdDbObjectId idA = insert->appendAttribute(a.get());
  const OdDbObjectId idB = insert->appendAttribute(b.get());
  EXPECT_EQ(a->ownerId(), insert->objectId());
  std::vector<OdDbObjectId> seen;
  for (OdDbObjectIteratorPtr it = insert->attributeIterator(); !it->done(); it->step()) {
    seen.push_back(it->objectId());
  }
  // Iteration gives the attributes in the order they were appended.
  EXPECT_EQ(seen, (std::vector<OdDbObjectId>{idA, idB}));

  // Without a second argument the colour reaches the attributes as well; with false it stops at
  // the insert, so b keeps 1 while the insert takes 2.
  insert->setColorIndex(1);
  EXPECT_EQ(b->colorIndex(), 1);
  insert->setColorIndex(2, false);
  EXPECT_EQ(b->colorIndex(), 1);
  EXPECT_EQ(insert->colorIndex(), 2);

  // A free insert cannot own attributes.
  OdDbBlockReferencePtr loose = OdDbBlockReference::createObject();
  OdDbAttributePtr c = OdDbAttribute::createObject();
  EXPECT_EQ(odErrorOf([&] { loose->appendAttribute(c.get()); }), eInvalidInput);
  EXPECT_EQ(odErrorOf([&] { insert->appendAttribute(nullptr); }), eNullObjectPointer);
}

TEST_F(BlockReferenceTest, ExtentsAndTransformationAgreeWithTheBlockTransform) {
  OdDbBlockReferencePtr insert = insertInModelSpace(makeBlock());
  insert->setPosition({10, 5, 0});
  insert->setRotation(0.5);
  insert->setScaleFactors(OdGeScale3d(2, 3, 1));
  OdDbAttributePtr attribute = OdDbAttribute::createObject();
  attribute->setPosition({10, 5, 0});
  insert->appendAttribute(attribute.get());

  // Extents: the line's end points mapped by the block transform (the line's box maps to a box whose
  // corners are exactly the images of its corners for this rotation, so compare with those).
  const OdGeMatrix3d t = insert->blockTransform();
  // The transform takes the block origin away before it scales, turns and moves, so the origin (1,
  // 0, 0) lands on the insert's position.
  EXPECT_TRUE((t * OdGePoint3d(1, 0, 0)).isEqualTo(OdGePoint3d(10, 5, 0)));
  OdGeExtents3d expected;
  // Corner (1, 1) sets the lowest x: 10 - 3 sin 0.5, about 8.56, though neither end of the line
  // comes below 10.
  for (double x : {1.0, 3.0}) {
    for (double y : {0.0, 1.0}) {
      expected.addPoint(t * OdGePoint3d(x, y, 0));
    }
  }
  // The attribute counts towards the extents. Its position coincides with the mapped origin, so
  // here it does not enlarge the box.
  expected.addPoint({10, 5, 0});
  OdGeExtents3d ext;
  ASSERT_EQ(insert->getGeomExtents(ext), eOk);
  EXPECT_TRUE(ext.minPoint().isEqualTo(expected.minPoint()));
  EXPECT_TRUE(ext.maxPoint().isEqualTo(expected.maxPoint()));

  // transformBy composes with the block transform, a mirror included.
  const OdGeMatrix3d ms[] = {
      OdGeMatrix3d::rotation(1.2, OdGeVector3d::kZAxis, OdGePoint3d(3, 3, 0)) * OdGeMatrix3d::scaling(1.5),
      OdGeMatrix3d::mirroring(OdGePlane(OdGePoint3d(0, 0, 0), OdGeVector3d(1, 1, 0))),
      OdGeMatrix3d::rotation(0.4, OdGeVector3d(1, 0, 0))};
  // The matrices add up on one insert, so the expectation is taken from its current transform
  // before each call. With m on the left, the old placement applies first and m after it.
  for (const OdGeMatrix3d& m : ms) {
    const OdGeMatrix3d before = m * insert->blockTransform();
    ASSERT_EQ(insert->transformBy(m), eOk);
    EXPECT_TRUE(insert->blockTransform().isEqualTo(before));
  }
  // Transforming the insert carries its attributes along.
  EXPECT_FALSE(attribute->position().isEqualTo(OdGePoint3d(10, 5, 0)));
}

}  // namespace
