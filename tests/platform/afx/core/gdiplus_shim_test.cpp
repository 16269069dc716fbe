// The native GDI+ stand-in: pixel sizes from the headers of the fixture images, unknown and missing
// files, every truncation of every fixture, and hand-made JPEG marker streams.
#if !defined(_WIN32)

#  include "afx/core/gdiplus_shim.h"

#  include "core_test_support.h"

#  include <gtest/gtest.h>

#  include <cstdint>
#  include <fstream>
#  include <iterator>
#  include <string>
#  include <vector>

namespace {

using afx::coretest::ScratchFolder;
using afx::coretest::TestDataPath;
using afx::coretest::ToCString;
using Gdiplus::Status;

// Reads the whole file as raw bytes; binary mode keeps them unchanged on every platform. A file
// that cannot be opened yields an empty string, so the caller has to check for that.
std::string ReadFile(const CString& path) {
  std::ifstream in(path.ToUtf8().GetString(), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

CString WriteFile(const ScratchFolder& folder, const char* name, const std::string& bytes) {
  const auto path = folder / name;
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before the path is handed to an Image. Opening also truncates, so a reused name such as
  // "case.jpg" keeps nothing of the previous case.
  std::ofstream(path, std::ios::binary) << bytes;
  return ToCString(path);
}

// One file and what Image must report for it. Width and height are 0 wherever the status is not
// Ok, because the getters are compared for failed images too.
struct Fixture {
  const char* file;
  Status status;
  UINT width, height;
};

const Fixture kFixtures[] = {
    {"tiny_3x2.bmp", Gdiplus::Ok, 3, 2},
    {"sample_17x9.png", Gdiplus::Ok, 17, 9},
    {"tiny_5x7.jpg", Gdiplus::Ok, 5, 7},
    {"tiny_4x3.gif", Gdiplus::Ok, 4, 3},
    {"tiny_2x2.tif", Gdiplus::UnknownImageFormat, 0, 0},
    {"../../ImageHeaderFuzz.cpp", Gdiplus::UnknownImageFormat, 0, 0},  // a file, not an image
    {"no_such_file.png", Gdiplus::FileNotFound, 0, 0},
};

TEST(GdiplusShim, ReadsSizesOfTheFixtureImages) {
  for (const Fixture& f : kFixtures) {
    SCOPED_TRACE(f.file);
    Gdiplus::Image image(TestDataPath(f.file));
    EXPECT_EQ(image.GetLastStatus(), f.status);
    EXPECT_EQ(image.GetWidth(), f.width);
    EXPECT_EQ(image.GetHeight(), f.height);

    // 99 matches no fixture size, so a call that returns Ok without writing its output is noticed.
    UINT w = 99, h = 99;
    // The flat functions do not pass on the image's own status: tiny_2x2.tif has
    // UnknownImageFormat as its last status but gives InvalidParameter here.
    const Status flat = f.status == Gdiplus::Ok ? Gdiplus::Ok : Gdiplus::InvalidParameter;
    EXPECT_EQ(Gdiplus::DllExports::GdipGetImageWidth(&image, &w), flat);
    EXPECT_EQ(Gdiplus::GdipGetImageHeight(&image, &h), flat);
    if (flat == Gdiplus::Ok) {
      EXPECT_EQ(w, f.width);
      EXPECT_EQ(h, f.height);
    }
  }
  // A folder is no image file; a backslash path is mapped.
  EXPECT_EQ(Gdiplus::Image(TestDataPath("")).GetLastStatus(), Gdiplus::FileNotFound);
  CString backslashed = TestDataPath("sample_17x9.png");
  backslashed.Replace(u'/', u'\\');
  EXPECT_EQ(Gdiplus::Image(backslashed).GetWidth(), 17u);
  EXPECT_EQ(Gdiplus::Image(nullptr).GetLastStatus(), Gdiplus::InvalidParameter);
  UINT w = 0;
  EXPECT_EQ(Gdiplus::GdipGetImageWidth(nullptr, &w), Gdiplus::InvalidParameter);
}

// Every prefix of every image: either an error, or (once the header is complete) the full size.
TEST(GdiplusShim, TruncatedFilesFailCleanly) {
  ScratchFolder scratch;
  for (const Fixture& f : kFixtures) {
    if (f.status != Gdiplus::Ok) continue;
    const std::string bytes = ReadFile(TestDataPath(f.file));
    ASSERT_FALSE(bytes.empty());
    // Starts with an empty file (n = 0) and stops one byte short of the full one, which the
    // previous test covers. The offset at which a header is complete differs by format, so either
    // outcome is accepted, but never a wrong size.
    for (std::size_t n = 0; n < bytes.size(); ++n) {
      SCOPED_TRACE(std::string(f.file) + " cut to " + std::to_string(n));
      // A new file each time: rewriting one file makes some file systems flush on every close.
      const std::string name = std::string("cut-") + f.file + "-" + std::to_string(n);
      Gdiplus::Image image(WriteFile(scratch, name.c_str(), bytes.substr(0, n)));
      if (image.GetLastStatus() == Gdiplus::Ok) {
        EXPECT_EQ(image.GetWidth(), f.width);
        EXPECT_EQ(image.GetHeight(), f.height);
      } else {
        EXPECT_EQ(image.GetWidth(), 0u);
      }
    }
    // A header cut inside its size fields never reports a size.
    Gdiplus::Image head(WriteFile(scratch, "head", bytes.substr(0, 8)));
    EXPECT_NE(head.GetLastStatus(), Gdiplus::Ok) << f.file;
  }
}

// Builds one JPEG segment: FF, the marker, a big-endian length, then the payload. The length
// counts its own two bytes but not the marker, so a payload of 65000 bytes gives 65002, stored as
// FD EA. The field has 16 bits, so a payload may have at most 65533 bytes.
std::string Segment(std::uint8_t marker, const std::string& payload) {
  const std::size_t n = payload.size() + 2;
  return std::string{'\xFF', static_cast<char>(marker), static_cast<char>(n >> 8), static_cast<char>(n & 0xFF)} +
         payload;
}

// Builds a one-component frame header with 8-bit samples. Height comes before width: 640 x 480 is
// stored as 01 E0 02 80. The payload is 9 bytes, so the segment length is 11.
std::string Frame(std::uint8_t marker, int width, int height) {
  return Segment(marker, std::string{8, static_cast<char>(height >> 8), static_cast<char>(height & 0xFF),
                                     static_cast<char>(width >> 8), static_cast<char>(width & 0xFF), 1, 1, 0x11, 0});
}

TEST(GdiplusShim, JpegMarkerWalk) {
  ScratchFolder scratch;
  const std::string soi = "\xFF\xD8";
  // Where a bad spot is followed by a good 1 x 1 frame, a reader that skipped the spot would
  // report Ok and be caught. The 3-byte frame payload ends after the height, so its width is
  // absent. Literals with a zero byte inside are given an explicit length, since they would
  // otherwise be cut at that byte.
  struct Case {
    const char* name;
    std::string bytes;
    Status status;
    UINT width, height;
  } cases[] = {
      {"progressive after a large APP1", soi + Segment(0xE1, std::string(65000, 'e')) + Frame(0xC2, 640, 480),
       Gdiplus::Ok, 640, 480},
      {"tables C4 C8 CC are not frames",
       soi + Segment(0xC4, "h") + Segment(0xC8, "j") + Segment(0xCC, "a") + Frame(0xCF, 300, 200), Gdiplus::Ok, 300,
       200},
      {"fill bytes before a marker", soi + "\xFF\xFF" + Frame(0xC1, 65535, 1), Gdiplus::Ok, 65535, 1},
      {"scan before any frame", soi + Segment(0xDA, "s") + Frame(0xC0, 1, 1), Gdiplus::GenericError, 0, 0},
      {"end of image before any frame", soi + "\xFF\xD9", Gdiplus::GenericError, 0, 0},
      {"segment length below 2", soi + std::string("\xFF\xE0\x00\x01", 4) + Frame(0xC0, 1, 1), Gdiplus::GenericError, 0,
       0},
      {"segment running past the end", soi + std::string("\xFF\xE0\xFF\xF0", 4), Gdiplus::GenericError, 0, 0},
      {"frame too short for its size", soi + Segment(0xC0, std::string(3, '\x08')), Gdiplus::GenericError, 0, 0},
      {"height given later (DNL)", soi + Frame(0xC0, 10, 0), Gdiplus::GenericError, 0, 0},
      {"garbage instead of a marker", soi + "junk", Gdiplus::GenericError, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Gdiplus::Image image(WriteFile(scratch, "case.jpg", c.bytes));
    EXPECT_EQ(image.GetLastStatus(), c.status);
    EXPECT_EQ(image.GetWidth(), c.width);
    EXPECT_EQ(image.GetHeight(), c.height);
  }
}

// Four bytes, lowest first: Le32(40) is 28 00 00 00. The braces make a list of characters, so zero
// bytes are kept.
std::string Le32(std::uint32_t v) {
  return std::string{static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16),
                     static_cast<char>(v >> 24)};
}

TEST(GdiplusShim, BitmapHeaderVariants) {
  ScratchFolder scratch;
  // "BM" and 12 zero bytes make the 14-byte file header, so the next Le32 is the size field of the
  // info header. The file size and data offset stay 0, and the size must be readable without them.
  const std::string fileHeader = "BM" + Le32(0) + Le32(0) + Le32(0);
  // A negative height marks rows stored from the top, so -4 is reported as 4; 0x80000000 has no
  // positive 32-bit counterpart and must fail. The 12-byte core header has 16-bit fields, 09 00
  // and 05 00 for 9 x 5. Files with a 40-byte header stop right after the height, at byte 26, so
  // nothing later may be required.
  struct Case {
    const char* name;
    std::string bytes;
    Status status;
    UINT width, height;
  } cases[] = {
      {"top-down", fileHeader + Le32(40) + Le32(6) + Le32(static_cast<std::uint32_t>(-4)), Gdiplus::Ok, 6, 4},
      {"core header", fileHeader + Le32(12) + std::string("\x09\x00\x05\x00\x01\x00\x18\x00", 8), Gdiplus::Ok, 9, 5},
      {"most negative height", fileHeader + Le32(40) + Le32(6) + Le32(0x80000000u), Gdiplus::GenericError, 0, 0},
      {"negative width", fileHeader + Le32(40) + Le32(static_cast<std::uint32_t>(-6)) + Le32(4), Gdiplus::GenericError,
       0, 0},
      {"unknown header size", fileHeader + Le32(13) + Le32(6) + Le32(4), Gdiplus::GenericError, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Gdiplus::Image image(WriteFile(scratch, "case.bmp", c.bytes));
    EXPECT_EQ(image.GetLastStatus(), c.status);
    EXPECT_EQ(image.GetWidth(), c.width);
    EXPECT_EQ(image.GetHeight(), c.height);
  }
}

}  // namespace

#endif  // !_WIN32
