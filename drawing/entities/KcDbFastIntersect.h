// The fast intersection of the most common curve classes (line, circle, arc) in the XY plane, with
// the geometry library's 2D lines, circles and arcs. Modes: 0 neither operand extended, 1 the first
// extended, 2 the second, 3 both. The extension flags hold two 2-bit fields, bits 0-1 for the first
// operand's start and end, bits 2-3 for the second's. Exchanging the operands exchanges modes 1 and
// 2 and the two flag fields, and gives the same points.
#pragma once

#include "drawing/entities/KcDbEntity.h"

class KcDbArc;
class KcDbCircle;
class KcDbLine;

//! Appends the intersections of two entities (z = 0, except line/line, which keeps the first
//! line's interpolated z). When the second is of another class and the first is one of these, the
//! second's own `intersectWith` answers with the operands exchanged. 3 for a pair of classes or a
//! mode it does not handle, or when there is no intersection; points already in the array stay. The
//! markers are passed on unchanged.
KVARX52_API Kcad::ErrorStatus kcdbFastIntersectWith(const KcDbEntity* thisEnt, const KcDbEntity* other, int mode,
                                                    KcArray<KcGePoint3d>& points, int thisMarker, int otherMarker,
                                                    int extendFlags);
//! The line is the first operand of `mode` and `flags`.
KVARX52_API Kcad::ErrorStatus kcdbIntersectLineWithCircle(int mode, KcArray<KcGePoint3d>& points, int flags,
                                                          const KcDbCircle* circle, const KcDbLine* line);
KVARX52_API Kcad::ErrorStatus kcdbIntersectLineWithArc(int mode, KcArray<KcGePoint3d>& points, int flags,
                                                       const KcDbArc* arc, const KcDbLine* line);

namespace Kv {
//! Modes 1 and 2 exchanged, 0 and 3 kept.
KVARX52_API int ReverseIntersectType(int mode);
//! The two 2-bit fields exchanged; higher bits dropped.
KVARX52_API int ReverseExtendDirection(int flags);
}  // namespace Kv
