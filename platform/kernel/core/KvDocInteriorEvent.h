// KvDocInteriorEvent: per-document listener of interior view events.
#pragma once

#include "kernel/core/KvKernelExport.h"

class KVKERNEL52_API KvDocInteriorEvent {
 public:
  virtual ~KvDocInteriorEvent();
  //! The view was zoomed in real time (or resized).
  virtual void IntelliRealZoomedEvent();
};
