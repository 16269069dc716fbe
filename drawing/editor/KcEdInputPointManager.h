// KcEdInputPointManager: where plug-ins register their input-point monitors with a document
// (KcApDocument::inputPointManager).
#pragma once

#include "drawing/runtime/KcadErrorStatus.h"
#include "drawing/runtime/KvArx52Export.h"

class KcEdInputPointMonitor;

class KVARX52_API KcEdInputPointManager {
 public:
  virtual ~KcEdInputPointManager();
  //! eDuplicateKey when `monitor` is registered already.
  virtual Kcad::ErrorStatus addPointMonitor(KcEdInputPointMonitor* monitor) = 0;
  //! eOk, also for a monitor that was never added.
  virtual Kcad::ErrorStatus removePointMonitor(KcEdInputPointMonitor* monitor) = 0;
};
