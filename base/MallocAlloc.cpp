// The heap allocator for blocks above the pool's size classes and its out-of-memory loop.
#include "base/MallocAlloc.h"

#include "base/MemPoolHooks.h"

#include <cstdlib>
#include <new>

namespace {

// The system's text for a failed allocation, whatever the run-time library calls it.
class BadAllocation : public std::bad_alloc {
 public:
  const char* what() const noexcept override { return "bad allocation"; }
};

}  // namespace

std::atomic<MallocAlloc::OomHandler> MallocAlloc::malloc_alloc_oom_handler{nullptr};

void* MallocAlloc::allocate(std::size_t n) {
  if (n == 0) n = 1;  // a zero-byte malloc may answer null, which is not a failure
  void* result = MemPoolHooks::HeapMalloc(n);
  if (result == nullptr) result = oom_malloc(n);
  return result;
}

void MallocAlloc::deallocate(void* p) { std::free(p); }

void MallocAlloc::deallocate(void* p, std::size_t) { std::free(p); }

void* MallocAlloc::reallocate(void* p, std::size_t, std::size_t newSize) {
  if (newSize == 0) newSize = 1;  // realloc to zero would free the block
  void* result = MemPoolHooks::HeapRealloc(p, newSize);
  if (result == nullptr) result = oom_realloc(p, newSize);
  return result;
}

MallocAlloc::OomHandler MallocAlloc::set_malloc_handler(OomHandler handler) {
  return malloc_alloc_oom_handler.exchange(handler);
}

void* MallocAlloc::oom_malloc(std::size_t n) {
  for (;;) {
    OomHandler handler = malloc_alloc_oom_handler.load();
    if (handler == nullptr) throw BadAllocation();
    handler();
    if (void* result = MemPoolHooks::HeapMalloc(n)) return result;
  }
}

void* MallocAlloc::oom_realloc(void* p, std::size_t n) {
  for (;;) {
    OomHandler handler = malloc_alloc_oom_handler.load();
    if (handler == nullptr) throw BadAllocation();
    handler();
    if (void* result = MemPoolHooks::HeapRealloc(p, n)) return result;
  }
}
