// Plain functions over database objects: opening by id, and the two-word entity names of the
// scripting interface.
#pragma once

#include "drawing/runtime/KcDbObjectId.h"
#include "drawing/runtime/KcDbOpenMode.h"
#include "drawing/runtime/KcadErrorStatus.h"
#include "drawing/runtime/KvArx52Export.h"

#include <cstdint>

class KcDbObject;

namespace Kv {

//! Opens `id` as the id list does: 16 null or unlinked, 80 erased (unless `openErased`), 83 open for
//! write, 3 a bad mode; `object` is set only on success.
KVARX52_API Kcad::ErrorStatus kcdbOpenKcDbObject(KcDbObject*& object, const KcDbObjectId& id, KcDb::OpenMode mode,
                                                 bool openErased = false);
//! The entity name of `id`: its 64-bit value, low word first. Always 0.
KVARX52_API Kcad::ErrorStatus kcdbGetAdsName(std::int32_t (&name)[2], const KcDbObjectId& id);
//! The id whose value the name holds. A name that is no id this process handed out (forged, or of
//! a stub already given back) gives the null id and 13 (`eUnknownHandle`), so that no later open
//! reads through it; a null `name` gives the null id and 3; (0, 0) gives the null id and 0. A known
//! id may still name an erased or destroyed object: opening it reports that.
KVARX52_API Kcad::ErrorStatus kcdbGetObjectId(KcDbObjectId& id, const std::int32_t name[2]);

}  // namespace Kv
