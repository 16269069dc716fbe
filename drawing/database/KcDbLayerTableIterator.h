// KcDbLayerTableIterator: the iterator of the layer table;
// its getRecord hands out layer records only.
#pragma once

#include "drawing/database/KcDbSymbolTableIterator.h"

class KcDbLayerTableRecord;

class KVARX52_API KcDbLayerTableIterator : public KcDbSymbolTableIterator {
 public:
  explicit KcDbLayerTableIterator(KcDbSymbolTableIteratorImp*& imp);
  ~KcDbLayerTableIterator() override;

  using KcDbSymbolTableIterator::getRecord;
  //! 129 when done; else the open's status, 46 (closed again) for a record of another class.
  Kcad::ErrorStatus getRecord(KcDbLayerTableRecord*& record, KcDb::OpenMode mode = KcDb::kForRead,
                              bool openErased = false) const;
};
