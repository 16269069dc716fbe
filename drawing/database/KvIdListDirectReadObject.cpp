// KvIdListDirectReadObject: the definitions of what KvIdListDirectReadObject.h declares (described there).
#include "drawing/database/KvIdListDirectReadObject.h"

#include "drawing/database/KvIdList.h"
#include "drawing/database/KvIdStub.h"

// The guard swaps the stub's open state for open-for-read and keeps the old value for Close, so
// nested guards on one id must close in reverse order.
KvIdListDirectReadObject::KvIdListDirectReadObject(const KcDbObjectId& id) : m_id(id) {
  KvIdStub* stub = KvIdList::stubOf(id);
  if (!stub) {
    return;
  }
  m_nSavedOpenState = stub->m_nOpenState;
  stub->m_nOpenState = KvIdStub::kOpenForRead;
  m_pObject = stub->m_pObject;
}

KvIdListDirectReadObject::~KvIdListDirectReadObject() { Close(); }

void KvIdListDirectReadObject::Close() {
  if (!m_pObject) {
    return;
  }
  KvIdStub::of(m_id)->m_nOpenState = m_nSavedOpenState;
  // A null pointer makes the destructor's Close after an explicit one do nothing.
  m_pObject = nullptr;
}
