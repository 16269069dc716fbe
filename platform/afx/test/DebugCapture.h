// Test double: collects the debug output (AfxOutputDebugString) written while it lives.
#pragma once

#include "afx/core/afxhost.h"

#include <cstddef>
#include <mutex>
#include <vector>

namespace afx::test {

//! Installs itself as the debug output sink; the destructor puts the previous sink back. Every
//! AfxOutputDebugString call is one entry, also from other threads.
class DebugCapture {
 public:
  DebugCapture();
  ~DebugCapture();
  DebugCapture(const DebugCapture&) = delete;
  DebugCapture& operator=(const DebugCapture&) = delete;

  //! The texts in the order written.
  std::vector<CString> lines() const;
  //! Whether some entry contains `text`.
  bool contains(PCXSTR text) const;
  //! How many entries contain `text`.
  std::size_t count(PCXSTR text) const;
  void clear();

 private:
  mutable std::mutex m_mutex;
  std::vector<CString> m_lines;
  AfxDebugOutputSink m_previous;
};

}  // namespace afx::test
