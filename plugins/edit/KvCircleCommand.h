// "Kv_Circle": one circle by centre and radius or diameter, by the two ends of a diameter, through
// three points, or tangent to two picked lines, arcs or circles with a given radius (remembered in the
// profile).
#pragma once

#include "plugins/edit/KvEdit52Export.h"

#include "geometry/KcGePoint3d.h"

#include <optional>

class KcDbEntity;

namespace KvCircleCommand {

void Run();

KVEDIT52_API double RememberedRadius();
KVEDIT52_API void SetRememberedRadius(double radius);

//! The centre of the circle of radius r tangent to both entities (lines, arcs standing for their
//! circles, circles) picked at the two points, or nothing; prints the failure's message.
KVEDIT52_API std::optional<KcGePoint3d> TangentCentre(const KcDbEntity& first, const KcDbEntity& second, double r,
                                                      const KcGePoint3d& firstPick, const KcGePoint3d& secondPick);

}  // namespace KvCircleCommand
