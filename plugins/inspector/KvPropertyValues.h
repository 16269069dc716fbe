// The value chains that cross between the property rows and the providers: one node of a real, a 3D
// point, a text or a 32-bit integer, made with Kv::kcutBuildList (the receiver frees it), and the
// tests a provider makes of the first node of a chain it is handed.
#pragma once

#include "drawing/runtime/Resbuf.h"

#include "afx/core/afxstr.h"

#include <cstdint>

class KcGePoint3d;

namespace KvPropertyValues {

resbuf* Real(double value);
resbuf* Point(const KcGePoint3d& point);
resbuf* Text(const XCHAR* text);
resbuf* Integer(std::int32_t value);

//! True when `value` is a node of `type`.
bool Is(const resbuf* value, std::int16_t type);
//! The string of the first node; an empty text when there is none or the node holds no string.
CString TextOf(const resbuf* value);
KcGePoint3d PointOf(const resbuf* value);

//! Degrees from radians and back (pi as 3.141592653589793).
double Degrees(double radians);
double Radians(double degrees);

}  // namespace KvPropertyValues
