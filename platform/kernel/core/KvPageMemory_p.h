// Private: the kernel's page memory, for its large blocks (the graph units' pages, the spatial
// index's arrays). The platform (native/, win/) backs large blocks by large pages where the system
// offers them: the index's arrays are read at random by every query, so fewer, larger pages spare
// their address translations.
#pragma once

#include <cstddef>
#include <new>
#include <vector>

//! A block of `size` bytes, freed by KvPageFree; null when memory runs out.
void* KvPageAlloc(size_t size);
void KvPageFree(void* block);

//! A standard allocator over the page memory.
template <class T>
struct KvPageAllocator {
  using value_type = T;
  KvPageAllocator() = default;
  template <class U>
  KvPageAllocator(const KvPageAllocator<U>&) {}
  T* allocate(size_t n) {
    if (n > static_cast<size_t>(-1) / sizeof(T)) {
      throw std::bad_array_new_length();
    }
    void* block = KvPageAlloc(n * sizeof(T));
    if (!block) {
      throw std::bad_alloc();
    }
    return static_cast<T*>(block);
  }
  void deallocate(T* p, size_t) { KvPageFree(p); }
  template <class U>
  bool operator==(const KvPageAllocator<U>&) const {
    return true;
  }
};

//! A vector in the page memory.
template <class T>
using KvPageVector = std::vector<T, KvPageAllocator<T>>;
