// Native page memory: blocks of 2 MiB and more are aligned to 2 MiB and offered transparent huge
// pages, so a large regeneration faults in a few large pages rather than thousands of small ones,
// and a query over the spatial index's arrays needs fewer address translations.
#include "kernel/core/KvPageMemory_p.h"

#include <cstdlib>
#if defined(__linux__)
#  include <sys/mman.h>
#endif

namespace {
constexpr size_t kHugePage = 2 * 1024 * 1024;
}

void* KvPageAlloc(size_t size) {
#if defined(__linux__)
  if (size >= kHugePage) {
    void* block = nullptr;
    if (posix_memalign(&block, kHugePage, size) != 0) {
      return nullptr;
    }
    madvise(block, size, MADV_HUGEPAGE);  // a hint: failure leaves ordinary pages
    return block;
  }
#endif
  return std::malloc(size);
}

void KvPageFree(void* block) { std::free(block); }
