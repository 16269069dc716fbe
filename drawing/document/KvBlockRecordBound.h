// The two-dimensional bounding rectangle of what a block table record shows: every entity that is
// visible, not on a frozen or turned-off layer, and whose extents can be computed.
#pragma once

#include "drawing/runtime/KcDbObjectId.h"
#include "drawing/runtime/KvArx52Export.h"

class KcDbDatabase;
class KcDbEntity;

namespace Kv {

//! The bound's rules entity by entity, for a caller that meets a record's entities in their order
//! itself (a read carrying them in): the first entities are measured precisely, the rest by their
//! quick extents.
class KVARX52_API KvBoundRules {
 public:
  explicit KvBoundRules(const KcDbDatabase* database);
  //! The record's next entity (whatever it is): whether its extents are asked for precisely.
  bool NextIsPrecise() { return ++m_visited < kPreciseEntityCount; }
  //! Whether `entity` (held for reading) counts: visible, its layer neither frozen nor off.
  bool Shows(const KcDbEntity* entity) const;
  //! Entities visited before the quick extents stop asking for the precise answer (the first
  //! kPreciseEntityCount - 1 are measured precisely).
  static constexpr int kPreciseEntityCount = 20;

 private:
  KcDbObjectId m_zeroLayer;
  int m_visited = 0;
};

//! The rectangle of the record `blockRecordId`; true when at least one entity counted. The outputs
//! are 0 when nothing counted or the record does not open. The model space answers from the extents
//! its read kept while nothing has changed since (KcDbDatabaseImp::keptModelExtents).
KVARX52_API bool GetBlockRecordBound(KcDbObjectId blockRecordId, double& minX, double& minY, double& maxX,
                                     double& maxY);

//! The rectangle of the record `blockRecordId` (its own database; `database` is then not used) or,
//! for a null id, of the model space of `database`. False for a null database without a record.
KVARX52_API bool GetKcDbDatabaseBound(KcDbDatabase* database, double& minX, double& minY, double& maxX, double& maxY,
                                      KcDbObjectId blockRecordId = KcDbObjectId());

}  // namespace Kv
