// Time: CTime (seconds since 1970, UTC), CTimeSpan, the local clock record, millisecond ticks and the
// performance counter. Every "now" goes through one replaceable clock (afx::SetTestClock), so tests can
// fix the time of day and step the tick count.
#pragma once

#include "afx/core/afx.h"

#include <cstdint>
#include <ctime>

// <windows.h> makes GetCurrentTime() a macro for GetTickCount(); CTime::GetCurrentTime must keep its name.
#ifdef GetCurrentTime
#  undef GetCurrentTime
#endif

//! A signed duration in seconds.
class CTimeSpan {
 public:
  CTimeSpan() noexcept = default;
  CTimeSpan(std::int64_t seconds) noexcept : m_span(seconds) {}
  CTimeSpan(LONG days, int hours, int minutes, int seconds) noexcept
      : m_span(((static_cast<std::int64_t>(days) * 24 + hours) * 60 + minutes) * 60 + seconds) {}

  std::int64_t GetTimeSpan() const noexcept { return m_span; }
  LONGLONG GetDays() const noexcept { return m_span / 86400; }
  LONGLONG GetTotalHours() const noexcept { return m_span / 3600; }
  LONG GetHours() const noexcept { return static_cast<LONG>(GetTotalHours() - GetDays() * 24); }
  LONGLONG GetTotalMinutes() const noexcept { return m_span / 60; }
  LONG GetMinutes() const noexcept { return static_cast<LONG>(GetTotalMinutes() - GetTotalHours() * 60); }
  LONGLONG GetTotalSeconds() const noexcept { return m_span; }
  LONG GetSeconds() const noexcept { return static_cast<LONG>(m_span - GetTotalMinutes() * 60); }

  CTimeSpan operator+(CTimeSpan s) const noexcept { return CTimeSpan(m_span + s.m_span); }
  CTimeSpan operator-(CTimeSpan s) const noexcept { return CTimeSpan(m_span - s.m_span); }
  CTimeSpan& operator+=(CTimeSpan s) noexcept {
    m_span += s.m_span;
    return *this;
  }
  CTimeSpan& operator-=(CTimeSpan s) noexcept {
    m_span -= s.m_span;
    return *this;
  }
  friend bool operator==(CTimeSpan a, CTimeSpan b) noexcept { return a.m_span == b.m_span; }
  friend auto operator<=>(CTimeSpan a, CTimeSpan b) noexcept { return a.m_span <=> b.m_span; }

 private:
  std::int64_t m_span = 0;
};

//! A point in time: seconds since 1970-01-01 00:00:00 UTC. The field getters give local time; they
//! answer 0 (and GetLocalTm null) outside 1970..3000, the range the Windows run time converts.
class KVAFX52_API CTime {
 public:
  CTime() noexcept = default;
  CTime(std::int64_t time) noexcept : m_time(time) {}
  //! From local time fields (year 1970-3000, month 1-12, day 1-31, hour 0-23, minute and second 0-59).
  //! `dst` < 0 lets the time zone decide, 0 means standard time, > 0 daylight time. Fields outside those
  //! ranges or a time that cannot be converted throw CInvalidArgException.
  CTime(int year, int month, int day, int hour, int minute, int second, int dst = -1);

  //! Now (from the test clock when one is set).
  static CTime GetCurrentTime();

  std::int64_t GetTime() const noexcept { return m_time; }
  //! Local time fields into `*tm`; null when `tm` is null or the time is out of range.
  struct tm* GetLocalTm(struct tm* tm) const;
  //! UTC fields into `*tm`; null when `tm` is null or the time is out of range.
  struct tm* GetGmtTm(struct tm* tm) const;
  int GetYear() const;       //!< four digits
  int GetMonth() const;      //!< 1-12
  int GetDay() const;        //!< 1-31
  int GetHour() const;       //!< 0-23
  int GetMinute() const;     //!< 0-59
  int GetSecond() const;     //!< 0-59
  int GetDayOfWeek() const;  //!< 1 = Sunday ... 7 = Saturday

  CTime operator+(CTimeSpan s) const noexcept { return CTime(m_time + s.GetTimeSpan()); }
  CTime operator-(CTimeSpan s) const noexcept { return CTime(m_time - s.GetTimeSpan()); }
  CTimeSpan operator-(CTime t) const noexcept { return CTimeSpan(m_time - t.m_time); }
  CTime& operator+=(CTimeSpan s) noexcept {
    m_time += s.GetTimeSpan();
    return *this;
  }
  CTime& operator-=(CTimeSpan s) noexcept {
    m_time -= s.GetTimeSpan();
    return *this;
  }
  friend bool operator==(CTime a, CTime b) noexcept { return a.m_time == b.m_time; }
  friend auto operator<=>(CTime a, CTime b) noexcept { return a.m_time <=> b.m_time; }

 private:
  std::int64_t m_time = 0;
};

namespace afx {

//! Local time of day with milliseconds; the fields and layout of Win32's SYSTEMTIME.
struct SystemTime {
  WORD wYear;
  WORD wMonth;      //!< 1-12
  WORD wDayOfWeek;  //!< 0 = Sunday
  WORD wDay;
  WORD wHour;
  WORD wMinute;
  WORD wSecond;
  WORD wMilliseconds;
};

//! The fields of `fields` (as localtime fills them) with `milliseconds`; a leap second reads 59.
KVAFX52_API SystemTime SystemTimeFromTm(const struct tm& fields, WORD milliseconds);

//! Source of every "now" of this layer. The real clock is used unless a test installs its own.
class KVAFX52_API IClock {
 public:
  virtual ~IClock();
  //! Seconds since 1970 UTC (CTime::GetCurrentTime).
  virtual std::int64_t Now() = 0;
  //! Local time with milliseconds (LocalTimeNow).
  virtual SystemTime LocalNow() = 0;
  //! Milliseconds since some start, wrapping at 2^32 (GetTickCount).
  virtual DWORD TickCount() = 0;
  virtual LONGLONG PerformanceCounter() = 0;
  //! Counts per second of PerformanceCounter; > 0.
  virtual LONGLONG PerformanceFrequency() = 0;
};

//! Installs `clock` for the whole process (null restores the real clock); returns the previous test clock.
KVAFX52_API IClock* SetTestClock(IClock* clock);

//! Local time now (Win32 GetLocalTime).
KVAFX52_API SystemTime LocalTimeNow();
//! Milliseconds, 32-bit, wrapping (Win32 GetTickCount).
KVAFX52_API DWORD GetTickCount();
KVAFX52_API LONGLONG QueryPerformanceCounter();
KVAFX52_API LONGLONG QueryPerformanceFrequency();

}  // namespace afx
