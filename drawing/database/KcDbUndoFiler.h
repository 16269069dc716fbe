// KcDbUndoFiler: the record filer of undo images (filer type 2); it differs from KcDbDwgFiler
// only in its class, so that an object being filed can tell an undo from other filing.
#pragma once

#include "drawing/database/KcDbDwgFiler.h"
#include "drawing/runtime/KvArx52Export.h"

class KVARX52_API KcDbUndoFiler : public KcDbDwgFiler {
  KCRX_DECLARE_MEMBERS(KcDbUndoFiler);

 public:
  //! Filer type 2, version 11.
  KcDbUndoFiler();
  ~KcDbUndoFiler() override;
};
