// The map-tile display's worker pool.
#include "control/api/KvTileDisplay.h"

#include <algorithm>
#include <utility>

KvTileDisplay::KvTileDisplay(int threads) {
  const int count = std::max(1, threads);
  m_threads.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    m_threads.emplace_back([this] { Work(); });
  }
}

KvTileDisplay::~KvTileDisplay() { StopTileDisplayThreads(); }

bool KvTileDisplay::Post(Job job) {
  if (!job) {
    return false;
  }
  {
    std::lock_guard<std::mutex> hold(m_lock);
    if (m_stopped) {
      return false;
    }
    m_jobs.push_back(std::move(job));
  }
  m_wake.notify_one();
  return true;
}

void KvTileDisplay::StopTileDisplayThreads() {
  std::vector<std::thread> workers;
  {
    std::lock_guard<std::mutex> hold(m_lock);
    m_stopped = true;
    m_jobs.clear();
    workers.swap(m_threads);
  }
  m_wake.notify_all();
  for (std::thread& worker : workers) {
    if (worker.joinable()) {
      worker.join();
    }
  }
}

bool KvTileDisplay::IsStopped() const {
  std::lock_guard<std::mutex> hold(m_lock);
  return m_stopped;
}

int KvTileDisplay::RunningThreads() const {
  std::lock_guard<std::mutex> hold(m_lock);
  return static_cast<int>(m_threads.size());
}

std::size_t KvTileDisplay::Queued() const {
  std::lock_guard<std::mutex> hold(m_lock);
  return m_jobs.size();
}

void KvTileDisplay::Work() {
  for (;;) {
    Job job;
    {
      std::unique_lock<std::mutex> hold(m_lock);
      m_wake.wait(hold, [this] { return m_stopped || !m_jobs.empty(); });
      if (m_stopped) {
        return;
      }
      job = std::move(m_jobs.front());
      m_jobs.pop_front();
    }
    job();
  }
}
