// KcDbRegAppTableIterator: the iterator of the registered-application table;
// its getRecord hands out registered-application records only.
#pragma once

#include "drawing/database/KcDbSymbolTableIterator.h"

class KcDbRegAppTableRecord;

class KVARX52_API KcDbRegAppTableIterator : public KcDbSymbolTableIterator {
 public:
  explicit KcDbRegAppTableIterator(KcDbSymbolTableIteratorImp*& imp);
  ~KcDbRegAppTableIterator() override;

  using KcDbSymbolTableIterator::getRecord;
  //! 129 when done; else the open's status, 46 (closed again) for a record of another class.
  Kcad::ErrorStatus getRecord(KcDbRegAppTableRecord*& record, KcDb::OpenMode mode = KcDb::kForRead,
                              bool openErased = false) const;
};
