// Fuzz entry: dialog field text (UTF-16) through the whole-text number parsers. A number that parses
// must survive a round trip through its 17-digit text.
#include "afx/core/afxcrt.h"

#include "FuzzSupport.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  kvfuzz::QuietDebugOutput quiet;
  std::u16string text;
  text.reserve(size / 2);
  for (size_t i = 0; i + 1 < size; i += 2) text.push_back(static_cast<char16_t>(data[i] | (data[i + 1] << 8)));
  long long i64 = 0;
  if (afx::ParseWholeInt(text.c_str(), -2147483648LL, 2147483647LL, &i64) &&
      (i64 < -2147483648LL || i64 > 2147483647LL)) {
    std::abort();
  }
  double d = 0;
  if (afx::ParseWholeReal(text.c_str(), &d)) {
    double back = 0;
    if (!afx::ParseWholeReal(afx::FormatReal(d, 17).GetString(), &back) || back != d) std::abort();
  }
  return 0;
}
