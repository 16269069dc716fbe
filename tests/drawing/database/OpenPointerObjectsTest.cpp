// The scoped open pointers over real objects of a real database: typed opens, the class mismatch
// (46, the object closed again), the statuses of refused opens, and the release at scope end (close,
// or delete for an object that never reached a database).
#include "tests/drawing/document/ObjectLayerTestKit.h"

#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbObjectPointer.h"

namespace obtest {
namespace {

// Adds one Thing and one object of another class to a fresh database and closes both, so each test
// starts with two closed stubs. TearDown then verifies for each test that the pointers gave back
// what they opened.
class OpenPointerObjectsTest : public ObjectLayerTest {
 protected:
  void SetUp() override {
    ObjectLayerTest::SetUp();
    m_pDatabase = new KcDbDatabase(false);
    m_pThing = new Thing(4);
    EXPECT_EQ(m_pDatabase->addKcDbObject(m_thingId, m_pThing), Kcad::eOk);
    m_pThing->close();
    Other* other = new Other();
    EXPECT_EQ(m_pDatabase->addKcDbObject(m_otherId, other), Kcad::eOk);
    other->close();
  }
  void TearDown() override {
    // The pointers are locals of the test bodies and are destroyed before TearDown runs, so an
    // open state found here means that one failed to release its object. The stubs are read before
    // the database is deleted.
    EXPECT_EQ(stubOf(m_thingId)->m_nOpenState, KvIdStub::kClosed) << "left open";
    EXPECT_EQ(stubOf(m_otherId)->m_nOpenState, KvIdStub::kClosed) << "left open";
    delete m_pDatabase;
    ObjectLayerTest::TearDown();
  }

  KcDbDatabase* m_pDatabase = nullptr;
  Thing* m_pThing = nullptr;
  KcDbObjectId m_thingId;
  KcDbObjectId m_otherId;
};

TEST_F(OpenPointerObjectsTest, OpensTypedAndClosesAtScopeEnd) {
  {
    KcDbObjectPointer<Thing> pointer(m_thingId, KcDb::kForWrite);
    ASSERT_EQ(pointer.openStatus(), Kcad::eOk);
    EXPECT_EQ(pointer.object(), m_pThing);
    pointer->setValue(5);
    // The writer is still in scope, so this open is refused and the pointer stays empty; when it
    // is destroyed it has nothing to close, and the writer keeps its object.
    KcDbObjectPointer<Thing> again(m_thingId, KcDb::kForRead);
    EXPECT_EQ(again.openStatus(), Kcad::eWasOpenedForWrite);
    EXPECT_EQ(again.object(), nullptr);
  }
  EXPECT_EQ(m_pThing->m_value, 5);
  KcDbObjectPointer<KcDbObject> base(m_otherId, KcDb::kForRead);  // every object is a KcDbObject
  EXPECT_EQ(base.openStatus(), Kcad::eOk);
}

TEST_F(OpenPointerObjectsTest, ObjectOfAnotherClassIsClosedAgain) {
  KcDbObjectPointer<Thing> pointer(m_otherId, KcDb::kForWrite);
  EXPECT_EQ(pointer.openStatus(), Kcad::eWrongObjectType);
  EXPECT_EQ(pointer.object(), nullptr);
  // Already closed while the pointer is still in scope, so the mismatch is dealt with during the
  // open and not left to the destructor.
  EXPECT_EQ(stubOf(m_otherId)->m_nOpenState, KvIdStub::kClosed);
}

TEST_F(OpenPointerObjectsTest, RefusedOpensKeepTheirStatus) {
  KcDbObjectPointer<Thing> unopened;
  EXPECT_EQ(unopened.openStatus(), Kcad::eNotOpenedYet);
  KcDbObjectPointer<Thing> nullId(KcDbObjectId::kNull, KcDb::kForRead);
  EXPECT_EQ(nullId.openStatus(), Kcad::eNullObjectId);
  KcDbObjectPointer<Thing> badMode(m_thingId, static_cast<KcDb::OpenMode>(2));
  EXPECT_EQ(badMode.openStatus(), Kcad::eInvalidInput);
  {
    // The scope ends the write open before the next attempt. Otherwise that attempt would report
    // eWasOpenedForWrite instead of eWasErased.
    KcDbObjectPointer<Thing> writer(m_thingId, KcDb::kForWrite);
    writer->erase(true);
  }
  KcDbObjectPointer<Thing> erased(m_thingId, KcDb::kForRead);
  EXPECT_EQ(erased.openStatus(), Kcad::eWasErased);
  // The third argument admits erased objects; without it the same id was refused just above.
  KcDbObjectPointer<Thing> erasedAllowed(m_thingId, KcDb::kForWrite, true);
  ASSERT_EQ(erasedAllowed.openStatus(), Kcad::eOk);
  erasedAllowed->erase(false);
}

TEST_F(OpenPointerObjectsTest, NewObjectNeverAddedIsDeletedAtScopeEnd) {
  {
    KcDbObjectPointer<Thing> pointer;
    Thing* fresh = new Thing(9);
    pointer.acquire(fresh);
    // acquire takes the caller's pointer by reference and nulls it, which leaves the open pointer
    // as the one holder responsible for the object.
    EXPECT_EQ(fresh, nullptr);
    EXPECT_EQ(pointer.openStatus(), Kcad::eOk);
    EXPECT_EQ(pointer->value(), 9);
  }
  EXPECT_EQ(Thing::s_deleted, 1);

  // An object taken over after it reached the database is closed, not deleted.
  KcDbObject* opened = nullptr;
  ASSERT_EQ(KvIdList::openObject(m_thingId, opened, KcDb::kForRead, false), Kcad::eOk);
  {
    KcDbObjectPointer<Thing> pointer;
    Thing* held = static_cast<Thing*>(opened);
    pointer.acquire(held);
  }
  // Still 1, so the second object was not deleted; the state check in TearDown shows that it was
  // closed.
  EXPECT_EQ(Thing::s_deleted, 1);
}

}  // namespace
}  // namespace obtest
