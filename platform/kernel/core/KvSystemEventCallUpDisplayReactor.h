// KvSystemEventCallUpDisplayReactor: told after every display update, with the update's two flags.
#pragma once

#include "kernel/core/KvKernelExport.h"

class KvDisplay;

class KVKERNEL52_API KvSystemEventCallUpDisplayReactor {
 public:
  //! `updateNow` false: painting was deferred to the next paint message; `tempOnly`: only temporary
  //! objects changed.
  virtual void update(KvDisplay* display, bool updateNow, bool tempOnly);
  virtual ~KvSystemEventCallUpDisplayReactor();
};
