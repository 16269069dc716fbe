// Fuzz entry: 8-bit text in every supported code page to UTF-16 and back. The size query must
// announce exactly what the conversion writes, and nothing may be read or written out of bounds.
#include "afx/core/afxcodepage.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const UINT kPages[] = {936, 950, 932, 949, 1361, 1252, 1250, 437, 20127, 28591, CP_UTF8, CP_ACP};
  if (size < 2) return 0;
  const UINT cp = kPages[data[0] % (sizeof(kPages) / sizeof(kPages[0]))];
  const DWORD flags = (data[1] & 1) ? MB_ERR_INVALID_CHARS : 0;
  const char* src = reinterpret_cast<const char*>(data + 2);
  const int srcLen = static_cast<int>(size - 2);

  const int need = afx::MultiToWide(cp, flags, src, srcLen, nullptr, 0);
  if (need <= 0) return 0;
  std::vector<char16_t> wide(static_cast<size_t>(need));
  if (afx::MultiToWide(cp, flags, src, srcLen, wide.data(), need) != need) std::abort();
  if (need > 1 && afx::MultiToWide(cp, flags, src, srcLen, wide.data(), need - 1) != 0) std::abort();

  const bool utf8 = cp == CP_UTF8;
  BOOL usedDefault = FALSE;
  const int back = afx::WideToMulti(cp, 0, wide.data(), need, nullptr, 0, nullptr, utf8 ? nullptr : &usedDefault);
  if (back <= 0) std::abort();
  std::vector<char> narrow(static_cast<size_t>(back));
  if (afx::WideToMulti(cp, 0, wide.data(), need, narrow.data(), back, nullptr, utf8 ? nullptr : &usedDefault) != back)
    std::abort();
  return 0;
}
