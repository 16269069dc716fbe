// POSIX half of the clock: localtime_r / mktime in the process time zone, CLOCK_REALTIME for the
// time of day, CLOCK_MONOTONIC for ticks and the performance counter.
#include "afx/core/afxtime_p.h"

#include <time.h>

namespace afx::timeimpl {

namespace {

std::int64_t MonotonicNanoseconds() {
  struct timespec ts = {};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<std::int64_t>(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

}  // namespace

bool UtcToLocal(std::int64_t t, struct tm* out) {
  const time_t value = static_cast<time_t>(t);
  return localtime_r(&value, out) != nullptr;
}

bool LocalToUtc(const struct tm& fields, int dst, std::int64_t* out) {
  struct tm copy = fields;
  copy.tm_isdst = dst < 0 ? -1 : (dst > 0 ? 1 : 0);
  copy.tm_wday = -1;  // mktime leaves it untouched only on failure (-1 is also a valid result)
  const time_t value = mktime(&copy);
  if (value == static_cast<time_t>(-1) && copy.tm_wday == -1) return false;
  *out = static_cast<std::int64_t>(value);
  return true;
}

std::int64_t RealNow() {
  struct timespec ts = {};
  clock_gettime(CLOCK_REALTIME, &ts);
  return static_cast<std::int64_t>(ts.tv_sec);
}

SystemTime RealLocalNow() {
  struct timespec ts = {};
  clock_gettime(CLOCK_REALTIME, &ts);
  struct tm fields = {};
  localtime_r(&ts.tv_sec, &fields);
  return SystemTimeFromTm(fields, static_cast<WORD>(ts.tv_nsec / 1000000));
}

DWORD RealTickCount() { return static_cast<DWORD>(static_cast<std::uint64_t>(MonotonicNanoseconds() / 1000000)); }

LONGLONG RealPerformanceCounter() { return MonotonicNanoseconds(); }

LONGLONG RealPerformanceFrequency() { return 1000000000; }

}  // namespace afx::timeimpl
