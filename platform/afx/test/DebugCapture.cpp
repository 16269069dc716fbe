// Test double: collects the debug output written while it lives.
#include "afx/test/DebugCapture.h"

#include <algorithm>

namespace afx::test {

DebugCapture::DebugCapture() {
  m_previous = AfxSetDebugOutputSink([this](const CString& text) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_lines.push_back(text);
  });
}

DebugCapture::~DebugCapture() { AfxSetDebugOutputSink(std::move(m_previous)); }

std::vector<CString> DebugCapture::lines() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_lines;
}

bool DebugCapture::contains(PCXSTR text) const { return count(text) > 0; }

std::size_t DebugCapture::count(PCXSTR text) const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return static_cast<std::size_t>(
      std::count_if(m_lines.begin(), m_lines.end(), [text](const CString& line) { return line.Find(text) >= 0; }));
}

void DebugCapture::clear() {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_lines.clear();
}

}  // namespace afx::test
