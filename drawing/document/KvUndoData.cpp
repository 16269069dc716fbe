/*
 * Keeps undo items in a deque and moves the oldest out once the item limit is reached. push ends
 * in checkLimit, which drives beginSpill, spillItem and endSpill of the concrete store. newestItem
 * and previousCommandIs turn to reload when the items in memory cannot answer. The memory store
 * has nowhere to spill to, so the items that leave it are freed for good.
 */
#include "drawing/document/KvUndoData.h"

KvUndoData::~KvUndoData() {
  for (Item* item : m_items) {
    Item::free(item);
  }
}

void KvUndoData::push(Item* item) {
  m_items.push_back(item);
  checkLimit();
}

void KvUndoData::clear() {
  for (Item* item : m_items) {
    Item::free(item);
  }
  m_items.clear();
  removeSpill();
}

bool KvUndoData::popBack() {
  if (m_items.empty()) {
    return false;
  }
  Item::free(m_items.back());
  m_items.pop_back();
  return true;
}

KvUndoData::Item* KvUndoData::newestItem() {
  if (m_items.empty()) {
    bool same = false;
    reload(nullptr, same);
  }
  return m_items.empty() ? nullptr : m_items.back();
}

bool KvUndoData::previousCommandIs(const CString& text) {
  // The newest command item alone decides; an older one with the same text does not count.
  for (auto it = m_items.rbegin(); it != m_items.rend(); ++it) {
    if ((*it)->kind == Item::kCommand) {
      return (*it)->commandText == text;
    }
  }
  bool same = false;
  reload(&text, same);
  return same;
}

void KvUndoData::checkLimit() {
  const std::int32_t count = static_cast<std::int32_t>(m_items.size());
  if (count < m_nItemLimit) {
    return;
  }
  // Keep at least the newest 100 items in memory; batches hold spillBatch + 1 items, and the walk
  // ends after the batch that leaves fewer than spillBatch + 100 items to go.
  const std::int32_t n = count > 200 ? count - 100 : count;
  // With 5000 items n is 4900; after 31 batches (4681 items) `remaining` is 220, below 250, so the
  // walk stops with 319 items left.
  std::int32_t remaining = n;
  std::int32_t inBatch = 0;
  bool batchOpen = false;
  for (std::int32_t i = 0; i < n && !m_items.empty(); ++i) {
    if (inBatch == 0) {
      beginSpill();
      batchOpen = true;
    }
    Item* item = m_items.front();
    m_items.pop_front();
    spillItem(item);
    // A store that took the item has set it to null; otherwise it is freed here, which is how the
    // memory store drops items.
    if (item) {
      Item::free(item);
    }
    if (inBatch < m_nSpillBatch) {
      ++inBatch;
    } else {
      endSpill();
      batchOpen = false;
      inBatch = 0;
      if (remaining < m_nSpillBatch + 100) {
        break;
      }
    }
    --remaining;
  }
  // The walk can reach n in the middle of a batch, which must still be closed.
  if (batchOpen) {
    endSpill();
  }
}

// --- The memory store.

KvUndoDataTempMem::~KvUndoDataTempMem() = default;

void KvUndoDataTempMem::beginSpill() {}

void KvUndoDataTempMem::spillItem(Item*& /*item*/) {}

void KvUndoDataTempMem::endSpill() {}

bool KvUndoDataTempMem::reload(const CString* /*text*/, bool& /*same*/) { return false; }

void KvUndoDataTempMem::removeSpill() {}

bool KvUndoDataTempMem::isSpillEmpty() const { return true; }
