// Selection sets: lists of entity ids named by two 32-bit words (the 64-bit value of the set's id
// record), made by the selection driver (KvSSGet.h) or kcedSSAdd and edited by the set functions.
// Result codes: 5100 success, -5002 not found, -5003 an invalid name or index.
#pragma once

#include "drawing/runtime/KcDbObjectId.h"
#include "drawing/runtime/KvArx52Export.h"

#include "geometry/KcArray.h"

#include <cstdint>

namespace Kv {

//! With a null `set`: a new empty set is named in `out` (the entity is not added). Otherwise the
//! entity is appended to `set` (-5003 for a null entity name or an invalid set) and `out` names it.
KVARX52_API int kcedSSAdd(const std::int32_t entity[2], const std::int32_t set[2], std::int32_t out[2]);
//! As kcedSSAdd, but an id already in the set is not appended again.
KVARX52_API int kcedSSAddProcRepeat(const std::int32_t entity[2], const std::int32_t set[2], std::int32_t out[2]);
//! Removes the first occurrence of the entity: 5100, -5002 when it is not in the set.
KVARX52_API int kcedSSDel(const std::int32_t entity[2], const std::int32_t set[2]);
KVARX52_API int kcedSSLength(const std::int32_t set[2], std::int32_t* count);
//! The entity name at `index` (0 to count - 1).
KVARX52_API int kcedSSName(const std::int32_t set[2], std::int32_t index, std::int32_t entity[2]);
//! Frees the set; its name must not be used afterwards (it then answers -5003).
KVARX52_API int kcedSSFree(const std::int32_t set[2]);

//! A new set holding `ids` (in their order), named in `out`.
KVARX52_API void MakeSelectionSet(const KcArray<KcDbObjectId>& ids, std::int32_t out[2]);
//! A new set holding the `count` ids from `ids` (in their order), named in `out`.
KVARX52_API void MakeSelectionSet(const KcDbObjectId* ids, int count, std::int32_t out[2]);
//! A new set holding the ids of the `count` file ids from `oldIds` (in their order), named in `out`.
KVARX52_API void MakeSelectionSet(const std::int64_t* oldIds, int count, std::int32_t out[2]);
//! The ids of the set, or null for an invalid name.
KVARX52_API KcArray<KcDbObjectId>* SelectionSetIds(const std::int32_t set[2]);

}  // namespace Kv
