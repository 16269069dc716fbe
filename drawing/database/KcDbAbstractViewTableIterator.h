// KcDbAbstractViewTableIterator: the iterator of the AbstractViewTable table; its getRecord hands out
// AbstractViewTableRecord records only.
#pragma once

#include "drawing/database/KcDbSymbolTableIterator.h"

class KcDbAbstractViewTableRecord;

class KVARX52_API KcDbAbstractViewTableIterator : public KcDbSymbolTableIterator {
 public:
  explicit KcDbAbstractViewTableIterator(KcDbSymbolTableIteratorImp*& imp);
  ~KcDbAbstractViewTableIterator() override;

  using KcDbSymbolTableIterator::getRecord;
  //! 129 when done; else the open's status, 46 (closed again) for a record of another class.
  Kcad::ErrorStatus getRecord(KcDbAbstractViewTableRecord*& record, KcDb::OpenMode mode = KcDb::kForRead,
                              bool openErased = false) const;
};
