// Symbol tables: records named case-insensitively, kept in insertion order, with the name rules of the
// kit; the iterator walks a table forwards or backwards, skipping erased records when asked.
#pragma once

#include "kit/KitDbExport.h"
#include "kit/OdDbObject.h"

#include <string>
#include <unordered_map>
#include <vector>

class OdDbSymbolTableRecord;
class OdDbSymbolTableIterator;
using OdDbSymbolTableRecordPtr = OdSmartPtr<OdDbSymbolTableRecord>;
using OdDbSymbolTableIteratorPtr = OdSmartPtr<OdDbSymbolTableIterator>;

class KVKITDB_API OdDbSymbolTableRecord : public OdDbObject {
  KIT_RX_DECLARE_MEMBERS(OdDbSymbolTableRecord)

 public:
  ~OdDbSymbolTableRecord() override;

  const OdString& getName() const noexcept { return m_name; }
  //! Checks the name rule (OdError(eInvalidSymbolTableName)) and, in a table, the other names
  //! (OdError(eDuplicateRecordName)); the records a database must keep refuse (OdError(eInvalidInput)).
  void setName(const OdString& name);
  //! Stores a name as read from a file (xref-dependent names hold "|"); no checks.
  void setNameUnchecked(const OdString& name);
  //! The name holds "|": the record comes from an external reference.
  bool isDependent() const noexcept { return m_name.find(u'|') >= 0; }

 protected:
  OdDbSymbolTableRecord();
  //! Names this kind of record accepts besides the general rule ("*Active", "*Model_Space" …).
  virtual bool isSpecialName(const OdString& name) const;
  //! True for the records a database must keep under their name (layer "0", the standard linetypes).
  virtual bool isProtected() const;
  OdResult subErase(bool erasing) override;

 private:
  friend class OdDbSymbolTable;
  OdString m_name;
};

class KVKITDB_API OdDbSymbolTable : public OdDbObject {
  KIT_RX_DECLARE_MEMBERS(OdDbSymbolTable)

 public:
  ~OdDbSymbolTable() override;

  //! Null when absent; a live record first, an erased one only with `openErased`.
  OdDbSymbolTableRecordPtr getAt(const OdString& name, OdDb::OpenMode mode, bool openErased = false) const;
  //! Null id when absent; an erased record only with `getErasedRecord` (a live one of the name wins).
  OdDbObjectId getAt(const OdString& name, bool getErasedRecord = false) const;
  //! A live record of that name.
  bool has(const OdString& name) const;
  bool has(OdDbObjectId id) const;
  //! Adds the record to the table (and to the database, under a new handle, when it is not resident
  //! yet). Refusals: OdError(eInvalidSymbolTableName), OdError(eDuplicateRecordName) for a name a live
  //! record has (apart from the numbering of anonymous blocks and paper spaces and several "*Active"
  //! viewports), OdError(eInvalidInput) for a record of another kind or database, or a table that is
  //! not in a database.
  OdDbObjectId add(OdDbSymbolTableRecord* record);
  OdDbSymbolTableIteratorPtr newIterator(bool atBeginning = true, bool skipDeleted = true) const;
  //! Every record, erased ones included, in insertion order.
  const std::vector<OdDbObjectId>& recordIds() const noexcept { return m_records; }

 protected:
  OdDbSymbolTable();
  //! The class of the records this table holds.
  virtual OdRxClass* recordClass() const;
  //! The name a new or renamed record takes (numbering of anonymous names); the default keeps it.
  virtual OdString numberedName(const OdString& name) const;
  //! Names several live records may share.
  virtual bool allowsDuplicate(const OdString& name) const;

 private:
  friend class OdDbSymbolTableRecord;
  friend class OdDbSymbolTableIterator;
  static std::u16string keyOf(const OdString& name);
  //! The name `record` may take here: numbered, checked against the other live records.
  OdString acceptName(const OdString& name, const OdDbSymbolTableRecord* record) const;
  void reindex(OdDbObjectId id, const OdString& oldName, const OdString& newName);

  std::vector<OdDbObjectId> m_records;
  std::unordered_map<std::u16string, std::vector<OdDbObjectId>> m_index;  //!< folded name → records
};

class KVKITDB_API OdDbSymbolTableIterator : public OdRxObject {
  KIT_RX_DECLARE_MEMBERS(OdDbSymbolTableIterator)

 public:
  ~OdDbSymbolTableIterator() override;

  //! To the first (or last) record, past erased ones when asked.
  void start(bool atBeginning = true, bool skipDeleted = true);
  bool done() const noexcept;
  void step(bool forward = true, bool skipDeleted = true);
  //! Past the end these throw OdError(eInvalidIndex).
  OdDbObjectId getRecordId() const;
  OdDbSymbolTableRecordPtr getRecord(OdDb::OpenMode mode = OdDb::kForRead, bool openErased = false) const;
  //! Moves to the record with that id; false (and done) when the table has none.
  bool seek(OdDbObjectId id);

 private:
  friend class OdDbSymbolTable;
  OdDbSymbolTableIterator() = default;
  void skip(bool forward);

  OdSmartPtr<OdDbSymbolTable> m_table;
  std::ptrdiff_t m_position = 0;
};

using OdDbSymbolTablePtr = OdSmartPtr<OdDbSymbolTable>;

//! The general record-name rule: not empty, at most 255 characters, none of < > / \ " : ; ? * | = `,
//! no leading or trailing blank.
KVKITDB_API bool odDbIsValidSymbolName(const OdString& name);
