// Reading the index of a compiled shape file (shape numbers and names), every access bounded.
#include "OdShapeFileIndex_p.h"

#include <string_view>

namespace kitent {

namespace {

std::uint16_t le16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

}  // namespace

bool readShapeFileIndex(const std::uint8_t* data, std::size_t size, std::vector<ShapeIndexEntry>& entries) {
  if (data == nullptr) return false;
  // Header text up to and including 0x1A.
  std::size_t pos = 0;
  const std::size_t headerLimit = size < kMaxShapeHeaderLength ? size : kMaxShapeHeaderLength;
  while (pos < headerLimit && data[pos] != 0x1A) ++pos;
  if (pos >= headerLimit) return false;
  const std::string_view header(reinterpret_cast<const char*>(data), pos);
  if (header.find("shapes 1.") == std::string_view::npos) return false;
  ++pos;
  if (size - pos < 6) return false;
  const std::size_t count = le16(data + pos + 4);
  pos += 6;
  if ((size - pos) / 4 < count) return false;
  const std::uint8_t* index = data + pos;
  pos += count * 4;

  std::vector<ShapeIndexEntry> result;
  result.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint16_t number = le16(index + i * 4);
    const std::size_t length = le16(index + i * 4 + 2);
    if (size - pos < length) return false;
    const std::uint8_t* def = data + pos;
    std::size_t nameLength = 0;
    while (nameLength < length && def[nameLength] != 0) ++nameLength;
    if (nameLength == length) return false;  // the name must end inside its definition
    result.push_back(ShapeIndexEntry{number, std::string(reinterpret_cast<const char*>(def), nameLength)});
    pos += length;
  }
  entries = std::move(result);
  return true;
}

}  // namespace kitent
