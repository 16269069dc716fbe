// KcDbDeepCloneFiler: the record filer of deep cloning (filer type 6): objects file themselves
// into it and the clone walks the references they wrote.
#pragma once

#include "drawing/database/KcDbDwgFiler.h"
#include "drawing/runtime/KvArx52Export.h"

class KVARX52_API KcDbDeepCloneFiler : public KcDbDwgFiler {
  KCRX_DECLARE_MEMBERS(KcDbDeepCloneFiler);

 public:
  //! Filer type 6, version 11.
  KcDbDeepCloneFiler();
  ~KcDbDeepCloneFiler() override;

  //! The next id of any of the five kinds after the previous one found; false after the last.
  virtual bool getNextDeepCloneObject(KcDbObjectId* id);
};
