// Status codes of the curve library: every operation that can fail returns one of these 32-bit values.
#pragma once

#include <cstdint>

constexpr int32_t kGeoOk = 0;
constexpr int32_t kGeoNotSupported = -1;  // not supported by this object, refused, or no result
constexpr int32_t kGeoYes = 1;            // "true" of the yes-or-no queries
constexpr int32_t kGeoOutOfMemory = 2;
constexpr int32_t kGeoNothingToDo = 14;  // nothing (more) to do, no convergence, a soft stop
constexpr int32_t kGeoInvalidArgument = 2100;
constexpr int32_t kGeoTooManyKnots = 2101;
constexpr int32_t kGeoInvalidKnots = 2102;  // invalid knot vector, degree or NURBS data
constexpr int32_t kGeoZeroVector = 2103;    // a direction too short to normalise
constexpr int32_t kGeoTooSmall = 2104;      // tolerance, interval or pivot too small; singular map
constexpr int32_t kGeoOffsetFailure = 2105;
constexpr int32_t kGeoNotSegmentsAndArcs = 3100;
