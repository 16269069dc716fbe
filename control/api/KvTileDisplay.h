// KvTileDisplay: the map-tile display of the global control data, a small pool of worker threads on
// which a map library reads and decodes its tiles. Jobs only read and decode; what they make is handed
// to the UI thread by the job's owner, which draws. Stopping marks the pool stopped under its lock,
// drops the jobs not begun and waits for every worker to end; a stopped pool takes no jobs.
#pragma once

#include "control/api/Tarvo52Export.h"

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

class TARVO52_API KvTileDisplay {
 public:
  using Job = std::function<void()>;
  static constexpr int kDefaultThreads = 4;

  explicit KvTileDisplay(int threads = kDefaultThreads);
  //! Stops the workers first.
  virtual ~KvTileDisplay();
  KvTileDisplay(const KvTileDisplay&) = delete;
  KvTileDisplay& operator=(const KvTileDisplay&) = delete;

  //! Queues the job for a worker; false (the job is not run) once the pool is stopped.
  bool Post(Job job);
  //! Marks the pool stopped, drops the queued jobs and waits for each worker to end. Idempotent.
  void StopTileDisplayThreads();
  bool IsStopped() const;
  //! Workers still running (0 after the stop).
  int RunningThreads() const;
  //! Jobs queued and not begun.
  std::size_t Queued() const;

 private:
  void Work();

  mutable std::mutex m_lock;
  std::condition_variable m_wake;
  std::deque<Job> m_jobs;
  std::vector<std::thread> m_threads;
  bool m_stopped = false;
};
