// KcDbDictionaryIteratorImp: the dictionary iterator over a dictionary's live entry map (not a
// snapshot). An entry is live when its id is not null and its stub is not marked erased.
#pragma once

#include "drawing/database/KcDbDictionaryImp.h"
#include "drawing/database/KcDbDictionaryIterator.h"
#include "drawing/runtime/KvArx52Export.h"

class KVARX52_API KcDbDictionaryIteratorImp : public KcDbDictionaryIterator {
 public:
  KCRX_DECLARE_MEMBERS(KcDbDictionaryIteratorImp);

  //! On the first live entry of `entries`, which must outlive the iterator.
  explicit KcDbDictionaryIteratorImp(const KcDbDictionaryEntries* entries);
  ~KcDbDictionaryIteratorImp() override;
  KcDbDictionaryIteratorImp(const KcDbDictionaryIteratorImp&) = delete;
  KcDbDictionaryIteratorImp& operator=(const KcDbDictionaryIteratorImp&) = delete;

  const XCHAR* name() const override;
  Kcad::ErrorStatus getObject(KcDbObject*& object, KcDb::OpenMode mode) override;
  KcDbObjectId objectId() const override;
  bool done() const override;
  bool next() override;
  bool setPosition(const KcDbObjectId& id) override;
  bool rewind() override;

  //! Whether `id` names an object that is not erased.
  static bool isLive(const KcDbObjectId& id);

 private:
  //! Moves forward from the current position to the first live entry (or the end).
  void skipDead();

  KcDbDictionaryEntries::const_iterator m_position;
  const KcDbDictionaryEntries* m_pEntries;
};
