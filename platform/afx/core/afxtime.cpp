// CTime and the clock functions: range checks, calendar arithmetic and the test-clock slot. The
// system's time-zone conversions and clocks are in win/afxtime_win.cpp and native/afxtime_native.cpp.
#include "afx/core/afxtime.h"

#include "afx/core/afxexcept.h"
#include "afx/core/afxtime_p.h"

#include <atomic>

namespace afx::timeimpl {

// Inverse of CivilFromDays. For 1970-01-01 the year steps back to 1969, giving era 4, yearOfEra
// 369, dayOfYear 306 and dayOfEra 135080; 4 * 146097 + 135080 - 719468 = 0.
std::int64_t DaysFromCivil(std::int64_t year, unsigned month, unsigned day) noexcept {
  // Counts in 400-year eras starting on March 1st, so that the leap day ends a year.
  year -= month <= 2 ? 1 : 0;
  // Division truncates towards zero, so the 399 shift makes it round down for negative years: -1
  // gives era -1 and yearOfEra 399, never a negative remainder.
  const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
  const std::int64_t yearOfEra = year - era * 400;
  // Months count from March = 0, and (153 * m + 2) / 5 is the number of days before month m: 31
  // for April, 61 for May.
  const std::int64_t dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
  const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146097 + dayOfEra - 719468;
}

void CivilFromDays(std::int64_t days, std::int64_t* year, unsigned* month, unsigned* day) noexcept {
  days += 719468;
  const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  const std::int64_t dayOfEra = days - era * 146097;
  // Takes out the leap days before dividing by 365. On the era's last day, 146096, this is (146096
  // - 100 + 4 - 1) / 365 = 399; without the last term it would give year 400.
  const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  // Month counted from March: dayOfYear 306 gives 1532 / 153 = 10, which becomes January, and
  // January and February then belong to the next calendar year.
  const std::int64_t mp = (5 * dayOfYear + 2) / 153;
  *day = static_cast<unsigned>(dayOfYear - (153 * mp + 2) / 5 + 1);
  *month = static_cast<unsigned>(mp < 10 ? mp + 3 : mp - 9);
  *year = yearOfEra + era * 400 + (*month <= 2 ? 1 : 0);
}

void UtcFields(std::int64_t t, struct tm* out) noexcept {
  // Rounds down so that secondOfDay stays in 0..86399: t = -1 gives day -1 and second 86399, that
  // is 23:59:59.
  const std::int64_t days = (t >= 0 ? t : t - 86399) / 86400;
  const std::int64_t secondOfDay = t - days * 86400;
  std::int64_t year = 0;
  unsigned month = 0, day = 0;
  CivilFromDays(days, &year, &month, &day);
  *out = {};
  out->tm_year = static_cast<int>(year - 1900);
  out->tm_mon = static_cast<int>(month) - 1;
  out->tm_mday = static_cast<int>(day);
  out->tm_hour = static_cast<int>(secondOfDay / 3600);
  out->tm_min = static_cast<int>(secondOfDay / 60 % 60);
  out->tm_sec = static_cast<int>(secondOfDay % 60);
  // The second % 7 keeps the weekday non-negative before 1970: day -5 gives -1, then 6 (Saturday).
  out->tm_wday = static_cast<int>(((days + 4) % 7 + 7) % 7);  // 1970-01-01 was a Thursday
  out->tm_yday = static_cast<int>(days - DaysFromCivil(year, 1, 1));
  out->tm_isdst = 0;
}

}  // namespace afx::timeimpl

namespace {

// Null selects the real clock. The pointer is not owned and never deleted here, so an installed
// clock must outlive every call that may have loaded it.
std::atomic<afx::IClock*> g_testClock{nullptr};

bool InRange(std::int64_t t) { return t >= 0 && t <= afx::timeimpl::kMaxTime; }

}  // namespace

// --- CTime

CTime::CTime(int year, int month, int day, int hour, int minute, int second, int dst) {
  // The day is checked against 31 whatever the month, so 31 April passes here and is left to
  // LocalToUtc.
  const bool fieldsValid = year >= 1970 && year <= 3000 && month >= 1 && month <= 12 && day >= 1 && day <= 31 &&
                           hour >= 0 && hour <= 23 && minute >= 0 && minute <= 59 && second >= 0 && second <= 59;
  if (!fieldsValid) AfxThrowInvalidArgException();
  struct tm fields = {};
  fields.tm_year = year - 1900;
  fields.tm_mon = month - 1;
  fields.tm_mday = day;
  fields.tm_hour = hour;
  fields.tm_min = minute;
  fields.tm_sec = second;
  std::int64_t t = 0;
  // The result needs its own range check because the fields are local: 1970-01-01 00:00 in a zone
  // one hour ahead of UTC is -3600.
  if (!afx::timeimpl::LocalToUtc(fields, dst, &t) || !InRange(t)) AfxThrowInvalidArgException();
  m_time = t;
}

// The slot is loaded once, so the null test and the call use the same clock even if another thread
// swaps it.
CTime CTime::GetCurrentTime() {
  if (afx::IClock* clock = g_testClock.load()) return CTime(clock->Now());
  return CTime(afx::timeimpl::RealNow());
}

// Checks the range first, as UtcToLocal requires; on success the result is the caller's own
// buffer.
struct tm* CTime::GetLocalTm(struct tm* tm) const {
  if (!tm || !InRange(m_time)) return nullptr;
  return afx::timeimpl::UtcToLocal(m_time, tm) ? tm : nullptr;
}

// Uses only the portable arithmetic, so it cannot fail once the range check has passed.
struct tm* CTime::GetGmtTm(struct tm* tm) const {
  if (!tm || !InRange(m_time)) return nullptr;
  afx::timeimpl::UtcFields(m_time, tm);
  return tm;
}

int CTime::GetYear() const {
  struct tm fields;
  return GetLocalTm(&fields) ? fields.tm_year + 1900 : 0;
}

int CTime::GetMonth() const {
  struct tm fields;
  return GetLocalTm(&fields) ? fields.tm_mon + 1 : 0;
}

int CTime::GetDay() const {
  struct tm fields;
  return GetLocalTm(&fields) ? fields.tm_mday : 0;
}

// A failed conversion also gives 0, which callers cannot tell from midnight.
int CTime::GetHour() const {
  struct tm fields;
  return GetLocalTm(&fields) ? fields.tm_hour : 0;
}

int CTime::GetMinute() const {
  struct tm fields;
  return GetLocalTm(&fields) ? fields.tm_min : 0;
}

int CTime::GetSecond() const {
  struct tm fields;
  return GetLocalTm(&fields) ? fields.tm_sec : 0;
}

// tm_wday starts at 0 for Sunday; adding 1 leaves 0 free to mean failure.
int CTime::GetDayOfWeek() const {
  struct tm fields;
  return GetLocalTm(&fields) ? fields.tm_wday + 1 : 0;
}

// --- Clock functions

namespace afx {

IClock::~IClock() = default;

// Swaps atomically and hands back the previous clock, so a caller can reinstall it afterwards.
IClock* SetTestClock(IClock* clock) { return g_testClock.exchange(clock); }

SystemTime LocalTimeNow() {
  if (IClock* clock = g_testClock.load()) return clock->LocalNow();
  return timeimpl::RealLocalNow();
}

DWORD GetTickCount() {
  if (IClock* clock = g_testClock.load()) return clock->TickCount();
  return timeimpl::RealTickCount();
}

LONGLONG QueryPerformanceCounter() {
  if (IClock* clock = g_testClock.load()) return clock->PerformanceCounter();
  return timeimpl::RealPerformanceCounter();
}

// Consults the same slot as QueryPerformanceCounter; counts taken under one clock must be divided
// by that clock's frequency.
LONGLONG QueryPerformanceFrequency() {
  if (IClock* clock = g_testClock.load()) return clock->PerformanceFrequency();
  return timeimpl::RealPerformanceFrequency();
}

SystemTime SystemTimeFromTm(const struct tm& fields, WORD milliseconds) {
  SystemTime st;
  st.wYear = static_cast<WORD>(fields.tm_year + 1900);
  st.wMonth = static_cast<WORD>(fields.tm_mon + 1);
  st.wDayOfWeek = static_cast<WORD>(fields.tm_wday);
  st.wDay = static_cast<WORD>(fields.tm_mday);
  st.wHour = static_cast<WORD>(fields.tm_hour);
  st.wMinute = static_cast<WORD>(fields.tm_min);
  st.wSecond = static_cast<WORD>(fields.tm_sec > 59 ? 59 : fields.tm_sec);  // no leap second in SYSTEMTIME
  st.wMilliseconds = milliseconds;
  return st;
}

}  // namespace afx
