// MemPoolAlloc: the process-wide pool for small objects (1 to 128 bytes) with free lists per
// size class; larger blocks go to the run-time heap through MallocAlloc.
#pragma once

#include "base/KvBaseExport.h"

#include <cstddef>
#include <cstdint>
#include <mutex>

//! Static members only: the pool's state is process-wide and every thread shares it. Callers give
//! deallocate the size they gave allocate; blocks carry no header. Blocks are aligned to 8 bytes
//! (pointer size), enough for pointers, doubles and 64-bit integers.
//!
//! Each thread keeps a small cache of free blocks per size class in front of the shared lists, so
//! that most allocations and frees take no lock; full runs of cached blocks pass between threads
//! through a shared depot, and a thread's cache goes back to the shared lists when it ends.
class KVBASE52_API MemPoolAlloc {
 public:
  enum {
    ALIGN = 4,         //!< size-class step
    MAX_BYTES = 128,   //!< largest pooled request
    NFREELISTS = 32,   //!< MAX_BYTES / ALIGN
    NOBJS = 20,        //!< blocks a refill asks for
    MAX_CHUNK = 10240  //!< cap of one chunk request in bytes
  };

  //! A free block: its first word links to the next free block of its class.
  union Obj {
    union Obj* free_list_link;
    char client_data[1];
  };

  //! The critical section of the pool: re-entrant for the owning thread (an out-of-memory handler
  //! runs while it is held and may free pool blocks), constant-initialised so that it works before
  //! any static initialiser ran, and never destroyed so that objects destroyed late at exit can
  //! still free into the pool. Held only for short steps, so a waiter spins briefly before it sleeps.
  class KVBASE52_API Lock {
   public:
    constexpr Lock() noexcept : m_mutex() {}
    ~Lock() {}
    Lock(const Lock&) = delete;
    Lock& operator=(const Lock&) = delete;
    void lock();
    void unlock();

   private:
    union {
      std::recursive_mutex m_mutex;
    };
  };

  virtual ~MemPoolAlloc();

  //! A block of at least `n` bytes: from the pool for 1 to 128 bytes, else from the heap. Throws
  //! std::bad_alloc when no memory can be found. A request of 0 bytes is served as 1 byte.
  static void* allocate(std::size_t n);
  //! Gives back a block with the size it was requested with (null is ignored).
  static void deallocate(void* p, std::size_t n);
  //! Resizes a block: both above 128 bytes, a heap reallocation; both pooled and needing the same
  //! room (NODE_SIZE), the same block; otherwise a new block holding the smaller size's contents.
  static void* reallocate(void* p, std::size_t oldSize, std::size_t newSize);

  //! Size rounded up to its class size (a multiple of 4).
  static constexpr std::size_t ROUND_UP(std::size_t bytes) {
    return (bytes + ALIGN - 1) & ~static_cast<std::size_t>(ALIGN - 1);
  }
  //! Free-list index of a size from 1 to 128: 1-4 bytes 0, ..., 125-128 bytes 31.
  static constexpr std::size_t FREELIST_INDEX(std::size_t bytes) { return (bytes + ALIGN - 1) / ALIGN - 1; }
  //! Alignment of every pooled block: room for the free-list link and for doubles.
  static constexpr std::size_t NODE_ALIGN = sizeof(void*) > 8 ? sizeof(void*) : 8;
  //! Bytes a block of a class occupies in a chunk: the class size rounded up to NODE_ALIGN.
  static constexpr std::size_t NODE_SIZE(std::size_t bytes) {
    return (ROUND_UP(bytes) + NODE_ALIGN - 1) & ~static_cast<std::size_t>(NODE_ALIGN - 1);
  }

  // Process-wide state; every change happens under __node_allocator_lock.
  static Obj* free_list[NFREELISTS];  //!< shared free lists, one per size class
  static char* start_free;            //!< first byte of the current chunk not yet handed out
  static char* end_free;              //!< end of the current chunk
  static std::uint32_t heap_size;     //!< bytes ever taken from the heap for chunks
  static Lock __node_allocator_lock;
  static bool __node_allocator_lock_initialized;
  static MemPoolAlloc __node_allocator_dummy_instance;

 private:
  MemPoolAlloc();

  // Paths behind the thread cache's fast path, kept out of line so that the fast path stays small.
  static void* allocate_slow(std::size_t n);
  static void deallocate_slow(Obj* p, std::size_t n);
  static Obj* take_shared(std::size_t n);
  static void* refill(std::size_t n);
  static char* chunk_alloc(std::size_t size, int& nobjs);
};
