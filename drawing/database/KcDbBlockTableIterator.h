// KcDbBlockTableIterator: the iterator of the block table; its getRecord hands out block records only.
#pragma once

#include "drawing/database/KcDbSymbolTableIterator.h"

class KcDbBlockTableRecord;

class KVARX52_API KcDbBlockTableIterator : public KcDbSymbolTableIterator {
 public:
  explicit KcDbBlockTableIterator(KcDbSymbolTableIteratorImp*& imp);
  ~KcDbBlockTableIterator() override;

  using KcDbSymbolTableIterator::getRecord;
  //! 129 when done; else the open's status, 46 (closed again) for a record of another class.
  Kcad::ErrorStatus getRecord(KcDbBlockTableRecord*& record, KcDb::OpenMode mode = KcDb::kForRead,
                              bool openErased = false) const;
};
