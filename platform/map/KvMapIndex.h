// KvMapIndex: the index of a local tile folder, read from its JSON file ("kvtzpath_NAME.json" beside
// the tiles): the tile size in pixels, the map point of the top-left corner of tile column 0, row 0,
// the zoom levels (a number and the map units one tile pixel covers, finest last) and the pattern of
// the tiles' file names ("{z}", "{x}" and "{y}" replaced), relative to the index's folder. The reader
// checks every value and refuses a pattern that could lead out of that folder.
#pragma once

#include "map/KvMapBase52Export.h"

#include "afx/core/afxstr.h"

#include <string>
#include <vector>

struct KvMapLevel {
  int z = 0;
  //! Map units per tile pixel.
  double resolution = 0.0;
};

//! One tile of a level: its column and row and the map rectangle it covers.
struct KvMapTileRef {
  int z = 0;
  int x = 0;
  int y = 0;
  double minX = 0, minY = 0, maxX = 0, maxY = 0;
};

class KVMAPBASE52_API KvMapIndex {
 public:
  static constexpr int kLargestTile = 4096;
  static constexpr std::size_t kMostLevels = 64;

  //! Reads the index text; false (the index empty) with the reason in `error`.
  bool Read(const std::string& json, CString& error);

  int TileSize() const { return m_tileSize; }
  double OriginX() const { return m_originX; }
  double OriginY() const { return m_originY; }
  //! Coarsest first.
  const std::vector<KvMapLevel>& Levels() const { return m_levels; }
  const CString& Pattern() const { return m_pattern; }

  //! The level whose resolution is nearest `resolution` (by ratio); null without levels.
  const KvMapLevel* NearestLevel(double resolution) const;
  //! The tiles of `level` that meet the map rectangle, at most `most` of them (row by row).
  std::vector<KvMapTileRef> TilesIn(const KvMapLevel& level, double minX, double minY, double maxX, double maxY,
                                    std::size_t most = 1024) const;
  //! The tile's file, relative to the index's folder ("\\" separated).
  CString TileFile(const KvMapTileRef& tile) const;

  //! Fits a resolution to the levels: direction 0 the nearest level, 1 the next coarser than
  //! `*value`, 2 the next finer; `*value` and `*level` get the level's resolution and number. 0 when
  //! there is no such level.
  int FitZoomScale(double resolution, double* value, int* level, double* ratio, int direction) const;

  //! Whether a file-name pattern stays inside its folder: relative, no "..", no drive or stream.
  static bool IsSafePattern(const CString& pattern);

 private:
  int m_tileSize = 0;
  double m_originX = 0.0;
  double m_originY = 0.0;
  std::vector<KvMapLevel> m_levels;
  CString m_pattern;
};
