// The drawing queries of the plug-in and the reading of an entity named by a custom function's first
// argument.
// - KvET_GetBoundingBox (entity): minimum x and y, maximum x and y of its geometric extents.
// - KvET_IsHaveBarCode (p1, p2): true when a stamp or raster image on the layer "PzdqBarCoadLayer"
//   crossing the window has its lower left corner within a fifth of the window's diagonal of p1.
#pragma once

#include "drawing/runtime/KcDbObjectId.h"

#include "afx/core/afxstr.h"
#include "geometry/KcArray.h"

struct resbuf;
class KvResbuf;

namespace ExpressTools {

inline constexpr XCHAR kBarCodeLayer[] = u"PzdqBarCoadLayer";

//! Item 0 as an entity: a string item is a handle text of the current drawing (the current control's,
//! else the working drawing); an id item gives its whole value, a 32-bit integer its value widened
//! with its sign; the null id when it names nothing.
KcDbObjectId idFromArgument(const KvResbuf* arguments);
//! The ids of the working drawing's entities that match the filter chain (released here).
KcArray<KcDbObjectId> SelectAllOf(resbuf* filter);

bool GetBoundingBox(KvResbuf* arguments, KvResbuf* result);
bool IsHaveBarCode(KvResbuf* arguments, KvResbuf* result);

}  // namespace ExpressTools
