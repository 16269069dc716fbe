// KcDbDwgCopyFiler: the record filer of object copies and clones (filer type 1); it differs from
// KcDbDwgFiler only in its class.
#pragma once

#include "drawing/database/KcDbDwgFiler.h"
#include "drawing/runtime/KvArx52Export.h"

class KVARX52_API KcDbDwgCopyFiler : public KcDbDwgFiler {
  KCRX_DECLARE_MEMBERS(KcDbDwgCopyFiler);

 public:
  //! Filer type 1, version 11.
  KcDbDwgCopyFiler();
  ~KcDbDwgCopyFiler() override;
};
