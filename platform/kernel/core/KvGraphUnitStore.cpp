// The page store of graph units (see KvGraphUnitStore_p.h).
#include "kernel/core/KvGraphUnitStore_p.h"
#include "kernel/core/KvPageMemory_p.h"

#include <atomic>

#if defined(__SANITIZE_ADDRESS__)
#  include <sanitizer/asan_interface.h>
#endif

namespace {

//! A cursor's first page; each further page doubles up to kMaxPageSize, so a regeneration touches few
//! pages while a builder of a few units stays small. Units bigger than a page get one of their own.
constexpr size_t kFirstPageSize = 64 * 1024;
constexpr size_t kMaxPageSize = 2 * 1024 * 1024;
//! A held page's count: far above any number of units, so that units freed while it is held never
//! take it to zero.
constexpr int64_t kHeld = int64_t{1} << 48;
//! Freed pages of the cursors' sizes (kFirstPageSize · 2^k up to kMaxPageSize) are kept for reuse, so
//! that the next regeneration carves from memory already faulted in. Kept pages stay with the process
//! (they are never handed back later), so what is kept is bounded: by the most bytes of such pages the
//! process had in use at once, plus 128 MiB. A regeneration frees its display's old units before it
//! builds the new ones, so the pages of the largest display shown are what the next regeneration of
//! that display needs; the 128 MiB beyond them hold what smaller outputs keep of the other page sizes
//! (and were the whole bound once, which made every regeneration past 128 MiB of units fault its
//! memory in again).
constexpr int kPageSizes = 6;
constexpr size_t kKeptBeyondPeakBytes = 128 * 1024 * 1024;
static_assert(kFirstPageSize << (kPageSizes - 1) == kMaxPageSize);

//! The size class of a cursor page of `size` bytes, or -1 for a unit's own page.
int SizeClass(size_t size) {
  for (int k = 0; k < kPageSizes; ++k) {
    if (size == kFirstPageSize << k) {
      return k;
    }
  }
  return -1;
}

}  // namespace

struct alignas(16) KvGraphUnitPage {
  size_t capacity;  // bytes of the page
  int64_t live;     // live units; while a cursor holds the page, kHeld less the units freed meanwhile
  KvGraphUnitPageFinal* finals;
  KvGraphUnitPage* nextKept;
};

namespace {

//! Kept pages are poisoned for the address checker, so that a unit read after its page went is still
//! caught; the header stays readable, as it links the kept pages (for the leak checker to follow).
void Poison(KvGraphUnitPage* page, size_t capacity, bool poisoned) {
#if defined(__SANITIZE_ADDRESS__)
  char* body = reinterpret_cast<char*>(page + 1);
  const size_t bytes = capacity - sizeof(KvGraphUnitPage);
  if (poisoned) {
    ASAN_POISON_MEMORY_REGION(body, bytes);
  } else {
    ASAN_UNPOISON_MEMORY_REGION(body, bytes);
  }
#else
  (void)page, (void)capacity, (void)poisoned;
#endif
}

//! Freed cursor pages by size, shared by every builder of the process. Trivially destructible: kept
//! pages stay reachable until the process ends.
class KeptPages {
 public:
  //! A kept page of the size class, or null; either way a page of that size is counted in use.
  KvGraphUnitPage* Take(int sizeClass) {
    Lock();
    KvGraphUnitPage* page = m_head[sizeClass];
    if (page) {
      Poison(page, page->capacity, false);
      m_head[sizeClass] = page->nextKept;
      m_bytes -= page->capacity;
    }
    m_inUse += kFirstPageSize << sizeClass;
    m_peakInUse = m_inUse > m_peakInUse ? m_inUse : m_peakInUse;
    Unlock();
    return page;
  }
  //! Counts a page Take answered null for out of use again, as the system gave none either.
  void Untake(int sizeClass) {
    Lock();
    m_inUse -= kFirstPageSize << sizeClass;
    Unlock();
  }
  //! Counts the page out of use and keeps it when the bound allows; false: the caller frees it.
  bool Keep(KvGraphUnitPage* page, int sizeClass) {
    Lock();
    m_inUse -= kFirstPageSize << sizeClass;
    const bool kept = m_bytes + page->capacity <= m_peakInUse + kKeptBeyondPeakBytes;
    if (kept) {
      page->nextKept = m_head[sizeClass];
      m_head[sizeClass] = page;
      m_bytes += page->capacity;
      Poison(page, page->capacity, true);
    }
    Unlock();
    return kept;
  }

 private:
  void Lock() {
    while (m_busy.test_and_set(std::memory_order_acquire)) {
    }
  }
  void Unlock() { m_busy.clear(std::memory_order_release); }

  std::atomic_flag m_busy = ATOMIC_FLAG_INIT;
  KvGraphUnitPage* m_head[kPageSizes] = {};
  size_t m_bytes = 0;
  //! Bytes of cursor pages taken and not yet given back, and the most there ever were.
  size_t m_inUse = 0;
  size_t m_peakInUse = 0;
};

KeptPages& TheKeptPages() {
  static KeptPages kept;
  return kept;
}

KvGraphUnitPage* NewPage(size_t size) {
  const int sizeClass = SizeClass(size);
  KvGraphUnitPage* page = sizeClass >= 0 ? TheKeptPages().Take(sizeClass) : nullptr;
  if (!page) {
    void* raw = KvPageAlloc(size);
    if (!raw) {
      if (sizeClass >= 0) {
        TheKeptPages().Untake(sizeClass);
      }
      return nullptr;
    }
    page = static_cast<KvGraphUnitPage*>(raw);
  }
  page->capacity = size;
  page->live = 0;
  page->finals = nullptr;
  page->nextKept = nullptr;
  return page;
}

void FreePage(KvGraphUnitPage* page) {
  for (KvGraphUnitPageFinal* f = page->finals; f;) {
    KvGraphUnitPageFinal* next = f->next;
    f->run(f);
    f = next;
  }
  page->finals = nullptr;
  const int sizeClass = SizeClass(page->capacity);
  if (sizeClass < 0 || !TheKeptPages().Keep(page, sizeClass)) {
    KvPageFree(page);
  }
}

void Unref(KvGraphUnitPage* page, int64_t count) {
  page->live -= count;
  if (page->live == 0) {
    FreePage(page);
  }
}

}  // namespace

void* KvGraphUnitCursor::AllocOnNewPage(size_t bytes, uint32_t& offset) {
  const size_t need = sizeof(KvGraphUnitPage) + bytes;
  if (m_nextPageSize == 0) {
    m_nextPageSize = kFirstPageSize;
  }
  if (need > kMaxPageSize) {
    // One unit of its own page; the cursor keeps its current page.
    KvGraphUnitPage* big = NewPage(need);
    if (!big) {
      return nullptr;
    }
    big->live = 1;
    offset = sizeof(KvGraphUnitPage);
    return reinterpret_cast<char*>(big) + sizeof(KvGraphUnitPage);
  }
  Drop();
  const size_t size = need > m_nextPageSize ? kMaxPageSize : m_nextPageSize;
  KvGraphUnitPage* page = NewPage(size);
  if (!page) {
    return nullptr;
  }
  m_nextPageSize = size < kMaxPageSize ? size * 2 : kMaxPageSize;
  page->live = kHeld;
  m_page = page;
  m_base = reinterpret_cast<char*>(page);
  m_pos = m_base + sizeof(KvGraphUnitPage) + bytes;
  m_end = m_base + size;
  m_carved = 1;
  offset = sizeof(KvGraphUnitPage);
  return m_base + sizeof(KvGraphUnitPage);
}

void KvGraphUnitCursor::Drop() {
  if (m_page) {
    Unref(m_page, kHeld - m_carved);
    m_page = nullptr;
    m_base = m_pos = m_end = nullptr;
    m_carved = 0;
  }
}

void KvGraphUnitRelease(void* unit, uint32_t offset) {
  if (unit) {
    Unref(KvGraphUnitPageOf(unit, offset), 1);
  }
}

void KvGraphUnitReleaseMany(KvGraphUnitPage* page, int64_t count) {
  if (page && count > 0) {
    Unref(page, count);
  }
}

void KvGraphUnitFinalWithPage(void* unit, uint32_t offset, KvGraphUnitPageFinal* final) {
  KvGraphUnitPage* page = KvGraphUnitPageOf(unit, offset);
  final->next = page->finals;
  page->finals = final;
}
