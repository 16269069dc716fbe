// The second phase of copying objects between databases: the references inside the copies are
// rewritten through the id mapping that recorded which copy stands for which source object.
#pragma once

#include "drawing/runtime/KvArx52Export.h"

class KcDbIdMapping;

namespace Kv {

//! Translates the references of every copy in `mapping` and of every object registered for a late
//! translation. Nothing without a destination database; no undo is recorded.
KVARX52_API void translateMappedReferences(const KcDbIdMapping* mapping);

}  // namespace Kv
