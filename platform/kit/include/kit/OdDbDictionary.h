// OdDbDictionary: named entries (case-insensitive keys, case kept, insertion order) that own or refer
// to objects of the database; OdDbDictionaryWithDefault adds a default entry.
#pragma once

#include "kit/KitDbExport.h"
#include "kit/OdDbObject.h"

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

class OdDbDictionaryIterator;
using OdDbDictionaryIteratorPtr = OdSmartPtr<OdDbDictionaryIterator>;

class KVKITDB_API OdDbDictionary : public OdDbObject {
  KIT_RX_DECLARE_MEMBERS(OdDbDictionary)
  KIT_RX_DECLARE_CREATE(OdDbDictionary)

 public:
  ~OdDbDictionary() override;

  //! Null when absent or erased.
  OdDbObjectPtr getAt(const OdString& name, OdDb::OpenMode mode) const;
  //! Null id when absent.
  OdDbObjectId getAt(const OdString& name) const;
  bool has(const OdString& name) const;
  bool has(OdDbObjectId id) const;
  //! The key of an entry; empty when the id is not in this dictionary.
  OdString nameAt(OdDbObjectId id) const;
  //! Stores `object` under `name`: a non-resident object becomes resident (new handle) with this
  //! dictionary as owner (the dictionary must be resident), a resident one is re-owned. An existing
  //! entry of that name is replaced and its object erased. An empty name throws OdError(eInvalidInput).
  OdDbObjectId setAt(const OdString& name, OdDbObject* object);
  //! Removes the entry (the object stays, without owner); null id when absent.
  OdDbObjectId remove(const OdString& name);
  bool remove(OdDbObjectId id);
  //! Renames an entry; false when `oldName` is absent or `newName` taken.
  bool setName(const OdString& oldName, const OdString& newName);
  OdUInt32 numEntries() const noexcept { return static_cast<OdUInt32>(m_entries.size()); }
  //! Walks the entries in insertion order (a snapshot).
  OdDbDictionaryIteratorPtr newIterator() const;

  bool isTreatElementsAsHard() const noexcept { return m_hardOwner; }
  void setTreatElementsAsHard(bool hard) noexcept { m_hardOwner = hard; }
  OdDb::DuplicateRecordCloning mergeStyle() const noexcept { return m_mergeStyle; }
  //! 0–5; other values throw OdError(eOutOfRange).
  void setMergeStyle(OdDb::DuplicateRecordCloning style);

 protected:
  OdDbDictionary();

 private:
  static std::u16string keyOf(const OdString& name);
  void reindex();

  std::vector<std::pair<OdString, OdDbObjectId>> m_entries;
  std::unordered_map<std::u16string, std::size_t> m_index;  //!< folded key → position in m_entries
  bool m_hardOwner = false;
  OdDb::DuplicateRecordCloning m_mergeStyle = OdDb::kDrcIgnore;
};

class KVKITDB_API OdDbDictionaryWithDefault : public OdDbDictionary {
  KIT_RX_DECLARE_MEMBERS(OdDbDictionaryWithDefault)
  KIT_RX_DECLARE_CREATE(OdDbDictionaryWithDefault)

 public:
  ~OdDbDictionaryWithDefault() override;
  OdDbObjectId defaultId() const noexcept { return m_defaultId; }
  void setDefaultId(OdDbObjectId id) noexcept { m_defaultId = id; }

 protected:
  OdDbDictionaryWithDefault();

 private:
  OdDbObjectId m_defaultId;
};

class KVKITDB_API OdDbDictionaryIterator : public OdRxObject {
  KIT_RX_DECLARE_MEMBERS(OdDbDictionaryIterator)

 public:
  ~OdDbDictionaryIterator() override;
  bool done() const noexcept { return m_position >= m_entries.size(); }
  //! Moves on; false past the end.
  bool next() noexcept;
  //! Past the end these throw OdError(eInvalidIndex).
  const OdString& name() const;
  OdDbObjectId objectId() const;
  OdDbObjectPtr getObject(OdDb::OpenMode mode = OdDb::kForRead) const;

 private:
  friend class OdDbDictionary;
  OdDbDictionaryIterator() = default;
  std::vector<std::pair<OdString, OdDbObjectId>> m_entries;
  std::size_t m_position = 0;
};

using OdDbDictionaryPtr = OdSmartPtr<OdDbDictionary>;
using OdDbDictionaryWithDefaultPtr = OdSmartPtr<OdDbDictionaryWithDefault>;
