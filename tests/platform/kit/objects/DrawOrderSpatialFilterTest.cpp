// Draw order (sort tables, sorted block iteration) and spatial filter definitions.
#include "KitObjectsTestSupport.h"

#include "kit/OdDbSortentsTable.h"
#include "kit/OdDbSpatialFilter.h"

#include <algorithm>
#include <cmath>
#include <random>

using DrawOrderTest = KitDbTest;

namespace {

// Turns a list of ids into positions within `entities`, so that expected orders can be written as
// small integers: for entities {a, b, c}, the order {c, a} gives {2, 0}.
std::vector<int> indicesOf(const OdDbObjectIdArray& order, const OdDbObjectIdArray& entities) {
  std::vector<int> result;
  for (const OdDbObjectId& id : order) {
    // An id that is not among the entities stays in the result as -1 rather than being dropped, so
    // a stray id makes the comparison fail.
    int index = -1;
    for (unsigned i = 0; i < entities.length(); ++i) {
      if (entities[i] == id) {
        index = static_cast<int>(i);
      }
    }
    result.push_back(index);
  }
  return result;
}

// Walks the block with its own iterator, giving a second view of the order to hold against what
// the sort table reports. Only the `sorted` flag differs between callers.
std::vector<int> iteratedIndices(const OdDbBlockTableRecordPtr& block, const OdDbObjectIdArray& entities, bool sorted) {
  OdDbObjectIdArray walked;
  for (OdDbObjectIteratorPtr it = block->newIterator(true, true, sorted); !it->done(); it->step()) {
    walked.append(it->objectId());
  }
  return indicesOf(walked, entities);
}

}  // namespace

TEST_F(DrawOrderTest, RelativeDrawOrderTable) {
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(db->getModelSpaceId().safeOpenObject(OdDb::kForWrite));
  const OdDbObjectIdArray e = appendTestEntities(db, block->objectId(), 6);
  // With false as the second argument the lookup creates nothing, so a fresh block answers null;
  // the call with true below makes the table.
  EXPECT_TRUE(block->getSortentsTable(OdDb::kForRead, false).isNull());
  OdDbSortentsTablePtr table = block->getSortentsTable(OdDb::kForWrite, true);
  ASSERT_FALSE(table.isNull());
  EXPECT_EQ(table->blockId(), block->objectId());
  EXPECT_EQ(block->getSortentsTable(OdDb::kForRead, false), table) << "created once, found again";

  enum Op { kRelative, kTop, kBottom };
  struct Step {
    Op op;
    std::vector<int> ids;
    std::vector<int> expected;
  };
  // The steps are cumulative: each starts from the order the previous one left, so they cannot be
  // rearranged or removed singly. In the third, 0, 2 and 5 hold positions 0, 2 and 5 of {0, 4, 2,
  // 3, 1, 5}; filling those with 5, 0, 2 gives {5, 4, 0, 3, 1, 2}. A single id can only refill its
  // own position, so {3} changes nothing.
  const Step steps[] = {
      {kRelative, {}, {0, 1, 2, 3, 4, 5}},
      {kRelative, {4, 1}, {0, 4, 2, 3, 1, 5}},
      {kRelative, {5, 0, 2}, {5, 4, 0, 3, 1, 2}},
      {kRelative, {3}, {5, 4, 0, 3, 1, 2}},
      {kBottom, {1}, {1, 5, 4, 0, 3, 2}},
      {kTop, {5, 1}, {4, 0, 3, 2, 5, 1}},
      {kRelative, {1, 2, 3, 4, 5, 0}, {1, 2, 3, 4, 5, 0}},
  };
  for (const Step& step : steps) {
    OdDbObjectIdArray ids;
    for (int i : step.ids) {
      ids.append(e[i]);
    }
    switch (step.op) {
      case kRelative:
        table->setRelativeDrawOrder(ids);
        break;
      case kTop:
        table->moveToTop(ids);
        break;
      case kBottom:
        table->moveToBottom(ids);
        break;
    }
    OdDbObjectIdArray order;
    table->getFullDrawOrder(order);
    EXPECT_EQ(indicesOf(order, e), step.expected);
    // The sorted iterator must follow each reorder at once, while the table is still open for
    // write.
    EXPECT_EQ(iteratedIndices(block, e, true), step.expected);
  }
  EXPECT_EQ(iteratedIndices(block, e, false), (std::vector<int>{0, 1, 2, 3, 4, 5})) << "unsorted: entity order";
  OdDbObjectIdArray plain;
  // Passing 0 as the second argument yields plain entity order even though the table now holds {1,
  // 2, 3, 4, 5, 0}.
  table->getFullDrawOrder(plain, 0);
  EXPECT_EQ(indicesOf(plain, e), (std::vector<int>{0, 1, 2, 3, 4, 5}));

  // Erased entities leave the order and cannot be ordered; other refusals change nothing.
  e[4].safeOpenObject(OdDb::kForWrite)->erase();
  OdDbBlockTableRecordPtr paper = OdDbBlockTableRecord::cast(db->getPaperSpaceId().safeOpenObject(OdDb::kForWrite));
  const OdDbObjectIdArray other = appendTestEntities(db, paper->objectId(), 1);
  // In turn: an erased entity, a duplicate, an entity of another block, an object that is not an
  // entity, and a null id after a valid one. The last would show a list applied in part before its
  // bad id was reached.
  const std::vector<OdDbObjectIdArray> refused = {
      {e[4]}, {e[1], e[1]}, {other[0]}, {db->getLayerZeroId()}, {e[0], OdDbObjectId()}};
  for (const OdDbObjectIdArray& ids : refused) {
    EXPECT_EQ(odErrorOf([&] { table->setRelativeDrawOrder(ids); }), eInvalidInput);
    EXPECT_EQ(odErrorOf([&] { table->moveToTop(ids); }), eInvalidInput);
  }
  OdDbObjectIdArray order;
  table->getFullDrawOrder(order);
  // This is the last step's order {1, 2, 3, 4, 5, 0} with the erased 4 gone, so none of the
  // refused calls moved anything.
  EXPECT_EQ(indicesOf(order, e), (std::vector<int>{1, 2, 3, 5, 0}));
}

TEST_F(DrawOrderTest, StoredSortHandlesTieByEntityOrder) {
  const OdDbObjectIdArray e = appendTestEntities(db, db->getModelSpaceId(), 4);
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(db->getModelSpaceId().safeOpenObject(OdDb::kForWrite));
  OdDbSortentsTablePtr table = block->getSortentsTable(OdDb::kForWrite, true);
  // As a reader stores them: e3 draws first, e2 ties with e0 and follows it (entity order).
  table->setSortHandle(e[3], OdDbHandle(1));
  table->setSortHandle(e[2], e[0].getHandle());
  OdDbObjectIdArray order;
  table->getFullDrawOrder(order);
  EXPECT_EQ(indicesOf(order, e), (std::vector<int>{3, 0, 2, 1}));
  // Reordering a tie keeps a strict order afterwards.
  table->setRelativeDrawOrder({e[2], e[0]});
  // Exchanging two equal sort handles would leave 0 before 2, so getting 2 first shows that the
  // reorder made the tied handles distinct.
  table->getFullDrawOrder(order);
  EXPECT_EQ(indicesOf(order, e), (std::vector<int>{3, 2, 0, 1}));
}

TEST_F(DrawOrderTest, RandomReordersAgreeWithThePositionModel) {
  // A plain model of the rule (the chosen entities fill the positions their set holds, in the given
  // order), with entities appended and erased between reorders, against the table's order.
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(db->getModelSpaceId().safeOpenObject(OdDb::kForWrite));
  OdDbObjectIdArray all = appendTestEntities(db, block->objectId(), 10);
  std::vector<OdDbObjectId> model;
  for (const OdDbObjectId& id : all) {
    model.push_back(id);
  }
  OdDbSortentsTablePtr table = block->getSortentsTable(OdDb::kForWrite, true);
  // The fixed seed keeps a failing round repeatable with the same standard library.
  std::mt19937 random(17);
  for (int round = 0; round < 300; ++round) {
    if (round % 25 == 7) {
      const OdDbObjectIdArray added = appendTestEntities(db, block->objectId(), 1);
      model.push_back(added[0]);  // a new entity draws last (its handle is the largest)
    }
    if (round % 40 == 13 && model.size() > 4) {
      const std::size_t victim = random() % model.size();
      model[victim].safeOpenObject(OdDb::kForWrite)->erase();
      // Only the model is told of the erase; the table has to leave the entity out by itself.
      model.erase(model.begin() + static_cast<std::ptrdiff_t>(victim));
    }
    std::vector<OdDbObjectId> chosen = model;
    std::shuffle(chosen.begin(), chosen.end(), random);
    // The size runs from 1 to the whole model, so the chosen list is never empty and may cover
    // every entity.
    chosen.resize(1 + random() % model.size());
    std::vector<OdDbObjectId> next = model;
    std::size_t k = 0;
    // Each slot is tested before it is overwritten, and `chosen` is a subset of the model without
    // duplicates, so `k` ends exactly at its size. For model {a, b, c, d} and chosen {d, a} the
    // result is {d, b, c, a}.
    for (OdDbObjectId& slot : next) {
      if (std::find(chosen.begin(), chosen.end(), slot) != chosen.end()) {
        slot = chosen[k++];
      }
    }
    model = next;
    OdDbObjectIdArray given;
    for (const OdDbObjectId& id : chosen) {
      given.append(id);
    }
    table->setRelativeDrawOrder(given);
    OdDbObjectIdArray order;
    table->getFullDrawOrder(order);
    std::vector<OdDbObjectId> actual;
    for (const OdDbObjectId& id : order) {
      actual.push_back(id);
    }
    // Stops at the first mismatch, because later rounds build on this order and would only repeat
    // the failure.
    ASSERT_EQ(actual, model) << "round " << round;
  }
}

TEST(SpatialFilterTest, DefinitionRefusals) {
  // This test has no fixture, so it starts and ends the runtime itself. The inner block releases
  // the filter before odrxUninitialize runs.
  odrxInitialize(nullptr);
  {
    OdDbSpatialFilterPtr filter = OdDbSpatialFilter::createObject();
    OdDbSpatialFilterDefinition good;
    good.points.append(OdGePoint2d(0, 0));
    good.points.append(OdGePoint2d(4, 3));
    good.normal = OdGeVector3d(0, 0, 2);
    good.frontClipOn = true;
    good.frontClip = 5.0;
    filter->setDefinition(good);
    OdDbSpatialFilterDefinition stored;
    filter->getDefinition(stored);
    EXPECT_EQ(stored.points.length(), 2u);
    EXPECT_DOUBLE_EQ(stored.normal.z, 1.0) << "normal stored normalised";
    EXPECT_TRUE(stored.frontClipOn);

    // Each bad definition is a copy of the accepted one with a single defect, so a refusal can
    // have only that cause.
    OdDbSpatialFilterDefinition onePoint = good;
    onePoint.points.removeAt(1);
    OdDbSpatialFilterDefinition zeroNormal = good;
    zeroNormal.normal = OdGeVector3d(0, 0, 0);
    OdDbSpatialFilterDefinition badPoint = good;
    badPoint.points[1] = OdGePoint2d(NAN, 1.0);
    for (const OdDbSpatialFilterDefinition* bad : {&onePoint, &zeroNormal, &badPoint}) {
      EXPECT_EQ(odErrorOf([&] { filter->setDefinition(*bad); }), eInvalidInput);
      filter->getDefinition(stored);
      EXPECT_EQ(stored.points.length(), 2u) << "a refusal keeps the old definition";
      // The x of 4 comes from the accepted definition; the NaN of `badPoint` sits in this same
      // coordinate and would show here had it been stored.
      EXPECT_DOUBLE_EQ(stored.points[1].x, 4.0);
    }
  }
  odrxUninitialize();
}
