// KcDbObjectId: the queries that reach the object behind an id. They open the id for read as an
// entity (erased entities included), ask the entity and close it again, so they answer only for
// live entities that are not open for write; everything else gets the null handle, null and true.
// Callers that need the handle or database of any other object open it themselves and ask it.
#include "drawing/database/KcDbObject.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/entities/KcDbEntity.h"
#include "drawing/runtime/KcDbHandle.h"
#include "drawing/runtime/KcDbObjectId.h"

namespace {

//! The entity behind `id` open for read (erased included) for the scope, or an open that failed.
class EntityRead {
 public:
  explicit EntityRead(const KcDbObjectId& id) : m_entity(id, KcDb::kForRead, true) {}
  const KcDbEntity* get() const { return m_entity.openStatus() == Kcad::eOk ? m_entity.object() : nullptr; }

 private:
  KcDbObjectPointer<KcDbEntity> m_entity;
};

}  // namespace

KcDbHandle KcDbObjectId::handle() const {
  const EntityRead read(*this);
  KcDbHandle handle;
  if (read.get()) {
    read.get()->getAcDbHandle(handle);
  }
  return handle;
}

KcDbDatabase* KcDbObjectId::database() const {
  const EntityRead read(*this);
  return read.get() ? read.get()->database() : nullptr;
}

KcDbDatabase* KcDbObjectId::originalDatabase() const { return database(); }

bool KcDbObjectId::isErased() const {
  const EntityRead read(*this);
  return !read.get() || read.get()->isErased();
}
