// The entity base: its block.
#include "kit/OdDbEntity.h"

#include "kit/OdDbBlockTableRecord.h"
#include "kit/OdRxClass.h"

KIT_RX_DEFINE_MEMBERS(OdDbEntity, OdDbObject)

OdDbEntity::OdDbEntity() = default;
OdDbEntity::~OdDbEntity() = default;

OdDbObjectId OdDbEntity::blockId() const {
  const OdDbObjectId owner = ownerId();
  OdDbObjectPtr object = owner.openObject(OdDb::kForRead, true);
  return object && object->isKindOf(OdDbBlockTableRecord::desc()) ? owner : OdDbObjectId();
}
