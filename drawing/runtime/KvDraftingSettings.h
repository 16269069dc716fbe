// Drafting settings kept in the application profile rather than in memory, so that they survive
// between sessions: dynamic input, tracking, auto snap, polar angle, snap unit, grid and the default
// object-snap mode. Without an application object the getters answer the defaults (the default
// object-snap mode 0) and the setters store nothing.
#pragma once

#include "drawing/runtime/KvArx52Export.h"

#include <cstdint>

class KcGePoint2d;

namespace Kv {

//! Section "KvArx50", "KvDynInputSet": 1 or 0, default 0; true only for a stored 1.
KVARX52_API bool GetDynInput();
KVARX52_API void SetDynInput(bool on);
//! "KvDynTraceSet": 1 or 0, default 1; true only for a stored 1.
KVARX52_API bool GetDynTrace();
KVARX52_API void SetDynTrace(bool on);
//! "KvDynAutoOsnapSet": the integer itself, default 0.
KVARX52_API std::int32_t GetAutoOsnap();
KVARX52_API void SetAutoOsnap(std::int32_t mode);
//! "KvPolarAngSet": text written with "%lf", default "45".
KVARX52_API double GetPolarAng();
KVARX52_API void SetPolarAng(double angle);
//! "KvSnapUnitSetX" and "KvSnapUnitSetY": texts written with "%lf", default "10" each.
KVARX52_API KcGePoint2d GetSnapUnit();
KVARX52_API void SetSnapUnit(const KcGePoint2d& unit);
//! "KvGridModeSet": 1 or 0, default 0; true only for a stored 1.
KVARX52_API bool GetGridMode();
KVARX52_API void SetGridMode(bool on);
//! Section "TARVO_ARXDATA", "TARVO_DEFOSMODE", default 16383; 0 without an application object.
KVARX52_API std::int32_t GetDefOsmode();
//! Writes the profile and makes `mode` the default OSMODE of new drawings.
KVARX52_API void SetDefOsmode(std::int32_t mode);

}  // namespace Kv
