// Fuzz entry for the hexadecimal text form of handles: the bytes are UTF-16 code units. Whatever
// the text, parsing answers a handle, and a handle written out reads back as itself.
#include "drawing/runtime/KcDbHandle.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<XCHAR> text(size / 2 + 1, 0);
  for (size_t i = 0; i + 1 < size; i += 2) {
    text[i / 2] = static_cast<XCHAR>(data[i] | (data[i + 1] << 8));
  }
  const KcDbHandle parsed(text.data());
  XCHAR written[KcDbHandle::kTextBufferLength];
  parsed.getIntoAsciiBuffer(written);
  if (KcDbHandle(written) != parsed) {
    std::abort();
  }
  return 0;
}
