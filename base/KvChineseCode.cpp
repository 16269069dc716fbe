// UTF-8 and double-byte conversions through the application code page.
#include "base/KvChineseCode.h"

#include "base/KvBaseDll.h"

#include "afx/core/afxcodepage.h"

#include <cstddef>
#include <cstdint>

namespace {

constexpr char16_t kReplacement = 0xFFFD;

// UTF-8 of one UTF-16 unit, shortest form (a lone surrogate is written as its three-byte pattern,
// as the three-byte primitive would).
void AppendUtf8(char* out, int& j, char16_t ch) {
  if (ch < 0x80) {
    out[j++] = static_cast<char>(ch);
  } else if (ch < 0x800) {
    out[j++] = static_cast<char>(0xC0 | (ch >> 6));
    out[j++] = static_cast<char>(0x80 | (ch & 0x3F));
  } else {
    KvChineseCode::UnicodeToUTF_8(out + j, &ch);
    j += 3;
  }
}

// The bytes of one character (one unit or a surrogate pair) in the code page; one "?" for a
// character it cannot hold.
void AppendMulti(std::string& out, UINT cp, const char16_t* units, int count) {
  char buffer[8];
  BOOL usedDefault = FALSE;
  const int n =
      afx::WideToMulti(cp, 0, units, count, buffer, sizeof buffer, nullptr, cp == CP_UTF8 ? nullptr : &usedDefault);
  if (n > 0 && !usedDefault) {
    out.append(buffer, static_cast<std::size_t>(n));
  } else {
    out += '?';
  }
}

bool IsContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

}  // namespace

void KvChineseCode::UTF_8ToUnicode(char16_t* out, const char* text) {
  if (!out || !text) return;
  const auto* b = reinterpret_cast<const unsigned char*>(text);
  *out = static_cast<char16_t>(((b[0] & 0x0F) << 12) | ((b[1] & 0x3F) << 6) | (b[2] & 0x3F));
}

void KvChineseCode::UnicodeToUTF_8(char* out, const char16_t* text) {
  if (!out || !text) return;
  const char16_t c = *text;
  out[0] = static_cast<char>(0xE0 | (c >> 12));
  out[1] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
  out[2] = static_cast<char>(0x80 | (c & 0x3F));
}

void KvChineseCode::UnicodeToGB2312(char* out, char16_t ch) {
  if (!out) return;
  char buffer[8];
  const int n = afx::WideToMulti(Kv::GetAppCodePage(), 0, &ch, 1, buffer, sizeof buffer);
  if (n <= 0 || n > 2) {
    out[0] = '?';
    return;
  }
  for (int i = 0; i < n; ++i) out[i] = buffer[i];
}

void KvChineseCode::Gb2312ToUnicode(char16_t* out, const char* text) {
  if (!out || !text) return;
  char16_t buffer[2];
  const int n = afx::MultiToWide(Kv::GetAppCodePage(), MB_PRECOMPOSED, text, 2, buffer, 2);
  *out = n > 0 ? buffer[0] : u'?';
}

void KvChineseCode::GB2312ToUTF_8(char*& out, const char* text, int length, int* outLength) {
  const UINT cp = Kv::GetAppCodePage();
  const std::size_t n = text && length > 0 ? static_cast<std::size_t>(length) : 0;
  // Every input byte gives at most three output bytes.
  out = new char[3 * n + 1];
  int j = 0;
  const auto* b = reinterpret_cast<const unsigned char*>(text);
  for (std::size_t i = 0; i < n;) {
    if (b[i] < 0x80) {
      out[j++] = static_cast<char>(b[i++]);
      continue;
    }
    char16_t ch = kReplacement;
    if (afx::IsLeadByte(cp, b[i])) {
      // A lead byte at the end, or one whose partner is no trail byte, is no character; the next
      // byte is then read on its own rather than swallowed.
      char16_t unit;
      if (i + 1 < n && afx::MultiToWide(cp, MB_ERR_INVALID_CHARS, text + i, 2, &unit, 1) == 1) {
        ch = unit;
        i += 2;
      } else {
        i += 1;
      }
    } else {
      // Single high bytes, such as 0x80 (the euro sign) in code page 936.
      char16_t unit;
      if (afx::MultiToWide(cp, MB_ERR_INVALID_CHARS, text + i, 1, &unit, 1) == 1) ch = unit;
      i += 1;
    }
    AppendUtf8(out, j, ch);
  }
  out[j] = '\0';
  if (outLength) *outLength = j;
}

void KvChineseCode::UTF_8ToGB2312(std::string& out, const char* text, int length) {
  const UINT cp = Kv::GetAppCodePage();
  const std::size_t n = text && length > 0 ? static_cast<std::size_t>(length) : 0;
  const auto* b = reinterpret_cast<const unsigned char*>(text);
  std::string result;
  result.reserve(n);
  for (std::size_t i = 0; i < n;) {
    const unsigned char lead = b[i];
    if (lead == 0) break;  // the result ends at the first zero byte
    if (lead < 0x80) {
      result += static_cast<char>(lead);
      ++i;
      continue;
    }
    const std::size_t size = lead >= 0xC0 && lead < 0xE0   ? 2
                             : lead >= 0xE0 && lead < 0xF0 ? 3
                             : lead >= 0xF0 && lead < 0xF5 ? 4
                                                           : 0;
    if (size == 0) {
      result += '?';
      ++i;
      continue;
    }
    if (i + size > n) {
      result += '?';  // a sequence cut off by the end of the input
      break;
    }
    bool valid = true;
    for (std::size_t k = 1; k < size; ++k) valid = valid && IsContinuation(b[i + k]);
    if (!valid) {
      result += '?';
      ++i;
      continue;
    }
    if (size == 3) {
      // Decoded without a range check, so that the three-byte forms older files hold for characters
      // below U+0800 still read back.
      char16_t ch;
      UTF_8ToUnicode(&ch, text + i);
      if (ch == 0) break;
      AppendMulti(result, cp, &ch, 1);
    } else if (size == 2) {
      const char16_t ch = static_cast<char16_t>(((lead & 0x1F) << 6) | (b[i + 1] & 0x3F));
      if (ch == 0) break;
      AppendMulti(result, cp, &ch, 1);
    } else {
      const std::uint32_t cpnt = (static_cast<std::uint32_t>(lead & 0x07) << 18) | ((b[i + 1] & 0x3Fu) << 12) |
                                 ((b[i + 2] & 0x3Fu) << 6) | (b[i + 3] & 0x3Fu);
      if (cpnt < 0x10000 || cpnt > 0x10FFFF) {
        result += '?';
      } else {
        const char16_t pair[2] = {static_cast<char16_t>(0xD800 + ((cpnt - 0x10000) >> 10)),
                                  static_cast<char16_t>(0xDC00 + ((cpnt - 0x10000) & 0x3FF))};
        AppendMulti(result, cp, pair, 2);
      }
    }
    i += size;
  }
  // Up to the first zero byte, as the terminated buffer of the conversion always was.
  const std::size_t zero = result.find('\0');
  if (zero != std::string::npos) result.resize(zero);
  out = result;
}
