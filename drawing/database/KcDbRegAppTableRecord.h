// KcDbRegAppTableRecord: a registered application, the name under which extended data is attached
// to objects. It is a named record and nothing else.
#pragma once

#include "drawing/database/KcDbSymbolTableRecord.h"

class KcDbRegAppTable;

class KVARX52_API KcDbRegAppTableRecord : public KcDbSymbolTableRecord {
 public:
  KCRX_DECLARE_MEMBERS(KcDbRegAppTableRecord);
  using TableType = KcDbRegAppTable;

  KcDbRegAppTableRecord();
  ~KcDbRegAppTableRecord() override;
};
