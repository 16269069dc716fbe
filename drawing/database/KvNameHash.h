// KvNameHash: the names of one symbol table by hash: folded (upper-cased) names to record ids in one
// array of slots probed in a row, so that a look-up by name reads one or two cache lines of one array
// however many names the table holds.
#pragma once

#include "drawing/runtime/KcDbObjectId.h"
#include "drawing/runtime/KvArx52Export.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class KVARX52_API KvNameHash {
 public:
  //! The key of a name: a-z upper-cased, everything else kept; a null name gives the empty key.
  static std::u16string fold(const char16_t* name);

  //! The id entered under the folded `name` (folded here, so any case finds it); null when none.
  const KcDbObjectId* find(const char16_t* name) const;
  bool contains(const char16_t* name) const { return find(name) != nullptr; }
  //! Enters `id` under the folded `name`; false (nothing changed) when that key is already there.
  bool insert(const char16_t* name, const KcDbObjectId& id);
  //! Removes the folded `name`; false when it is not there.
  bool erase(const char16_t* name);
  std::size_t size() const { return m_count; }

 private:
  //! `hash` 0 marks an empty slot (a key's hash is never 0).
  struct Slot {
    std::uint64_t hash = 0;
    KcDbObjectId id;
    std::u16string key;
  };

  static std::uint64_t hashOf(const char16_t* name);
  //! Whether the stored key is `name` folded.
  static bool sameKey(const std::u16string& key, const char16_t* name);
  std::size_t home(std::uint64_t hash) const { return static_cast<std::size_t>(hash) & (m_slots.size() - 1); }
  //! The slot holding the folded `name`, or the size of the array.
  std::size_t slotOf(const char16_t* name, std::uint64_t hash) const;
  //! Doubles the array (at least 16 slots) and enters every key again.
  void grow();
  //! Empties slot `i` and moves later keys of its run back, so that no probe stops short of them.
  void vacate(std::size_t i);

  std::vector<Slot> m_slots;
  std::size_t m_count = 0;
};
