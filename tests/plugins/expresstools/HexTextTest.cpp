// File contents as hexadecimal text: the text of known bytes (checked against printf's "%02X"), the
// chunks of a 300-byte file, a byte-exact round trip, and texts refused with no file left behind.
#include "plugins/expresstools/HexText.h"

#include "base/KvProcessFiles.h"
#include "kernel/core/KvKernelKv.h"

#include "tests/support/KvTestPaths.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Writes raw bytes with plain file streams, runs them through the hexadecimal functions and
// compares the outcome with bytes read back or with text built by PrintfText. That helper and the
// streams are independent of the functions under test, so an error there cannot cancel itself out.
class HexTextTest : public ::testing::Test {
 protected:
  void Write(const CString& path, const std::vector<std::uint8_t>& bytes) {
    // Without binary mode Windows would write each 0x0A as two bytes and the comparisons would
    // fail. The stream closes on return, so the file is complete for the next reader.
    std::ofstream out(kvtest::FsPath(path), std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  std::vector<std::uint8_t> Read(const CString& path) {
    std::ifstream in(kvtest::FsPath(path), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  bool Exists(const CString& path) { return std::filesystem::exists(kvtest::FsPath(path)); }
  //! The text printf gives the bytes, two "%02X" digits each.
  static CString PrintfText(const std::vector<std::uint8_t>& bytes) {
    std::string text;
    // Two digits and the terminating zero.
    char pair[3];
    for (std::uint8_t byte : bytes) {
      std::snprintf(pair, sizeof pair, "%02X", byte);
      text += pair;
    }
    return CString::FromUtf8(text.c_str());
  }

  kvtest::ScratchFolder m_folder{Kv::GetAppPath() + u"\\expresstools-hex"};
};

TEST_F(HexTextTest, BytesBecomeTwoUpperCaseDigitsEach) {
  const CString path = m_folder.file(u"three.bin");
  Write(path, {0x00, 0xAB, 0x10});
  // Filled beforehand to show that the function replaces the text instead of appending to it.
  CString text = u"left over";
  ASSERT_TRUE(FileToHexString(path, text));
  EXPECT_EQ(text, CString(u"00AB10"));

  std::vector<std::uint8_t> every;
  // Covers each byte value once, from 255 down to 0.
  for (int i = 0; i < 256; ++i) {
    every.push_back(static_cast<std::uint8_t>(255 - i));
  }
  Write(path, every);
  ASSERT_TRUE(FileToHexString(path, text));
  EXPECT_EQ(text, PrintfText(every));

  Write(path, {});
  ASSERT_TRUE(FileToHexString(path, text));
  EXPECT_TRUE(text.IsEmpty());
  std::vector<CString> chunks;
  EXPECT_TRUE(FileToHexChunks(path, 256, chunks));
  EXPECT_TRUE(chunks.empty()) << "an empty file appends nothing";

  EXPECT_FALSE(FileToHexString(m_folder.file(u"missing.bin"), text));
  EXPECT_TRUE(text.IsEmpty());
  EXPECT_FALSE(FileToHexChunks(m_folder.file(u"missing.bin"), 256, chunks));
}

TEST_F(HexTextTest, ChunksOfAFileJoinBackIntoTheSameBytes) {
  std::vector<std::uint8_t> bytes;
  for (int i = 0; i < 300; ++i) {
    // 37 is odd, so the pattern passes through all 256 byte values before it repeats.
    bytes.push_back(static_cast<std::uint8_t>((i * 37 + 11) & 0xFF));
  }
  const CString path = m_folder.file(u"picture.png");
  Write(path, bytes);
  std::vector<CString> chunks = {u"kept"};
  ASSERT_TRUE(FileToHexChunks(path, 256, chunks));
  ASSERT_EQ(chunks.size(), 4u) << "appended after what the list held";
  // 300 bytes give 600 digits, which split into 256, 256 and a remainder of 88.
  EXPECT_EQ(chunks[1].GetLength(), 256);
  EXPECT_EQ(chunks[2].GetLength(), 256);
  EXPECT_EQ(chunks[3].GetLength(), 88);
  EXPECT_EQ(chunks[1] + chunks[2] + chunks[3], PrintfText(bytes));

  // "kept" is not hexadecimal and would make the list unreadable as bytes.
  chunks.erase(chunks.begin());
  const CString copy = m_folder.file(u"copy.png");
  ASSERT_TRUE(HexChunksToFile(copy, chunks));
  EXPECT_EQ(Read(copy), bytes);
  // Lower-case digits read as well; an existing file is replaced.
  ASSERT_TRUE(HexStringToFile(u"ff0a", copy));
  EXPECT_EQ(Read(copy), (std::vector<std::uint8_t>{0xFF, 0x0A}));

  EXPECT_FALSE(FileToHexChunks(path, 0, chunks)) << "a chunk length of 0 would never end";
  EXPECT_FALSE(FileToHexChunks(path, -5, chunks));
}

TEST_F(HexTextTest, TextsThatSpellNoBytesWriteNoFile) {
  const CString path = m_folder.file(u"out.bin");
  // The texts fail for different reasons: no digits, an odd count, a wrong letter in either place,
  // a space, a prefix, a sign, and digits outside ASCII. Number parsers that skip prefixes and
  // signs would let some of them through.
  for (const XCHAR* text : {u"", u"ABC", u"0G", u"G0", u"00 1", u"0x10", u"+1", u"12\u0661\u0662"}) {
    SCOPED_TRACE(CString(text).ToUtf8().GetString());
    EXPECT_FALSE(HexStringToFile(text, path));
    EXPECT_FALSE(Exists(path)) << "no file for a refused text";
  }
  Write(path, {1, 2, 3});
  // The old bytes survive only if the text is checked before the file is opened for writing, since
  // opening would empty it.
  EXPECT_FALSE(HexStringToFile(u"0G", path));
  EXPECT_EQ(Read(path), (std::vector<std::uint8_t>{1, 2, 3})) << "an existing file stays untouched";
  // Three digits in all leave half a byte over.
  EXPECT_FALSE(HexChunksToFile(path, {u"00", u"A"}));
  EXPECT_FALSE(HexStringToFile(u"00", m_folder.file(u"no-such-folder\\out.bin")));
}

}  // namespace
