// Private seam between the portable time code and its Windows / POSIX halves.
#pragma once

#include "afx/core/afxtime.h"

#include <cstdint>
#include <ctime>

namespace afx::timeimpl {

//! The last second the Windows run time converts: 3000-12-31 23:59:59 UTC. CTime answers only inside
//! [0, kMaxTime] on both builds, so that both give the same results.
inline constexpr std::int64_t kMaxTime = 32535215999;

//! Days since 1970-01-01 of a proleptic Gregorian date, and back (exact for any 64-bit input in range).
std::int64_t DaysFromCivil(std::int64_t year, unsigned month, unsigned day) noexcept;
void CivilFromDays(std::int64_t days, std::int64_t* year, unsigned* month, unsigned* day) noexcept;
//! UTC fields of `t` (in range) with weekday and day of year; tm_isdst = 0.
void UtcFields(std::int64_t t, struct tm* out) noexcept;

// --- Implemented once per platform.
//! Local fields of `t` (already in range); false when the system cannot convert it.
bool UtcToLocal(std::int64_t t, struct tm* out);
//! Seconds since 1970 of the local time in `fields` (tm_year, tm_mon, tm_mday, tm_hour, tm_min, tm_sec);
//! `dst` as for mktime's tm_isdst. False when the system cannot convert it.
bool LocalToUtc(const struct tm& fields, int dst, std::int64_t* out);
std::int64_t RealNow();
SystemTime RealLocalNow();
DWORD RealTickCount();
LONGLONG RealPerformanceCounter();
LONGLONG RealPerformanceFrequency();

}  // namespace afx::timeimpl
