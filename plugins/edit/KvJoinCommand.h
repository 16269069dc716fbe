// "Kv_Join": the selected lines, arcs and lightweight polylines become one lightweight polyline when
// they chain; straight runs and arcs of one circle are merged, and a result of one segment becomes a
// line or an arc.
#pragma once

#include "plugins/edit/KvEdit52Export.h"

class KcDbEntity;
class KcDbPolyline;

namespace KvJoinCommand {

void Run();

//! A new entity (not in a database) with the chain's collinear straight segments and its
//! consecutive arcs of one circle merged: a polyline, or a line or arc when one segment is left;
//! null for fewer than two vertices.
KVEDIT52_API KcDbEntity* simplifyJoinedPolyline(const KcDbPolyline& chained);

}  // namespace KvJoinCommand
