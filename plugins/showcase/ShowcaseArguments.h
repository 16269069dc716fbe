// What the plug-in's custom functions share: ids from integer items (widened with their sign) or id items, the
// working drawing, the entities of its current space, and ids appended to the result list with the
// default code of their kind.
#pragma once

#include "drawing/runtime/KcDbObjectId.h"

#include "afx/core/afxstr.h"
#include "geometry/KcArray.h"

#include <cstdint>

class KcDbDatabase;
class KvResbuf;

namespace Showcase {

//! The id of a 32-bit integer item, widened with its sign.
KcDbObjectId IdFromLong(std::int32_t value);
//! Item `index` read as an id: an integer item widened with its sign, or an id item (the whole value,
//! as results carry ids); false when it is missing or of another kind.
bool ReadIdItem(const KvResbuf* arguments, int index, KcDbObjectId& id);
//! Appends the id's 64-bit value (code -10).
void AppendId(KvResbuf* result, const KcDbObjectId& id);

KcDbDatabase* WorkingDatabase();
//! The entities of the current space the entity-type filter (code 5020; null: none) selects.
KcArray<KcDbObjectId> CurrentSpaceEntities(const XCHAR* typeNames);

}  // namespace Showcase
