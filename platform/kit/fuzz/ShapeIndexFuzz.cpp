// Fuzz entry: the index of a compiled shape file. A refusal must leave the caller's list as it was;
// an accepted index holds names without NUL bytes.
#include "../entities/OdShapeFileIndex_p.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<kitent::ShapeIndexEntry> entries{{7, "sentinel"}};
  if (!kitent::readShapeFileIndex(data, size, entries)) {
    if (entries.size() != 1 || entries[0].name != "sentinel") std::abort();
    return 0;
  }
  if (entries.size() > size / 4) std::abort();
  for (const kitent::ShapeIndexEntry& entry : entries) {
    if (entry.name.find('\0') != std::string::npos) std::abort();
  }
  return 0;
}
