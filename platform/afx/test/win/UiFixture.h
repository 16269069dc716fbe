// Test double for window tests: a hidden top-level host window, the pre-translate hook installed, and
// helpers that run the thread's queue.
#pragma once

#include "afx/win/afxwin.h"

#include <functional>

namespace afx::test {

class UiFixture {
 public:
  UiFixture();
  ~UiFixture();
  UiFixture(const UiFixture&) = delete;
  UiFixture& operator=(const UiFixture&) = delete;

  //! The hidden top-level window (a plain CWnd), for parents and owners.
  CWnd& host() { return m_host; }
  //! Processes every message already queued (through the layer's pump: pre-translate walk, dispatch).
  void pump();
  //! Pumps, waiting for messages, until `done` holds; FALSE when `timeoutMs` passes first.
  bool pumpUntil(const std::function<bool()>& done, DWORD timeoutMs);
  //! One idle pass of the thread object.
  void idle();

 private:
  CWnd m_host;
  BOOL m_previousIdle;
};

}  // namespace afx::test
