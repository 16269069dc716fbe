// The replaced global allocator of tests/support/ArmedAllocator.h.
#include "tests/support/ArmedAllocator.h"

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

// Allocations counted since arming; the one numbered `g_failAt` (1-based) throws. 0: never.
std::atomic<long> g_count{0};
std::atomic<long> g_failAt{0};
std::atomic<bool> g_armed{false};
// The largest block asked for while armed.
std::atomic<std::size_t> g_largest{0};
// Bytes of the blocks alive (counted always), their peak since arming, and the budget of live bytes past
// which an armed allocation throws (0: none).
std::atomic<std::size_t> g_live{0};
std::atomic<std::size_t> g_peak{0};
std::atomic<std::size_t> g_budget{0};

void raise(std::atomic<std::size_t>& most, std::size_t value) {
  std::size_t seen = most.load(std::memory_order_relaxed);
  while (value > seen && !most.compare_exchange_weak(seen, value, std::memory_order_relaxed)) {
  }
}

//! Throws when an armed allocation of `size` bytes is the one to fail or would pass the budget.
void checkArmed(std::size_t size) {
  raise(g_largest, size);
  const long n = g_count.fetch_add(1, std::memory_order_relaxed) + 1;
  const std::size_t budget = g_budget.load(std::memory_order_relaxed);
  if (n == g_failAt.load(std::memory_order_relaxed) ||
      (budget != 0 && g_live.load(std::memory_order_relaxed) + size > budget)) {
    throw std::bad_alloc();
  }
}

void* allocate(std::size_t size) {
  const bool armed = g_armed.load(std::memory_order_relaxed);
  if (armed) {
    checkArmed(size);
  }
  void* p = std::malloc(size == 0 ? 1 : size);
  if (p == nullptr) {
    throw std::bad_alloc();
  }
  const std::size_t live = g_live.fetch_add(malloc_usable_size(p), std::memory_order_relaxed) + malloc_usable_size(p);
  if (armed) {
    raise(g_peak, live);
  }
  return p;
}

void release(void* p) noexcept {
  if (p != nullptr) {
    g_live.fetch_sub(malloc_usable_size(p), std::memory_order_relaxed);
    std::free(p);
  }
}

}  // namespace

void* operator new(std::size_t size) { return allocate(size); }
void* operator new[](std::size_t size) { return allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return allocate(size);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* p) noexcept { release(p); }
void operator delete[](void* p) noexcept { release(p); }
void operator delete(void* p, std::size_t) noexcept { release(p); }
void operator delete[](void* p, std::size_t) noexcept { release(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { release(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { release(p); }

namespace kvtest {

Armed::Armed(long failAt, std::size_t budget) {
  g_count = 0;
  g_largest = 0;
  g_failAt = failAt;
  m_base = g_live;
  g_peak = m_base;
  g_budget = budget ? m_base + budget : 0;
  g_armed = true;
}

Armed::~Armed() {
  g_armed = false;
  g_budget = 0;
}

long Armed::count() const { return g_count; }
std::size_t Armed::largest() const { return g_largest; }
std::size_t Armed::peak() const { return g_peak - m_base; }
std::size_t Armed::held() const { return g_live - m_base; }

}  // namespace kvtest
