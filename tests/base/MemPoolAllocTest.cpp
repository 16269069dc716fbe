// The pooled node allocator: size classes, refill from chunks, reallocation, out-of-memory paths,
// sharing between threads, and AddressSanitizer's view of freed pool blocks.
#include "base/MemPoolAlloc.h"

#include "base/MallocAlloc.h"
#include "base/MemPoolHooks.h"
#include "base/UseMemPoolBaseObject.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <new>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

using Pool = MemPoolAlloc;

// Makes the run-time heap fail while it lives.
class HeapFailure {
 public:
  HeapFailure() : m_previous(MemPoolHooks::SetHeapFailing(true)) {}
  ~HeapFailure() { MemPoolHooks::SetHeapFailing(m_previous); }

 private:
  bool m_previous;
};

// Sets the calling thread's block cache while it lives.
class ThreadCacheSwitch {
 public:
  explicit ThreadCacheSwitch(bool enabled) : m_previous(MemPoolHooks::SetThreadCacheEnabled(enabled)) {}
  ~ThreadCacheSwitch() { MemPoolHooks::SetThreadCacheEnabled(m_previous); }

 private:
  bool m_previous;
};

// Blocks the test holds, given back with their sizes at the end.
class Held {
 public:
  ~Held() {
    for (auto [p, n] : m_blocks) Pool::deallocate(p, n);
  }
  void* take(std::size_t n) {
    void* p = Pool::allocate(n);
    m_blocks.emplace_back(p, n);
    return p;
  }
  void give_back_one() {
    Pool::deallocate(m_blocks.back().first, m_blocks.back().second);
    m_blocks.pop_back();
  }

 private:
  std::vector<std::pair<void*, std::size_t>> m_blocks;
};

// Drops the unused rest of the current chunk, so that the next refill takes a fresh chunk.
void AbandonCurrentChunk() {
  std::lock_guard<Pool::Lock> hold(Pool::__node_allocator_lock);
  Pool::start_free = Pool::end_free;
}

TEST(MemPoolAllocTest, SizeClasses) {
  struct Case {
    std::size_t size, classSize, index;
  };
  const Case cases[] = {{1, 4, 0},   {3, 4, 0},      {4, 4, 0},      {5, 8, 1},     {20, 20, 4},
                        {23, 24, 5}, {124, 124, 30}, {125, 128, 31}, {128, 128, 31}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    EXPECT_EQ(Pool::ROUND_UP(c.size), c.classSize);
    EXPECT_EQ(Pool::FREELIST_INDEX(c.size), c.index);
  }
}

TEST(MemPoolAllocTest, FreedBlockComesBackFirstAcrossOneClass) {
  for (bool cache : {true, false}) {
    SCOPED_TRACE(cache ? "thread cache" : "shared lists");
    ThreadCacheSwitch mode(cache);
    void* p = Pool::allocate(1);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(p) % alignof(double), 0u);
    Pool::deallocate(p, 1);
    void* q = Pool::allocate(4);
    EXPECT_EQ(q, p);
    Pool::deallocate(q, 4);
    void* r = Pool::allocate(3);
    EXPECT_EQ(r, p);
    Pool::deallocate(r, 3);
    // A freed block of another class is not handed out for this one.
    void* s = Pool::allocate(8);
    EXPECT_NE(s, p);
    Pool::deallocate(s, 8);
  }
}

TEST(MemPoolAllocTest, LargeRequestsGoToTheHeap) {
  void* small = Pool::allocate(128);
  Pool::deallocate(small, 128);
  HeapFailure noHeap;
  // The pooled class is served from its list; one byte more needs the (failing) heap.
  void* again = Pool::allocate(128);
  EXPECT_EQ(again, small);
  Pool::deallocate(again, 128);
  try {
    Pool::allocate(129);
    ADD_FAILURE() << "129 bytes were served without the heap";
  } catch (const std::bad_alloc& e) {
    EXPECT_STREQ(e.what(), "bad allocation");
  }
}

// One refill carves 20 blocks from a chunk: the first is returned, the other 19 follow in address
// order without touching the chunk again.
TEST(MemPoolAllocTest, RefillTakesTwentyBlocksFromOneChunk) {
  for (bool cache : {true, false}) {
    for (std::size_t size : {1u, 20u, 23u, 100u, 128u}) {
      SCOPED_TRACE(std::string(cache ? "thread cache, size " : "shared lists, size ") + std::to_string(size));
      ThreadCacheSwitch mode(cache);
      Held held;
      AbandonCurrentChunk();
      // Use up what the lists hold for this class until a refill happens.
      char* first = nullptr;
      const std::uint32_t heapBefore = Pool::heap_size;
      for (int i = 0; i < 1000000 && first == nullptr; ++i) {
        char* const startBefore = Pool::start_free;
        char* p = static_cast<char*>(held.take(size));
        if (Pool::start_free != startBefore) first = p;
      }
      ASSERT_NE(first, nullptr);
      const std::size_t stride = Pool::NODE_SIZE(size);
      const std::size_t chunk = static_cast<std::size_t>(Pool::end_free - first);
      const std::size_t growth = ((heapBefore >> 4) + Pool::NODE_ALIGN - 1) & ~(Pool::NODE_ALIGN - 1);
      EXPECT_EQ(chunk, std::min<std::size_t>(2 * 20 * stride + growth, Pool::MAX_CHUNK));
      EXPECT_EQ(Pool::heap_size - heapBefore, chunk);
      EXPECT_EQ(Pool::start_free, first + 20 * stride);

      char* const start = Pool::start_free;
      char* const end = Pool::end_free;
      for (std::size_t k = 1; k < 20; ++k) {
        EXPECT_EQ(held.take(size), first + k * stride) << k;
      }
      EXPECT_EQ(Pool::start_free, start);
      EXPECT_EQ(Pool::end_free, end);
      held.take(size);
      EXPECT_NE(Pool::start_free, start);
    }
  }
}

TEST(MemPoolAllocTest, Reallocate) {
  struct Case {
    std::size_t from, to;
    bool sameBlock;
  };
  // Blocks occupy whole 8-byte units, so sizes that need the same room keep their block.
  const Case cases[] = {{20, 23, true},  {1, 4, true},    {1, 8, true},      {17, 24, true},    {24, 25, false},
                        {20, 40, false}, {40, 20, false}, {100, 200, false}, {200, 100, false}, {200, 300, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.from) + " -> " + std::to_string(c.to));
    auto* p = static_cast<unsigned char*>(Pool::allocate(c.from));
    for (std::size_t i = 0; i < c.from; ++i) p[i] = static_cast<unsigned char>(i * 7 + 1);
    auto* q = static_cast<unsigned char*>(Pool::reallocate(p, c.from, c.to));
    if (c.sameBlock) {
      EXPECT_EQ(q, p);
    }
    if (!c.sameBlock && c.from <= Pool::MAX_BYTES) {
      EXPECT_NE(q, p);
    }
    for (std::size_t i = 0; i < std::min(c.from, c.to); ++i) {
      ASSERT_EQ(q[i], static_cast<unsigned char>(i * 7 + 1)) << i;
    }
    std::memset(q, 0xAB, c.to);  // the whole new size is usable
    Pool::deallocate(q, c.to);
  }
}

// The handler "frees memory" by ending the heap failure.
std::atomic<int> gHandlerCalls{0};
void HandlerThatFreesMemory() {
  ++gHandlerCalls;
  MemPoolHooks::SetHeapFailing(false);
}

TEST(MemPoolAllocTest, LargeAllocationWithExhaustedHeap) {
  ASSERT_EQ(MallocAlloc::set_malloc_handler(nullptr), nullptr);
  {
    HeapFailure noHeap;
    EXPECT_THROW(Pool::allocate(4096), std::bad_alloc);
    EXPECT_THROW(MallocAlloc::allocate(64), std::bad_alloc);
  }
  void* big = Pool::allocate(4096);
  {
    HeapFailure noHeap;
    EXPECT_THROW(Pool::reallocate(big, 4096, 8192), std::bad_alloc);
  }

  gHandlerCalls = 0;
  EXPECT_EQ(MallocAlloc::set_malloc_handler(&HandlerThatFreesMemory), nullptr);
  {
    HeapFailure noHeap;
    auto* grown = static_cast<char*>(Pool::reallocate(big, 4096, 8192));
    EXPECT_EQ(gHandlerCalls, 1);
    grown[8191] = 1;
    big = grown;
  }
  {
    HeapFailure noHeap;
    void* p = Pool::allocate(1000);
    EXPECT_EQ(gHandlerCalls, 2);
    Pool::deallocate(p, 1000);
  }
  EXPECT_EQ(MallocAlloc::set_malloc_handler(nullptr), &HandlerThatFreesMemory);
  Pool::deallocate(big, 8192);
}

// A handler that gives a pool block back while the pool lock is held (the lock is re-entrant).
Held* gHeldForHandler = nullptr;
void HandlerThatFreesAPoolBlock() {
  ++gHandlerCalls;
  gHeldForHandler->give_back_one();
  MemPoolHooks::SetHeapFailing(false);
}

// With the heap gone a small request uses a free block of a larger class as its chunk; with no
// free block left it fails cleanly and the pool stays sound for the next request.
TEST(MemPoolAllocTest, SmallAllocationWithExhaustedHeap) {
  ThreadCacheSwitch sharedListsOnly(false);
  Held held;
  auto* spare = static_cast<char*>(Pool::allocate(128));
  for (std::size_t i = 0; i < Pool::NFREELISTS; ++i) {
    while (Pool::free_list[i] != nullptr) held.take((i + 1) * Pool::ALIGN);
  }
  Pool::deallocate(spare, 128);  // now the only free block
  AbandonCurrentChunk();

  HeapFailure noHeap;
  ASSERT_EQ(MallocAlloc::set_malloc_handler(nullptr), nullptr);
  const std::size_t stride = Pool::NODE_SIZE(4);
  const std::size_t blocks = Pool::NODE_SIZE(128) / stride;
  for (std::size_t k = 0; k < blocks; ++k) {
    EXPECT_EQ(held.take(4), spare + k * stride) << k;
  }
  EXPECT_THROW(Pool::allocate(4), std::bad_alloc);
  // Both chunk pointers are clear: a later request cannot be carved out of nothing.
  EXPECT_EQ(Pool::start_free, nullptr);
  EXPECT_EQ(Pool::end_free, nullptr);

  gHandlerCalls = 0;
  gHeldForHandler = &held;
  MallocAlloc::set_malloc_handler(&HandlerThatFreesAPoolBlock);
  void* p = Pool::allocate(4);
  EXPECT_EQ(gHandlerCalls, 1);
  ASSERT_NE(p, nullptr);
  std::memset(p, 0x5A, 4);
  Pool::deallocate(p, 4);
  MallocAlloc::set_malloc_handler(nullptr);
  gHeldForHandler = nullptr;
}

// Several threads allocate, fill, check and free blocks of every class (and some large ones), also
// freeing blocks other threads allocated. A block handed out twice would show as overwritten
// contents or as overlapping live blocks.
TEST(MemPoolAllocTest, ThreadsNeverShareABlock) {
  constexpr int kThreads = 4;
  constexpr int kSteps = 20000;
  constexpr std::size_t kLive = 64;

  struct Block {
    unsigned char* p;
    std::size_t n;
    unsigned char tag;
  };
  auto fill = [](const Block& b) { std::memset(b.p, b.tag, b.n); };
  auto intact = [](const Block& b) {
    for (std::size_t i = 0; i < b.n; ++i) {
      if (b.p[i] != b.tag) return false;
    }
    return true;
  };

  std::mutex exchangeMutex;
  std::vector<Block> exchange;  // blocks handed from one thread to be freed by another
  std::mutex doneMutex;
  std::vector<Block> survivors;  // still live at each thread's end, freed by the main thread
  std::atomic<int> corrupt{0};

  auto worker = [&](int id) {
    std::mt19937 rng(static_cast<unsigned>(id) * 7919u + 1u);
    std::uniform_int_distribution<int> sizeDist(1, 160);
    std::vector<Block> live;
    unsigned char tag = static_cast<unsigned char>(id * 50 + 1);
    for (int step = 0; step < kSteps; ++step) {
      if (live.size() < kLive && (rng() % 3 != 0 || live.empty())) {
        const std::size_t n = static_cast<std::size_t>(sizeDist(rng));
        Block b{static_cast<unsigned char*>(Pool::allocate(n)), n, tag++};
        fill(b);
        live.push_back(b);
        continue;
      }
      const std::size_t at = rng() % live.size();
      Block b = live[at];
      live[at] = live.back();
      live.pop_back();
      if (!intact(b)) ++corrupt;
      if (rng() % 4 == 0) {
        std::lock_guard<std::mutex> hold(exchangeMutex);
        exchange.push_back(b);
        continue;
      }
      Pool::deallocate(b.p, b.n);
      if (rng() % 8 == 0) {
        std::vector<Block> foreign;
        {
          std::lock_guard<std::mutex> hold(exchangeMutex);
          foreign.swap(exchange);
        }
        for (const Block& f : foreign) {
          if (!intact(f)) ++corrupt;
          Pool::deallocate(f.p, f.n);
        }
      }
    }
    std::lock_guard<std::mutex> hold(doneMutex);
    survivors.insert(survivors.end(), live.begin(), live.end());
  };

  std::vector<std::thread> threads;
  for (int i = 0; i < kThreads; ++i) threads.emplace_back(worker, i);
  for (std::thread& t : threads) t.join();

  survivors.insert(survivors.end(), exchange.begin(), exchange.end());
  EXPECT_EQ(corrupt.load(), 0);
  std::sort(survivors.begin(), survivors.end(), [](const Block& a, const Block& b) { return a.p < b.p; });
  for (std::size_t i = 0; i < survivors.size(); ++i) {
    EXPECT_TRUE(intact(survivors[i])) << i;
    if (i + 1 < survivors.size()) {
      EXPECT_LE(survivors[i].p + survivors[i].n, survivors[i + 1].p) << i;
    }
  }
  for (const Block& b : survivors) Pool::deallocate(b.p, b.n);
}

// A thread's cached blocks return to the shared lists when the thread ends: a block freed there
// is found again by a thread that works on the shared lists only.
TEST(MemPoolAllocTest, EndingThreadGivesItsCacheBack) {
  ThreadCacheSwitch sharedListsOnly(false);
  Held held;
  const std::size_t idx = Pool::FREELIST_INDEX(72);
  while (Pool::free_list[idx] != nullptr) held.take(72);
  void* freedThere = nullptr;
  std::thread([&] {
    freedThere = Pool::allocate(72);
    Pool::deallocate(freedThere, 72);
  }).join();
  EXPECT_EQ(Pool::free_list[idx], freedThere);
  EXPECT_EQ(held.take(72), freedThere);
}

struct PoolObject : UseMemPoolBaseObject {
  double values[4] = {1, 2, 3, 4};
};
struct LargerPoolObject : PoolObject {
  char more[40] = {};
};

TEST(MemPoolAllocTest, UseMemPoolBaseObjectAllocatesFromThePool) {
  UseMemPoolBaseObject* small = new PoolObject;
  delete small;
  void* again = Pool::allocate(sizeof(PoolObject));
  EXPECT_EQ(again, small);
  Pool::deallocate(again, sizeof(PoolObject));

  // Deleting through the base gives the block back with the size of the real class.
  UseMemPoolBaseObject* larger = new LargerPoolObject;
  delete larger;
  again = Pool::allocate(sizeof(LargerPoolObject));
  EXPECT_EQ(again, larger);
  Pool::deallocate(again, sizeof(LargerPoolObject));
}

#if defined(__SANITIZE_ADDRESS__)
// A stale pointer into the pool is reported as AddressSanitizer reports one into the heap.
TEST(MemPoolAllocDeathTest, SanitizerSeesPoolMisuse) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(
      {
        auto* p = static_cast<volatile char*>(Pool::allocate(24));
        Pool::deallocate(const_cast<char*>(p), 24);
        p[0] = 1;
      },
      "use-after-poison");
  EXPECT_DEATH(
      {
        void* p = Pool::allocate(24);
        Pool::deallocate(p, 24);
        Pool::deallocate(p, 24);
      },
      "use-after-poison");
  EXPECT_DEATH(
      {
        auto* p = static_cast<volatile char*>(Pool::allocate(20));
        p[20] = 1;  // inside the class's rounding, outside the request
      },
      "AddressSanitizer");
}
#endif

}  // namespace
