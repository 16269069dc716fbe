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
//! The id whose value the name holds; nothing checks that it names a live object. Always 0.
KVARX52_API Kcad::ErrorStatus kcdbGetObjectId(KcDbObjectId& id, const std::int32_t name[2]);

}  // namespace Kv
