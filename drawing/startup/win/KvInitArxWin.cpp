// Kv::kcedGetAcadDwgView on Windows: the active document's view is a window of the class layer.
#include "drawing/startup/KvInitArx.h"

#include "drawing/document/KvDocArx.h"

#include "kernel/core/KvViewBase.h"

CWnd* Kv::kcedGetAcadDwgView() {
  const KvDocArx* doc = ActiveArxDoc();
  return doc ? doc->GetView() : nullptr;
}
