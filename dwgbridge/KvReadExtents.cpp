// The model space's extents gathered during a read.
#include "dwgbridge/KvReadExtents.h"

#include "drawing/complex/KcDbMText.h"
#include "drawing/database/KcDbBlockTableRecord.h"
#include "drawing/database/KcDbBlockTableRecordIterator.h"
#include "drawing/database/KcDbDirectRead.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/dimensions/KcDbDimension.h"
#include "drawing/entities/KcDbBlockReference.h"
#include "drawing/entities/KcDbEntity.h"
#include "drawing/entities/KcDbText.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace {

bool IsFinite(const KcGePoint3d& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

bool IsFinite(const KcDbExtents& extents) { return IsFinite(extents.minPoint()) && IsFinite(extents.maxPoint()); }

//! Texts answer a quicker estimate than their precise extents; every other entity answers the same.
bool HasQuickExtents(const KcDbEntity* entity) {
  return KcDbText::cast(entity) != nullptr || KcDbMText::cast(entity) != nullptr;
}

//! An entity whose extents look into another block record, which the transfer may still hold open.
bool LooksIntoBlocks(const KcDbEntity* entity) {
  return KcDbBlockReference::cast(entity) != nullptr || KcDbDimension::cast(entity) != nullptr;
}

//! The record's entities, in its order: how many, and the ids of the first `leading`.
std::size_t CountEntities(const KcDbObjectId& space, int leading, std::set<KcDbObjectId>& first) {
  KcDbObjectPointer<KcDbBlockTableRecord> record(space, KcDb::kForRead);
  KcDbBlockTableRecordIterator* iterator = nullptr;
  if (record.openStatus() != Kcad::eOk || record->newIterator(iterator, true, true) != Kcad::eOk || !iterator) {
    delete iterator;
    return 0;
  }
  std::size_t count = 0;
  for (; !iterator->done(); iterator->step(true, true)) {
    KcDbObjectId id;
    if (static_cast<int>(count) < leading && iterator->getEntityId(id) == Kcad::eOk) {
      first.insert(id);
    }
    ++count;
  }
  delete iterator;
  return count;
}

}  // namespace

void KvReadExtents::Box::add(const KcDbExtents& extents) {
  // A negative zero counts as zero, whichever entity comes first.
  const KcGePoint3d a(extents.minPoint().x + 0.0, extents.minPoint().y + 0.0, 0.0);
  const KcGePoint3d b(extents.maxPoint().x + 0.0, extents.maxPoint().y + 0.0, 0.0);
  lo = found ? KcGePoint3d(std::min(lo.x, a.x), std::min(lo.y, a.y), 0.0) : a;
  hi = found ? KcGePoint3d(std::max(hi.x, b.x), std::max(hi.y, b.y), 0.0) : b;
  found = true;
}

KcDbExtents KvReadExtents::Box::extents() const { return found ? KcDbExtents(lo, hi) : KcDbExtents(); }

void KvReadExtents::Add(const KcDbEntity* entity) {
  ++m_added;
  if (LooksIntoBlocks(entity)) {
    m_waiting.push_back(entity->objectId());
    return;
  }
  KcDbExtents own;
  const bool measured = entity->getGeomExtents(own) == Kcad::eOk;
  if (measured && IsFinite(own)) {
    m_all.add(own);
  }
  if (!m_rules.Shows(entity)) {
    return;
  }
  if (!HasQuickExtents(entity)) {
    if (measured) {
      m_shown.add(own);
    }
    return;
  }
  // Whether the bound takes this text precisely depends on its place in the record, known at the end.
  m_texts.push_back(entity->objectId());
}

bool KvReadExtents::Finish(const KcDbObjectId& space) {
  std::set<KcDbObjectId> first;
  if (CountEntities(space, Kv::KvBoundRules::kPreciseEntityCount - 1, first) != m_added) {
    return false;
  }
  for (const KcDbObjectId& id : m_texts) {
    KcDbDirectRead read(id);
    const KcDbEntity* text = KcDbEntity::cast(read.GetObjectW());
    KcDbExtents extents;
    if (text && text->getGeomExtentsFast(extents, first.count(id) != 0) == Kcad::eOk) {
      m_shown.add(extents);
    }
  }
  m_texts.clear();
  for (const KcDbObjectId& id : m_waiting) {
    KcDbDirectRead read(id);
    const KcDbEntity* entity = KcDbEntity::cast(read.GetObjectW());
    KcDbExtents own;
    if (!entity || entity->getGeomExtents(own) != Kcad::eOk) {
      continue;
    }
    if (IsFinite(own)) {
      m_all.add(own);
    }
    if (m_rules.Shows(entity)) {
      m_shown.add(own);
    }
  }
  m_waiting.clear();
  return true;
}
