// GetRunTime: a millisecond stopwatch.
#include "base/GetRunTime.h"

#include "afx/core/afxtime.h"

GetRunTime::GetRunTime() : m_dwStart(afx::GetTickCount()) {}

void GetRunTime::init() { m_dwStart = afx::GetTickCount(); }

std::uint32_t GetRunTime::get() const { return afx::GetTickCount() - m_dwStart; }
