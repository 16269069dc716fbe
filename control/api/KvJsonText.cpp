// JSON string escapes.
#include "control/api/KvJsonText.h"

namespace KvJsonText {

namespace {

// The short escape of `c`, or 0 when it has none.
char shortEscape(unsigned char c) {
  switch (c) {
    case '"':
      return '"';
    case '\\':
      return '\\';
    case '\b':
      return 'b';
    case '\f':
      return 'f';
    case '\n':
      return 'n';
    case '\r':
      return 'r';
    case '\t':
      return 't';
    default:
      return 0;
  }
}

}  // namespace

std::string Escaped(const std::string& text) {
  static const char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(text.size());
  for (const char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    if (const char e = shortEscape(c)) {
      out += '\\';
      out += e;
    } else if (c < 0x20) {
      out += "\\u00";
      out += kHex[c >> 4];
      out += kHex[c & 0xF];
    } else {
      out += ch;
    }
  }
  return out;
}

CString Escaped(const CString& text) {
  const CStringA narrow = text.ToUtf8();
  const std::string escaped = Escaped(std::string(narrow.GetString(), static_cast<size_t>(narrow.GetLength())));
  return CString::FromUtf8(escaped.c_str(), static_cast<int>(escaped.size()));
}

}  // namespace KvJsonText
