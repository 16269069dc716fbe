// RunTimeTest: section times on the processor's time-stamp counter, in seconds at an assumed
// 0.85 GHz counter rate; every instance shares one start reading.
#pragma once

#include "base/KvBaseExport.h"

#include "afx/core/afx.h"

class KVBASE52_API RunTimeTest {
 public:
  //! Takes the current time-stamp counter as the shared start.
  RunTimeTest();
  virtual ~RunTimeTest();

  //! Writes "RunTime_label:seconds" for the time since the shared start, then restarts it.
  void RunTime(PCXSTR label);
};
