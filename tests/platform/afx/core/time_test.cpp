// Time: calendar fields of CTime (UTC by arithmetic, local through the system's zone), the supported
// range, CTimeSpan's fields, and the test clock standing in for every "now".
#include "afx/core/afxtime.h"

#include "afx/core/afxexcept.h"
#include "afx/test/ClockFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <ctime>

namespace {

using afx::test::ClockFixture;

TEST(CTime, UtcFieldsOfKnownInstants) {
  struct Case {
    std::int64_t t;
    int year, month, day, hour, minute, second, weekday, yearDay;
  };
  // Weekdays count from 0 for Sunday and days of the year from 0. Value 59 appears both for 29
  // February 2000 (31 + 28 days before it) and for 1 March 2100, because that February has only 28
  // days.
  const Case cases[] = {
      {0, 1970, 1, 1, 0, 0, 0, 4, 0},
      {951782400, 2000, 2, 29, 0, 0, 0, 2, 59},  // leap day of a century leap year
      {4107542400, 2100, 3, 1, 0, 0, 0, 1, 59},  // 2100 is not a leap year
      {1709251199, 2024, 2, 29, 23, 59, 59, 4, 59},
      {32535215999, 3000, 12, 31, 23, 59, 59, 3, 364},  // last supported second
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.t);
    struct tm tm = {};
    // On success the result is the caller's own pointer, not a shared static buffer.
    ASSERT_EQ(CTime(c.t).GetGmtTm(&tm), &tm);
    // struct tm counts years from 1900 and months from 0, hence the offsets here and on the next
    // line.
    EXPECT_EQ(tm.tm_year + 1900, c.year);
    EXPECT_EQ(tm.tm_mon + 1, c.month);
    EXPECT_EQ(tm.tm_mday, c.day);
    EXPECT_EQ(tm.tm_hour, c.hour);
    EXPECT_EQ(tm.tm_min, c.minute);
    EXPECT_EQ(tm.tm_sec, c.second);
    EXPECT_EQ(tm.tm_wday, c.weekday);
    EXPECT_EQ(tm.tm_yday, c.yearDay);
  }
}

TEST(CTime, LocalFieldsRoundTripThroughTheTimeZone) {
  struct Case {
    int year, month, day, hour, minute, second, dayOfWeek;
  };
  // CTime counts weekdays from 1 for Sunday, one more than tm_wday: Thursday 29 February 2024 is
  // 5.
  const Case cases[] = {
      {2024, 2, 29, 23, 59, 59, 5}, {2000, 1, 1, 0, 0, 0, 7}, {1999, 12, 31, 12, 30, 15, 6},
      {2038, 1, 19, 3, 14, 8, 3},   {2999, 7, 4, 8, 0, 1, 5},  // past the 32-bit range
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.year << "-" << c.month << "-" << c.day);
    // The fields are taken as local time, so reading them back passes through the zone twice, once
    // in each direction, and the expected values do not depend on the machine's zone.
    const CTime t(c.year, c.month, c.day, c.hour, c.minute, c.second);
    EXPECT_EQ(t.GetYear(), c.year);
    EXPECT_EQ(t.GetMonth(), c.month);
    EXPECT_EQ(t.GetDay(), c.day);
    EXPECT_EQ(t.GetHour(), c.hour);
    EXPECT_EQ(t.GetMinute(), c.minute);
    EXPECT_EQ(t.GetSecond(), c.second);
    EXPECT_EQ(t.GetDayOfWeek(), c.dayOfWeek);
    struct tm tm = {};
    ASSERT_NE(t.GetLocalTm(&tm), nullptr);
    EXPECT_EQ(tm.tm_wday + 1, c.dayOfWeek);
    // Local and UTC differ by a whole zone offset of at most a day.
    struct tm utc = {};
    ASSERT_NE(t.GetGmtTm(&utc), nullptr);
    // Minutes since the start of the year, so that a date change between local time and UTC needs
    // no special case within one year.
    const int localMinutes = (tm.tm_yday * 24 + tm.tm_hour) * 60 + tm.tm_min;
    const int utcMinutes = (utc.tm_yday * 24 + utc.tm_hour) * 60 + utc.tm_min;
    // Across New Year the day numbers are not comparable: midnight on 1 January 2000 has day 0
    // locally, but east of UTC it is still day 364 of 1999 there.
    if (tm.tm_year == utc.tm_year) {
      EXPECT_LE(std::abs(localMinutes - utcMinutes), 24 * 60);
    }
  }
  // A second later is a second later, whatever the zone.
  EXPECT_EQ(CTime(2024, 2, 29, 23, 59, 59) + CTimeSpan(1), CTime(2024, 3, 1, 0, 0, 0));
}

TEST(CTime, OutsideTheSupportedRange) {
  struct tm tm = {};
  // The supported seconds run from 0 to 32535215999. The list takes the nearest value on each side
  // and the two extremes, where careless arithmetic would overflow.
  for (const std::int64_t t : {std::int64_t(-1), std::int64_t(32535216000), INT64_MIN, INT64_MAX}) {
    SCOPED_TRACE(t);
    EXPECT_EQ(CTime(t).GetLocalTm(&tm), nullptr);
    EXPECT_EQ(CTime(t).GetGmtTm(&tm), nullptr);
    // The getters report 0 instead of throwing. That cannot be mistaken for a real result, as
    // years start at 1970 and weekdays at 1.
    EXPECT_EQ(CTime(t).GetYear(), 0);
    EXPECT_EQ(CTime(t).GetDayOfWeek(), 0);
  }
  EXPECT_EQ(CTime(0).GetLocalTm(nullptr), nullptr);

  struct Fields {
    int year, month, day, hour, minute, second;
  };
  // Each row breaks a single limit. Values are not carried over: hour 24 is refused and does not
  // become the next day.
  const Fields invalid[] = {{1969, 12, 31, 0, 0, 0}, {3001, 1, 1, 0, 0, 0},  {2024, 0, 1, 0, 0, 0},
                            {2024, 13, 1, 0, 0, 0},  {2024, 1, 0, 0, 0, 0},  {2024, 1, 32, 0, 0, 0},
                            {2024, 1, 1, 24, 0, 0},  {2024, 1, 1, 0, 60, 0}, {2024, 1, 1, 0, 0, -1}};
  for (const Fields& f : invalid) {
    SCOPED_TRACE(testing::Message() << f.year << "-" << f.month << "-" << f.day << " " << f.hour << ":" << f.minute
                                    << ":" << f.second);
    // Building from fields throws at once, while building from raw seconds accepts any value and
    // shows the problem only when fields are read.
    EXPECT_THROW(CTime(f.year, f.month, f.day, f.hour, f.minute, f.second), CInvalidArgException);
  }
}

TEST(CTimeSpan, FieldsAndArithmetic) {
  // Days, hours, minutes, seconds: 86400 + 7200 + 180 + 4 = 93784. The plain getters return the
  // part within the next larger unit, the total ones the whole span: 2 hours against 26.
  const CTimeSpan span(1, 2, 3, 4);
  EXPECT_EQ(span.GetTotalSeconds(), 93784);
  EXPECT_EQ(span.GetDays(), 1);
  EXPECT_EQ(span.GetHours(), 2);
  EXPECT_EQ(span.GetTotalHours(), 26);
  EXPECT_EQ(span.GetMinutes(), 3);
  EXPECT_EQ(span.GetTotalMinutes(), 1563);
  EXPECT_EQ(span.GetSeconds(), 4);

  // Division goes toward zero, so -90 seconds is -1 minute and -30 seconds, which add up to the
  // span again.
  const CTimeSpan back(-90);  // fields keep the sign, as the totals do
  EXPECT_EQ(back.GetTotalMinutes(), -1);
  EXPECT_EQ(back.GetSeconds(), -30);

  const CTime start(1700000000);
  const CTime later = start + span;
  EXPECT_EQ(later - start, span);
  EXPECT_EQ(later - span, start);
  EXPECT_LT(start, later);
  CTime moving = start;
  moving += CTimeSpan(10);
  moving -= CTimeSpan(4);
  EXPECT_EQ(moving.GetTime(), 1700000006);
}

TEST(ClockFixture, EveryNowFollowsTheTestClock) {
  ClockFixture clock(2023, 11, 5, 8, 30, 59);
  // This is 256 ms before the 32-bit tick count wraps. Advancing by 1500 leaves 1500 - 256 = 1244,
  // or 0x4DC.
  clock.setTicks(0xFFFFFF00u);
  clock.setCounter(1000);
  clock.setFrequency(1000000);

  const CTime now = CTime::GetCurrentTime();
  EXPECT_EQ(now, CTime(2023, 11, 5, 8, 30, 59));
  EXPECT_EQ(now.GetDayOfWeek(), 1);
  afx::SystemTime local = afx::LocalTimeNow();
  EXPECT_EQ(local.wYear, 2023);
  EXPECT_EQ(local.wMonth, 11);
  EXPECT_EQ(local.wDay, 5);
  // This record counts Sunday as 0, while CTime above gives 1 for the same day.
  EXPECT_EQ(local.wDayOfWeek, 0);
  EXPECT_EQ(local.wHour, 8);
  EXPECT_EQ(local.wSecond, 59);
  EXPECT_EQ(local.wMilliseconds, 0);

  clock.advance(1500);  // time of day, ticks (wrapping) and counter move together
  EXPECT_EQ(afx::GetTickCount(), 0x000004DCu);
  // 1.5 seconds at the set frequency of 1000000 per second add 1500000 counts.
  EXPECT_EQ(afx::QueryPerformanceCounter(), 1000 + 1500000);
  EXPECT_EQ(afx::QueryPerformanceFrequency(), 1000000);
  // CTime holds whole seconds, so the extra 500 ms show only in the local time record below.
  EXPECT_EQ(CTime::GetCurrentTime() - now, CTimeSpan(1));
  local = afx::LocalTimeNow();
  EXPECT_EQ(local.wMinute, 31);
  EXPECT_EQ(local.wSecond, 0);
  EXPECT_EQ(local.wMilliseconds, 500);

  {
    // Fixtures nest: the end of this block must bring back the outer test clock, not the real one.
    ClockFixture inner(2030, 6, 1, 0, 0, 0);
    EXPECT_EQ(CTime::GetCurrentTime().GetYear(), 2030);
  }
  EXPECT_EQ(CTime::GetCurrentTime().GetYear(), 2023);  // the outer clock is back
}

TEST(ClockFixture, RealClockIsBackAfterwardsAndConsistent) {
  { ClockFixture clock(2001, 1, 1, 0, 0, 0); }
  // Expects the machine's own clock to be set to 2024 or later.
  EXPECT_GE(CTime::GetCurrentTime().GetYear(), 2024);
  EXPECT_GT(afx::QueryPerformanceFrequency(), 0);
  // The first readings are taken before the calls in between, so the later ones can be compared
  // with them for order.
  const LONGLONG c1 = afx::QueryPerformanceCounter();
  const DWORD t1 = afx::GetTickCount();
  const afx::SystemTime local = afx::LocalTimeNow();
  const CTime now = CTime::GetCurrentTime();
  EXPECT_GE(afx::QueryPerformanceCounter(), c1);
  EXPECT_LT(afx::GetTickCount() - t1, 10000u);  // unsigned difference: safe across a wrap
  // The local clock record and CTime agree (both local, or a zone is applied twice somewhere).
  const CTime fromRecord(local.wYear, local.wMonth, local.wDay, local.wHour, local.wMinute, local.wSecond);
  // The two clocks are read one after the other, so a second may pass between them. A zone error
  // would show as a far larger difference.
  EXPECT_LE(std::abs((now - fromRecord).GetTotalSeconds()), 2);
}

}  // namespace
