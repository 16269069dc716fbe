// Preview images: PNG fixtures written by an independent encoder (zlib, all five row filters, split
// image data, stored and compressed blocks) decode to the 24-bit bottom-up DIB of the same pixels.
#include "kit/OdDbDatabase.h"
#include "kit/OdStreamBuf.h"
#include "kit/OdThumbnailImage.h"

#include "../db/KitDbTestSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <iterator>
#include <string>

namespace {

// Checks previews along two paths: convPngToBmp turning the PNG bytes in OdThumbnailImage::png
// into a DIB in bmp, and odDbGetPreviewBitmap filling bmp from a drawing stream. For the first
// path, fixture() loads a sample image, and expectHeader and dibPixel then read the raw DIB bytes
// through le32. The tests that use a database sit between odrxInitialize and odrxUninitialize,
// with an inner block that ends the life of their smart pointers before the uninitialize call.
OdBinaryData fixture(const char* name) {
  std::ifstream in(std::string(KIT_PNG_CORPUS) + "/" + name, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_FALSE(bytes.empty()) << name;
  OdBinaryData data;
  for (char c : bytes) {
    data.append(static_cast<OdUInt8>(c));
  }
  return data;
}

// Only the top byte needs the cast: promoted to a signed int, a value of 0x80 or more would not
// fit after a shift by 24.
OdUInt32 le32(const OdBinaryData& d, OdUInt32 at) {
  return d[at] | (d[at + 1] << 8) | (d[at + 2] << 16) | (static_cast<OdUInt32>(d[at + 3]) << 24);
}

//! The RGB of pixel (x, y), y counted from the top as in the PNG.
std::array<int, 3> dibPixel(const OdBinaryData& dib, OdUInt32 x, OdUInt32 y) {
  const OdUInt32 width = le32(dib, 4);
  const OdUInt32 height = le32(dib, 8);
  // Rows are padded to a multiple of four bytes: width 5 gives 15 + 3 = 18, rounded down to 16,
  // while width 40 gives 120 with no padding.
  const OdUInt32 stride = (width * 3 + 3) & ~3u;
  // The last PNG row is stored first, so for pixel (4, 2) of a 5 by 3 image the offset is 40 + 0 *
  // 16 + 12 = 52.
  const OdUInt32 at = 40 + (height - 1 - y) * stride + 3 * x;
  // The DIB stores blue, green, red, so the bytes are picked in reverse to return RGB.
  return {dib[at + 2], dib[at + 1], dib[at]};
}

void expectHeader(const OdBinaryData& dib, OdUInt32 width, OdUInt32 height) {
  // A failed ASSERT here leaves only this helper; the calling test carries on with its pixel
  // checks.
  ASSERT_EQ(dib.length(), 40 + ((width * 3 + 3) & ~3u) * height);
  EXPECT_EQ(le32(dib, 0), 40u);
  EXPECT_EQ(le32(dib, 4), width);
  EXPECT_EQ(le32(dib, 8), height);
  // Planes and bits per pixel are 16-bit fields, so le32 would mix the two.
  EXPECT_EQ(dib[12] | (dib[13] << 8), 1);
  EXPECT_EQ(dib[14] | (dib[15] << 8), 24);
  EXPECT_EQ(le32(dib, 16), 0u);
}

TEST(ThumbnailTest, PngFixturesToDib) {
  OdThumbnailImage image;
  image.png = fixture("gradient_rgb.png");
  image.convPngToBmp();
  expectHeader(image.bmp, 40, 30);
  for (OdUInt32 y = 0; y < 30; ++y) {
    for (OdUInt32 x = 0; x < 40; ++x) {
      // The mask wraps each channel to a byte: at x = 39, y = 29 red is 273 + 87 = 360, stored as
      // 104.
      const std::array<int, 3> want = {static_cast<int>((x * 7 + y * 3) & 255), static_cast<int>((x * y) & 255),
                                       static_cast<int>((255 - x * 5) & 255)};
      ASSERT_EQ(dibPixel(image.bmp, x, y), want) << x << "," << y;
    }
  }
  image.png = fixture("rgba_stored.png");
  image.convPngToBmp();
  expectHeader(image.bmp, 5, 3);
  // The same formulas as for the gradient, at the last pixel: 4 * 7 + 2 * 3, 4 * 2 and 255 - 4 *
  // 5.
  EXPECT_EQ(dibPixel(image.bmp, 4, 2), (std::array<int, 3>{28 + 6, 8, 255 - 20}));

  image.png = fixture("palette.png");
  image.convPngToBmp();
  expectHeader(image.bmp, 3, 2);
  EXPECT_EQ(dibPixel(image.bmp, 0, 0), (std::array<int, 3>{255, 0, 0}));
  EXPECT_EQ(dibPixel(image.bmp, 2, 0), (std::array<int, 3>{0, 0, 255}));
  EXPECT_EQ(dibPixel(image.bmp, 0, 1), (std::array<int, 3>{0, 0, 255}));

  image.png = fixture("grey_alpha.png");
  image.convPngToBmp();
  expectHeader(image.bmp, 2, 2);
  // A grey sample has to be repeated in all three colour channels.
  EXPECT_EQ(dibPixel(image.bmp, 1, 0), (std::array<int, 3>{20, 20, 20}));
  EXPECT_EQ(dibPixel(image.bmp, 0, 1), (std::array<int, 3>{30, 30, 30}));
}

// Kinds not handled and damaged data leave the bitmap empty; no byte is read outside the data.
TEST(ThumbnailTest, RefusedPngsLeaveTheBitmapEmpty) {
  OdThumbnailImage image;
  for (const char* name : {"interlaced.png", "palette_index_out_of_range.png"}) {
    // Puts a stray byte in the bitmap first, so the check proves that a refusal clears old
    // content.
    image.bmp.append(1);
    image.png = fixture(name);
    image.convPngToBmp();
    EXPECT_TRUE(image.bmp.isEmpty()) << name;
  }
  const OdBinaryData good = fixture("gradient_rgb.png");
  // The cuts fall in the 8-byte signature (7), inside the header chunk (20), right after it (33)
  // and later; dropping 13 bytes removes the 12-byte IEND chunk and one byte before it.
  for (OdUInt32 cut : {0u, 7u, 20u, 33u, 200u, good.length() - 13}) {
    image.png = good;
    image.png.resize(cut);
    image.convPngToBmp();
    EXPECT_TRUE(image.bmp.isEmpty()) << cut;
  }
  // A flipped byte inside the compressed data.
  image.png = good;
  image.png[120] ^= 0x5A;
  image.convPngToBmp();
  // Damage may be refused or may decode to wrong pixels, but a bitmap of partial size is not
  // accepted.
  EXPECT_TRUE(image.bmp.isEmpty() || image.bmp.length() == 40 + 120 * 30);
}

TEST(ThumbnailTest, SecurityIsRefused) {
  OdWinNTCrypt crypt;
  OdBinaryData data;
  data.append(7);
  EXPECT_EQ(crypt.initialize(OdSecurityParams()), eNotImplementedYet);
  EXPECT_EQ(crypt.encryptData(data), eNotImplementedYet);
  EXPECT_EQ(data.length(), 1u);
  odrxInitialize(nullptr);
  {
    OdDbDatabasePtr db = OdDbDatabase::create();
    // Without security parameters this call must pass; an exception would fail the test.
    odDbCheckWritableSecurity(db.get());
    OdSecurityParams params;
    params.nFlags = OdSecurityParams::kEncryptData;
    params.password = u"secret";
    db->setSecurityParams(params);
    EXPECT_EQ(odErrorOf([&] { odDbCheckWritableSecurity(db.get()); }), eNotImplementedYet);
    OdMemoryStreamPtr stream = OdMemoryStream::createNew();
    OdThumbnailImage image;
    EXPECT_EQ(odDbGetPreviewBitmap(stream.get(), &image), eInvalidInput) << "no drawing";
    EXPECT_EQ(odDbGetPreviewBitmap(nullptr, &image), eNullObjectPointer);
  }
  odrxUninitialize();
}

// The bitmap a writer stores with a DXF file, text or binary, is the preview read from it alone; a
// file without one has an empty preview, and damaged hexadecimal data is refused.
TEST(ThumbnailTest, ADxfPreviewIsTheBitmapItsWriterStored) {
  odrxInitialize(nullptr);
  {
    OdDbDatabasePtr db = OdDbDatabase::create();
    std::string dib(40 + 4 * 3, '\0');
    dib[0] = 40;
    dib[4] = 2;
    dib[8] = 2;
    dib[12] = 1;
    dib[14] = 24;
    // A varying pattern that shows lost or shifted bytes: i = 40 gives 280, kept as 24.
    for (std::size_t i = 40; i < dib.size(); ++i) dib[i] = static_cast<char>(i * 7);
    for (const OdDb::SaveType type : {OdDb::kDxf, OdDb::kDxb}) {
      SCOPED_TRACE(type);
      for (const bool withThumbnail : {true, false}) {
        // The second pass hands over null and 0, which must drop the bitmap set by the pass before
        // it.
        db->setThumbnailBitmap(withThumbnail ? dib.data() : nullptr, withThumbnail ? dib.size() : 0);
        OdMemoryStreamPtr stream = OdMemoryStream::createNew();
        db->writeFile(stream.get(), type, OdDb::kDHL_CURRENT, true);
        // Writing leaves the position behind the data, so the reader needs a rewind.
        stream->seek(0, OdDb::kSeekFromStart);
        OdThumbnailImage image;
        ASSERT_EQ(odDbGetPreviewBitmap(stream.get(), &image), eOk);
        const std::string read =
            image.bmp.isEmpty()
                ? std::string()
                : std::string(reinterpret_cast<const char*>(image.bmp.asArrayPtr()), image.bmp.length());
        EXPECT_EQ(read, withThumbnail ? dib : std::string());
      }
    }
    // G is not a hexadecimal digit, so the 310 chunk cannot be decoded.
    const std::string damaged = "0\nSECTION\n2\nTHUMBNAILIMAGE\n90\n2\n310\n0G\n0\nENDSEC\n0\nEOF\n";
    OdMemoryStreamPtr stream = OdMemoryStream::createNew();
    stream->putBytes(damaged.data(), static_cast<OdUInt32>(damaged.size()));
    stream->seek(0, OdDb::kSeekFromStart);
    OdThumbnailImage image;
    EXPECT_EQ(odDbGetPreviewBitmap(stream.get(), &image), eInvalidInput);
  }
  odrxUninitialize();
}

}  // namespace
