// KcDbFilter: the base class of the block-reference filters (the spatial clip filter derives from
// it). It adds no data to KcDbObject, only its place in the class tree.
#pragma once

#include "drawing/database/KcDbObject.h"
#include "drawing/runtime/KvArx52Export.h"

class KVARX52_API KcDbFilter : public KcDbObject {
 public:
  KCRX_DECLARE_MEMBERS(KcDbFilter);

  KcDbFilter();
  ~KcDbFilter() override;

  //! The object's record (with its mode check).
  Kcad::ErrorStatus dwgInFields(KcDbDwgFiler* filer) override;
  Kcad::ErrorStatus dwgOutFields(KcDbDwgFiler* filer) const override;
};
