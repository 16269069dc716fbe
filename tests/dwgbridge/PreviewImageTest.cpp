// Previews of drawing files: where the pixels of a packed DIB begin, the size a placeable metafile
// header gives, damaged records refused, and (on Windows) the bitmap made from a record.
#include "dwgbridge/IOdbdImp.h"
#include "dwgbridge/KvPreviewImage.h"

#include "kit/OdThumbnailImage.h"

#include "tests/dwgbridge/BridgeTestKit.h"

#ifdef _WIN32
#  include "afx/win/afxgdi.h"
#endif

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

void put16(std::vector<std::uint8_t>& d, std::size_t at, std::uint16_t v) {
  d[at] = static_cast<std::uint8_t>(v);
  d[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

void put32(std::vector<std::uint8_t>& d, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) {
    d[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
  }
}

OdBinaryData binary(const std::vector<std::uint8_t>& bytes) {
  OdBinaryData data;
  for (std::uint8_t b : bytes) {
    data.append(b);
  }
  return data;
}

//! An uncompressed packed DIB of `width` by `height` with its full colour table and rows, less
//! `shortBy` bytes at the end.
std::vector<std::uint8_t> dib(std::int32_t width, std::int32_t height, int bits, std::size_t shortBy = 0) {
  const std::size_t table = bits == 1 ? 8 : bits == 4 ? 64 : bits == 8 ? 1024 : 0;
  const std::size_t stride = (static_cast<std::size_t>(width) * bits + 31) / 32 * 4;
  const std::size_t rows = static_cast<std::size_t>(height < 0 ? -height : height);
  std::vector<std::uint8_t> d(40 + table + stride * rows - shortBy, 0);
  put32(d, 0, 40);
  put32(d, 4, static_cast<std::uint32_t>(width));
  put32(d, 8, static_cast<std::uint32_t>(height));
  put16(d, 12, 1);
  put16(d, 14, static_cast<std::uint16_t>(bits));
  return d;
}

//! A metafile header of `type` whose size field counts `words`, followed by `extra` bytes.
std::vector<std::uint8_t> metafile(std::uint16_t type, std::uint32_t words, std::size_t bytes) {
  std::vector<std::uint8_t> d(bytes, 0);
  put16(d, 0, type);
  put16(d, 2, 9);
  put16(d, 4, 0x300);
  put32(d, 6, words);
  return d;
}

std::vector<std::uint8_t> placeable(std::int16_t left, std::int16_t top, std::int16_t right, std::int16_t bottom,
                                    std::uint16_t inch, const std::vector<std::uint8_t>& body) {
  std::vector<std::uint8_t> d(22, 0);
  put32(d, 0, KvPreviewImage::kPlaceableKey);
  put16(d, 6, static_cast<std::uint16_t>(left));
  put16(d, 8, static_cast<std::uint16_t>(top));
  put16(d, 10, static_cast<std::uint16_t>(right));
  put16(d, 12, static_cast<std::uint16_t>(bottom));
  put16(d, 14, inch);
  d.insert(d.end(), body.begin(), body.end());
  return d;
}

TEST(BridgePreview, ThePixelsFollowTheHeaderAndTheColourTable) {
  struct Case {
    int bits;
    std::size_t table;
  };
  const Case cases[] = {{1, 8}, {4, 64}, {8, 1024}, {16, 0}, {24, 0}, {32, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bits);
    EXPECT_EQ(KvPreviewImage::ColourTableSize(c.bits), c.table);
    const OdBinaryData whole = binary(dib(5, -3, c.bits));
    KvPreviewDib read;
    ASSERT_TRUE(KvPreviewImage::ReadDib(whole, read));
    EXPECT_EQ(read.pixels - read.info, static_cast<std::ptrdiff_t>(40 + c.table));
    EXPECT_EQ(read.width, 5);
    EXPECT_EQ(read.height, -3);
    // One byte short of the last row, or of the colour table, is refused.
    EXPECT_FALSE(KvPreviewImage::ReadDib(binary(dib(5, 3, c.bits, 1)), read));
  }
  KvPreviewDib read;
  std::vector<std::uint8_t> hugeHeader = dib(1, 1, 24);
  put32(hugeHeader, 0, 0x7FFFFFFF);
  EXPECT_FALSE(KvPreviewImage::ReadDib(binary(hugeHeader), read));
  std::vector<std::uint8_t> hugeImage = dib(1, 1, 24);
  put32(hugeImage, 4, 0x7FFFFFFF);
  put32(hugeImage, 8, 0x80000000u);
  EXPECT_FALSE(KvPreviewImage::ReadDib(binary(hugeImage), read));
  EXPECT_FALSE(KvPreviewImage::ReadDib(binary(std::vector<std::uint8_t>(39, 0)), read));
  // Compressed pixels cannot be checked against the bytes there are.
  std::vector<std::uint8_t> compressed = dib(4, 4, 8);
  put32(compressed, 16, 1);
  EXPECT_FALSE(KvPreviewImage::ReadDib(binary(compressed), read));
}

TEST(BridgePreview, APlaceableHeaderGivesTheMetafilesSize) {
  const std::vector<std::uint8_t> body = metafile(1, 9, 18);
  struct Case {
    std::vector<std::uint8_t> bytes;
    bool accepted;
    int width, height;
  };
  const Case cases[] = {
      {placeable(0, 0, 1440, 720, 1440, body), true, 254, 127},
      {placeable(-100, 50, 900, 450, 1440, body), true, 1000 * 254 / 1440, 400 * 254 / 1440},
      {placeable(0, 0, 1440, 720, 0, body), true, 0, 0},  // no units per inch: no size
      {body, true, 0, 0},                                 // no placeable header
      {metafile(2, 12, 30), true, 0, 0},
      {metafile(3, 9, 18), false, 0, 0},                 // neither type 1 nor 2
      {metafile(1, 10, 18), false, 0, 0},                // its size field names more than there is
      {placeable(0, 0, 10, 10, 1440, {}), false, 0, 0},  // a placeable header and nothing after it
      {std::vector<std::uint8_t>{0xD7, 0xCD, 0xC6, 0x9A}, false, 0, 0},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(i);
    KvPreviewMetafile read;
    ASSERT_EQ(KvPreviewImage::ReadMetafile(binary(cases[i].bytes), read), cases[i].accepted);
    if (cases[i].accepted) {
      EXPECT_EQ(read.width, cases[i].width);
      EXPECT_EQ(read.height, cases[i].height);
      EXPECT_EQ(read.size % 2, 0u);
    }
  }
}

TEST(BridgePreview, ARecordBecomesABitmapOnlyOnWindows) {
  OdThumbnailImage empty;
  EXPECT_EQ(KvPreviewImage::ToBitmap(empty), nullptr);
  OdThumbnailImage damaged;
  damaged.bmp = binary(dib(4, 4, 24, 1));
  damaged.wmf = binary(metafile(1, 9, 18));
  EXPECT_EQ(KvPreviewImage::ToBitmap(damaged), nullptr);  // a damaged DIB does not fall back

  OdThumbnailImage image;
  image.bmp = binary(dib(6, 4, 8));
  CBitmap* bitmap = KvPreviewImage::ToBitmap(image);
#ifdef _WIN32
  ASSERT_NE(bitmap, nullptr);
  BITMAP info{};
  EXPECT_NE(bitmap->GetBitmap(&info), 0);
  EXPECT_EQ(info.bmWidth, 6);
  EXPECT_EQ(info.bmHeight, 4);
  delete bitmap;

  // A metafile with only its end record, 1440 by 720 units at 1440 units per inch.
  std::vector<std::uint8_t> body = metafile(1, 12, 24);
  body[18] = 3;  // the end record: three words, function 0
  OdThumbnailImage drawn;
  drawn.wmf = binary(placeable(0, 0, 1440, 720, 1440, body));
  CBitmap* played = KvPreviewImage::ToBitmap(drawn);
  ASSERT_NE(played, nullptr);
  EXPECT_NE(played->GetBitmap(&info), 0);
  EXPECT_EQ(info.bmWidth, 254);
  EXPECT_EQ(info.bmHeight, 127);
  delete played;
#else
  EXPECT_EQ(bitmap, nullptr);
#endif
}

TEST(BridgePreview, OnlyDrawingFilesAreAskedForAPreview) {
  // Neither a DWF nor a short or missing name reaches the file system.
  for (const XCHAR* path : {u"plan.dwf", u"dxf", u"", u"missing-folder/none.DXF"}) {
    EXPECT_EQ(IOdbdImp::instance().preview(path), nullptr);
  }
}

}  // namespace
