// The checks of a preview's packed DIB.
#include "kvfile/KvgPreview.h"

#include "kvfile/KvgBytes.h"

namespace {
// Judges from the header fields whether a block of bytes can be an uncompressed DIB. The fields
// are read in file order, narrowed to the accepted values, and then turned into a total of header,
// colour table and pixel rows that is compared with the length.
constexpr std::uint32_t kInfoHeaderBytes = 40;
}

bool KvgPreview::isWholeDib(const std::uint8_t* data, std::size_t length) {
  KvgByteReader in(data, length);
  std::uint32_t size = 0;
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::uint16_t planes = 0;
  std::uint16_t bits = 0;
  std::uint32_t compression = 0;
  std::uint32_t skipped = 0;
  std::uint32_t used = 0;
  if (!in.u32(size) || size < kInfoHeaderBytes || !in.u32(width) || !in.u32(height) || !in.u16(planes) ||
      !in.u16(bits) || !in.u32(compression) || !in.u32(skipped) || !in.u32(skipped) || !in.u32(skipped) ||
      !in.u32(used)) {
    return false;
  }
  const auto signedWidth = static_cast<std::int32_t>(width);
  const auto signedHeight = static_cast<std::int32_t>(height);
  if (signedWidth <= 0 || signedHeight == 0 || planes != 1 || compression != 0 ||
      (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32)) {
    return false;
  }
  // A palette format with a zero count has the full table: 8 bits means 256 entries, or 1024
  // bytes.
  const std::uint64_t colours = bits <= 8 ? (used != 0 ? used : (1u << bits)) : used;
  // A negative height marks a top-down DIB; widening before the negation keeps the lowest 32-bit
  // value representable.
  const std::uint64_t rows = signedHeight < 0 ? -static_cast<std::int64_t>(signedHeight) : signedHeight;
  // Rows are padded to whole 32-bit words: 5 pixels of 24 bits are 120 bits, (120 + 31) / 32 = 4
  // words, so 16 bytes.
  const std::uint64_t stride = ((static_cast<std::uint64_t>(width) * bits + 31) / 32) * 4;
  return size + colours * 4 + stride * rows <= length;
}
