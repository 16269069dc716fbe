// Draw order of chosen entities: to the top or the bottom of the current space, or just above or
// just below a reference entity. Only the chosen entities get a new number; several entities may
// share one afterwards.
#pragma once

#include "plugins/edit/KvEdit52Export.h"

#include "drawing/runtime/KcDbObjectId.h"

#include "geometry/KcArray.h"

//! The lowest draw order of the entities of the space `space` that are not in `leaveOut` (may be
//! null); 100 when no entity was measured.
KVEDIT52_API long minDrawOrderInSpace(const KcArray<KcDbObjectId>* leaveOut, const KcDbObjectId& space);
//! The highest draw order of the other entities, as minDrawOrderInSpace.
KVEDIT52_API long maxDrawOrderInSpace(const KcArray<KcDbObjectId>* leaveOut, const KcDbObjectId& space);

//! Gives every chosen entity one more than the highest draw order of the others in the current
//! space. True.
KVEDIT52_API bool drawOrderTopmost(const KcArray<KcDbObjectId>& ids);
//! One less than the lowest of the others. True.
KVEDIT52_API bool drawOrderButtomost(const KcArray<KcDbObjectId>& ids);
//! One more than the reference's draw order (the reference itself keeps its own); false when the
//! reference does not open.
KVEDIT52_API bool drawOrderTop(const KcArray<KcDbObjectId>& ids, const KcDbObjectId& reference);
//! One less than the reference's draw order; false when the reference does not open.
KVEDIT52_API bool drawOrderButtom(const KcArray<KcDbObjectId>& ids, const KcDbObjectId& reference);
