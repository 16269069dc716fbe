// MD5 digests: the RFC 1321 test suite, long inputs, and files read block by block.
#include "base/KvMd5.h"

#include "KvBaseTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Md5Case {
  const char* input;
  const char* digest;
};

// The seven test vectors of RFC 1321, appendix A.5.
const Md5Case kRfc1321[] = {
    {"", "d41d8cd98f00b204e9800998ecf8427e"},
    {"a", "0cc175b9c0f1b6a831c399e269772661"},
    {"abc", "900150983cd24fb0d6963f7d28e17f72"},
    {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
    {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
    {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
    {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
     "57edf4a22be3c955ac49da2e2107b67a"},
};

TEST(KvMd5, Rfc1321VectorsFromStringsAndFiles) {
  kvtest::TempFolder folder;
  for (const Md5Case& c : kRfc1321) {
    SCOPED_TRACE(c.input);
    EXPECT_EQ(c.digest, KvT::getMd5(c.input));
    const CString path = folder.file(u"vector.bin");
    kvtest::WriteBytes(path, c.input);
    EXPECT_EQ(c.digest, KvT::getFileMd5(path));
  }
}

TEST(KvMd5, LongInputsCrossBlockAndBufferBoundaries) {
  // One million 'a' (a well-known digest), then lengths around the 64-byte block and the 1024-byte
  // read buffer, where string and file routes must agree.
  EXPECT_EQ("7707d6ae4e027c70eea2a935c2296f21", KvT::getMd5(std::string(1000000, 'a')));
  kvtest::TempFolder folder;
  for (std::size_t n : {55u, 56u, 63u, 64u, 65u, 1023u, 1024u, 1025u, 5000u}) {
    SCOPED_TRACE(n);
    std::string bytes(n, '\0');
    for (std::size_t i = 0; i < n; ++i) bytes[i] = static_cast<char>(i * 7 + 3);
    const CString path = folder.file(u"block.bin");
    kvtest::WriteBytes(path, bytes);
    EXPECT_EQ(KvT::getMd5(bytes), KvT::getFileMd5(path));
  }
}

TEST(KvMd5, ZeroBytesCountAndMissingFileIsTheEmptyDigest) {
  EXPECT_EQ("93b885adfe0da089cdf634904fd59f71", KvT::getMd5(std::string(1, '\0')));
  kvtest::TempFolder folder;
  EXPECT_EQ("d41d8cd98f00b204e9800998ecf8427e", KvT::getFileMd5(folder.file(u"missing.bin")));
  EXPECT_EQ("d41d8cd98f00b204e9800998ecf8427e", KvT::getFileMd5(CString()));
  kvtest::WriteBytes(folder.file(u"empty.bin"), "");
  EXPECT_EQ("d41d8cd98f00b204e9800998ecf8427e", KvT::getFileMd5(folder.file(u"empty.bin")));
}

}  // namespace
