// The page store of graph units (see KvGraphUnitStore_p.h).
#include "kernel/core/KvGraphUnitStore_p.h"

namespace {

//! A cursor's first page; each further page doubles up to kMaxPageSize, so a regeneration touches few
//! pages while a builder of a few units stays small. Units bigger than a page get one of their own.
constexpr size_t kFirstPageSize = 64 * 1024;
constexpr size_t kMaxPageSize = 2 * 1024 * 1024;
constexpr size_t kAlign = 16;

}  // namespace

struct alignas(16) KvGraphUnitPage {
  size_t used;      // bytes carved, header included
  size_t capacity;  // bytes of the page
  int64_t live;     // live units, plus one while a cursor holds the page
};

namespace {

KvGraphUnitPage* NewPage(size_t size) {
  void* raw = KvGraphUnitPageAlloc(size);
  if (!raw) {
    return nullptr;
  }
  auto* page = static_cast<KvGraphUnitPage*>(raw);
  page->used = sizeof(KvGraphUnitPage);
  page->capacity = size;
  page->live = 0;
  return page;
}

void Unref(KvGraphUnitPage* page) {
  if (--page->live == 0) {
    KvGraphUnitPageFree(page);
  }
}

}  // namespace

void* KvGraphUnitCursor::Alloc(size_t bytes, uint32_t& offset) {
  bytes = (bytes + kAlign - 1) / kAlign * kAlign;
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
    big->used = need;
    big->live = 1;
    offset = sizeof(KvGraphUnitPage);
    return reinterpret_cast<char*>(big) + sizeof(KvGraphUnitPage);
  }
  if (!m_page || m_page->used + bytes > m_page->capacity) {
    Drop();
    const size_t size = need > m_nextPageSize ? kMaxPageSize : m_nextPageSize;
    m_page = NewPage(size);
    if (!m_page) {
      return nullptr;
    }
    m_nextPageSize = size < kMaxPageSize ? size * 2 : kMaxPageSize;
    m_page->live = 1;
  }
  offset = static_cast<uint32_t>(m_page->used);
  void* at = reinterpret_cast<char*>(m_page) + m_page->used;
  m_page->used += bytes;
  ++m_page->live;
  return at;
}

void KvGraphUnitCursor::Drop() {
  if (m_page) {
    Unref(m_page);
    m_page = nullptr;
  }
}

void KvGraphUnitRelease(void* unit, uint32_t offset) {
  if (unit) {
    Unref(reinterpret_cast<KvGraphUnitPage*>(static_cast<char*>(unit) - offset));
  }
}
