// The commands that keep or clear the markings of the control's markup layer ("KvDimLayer"). A saved
// marking carries extended data of the application "Touch" (one 16-bit integer, 0; only its presence
// counts).
//
// - Kv_SaveTouch: marks every entity of the markup layer as saved (an entity keeps one "Touch" item
//   however often it is saved).
// - Kv_ClearTouch: erases every entity of the markup layer that is not marked; entities of other layers
//   are never touched.
#pragma once

#include "afx/core/afxstr.h"

namespace ExpressTools {

inline constexpr XCHAR kTouchApplication[] = u"Touch";

void SaveTouchCommand();
void ClearTouchCommand();

}  // namespace ExpressTools
