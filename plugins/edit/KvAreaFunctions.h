// The area custom functions of group "KvEditCommands": the area and perimeter of a closed region
// chosen by its boundary curves or by a point inside it, measured over a temporary hatch that never
// enters the drawing.
#pragma once

#include "afx/core/afxstr.h"

class KvResbuf;

namespace KvAreaFunctions {

inline constexpr PCXSTR kGetArea = u"KvUserCustom_GetArea";
inline constexpr PCXSTR kGetAreaFromPoint = u"KvUserCustom_GetAreaFromPoint";
//! The most curves a region may be built from.
inline constexpr int kMostCurves = 50;

//! Item 0 (optional real): the point-equality tolerance of the boundary search, by default one pixel.
bool GetArea(KvResbuf* arguments, KvResbuf* result);
bool GetAreaFromPoint(KvResbuf* arguments, KvResbuf* result);

}  // namespace KvAreaFunctions
