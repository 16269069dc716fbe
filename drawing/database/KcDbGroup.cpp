// KcDbGroup: the definitions of what KcDbGroup.h declares (described there).
#include "drawing/database/KcDbGroup.h"

#include "drawing/database/KcDbGroupImp.h"
#include "drawing/database/KcDbGroupIteratorImp.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/entities/KcDbEntity.h"
#include "drawing/runtime/KvStringBuffers.h"

#include <new>

KCRX_DEFINE_MEMBERS(KcDbGroup, KcDbObject, KcRxFamily::create<KcDbGroup>)

KcDbGroup::KcDbGroup() : m_pGroupImp(new KcDbGroupImp()) {}

KcDbGroup::KcDbGroup(const XCHAR* name, bool selectable) : m_pGroupImp(new KcDbGroupImp(name, selectable, false)) {}

KcDbGroup::~KcDbGroup() { delete m_pGroupImp; }

const XCHAR* KcDbGroup::name() const {
  assertReadEnabled();
  return m_pGroupImp->m_name.GetString();
}

Kcad::ErrorStatus KcDbGroup::getName(XCHAR*& name) const {
  assertReadEnabled();
  return Kv::kcutNewString(m_pGroupImp->m_name.GetString(), name);
}

Kcad::ErrorStatus KcDbGroup::setName(const XCHAR* name) {
  assertWriteEnabled();
  m_pGroupImp->m_name = name;
  return Kcad::eOk;
}

const XCHAR* KcDbGroup::description() const {
  assertReadEnabled();
  return m_pGroupImp->m_description.GetString();
}

Kcad::ErrorStatus KcDbGroup::setDescription(const XCHAR* description) {
  assertWriteEnabled();
  m_pGroupImp->m_description = description;
  return Kcad::eOk;
}

bool KcDbGroup::isSelectable() const {
  assertReadEnabled();
  return m_pGroupImp->m_selectable;
}

Kcad::ErrorStatus KcDbGroup::setSelectable(bool selectable) {
  assertWriteEnabled();
  m_pGroupImp->m_selectable = selectable;
  return Kcad::eOk;
}

bool KcDbGroup::isAnonymous() const {
  assertReadEnabled();
  return m_pGroupImp->m_anonymous;
}

Kcad::ErrorStatus KcDbGroup::setAnonymous(bool anonymous) {
  assertWriteEnabled();
  m_pGroupImp->m_anonymous = anonymous;
  return Kcad::eOk;
}

bool KcDbGroup::isNotAccessible() const {
  assertReadEnabled();
  return false;
}

Kcad::ErrorStatus KcDbGroup::append(const KcDbObjectId& id) {
  assertWriteEnabled();
  m_pGroupImp->m_ids.insert(id);
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbGroup::append(const KcArray<KcDbObjectId>& ids) {
  assertWriteEnabled();
  for (std::int32_t i = 0; i < ids.logicalLength(); ++i) {
    m_pGroupImp->m_ids.insert(ids[i]);
  }
  return Kcad::eOk;
}

Kcad::ErrorStatus KcDbGroup::clear() {
  assertWriteEnabled();
  m_pGroupImp->m_ids.clear();
  return Kcad::eOk;
}

std::uint32_t KcDbGroup::numEntities() const {
  assertReadEnabled();
  return static_cast<std::uint32_t>(m_pGroupImp->m_ids.size());
}

bool KcDbGroup::has(const KcDbObjectId& id) const {
  assertReadEnabled();
  return m_pGroupImp->m_ids.count(id) != 0;
}

bool KcDbGroup::has(const KcDbEntity* /*entity*/) const {
  assertReadEnabled();
  return false;
}

std::uint32_t KcDbGroup::allEntityIds(KcArray<KcDbObjectId>& ids) const {
  assertReadEnabled();
  for (const KcDbObjectId& id : m_pGroupImp->m_ids) {
    const KcDbObjectPointer<KcDbEntity> entity(id, KcDb::kForRead);
    if (entity.openStatus() == Kcad::eOk) {
      ids.append(id);
    }
  }
  return static_cast<std::uint32_t>(ids.logicalLength());
}

KcDbGroupIterator* KcDbGroup::newIterator() const {
  assertReadEnabled();
  return new (std::nothrow) KcDbGroupIteratorImp(&m_pGroupImp->m_ids);
}

// The object's filing runs the read or write check first.
Kcad::ErrorStatus KcDbGroup::dwgOutFields(KcDbDwgFiler* filer) const {
  if (!filer) {
    return Kcad::eInvalidInput;
  }
  const Kcad::ErrorStatus status = KcDbObject::dwgOutFields(filer);
  if (status != Kcad::eOk) {
    return status;
  }
  return m_pGroupImp->dwgOutFields(filer);
}

Kcad::ErrorStatus KcDbGroup::dwgInFields(KcDbDwgFiler* filer) {
  if (!filer) {
    return Kcad::eInvalidInput;
  }
  const Kcad::ErrorStatus status = KcDbObject::dwgInFields(filer);
  if (status != Kcad::eOk) {
    return status;
  }
  return m_pGroupImp->dwgInFields(filer);
}
