// MemPoolHooks: the run-time heap as the pooled allocator sees it, with switches that let tests make
// the heap fail and take a thread's block cache out of the way.
#pragma once

#include "base/KvBaseExport.h"

#include <cstddef>

namespace MemPoolHooks {

//! malloc / realloc of the run-time heap, or null while the heap is made to fail.
KVBASE52_API void* HeapMalloc(std::size_t n);
KVBASE52_API void* HeapRealloc(void* p, std::size_t n);

//! While true, every heap request of MemPoolAlloc and MallocAlloc fails as if the heap were
//! exhausted (for tests of the out-of-memory paths). Returns the previous setting.
KVBASE52_API bool SetHeapFailing(bool failing);

//! Turns the calling thread's block cache on or off and returns the previous setting. Turning it
//! off gives the cached blocks back to the shared free lists, so the thread then works on
//! MemPoolAlloc::free_list directly.
KVBASE52_API bool SetThreadCacheEnabled(bool enabled);

}  // namespace MemPoolHooks
