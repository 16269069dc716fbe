// KvThreadLock: a scoped hold on the one process-wide lock that callers of the base library share.
#pragma once

#include "base/KvBaseExport.h"

//! Enters the global lock on construction and leaves it on destruction. The lock is re-entrant for
//! the owning thread. A hold is never copied, so every entry is left exactly once.
class KVBASE52_API KvThreadLock {
 public:
  KvThreadLock();
  virtual ~KvThreadLock();
  KvThreadLock(const KvThreadLock&) = delete;
  KvThreadLock& operator=(const KvThreadLock&) = delete;

  //! Makes the global lock ready; later calls do nothing. Holds work without it as well.
  static void Init();
};
