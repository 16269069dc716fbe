// KvIdListDirectWriteObject: the definitions of what KvIdListDirectWriteObject.h declares (described there).
#include "drawing/database/KvIdListDirectWriteObject.h"

#include "drawing/database/KvIdList.h"
#include "drawing/database/KvIdStub.h"

// The guard marks a linked stub with one flag bit, and the object pointer it holds tells Close
// whether there is a bit to clear.
KvIdListDirectWriteObject::KvIdListDirectWriteObject(const KcDbObjectId& id) : m_id(id) {
  KvIdStub* stub = KvIdList::stubOf(id);
  if (!stub || !stub->isLinked()) {
    return;
  }
  stub->m_nFlags |= KvIdStub::kDirectAccess;
  m_pObject = stub->m_pObject;
}

KvIdListDirectWriteObject::~KvIdListDirectWriteObject() { Close(); }

void KvIdListDirectWriteObject::Close() {
  if (!m_pObject) {
    return;
  }
  // Masks out this bit alone, so flags set meanwhile, such as kModified, survive.
  KvIdStub::of(m_id)->m_nFlags &= ~KvIdStub::kDirectAccess;
  m_pObject = nullptr;
}
