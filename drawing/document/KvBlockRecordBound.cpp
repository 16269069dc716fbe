// Bounds of block records: one walk over a record's entities, read in place (no open and close
// cycle), with close notifications suspended for its duration; or the extents a read kept of the
// model space while nothing has changed since.
#include "drawing/document/KvBlockRecordBound.h"

#include "drawing/database/KcDbBlockTable.h"
#include "drawing/database/KcDbBlockTableRecord.h"
#include "drawing/database/KcDbBlockTableRecordIterator.h"
#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbDatabaseImp.h"
#include "drawing/database/KcDbDirectRead.h"
#include "drawing/database/KcDbLayerTableRecord.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/database/KvDabebaseSystemVariable.h"
#include "drawing/database/KvOptionGuards.h"
#include "drawing/entities/KcDbEntity.h"
#include "drawing/runtime/KcDbExtents.h"

#include <algorithm>

namespace {

// Computes a flat rectangle around the entities a block record shows. Both public functions zero
// their outputs, open a record for reading and hand it to walk, which first asks keptBound for
// stored model space extents and otherwise goes through the entities with walkRecord. KvBoundRules
// decides for each entity whether it counts and how precisely it is measured. The results gather
// in a Bound, whose found flag separates an empty record from a rectangle that really lies at the
// origin.
struct Bound {
  double minX = 0.0;
  double minY = 0.0;
  double maxX = 0.0;
  double maxY = 0.0;
  bool found = false;

  void add(const KcDbExtents& extents) {
    const KcGePoint3d lo = extents.minPoint();
    const KcGePoint3d hi = extents.maxPoint();
    // The first extents replace the zeros instead of being merged with them. A single entity from
    // (5,5) to (8,9) thus gives minX 5; merging would pull the corner to the origin.
    if (!found) {
      minX = lo.x;
      minY = lo.y;
      maxX = hi.x;
      maxY = hi.y;
      found = true;
      return;
    }
    minX = std::min(minX, lo.x);
    minY = std::min(minY, lo.y);
    maxX = std::max(maxX, hi.x);
    maxY = std::max(maxY, hi.y);
  }
};

// Without a usable database this is a null id, so frozenLayer then looks layer 0 up like any other
// layer.
KcDbObjectId zeroLayerOf(const KcDbDatabase* database) {
  if (!database || !database->GetImp() || !database->GetImp()->SysVar()) {
    return KcDbObjectId();
  }
  return database->GetImp()->SysVar()->GetZeroLayerId();
}

//! Whether the entity `entity` (held for reading) is hidden by its layer: frozen, or turned off
//! (`off` receives the latter). Layer 0 is never consulted.
bool frozenLayer(const KcDbEntity* entity, const KcDbObjectId& zeroLayer, bool& off) {
  // Set before the early returns, so a caller never reads a stale value when no layer is
  // consulted.
  off = false;
  const KcDbObjectId layerId = entity->layerId();
  if (!layerId.isValid() || layerId == zeroLayer) {
    return false;
  }
  KcDbDirectRead layerRead(layerId);
  const KcDbLayerTableRecord* layer = KcDbLayerTableRecord::cast(layerRead.GetObjectW());
  // A layer that cannot be read hides nothing: its entity still counts.
  if (!layer) {
    return false;
  }
  off = layer->isOff();
  return layer->isFrozen();
}

//! Walks the entities of `record` (open for read) into `bound`.
void walkRecord(const KcDbBlockTableRecord* record, Bound& bound) {
  Kv::KvBoundRules rules(record->database());
  KcDbBlockTableRecordIterator* iterator = nullptr;
  if (const_cast<KcDbBlockTableRecord*>(record)->newIterator(iterator, true, true) != Kcad::eOk || !iterator) {
    return;
  }
  for (; !iterator->done(); iterator->step(true, true)) {
    KcDbObjectId id;
    if (iterator->getEntityId(id) != Kcad::eOk) {
      continue;
    }
    // Asked before the entity is read or tested, so hidden and unreadable entities use up the
    // precise quota too. With a limit of 20, entities 1 to 19 are precise and the 20th is the
    // first quick one.
    const bool precise = rules.NextIsPrecise();
    KcDbDirectRead read(id);
    const KcDbEntity* entity = KcDbEntity::cast(read.GetObjectW());
    if (!entity || !rules.Shows(entity)) {
      continue;
    }
    KcDbExtents extents;
    // An entity without computable extents is left out and does not fail the walk.
    if (entity->getGeomExtentsFast(extents, precise) != Kcad::eOk) {
      continue;
    }
    bound.add(extents);
  }
  // The iterator belongs to this function once newIterator has handed it out; the loop has no
  // other exit, so it is released here.
  delete iterator;
}

//! The extents the model space's read kept, when `record` is that model space and they still hold.
bool keptBound(const KcDbBlockTableRecord* record, Bound& bound) {
  const KcDbDatabase* database = record->database();
  KcDbExtents kept;
  if (!database || !database->GetImp() || record->objectId() != database->modelSpace() ||
      !database->GetImp()->keptModelExtents(false, kept)) {
    return false;
  }
  // Kept extents that are not valid still answer true: the model space is known to be empty, so
  // walk reports nothing found without visiting the entities.
  if (kept.IsValid()) {
    bound.add(kept);
  }
  return true;
}

bool walk(const KcDbBlockTableRecord* record, double& minX, double& minY, double& maxX, double& maxY) {
  Bound bound;
  if (!keptBound(record, bound)) {
    // Lives only for this block, so close notifications are held back during the walk and not when
    // the kept extents answer.
    CDisableCloseOption quiet;
    walkRecord(record, bound);
  }
  // The outputs stay untouched here; they read 0 because both callers cleared them beforehand.
  if (!bound.found) {
    return false;
  }
  minX = bound.minX;
  minY = bound.minY;
  maxX = bound.maxX;
  maxY = bound.maxY;
  return true;
}

}  // namespace

namespace Kv {

KvBoundRules::KvBoundRules(const KcDbDatabase* database) : m_zeroLayer(zeroLayerOf(database)) {}

bool KvBoundRules::Shows(const KcDbEntity* entity) const {
  bool off = false;
  // The order matters: frozenLayer fills off, so off may only be read after that call, which the
  // left-to-right evaluation of && ensures.
  return !frozenLayer(entity, m_zeroLayer, off) && entity->visibility() != KcDb::kInvisible && !off;
}

bool GetBlockRecordBound(KcDbObjectId blockRecordId, double& minX, double& minY, double& maxX, double& maxY) {
  minX = minY = maxX = maxY = 0.0;
  KcDbObjectPointer<KcDbBlockTableRecord> record(blockRecordId, KcDb::kForRead);
  if (record.openStatus() != Kcad::eOk) {
    return false;
  }
  return walk(record.object(), minX, minY, maxX, maxY);
}

bool GetKcDbDatabaseBound(KcDbDatabase* database, double& minX, double& minY, double& maxX, double& maxY,
                          KcDbObjectId blockRecordId) {
  minX = minY = maxX = maxY = 0.0;
  CString name = u"*Model_Space";
  // A given record contributes its name and its database, which replaces the argument. It is
  // closed at the end of this block, and the record is then opened again by name below, on the
  // same path the model space takes.
  if (!blockRecordId.isNull()) {
    KcDbObjectPointer<KcDbBlockTableRecord> given(blockRecordId, KcDb::kForRead);
    if (given.openStatus() != Kcad::eOk) {
      return false;
    }
    const XCHAR* recordName = nullptr;
    given->getName(recordName);
    // Copied into the CString because the name is needed after the record has been closed.
    name = recordName ? recordName : u"";
    database = given->database();
  }
  if (!database) {
    return false;
  }
  KcDbSymbolTableRecordPointer<KcDbBlockTableRecord> record(name, database, KcDb::kForRead);
  if (record.openStatus() != Kcad::eOk) {
    return false;
  }
  return walk(record.object(), minX, minY, maxX, maxY);
}

}  // namespace Kv
