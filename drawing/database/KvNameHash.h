// KvNameHash: the names of one symbol table by hash: folded (upper-cased) names to record ids. The
// probe reads one array of 32-byte slots, two to a cache line: the upper half of the name's hash, the
// record id, and the key itself when it is short (most table names are); longer keys lie in a dense
// array beside it, read only when a slot's hash matches. A look-up of a short name reads one line.
#pragma once

#include "drawing/runtime/KcDbObjectId.h"
#include "drawing/runtime/KvArx52Export.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class KVARX52_API KvNameHash {
 public:
  KvNameHash() = default;
  ~KvNameHash();
  KvNameHash(const KvNameHash&) = delete;
  KvNameHash& operator=(const KvNameHash&) = delete;

  //! The key of a name: a-z upper-cased, everything else kept; a null name gives the empty key.
  static std::u16string fold(const char16_t* name);

  //! Whether the folded `name` is entered (folded here, so any case finds it), and its id in `id`.
  bool find(const char16_t* name, KcDbObjectId& id) const;
  //! The same as the id's value in the slot (no id object made); null when the name is not entered.
  const std::int64_t* findValue(const char16_t* name) const;
  bool contains(const char16_t* name) const;
  //! Enters `id` under the folded `name`; false (nothing changed) when that key is already there.
  bool insert(const char16_t* name, const KcDbObjectId& id);
  //! Removes the folded `name`; false when it is not there.
  bool erase(const char16_t* name);
  std::size_t size() const { return m_keys.size(); }
  //! Bytes of the slot array (what a probe reads from), for the benchmarks' floors.
  std::size_t slotBytes() const { return m_nSlots * sizeof(Slot); }

  //! The hash a name's slot is found by: of its folded units, never 0.
  static std::uint64_t hashOf(const char16_t* name);

 private:
  enum { kInline = 7 };
  //! `entry` 0 marks an empty slot; else the key is m_keys[entry - 1], and its first units (all of
  //! it when `length` is at most kInline) are in `text`.
  struct Slot {
    std::uint32_t tag = 0;  //!< the upper half of the key's hash
    std::uint32_t entry = 0;
    std::int64_t id = 0;       //!< the record id's value (an id object carries a virtual table)
    std::uint16_t length = 0;  //!< the key's length, kInline + 1 for any longer key
    char16_t text[kInline] = {};
  };
  static_assert(sizeof(Slot) == 32, "two slots to a cache line");
  struct Key {
    std::u16string text;
    std::uint64_t hash = 0;
  };
  struct FreeAligned {
    void operator()(Slot* slots) const;
  };

  static std::uint32_t tagOf(std::uint64_t hash) { return static_cast<std::uint32_t>(hash >> 32); }
  //! Whether the stored key is `name` folded.
  static bool sameKey(const std::u16string& key, const char16_t* name);
  //! The same, from the slot when the key is short.
  bool sameKey(const Slot& slot, const char16_t* name) const;
  static Slot slotFor(const Key& key, std::uint32_t entry, std::int64_t id);
  std::size_t mask() const { return m_nSlots - 1; }
  std::size_t home(std::uint64_t hash) const { return static_cast<std::size_t>(hash) & mask(); }
  std::size_t homeOfSlot(std::size_t i) const { return home(m_keys[m_slots.get()[i].entry - 1].hash); }
  //! The slot holding the folded `name`, or m_nSlots.
  std::size_t slotOf(const char16_t* name, std::uint64_t hash) const;
  //! The slot pointing at key `entry` (1-based), which is there.
  std::size_t slotOfEntry(std::uint32_t entry) const;
  //! Doubles the array (at least 16 slots) and enters every key again.
  void grow();
  //! Empties slot `i` and moves later keys of its run back, so that no probe stops short of them.
  void vacate(std::size_t i);

  std::unique_ptr<Slot[], FreeAligned> m_slots;
  std::size_t m_nSlots = 0;
  std::vector<Key> m_keys;
};
