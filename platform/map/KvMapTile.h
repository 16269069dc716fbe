// KvMapTile: a decoded map tile, and the decoder of the tile files (uncompressed 24- or 32-bit BMP,
// bottom-up or top-down), which checks every size against the file before it reads.
#pragma once

#include "map/KvMapBase52Export.h"

#include <cstdint>
#include <string>
#include <vector>

struct KvMapPicture {
  int width = 0;
  int height = 0;
  //! Top row first, one 0x00RRGGBB value a pixel.
  std::vector<std::uint32_t> pixels;
};

//! False (the picture empty) for anything but an uncompressed 24- or 32-bit BMP of at most
//! 4096 x 4096 pixels held whole by `bytes`.
KVMAPBASE52_API bool DecodeMapTile(const std::string& bytes, KvMapPicture& picture);
