// Joining lines, arcs and lightweight polylines given by id into one new lightweight polyline that
// runs through them end to end: the curves are ordered into one chain by matching end points within
// a tolerance, then copied into the polyline, reversed where needed.
#pragma once

#include "drawing/runtime/KcDbObjectId.h"
#include "drawing/runtime/KvArx52Export.h"

#include "geometry/KcArray.h"

class KcDbPolyline;

namespace Kv {

//! Rewrites `ids` to the chain order, dropping ids that are not usable curves (exactly a line, an
//! arc or a lightweight polyline that opens and has both end points); true when every usable curve
//! joined one chain.
KVARX52_API bool OrderCurveChain(KcArray<KcDbObjectId>& ids, double tolerance);
//! A new polyline in no database (the caller owns it), or null when the curves do not form one chain
//! within the tolerance or a curve cannot be read. `ids` may be reordered.
KVARX52_API KcDbPolyline* CurvesCompositeImp(KcArray<KcDbObjectId>& ids, double tolerance);
//! CurvesCompositeImp on a copy of the caller's ids.
KVARX52_API KcDbPolyline* CurvesComposite(const KcArray<KcDbObjectId>& ids, double tolerance);

}  // namespace Kv
