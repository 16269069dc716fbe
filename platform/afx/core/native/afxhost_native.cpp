// Native defaults of the host services: no windows, so message boxes answer "no" into the debug
// output, debug output goes to stderr on request, and the wait cursor is only a count.
#include "afx/core/afxhost.h"

#include "afx/core/afxhost_p.h"
#include "afx/core/afxstr.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace afx::hostimpl {
namespace {

// UTF-16 to UTF-8 for the terminal; a lone surrogate becomes U+FFFD.
std::string ToUtf8(PCXSTR s) {
  std::string out;
  for (; *s; ++s) {
    std::uint32_t c = *s;
    if (c >= 0xD800 && c <= 0xDBFF && s[1] >= 0xDC00 && s[1] <= 0xDFFF) {
      c = 0x10000 + ((c - 0xD800) << 10) + (s[1] - 0xDC00);
      ++s;
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      c = 0xFFFD;
    }
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

}  // namespace

HWND DefaultOwner() { return nullptr; }

int SystemMessageBox(const CString& text, const CString& /*caption*/, UINT type, HWND /*owner*/) {
  CString line(text);
  if (line.IsEmpty() || line[line.GetLength() - 1] != u'\n') line += u'\n';
  AfxOutputDebugString(line);
  return HeadlessMessageBoxAnswer(type);
}

void SystemDebugOutput(PCXSTR text) {
  // Read on every call so a test or a debugging session can switch it at run time.
  if (!std::getenv("KV_DEBUG_OUTPUT")) return;
  const std::string bytes = ToUtf8(text);
  std::fwrite(bytes.data(), 1, bytes.size(), stderr);
}

void ShowWaitCursor(bool /*first*/) {}

void RestorePreviousCursor() {}

}  // namespace afx::hostimpl
