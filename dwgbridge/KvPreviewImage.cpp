// The preview record of a drawing file made ready for a bitmap.
#include "dwgbridge/KvPreviewImage.h"

#include "dwgbridge/KvBridgePlatform_p.h"

#include "kit/OdThumbnailImage.h"

namespace {

std::uint16_t read16(const std::uint8_t* at) { return static_cast<std::uint16_t>(at[0] | (at[1] << 8)); }

std::uint32_t read32(const std::uint8_t* at) {
  return static_cast<std::uint32_t>(at[0]) | (static_cast<std::uint32_t>(at[1]) << 8) |
         (static_cast<std::uint32_t>(at[2]) << 16) | (static_cast<std::uint32_t>(at[3]) << 24);
}

//! BITMAPINFOHEADER: its size, the fields read here, and BI_RGB.
constexpr std::size_t kInfoHeaderSize = 40;
constexpr std::uint32_t kUncompressed = 0;
//! The placeable header before a metafile, and the metafile header after it.
constexpr std::size_t kPlaceableSize = 22;
constexpr std::size_t kMetaHeaderSize = 18;
//! The placeable header's sizes are in units per inch; the preview's in tenths of a millimetre.
constexpr int kTenthsMmPerInch = 254;

//! The bytes of the pixel rows of an uncompressed DIB (rows padded to four bytes).
std::uint64_t pixelBytes(std::int32_t width, std::int32_t height, int bitCount) {
  const std::uint64_t w = width < 0 ? 0u - static_cast<std::uint64_t>(width) : static_cast<std::uint64_t>(width);
  const std::uint64_t h = height < 0 ? 0u - static_cast<std::uint64_t>(height) : static_cast<std::uint64_t>(height);
  const std::uint64_t stride = (w * static_cast<std::uint64_t>(bitCount) + 31) / 32 * 4;
  return stride * h;
}

}  // namespace

namespace KvPreviewImage {

std::size_t ColourTableSize(int bitCount) {
  switch (bitCount) {
    case 1:
      return 8;
    case 4:
      return 64;
    case 8:
      return 1024;
    default:
      return 0;
  }
}

bool ReadDib(const OdBinaryData& bmp, KvPreviewDib& dib) {
  const std::size_t size = bmp.length();
  if (size < kInfoHeaderSize) {
    return false;
  }
  const std::uint8_t* data = bmp.asArrayPtr();
  const std::uint32_t headerSize = read32(data);
  const int bitCount = read16(data + 14);
  if (headerSize < kInfoHeaderSize || headerSize > size) {
    return false;
  }
  const std::size_t offset = headerSize + ColourTableSize(bitCount);
  if (offset > size) {
    return false;
  }
  const auto width = static_cast<std::int32_t>(read32(data + 4));
  const auto height = static_cast<std::int32_t>(read32(data + 8));
  // Only plain rows can be checked against the bytes there are; compressed pixels are refused.
  if (read32(data + 16) != kUncompressed || pixelBytes(width, height, bitCount) > size - offset) {
    return false;
  }
  dib.info = data;
  dib.pixels = data + offset;
  dib.width = width;
  dib.height = height;
  return true;
}

bool ReadMetafile(const OdBinaryData& wmf, KvPreviewMetafile& metafile) {
  const std::uint8_t* data = wmf.asArrayPtr();
  std::size_t size = wmf.length();
  metafile.width = 0;
  metafile.height = 0;
  if (size >= 4 && read32(data) == kPlaceableKey) {
    if (size < kPlaceableSize) {
      return false;
    }
    const auto left = static_cast<std::int16_t>(read16(data + 6));
    const auto top = static_cast<std::int16_t>(read16(data + 8));
    const auto right = static_cast<std::int16_t>(read16(data + 10));
    const auto bottom = static_cast<std::int16_t>(read16(data + 12));
    const int unitsPerInch = read16(data + 14);
    if (unitsPerInch != 0) {
      metafile.width = (right - left) * kTenthsMmPerInch / unitsPerInch;
      metafile.height = (bottom - top) * kTenthsMmPerInch / unitsPerInch;
    }
    data += kPlaceableSize;
    size -= kPlaceableSize;
  }
  if (size < kMetaHeaderSize) {
    return false;
  }
  const std::uint16_t type = read16(data);
  const std::uint64_t bytes = static_cast<std::uint64_t>(read32(data + 6)) * 2;
  if ((type != 1 && type != 2) || bytes < kMetaHeaderSize || bytes > size) {
    return false;
  }
  metafile.bits = data;
  metafile.size = static_cast<std::size_t>(bytes);
  return true;
}

CBitmap* ToBitmap(OdThumbnailImage& image) {
  if (!image.png.isEmpty()) {
    image.convPngToBmp();
  }
  if (!image.bmp.isEmpty()) {
    KvPreviewDib dib;
    return ReadDib(image.bmp, dib) ? KvBridgePlatform::PreviewBitmap(dib) : nullptr;
  }
  if (!image.wmf.isEmpty()) {
    KvPreviewMetafile metafile;
    return ReadMetafile(image.wmf, metafile) ? KvBridgePlatform::PreviewBitmap(metafile) : nullptr;
  }
  return nullptr;
}

}  // namespace KvPreviewImage
