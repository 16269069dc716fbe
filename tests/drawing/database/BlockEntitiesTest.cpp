// What a block record does with real entities: draw order handed out on append, the appended-entity
// recorder, the extents of what the record shows (checked against densely sampled geometry), and
// the database's smallest and largest draw order of a block.
#include "drawing/database/KcDbBlockTable.h"
#include "drawing/database/KcDbBlockTableRecord.h"
#include "drawing/database/KcDbBlockTableRecordImp.h"
#include "drawing/database/KcDbDatabaseImp.h"
#include "drawing/database/KcDbLayerTable.h"
#include "drawing/database/KcDbLayerTableRecord.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/database/KvOptionGuards.h"
#include "drawing/entities/KcDbArc.h"
#include "drawing/entities/KcDbCircle.h"
#include "drawing/entities/KcDbLine.h"
#include "drawing/runtime/KcDbExtents.h"

#include "tests/drawing/EntityTestKit.h"
#include "tests/drawing/database/SymbolTableTestKit.h"

#include "base/KvConstants.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace {

using KvConst::kPi;

//! A box grown by sampled points: the independent answer the extents are checked against.
struct SampledBox {
  double minX = std::numeric_limits<double>::max();
  double minY = std::numeric_limits<double>::max();
  double maxX = std::numeric_limits<double>::lowest();
  double maxY = std::numeric_limits<double>::lowest();
  void add(double x, double y) {
    minX = std::min(minX, x);
    minY = std::min(minY, y);
    maxX = std::max(maxX, x);
    maxY = std::max(maxY, y);
  }
  void addArc(double cx, double cy, double r, double a0, double a1) {
    const int steps = 200000;
    for (int i = 0; i <= steps; ++i) {
      const double a = a0 + (a1 - a0) * i / steps;
      add(cx + r * std::cos(a), cy + r * std::sin(a));
    }
  }
};

std::vector<KcDbObjectId> s_recorded;
void recordAppended(const KcDbObjectId& id) { s_recorded.push_back(id); }

class BlockEntitiesTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { sttest::registerSymbolTableClasses(); }

  void SetUp() override { m_block = addBlock(u"B"); }

  KcDbObjectId addBlock(const XCHAR* name) { return kvtest::makeBlock(m_db, name); }

  KcDbObjectId addLayer(const XCHAR* name, bool frozen, bool off) { return kvtest::makeLayer(m_db, name, frozen, off); }

  //! Appends `entity` (given draw order `order` first unless it is -1) to `block`; its id.
  KcDbObjectId append(KcDbEntity* entity, std::int32_t order = -1, KcDbObjectId block = KcDbObjectId::kNull) {
    if (order != -1) {
      entity->setDrawOrder(order);
    }
    return kvtest::appendEntity(block.isNull() ? m_block : block, entity);
  }

  static std::int32_t drawOrderOf(const KcDbObjectId& id) {
    KcDbObjectPointer<KcDbEntity> entity(id, KcDb::kForRead);
    EXPECT_EQ(entity.openStatus(), Kcad::eOk);
    return entity->getDrawOrder();
  }

  Kcad::ErrorStatus extents(KcDbExtents& box) {
    KcDbObjectPointer<KcDbBlockTableRecord> record(m_block, KcDb::kForRead);
    return record->GetBlockImp()->getGeomExtents(box);
  }

  bool cached() {
    KcDbObjectPointer<KcDbBlockTableRecord> record(m_block, KcDb::kForRead);
    return record->GetBlockImp()->extentsValid();
  }

  static void expectBox(const KcDbExtents& box, const SampledBox& want) {
    EXPECT_NEAR(box.minPoint().x, want.minX, 1e-6);
    EXPECT_NEAR(box.minPoint().y, want.minY, 1e-6);
    EXPECT_NEAR(box.maxPoint().x, want.maxX, 1e-6);
    EXPECT_NEAR(box.maxPoint().y, want.maxY, 1e-6);
  }

  KcDbDatabase m_db;
  KcDbObjectId m_block;
};

KcDbLine* line(double x0, double y0, double x1, double y1) {
  return new KcDbLine(KcGePoint3d(x0, y0, 0), KcGePoint3d(x1, y1, 0));
}

}  // namespace

TEST_F(BlockEntitiesTest, AppendHandsOutDrawOrdersAfterTheLargestSeen) {
  // (draw order set before the append or -1, order after it, the record's counter after it)
  struct Step {
    std::int32_t given;
    std::int32_t order;
    std::int32_t counter;
  };
  const Step steps[] = {
      {-1, 101, 101}, {-1, 102, 102}, {500, 500, 500}, {-1, 501, 501}, {200, 200, 501}, {-5, -5, 501}, {-1, 502, 502},
  };
  for (const Step& step : steps) {
    const KcDbObjectId id = append(line(0, 0, 1, 1), step.given);
    EXPECT_EQ(drawOrderOf(id), step.order) << step.given;
    KcDbObjectPointer<KcDbBlockTableRecord> record(m_block, KcDb::kForRead);
    EXPECT_EQ(record->GetBlockImp()->drawOrderCounter(), step.counter) << step.given;
  }
  // A plain object in the list has no draw order and leaves the counter alone.
  {
    KcDbObjectPointer<KcDbBlockTableRecord> record(m_block, KcDb::kForWrite);
    auto* plain = new KcDbObject;
    ASSERT_EQ(record->appendAcDbEntity(plain), Kcad::eOk);
    plain->close();
    EXPECT_EQ(record->GetBlockImp()->drawOrderCounter(), 502);
  }
  // Each record counts for itself.
  EXPECT_EQ(drawOrderOf(append(line(0, 0, 1, 1), -1, m_db.modelSpace())), 101);
}

TEST_F(BlockEntitiesTest, DrawOrderCounterStopsAtTheLargestOrder) {
  const std::int32_t top = std::numeric_limits<std::int32_t>::max();
  append(line(0, 0, 1, 1), top);
  EXPECT_EQ(drawOrderOf(append(line(0, 0, 1, 1))), top);
  EXPECT_EQ(drawOrderOf(append(line(0, 0, 1, 1))), top);
}

TEST_F(BlockEntitiesTest, RecorderHearsEverySuccessfulAppendInOrder) {
  s_recorded.clear();
  const KvAppendedEntityProc previous = KcDbBlockTableRecordImp::SetAppendedEntityRecorder(&recordAppended);
  const KcDbObjectId a = append(line(0, 0, 1, 1));
  const KcDbObjectId b =
      append(new KcDbCircle(KcGePoint3d(0, 0, 0), KcGeVector3d(0, 0, 1), 1.0), -1, m_db.modelSpace());
  {
    // Refused: the entity is in a database already.
    KcDbObjectPointer<KcDbBlockTableRecord> record(m_block, KcDb::kForWrite);
    KcDbObjectPointer<KcDbEntity> again(a, KcDb::kForRead);
    EXPECT_EQ(record->appendAcDbEntity(again.object()), Kcad::eInvalidInput);
    EXPECT_EQ(record->appendAcDbEntity(nullptr), Kcad::eInvalidInput);
  }
  {
    CDisableCommandStackAddNewObjectOption notRecorded;
    append(line(0, 0, 1, 1));
  }
  EXPECT_EQ(KcDbBlockTableRecordImp::SetAppendedEntityRecorder(previous), &recordAppended);
  append(line(0, 0, 1, 1));  // no recorder any more
  EXPECT_EQ(s_recorded, (std::vector<KcDbObjectId>{a, b}));
}

TEST_F(BlockEntitiesTest, ExtentsCoverWhatTheRecordShowsAndFollowChanges) {
  KcDbExtents box;
  EXPECT_EQ(extents(box), Kcad::eNothingDone);  // nothing to measure

  const KcDbObjectId frozen = addLayer(u"Frozen", true, false);
  const KcDbObjectId off = addLayer(u"Off", false, true);
  const KcDbObjectId lineId = append(line(-1, -2, 4, 1));
  append(new KcDbCircle(KcGePoint3d(5, 5, 0), KcGeVector3d(0, 0, 1), 3.0));
  append(new KcDbArc(KcGePoint3d(-6, 0, 0), 2.0, kPi / 6, 2 * kPi / 3));
  // Left out: an invisible entity, entities on a frozen and on an off layer, an erased entity.
  auto* hidden = line(100, 100, 200, 200);
  hidden->setVisibility(KcDb::kInvisible);
  append(hidden);
  auto* onFrozen = line(-100, -100, -90, -90);
  onFrozen->setLayer(frozen);
  append(onFrozen);
  auto* onOff = line(50, -50, 60, -60);
  onOff->setLayer(off);
  append(onOff);
  const KcDbObjectId gone = append(line(-300, 0, -200, 0));
  {
    KcDbObjectPointer<KcDbEntity> erased(gone, KcDb::kForWrite);
    ASSERT_EQ(erased->erase(), Kcad::eOk);
  }

  SampledBox want;
  want.add(-1, -2);
  want.add(4, 1);
  want.addArc(5, 5, 3.0, 0, 2 * kPi);
  want.addArc(-6, 0, 2.0, kPi / 6, 2 * kPi / 3);
  ASSERT_EQ(extents(box), Kcad::eOk);
  expectBox(box, want);
  EXPECT_TRUE(cached());
  ASSERT_EQ(extents(box), Kcad::eOk);  // from the cache, z 0
  expectBox(box, want);

  // Moving an entity measures again: the cache does not outlive a change.
  {
    KcDbObjectPointer<KcDbLine> moved(lineId, KcDb::kForWrite);
    ASSERT_EQ(moved->setEndPoint(KcGePoint3d(20, 1, 0)), Kcad::eOk);
  }
  EXPECT_FALSE(cached());
  want.add(20, 1);
  ASSERT_EQ(extents(box), Kcad::eOk);
  expectBox(box, want);

  // So does an append, and so does thawing a layer.
  append(line(0, 0, 0, 30));
  EXPECT_FALSE(cached());
  want.add(0, 30);
  ASSERT_EQ(extents(box), Kcad::eOk);
  expectBox(box, want);
  {
    KcDbObjectPointer<KcDbLayerTableRecord> layer(frozen, KcDb::kForWrite);
    layer->setIsFrozen(false);
  }
  want.add(-100, -100);
  ASSERT_EQ(extents(box), Kcad::eOk);
  expectBox(box, want);
}

TEST_F(BlockEntitiesTest, ExtentsOfManyEntitiesAndOfAnExternalReference) {
  // Past the first 49 the quick measure is used; for these entities it is the exact one.
  SampledBox want;
  for (int i = 0; i < 120; ++i) {
    const double x = std::sin(i * 1.7) * 50.0;
    const double y = std::cos(i * 0.9) * 30.0;
    append(new KcDbCircle(KcGePoint3d(x, y, 0), KcGeVector3d(0, 0, 1), 1.0 + i % 5));
    want.add(x - (1.0 + i % 5), y - (1.0 + i % 5));
    want.add(x + (1.0 + i % 5), y + (1.0 + i % 5));
  }
  KcDbExtents box;
  ASSERT_EQ(extents(box), Kcad::eOk);
  expectBox(box, want);

  // A record from an external reference measures the reference's model space, not its own list.
  const KcDbObjectId xref = addBlock(u"Xref");
  KcDbDatabase* other = nullptr;
  {
    KcDbObjectPointer<KcDbBlockTableRecord> record(xref, KcDb::kForWrite);
    record->GetBlockImp()->setIsFromExternalReference(true);
    KcDbExtents none;
    EXPECT_EQ(record->GetBlockImp()->getGeomExtents(none), Kcad::eInvalidInput);  // no reference yet
    other = record->GetBlockImp()->CreateExternalReferenceDatabase();
  }
  append(line(-1, -1, 1, 1), -1, xref);  // its own list: not measured
  {
    KcDbObjectPointer<KcDbBlockTableRecord> space(other->modelSpace(), KcDb::kForWrite);
    auto* distant = line(1000, 2000, 1010, 2020);
    ASSERT_EQ(space->appendAcDbEntity(distant), Kcad::eOk);
    distant->close();
  }
  KcDbObjectPointer<KcDbBlockTableRecord> record(xref, KcDb::kForRead);
  ASSERT_EQ(record->GetBlockImp()->getGeomExtents(box), Kcad::eOk);
  EXPECT_DOUBLE_EQ(box.minPoint().x, 1000.0);
  EXPECT_DOUBLE_EQ(box.maxPoint().y, 2020.0);
}

TEST_F(BlockEntitiesTest, SmallestAndLargestDrawOrderOfABlock) {
  EXPECT_EQ(m_db.getMinDrawOrder(m_block), 0);  // empty
  EXPECT_EQ(m_db.getMaxDrawOrder(m_block), 0);
  EXPECT_EQ(m_db.getMinDrawOrder(m_db.layerTableId()), 0);  // not a block record

  append(line(0, 0, 1, 1), 5);
  append(line(0, 0, 1, 1), 3);
  EXPECT_EQ(m_db.getMinDrawOrder(m_block), 3);
  EXPECT_EQ(m_db.getMaxDrawOrder(m_block), 5);
  const KcDbObjectId low = append(line(0, 0, 1, 1), -20000);
  EXPECT_EQ(m_db.getMinDrawOrder(m_block), -9998);  // raised
  append(line(0, 0, 1, 1), std::numeric_limits<std::int32_t>::max());
  EXPECT_EQ(m_db.getMaxDrawOrder(m_block), 2147473644L);  // lowered
  {
    KcDbObjectPointer<KcDbEntity> erased(low, KcDb::kForWrite);
    ASSERT_EQ(erased->erase(), Kcad::eOk);
  }
  EXPECT_EQ(m_db.getMinDrawOrder(m_block), 3);  // erased entities do not count

  // The null id asks the current space, model space here.
  append(line(0, 0, 1, 1), 40, m_db.modelSpace());
  append(line(0, 0, 1, 1), 70, m_db.modelSpace());
  EXPECT_EQ(m_db.getMinDrawOrder(KcDbObjectId::kNull), 40);
  EXPECT_EQ(m_db.getMaxDrawOrder(KcDbObjectId::kNull), 70);
}
