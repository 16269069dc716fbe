// The outline of a rubber band: the view-aligned rectangle of two drawing corners, drawn with the
// device context's pen through the view pixels of its four corners. Window selection and the zoom
// window draw their bands with it.
#pragma once

#include "geometry/KcGePoint2d.h"

class CDC;
class KvViewData;

namespace KvViewBand {

void DrawOutline(CDC* dc, const KvViewData& view, const KcGePoint2d& first, const KcGePoint2d& second);

}  // namespace KvViewBand
