// KvDebugLock: a scoped hold on the lock that serialises every KvDebug object's prefix and output.
#pragma once

#include "base/KvBaseExport.h"

//! Enters the debug lock on construction and leaves it on destruction (re-entrant for the owner).
class KVBASE52_API KvDebugLock {
 public:
  KvDebugLock();
  virtual ~KvDebugLock();
  KvDebugLock(const KvDebugLock&) = delete;
  KvDebugLock& operator=(const KvDebugLock&) = delete;

  //! Makes the debug lock ready; later calls do nothing.
  static void Init();
};
