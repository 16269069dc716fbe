// KcRxEventReactor: a run-time class with no members of its own: the listener of editor events; editor reactors derive
// from it.
#pragma once

#include "drawing/runtime/KcRxObject.h"
#include "drawing/runtime/KvArx52Export.h"

class KVARX52_API KcRxEventReactor : public KcRxObject {
  KCRX_DECLARE_MEMBERS(KcRxEventReactor);

 public:
  KcRxEventReactor() = default;
  ~KcRxEventReactor() override;
};
