// Fuzz entry for the undo store's spill-file image (and through it the data archive's reads):
// whatever the bytes, reading answers without touching memory outside them, and an image that
// reads is written out again and reads back with as many items.
#include "drawing/database/KvUndoData.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

void freeAll(std::vector<KvUndo::stuUdUnit*>& items) {
  for (KvUndo::stuUdUnit* item : items) {
    KvUndo::stuUdUnit::free(item);
  }
  items.clear();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<KvUndo::stuUdUnit*> items;
  if (!KvUndoDataTempFile::readSpillImage(data, size, items)) {
    if (!items.empty()) {
      std::abort();  // a refused image hands out nothing
    }
    return 0;
  }
  std::vector<std::uint8_t> image;
  if (!KvUndoDataTempFile::writeSpillImage(items, image)) {
    std::abort();
  }
  std::vector<KvUndo::stuUdUnit*> again;
  if (!KvUndoDataTempFile::readSpillImage(image.data(), image.size(), again) || again.size() != items.size()) {
    std::abort();
  }
  freeAll(again);
  freeAll(items);
  return 0;
}
