// KcApDocManagerImp: the current document.
#include "drawing/document/KcApDocManagerImp.h"

#include "drawing/document/KcApDocument.h"
#include "drawing/document/KvDocArx.h"

#include "kernel/core/KvKernelKv.h"

KcApDocManagerImp::~KcApDocManagerImp() = default;

KvDocArx* KcApDocManagerImp::curArxDocument() const {
  KvDocBase* active = Kv::ActiveDoc();
  if (!active || !active->IsKindOf(&KvDocArx::classKvDocArx)) {
    return nullptr;
  }
  return static_cast<KvDocArx*>(active);
}

KcApDocument* KcApDocManagerImp::curDocument() const {
  KvDocArx* doc = curArxDocument();
  return doc ? doc->KcApDoc() : nullptr;
}
