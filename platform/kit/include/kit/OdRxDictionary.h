// OdRxDictionary: names mapped to kit objects, iterated in insertion order; the class, service and
// module dictionaries of the runtime are of this kind. Keys are case-sensitive.
#pragma once

#include "kit/KitExport.h"
#include "kit/OdRxObject.h"
#include "kit/OdString.h"

#include <unordered_map>
#include <utility>
#include <vector>

class OdRxDictionaryIterator;

class KVKITCORE_API OdRxDictionary : public OdRxObject {
  KIT_RX_DECLARE_MEMBERS(OdRxDictionary)
  KIT_RX_DECLARE_CREATE(OdRxDictionary)

 public:
  OdRxDictionary() = default;
  ~OdRxDictionary() override;

  //! Stores `object` under `key` (a new key goes last, an existing one keeps its place) and returns the
  //! object it replaces (null when the key is new).
  OdRxObjectPtr putAt(const OdString& key, OdRxObject* object);
  //! Null when absent.
  OdRxObjectPtr getAt(const OdString& key) const;
  //! Removes the entry and returns its object (null when absent).
  OdRxObjectPtr remove(const OdString& key);
  bool has(const OdString& key) const;
  OdUInt32 numEntries() const noexcept { return static_cast<OdUInt32>(m_entries.size()); }
  //! Walks a snapshot of the entries: changes made while iterating do not disturb it.
  OdSmartPtr<OdRxDictionaryIterator> newIterator() const;

 private:
  struct KeyHash {
    std::size_t operator()(const OdString& key) const noexcept;
  };

  std::vector<std::pair<OdString, OdRxObjectPtr>> m_entries;
  std::unordered_map<OdString, std::size_t, KeyHash> m_index;  //!< key → position in m_entries
};

class KVKITCORE_API OdRxDictionaryIterator : public OdRxObject {
  KIT_RX_DECLARE_MEMBERS(OdRxDictionaryIterator)

 public:
  ~OdRxDictionaryIterator() override;

  bool done() const noexcept { return m_position >= m_entries.size(); }
  //! Moves to the next entry; false when there is none.
  bool next() noexcept;
  //! Key and object of the current entry; past the end they throw OdError(eInvalidIndex).
  const OdString& getKey() const;
  OdRxObjectPtr object() const;

 private:
  friend class OdRxDictionary;
  OdRxDictionaryIterator() = default;

  std::vector<std::pair<OdString, OdRxObjectPtr>> m_entries;
  std::size_t m_position = 0;
};

using OdRxDictionaryPtr = OdSmartPtr<OdRxDictionary>;
using OdRxDictionaryIteratorPtr = OdSmartPtr<OdRxDictionaryIterator>;
