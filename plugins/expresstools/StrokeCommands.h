// The freehand and cloud commands of the plug-in. Each result is a lightweight polyline on the
// control's markup layer ("KvDimLayer"), which is shown afterwards.
//
// - KvET_Pencil: stroke after stroke until one is cancelled: a pick starts a stroke, the cursor's path
//   (points one pick box apart) follows, and the next pick ends it; the ending pick is not part of the
//   polyline.
// - KvET_SignName: the same with touch input in the drawing's current colour (a colour by layer
//   becomes index 7 and stays so) and the pen width CELWEIGHT times the lineweight display scale.
// - _Revcloud: a first point, then the cursor's path: a vertex each time it has gone five pick boxes
//   from the last one, every segment an arc of bulge -0.9; the final pick is the last vertex and the
//   polyline stays open.
#pragma once

#include "geometry/KcGePoint3d.h"

#include <vector>

namespace ExpressTools {

void PencilCommand();
void SignNameCommand();
void RevcloudCommand();

//! The stroke polyline of the points (bulge `bulge` on every vertex) added to the current space on the
//! markup layer, which is then shown; nothing for fewer than two points.
void AddMarkupPolyline(const std::vector<KcGePoint3d>& points, double bulge, bool alwaysShowWeight);

}  // namespace ExpressTools
