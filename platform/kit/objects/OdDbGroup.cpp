// Groups: ordered members of one database; each member names the group among its reactors.
#include "kit/OdDbGroup.h"

#include "kit/OdDbEntity.h"
#include "kit/OdError.h"
#include "kit/db/OdDbRx_p.h"

#include <algorithm>

KIT_DB_DEFINE_CREATE(OdDbGroup, OdDbObject, u"GROUP")

OdDbGroup::OdDbGroup() = default;
OdDbGroup::~OdDbGroup() = default;

void OdDbGroup::allEntityIds(OdDbObjectIdArray& ids) const {
  ids.clear();
  for (const OdDbObjectId& id : m_members) {
    if (!id.isErased()) {
      ids.append(id);
    }
  }
}

void OdDbGroup::append(OdDbObjectId id) {
  if (id.isNull()) {
    throw OdError(eInvalidInput, u"A group member may not be null");
  }
  OdDbEntityPtr entity = OdDbEntity::cast(id.openObject(OdDb::kForWrite, true));
  if (!entity) {
    throw OdError(eInvalidInput, u"Only entities can be group members");
  }
  if (database() && id.database() != database()) {
    throw OdError(eInvalidInput, u"A group member must belong to the group's database");
  }
  if (has(id)) {
    return;
  }
  m_members.push_back(id);
  if (!objectId().isNull()) {
    entity->addPersistentReactor(objectId());
  }
}

OdUInt32 OdDbGroup::numEntities() const {
  return static_cast<OdUInt32>(
      std::count_if(m_members.begin(), m_members.end(), [](const OdDbObjectId& id) { return !id.isErased(); }));
}

bool OdDbGroup::has(OdDbObjectId id) const {
  return std::find(m_members.begin(), m_members.end(), id) != m_members.end();
}

void OdDbGroup::clear() {
  if (!objectId().isNull()) {
    for (const OdDbObjectId& id : m_members) {
      if (OdDbObjectPtr member = id.openObject(OdDb::kForWrite, true)) {
        member->removePersistentReactor(objectId());
      }
    }
  }
  m_members.clear();
}
