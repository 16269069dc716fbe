// KvErrorLock: a scoped hold on the lock that serialises every KvError object's text and log.
#pragma once

#include "base/KvBaseExport.h"

//! Enters the error lock on construction and leaves it on destruction (re-entrant for the owner).
class KVBASE52_API KvErrorLock {
 public:
  KvErrorLock();
  virtual ~KvErrorLock();
  KvErrorLock(const KvErrorLock&) = delete;
  KvErrorLock& operator=(const KvErrorLock&) = delete;

  //! Makes the error lock ready; later calls do nothing.
  static void Init();
};
