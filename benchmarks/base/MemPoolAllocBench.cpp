// The pooled node allocator against the run-time heap (malloc/free) on the same request patterns,
// on one thread and on four threads. Every pool case sits beside its malloc/free twin.
#include "base/MemPoolAlloc.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <random>
#include <vector>

namespace {

struct PoolHeap {
  static void* Allocate(std::size_t n) { return MemPoolAlloc::allocate(n); }
  static void Free(void* p, std::size_t n) { MemPoolAlloc::deallocate(p, n); }
};

struct MallocHeap {
  static void* Allocate(std::size_t n) { return std::malloc(n); }
  static void Free(void* p, std::size_t) { std::free(p); }
};

// Writes the block's first and last byte, as a node's constructor would.
inline void Touch(void* p, std::size_t n) {
  auto* bytes = static_cast<unsigned char*>(p);
  bytes[0] = 1;
  bytes[n - 1] = 2;
  benchmark::DoNotOptimize(bytes);
}

// An object made and dropped at once: one allocation and one free of the same size.
template <class Heap>
void BM_Pair(benchmark::State& state) {
  const auto n = static_cast<std::size_t>(state.range(0));
  for (auto _ : state) {
    void* p = Heap::Allocate(n);
    Touch(p, n);
    Heap::Free(p, n);
  }
  state.SetItemsProcessed(state.iterations());
}

// A batch of nodes built, then released in the order they were made (a list or a tree torn down).
template <class Heap>
void BM_Batch(benchmark::State& state) {
  const auto n = static_cast<std::size_t>(state.range(0));
  constexpr std::size_t kBatch = 512;
  std::vector<void*> blocks(kBatch);
  for (auto _ : state) {
    for (void*& p : blocks) {
      p = Heap::Allocate(n);
      Touch(p, n);
    }
    for (void* p : blocks) Heap::Free(p, n);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kBatch));
}

// Mixed sizes 1..128 with a window of live blocks: each step frees a random live block and makes a
// new one of another size (an editing session's churn).
template <class Heap>
void BM_Churn(benchmark::State& state) {
  constexpr std::size_t kLive = 1024;
  constexpr std::size_t kSteps = 4096;
  std::mt19937 rng(12345u + static_cast<unsigned>(state.thread_index()));
  std::vector<std::size_t> sizes(kSteps);
  std::vector<std::size_t> slots(kSteps);
  for (std::size_t i = 0; i < kSteps; ++i) {
    sizes[i] = 1 + rng() % 128;
    slots[i] = rng() % kLive;
  }
  std::vector<void*> live(kLive);
  std::vector<std::size_t> liveSize(kLive);
  for (std::size_t i = 0; i < kLive; ++i) {
    liveSize[i] = sizes[i % kSteps];
    live[i] = Heap::Allocate(liveSize[i]);
  }
  for (auto _ : state) {
    for (std::size_t i = 0; i < kSteps; ++i) {
      const std::size_t slot = slots[i];
      Heap::Free(live[slot], liveSize[slot]);
      liveSize[slot] = sizes[i];
      live[slot] = Heap::Allocate(sizes[i]);
      Touch(live[slot], sizes[i]);
    }
  }
  for (std::size_t i = 0; i < kLive; ++i) Heap::Free(live[i], liveSize[i]);
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kSteps));
}

// Node sizes named by the pool's classes: the smallest, a few typical ones and the largest.
void NodeSizes(benchmark::internal::Benchmark* b) {
  for (int size : {4, 20, 40, 128}) b->Arg(size);
}

// Each pool case is registered right before its malloc/free twin, on one and on four threads.
BENCHMARK_TEMPLATE(BM_Pair, PoolHeap)->Name("Pair/pool")->Apply(NodeSizes)->Threads(1)->Threads(4)->UseRealTime();
BENCHMARK_TEMPLATE(BM_Pair, MallocHeap)->Name("Pair/malloc")->Apply(NodeSizes)->Threads(1)->Threads(4)->UseRealTime();
BENCHMARK_TEMPLATE(BM_Batch, PoolHeap)->Name("Batch/pool")->Apply(NodeSizes)->Threads(1)->Threads(4)->UseRealTime();
BENCHMARK_TEMPLATE(BM_Batch, MallocHeap)->Name("Batch/malloc")->Apply(NodeSizes)->Threads(1)->Threads(4)->UseRealTime();
BENCHMARK_TEMPLATE(BM_Churn, PoolHeap)->Name("Churn/pool")->Threads(1)->Threads(4)->UseRealTime();
BENCHMARK_TEMPLATE(BM_Churn, MallocHeap)->Name("Churn/malloc")->Threads(1)->Threads(4)->UseRealTime();

}  // namespace
