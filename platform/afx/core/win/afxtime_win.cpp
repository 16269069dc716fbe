// Windows half of the clock: the system's time-zone rules (SystemTimeToTzSpecificLocalTime and back),
// GetLocalTime, GetTickCount and the performance counter. The C run time's localtime is avoided: it
// reads the TZ variable, which a Unix parent (Wine) may have set in a form it does not understand.
#include "afx/core/afxtime_p.h"

#include <windows.h>

namespace afx::timeimpl {

namespace {

std::int64_t SecondsOf(const SYSTEMTIME& st) {
  return DaysFromCivil(st.wYear, st.wMonth, st.wDay) * 86400 + st.wHour * 3600 + st.wMinute * 60 + st.wSecond;
}

}  // namespace

bool UtcToLocal(std::int64_t t, struct tm* out) {
  struct tm utcFields;
  UtcFields(t, &utcFields);
  SYSTEMTIME utc = {};
  utc.wYear = static_cast<WORD>(utcFields.tm_year + 1900);
  utc.wMonth = static_cast<WORD>(utcFields.tm_mon + 1);
  utc.wDayOfWeek = static_cast<WORD>(utcFields.tm_wday);
  utc.wDay = static_cast<WORD>(utcFields.tm_mday);
  utc.wHour = static_cast<WORD>(utcFields.tm_hour);
  utc.wMinute = static_cast<WORD>(utcFields.tm_min);
  utc.wSecond = static_cast<WORD>(utcFields.tm_sec);
  SYSTEMTIME local = {};
  if (!SystemTimeToTzSpecificLocalTime(nullptr, &utc, &local)) return false;
  *out = {};
  out->tm_year = local.wYear - 1900;
  out->tm_mon = local.wMonth - 1;
  out->tm_mday = local.wDay;
  out->tm_hour = local.wHour;
  out->tm_min = local.wMinute;
  out->tm_sec = local.wSecond;
  const std::int64_t localDays = DaysFromCivil(local.wYear, local.wMonth, local.wDay);
  out->tm_wday = static_cast<int>((localDays + 4) % 7);
  out->tm_yday = static_cast<int>(localDays - DaysFromCivil(local.wYear, 1, 1));
  // Daylight time when the offset differs from the zone's standard one.
  TIME_ZONE_INFORMATION zone = {};
  const DWORD kind = GetTimeZoneInformation(&zone);
  const std::int64_t offsetMinutes = (SecondsOf(local) - t) / 60;
  out->tm_isdst = (kind != TIME_ZONE_ID_INVALID && offsetMinutes != -static_cast<std::int64_t>(zone.Bias)) ? 1 : 0;
  return true;
}

bool LocalToUtc(const struct tm& fields, int dst, std::int64_t* out) {
  (void)dst;  // the zone's own rules decide; Win32 has no way to force standard or daylight time
  SYSTEMTIME local = {};
  local.wYear = static_cast<WORD>(fields.tm_year + 1900);
  local.wMonth = static_cast<WORD>(fields.tm_mon + 1);
  local.wDay = static_cast<WORD>(fields.tm_mday);
  local.wHour = static_cast<WORD>(fields.tm_hour);
  local.wMinute = static_cast<WORD>(fields.tm_min);
  local.wSecond = static_cast<WORD>(fields.tm_sec);
  SYSTEMTIME utc = {};
  if (!TzSpecificLocalTimeToSystemTime(nullptr, &local, &utc)) return false;
  *out = SecondsOf(utc);
  return true;
}

std::int64_t RealNow() {
  FILETIME ft = {};
  GetSystemTimeAsFileTime(&ft);
  const std::int64_t ticks =
      static_cast<std::int64_t>((static_cast<ULONGLONG>(ft.dwHighDateTime) << 32) | ft.dwLowDateTime);
  return (ticks - 116444736000000000LL) / 10000000;  // 100 ns since 1601 -> s since 1970
}

SystemTime RealLocalNow() {
  SYSTEMTIME st = {};
  GetLocalTime(&st);
  return SystemTime{st.wYear, st.wMonth, st.wDayOfWeek, st.wDay, st.wHour, st.wMinute, st.wSecond, st.wMilliseconds};
}

DWORD RealTickCount() { return ::GetTickCount(); }

LONGLONG RealPerformanceCounter() {
  LARGE_INTEGER value = {};
  ::QueryPerformanceCounter(&value);
  return value.QuadPart;
}

LONGLONG RealPerformanceFrequency() {
  LARGE_INTEGER value = {};
  ::QueryPerformanceFrequency(&value);
  return value.QuadPart > 0 ? value.QuadPart : 1;
}

}  // namespace afx::timeimpl
