// The typed resbuf list: code choice of the Add operations, kind checks of the readers, taking over
// and copying out chains, removal and indexes outside the list.
#include "drawing/document/KvResbuf.h"
#include "drawing/runtime/KvResultList.h"
#include "drawing/runtime/Resbuf.h"
#include "drawing/runtime/ResbufPool_p.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

std::u16string text(const CString& s) { return std::u16string(static_cast<const XCHAR*>(s)); }

std::vector<int> typesOf(const resbuf* chain) {
  std::vector<int> types;
  for (; chain; chain = chain->rbnext) {
    types.push_back(chain->restype);
  }
  return types;
}

TEST(ResbufListTest, AddKeepsCodesOfItsKindsAndOtherwiseTakesTheStandardCode) {
  struct Case {
    const char* what;
    void (*add)(KvResbuf&, int code);
    int code;
    int stored;
  };
  const Case cases[] = {
      {"long, standard", [](KvResbuf& l, int c) { l.AddLong(7, c); }, -10, 1071},
      {"long, short code", [](KvResbuf& l, int c) { l.AddLong(5, c); }, 70, 70},
      {"long, 5010", [](KvResbuf& l, int c) { l.AddLong(5, c); }, 5010, 5010},
      {"long, real code", [](KvResbuf& l, int c) { l.AddLong(5, c); }, 1040, 1071},
      {"double, long code", [](KvResbuf& l, int c) { l.AddDouble(1.5, c); }, 1071, 1040},
      {"double, angle", [](KvResbuf& l, int c) { l.AddDouble(1.5, c); }, 5004, 5004},
      {"double, 40", [](KvResbuf& l, int c) { l.AddDouble(1.5, c); }, 40, 40},
      {"string, 1005", [](KvResbuf& l, int c) { l.AddString(u"a", c); }, 1005, 1005},
      {"string, 5020", [](KvResbuf& l, int c) { l.AddString(u"a", c); }, 5020, 5020},
      {"string, -4", [](KvResbuf& l, int c) { l.AddString(u"a", c); }, -4, -4},
      {"string, long code", [](KvResbuf& l, int c) { l.AddString(u"a", c); }, 1071, 1000},
      {"point, 5009", [](KvResbuf& l, int c) { l.AddPoint(KcGePoint3d(1, 2, 3), c); }, 5009, 5009},
      {"point, 10", [](KvResbuf& l, int c) { l.AddPoint(KcGePoint3d(1, 2, 3), c); }, 10, 10},
      {"point, string code", [](KvResbuf& l, int c) { l.AddPoint(KcGePoint3d(1, 2, 3), c); }, 1, 1010},
      {"id, 5010", [](KvResbuf& l, int c) { l.AddObjectId(9, c); }, 5010, -8000},
      {"id, -8003", [](KvResbuf& l, int c) { l.AddObjectId(9, c); }, -8003, -8003},
      {"id, out of 16 bits", [](KvResbuf& l, int c) { l.AddObjectId(9, c); }, 100000, -8000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    KvResbuf list;
    c.add(list, c.code);
    ASSERT_EQ(list.GetCount(), 1);
    EXPECT_EQ(list.ItemDataType(0), c.stored);
  }
}

TEST(ResbufListTest, ReadersAnswerOnlyForTheirKinds) {
  KvResbuf list;
  list.AddLong(7);                      // 0
  list.AddDouble(2.5, 5004);            // 1: an angle
  list.AddString(u"text");              // 2
  list.AddPoint(KcGePoint3d(1, 2, 3));  // 3
  list.AddObjectId(0x1234567890LL);     // 4
  list.AddLong(-2, 70);                 // 5: a short code
  list.AddLong(0x12345, 70);            // 6: only the low 16 bits read back

  bool found = true;
  EXPECT_EQ(list.AtLong(0, &found), 7);
  EXPECT_TRUE(found);
  EXPECT_EQ(list.AtDouble(0, &found), 0.0);
  EXPECT_FALSE(found);
  EXPECT_EQ(list.AtDouble(1, &found), 2.5);
  EXPECT_TRUE(found);
  EXPECT_EQ(text(list.AtString(2, &found)), u"text");
  EXPECT_TRUE(found);
  EXPECT_EQ(text(list.AtString(0, &found)), u"");
  EXPECT_FALSE(found);
  const KcGePoint3d point = list.AtPoint(3, &found);
  EXPECT_TRUE(found);
  EXPECT_EQ(point.y, 2.0);
  EXPECT_EQ(list.AtObjectId(4, &found), 0x1234567890LL);
  EXPECT_TRUE(found);
  EXPECT_EQ(list.AtObjectId(0, &found), 0);
  EXPECT_FALSE(found);
  EXPECT_EQ(list.AtLong(5, &found), -2);
  EXPECT_TRUE(found);
  EXPECT_EQ(list.AtLong(6, &found), 0x2345);

  // The reference forms leave the output alone when they find nothing; AtLong also reads the low
  // word of an id.
  std::int32_t word = 99;
  EXPECT_TRUE(list.AtLong(4, word));
  EXPECT_EQ(word, 0x34567890);
  word = 99;
  EXPECT_FALSE(list.AtLong(2, word));
  EXPECT_EQ(word, 99);
  double real = 9.0;
  EXPECT_FALSE(list.AtDouble(3, real));
  EXPECT_EQ(real, 9.0);
  CString str(u"keep");
  EXPECT_FALSE(list.AtString(4, str));
  EXPECT_EQ(text(str), u"keep");
  KcGePoint3d kept(7, 7, 7);
  EXPECT_FALSE(list.AtPoint(0, kept));
  EXPECT_EQ(kept.x, 7.0);
  std::int64_t id = 5;
  EXPECT_FALSE(list.AtObjectId(0, id));
  EXPECT_EQ(id, 5);
}

TEST(ResbufListTest, IndexesOutsideTheListFindNothing) {
  KvResbuf list;
  list.AddLong(1);
  list.AddLong(2);
  for (const std::int32_t index : {2, 3, -1, INT32_MIN, INT32_MAX}) {
    SCOPED_TRACE(index);
    bool found = true;
    EXPECT_EQ(list.ItemDataType(index), KvRb::kRtError);
    EXPECT_EQ(list.AtLong(index, &found), 0);
    EXPECT_FALSE(found);
    EXPECT_EQ(text(list.AtString(index, &found)), u"");
    EXPECT_FALSE(found);
    list.Remove(index);
    EXPECT_EQ(list.GetCount(), 2);
  }
}

TEST(ResbufListTest, InitTakesOverAChainAndGetResbufCopiesWhatItCan) {
  double xyz[3] = {1, 2, 3};
  resbuf* chain = Kv::kcutBuildList(1000, u"a", 5004, 0.5, 5009, xyz, 70, 4, 0);
  ASSERT_NE(chain, nullptr);
  KvResbuf list;
  list.AddLong(99);  // replaced by Init
  list.Init(chain);
  ASSERT_EQ(list.GetCount(), 4);
  EXPECT_EQ(list.ItemDataType(1), 5004);
  EXPECT_EQ(list.AtLong(3), 4);

  resbuf* copy = list.GetResbuf();
  EXPECT_EQ(typesOf(copy), (std::vector<int>{1000, 5009, 70}));  // the angle is left out
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(std::u16string(copy->resval.rstring), u"a");
  EXPECT_EQ(copy->rbnext->resval.rpoint[2], 3.0);
  Kv::kcutRelRb(copy);
  // The copy owned its own text: the list still reads it.
  EXPECT_EQ(text(list.AtString(0)), u"a");

  KvResbuf empty;
  EXPECT_EQ(empty.GetResbuf(), nullptr);
  empty.Init(nullptr);
  EXPECT_EQ(empty.GetCount(), 0);
}

TEST(ResbufListTest, GetResbufCopiesBinaryChunksAndIdsAndSkipsUnknownKinds) {
  resbuf* chain = Kv::kcutBuildList(-8003, static_cast<std::int64_t>(0x100000002LL), 5016, 5017, 0);
  ASSERT_NE(chain, nullptr);
  resbuf* chunk = KvRbPool::newNode(310);
  chunk->resval.rbinary.clen = 3;
  chunk->resval.rbinary.buf = static_cast<char*>(std::malloc(3));
  std::memcpy(chunk->resval.rbinary.buf, "abc", 3);
  resbuf* noKind = KvRbPool::newNode(1);  // kind 5005 with a null text
  resbuf* unknown = KvRbPool::newNode(1020);
  chain->rbnext->rbnext->rbnext = chunk;
  chunk->rbnext = noKind;
  noKind->rbnext = unknown;
  KvResbuf list;
  list.Init(chain);
  list.AddString(u"x");
  resbuf* copy = list.GetResbuf();
  EXPECT_EQ(typesOf(copy), (std::vector<int>{-8003, 5016, 5017, 310, 1, 1000}));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->resval.rint64, 0x100000002LL);
  const resbuf* copiedChunk = copy->rbnext->rbnext->rbnext;
  ASSERT_EQ(copiedChunk->resval.rbinary.clen, 3);
  EXPECT_NE(copiedChunk->resval.rbinary.buf, chunk->resval.rbinary.buf);
  EXPECT_EQ(std::memcmp(copiedChunk->resval.rbinary.buf, "abc", 3), 0);
  EXPECT_EQ(std::u16string(copiedChunk->rbnext->resval.rstring), u"");
  Kv::kcutRelRb(copy);
}

TEST(ResbufListTest, RemoveClosesTheGap) {
  KvResbuf list;
  list.AddLong(1);
  list.AddLong(2);
  list.AddLong(3);
  list.Remove(1);
  ASSERT_EQ(list.GetCount(), 2);
  EXPECT_EQ(list.AtLong(0), 1);
  EXPECT_EQ(list.AtLong(1), 3);
  list.RemoveAll();
  EXPECT_EQ(list.GetCount(), 0);
  list.AddString(nullptr);
  EXPECT_EQ(text(list.AtString(0)), u"");
}

}  // namespace
