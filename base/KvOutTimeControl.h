// KvOutTimeControl: an elapsed-time limit that long reads, regenerations and saves poll.
#pragma once

#include "base/KvBaseExport.h"

#include <cstdint>

class KVBASE52_API KvOutTimeControl {
 public:
  //! Starts the limit now; a control that is not enabled never reports a time-out.
  KvOutTimeControl(std::uint32_t limitMs, bool enabled);

  //! Restarts the limit from the current tick.
  void init();
  //! True once more than the limit has passed since the start (never when not enabled). Measured as
  //! an elapsed time, so it stays right when the 32-bit tick count wraps.
  bool isOutTime() const;
  bool isEnable() const { return m_bEnable; }
  //! The limit in milliseconds.
  std::uint32_t getTimeLen() const { return m_dwTimeLen; }

 private:
  std::uint32_t m_dwStart;    //!< tick at the start, ms
  std::uint32_t m_dwEnd;      //!< start + limit, wrapping
  std::uint32_t m_dwTimeLen;  //!< limit, ms
  bool m_bEnable;
};
