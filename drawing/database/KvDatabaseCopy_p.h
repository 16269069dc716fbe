// Steps of copying entities between databases (wblock, insert, paste) that entities writing
// themselves in their own way share, and the hook through which such an entity takes its place in a
// wblock.
#pragma once

#include "drawing/runtime/KcadErrorStatus.h"

class KcDbBlockTableRecord;
class KcDbDatabase;
class KcDbEntity;
class KcDbIdMapping;
class KcDbObject;

namespace KvDatabaseCopy {

//! A copy of the entity `source` appended to `target` (open for write) and recorded in `mapping` as
//! a primary clone, followed by the clones of what it references. The copy is handed back open for
//! write. 3001 when the mapping holds a clone of it already.
Kcad::ErrorStatus cloneEntityInto(const KcDbObject* source, KcDbBlockTableRecord* target, KcDbObject*& clone,
                                  KcDbIdMapping& mapping);
//! Gives `clone` the draw order of `source` when both are entities.
void copyDrawOrder(const KcDbObject* source, KcDbObject* clone);

//! Writes `entity` into `destination` in its own way in place of a copy; true when it did (nothing is
//! copied then), false for an entity that is copied as it is.
using InPlaceWriter = bool (*)(const KcDbEntity* entity, KcDbDatabase* destination, KcDbBlockTableRecord* modelSpace,
                               KcDbIdMapping& mapping, KcDbIdMapping* idMap);
void setInPlaceWriter(InPlaceWriter writer);
InPlaceWriter inPlaceWriter();

}  // namespace KvDatabaseCopy
