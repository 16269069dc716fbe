// Finding and erasing layers and block table records that nothing uses. "Used" is decided by the
// entities of the database and its block records and by the layouts only; no other reference
// (system variables, dictionaries, styles) is considered.
#pragma once

#include "drawing/runtime/KcDbObjectId.h"
#include "drawing/runtime/KvArx52Export.h"

#include "afx/core/afxstr.h"

#include <vector>

class KcDbDatabase;

namespace Kv {

//! True when no entity of `database` (null: the active document's) lies on the layer `name`, and
//! for a name no layer has. Layer 0 is never useless. False without a database.
KVARX52_API bool isUselessLayer(const CString& name, KcDbDatabase* database = nullptr);

//! Erases every layer of `database` (null: the active document's) on which no entity lies, except
//! layer 0 and the current layer.
KVARX52_API void deleteUselessLayer(KcDbDatabase* database = nullptr);

//! Erases every block table record (with its entities) that neither a layout, a block reference nor
//! a dimension (its picture block) in any record uses; model space is always used. `erasedEntities`, when given,
//! receives the ids of the entities erased. False (nothing erased) when the block table, its iterator or the layout
//! dictionary cannot be had, or without a database.
KVARX52_API bool deleteUselessBlockRecord(KcDbDatabase* database = nullptr,
                                          std::vector<KcDbObjectId>* erasedEntities = nullptr);

}  // namespace Kv
