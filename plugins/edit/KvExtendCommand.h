// "Kv_Extend": lines, arcs and open lightweight polylines grow at the end nearer the pick up to the
// nearest crossing with a boundary edge beyond that end.
#pragma once

#include "plugins/edit/KvEdit52Export.h"

#include "drawing/runtime/KcDbObjectId.h"

#include "geometry/KcGePoint3d.h"

#include <set>

namespace KvExtendCommand {

void Run();

//! Extends the curve `id` towards the nearest boundary crossing beyond its end nearer `pick`;
//! nothing changes when there is none.
KVEDIT52_API void extendCurve(const std::set<KcDbObjectId>& boundaries, const KcDbObjectId& id,
                              const KcGePoint3d& pick);

}  // namespace KvExtendCommand
