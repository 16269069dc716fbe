// The pooled node allocator: shared free lists per size class refilled from chunks, with a small
// per-thread cache in front so that most allocations and frees take no lock.
#include "base/MemPoolAlloc.h"

#include "base/MallocAlloc.h"
#include "base/MemPoolHooks.h"

#include <pthread.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>

#if defined(__SANITIZE_ADDRESS__)
#  include <sanitizer/asan_interface.h>
#  include <sanitizer/lsan_interface.h>
#  define KV_POOL_ASAN 1
#else
#  define KV_POOL_ASAN 0
#endif

MemPoolAlloc::Obj* MemPoolAlloc::free_list[NFREELISTS] = {};
char* MemPoolAlloc::start_free = nullptr;
char* MemPoolAlloc::end_free = nullptr;
std::uint32_t MemPoolAlloc::heap_size = 0;
constinit MemPoolAlloc::Lock MemPoolAlloc::__node_allocator_lock;
bool MemPoolAlloc::__node_allocator_lock_initialized = false;
MemPoolAlloc MemPoolAlloc::__node_allocator_dummy_instance;

namespace {

using Obj = MemPoolAlloc::Obj;
using LockGuard = std::lock_guard<MemPoolAlloc::Lock>;

// Under AddressSanitizer every byte the pool holds but no caller owns is poisoned: free blocks,
// the unused part of the current chunk and the slack behind a block's requested size. A stale
// pointer into the pool is then reported like one into the heap. The link word of a free block
// is opened only for the moment it is read or written.
inline void Poison(const void* p, std::size_t n) {
#if KV_POOL_ASAN
  ASAN_POISON_MEMORY_REGION(p, n);
#else
  (void)p;
  (void)n;
#endif
}

inline void Unpoison(const void* p, std::size_t n) {
#if KV_POOL_ASAN
  ASAN_UNPOISON_MEMORY_REGION(p, n);
#else
  (void)p;
  (void)n;
#endif
}

inline Obj* GetLink(Obj* p) {
  Unpoison(p, sizeof(Obj*));
  Obj* next = p->free_list_link;
  Poison(p, sizeof(Obj*));
  return next;
}

inline void SetLink(Obj* p, Obj* next) {
  Unpoison(p, sizeof(Obj*));
  p->free_list_link = next;
  Poison(p, sizeof(Obj*));
}

// A block the caller gets: exactly the requested bytes become addressable.
inline void* HandOut(Obj* p, std::size_t n) {
  Unpoison(p, n);
  return p;
}

// A block coming back must be one the caller owns. A block that is already free (its first byte is
// poisoned) is read here on purpose, so AddressSanitizer reports the double free at its caller.
inline void CheckOwned(void* p) {
#if KV_POOL_ASAN
  if (__asan_address_is_poisoned(p)) {
    volatile char first = *static_cast<volatile char*>(p);
    (void)first;
  }
#else
  (void)p;
#endif
}

// A run of free blocks linked through their first words; tail is valid while count > 0.
struct Run {
  Obj* head;
  Obj* tail;
  std::uint32_t count;
};

inline void Push(Run& r, Obj* p) {
  SetLink(p, r.head);
  if (r.count == 0) r.tail = p;
  r.head = p;
  ++r.count;
}

inline Obj* Pop(Run& r) {
  Obj* p = r.head;
  r.head = GetLink(p);
  --r.count;
  return p;
}

// Puts a whole run in front of a shared list. Runs under the pool lock.
inline void SpliceIntoList(Run& r, std::size_t idx) {
  if (r.count == 0) return;
  SetLink(r.tail, MemPoolAlloc::free_list[idx]);
  MemPoolAlloc::free_list[idx] = r.head;
  r = Run{};
}

// Thread caches, after the magazine scheme of slab allocators: per class a thread holds a loaded
// run it allocates from and frees into, and a previous run that is always empty or exactly full.
// Only when both are exhausted (allocating) or both full (freeing) does the thread exchange one
// full run with the shared depot, an O(1) step under the lock. The two runs give hysteresis: a
// thread that alternates allocating and freeing at the edge of a run does not touch the lock.
constexpr std::uint32_t kRunBlocks = 128;  // blocks in a full run
constexpr std::uint32_t kDepotRuns = 32;   // full runs the depot keeps per class

// Full runs handed back by threads, per class; guarded by the pool lock. When it is full, runs go
// into the class's free list instead. Runs here count as free blocks of the pool: the shared-list
// paths (list empty, heap failure) take them before asking for a chunk. Each run remembers the
// thread that gave it, and a thread takes back its own runs first: their blocks are still in its
// processor's cache, where another thread's would have to be fetched from a different core.
struct Depot {
  Run runs[kDepotRuns];
  const void* owner[kDepotRuns];
  std::uint32_t n;
};
Depot gDepot[MemPoolAlloc::NFREELISTS];

// Moves one depot run into an empty shared list; false when the depot has none. Under the lock.
bool ListFromDepot(std::size_t idx) {
  Depot& d = gDepot[idx];
  if (d.n == 0) return false;
  SpliceIntoList(d.runs[--d.n], idx);
  return true;
}

// Gives a full run to the depot, or to the class's list when the depot is full. Under the lock.
void RunToDepot(Run& r, std::size_t idx, const void* owner) {
  Depot& d = gDepot[idx];
  if (d.n < kDepotRuns) {
    d.owner[d.n] = owner;
    d.runs[d.n++] = r;
    r = Run{};
  } else {
    SpliceIntoList(r, idx);
  }
}

// A thread's cache lives on the heap and is reached through a thread-local pointer. Its end-of-
// thread flush is a thread-specific-data destructor, which receives the cache itself: destructors
// of thread_local objects cannot be used, because on Windows the thread-local storage of a DLL may
// already be gone when they run.
struct ThreadCache {
  Run loaded[MemPoolAlloc::NFREELISTS];
  Run previous[MemPoolAlloc::NFREELISTS];
};

constinit thread_local ThreadCache* tCache = nullptr;
constinit thread_local bool tCacheOff = false;  // no cache (switched off, or the thread is ending)

// Gives every cached block back to the shared lists, the most recently freed first.
void FlushCache(ThreadCache& c) {
  LockGuard hold(MemPoolAlloc::__node_allocator_lock);
  for (std::size_t i = 0; i < MemPoolAlloc::NFREELISTS; ++i) {
    SpliceIntoList(c.previous[i], i);
    SpliceIntoList(c.loaded[i], i);
  }
}

void DropCache(ThreadCache* c) {
  FlushCache(*c);
  std::free(c);
}

void ThreadEnded(void* cache) {
  // Blocks freed later in this thread's exit go straight to the shared lists.
  tCacheOff = true;
  tCache = nullptr;
  DropCache(static_cast<ThreadCache*>(cache));
}

struct CacheKey {
  pthread_key_t key;
  bool ok;
};

const CacheKey& TheCacheKey() {
  static const CacheKey key = [] {
    CacheKey k{};
    k.ok = pthread_key_create(&k.key, &ThreadEnded) == 0;
    return k;
  }();
  return key;
}

// The calling thread's cache, made on first use; null when the thread runs without one.
ThreadCache* ThisThreadCache() {
  if (tCache != nullptr) return tCache;
  if (tCacheOff) return nullptr;
  const CacheKey& k = TheCacheKey();
  if (!k.ok) {
    tCacheOff = true;
    return nullptr;
  }
  auto* c = static_cast<ThreadCache*>(std::calloc(1, sizeof(ThreadCache)));
  if (c == nullptr) return nullptr;  // works uncached until the heap has room
  if (pthread_setspecific(k.key, c) != 0) {
    std::free(c);
    tCacheOff = true;
    return nullptr;
  }
  tCache = c;
  return c;
}

// Takes a full run from the depot, the caller's own if there is one; false when it is empty.
// Under the lock.
bool RunFromDepot(Run& r, std::size_t idx, const void* owner) {
  Depot& d = gDepot[idx];
  if (d.n == 0) return false;
  std::uint32_t at = d.n - 1;
  for (std::uint32_t i = d.n; i-- > 0;) {
    if (d.owner[i] == owner) {
      at = i;
      break;
    }
  }
  --d.n;
  r = d.runs[at];
  d.runs[at] = d.runs[d.n];
  d.owner[at] = d.owner[d.n];
  return true;
}

// Moves up to kRunBlocks blocks from the front of a shared list into an empty run, order kept.
// Under the lock.
void RunFromList(Run& r, std::size_t idx) {
  Obj* first = MemPoolAlloc::free_list[idx];
  if (first == nullptr) return;
  Obj* last = first;
  std::uint32_t n = 1;
  for (; n < kRunBlocks; ++n) {
    Obj* next = GetLink(last);
    if (next == nullptr) break;
    last = next;
  }
  MemPoolAlloc::free_list[idx] = GetLink(last);
  SetLink(last, nullptr);
  r = Run{first, last, n};
}

inline void CpuRelax() {
#if defined(__x86_64__) || defined(__i386__)
  __builtin_ia32_pause();
#endif
}

}  // namespace

void MemPoolAlloc::Lock::lock() {
  // A holder leaves within a few list operations, so waiting briefly beats going to sleep.
  for (int spin = 0; spin < 100; ++spin) {
    if (m_mutex.try_lock()) return;
    CpuRelax();
  }
  m_mutex.lock();
}

void MemPoolAlloc::Lock::unlock() { m_mutex.unlock(); }

MemPoolAlloc::MemPoolAlloc() {
  // The lock itself is constant-initialised, so allocations made during other modules' static
  // initialisation are safe too; the flag records that the pool's start-up ran.
  if (!__node_allocator_lock_initialized) __node_allocator_lock_initialized = true;
}

MemPoolAlloc::~MemPoolAlloc() = default;

// The head of a shared list, filled from the depot or by a refill when empty. Under the lock.
MemPoolAlloc::Obj* MemPoolAlloc::take_shared(std::size_t n) {
  const std::size_t idx = FREELIST_INDEX(n);
  if (free_list[idx] == nullptr && !ListFromDepot(idx)) return static_cast<Obj*>(refill(ROUND_UP(n)));
  Obj* head = free_list[idx];
  free_list[idx] = GetLink(head);
  return head;
}

void* MemPoolAlloc::allocate(std::size_t n) {
  if (n > MAX_BYTES) return MallocAlloc::allocate(n);
  if (n == 0) n = 1;
  if (ThreadCache* c = tCache) {
    Run& loaded = c->loaded[FREELIST_INDEX(n)];
    if (loaded.count != 0) return HandOut(Pop(loaded), n);
  }
  return allocate_slow(n);
}

[[gnu::noinline]] void* MemPoolAlloc::allocate_slow(std::size_t n) {
  const std::size_t idx = FREELIST_INDEX(n);
  ThreadCache* c = ThisThreadCache();
  if (c == nullptr) {
    LockGuard hold(__node_allocator_lock);
    return HandOut(take_shared(n), n);
  }
  Run& loaded = c->loaded[idx];
  if (loaded.count != 0) return HandOut(Pop(loaded), n);
  Run& previous = c->previous[idx];
  if (previous.count != 0) {  // it is full
    std::swap(loaded, previous);
    return HandOut(Pop(loaded), n);
  }
  LockGuard hold(__node_allocator_lock);
  if (RunFromDepot(loaded, idx, c)) return HandOut(Pop(loaded), n);
  Obj* result = take_shared(n);
  RunFromList(loaded, idx);
  return HandOut(result, n);
}

void MemPoolAlloc::deallocate(void* p, std::size_t n) {
  if (p == nullptr) return;
  if (n > MAX_BYTES) {
    MallocAlloc::deallocate(p, n);
    return;
  }
  if (n == 0) n = 1;
  CheckOwned(p);
  Poison(p, NODE_SIZE(n));
  if (ThreadCache* c = tCache) {
    Run& loaded = c->loaded[FREELIST_INDEX(n)];
    if (loaded.count < kRunBlocks) {
      Push(loaded, static_cast<Obj*>(p));
      return;
    }
  }
  deallocate_slow(static_cast<Obj*>(p), n);
}

[[gnu::noinline]] void MemPoolAlloc::deallocate_slow(Obj* q, std::size_t n) {
  const std::size_t idx = FREELIST_INDEX(n);
  ThreadCache* c = ThisThreadCache();
  if (c == nullptr) {
    LockGuard hold(__node_allocator_lock);
    SetLink(q, free_list[idx]);
    free_list[idx] = q;
    return;
  }
  Run& loaded = c->loaded[idx];
  if (loaded.count == kRunBlocks) {
    Run& previous = c->previous[idx];
    if (previous.count != 0) {  // both full: the older one goes to the depot
      LockGuard hold(__node_allocator_lock);
      RunToDepot(previous, idx, c);
    }
    std::swap(loaded, previous);
  }
  Push(loaded, q);
}

void* MemPoolAlloc::reallocate(void* p, std::size_t oldSize, std::size_t newSize) {
  if (oldSize > MAX_BYTES && newSize > MAX_BYTES) return MallocAlloc::reallocate(p, oldSize, newSize);
  // Sizes whose blocks take the same room keep the block (20 and 23 bytes both take 24): the
  // block is then freed under the new size into a list of blocks of exactly that room.
  const std::size_t oldRoom = NODE_SIZE(oldSize == 0 ? 1 : oldSize);
  const std::size_t newRoom = NODE_SIZE(newSize == 0 ? 1 : newSize);
  if (oldSize <= MAX_BYTES && newSize <= MAX_BYTES && oldRoom == newRoom) {
    if (p != nullptr) {
      // Only the addressable part follows the new size.
      Poison(p, oldRoom);
      Unpoison(p, newSize == 0 ? 1 : newSize);
    }
    return p;
  }
  void* result = allocate(newSize);
  if (p != nullptr) {
    std::memcpy(result, p, std::min(oldSize, newSize));
    deallocate(p, oldSize);
  }
  return result;
}

void* MemPoolAlloc::refill(std::size_t n) {
  // n is a class size; the blocks are NODE_SIZE(n) apart so that each is pointer-aligned.
  const std::size_t stride = NODE_SIZE(n);
  int nobjs = NOBJS;
  char* chunk = chunk_alloc(stride, nobjs);
  if (nobjs == 1) return chunk;
  // The blocks after the first join the class's list in address order. The list is normally
  // empty here; an out-of-memory handler run during chunk_alloc may have freed blocks into it,
  // and those stay behind the new ones.
  Obj** myList = free_list + FREELIST_INDEX(n);
  Obj* first = reinterpret_cast<Obj*>(chunk + stride);
  Obj* last = reinterpret_cast<Obj*>(chunk + static_cast<std::size_t>(nobjs - 1) * stride);
  for (Obj* cur = first; cur != last;) {
    Obj* next = reinterpret_cast<Obj*>(reinterpret_cast<char*>(cur) + stride);
    SetLink(cur, next);
    cur = next;
  }
  SetLink(last, *myList);
  *myList = first;
  return chunk;
}

// `size` is the room of one block (NODE_SIZE of the class); nobjs is the wanted count on entry and
// the count handed out on return (at least one).
char* MemPoolAlloc::chunk_alloc(std::size_t size, int& nobjs) {
  for (;;) {
    std::size_t total = size * static_cast<std::size_t>(nobjs);
    const std::size_t left = static_cast<std::size_t>(end_free - start_free);
    if (left >= total) {
      char* result = start_free;
      start_free += total;
      return result;
    }
    if (left >= size) {
      nobjs = static_cast<int>(left / size);
      total = size * static_cast<std::size_t>(nobjs);
      char* result = start_free;
      start_free += total;
      return result;
    }

    // One sixteenth of all chunk memory so far is added to each request, up to the cap.
    const std::size_t growth = (static_cast<std::size_t>(heap_size >> 4) + NODE_ALIGN - 1) & ~(NODE_ALIGN - 1);
    const std::size_t bytesToGet = std::min<std::size_t>(2 * total + growth, MAX_CHUNK);
    if (left > 0) {
      // The leftover is a whole number of aligned units smaller than `size`: a block of its own class.
      Obj** myList = free_list + FREELIST_INDEX(left);
      Obj* piece = reinterpret_cast<Obj*>(start_free);
      SetLink(piece, *myList);
      *myList = piece;
    }
    start_free = end_free = nullptr;

    auto takeChunk = [](char* chunk, std::size_t bytes) {
#if KV_POOL_ASAN
      // Chunks live as long as the process. The leak checker does not follow the free lists'
      // links (they lie in poisoned memory), so it is told that chunks are kept on purpose.
      __lsan_ignore_object(chunk);
#endif
      Poison(chunk, bytes);
      // heap_size never decreases: it stops at its largest value instead of wrapping.
      heap_size = bytes > UINT32_MAX - heap_size ? UINT32_MAX : heap_size + static_cast<std::uint32_t>(bytes);
      start_free = chunk;
      end_free = chunk + bytes;
    };

    if (char* chunk = static_cast<char*>(MemPoolHooks::HeapMalloc(bytesToGet))) {
      takeChunk(chunk, bytesToGet);
      continue;
    }

    // The heap failed: a free block of this or a larger class becomes the chunk.
    bool found = false;
    for (std::size_t i = FREELIST_INDEX(size); i < NFREELISTS && !found; ++i) {
      if (free_list[i] == nullptr && !ListFromDepot(i)) continue;
      Obj* p = free_list[i];
      free_list[i] = GetLink(p);
      start_free = reinterpret_cast<char*>(p);
      end_free = start_free + NODE_SIZE((i + 1) * ALIGN);
      found = true;
    }
    if (found) continue;

    // Nothing left anywhere: a last heap attempt with the out-of-memory policy (it may throw; the
    // chunk pointers are already both clear, so a later call does not hand out memory it lacks).
    char* chunk = static_cast<char*>(MallocAlloc::allocate(bytesToGet));
    takeChunk(chunk, bytesToGet);
  }
}

namespace MemPoolHooks {

bool SetThreadCacheEnabled(bool enabled) {
  const bool was = !tCacheOff;
  tCacheOff = !enabled;
  if (!enabled) {
    if (ThreadCache* c = tCache) {
      tCache = nullptr;
      pthread_setspecific(TheCacheKey().key, nullptr);
      DropCache(c);
    }
    // The depot's runs join the lists too, so that free_list shows every shared free block.
    LockGuard hold(MemPoolAlloc::__node_allocator_lock);
    for (std::size_t i = 0; i < MemPoolAlloc::NFREELISTS; ++i) {
      while (gDepot[i].n != 0) SpliceIntoList(gDepot[i].runs[--gDepot[i].n], i);
    }
  }
  return was;
}

}  // namespace MemPoolHooks
