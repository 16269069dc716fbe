// KcDbSymbolTableImp: the name index of one symbol table (upper-cased name -> record id), the
// naming rules that keep it consistent (add, rename, anonymous numbering) and the one-iterator flag.
#pragma once

#include "drawing/database/KvNameHash.h"
#include "drawing/runtime/KcDbObjectId.h"
#include "drawing/runtime/KcadErrorStatus.h"
#include "drawing/runtime/KvArx52Export.h"

#include "base/UseMemPoolBaseObject.h"

#include "afx/core/afx.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class KcDbSymbolTable;
class KcDbSymbolTableIteratorImp;
class KcDbSymbolTableRecord;

class KVARX52_API KcDbSymbolTableImp : public UseMemPoolBaseObject {
 public:
  //! Ordered by the code units of the upper-cased names, so "*" sorts before digits and letters.
  using NameIndex = std::map<CString, KcDbObjectId>;

  explicit KcDbSymbolTableImp(KcDbSymbolTable* table) : m_pTable(table) {}
  //! Frees the index; the records stay in their database. Iterators still alive are detached and
  //! report done from then on.
  ~KcDbSymbolTableImp() override;
  KcDbSymbolTableImp(const KcDbSymbolTableImp&) = delete;
  KcDbSymbolTableImp& operator=(const KcDbSymbolTableImp&) = delete;

  KcDbSymbolTable* table() const { return m_pTable; }
  //! The ordered index, for walks in name order; changes go through add, renameEntry and removeKey.
  const NameIndex& index() const { return m_index; }
  bool noLiveIterator() const { return m_bNoLiveIterator; }
  void setNoLiveIterator(bool none) { m_bNoLiveIterator = none; }

  //! The index key of a name: upper-cased (a-z only); a null name gives the empty key.
  static CString keyOf(PCXSTR name);
  //! True when the id has a linked stub with an object that is not marked erased.
  static bool isLive(const KcDbObjectId& id);
  //! The same for an id's value.
  static bool isLiveValue(std::int64_t value);

  //! 22 not in the index; 80 erased (or without object) unless `getErased`; else the id and 0.
  Kcad::ErrorStatus getAt(PCXSTR name, KcDbObjectId& id, bool getErased) const;
  //! True when the upper-cased name is in the index, erased records included.
  bool has(PCXSTR name) const { return m_byKey.contains(name); }
  //! Whether the name is in the index (erased records included), and its record id in `id`.
  bool find(PCXSTR name, KcDbObjectId& id) const { return m_byKey.find(name, id); }
  //! Names the record when needed, adds it to the table's database and indexes it: 124 table
  //! outside a database, 26 name taken, a refusal of the database passed on. The record is left
  //! open for write, as the database leaves every added object.
  Kcad::ErrorStatus add(KcDbObjectId* id, KcDbSymbolTableRecord* record);
  //! Moves the index entry of `oldName` to `newName`, which becomes an anonymous "*U" name when it
  //! is empty. False (nothing changed) while an iterator lives, for an unknown old name or a taken
  //! new name; a change of case only is always accepted.
  bool renameEntry(CString& newName, const CString& oldName);
  //! `prefix` followed by one more than the largest number already used after it ("*U" when null).
  CString nextAnonymousName(PCXSTR prefix = nullptr) const;
  //! The number of index entries whose record is live.
  std::int32_t getSize() const;
  void removeKey(PCXSTR name);

  // The iterators over this index, so that deleting the table can detach them.
  void attachIterator(KcDbSymbolTableIteratorImp* iterator);
  void detachIterator(KcDbSymbolTableIteratorImp* iterator);

 private:
  KcDbSymbolTable* m_pTable;
  NameIndex m_index;
  //! The same entries hashed, so that a look-up by name costs the same however large the table.
  KvNameHash m_byKey;
  bool m_bNoLiveIterator = true;
  std::vector<KcDbSymbolTableIteratorImp*> m_iterators;
  //! Whether `key` is `head` followed by a number, and the number.
  static bool numberAfter(const CString& key, const CString& head, std::int64_t& value);
  //! Enters or removes a key in both indexes.
  void insertKey(const CString& key, const KcDbObjectId& id);
  void eraseKey(const CString& key);
  //! Keeps the largest numbers of the asked prefixes in step with a key added or removed.
  void noteKey(const CString& key, bool added);

  //! Per anonymous prefix asked for, the largest number used after it, so that naming many
  //! anonymous records does not scan the whole index each time.
  mutable std::map<CString, std::int64_t> m_anonymousLargest;
};
