// KcDbHandle: arithmetic with the carry at 2^31, and the hexadecimal text form.
#include "drawing/runtime/KcDbHandle.h"

const KcDbHandle KcDbHandle::kInvalidHandle(0xFFFFFFFFu, 16777200u);

namespace {

constexpr std::uint32_t kLowLimit = 0x80000000u;  // the low part carries here

//! Parses `count` hexadecimal digits; false on any other character or more than 8 digits.
bool parseHex(PCXSTR digits, std::size_t count, std::uint32_t& value) {
  if (count == 0 || count > 8) {
    return false;
  }
  std::uint32_t result = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const XCHAR c = digits[i];
    std::uint32_t digit;
    if (c >= u'0' && c <= u'9') {
      digit = static_cast<std::uint32_t>(c - u'0');
    } else if (c >= u'A' && c <= u'F') {
      digit = static_cast<std::uint32_t>(c - u'A' + 10);
    } else if (c >= u'a' && c <= u'f') {
      digit = static_cast<std::uint32_t>(c - u'a' + 10);
    } else {
      return false;
    }
    result = (result << 4) | digit;
  }
  value = result;
  return true;
}

//! Writes `value` in upper-case hexadecimal, at least `minDigits` digits; returns the digits written.
std::size_t writeHex(XCHAR* out, std::uint32_t value, std::size_t minDigits) {
  XCHAR reversed[8];
  std::size_t n = 0;
  do {
    const std::uint32_t digit = value & 0xFu;
    reversed[n++] = static_cast<XCHAR>(digit < 10 ? u'0' + digit : u'A' + digit - 10);
    value >>= 4;
  } while (value != 0);
  while (n < minDigits) {
    reversed[n++] = u'0';
  }
  for (std::size_t i = 0; i < n; ++i) {
    out[i] = reversed[n - 1 - i];
  }
  return n;
}

}  // namespace

KcDbHandle::KcDbHandle(PCXSTR text) { *this = text; }

KcDbHandle& KcDbHandle::operator=(std::uint32_t value) {
  m_low = value;
  m_high = 0;
  return *this;
}

KcDbHandle& KcDbHandle::operator=(PCXSTR text) {
  setNull();
  if (!text) {
    return *this;
  }
  std::size_t length = 0;
  while (length <= 16 && text[length] != 0) {
    ++length;
  }
  std::uint32_t low = 0;
  std::uint32_t high = 0;
  if (length <= 8) {
    if (!parseHex(text, length, low)) {
      return *this;
    }
  } else if (!parseHex(text, length - 8, high) || !parseHex(text + length - 8, 8, low)) {
    return *this;  // also every text longer than 16 digits
  }
  m_low = low;
  m_high = high;
  return *this;
}

bool KcDbHandle::operator<(const KcDbHandle& other) const {
  if (m_high != other.m_high) {
    return m_high < other.m_high;
  }
  return m_low < other.m_low;
}

void KcDbHandle::increment() {
  if (m_low == kLowLimit - 1) {
    m_low = 0;
    ++m_high;
  } else {
    ++m_low;
  }
}

void KcDbHandle::decrement() {
  if (m_low != 0) {
    --m_low;
    return;
  }
  m_low = kLowLimit - 1;
  m_high = m_high == 0 ? kLowLimit - 1 : m_high - 1;
}

KcDbHandle& KcDbHandle::operator++() {
  increment();
  return *this;
}

KcDbHandle KcDbHandle::operator++(int) {
  KcDbHandle before = *this;
  increment();
  return before;
}

KcDbHandle KcDbHandle::operator+(const KcDbHandle& other) const {
  const std::uint32_t a = m_low;
  const std::uint32_t b = other.m_low;
  const std::uint32_t high = m_high + other.m_high;
  if (b < kLowLimit - a) {
    return KcDbHandle(a + b, high);
  }
  return KcDbHandle(a + b - kLowLimit, high + 1);
}

KcDbHandle KcDbHandle::operator+(std::uint32_t value) const { return *this + KcDbHandle(value, 0); }

void KcDbHandle::getIntoAsciiBuffer(XCHAR* buffer) const {
  if (!buffer) {
    return;
  }
  std::size_t n = 0;
  if (m_high == 0) {
    n = writeHex(buffer, m_low, 1);
  } else {
    n = writeHex(buffer, m_high, 1);
    n += writeHex(buffer + n, m_low, 8);
  }
  buffer[n] = 0;
}
