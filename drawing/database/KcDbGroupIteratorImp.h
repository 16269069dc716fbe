// KcDbGroupIteratorImp: the group iterator over a group's live id set (not a snapshot).
#pragma once

#include "drawing/database/KcDbGroupImp.h"
#include "drawing/database/KcDbGroupIterator.h"
#include "drawing/runtime/KvArx52Export.h"

class KVARX52_API KcDbGroupIteratorImp : public KcDbGroupIterator {
 public:
  //! On the first id of `ids`, which must outlive the iterator.
  explicit KcDbGroupIteratorImp(const KcDbGroupIds* ids) : m_pIds(ids), m_position(ids->begin()) {}
  ~KcDbGroupIteratorImp() override;

  Kcad::ErrorStatus getObject(KcDbObject*& object, KcDb::OpenMode mode) override;
  KcDbObjectId objectId() const override;
  bool done() const override;
  bool next() override;

 private:
  const KcDbGroupIds* m_pIds;
  KcDbGroupIds::const_iterator m_position;
};
