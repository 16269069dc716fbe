// KcDbViewTableRecord: a named view: a view record that adds nothing to the view data.
#pragma once

#include "drawing/database/KcDbAbstractViewTableRecord.h"

class KVARX52_API KcDbViewTableRecord : public KcDbAbstractViewTableRecord {
 public:
  KCRX_DECLARE_MEMBERS(KcDbViewTableRecord);

  KcDbViewTableRecord();
  ~KcDbViewTableRecord() override;
};
