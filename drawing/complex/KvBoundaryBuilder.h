// Hatch from a pick point: the closed area around a point, found by the curve library's region
// engine among the lines, lightweight polylines, circles, arcs, ellipses and splines of the drawing, returned
// as a new hatch (in no database, owned by the caller) whose loops enclose it.
#pragma once

#include "drawing/runtime/KcDbExtents.h"
#include "drawing/runtime/KcDbObjectId.h"
#include "drawing/runtime/KvArx52Export.h"

#include "geometry/KcArray.h"
#include "geometry/KcGePoint3d.h"

#include "afx/core/afx.h"

#include <cstdint>

class CFragment;
class KcDbHatch;
class XXXCandidateList;

namespace Kv {
//! Which loops of the picked region become hatch loops: 0 the outer boundary only; 1 every inner
//! boundary too, each flagged outermost; any other value every inner boundary, only the first flagged
//! outermost.
enum IslandOption : std::int32_t { kIslandOuter = 0, kIslandAllOutermost = 1, kIslandFirstOutermost = 2 };

//! The hatch around `point` (x and y), or null when no closed area holds it or the call is refused.
//! The entities taken are the lines, lightweight polylines, circles, arcs, ellipses and splines of the
//! active document's current space (only those of `ids` when given, on `layer` when given) that meet
//! `window`; without a window, one and a half times the active viewport's view. With no active
//! document the entities are those of `ids` and the window defaults to their box enlarged by half. A
//! negative `tolerance` becomes 1.242e-5 times the window's diagonal; entities smaller than 30
//! tolerances are left out.
KVARX52_API KcDbHatch* BuilderHatchFromPoint(KcGePoint3d point, IslandOption option, KcDbExtents* window,
                                             KcArray<KcDbObjectId>* ids, const XCHAR* layer, double tolerance);
}  // namespace Kv

//! The working object of one search; deletes the hatch it still holds, the candidate list and the
//! region engine.
class KVARX52_API KvBoundaryBuilder {
 public:
  KvBoundaryBuilder() = default;
  virtual ~KvBoundaryBuilder();
  KvBoundaryBuilder(const KvBoundaryBuilder&) = delete;
  KvBoundaryBuilder& operator=(const KvBoundaryBuilder&) = delete;

  CFragment* m_pFragment = nullptr;
  XXXCandidateList* m_pCandidates = nullptr;
  KcDbHatch* m_pHatch = nullptr;
};
