// Linked lists of object ids.
#include "curves/regions/CLoopIdList.h"

#include <new>

#include "curves/CGeoStatus.h"

// Keeps id pairs in insertion order in a singly linked list that owns its nodes. The tail pointer
// lets append work without a walk, while appendUnique scans the whole list for a new pair.
CLoopIdList::~CLoopIdList() { clear(); }

int32_t CLoopIdList::append(int32_t low, int32_t high) {
  Node* node = new (std::nothrow) Node{low, high, nullptr};
  if (node == nullptr) return kGeoOutOfMemory;
  if (m_tail == nullptr) {
    m_head = node;
  } else {
    m_tail->next = node;
  }
  m_tail = node;
  ++m_count;
  return kGeoOk;
}

int32_t CLoopIdList::appendUnique(int32_t low, int32_t high) {
  return contains(low, high) ? kGeoOk : append(low, high);
}

bool CLoopIdList::contains(int32_t low, int32_t high) const {
  for (const Node* node = m_head; node != nullptr; node = node->next) {
    if (node->low == low && node->high == high) return true;
  }
  return false;
}

int32_t CLoopIdList::copyFrom(const CLoopIdList& other) {
  // Without this test, copying a list onto itself would clear the source before it is read.
  if (&other == this) return kGeoOk;
  clear();
  for (const Node* node = other.m_head; node != nullptr; node = node->next) {
    if (append(node->low, node->high) != kGeoOk) {
      clear();
      return kGeoOutOfMemory;
    }
  }
  return kGeoOk;
}

void CLoopIdList::clear() {
  Node* node = m_head;
  while (node != nullptr) {
    // The link is read before the node is freed, since it is gone afterwards.
    Node* next = node->next;
    delete node;
    node = next;
  }
  m_head = nullptr;
  m_tail = nullptr;
  m_count = 0;
}
