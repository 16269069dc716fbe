// Fuzz entry for the code-page conversions of the global API: any bytes, read as application
// code-page text and as UTF-8, convert within the lengths the contracts promise, and what the
// first conversion writes is well-formed UTF-8 that converts back.
#include "drawing/editor/KvTextHelpers.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

//! Whether `bytes` is a sequence of well-formed UTF-8 forms of one to four bytes.
bool wellFormedUtf8(const unsigned char* bytes, int length) {
  for (int i = 0; i < length;) {
    const unsigned char lead = bytes[i];
    int extra = -1;
    if (lead < 0x80) {
      extra = 0;
    } else if ((lead >> 5) == 0x6) {
      extra = 1;
    } else if ((lead >> 4) == 0xE) {
      extra = 2;
    } else if ((lead >> 3) == 0x1E) {
      extra = 3;
    }
    if (extra < 0 || i + extra >= length) {
      return false;
    }
    for (int k = 1; k <= extra; ++k) {
      if ((bytes[i + k] & 0xC0) != 0x80) {
        return false;
      }
    }
    i += extra + 1;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 1 << 16) {
    return 0;
  }
  const auto* text = reinterpret_cast<const char*>(data);
  const int length = static_cast<int>(size);

  char* utf8 = nullptr;
  int written = -1;
  Kv::GB2312ToUTF_8(utf8, text, length, &written);
  // Every input byte gives at most one character of at most three bytes (U+FFFD for a broken pair).
  if (!utf8 || written < 0 || written > 3 * length || utf8[written] != '\0' ||
      !wellFormedUtf8(reinterpret_cast<const unsigned char*>(utf8), written)) {
    std::abort();
  }
  std::string back;
  Kv::UTF_8ToGB2312(back, utf8, written);
  delete[] utf8;

  std::string direct;
  Kv::UTF_8ToGB2312(direct, text, length);
  if (direct.size() > 2 * size) {
    std::abort();
  }
  if (size >= 2) {
    char16_t one = 0;
    Kv::Gb2312ToUnicode(&one, text);
    char out[3] = {};
    Kv::UnicodeToGB2312(out, one);
  }
  return 0;
}
