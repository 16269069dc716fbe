// KvOutTimeControl: elapsed-time limits on the system tick count.
#include "base/KvOutTimeControl.h"

#include "afx/core/afxtime.h"

KvOutTimeControl::KvOutTimeControl(std::uint32_t limitMs, bool enabled)
    : m_dwStart(0), m_dwEnd(0), m_dwTimeLen(limitMs), m_bEnable(enabled) {
  init();
}

void KvOutTimeControl::init() {
  m_dwStart = afx::GetTickCount();
  m_dwEnd = m_dwStart + m_dwTimeLen;
}

bool KvOutTimeControl::isOutTime() const {
  if (!m_bEnable) return false;
  // Comparing the end tick with the current one directly would misjudge a limit that spans the wrap
  // of the tick count (every 49.7 days); elapsed times in unsigned arithmetic do not.
  const std::uint32_t elapsed = afx::GetTickCount() - m_dwStart;
  return elapsed > static_cast<std::uint32_t>(m_dwEnd - m_dwStart);
}
