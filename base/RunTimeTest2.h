// RunTimeTest2: section and total times on the high-resolution counter, written to the debugger
// while developers tune performance.
#pragma once

#include "base/KvBaseExport.h"
#include "base/KvRunTimeCounter.h"

#include "afx/core/afx.h"

class KVBASE52_API RunTimeTest2 {
 public:
  //! Reads the counter frequency and starts both measurements.
  RunTimeTest2();
  //! Starts both measurements again.
  void ReInit();
  //! Writes "\n___<seconds : label>___" for the time since the previous section, then starts the next.
  void RunTime(PCXSTR label);
  //! The same for the time since construction, ReInit or the previous RunAllTime.
  void RunAllTime(PCXSTR label);

 private:
  KvRunTimeCounter m_counter;
};
