// Colours as they are shown: the RGB value of a colour index, the index of an RGB value (exact or
// nearest), and the name and RGB value of a colour in colour lists and property grids. RGB values
// are Windows colour references: red in the low byte, then green, then blue; the top byte is ignored.
#pragma once

#include "drawing/runtime/KcCmColor.h"
#include "drawing/runtime/KcDbObjectId.h"
#include "drawing/runtime/KvArx52Export.h"

#include "afx/core/afxstr.h"

namespace Kv {

//! The palette entry of `index` (0 to 255); any other index gives entry 0 (black).
KVARX52_API unsigned long kcedGetRGB(int index);
//! The RGB value GetColorInformation reports for `color` without a layer (0xFFFFFF by layer or block).
KVARX52_API unsigned long kcedGetRGB(const KcCmColor& color);

//! The colour index (1 to 255) of `rgb`: 7 for black; an exact palette entry (the library data's map,
//! filled when the library starts); with `nearest` the lowest index nearest by the sum of channel
//! differences; otherwise -1.
KVARX52_API int kcedRGB2Index(unsigned long rgb, bool nearest);

//! The name and RGB value shown for `color`: "ByLayer" (the RGB value of the layer `layerId` when it
//! is given, else 0xFFFFFF), "ByBlock", the colour picker's entry (method 9), the library data's
//! colour name (Kv::upArxLanguage refreshes them) or the index for a palette colour, or "r,g,b" for
//! any other. Always true.
KVARX52_API bool GetColorInformation(const KcCmColor& color, CString& name, unsigned long& rgb, KcDbObjectId layerId);
KVARX52_API bool kcedGetColorInformation(const KcCmColor& color, CString& name, unsigned long& rgb);

}  // namespace Kv
