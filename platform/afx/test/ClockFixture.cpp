// Test clock: everything is derived from one UTC millisecond count, so CTime::GetCurrentTime and
// afx::LocalTimeNow always agree.
#include "afx/test/ClockFixture.h"

#include <ctime>

namespace afx::test {

ClockFixture::ClockFixture(int year, int month, int day, int hour, int minute, int second) {
  setLocalTime(year, month, day, hour, minute, second);
  m_previous = afx::SetTestClock(this);
}

ClockFixture::~ClockFixture() { afx::SetTestClock(m_previous); }

void ClockFixture::setLocalTime(int year, int month, int day, int hour, int minute, int second, int milliseconds) {
  const CTime time(year, month, day, hour, minute, second);
  m_utcMilliseconds = time.GetTime() * 1000 + milliseconds;
}

void ClockFixture::advance(DWORD milliseconds) {
  m_utcMilliseconds += milliseconds;
  m_ticks += milliseconds;  // unsigned: wraps like the real tick count
  m_counter += static_cast<LONGLONG>(milliseconds) * m_frequency / 1000;
}

std::int64_t ClockFixture::Now() { return m_utcMilliseconds / 1000; }

afx::SystemTime ClockFixture::LocalNow() {
  struct tm fields = {};
  if (!CTime(Now()).GetLocalTm(&fields)) return afx::SystemTime{};
  return afx::SystemTimeFromTm(fields, static_cast<WORD>(m_utcMilliseconds % 1000));
}

}  // namespace afx::test
