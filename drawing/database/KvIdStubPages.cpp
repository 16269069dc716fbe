// The stub pages: aligned pages carved into id-stub slots, with the per-page bit that says which slots hold a stub now.
#include "drawing/database/KvIdStubPages_p.h"

#include "drawing/database/KvIdStub.h"

#include <atomic>
#include <cstdint>
#include <mutex>
#include <new>
#include <vector>

namespace {

constexpr std::uintptr_t kPageSize = 64 * 1024;
constexpr std::uintptr_t kSlotSize = sizeof(KvIdStub);
constexpr std::size_t kSlots = kPageSize / kSlotSize;
constexpr std::size_t kBitWords = (kSlots + 63) / 64;
static_assert((kPageSize & (kPageSize - 1)) == 0, "pages are aligned to their size");
static_assert(kSlotSize % alignof(KvIdStub) == 0, "slots keep the stub's alignment");

//! The head of a page: the live bits of its slots. The slots the head covers are never handed out.
struct PageHead {
  std::atomic<std::uint64_t> live[kBitWords];
};
constexpr std::size_t kFirstSlot = (sizeof(PageHead) + kSlotSize - 1) / kSlotSize;

//! Open-addressing set of page addresses. Readers probe without a lock; the writer (under the lock)
//! only ever fills empty entries, and a full set is replaced by a larger copy whose predecessor stays
//! allocated, so a reader that still holds it reads valid memory.
struct PageSet {
  std::size_t mask;
  std::atomic<std::uintptr_t>* entries;

  explicit PageSet(std::size_t capacity) : mask(capacity - 1), entries(new std::atomic<std::uintptr_t>[capacity]) {
    for (std::size_t i = 0; i < capacity; ++i) entries[i].store(0, std::memory_order_relaxed);
  }
  static std::size_t slotOf(std::uintptr_t page, std::size_t mask) {
    return static_cast<std::size_t>(((page / kPageSize) * 0x9E3779B97F4A7C15ull) >> 20) & mask;
  }
  bool contains(std::uintptr_t page) const {
    for (std::size_t i = slotOf(page, mask);; i = (i + 1) & mask) {
      const std::uintptr_t entry = entries[i].load(std::memory_order_acquire);
      if (entry == page) return true;
      if (entry == 0) return false;
    }
  }
  void insert(std::uintptr_t page) {
    std::size_t i = slotOf(page, mask);
    while (entries[i].load(std::memory_order_relaxed) != 0) i = (i + 1) & mask;
    entries[i].store(page, std::memory_order_release);
  }
};

struct Pages {
  std::mutex lock;
  std::atomic<PageSet*> set{new PageSet(64)};
  std::vector<PageSet*> retired;  // kept: readers may still probe them
  std::size_t pageCount = 0;
  std::vector<KvIdStub*> freeSlots;
  std::size_t live = 0;
};

//! Never destroyed: stubs are given back while the process exits.
Pages& pages() {
  static Pages* const instance = new Pages;
  return *instance;
}

PageHead* headOf(std::uintptr_t page) { return reinterpret_cast<PageHead*>(page); }

void setLive(const KvIdStub* stub, bool live) {
  const auto address = reinterpret_cast<std::uintptr_t>(stub);
  const std::uintptr_t page = address & ~(kPageSize - 1);
  const std::size_t slot = (address - page) / kSlotSize;
  const std::uint64_t bit = std::uint64_t{1} << (slot % 64);
  std::atomic<std::uint64_t>& word = headOf(page)->live[slot / 64];
  if (live) {
    word.fetch_or(bit, std::memory_order_release);
  } else {
    word.fetch_and(~bit, std::memory_order_release);
  }
}

//! Adds a page (under the lock), its slots going onto the free list highest first so that the lowest
//! address is handed out first.
void addPage(Pages& state) {
  void* memory = ::operator new(kPageSize, std::align_val_t(kPageSize));
  const auto page = reinterpret_cast<std::uintptr_t>(memory);
  PageHead* head = new (memory) PageHead;
  for (auto& word : head->live) word.store(0, std::memory_order_relaxed);
  PageSet* set = state.set.load(std::memory_order_relaxed);
  if ((state.pageCount + 1) * 2 > set->mask + 1) {
    auto* larger = new PageSet((set->mask + 1) * 2);
    for (std::size_t i = 0; i <= set->mask; ++i) {
      const std::uintptr_t entry = set->entries[i].load(std::memory_order_relaxed);
      if (entry) larger->insert(entry);
    }
    state.retired.push_back(set);
    state.set.store(larger, std::memory_order_release);
    set = larger;
  }
  set->insert(page);
  ++state.pageCount;
  state.freeSlots.reserve(state.freeSlots.size() + kSlots);
  for (std::size_t slot = kSlots; slot-- > kFirstSlot;) {
    state.freeSlots.push_back(reinterpret_cast<KvIdStub*>(page + slot * kSlotSize));
  }
}

}  // namespace

KvIdStub* KvIdStubPages::allocate() {
  Pages& state = pages();
  std::lock_guard<std::mutex> hold(state.lock);
  if (state.freeSlots.empty()) addPage(state);
  KvIdStub* stub = state.freeSlots.back();
  state.freeSlots.pop_back();
  setLive(stub, true);
  ++state.live;
  return stub;
}

void KvIdStubPages::release(const KvIdStub* stub) {
  if (!stub || !isLive(stub)) return;
  Pages& state = pages();
  std::lock_guard<std::mutex> hold(state.lock);
  setLive(stub, false);
  --state.live;
  state.freeSlots.push_back(const_cast<KvIdStub*>(stub));
}

bool KvIdStubPages::isLive(const void* address) {
  const auto value = reinterpret_cast<std::uintptr_t>(address);
  const std::uintptr_t page = value & ~(kPageSize - 1);
  const std::uintptr_t offset = value - page;
  if (page == 0 || offset % kSlotSize != 0 || offset / kSlotSize < kFirstSlot) return false;
  if (!pages().set.load(std::memory_order_acquire)->contains(page)) return false;
  const std::size_t slot = offset / kSlotSize;
  const std::uint64_t word = headOf(page)->live[slot / 64].load(std::memory_order_acquire);
  return (word >> (slot % 64)) & 1u;
}

std::size_t KvIdStubPages::liveCount() {
  Pages& state = pages();
  std::lock_guard<std::mutex> hold(state.lock);
  return state.live;
}
