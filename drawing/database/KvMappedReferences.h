// The second phase of copying objects between databases: the references inside the copies are
// rewritten through the id mapping that recorded which copy stands for which source object.
#pragma once

#include "drawing/runtime/KvArx52Export.h"

class KcDbIdMapping;
class KcDbSymbolTable;

namespace Kv {

//! Translates the references of every copy in `mapping` and of every object registered for a late
//! translation. Nothing without a destination database; no undo is recorded.
KVARX52_API void translateMappedReferences(const KcDbIdMapping* mapping);
//! Deep-clones every record of `source` (open for read) that is not erased into `destination` (open
//! for write) as non-primary clones recorded in `mapping`. Records that do not open or yield no
//! copy are passed over.
KVARX52_API void copySymbolTableRecords(KcDbSymbolTable* source, KcDbSymbolTable* destination, KcDbIdMapping* mapping);

}  // namespace Kv
