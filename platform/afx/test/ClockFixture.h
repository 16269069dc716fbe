// Test clock: a fixed local time of day, a tick count and a performance counter that only move when
// the test says so. Installed for the lifetime of the object.
#pragma once

#include "afx/core/afxtime.h"

#include <cstdint>

namespace afx::test {

class ClockFixture : public afx::IClock {
 public:
  //! Installs this clock at the given local time (milliseconds 0), with ticks 0 and counter 0 at
  //! 10 MHz. Fields outside CTime's ranges throw CInvalidArgException.
  ClockFixture(int year = 2024, int month = 1, int day = 15, int hour = 12, int minute = 0, int second = 0);
  //! Puts back the clock that was installed before.
  ~ClockFixture() override;
  ClockFixture(const ClockFixture&) = delete;
  ClockFixture& operator=(const ClockFixture&) = delete;

  void setLocalTime(int year, int month, int day, int hour, int minute, int second, int milliseconds = 0);
  void setTicks(DWORD ticks) { m_ticks = ticks; }
  void setCounter(LONGLONG counter) { m_counter = counter; }
  //! Counts per second; values < 1 become 1.
  void setFrequency(LONGLONG frequency) { m_frequency = frequency < 1 ? 1 : frequency; }
  //! Moves the time of day, the ticks (wrapping at 2^32) and the counter by `milliseconds`.
  void advance(DWORD milliseconds);

  std::int64_t Now() override;
  afx::SystemTime LocalNow() override;
  DWORD TickCount() override { return m_ticks; }
  LONGLONG PerformanceCounter() override { return m_counter; }
  LONGLONG PerformanceFrequency() override { return m_frequency; }

 private:
  std::int64_t m_utcMilliseconds = 0;  // since 1970 UTC
  DWORD m_ticks = 0;
  LONGLONG m_counter = 0;
  LONGLONG m_frequency = 10000000;
  afx::IClock* m_previous = nullptr;
};

}  // namespace afx::test
