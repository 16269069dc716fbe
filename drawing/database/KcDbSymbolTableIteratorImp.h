// KcDbSymbolTableIteratorImp: a position in a table's name index, walked in key order with or
// without the erased records.
#pragma once

#include "drawing/database/KcDbSymbolTableImp.h"
#include "drawing/runtime/KvArx52Export.h"

#include "base/UseMemPoolBaseObject.h"

class KVARX52_API KcDbSymbolTableIteratorImp : public UseMemPoolBaseObject {
 public:
  explicit KcDbSymbolTableIteratorImp(KcDbSymbolTableImp* table);
  //! Tells the table (while it lives) that no iterator lives any more.
  ~KcDbSymbolTableIteratorImp() override;
  KcDbSymbolTableIteratorImp(const KcDbSymbolTableIteratorImp&) = delete;
  KcDbSymbolTableIteratorImp& operator=(const KcDbSymbolTableIteratorImp&) = delete;

  //! The first entry, or the last one when `atBeginning` is false.
  void start(bool atBeginning, bool skipDeleted);
  //! Stepping back from the first entry ends the walk as stepping past the last does.
  void step(bool forward, bool skipDeleted);
  //! True at the end and once the table is gone.
  bool done() const { return !m_pIndex || m_position == m_pIndex->end(); }
  //! Called by a table being deleted: the iterator forgets it and is done from then on.
  void detach() {
    m_pTable = nullptr;
    m_pIndex = nullptr;
  }
  //! The current entry's id; null when done.
  KcDbObjectId currentId() const { return done() ? KcDbObjectId() : m_position->second; }
  //! 16 null id; 3 (and done) when no entry has the id; 0 positioned on it.
  Kcad::ErrorStatus seek(const KcDbObjectId& id);

 private:
  void advance(bool forward);
  void skipErased(bool forward);

  KcDbSymbolTableImp* m_pTable;
  const KcDbSymbolTableImp::NameIndex* m_pIndex;
  KcDbSymbolTableImp::NameIndex::const_iterator m_position;
};
