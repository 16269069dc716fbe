// KcDbViewportTableIterator: the iterator of the ViewportTable table; its getRecord hands out ViewportTableRecord
// records only.
#pragma once

#include "drawing/database/KcDbAbstractViewTableIterator.h"

class KcDbViewportTableRecord;

class KVARX52_API KcDbViewportTableIterator : public KcDbAbstractViewTableIterator {
 public:
  explicit KcDbViewportTableIterator(KcDbSymbolTableIteratorImp*& imp);
  ~KcDbViewportTableIterator() override;

  using KcDbAbstractViewTableIterator::getRecord;
  //! 129 when done; else the open's status, 46 (closed again) for a record of another class.
  Kcad::ErrorStatus getRecord(KcDbViewportTableRecord*& record, KcDb::OpenMode mode = KcDb::kForRead,
                              bool openErased = false) const;
};
