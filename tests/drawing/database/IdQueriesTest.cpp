// The queries of an id (handle, database, erased) over every state an object can be in, a handle
// of a destroyed object whose record was handed to a newer object, and a symbol table deleted while
// one of its iterators lives.
#include "drawing/database/KcDbDatabaseImp.h"
#include "drawing/database/KcDbLayerTableIterator.h"
#include "drawing/document/KvIdListDeleteDataManager.h"
#include "drawing/document/KvIdStub.h"

#include "tests/drawing/database/SymbolTableTestKit.h"

namespace {

class IdQueriesTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { sttest::registerSymbolTableClasses(); }

  //! A plain object added to the database and closed; its id.
  KcDbObjectId addObject() {
    auto* object = new KcDbObject;
    KcDbObjectId id;
    EXPECT_EQ(m_db.addKcDbObject(id, object), Kcad::eOk);
    object->close();
    return id;
  }

  //! Erases the object behind `id` so that its write close destroys it.
  static void destroy(const KcDbObjectId& id) {
    KvIdStub::of(id)->m_nFlags |= KvIdStub::kDestroyWhenErased;
    KcDbObject* object = nullptr;
    ASSERT_EQ(KvIdList::openObject(id, object, KcDb::kForWrite, false), Kcad::eOk);
    ASSERT_EQ(object->erase(), Kcad::eOk);
    object->close();
  }

  KcDbDatabase m_db;
};

}  // namespace

TEST_F(IdQueriesTest, QueriesAnswerForEveryObjectWithoutOpeningIt) {
  const KcDbObjectId live = addObject();
  const KcDbObjectId erased = addObject();
  const KcDbObjectId openForWrite = addObject();
  const KcDbObjectId openForRead = addObject();
  {
    KcDbObject* object = nullptr;
    ASSERT_EQ(KvIdList::openObject(erased, object, KcDb::kForWrite, false), Kcad::eOk);
    object->erase();
    object->close();
  }
  KcDbObject* writer = nullptr;
  ASSERT_EQ(KvIdList::openObject(openForWrite, writer, KcDb::kForWrite, false), Kcad::eOk);
  KcDbObject* reader = nullptr;
  ASSERT_EQ(KvIdList::openObject(openForRead, reader, KcDb::kForRead, false), Kcad::eOk);
  const KcDbObjectId destroyed = addObject();
  const KcDbHandle destroyedHandle = destroyed.handle();
  destroy(destroyed);

  struct Case {
    const char* what;
    KcDbObjectId id;
    bool hasHandle;
    bool inDatabase;
    bool isErased;
  } const cases[] = {
      {"null", KcDbObjectId::kNull, false, false, true},
      {"layer table", m_db.layerTableId(), true, true, false},
      {"plain object", live, true, true, false},
      {"erased", erased, true, true, true},
      {"open for write", openForWrite, true, true, false},
      {"open for read", openForRead, true, true, false},
      {"destroyed", destroyed, false, false, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(!c.id.handle().isNull(), c.hasHandle) << c.what;
    EXPECT_EQ(c.id.database(), c.inDatabase ? &m_db : nullptr) << c.what;
    EXPECT_EQ(c.id.originalDatabase(), c.id.database()) << c.what;
    EXPECT_EQ(c.id.isErased(), c.isErased) << c.what;
  }
  EXPECT_EQ(m_db.layerTableId().handle(), KcDbHandle(0x1003, 0));
  // The queries leave open states alone.
  EXPECT_EQ(KvIdStub::of(openForWrite)->m_nOpenState, KvIdStub::kOpenForWrite);
  EXPECT_EQ(KvIdStub::of(openForRead)->m_nOpenState, KvIdStub::kOpenForRead);
  writer->close();
  reader->close();
  EXPECT_FALSE(destroyedHandle.isNull());
}

TEST_F(IdQueriesTest, HandleOfADestroyedObjectNeverNamesTheObjectThatReusesItsRecord) {
  const KcDbObjectId old = addObject();
  const KcDbHandle oldHandle = old.handle();
  destroy(old);
  // Until the record is reused the handle still leads to the old id.
  KcDbObjectId found;
  EXPECT_EQ(m_db.getAcDbObjectId(found, false, oldHandle), Kcad::eOk);
  EXPECT_EQ(found, old);
  EXPECT_FALSE(found.isValid());

  // The record freed last is handed out first: the next object gets the same id value.
  const KcDbObjectId newer = addObject();
  ASSERT_EQ(newer, old);
  ASSERT_NE(newer.handle(), oldHandle);
  EXPECT_EQ(m_db.getAcDbObjectId(found, false, oldHandle), Kcad::eUnknownHandle);
  EXPECT_TRUE(found.isNull());
  EXPECT_EQ(m_db.getAcDbObjectId(found, false, newer.handle()), Kcad::eOk);
  EXPECT_EQ(found, newer);

  // The old handle is free again: an object added with it gets it, and the lookup finds that one.
  auto* third = new KcDbObject;
  KcDbHandle wanted = oldHandle;
  KcDbObjectId thirdId;
  ASSERT_EQ(m_db.GetImp()->addKcDbObject(thirdId, third, &wanted, true), Kcad::eOk);
  third->close();
  EXPECT_EQ(thirdId.handle(), oldHandle);
  EXPECT_EQ(m_db.getAcDbObjectId(found, false, oldHandle), Kcad::eOk);
  EXPECT_EQ(found, thirdId);
  // A handle held by a live object is still refused: the next one is handed out instead.
  auto* fourth = new KcDbObject;
  KcDbHandle taken = oldHandle;
  KcDbObjectId fourthId;
  ASSERT_EQ(m_db.GetImp()->addKcDbObject(fourthId, fourth, &taken, true), Kcad::eOk);
  fourth->close();
  EXPECT_NE(fourthId.handle(), oldHandle);
  EXPECT_EQ(m_db.getAcDbObjectId(found, false, oldHandle), Kcad::eOk);
  EXPECT_EQ(found, thirdId);
}

TEST_F(IdQueriesTest, DeletingATableDetachesItsLiveIterator) {
  auto* table = new KcDbLayerTable;
  KcDbLayerTableIterator* it = nullptr;
  ASSERT_EQ(table->newIterator(it), Kcad::eOk);
  delete table;
  // The iterator is done and safe to use and to delete.
  EXPECT_TRUE(it->done());
  it->start();
  it->step();
  EXPECT_TRUE(it->done());
  KcDbObjectId id;
  EXPECT_EQ(it->getRecordId(id), Kcad::eIteratorDone);
  EXPECT_EQ(it->seek(m_db.layerTableId()), Kcad::eInvalidInput);
  delete it;

  // A table that outlives its iterator takes a new one afterwards.
  KcDbLayerTable* layers = nullptr;
  ASSERT_EQ(m_db.getSymbolTable(layers), Kcad::eOk);
  ASSERT_EQ(layers->newIterator(it), Kcad::eOk);
  delete it;
  ASSERT_EQ(layers->newIterator(it), Kcad::eOk);
  EXPECT_FALSE(it->done());
  delete it;
  layers->close();
}
