// Test double: wait-cursor balance of a scope.
#include "afx/test/WaitCursorProbe.h"

#include <gtest/gtest.h>

namespace afx::test {

// Counts wait-cursor calls as differences from counters read at construction, so earlier calls do
// not weigh in. The nesting count is absolute and is compared with its starting value: two begins
// and two ends must also leave it unchanged.
WaitCursorProbe::WaitCursorProbe() : m_start(GetWaitCursorStats()), m_startDepth(AfxGetWaitCursorCount()) {}

WaitCursorProbe::~WaitCursorProbe() {
  if (begins() != ends() || depth() != m_startDepth) {
    ADD_FAILURE() << "wait cursor calls do not balance: " << begins() << " begins, " << ends()
                  << " ends; nesting count " << depth() << ", was " << m_startDepth;
  }
}

std::int64_t WaitCursorProbe::begins() const { return GetWaitCursorStats().begins - m_start.begins; }

std::int64_t WaitCursorProbe::ends() const { return GetWaitCursorStats().ends - m_start.ends; }

int WaitCursorProbe::depth() const { return AfxGetWaitCursorCount(); }

}  // namespace afx::test
