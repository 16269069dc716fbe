// The tile folder's index: reading it, its levels and the tiles of a map rectangle.
#include "map/KvMapIndex.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr int kLargestCoordinate = 1 << 24;  // tiles past this column or row are not looked for

bool Fail(CString& error, const XCHAR* reason) {
  error = reason;
  return false;
}

bool FiniteNumber(const rapidjson::Value& value, double& out) {
  if (!value.IsNumber()) {
    return false;
  }
  out = value.GetDouble();
  return std::isfinite(out);
}

}  // namespace

bool KvMapIndex::Read(const std::string& json, CString& error) {
  *this = KvMapIndex();
  rapidjson::Document document;
  document.Parse(json.data(), json.size());
  if (document.HasParseError() || !document.IsObject()) {
    return Fail(error, u"the tile index is no JSON object");
  }
  const auto size = document.FindMember("tileSize");
  if (size == document.MemberEnd() || !size->value.IsInt() || size->value.GetInt() < 1 ||
      size->value.GetInt() > kLargestTile) {
    return Fail(error, u"the tile index has no tile size from 1 to 4096");
  }
  const auto origin = document.FindMember("origin");
  double x = 0, y = 0;
  if (origin == document.MemberEnd() || !origin->value.IsArray() || origin->value.Size() != 2 ||
      !FiniteNumber(origin->value[0], x) || !FiniteNumber(origin->value[1], y)) {
    return Fail(error, u"the tile index has no origin [x, y]");
  }
  const auto files = document.FindMember("files");
  if (files == document.MemberEnd() || !files->value.IsString()) {
    return Fail(error, u"the tile index names no tile files");
  }
  const CString pattern = CString::FromUtf8(files->value.GetString());
  if (!IsSafePattern(pattern)) {
    return Fail(error, u"the tile index's file pattern leads out of its folder");
  }
  const auto levels = document.FindMember("levels");
  if (levels == document.MemberEnd() || !levels->value.IsArray() || levels->value.Empty() ||
      levels->value.Size() > kMostLevels) {
    return Fail(error, u"the tile index has no levels (1 to 64)");
  }
  std::vector<KvMapLevel> read;
  for (const rapidjson::Value& entry : levels->value.GetArray()) {
    KvMapLevel level;
    double resolution = 0;
    if (!entry.IsObject() || !entry.HasMember("z") || !entry["z"].IsInt() || entry["z"].GetInt() < 0 ||
        entry["z"].GetInt() > 64 || !entry.HasMember("resolution") || !FiniteNumber(entry["resolution"], resolution) ||
        resolution <= 0) {
      return Fail(error, u"a level of the tile index has no number or no positive resolution");
    }
    level.z = entry["z"].GetInt();
    level.resolution = resolution;
    read.push_back(level);
  }
  std::sort(read.begin(), read.end(),
            [](const KvMapLevel& a, const KvMapLevel& b) { return a.resolution > b.resolution; });
  m_tileSize = size->value.GetInt();
  m_originX = x;
  m_originY = y;
  m_levels = std::move(read);
  m_pattern = pattern;
  m_pattern.Replace(u"/", u"\\");
  error.Empty();
  return true;
}

bool KvMapIndex::IsSafePattern(const CString& pattern) {
  if (pattern.IsEmpty() || pattern.Find(u"..") != -1 || pattern.Find(u':') != -1 || pattern[0] == u'\\' ||
      pattern[0] == u'/') {
    return false;
  }
  for (int i = 0; i < pattern.GetLength(); ++i) {
    const XCHAR c = pattern[i];
    if (c < 0x20 || c == u'*' || c == u'?' || c == u'"' || c == u'<' || c == u'>' || c == u'|') {
      return false;
    }
  }
  return true;
}

const KvMapLevel* KvMapIndex::NearestLevel(double resolution) const {
  const KvMapLevel* nearest = nullptr;
  double best = std::numeric_limits<double>::infinity();
  if (!(resolution > 0) || !std::isfinite(resolution)) {
    return m_levels.empty() ? nullptr : &m_levels.back();
  }
  for (const KvMapLevel& level : m_levels) {
    const double distance = std::abs(std::log(level.resolution / resolution));
    if (distance < best) {
      best = distance;
      nearest = &level;
    }
  }
  return nearest;
}

std::vector<KvMapTileRef> KvMapIndex::TilesIn(const KvMapLevel& level, double minX, double minY, double maxX,
                                              double maxY, std::size_t most) const {
  std::vector<KvMapTileRef> tiles;
  const double side = m_tileSize * level.resolution;
  if (!(side > 0) || !std::isfinite(minX + minY + maxX + maxY)) {
    return tiles;
  }
  const auto clampCell = [](double cell) {
    return static_cast<int>(std::clamp(cell, 0.0, static_cast<double>(kLargestCoordinate)));
  };
  const int firstColumn = clampCell(std::floor((minX - m_originX) / side));
  const int lastColumn = clampCell(std::ceil((maxX - m_originX) / side) - 1);
  const int firstRow = clampCell(std::floor((m_originY - maxY) / side));
  const int lastRow = clampCell(std::ceil((m_originY - minY) / side) - 1);
  if (maxX <= m_originX || maxY > m_originY + side * kLargestCoordinate || minY >= m_originY) {
    return tiles;  // the rectangle lies left of or above the tiles
  }
  for (int row = firstRow; row <= lastRow; ++row) {
    for (int column = firstColumn; column <= lastColumn; ++column) {
      if (tiles.size() >= most) {
        return tiles;
      }
      KvMapTileRef tile;
      tile.z = level.z;
      tile.x = column;
      tile.y = row;
      tile.minX = m_originX + column * side;
      tile.maxX = tile.minX + side;
      tile.maxY = m_originY - row * side;
      tile.minY = tile.maxY - side;
      tiles.push_back(tile);
    }
  }
  return tiles;
}

CString KvMapIndex::TileFile(const KvMapTileRef& tile) const {
  CString file = m_pattern;
  CString number;
  number.Format(u"%d", tile.z);
  file.Replace(u"{z}", number);
  number.Format(u"%d", tile.x);
  file.Replace(u"{x}", number);
  number.Format(u"%d", tile.y);
  file.Replace(u"{y}", number);
  return file;
}

int KvMapIndex::FitZoomScale(double resolution, double* value, int* level, double* ratio, int direction) const {
  const KvMapLevel* chosen = nullptr;
  if (direction == 0) {
    chosen = NearestLevel(resolution);
  } else if (value != nullptr) {
    const double current = *value;
    constexpr double kSame = 1e-9;
    for (const KvMapLevel& candidate : m_levels) {  // coarsest first
      if (direction == 1 && candidate.resolution > current * (1 + kSame)) {
        chosen = &candidate;  // the last coarser one is the next coarser
      } else if (direction == 2 && candidate.resolution < current * (1 - kSame) && chosen == nullptr) {
        chosen = &candidate;
      }
    }
  }
  if (chosen == nullptr) {
    return 0;
  }
  if (value != nullptr) {
    *value = chosen->resolution;
  }
  if (level != nullptr) {
    *level = chosen->z;
  }
  if (ratio != nullptr) {
    *ratio = resolution > 0 ? chosen->resolution / resolution : 1.0;
  }
  return 1;
}
