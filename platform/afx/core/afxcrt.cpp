// UTF-16 replacements of the C run time's wide text functions. No locale is consulted anywhere: digits and
// letters are ASCII, the decimal point is '.', white space is the Unicode White_Space set.
#include "afx/core/afxcrt.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace afx {

namespace {

int DigitValue(char16_t ch) noexcept {
  if (ch >= u'0' && ch <= u'9') return ch - u'0';
  if (ch >= u'a' && ch <= u'z') return ch - u'a' + 10;
  if (ch >= u'A' && ch <= u'Z') return ch - u'A' + 10;
  return 99;
}

char16_t FoldLower(char16_t ch) noexcept { return (ch >= u'A' && ch <= u'Z') ? char16_t(ch + 32) : ch; }

PCXSTR SkipSpace(PCXSTR p) noexcept {
  while (IsWhiteSpace(*p)) ++p;
  return p;
}

// Reads an optional sign; returns true for '-'.
bool ReadSign(PCXSTR& p) noexcept {
  if (*p == u'-') {
    ++p;
    return true;
  }
  if (*p == u'+') ++p;
  return false;
}

// Parses digits of `base` (after white space, sign and, for base 0/16, the 0x prefix) into a magnitude
// that saturates at `limit + 1`. Returns false when no digit was read; then `*end` is the start.
struct Magnitude {
  unsigned long long value = 0;
  bool negative = false;
  bool overflow = false;
};

bool ParseInteger(PCXSTR s, PCXSTR* end, int base, unsigned long long limit, Magnitude& m) noexcept {
  if (end) *end = s;
  if (!s) return false;
  if (base < 0 || base == 1 || base > 36) return false;
  PCXSTR p = SkipSpace(s);
  m.negative = ReadSign(p);
  if ((base == 0 || base == 16) && p[0] == u'0' && (p[1] == u'x' || p[1] == u'X') && DigitValue(p[2]) < 16) {
    p += 2;
    base = 16;
  } else if (base == 0) {
    base = (p[0] == u'0') ? 8 : 10;
  }
  PCXSTR digits = p;
  for (int d; (d = DigitValue(*p)) < base; ++p) {
    if (m.overflow) continue;
    if (m.value > (limit - static_cast<unsigned>(d)) / static_cast<unsigned>(base)) {
      m.overflow = true;
    } else {
      m.value = m.value * static_cast<unsigned>(base) + static_cast<unsigned>(d);
    }
  }
  if (p == digits) return false;
  if (end) *end = p;
  return true;
}

// Signed result clamped to [min, max] of the target type.
template <class Int>
Int ClampSigned(const Magnitude& m) noexcept {
  constexpr unsigned long long maxPos = static_cast<unsigned long long>(std::numeric_limits<Int>::max());
  if (m.negative) {
    if (m.overflow || m.value > maxPos + 1) return std::numeric_limits<Int>::min();
    return static_cast<Int>(0 - m.value);  // two's complement: -(maxPos + 1) is min
  }
  if (m.overflow || m.value > maxPos) return std::numeric_limits<Int>::max();
  return static_cast<Int>(m.value);
}

}  // namespace

bool IsWhiteSpace(char16_t ch) noexcept {
  if (ch <= 0x20) return ch == 0x20 || (ch >= 0x09 && ch <= 0x0D);
  if (ch < 0x85) return false;
  return ch == 0x85 || ch == 0xA0 || ch == 0x1680 || (ch >= 0x2000 && ch <= 0x200A) || ch == 0x2028 || ch == 0x2029 ||
         ch == 0x202F || ch == 0x205F || ch == 0x3000;
}

std::size_t wcslen(PCXSTR s) noexcept {
  if (!s) return 0;
  PCXSTR p = s;
  while (*p) ++p;
  return static_cast<std::size_t>(p - s);
}

int wcscmp(PCXSTR a, PCXSTR b) noexcept {
  if (!a) a = u"";
  if (!b) b = u"";
  for (;; ++a, ++b) {
    if (*a != *b) return *a < *b ? -1 : 1;  // char16_t is unsigned: ordinal
    if (!*a) return 0;
  }
}

int wcsnicmp(PCXSTR a, PCXSTR b, std::size_t n) noexcept {
  if (!a) a = u"";
  if (!b) b = u"";
  for (; n > 0; --n, ++a, ++b) {
    const char16_t ca = FoldLower(*a);
    const char16_t cb = FoldLower(*b);
    if (ca != cb) return ca < cb ? -1 : 1;
    if (!ca) return 0;
  }
  return 0;
}

int wcsicmp(PCXSTR a, PCXSTR b) noexcept { return wcsnicmp(a, b, std::numeric_limits<std::size_t>::max()); }

int wtoi(PCXSTR s) noexcept {
  Magnitude m;
  if (!ParseInteger(s, nullptr, 10, std::numeric_limits<unsigned long long>::max(), m)) return 0;
  return ClampSigned<int>(m);
}

long long wtoi64(PCXSTR s) noexcept {
  Magnitude m;
  if (!ParseInteger(s, nullptr, 10, std::numeric_limits<unsigned long long>::max(), m)) return 0;
  return ClampSigned<long long>(m);
}

LONG wcstol(PCXSTR s, PCXSTR* end, int base) noexcept {
  Magnitude m;
  if (!ParseInteger(s, end, base, std::numeric_limits<unsigned long long>::max(), m)) return 0;
  return ClampSigned<std::int32_t>(m);
}

DWORD wcstoul(PCXSTR s, PCXSTR* end, int base) noexcept {
  Magnitude m;
  if (!ParseInteger(s, end, base, std::numeric_limits<unsigned long long>::max(), m)) return 0;
  if (m.overflow || m.value > 0xFFFFFFFFull) return 0xFFFFFFFFu;
  const auto v = static_cast<std::uint32_t>(m.value);
  return m.negative ? static_cast<std::uint32_t>(0u - v) : v;
}

double wcstod(PCXSTR s, PCXSTR* end) noexcept {
  if (end) *end = s;
  if (!s) return 0.0;
  PCXSTR p = SkipSpace(s);
  const bool negative = ReadSign(p);

  // Collect "digits[.digits][e[+-]digits]" as ASCII for std::from_chars, and estimate the decimal
  // magnitude so that an out-of-range result can be told apart as overflow or underflow.
  std::string text;
  long long magnitude = 0;  // position of the first significant digit relative to the point
  bool significant = false;
  int mantissaDigits = 0;
  for (; *p >= u'0' && *p <= u'9'; ++p, ++mantissaDigits) {
    text += static_cast<char>(*p);
    if (*p != u'0') significant = true;
    if (significant) ++magnitude;
  }
  if (*p == u'.') {
    PCXSTR q = p + 1;
    std::string fraction;
    for (; *q >= u'0' && *q <= u'9'; ++q, ++mantissaDigits) {
      fraction += static_cast<char>(*q);
      if (!significant) {
        if (*q != u'0')
          significant = true;
        else
          --magnitude;
      }
    }
    if (mantissaDigits > 0) {
      // "5." and ".5" are numbers; from_chars gets them as "5" and "0.5".
      if (text.empty()) text.push_back('0');
      if (!fraction.empty()) {
        text += '.';
        text += fraction;
      }
      p = q;
    }
  }
  if (mantissaDigits == 0) return 0.0;

  if (*p == u'e' || *p == u'E') {
    PCXSTR q = p + 1;
    const bool expNegative = ReadSign(q);
    if (*q >= u'0' && *q <= u'9') {
      long long exponent = 0;
      for (; *q >= u'0' && *q <= u'9'; ++q) {
        if (exponent < 100000000) exponent = exponent * 10 + (*q - u'0');
      }
      magnitude += expNegative ? -exponent : exponent;
      text += 'e';
      if (expNegative) text += '-';
      text += std::to_string(exponent);
      p = q;
    }
  }
  if (end) *end = p;

  double value = 0.0;
  const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  (void)ptr;
  if (ec == std::errc::result_out_of_range) value = (significant && magnitude > 0) ? HUGE_VAL : 0.0;
  return negative ? -value : value;
}

double wtof(PCXSTR s) noexcept { return wcstod(s, nullptr); }

namespace {

PCXSTR SkipWhite(PCXSTR p) noexcept {
  while (*p != 0 && IsWhiteSpace(*p)) ++p;
  return p;
}

}  // namespace

bool ParseWholeInt(PCXSTR text, long long minVal, long long maxVal, long long* value) noexcept {
  if (text == nullptr || value == nullptr) return false;
  PCXSTR p = SkipWhite(text);
  bool negative = false;
  if (*p == u'+' || *p == u'-') negative = *p++ == u'-';
  if (*p < u'0' || *p > u'9') return false;
  unsigned long long magnitude = 0;
  for (; *p >= u'0' && *p <= u'9'; ++p) {
    magnitude = magnitude * 10 + static_cast<unsigned>(*p - u'0');
    if (magnitude > (1ull << 62)) return false;  // beyond any range a caller can ask for
  }
  if (*SkipWhite(p) != 0) return false;
  const long long v = negative ? -static_cast<long long>(magnitude) : static_cast<long long>(magnitude);
  if (v < minVal || v > maxVal) return false;
  *value = v;
  return true;
}

bool ParseWholeReal(PCXSTR text, double* value) noexcept {
  if (text == nullptr || value == nullptr) return false;
  PCXSTR start = SkipWhite(text);
  PCXSTR end = nullptr;
  const double v = wcstod(start, &end);
  if (end == nullptr || end == start || *SkipWhite(end) != 0 || !std::isfinite(v)) return false;
  *value = v;
  return true;
}

CString FormatReal(double value, int digits) {
  CString s;
  s.Format(u"%.*g", digits, value);
  return s;
}

}  // namespace afx
