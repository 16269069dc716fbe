// Bounds of block records and databases (visible entities only, layer 0's states never consulted,
// checked against the points the entities were made from), and the purge of unused layers and block
// records (what survives, nested blocks over two calls, the ids handed back).
#include "ApiDrawingFixture.h"

#include "drawing/database/KcDbDictionary.h"
#include "drawing/database/KcDbLayout.h"
#include "drawing/dimensions/KcDbRotatedDimension.h"
#include "drawing/document/KvBlockRecordBound.h"
#include "drawing/editor/KvPurgeUseless.h"
#include "drawing/entities/KcDbCircle.h"

#include <algorithm>
#include <random>
#include <vector>

namespace {

// Checks two groups of global functions on a small drawing built afresh for each test: the extents
// of a database or block record, and the removal of layers and block records that nothing uses.
// Bounds tests place entities at known coordinates and compare the four sides handed back through
// a `Box`. Purge tests build used and unused records side by side, run the purge, and then look at
// which ids or layer names are left.
struct Box {
  double x0, y0, x1, y1;
};

class BoundsTest : public ApiDrawingFixture {
 protected:
  // A null `db` stands for the fixture's own drawing. With a null `record` the lines appended to
  // model space are what gets measured. The sides are handed back through `box` by reference, and
  // the return value tells whether anything counted.
  bool bound(Box& box, KcDbObjectId record = KcDbObjectId(), KcDbDatabase* db = nullptr) {
    return Kv::GetKcDbDatabaseBound(db ? db : &m_db, box.x0, box.y0, box.x1, box.y1, record);
  }
};

using PurgeTest = ApiDrawingFixture;

}  // namespace

TEST_F(BoundsTest, OneLineGivesItsEndPoints) {
  line(1, 2, 5, 3);
  Box box{};
  ASSERT_TRUE(bound(box));
  EXPECT_DOUBLE_EQ(box.x0, 1);
  EXPECT_DOUBLE_EQ(box.y0, 2);
  EXPECT_DOUBLE_EQ(box.x1, 5);
  EXPECT_DOUBLE_EQ(box.y1, 3);
}

TEST_F(BoundsTest, RandomLinesAndCircleAgainstTheirOwnPoints) {
  std::mt19937 random(7);
  std::uniform_real_distribution<double> coordinate(-1000, 1000);
  // Starts inside out, so the first point taken replaces all four sides.
  Box expected{1e300, 1e300, -1e300, -1e300};
  const auto take = [&expected](double x, double y) {
    expected.x0 = std::min(expected.x0, x);
    expected.y0 = std::min(expected.y0, y);
    expected.x1 = std::max(expected.x1, x);
    expected.y1 = std::max(expected.y1, y);
  };
  // More than twenty entities, so both kinds of fast extents are asked for.
  for (int i = 0; i < 60; ++i) {
    // The expected box grows from the same numbers the line is made from, so the check does not
    // depend on which values the generator yields.
    const double x0 = coordinate(random), y0 = coordinate(random), x1 = coordinate(random), y1 = coordinate(random);
    line(x0, y0, x1, y1);
    take(x0, y0);
    take(x1, y1);
  }
  // Lies outside the ±1000 range of the lines, so it must set two sides itself: right at 1500 + 20
  // = 1520 and bottom at -1500 - 20 = -1520. The left and top sides still come from the lines.
  append(new KcDbCircle(KcGePoint3d(1500, -1500, 0), KcGeVector3d::kZAxis, 20));
  take(1480, -1520);
  take(1520, -1480);
  Box box{};
  ASSERT_TRUE(bound(box));
  EXPECT_NEAR(box.x0, expected.x0, 1e-9);
  EXPECT_NEAR(box.y0, expected.y0, 1e-9);
  EXPECT_NEAR(box.x1, expected.x1, 1e-9);
  EXPECT_NEAR(box.y1, expected.y1, 1e-9);
}

// Each hidden line lies well away from the visible one, so counting it would move a checked side:
// the line on the off layer would pull x0 to -50, the frozen one would push x1 to 60 and the
// invisible one to 110.
TEST_F(BoundsTest, HiddenEntitiesDoNotCountButLayerZeroIsNeverConsulted) {
  const KcDbObjectId off = makeLayer(u"OFF", false, true);
  const KcDbObjectId frozen = makeLayer(u"FROZEN", true, false);
  line(0, 0, 1, 1);
  line(-50, -50, -40, -40, off);
  line(50, 50, 60, 60, frozen);
  auto* invisible = new KcDbLine(KcGePoint3d(100, 100, 0), KcGePoint3d(110, 110, 0));
  invisible->setVisibility(KcDb::kInvisible);
  append(invisible);
  Box box{};
  ASSERT_TRUE(bound(box));
  EXPECT_DOUBLE_EQ(box.x0, 0);
  EXPECT_DOUBLE_EQ(box.x1, 1);

  // Layer 0 frozen and off: its entities still count.
  KcDbObjectId zero;
  {
    // The inner block closes the layer again before the bounds are asked for.
    KcDbSymbolTableRecordPointer<KcDbLayerTableRecord> layer(u"0", &m_db, KcDb::kForWrite);
    ASSERT_EQ(layer.openStatus(), Kcad::eOk);
    layer->setIsFrozen(true);
    layer->setIsOff(true);
  }
  ASSERT_TRUE(bound(box));
  EXPECT_DOUBLE_EQ(box.x1, 1);
}

TEST_F(BoundsTest, NothingCountableGivesFalseAndZeros) {
  const KcDbObjectId off = makeLayer(u"OFF", false, true);
  line(3, 4, 5, 6, off);
  // Filled with nines so that the zeros below prove the call wrote all four sides even though it
  // returned false.
  Box box{9, 9, 9, 9};
  EXPECT_FALSE(bound(box));
  EXPECT_EQ(box.x0, 0);
  EXPECT_EQ(box.y0, 0);
  EXPECT_EQ(box.x1, 0);
  EXPECT_EQ(box.y1, 0);
  EXPECT_FALSE(Kv::GetKcDbDatabaseBound(nullptr, box.x0, box.y0, box.x1, box.y1));
  EXPECT_FALSE(Kv::GetBlockRecordBound(KcDbObjectId(), box.x0, box.y0, box.x1, box.y1));
}

// Three candidates with different answers: model space would give 0 to 1, the empty second
// database nothing, and the block 10 to 40. Only the block's numbers are accepted, and asking for
// the record directly must agree.
TEST_F(BoundsTest, RecordIdWinsOverTheDatabaseArgument) {
  line(0, 0, 1, 1);
  const KcDbObjectId block = makeBlock(u"B");
  line(10, 20, 30, 40, KcDbObjectId(), block);
  KcDbDatabase other;
  Box box{};
  ASSERT_TRUE(bound(box, block, &other));
  EXPECT_DOUBLE_EQ(box.x0, 10);
  EXPECT_DOUBLE_EQ(box.y1, 40);
  Box same{};
  ASSERT_TRUE(Kv::GetBlockRecordBound(block, same.x0, same.y0, same.x1, same.y1));
  EXPECT_DOUBLE_EQ(same.x1, 30);
  EXPECT_DOUBLE_EQ(same.y0, 20);
}

// An unknown name counts as useless, while layer 0 never does. An entity inside a block that
// nothing references is still enough to keep its layer in use. With a null database the answer is
// false even for a layer that is free in this drawing.
TEST_F(PurgeTest, UselessLayerQueries) {
  const KcDbObjectId used = makeLayer(u"USED");
  const KcDbObjectId inBlock = makeLayer(u"INBLOCK");
  makeLayer(u"FREE");
  line(0, 0, 1, 1, used);
  line(0, 0, 1, 1, inBlock, makeBlock(u"UNREFERENCED"));
  EXPECT_TRUE(Kv::isUselessLayer(u"NO SUCH LAYER", &m_db));
  EXPECT_FALSE(Kv::isUselessLayer(u"0", &m_db));
  EXPECT_FALSE(Kv::isUselessLayer(u"USED", &m_db));
  EXPECT_FALSE(Kv::isUselessLayer(u"INBLOCK", &m_db));
  EXPECT_TRUE(Kv::isUselessLayer(u"FREE", &m_db));
  // No database and no active document.
  EXPECT_FALSE(Kv::isUselessLayer(u"FREE", nullptr));
}

TEST_F(PurgeTest, DeleteUselessLayerKeepsZeroCurrentAndUsedLayers) {
  const KcDbObjectId a = makeLayer(u"A");
  const KcDbObjectId inBlock = makeLayer(u"INBLOCK");
  makeLayer(u"B");
  makeLayer(u"C");
  // Has no entity on it, so being the current layer is the one thing that keeps it.
  const KcDbObjectId current = makeLayer(u"CURRENT");
  ASSERT_EQ(m_db.setClayer(current), Kcad::eOk);
  line(0, 0, 1, 1, a);
  line(0, 0, 1, 1, inBlock, makeBlock(u"UNREFERENCED"));
  Kv::deleteUselessLayer(&m_db);
  // B and C are gone. Comparing the whole set also catches a layer removed by mistake, and the
  // order of the table does not matter.
  EXPECT_EQ(layerNames(), (std::set<CString>{u"0", u"A", u"INBLOCK", u"CURRENT"}));
}

// One call removes the records that are unreferenced when it starts. A record referenced only from
// a removed one is freed by that removal and goes with the next call, so purging nested blocks to
// the end takes repeated calls.
TEST_F(PurgeTest, DeleteUselessBlockRecords) {
  const KcDbObjectId used = makeBlock(u"USED");
  line(0, 0, 1, 1, KcDbObjectId(), used);
  reference(used);

  // OUTER is unreferenced; INNER only referenced from inside OUTER.
  const KcDbObjectId outer = makeBlock(u"OUTER");
  const KcDbObjectId inner = makeBlock(u"INNER");
  const KcDbObjectId innerLine = line(0, 0, 2, 2, KcDbObjectId(), inner);
  const KcDbObjectId outerLine = line(0, 0, 3, 3, KcDbObjectId(), outer);
  const KcDbObjectId outerReference = reference(inner, outer);

  // A chain used from model space: TOP -> MIDDLE -> BOTTOM.
  const KcDbObjectId top = makeBlock(u"TOP");
  const KcDbObjectId middle = makeBlock(u"MIDDLE");
  const KcDbObjectId bottom = makeBlock(u"BOTTOM");
  line(0, 0, 1, 0, KcDbObjectId(), bottom);
  // The chain is built from the inside out. MIDDLE and BOTTOM are not referenced from model space
  // directly, yet a reference inside another kept record is enough for them to stay.
  reference(bottom, middle);
  reference(middle, top);
  reference(top);

  // Has no entities, so its removal adds nothing to the list of erased ids.
  const KcDbObjectId empty = makeBlock(u"EMPTY");

  std::vector<KcDbObjectId> erased;
  ASSERT_TRUE(Kv::deleteUselessBlockRecord(&m_db, &erased));
  EXPECT_TRUE(isErased(outer));
  EXPECT_TRUE(isErased(empty));
  // The reference inside OUTER still counted during this call.
  EXPECT_FALSE(isErased(inner));
  for (const KcDbObjectId& id : {used, top, middle, bottom, m_db.modelSpace()}) {
    EXPECT_FALSE(isErased(id));
  }
  std::sort(erased.begin(), erased.end());
  // The list holds the entities of the removed records, not the records themselves: neither OUTER
  // nor EMPTY is in it. Both sides are sorted because the order of the ids is not part of the
  // check.
  std::vector<KcDbObjectId> expected{outerLine, outerReference};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(erased, expected);
  EXPECT_TRUE(isErased(outerLine));

  // With OUTER gone, INNER is unused now.
  erased.clear();
  ASSERT_TRUE(Kv::deleteUselessBlockRecord(&m_db, &erased));
  EXPECT_TRUE(isErased(inner));
  EXPECT_EQ(erased, std::vector<KcDbObjectId>{innerLine});
  EXPECT_FALSE(isErased(used));

  EXPECT_FALSE(Kv::deleteUselessBlockRecord(nullptr));
}

// No block reference points at the paper space record; its link is the layout that names it. SPARE
// has neither and must go, which shows that the purge really ran.
TEST_F(PurgeTest, LayoutRecordsSurvive) {
  const KcDbObjectId paper = makeBlock(u"*Paper_Space");
  line(0, 0, 1, 1, KcDbObjectId(), paper);
  {
    KcDbDictionary* layouts = nullptr;
    ASSERT_EQ(m_db.getLayoutDictionary(layouts, KcDb::kForWrite), Kcad::eOk);
    auto* layout = new KcDbLayout();
    KcDbObjectId id;
    // The dictionary takes the layout in and hands back its id. The layout is still open
    // afterwards, so it can be given its record, and is then closed, not deleted.
    ASSERT_EQ(layouts->setAt(u"Sheet", layout, id), Kcad::eOk);
    layout->setBlockTableRecordId(paper);
    layout->close();
    layouts->close();
  }
  const KcDbObjectId spare = makeBlock(u"SPARE");
  ASSERT_TRUE(Kv::deleteUselessBlockRecord(&m_db));
  EXPECT_FALSE(isErased(paper));
  EXPECT_FALSE(isErased(m_db.modelSpace()));
  EXPECT_TRUE(isErased(spare));
}

TEST_F(PurgeTest, TheBlockThatShowsADimensionStays) {
  const KcDbObjectId picture = makeBlock(u"*D1");
  line(0, 0, 10, 0, KcDbObjectId(), picture);
  auto* dimension = new KcDbRotatedDimension(0.0, KcGePoint3d(0, 0, 0), KcGePoint3d(10, 0, 0), KcGePoint3d(5, 5, 0),
                                             u"", KcDbObjectId());
  // The dimension's link to its picture block is this id and not a block reference, so a purge
  // that counted block references alone would erase the block.
  dimension->setDimBlockId(picture);
  const KcDbObjectId dimensionId = append(dimension);
  {
    KcDbObjectPointer<KcDbDimension> open(dimensionId, KcDb::kForRead);
    ASSERT_EQ(open.openStatus(), Kcad::eOk);
    // Confirms that the link survived the append; without it the check after the purge would say
    // nothing about dimensions.
    ASSERT_EQ(open->dimBlockId(), picture);
  }
  ASSERT_TRUE(Kv::deleteUselessBlockRecord(&m_db));
  EXPECT_FALSE(isErased(picture));
}
