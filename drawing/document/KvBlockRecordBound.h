// The two-dimensional bounding rectangle of what a block table record shows: every entity that is
// visible, not on a frozen or turned-off layer, and whose extents can be computed.
#pragma once

#include "drawing/runtime/KcDbObjectId.h"
#include "drawing/runtime/KvArx52Export.h"

class KcDbDatabase;

namespace Kv {

//! The rectangle of the record `blockRecordId`; true when at least one entity counted. The outputs
//! are 0 when nothing counted or the record does not open.
KVARX52_API bool GetBlockRecordBound(KcDbObjectId blockRecordId, double& minX, double& minY, double& maxX,
                                     double& maxY);

//! The rectangle of the record `blockRecordId` (its own database; `database` is then not used) or,
//! for a null id, of the model space of `database`. False for a null database without a record.
KVARX52_API bool GetKcDbDatabaseBound(KcDbDatabase* database, double& minX, double& minY, double& maxX, double& maxY,
                                      KcDbObjectId blockRecordId = KcDbObjectId());

}  // namespace Kv
