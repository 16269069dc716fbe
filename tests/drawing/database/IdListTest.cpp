// The id list without a database: adding, the open refusals, read and write closes, destruction of
// erased objects, upgrades, handles, direct access, iteration and the list's end.
#include "tests/drawing/document/ObjectLayerTestKit.h"

#include "drawing/database/KcDbHandleTable.h"
#include "drawing/database/KcDbUndoFiler.h"
#include "drawing/database/KvIdListDeleteDataManager.h"
#include "drawing/database/KvIdListDirectReadObject.h"
#include "drawing/database/KvIdListDirectWriteObject.h"
#include "drawing/database/KvIdListIterator.h"
#include "drawing/database/KvOptionGuards.h"

#include <memory>

namespace obtest {
namespace {

using IdListTest = ObjectLayerTest;

TEST_F(IdListTest, AddLinksAtTheHeadAndLeavesTheObjectOpenForWrite) {
  Thing* older = new Thing(1);
  Thing* newer = new Thing(2);
  const KcDbObjectId olderId = add(older);
  const KcDbObjectId newerId = add(newer);

  EXPECT_EQ(m_pList->head(), stubOf(newerId));
  EXPECT_EQ(stubOf(newerId)->m_pNext, stubOf(olderId));
  EXPECT_EQ(stubOf(olderId)->m_ppPrevLink, &stubOf(newerId)->m_pNext);
  EXPECT_EQ(KvIdList::toObjectId(stubOf(newerId)), newerId);
  EXPECT_TRUE(newerId.isValid());
  EXPECT_EQ(newer->objectId(), newerId);
  EXPECT_EQ(stubOf(newerId)->m_pOwnerList, m_pList);
  EXPECT_EQ(stubOf(newerId)->m_nOpenState, KvIdStub::kOpenForWrite);
  EXPECT_TRUE(KvIdList::hasStubFlags(newerId, KvIdStub::kNew));
  EXPECT_FALSE(newer->isNewObject());
  // An object added is opened for write with its notification.
  EXPECT_EQ(events(), (std::vector<std::string>{"thing:openedForModify", "thing:openedForModify"}));

  EXPECT_EQ(newer->close(), Kcad::eOk);
  EXPECT_EQ(stubOf(newerId)->m_nOpenState, KvIdStub::kClosed);
  EXPECT_FALSE(KvIdList::hasStubFlags(newerId, KvIdStub::kNew | KvIdStub::kAdyEdited));
  // The second write close of an object that is not new marks it edited.
  KcDbObject* opened = nullptr;
  ASSERT_EQ(KvIdList::openObject(newerId, opened, KcDb::kForWrite, false), Kcad::eOk);
  EXPECT_EQ(opened, newer);
  EXPECT_EQ(opened->close(), Kcad::eOk);
  EXPECT_TRUE(newer->GetImp()->IsAdyEdited());
  newer->GetImp()->SetAdyEdited(false);
  EXPECT_FALSE(KvIdList::hasStubFlags(newerId, KvIdStub::kAdyEdited));

  KcDbObjectId id;
  EXPECT_EQ(KvIdList::addObject(m_pList, nullptr, nullptr, nullptr, id), Kcad::eInvalidInput);
  EXPECT_FALSE(KvIdList::hasStubFlags(KcDbObjectId::kNull, ~0u));
  older->close();
}

TEST_F(IdListTest, OpenRefusals) {
  Thing* thing = new Thing();
  const KcDbObjectId id = addClosed(thing);
  KcDbObject* opened = nullptr;

  // The null id is refused before anything else; a bad mode after the other tests, changing nothing.
  EXPECT_EQ(KvIdList::openObject(KcDbObjectId::kNull, opened, static_cast<KcDb::OpenMode>(2), false),
            Kcad::eNullObjectId);
  EXPECT_EQ(KvIdList::openObject(id, opened, static_cast<KcDb::OpenMode>(2), false), Kcad::eInvalidInput);
  EXPECT_EQ(stubOf(id)->m_nOpenState, KvIdStub::kClosed);

  // Open for write: every further open is refused, read or write, unless protection is off.
  ASSERT_EQ(KvIdList::openObject(id, opened, KcDb::kForWrite, false), Kcad::eOk);
  EXPECT_EQ(KvIdList::openObject(id, opened, KcDb::kForRead, false), Kcad::eWasOpenedForWrite);
  EXPECT_EQ(KvIdList::openObject(id, opened, KcDb::kForWrite, true), Kcad::eWasOpenedForWrite);
  EXPECT_EQ(KvIdList::openObject(id, opened, static_cast<KcDb::OpenMode>(2), false), Kcad::eWasOpenedForWrite);
  {
    CDisableOpenProtect unprotected;
    EXPECT_EQ(KvIdList::openObject(id, opened, KcDb::kForRead, false), Kcad::eOk);
    EXPECT_EQ(stubOf(id)->m_nOpenState, KvIdStub::kOpenForRead);
  }
  EXPECT_EQ(thing->close(), Kcad::eOk);

  // Erased: refused unless erased objects are asked for or protection is off.
  ASSERT_EQ(KvIdList::openObject(id, opened, KcDb::kForWrite, false), Kcad::eOk);
  EXPECT_EQ(thing->erase(true), Kcad::eOk);
  EXPECT_EQ(thing->close(), Kcad::eOk);
  EXPECT_EQ(KvIdList::openObject(id, opened, KcDb::kForRead, false), Kcad::eWasErased);
  EXPECT_EQ(KvIdList::openObject(id, opened, KcDb::kForRead, true), Kcad::eOk);
  EXPECT_EQ(thing->close(), Kcad::eOk);
  {
    CDisableOpenProtect unprotected;
    EXPECT_EQ(KvIdList::openObject(id, opened, KcDb::kForRead, false), Kcad::eOk);
  }
  EXPECT_EQ(thing->close(), Kcad::eOk);
}

TEST_F(IdListTest, ReadOpensAreNotCountedAndClosingTwiceChangesNothing) {
  Thing* thing = new Thing();
  const KcDbObjectId id = addClosed(thing);
  KcDbObject* first = nullptr;
  KcDbObject* second = nullptr;
  ASSERT_EQ(KvIdList::openObject(id, first, KcDb::kForRead, false), Kcad::eOk);
  ASSERT_EQ(KvIdList::openObject(id, second, KcDb::kForRead, false), Kcad::eOk);
  EXPECT_EQ(first, second);
  EXPECT_EQ(first->close(), Kcad::eOk);
  EXPECT_EQ(stubOf(id)->m_nOpenState, KvIdStub::kClosed);
  const std::uint32_t flags = stubOf(id)->m_nFlags;
  EXPECT_EQ(second->close(), Kcad::eOk);
  EXPECT_EQ(KvIdList::closeObject(first), Kcad::eOk);
  EXPECT_EQ(stubOf(id)->m_nFlags, flags);
  EXPECT_EQ(first, thing);
}

TEST_F(IdListTest, ErasedObjectWithDestroyBitIsDeletedAtItsWriteClose) {
  Thing* kept = new Thing();
  const KcDbObjectId keptId = add(kept);
  Thing* doomed = new Thing();
  doomed->m_name = "doomed";
  const KcDbObjectId doomedId = add(doomed);
  LogReactor reactor("reactor");
  doomed->addReactor(&reactor);

  // A new object erased before its first close: without the destroy bit it stays, erased.
  EXPECT_EQ(kept->erase(true), Kcad::eOk);
  EXPECT_EQ(kept->close(), Kcad::eOk);
  EXPECT_TRUE(keptId.isValid());
  EXPECT_TRUE(KvIdList::hasStubFlags(keptId, KvIdStub::kErased));

  EXPECT_EQ(doomed->erase(true), Kcad::eOk);
  stubOf(doomedId)->m_nFlags |= KvIdStub::kDestroyWhenErased;
  events().clear();
  KcDbObject* pointer = doomed;
  EXPECT_EQ(KvIdList::closeObject(pointer), Kcad::eOk);
  EXPECT_EQ(pointer, nullptr);
  EXPECT_EQ(Thing::s_deleted, 1);
  EXPECT_EQ(events(), (std::vector<std::string>{"doomed:goodbye", "reactor:goodbye"}));

  // The stub left its list and went to the free-stub pool, erased, keeping its state and handle.
  KvIdStub* stub = stubOf(doomedId);
  EXPECT_FALSE(doomedId.isValid());
  EXPECT_EQ(stub->m_pObject, nullptr);
  EXPECT_TRUE(stub->has(KvIdStub::kErased));
  EXPECT_EQ(stub->m_nOpenState, KvIdStub::kOpenForWrite);
  EXPECT_EQ(m_pList->head(), stubOf(keptId));
  EXPECT_EQ(KvIdListDeleteDataManager::instance().top(), stub);
  KcDbObject* opened = nullptr;
  EXPECT_EQ(KvIdList::openObject(doomedId, opened, KcDb::kForRead, true), Kcad::eNullObjectId);
  EXPECT_EQ(KvIdList::closeObject(opened = kept), Kcad::eOk);  // kept is closed: nothing to do

  // The stub freed last is the one the next add takes, zero-filled again.
  Thing* successor = new Thing();
  EXPECT_EQ(add(successor), doomedId);
  EXPECT_TRUE(doomedId.isValid());
  EXPECT_EQ(stub->m_nFlags, KvIdStub::kNew);
  successor->close();
}

TEST_F(IdListTest, UpgradeOpen) {
  Thing* thing = new Thing();
  const KcDbObjectId id = addClosed(thing);
  KcDbObject* opened = nullptr;
  ASSERT_EQ(KvIdList::openObject(id, opened, KcDb::kForRead, false), Kcad::eOk);
  events().clear();
  EXPECT_EQ(thing->upgradeOpen(), Kcad::eOk);
  EXPECT_TRUE(thing->isWriteEnabled());
  EXPECT_NE(stubOf(id)->m_pUndoFiler, nullptr);
  EXPECT_NE(stubOf(id)->m_pPartialUndoFiler, nullptr);
  EXPECT_EQ(events(), (std::vector<std::string>{"thing:unappended"}));

  EXPECT_EQ(thing->upgradeOpen(), Kcad::eWasOpenedForWrite);
  EXPECT_EQ(thing->erase(true), Kcad::eOk);
  EXPECT_EQ(thing->close(), Kcad::eOk);
  EXPECT_EQ(stubOf(id)->m_pUndoFiler, nullptr);  // every close deletes the filers
  EXPECT_EQ(stubOf(id)->m_pPartialUndoFiler, nullptr);
  ASSERT_EQ(KvIdList::openObject(id, opened, KcDb::kForRead, true), Kcad::eOk);
  EXPECT_EQ(thing->upgradeOpen(), Kcad::eWasErased);
  {
    CDisableOpenProtect unprotected;
    EXPECT_EQ(thing->upgradeOpen(), Kcad::eOk);
  }
  thing->close();

  Thing loose;
  EXPECT_EQ(loose.upgradeOpen(), Kcad::eInvalidInput);
  KcDbObject* loosePointer = &loose;
  EXPECT_EQ(KvIdList::closeObject(loosePointer), static_cast<Kcad::ErrorStatus>(13));
}

TEST_F(IdListTest, FilersOnDemand) {
  Thing* thing = new Thing();
  const KcDbObjectId id = add(thing);
  EXPECT_EQ(KvIdList::undoFilerOf(KcDbObjectId::kNull), nullptr);
  KcDbUndoFiler* whole = KvIdList::undoFilerOf(id);
  ASSERT_NE(whole, nullptr);
  EXPECT_EQ(KvIdList::undoFilerOf(id), whole);
  KcDbUndoFiler* partial = KvIdList::partialUndoFilerOf(id);
  ASSERT_NE(partial, nullptr);
  EXPECT_NE(partial, whole);
  EXPECT_EQ(static_cast<KcDbDwgFiler*>(whole)->filerType(), KcDb::kUndoFiler);
  thing->dwgOut(whole);  // a filled filer is freed with the close (no undo records)
  EXPECT_EQ(thing->close(), Kcad::eOk);
  EXPECT_EQ(stubOf(id)->m_pUndoFiler, nullptr);
}

TEST_F(IdListTest, HandlesComeFromTheHandleTable) {
  KcDbHandleTable table;
  const KcDbHandle fixed(0x2000, 0);
  KcDbHandle wanted = fixed;
  Thing* first = new Thing();
  const KcDbObjectId firstId = add(first, &table, &wanted);
  EXPECT_EQ(wanted, fixed);
  EXPECT_EQ(table.getObjectId(fixed), firstId);
  KcDbHandle handle;
  first->getAcDbHandle(handle);
  EXPECT_EQ(handle, fixed);

  // A handle already in the table: the table's next one is taken and written back.
  Thing* second = new Thing();
  KcDbHandle taken = fixed;
  const KcDbObjectId secondId = add(second, &table, &taken);
  EXPECT_NE(taken, fixed);
  EXPECT_FALSE(taken.isNull());
  EXPECT_EQ(table.getObjectId(taken), secondId);
  second->getAcDbHandle(handle);
  EXPECT_EQ(handle, taken);

  // No handle given: allocated all the same. No table: no handle.
  Thing* third = new Thing();
  add(third, &table, nullptr);
  third->getAcDbHandle(handle);
  EXPECT_FALSE(handle.isNull());
  Thing* fourth = new Thing();
  KcDbHandle untouched(0x3000, 0);
  add(fourth, nullptr, &untouched);
  fourth->getAcDbHandle(handle);
  EXPECT_TRUE(handle.isNull());
  EXPECT_EQ(untouched, KcDbHandle(0x3000, 0));
  for (Thing* thing : {first, second, third, fourth}) {
    thing->close();
  }
}

TEST_F(IdListTest, DirectAccess) {
  Thing* thing = new Thing(5);
  const KcDbObjectId id = add(thing);  // open for write
  std::int32_t saved = -1;
  EXPECT_EQ(KvIdList::directOpenObject(KcDbObjectId::kNull, saved), nullptr);
  EXPECT_EQ(saved, -1);
  {
    KvIdListDirectReadObject read(id);
    EXPECT_EQ(read.GetObjectW(), thing);
    EXPECT_EQ(stubOf(id)->m_nOpenState, KvIdStub::kOpenForRead);
    read.Close();
    EXPECT_EQ(read.GetObjectW(), nullptr);
    EXPECT_EQ(stubOf(id)->m_nOpenState, KvIdStub::kOpenForWrite);
    stubOf(id)->m_nOpenState = KvIdStub::kClosed;  // the destructor must not restore a second time
  }
  EXPECT_EQ(stubOf(id)->m_nOpenState, KvIdStub::kClosed);
  EXPECT_EQ(KvIdList::directOpenObject(id, saved), thing);
  EXPECT_EQ(saved, KvIdStub::kClosed);
  stubOf(id)->m_nOpenState = saved;
  KvIdListDirectReadObject nothing(KcDbObjectId::kNull);
  EXPECT_EQ(nothing.GetObjectW(), nullptr);

  // Direct writing: the checks of the object layer return at once while the flag is set.
  EXPECT_THROW(thing->setValue(6), std::logic_error);
  {
    KvIdListDirectWriteObject write(id);
    EXPECT_EQ(write.GetObjectW(), thing);
    EXPECT_TRUE(thing->isNoAssert());
    thing->setValue(6);
    EXPECT_EQ(stubOf(id)->m_nOpenState, KvIdStub::kClosed);
    EXPECT_FALSE(KvIdList::hasStubFlags(id, KvIdStub::kModified));
  }
  EXPECT_FALSE(thing->isNoAssert());
  EXPECT_EQ(thing->m_value, 6);

  // An id whose stub left its list: nothing held, no flag set.
  Thing* doomed = new Thing();
  const KcDbObjectId doomedId = add(doomed);
  doomed->erase(true);
  stubOf(doomedId)->m_nFlags |= KvIdStub::kDestroyWhenErased;
  doomed->close();
  KvIdListDirectWriteObject gone(doomedId);
  EXPECT_EQ(gone.GetObjectW(), nullptr);
  EXPECT_FALSE(KvIdList::hasStubFlags(doomedId, KvIdStub::kDirectAccess));
}

std::vector<KcDbObjectId> walk(KvIdListIterator& it, bool forward, bool skipDeleted) {
  std::vector<KcDbObjectId> ids;
  for (it.start(forward, skipDeleted); !it.done(); it.step(forward, skipDeleted)) {
    KcDbObjectId id;
    EXPECT_TRUE(it.objectId(id));
    ids.push_back(id);
  }
  KcDbObjectId none;
  EXPECT_FALSE(it.objectId(none));
  return ids;
}

TEST_F(IdListTest, IteratorWalksBothWaysAndSkipsErased) {
  std::unique_ptr<KvIdListIterator> it(KvIdList::newIterator(m_pList));
  ASSERT_NE(it, nullptr);
  EXPECT_EQ(KvIdList::newIterator(nullptr), nullptr);
  EXPECT_TRUE(walk(*it, true, true).empty());

  Thing* things[4];
  KcDbObjectId ids[4];
  for (int i = 0; i < 4; ++i) {
    things[i] = new Thing(i);
    ids[i] = addClosed(things[i]);
  }
  // Newest first going forward, oldest first going backward.
  EXPECT_EQ(walk(*it, true, false), (std::vector<KcDbObjectId>{ids[3], ids[2], ids[1], ids[0]}));
  EXPECT_EQ(walk(*it, false, false), (std::vector<KcDbObjectId>{ids[0], ids[1], ids[2], ids[3]}));

  // Erased at both ends and in the middle.
  for (int i : {0, 2, 3}) {
    KcDbObject* opened = nullptr;
    ASSERT_EQ(KvIdList::openObject(ids[i], opened, KcDb::kForWrite, false), Kcad::eOk);
    opened->erase(true);
    opened->close();
  }
  EXPECT_EQ(walk(*it, true, true), (std::vector<KcDbObjectId>{ids[1]}));
  EXPECT_EQ(walk(*it, false, true), (std::vector<KcDbObjectId>{ids[1]}));
  EXPECT_EQ(walk(*it, true, false).size(), 4u);

  // Stepping on from the end starts again at the first (forward) or last (backward) stub.
  it->start(true, false);
  it->step(false, false);
  EXPECT_TRUE(it->done());
  it->step(false, false);
  KcDbObjectId id;
  ASSERT_TRUE(it->objectId(id));
  EXPECT_EQ(id, ids[0]);

  // All erased: the walk ends at once in both directions.
  KcDbObject* opened = nullptr;
  ASSERT_EQ(KvIdList::openObject(ids[1], opened, KcDb::kForWrite, false), Kcad::eOk);
  opened->erase(true);
  opened->close();
  it->start(true, true);
  EXPECT_TRUE(it->done());
  it->start(false, true);
  EXPECT_TRUE(it->done());
}

TEST_F(IdListTest, DestroyingTheListSaysGoodbyeAndDeletesEveryObject) {
  Thing* open = new Thing();
  open->m_name = "open";
  add(open);  // still open for write, with an undo filer
  KvIdList::undoFilerOf(open->objectId());
  Thing* closed = new Thing();
  closed->m_name = "closed";
  addClosed(closed);
  events().clear();
  delete m_pList;
  m_pList = nullptr;
  EXPECT_EQ(Thing::s_deleted, 2);
  EXPECT_EQ(events(), (std::vector<std::string>{"closed:goodbye", "open:goodbye"}));
}

}  // namespace
}  // namespace obtest
