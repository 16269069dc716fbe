// What the plug-in's custom functions share: ids from integer items (widened with their sign) or id items, the
// working drawing, the entities of its current space, and ids appended to the result list with the
// default code of their kind.
#pragma once

#include "drawing/runtime/KcDbObjectId.h"

#include "afx/core/afxstr.h"
#include "geometry/KcArray.h"

#include <cstdint>
#include <vector>

class KcDbDatabase;
class KcGePoint3d;
class KvResbuf;
struct resbuf;

namespace Showcase {

//! The id of a 32-bit integer item, widened with its sign.
KcDbObjectId IdFromLong(std::int32_t value);
//! Item `index` read as an id: an integer item widened with its sign, or an id item (the whole value,
//! as results carry ids); false when it is missing or of another kind.
bool ReadIdItem(const KvResbuf* arguments, int index, KcDbObjectId& id);
//! Appends the id's 64-bit value (code -10).
void AppendId(KvResbuf* result, const KcDbObjectId& id);

KcDbDatabase* WorkingDatabase();

//! For work that must run as a command of its own: while a command runs in any control, posts
//! `command` with `arguments` (taken over; the posted command reads them with Kv::kcedGetArgs) to the
//! working drawing's document and answers true, and the caller returns at once. Otherwise it releases
//! the arguments and answers false: the caller does its work itself.
bool PostWhileCommandRuns(const XCHAR* command, resbuf* arguments);
//! The entities of the current space the entity-type filter (code 5020; null: none) selects.
KcArray<KcDbObjectId> CurrentSpaceEntities(const XCHAR* typeNames);
//! The entities of the entity types (code 5020) that the crossing window of the two world corners
//! (taken to user coordinates) meets, in selection order.
std::vector<KcDbObjectId> CrossingSelect(const KcGePoint3d& first, const KcGePoint3d& second, const XCHAR* typeNames);
//! The same with a filter list of the caller's (kept by the caller).
std::vector<KcDbObjectId> CrossingSelectWith(const KcGePoint3d& first, const KcGePoint3d& second, const resbuf* filter);
//! The entities of the current space that pass the filter list (kept by the caller), in selection order.
std::vector<KcDbObjectId> SelectAll(const resbuf* filter);

}  // namespace Showcase
