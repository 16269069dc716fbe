// KcRxDLinkerReactor: a run-time class with no members of its own: the base of listeners of the
// plug-in loader. The library registers it so that its class number is taken.
#pragma once

#include "drawing/runtime/KcRxObject.h"
#include "drawing/runtime/KvArx52Export.h"

class KVARX52_API KcRxDLinkerReactor : public KcRxObject {
  KCRX_DECLARE_MEMBERS(KcRxDLinkerReactor);

 public:
  KcRxDLinkerReactor() = default;
  ~KcRxDLinkerReactor() override;
};
