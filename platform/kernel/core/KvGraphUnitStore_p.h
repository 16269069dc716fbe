// Private: the page store that graph units are carved from. Each unit keeps its distance from the
// start of its page (stuGraphUnit::m_nStoreOffset); the page counts its live units (and stays while a
// builder still carves from it) and is freed when the count drops to zero, so units may outlive the
// builder that made them. Records that live as long as their page (the units' shared contexts) may
// ask to be finalised when it goes. Freed pages of the cursors' sizes are kept, up to a bound, for the
// next regeneration, so that a steady stream of regenerations does not fault its memory in again.
#pragma once

#include <cstddef>
#include <cstdint>

struct KvGraphUnitPage;

//! A page-lived record's finaliser, linked into its page.
struct KvGraphUnitPageFinal {
  KvGraphUnitPageFinal* next = nullptr;
  void (*run)(KvGraphUnitPageFinal*) = nullptr;
};

//! A builder's carving position; Drop gives up its hold on the current page. The units carved from the
//! held page are counted here and handed to the page when the hold ends.
class KvGraphUnitCursor {
 public:
  enum { kAlign = 8 };

  KvGraphUnitCursor() = default;
  ~KvGraphUnitCursor() { Drop(); }
  KvGraphUnitCursor(const KvGraphUnitCursor&) = delete;
  KvGraphUnitCursor& operator=(const KvGraphUnitCursor&) = delete;

  static size_t Aligned(size_t bytes) {
    const size_t a = kAlign;
    return bytes == 0 ? a : (bytes + a - 1) / a * a;
  }

  //! Uninitialised storage of `bytes` (8-byte aligned) for one unit, and its offset in its page;
  //! null when memory runs out.
  void* Alloc(size_t bytes, uint32_t& offset) {
    bytes = Aligned(bytes);
    if (static_cast<size_t>(m_end - m_pos) < bytes) {
      return AllocOnNewPage(bytes, offset);
    }
    char* at = m_pos;
    m_pos += bytes;
    ++m_carved;
    offset = static_cast<uint32_t>(at - m_base);
    return at;
  }
  //! The next Alloc of `bytes` comes from the current page.
  bool Fits(size_t bytes) const { return static_cast<size_t>(m_end - m_pos) >= Aligned(bytes); }
  //! `p` lies in the current page.
  bool OnCurrentPage(const void* p) const {
    const auto* at = static_cast<const char*>(p);
    return m_base && at >= m_base && at < m_end;
  }
  void Drop();

 private:
  void* AllocOnNewPage(size_t bytes, uint32_t& offset);

  KvGraphUnitPage* m_page = nullptr;
  char* m_base = nullptr;
  char* m_pos = nullptr;
  char* m_end = nullptr;
  int64_t m_carved = 0;
  //! Pages grow with the builder's output, so small builders stay small.
  size_t m_nextPageSize = 0;
};

//! The page of a unit (its offset as given by Alloc).
inline KvGraphUnitPage* KvGraphUnitPageOf(void* unit, uint32_t offset) {
  return reinterpret_cast<KvGraphUnitPage*>(static_cast<char*>(unit) - offset);
}
//! Returns one unit's storage; the page goes with its last unit.
void KvGraphUnitRelease(void* unit, uint32_t offset);
//! Returns the storage of `count` units of one page at once.
void KvGraphUnitReleaseMany(KvGraphUnitPage* page, int64_t count);
//! Runs `final` when the page of the unit at `unit` (offset as given by Alloc) goes.
void KvGraphUnitFinalWithPage(void* unit, uint32_t offset, KvGraphUnitPageFinal* final);
