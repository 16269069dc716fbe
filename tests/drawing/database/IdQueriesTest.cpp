// The queries of an id (handle, database, erased) over every state an object can be in, a handle
// of a destroyed object whose record was handed to a newer object, and a symbol table deleted while
// one of its iterators lives.
#include "drawing/database/KcDbDatabaseImp.h"
#include "drawing/database/KcDbLayerTableIterator.h"
#include "drawing/database/KvIdListDeleteDataManager.h"
#include "drawing/database/KvIdStub.h"
#include "drawing/entities/KcDbLine.h"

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

  //! A line added to the database and closed; its id.
  KcDbObjectId addEntity() {
    auto* line = new KcDbLine(KcGePoint3d(0, 0, 0), KcGePoint3d(1, 1, 0));
    KcDbObjectId id;
    EXPECT_EQ(m_db.addKcDbObject(id, line), Kcad::eOk);
    line->close();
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

// The queries open the id for read as an entity: they answer for entities (erased ones too) and
// give the null handle, null and true for everything that does not open so.
TEST_F(IdQueriesTest, QueriesAnswerOnlyForEntitiesThatOpenForRead) {
  const KcDbObjectId live = addEntity();
  const KcDbObjectId erased = addEntity();
  const KcDbObjectId openForWrite = addEntity();
  const KcDbObjectId openForRead = addEntity();
  const KcDbObjectId plain = addObject();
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
  const KcDbObjectId destroyed = addEntity();
  destroy(destroyed);

  struct Case {
    const char* what;
    KcDbObjectId id;
    bool answers;  // handle and database of the entity
    bool isErased;
  } const cases[] = {
      {"null", KcDbObjectId::kNull, false, true},
      {"layer table", m_db.layerTableId(), false, true},
      {"plain object", plain, false, true},
      {"live entity", live, true, false},
      {"erased entity", erased, true, true},
      {"entity open for write", openForWrite, false, true},
      {"entity open for read", openForRead, true, false},
      {"destroyed entity", destroyed, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    KcDbHandle expected;
    if (c.answers) {
      expected = KcDbHandle(KvIdStub::of(c.id)->m_nHandleLow, KvIdStub::of(c.id)->m_nHandleHigh);
      ASSERT_FALSE(expected.isNull());
    }
    EXPECT_EQ(c.id.handle(), expected);
    EXPECT_EQ(c.id.database(), c.answers ? &m_db : nullptr);
    EXPECT_EQ(c.id.originalDatabase(), c.id.database());
    EXPECT_EQ(c.id.isErased(), c.isErased);
  }
  // The refused open leaves the writer alone; the read open's close leaves the entity closed.
  EXPECT_EQ(KvIdStub::of(openForWrite)->m_nOpenState, KvIdStub::kOpenForWrite);
  EXPECT_EQ(KvIdStub::of(openForRead)->m_nOpenState, KvIdStub::kClosed);
  EXPECT_EQ(KvIdStub::of(live)->m_nOpenState, KvIdStub::kClosed);
  writer->close();
  reader->close();
}

TEST_F(IdQueriesTest, HandleOfADestroyedObjectNeverNamesTheObjectThatReusesItsRecord) {
  const KcDbObjectId old = addEntity();
  const KcDbHandle oldHandle = old.handle();
  destroy(old);
  // Until the record is reused the handle still leads to the old id.
  KcDbObjectId found;
  EXPECT_EQ(m_db.getAcDbObjectId(found, false, oldHandle), Kcad::eOk);
  EXPECT_EQ(found, old);
  EXPECT_FALSE(found.isValid());

  // The record freed last is handed out first: the next object gets the same id value.
  const KcDbObjectId newer = addEntity();
  ASSERT_EQ(newer, old);
  ASSERT_NE(newer.handle(), oldHandle);
  EXPECT_EQ(m_db.getAcDbObjectId(found, false, oldHandle), Kcad::eUnknownHandle);
  EXPECT_TRUE(found.isNull());
  EXPECT_EQ(m_db.getAcDbObjectId(found, false, newer.handle()), Kcad::eOk);
  EXPECT_EQ(found, newer);

  // The old handle is free again: an object added with it gets it, and the lookup finds that one.
  auto* third = new KcDbLine;
  KcDbHandle wanted = oldHandle;
  KcDbObjectId thirdId;
  ASSERT_EQ(m_db.GetImp()->addKcDbObject(thirdId, third, &wanted, true), Kcad::eOk);
  third->close();
  EXPECT_EQ(thirdId.handle(), oldHandle);
  EXPECT_EQ(m_db.getAcDbObjectId(found, false, oldHandle), Kcad::eOk);
  EXPECT_EQ(found, thirdId);
  // A handle held by a live object is still refused: the next one is handed out instead.
  auto* fourth = new KcDbLine;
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
