// Groups: defaults and settings, the id set (no duplicates, id order, entities never touched), the
// iterator, the record (also for sets larger than its 16-bit count), and the filter base class.
#include "tests/drawing/document/ObjectLayerTestKit.h"

#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbDwgCopyFiler.h"
#include "drawing/database/KcDbFilter.h"
#include "drawing/database/KcDbGroup.h"
#include "drawing/database/KcDbGroupIterator.h"
#include "drawing/entities/KcDbLine.h"
#include "drawing/runtime/KvStringBuffers.h"

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace obtest {
namespace {

std::u16string text(const XCHAR* s) { return s ? std::u16string(s) : std::u16string(u"<null>"); }

KcDbObjectId idOf(std::int64_t value) {
  KcDbObjectId id;
  id.setFromOldId(value);
  return id;
}

//! The ids an iterator visits, in order.
std::vector<KcDbObjectId> visited(const KcDbGroup& group) {
  std::vector<KcDbObjectId> ids;
  std::unique_ptr<KcDbGroupIterator> it(group.newIterator());
  for (; !it->done(); it->next()) {
    ids.push_back(it->objectId());
  }
  return ids;
}

class GroupTest : public ObjectLayerTest {
 protected:
  static void SetUpTestSuite() { ObjectLayerTest::SetUpTestSuite(); }
  void SetUp() override {
    ObjectLayerTest::SetUp();
    m_pDatabase = new KcDbDatabase(false);
  }
  void TearDown() override {
    delete m_pDatabase;
    ObjectLayerTest::TearDown();
  }
  KcDbObjectId addClosedThing() {
    Thing* thing = new Thing();
    KcDbObjectId id;
    EXPECT_EQ(m_pDatabase->addKcDbObject(id, thing), Kcad::eOk);
    thing->close();
    return id;
  }

  KcDbDatabase* m_pDatabase = nullptr;
};

TEST_F(GroupTest, DefaultsAndSettings) {
  struct Case {
    const char* what;
    std::unique_ptr<KcDbGroup> group;
    const XCHAR* name;
    bool selectable, anonymous;
  };
  Case cases[] = {
      {"default", std::make_unique<KcDbGroup>(), u"", true, true},
      {"named, not selectable", std::make_unique<KcDbGroup>(u"Walls", false), u"Walls", false, false},
      {"named", std::make_unique<KcDbGroup>(u"Doors"), u"Doors", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(text(c.group->name()), c.name);
    EXPECT_EQ(text(c.group->description()), u"");
    EXPECT_EQ(c.group->isSelectable(), c.selectable);
    EXPECT_EQ(c.group->isAnonymous(), c.anonymous);
    EXPECT_FALSE(c.group->isNotAccessible());
    EXPECT_EQ(c.group->numEntities(), 0u);
  }

  KcDbGroup group;
  EXPECT_EQ(group.setName(u"G1"), Kcad::eOk);
  EXPECT_EQ(group.setDescription(u"first floor"), Kcad::eOk);
  EXPECT_EQ(group.setSelectable(false), Kcad::eOk);
  EXPECT_EQ(group.setAnonymous(false), Kcad::eOk);
  XCHAR* copy = nullptr;
  ASSERT_EQ(group.getName(copy), Kcad::eOk);
  EXPECT_NE(copy, group.name());  // a copy of its own
  EXPECT_EQ(text(copy), u"G1");
  Kv::kcutDelString(copy);
  EXPECT_EQ(text(group.description()), u"first floor");
  EXPECT_FALSE(group.isSelectable());
  EXPECT_FALSE(group.isAnonymous());
  EXPECT_EQ(group.setName(nullptr), Kcad::eOk);
  EXPECT_EQ(text(group.name()), u"");
}

TEST_F(GroupTest, IdSetNeverTouchesTheEntities) {
  const KcDbObjectId a = addClosedThing();
  const KcDbObjectId b = addClosedThing();
  const KcDbObjectId c = addClosedThing();
  events().clear();

  auto* group = new KcDbGroup(u"G");
  KcDbObjectId groupId;
  ASSERT_EQ(m_pDatabase->addKcDbObject(groupId, group), Kcad::eOk);
  EXPECT_EQ(group->append(b), Kcad::eOk);
  EXPECT_EQ(group->append(b), Kcad::eOk);
  EXPECT_EQ(group->numEntities(), 1u);
  KcArray<KcDbObjectId> ids;
  for (const KcDbObjectId& id : {c, a, b, c}) {
    ids.append(id);
  }
  EXPECT_EQ(group->append(ids), Kcad::eOk);
  EXPECT_EQ(group->numEntities(), 3u);
  for (const KcDbObjectId& id : {a, b, c}) {
    EXPECT_TRUE(group->has(id));
  }
  EXPECT_FALSE(group->has(groupId));
  EXPECT_FALSE(group->has(static_cast<const KcDbEntity*>(nullptr)));
  std::vector<KcDbObjectId> sorted = {a, b, c};
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(visited(*group), sorted);  // id order, not append order

  EXPECT_EQ(group->clear(), Kcad::eOk);
  EXPECT_EQ(group->numEntities(), 0u);
  EXPECT_FALSE(group->has(a));
  group->append(a);
  group->close();
  {
    KcDbObject* object = nullptr;
    ASSERT_EQ(KvIdList::openObject(groupId, object, KcDb::kForWrite, false), Kcad::eOk);
    object->erase(true);
    object->close();
  }
  // Appending, clearing and erasing the group opened none of the things.
  EXPECT_TRUE(events().empty());
  for (const KcDbObjectId& id : {a, b, c}) {
    EXPECT_EQ(stubOf(id)->m_nOpenState, KvIdStub::kClosed);
    EXPECT_FALSE(KvIdList::hasStubFlags(id, KvIdStub::kErased | KvIdStub::kModified));
  }
}

// The entity ids of a group are those that open for read as entities: not erased ones, not other
// objects, not dead or made-up ids, not an entity someone holds open for write.
TEST_F(GroupTest, AllEntityIdsListsTheEntitiesThatOpen) {
  auto addLine = [&] {
    auto* line = new KcDbLine(KcGePoint3d(0, 0, 0), KcGePoint3d(1, 0, 0));
    KcDbObjectId id;
    EXPECT_EQ(m_pDatabase->addKcDbObject(id, line), Kcad::eOk);
    line->close();
    return id;
  };
  const KcDbObjectId live = addLine();
  const KcDbObjectId erased = addLine();
  const KcDbObjectId busy = addLine();
  const KcDbObjectId thing = addClosedThing();
  {
    KcDbObject* object = nullptr;
    ASSERT_EQ(KvIdList::openObject(erased, object, KcDb::kForWrite, false), Kcad::eOk);
    object->erase();
    object->close();
  }
  KcDbGroup group;
  group.append(live);
  group.append(erased);
  group.append(busy);
  group.append(thing);
  group.append(KcDbObjectId());
  KcDbObject* writer = nullptr;
  ASSERT_EQ(KvIdList::openObject(busy, writer, KcDb::kForWrite, false), Kcad::eOk);

  KcArray<KcDbObjectId> ids;
  ids.append(thing);
  ids.append(thing);
  EXPECT_EQ(group.allEntityIds(ids), 3u);
  ASSERT_EQ(ids.logicalLength(), 3);
  EXPECT_EQ(ids[2], live);
  EXPECT_EQ(group.numEntities(), 5u);  // the count holds every id
  writer->close();
  // Once closed, the busy entity is listed too, in id order with the other one.
  KcArray<KcDbObjectId> again;
  EXPECT_EQ(group.allEntityIds(again), 2u);
  EXPECT_TRUE((again[0] == live && again[1] == busy) || (again[0] == busy && again[1] == live));
  EXPECT_EQ(again[0] < again[1], true);
}

TEST_F(GroupTest, Iterator) {
  KcDbGroup empty;
  std::unique_ptr<KcDbGroupIterator> it(empty.newIterator());
  EXPECT_TRUE(it->done());
  EXPECT_TRUE(it->objectId().isNull());
  KcDbObject* object = reinterpret_cast<KcDbObject*>(1);
  EXPECT_EQ(it->getObject(object, KcDb::kForRead), Kcad::eInvalidInput);
  EXPECT_EQ(object, nullptr);
  EXPECT_TRUE(it->next());
  EXPECT_TRUE(it->done());

  const KcDbObjectId live = addClosedThing();
  const KcDbObjectId erased = addClosedThing();
  {
    KcDbObject* thing = nullptr;
    ASSERT_EQ(KvIdList::openObject(erased, thing, KcDb::kForWrite, false), Kcad::eOk);
    thing->erase(true);
    thing->close();
  }
  KcDbGroup group;
  group.append(live);
  group.append(erased);
  group.append(KcDbObjectId::kNull);
  it.reset(group.newIterator());
  struct Step {
    KcDb::OpenMode mode;
    Kcad::ErrorStatus status;
  };
  // Visited in id order; the null id comes first.
  std::vector<KcDbObjectId> order = {live, erased};
  std::sort(order.begin(), order.end());
  order.insert(order.begin(), KcDbObjectId::kNull);
  for (const KcDbObjectId& id : order) {
    ASSERT_FALSE(it->done());
    EXPECT_EQ(it->objectId(), id);
    const Kcad::ErrorStatus expected = id == live ? Kcad::eOk : Kcad::eMemberNotOpened;
    EXPECT_EQ(it->getObject(object, KcDb::kForWrite), expected);
    if (id == live) {
      ASSERT_NE(object, nullptr);
      EXPECT_EQ(object->objectId(), live);
      // Already open for write: a second write open does not open.
      KcDbObject* again = nullptr;
      EXPECT_EQ(it->getObject(again, KcDb::kForWrite), Kcad::eMemberNotOpened);
      EXPECT_EQ(again, nullptr);
      object->close();
    } else {
      EXPECT_EQ(object, nullptr);
    }
    it->next();
  }
  EXPECT_TRUE(it->done());
  EXPECT_EQ(it->getObject(object, KcDb::kForRead), Kcad::eInvalidInput);
  EXPECT_EQ(group.numEntities(), 3u);  // erased and null ids are counted too
}

TEST_F(GroupTest, RecordRoundTrip) {
  KcDbGroup group(u"Stairs", false);
  group.setDescription(u"north side");
  group.setAnonymous(true);
  for (std::int64_t value : {0x300, 0x100, 0x200}) {
    group.append(idOf(value));
  }
  KcDbDwgCopyFiler filer;
  ASSERT_EQ(group.dwgOut(&filer), Kcad::eOk);
  EXPECT_EQ(filer.tell(), 1 + 5 + 3);  // erased flag, five fields, three ids
  filer.seek(0, 0);

  KcDbGroup copy(u"Old", true);
  copy.append(idOf(0x999));
  ASSERT_EQ(copy.dwgIn(&filer), Kcad::eOk);
  EXPECT_EQ(text(copy.name()), u"Stairs");
  EXPECT_EQ(text(copy.description()), u"north side");
  EXPECT_FALSE(copy.isSelectable());
  EXPECT_TRUE(copy.isAnonymous());
  EXPECT_EQ(visited(copy), (std::vector<KcDbObjectId>{idOf(0x100), idOf(0x200), idOf(0x300)}));

  // A record that ends after the object's part: texts keep their values, the set is emptied.
  KcDbDwgCopyFiler shortRecord;
  KcDbFilter filter;
  ASSERT_EQ(filter.dwgOut(&shortRecord), Kcad::eOk);
  shortRecord.seek(0, 0);
  ASSERT_EQ(copy.dwgIn(&shortRecord), Kcad::eOk);
  EXPECT_EQ(text(copy.name()), u"Stairs");
  EXPECT_EQ(text(copy.description()), u"north side");
  EXPECT_EQ(copy.numEntities(), 0u);
}

TEST_F(GroupTest, RecordKeepsSetsLargerThanItsCount) {
  // The count is a 16-bit item; these sizes wrap it to a negative number, to 0 and to 4464.
  for (std::int64_t size : {40000, 65536, 70000}) {
    SCOPED_TRACE(size);
    KcDbGroup group;
    for (std::int64_t i = 1; i <= size; ++i) {
      group.append(idOf(i * 16));
    }
    KcDbDwgCopyFiler filer;
    ASSERT_EQ(group.dwgOut(&filer), Kcad::eOk);
    filer.seek(0, 0);
    KcDbGroup copy;
    ASSERT_EQ(copy.dwgIn(&filer), Kcad::eOk);
    ASSERT_EQ(copy.numEntities(), static_cast<std::uint32_t>(size));
    EXPECT_TRUE(copy.has(idOf(16)));
    EXPECT_TRUE(copy.has(idOf(size * 16)));
  }
}

TEST_F(GroupTest, FilterFilesTheObjectRecord) {
  auto* filter = new KcDbFilter();
  KcDbObjectId id;
  ASSERT_EQ(m_pDatabase->addKcDbObject(id, filter), Kcad::eOk);
  filter->erase(true);
  KcDbDwgCopyFiler filer;
  ASSERT_EQ(filter->dwgOut(&filer), Kcad::eOk);
  EXPECT_EQ(filer.tell(), 1);
  filer.seek(0, 0);
  bool erased = false;
  filer.readBool(&erased);
  EXPECT_TRUE(erased);
  filer.seek(0, 0);
  filter->erase(false);
  ASSERT_EQ(filter->dwgIn(&filer), Kcad::eOk);
  EXPECT_TRUE(filter->isErased());
  filter->close();
  // Not open for write: reading a record into it fails the write check.
  filer.seek(0, 0);
  EXPECT_THROW(filter->dwgIn(&filer), std::logic_error);
}

}  // namespace
}  // namespace obtest
