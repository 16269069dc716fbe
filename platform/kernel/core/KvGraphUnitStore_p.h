// Private: the page store that graph units are carved from. Each unit keeps its distance from the
// start of its page (stuGraphUnit::m_nStoreOffset); the page counts its live units (plus one while a
// builder still carves from it) and is freed when the count drops to zero, so units may outlive the
// builder that made them.
#pragma once

#include <cstddef>
#include <cstdint>

struct KvGraphUnitPage;

//! A builder's carving position; Drop gives up its hold on the current page.
class KvGraphUnitCursor {
 public:
  KvGraphUnitCursor() = default;
  ~KvGraphUnitCursor() { Drop(); }
  KvGraphUnitCursor(const KvGraphUnitCursor&) = delete;
  KvGraphUnitCursor& operator=(const KvGraphUnitCursor&) = delete;

  //! Uninitialised storage of `bytes` (16-byte aligned) for one unit, and its offset in its page;
  //! null when memory runs out.
  void* Alloc(size_t bytes, uint32_t& offset);
  void Drop();

 private:
  KvGraphUnitPage* m_page = nullptr;
  //! Pages grow with the builder's output, so small builders stay small.
  size_t m_nextPageSize = 0;
};

//! Platform page memory (native/, win/): a block of `size` bytes, large blocks backed by large pages
//! where the system offers them; null when memory runs out.
void* KvGraphUnitPageAlloc(size_t size);
void KvGraphUnitPageFree(void* page);

//! Returns one unit's storage (its offset as given by Alloc); the page goes with its last unit.
void KvGraphUnitRelease(void* unit, uint32_t offset);
