// Entities that own other entities (an insert its attributes, a polyline its vertices): the owned ids in
// order, with an iterator over them and the "append and take over" step.
#pragma once

#include "kit/OdDbBlockTableRecord.h"
#include "kit/OdDbDatabase.h"
#include "kit/OdDbEntity.h"
#include "kit/OdError.h"

#include <functional>
#include <vector>

struct OdDbOwnedIdsIterator {
  static OdDbObjectIteratorPtr make(const std::vector<OdDbObjectId>& ids) {
    OdDbObjectIteratorPtr iterator(new OdDbObjectIterator);
    iterator->m_ids = ids;
    iterator->start(true, true);
    return iterator;
  }
};

namespace kitent {

//! Adds `child` to the owner's database (or takes a resident one over) and to `ids`. The owner must be
//! resident (eInvalidInput otherwise); a null child is eNullObjectPointer.
inline OdDbObjectId appendOwned(OdDbEntity& owner, OdDbEntity* child, std::vector<OdDbObjectId>& ids) {
  if (child == nullptr) {
    throw OdError(eNullObjectPointer);
  }
  OdDbDatabase* db = owner.database();
  if (db == nullptr || (child->database() != nullptr && child->database() != db)) {
    throw OdError(eInvalidInput);
  }
  OdDbObjectId id = child->objectId();
  if (id.isNull()) {
    id = db->addOdDbObject(child, owner.objectId());
  } else {
    child->setOwnerId(owner.objectId());
  }
  if (std::find(ids.begin(), ids.end(), id) == ids.end()) {
    ids.push_back(id);
  }
  return id;
}

inline void forEachOwned(const std::vector<OdDbObjectId>& ids, const std::function<void(OdDbEntity&)>& visit) {
  for (const OdDbObjectId& id : ids) {
    OdDbObjectPtr object = id.openObject(OdDb::kForWrite, false);
    if (object && object->isKindOf(OdDbEntity::desc())) {
      visit(static_cast<OdDbEntity&>(*object));
    }
  }
}

}  // namespace kitent
