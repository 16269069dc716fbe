// Handles (carry at 2^31, order high part first, hexadecimal text both ways), object ids and
// sub-entity ids.
#include "drawing/runtime/KcDbHandle.h"
#include "drawing/runtime/KcDbObjectId.h"
#include "drawing/runtime/KcDbSubentId.h"
#include "drawing/runtime/KcRxObject.h"

#include <gtest/gtest.h>

namespace {

// Pins down the arithmetic, ordering and text rules of handles, then the null and order rules of
// object ids, and the link between a sub-entity id's type number and its class. Arithmetic and
// text cases sit in tables with the expected low and high parts, and a loop compares them with the
// computed handle. The low part follows two rules: arithmetic carries at 2^31, while parsing fills
// all 32 bits.
struct HandleCase {
  const char* name;
  KcDbHandle result;
  std::uint32_t low;
  std::uint32_t high;
};

// The handle is taken by value, so a table entry can hold the result of one step without a named
// variable.
KcDbHandle incremented(KcDbHandle h) {
  h.increment();
  return h;
}
KcDbHandle decremented(KcDbHandle h) {
  h.decrement();
  return h;
}

TEST(HandleTest, ArithmeticCarriesAt2To31) {
  KcDbHandle prefix(2147483647u, 0);
  // A worked carry from the last row: 2147483000 + 1000 = 2147484000, which is 352 above 2^31, so
  // low is 352 and high is 1 + 2 + 1 = 4. Stepping down from null wraps both parts to 2147483647.
  const HandleCase cases[] = {
      {"increment at the carry", incremented(KcDbHandle(2147483647u, 0)), 0, 1},
      {"increment plain", incremented(KcDbHandle(5, 3)), 6, 3},
      {"prefix ++", ++prefix, 0, 1},
      {"decrement across the carry", decremented(KcDbHandle(0, 1)), 2147483647u, 0},
      {"decrement of null", decremented(KcDbHandle(0, 0)), 2147483647u, 2147483647u},
      {"decrement plain", decremented(KcDbHandle(9, 4)), 8, 4},
      {"plus value at the carry", KcDbHandle(2147483647u, 0) + 1u, 0, 1},
      {"plus handle", KcDbHandle(5, 0) + KcDbHandle(7, 2), 12, 2},
      {"plus handle carrying", KcDbHandle(2147483000u, 1) + KcDbHandle(1000, 2), 352, 4},
  };
  for (const HandleCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.result.low(), c.low);
    EXPECT_EQ(c.result.high(), c.high);
  }
  KcDbHandle h(7, 0);
  KcDbHandle before = h++;
  EXPECT_EQ(before, KcDbHandle(7, 0));
  EXPECT_EQ(h, KcDbHandle(8, 0));
}

TEST(HandleTest, ComparisonAndConversion) {
  // The high part decides first: high 1 with low 0 beats the largest 32-bit low part with high 0.
  EXPECT_TRUE(KcDbHandle(0, 1) > KcDbHandle(4294967295u, 0));
  EXPECT_TRUE(KcDbHandle(4294967295u, 0) < KcDbHandle(0, 1));
  EXPECT_TRUE(KcDbHandle(1, 0x80000000u) > KcDbHandle(2, 1));  // unsigned high parts
  EXPECT_FALSE(KcDbHandle(3, 3) < KcDbHandle(3, 3));
  EXPECT_NE(KcDbHandle(1, 0), KcDbHandle(0, 1));
  EXPECT_EQ(static_cast<std::uint32_t>(KcDbHandle(0x1A0, 0)), 0x1A0u);
  // A handle with a non-zero high part does not fit 32 bits, so the conversion gives the largest
  // value instead of dropping the high part.
  EXPECT_EQ(static_cast<std::uint32_t>(KcDbHandle(0x1A0, 1)), 4294967295u);
  KcDbHandle h(1, 1);
  h = 42u;
  EXPECT_EQ(h, KcDbHandle(42, 0));
  EXPECT_FALSE(h.isNull());
  h.setNull();
  EXPECT_TRUE(h.isNull());
}

TEST(HandleTest, TextBothWays) {
  struct TextCase {
    const char16_t* text;
    std::uint32_t low;
    std::uint32_t high;
    const char16_t* written;  // getIntoAsciiBuffer of the parsed handle
  };
  // The last eight digits fill the low part and those before them the high part, so FFFFFFFF stays
  // in low and 100000000 is low 0, high 1. Writing drops leading zeros and uses capitals. In
  // 12345678Z the bad digit comes after eight good ones, and the whole text must still give null.
  const TextCase cases[] = {
      {u"1A0", 0x1A0, 0, u"1A0"},
      {u"1a0", 0x1A0, 0, u"1A0"},
      {u"0", 0, 0, u"0"},
      {u"0000001F", 0x1F, 0, u"1F"},
      {u"FFFFFFFF", 0xFFFFFFFF, 0, u"FFFFFFFF"},
      {u"100000000", 0, 1, u"100000000"},
      {u"ABC0000002A", 0x2A, 0xABC, u"ABC0000002A"},
      {u"FFFFFFFFFFFFFFFF", 0xFFFFFFFF, 0xFFFFFFFF, u"FFFFFFFFFFFFFFFF"},
      // Bad texts give the null handle.
      {u"", 0, 0, u"0"},
      {u"12G4", 0, 0, u"0"},
      {u"0x1F", 0, 0, u"0"},
      {u" 1F", 0, 0, u"0"},
      {u"-1", 0, 0, u"0"},
      {u"12345678Z", 0, 0, u"0"},
      {u"10000000000000000", 0, 0, u"0"},  // 17 digits
  };
  for (const TextCase& c : cases) {
    SCOPED_TRACE(CString(c.text).ToUtf8().GetString());
    KcDbHandle parsed(c.text);
    EXPECT_EQ(parsed.low(), c.low);
    EXPECT_EQ(parsed.high(), c.high);
    XCHAR buffer[KcDbHandle::kTextBufferLength];
    parsed.getIntoAsciiBuffer(buffer);
    EXPECT_EQ(CString(buffer), CString(c.written));
    KcDbHandle assigned(5, 5);
    assigned = c.text;
    EXPECT_EQ(assigned, parsed);
  }
  EXPECT_TRUE(KcDbHandle(static_cast<PCXSTR>(nullptr)).isNull());
  XCHAR buffer[KcDbHandle::kTextBufferLength];
  // With a high part present the low part is padded to eight digits: 0x12 and 0x5 become 12
  // followed by 00000005. Without the padding the text would read back as another handle.
  KcDbHandle(0x5, 0x12).getIntoAsciiBuffer(buffer);
  EXPECT_EQ(CString(buffer), CString(u"1200000005"));
}

TEST(ObjectIdTest, NullValueAndSignedOrder) {
  KcDbObjectId id;
  EXPECT_TRUE(id.isNull());
  EXPECT_TRUE(KcDbObjectId::kNull.isNull());
  id.setFromOldId(0x100000000LL);
  EXPECT_FALSE(id.isNull());
  EXPECT_EQ(id.asOldId(), 0x100000000LL);
  KcDbObjectId copy(id);
  EXPECT_EQ(copy, id);
  KcDbObjectId negative;
  negative.setFromOldId(-8);
  // Ids compare as signed numbers, so -8 sorts below the null id; an unsigned comparison would put
  // it above.
  EXPECT_TRUE(negative < KcDbObjectId::kNull);
  EXPECT_TRUE(id > negative);
  EXPECT_TRUE(negative <= negative);
  copy.setNull();
  EXPECT_EQ(copy, KcDbObjectId::kNull);
}

TEST(SubentIdTest, TypeAndClassStayConsistent) {
  KcRxClass* cls = KcRxObject::desc();
  KcDbSubentId byClass(cls, 4);
  EXPECT_EQ(byClass.type(), 5u);
  EXPECT_EQ(byClass.typeClass(), cls);
  // The class stands for type 5. Setting type 3 contradicts it, so the class pointer is cleared;
  // setting 5 again further down agrees with the class and keeps it.
  byClass.setType(3);
  EXPECT_EQ(byClass.typeClass(), nullptr);
  EXPECT_EQ(byClass.type(), 3u);

  KcDbSubentId plain(2, 7);
  plain.setTypeClass(nullptr);
  EXPECT_EQ(plain.type(), 2u);  // a null class keeps the type
  plain.setTypeClass(cls);
  EXPECT_EQ(plain.type(), 5u);
  plain.setType(5);
  EXPECT_EQ(plain.typeClass(), cls);

  EXPECT_EQ(KcDbSubentId(), KcDbSubentId(0u, 0));
  EXPECT_NE(KcDbSubentId(1, 2), KcDbSubentId(1, 3));
  // Both have type 5 and index 2, yet they differ, because equality also looks at the class
  // pointer.
  EXPECT_NE(KcDbSubentId(cls, 2), KcDbSubentId(5, 2));
}

}  // namespace
