// Fuzz entry for the reader of the clipboard block (another process may have put any bytes on the
// clipboard): the block is read without touching memory outside it, and a path comes back only from
// a block of the full size whose path ends inside it.
#include "control/commands/KvClipboard.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto path = KvClipboard::DecodeBlock(data, size);
  if (path && (size < KvClipboard::kBlockSize || path->GetLength() >= static_cast<int>(KvClipboard::kPathUnits))) {
    std::abort();
  }
  if (path) {
    KvClipboard::AcceptableFile(*path);
  }
  return 0;
}
