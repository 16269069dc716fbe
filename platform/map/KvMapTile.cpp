// The tile decoder.
#include "map/KvMapTile.h"

#include <cstdlib>

namespace {

constexpr int kLargestSide = 4096;

// Reads little-endian. The casts through unsigned char keep bytes from 0x80 up from being
// sign-extended into the higher bits. The caller makes sure that four bytes exist at `at`.
std::uint32_t U32(const std::string& b, std::size_t at) {
  return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) |
         (static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8) |
         (static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16) |
         (static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24);
}

std::uint16_t U16(const std::string& b, std::size_t at) {
  return static_cast<std::uint16_t>(static_cast<unsigned char>(b[at]) | (static_cast<unsigned char>(b[at + 1]) << 8));
}

}  // namespace

bool DecodeMapTile(const std::string& bytes, KvMapPicture& picture) {
  // Cleared first, so every refusal below leaves the picture empty.
  picture = KvMapPicture();
  // The 14-byte file header and the 40-byte info header; the fixed offsets read below all lie
  // inside these 54 bytes.
  constexpr std::size_t kHeaders = 14 + 40;
  if (bytes.size() < kHeaders || bytes[0] != 'B' || bytes[1] != 'M') {
    return false;
  }
  const std::size_t dataAt = U32(bytes, 10);
  const std::uint32_t infoSize = U32(bytes, 14);
  const auto width = static_cast<std::int32_t>(U32(bytes, 18));
  const auto height = static_cast<std::int32_t>(U32(bytes, 22));
  const int bits = U16(bytes, 28);
  const std::uint32_t compression = U32(bytes, 30);
  if (infoSize < 40 || U16(bytes, 26) != 1 || (bits != 24 && bits != 32) || compression != 0 || width <= 0 ||
      width > kLargestSide || height == 0 || std::abs(static_cast<long>(height)) > kLargestSide) {
    return false;
  }
  const bool topDown = height < 0;
  const int rows = static_cast<int>(std::abs(static_cast<long>(height)));
  // Rows are padded to a multiple of 4 bytes: 3 pixels of 24 bits are 72 bits, (72 + 31) / 32
  // gives 3 words, so 12 bytes.
  const std::size_t stride = ((static_cast<std::size_t>(width) * static_cast<std::size_t>(bits) + 31) / 32) * 4;
  // The offset is checked before the subtraction, which would wrap otherwise. Dividing by the
  // stride, at least 4 here, avoids a product that could overflow.
  if (dataAt < kHeaders || dataAt > bytes.size() || (bytes.size() - dataAt) / stride < static_cast<std::size_t>(rows)) {
    return false;
  }
  picture.width = width;
  picture.height = rows;
  picture.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(rows));
  const std::size_t step = static_cast<std::size_t>(bits / 8);
  for (int row = 0; row < rows; ++row) {
    // A positive height stores the bottom row first: of 4 rows, output row 0 comes from file row
    // 3.
    const std::size_t source = dataAt + stride * static_cast<std::size_t>(topDown ? row : rows - 1 - row);
    for (int column = 0; column < width; ++column) {
      const std::size_t at = source + step * static_cast<std::size_t>(column);
      // Bytes are stored blue, green, red. The fourth byte of a 32-bit pixel is skipped, so the
      // top byte of each value stays 0.
      const auto b = static_cast<unsigned char>(bytes[at]);
      const auto g = static_cast<unsigned char>(bytes[at + 1]);
      const auto r = static_cast<unsigned char>(bytes[at + 2]);
      picture
          .pixels[static_cast<std::size_t>(row) * static_cast<std::size_t>(width) + static_cast<std::size_t>(column)] =
          (static_cast<std::uint32_t>(r) << 16) | (static_cast<std::uint32_t>(g) << 8) | b;
    }
  }
  return true;
}
