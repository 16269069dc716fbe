// KvUndoData: the store of undo items, oldest at the front and newest at the back. Past its item
// limit the oldest items leave memory in batches, through the spill operations of the concrete store.
#pragma once

#include "drawing/database/KvUndo.h"
#include "drawing/runtime/KvArx52Export.h"

#include "afx/core/afx.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

class KcRxClass;
class KvIdList;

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

//! The default store: past 1000 items the oldest leave memory in files of 151 items, which come
//! back one at a time, newest first, once the items in memory are used up. Each file is checked
//! against the size and digest noted when it was written; a file that fails the check, cannot be
//! read or is damaged brings nothing back.
class KVARX52_API KvUndoDataTempFile : public KvUndoData {
 public:
  enum : std::int32_t { kItemLimit = 1000 };
  //! Ends the filed items of one item in a spill file.
  enum : std::int32_t { kEndOfChain = 0x7FFFFFFF };

  KvUndoDataTempFile() : KvUndoData(kItemLimit) {}
  //! Deletes the spill files.
  ~KvUndoDataTempFile() override;

  void beginSpill() override;
  //! Takes the item into the open batch (`item` becomes null).
  void spillItem(Item*& item) override;
  //! Writes the batch into a new temporary file and frees its items.
  void endSpill() override;
  bool reload(const CString* text, bool& same) override;
  void removeSpill() override;
  bool isSpillEmpty() const override;

  //! The spill files, oldest batch first.
  std::vector<CString> spillFileNames() const;

  //! The bytes of a spill file for `items` (count, then per item its kind, id, text, flags and
  //! filed items). False when the image cannot be made.
  static bool writeSpillImage(const std::vector<Item*>& items, std::vector<std::uint8_t>& bytes);
  //! The items of a spill-file image, oldest first, appended to `items` (which the caller frees).
  //! False, with nothing appended, for an image that is truncated or does not hold what its counts
  //! and codes say.
  static bool readSpillImage(const std::uint8_t* bytes, std::size_t size, std::vector<Item*>& items);

 private:
  //! A whole-erase item's class and owner list, which the file does not hold.
  struct ErasedItem {
    std::uint32_t index;
    const KcRxClass* objectClass;
    KvIdList* ownerList;
  };
  struct SpillFile {
    CString name;
    std::uint64_t size = 0;
    std::uint64_t digest = 0;
    bool written = false;
    std::vector<ErasedItem> erased;
  };
  //! The items of the newest spill file, which is deleted and forgotten; false when none came back.
  bool reloadNewest(std::vector<Item*>& items);

  std::deque<SpillFile> m_spillFiles;
  std::vector<Item*>* m_pSpillBatch = nullptr;
};
