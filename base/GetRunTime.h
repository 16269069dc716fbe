// GetRunTime: a plain millisecond stopwatch on the system tick count.
#pragma once

#include "base/KvBaseExport.h"

#include <cstdint>

class KVBASE52_API GetRunTime {
 public:
  //! Starts now.
  GetRunTime();
  //! Restarts now.
  void init();
  //! Milliseconds since the start (wrapping with the tick count).
  std::uint32_t get() const;

 private:
  std::uint32_t m_dwStart;
};
