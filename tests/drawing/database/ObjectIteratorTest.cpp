// Walking an owner's id list: both directions, skipping what cannot be shown alive, positions.
#include "drawing/database/KcDbObjectIterator.h"

#include "tests/drawing/document/ObjectLayerTestKit.h"

#include <vector>

namespace {

using obtest::ObjectLayerTest;
using obtest::Thing;

class ObjectIteratorTest : public ObjectLayerTest {
 protected:
  void SetUp() override {
    ObjectLayerTest::SetUp();
    KcDbObjectIterator::rxInit(nullptr, 0, nullptr);
    for (int i = 0; i < 4; ++i) {
      m_ids.push_back(addClosed(new Thing(i)));
    }
    m_list.assign(m_ids.begin(), m_ids.end());
  }

  std::vector<KcDbObjectId> walk(bool backwards, bool skipErased) {
    KcDbObjectIterator it(&m_list);
    std::vector<KcDbObjectId> seen;
    for (it.start(backwards); !it.done(); it.step(backwards, skipErased)) {
      seen.push_back(it.objectId());
    }
    return seen;
  }

  std::vector<KcDbObjectId> m_ids;
  KcDbObjectIdList m_list;
};

}  // namespace

TEST_F(ObjectIteratorTest, EmptyListIsDoneFromEitherEnd) {
  const KcDbObjectIdList empty;
  KcDbObjectIterator it(&empty);
  it.start(false);
  EXPECT_TRUE(it.done());
  it.start(true);
  EXPECT_TRUE(it.done());
  EXPECT_EQ(it.count(), 0);
  EXPECT_TRUE(it.at(0).isNull());
  EXPECT_TRUE(KcDbObjectIterator().done());
}

TEST_F(ObjectIteratorTest, WalksBothWaysAndSkipsWhatCannotBeShownAlive) {
  EXPECT_EQ(walk(false, false), m_ids);
  EXPECT_EQ(walk(true, false), std::vector<KcDbObjectId>(m_ids.rbegin(), m_ids.rend()));

  // Element 1 erased, element 2 held open for write by someone else.
  KcDbObject* erased = nullptr;
  ASSERT_EQ(KvIdList::openObject(m_ids[1], erased, KcDb::kForWrite, false), Kcad::eOk);
  ASSERT_EQ(erased->erase(true), Kcad::eOk);
  ASSERT_EQ(erased->close(), Kcad::eOk);
  KcDbObject* held = nullptr;
  ASSERT_EQ(KvIdList::openObject(m_ids[2], held, KcDb::kForWrite, false), Kcad::eOk);

  const std::vector<KcDbObjectId> alive = {m_ids[0], m_ids[3]};
  EXPECT_EQ(walk(false, true), alive);
  EXPECT_EQ(walk(false, false).size(), 4u);  // without skipping every element is visited
  held->close();
  // The skip closes what it opened: an object someone held open for read ends closed.
  KcDbObject* reader = nullptr;
  ASSERT_EQ(KvIdList::openObject(m_ids[3], reader, KcDb::kForRead, false), Kcad::eOk);
  walk(false, true);
  EXPECT_FALSE(reader->isReadEnabled());
}

TEST_F(ObjectIteratorTest, PositionsAndIndexes) {
  KcDbObjectIterator it(&m_list);
  it.setPosition(m_ids[2]);
  EXPECT_EQ(it.objectId(), m_ids[2]);
  it.setPosition(KcDbObjectId::kNull);  // no change
  EXPECT_EQ(it.objectId(), m_ids[2]);
  KcDbObjectId stranger;
  stranger.setFromOldId(0x1234);
  it.setPosition(stranger);
  EXPECT_TRUE(it.done());

  EXPECT_EQ(it.count(), 4);
  EXPECT_EQ(it.at(3), m_ids[3]);
  EXPECT_TRUE(it.at(-1).isNull());
  EXPECT_TRUE(it.at(4).isNull());
  it.start(false);
  it.step(true, false);  // back from the first element: done
  EXPECT_TRUE(it.done());
}
