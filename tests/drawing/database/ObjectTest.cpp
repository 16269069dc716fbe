// Database objects in a real database: the read and write checks, close with its notifications and
// database events, erase, downgrade, copying through the copy filer, filing of the object part, and
// the reactors (transient and persistent).
#include "tests/drawing/document/ObjectLayerTestKit.h"

#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbDatabaseImp.h"
#include "drawing/database/KcDbDatabaseReactor.h"
#include "drawing/database/KcDbDirectRead.h"
#include "drawing/database/KcDbDwgCopyFiler.h"
#include "drawing/database/KcDbDwgFilerImp.h"
#include "drawing/database/KcDbUndoFiler.h"
#include "drawing/database/KvDisplayDataControl.h"
#include "drawing/database/KvOptionGuards.h"
#include "drawing/database/KvUndo.h"
#include "drawing/database/KvUndoData.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

#include <stdexcept>

namespace obtest {
namespace {

// Keeps the ids in the order the database reported them and drops no repeats, so comparing with a
// one-element vector proves that an object was reported and that it was reported once.
class ModifiedLog : public KcDbDatabaseReactor {
 public:
  void objectModified(const KcDbDatabase*, KcDbObjectId id) override { m_ids.push_back(id); }
  std::vector<KcDbObjectId> m_ids;
};

// Gives each test its own database with the log attached as a reactor. The tests add things
// through addThing, which leaves them closed with nothing logged, then reopen them by id and
// compare what the database, the stub and the event list show.
class ObjectTest : public ObjectLayerTest {
 protected:
  void SetUp() override {
    ObjectLayerTest::SetUp();
    m_pDatabase = new KcDbDatabase(false);
    m_pDatabase->addReactor(&m_modified);
  }
  void TearDown() override {
    // The log is a member of the fixture, so it is detached before the database goes; deleting the
    // database then cannot report into it. The base tear-down comes last, in the reverse order of
    // SetUp.
    m_pDatabase->removeReactor(&m_modified);
    delete m_pDatabase;
    ObjectLayerTest::TearDown();
  }
  //! A thing added to the database and closed.
  KcDbObjectId addThing(Thing* thing) {
    KcDbObjectId id;
    EXPECT_EQ(m_pDatabase->addKcDbObject(id, thing), Kcad::eOk);
    // addKcDbObject hands the thing back open; without this close the tests could not open it in a
    // mode of their own.
    EXPECT_EQ(thing->close(), Kcad::eOk);
    // Adding and closing may mark the database and log ids and events of their own. They are wiped
    // here, so a test that expects an empty log or an exact list sees just what it did itself.
    m_pDatabase->setModifyed(false);
    m_modified.m_ids.clear();
    events().clear();
    return id;
  }
  // The cast is unchecked, so the id must be that of a Thing. A refused open is recorded as a
  // failure but does not stop the test, and callers use the result directly.
  Thing* open(const KcDbObjectId& id, KcDb::OpenMode mode) {
    KcDbObject* object = nullptr;
    EXPECT_EQ(KvIdList::openObject(id, object, mode, false), Kcad::eOk);
    return static_cast<Thing*>(object);
  }

  // Made in SetUp and deleted in TearDown; things added to it are not deleted by the tests.
  KcDbDatabase* m_pDatabase = nullptr;
  ModifiedLog m_modified;
};

TEST_F(ObjectTest, ChecksFollowTheOpenState) {
  // With recording off, the null m_pUndoFiler expected further down would prove nothing, because
  // no before-image would be due anyway.
  m_pDatabase->undoController()->SetRecordUndo(true);
  Thing* thing = new Thing(1);
  const KcDbObjectId id = addThing(thing);
  EXPECT_EQ(thing->database(), m_pDatabase);
  EXPECT_EQ(thing->value(), 1);  // reading a closed object is allowed
  // A plain try block instead of EXPECT_THROW, because the message is checked as well as the type.
  // ADD_FAILURE is reached when the setter returns normally.
  try {
    thing->setValue(2);
    ADD_FAILURE() << "no throw";
  } catch (const std::logic_error& error) {
    EXPECT_STREQ(error.what(), "assertWriteEnabled");
  }
  // Reads the field itself, past the getter and its check. The old value shows that the setter
  // checks before it stores.
  EXPECT_EQ(thing->m_value, 1);
  {
    CDisableAssertWrite unchecked;
    thing->setValue(2);  // no check, no before-image, no modified notification
  }
  EXPECT_EQ(stubOf(id)->m_pUndoFiler, nullptr);
  EXPECT_TRUE(events().empty());

  // A state the stub can never hold is the read check's only complaint.
  stubOf(id)->m_nOpenState = 7;
  // The same getter passed on the closed object above, so being closed is no reason to throw,
  // while 7 is.
  EXPECT_THROW(thing->value(), std::logic_error);
  {
    CDisableAssertRead unchecked;
    EXPECT_EQ(thing->value(), 2);
  }
  // Put back by hand, since nothing was really opened. The queries below expect a closed object.
  stubOf(id)->m_nOpenState = KvIdStub::kClosed;

  // Starts as kForWrite so that the kForRead found afterwards must have been written by the call.
  // For a closed object getOpenStatus succeeds and says kForRead, while isReadEnabled still
  // answers false.
  KcDb::OpenMode mode = KcDb::kForWrite;
  EXPECT_TRUE(thing->GetImp()->getOpenStatus(mode));
  EXPECT_EQ(mode, KcDb::kForRead);
  EXPECT_FALSE(thing->isReadEnabled());  // closed
  EXPECT_FALSE(thing->isWriteEnabled());
  EXPECT_FALSE(thing->isErased());

  // A new object has no id: everything passes, it counts as erased.
  Thing loose;
  loose.setValue(3);
  EXPECT_TRUE(loose.isNewObject());
  EXPECT_TRUE(loose.isErased());
  EXPECT_EQ(loose.database(), nullptr);
  EXPECT_TRUE(loose.isWriteEnabled());
  EXPECT_TRUE(loose.isNoAssert());
  // The result is the difference from the closed object above: without an id there is no open
  // state to report.
  EXPECT_FALSE(loose.GetImp()->getOpenStatus(mode));
  // The object lives on the stack and its destructor runs at the end of the test, so neither close
  // nor erase may free it; both simply succeed.
  EXPECT_EQ(loose.close(), Kcad::eOk);
  EXPECT_EQ(loose.erase(true), Kcad::eOk);
}

// Writes into a vector that belongs to the test, which can clear and compare the codes after the
// control itself has been handed to the object.
class CodeLog : public KvDisplayDataControl {
 public:
  explicit CodeLog(std::vector<std::uint32_t>* codes) : m_codes(codes) {}
  void onModify(std::uint32_t code) override { m_codes->push_back(code); }
  std::vector<std::uint32_t>* m_codes;
};

TEST_F(ObjectTest, WriteCheckCodes) {
  m_pDatabase->undoController()->SetRecordUndo(true);
  Thing* thing = new Thing();
  const KcDbObjectId id = addThing(thing);
  std::vector<std::uint32_t> codes;
  thing->GetImp()->SetDisplayDataControl(new CodeLog(&codes));
  struct Case {
    bool autoUndo, recordModified, third;
    std::uint32_t code;
  };
  // In these four cases autoUndo adds 4, recordModified adds 2 and a false third adds 8. The first
  // gives 4 + 2 = 6, the second 0, the third 8 + 2 = 10 and the last 8 + 4 = 12.
  for (const Case& c : {Case{true, true, true, 6}, Case{false, false, true, 0}, Case{false, true, false, 10},
                        Case{true, false, false, 12}}) {
    SCOPED_TRACE(c.code);
    codes.clear();
    events().clear();
    // Every round has a write open of its own. The second round sets the modified mark and the
    // third expects it unset, so the mark and the before-image must not carry over from one open
    // to the next.
    open(id, KcDb::kForWrite)->assertWriteEnabled(c.autoUndo, c.recordModified, c.third);
    EXPECT_EQ(codes, (std::vector<std::uint32_t>{c.code}));
    // Code 8 marks nothing modified; code 4 takes the before-image, after which the object's own
    // partial-undo writing gets no filer.
    EXPECT_EQ(KvIdList::hasStubFlags(id, KvIdStub::kModified), !(c.code & 8));
    EXPECT_EQ(thing->undoFiler() == nullptr, (c.code & 4) != 0);
    EXPECT_EQ(events(), (std::vector<std::string>{"thing:openedForModify", "thing:modified"}));
    thing->close();
  }
  // The implementation's form: an attribute-only change (code 1), with or without notification.
  codes.clear();
  events().clear();
  open(id, KcDb::kForWrite);
  thing->GetImp()->assertWriteEnabled(false, true, true, false, false);
  // The first three arguments give the same bits as in the table above: 4 + 2 + 8 = 14. Both calls
  // fall within one write open, and the pair of events is expected once for the two together.
  thing->GetImp()->assertWriteEnabled(true, true, false, true, true);
  EXPECT_EQ(codes, (std::vector<std::uint32_t>{1, 14}));
  EXPECT_EQ(events(), (std::vector<std::string>{"thing:openedForModify", "thing:modified"}));
  thing->close();
}

// Closes one object in three ways, after a write, after a read and after a write with close work
// switched off, and compares what the database, the object and its reactor hear each time.
TEST_F(ObjectTest, WriteCloseMarksTheDatabaseAndFiresObjectModified) {
  Thing* thing = new Thing();
  const KcDbObjectId id = addThing(thing);
  LogReactor reactor("reactor");
  open(id, KcDb::kForWrite)->addReactor(&reactor);
  thing->setValue(5);
  EXPECT_TRUE(KvIdList::hasStubFlags(id, KvIdStub::kModified));
  // The change has marked the stub but not yet the database; that mark comes with the close.
  EXPECT_FALSE(m_pDatabase->isModifyed());
  events().clear();
  EXPECT_EQ(thing->close(), Kcad::eOk);
  // The object's own hook runs before those of its reactors.
  EXPECT_EQ(events(), (std::vector<std::string>{"thing:objectClose", "reactor:objectClose"}));
  EXPECT_TRUE(m_pDatabase->isModifyed());
  EXPECT_EQ(m_modified.m_ids, (std::vector<KcDbObjectId>{id}));

  // A read close fires nothing for the database; the object and its reactors still hear it.
  m_pDatabase->setModifyed(false);
  // The log and the database's mark are reset between the parts, or the results of the first close
  // would hide what the second one does.
  m_modified.m_ids.clear();
  events().clear();
  open(id, KcDb::kForRead)->close();
  EXPECT_FALSE(m_pDatabase->isModifyed());
  EXPECT_TRUE(m_modified.m_ids.empty());
  EXPECT_EQ(events(), (std::vector<std::string>{"thing:objectClose", "reactor:objectClose"}));

  // Without close work: no marking, no event, reactors not told.
  open(id, KcDb::kForWrite)->setValue(6);
  events().clear();
  {
    // The guard's scope covers the close alone, so the write open and setValue before it run with
    // the switch as usual.
    CDisableCloseOption noCloseWork;
    thing->close();
  }
  EXPECT_FALSE(m_pDatabase->isModifyed());
  EXPECT_TRUE(m_modified.m_ids.empty());
  EXPECT_EQ(events(), (std::vector<std::string>{"thing:objectClose"}));
  // The reactor is a local, while the object stays in the database until TearDown. It has to be
  // taken off before the test returns, or the object would keep a pointer to a dead reactor.
  open(id, KcDb::kForWrite)->removeReactor(&reactor);
  thing->close();
}

TEST_F(ObjectTest, EraseNotifiesOnlyChanges) {
  Thing* thing = new Thing();
  const KcDbObjectId id = addThing(thing);
  LogReactor first("first");
  // A reactor that leaves during its own erased call disturbs nobody.
  struct Leaver : LogReactor {
    using LogReactor::LogReactor;
    // Logs first and then removes itself while the notification round is still running, which
    // changes the reactor set under the loop that calls it. The const_cast is needed because the
    // hook receives the object as const.
    void erased(const KcDbObject* dbObj, bool erasing) override {
      LogReactor::erased(dbObj, erasing);
      const_cast<KcDbObject*>(dbObj)->removeReactor(this);
    }
  } leaver("leaver");
  LogReactor last("last");
  open(id, KcDb::kForWrite);
  for (LogReactor* reactor :
       {static_cast<LogReactor*>(&first), static_cast<LogReactor*>(&leaver), static_cast<LogReactor*>(&last)}) {
    thing->addReactor(reactor);
    thing->addReactor(reactor);  // held once
  }
  // Six calls of addReactor leave three entries.
  EXPECT_EQ(thing->GetImp()->transientReactors().size(), 3u);
  events().clear();
  EXPECT_EQ(thing->erase(true), Kcad::eOk);
  // The object is already erased, so this call succeeds but sends nothing; a second round would
  // put first:erased into the list twice.
  EXPECT_EQ(thing->erase(true), Kcad::eOk);
  EXPECT_TRUE(thing->isErased());
  EXPECT_EQ(thing->GetImp()->transientReactors().size(), 2u);
  // A real change again, so the remaining two reactors and the object itself hear it. The leaver
  // went during the first round and has no unerased entry in the expected list.
  EXPECT_EQ(thing->erase(false), Kcad::eOk);
  std::vector<std::string> erasedEvents;
  for (const std::string& event : events()) {
    // The text "unerased" contains "erased", so one search keeps both kinds and drops the other
    // events of the write open.
    if (event.find("erased") != std::string::npos) {
      erasedEvents.push_back(event);
    }
  }
  // Set order is pointer order; compare as sets of one round each.
  std::sort(erasedEvents.begin(), erasedEvents.end());
  EXPECT_EQ(erasedEvents, (std::vector<std::string>{"first:erased", "first:unerased", "last:erased", "last:unerased",
                                                    "leaver:erased", "thing:erased", "thing:unerased"}));
  // The two reactors still held are locals of this test and must leave before it ends; the leaver
  // removed itself earlier.
  thing->removeReactor(&first);
  thing->removeReactor(&last);
  EXPECT_TRUE(thing->GetImp()->transientReactors().empty());
  thing->close();
}

TEST_F(ObjectTest, ModifiedIsNotSentAgainFromItsOwnCallback) {
  Thing* thing = new Thing();
  const KcDbObjectId id = addThing(thing);
  struct Changer : LogReactor {
    using LogReactor::LogReactor;
    void modified(const KcDbObject* dbObj) override {
      LogReactor::modified(dbObj);
      // This setter runs the write check again while modified is being sent. If that sent modified
      // once more, the callback would call itself without end.
      static_cast<Thing*>(const_cast<KcDbObject*>(dbObj))->setValue(42);
    }
  } changer("changer");
  open(id, KcDb::kForWrite)->addReactor(&changer);
  events().clear();
  thing->setValue(1);  // the callback's change comes first, then the setter's own
  // Order of the stores: setValue(1) runs its check, the check sends modified, the callback stores
  // 42, and then the outer setter stores 1.
  EXPECT_EQ(thing->m_value, 1);
  EXPECT_EQ(events(), (std::vector<std::string>{"thing:modified", "changer:modified"}));
  // Nothing stays flagged once the round is over.
  EXPECT_EQ(thing->GetImp()->notifyFlags(), 0);
  thing->removeReactor(&changer);
  thing->close();
}

TEST_F(ObjectTest, DowngradeClosesWithAllItsWorkBeforeReopeningForRead) {
  m_pDatabase->undoController()->SetRecordUndo(true);
  Thing* thing = new Thing(1);
  const KcDbObjectId id = addThing(thing);
  // Drops whatever adding the object recorded, so the single undo item counted below belongs to
  // setValue(2).
  m_pDatabase->undoController()->Clear();
  open(id, KcDb::kForWrite)->setValue(2);
  events().clear();
  EXPECT_EQ(thing->downgradeOpen(), Kcad::eOk);
  EXPECT_EQ(stubOf(id)->m_nOpenState, KvIdStub::kOpenForRead);
  // One undo item, one objectModified and objectClose as the first event show that the downgrade
  // ran a full write close and did not merely change the state in the stub.
  EXPECT_EQ(m_pDatabase->undoController()->undoData()->items().size(), 1u);
  EXPECT_EQ(m_modified.m_ids.size(), 1u);
  EXPECT_EQ(events().front(), "thing:objectClose");
  // Not open for write: nothing happens.
  EXPECT_EQ(thing->downgradeOpen(), Kcad::eOk);
  EXPECT_EQ(stubOf(id)->m_nOpenState, KvIdStub::kOpenForRead);
  thing->close();
}

TEST_F(ObjectTest, CopyAndCloneThroughTheCopyFiler) {
  Thing* source = new Thing(11);
  const KcDbObjectId id = addThing(source);
  open(id, KcDb::kForRead);
  // The clone belongs to the caller, as it is in no database. The source is closed before the
  // clone is looked at, which therefore has to hold a value of its own.
  std::unique_ptr<KcRxObject> cloned(source->clone());
  source->close();
  Thing* copy = Thing::cast(cloned.get());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->m_value, 11);
  EXPECT_TRUE(copy->isNewObject());

  // Starts with 0, so the 11 found later can have come from copyFrom alone.
  Thing target(0);
  EXPECT_EQ(target.copyFrom(copy), Kcad::eOk);
  EXPECT_EQ(target.m_value, 11);
  // A reactor is accepted by the parameter type of copyFrom but is no database object, and it is
  // refused with the same status as null.
  LogReactor notAnObject("x");
  EXPECT_EQ(target.copyFrom(nullptr), Kcad::eInvalidInput);
  EXPECT_EQ(target.copyFrom(&notAnObject), Kcad::eInvalidInput);

  // The base keeps no binary data beside its record: what it is given is freed.
  EXPECT_EQ(target.GetInnerAryBinData(), nullptr);
  // The array is a local and stays with the test; the two malloc blocks it points to change hands,
  // so the test must not free them.
  KcDbInnerAryBinData bytes{{std::malloc(16), 16}, {std::malloc(4), 4}};
  target.SetInnerAryBinData(&bytes);  // leak checking shows the bytes were freed
  target.SetInnerAryBinData(nullptr);

  // A class without creator clones to null.
  KcDbObject plain;
  EXPECT_EQ(plain.clone(), nullptr);
  EXPECT_EQ(plain.clear(), static_cast<Kcad::ErrorStatus>(291));
}

TEST_F(ObjectTest, ObjectPartFilesTheErasedFlagExceptForFileAndTransportFilers) {
  Thing* thing = new Thing(3);
  const KcDbObjectId id = addThing(thing);
  Thing* opened = open(id, KcDb::kForWrite);
  opened->erase(true);
  struct Case {
    KcDb::FilerType type;
    std::int32_t items;  // erased flag (when filed) and the value
  };
  // A count of 2 means the erased flag followed by the value, a count of 1 the value alone. That
  // count also decides whether reading the record back can change the erased state.
  for (const Case& c : {Case{KcDb::kFileFiler, 1}, Case{KcDb::kCopyFiler, 2}, Case{KcDb::kUndoFiler, 2},
                        Case{KcDb::kCustomEntityFiler, 1}}) {
    SCOPED_TRACE(c.type);
    KcDbDwgFiler filer(c.type, KcDb::kKvEntityVersionCurrent);
    EXPECT_EQ(thing->dwgOut(&filer), Kcad::eOk);
    EXPECT_EQ(filer.imp()->itemCount(), c.items);
    // The filer must not go on pointing at the object once dwgOut has returned.
    EXPECT_EQ(filer.getCurrentObject(), nullptr);
    // Read back into an unerased object: only a filed flag erases it.
    thing->erase(false);
    // Writing left the position behind the last item, so reading has to start again from the
    // front.
    filer.seek(0, 0);
    EXPECT_EQ(thing->dwgIn(&filer), Kcad::eOk);
    // With kCopyFiler the first of the two items is the set flag, and reading it erases the object
    // that was just unerased. With kFileFiler the value is the one item, and the object stays
    // unerased.
    EXPECT_EQ(thing->isErased(), c.items == 2);
    // Erased again whatever the outcome, because the next round must start by filing a set flag.
    thing->erase(true);
  }
  thing->erase(false);
  thing->close();
}

TEST_F(ObjectTest, PersistentReactorsHearThroughTheirHooks) {
  Thing* source = new Thing();
  const KcDbObjectId sourceId = addThing(source);
  Thing* listener = new Thing();
  listener->m_name = "listener";
  const KcDbObjectId listenerId = addThing(listener);
  Thing* gone = new Thing();
  gone->m_name = "gone";
  const KcDbObjectId goneId = addThing(gone);
  // Erased before it is registered, so the reactor list holds an id that cannot be opened normally
  // when the notifications go out.
  open(goneId, KcDb::kForWrite)->erase(true);
  gone->close();

  KcArray<KcDbObjectId> ids;
  ids.append(listenerId);
  ids.append(goneId);
  // The list is replaced as a whole through the implementation, on a source that is closed. The
  // next check shows that this also makes the source the owner of the listener.
  source->GetImp()->SetPersistentReactors(ids);
  EXPECT_EQ(listener->ownerId(), sourceId);
  EXPECT_FALSE(KvIdList::hasStubFlags(listenerId, KvIdStub::kDirectAccess));

  events().clear();
  open(sourceId, KcDb::kForWrite)->setValue(1);
  // The erased reactor is skipped; the listener is closed again after its hook.
  EXPECT_EQ(events(),
            (std::vector<std::string>{"thing:openedForModify", "listener<-:openedForModify", "listener:objectClose",
                                      "thing:modified", "listener<-:modified", "listener:objectClose"}));
  EXPECT_EQ(stubOf(listenerId)->m_nOpenState, KvIdStub::kClosed);

  source->close();
}

// A reactor added by id is kept (once) and hears the object's notifications until it is removed.
TEST_F(ObjectTest, AddedPersistentReactorsAreKeptAndHear) {
  Thing* source = new Thing();
  const KcDbObjectId sourceId = addThing(source);
  Thing* listener = new Thing();
  listener->m_name = "listener";
  const KcDbObjectId listenerId = addThing(listener);

  EXPECT_FALSE(source->hasPersistentReactor(listenerId));
  open(sourceId, KcDb::kForWrite);
  // Adding an id that is already held succeeds without storing it twice, as the kept list below
  // shows; a null id is refused.
  EXPECT_EQ(source->addPersistentReactor(listenerId), Kcad::eOk);
  EXPECT_EQ(source->addPersistentReactor(listenerId), Kcad::eOk);
  EXPECT_EQ(source->addPersistentReactor(KcDbObjectId()), Kcad::eInvalidInput);
  EXPECT_TRUE(source->hasPersistentReactor(listenerId));
  KcArray<KcDbObjectId> kept;
  source->GetImp()->GetPersistentReactors(kept);
  ASSERT_EQ(kept.length(), 1);
  EXPECT_EQ(kept[0], listenerId);
  source->close();

  events().clear();
  open(sourceId, KcDb::kForWrite)->setValue(1);
  // Counts just this one event, so the test does not depend on what else the write open logs. A
  // duplicate entry would give 2.
  EXPECT_EQ(std::count(events().begin(), events().end(), "listener<-:modified"), 1);

  EXPECT_EQ(source->removePersistentReactor(listenerId), Kcad::eOk);
  EXPECT_FALSE(source->hasPersistentReactor(listenerId));
  // Asking again for an id no longer held is reported, not passed over, in contrast to adding
  // twice, which returns eOk.
  EXPECT_EQ(source->removePersistentReactor(listenerId), Kcad::eNotImplementedYet) << "status 1 for an id not held";
  source->close();
  events().clear();
  open(sourceId, KcDb::kForWrite)->setValue(2);
  EXPECT_EQ(std::count(events().begin(), events().end(), "listener<-:modified"), 0);
  source->close();
}

TEST_F(ObjectTest, DirectReadRestoresTheOpenState) {
  Thing* thing = new Thing();
  const KcDbObjectId id = addThing(thing);
  {
    // Opened by the constructor and closed by the destructor; the inner scope lets the state be
    // checked both during and after.
    KcDbDirectRead read(id);
    EXPECT_EQ(read.GetObjectW(), thing);
    EXPECT_EQ(stubOf(id)->m_nOpenState, KvIdStub::kOpenForRead);
  }
  EXPECT_EQ(stubOf(id)->m_nOpenState, KvIdStub::kClosed);
  KcDbDirectRead none(KcDbObjectId::kNull);
  EXPECT_EQ(none.GetObjectW(), nullptr);
  // Closed by hand here and once more by the destructor. With no object held, neither may do
  // anything.
  none.Close();
}

TEST_F(ObjectTest, IdValidityFollowsTheStub) {
  KcDbObjectId id;
  EXPECT_FALSE(id.isValid());
  Thing* thing = new Thing();
  id = addThing(thing);
  EXPECT_TRUE(id.isValid());
  // A second id of the same stub. Its answers below change although nothing touches it directly,
  // so validity must be read from the stub and not stored in the id.
  KcDbObjectId copy = id;
  open(id, KcDb::kForWrite)->erase(true);
  // Set by hand so that the coming close destroys the erased object. After that close the pointer
  // must not be used any more; the last checks go through the id alone.
  stubOf(id)->m_nFlags |= KvIdStub::kDestroyWhenErased;
  EXPECT_TRUE(copy.isValid());  // erased but still in its list
  thing->close();
  // The id still refers to its stub, so isNull is no substitute for isValid.
  EXPECT_FALSE(copy.isNull());
  EXPECT_FALSE(copy.isValid());
}

}  // namespace
}  // namespace obtest
