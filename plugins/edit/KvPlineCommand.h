// "Kv_Pline" and "Kv_Polygon2": one lightweight polyline drawn vertex by vertex with straight and
// tangent or three-point arc segments and per-segment widths. Each accepted segment shows as a real
// two-vertex polyline while the command runs; at the end these are erased and one polyline with every
// vertex is added. "Kv_Polygon2" always closes it and never offers the close keyword.
#pragma once

#include "plugins/edit/KvEdit52Export.h"

#include "geometry/KcGePoint3d.h"
#include "geometry/KcGeVector3d.h"

namespace KvPlineCommand {

void Run(bool closed);
void RunPline();
void RunPolygon2();

//! The bulge of the arc from `start` leaving along `tangent` and ending at `end`; 0 for a straight
//! way (an end on the tangent line or on the start).
KVEDIT52_API double TangentArcBulge(const KcGePoint3d& start, const KcGeVector3d& tangent, const KcGePoint3d& end);

KVEDIT52_API double RememberedWidth();
KVEDIT52_API void SetRememberedWidth(double width);

}  // namespace KvPlineCommand
