// The database core: adding objects with handles (fixed, refused, suppressed, temporary range),
// lookup by handle, the modified flags, selection sets, database reactors, summary information,
// undo recording of new databases, the viewport table and code page members and the colour's
// filing.
#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbDatabaseImp.h"
#include "drawing/database/KcDbDatabaseReactor.h"
#include "drawing/database/KcDbDwgFiler.h"
#include "drawing/database/KcDbHandleGuards.h"
#include "drawing/database/KcDbHandleTable.h"
#include "drawing/database/KcDbObject.h"
#include "drawing/database/KcDbViewportTable.h"
#include "drawing/database/KvDabebaseSystemVariable.h"
#include "drawing/database/KvIdList.h"
#include "drawing/database/KvUndo.h"
#include "drawing/database/KvUndoData.h"
#include "drawing/graphics/KcGiDrawable.h"
#include "drawing/runtime/KvArxSwitches.h"
#include "drawing/runtime/KvSwitchGuards.h"
#include "drawing/startup/ArxBuiltInClasses.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace dbtest {

// A minimal concrete database object. Its one value exists so that a test can change an object
// that is open for write.
class DbTestObject : public KcDbObject {
 public:
  KCRX_DECLARE_MEMBERS(DbTestObject);
  void setValue(int value) {
    // Has to come before the assignment: it checks that the object is open for write.
    // ModifiedFlagsAndCommandModified relies on this setter to make the following close count as a
    // change.
    assertWriteEnabled();
    m_nValue = value;
  }

 private:
  int m_nValue = 0;
};

// Factory handed to KCRX_DEFINE_MEMBERS below, so that the runtime class can create instances. The
// caller receives a new object.
KcRxObject* createDbTestObject() { return new DbTestObject; }

KCRX_DEFINE_MEMBERS(DbTestObject, KcDbObject, createDbTestObject)

}  // namespace dbtest

namespace {

using dbtest::DbTestObject;

// Gives a null handle when the object was added without one, which the suppressed-handle checks
// below rely on.
KcDbHandle handleOf(const KcDbObject* object) {
  KcDbHandle handle;
  object->getAcDbHandle(handle);
  return handle;
}

class DatabaseTest : public ::testing::Test {
 protected:
  // Runs once before the first test of the suite. The built-in classes are registered first
  // because DbTestObject derives from one of them, KcDbObject.
  static void SetUpTestSuite() {
    ArxBuiltInClasses::registerAll();
    DbTestObject::rxInit(u"DB_TEST_OBJECT", 0, nullptr);
  }

  //! Adds a new object and closes it; returns its id.
  KcDbObjectId addClosed(KcDbHandle* handle = nullptr) {
    auto* object = new DbTestObject;
    KcDbObjectId id;
    // The handle goes both ways: a caller can pass in the one it wants and reads back the one
    // really given. EXPECT is used because ASSERT can't be used in a function that returns a
    // value.
    EXPECT_EQ(m_db.GetImp()->addKcDbObject(id, object, handle, true), Kcad::eOk);
    EXPECT_EQ(object->close(), Kcad::eOk);
    return id;
  }

  // GoogleTest builds a new fixture for each test, so each one starts with an empty range of its
  // own handles, the first being 0x6001.
  KcDbDatabase m_db;
};

}  // namespace

TEST_F(DatabaseTest, AddedObjectsGetIdHandleAndDatabaseAndStayOpenForWrite) {
  auto* object = new DbTestObject;
  KcDbObjectId id;
  ASSERT_EQ(m_db.addKcDbObject(id, object), Kcad::eOk);
  EXPECT_TRUE(id.isValid());
  EXPECT_EQ(object->objectId(), id);
  EXPECT_TRUE(object->isWriteEnabled());
  EXPECT_EQ(object->database(), &m_db);
  EXPECT_EQ(handleOf(object), KcDbHandle(0x6001, 0));  // above the default drawing's handles
  EXPECT_EQ(m_db.GetImp()->GetLastAddEntityId(), id);

  // Refused while the object is still open, and the object keeps its id and handle: the lookup by
  // 0x6001 below still finds it.
  EXPECT_EQ(m_db.addKcDbObject(object), Kcad::eInvalidInput);  // already in a database
  EXPECT_EQ(m_db.addKcDbObject(nullptr), Kcad::eInvalidInput);
  ASSERT_EQ(object->close(), Kcad::eOk);

  KcDbObjectId found;
  EXPECT_EQ(m_db.getAcDbObjectId(found, false, KcDbHandle(0x6001, 0)), Kcad::eOk);
  EXPECT_EQ(found, id);
  // The variable still holds the id from the lookup above, so the null check shows that a failed
  // lookup clears it. Passing true instead of false doesn't make an unused handle known.
  EXPECT_EQ(m_db.getAcDbObjectId(found, true, KcDbHandle(0x6002, 0)), Kcad::eUnknownHandle);
  EXPECT_TRUE(found.isNull());

  KcDbObjectId notLast;
  auto* second = new DbTestObject;
  // The last argument, false, keeps this object from becoming the last added entity, so the first
  // id is still reported.
  ASSERT_EQ(m_db.addKcDbObject(notLast, second, false), Kcad::eOk);
  EXPECT_EQ(m_db.GetImp()->GetLastAddEntityId(), id);
  second->close();
}

TEST_F(DatabaseTest, GivenFixedAndSuppressedHandles) {
  KcDbHandle wanted(0x7000, 0);
  const KcDbObjectId first = addClosed(&wanted);
  EXPECT_EQ(m_db.GetImp()->GetKcDbHandleTable()->getObjectId(KcDbHandle(0x7000, 0)), first);

  KcDbHandle taken(0x7000, 0);  // already used: the table's next handle, written back
  // The next handle is 0x7001 and not 0x6001, because accepting 0x7000 moved the table's counter
  // up to it.
  addClosed(&taken);
  EXPECT_EQ(taken, KcDbHandle(0x7001, 0));

  {
    auto* object = new DbTestObject;
    // The guard must exist before the add and live until it is done, since the handle is picked
    // during the add. 0x1A5 is below the counter and is still accepted.
    CSetObjectFixHandle fixed(object, KcDbHandle(0x1A5, 0), m_db.GetImp());
    ASSERT_EQ(m_db.addKcDbObject(object), Kcad::eOk);
    EXPECT_EQ(handleOf(object), KcDbHandle(0x1A5, 0));
    object->close();
  }
  {
    auto* object = new DbTestObject;
    // A null fixed handle means no wish, so the table supplies the next one. That it is 0x7002
    // shows that 0x1A5 did not move the counter.
    CSetObjectFixHandle none(object, KcDbHandle(), m_db.GetImp());
    ASSERT_EQ(m_db.addKcDbObject(object), Kcad::eOk);
    EXPECT_EQ(handleOf(object), KcDbHandle(0x7002, 0));
    object->close();
  }
  {
    // Works for as long as the guard lives. The add succeeds and the object is usable, only
    // without a handle.
    CDisableHandleAlloc noHandles;
    auto* object = new DbTestObject;
    ASSERT_EQ(m_db.addKcDbObject(object), Kcad::eOk);
    EXPECT_TRUE(handleOf(object).isNull());
    object->close();
  }
  // This switch is global and has no guard here, so it must be turned on again by hand or later
  // tests would get no handles. The add is therefore checked with EXPECT: a failing ASSERT would
  // leave the test before the switch is restored.
  Kv::SetIsSupportEntHandle(false);
  auto* object = new DbTestObject;
  const std::size_t entered = m_db.GetImp()->GetKcDbHandleTable()->size();
  EXPECT_EQ(m_db.addKcDbObject(object), Kcad::eOk);
  Kv::SetIsSupportEntHandle(true);
  EXPECT_TRUE(handleOf(object).isNull());
  EXPECT_EQ(m_db.GetImp()->GetKcDbHandleTable()->size(), entered);
  object->close();
}

TEST_F(DatabaseTest, TemporaryObjectRangeLeavesTheNormalCounterAlone) {
  KcDbHandleTable* table = m_db.GetImp()->GetKcDbHandleTable();
  {
    // While the guard lives, handles come from a separate range. The first has low half 0xF00001
    // and high half 15, that is 0xF00F00001.
    KvSetAllocTempObjectMaxHandle temporary(&m_db);
    KcDbHandle first;
    addClosed(&first);
    EXPECT_EQ(first, KcDbHandle(0xF00001, 15));
    KcDbHandle second;
    addClosed(&second);
    EXPECT_EQ(second, KcDbHandle(0xF00002, 15));
  }
  // The counter holds the low half of the last handle given out, not of the next one.
  EXPECT_EQ(table->tempObjectCounter(), 0xF00002u);
  KcDbHandle normal;
  addClosed(&normal);
  // Still the first normal handle: the two temporary objects used up none of that range.
  EXPECT_EQ(normal, KcDbHandle(0x6001, 0));
  {
    KvSetAllocTempObjectMaxHandle again(&m_db);  // continues the range
    KcDbHandle next;
    addClosed(&next);
    EXPECT_EQ(next, KcDbHandle(0xF00003, 15));
  }
  {
    // With a null database the guard changes nothing, so the normal range goes on from 0x6001 to
    // 0x6002.
    KvSetAllocTempObjectMaxHandle nothing(nullptr);
    KcDbHandle next;
    addClosed(&next);
    EXPECT_EQ(next, KcDbHandle(0x6002, 0));
  }
}

TEST_F(DatabaseTest, ModifiedFlagsAndCommandModified) {
  EXPECT_FALSE(m_db.isModifyed());
  EXPECT_FALSE(Kv::IsCommandModifyed(&m_db));
  EXPECT_FALSE(Kv::IsCommandModifyed(nullptr));
  // The command flag can be set alone and leaves the database flag as it was, but
  // setModifyed(false) below clears both.
  m_db.GetImp()->SetCommandModifyed(true);
  EXPECT_TRUE(Kv::IsCommandModifyed(&m_db));
  EXPECT_FALSE(m_db.isModifyed());
  m_db.setModifyed(false);
  EXPECT_FALSE(Kv::IsCommandModifyed(&m_db));

  // Closing an object changed while open for write marks the database modified.
  const KcDbObjectId id = addClosed();
  // Clears whatever the add and its close left behind, so that only the change made by setValue
  // can satisfy the checks at the end.
  m_db.setModifyed(false);
  KcDbObject* object = nullptr;
  ASSERT_EQ(KvIdList::openObject(id, object, KcDb::kForWrite, false), Kcad::eOk);
  static_cast<DbTestObject*>(object)->setValue(5);
  ASSERT_EQ(object->close(), Kcad::eOk);
  EXPECT_TRUE(m_db.isModifyed());
  EXPECT_TRUE(Kv::IsCommandModifyed(&m_db));
}

TEST_F(DatabaseTest, SelectionKeepsOrderKeptIdsAndRestores) {
  KcDbDatabaseImp* imp = m_db.GetImp();
  const KcDbObjectId a = addClosed();
  const KcDbObjectId b = addClosed();
  const KcDbObjectId c = addClosed();
  // Select in an order that differs from id order.
  const KcDbObjectId order[] = {b < c ? c : b, a, b < c ? b : c};
  // The array puts the larger of b and c first and the smaller last, so it can never be in
  // ascending order, wherever a falls. With a < b < c it is c, a, b.
  for (const KcDbObjectId& id : order) {
    // The count is raised before each selection, giving every id a different number to be ordered
    // by. Only a is added as a kept id.
    Kv::AddSelectCount();
    imp->AddCurSelectEntId(id, id == a);
  }
  imp->AddCurSelectEntId(a, false);  // already selected: keeps its number

  Kv::SetEnableOrderSelect(true);
  KcArray<KcDbObjectId> ordered;
  imp->CurSelectEntId(ordered);
  // Turned off straight after the call, before an ASSERT could end the test and leave the global
  // switch on.
  Kv::SetEnableOrderSelect(false);
  ASSERT_EQ(ordered.length(), 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(ordered[i], order[i]) << i;
  }
  KcArray<KcDbObjectId> byId;
  imp->CurSelectEntId(byId);
  ASSERT_EQ(byId.length(), 3);
  EXPECT_TRUE(byId[0] < byId[1] && byId[1] < byId[2]);

  // order[0] is never a, so the kept id is still among the two that remain.
  imp->RemoveCurSelectEntId(order[0]);
  EXPECT_EQ(imp->CurSelectEntId().size(), 2u);
  // Shows also that selecting a again with false above did not take away its kept mark.
  imp->ClearCurSelectEntId(true);  // only the kept id comes back
  ASSERT_EQ(imp->CurSelectEntId().size(), 1u);
  EXPECT_EQ(*imp->CurSelectEntId().begin(), a);
  imp->ClearCurSelectEntId(true);  // the kept set was used up
  EXPECT_TRUE(imp->CurSelectEntId().empty());
}

namespace {

// Records what it is told and can fire the same notification from inside itself. It does not own
// the database it points to.
struct RecordingReactor : KcDbDatabaseReactor {
  std::vector<KcDbObjectId> modified;
  int undone = 0;
  bool fireAgain = false;
  KcDbDatabaseImp* imp = nullptr;
  // Starts true, so that false afterwards can only come from a refused inner call.
  bool innerAnswer = true;
  void objectModified(const KcDbDatabase*, KcDbObjectId id) override {
    modified.push_back(id);
    if (fireAgain) {
      // fireAgain stays set during this call, so without the block on re-entry this method would
      // call itself without end.
      innerAnswer = imp->FireobjectModified(id);
    }
  }
  void undoObject(const KcDbDatabase*, KcDbObjectId, bool, bool) override { ++undone; }
};

}  // namespace

TEST_F(DatabaseTest, ReactorsHearModificationsOnceAndNotReentered) {
  RecordingReactor reactor;
  reactor.imp = m_db.GetImp();
  m_db.addReactor(&reactor);
  // Adding the same reactor twice counts once: the close below is heard one time, not two.
  m_db.addReactor(&reactor);
  const KcDbObjectId id = addClosed();
  ASSERT_EQ(reactor.modified.size(), 1u);  // the close after the add
  EXPECT_EQ(reactor.modified[0], id);

  reactor.fireAgain = true;
  // The outer call notifies and answers true, the inner one answers false. The list therefore
  // grows from 1 to 2, not to 3.
  EXPECT_TRUE(m_db.GetImp()->FireobjectModified(id));
  EXPECT_FALSE(reactor.innerAnswer);
  EXPECT_EQ(reactor.modified.size(), 2u);
  reactor.fireAgain = false;

  EXPECT_FALSE(m_db.GetImp()->FireUndoObject(id, true, false));  // undo notifications off
  // A global switch, off by default here, and so set back as soon as the call is done. Only this
  // one of the two calls reaches the reactor.
  Kv::EnableNodifyUndoObject(true);
  EXPECT_TRUE(m_db.GetImp()->FireUndoObject(id, true, false));
  Kv::EnableNodifyUndoObject(false);
  EXPECT_EQ(reactor.undone, 1);

  // One removal is enough after two adds. It is also needed, because the reactor is local to the
  // test while m_db lives on after it.
  m_db.removeReactor(&reactor);
  addClosed();
  EXPECT_EQ(reactor.modified.size(), 2u);
}

TEST_F(DatabaseTest, CurrentMaximumOnlyRises) {
  KcDbDatabaseImp* imp = m_db.GetImp();
  std::uint32_t low = 0xFFFF, high = 0;
  imp->SetCurrentMaxHandle(low, high);
  std::uint32_t lowBelow = 0x10, highBelow = 0;
  // 0x10 is below the maximum 0xFFFF, so the call is ignored without an error.
  imp->SetCurrentMaxHandle(lowBelow, highBelow);
  std::uint32_t gotLow = 0, gotHigh = 0;
  imp->GetCurrentMaxHandle(gotLow, gotHigh);
  EXPECT_EQ(gotLow, 0xFFFFu);
  EXPECT_EQ(gotHigh, 0u);
  std::uint32_t lowUp = 0, highUp = 1;
  // Both halves count as one number: low 0 with high 1 is 0x100000000. That is above 0xFFFF,
  // although its low half is smaller.
  imp->SetCurrentMaxHandle(lowUp, highUp);
  imp->GetCurrentMaxHandle(gotLow, gotHigh);
  EXPECT_EQ(gotLow, 0u);
  EXPECT_EQ(gotHigh, 1u);
}

TEST_F(DatabaseTest, SummaryInformation) {
  KcDbDatabaseImp* imp = m_db.GetImp();
  // The result 0 means that the comment begins with this text; what follows it is not checked.
  EXPECT_EQ(CString(imp->getComments()).Find(u"File was created by tarvo"), 0);
  imp->addCustomSummaryInfo(u"Drawn", u"A");
  // A repeated name is not merged: both entries stay, in the order they were added, and are told
  // apart by index.
  imp->addCustomSummaryInfo(u"Drawn", u"B");
  EXPECT_EQ(imp->numCustomInfo(), 2);
  XCHAR* name = nullptr;
  XCHAR* value = nullptr;
  EXPECT_FALSE(imp->getCustomSummaryInfo(-1, &name, &value));
  // With two entries the valid indexes are 0 and 1, so -1 and 2 are the nearest ones outside.
  EXPECT_FALSE(imp->getCustomSummaryInfo(2, &name, &value));
  ASSERT_TRUE(imp->getCustomSummaryInfo(1, &name, &value));
  EXPECT_EQ(CString(name), CString(u"Drawn"));
  EXPECT_EQ(CString(value), CString(u"B"));
  // The two strings are copies that belong to the caller and are released with free, not delete.
  std::free(name);
  std::free(value);

  // The public side reads and writes the same fields.
  m_db.setTitle(u"Plan");
  m_db.setKeywords(u"floor");
  EXPECT_EQ(CString(m_db.getTitle()), CString(u"Plan"));
  EXPECT_EQ(CString(imp->getKeywords()), CString(u"floor"));
  EXPECT_EQ(m_db.getComments(), imp->getComments());
  // The list starts with an old entry to show that the call replaces the contents: the size is
  // then 2, not 3.
  std::vector<std::pair<CString, CString>> pairs{{u"stale", u"x"}};
  ASSERT_TRUE(m_db.getCustomSummaryInfo(pairs));
  ASSERT_EQ(pairs.size(), 2u);
  EXPECT_EQ(pairs[0].second, CString(u"A"));
  // Setting replaces the stored entries as well, so the count drops from 2 to 1.
  ASSERT_TRUE(m_db.setCustomSummaryInfo({{u"Checked", u"C"}}));
  EXPECT_EQ(imp->numCustomInfo(), 1);
  // Starting from a non-null pointer and size -1 proves that both are written when there is no
  // image. The made-up pointer is only compared, never followed.
  void* preview = reinterpret_cast<void*>(1);
  int size = -1;
  imp->SetPrvViewImageDataFromBitmap(nullptr);
  imp->GetPrvViewImageData(preview, size);
  EXPECT_EQ(preview, nullptr);
  EXPECT_EQ(size, 0);
}

TEST_F(DatabaseTest, NewDatabasesRecordUndoOnlyUnderTheGuard) {
  EXPECT_FALSE(m_db.GetImp()->IsEnableUndo());
  std::unique_ptr<KcDbDatabase> recording;
  {
    // Recording is decided when the database is constructed, so the guard must be alive at that
    // moment. The database goes on recording after the guard has ended, while one built later does
    // not.
    CSetEnableRecordUndo enable(true);
    recording = std::make_unique<KcDbDatabase>();
  }
  KcDbDatabase after;
  EXPECT_FALSE(after.GetImp()->IsEnableUndo());
  ASSERT_TRUE(recording->GetImp()->IsEnableUndo());
  KvUndo* undo = recording->undoController();
  EXPECT_TRUE(undo->UndoDataIsEmpty());  // the default contents leave nothing to undo

  auto* object = new DbTestObject;
  KcDbObjectId id;
  ASSERT_EQ(recording->addKcDbObject(id, object), Kcad::eOk);
  object->close();
  // Since the list was empty before, the one item must come from this add; closing the object adds
  // no second one.
  ASSERT_EQ(undo->undoData()->items().size(), 1u);
  EXPECT_EQ(undo->undoData()->items().back()->kind, 3);  // an add
  EXPECT_EQ(undo->undoData()->items().back()->objectId, id);
}

TEST_F(DatabaseTest, ViewportTableCodePageAndColourFiling) {
  KcDbDatabase db;
  KcDbSymbolTable* table = nullptr;
  ASSERT_EQ(db.getViewportTable(table, KcDb::kForRead), Kcad::eOk);
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->objectId(), db.GetImp()->viewportTableId());
  // Closed before the same table is opened for write below, as an open reader would stand in the
  // way.
  table->close();
  KcDbViewportTable* typed = nullptr;
  // The table is chosen by the type of the pointer passed in, so no name or id is needed.
  ASSERT_EQ(db.getSymbolTable(typed, KcDb::kForWrite), Kcad::eOk);
  ASSERT_NE(typed, nullptr);
  typed->close();

  // The code page follows DWGCODEPAGE.
  EXPECT_EQ(db.getCodePage(), 936);
  ASSERT_TRUE(db.GetImp()->SysVar()->SetSysVar(u"DWGCODEPAGE", u"ansi_1252"));
  EXPECT_EQ(db.getCodePage(), 1252);

  // A colour files as one 32-bit item: blue the lowest byte, the method the highest.
  KcCmColor colour;
  colour.setRGB(0x12, 0x34, 0x56);
  KcDbDwgFiler filer(KcDb::kFileFiler, KcDb::kKvEntityVersionCurrent);
  ASSERT_EQ(colour.dwgOut(&filer), Kcad::eOk);
  // Writing leaves the position behind the item, so the filer goes back to the start before
  // reading. Reading moves it again, hence the second seek before dwgIn.
  filer.seek(0, 0);
  std::int32_t word = 0;
  filer.readInt32(&word);
  // The method 0x03, then red 0x12, green 0x34 and blue 0x56, from the highest byte down.
  EXPECT_EQ(static_cast<std::uint32_t>(word), 0x03123456u);
  filer.seek(0, 0);
  KcCmColor back;
  ASSERT_EQ(back.dwgIn(&filer), Kcad::eOk);
  EXPECT_EQ(back, colour);
  EXPECT_TRUE(back.isByColor());
}
