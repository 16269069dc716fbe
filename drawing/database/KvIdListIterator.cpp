// KvIdListIterator: the definitions of what KvIdListIterator.h declares (described there).
#include "drawing/database/KvIdListIterator.h"

#include "drawing/database/KvIdList.h"
#include "drawing/database/KvIdStub.h"

KvIdListIterator::~KvIdListIterator() = default;

KvIdStub* KvIdListIterator::first() const { return *m_ppHeadField; }

KvIdStub* KvIdListIterator::last() const {
  KvIdStub* stub = *m_ppHeadField;
  while (stub && stub->m_pNext) {
    stub = stub->m_pNext;
  }
  return stub;
}

KvIdStub* KvIdListIterator::previous(KvIdStub* stub) const {
  // The previous link names the list's head field for the first stub; otherwise it is the previous
  // stub's next field, the first field of that stub.
  KvIdStub** link = stub->m_ppPrevLink;
  if (!link || link == m_ppHeadField) {
    return nullptr;
  }
  return reinterpret_cast<KvIdStub*>(link);
}

void KvIdListIterator::skipErased(bool forward) {
  while (m_pCurrent && m_pCurrent->has(KvIdStub::kErased)) {
    m_pCurrent = forward ? m_pCurrent->m_pNext : previous(m_pCurrent);
  }
}

void KvIdListIterator::start(bool atBeginning, bool skipDeleted) {
  m_pCurrent = atBeginning ? first() : last();
  if (skipDeleted) {
    skipErased(atBeginning);
  }
}

void KvIdListIterator::step(bool forward, bool skipDeleted) {
  if (forward) {
    m_pCurrent = m_pCurrent ? m_pCurrent->m_pNext : first();
  } else {
    m_pCurrent = m_pCurrent ? previous(m_pCurrent) : last();
  }
  if (skipDeleted) {
    skipErased(forward);
  }
}

bool KvIdListIterator::objectId(KcDbObjectId& id) const {
  if (!m_pCurrent) {
    return false;
  }
  id = KvIdList::toObjectId(m_pCurrent);
  return true;
}
