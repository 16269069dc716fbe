// What a write close hands the undo controller, and how the controller stores it: the hand-off by
// the stub's flags, the merge of repeated edits, null chains, the memory store's limit and the guard
// that switches recording off.
#include "tests/drawing/document/ObjectLayerTestKit.h"

#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbDatabaseImp.h"
#include "drawing/database/KcDbUndoFiler.h"
#include "drawing/database/KvUndo.h"
#include "drawing/database/KvUndoData.h"
#include "drawing/runtime/KvArxSwitches.h"
#include "drawing/runtime/KvResultList.h"

namespace obtest {
namespace {

using Item = KvUndo::stuUdUnit;

//! The kinds of the items in the store, oldest first.
std::vector<std::int32_t> kinds(const KvUndo& undo) {
  std::vector<std::int32_t> result;
  for (const Item* item : undo.undoData()->items()) {
    result.push_back(item->kind);
  }
  return result;
}

//! The 32-bit values filed in a chain (the object part's erased flag is skipped).
std::vector<std::int32_t> filedValues(const resbuf* chain) {
  std::vector<std::int32_t> values;
  for (; chain; chain = chain->rbnext) {
    if (chain->restype == 1071) {
      values.push_back(chain->resval.rlong);
    }
  }
  return values;
}

class UndoRecordingTest : public ObjectLayerTest {
 protected:
  void SetUp() override {
    ObjectLayerTest::SetUp();
    m_pDatabase = new KcDbDatabase(false);
    undo().SetRecordUndo(true);
  }
  void TearDown() override {
    delete m_pDatabase;
    ObjectLayerTest::TearDown();
  }
  KvUndo& undo() const { return *m_pDatabase->undoController(); }
  KcDbObjectId addToDatabase(Thing* thing) {
    KcDbObjectId id;
    EXPECT_EQ(m_pDatabase->addKcDbObject(id, thing), Kcad::eOk);
    return id;
  }
  Thing* openForWrite(const KcDbObjectId& id) {
    KcDbObject* object = nullptr;
    EXPECT_EQ(KvIdList::openObject(id, object, KcDb::kForWrite, true), Kcad::eOk);
    return static_cast<Thing*>(object);
  }

  KcDbDatabase* m_pDatabase = nullptr;
};

TEST_F(UndoRecordingTest, WriteCloseHandsRecordsByTheStubFlags) {
  struct Case {
    const char* name;
    bool isNew;
    bool partial;  // partial-undo items written during the open
    bool erase;
    bool destroy;
    std::vector<std::int32_t> kinds;
    bool destroyed;
  };
  const Case cases[] = {
      {"new object", true, false, false, false, {Item::kAdd}, false},
      {"new, erased", true, false, true, false, {}, false},
      {"new, erased, destroy", true, false, true, true, {}, true},
      {"changed", false, true, false, false, {Item::kPartialEdit, Item::kEdit}, false},
      {"erased", false, true, true, false, {Item::kPartialEdit, Item::kEdit}, false},
      {"erased, destroy", false, true, true, true, {Item::kPartialEdit, Item::kAllErase}, true},
      {"erased, destroy, no partial items", false, false, true, true, {Item::kAllErase}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    undo().Clear();
    Thing* thing = new Thing(7);
    const KcDbObjectId id = addToDatabase(thing);
    if (!c.isNew) {
      ASSERT_EQ(thing->close(), Kcad::eOk);
      undo().Clear();
      thing = openForWrite(id);
    }
    if (c.partial) {
      KcDbUndoFiler* partial = thing->undoFiler();
      ASSERT_NE(partial, nullptr);
      static_cast<KcDbDwgFiler*>(partial)->writeInt32(99);
    }
    thing->setValue(8);  // the first change files the whole before-image
    if (c.erase) {
      EXPECT_EQ(thing->erase(true), Kcad::eOk);
    }
    if (c.destroy) {
      stubOf(id)->m_nFlags |= KvIdStub::kDestroyWhenErased;
    }
    const int deletedBefore = Thing::s_deleted;
    KcDbObject* pointer = thing;
    EXPECT_EQ(KvIdList::closeObject(pointer), Kcad::eOk);
    EXPECT_EQ(kinds(undo()), c.kinds);
    EXPECT_EQ(pointer == nullptr, c.destroyed);
    EXPECT_EQ(Thing::s_deleted - deletedBefore, c.destroyed ? 1 : 0);
    for (const Item* item : undo().undoData()->items()) {
      if (item->kind == Item::kAllErase) {
        EXPECT_EQ(item->ownerList, m_pDatabase->GetImp()->GetIdList());
        EXPECT_EQ(item->objectClass, Thing::desc());
        EXPECT_EQ(filedValues(item->data), (std::vector<std::int32_t>{7}));
      } else {
        EXPECT_EQ(item->objectId, id);
      }
      if (item->kind == Item::kEdit) {
        EXPECT_EQ(filedValues(item->data), (std::vector<std::int32_t>{7}));  // the state before the open
      }
      if (item->kind == Item::kPartialEdit) {
        EXPECT_EQ(filedValues(item->data), (std::vector<std::int32_t>{99}));
      }
    }
    if (!c.destroyed) {
      EXPECT_EQ(stubOf(id)->m_pUndoFiler, nullptr);
      EXPECT_FALSE(KvIdList::hasStubFlags(id, KvIdStub::kNew | KvIdStub::kModified));
    }
  }
}

TEST_F(UndoRecordingTest, RepeatedEditsMergeUnlessTheStubForbidsIt) {
  Thing* thing = new Thing(1);
  const KcDbObjectId id = addToDatabase(thing);
  thing->close();
  undo().Clear();
  for (std::int32_t value : {2, 3}) {
    openForWrite(id)->setValue(value);
    thing->close();
  }
  ASSERT_EQ(kinds(undo()), (std::vector<std::int32_t>{Item::kEdit}));
  EXPECT_EQ(filedValues(undo().undoData()->items().back()->data), (std::vector<std::int32_t>{1}));

  // The header-variable undo object's kind: one item per close.
  stubOf(id)->m_nFlags |= KvIdStub::kNoUndoMerge;
  openForWrite(id)->setValue(4);
  thing->close();
  EXPECT_EQ(kinds(undo()), (std::vector<std::int32_t>{Item::kEdit, Item::kEdit}));

  // A close without change hands null chains: nothing is recorded.
  openForWrite(id);
  thing->close();
  EXPECT_EQ(undo().undoData()->items().size(), 2u);
}

TEST_F(UndoRecordingTest, NothingIsHandedOverWhileNotRecording) {
  Thing* thing = new Thing(1);
  const KcDbObjectId id = addToDatabase(thing);
  thing->close();
  undo().Clear();
  {
    CNoRecordUndoManager noRecord(&undo(), false);
    EXPECT_FALSE(undo().IsRecordUndo());
    Thing* opened = openForWrite(id);
    EXPECT_EQ(opened->undoFiler(), nullptr);  // partial items only while recording
    opened->setValue(2);
    EXPECT_EQ(stubOf(id)->m_pUndoFiler, nullptr);  // no before-image either
    thing->close();
    Thing* added = new Thing();
    addToDatabase(added);
    added->close();
  }
  EXPECT_TRUE(undo().IsRecordUndo());
  EXPECT_TRUE(undo().UndoDataIsEmpty());

  // A filer filled while recording is freed with its chain by a close that does not record.
  openForWrite(id)->setValue(3);
  ASSERT_NE(stubOf(id)->m_pUndoFiler, nullptr);
  undo().SetRecordUndo(false);
  thing->close();
  EXPECT_TRUE(undo().UndoDataIsEmpty());
  EXPECT_EQ(stubOf(id)->m_pUndoFiler, nullptr);
}

TEST(UndoStoreTest, NullChainsAndCommandItems) {
  KvUndo undo(false, nullptr);
  undo.InEdit(KcDbObjectId::kNull, nullptr);
  undo.InPartialEdit(KcDbObjectId::kNull, nullptr);
  EXPECT_TRUE(undo.UndoDataIsEmpty());
  undo.InCmdFlag(u"LINE", 0);  // only while recording
  EXPECT_TRUE(undo.UndoDataIsEmpty());
  undo.SetRecordUndo(true);
  undo.InCmdFlag(u"LINE", 1);
  undo.InAllErase(nullptr, Kv::kcutBuildList(1071, 5, 0), nullptr);
  ASSERT_EQ(undo.undoData()->items().size(), 2u);
  const Item* command = undo.undoData()->items().front();
  EXPECT_EQ(command->kind, Item::kCommand);
  EXPECT_EQ(command->commandText, CString(u"LINE"));
  EXPECT_EQ(command->commandFlags, 1u);
  EXPECT_TRUE(undo.undoData()->previousCommandIs(u"LINE"));

  // A clearing guard empties the store; recording comes back at its end.
  {
    CNoRecordUndoManager noRecord(&undo, true);
    EXPECT_TRUE(undo.UndoDataIsEmpty());
    EXPECT_FALSE(undo.IsRecordUndo());
  }
  EXPECT_TRUE(undo.IsRecordUndo());
  CNoRecordUndoManager noController(nullptr, true);
}

TEST(UndoStoreTest, MemoryStoreDropsTheOldestPastItsLimit) {
  Kv::SetLimitedUndo(true);
  KvUndo undo(true, nullptr);
  Kv::SetLimitedUndo(false);
  ASSERT_EQ(undo.undoData()->itemLimit(), 5000);
  const auto idOf = [](std::int64_t n) { return KcDbObjectId().setFromOldId(n); };
  for (std::int64_t n = 1; n < 5000; ++n) {
    undo.InAdd(idOf(n));
  }
  EXPECT_EQ(undo.undoData()->items().size(), 4999u);
  undo.InAdd(idOf(5000));
  // 31 batches of 151 items leave memory; the newest 319 stay, in order.
  const auto& items = undo.undoData()->items();
  ASSERT_EQ(items.size(), 319u);
  EXPECT_EQ(items.front()->objectId, idOf(4682));
  EXPECT_EQ(items.back()->objectId, idOf(5000));
}

}  // namespace
}  // namespace obtest
