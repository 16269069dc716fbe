// MallocAlloc: the run-time heap behind the pooled allocator's large blocks, with the process's
// out-of-memory policy (an installable handler, then the standard bad-allocation exception).
#pragma once

#include "base/KvBaseExport.h"

#include <atomic>
#include <cstddef>

class KVBASE52_API MallocAlloc {
 public:
  typedef void (*OomHandler)();

  //! A heap block of `n` bytes; when the heap fails, the out-of-memory loop (oom_malloc).
  static void* allocate(std::size_t n);
  //! Returns the block to the heap (null is ignored).
  static void deallocate(void* p);
  //! As above; the size is not needed by the heap.
  static void deallocate(void* p, std::size_t n);
  //! Resizes a heap block, contents kept; when the heap fails, the out-of-memory loop (oom_realloc).
  static void* reallocate(void* p, std::size_t oldSize, std::size_t newSize);
  //! Installs the out-of-memory handler (null removes it) and returns the previous one.
  static OomHandler set_malloc_handler(OomHandler handler);

  //! Until the heap gives a block: throws std::bad_alloc ("bad allocation") when no handler is
  //! installed, else calls the handler and retries.
  static void* oom_malloc(std::size_t n);
  static void* oom_realloc(void* p, std::size_t n);

 private:
  //! Read and written from any thread; atomic so that installing a handler is not a data race.
  static std::atomic<OomHandler> malloc_alloc_oom_handler;
};
