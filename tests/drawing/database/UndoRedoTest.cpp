// Undo and redo steps over real objects (commands undone and redone step by step, empty and joined
// commands, marks, adds and destroyed objects, the redo status event and the undo notifications),
// and the file store: spilling past its limit, reloading, damaged files and its spill-file image.
#include "tests/drawing/document/ObjectLayerTestKit.h"

#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbDatabaseImp.h"
#include "drawing/database/KcDbDatabaseReactor.h"
#include "drawing/database/KvRedo.h"
#include "drawing/database/KvUndo.h"
#include "drawing/database/KvUndoData.h"
#include "drawing/runtime/KvResultList.h"
#include "drawing/runtime/KvStringBuffers.h"

#include "afx/core/afxfile.h"
#include "kernel/core/KvDocBase.h"
#include "kernel/core/KvViewBase.h"
#include "kernel/testkit/KvTestKernel.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace obtest {
namespace {

using Item = KvUndo::stuUdUnit;

// Drives undo and redo through a database that records, then tests the file store by itself. In
// the first part a command item goes in ahead of the change it covers, the object's write close
// hands the before-image to the undo controller, and UndoCmd and RedoCmd move the object's value
// back and forth while a reactor logs the notifications. The second part pushes numbered items
// straight into the store, so that the number of an item tells which spill file it belongs to.
// Those tests use up the items in memory first, because only then does the store reload a file.
class UndoLog : public KcDbDatabaseReactor {
 public:
  void headerSysVarChanged(const KcDbDatabase*, const XCHAR* name, bool) override {
    if (CString(name) == CString(u"REDOSTATUS")) {
      ++redoStatus;
    }
  }
  // The two flags tell the cases apart in the tests below: an edit undone gives false, true; an
  // add undone gives true, false; and an add redone gives false, false.
  void undoObject(const KcDbDatabase*, KcDbObjectId id, bool first, bool second) override {
    undone.push_back({id, first, second});
  }
  struct Call {
    KcDbObjectId id;
    bool first;
    bool second;
    bool operator==(const Call& o) const { return id == o.id && first == o.first && second == o.second; }
  };
  int redoStatus = 0;
  std::vector<Call> undone;
};

class UndoRedoTest : public ObjectLayerTest {
 protected:
  void SetUp() override {
    ObjectLayerTest::SetUp();
    ArxData::current()->switches().m_bNodifyUndoObject = true;
    m_pDatabase = new KcDbDatabase(false);
    m_pDatabase->addReactor(&m_log);
    undo().SetRecordUndo(true);
  }
  // The log is a member of the fixture, so it is taken off the database before the database is
  // deleted.
  void TearDown() override {
    m_pDatabase->removeReactor(&m_log);
    delete m_pDatabase;
    ObjectLayerTest::TearDown();
  }
  KvUndo& undo() const { return *m_pDatabase->undoController(); }
  //! A closed object of `value`, with nothing recorded.
  KcDbObjectId newThing(std::int32_t value) {
    Thing* thing = new Thing(value);
    KcDbObjectId id;
    EXPECT_EQ(m_pDatabase->addKcDbObject(id, thing), Kcad::eOk);
    thing->close();
    // Recording is on, so closing the new object has stored an add item. Dropping it makes the
    // first command of a test the oldest item in the store.
    undo().Clear();
    return id;
  }
  //! One command that sets the value (no change: an empty command).
  void command(const CString& text, const KcDbObjectId& id, std::int32_t value, std::uint32_t flags = 0) {
    // The command item has to go in before the change: an undo step takes back the items recorded
    // after it and returns its text.
    undo().InCmdFlag(text, flags);
    change(id, value);
  }
  //! Sets the value without a command item.
  void change(const KcDbObjectId& id, std::int32_t value) {
    KcDbObject* object = nullptr;
    ASSERT_EQ(KvIdList::openObject(id, object, KcDb::kForWrite, true), Kcad::eOk);
    // Calling setValue would file a before-image even for an equal value. Skipping it lets the
    // close record nothing, which is how the tests get an empty command.
    if (static_cast<Thing*>(object)->m_value != value) {
      static_cast<Thing*>(object)->setValue(value);
    }
    KvIdList::closeObject(object);
  }
  std::int32_t valueOf(const KcDbObjectId& id) {
    KcDbObject* object = nullptr;
    EXPECT_EQ(KvIdList::openObject(id, object, KcDb::kForRead, true), Kcad::eOk);
    // A function that returns a value can't use a fatal assertion, so a failed open is reported by
    // EXPECT_EQ and answered with -1, a value that no test here stores.
    if (!object) {
      return -1;
    }
    const std::int32_t value = static_cast<Thing*>(object)->m_value;
    KvIdList::closeObject(object);
    return value;
  }
  bool isErased(const KcDbObjectId& id) { return KvIdList::hasStubFlags(id, KvIdStub::kErased); }

  KcDbDatabase* m_pDatabase = nullptr;
  UndoLog m_log;
};

TEST_F(UndoRedoTest, ThreeCommandsAreUndoneAndRedoneStepByStep) {
  const KcDbObjectId id = newThing(1);
  command(u"A", id, 2);
  command(u"B", id, 3);
  command(u"C", id, 4);
  EXPECT_TRUE(undo().RedoDataIsEmpty());

  // Each row pairs the command taken back with the value left afterwards: undoing C turns 4 into
  // 3. The fourth step finds nothing, returns an empty text and keeps 1.
  const struct {
    const char16_t* text;
    std::int32_t value;
  } undoSteps[] = {{u"C", 3}, {u"B", 2}, {u"A", 1}, {u"", 1}};
  for (const auto& step : undoSteps) {
    EXPECT_EQ(undo().UndoCmd(false), CString(step.text));
    EXPECT_EQ(valueOf(id), step.value);
    // A step has to leave recording switched on, or the changes made after it could not be undone.
    EXPECT_EQ(undo().IsRecordUndo(), true);
  }
  EXPECT_TRUE(undo().UndoDataIsEmpty());
  // Three edits were taken back, so three calls were logged; the fourth, empty step announces
  // nothing.
  EXPECT_EQ(m_log.undone, (std::vector<UndoLog::Call>(3, {id, false, true})));
  EXPECT_EQ(m_log.redoStatus, 1);  // redo data appeared once
  EXPECT_FALSE(undo().RedoDataIsEmpty());

  const struct {
    const char16_t* text;
    std::int32_t value;
  } redoSteps[] = {{u"A", 2}, {u"B", 3}, {u"C", 4}, {u"", 4}};
  for (const auto& step : redoSteps) {
    EXPECT_EQ(undo().RedoCmd(), CString(step.text));
    EXPECT_EQ(valueOf(id), step.value);
  }
  EXPECT_TRUE(undo().RedoDataIsEmpty());
  // The second event marks the redo data running out; the steps between the first and the last
  // fire none.
  EXPECT_EQ(m_log.redoStatus, 2);
  EXPECT_EQ(m_log.undone.size(), 6u);
  // The redo steps' closes were recorded as ordinary undo items.
  EXPECT_FALSE(undo().UndoDataIsEmpty());
}

TEST_F(UndoRedoTest, StepsPrintTheirCommandOnTheActiveDocumentsCommandLine) {
  KvViewBase view;
  KvTestDoc doc(&view);
  Kv::SetActiveDoc(&doc);
  const KcDbObjectId id = newThing(1);
  command(u"A", id, 2);
  command(u"B", id, 3);
  EXPECT_EQ(undo().UndoCmd(false), CString(u"B"));
  EXPECT_EQ(undo().UndoCmd(false), CString(u"A"));
  EXPECT_EQ(undo().UndoCmd(false), CString());  // nothing left: nothing printed
  EXPECT_EQ(undo().RedoCmd(), CString(u"A"));
  EXPECT_EQ(undo().RedoCmd(), CString(u"B"));
  EXPECT_EQ(undo().RedoCmd(), CString());
  // An undo step prints the bare command name and a redo step puts a prefix before it. The six
  // steps give only four lines, because the two that find nothing print nothing.
  EXPECT_EQ(doc.GetCmdFace()->GetCmdDisplay(), CString(u"\n B\n A\n 重做 A\n 重做 B"));
  // The document is a local object, so the global pointer to it must be cleared before the test
  // returns.
  Kv::SetActiveDoc(nullptr);
}

TEST_F(UndoRedoTest, NewChangeEmptiesRedoAndFiresTheStatusOnce) {
  const KcDbObjectId id = newThing(1);
  command(u"A", id, 2);
  undo().UndoCmd(false);
  ASSERT_FALSE(undo().RedoDataIsEmpty());
  // The undo step above has fired the event itself, so the counter restarts here to count only
  // what the new change causes.
  m_log.redoStatus = 0;
  undo().InCmdFlag(u"B", 0);  // command items keep redo
  EXPECT_FALSE(undo().RedoDataIsEmpty());
  command(u"B", id, 5);
  EXPECT_TRUE(undo().RedoDataIsEmpty());
  EXPECT_EQ(m_log.redoStatus, 1);
  // The redo data is already empty by now, so another recorded change has nothing to drop and
  // fires no event.
  command(u"C", id, 6);
  EXPECT_EQ(m_log.redoStatus, 1);
  // Dropping the newest item clears redo as well.
  undo().UndoCmd(false);
  ASSERT_FALSE(undo().RedoDataIsEmpty());
  undo().PopData();
  EXPECT_TRUE(undo().RedoDataIsEmpty());
}

TEST_F(UndoRedoTest, EmptyCommandsAndJoinedZoomStepsGoWithTheirNeighbours) {
  const KcDbObjectId id = newThing(1);
  command(u"A", id, 2);
  command(u"NOTHING", id, 2);  // no change
  // One step passes over the empty command and takes back A as well, so the value drops from 2 to
  // 1 and the text returned is A's.
  EXPECT_EQ(undo().UndoCmd(false), CString(u"A"));
  EXPECT_EQ(valueOf(id), 1);

  command(u"LINE", id, 2);
  // The three zoom commands share their text and carry flag value 1, and a single step undoes them
  // all, from 5 back to 2. LINE remains a step of its own.
  for (std::int32_t value : {3, 4, 5}) {
    command(u"IntelliRealTimeZoom", id, value, 1);
  }
  EXPECT_EQ(undo().UndoCmd(false), CString(u"IntelliRealTimeZoom"));
  EXPECT_EQ(valueOf(id), 2);
  EXPECT_EQ(undo().UndoCmd(false), CString(u"LINE"));
  EXPECT_EQ(valueOf(id), 1);
}

TEST_F(UndoRedoTest, MarksBoundUndoBackAndHoldRedo) {
  const KcDbObjectId id = newThing(1);
  command(u"A", id, 2);
  undo().UndoMark();
  command(u"B", id, 3);
  command(u"C", id, 4);
  ASSERT_EQ(undo().markCount(), 1);
  // Takes back C (4 to 3) and B (3 to 2) in one call and uses up the mark, so the count returns to
  // 0 and redo becomes available.
  undo().UndoBack();  // back over B and C to the mark
  EXPECT_EQ(valueOf(id), 2);
  EXPECT_EQ(undo().markCount(), 0);
  ASSERT_FALSE(undo().RedoDataIsEmpty());

  undo().UndoMark();
  EXPECT_TRUE(undo().RedoDataIsEmpty());  // refused while a mark is counted
  EXPECT_EQ(undo().RedoCmd(), CString());
  EXPECT_EQ(valueOf(id), 2);
  // A normal step passes the mark, counting it down, and stops at A.
  EXPECT_EQ(undo().UndoCmd(false), CString(u"A"));
  EXPECT_EQ(undo().markCount(), 0);
  EXPECT_EQ(valueOf(id), 1);
  // Redo now replays the newest undone step (the one of A) first.
  undo().RedoCmd();
  EXPECT_EQ(valueOf(id), 2);
  // With no mark counted, UndoBack must not fall back to undoing everything: the value stays at 2.
  undo().UndoBack();  // without a mark: nothing
  EXPECT_EQ(valueOf(id), 2);
}

TEST_F(UndoRedoTest, RedoOfAStepWithoutTextReportsTheCommandItStopsAt) {
  const KcDbObjectId id = newThing(1);
  command(u"A", id, 2);
  undo().UndoMark();
  change(id, 3);  // the mark's step: an empty text
  command(u"B", id, 4);
  EXPECT_EQ(undo().UndoCmd(false), CString(u"B"));
  undo().UndoBack();
  EXPECT_EQ(undo().UndoCmd(false), CString(u"A"));
  ASSERT_EQ(valueOf(id), 1);
  // B is reported twice. The first redo gives A (1 to 2). The second replays the change after the
  // mark (2 to 3), which has no text of its own, so it returns the name of the command it stops
  // at. The third replays B itself (3 to 4).
  const struct {
    const char16_t* text;
    std::int32_t value;
  } steps[] = {{u"A", 2}, {u"B", 3}, {u"B", 4}};
  for (const auto& step : steps) {
    EXPECT_EQ(undo().RedoCmd(), CString(step.text));
    EXPECT_EQ(valueOf(id), step.value);
  }
}

TEST_F(UndoRedoTest, AddsAreErasedAndDestroyedObjectsComeBack) {
  undo().InCmdFlag(u"ADD", 0);
  Thing* added = new Thing(5);
  KcDbObjectId id;
  ASSERT_EQ(m_pDatabase->addKcDbObject(id, added), Kcad::eOk);
  added->close();
  // Undoing an add erases the object but keeps it and its id, so redo only has to take the erased
  // state away again.
  EXPECT_EQ(undo().UndoCmd(false), CString(u"ADD"));
  EXPECT_TRUE(isErased(id));
  EXPECT_EQ(m_log.undone.back(), (UndoLog::Call{id, true, false}));
  EXPECT_EQ(undo().RedoCmd(), CString(u"ADD"));
  EXPECT_FALSE(isErased(id));
  EXPECT_EQ(m_log.undone.back(), (UndoLog::Call{id, false, false}));

  // Erased and destroyed; undo makes it again under its old id, with its old contents.
  const KcDbObjectId kept = newThing(7);
  undo().InCmdFlag(u"ERASE", 0);
  KcDbObject* object = nullptr;
  ASSERT_EQ(KvIdList::openObject(kept, object, KcDb::kForWrite, false), Kcad::eOk);
  // This first change files the before-image that holds 7. The destroyed object is later rebuilt
  // from it, which is why 7 and not 8 is expected after the undo.
  static_cast<Thing*>(object)->setValue(8);
  object->erase(true);
  // The flag makes the close below delete the erased object instead of keeping it. The stub stays
  // behind, so undo can hang a new object on it and the old id works again.
  stubOf(kept)->m_nFlags |= KvIdStub::kDestroyWhenErased;
  const int deleted = Thing::s_deleted;
  KvIdList::closeObject(object);
  ASSERT_EQ(Thing::s_deleted, deleted + 1);
  const std::size_t notified = m_log.undone.size();
  EXPECT_EQ(undo().UndoCmd(false), CString(u"ERASE"));
  ASSERT_NE(stubOf(kept)->m_pObject, nullptr);
  EXPECT_EQ(valueOf(kept), 7);
  EXPECT_FALSE(isErased(kept));
  EXPECT_TRUE(KvIdList::hasStubFlags(kept, KvIdStub::kDestroyWhenErased));
  EXPECT_EQ(m_log.undone.size(), notified);  // a re-creation is not announced
  // Redo does not take the re-creation back.
  undo().RedoCmd();
  EXPECT_FALSE(isErased(kept));
  EXPECT_EQ(valueOf(kept), 7);
}

TEST_F(UndoRedoTest, UndoWalksBackThroughSpilledItems) {
  const KcDbObjectId id = newThing(0);
  // Each command stores two items, the command and its edit, so 600 commands make 1200 items and
  // pass the store's limit of 1000. The walk back then has to cross from memory into the spill
  // files.
  for (std::int32_t value = 1; value <= 600; ++value) {
    command(u"SET", id, value);
  }
  auto* store = dynamic_cast<KvUndoDataTempFile*>(undo().undoData());
  ASSERT_NE(store, nullptr);
  const std::vector<CString> files = store->spillFileNames();
  ASSERT_FALSE(files.empty());
  for (std::int32_t value = 599; value >= 0; --value) {
    ASSERT_EQ(undo().UndoCmd(false), CString(u"SET"));
    ASSERT_EQ(valueOf(id), value);
  }
  EXPECT_TRUE(undo().UndoDataIsEmpty());
  for (const CString& file : files) {
    // Unlike the C access function, waccess answers true when the file exists. Each file must be
    // gone once its items have been reloaded.
    EXPECT_FALSE(afx::waccess(file, 0));
  }
  for (std::int32_t value = 1; value <= 600; ++value) {
    ASSERT_EQ(undo().RedoCmd(), CString(u"SET"));
  }
  EXPECT_EQ(valueOf(id), 600);
}

// --- The file store on its own.

KcDbObjectId fakeId(std::int64_t n) { return KcDbObjectId().setFromOldId(n); }

//! An edit item of `n` with a chain holding n, or a command item "C<n>" for every 50th.
Item* numberedItem(std::int64_t n) {
  if (n % 50 == 0) {
    Item* item = Item::create(Item::kCommand);
    item->commandText.Format(u"C%d", static_cast<int>(n));
    // The flags carry the number of a command item, which has no object id, so that numberOf can
    // read it back.
    item->commandFlags = static_cast<std::uint32_t>(n);
    return item;
  }
  Item* item = Item::create(Item::kEdit);
  item->objectId = fakeId(n);
  item->data = Kv::kcutBuildList(1071, static_cast<std::int32_t>(n), 0);
  return item;
}

std::int64_t numberOf(const Item* item) {
  return item->kind == Item::kCommand ? item->commandFlags : item->objectId.asOldId();
}

//! A chain with one node of each value kind the file holds, and two it does not.
resbuf* everyKind() {
  resbuf* head = nullptr;
  resbuf** link = &head;
  const auto add = [&link](std::int16_t type) {
    // The library builds the node as a zero 1071 value and the type is overwritten afterwards, so
    // a single call serves all kinds and kcutRelRb can release the whole chain.
    resbuf* node = Kv::kcutBuildList(1071, 0, 0);
    node->restype = type;
    *link = node;
    // The link points at the slot that takes the next node, first the head and then the rbnext of
    // the last node, so the chain keeps the order of the calls.
    link = &node->rbnext;
    return node;
  };
  add(1040)->resval.rreal = 2.5;
  resbuf* point = add(1010);
  point->resval.rpoint[0] = 1;
  point->resval.rpoint[1] = -2;
  point->resval.rpoint[2] = 3;
  add(1070)->resval.rint = -5;
  add(1071)->resval.rlong = -70000;
  Kv::kcutNewString(u"text", add(1000)->resval.rstring);
  Kv::kcutNewString(u"", add(1)->resval.rstring);
  resbuf* name = add(-1);
  name->resval.rlname[0] = 11;
  name->resval.rlname[1] = -12;
  // The value needs more than 32 bits, so a store that cut it to 32 would be noticed; the negative
  // one below checks the sign too.
  add(-8001)->resval.rint64 = 0x123456789ll;
  add(-8500)->resval.rint64 = -0x123456789ll;
  resbuf* chunk = add(310);
  chunk->resval.rbinary.clen = 3;
  chunk->resval.rbinary.buf = static_cast<char*>(std::malloc(3));
  std::memcpy(chunk->resval.rbinary.buf, "abc", 3);
  add(-9000);
  add(-3);
  return head;
}

TEST(UndoFileStoreTest, SpillsPastItsLimitAndReloadsNewestFirst) {
  std::vector<CString> files;
  {
    KvUndoDataTempFile store;
    ASSERT_EQ(store.itemLimit(), 1000);
    KvIdList ownerList;
    for (std::int64_t n = 1; n < 1000; ++n) {
      Item* item = numberedItem(n);
      if (n == 1) {
        // The old chain is released before its pointer is replaced, since nothing else would free
        // it.
        Kv::kcutRelRb(item->data);
        item->data = everyKind();
      } else if (n == 2) {
        item->kind = Item::kAllErase;
        item->objectClass = Thing::desc();
        item->ownerList = &ownerList;
      }
      store.push(item);
    }
    EXPECT_TRUE(store.isSpillEmpty());
    // The 1000th item reaches the limit. Five files of 151 items take the oldest 755, which leaves
    // 245 in memory, numbers 756 to 1000.
    store.push(numberedItem(1000));
    ASSERT_EQ(store.items().size(), 245u);
    files = store.spillFileNames();
    ASSERT_EQ(files.size(), 5u);
    for (const CString& file : files) {
      EXPECT_TRUE(afx::waccess(file, 0));
    }
    EXPECT_EQ(numberOf(store.items().front()), 756);

    // Memory used up: the newest file comes back in front, in its order, and is deleted.
    while (store.popBack()) {
    }
    // popBack stops at the end of memory without reloading; newestItem does the reload. Four older
    // files hold items 1 to 604, so the fifth brings back 605 to 755.
    const Item* newest = store.newestItem();
    ASSERT_NE(newest, nullptr);
    ASSERT_EQ(store.items().size(), 151u);
    EXPECT_EQ(numberOf(store.items().front()), 605);
    EXPECT_EQ(numberOf(newest), 755);
    EXPECT_FALSE(afx::waccess(files[4], 0));
    EXPECT_EQ(store.spillFileNames().size(), 4u);

    // A search for the previous command's text reloads until a command item is met.
    while (store.popBack()) {
    }
    // The reloaded file holds items 454 to 604. The search passes the edits 604 to 601 and meets
    // C600, so this one file is enough. Asking for C601 fails at that same item and doesn't search
    // further back.
    EXPECT_TRUE(store.previousCommandIs(u"C600"));
    EXPECT_EQ(store.items().size(), 151u);
    EXPECT_FALSE(store.previousCommandIs(u"C601"));

    // The oldest file: every value kind and the whole-erase item's class and list came back.
    while (store.spillFileNames().size() > 1) {
      while (store.popBack()) {
      }
      store.newestItem();
    }
    while (store.popBack()) {
    }
    ASSERT_NE(store.newestItem(), nullptr);
    ASSERT_EQ(store.items().size(), 151u);
    const Item* first = store.items()[0];
    const Item* second = store.items()[1];
    EXPECT_EQ(second->kind, Item::kAllErase);
    EXPECT_EQ(second->objectClass, Thing::desc());
    // The list is compared by address, so it has to be the very list that the item named when it
    // was pushed.
    EXPECT_EQ(second->ownerList, &ownerList);
    resbuf* expected = everyKind();
    const resbuf* got = first->data;
    for (const resbuf* want = expected; want; want = want->rbnext, got = got->rbnext) {
      ASSERT_NE(got, nullptr);
      SCOPED_TRACE(want->restype);
      EXPECT_EQ(got->restype, want->restype);
      switch (want->restype) {
        case 1000:
          EXPECT_EQ(CString(got->resval.rstring), CString(want->resval.rstring));
          break;
        case 1:
          ASSERT_NE(got->resval.rstring, nullptr);  // an empty string is a new string too
          EXPECT_EQ(got->resval.rstring[0], 0);
          break;
        case 1010:
          EXPECT_EQ(std::memcmp(got->resval.rpoint, want->resval.rpoint, sizeof(double) * 3), 0);
          break;
        case 1040:
          EXPECT_EQ(got->resval.rreal, 2.5);
          break;
        case 1070:
          EXPECT_EQ(got->resval.rint, -5);
          break;
        case 1071:
          EXPECT_EQ(got->resval.rlong, -70000);
          break;
        case 310:
          ASSERT_EQ(got->resval.rbinary.clen, 3);
          EXPECT_EQ(std::memcmp(got->resval.rbinary.buf, "abc", 3), 0);
          break;
        case -1:
          EXPECT_EQ(got->resval.rlname[0], 11);
          EXPECT_EQ(got->resval.rlname[1], -12);
          break;
        default:
          EXPECT_EQ(got->resval.rint64, want->resval.rint64);
      }
    }
    // The loop follows the expected chain, so only this check notices extra nodes at the end of
    // the reloaded one.
    EXPECT_EQ(got, nullptr);
    Kv::kcutRelRb(expected);

    // Clearing deletes the files; a new spill goes into new files, which the destructor deletes.
    store.clear();
    EXPECT_TRUE(store.isEmpty());
    for (std::int64_t n = 1; n <= 1000; ++n) {
      store.push(numberedItem(n));
    }
    files = store.spillFileNames();
    // The scope ends here so that the store's destructor runs before the files are looked for.
    ASSERT_EQ(files.size(), 5u);
  }
  for (const CString& file : files) {
    EXPECT_FALSE(afx::waccess(file, 0));
  }
}

TEST(UndoFileStoreTest, DamagedOrMissingFilesBringNothingBack) {
  KvUndoDataTempFile store;
  for (std::int64_t n = 1; n <= 1000; ++n) {
    store.push(numberedItem(n));
  }
  const std::vector<CString> files = store.spillFileNames();
  ASSERT_EQ(files.size(), 5u);
  const auto rewrite = [](const CString& file, const char* bytes, std::size_t size) {
    FILE* out = afx::wfopen(file, "wb");
    ASSERT_NE(out, nullptr);
    std::fwrite(bytes, 1, size, out);
    std::fclose(out);
  };
  rewrite(files[4], "\xff\xff\xff\x7f", 4);  // truncated, with a huge count
  afx::wremove(files[3]);                    // gone
  {
    // Same length, one byte changed.
    FILE* in = afx::wfopen(files[2], "rb");
    ASSERT_NE(in, nullptr);
    // The buffer is larger than the file and is then cut to the bytes read, so the file goes back
    // with its exact length.
    std::vector<char> bytes(1 << 16);
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), in));
    std::fclose(in);
    bytes[10] ^= 1;
    rewrite(files[2], bytes.data(), bytes.size());
  }
  while (store.popBack()) {
  }
  // Each call tries one file, newest first: files[4], files[3] and files[2] bring nothing back.
  // The fourth call reaches files[1], whose items start at 152, after the 151 of the oldest file.
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(store.newestItem(), nullptr);
  }
  ASSERT_NE(store.newestItem(), nullptr);
  EXPECT_EQ(numberOf(store.items().front()), 152);
  for (const CString& file : {files[4], files[3], files[2], files[1]}) {
    EXPECT_FALSE(afx::waccess(file, 0));
  }
}

TEST(UndoFileStoreTest, SpillImageReaderRejectsDamagedImages) {
  std::vector<Item*> items = {numberedItem(50), numberedItem(7)};
  Kv::kcutRelRb(items[1]->data);
  items[1]->data = everyKind();
  std::vector<std::uint8_t> image;
  ASSERT_TRUE(KvUndoDataTempFile::writeSpillImage(items, image));
  for (Item* item : items) {
    // Writing the image does not take over the items, so the test frees them. The image is read
    // back after that and so can't depend on their memory.
    Item::free(item);
  }
  std::vector<Item*> read;
  ASSERT_TRUE(KvUndoDataTempFile::readSpillImage(image.data(), image.size(), read));
  ASSERT_EQ(read.size(), 2u);
  EXPECT_EQ(read[0]->commandText, CString(u"C50"));
  EXPECT_EQ(read[1]->objectId, fakeId(7));
  for (Item* item : read) {
    Item::free(item);
  }
  read.clear();
  // Every shorter image is refused whole.
  for (std::size_t size = 0; size < image.size(); ++size) {
    ASSERT_FALSE(KvUndoDataTempFile::readSpillImage(image.data(), size, read)) << size;
    ASSERT_TRUE(read.empty());
  }
  // The offsets fit this image only: the item count at 0, the first item's kind at 4 and its text
  // count at 13. They rely on the command item C50 coming first.
  struct Case {
    const char* name;
    std::size_t offset;
    std::vector<std::uint8_t> bytes;
  };
  const Case cases[] = {
      {"count beyond the bytes", 0, {0xFF, 0xFF, 0xFF, 0xFF}},
      {"unknown kind", 4, {9}},
      {"text count beyond the bytes", 13, {0xFF, 0xFF, 0xFF, 0x7F}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case damages a fresh copy, so the damage of one row does not carry over into the next.
    std::vector<std::uint8_t> damaged = image;
    std::copy(c.bytes.begin(), c.bytes.end(), damaged.begin() + static_cast<std::ptrdiff_t>(c.offset));
    EXPECT_FALSE(KvUndoDataTempFile::readSpillImage(damaged.data(), damaged.size(), read));
    EXPECT_TRUE(read.empty());
  }
}

}  // namespace
}  // namespace obtest
