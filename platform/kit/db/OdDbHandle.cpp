// Handles as hexadecimal text.
#include "kit/OdDbHandle.h"

// Converts handles between a 64-bit value and hexadecimal text. Parsing stores its result only
// after the whole text has been accepted, so empty text, more than 16 digits or a foreign
// character leaves the default value.
OdDbHandle::OdDbHandle(const OdString& hex) noexcept {
  const int length = hex.getLength();
  if (length == 0 || length > 16) {
    return;
  }
  OdUInt64 value = 0;
  for (int i = 0; i < length; ++i) {
    const OdChar ch = hex.c_str()[i];
    unsigned digit;
    if (ch >= u'0' && ch <= u'9') {
      digit = ch - u'0';
    } else if (ch >= u'A' && ch <= u'F') {
      digit = ch - u'A' + 10;
    } else if (ch >= u'a' && ch <= u'f') {
      digit = ch - u'a' + 10;
    } else {
      return;  // not hexadecimal: the null handle
    }
    value = (value << 4) | digit;
  }
  m_value = value;
}

OdString OdDbHandle::ascii() const {
  static constexpr char16_t kDigits[] = u"0123456789ABCDEF";
  OdChar text[17];
  int pos = 16;
  text[pos] = 0;
  OdUInt64 value = m_value;
  // Testing after the first digit makes zero come out as "0", not empty text.
  do {
    text[--pos] = kDigits[value & 0xF];
    value >>= 4;
  } while (value);
  return OdString(text + pos);
}
