// The reads of objects through their ids that code outside the object store makes.
#include "drawing/database/KvIdAccess.h"

#include "drawing/database/KvIdList.h"
#include "drawing/database/KvIdStub.h"

namespace KvIdAccess {

KcDbObject* residentObject(const KcDbObjectId& id) {
  const KvIdStub* stub = KvIdStub::of(id);
  return stub ? stub->m_pObject : nullptr;
}

KcDbObject* linkedObject(const KcDbObjectId& id) {
  const KvIdStub* stub = KvIdStub::of(id);
  return stub && stub->isLinked() ? stub->m_pObject : nullptr;
}

KcDbObject* checkedObject(const KcDbObjectId& id) {
  const KvIdStub* stub = KvIdList::stubOf(id);
  return stub ? stub->m_pObject : nullptr;
}

}  // namespace KvIdAccess

KvInPlaceRead::KvInPlaceRead(const KcDbObjectId& id) : m_pStub(KvIdStub::of(id)) {
  if (m_pStub && m_pStub->m_pObject && m_pStub->m_nOpenState == KvIdStub::kClosed) {
    m_pStub->m_nOpenState = KvIdStub::kOpenForRead;
    m_bRestore = true;
  }
}

KvInPlaceRead::~KvInPlaceRead() {
  if (m_bRestore) {
    m_pStub->m_nOpenState = KvIdStub::kClosed;
  }
}

KcDbObject* KvInPlaceRead::object() const { return m_pStub ? m_pStub->m_pObject : nullptr; }

bool KvInPlaceRead::erased() const { return m_pStub && m_pStub->has(KvIdStub::kErased); }
