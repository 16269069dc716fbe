// Local ↔ universal time through the system's time-zone conversions.
#include "kit/db/OdDbDate_p.h"

#include <windows.h>

namespace {

// Converts seconds since 1970 between local and universal time by way of FILETIME and SYSTEMTIME,
// with Windows applying the zone rules between the two helper calls. When a step fails, the public
// functions return their input unchanged.
constexpr OdInt64 kFileTimeTicksPerSecond = 10000000;
constexpr OdInt64 kFileTimeOfUnixEpoch = 11644473600LL;  // seconds from 1601 to 1970

bool toSystemTime(OdInt64 seconds, SYSTEMTIME& time) {
  const OdInt64 ticks = (seconds + kFileTimeOfUnixEpoch) * kFileTimeTicksPerSecond;
  // A FILETIME starts at 1601, so earlier times are refused here. Second 0 of 1970 gives
  // 116444736000000000 ticks.
  if (ticks < 0) {
    return false;
  }
  FILETIME fileTime;
  fileTime.dwLowDateTime = static_cast<DWORD>(ticks & 0xFFFFFFFF);
  fileTime.dwHighDateTime = static_cast<DWORD>(ticks >> 32);
  return FileTimeToSystemTime(&fileTime, &time) != 0;
}

bool fromSystemTime(const SYSTEMTIME& time, OdInt64& seconds) {
  FILETIME fileTime;
  if (!SystemTimeToFileTime(&time, &fileTime)) {
    return false;
  }
  const OdInt64 ticks = (static_cast<OdInt64>(fileTime.dwHighDateTime) << 32) | fileTime.dwLowDateTime;
  // Written only on success, which lets callers preset `seconds` with their fallback value.
  seconds = ticks / kFileTimeTicksPerSecond - kFileTimeOfUnixEpoch;
  return true;
}

}  // namespace

OdInt64 odDbLocalToUniversalSeconds(OdInt64 localSeconds) noexcept {
  SYSTEMTIME local;
  SYSTEMTIME universal;
  OdInt64 result = localSeconds;
  // The null zone argument selects the system's currently active time zone.
  if (toSystemTime(localSeconds, local) && TzSpecificLocalTimeToSystemTime(nullptr, &local, &universal)) {
    fromSystemTime(universal, result);
  }
  return result;
}

OdInt64 odDbUniversalToLocalSeconds(OdInt64 universalSeconds) noexcept {
  SYSTEMTIME universal;
  SYSTEMTIME local;
  OdInt64 result = universalSeconds;
  if (toSystemTime(universalSeconds, universal) && SystemTimeToTzSpecificLocalTime(nullptr, &universal, &local)) {
    fromSystemTime(local, result);
  }
  return result;
}
