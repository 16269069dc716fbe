// KcDbTextStyleTableIterator: the iterator of the text style table;
// its getRecord hands out text style records only.
#pragma once

#include "drawing/database/KcDbSymbolTableIterator.h"

class KcDbTextStyleTableRecord;

class KVARX52_API KcDbTextStyleTableIterator : public KcDbSymbolTableIterator {
 public:
  explicit KcDbTextStyleTableIterator(KcDbSymbolTableIteratorImp*& imp);
  ~KcDbTextStyleTableIterator() override;

  using KcDbSymbolTableIterator::getRecord;
  //! 129 when done; else the open's status, 46 (closed again) for a record of another class.
  Kcad::ErrorStatus getRecord(KcDbTextStyleTableRecord*& record, KcDb::OpenMode mode = KcDb::kForRead,
                              bool openErased = false) const;
};
