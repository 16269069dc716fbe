// LZMA-alone files: the header, decoding by liblzma's own decoder and by the xz tool, result codes.
#include "base/Kv7Z.h"

#include "KvBaseTestSupport.h"

#include "afx/core/afxfile.h"

#include <gtest/gtest.h>
#include <lzma.h>

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

// Decodes an LZMA-alone file with liblzma, which honours the stored size; false on any error.
bool DecodeAlone(const std::string& file, std::string& out) {
  // The whole file is fed in at once and decoded in a loop with a growing output buffer. What was
  // decoded stays in `out` even when the result is false.
  lzma_stream strm = LZMA_STREAM_INIT;
  // UINT64_MAX sets no memory limit, so a header naming a large dictionary is not refused for its
  // size.
  if (lzma_alone_decoder(&strm, UINT64_MAX) != LZMA_OK) return false;
  out.assign(1 << 20, '\0');
  std::size_t produced = 0;
  strm.next_in = reinterpret_cast<const std::uint8_t*>(file.data());
  strm.avail_in = file.size();
  lzma_ret ret;
  do {
    // Growing before the call leaves room in the output each time, so a full buffer cannot stall
    // the decoder: 1 MiB becomes 2 MiB, then 4 MiB.
    if (produced == out.size()) out.resize(out.size() * 2);
    // Worked out afresh in each round, because resize may have moved the buffer.
    strm.next_out = reinterpret_cast<std::uint8_t*>(out.data()) + produced;
    strm.avail_out = out.size() - produced;
    // LZMA_FINISH says that no further input follows. A stream cut short then ends in an error
    // instead of LZMA_OK for ever.
    ret = lzma_code(&strm, LZMA_FINISH);
    produced = out.size() - strm.avail_out;
  } while (ret == LZMA_OK);
  lzma_end(&strm);
  out.resize(produced);
  return ret == LZMA_STREAM_END;
}

// Text with repeats and noise, so that both matches and literals are coded.
std::string SampleInput(std::size_t n) {
  std::string s;
  // The seed is fixed, so the same size gives the same bytes on every run and a failure can be
  // repeated.
  std::uint32_t x = 1;
  while (s.size() < n) {
    x = x * 1103515245u + 12345u;
    // The top four bits choose: 0 to 9 append the 23-character row, 10 to 15 a single byte from
    // bits 16 to 23. The first x is 1103527590, whose top bits are 4, so a row comes first.
    s += (x >> 28) < 10 ? "row,\"text\",(1 2 3),Nil;" : std::string(1, static_cast<char>(x >> 16));
  }
  // The last row may overshoot n, so the text is cut to the exact size that the header must
  // report.
  s.resize(n);
  return s;
}

std::string Hex(const std::string& bytes) {
  static const char kDigits[] = "0123456789ABCDEF";
  std::string hex;
  // The bytes must be unsigned here: a negative char shifted right would index before the digit
  // table. 0xE8 gives digits 14 and 8, "E8".
  for (unsigned char b : bytes) {
    if (!hex.empty()) hex += ' ';
    hex += kDigits[b >> 4];
    hex += kDigits[b & 15];
  }
  return hex;
}

// The 13 header bytes are one properties byte, the dictionary size in four bytes and the input
// size in eight, both little-endian. 00 40 00 00 is 16 KiB, 00 00 00 02 is 32 MiB, and 40 0D 03 is
// 0x030D40, or 200000.
struct HeaderCase {
  int mode;
  std::size_t size;
  const char* header;
};

TEST(Kv7ZEncode, HeaderAndRoundTripInBothModes) {
  const HeaderCase cases[] = {
      {1, 1000, "5D 00 40 00 00 E8 03 00 00 00 00 00 00"},   {0, 1000, "5D 00 00 00 02 E8 03 00 00 00 00 00 00"},
      {1, 0, "5D 00 40 00 00 00 00 00 00 00 00 00 00"},      {2, 0, "5D 00 00 00 02 00 00 00 00 00 00 00 00"},
      {1, 200000, "5D 00 40 00 00 40 0D 03 00 00 00 00 00"}, {0, 200000, "5D 00 00 00 02 40 0D 03 00 00 00 00 00"},
  };
  kvtest::TempFolder folder;
  for (const HeaderCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << ", " << c.size << " bytes");
    const std::string input = SampleInput(c.size);
    kvtest::WriteBytes(folder.file(u"in.bin"), input);
    ASSERT_EQ(0, KvT::Kv7ZEncode(folder.file(u"in.bin"), folder.file(u"out.lzma"), c.mode));
    const std::string file = kvtest::ReadBytes(folder.file(u"out.lzma"));
    ASSERT_GE(file.size(), 13u);
    EXPECT_EQ(c.header, Hex(file.substr(0, 13)));
    // Even an empty input has a stream behind its header. The five bytes are what an LZMA range
    // decoder reads to start.
    if (c.size == 0) {
      EXPECT_LE(file.size(), 13u + 5u) << "the encoder's minimal stream";
    }
    std::string decoded;
    ASSERT_TRUE(DecodeAlone(file, decoded));
    EXPECT_TRUE(decoded == input);
  }
}

TEST(Kv7ZEncode, StreamHasNoEndMarker) {
  // A decoder that refuses end markers accepts the stream when told the size.
  kvtest::TempFolder folder;
  const std::string input = SampleInput(5000);
  kvtest::WriteBytes(folder.file(u"in.bin"), input);
  ASSERT_EQ(0, KvT::Kv7ZEncode(folder.file(u"in.bin"), folder.file(u"out.lzma"), 1));
  const std::string file = kvtest::ReadBytes(folder.file(u"out.lzma"));

  lzma_options_lzma opt{};
  // A raw decoder reads no header, so the options are repeated by hand. This is the 16 KiB
  // dictionary of mode 1, and lc, lp and pb below pack into the properties byte as (2 * 5 + 0) * 9
  // + 3 = 93, or 0x5D.
  opt.dict_size = 1u << 14;
  opt.lc = 3;
  opt.lp = 0;
  opt.pb = 2;
  opt.ext_flags = 0;  // an end marker would be a data error
  // With no end marker to look for, this size is what tells the decoder where the stream ends.
  lzma_set_ext_size(opt, input.size());
  const lzma_filter filters[] = {{LZMA_FILTER_LZMA1EXT, &opt}, {LZMA_VLI_UNKNOWN, nullptr}};
  lzma_stream strm = LZMA_STREAM_INIT;
  ASSERT_EQ(LZMA_OK, lzma_raw_decoder(&strm, filters));
  std::string out(input.size() + 16, '\0');
  // Skips the 13-byte header, which is not part of the raw stream.
  strm.next_in = reinterpret_cast<const std::uint8_t*>(file.data()) + 13;
  strm.avail_in = file.size() - 13;
  strm.next_out = reinterpret_cast<std::uint8_t*>(out.data());
  strm.avail_out = out.size();
  EXPECT_EQ(LZMA_STREAM_END, lzma_code(&strm, LZMA_FINISH));
  EXPECT_EQ(0u, strm.avail_in) << "no bytes after the stream";
  out.resize(out.size() - strm.avail_out);
  lzma_end(&strm);
  EXPECT_TRUE(out == input);
}

TEST(Kv7ZEncode, FailuresGiveTheirCodes) {
  kvtest::TempFolder folder;
  EXPECT_EQ(30, KvT::Kv7ZEncode(folder.file(u"missing.bin"), folder.file(u"out.lzma"), 1));
  CFileStatus status;
  // The input must therefore be opened before the output is created.
  EXPECT_FALSE(CFile::GetStatus(folder.file(u"out.lzma"), status)) << "no output for a missing input";

  kvtest::WriteBytes(folder.file(u"in.bin"), "data");
  EXPECT_EQ(31, KvT::Kv7ZEncode(folder.file(u"in.bin"), folder.file(u"no-such-folder\\out.lzma"), 1));
}

TEST(Kv7ZEncode, ReplacesAnExistingOutputAndTakesNonAnsiNames) {
  kvtest::TempFolder folder;
  const CString in = folder.file(u"输入\u00e9\u0410.bin");  // Cyrillic A: no character of code page 936
  const CString out = folder.file(u"out.lzma");
  kvtest::WriteBytes(out, std::string(100000, 'x'));
  kvtest::WriteBytes(in, "short");
  ASSERT_EQ(0, KvT::Kv7ZEncode(in, out, 0));
  std::string decoded;
  ASSERT_TRUE(DecodeAlone(kvtest::ReadBytes(out), decoded));
  EXPECT_EQ("short", decoded);
}

#if !defined(_WIN32)
// A real peer: the xz tool reads our files in both modes to the same bytes.
TEST(Kv7ZEncode, XzToolDecodesBothModes) {
  if (std::system("xz --version > /dev/null 2>&1") != 0) GTEST_SKIP() << "xz is not installed";
  kvtest::TempFolder folder;
  const std::string input = SampleInput(300000);
  kvtest::WriteBytes(folder.file(u"in.bin"), input);
  for (int mode : {1, 0}) {
    SCOPED_TRACE(mode);
    ASSERT_EQ(0, KvT::Kv7ZEncode(folder.file(u"in.bin"), folder.file(u"out.lzma"), mode));
    const std::string dir = folder.fsPath().string();
    // The shell needs the native path, hence fsPath() and not the backslash form. No pipe is used,
    // so the status checked below is that of xz itself.
    const std::string command =
        "xz --format=lzma --decompress --stdout '" + dir + "/out.lzma' > '" + dir + "/back.bin'";
    ASSERT_EQ(0, std::system(command.c_str()));
    EXPECT_TRUE(kvtest::ReadBytes(folder.file(u"back.bin")) == input);
  }
  // An empty file too.
  kvtest::WriteBytes(folder.file(u"empty.bin"), "");
  ASSERT_EQ(0, KvT::Kv7ZEncode(folder.file(u"empty.bin"), folder.file(u"out.lzma"), 1));
  const std::string dir = folder.fsPath().string();
  ASSERT_EQ(0, std::system(
                   ("xz --format=lzma --decompress --stdout '" + dir + "/out.lzma' > '" + dir + "/back.bin'").c_str()));
  // ReadBytes also gives an empty string for an unreadable file, so the zero exit status above is
  // a needed part of this check.
  EXPECT_EQ("", kvtest::ReadBytes(folder.file(u"back.bin")));
}
#endif

}  // namespace
