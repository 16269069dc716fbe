// The editor's process-wide option switches that no other header of the library declares: precise
// selection, drawing through the object coordinate system, free text at prompts, intersection snaps
// into blocks, the new layout save strategy of the DWG bridge and the object-snap markers' colour
// and size. None is saved; each starts at its value at load. (The other switches of the editor API
// live with what reads them: KvArxSwitches.h, KvLayerFilingSwitches.h, KvViewFilingSwitches.h,
// KcDbHatch.h, KcDbWipeout.h, KcDbViewport.h.)
#pragma once

#include "drawing/runtime/KvArx52Export.h"

#include <cstdint>

namespace Kv {

//! Selection by the exact curve instead of the pick box (off at load).
KVARX52_API void SetPreciseSelection(bool on);
KVARX52_API bool IsPreciseSelection();
//! Entities draw through their object coordinate system (off at load).
KVARX52_API void SetUseOCSWorldDraw(bool on);
KVARX52_API bool IsUseOCSWorldDraw();
//! Free text at prompts: 1 accepts otherwise invalid text as free text, 2 also every non-empty text
//! at real and coordinate prompts (0 at load).
KVARX52_API void SetEnterAnyKeyword(std::int32_t mode);
KVARX52_API std::int32_t GetEnterAnyKeyword();
//! Intersections with the contents of block references are found (off at load).
KVARX52_API void SetEableBlockIntersectSnap(bool on);
KVARX52_API bool IsEableBlockIntersectSnap();
//! The DWG bridge's new layout save strategy (off at load).
KVARX52_API void SetNewLayoutSaveStrategy(bool on);
KVARX52_API bool IsNewLayoutSaveStrategy();
//! The colour of the object-snap markers, 0x00BBGGRR (0xff00ff at load).
KVARX52_API void setOsmodeObjectColor(std::uint32_t color);
KVARX52_API std::uint32_t getOsmodeObjectColor();
//! The size of the object-snap markers in pixels (10 at load).
KVARX52_API void setOsmodeObjectSize(double size);
KVARX52_API double getOsmodeObjectSize();
//! The same as IsSupportLayerxData.
KVARX52_API bool isSupportLayerxData();

}  // namespace Kv
