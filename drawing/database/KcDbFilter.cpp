// KcDbFilter: the definitions of what KcDbFilter.h declares (described there).
#include "drawing/database/KcDbFilter.h"

// Not creatable by name: only the concrete filters are.
KCRX_DEFINE_MEMBERS(KcDbFilter, KcDbObject, nullptr)

KcDbFilter::KcDbFilter() = default;

KcDbFilter::~KcDbFilter() = default;

// The object's filing runs the read or write check first.
Kcad::ErrorStatus KcDbFilter::dwgInFields(KcDbDwgFiler* filer) {
  if (!filer) {
    return Kcad::eInvalidInput;
  }
  return KcDbObject::dwgInFields(filer);
}

Kcad::ErrorStatus KcDbFilter::dwgOutFields(KcDbDwgFiler* filer) const {
  if (!filer) {
    return Kcad::eInvalidInput;
  }
  return KcDbObject::dwgOutFields(filer);
}
