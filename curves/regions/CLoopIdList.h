// A list of object ids, each the two 32-bit words (low, high) of the drawing entity a curve came from.
// Its length is limited only by memory.
#pragma once

#include <cstdint>

class CLoopIdList {
 public:
  struct Node {
    int32_t low;
    int32_t high;
    Node* next;
  };

  CLoopIdList() = default;
  CLoopIdList(const CLoopIdList&) = delete;
  CLoopIdList& operator=(const CLoopIdList&) = delete;
  ~CLoopIdList();

  // kGeoOutOfMemory when memory runs out.
  int32_t append(int32_t low, int32_t high);
  // Appends the pair unless it is already listed.
  int32_t appendUnique(int32_t low, int32_t high);
  bool contains(int32_t low, int32_t high) const;
  // Replaces the contents by a copy of the other list; kGeoOutOfMemory (and an empty list) when memory runs out.
  int32_t copyFrom(const CLoopIdList& other);
  void clear();
  int32_t count() const { return m_count; }
  const Node* first() const { return m_head; }

 private:
  Node* m_head = nullptr;
  Node* m_tail = nullptr;
  int32_t m_count = 0;
};
