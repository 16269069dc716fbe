// KcRxEvent: a run-time class with no members of its own: the source of editor events; the editor's implementation
// derives from it.
#pragma once

#include "drawing/runtime/KcRxObject.h"
#include "drawing/runtime/KvArx52Export.h"

class KVARX52_API KcRxEvent : public KcRxObject {
  KCRX_DECLARE_MEMBERS(KcRxEvent);

 public:
  KcRxEvent() = default;
  ~KcRxEvent() override;
};
