// Threaded tasks: the three phases with the work on a worker thread, phase 2 never beside phase 0
// (also when the user tries to close the progress dialog early, on Windows), the held worker, and the
// command that runs a task only by a token the table holds.
#include "control/api/TarvoThreadTask.h"

#include "control/api/KvThreadTaskWork.h"

#include "drawing/document/KvDocArx.h"
#include "drawing/editor/CCmdRun.h"
#include "drawing/editor/KcEdCommandStack.h"
#include "drawing/editor/KvThreadTaskTable.h"
#include "drawing/runtime/KvArxServices.h"
#include "drawing/runtime/KvResultList.h"
#include "drawing/startup/KvInitArx.h"

#include "kernel/core/KvKernelKv.h"

#include "tests/control/api/DrawingLibraryStart.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

#if defined(_WIN32)
#  include <windows.h>
#endif

namespace {

// What a task saw: each phase with its thread and the kernel's flag, and whether phase 0 had
// returned when phase 2 began.
struct TaskLog {
  std::mutex lock;
  std::vector<int> phases;
  std::vector<std::thread::id> threads;
  std::vector<bool> tasking;
  std::atomic<bool> workReturned{false};
  bool workReturnedAtPhase2 = false;
  int workMs = 0;
  bool closeDialogEarly = false;
  bool dialogOpenAfterClosing = false;
};

#if defined(_WIN32)
// Escape, the close box and a plain close message, sent to the progress dialog while the work runs;
// whether the dialog is still there a while later.
bool tryToCloseTheDialog() {
  for (int i = 0; i < 50; ++i) {
    if (HWND dialog = FindWindowW(nullptr, L"closing")) {
      PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
      PostMessageW(dialog, WM_CLOSE, 0, 0);
      PostMessageW(dialog, WM_SYSCOMMAND, SC_CLOSE, 0);
      Sleep(200);
      return IsWindow(dialog) && IsWindowVisible(dialog);
    }
    Sleep(10);
  }
  return false;
}
#endif

unsigned long loggingTask(void* data, int phase) {
  auto* log = static_cast<TaskLog*>(data);
  {
    std::lock_guard<std::mutex> guard(log->lock);
    log->phases.push_back(phase);
    log->threads.push_back(std::this_thread::get_id());
    log->tasking.push_back(Kv::IsExecuteThreadedTasking());
  }
  if (phase == 0) {
#if defined(_WIN32)
    if (log->closeDialogEarly) {
      log->dialogOpenAfterClosing = tryToCloseTheDialog();
    }
#endif
    std::this_thread::sleep_for(std::chrono::milliseconds(log->workMs));
    log->workReturned = true;
  }
  if (phase == 2) {
    log->workReturnedAtPhase2 = log->workReturned;
  }
  return 0;
}

void expectThreePhases(const TaskLog& log) {
  ASSERT_EQ(log.phases, (std::vector<int>{1, 0, 2}));
  EXPECT_EQ(log.threads[0], std::this_thread::get_id());
  EXPECT_NE(log.threads[1], std::this_thread::get_id()) << "the work runs on a worker thread";
  EXPECT_EQ(log.threads[2], std::this_thread::get_id());
  EXPECT_EQ(log.tasking, (std::vector<bool>{true, true, true}));
  EXPECT_TRUE(log.workReturnedAtPhase2);
  EXPECT_FALSE(Kv::IsExecuteThreadedTasking());
}

TEST(TarvoThreadTaskTest, TheWorkRunsOnAWorkerBetweenTheTwoUiPhases) {
  TaskLog log;
  log.workMs = 150;
  TarvoThreadTask::RunTask(&loggingTask, &log, u"working");
  expectThreePhases(log);
}

#if defined(_WIN32)
TEST(TarvoThreadTaskTest, ClosingTheProgressDialogEarlyDoesNotLetPhaseTwoRunBesideTheWork) {
  TaskLog log;
  log.workMs = 400;
  log.closeDialogEarly = true;
  TarvoThreadTask::RunTask(&loggingTask, &log, u"closing");
  expectThreePhases(log);
  EXPECT_TRUE(log.dialogOpenAfterClosing) << "the dialog stays while the work runs";
}
#endif

TEST(TarvoThreadTaskTest, AHeldWorkerRunsOnceAndIsWaitedFor) {
  TaskLog log;
  {
    KvThreadTaskWork work(&loggingTask, &log);
    ASSERT_TRUE(work.Create());
    EXPECT_TRUE(work.IsResumePending());
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_FALSE(work.HasStarted()) << "held until resumed";
    work.RunHere();  // a worker exists: not run a second time here
    log.workMs = 50;
  }  // the destructor resumes and waits
  EXPECT_TRUE(log.workReturned);
  EXPECT_EQ(log.phases, std::vector<int>{0});

  TaskLog here;
  KvThreadTaskWork inline_(&loggingTask, &here);
  inline_.RunHere();
  inline_.RunHere();
  EXPECT_TRUE(inline_.IsDone());
  EXPECT_FALSE(inline_.Create()) << "the work already ran";
  EXPECT_EQ(here.phases, std::vector<int>{0});
}

class TarvoThreadTaskCommandTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    kvtest::StartDrawingLibrary();
    TarvoThreadTask::RegisterCommand(Kv::kcedRegCmds());
  }
  static void TearDownTestSuite() {
    Kv::kcedRegCmds()->removeCmd(u"KVOCXSYS", KvThreadTaskTable::kCommandName);
    KvThreadTaskTable::RegisterCommand(Kv::kcedRegCmds());
  }

  void Run(resbuf* arguments) { m_doc.CmdRun()->RunCmd(KvThreadTaskTable::kCommandName, false, arguments, false); }

  KvDocArx m_doc;
};

TEST_F(TarvoThreadTaskCommandTest, OnlyAHeldTokenRunsItsTaskAndOnlyOnce) {
  TaskLog log;
  const std::int32_t token = KvThreadTaskTable::Add(&loggingTask, &log, u"held");
  const auto address = static_cast<std::int64_t>(reinterpret_cast<std::intptr_t>(&loggingTask));
  const std::int64_t forged[] = {address, token + 1000, (std::int64_t{1} << 32) | token};
  for (std::int64_t value : forged) {
    Run(Kv::kcutBuildList(-8000, value, -8000, address, 5005, u"x", 5000));
  }
  Run(Kv::kcutBuildList(5005, u"x", 5000));
  Run(nullptr);
  EXPECT_TRUE(log.phases.empty());
  EXPECT_EQ(KvThreadTaskTable::Count(), 1u);

  Run(KvThreadTaskTable::BuildArguments(token, u"held"));
  expectThreePhases(log);
  Run(KvThreadTaskTable::BuildArguments(token, u"held"));
  EXPECT_EQ(log.phases.size(), 3u) << "a spent token is refused";
  EXPECT_EQ(KvThreadTaskTable::Count(), 0u);
}

}  // namespace
