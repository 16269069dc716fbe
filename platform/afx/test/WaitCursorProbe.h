// Test double: counts wait-cursor Begin/End calls in a scope and checks that they balance.
#pragma once

#include "afx/core/afxhost.h"

#include <cstdint>

namespace afx::test {

//! Counts AfxBeginWaitCursor / AfxEndWaitCursor calls (any thread) from its construction on. The
//! destructor fails the current test unless both counts are equal and the nesting count is back
//! where it was.
class WaitCursorProbe {
 public:
  WaitCursorProbe();
  ~WaitCursorProbe();
  WaitCursorProbe(const WaitCursorProbe&) = delete;
  WaitCursorProbe& operator=(const WaitCursorProbe&) = delete;

  std::int64_t begins() const;
  std::int64_t ends() const;
  //! The nesting count now (AfxGetWaitCursorCount).
  int depth() const;

 private:
  WaitCursorStats m_start;
  int m_startDepth;
};

}  // namespace afx::test
