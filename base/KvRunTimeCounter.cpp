// KvRunTimeCounter: section and total times on the performance counter, written to the debugger.
#include "base/KvRunTimeCounter.h"

#include "afx/core/afxhost.h"
#include "afx/core/afxstr.h"
#include "afx/core/afxtime.h"

namespace {

// The reading lives on the caller's stack: several threads timing at once must not share it.
void WriteSeconds(std::int64_t start, std::int64_t frequency, PCXSTR label) {
  const std::int64_t reading = afx::QueryPerformanceCounter();
  const double seconds = static_cast<double>(reading - start) / static_cast<double>(frequency);
  CString line;
  line.Format(_T("\n___<%lf : %s>___"), seconds, label);
  AfxOutputDebugString(line);
}

}  // namespace

void KvRunTimeCounter::Open() {
  const std::int64_t f = afx::QueryPerformanceFrequency();
  frequency = f > 0 ? f : 1;
  Restart();
}

void KvRunTimeCounter::Restart() {
  sectionStart = afx::QueryPerformanceCounter();
  totalStart = sectionStart;
}

void KvRunTimeCounter::OutSection(PCXSTR label) {
  WriteSeconds(sectionStart, frequency, label);
  // A fresh reading, so that the time spent writing is not charged to the next section.
  sectionStart = afx::QueryPerformanceCounter();
}

void KvRunTimeCounter::OutTotal(PCXSTR label) {
  WriteSeconds(totalStart, frequency, label);
  totalStart = afx::QueryPerformanceCounter();
}
