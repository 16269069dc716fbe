// The run-time heap behind the pooled allocator, with the failure switch its tests use.
#include "base/MemPoolHooks.h"

#include <atomic>
#include <cstdlib>

namespace {
std::atomic<bool> gHeapFailing{false};
}  // namespace

namespace MemPoolHooks {

void* HeapMalloc(std::size_t n) {
  if (gHeapFailing.load(std::memory_order_relaxed)) return nullptr;
  return std::malloc(n);
}

void* HeapRealloc(void* p, std::size_t n) {
  if (gHeapFailing.load(std::memory_order_relaxed)) return nullptr;
  return std::realloc(p, n);
}

bool SetHeapFailing(bool failing) { return gHeapFailing.exchange(failing); }

}  // namespace MemPoolHooks
