// KvIdListDeleteDataManager: the definitions of what KvIdListDeleteDataManager.h declares (described there).
#include "drawing/database/KvIdListDeleteDataManager.h"

#include "drawing/database/KvIdList.h"
#include "drawing/database/KvIdStub.h"

// Stubs of destroyed objects wait on a last-in, first-out chain threaded through their own next
// fields, so pooling one allocates nothing; those left when the process exits go back to the stub
// pages.
KvIdListDeleteDataManager& KvIdListDeleteDataManager::instance() {
  static KvIdListDeleteDataManager s_manager;
  return s_manager;
}

KvIdListDeleteDataManager::~KvIdListDeleteDataManager() {
  while (KvIdStub* stub = pop()) {
    KvIdList::freeStub(stub);
  }
}

void KvIdListDeleteDataManager::push(KvIdStub* stub) {
  stub->m_pNext = m_pHead;
  m_pHead = stub;
}

KvIdStub* KvIdListDeleteDataManager::pop() {
  KvIdStub* stub = m_pHead;
  if (stub) {
    m_pHead = stub->m_pNext;
    // Cleared only after the head has moved on, since this field held the rest of the pool.
    stub->m_pNext = nullptr;
  }
  return stub;
}

std::size_t KvIdListDeleteDataManager::size() const {
  std::size_t count = 0;
  for (const KvIdStub* stub = m_pHead; stub; stub = stub->m_pNext) {
    ++count;
  }
  return count;
}
