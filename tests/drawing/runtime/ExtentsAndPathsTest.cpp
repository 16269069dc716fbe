// Extents boxes and full sub-entity paths.
#include "drawing/runtime/KcDbExtents.h"
#include "drawing/runtime/KcDbFullSubentPath.h"

#include <gtest/gtest.h>

namespace {

// Checks the value behaviour of two small runtime types. The box test grows one extents object
// point by point, then merges a second box and an invalid one. The path test reads the shared null
// constant, then edits a copy and confirms that the source keeps its ids and index. Ids are made
// from plain integers so that expected values can be compared directly.
KcDbObjectId idOf(std::int64_t value) {
  KcDbObjectId id;
  id.setFromOldId(value);
  return id;
}

TEST(ExtentsTest, DefaultGrowthAndMerge) {
  KcDbExtents box;
  EXPECT_FALSE(box.IsValid());
  EXPECT_DOUBLE_EQ(box.maxPoint().x, -1.0);
  box.addPoint(KcGePoint3d(3, 4, 9));
  EXPECT_TRUE(box.IsValid());
  EXPECT_DOUBLE_EQ(box.minPoint().x, 3.0);
  EXPECT_DOUBLE_EQ(box.maxPoint().y, 4.0);
  box.addPoint(KcGePoint3d(-1, 10, 0));
  EXPECT_DOUBLE_EQ(box.minPoint().x, -1.0);
  EXPECT_DOUBLE_EQ(box.maxPoint().y, 10.0);

  // The corners arrive with y in falling order, 5 then -3, so the constructor has to order the
  // values itself for the minimum y to be -3.
  KcDbExtents other(KcGePoint3d(5, 5, 0), KcGePoint3d(20, -3, 0));
  EXPECT_DOUBLE_EQ(other.minPoint().y, -3.0);
  box.addExt(other);
  EXPECT_DOUBLE_EQ(box.maxPoint().x, 20.0);
  EXPECT_DOUBLE_EQ(box.minPoint().y, -3.0);
  KcDbExtents copy;
  copy = box;
  EXPECT_TRUE(copy.IsValid());
  box.addExt(KcDbExtents());  // an invalid box changes nothing
  EXPECT_DOUBLE_EQ(box.maxPoint().x, 20.0);
}

TEST(FullSubentPathTest, NullConstantAndIndependentCopies) {
  EXPECT_EQ(KcDbFullSubentPath::kNullSubent.objectIds().length(), 0);
  EXPECT_EQ(KcDbFullSubentPath::kNullSubent.objectIds().growLength(), 8);
  EXPECT_EQ(KcDbFullSubentPath::kNullSubent.subentId().type(), 0u);
  EXPECT_EQ(KcDbFullSubentPath::kNullSubent.subentId().index(), -1);

  KcDbFullSubentPath source(2, 3);
  source.objectIds().append(idOf(10));
  source.objectIds().append(idOf(20));
  KcDbFullSubentPath copy(source);
  // A copy that shared its array with the source would turn the source's first id into 99 here.
  copy.objectIds()[0] = idOf(99);
  copy.subentId().setIndex(8);
  EXPECT_EQ(source.objectIds()[0], idOf(10));
  EXPECT_EQ(source.subentId().index(), 3);
  ASSERT_EQ(copy.objectIds().length(), 2);
  EXPECT_EQ(copy.objectIds()[1], idOf(20));

  KcDbFullSubentPath assigned;
  assigned = source;
  EXPECT_EQ(assigned.objectIds().length(), 2);
  EXPECT_EQ(assigned.subentId(), source.subentId());
  KcArray<KcDbObjectId> out;
  source.objectIds(out);
  EXPECT_EQ(out.length(), 2);
  EXPECT_EQ(out[1], idOf(20));
}

}  // namespace
