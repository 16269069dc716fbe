// Dates as Julian day and milliseconds; the civil-calendar conversions are exact for the Gregorian
// calendar (days from civil, H. Hinnant's algorithm).
#include "kit/OdDbDate.h"

#include "kit/db/OdDbDate_p.h"

#include <chrono>
#include <cmath>

namespace {

// Converts between the stored pair, a day number and milliseconds past midnight, and civil dates,
// fractional days and Unix seconds. Civil dates pass through the two day-count helpers, which
// count from 1970-01-01, while time-zone shifts and the system clock go through Unix seconds. The
// day number changes at midnight here, so a fraction of 0.5 means noon.
constexpr OdInt32 kMsecPerDay = 86400000;
constexpr OdInt64 kJulianDayOfUnixEpoch = 2440588;  // 1970-01-01

// Years run from March, which puts the leap day last. For 1970-01-01 the year becomes 1969, era 4,
// year of era 369 and day of year 306; 584388 + 135080 - 719468 gives 0.
OdInt64 daysFromCivil(OdInt64 y, unsigned m, unsigned d) noexcept {
  y -= m <= 2;
  const OdInt64 era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<OdInt64>(doe) - 719468;
}

void civilFromDays(OdInt64 z, OdInt64& y, unsigned& m, unsigned& d) noexcept {
  z += 719468;
  // The shift for negative values makes the division round down, so the day within the era is not
  // negative.
  const OdInt64 era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  y = static_cast<OdInt64>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  d = doy - (153 * mp + 2) / 5 + 1;
  m = mp < 10 ? mp + 3 : mp - 9;
  y += m <= 2;
}

}  // namespace

OdDbDate OdDbDate::fromJulianFraction(double julian) noexcept {
  OdDbDate date;
  // Input that is not finite, negative or too large yields a default date.
  if (!std::isfinite(julian) || julian < 0.0 || julian > 1e8) {
    return date;
  }
  const double day = std::floor(julian);
  date.m_julianDay = static_cast<OdInt32>(day);
  // The day must be set first: rounding can reach a full 86400000 ms, which the setter carries
  // into it.
  date.setMsecsPastMidnight(static_cast<OdInt32>(std::lround((julian - day) * kMsecPerDay)));
  return date;
}

// Overflow moves whole days on: 90000000 ms adds one day and leaves 3600000. Negative input
// becomes midnight.
void OdDbDate::setMsecsPastMidnight(OdInt32 msec) noexcept {
  if (msec >= kMsecPerDay) {
    m_julianDay += msec / kMsecPerDay;
    msec %= kMsecPerDay;
  } else if (msec < 0) {
    msec = 0;
  }
  m_msec = msec;
}

double OdDbDate::julianFraction() const noexcept {
  return static_cast<double>(m_julianDay) + static_cast<double>(m_msec) / kMsecPerDay;
}

void OdDbDate::setDate(int month, int day, int year) noexcept {
  m_julianDay = static_cast<OdInt32>(daysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) +
                                     kJulianDayOfUnixEpoch);
}

void OdDbDate::setTime(int hour, int minute, int second, int millisecond) noexcept {
  m_msec = ((hour * 60 + minute) * 60 + second) * 1000 + millisecond;
  // Unlike setMsecsPastMidnight, a total outside the day resets to midnight without a carry.
  if (m_msec < 0 || m_msec >= kMsecPerDay) {
    m_msec = 0;
  }
}

void OdDbDate::getDate(short& month, short& day, short& year) const noexcept {
  OdInt64 y;
  unsigned m;
  unsigned d;
  civilFromDays(static_cast<OdInt64>(m_julianDay) - kJulianDayOfUnixEpoch, y, m, d);
  month = static_cast<short>(m);
  day = static_cast<short>(d);
  year = static_cast<short>(y);
}

void OdDbDate::getTime(short& hour, short& minute, short& second, short& millisecond) const noexcept {
  hour = static_cast<short>(m_msec / 3600000);
  minute = static_cast<short>(m_msec / 60000 % 60);
  second = static_cast<short>(m_msec / 1000 % 60);
  millisecond = static_cast<short>(m_msec % 1000);
}

OdInt64 OdDbDate::toUnixSeconds() const noexcept {
  return (static_cast<OdInt64>(m_julianDay) - kJulianDayOfUnixEpoch) * 86400 + m_msec / 1000;
}

void OdDbDate::fromUnixSeconds(OdInt64 seconds, OdInt32 millisecond) noexcept {
  OdInt64 days = seconds / 86400;
  OdInt64 rest = seconds % 86400;
  // Division truncates towards zero, so -1 must become day -1, second 86399.
  if (rest < 0) {
    rest += 86400;
    --days;
  }
  m_julianDay = static_cast<OdInt32>(days + kJulianDayOfUnixEpoch);
  m_msec = static_cast<OdInt32>(rest * 1000 + millisecond);
}

void OdDbDate::localToUniversal() noexcept {
  // The conversion works in whole seconds, so the milliseconds are passed along separately.
  fromUnixSeconds(odDbLocalToUniversalSeconds(toUnixSeconds()), m_msec % 1000);
}

void OdDbDate::universalToLocal() noexcept {
  fromUnixSeconds(odDbUniversalToLocalSeconds(toUnixSeconds()), m_msec % 1000);
}

void OdDbDate::setToCurrentTime() noexcept {
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  const OdInt64 ms = std::chrono::duration_cast<std::chrono::milliseconds>(now).count();
  fromUnixSeconds(ms / 1000, static_cast<OdInt32>(ms % 1000));
}
