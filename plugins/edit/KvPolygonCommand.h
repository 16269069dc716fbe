// "Kv_Polygon": a regular polygon of 3 to 3000 sides as one closed polyline, inscribed in or
// circumscribed about a circle given by centre and radius, or built on one edge. The side count and
// the inscribed choice are remembered for the process.
#pragma once

#include "plugins/edit/KvEdit52Export.h"

#include "geometry/KcGePoint3d.h"

class KcDbPolyline;

namespace KvPolygonCommand {

void Run();

//! The polygon about `centre` through `point` (a vertex when inscribed, an edge's middle otherwise);
//! with a radius > 0 the point is first moved to that distance along its direction. Two vertices on
//! the centre when the point lies on it.
KVEDIT52_API KcDbPolyline* AboutCentre(const KcGePoint3d& centre, const KcGePoint3d& point, int sides, bool inscribed,
                                       double radius = -1.0);
//! The polygon left of the edge from a to b, a its first vertex and b its second.
KVEDIT52_API KcDbPolyline* OnEdge(const KcGePoint3d& a, const KcGePoint3d& b, int sides);

//! The remembered settings (5 sides, inscribed, at load).
KVEDIT52_API void ResetSettings();

}  // namespace KvPolygonCommand
