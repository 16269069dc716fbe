// The facade's command, undo and view-tool members over a started control: commands registered by
// the host and sent as strings run in order and are told to the system-event reactors, a command
// sent while one runs waits for it, stopping all commands ends the running one, undo and redo of a
// command (and undo back to a mark) give the drawing back exactly, and the mouse switches, the
// first-run pan and the host's message filters reach the document's view tools.
#include "control/api/CTarvoFilterWinMsgObject.h"
#include "control/commands/IntelliCmdDocData.h"
#include "control/window/KvResourcesManager.h"
#include "tests/control/commands/StartedControlTestKit.h"

#include "drawing/database/KvUndo.h"
#include "drawing/document/KvViewArx.h"
#include "drawing/editor/KcEdCommand.h"
#include "drawing/editor/KcEdCommandStack.h"
#include "drawing/runtime/KvArxServices.h"

#include "kernel/core/KvCursorDraw.h"
#include "kernel/core/KvDisplay.h"
#include "kernel/core/KvSystemEventManager.h"
#include "kernel/core/KvSystemEventReactor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using cmdtest::CommandsFixture;
using cmdtest::DumpEntities;

//! What the running commands do and what they saw, for the static handlers.
struct Script {
  KcDbDatabase* db = nullptr;
  COcxDlg* control = nullptr;
  std::vector<std::string> steps;
  double nextX = 0;
  bool mustEndSeen = false;
};
Script g_script;

void AddLineCommand() {
  g_script.steps.push_back("add line");
  cmdtest::AddLine(g_script.db, KcGePoint3d(g_script.nextX, 0, 0), KcGePoint3d(g_script.nextX + 1, 2, 0));
  g_script.nextX += 5;
}

void SendsAnotherCommand() {
  g_script.steps.push_back("sender runs");
  Tarvo::SendStringToExecute(g_script.control, L"KVTESTADDLINE", true, false, false, nullptr, false, false);
  g_script.steps.push_back("sender ends");
}

void StopsEverything() {
  Tarvo::StopAllCommand();
  g_script.mustEndSeen = g_script.control->GetDocument()->IsMustEndCommand();
}

//! Notes the start and end of every command.
class CommandRecorder : public KvSystemEventReactor {
 public:
  CommandRecorder() { Kv::SystemEventManager()->RegisterReactor(this); }
  ~CommandRecorder() override { Kv::SystemEventManager()->RemoveReactor(this); }
  CommandRecorder(const CommandRecorder&) = delete;
  CommandRecorder& operator=(const CommandRecorder&) = delete;
  void StartRunCommand(KvDocBase*, PCXSTR name, void*) override {
    g_script.steps.push_back("start " + std::string(CString(name).ToUtf8().GetString()));
  }
  void EndRunCommand(KvDocBase*, PCXSTR name, void*) override {
    g_script.steps.push_back("end " + std::string(CString(name).ToUtf8().GetString()));
  }
};

class InputCommandsTest : public CommandsFixture {
 protected:
  void SetUp() override {
    CommandsFixture::SetUp();
    g_script = Script();
    g_script.db = Db();
    g_script.control = m_control;
    for (const auto& [name, handler] : kCommands) {
      ASSERT_TRUE(Tarvo::AddCommand(L"KVTEST", name, name, 7, handler));
    }
  }
  void TearDown() override {
    Kv::kcedRegCmds()->removeGroup(u"KVTEST");
    CommandsFixture::TearDown();
  }
  bool Send(const wchar_t* text) {
    return Tarvo::SendStringToExecute(nullptr, text, true, false, false, nullptr, false, false);
  }

  static constexpr std::pair<const wchar_t*, void (*)()> kCommands[] = {
      {L"KVTESTADDLINE", AddLineCommand}, {L"KVTESTSENDER", SendsAnotherCommand}, {L"KVTESTSTOP", StopsEverything}};
};

TEST_F(InputCommandsTest, AddedCommandsTakeFlagsOneWhateverTheFourthArgument) {
  const KcEdCommand* command = Kv::kcedRegCmds()->lookupGlobalCmd(u"kvtestaddline");
  ASSERT_NE(command, nullptr);
  EXPECT_EQ(command->commandFlags(), 1);
  EXPECT_EQ(CString(command->groupName()), CString(u"KVTEST"));
  EXPECT_FALSE(Tarvo::AddCommand(L"KVTEST", L"KVTESTNOHANDLER", L"X", 0, nullptr));
  EXPECT_FALSE(Tarvo::AddCommand(L"KVTEST", L"", L"X", 0, AddLineCommand));
}

TEST_F(InputCommandsTest, CommandStringsRunInOrderAndAreToldToTheReactors) {
  CommandRecorder recorder;
  EXPECT_TRUE(Send(L"KVTESTADDLINE"));
  EXPECT_TRUE(Send(L"kvtestsender"));
  EXPECT_FALSE(Send(nullptr));
  const std::vector<std::string> expected{
      "start KVTESTADDLINE", "add line",         "end KVTESTADDLINE",   "start kvtestsender", "sender runs",
      "sender ends",         "end kvtestsender", "start KVTESTADDLINE", "add line",           "end KVTESTADDLINE"};
  EXPECT_EQ(g_script.steps, expected) << "a command sent while one runs waits for it";
  EXPECT_EQ(cmdtest::ModelEntities(Db()).size(), 2u);

  Kv::SetActiveDoc(nullptr);
  EXPECT_FALSE(Send(L"KVTESTADDLINE")) << "no current control";
  EXPECT_EQ(cmdtest::ModelEntities(Db()).size(), 2u);
}

TEST_F(InputCommandsTest, StopAllCommandEndsTheRunningCommand) {
  EXPECT_EQ(Tarvo::IsRuningCommand(nullptr), 0);
  Send(L"KVTESTSTOP");
  EXPECT_TRUE(g_script.mustEndSeen);
}

TEST_F(InputCommandsTest, UndoAndRedoOfACommandGiveTheDrawingBackExactly) {
  Db()->undoController()->SetRecordUndo(true);
  cmdtest::AddLine(Db(), KcGePoint3d(-3, -3, 0), KcGePoint3d(-1, -2, 0));
  Tarvo::ClearUndoData(m_control);
  EXPECT_FALSE(Tarvo::HasUndo(m_control));
  const std::vector<std::string> before = DumpEntities(Db());

  Send(L"KVTESTADDLINE");
  const std::vector<std::string> after = DumpEntities(Db());
  ASSERT_NE(after, before);
  EXPECT_TRUE(Tarvo::HasUndo(m_control));
  EXPECT_FALSE(Tarvo::HasRedo(m_control));

  Send(L"U");
  EXPECT_EQ(DumpEntities(Db()), before);
  EXPECT_TRUE(Tarvo::HasRedo(m_control));
  Send(L"Redo");
  EXPECT_EQ(DumpEntities(Db()), after);

  // Back to a mark set through the facade: two commands go at once.
  Tarvo::UndoMark(nullptr);
  EXPECT_FALSE(Tarvo::HasRedo(m_control)) << "while a mark is set";
  Send(L"KVTESTADDLINE");
  Send(L"KVTESTADDLINE");
  EXPECT_EQ(cmdtest::ModelEntities(Db()).size(), 4u);
  Tarvo::UndoBack(m_control);
  EXPECT_EQ(DumpEntities(Db()), after);

  Tarvo::ClearUndoData(nullptr);
  EXPECT_FALSE(Tarvo::HasUndo(m_control));
  EXPECT_FALSE(Tarvo::HasUndo(nullptr)) << "required control";
}

TEST_F(InputCommandsTest, MouseSwitchesReachTheDocumentsViewTools) {
  IntelliCmdDocData* tools = IntelliCmdDocData::Of(Doc());
  ASSERT_NE(tools, nullptr);
  ASSERT_TRUE(tools->IsEnabled(IntelliCmdDocData::kRealTimeZoom));
  EXPECT_EQ(Tarvo::EnableMouseMoveView(m_control, 0), 1);
  EXPECT_FALSE(tools->IsEnabled(IntelliCmdDocData::kRealTimeZoom));
  EXPECT_FALSE(tools->IsEnabled(IntelliCmdDocData::kPanTool));
  Tarvo::EnableZoomMoveView(m_control, 1);
  EXPECT_TRUE(tools->IsEnabled(IntelliCmdDocData::kPanTool));
  EXPECT_FALSE(tools->IsEnabled(IntelliCmdDocData::kRealTimeZoom));
  Tarvo::EnableRealTimeZoomView(m_control, 1);
  EXPECT_TRUE(tools->IsEnabled(IntelliCmdDocData::kRealTimeZoom));
  Tarvo::EnableRealTimeZoomView(nullptr, 0);
  EXPECT_TRUE(tools->IsEnabled(IntelliCmdDocData::kRealTimeZoom)) << "null: nothing";

  // The process default reaches only documents whose tools are made afterwards.
  EXPECT_EQ(Tarvo::EnableMouseMoveView(nullptr, 0), 1);
  EXPECT_EQ(Tarvo::EnableMouseMoveView(nullptr, 0), 0);
  EXPECT_TRUE(tools->IsEnabled(IntelliCmdDocData::kRealTimeZoom));
  COcxDlg* later = MakeControl();
  EXPECT_EQ(Tarvo::EnableMouseMoveView(later, 1), 0) << "made with the default";
  EXPECT_EQ(Tarvo::EnableMouseMoveView(nullptr, 1), 0);
}

TEST_F(InputCommandsTest, FirstRunPanSetsThePanStateAndTheDrawnCursor) {
  ASSERT_EQ(Doc()->CreateView(RECT{0, 0, 300, 200}, nullptr, 0), 1);
#if !defined(_WIN32)
  ASSERT_EQ(Doc()->ViewArx()->OnCreate(), 0);
#endif
  KvCursorDrawManager* drawn = KvDisplay::GetCursorDrawManager(Doc()->DisplayHandle());
  ASSERT_NE(drawn, nullptr);
  EXPECT_FALSE(Tarvo::IsFirstRunPanStaus(m_control));
  Tarvo::SetFirstRunPan(m_control, true, false);
  EXPECT_TRUE(Tarvo::IsFirstRunPanStaus(m_control));
  EXPECT_EQ(drawn->GetCursorType(), KvCursorDrawManager::kNoDrawnCursor);
  EXPECT_EQ(Tarvo::GetCursor(m_control), Tarvo52::Data().m_resources->GetCursor(3));
  {
    KvCommandRunLock running(Doc());
    Tarvo::SetFirstRunPan(m_control, false, true);
    EXPECT_TRUE(Tarvo::IsFirstRunPanStaus(m_control)) << "idle only: not while a command runs";
  }
  Tarvo::SetFirstRunPan(m_control, false, true);
  EXPECT_FALSE(Tarvo::IsFirstRunPanStaus(m_control));
  EXPECT_EQ(drawn->GetCursorType(), KvCursorDrawManager::kCrossHair);
  EXPECT_EQ(Tarvo::GetCursor(m_control), nullptr);
  Tarvo::SetFirstRunPan(nullptr, true, false);
  EXPECT_FALSE(Tarvo::IsFirstRunPanStaus(nullptr));
}

int g_functionCalls = 0;
int CountingFunction(MSG* /*message*/) {
  ++g_functionCalls;
  return 0;
}

//! Takes messages of its number away; with `removeSelf` it unregisters itself on its first message.
class NumberFilter : public CTarvoFilterWinMsgObject {
 public:
  NumberFilter(COcxDlg* control, unsigned number, bool removeSelf)
      : m_control(control), m_number(number), m_removeSelf(removeSelf) {}
  long OnViewMsg(MSG* message) override {
    ++calls;
    if (m_removeSelf) {
      Tarvo::UnRegisterFilterWinMsg(m_control, this);
    }
    return message->message == m_number ? 1 : 0;
  }
  int calls = 0;

 private:
  COcxDlg* m_control;
  unsigned m_number;
  bool m_removeSelf;
};

TEST_F(InputCommandsTest, HostFiltersSeeViewMessagesFunctionsFirstThenNewestObjectFirstUntilOneTakesIt) {
  KvWinMsgFilters& filters = IntelliCmdDocData::Of(Doc())->WinMsgFilters();
  g_functionCalls = 0;
  EXPECT_EQ(Tarvo::kcedRegisterFilterWinMsg(CountingFunction), 1);
  EXPECT_EQ(Tarvo::kcedRegisterFilterWinMsg(CountingFunction), 1);
  NumberFilter earlier(m_control, 0, false);
  NumberFilter takes(m_control, 0x0201, false);
  NumberFilter once(m_control, 0, true);
  Tarvo::RegisterFilterWinMsg(m_control, &earlier);
  Tarvo::RegisterFilterWinMsg(m_control, &takes);
  Tarvo::RegisterFilterWinMsg(m_control, &takes);
  Tarvo::RegisterFilterWinMsg(m_control, &once);
  ASSERT_EQ(filters.Objects().size(), 3u) << "each object once";

  MSG click{};
  click.message = 0x0201;
  EXPECT_EQ(filters.Filter(&click), 1);
  EXPECT_EQ(g_functionCalls, 1) << "a function stands once in the set";
  EXPECT_EQ(once.calls, 1) << "the newest first";
  EXPECT_EQ(takes.calls, 1);
  EXPECT_EQ(earlier.calls, 0) << "taken before it";

  MSG move{};
  move.message = 0x0200;
  EXPECT_EQ(filters.Filter(&move), 0);
  EXPECT_EQ(once.calls, 1) << "it removed itself";
  EXPECT_EQ(takes.calls, 2);
  EXPECT_EQ(earlier.calls, 1);

  Tarvo::UnRegisterFilterWinMsg(m_control, &takes);
  EXPECT_EQ(Tarvo::kcedRemoveFilterWinMsg(CountingFunction), 1);
  EXPECT_EQ(filters.Filter(&click), 0);
  EXPECT_EQ(g_functionCalls, 2) << "removed functions are not called";
  EXPECT_EQ(takes.calls, 2);
  EXPECT_EQ(earlier.calls, 2);

  Kv::SetActiveDoc(nullptr);
  EXPECT_EQ(Tarvo::kcedRegisterFilterWinMsg(CountingFunction), 0) << "no current control";
  EXPECT_EQ(Tarvo::kcedRemoveFilterWinMsg(CountingFunction), 0);
  Tarvo::UnRegisterFilterWinMsg(m_control, &earlier);
}

}  // namespace
