// KvUndoData: the store of undo items, oldest at the front and newest at the back. Past its item
// limit the oldest items leave memory in batches, through the spill operations of the concrete store.
#pragma once

#include "drawing/document/KvUndo.h"
#include "drawing/runtime/KvArx52Export.h"

#include "afx/core/afx.h"

#include <cstdint>
#include <deque>

class KVARX52_API KvUndoData {
 public:
  using Item = KvUndo::stuUdUnit;
  enum : std::int32_t { kSpillBatch = 150 };

  explicit KvUndoData(std::int32_t itemLimit) : m_nItemLimit(itemLimit) {}
  //! Frees the items in memory.
  virtual ~KvUndoData();
  KvUndoData(const KvUndoData&) = delete;
  KvUndoData& operator=(const KvUndoData&) = delete;

  //! Starts a batch of items that leave memory.
  virtual void beginSpill() = 0;
  //! Takes `item` into the open batch; a store that takes it sets `item` to null.
  virtual void spillItem(Item*& item) = 0;
  //! Writes the open batch out and frees its items.
  virtual void endSpill() = 0;
  //! Brings spilled items back in front of those in memory; `text` (or null) decides `same`.
  virtual bool reload(const CString* text, bool& same) = 0;
  //! Deletes all spilled data.
  virtual void removeSpill() = 0;
  virtual bool isSpillEmpty() const = 0;

  //! Appends `item` as the newest and applies the limit.
  void push(Item* item);
  //! Frees every item in memory and the spilled data.
  void clear();
  //! Removes and frees the newest item in memory; false when memory holds none.
  bool popBack();
  //! The newest item, reloading once when memory holds none; null when there is still none.
  Item* newestItem();
  //! Whether the newest command item has the text `text` (case-sensitive).
  bool previousCommandIs(const CString& text);
  //! Past the item limit, moves the oldest items out in batches of 151.
  void checkLimit();

  bool isEmpty() const { return m_items.empty() && isSpillEmpty(); }
  const std::deque<Item*>& items() const { return m_items; }
  std::int32_t itemLimit() const { return m_nItemLimit; }

 protected:
  std::deque<Item*> m_items;
  std::int32_t m_nItemLimit;
  std::int32_t m_nSpillBatch = kSpillBatch;
};

//! The store that keeps everything in memory: the oldest items past 5000 are dropped.
class KVARX52_API KvUndoDataTempMem : public KvUndoData {
 public:
  enum : std::int32_t { kItemLimit = 5000 };

  KvUndoDataTempMem() : KvUndoData(kItemLimit) {}
  ~KvUndoDataTempMem() override;

  void beginSpill() override;
  //! Leaves the item with the caller, which frees it.
  void spillItem(Item*& item) override;
  void endSpill() override;
  //! Nothing comes back: false, `same` untouched.
  bool reload(const CString* text, bool& same) override;
  void removeSpill() override;
  bool isSpillEmpty() const override;
};
