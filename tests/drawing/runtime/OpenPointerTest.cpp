// Scoped open pointers over a small in-test object store: the typed open, the statuses of failed
// opens, tables and records by name, and the release at the end of the scope.
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/runtime/KcRxObject.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <type_traits>

namespace open_pointer_test {
// Runs the open-pointer templates against a small object store instead of a drawing database. The
// KcDbOpenTraits specialization directs classes derived from StoreObject to StoreIdList, whose
// openObject looks an id up in a shared map, records the open state in the object and answers with
// a status. Layer records are reached by name through StoreDatabase and StoreLayerTable, which
// open through the same store. The fixture registers its objects before each test and removes them
// afterwards, and static counters of closes and deletions show how a pointer let go of its object.
class StoreObject;
class StoreIdList;
class StoreDatabase;
}  // namespace open_pointer_test

using namespace open_pointer_test;

// The pointers of these tests open through the store below.
template <class T>
struct KcDbOpenTraits<T, std::enable_if_t<std::is_base_of_v<StoreObject, T>>> {
  using Object = StoreObject;
  using IdList = StoreIdList;
  using Database = StoreDatabase;
};

namespace open_pointer_test {

// --- The store: objects live in a map keyed by id value; each keeps its open state.

class StoreObject : public KcRxObject {
  KCRX_DECLARE_MEMBERS(StoreObject);

 public:
  // Counts the end of each store object, including the fixture's own members, which is why SetUp
  // resets the counter.
  ~StoreObject() override { ++s_deletions; }
  KcDbObjectId objectId() const { return m_id; }
  // Closing resets the state whatever it was and counts the call. There is no count of readers, so
  // one close ends the open state even after several opens for read.
  Kcad::ErrorStatus close() {
    m_openState = 0;
    ++s_closes;
    return Kcad::eOk;
  }

  // Null until StoreIdList::add assigns it. An object that was created but never added keeps the
  // null id, which is the case the last test relies on.
  KcDbObjectId m_id;
  int m_openState = 0;  // 0 closed, 1 write, 2 read
  bool m_erased = false;
  static int s_deletions;
  static int s_closes;
};
int StoreObject::s_deletions = 0;
int StoreObject::s_closes = 0;

class StoreLayout : public StoreObject {
  KCRX_DECLARE_MEMBERS(StoreLayout);
};
class StoreEntity : public StoreObject {
  KCRX_DECLARE_MEMBERS(StoreEntity);
};
// Declared ahead because the record names its table class while the table's getAt takes a record
// pointer; one of the two has to come first.
class StoreLayerTable;
class StoreLayerRecord : public StoreObject {
  KCRX_DECLARE_MEMBERS(StoreLayerRecord);

 public:
  typedef StoreLayerTable TableType;
};

class StoreIdList {
 public:
  // The map is created on first use and shared by the tests. It holds plain pointers and owns
  // nothing, so an entry must be erased before its object dies.
  static std::map<std::int64_t, StoreObject*>& objects() {
    static std::map<std::int64_t, StoreObject*> s_objects;
    return s_objects;
  }
  // Ids start at 0x1000 and count up across the tests without reuse, so an id left over from an
  // earlier test finds no entry instead of a new object. The id is written into the object as
  // well, which lets TearDown find the entry again.
  static KcDbObjectId add(StoreObject* object) {
    static std::int64_t s_next = 0x1000;
    object->m_id.setFromOldId(s_next++);
    objects()[object->m_id.asOldId()] = object;
    return object->m_id;
  }
  //! The statuses of the database's open: 16, 80, 83 and 3.
  static int openObject(const KcDbObjectId& id, StoreObject*& object, KcDb::OpenMode mode, bool openErased) {
    // The checks run in a fixed order: unknown id, erased, open for write, bad mode. An erased
    // object that is also busy therefore reports eWasErased. On each failure the object argument
    // and the stored state are left untouched.
    auto it = objects().find(id.asOldId());
    if (it == objects().end()) {
      return Kcad::eNullObjectId;
    }
    StoreObject* stored = it->second;
    if (stored->m_erased && !openErased) {
      return Kcad::eWasErased;
    }
    // Only an open for write blocks. An object open for read can be opened again, even for write,
    // and the new state then replaces the old one.
    if (stored->m_openState == 1) {
      return Kcad::eWasOpenedForWrite;
    }
    if (mode != KcDb::kForRead && mode != KcDb::kForWrite) {
      return Kcad::eInvalidInput;
    }
    stored->m_openState = mode == KcDb::kForWrite ? 1 : 2;
    object = stored;
    return Kcad::eOk;
  }
};

class StoreLayerTable : public StoreObject {
  KCRX_DECLARE_MEMBERS(StoreLayerTable);

 public:
  // A name that is not in the map returns eKeyNotFound and leaves record as it was. Otherwise the
  // stored id goes through kcdbOpenObject, so a busy or erased record reports the store's own
  // status.
  int getAt(PCXSTR name, StoreLayerRecord*& record, KcDb::OpenMode mode, bool openErased) {
    auto it = m_records.find(CString(name));
    if (it == m_records.end()) {
      return Kcad::eKeyNotFound;
    }
    return kcdbOpenObject(record, it->second, mode, openErased);
  }
  std::map<CString, KcDbObjectId> m_records;
};

class StoreDatabase {
 public:
  // Opens the table by its id and never accepts an erased one. The table stays open on success, so
  // whoever asked for it has to close it.
  int getSymbolTable(StoreLayerTable*& table, KcDb::OpenMode mode) {
    return kcdbOpenObject(table, m_layerTable, mode, false);
  }
  KcDbObjectId m_layerTable;
};

KCRX_DEFINE_MEMBERS(StoreObject, KcRxObject, nullptr)
KCRX_DEFINE_MEMBERS(StoreLayout, StoreObject, nullptr)
KCRX_DEFINE_MEMBERS(StoreEntity, StoreObject, nullptr)
KCRX_DEFINE_MEMBERS(StoreLayerRecord, StoreObject, nullptr)
KCRX_DEFINE_MEMBERS(StoreLayerTable, StoreObject, nullptr)

}  // namespace open_pointer_test

namespace {

class OpenPointerTest : public ::testing::Test {
 protected:
  // Class registration is needed once for the whole suite, not per test. The base class goes
  // first, ahead of the four that name it as their parent.
  static void SetUpTestSuite() {
    StoreObject::rxInit(nullptr, 0, nullptr);
    StoreLayout::rxInit(nullptr, 0, nullptr);
    StoreEntity::rxInit(nullptr, 0, nullptr);
    StoreLayerRecord::rxInit(nullptr, 0, nullptr);
    StoreLayerTable::rxInit(nullptr, 0, nullptr);
  }

  // Gives the fixture's four objects fresh ids and files the layer record under the name 0. The
  // counters are cleared last, because the destructors of the previous test's fixture have already
  // raised s_deletions by four.
  void SetUp() override {
    entityId = StoreIdList::add(&entity);
    layoutId = StoreIdList::add(&layout);
    database.m_layerTable = StoreIdList::add(&layerTable);
    layerTable.m_records[u"0"] = StoreIdList::add(&layerZero);
    StoreObject::s_deletions = 0;
    StoreObject::s_closes = 0;
  }
  // Runs after the test body's pointers have gone out of scope but before the fixture's members
  // are destroyed. That makes it the moment to check that each object was closed, and to erase the
  // map entries before they dangle.
  void TearDown() override {
    for (StoreObject* object : std::initializer_list<StoreObject*>{&entity, &layout, &layerTable, &layerZero}) {
      StoreIdList::objects().erase(object->m_id.asOldId());
      EXPECT_EQ(object->m_openState, 0) << "left open";
    }
  }

  StoreEntity entity;
  StoreLayout layout;
  StoreLayerTable layerTable;
  StoreLayerRecord layerZero;
  StoreDatabase database;
  KcDbObjectId entityId;
  KcDbObjectId layoutId;
};

TEST_F(OpenPointerTest, OpensByIdAndClosesAtTheEnd) {
  {
    KcDbObjectPointer<StoreLayout> pointer(layoutId, KcDb::kForWrite);
    EXPECT_EQ(pointer.openStatus(), Kcad::eOk);
    EXPECT_EQ(pointer.object(), &layout);
    EXPECT_EQ(layout.m_openState, 1);
    // Open for write: a second open is refused with the store's status.
    KcDbObjectPointer<StoreLayout> again(layoutId, KcDb::kForRead);
    EXPECT_EQ(again.openStatus(), Kcad::eWasOpenedForWrite);
    EXPECT_EQ(again.object(), nullptr);
  }
  // The refused second pointer is destroyed first and holds nothing; the first one then closes the
  // layout. No deletion is counted, because an object with an id belongs to the store.
  EXPECT_EQ(layout.m_openState, 0);
  EXPECT_EQ(StoreObject::s_deletions, 0);
}

TEST_F(OpenPointerTest, ObjectOfAnotherClassIsClosedAgain) {
  KcDbObjectPointer<StoreLayout> pointer(entityId, KcDb::kForRead);
  EXPECT_EQ(pointer.openStatus(), Kcad::eWrongObjectType);
  EXPECT_EQ(pointer.object(), nullptr);
  // The store opens the entity before its class is compared with StoreLayout, so the state had
  // become 2. The mismatch must undo that with exactly one close, or the entity would stay open
  // with no pointer to release it.
  EXPECT_EQ(entity.m_openState, 0);
  EXPECT_EQ(StoreObject::s_closes, 1);

  KcDbObjectPointer<StoreObject> base(entityId, KcDb::kForRead);  // an entity is an object
  EXPECT_EQ(base.openStatus(), Kcad::eOk);
}

TEST_F(OpenPointerTest, FailedOpensKeepTheirStatus) {
  KcDbObjectPointer<StoreEntity> unopened;
  EXPECT_EQ(unopened.openStatus(), Kcad::eNotOpenedYet);
  KcDbObjectPointer<StoreEntity> nullId(KcDbObjectId::kNull, KcDb::kForRead);
  EXPECT_EQ(nullId.openStatus(), Kcad::eNullObjectId);
  // 7 is neither read nor write. The entity exists, is not erased and is closed, so the store gets
  // as far as its mode check.
  KcDbObjectPointer<StoreEntity> badMode(entityId, static_cast<KcDb::OpenMode>(7));
  EXPECT_EQ(badMode.openStatus(), Kcad::eInvalidInput);
  entity.m_erased = true;
  KcDbObjectPointer<StoreEntity> erased(entityId, KcDb::kForRead);
  EXPECT_EQ(erased.openStatus(), Kcad::eWasErased);
  EXPECT_EQ(erased.object(), nullptr);
  {
    // The third argument admits erased objects. The inner scope closes the entity again before the
    // flag is put back.
    KcDbObjectPointer<StoreEntity> openErased(entityId, KcDb::kForRead, true);
    EXPECT_EQ(openErased.openStatus(), Kcad::eOk);
  }
  entity.m_erased = false;
}

TEST_F(OpenPointerTest, TablesAndRecords) {
  // A null database is not an error of its own: the pointer simply keeps the status it has before
  // any open.
  KcDbSymbolTablePointer<StoreLayerTable> noDatabase(nullptr, KcDb::kForRead);
  EXPECT_EQ(noDatabase.openStatus(), Kcad::eNotOpenedYet);
  {
    KcDbSymbolTablePointer<StoreLayerTable> table(&database, KcDb::kForRead);
    EXPECT_EQ(table.openStatus(), Kcad::eOk);
    EXPECT_EQ(table.object(), &layerTable);
  }

  // A null name is refused as invalid input, whereas a null database with a good name, a few lines
  // down, leaves the not-opened status.
  KcDbSymbolTableRecordPointer<StoreLayerRecord> noName(nullptr, &database, KcDb::kForRead);
  EXPECT_EQ(noName.openStatus(), Kcad::eInvalidInput);
  KcDbSymbolTableRecordPointer<StoreLayerRecord> missing(u"Walls", &database, KcDb::kForRead);
  EXPECT_EQ(missing.openStatus(), Kcad::eKeyNotFound);
  EXPECT_EQ(missing.object(), nullptr);
  KcDbSymbolTableRecordPointer<StoreLayerRecord> noDb(u"0", nullptr, KcDb::kForRead);
  EXPECT_EQ(noDb.openStatus(), Kcad::eNotOpenedYet);
  {
    KcDbSymbolTableRecordPointer<StoreLayerRecord> zero(u"0", &database, KcDb::kForWrite);
    EXPECT_EQ(zero.openStatus(), Kcad::eOk);
    EXPECT_EQ(zero.object(), &layerZero);
    EXPECT_EQ(layerTable.m_openState, 0);  // the table was closed at once
    EXPECT_EQ(layerZero.m_openState, 1);
  }
  {
    // The table is busy: its status comes through.
    KcDbObjectPointer<StoreLayerTable> busy(database.m_layerTable, KcDb::kForWrite);
    // Looking up a name needs the table open for read, which the write pointer above prevents. The
    // lookup ends there, before the record itself is touched.
    KcDbSymbolTableRecordPointer<StoreLayerRecord> zero(u"0", &database, KcDb::kForRead);
    EXPECT_EQ(zero.openStatus(), Kcad::eWasOpenedForWrite);
  }
  // Opening by id goes straight to the record without the table. The class is still checked, so
  // the entity's id just below gives eWrongObjectType.
  KcDbSymbolTableRecordPointer<StoreLayerRecord> byId(layerTable.m_records[u"0"], KcDb::kForRead);
  EXPECT_EQ(byId.openStatus(), Kcad::eOk);
  KcDbSymbolTableRecordPointer<StoreLayerRecord> wrongId(entityId, KcDb::kForRead);
  EXPECT_EQ(wrongId.openStatus(), Kcad::eWrongObjectType);
}

TEST_F(OpenPointerTest, NewObjectWithoutIdIsDeletedAtTheEnd) {
  {
    KcDbObjectPointer<StoreEntity> pointer;
    StoreEntity* fresh = new StoreEntity();
    // The pointer takes over the object and nulls the caller's variable, so ownership is held in
    // one place. The object has no id, since it was never added to the store.
    pointer.acquire(fresh);
    EXPECT_EQ(fresh, nullptr);
    EXPECT_EQ(pointer.openStatus(), Kcad::eOk);
  }
  // With a null id there is no store to give the object back to, so the end of the scope deletes
  // it instead of closing it: one deletion, no close.
  EXPECT_EQ(StoreObject::s_deletions, 1);
  EXPECT_EQ(StoreObject::s_closes, 0);
}

}  // namespace
