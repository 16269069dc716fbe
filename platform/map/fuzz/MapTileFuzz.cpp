// Fuzz entry for the tile decoder: whatever the bytes, a decoded tile has a size from 1 to 4096 on
// each side and exactly one value a pixel.
#include "map/KvMapTile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  KvMapPicture picture;
  if (!DecodeMapTile(std::string(reinterpret_cast<const char*>(data), size), picture)) {
    if (!picture.pixels.empty()) {
      std::abort();
    }
    return 0;
  }
  if (picture.width < 1 || picture.width > 4096 || picture.height < 1 || picture.height > 4096 ||
      picture.pixels.size() != static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height)) {
    std::abort();
  }
  return 0;
}
