// The data archive's byte layout, its growth, reads that find too few bytes, and the archive filer
// filing values into it and back.
#include "drawing/database/CKvDataMemBlockArchive.h"
#include "drawing/database/KvDataArchiveFiler.h"
#include "drawing/database/KvRecordLists_p.h"
#include "drawing/runtime/KvStringBuffers.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace {

// Copies the bytes filed so far; length, not capacity, marks the end, so unused room in the buffer
// is left out.
std::vector<std::uint8_t> bytesOf(const CKvDataMemBlockArchive& archive) {
  return {archive.buffer(), archive.buffer() + archive.length()};
}

TEST(DataArchiveTest, ValuesArePackedLittleEndian) {
  CKvDataMemBlockArchive archive(20);
  archive.writeLong(1);
  archive.writeInt(2);
  archive.writeString(u"ab");
  // The string takes a four-byte count of 2, two 16-bit units and a zero unit that the count
  // leaves out. With the two integers that makes 4 + 4 + 4 + 4 + 2 = 18 bytes, which fits the
  // initial 20.
  EXPECT_EQ(bytesOf(archive), (std::vector<std::uint8_t>{1, 0, 0, 0, 2, 0, 0, 0, 2, 0, 0, 0, 0x61, 0, 0x62, 0, 0, 0}));

  // An empty and a null string file alike: a zero count of four bytes and no terminator, so two of
  // them give eight zero bytes.
  CKvDataMemBlockArchive empty(20);
  empty.writeString(u"");
  empty.writeString(nullptr);
  EXPECT_EQ(bytesOf(empty), (std::vector<std::uint8_t>(8, 0)));

  CKvDataMemBlockArchive mixed(8);
  mixed.writeInt64(0x0102030405060708ll);
  mixed.writeShort(-2);
  mixed.writeUInt8(0xAB);
  // The buffer member is a pointer to non-const char, hence the cast; the chunk is only written
  // from here. Its count is filed in four bytes, and the 18 bytes in all force the archive past
  // its initial capacity of 8.
  const vds_binary chunk{3, const_cast<char*>("xyz")};
  mixed.writeBChunk(chunk);
  EXPECT_EQ(bytesOf(mixed),
            (std::vector<std::uint8_t>{8, 7, 6, 5, 4, 3, 2, 1, 0xFE, 0xFF, 0xAB, 3, 0, 0, 0, 'x', 'y', 'z'}));
}

TEST(DataArchiveTest, GrowthDoublesThenStepsBy64KiB) {
  CKvDataMemBlockArchive archive(20);
  archive.writeInt(7);
  EXPECT_EQ(archive.capacity(), 20);
  EXPECT_EQ(archive.length(), 4);
  // Fills byte by byte until the buffer is at least 64 KiB and exactly full, so that the next
  // write must grow it. Doubling from 20 passes 40960 and reaches 81920; the test reads the figure
  // from the archive instead of fixing it.
  while (archive.capacity() < 65536 || archive.length() < archive.capacity()) {
    archive.writeUInt8(1);
  }
  const std::int32_t full = archive.capacity();
  ASSERT_GT(full, 65535);
  // Four bytes on a full buffer cause one growth by the fixed step of 65536, while the length
  // rises by just 4.
  archive.writeInt(9);
  EXPECT_EQ(archive.capacity(), full + 65536);
  EXPECT_EQ(archive.length(), full + 4);
  EXPECT_FALSE(archive.failed());
  // The old contents survive the growths.
  EXPECT_EQ(archive.buffer()[0], 7);
  EXPECT_EQ(archive.buffer()[full], 9);
}

TEST(DataArchiveTest, ReadsStopAtTheEndWithoutMoving) {
  const std::uint8_t eight[] = {1, 0, 0, 0, 2, 0, 0, 0};
  // Built from bytes and a size, the archive is a loading one: it can be read and ignores writes.
  // Built from a capacity, as further down, it is a storing one.
  CKvDataMemBlockArchive archive(eight, sizeof eight);
  std::int32_t value = 0;
  EXPECT_FALSE(archive.isEnd());
  EXPECT_TRUE(archive.readInt(value));
  EXPECT_FALSE(archive.isEnd());
  EXPECT_TRUE(archive.readLong(value));
  EXPECT_EQ(value, 2);
  EXPECT_TRUE(archive.isEnd());
  // Starts at a value other than zero, so the check shows that a failed read clears its output
  // instead of leaving it alone.
  double real = 1.0;
  EXPECT_FALSE(archive.readDouble(real));
  EXPECT_EQ(real, 0.0);
  EXPECT_EQ(archive.readPosition(), 8);
  archive.writeInt(5);  // a loading archive takes no writes
  EXPECT_EQ(archive.length(), 8);

  // A storing archive reports its end at once and refuses reads, even though it holds four bytes.
  CKvDataMemBlockArchive storing(8);
  storing.writeInt(3);
  EXPECT_TRUE(storing.isEnd());
  EXPECT_FALSE(storing.readInt(value));

  // Strings and chunks whose counts run past the end, or do not fit a chunk.
  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
    // A negative count is expected to succeed with an empty value, so this flag is not the same as
    // having read some text or data.
    bool ok;
    std::int32_t position;  // after the read
  };
  // Count 3 needs three units and a terminator, 8 bytes, but 6 follow. A count that was read stays
  // consumed when its text is refused, hence position 4; a count that is itself cut short leaves
  // the position at 0. The last row uses 4 + 6 + 2 = 12 bytes although its text ends at the inner
  // zero.
  const Case strings[] = {
      {"count past the end", {3, 0, 0, 0, 'a', 0, 'b', 0, 0, 0}, false, 4},
      {"negative count", {0xFF, 0xFF, 0xFF, 0xFF, 'a', 0}, true, 4},
      {"huge count", {0xFF, 0xFF, 0xFF, 0x7F, 'a', 0}, false, 4},
      {"short count", {2, 0}, false, 0},
      {"zero inside the text", {3, 0, 0, 0, 'a', 0, 0, 0, 'b', 0, 0, 0}, true, 12},
  };
  for (const Case& c : strings) {
    SCOPED_TRACE(c.name);
    CKvDataMemBlockArchive in(c.bytes.data(), c.bytes.size());
    CString text(u"old");
    EXPECT_EQ(in.readString(text), c.ok);
    // Wrapping one side in std::string makes this a comparison of characters, not of pointers.
    EXPECT_EQ(text, CString(c.name == std::string("zero inside the text") ? u"a" : u""));
    EXPECT_EQ(in.readPosition(), c.position);
  }
  // The first chunk asks for 4 bytes and finds 3. The second count is 65536, more than the 16-bit
  // clen can hold, and must be refused rather than cut to 0. The third is -2, which reads as an
  // empty chunk.
  const Case chunks[] = {
      {"length past the end", {4, 0, 0, 0, 1, 2, 3}, false, 4},
      {"length beyond a chunk", {0, 0, 1, 0}, false, 4},
      {"negative length", {0xFE, 0xFF, 0xFF, 0xFF}, true, 4},
  };
  for (const Case& c : chunks) {
    SCOPED_TRACE(c.name);
    CKvDataMemBlockArchive in(c.bytes.data(), c.bytes.size());
    // The length starts at 5 to show that each outcome resets it, refusals included.
    vds_binary chunk{5, nullptr};
    EXPECT_EQ(in.readBChunk(chunk), c.ok);
    EXPECT_EQ(chunk.clen, 0);
    EXPECT_EQ(chunk.buf, nullptr);
    EXPECT_EQ(in.readPosition(), c.position);
  }
}

TEST(DataArchiveTest, FilerFilesEveryValueKindAndBack) {
  CKvDataMemBlockArchive out(20);
  KvDataArchiveFiler writer(&out);
  EXPECT_EQ(writer.filerType(), KcDb::kDataArchiveFiler);
  // The id is not opened here, so it need not belong to a database; a negative value also checks
  // that the upper bytes survive.
  const KcDbObjectId id = KcDbObjectId().setFromOldId(-2);
  KcCmColor color;
  color.setColor(0xC2010203u);
  const vds_binary chunk{2, const_cast<char*>("\x01\x02")};
  int marker = 0;
  writer.writeBool(true);
  writer.writeInt16(-3);
  writer.writePoint3d(KcGePoint3d(1, 2, 3));
  writer.writeString(u"text");
  writer.writeString(nullptr);
  writer.writeObjectId(id);
  writer.writeSoftPointerId(id);
  writer.writeColor(color);
  writer.writeBChunk(chunk);
  // The raw pointer value is filed, which has a meaning only inside the running process.
  writer.writeAddress(&marker);
  writer.writeUInt8(200);
  // bool 4, int16 2, point 24, strings 14 + 4, ids 16, colour 4, chunk 6, address 8, byte 1.
  EXPECT_EQ(out.length(), 83);

  CKvDataMemBlockArchive in(out.buffer(), static_cast<std::size_t>(out.length()));
  KvDataArchiveFiler reader(&in);
  bool flag = false;
  std::int16_t small = 0;
  KcGePoint3d point;
  XCHAR* copy = nullptr;
  const XCHAR* shared = nullptr;
  KcDbObjectId readId;
  KcDbSoftPointerId readPointer;
  KcCmColor readColor;
  vds_binary readChunk{};
  void* address = nullptr;
  std::uint8_t byte = 0;
  // The 83 bytes hold values and counts but no type marks, so the reads must follow the order of
  // the writes exactly; one read of another width would shift all that come after it.
  reader.readBool(&flag);
  reader.readInt16(&small);
  reader.readPoint3d(&point);
  reader.readString(&copy);
  // Unlike the read before it, this form lends a text that the test does not release. The null
  // string that was filed compares equal to an empty one.
  reader.readString(shared);
  reader.readObjectId(&readId);
  reader.readSoftPointerId(&readPointer);
  reader.readColor(&readColor);
  reader.readBChunk(&readChunk);
  reader.readAddress(&address);
  EXPECT_FALSE(reader.isEnd());
  reader.readUInt8(&byte);
  EXPECT_TRUE(reader.isEnd());
  EXPECT_TRUE(flag);
  EXPECT_EQ(small, -3);
  EXPECT_EQ(point, KcGePoint3d(1, 2, 3));
  EXPECT_EQ(CString(copy), CString(u"text"));
  EXPECT_EQ(CString(shared), CString(u""));
  EXPECT_EQ(readId, id);
  EXPECT_EQ(readPointer, id);
  EXPECT_EQ(readColor.color(), 0xC2010203u);
  ASSERT_EQ(readChunk.clen, 2);
  EXPECT_EQ(readChunk.buf[1], 2);
  EXPECT_EQ(address, &marker);
  EXPECT_EQ(byte, 200);
  Kv::kcutDelString(copy);
  // The chunk's bytes belong to the caller and are released with free, whereas the string above
  // has its own release function.
  std::free(readChunk.buf);

  // Past the end every read gives zero.
  std::int32_t after = 5;
  EXPECT_EQ(reader.readLong(&after), Kcad::eInvalidInput);
  EXPECT_EQ(after, 0);
}

// A read the archive cannot satisfy answers failure (never success with an empty value) and leaves
// the position alone, so the bytes still there can be read by a shorter read.
TEST(DataArchiveTest, FilerReadsPastTheEndFail) {
  const std::uint8_t three[] = {7, 0, 0};
  using Read = Kcad::ErrorStatus (*)(KvDataArchiveFiler&);
  // The lambdas capture nothing, so they convert to plain function pointers and one loop can run
  // every kind of read. Each row needs at least four bytes for its first value or count, one more
  // than the archive has.
  struct Case {
    const char* name;
    Read read;
  } const cases[] = {
      {"int",
       [](KvDataArchiveFiler& f) {
         int v = 1;
         return f.readInt(&v);
       }},
      {"long",
       [](KvDataArchiveFiler& f) {
         std::int32_t v = 1;
         return f.readLong(&v);
       }},
      {"uint32",
       [](KvDataArchiveFiler& f) {
         std::uint32_t v = 1;
         return f.readUInt32(&v);
       }},
      {"bool",
       [](KvDataArchiveFiler& f) {
         bool v = true;
         return f.readBool(&v);
       }},
      {"double",
       [](KvDataArchiveFiler& f) {
         double v = 1;
         return f.readDouble(&v);
       }},
      {"point",
       [](KvDataArchiveFiler& f) {
         KcGePoint3d v;
         return f.readPoint3d(&v);
       }},
      {"point2d",
       [](KvDataArchiveFiler& f) {
         KcGePoint2d v;
         return f.readPoint2d(&v);
       }},
      {"colour",
       [](KvDataArchiveFiler& f) {
         KcCmColor v;
         return f.readColor(&v);
       }},
      {"object id",
       [](KvDataArchiveFiler& f) {
         KcDbObjectId v;
         return f.readObjectId(&v);
       }},
      {"hard owner",
       [](KvDataArchiveFiler& f) {
         KcDbHardOwnershipId v;
         return f.readHardOwnershipId(&v);
       }},
      {"address",
       [](KvDataArchiveFiler& f) {
         void* v = nullptr;
         return f.readAddress(&v);
       }},
      {"shared string",
       [](KvDataArchiveFiler& f) {
         const XCHAR* v = nullptr;
         return f.readString(v);
       }},
      {"new string",
       [](KvDataArchiveFiler& f) {
         XCHAR* v = nullptr;
         const Kcad::ErrorStatus status = f.readString(&v);
         // The pointer starts as null, so the release gets a defined value even when the read
         // fails.
         Kv::kcutDelString(v);
         return status;
       }},
      {"chunk",
       [](KvDataArchiveFiler& f) {
         vds_binary v{};
         const Kcad::ErrorStatus status = f.readBChunk(&v);
         std::free(v.buf);
         return status;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CKvDataMemBlockArchive archive(three, sizeof three);
    KvDataArchiveFiler filer(&archive);
    EXPECT_EQ(c.read(filer), Kcad::eInvalidInput);
    EXPECT_EQ(archive.readPosition(), 0);
    EXPECT_EQ(filer.goodReads(), 0);
    // Two of the three bytes, 7 and 0, are enough for a 16-bit value. It reads as 7 because the
    // failed read consumed nothing, and goodReads moves from 0 to 1 because it counts successes
    // only.
    std::uint16_t small = 0;
    EXPECT_EQ(filer.readUInt16(&small), Kcad::eOk);
    EXPECT_EQ(small, 7);
    EXPECT_EQ(filer.goodReads(), 1);
  }
  // A filer without an archive answers like an exhausted one: failure, with the output set to
  // zero.
  KvDataArchiveFiler detached(nullptr);
  int value = 3;
  EXPECT_EQ(detached.readInt(&value), Kcad::eInvalidInput);
  EXPECT_EQ(value, 0);
}

// A list reader over an archive stops at an entry that read nothing, even before the end: the bytes
// left are too few for any of its values, and failed reads do not move the position.
TEST(DataArchiveTest, ListGuardStopsWhereNothingMoreReads) {
  const std::uint8_t bytes[] = {0, 0, 0, 0, 0, 0, 0xF0, 0x3F, 1, 2, 3};  // 1.0, then three bytes
  CKvDataMemBlockArchive archive(bytes, sizeof bytes);
  KvDataArchiveFiler filer(&archive);
  KvRecordLists::Progress progress(&filer);
  int entries = 0;
  // The upper limit ends the loop even if the guard does not. Expected run: the first entry reads
  // 1.0, the second fails on three bytes, and the third call of next refuses because nothing was
  // read since the last one.
  for (int i = 0; i < (1 << 24) && progress.next(); ++i) {
    double value = 0.0;
    filer.readDouble(&value);
    ++entries;
  }
  EXPECT_EQ(entries, 2);  // the whole double, then one attempt on the three bytes left
  EXPECT_EQ(archive.readPosition(), 8);
}

TEST(DataArchiveTest, IdOfAllBitsSetReadsAsMinusOne) {
  const std::uint8_t bytes[8] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
  CKvDataMemBlockArchive in(bytes, sizeof bytes);
  KvDataArchiveFiler reader(&in);
  KcDbObjectId id;
  reader.readObjectId(&id);
  // Eight bytes of 0xFF are -1 as a signed 64-bit number, and the id must carry that value through
  // unchanged.
  EXPECT_EQ(id.asOldId(), -1);
}

}  // namespace
