// The time-zone shim of OdDbDate: one implementation per platform (db/native, db/win).
#pragma once

#include "kit/OdTypes.h"

//! Seconds since 1970 of a local wall-clock time (the system's time zone) → of universal time.
OdInt64 odDbLocalToUniversalSeconds(OdInt64 localSeconds) noexcept;
//! The inverse.
OdInt64 odDbUniversalToLocalSeconds(OdInt64 universalSeconds) noexcept;
