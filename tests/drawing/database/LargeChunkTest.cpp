// Byte chunks longer than 32767 bytes: the record filer, the data archive behind the undo store and
// the resbuf copies keep every byte.
#include "drawing/database/CKvDataMemBlockArchive.h"
#include "drawing/database/KcDbDwgFiler.h"
#include "drawing/document/KvResbuf.h"
#include "drawing/runtime/KvResbufChain.h"
#include "drawing/runtime/KvResultList.h"
#include "drawing/runtime/Resbuf.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

constexpr std::int32_t kLength = 70000;  // beyond both 16-bit ranges

std::vector<char> pattern() {
  std::vector<char> bytes(kLength);
  for (std::int32_t i = 0; i < kLength; ++i) {
    bytes[i] = static_cast<char>((i * 7 + i / 256) & 0xFF);
  }
  return bytes;
}

::testing::AssertionResult sameChunk(const vds_binary& chunk, const std::vector<char>& bytes) {
  if (chunk.clen != static_cast<std::int32_t>(bytes.size()) || !chunk.buf) {
    return ::testing::AssertionFailure() << "length " << chunk.clen;
  }
  if (std::memcmp(chunk.buf, bytes.data(), bytes.size()) != 0) {
    return ::testing::AssertionFailure() << "bytes differ";
  }
  return ::testing::AssertionSuccess();
}

TEST(LargeChunkTest, EveryCarrierKeepsTheWholeChunk) {
  std::vector<char> bytes = pattern();
  const vds_binary chunk{kLength, bytes.data()};

  KcDbDwgFiler filer;
  filer.writeBChunk(chunk);
  filer.seek(0, 0);
  vds_binary fromFiler{};
  filer.readBChunk(&fromFiler);
  EXPECT_TRUE(sameChunk(fromFiler, bytes));
  std::free(fromFiler.buf);

  CKvDataMemBlockArchive out(16);
  out.writeBChunk(chunk);
  CKvDataMemBlockArchive in(out.buffer(), static_cast<std::size_t>(out.length()));
  vds_binary fromArchive{};
  ASSERT_TRUE(in.readBChunk(fromArchive));
  EXPECT_TRUE(sameChunk(fromArchive, bytes));
  std::free(fromArchive.buf);

  resbuf* node = Kv::kcutBuildList(5016, 5000);
  node->restype = 1004;
  node->resval.rbinary.clen = kLength;
  node->resval.rbinary.buf = static_cast<char*>(std::malloc(kLength));
  std::memcpy(node->resval.rbinary.buf, bytes.data(), kLength);
  resbuf* copy = Kv::DuplicateResBufNode(node);
  ASSERT_NE(copy, nullptr);
  EXPECT_TRUE(sameChunk(copy->resval.rbinary, bytes));
  KvResbuf list;
  list.Init(node);  // the list owns the node from here on
  resbuf* listCopy = list.GetResbuf();
  ASSERT_NE(listCopy, nullptr);
  EXPECT_TRUE(sameChunk(listCopy->resval.rbinary, bytes));
  Kv::kcutRelRb(listCopy);
  Kv::kcutRelRb(copy);
}

}  // namespace
