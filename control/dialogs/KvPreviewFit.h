// Where the open dialog draws a drawing's thumbnail in its preview area: fitted, centred and never
// enlarged beyond its own size.
#pragma once

#include "control/api/Tarvo52Export.h"

#include "afx/core/afxtypes.h"

//! The rectangle, relative to the area's top-left corner, of a `width` x `height` bitmap in an area of
//! `areaWidth` x `areaHeight` (integer arithmetic, truncated).
TARVO52_API CRect KvFitPreview(int width, int height, int areaWidth, int areaHeight);
