// KcDbDimStyleTableIterator: the iterator of the dimension style table;
// its getRecord hands out dimension style records only.
#pragma once

#include "drawing/database/KcDbSymbolTableIterator.h"

class KcDbDimStyleTableRecord;

class KVARX52_API KcDbDimStyleTableIterator : public KcDbSymbolTableIterator {
 public:
  explicit KcDbDimStyleTableIterator(KcDbSymbolTableIteratorImp*& imp);
  ~KcDbDimStyleTableIterator() override;

  using KcDbSymbolTableIterator::getRecord;
  //! 129 when done; else the open's status, 46 (closed again) for a record of another class.
  Kcad::ErrorStatus getRecord(KcDbDimStyleTableRecord*& record, KcDb::OpenMode mode = KcDb::kForRead,
                              bool openErased = false) const;
};
