// The document's command runner and the document manager: strings sent while a command runs wait
// their turn, an ended command throws the waiting strings away with the cancel text, aliases, direct
// calls and unknown names resolve as the command line expects, the command flags decide the undo
// marker, echo and history, a string for another document waits for the running one, and the
// manager answers its return codes and keeps the ten most recent commands.
#include "drawing/editor/CCmdRun.h"

#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbDatabaseImp.h"
#include "drawing/database/KvUndo.h"
#include "drawing/document/KcApDocManagerImp.h"
#include "drawing/document/KcApDocument.h"
#include "drawing/document/KvDocArx.h"
#include "drawing/document/KvQuickCommand.h"
#include "drawing/document/KvViewArx.h"
#include "drawing/editor/CCmdRunManager.h"
#include "drawing/editor/KcEdCommandStack.h"
#include "drawing/editor/KcEditor.h"
#include "drawing/editor/KvCommandContext.h"
#include "drawing/editor/KvEditorUtilities.h"
#include "drawing/runtime/ArxData.h"
#include "drawing/runtime/KvArxSwitches.h"
#include "drawing/runtime/KvResultList.h"
#include "drawing/runtime/Resbuf.h"
#include "drawing/startup/KvInitArx.h"

#include "kernel/core/KvKernelKv.h"
#include "kernel/core/KvSystemEventManager.h"
#include "kernel/testkit/KvTestKernel.h"

#include "afx/core/afxstate.h"
#include "base/KvError.h"

#include "tests/drawing/TextTestKit.h"

#include "../ArxTestDoubles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using kvtest::narrow;

// The handlers, the veto hook and the editor reactor all append here, so comparing one vector
// checks the order of calls as well as their content. SetUp empties it before each test.
std::vector<std::string> g_log;
// Points at a local object of that test, which sets it just before the run and nulls it right
// after. toOther dereferences it without a check, so CMDRUN_TOOTHER may run only in between.
KvDocArx* g_other = nullptr;  // the second document of the cross-document test

// Joins the strings of the argument list the running command sees: a list holding (5005, "a")
// gives "a". Nodes of another type or without a string are skipped, and a missing list gives an
// empty text, so record then writes "NAME()".
std::string argText() {
  std::string out;
  for (const resbuf* rb = Kv::kcedGetArgs(); rb; rb = rb->rbnext) {
    if (rb->restype == 5005 && rb->resval.rstring) {
      out += narrow(rb->resval.rstring);
    }
  }
  return out;
}

KvDocArx* active() { return Kv::ActiveArxDoc(); }

// Takes the name from the command context instead of a constant, so one handler can serve several
// table rows and the log shows the name exactly as it was sent, for example "cmdrun_second(b)".
void record() { g_log.push_back(narrow(Kv::kcedGetCommandName().GetString()) + "(" + argText() + ")"); }

// Sends two strings to its own runner. They differ in letter case, echo and argument, so the log
// and the printed text tell them apart.
void first() {
  record();
  // Sent from inside: queued, not run here.
  active()->CmdRun()->RunCmd(u"cmdrun_second", true, Kv::kcutBuildList(5005, u"b", 5000), false);
  active()->CmdRun()->RunCmd(u"CMDRUN_SECOND", false, Kv::kcutBuildList(5005, u"c", 5000), false);
  // The counts have to be read before the handler returns, because the queue is worked off after
  // that: here two strings wait and one command is running.
  g_log.push_back("queued " + std::to_string(active()->CmdRun()->QueuedCount()) + " running " +
                  std::to_string(Kv::IsRuningCommand()));
}

// Queues one string with arguments and one without, then ends the commands. ExitAllCmd has to come
// last, since the test expects both strings to be waiting when the cancel happens.
void ender() {
  record();
  active()->CmdRun()->RunCmd(u"CMDRUN_SECOND", false, Kv::kcutBuildList(5005, u"x", 5000), false);
  active()->CmdRun()->RunCmd(u"cmdrun_second", false, nullptr, false);
  active()->CmdRun()->ExitAllCmd();
}

// Sends two strings to g_other while a command runs in the active document, then logs whether that
// document has been told to end its command.
void toOther() {
  record();
  // For another document: the running commands end, the string waits; the second one replaces it.
  g_other->CmdRun()->RunCmd(u"CMDRUN_SECOND", false, Kv::kcutBuildList(5005, u"lost", 5000), false);
  g_other->CmdRun()->RunCmd(u"CMDRUN_SECOND", false, Kv::kcutBuildList(5005, u"other", 5000), false);
  // The active document is still the sending one at this point; the switch to the other document
  // comes only after this handler has returned.
  g_log.push_back(std::string("must end ") + (active()->IsMustEndCommand() ? "1" : "0"));
}

// The last argument of RunCmd asks for a direct call, which has finished when RunCmd returns.
// Logging the arguments again afterwards shows whether the outer list was put back.
void direct() {
  record();
  active()->CmdRun()->RunCmd(u"cmdrun_second", false, Kv::kcutBuildList(5005, u"d", 5000), true);
  g_log.push_back("back " + argText());
}

// Raises the fast-exit flag from inside a running command, which makes sendStringToExecute answer
// 3002 instead of 0.
void exits() {
  record();
  active()->SetFastExit(true);
}

// Returning false keeps the handler from being called. The log line proves that the hook was asked
// and which name it was given.
bool veto(const CString& name, const CString&) {
  g_log.push_back("veto " + narrow(name.GetString()));
  return false;
}

class Events : public KcEditorReactor {
 public:
  // The suffix " items" appears when an array is passed; the expected "unknown cmdrun_second x"
  // therefore also checks that the array is null.
  void unknownCommand(const XCHAR* c, KcArray<void*>* items) override {
    g_log.push_back(std::string("unknown ") + narrow(c) + (items ? " items" : ""));
  }
  void commandWillStart(const XCHAR* c) override { g_log.push_back(std::string("start ") + narrow(c)); }
  void commandEnded(const XCHAR* c) override { g_log.push_back(std::string("end ") + narrow(c)); }
};

// One row of the registration table; the name is used as both the global and the local name.
struct Command {
  const char16_t* name;
  std::int32_t flags;
  KcEdCommandFunc handler;
};

// The four rows with flags share the record handler, so differences between them come from the
// flags alone. 0x05000000 is 0x01000000 | 0x04000000, which combines the effects of CMDRUN_NOUNDO
// and CMDRUN_NOHIST. The first row is registered in lower case although the test sends it in upper
// case.
const Command kCommands[] = {
    {u"cmdrun_first", 0, &first},
    {u"CMDRUN_SECOND", 0, &record},
    {u"CMDRUN_ENDER", 0, &ender},
    {u"CMDRUN_TOOTHER", 0, &toOther},
    {u"CMDRUN_DIRECT", 0, &direct},
    {u"CMDRUN_EXIT", 0, &exits},
    {u"CMDRUN_NOUNDO", 0x01000000, &record},
    {u"CMDRUN_NOHIST", 0x04000000, &record},
    {u"CMDRUN_NOECHO", 0x10000000, &record},
    {u"CMDRUN_BOTH", 0x05000000, &record},
};

// The commands are registered once for the whole suite in the shared command stack, while the
// document, its runner and the reactor registration are renewed for each test.
class CmdRunTest : public KvTestKernel {
 protected:
  static void SetUpTestSuite() {
    Kv::InitArx(nullptr);
    for (const Command& c : kCommands) {
      Kv::kcedRegCmds()->addCommand(u"CMDRUNTEST", c.name, c.name, c.flags, c.handler);
    }
  }
  static void TearDownTestSuite() { Kv::kcedRegCmds()->removeGroup(u"CMDRUNTEST"); }
  void SetUp() override {
    KvTestKernel::SetUp();
    g_log.clear();
    Kv::kcedEditor()->addReactor(&m_events);
    m_doc = std::make_unique<KvDocArx>();
    // The handlers reach the runner through the active document, so the document has to be active
    // before a test runs a command.
    Kv::SetActiveDoc(m_doc.get());
  }
  // The editor outlives the fixture, so the reactor must be taken out before m_events is
  // destroyed. The document goes before the base class tears down, because as a member it would
  // otherwise live on past the kernel set up for the test.
  void TearDown() override {
    Kv::kcedEditor()->removeReactor(&m_events);
    // Only one test installs the hook, but it is shared state: left in place, it would veto the
    // handlers of the tests that follow.
    Kv::SetKvStartCommandFunction(nullptr);
    m_doc.reset();
    KvTestKernel::TearDown();
  }
  CCmdRun* run() { return m_doc->CmdRun(); }
  //! The command-line history printed since the last call.
  std::string printed() {
    // Takes the whole display text and cuts it at the mark left by the last call. This relies on
    // the text only growing; a shorter one would make substr throw. Calling printed() and dropping
    // the result simply moves the mark.
    const std::string all = narrow(m_doc->GetCmdFace()->GetCmdDisplay().GetString());
    std::string out = all.substr(m_printed);
    m_printed = all.size();
    return out;
  }
  KcApDocManagerImp* manager() { return Kv::kcDocManagerImp(); }

  Events m_events;
  std::unique_ptr<KvDocArx> m_doc;
  // Counted in characters of the narrowed text, not of the wide display text, since that is what
  // substr cuts.
  std::size_t m_printed = 0;
};

// Sends the expected text through the same conversion as the printed text, so both sides are
// compared in one encoding.
std::string chinese(const char16_t* text) { return narrow(text); }

}  // namespace

TEST_F(CmdRunTest, ALowerCaseNameIsEchoedAsSentAndRecordedUpperCased) {
  run()->RunCmd(u"cmdrun_second", true, nullptr, false);
  // rfind with position 0 can match at the very start only, so this is a "starts with" test; what
  // the command prints after its echo does not matter.
  EXPECT_EQ(printed().rfind("cmdrun_second\n", 0), 0u);
  EXPECT_EQ(g_log, (std::vector<std::string>{"start cmdrun_second", "cmdrun_second()", "end cmdrun_second"}));
  EXPECT_EQ(run()->GetPrvCmd(), CString(u"CMDRUN_SECOND"));
  ASSERT_EQ(run()->History().size(), 1u);
  EXPECT_EQ(run()->History()[0], CString(u"cmdrun_second"));
  EXPECT_FALSE(m_doc->IsRuningCommand());
}

// The first string carries "a", the queued ones "b" and "c". The end event of the outer command
// comes before the start of the first queued one, so the commands follow each other and are not
// nested.
TEST_F(CmdRunTest, StringsSentDuringACommandRunAfterItInOrder) {
  run()->RunCmd(u"CMDRUN_FIRST", false, Kv::kcutBuildList(5005, u"a", 5000), false);
  const std::vector<std::string> expected = {
      "start CMDRUN_FIRST", "CMDRUN_FIRST(a)",   "queued 2 running 1",  "end CMDRUN_FIRST", "start cmdrun_second",
      "cmdrun_second(b)",   "end cmdrun_second", "start CMDRUN_SECOND", "CMDRUN_SECOND(c)", "end CMDRUN_SECOND",
  };
  EXPECT_EQ(g_log, expected);
  // The queue is already empty when the outer RunCmd returns: that one call also ran the waiting
  // strings.
  EXPECT_EQ(run()->QueuedCount(), 0u);
  // The queued string with echo is echoed when its turn comes.
  EXPECT_NE(printed().find("cmdrun_second\n"), std::string::npos);
}

TEST_F(CmdRunTest, AnEndedCommandThrowsTheWaitingStringsAwayWithTheCancelText) {
  // The ender queues two strings and ends the commands: all three are printed with the cancel text.
  run()->RunCmd(u"CMDRUN_ENDER", false, nullptr, false);
  EXPECT_EQ(g_log, (std::vector<std::string>{"start CMDRUN_ENDER", "CMDRUN_ENDER()", "end CMDRUN_ENDER"}));
  // The running command comes first, then the waiting strings in the order they were sent, each
  // with its own cancel text and without its arguments. One empty line and a single new prompt
  // close the block.
  const std::string cancelled = "CMDRUN_ENDER" + chinese(u" *取消*\n") + "CMDRUN_SECOND" + chinese(u" *取消*\n") +
                                "cmdrun_second" + chinese(u" *取消*\n") + "\n" + chinese(u"命令") + ":";
  const std::string out = printed();
  EXPECT_NE(out.find(cancelled), std::string::npos) << out;
  EXPECT_EQ(run()->QueuedCount(), 0u);
  EXPECT_FALSE(m_doc->IsMustEndCommand());  // cleared for the next string
  run()->RunCmd(u"CMDRUN_SECOND", false, Kv::kcutBuildList(5005, u"next", 5000), false);
  // The last entry is the end event, so the handler's own line is the second from the end.
  EXPECT_EQ(g_log[g_log.size() - 2], "CMDRUN_SECOND(next)");
}

TEST_F(CmdRunTest, FlagsAndArgumentsDecideTheMarkerTheEchoAndTheHistory) {
  KvUndo* undo = m_doc->DataBase()->GetImp()->UndoController();
  ASSERT_NE(undo, nullptr);
  // A marker leaves undo data only while recording is on, so it is switched on for the cases and
  // off again at the end.
  undo->SetRecordUndo(true);
  struct Case {
    const char16_t* name;
    bool withArguments;
    bool marker;
    bool echoed;
    bool recorded;
  };
  // Arguments keep a command out of the history: CMDRUN_SECOND is recorded without them and not
  // with them. CMDRUN_NOECHO is the exception, recorded in both cases but never echoed. Arguments
  // change neither the marker nor the echo in these rows.
  const Case cases[] = {
      {u"CMDRUN_SECOND", false, true, true, true},  {u"CMDRUN_SECOND", true, true, true, false},
      {u"CMDRUN_NOUNDO", false, false, true, true}, {u"CMDRUN_NOHIST", false, true, true, false},
      {u"CMDRUN_NOHIST", true, true, true, false},  {u"CMDRUN_NOECHO", false, true, false, true},
      {u"CMDRUN_NOECHO", true, true, false, true},  {u"CMDRUN_BOTH", false, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(narrow(c.name) + (c.withArguments ? " with arguments" : ""));
    // All three traces are wiped before each case. Without that, the second CMDRUN_SECOND row
    // would still find the name recorded by the first and seem to be recorded itself.
    undo->Clear();
    run()->ClearPrvCmd();
    printed();
    // Echo is requested in each case, so a missing echo can only come from the command's flags.
    run()->RunCmd(c.name, true, c.withArguments ? Kv::kcutBuildList(5005, u"a", 5000) : nullptr, false);
    EXPECT_EQ(!undo->UndoDataIsEmpty(), c.marker);
    EXPECT_EQ(printed().rfind(narrow(c.name) + "\n", 0) == 0, c.echoed);
    EXPECT_EQ(run()->GetPrvCmd() == CString(c.name), c.recorded);
  }
  undo->SetRecordUndo(false);
}

TEST_F(CmdRunTest, TheHistoryKeepsOneEntryPerNameWithItsStoredLetters) {
  // The third name equals the first apart from its letters. It adds no entry but moves the stored
  // "CmdRun_Second" to the front, while the previous command takes the upper-case form of what was
  // sent last.
  for (const char16_t* name : {u"CmdRun_Second", u"cmdrun_noundo", u"CMDRUN_SECOND"}) {
    run()->RunCmd(name, false, nullptr, false);
  }
  ASSERT_EQ(run()->History().size(), 2u);
  EXPECT_EQ(run()->History()[0], CString(u"CmdRun_Second"));  // moved to the front as stored
  EXPECT_EQ(run()->History()[1], CString(u"cmdrun_noundo"));
  EXPECT_EQ(run()->GetPrvCmd(), CString(u"CMDRUN_SECOND"));

  // Up shows the newest first and wraps past the oldest; Down goes back.
  EXPECT_FALSE(run()->MoveDownKey());  // not browsing yet
  EXPECT_TRUE(run()->MoveUpKey());
  EXPECT_EQ(run()->GetListCommad(), CString(u"CmdRun_Second"));
  run()->MoveUpKey();
  EXPECT_EQ(run()->GetListCommad(), CString(u"cmdrun_noundo"));
  // With two entries the third step up passes the oldest and lands on the newest again.
  run()->MoveUpKey();
  EXPECT_EQ(run()->GetListCommad(), CString(u"CmdRun_Second"));
  // One step down from the newest wraps the other way and shows the oldest.
  EXPECT_TRUE(run()->MoveDownKey());
  EXPECT_EQ(run()->GetListCommad(), CString(u"cmdrun_noundo"));
}

TEST_F(CmdRunTest, AliasesUnknownNamesAndAVetoedHandler) {
  // The alias is stored in upper case and still found for the string "cr2". The alias table is
  // shared, so the entry is erased as soon as the command has run.
  Kv::QuickCommand().aliases()[CString(u"CR2")] = CString(u"CMDRUN_SECOND");
  run()->RunCmd(u"cr2", false, Kv::kcutBuildList(5005, u"alias", 5000), false);
  Kv::QuickCommand().aliases().erase(CString(u"CR2"));
  // The command runs under the string as sent.
  EXPECT_EQ(g_log, (std::vector<std::string>{"start cr2", "cr2(alias)", "end cr2"}));
  // The resolved name is printed with a blank after it although no echo was asked for; the events
  // and the command context keep "cr2".
  EXPECT_EQ(printed().rfind("CMDRUN_SECOND \n", 0), 0u);

  // A string is never split: a name with an inner blank names no command.
  g_log.clear();
  run()->RunCmd(u"cmdrun_second x", false, Kv::kcutBuildList(5005, u"lost", 5000), false);
  EXPECT_EQ(g_log, std::vector<std::string>{"unknown cmdrun_second x"});
  // The message shows the name in upper case, whereas the reactor received it as sent.
  EXPECT_EQ(printed(), chinese(u"未知命令\"CMDRUN_SECOND X\"。\n命令:"));
  // An empty string runs nothing and prints an empty line and a fresh prompt.
  run()->RunCmd(u"", true, nullptr, false);
  EXPECT_EQ(printed(), "\n" + chinese(u"命令") + ":");

  // A vetoed handler: marker, history and both events all the same.
  g_log.clear();
  Kv::SetKvStartCommandFunction(&veto);
  run()->RunCmd(u"CMDRUN_SECOND", false, nullptr, false);
  // The missing "CMDRUN_SECOND()" between the veto and the end event shows that the handler was
  // skipped.
  EXPECT_EQ(g_log, (std::vector<std::string>{"start CMDRUN_SECOND", "veto CMDRUN_SECOND", "end CMDRUN_SECOND"}));
  EXPECT_EQ(run()->GetPrvCmd(), CString(u"CMDRUN_SECOND"));
}

TEST_F(CmdRunTest, ADirectCallRunsAtOnceWithoutTheRunnersBookkeeping) {
  run()->RunCmd(u"CMDRUN_DIRECT", false, Kv::kcutBuildList(5005, u"outer", 5000), false);
  // The direct call ran inside the command, with its own arguments, without events; the command's
  // own arguments are back afterwards.
  const std::vector<std::string> expected = {"start CMDRUN_DIRECT", "CMDRUN_DIRECT(outer)", "CMDRUN_DIRECT(d)",
                                             "back outer", "end CMDRUN_DIRECT"};
  EXPECT_EQ(g_log, expected);
  EXPECT_EQ(run()->History().size(), 0u);  // sent with arguments
  g_log.clear();
  printed();
  // An unknown name in a direct call stays silent: neither the unknown-command event nor the
  // message that a normal string causes.
  run()->RunCmd(u"NO_SUCH_COMMAND", false, Kv::kcutBuildList(5005, u"lost", 5000), true);
  EXPECT_TRUE(g_log.empty());
  EXPECT_TRUE(printed().empty());
}

TEST_F(CmdRunTest, AStringForAnotherDocumentWaitsForTheRunningCommandsToEnd) {
  KvDocArx other;
  g_other = &other;
  // Of the two strings sent to the other document only "other" runs, because one string can wait
  // there and the second took the place of "lost". It starts after the end event of the running
  // command.
  run()->RunCmd(u"CMDRUN_TOOTHER", false, nullptr, false);
  g_other = nullptr;
  const std::vector<std::string> expected = {"start CMDRUN_TOOTHER", "CMDRUN_TOOTHER()",    "must end 1",
                                             "end CMDRUN_TOOTHER",   "start CMDRUN_SECOND", "CMDRUN_SECOND(other)",
                                             "end CMDRUN_SECOND"};
  EXPECT_EQ(g_log, expected);
  // Running the waiting string made the other document the active one, and it stays active
  // afterwards.
  EXPECT_EQ(Kv::ActiveDoc(), &other);
  EXPECT_EQ(Kv::IsRuningCommand(), 0);

  // After a sudden exit a manager refuses every string while the kernel reports it.
  CCmdRunManager stopped;
  // The kernel's event manager gets the event first, so that it reports the exit; then the
  // separate manager is told directly.
  Kv::SystemEventManager()->FireSystemSuddenExitInMessageCycle();
  stopped.SystemSuddenExitInMessageCycle();
  g_log.clear();
  stopped.Dispatch(run(), u"CMDRUN_SECOND", false, Kv::kcutBuildList(5005, u"x", 5000), false);
  // The direct form is refused as well, so the check comes before the choice between queueing and
  // calling.
  stopped.Dispatch(run(), u"CMDRUN_SECOND", false, nullptr, true);
  EXPECT_TRUE(g_log.empty());
  // Its states cleared (a quit that broke a command off was not the program's end), strings run.
  Kv::SystemEventManager()->ResetStates();
  // Nothing was reset on this manager itself; clearing the kernel's states is enough for it to
  // accept strings again.
  stopped.Dispatch(run(), u"CMDRUN_SECOND", false, nullptr, false);
  EXPECT_EQ(g_log, (std::vector<std::string>{"start CMDRUN_SECOND", "CMDRUN_SECOND()", "end CMDRUN_SECOND"}));
}

TEST_F(CmdRunTest, TheManagerAnswersItsReturnCodes) {
  KcApDocManagerImp* docs = manager();
  // With no active document a null target cannot be resolved, and the answer is 11.
  Kv::SetActiveDoc(nullptr);
  EXPECT_EQ(
      docs->sendStringToExecute(nullptr, u"CMDRUN_SECOND", true, false, true, Kv::kcutBuildList(5005, u"a", 5000)), 11);
  m_doc->SetInitialising(true);
  EXPECT_EQ(docs->sendStringToExecute(m_doc->KcApDoc(), u"CMDRUN_SECOND", true, false, true), 3);
  EXPECT_EQ(narrow(Kv::ErrObj().Get().GetString()), narrow(u"控件还没有初始化完成,不能执行命令"));
  m_doc->SetInitialising(false);
  // A flag raised before the call gives the same 3 as an initialising document, and the command
  // does not start.
  m_doc->SetFastExit(true);
  EXPECT_EQ(docs->sendStringToExecute(m_doc->KcApDoc(), u"CMDRUN_SECOND", true, false, true,
                                      Kv::kcutBuildList(5005, u"a", 5000)),
            3);
  m_doc->SetFastExit(false);
  EXPECT_TRUE(g_log.empty());
  const int freed = FakeKernel()->m_freeControlCount;
  // Here the flag is raised by the command itself, so the command does run. The answer is then
  // 3002, and the control is freed exactly once.
  EXPECT_EQ(docs->sendStringToExecute(m_doc->KcApDoc(), u"CMDRUN_EXIT", true, false, true), 3002);
  EXPECT_EQ(FakeKernel()->m_freeControlCount, freed + 1);
  // The flag stays up after the command; without this reset the next string would be refused with
  // 3.
  m_doc->SetFastExit(false);
  EXPECT_EQ(docs->sendStringToExecute(m_doc->KcApDoc(), u"  CMDRUN_SECOND ", true, false, true), 0);
  EXPECT_EQ(g_log.back(), "end CMDRUN_SECOND");  // trimmed

  // A deferred string waits for the view's timer; a string that names no command still answers 0.
  EXPECT_EQ(docs->sendStringToExecute(m_doc->KcApDoc(), u"CMDRUN_SECOND", true, false, true, nullptr, false, true), 0);
  // Deferring only stores the name and starts the timer; the 0 returned says that the string was
  // accepted, not that it ran.
  EXPECT_TRUE(m_doc->ViewArx()->IsTimerPending(KvViewArx::kTimeCommandTimer));
  EXPECT_EQ(m_doc->ViewArx()->GetTimeCommand(), CString(u"CMDRUN_SECOND"));
  EXPECT_EQ(docs->sendStringToExecute(m_doc->KcApDoc(), u"NOTHING_HERE", true, false, true), 0);

  // While a command runs a sent string cancels it (a direct one does not).
  m_doc->SetCmdCancelledForSendString(false);
  {
    // Marks the document as running a command until the block ends, without needing a handler that
    // sends the strings itself.
    KvCommandRunLock busy(m_doc.get());
    docs->sendStringToExecute(m_doc->KcApDoc(), u"CMDRUN_SECOND", true, false, true, nullptr, true);
    EXPECT_FALSE(m_doc->IsCmdCancelledForSendString());
    docs->sendStringToExecute(m_doc->KcApDoc(), u"CMDRUN_SECOND", true, false, true);
    EXPECT_TRUE(m_doc->IsCmdCancelledForSendString());
  }
}

TEST_F(CmdRunTest, TheRecentListHoldsTheTenNewestRecordedCommands) {
  KcApDocManagerImp* docs = manager();
  // GetRecentCommands appends to the vector it is given, so each reading starts with a new one.
  const auto recent = [&] {
    std::vector<CString> out;
    docs->GetRecentCommands(out);
    return out;
  };
  // The list belongs to the manager, not to the test's document, so earlier tests may have left
  // entries in it and no fixed starting size can be assumed.
  const std::size_t before = recent().size();
  ASSERT_LE(before, 10u);
  // Each of these leaves the list as it is: with arguments, direct, a flag, a name of no command.
  docs->sendStringToExecute(m_doc->KcApDoc(), u"CMDRUN_NOUNDO", true, false, false);
  // Taken after CMDRUN_NOUNDO became the newest entry, which lets the last string of the group
  // check that repeating the newest command adds nothing, whatever its letters.
  const std::vector<CString> start = recent();
  docs->sendStringToExecute(m_doc->KcApDoc(), u"CMDRUN_SECOND", true, false, false,
                            Kv::kcutBuildList(5005, u"a", 5000));
  docs->sendStringToExecute(m_doc->KcApDoc(), u"CMDRUN_SECOND", true, false, false, nullptr, true);
  docs->sendStringToExecute(m_doc->KcApDoc(), u"CMDRUN_NOHIST", true, false, false);
  docs->sendStringToExecute(m_doc->KcApDoc(), u"CMDRUN_NOECHO", true, false, false);
  docs->sendStringToExecute(m_doc->KcApDoc(), u"NOTHING_HERE", true, false, false);
  docs->sendStringToExecute(m_doc->KcApDoc(), u"cmdrun_noundo", true, false, false);  // the newest again
  EXPECT_EQ(recent(), start);
  ASSERT_FALSE(start.empty());
  EXPECT_EQ(start[0], CString(u"CMDRUN_NOUNDO"));

  // An alias is recorded as the command it stands for; A, B, A lists A twice.
  Kv::QuickCommand().aliases()[CString(u"CR2")] = CString(u"CMDRUN_SECOND");
  docs->sendStringToExecute(m_doc->KcApDoc(), u"cr2", true, false, false);
  Kv::QuickCommand().aliases().erase(CString(u"CR2"));
  docs->sendStringToExecute(m_doc->KcApDoc(), u"CMDRUN_NOUNDO", true, false, false);
  std::vector<CString> now = recent();
  ASSERT_GE(now.size(), 3u);
  // Only a repeat of the newest entry is dropped, not a repeat further back: after NOUNDO, the
  // alias for SECOND and NOUNDO again, the front reads NOUNDO, SECOND, NOUNDO.
  EXPECT_EQ(now[0], CString(u"CMDRUN_NOUNDO"));
  EXPECT_EQ(now[1], CString(u"CMDRUN_SECOND"));
  EXPECT_EQ(now[2], CString(u"CMDRUN_NOUNDO"));

  // Eleven distinct recorded commands: the list keeps the ten newest; it is appended to, not emptied.
  for (int i = 0; i < 11; ++i) {
    // Alternating the names makes each string differ from the newest entry, so all eleven are
    // recorded. The first is SECOND, since NOUNDO was the newest, and i = 10 is even, so SECOND is
    // also the last.
    docs->sendStringToExecute(m_doc->KcApDoc(), i % 2 == 0 ? u"CMDRUN_SECOND" : u"CMDRUN_NOUNDO", true, false, false);
  }
  std::vector<CString> out{CString(u"kept")};
  docs->GetRecentCommands(out);
  // One entry that was already in the vector plus the ten the list holds.
  ASSERT_EQ(out.size(), 11u);
  EXPECT_EQ(out[0], CString(u"kept"));
  EXPECT_EQ(out[1], CString(u"CMDRUN_SECOND"));
}

TEST_F(CmdRunTest, TheCommandWindowIsPutBackAsItWasWhenTheSwitchIsOn) {
  // Records each request to show or hide the command window and answers with a visibility the test
  // can change.
  struct WindowArx : kvtest::RecordingArx {
    void ShowCommandLine(KvDocBase*, bool show) override { shown.push_back(show); }
    bool IsCommandLineShown(KvDocBase*) override { return visible; }
    std::vector<bool> shown;
    bool visible = true;
  } arx;
  ArxData::current()->setControlInterface(&arx);
  run()->RunCmd(u"CMDRUN_SECOND", false, nullptr, false);
  EXPECT_TRUE(arx.shown.empty());  // off at start
  // With the switch on, each command leads to one request carrying the state found: visible gives
  // true, hidden gives false, hence {true, false}.
  Kv::setAutoShowCommandWindows(true);
  run()->RunCmd(u"CMDRUN_SECOND", false, nullptr, false);
  arx.visible = false;
  run()->RunCmd(u"CMDRUN_SECOND", false, nullptr, false);
  Kv::setAutoShowCommandWindows(false);
  // The interface points at a local object, so it has to be withdrawn before the test returns; the
  // switch is global and is reset as well.
  ArxData::current()->setControlInterface(nullptr);
  EXPECT_EQ(arx.shown, (std::vector<bool>{true, false}));
}

TEST_F(CmdRunTest, ResourceHandlesComeBackInTheOrderTheyWerePushed) {
  KcApDocManagerImp* docs = manager();
  const HINSTANCE original = AfxGetResourceHandle();
  // These values are only set and compared in this test; no resource is loaded through them.
  const auto a = reinterpret_cast<HINSTANCE>(static_cast<std::uintptr_t>(0x1000));
  const auto b = reinterpret_cast<HINSTANCE>(static_cast<std::uintptr_t>(0x2000));
  docs->popResourceHandle();  // an empty stack: nothing
  EXPECT_EQ(AfxGetResourceHandle(), original);
  docs->pushResourceHandle(a);
  // Each push keeps the handle it replaces: pushing a keeps the original, pushing b keeps a. The
  // two pops therefore bring back a and then the original.
  docs->pushResourceHandle(b);
  EXPECT_EQ(AfxGetResourceHandle(), b);
  docs->popResourceHandle();
  EXPECT_EQ(AfxGetResourceHandle(), a);
  docs->popResourceHandle();
  EXPECT_EQ(AfxGetResourceHandle(), original);
}

TEST_F(CmdRunTest, DocumentReactorsHearTheControlsDocumentEvents) {
  struct Listener : KcApDocManagerReactor {
    void documentCreated(KcApDocument* d) override { log.push_back(d ? "created" : "created null"); }
    void documentToBeDestroyed(KcApDocument*) override { log.push_back("to be destroyed"); }
    void documentDestroyed(const XCHAR* name) override { log.push_back("destroyed " + narrow(name)); }
    std::vector<std::string> log;
  } listener;
  KcApDocManagerImp* docs = manager();
  docs->addReactor(&listener);
  // Adding the same reactor again has no effect: each event is heard once, and a single removal is
  // enough to silence it.
  docs->addReactor(&listener);
  // The events are fired by hand and nothing is really destroyed, so the document can still be
  // used in the checks below.
  docs->FireDocumentCreatedEvent(m_doc->KcApDoc());
  docs->FireDocumentBeDestroyedEvent(m_doc->KcApDoc());
  docs->FireDocumentDestroyedEvent(u"a.dwg");
  docs->removeReactor(&listener);
  // Fired after the removal; a second "created" in the log would show that the reactor was still
  // registered.
  docs->FireDocumentCreatedEvent(m_doc->KcApDoc());
  EXPECT_EQ(listener.log, (std::vector<std::string>{"created", "to be destroyed", "destroyed a.dwg"}));
  EXPECT_EQ(docs->document(m_doc->DataBase()), m_doc->KcApDoc());
  EXPECT_EQ(docs->curDocument(), m_doc->KcApDoc());
  EXPECT_EQ(docs->newDocument(), 20050);
  EXPECT_EQ(docs->documentCount(), -1);
}
