// OdDbDate: a date and time as files store it (Julian day and milliseconds past midnight), with the
// conversions between local and universal time of the system's time zone.
#pragma once

#include "kit/KitDbExport.h"
#include "kit/OdTypes.h"

#include <compare>

class KVKITDB_API OdDbDate {
 public:
  OdDbDate() noexcept = default;
  //! From a Julian day with the fraction of the day, as files store it.
  static OdDbDate fromJulianFraction(double julian) noexcept;

  void setDate(int month, int day, int year) noexcept;
  void setTime(int hour, int minute, int second, int millisecond) noexcept;
  void getDate(short& month, short& day, short& year) const noexcept;
  void getTime(short& hour, short& minute, short& second, short& millisecond) const noexcept;
  OdInt32 julianDay() const noexcept { return m_julianDay; }
  OdInt32 msecsPastMidnight() const noexcept { return m_msec; }
  void setJulianDay(OdInt32 day) noexcept { m_julianDay = day; }
  void setMsecsPastMidnight(OdInt32 msec) noexcept;
  //! Julian day plus the fraction of the day.
  double julianFraction() const noexcept;

  //! Shifts a local time of the system's time zone to universal time, and back.
  void localToUniversal() noexcept;
  void universalToLocal() noexcept;
  //! The current universal time.
  void setToCurrentTime() noexcept;

  bool operator==(const OdDbDate& other) const noexcept = default;
  auto operator<=>(const OdDbDate& other) const noexcept = default;

 private:
  //! Seconds since 1970-01-01 00:00 of the stored day and time (whole seconds).
  OdInt64 toUnixSeconds() const noexcept;
  void fromUnixSeconds(OdInt64 seconds, OdInt32 millisecond) noexcept;

  OdInt32 m_julianDay = 0;
  OdInt32 m_msec = 0;
};
