// Fuzz entry for the tile index: whatever the text, a read index has a tile size from 1 to 4096, 1 to
// 64 levels with positive resolutions, coarsest first, and a file pattern that stays in its folder;
// its tiles of any rectangle are bounded in number and every tile file is relative.
#include "map/KvMapIndex.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  KvMapIndex index;
  CString error;
  if (!index.Read(std::string(reinterpret_cast<const char*>(data), size), error)) {
    if (!index.Levels().empty() || error.IsEmpty()) {
      std::abort();
    }
    return 0;
  }
  if (index.TileSize() < 1 || index.TileSize() > KvMapIndex::kLargestTile || index.Levels().empty() ||
      index.Levels().size() > KvMapIndex::kMostLevels || !KvMapIndex::IsSafePattern(index.Pattern())) {
    std::abort();
  }
  double previous = index.Levels().front().resolution;
  for (const KvMapLevel& level : index.Levels()) {
    if (!(level.resolution > 0) || level.resolution > previous) {
      std::abort();
    }
    previous = level.resolution;
  }
  const double x = index.OriginX();
  const double y = index.OriginY();
  for (const std::size_t most : {std::size_t{1}, std::size_t{50}}) {
    const auto tiles = index.TilesIn(index.Levels().back(), x - 1e9, y - 1e9, x + 1e9, y + 1e9, most);
    if (tiles.size() > most) {
      std::abort();
    }
    for (const KvMapTileRef& tile : tiles) {
      if (!KvMapIndex::IsSafePattern(index.TileFile(tile))) {
        std::abort();
      }
    }
  }
  double value = 1;
  int level = 0;
  double ratio = 1;
  index.FitZoomScale(1.0, &value, &level, &ratio, static_cast<int>(size % 3));
  return 0;
}
