// The editor's reactor list and its events, the command entry and the command status record, the
// sectioned drag entity's defaults and the command-run manager's pending state.
#include "drawing/editor/CCmdRunManager.h"
#include "drawing/editor/KcDbJigLargeNumbersEntity.h"
#include "drawing/editor/KcEdCommand.h"
#include "drawing/editor/KcEdCommandStack.h"
#include "drawing/editor/KcEditor.h"
#include "drawing/runtime/KvResultList.h"
#include "drawing/runtime/Resbuf.h"
#include "drawing/startup/ArxBuiltInClasses.h"

#include "kernel/core/KvKernelKv.h"
#include "kernel/core/KvMessageCycle.h"
#include "kernel/core/KvSystemEventManager.h"

#include "tests/drawing/TextTestKit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using kvtest::narrow;

// Drives the editor's reactor list, command records, drag entity and run manager directly, with no
// document or running prompt. EventLog turns each callback into one line of text, so a single
// comparison covers who was called, in what order and with which arguments. Some tests derive from
// it to call back into the editor in the middle of a delivery, logging through the base method
// first. The fixture registers the built-in classes before the first test.
class EventLog : public KcEditorReactor {
 public:
  // The log is borrowed, not owned, and must outlive the reactor. Several reactors write to the
  // same log, which is what makes their relative order visible; the tag tells them apart.
  explicit EventLog(std::string tag, std::vector<std::string>* log) : m_tag(std::move(tag)), m_log(log) {}
  void gripEditEnded(KcDbDatabase* database, KcDbObjectId entity, std::int32_t value) override {
    add("gripEditEnded", database, entity, value);
  }
  void gripEditCancelled(KcDbDatabase* database, KcDbObjectId entity, std::int32_t value) override {
    add("gripEditCancelled", database, entity, value);
  }
  // Only the array lengths, the flag and the presence of the first point are recorded, as in
  // "a:selectModified 1,0,on,p". The second point is left out, so these tests say nothing about
  // it.
  void selectModified(KcDbDatabase*, const KcArray<KcDbObjectId>& first, const KcArray<KcDbObjectId>& second, bool flag,
                      const KcGePoint3d* p1, const KcGePoint3d*) override {
    m_log->push_back(m_tag + ":selectModified " + std::to_string(first.length()) + "," +
                     std::to_string(second.length()) + (flag ? ",on" : ",off") + (p1 ? ",p" : ",-"));
  }
  void unknownCommand(const XCHAR* command, KcArray<void*>* items) override {
    m_log->push_back(m_tag + ":unknownCommand " + narrow(command) + (items ? ",items" : ",null"));
  }
  void commandWillStart(const XCHAR* c) override { m_log->push_back(m_tag + ":commandWillStart " + narrow(c)); }
  void commandEnded(const XCHAR* c) override { m_log->push_back(m_tag + ":commandEnded " + narrow(c)); }
  void commandCancelled(const XCHAR* c) override { m_log->push_back(m_tag + ":commandCancelled " + narrow(c)); }
  void commandFailed(const XCHAR* c) override { m_log->push_back(m_tag + ":commandFailed " + narrow(c)); }
  // Logs the incoming mode before changing it, so the log shows what this reactor received and the
  // caller's variable shows what it left.
  void tempOSmodeSettings(std::int32_t& mode) override {
    m_log->push_back(m_tag + ":tempOSmodeSettings " + std::to_string(mode));
    mode = mode * 2 + 1;
  }

  // Not used by EventLog itself; a derived reactor reads both to remove another one during an
  // event. Both are borrowed pointers and have to be set before that event fires.
  KcEditorImp* removeOnStart = nullptr;
  KcEditorReactor* victim = nullptr;

 private:
  // Pointers and ids are reduced to present or absent, which lets a test pass a database address
  // that must not be dereferenced. A null id with value 4 reads "a:gripEditEnded db,null,4".
  void add(const char* what, KcDbDatabase* database, KcDbObjectId entity, std::int32_t value) {
    m_log->push_back(m_tag + ":" + what + (database ? " db," : " -,") + (entity.isNull() ? "null," : "id,") +
                     std::to_string(value));
  }
  std::string m_tag;
  std::vector<std::string>* m_log;
};

class EditorTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ArxBuiltInClasses::registerAll(); }
};

TEST_F(EditorTest, EventsReachTheReactorsInOrderWithTheirArguments) {
  std::vector<std::string> log;
  EventLog a("a", &log);
  EventLog b("b", &log);
  KcEditorImp editor;
  editor.addReactor(&a);
  editor.addReactor(&b);
  editor.addReactor(&a);  // once only
  editor.addReactor(nullptr);
  EXPECT_EQ(editor.GetCount(), 2);

  KcDbDatabase* database = reinterpret_cast<KcDbDatabase*>(&log);  // passed through, never used
  KcArray<KcDbObjectId> first;
  // One null id makes the lengths 1 and 0, so swapped arrays would be logged as "0,1".
  first.append(KcDbObjectId());
  const KcArray<KcDbObjectId> second;
  const KcGePoint3d p(1, 2, 3);
  KcArray<void*> items;
  editor.FireCommandWillStart(u"LINE");
  editor.FireGripEditEnded(database, KcDbObjectId(), 4);
  editor.FireGripEditCancelled(nullptr, KcDbObjectId(), -1);
  editor.FireSelectModified(nullptr, first, second, true, &p, nullptr);
  editor.FireUnknownCommand(u"FOO", &items);
  editor.FireUnknownCommand(u"BAR", nullptr);
  editor.FireCommandEnded(u"LINE");
  editor.FireCommandCancelled(u"MOVE");
  editor.FireCommandFailed(u"COPY");
  // The lines alternate because an event reaches both reactors before the next one is fired. Had
  // the second registration of a counted, each event would show a third line.
  const std::vector<std::string> expected = {
      "a:commandWillStart LINE",    "b:commandWillStart LINE",       "a:gripEditEnded db,null,4",
      "b:gripEditEnded db,null,4",  "a:gripEditCancelled -,null,-1", "b:gripEditCancelled -,null,-1",
      "a:selectModified 1,0,on,p",  "b:selectModified 1,0,on,p",     "a:unknownCommand FOO,items",
      "b:unknownCommand FOO,items", "a:unknownCommand BAR,null",     "b:unknownCommand BAR,null",
      "a:commandEnded LINE",        "b:commandEnded LINE",           "a:commandCancelled MOVE",
      "b:commandCancelled MOVE",    "a:commandFailed COPY",          "b:commandFailed COPY",
  };
  EXPECT_EQ(log, expected);

  // Each reactor sees the mode the one before it left.
  log.clear();
  std::int32_t mode = 1;
  // a logs 1 and leaves 1 * 2 + 1 = 3; b logs 3 and leaves 7.
  editor.FireTempOSmodeSettings(mode);
  EXPECT_EQ(mode, 7);
  EXPECT_EQ(log, (std::vector<std::string>{"a:tempOSmodeSettings 1", "b:tempOSmodeSettings 3"}));

  // A single removal is enough, since adding a twice made only one entry.
  editor.removeReactor(&a);
  log.clear();
  editor.FireCommandEnded(u"X");
  EXPECT_EQ(log, std::vector<std::string>{"b:commandEnded X"});
}

TEST_F(EditorTest, ASelectionChangedInsideItsEventStartsNoSecondDelivery) {
  std::vector<std::string> log;
  // Fires the same event again from inside its own handler. Without a guard in the editor this
  // would recurse without end. The flag is inverted for the inner call, so a nested delivery would
  // stand out as an ",off" line.
  struct Reselect : EventLog {
    using EventLog::EventLog;
    void selectModified(KcDbDatabase* db, const KcArray<KcDbObjectId>& a, const KcArray<KcDbObjectId>& b, bool flag,
                        const KcGePoint3d* p1, const KcGePoint3d* p2) override {
      EventLog::selectModified(db, a, b, flag, p1, p2);
      nested = editor->FireSelectModified(db, a, b, !flag, p1, p2);
    }
    KcEditorImp* editor = nullptr;
    bool nested = false;
  };
  KcEditorImp editor;
  Reselect first("first", &log);
  EventLog second("second", &log);
  first.editor = &editor;
  // Reselect has to be registered first: its inner call then happens while second is still
  // waiting, and second must get the outer event exactly once.
  editor.addReactor(&first);
  editor.addReactor(&second);
  const KcArray<KcDbObjectId> none;
  EXPECT_TRUE(editor.FireSelectModified(nullptr, none, none, true, nullptr, nullptr));
  // The suppressed inner call still returns true, so a caller cannot tell from the result that
  // nothing was delivered. It also proves that the handler got as far as firing.
  EXPECT_TRUE(first.nested);
  EXPECT_EQ(log, (std::vector<std::string>{"first:selectModified 0,0,on,-", "second:selectModified 0,0,on,-"}));
  // The delivery is over: the next one reaches everyone again.
  log.clear();
  editor.removeReactor(&first);
  EXPECT_TRUE(editor.FireSelectModified(nullptr, none, none, false, nullptr, nullptr));
  EXPECT_EQ(log, std::vector<std::string>{"second:selectModified 0,0,off,-"});
}

TEST_F(EditorTest, AReactorRemovedDuringAnEventMissesItsTurn) {
  std::vector<std::string> log;
  // Takes the victim off the list while the editor is still delivering. The delivery must
  // therefore notice removals as it goes; working through an unchecked copy of the list would call
  // a reactor that its owner may already have destroyed.
  struct Remover : EventLog {
    using EventLog::EventLog;
    void commandWillStart(const XCHAR* c) override {
      EventLog::commandWillStart(c);
      removeOnStart->removeReactor(victim);
    }
  };
  KcEditorImp editor;
  Remover first("first", &log);
  EventLog second("second", &log);
  first.removeOnStart = &editor;
  first.victim = &second;
  // The remover comes before its victim, so the victim's turn is still ahead when it is removed.
  editor.addReactor(&first);
  editor.addReactor(&second);
  editor.FireCommandWillStart(u"L");
  EXPECT_EQ(log, std::vector<std::string>{"first:commandWillStart L"});
  EXPECT_EQ(editor.GetCount(), 1);
}

TEST_F(EditorTest, TheEditorClassesAnswerTheirCasts) {
  KcEditorImp editor;
  KcRxObject* object = &editor;
  EXPECT_EQ(KcEditor::cast(object), &editor);
  EXPECT_EQ(KcRxEvent::cast(object), &editor);
  // The editor sends events to reactors but is not one itself, so this cast must give null rather
  // than a wrongly typed pointer.
  EXPECT_EQ(KcEditorReactor::cast(object), nullptr);
  // An object made through the class descriptor belongs to the caller, hence the delete below. The
  // descriptor of KcEditor makes nothing and returns null, so callers of create() have to check.
  KcRxObject* made = KcEditorImp::desc()->create();
  ASSERT_NE(made, nullptr);
  EXPECT_NE(KcEditorImp::cast(made), nullptr);
  delete made;
  EXPECT_EQ(KcEditor::desc()->create(), nullptr);
}

TEST_F(EditorTest, TheExtendedCaptureIsHandedOutOnlyWhilePresent) {
  KcEdCommandStausData status;
  EXPECT_EQ(status.getExtendedCaptuer(), nullptr);
  stuExtendedCapture capture;
  capture.value = 12;
  capture.point = KcGePoint3d(1, 2, 3);
  status.setExtendedCapture(&capture);
  stuExtendedCapture* held = status.getExtendedCaptuer();
  ASSERT_NE(held, nullptr);
  EXPECT_NE(held, &capture);  // a copy
  EXPECT_EQ(held->value, 12);
  EXPECT_TRUE(held->point.isEqualTo(KcGePoint3d(1, 2, 3)));
  // Passing null withdraws the capture: the getter answers null although the record behind it is
  // kept.
  status.setExtendedCapture(nullptr);
  EXPECT_EQ(status.getExtendedCaptuer(), nullptr);
  capture.value = 13;
  status.setExtendedCapture(&capture);
  // The address is the same as before the withdrawal, so an earlier pointer shows the new value
  // 13. Whoever needs the old value must copy it.
  EXPECT_EQ(status.getExtendedCaptuer(), held);  // the record is reused
  EXPECT_EQ(held->value, 13);

  KcEdCommandStack stack;
  KcEdCommandStausData* before = stack.getCommandStaus();
  ASSERT_NE(before, nullptr);
  EXPECT_EQ(before->getExtendedCaptuer(), nullptr);
  before->setExtendedCapture(&capture);
  // After the renewal the status is fetched from the stack again; the earlier pointer is not
  // relied on to survive. The capture set just before must not carry over.
  stack.imp()->renewStatus();
  ASSERT_NE(stack.getCommandStaus(), nullptr);
  EXPECT_EQ(stack.getCommandStaus()->getExtendedCaptuer(), nullptr);
}

TEST_F(EditorTest, ACommandEntryCopiesAllItsValues) {
  KcEdCommand entry;
  // The state of a new entry: flags 3, no function and not undefined. The values set below all
  // differ from it, so a member forgotten by a copy would show its default.
  EXPECT_EQ(entry.commandFlags(), 3);
  EXPECT_EQ(entry.functionAddr(), nullptr);
  EXPECT_FALSE(entry.commandUndef());
  CString extra(u"x");
  entry.SetGlobalName(u"line");
  entry.SetLocalName(u"\u76f4\u7ebf");
  entry.SetGroupName(u"G");
  entry.SetCommandFlags(0x05000000);
  // A lambda without captures converts to a plain function pointer. Its address has no name here,
  // so the copies are compared with what entry itself returns.
  entry.SetFunctionAddr([] {});
  // Only the pointer is stored, and both copies share it. The string lives on the stack, so no
  // entry may delete it.
  entry.setExData(&extra);
  entry.SetCommandUndef(true);
  // Copy construction and assignment are separate operations, so the loop below puts both results
  // through the same checks.
  KcEdCommand copy(entry);
  KcEdCommand assigned;
  assigned = entry;
  for (const KcEdCommand* c : {&copy, &assigned}) {
    EXPECT_EQ(narrow(c->globalName()), "line");  // as given: not upper-cased
    EXPECT_EQ(CString(c->localName()), CString(u"\u76f4\u7ebf"));
    EXPECT_EQ(narrow(c->groupName()), "G");
    EXPECT_EQ(c->commandFlags(), 0x05000000);
    EXPECT_EQ(c->functionAddr(), entry.functionAddr());
    EXPECT_EQ(c->exData(), &extra);
    EXPECT_TRUE(c->commandUndef());
  }
  // Changing the source after the copy shows that the name is not shared, unlike the extra data
  // pointer.
  entry.SetGlobalName(u"other");
  EXPECT_EQ(narrow(copy.globalName()), "line");  // its own record
}

TEST_F(EditorTest, ALargeDragEntityDrawsInOnePieceByDefault) {
  KcDbJigLargeNumbersEntity entity;
  entity.ResetPos();
  EXPECT_EQ(entity.isDoSetpWorldDraw(), 1);
  // The default step returns 0 and accepts a null draw target.
  EXPECT_EQ(entity.DoSetpWorldDraw(nullptr), 0);
  EXPECT_NE(KcDbEntity::cast(&entity), nullptr);
  EXPECT_EQ(KcDbJigLargeNumbersEntity::cast(&entity), &entity);
}

TEST_F(EditorTest, TheRunManagerOwnsItsArgumentListsAndStopsOnASuddenExitUntilTheKernelClearsIt) {
  CCmdRunManager runs;
  EXPECT_TRUE(runs.pendingEcho());
  EXPECT_TRUE(runs.pendingCommand().IsEmpty());
  // Owned lists are released by the manager (the sanitiser build reports a leak otherwise).
  runs.setPending(CString(u"LINE"), false, Kv::kcutBuildList(KvRb::kShort, 1, KvRb::kNone));
  // Replaces a pending command that was never run. The first list must be released at this point,
  // because nothing else refers to it any more; the value 2 shows that the second has taken its
  // place.
  runs.setPending(CString(u"CIRCLE"), true, Kv::kcutBuildList(KvRb::kShort, 2, KvRb::kNone));
  ASSERT_NE(runs.pendingArguments(), nullptr);
  EXPECT_EQ(runs.pendingArguments()->resval.rint, 2);
  EXPECT_EQ(runs.pendingCommand(), CString(u"CIRCLE"));

  // The feed is handed out one item at a time from the front, 5 and then 6, and null marks its
  // end. The test releases neither item, as they stay with the manager.
  runs.setCommandFeed(Kv::kcutBuildList(KvRb::kShort, 5, KvRb::kShort, 6, KvRb::kNone));
  resbuf* item = runs.takeFeedItem();
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->resval.rint, 5);
  item = runs.takeFeedItem();
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->resval.rint, 6);
  EXPECT_EQ(runs.takeFeedItem(), nullptr);

  // Just a non-null address, not a real runner: the manager may store and drop it but must not
  // call through it here.
  runs.setPendingRunner(reinterpret_cast<CCmdRun*>(&runs));
  EXPECT_FALSE(runs.isSuddenExit());
  Kv::SystemEventManager()->FireSystemSuddenExitInMessageCycle();  // a quit met in a cycle
  // The handler is called by hand after the kernel has recorded the exit. Afterwards the manager
  // reports the exit and has let go of its pending runner.
  runs.SystemSuddenExitInMessageCycle();
  EXPECT_TRUE(runs.isSuddenExit());
  EXPECT_EQ(runs.pendingRunner(), nullptr);
  // No call is made on runs, yet its answer changes, so the exit state follows the kernel's. The
  // reset also keeps the recorded exit from reaching later tests in the same process.
  Kv::SystemEventManager()->ResetStates();
  EXPECT_FALSE(runs.isSuddenExit()) << "the kernel no longer exits: commands run again";
}

}  // namespace
