// Sizes and values the grid cells of the Windows half compute, kept portable: the colour a cell's text
// names, the colour swatch's square, and the width of a dropped-down option list.
#pragma once

#include "base/KvBaseExport.h"

#include "afx/core/afxstr.h"
#include "afx/core/afxwintypes.h"

namespace KvGridCellRules {

//! The colour of a list text holding exactly three integers red, green, blue ("255,0,0"); white
//! (0xFFFFFF) for any other text.
KVBASE52_API COLORREF ColorFromText(PCXSTR text);
//! The swatch of a cell rectangle of height h: the square of side h/2 at (left + 1, top + (h - h/2)/2).
KVBASE52_API RECT SwatchRect(const RECT& cell);
//! The dropped width of an option list: the widest option plus the vertical scroll bar plus the width
//! of "0", at most 200 pixels.
KVBASE52_API int DroppedWidth(int widestOption, int scrollBarWidth, int zeroWidth);

}  // namespace KvGridCellRules
