// KvxDbgRbList: the definitions of what KvxDbgRbList.h declares (described there).
#include "drawing/runtime/KvxDbgRbList.h"

#include "drawing/runtime/KvResbufChain.h"
#include "drawing/runtime/KvResultList.h"

KvxDbgRbList::KvxDbgRbList(resbuf* chain) { adoptData(chain); }

KvxDbgRbList::~KvxDbgRbList() { removeAll(); }

// A list is never copied: the copy members are protected and leave the copy empty, so that no
// chain is ever owned twice.
KvxDbgRbList::KvxDbgRbList(const KvxDbgRbList&) {}

KvxDbgRbList& KvxDbgRbList::operator=(const KvxDbgRbList&) { return *this; }

bool KvxDbgRbList::addToEmptyList(resbuf* node) {
  if (m_pHead) {
    return false;
  }
  m_pHead = node;
  m_pTail = node;
  return true;
}

void KvxDbgRbList::addHead(resbuf* node) {
  if (!node || addToEmptyList(node)) {
    return;
  }
  node->rbnext = m_pHead;
  m_pHead = node;
}

void KvxDbgRbList::addTail(resbuf* node) {
  if (!node || addToEmptyList(node)) {
    return;
  }
  m_pTail->rbnext = node;
  m_pTail = node;
}

void KvxDbgRbList::append(KvxDbgRbList& other) {
  if (&other == this || other.isEmpty()) {
    return;
  }
  if (isEmpty()) {
    m_pHead = other.m_pHead;
  } else {
    m_pTail->rbnext = other.m_pHead;
  }
  m_pTail = other.m_pTail;
  other.m_pHead = nullptr;
  other.m_pTail = nullptr;
}

std::int32_t KvxDbgRbList::length() const {
  std::int32_t count = 0;
  for (const resbuf* node = m_pHead; node; node = node->rbnext) {
    ++count;
  }
  return count;
}

void KvxDbgRbList::adoptData(resbuf* chain) {
  if (chain == m_pHead) {
    return;  // adopting what is owned already would release it
  }
  removeAll();
  m_pHead = chain;
  m_pTail = Kv::GetLastResBuf(chain);
}

resbuf* KvxDbgRbList::orphanData() {
  resbuf* chain = m_pHead;
  m_pHead = nullptr;
  m_pTail = nullptr;
  return chain;
}

resbuf* KvxDbgRbList::predecessorOf(const resbuf* node) const {
  for (resbuf* walk = m_pHead; walk; walk = walk->rbnext) {
    if (walk->rbnext == node) {
      return walk;
    }
  }
  return nullptr;
}

resbuf* KvxDbgRbList::detach(resbuf* node) { return detach(node, node); }

resbuf* KvxDbgRbList::detach(resbuf* first, resbuf* last) {
  if (!first || !last || !m_pHead) {
    return nullptr;
  }
  if (first == m_pHead) {
    m_pHead = last->rbnext;
    if (!m_pHead) {
      m_pTail = nullptr;
    }
  } else {
    resbuf* before = predecessorOf(first);
    if (!before) {
      return nullptr;
    }
    before->rbnext = last->rbnext;
    if (last == m_pTail) {
      m_pTail = before;
    }
  }
  last->rbnext = nullptr;
  return first;
}

void KvxDbgRbList::remove(resbuf* node) {
  if (resbuf* detached = detach(node)) {
    Kv::kcutRelRb(detached);
  }
}

void KvxDbgRbList::removeAll() {
  if (m_pHead) {
    Kv::kcutRelRb(m_pHead);
  }
  m_pHead = nullptr;
  m_pTail = nullptr;
}
