// Local ↔ universal time through the C library and the process time zone.
#include "kit/db/OdDbDate_p.h"

#include <ctime>

OdInt64 odDbLocalToUniversalSeconds(OdInt64 localSeconds) noexcept {
  // The wall-clock fields of the local time, read as if they were universal, give them back to mktime.
  const std::time_t asUtc = static_cast<std::time_t>(localSeconds);
  std::tm fields{};
  if (!gmtime_r(&asUtc, &fields)) {
    return localSeconds;
  }
  fields.tm_isdst = -1;
  const std::time_t universal = mktime(&fields);
  return universal == static_cast<std::time_t>(-1) ? localSeconds : static_cast<OdInt64>(universal);
}

OdInt64 odDbUniversalToLocalSeconds(OdInt64 universalSeconds) noexcept {
  const std::time_t universal = static_cast<std::time_t>(universalSeconds);
  std::tm fields{};
  if (!localtime_r(&universal, &fields)) {
    return universalSeconds;
  }
  return static_cast<OdInt64>(timegm(&fields));
}
