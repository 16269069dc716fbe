// RunTimeTest: a developer's timer on the time-stamp counter.
#include "base/RunTimeTest.h"

#include "afx/core/afxhost.h"
#include "afx/core/afxstr.h"
#include "afx/core/afxtime.h"

#include <atomic>
#include <cstdint>

#if defined(__x86_64__) || defined(__i386__)
#  include <x86intrin.h>
#endif

namespace {

// Counts per second the output assumes, whatever the processor's real rate.
constexpr double kAssumedGigahertz = 0.85;

constinit std::atomic<std::int64_t> g_start{0};

std::int64_t ReadStampCounter() {
#if defined(__x86_64__) || defined(__i386__)
  return static_cast<std::int64_t>(__rdtsc());
#else
  return afx::QueryPerformanceCounter();
#endif
}

}  // namespace

RunTimeTest::RunTimeTest() { g_start.store(ReadStampCounter()); }

RunTimeTest::~RunTimeTest() = default;

void RunTimeTest::RunTime(PCXSTR label) {
  const std::int64_t ticks = ReadStampCounter() - g_start.load();
  const double seconds = static_cast<double>(ticks) / kAssumedGigahertz / 1e9;
  CString line;
  line.Format(_T("RunTime_%s:%lf"), label, seconds);
  AfxOutputDebugString(line);
  g_start.store(ReadStampCounter());
}
