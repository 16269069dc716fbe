// The record filer: items written and read back, the cursor under seek, defaults of missing
// items, the two extended-data blocks, the reference walk and replacement, handing the chain over,
// and the filer classes.
#include "drawing/database/KcDbDeepCloneFiler.h"
#include "drawing/database/KcDbDwgCopyFiler.h"
#include "drawing/database/KcDbDwgFiler.h"
#include "drawing/database/KcDbDwgFilerImp.h"
#include "drawing/database/KcDbUndoFiler.h"
#include "drawing/runtime/ArxClassHierarchy.h"
#include "drawing/runtime/ArxData.h"
#include "drawing/runtime/KvResbufChain.h"
#include "drawing/runtime/KvResultList.h"
#include "drawing/runtime/KvStringBuffers.h"
#include "drawing/startup/ArxBuiltInClasses.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Turns a null pointer into the visible text "<null>", so a comparison can tell null from an empty
// string and a failure prints something readable.
std::u16string text(const XCHAR* s) { return s ? std::u16string(s) : std::u16string(u"<null>"); }

//! The item types of the record, which is left empty (its chain is handed over and released).
std::vector<int> itemTypes(const KcDbDwgFiler& filer) {
  std::vector<int> types;
  // Detaching empties the filer, so a test calls this once it has finished reading, or uses a
  // second filer for the reads.
  resbuf* chain = filer.imp()->detachChain();
  for (const resbuf* item = chain; item; item = item->rbnext) {
    types.push_back(item->restype);
  }
  Kv::kcutRelRb(chain);
  return types;
}

// Builds an id from a bare number. No object stands behind it, which is enough here because the
// tests only compare the number that comes back.
KcDbObjectId idOf(std::int64_t value) {
  KcDbObjectId id;
  id.setFromOldId(value);
  return id;
}

// `long` values (the record's 32-bit long) pick the long operations, not int or double: item types
// are those of writeLong, and reading back through readLong and readItem agrees.
TEST(RecordFilerTest, LongItemsAreLongs) {
  KcDbDwgFiler typed;
  typed.writeItem(5L);
  typed.writeItem(-70000L);
  // These two items are the yardsticks: types[2] is known to be a long item and types[3] an int
  // item, and the two written through writeItem are compared with them.
  typed.writeLong(5);
  typed.writeInt(5);
  const std::vector<int> types = itemTypes(typed);
  ASSERT_EQ(types.size(), 4u);
  EXPECT_EQ(types[0], types[2]);
  EXPECT_EQ(types[1], types[2]);
  EXPECT_NE(types[0], types[3]);  // not an int item

  KcDbDwgFiler filer;
  filer.writeItem(5L);
  filer.writeItem(-70000L);
  filer.writeLong(9);
  filer.seek(0, 0);
  long first = 0;
  std::int32_t second = 0;
  long third = 0;
  EXPECT_EQ(filer.readItem(&first), Kcad::eOk);
  // Written through writeItem but read through readLong, to show that both work on the same kind
  // of item. The value -70000 does not fit in 16 bits, so a short item could not carry it.
  EXPECT_EQ(filer.readLong(&second), Kcad::eOk);
  EXPECT_EQ(filer.readItem(&third), Kcad::eOk);
  EXPECT_EQ(first, 5L);
  EXPECT_EQ(second, -70000);
  EXPECT_EQ(third, 9L);
}

// Items are read in exactly the order they were written. A read that does not match the item under
// the cursor does not move on, so one wrong item type would upset the reads behind it too.
TEST(RecordFilerTest, EveryItemKindReadsBack) {
  KcDbDwgFiler filer;
  const char bytes[] = {1, 2, 3, 4};
  KcCmColor color;
  color.setRGB(10, 20, 30);
  filer.writeVector3d(KcGeVector3d(1, 2, 3));
  filer.writeVector2d(KcGeVector2d(4, 5));
  filer.writePoint3d(KcGePoint3d(6, 7, 8));
  filer.writeInt(-3);
  filer.writeLong(-100000);
  // This value needs more than 32 bits: cut to 32 it would come back as 1. The unsigned values
  // further down have their top bit set, so a wrong sign extension would show.
  filer.writeObjectId(idOf(0x100000001LL));
  filer.writeHardOwnershipId(idOf(2));
  filer.writeSoftOwnershipId(idOf(3));
  filer.writeHardPointerId(idOf(-4));
  filer.writeSoftPointerId(idOf(5));
  filer.writeColor(color);
  filer.writeDouble(0.125);
  filer.writeString(u"\u6587\u5B57");
  filer.writeScale3d(KcGeScale3d(2, 3, 4));
  filer.writePoint2d(KcGePoint2d(9, 10));
  filer.writeInt32(7);
  filer.writeInt16(-8);
  filer.writeUInt32(0xFFFFFFF0u);
  filer.writeUInt16(0xFFFE);
  filer.writeUInt8(0xAB);
  filer.writeBoolean(true);
  filer.writeBool(false);
  filer.writeBChunk(vds_binary{4, const_cast<char*>(bytes)});
  filer.writeItem(u"item");
  filer.writeItem(2.5);
  // tell() gives the number of items in the record, here one for each of the 25 writes, and not
  // the place of the cursor. That is why the seek to the start leaves it at 25.
  EXPECT_EQ(filer.tell(), 25);
  EXPECT_EQ(filer.seek(0, 0), Kcad::eOk);
  EXPECT_EQ(filer.tell(), 25);

  KcGeVector3d v3;
  KcGeVector2d v2;
  KcGePoint3d p3;
  int i = 0;
  std::int32_t l = 0;
  KcDbObjectId id;
  KcDbHardOwnershipId hardOwner;
  KcDbSoftOwnershipId softOwner;
  KcDbHardPointerId hardPointer;
  KcDbSoftPointerId softPointer;
  KcCmColor c;
  double d = 0;
  const XCHAR* s = nullptr;
  KcGeScale3d scale;
  KcGePoint2d p2;
  std::int32_t i32 = 0;
  std::int16_t i16 = 0;
  std::uint32_t u32 = 0;
  std::uint16_t u16 = 0;
  std::uint8_t u8 = 0;
  // The two flags start as the opposite of what was written, so a read that leaves its target
  // alone is noticed.
  bool b1 = false;
  bool b2 = true;
  vds_binary chunk{};
  XCHAR* copied = nullptr;
  double d2 = 0;
  filer.readVector3d(&v3);
  filer.readVector2d(&v2);
  filer.readPoint3d(&p3);
  filer.readInt(&i);
  filer.readLong(&l);
  filer.readObjectId(&id);
  filer.readHardOwnershipId(&hardOwner);
  filer.readSoftOwnershipId(&softOwner);
  filer.readHardPointerId(&hardPointer);
  filer.readSoftPointerId(&softPointer);
  filer.readColor(&c);
  filer.readDouble(&d);
  // This overload fills a const pointer that the test does not release. readItem with an XCHAR**
  // further down yields a string that the caller has to give back with kcutDelString.
  filer.readString(s);
  filer.readScale3d(&scale);
  filer.readPoint2d(&p2);
  filer.readInt32(&i32);
  filer.readInt16(&i16);
  filer.readUInt32(&u32);
  filer.readUInt16(&u16);
  filer.readUInt8(&u8);
  filer.readBoolean(&b1);
  filer.readBool(&b2);
  filer.readBChunk(&chunk);
  filer.readItem(&copied);
  filer.readItem(&d2);

  EXPECT_TRUE(v3 == KcGeVector3d(1, 2, 3));
  EXPECT_TRUE(v2 == KcGeVector2d(4, 5));
  EXPECT_TRUE(p3 == KcGePoint3d(6, 7, 8));
  EXPECT_EQ(i, -3);
  EXPECT_EQ(l, -100000);
  EXPECT_EQ(id.asOldId(), 0x100000001LL);
  EXPECT_EQ(hardOwner.asOldId(), 2);
  EXPECT_EQ(softOwner.asOldId(), 3);
  EXPECT_EQ(hardPointer.asOldId(), -4);
  EXPECT_EQ(softPointer.asOldId(), 5);
  EXPECT_EQ(c, color);
  EXPECT_EQ(d, 0.125);
  EXPECT_EQ(text(s), u"\u6587\u5B57");
  EXPECT_EQ(scale.sy, 3);
  EXPECT_TRUE(p2 == KcGePoint2d(9, 10));
  EXPECT_EQ(i32, 7);
  EXPECT_EQ(i16, -8);
  EXPECT_EQ(u32, 0xFFFFFFF0u);
  EXPECT_EQ(u16, 0xFFFE);
  EXPECT_EQ(u8, 0xAB);
  EXPECT_TRUE(b1);
  EXPECT_FALSE(b2);
  ASSERT_EQ(chunk.clen, 4);
  // The chunk comes back in a buffer of its own, which the caller frees with std::free.
  EXPECT_NE(chunk.buf, bytes);
  EXPECT_EQ(std::memcmp(chunk.buf, bytes, 4), 0);
  EXPECT_EQ(text(copied), u"item");
  EXPECT_EQ(d2, 2.5);
  std::free(chunk.buf);
  Kv::kcutDelString(copied);

  // Everything has been read: each further read gives its default.
  filer.readInt(&i);
  EXPECT_EQ(i, 0);
}

// 16-bit items can be read through calls of another width. 0xFFFF read as int is sign-extended to
// -1, and the one-byte read of 0x1234 yields its low byte, 0x34.
TEST(RecordFilerTest, SixteenBitItems) {
  KcDbDwgFiler filer;
  filer.writeUInt16(0xFFFF);
  filer.writeInt16(0x1234);
  // writeInt keeps 16 bits only: 70000 comes back as 70000 - 65536 = 4464. Larger values need
  // writeLong or writeInt32.
  filer.writeInt(70000);
  filer.seek(0, 0);
  int i = 0;
  std::uint8_t low = 0;
  int truncated = 0;
  filer.readInt(&i);
  filer.readUInt8(&low);
  filer.readInt(&truncated);
  EXPECT_EQ(i, -1);
  EXPECT_EQ(low, 0x34);
  EXPECT_EQ(truncated, 70000 - 65536);
}

TEST(RecordFilerTest, SeekPlacesTheCursor) {
  struct Case {
    std::int32_t offset;
    int whence;
    int nextValue;  // what readInt gives next; 0 at the end
  };
  // Offsets count items and are clamped to the record: 9 from the start ends behind the last item,
  // -9 from the end lands on the first. Whence 2 counts from the end, so -1 gives the last item,
  // 30. With the unknown whence 7 the cursor goes to the start and the offset is ignored, since
  // offset 1 from the start would have given 20.
  const Case cases[] = {
      {0, 0, 10},  {2, 0, 30}, {-1, 0, 10}, {9, 0, 0},  {5, 2, 0}, {-1, 2, 30},
      {-9, 2, 10}, {1, 1, 30}, {-5, 1, 10}, {1, 7, 10}, {3, 0, 0},
  };
  for (const Case& c : cases) {
    KcDbDwgFiler filer;
    filer.writeInt(10);
    filer.writeInt(20);
    filer.writeInt(30);
    // Starting on the second item keeps whence 1 apart from whence 0: offset 1 from here reaches
    // 30, while from the start it would reach 20.
    filer.seek(1, 0);  // whence 1 counts from here
    EXPECT_EQ(filer.seek(c.offset, c.whence), Kcad::eOk);
    // -1 is neither a stored value nor the default, so a 0 at the end of the record proves that
    // readInt wrote its default.
    int value = -1;
    filer.readInt(&value);
    EXPECT_EQ(value, c.nextValue) << c.offset << "," << c.whence;
    EXPECT_EQ(filer.tell(), 3);
  }
}

TEST(RecordFilerTest, WritingAfterSeekInserts) {
  KcDbDwgFiler filer;
  filer.writeInt(1);
  filer.writeInt(2);
  filer.writeInt(3);
  // The cursor now stands between 1 and 2. The write goes in there without replacing anything, so
  // the record becomes 1, 9.5, 2, 3 and tell() rises from 3 to 4.
  filer.seek(1, 0);
  filer.writeDouble(9.5);
  EXPECT_EQ(filer.tell(), 4);
  filer.seek(0, 0);
  int first = 0;
  double inserted = 0;
  int second = 0;
  filer.readInt(&first);
  filer.readDouble(&inserted);
  filer.readInt(&second);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(inserted, 9.5);
  EXPECT_EQ(second, 2);
}

// A read whose type does not fit the item gives its default and leaves the cursor where it is.
// Three wrong reads in a row therefore still find the 16-bit item waiting for the right one.
TEST(RecordFilerTest, MismatchedReadsKeepTheirPlace) {
  KcDbDwgFiler filer;
  filer.writeInt16(5);
  filer.seek(0, 0);
  // The targets start with values other than the defaults, so the test sees that a mismatched read
  // overwrites them.
  double d = 3;
  filer.readDouble(&d);
  EXPECT_EQ(d, 0.0);
  KcGePoint3d p(1, 1, 1);
  filer.readPoint3d(&p);
  EXPECT_TRUE(p == KcGePoint3d(0, 0, 0));
  KcDbHardPointerId id = idOf(8);
  filer.readHardPointerId(&id);
  EXPECT_TRUE(id.isNull());
  std::int16_t value = 0;
  filer.readInt16(&value);
  EXPECT_EQ(value, 5);
}

TEST(RecordFilerTest, DefaultsOfMissingItems) {
  KcDbDwgFiler filer;
  const XCHAR* kept = u"kept";
  const XCHAR* pointer = kept;
  // The two string overloads differ when no item is there. This one leaves the caller's pointer
  // unchanged, while the XCHAR** one hands out a new empty string that must be released.
  filer.readString(pointer);
  EXPECT_EQ(pointer, kept);
  XCHAR* copy = nullptr;
  filer.readString(&copy);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(text(copy), u"");
  Kv::kcutDelString(copy);

  KcCmColor color;
  filer.readColor(&color);
  EXPECT_EQ(color.colorMethod(), KcCmColor::kByColor);
  EXPECT_EQ(color.red(), 255);
  EXPECT_EQ(color.green(), 255);
  EXPECT_EQ(color.blue(), 255);

  // Length and pointer start out stale, and the pointer is the address of a local variable. The
  // read must reset both without trying to free the old buffer.
  vds_binary chunk{7, reinterpret_cast<char*>(&color)};
  filer.readBChunk(&chunk);
  EXPECT_EQ(chunk.clen, 0);
  EXPECT_EQ(chunk.buf, nullptr);
  void* object = &filer;
  filer.readTempObject(&object);
  EXPECT_EQ(object, nullptr);

  // An empty chunk and a null string are written as empty values.
  filer.writeBChunk(vds_binary{-3, nullptr});
  filer.writeString(nullptr);
  filer.seek(0, 0);
  filer.readBChunk(&chunk);
  EXPECT_EQ(chunk.clen, 0);
  EXPECT_EQ(chunk.buf, nullptr);
  // Here an item does exist, so `pointer` no longer keeps its old text as it did above, but gets
  // an empty string.
  filer.readString(pointer);
  EXPECT_EQ(text(pointer), u"");
}

TEST(RecordFilerTest, TempAndCurrentObjects) {
  KcDbDwgFiler filer;
  int live = 0;
  // Only the address is filed, and the same address has to come back; nothing about the object
  // behind it is stored.
  filer.writeTempObject(&live);
  filer.seek(0, 0);
  void* object = nullptr;
  filer.readTempObject(&object);
  EXPECT_EQ(object, &live);
  EXPECT_EQ(filer.getCurrentObject(), nullptr);
  // The cast pointer is no real database object. It serves for comparing addresses only and must
  // not be dereferenced.
  auto* current = reinterpret_cast<KcDbObject*>(&live);
  filer.setCurrentObject(current);
  EXPECT_EQ(filer.getCurrentObject(), current);
  // The filer and its implementation object must report the same current object.
  EXPECT_EQ(filer.imp()->currentObject(), current);
}

// Extended data ----------------------------------------------------------------------------------

TEST(RecordFilerTest, InRecordExtendedData) {
  KcDbDwgFiler filer;
  KcDbXDataMap none;
  filer.imp()->writeXData(none);
  // Even an empty map writes a block: one item that opens it (-9000) and one that closes it
  // (-9002). A reader can thus tell where the block ends without a count.
  EXPECT_EQ(filer.tell(), 2);
  filer.seek(0, 0);
  KcDbXDataMap read;
  filer.imp()->readXData(read);
  EXPECT_TRUE(read.empty());
  EXPECT_EQ(itemTypes(filer), (std::vector<int>{-9000, -9002}));

  KcDbXDataMap xdata;
  // B_APP is inserted first, yet A_APP is filed first, because the map is ordered by name. The
  // expected item types below rely on this: 1040 comes before 1000 and 1070.
  xdata[CString(u"B_APP")] = Kv::kcutBuildList(1000, u"b", 1070, 2, 5000);
  xdata[CString(u"A_APP")] = Kv::kcutBuildList(1040, 1.5, 5000);
  // The integers on both sides of the block show that readXData starts at the cursor and stops
  // right behind the closing item: 42, then the block, then 43.
  filer.writeInt(42);
  filer.imp()->writeXData(xdata);
  filer.writeInt(43);
  filer.seek(0, 0);
  int before = 0;
  int after = 0;
  filer.readInt(&before);
  filer.imp()->readXData(read);
  filer.readInt(&after);
  EXPECT_EQ(before, 42);
  EXPECT_EQ(after, 43);
  ASSERT_EQ(read.size(), 2u);
  EXPECT_EQ(read[CString(u"A_APP")]->resval.rreal, 1.5);
  const resbuf* b = read[CString(u"B_APP")];
  EXPECT_EQ(text(b->resval.rstring), u"b");
  // The text was copied on its way through the record, so the written and the read chain share no
  // strings.
  EXPECT_NE(b->resval.rstring, xdata[CString(u"B_APP")]->resval.rstring);
  EXPECT_EQ(b->rbnext->resval.rint, 2);
  // Each application begins with a -9001 item, followed by its values under their own group codes.
  // Taking the types also empties the filer, so this comes after the reads.
  EXPECT_EQ(itemTypes(filer), (std::vector<int>{1070, -9000, -9001, 1040, -9001, 1000, 1070, -9002, 1070}));
  // Both maps hold chains of their own, and the maps do not release them: the test does this entry
  // by entry.
  for (auto* map : {&xdata, &read}) {
    for (auto& entry : *map) {
      Kv::kcutRelRb(entry.second);
    }
  }
}

TEST(RecordFilerTest, InRecordBlockDropsEmptyApplications) {
  KcDbDwgFiler filer;
  KcDbXDataMap xdata;
  // An application without values does not come back: of the two names filed, only FULL is found
  // after reading.
  xdata[CString(u"EMPTY")] = nullptr;
  xdata[CString(u"FULL")] = Kv::kcutBuildList(1071, 9, 5000);
  filer.imp()->writeXData(xdata);
  filer.seek(0, 0);
  KcDbXDataMap read;
  // The stale entry has a null chain, so nothing is lost when the map is emptied. A caller whose
  // map still holds chains must release them before reading into it.
  read[CString(u"STALE")] = nullptr;  // the map is emptied first
  filer.imp()->readXData(read);
  ASSERT_EQ(read.size(), 1u);
  EXPECT_EQ(read.begin()->first, CString(u"FULL"));
  EXPECT_EQ(read.begin()->second->resval.rlong, 9);
  Kv::kcutRelRb(read.begin()->second);
  Kv::kcutRelRb(xdata[CString(u"FULL")]);

  // No block after the cursor: nothing is read and the cursor stays.
  KcDbDwgFiler other;
  other.writeInt(1);
  other.seek(0, 0);
  // `read` still lists FULL, whose chain was released above. The entry goes away although no block
  // is found, so the map is emptied in either case.
  other.imp()->readXData(read);
  EXPECT_TRUE(read.empty());
  int value = 0;
  other.readInt(&value);
  EXPECT_EQ(value, 1);
}

TEST(RecordFilerTest, PortableExtendedDataBlock) {
  const char bytes[] = {static_cast<char>(0xDE), static_cast<char>(0xAD)};
  const double point[3] = {1, 2, 3};
  const std::int32_t name[2] = {77, 0};
  resbuf* chain =
      Kv::kcutBuildList(1001, u"APP", 1000, u"text", 1010, point, 1040, 0.5, 1070, 12, 1071, 123456, 330, name, 5000);
  // The chunk node is made by hand: it is created with a code that takes no value, then turned
  // into a 1004 item with its own two-byte buffer and hung onto the end of the chain.
  resbuf* chunk = Kv::kcutBuildList(5016, 5000);
  chunk->restype = 1004;
  chunk->resval.rbinary.clen = 2;
  chunk->resval.rbinary.buf = static_cast<char*>(std::malloc(2));
  std::memcpy(chunk->resval.rbinary.buf, bytes, 2);
  Kv::GetLastResBuf(chain)->rbnext = chunk;

  KcDbXDataMap xdata;
  xdata[CString(u"APP")] = chain;
  KcDbDwgFiler filer;
  filer.writeXdataTempToFile(xdata);
  filer.seek(0, 0);
  KcDbXDataMap read;
  filer.readXdataTempToFile(read);
  ASSERT_EQ(read.size(), 1u);
  const resbuf* item = read[CString(u"APP")];
  std::vector<int> codes;
  for (const resbuf* r = item; r; r = r->rbnext) {
    codes.push_back(r->restype);
  }
  // The codes come back in their old order, including the leading 1001 item with the application's
  // name. The closing 5000 only ends the argument list and is not part of the chain.
  EXPECT_EQ(codes, (std::vector<int>{1001, 1000, 1010, 1040, 1070, 1071, 330, 1004}));
  EXPECT_EQ(text(item->rbnext->resval.rstring), u"text");
  EXPECT_EQ(item->rbnext->rbnext->resval.rpoint[2], 3.0);
  EXPECT_EQ(item->rbnext->rbnext->rbnext->resval.rreal, 0.5);
  EXPECT_EQ(item->rbnext->rbnext->rbnext->rbnext->resval.rint, 12);
  // Six steps from the first node lead to the 330 item, and the chunk behind it is the last one.
  // The reference node keeps its place in the chain although its name, 77 before, comes back as 0.
  const resbuf* reference = item->rbnext->rbnext->rbnext->rbnext->rbnext->rbnext;
  EXPECT_EQ(reference->rbnext->rbnext, nullptr);
  EXPECT_EQ(reference->rbnext->resval.rbinary.clen, 2);
  EXPECT_EQ(reference->rbnext->rbnext, nullptr);
  EXPECT_EQ(reference->resval.rlname[0], 0);  // references are not filed
  EXPECT_EQ(reference->rbnext->resval.rbinary.buf[1], bytes[1]);
  Kv::kcutRelRb(chain);
  Kv::kcutRelRb(read[CString(u"APP")]);
}

TEST(RecordFilerTest, PortableBlockSurvivesDamagedCounts) {
  // An entry count and an item count far beyond what the record holds.
  KcDbDwgFiler filer;
  // The block is written by hand to show its layout: the number of entries, then for each entry
  // its name and number of items, then for each item its group code, its value class and the
  // value.
  filer.writeInt(30000);
  filer.writeString(u"APP");
  // The record promises 2147483647 items but holds one. The reader has to stop at the first code
  // it cannot read instead of relying on the count, and what it has read up to then is kept.
  filer.writeLong(0x7FFFFFFF);
  filer.writeInt16(1000);
  filer.writeUInt8(11);
  filer.writeString(u"only");
  filer.writeDouble(1.0);  // neither a code nor a count: reading stops here
  filer.seek(0, 0);
  KcDbXDataMap read;
  filer.readXdataTempToFile(read);
  ASSERT_EQ(read.size(), 1u);
  const resbuf* chain = read.begin()->second;
  EXPECT_EQ(text(chain->resval.rstring), u"only");
  EXPECT_EQ(chain->rbnext, nullptr);
  Kv::kcutRelRb(read.begin()->second);

  // A name read twice keeps the first chain; the second one is released.
  KcDbXDataMap twice;
  twice[CString(u"APP")] = Kv::kcutBuildList(1070, 1, 5000);
  KcDbDwgFiler again;
  again.writeXdataTempToFile(twice);
  again.seek(0, 0);
  KcDbXDataMap target;
  // Unlike readXData, this read does not empty the map first. The entry already there, with the
  // value 2, wins over the filed one with the value 1.
  target[CString(u"APP")] = Kv::kcutBuildList(1070, 2, 5000);
  again.readXdataTempToFile(target);
  EXPECT_EQ(target[CString(u"APP")]->resval.rint, 2);
  Kv::kcutRelRb(twice[CString(u"APP")]);
  Kv::kcutRelRb(target[CString(u"APP")]);
}

// Each of the three items announces a value class that its group code does not have. The code
// decides what the node may hold: the node stays in the chain, but its value is null or zero.
TEST(RecordFilerTest, PortableBlockKeepsOnlyValuesTheirCodesCarry) {
  // Damaged pairs of code and value class: a text code with a real, a real code with a text and
  // a 16-bit code with a chunk. The values are dropped (nothing leaks) and releasing the chain
  // never frees a number as a pointer.
  KcDbDwgFiler filer;
  filer.writeInt(1);
  filer.writeString(u"APP");
  filer.writeLong(3);
  filer.writeInt16(1000);
  // Class 13 marks a real, while code 1000 belongs to class 11, text. Storing the real would leave
  // its bits in the place of a string pointer, which releasing the chain would then treat as an
  // address.
  filer.writeUInt8(13);
  filer.writeDouble(12345.5);
  filer.writeInt16(1040);
  filer.writeUInt8(11);
  filer.writeString(u"stray");
  filer.writeInt16(1070);
  filer.writeUInt8(17);
  char bytes[3] = {1, 2, 3};
  filer.writeBChunk(vds_binary{3, bytes});
  filer.seek(0, 0);
  KcDbXDataMap read;
  filer.readXdataTempToFile(read);
  ASSERT_EQ(read.size(), 1u);
  const resbuf* node = read.begin()->second;
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(node->restype, 1000);
  EXPECT_EQ(node->resval.rstring, nullptr);
  // That the later nodes are found at all shows that a dropped value is still read past. Otherwise
  // the cursor would stay on it and the next group code could not be read.
  ASSERT_NE(node->rbnext, nullptr);
  EXPECT_EQ(node->rbnext->resval.rreal, 0.0);
  ASSERT_NE(node->rbnext->rbnext, nullptr);
  EXPECT_EQ(node->rbnext->rbnext->resval.rint, 0);
  Kv::kcutRelRb(read.begin()->second);
}

// Maps a group code to the class of value it carries, the same number that the portable block
// files next to each code. 0 means that the code has no value class. Several cases sit on the
// edges of ranges: 1013 is still class 12, while 1014 has none.
TEST(RecordFilerTest, ValueClassesOfGroupCodes) {
  struct Case {
    int code;
    int kind;
  };
  const Case cases[] = {
      {-2, 10},    {330, 10},   {5007, 10}, {-9001, 11}, {-4, 11},   {1000, 11}, {5020, 11}, {10, 12},
      {1013, 12},  {5008, 12},  {40, 13},   {5004, 13},  {1070, 14}, {5003, 14}, {90, 15},   {5010, 15},
      {-8004, 16}, {-8000, 16}, {310, 17},  {1004, 17},  {20, 0},    {-3, 0},    {5019, 0},  {1014, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(KcDbDwgFiler::DXFToType(c.code), c.kind) << c.code;
  }
}

// References -------------------------------------------------------------------------------------

void writeFiveKinds(KcDbDwgFiler& filer) {
  // The five kinds of reference carry the ids 1 to 5 in filing order, with other items in between,
  // so a walk over the references has to skip what is not one.
  filer.writeObjectId(idOf(1));
  filer.writeInt(0);
  filer.writeHardOwnershipId(idOf(2));
  filer.writeSoftOwnershipId(idOf(3));
  filer.writeString(u"between");
  filer.writeHardPointerId(idOf(4));
  filer.writeSoftPointerId(idOf(5));
  filer.writeDouble(1);
}

TEST(RecordFilerTest, ReferenceWalkFindsEveryKind) {
  KcDbDeepCloneFiler filer;
  writeFiveKinds(filer);
  std::vector<std::int64_t> found;
  KcDbObjectId id;
  // No seek is needed before the walk: it keeps a scan position of its own, while the cursor still
  // stands at the end after the writes.
  while (filer.getNextDeepCloneObject(&id)) {
    found.push_back(id.asOldId());
  }
  EXPECT_EQ(found, (std::vector<std::int64_t>{1, 2, 3, 4, 5}));
  // The filer's call and the one on its implementation share one scan position, so once the first
  // has run to the end the second finds nothing more.
  EXPECT_FALSE(filer.imp()->nextReferencedId(&id));
  // The walk does not follow the cursor: ids written later are found after the last find.
  filer.writeObjectId(idOf(6));
  EXPECT_TRUE(filer.imp()->nextReferencedId(&id));
  EXPECT_EQ(id.asOldId(), 6);
}

// Ids are handed out to the reference items in filing order, and the integer between them uses
// none up. The result is true only when the numbers match exactly.
TEST(RecordFilerTest, ReplaceIdsNeedsOneIdPerItem) {
  struct Case {
    std::vector<std::int64_t> ids;
    bool result;
    std::vector<std::int64_t> after;
  };
  // A false result does not mean that nothing changed. With two ids for three items the first two
  // are replaced and the third keeps 3; with four ids all three are replaced and 50 is left over.
  const Case cases[] = {
      {{}, false, {1, 2, 3}},
      {{20, 30}, false, {20, 30, 3}},
      {{20, 30, 40}, true, {20, 30, 40}},
      {{20, 30, 40, 50}, false, {20, 30, 40}},
  };
  for (const Case& c : cases) {
    KcDbDwgFiler filer;
    filer.writeObjectId(idOf(1));
    filer.writeInt(7);
    filer.writeSoftPointerId(idOf(2));
    filer.writeHardOwnershipId(idOf(3));
    KcArray<KcDbObjectId> ids;
    for (std::int64_t value : c.ids) {
      ids.append(idOf(value));
    }
    EXPECT_EQ(filer.imp()->replaceIds(ids), c.result) << c.ids.size();
    std::vector<std::int64_t> after;
    KcDbObjectId id;
    // The walk begins with the first reference, so replaceIds has not moved the scan position.
    while (filer.imp()->nextReferencedId(&id)) {
      after.push_back(id.asOldId());
    }
    EXPECT_EQ(after, c.after) << c.ids.size();
  }
}

TEST(RecordFilerTest, DetachChainHandsTheItemsOver) {
  KcDbUndoFiler filer;
  EXPECT_EQ(filer.imp()->detachChain(), nullptr);
  writeFiveKinds(filer);
  KcDbObjectId id;
  // Moves the scan position onto an item that is about to leave the record, so the checks below
  // also cover resetting it.
  EXPECT_TRUE(filer.imp()->nextReferencedId(&id));
  resbuf* chain = filer.imp()->detachChain();
  ASSERT_NE(chain, nullptr);
  // The chain starts with the first filed item, an object id of type -8000. The record's own head
  // item stays behind with the filer.
  EXPECT_EQ(chain->restype, -8000);
  EXPECT_EQ(filer.tell(), 0);
  EXPECT_FALSE(filer.imp()->nextReferencedId(&id));

  // The emptied record works as a new one: cursor and scan position start on the head item.
  filer.writeSoftPointerId(idOf(9));
  filer.seek(0, 0);
  KcDbSoftPointerId read;
  filer.readSoftPointerId(&read);
  EXPECT_EQ(read.asOldId(), 9);
  EXPECT_TRUE(filer.imp()->nextReferencedId(&id));
  EXPECT_EQ(id.asOldId(), 9);
  Kv::kcutRelRb(chain);  // the caller's chain, strings included
}

// Filer classes ----------------------------------------------------------------------------------

class FilerClassTest : public ::testing::Test {
 protected:
  // The test looks classes up by file id in the class tree, so the built-in classes have to be
  // registered before it runs.
  static void SetUpTestSuite() { ArxBuiltInClasses::registerAll(); }
};

TEST_F(FilerClassTest, ClassesTypesAndVersions) {
  struct Case {
    KcDbDwgFiler* filer;
    KcRxClass* cls;
    int fileId;
    int type;
  };
  KcDbDwgFiler plain;
  KcDbDwgCopyFiler copy;
  KcDbDeepCloneFiler deepClone;
  KcDbUndoFiler undo;
  // One row per filer class, with the file id it is registered under and the filer type it
  // reports. The numbers are written out so that a change to either one fails here.
  const Case cases[] = {
      {&plain, KcDbDwgFiler::desc(), 19, 0},
      {&copy, KcDbDwgCopyFiler::desc(), 20, 1},
      {&deepClone, KcDbDeepCloneFiler::desc(), 21, 6},
      {&undo, KcDbUndoFiler::desc(), 22, 2},
  };
  ArxClassHierarchy* tree = ArxData::current()->classHierarchy();
  for (const Case& c : cases) {
    ASSERT_NE(c.cls, nullptr) << c.fileId;
    // Asked through a base class pointer, so each filer has to report its own class and not that
    // of KcDbDwgFiler.
    EXPECT_EQ(c.filer->isA(), c.cls);
    EXPECT_EQ(tree->findByFileId(static_cast<std::int16_t>(c.fileId)), c.cls);
    // The descriptors give no instance: filers are constructed directly, as above, and not through
    // their class.
    EXPECT_EQ(c.cls->create(), nullptr);
    EXPECT_EQ(c.cls->ProxyFlags(), 3071);
    EXPECT_EQ(c.cls->FileVar(), 500);
    EXPECT_EQ(c.cls->Var(), 201);
    EXPECT_EQ(text(c.cls->DXF0()), u"");
    EXPECT_EQ(c.filer->filerType(), c.type);
    EXPECT_EQ(c.filer->getEntityVersion(), 11);
    EXPECT_EQ(c.filer->filerStatus(), Kcad::eOk);
    EXPECT_EQ(KcDbDwgFiler::cast(c.filer), c.filer);
  }
  EXPECT_EQ(KcDbDwgFiler::desc()->myParent(), KcRxObject::desc());
  EXPECT_EQ(KcDbUndoFiler::desc()->myParent(), KcDbDwgFiler::desc());
  // Copy and undo filers share a base class but neither derives from the other, so the cast gives
  // null. Casting a plain filer to a derived class fails in the same way.
  EXPECT_EQ(KcDbUndoFiler::cast(&copy), nullptr);
  EXPECT_EQ(KcDbDwgCopyFiler::cast(&copy), &copy);
  EXPECT_EQ(KcDbDeepCloneFiler::cast(&plain), nullptr);

  // The constructor can set both filer type and entity version, in place of the 0 and 11 that a
  // default-constructed filer reports.
  KcDbDwgFiler archive(KcDb::kDataArchiveFiler, static_cast<KcDb::KcDbKvEntityVersion>(8));
  EXPECT_EQ(archive.filerType(), 12);
  EXPECT_EQ(archive.getEntityVersion(), 8);
}

}  // namespace
