// KcDbLinetypeTableIterator: the iterator of the linetype table;
// its getRecord hands out linetype records only.
#pragma once

#include "drawing/database/KcDbSymbolTableIterator.h"

class KcDbLinetypeTableRecord;

class KVARX52_API KcDbLinetypeTableIterator : public KcDbSymbolTableIterator {
 public:
  explicit KcDbLinetypeTableIterator(KcDbSymbolTableIteratorImp*& imp);
  ~KcDbLinetypeTableIterator() override;

  using KcDbSymbolTableIterator::getRecord;
  //! 129 when done; else the open's status, 46 (closed again) for a record of another class.
  Kcad::ErrorStatus getRecord(KcDbLinetypeTableRecord*& record, KcDb::OpenMode mode = KcDb::kForRead,
                              bool openErased = false) const;
};
