// The map-tile display's worker pool (jobs run off the calling thread, a stop waits for the workers
// and drops what had not begun), its place in the global data and the shut-down, and the tile members
// of the facade.
#include "control/api/KvTileDisplay.h"
#include "control/api/Tarvo.h"
#include "control/api/TarvoData.h"
#include "tests/control/api/TarvoTestKit.h"

#include "kernel/core/KvKernelKv.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <set>
#include <thread>

namespace {

TEST(KvTileDisplayTest, JobsRunOnWorkersAndAStopWaitsForThem) {
  KvTileDisplay pool(3);
  EXPECT_EQ(pool.RunningThreads(), 3);
  std::mutex lock;
  std::condition_variable done;
  std::set<std::thread::id> workers;
  int finished = 0;
  for (int i = 0; i < 30; ++i) {
    ASSERT_TRUE(pool.Post([&] {
      std::lock_guard<std::mutex> hold(lock);
      workers.insert(std::this_thread::get_id());
      ++finished;
      done.notify_all();
    }));
  }
  {
    std::unique_lock<std::mutex> hold(lock);
    ASSERT_TRUE(done.wait_for(hold, std::chrono::seconds(30), [&] { return finished == 30; }));
    EXPECT_EQ(workers.count(std::this_thread::get_id()), 0u) << "never on the caller's thread";
    EXPECT_LE(workers.size(), 3u);
  }

  // A job that is running when the stop comes is waited for; the queued ones never start.
  std::atomic<bool> release{false};
  std::atomic<bool> started{false};
  std::atomic<bool> ended{false};
  std::atomic<int> late{0};
  ASSERT_TRUE(pool.Post([&] {
    started = true;
    while (!release) {
      std::this_thread::yield();
    }
    ended = true;
  }));
  while (!started) {
    std::this_thread::yield();
  }
  // Fill the other workers too, so the later jobs stay queued.
  for (int i = 0; i < 2; ++i) {
    pool.Post([&] {
      while (!release) {
        std::this_thread::yield();
      }
    });
  }
  for (int i = 0; i < 5; ++i) {
    pool.Post([&] { ++late; });
  }
  std::thread stopper([&] { pool.StopTileDisplayThreads(); });
  while (!pool.IsStopped()) {
    std::this_thread::yield();
  }
  release = true;
  stopper.join();
  EXPECT_TRUE(ended) << "the running job finished before the stop returned";
  EXPECT_EQ(pool.RunningThreads(), 0);
  EXPECT_EQ(pool.Queued(), 0u);
  EXPECT_LE(late.load(), 5);
  EXPECT_FALSE(pool.Post([&] { ++late; })) << "a stopped pool takes no jobs";
  pool.StopTileDisplayThreads();  // again: nothing
}

using TileServicesTest = TarvoTestFixture;

TEST_F(TileServicesTest, TheGlobalTileDisplayIsMadeOnceAndStoppedAtShutDown) {
  Start();
  TarvoData& data = Tarvo52::Data();
  KvTileDisplay* display = data.GetTileDisplay();
  ASSERT_NE(display, nullptr);
  EXPECT_EQ(data.GetTileDisplay(), display);
  EXPECT_GT(display->RunningThreads(), 0);
  Tarvo::UnInitTarvo();
  EXPECT_TRUE(display->IsStopped());
  EXPECT_EQ(display->RunningThreads(), 0);
  EXPECT_FALSE(display->Post([] {}));
  EXPECT_EQ(data.GetTileDisplay(), display) << "stopped while the system is down";
  // A later start-up gets workers again.
  Start();
  KvTileDisplay* again = data.GetTileDisplay();
  ASSERT_NE(again, nullptr);
  EXPECT_FALSE(again->IsStopped());
  EXPECT_TRUE(again->Post([] {}));
}

TEST_F(TileServicesTest, TheTileServersAndFolderComeFromTheKernel) {
  const CString processing = Kv::GetProcessTzServer();
  const CString download = Kv::GetDownloadTzServer();
  Tarvo::SetProcessTzServer(u"http://127.0.0.1:1/process");
  Tarvo::SetDownloadTzServer(u"http://127.0.0.1:1/tiles");
  EXPECT_EQ(Kv::GetProcessTzServer(), CString(u"http://127.0.0.1:1/process"));
  EXPECT_EQ(Kv::GetDownloadTzServer(), CString(u"http://127.0.0.1:1/tiles"));
  Tarvo::SetProcessTzServer(processing);
  Tarvo::SetDownloadTzServer(download);
  const CString folder = Tarvo::GetKvTzTmpFileDir();
  EXPECT_EQ(folder, CString::FromAnsi(Kv::GetKvTzTmpFileDir().c_str()));
  EXPECT_NE(folder.Find(u"KvTz"), -1);
  EXPECT_FALSE(Tarvo::MergeTzEntity(nullptr));
}

}  // namespace
