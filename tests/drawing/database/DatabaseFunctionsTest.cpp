// Code pages of DWG code-page names, entity names, and opening by id.
#include "drawing/database/CDwgCodePage.h"
#include "drawing/database/KvDatabaseFunctions.h"

#include "tests/drawing/document/ObjectLayerTestKit.h"

#include <gtest/gtest.h>

// Prefixes match in either case. A prefix without digits, "ansi_", gives 0, while the empty name
// and "utf8" both give 936.
TEST(DwgCodePageTest, NamesGiveWindowsCodePages) {
  struct Case {
    const char16_t* name;
    std::int32_t codePage;
  } const cases[] = {
      {u"ANSI_1252", 1252},
      {u"ansi_", 0},
      {u"dos850", 850},
      {u"DOS932", 932},
      {u"gb2312", 936},
      {u"big5", 950},
      {u"iso8859_8", 1255},
      {u"mac-roman", 10001},
      {u"utf8", 936},
      {u"", 936},
      {u"Johab", 1361},
      {u"undefined", 1252},
      {u"ansi_99999999999999", 2147483647},  // a damaged header saturates
  };
  int index = 0;
  for (const Case& c : cases) {
    // The row number goes into the failure message because the loop shares one check between the
    // rows.
    EXPECT_EQ(CDwgCodePage::instance().codePage(CString(c.name)), c.codePage) << "case " << index;
    ++index;
  }
}

TEST(EntityNameTest, SplitsTheIdValueLowWordFirst) {
  const std::int64_t values[] = {0, 0x12345678, -2, std::int64_t(0x7FFFFFFF00000001)};
  for (std::int64_t value : values) {
    KcDbObjectId id;
    id.setFromOldId(value);
    // Both halves start at 9, so a half that should be zero passes only if the call wrote it.
    std::int32_t name[2] = {9, 9};
    EXPECT_EQ(Kv::kcdbGetAdsName(name, id), Kcad::eOk);
    // The halves are compared as unsigned, since a negative half would otherwise be sign-extended.
    // For -2 they are 0xFFFFFFFE and 0xFFFFFFFF; for 0x7FFFFFFF00000001 they are 1 and 0x7FFFFFFF.
    EXPECT_EQ(static_cast<std::uint32_t>(name[0]), static_cast<std::uint64_t>(value) & 0xFFFFFFFFu) << value;
    EXPECT_EQ(static_cast<std::uint32_t>(name[1]), static_cast<std::uint64_t>(value) >> 32) << value;
  }
}

namespace {
using OpenByIdTest = obtest::ObjectLayerTest;
using EntityNameOfLiveIdTest = obtest::ObjectLayerTest;
}  // namespace

TEST_F(EntityNameOfLiveIdTest, RoundTripsLiveIdsAndRefusesForgedNames) {
  const KcDbObjectId id = addClosed(new obtest::Thing(4));
  std::int32_t name[2] = {9, 9};
  ASSERT_EQ(Kv::kcdbGetAdsName(name, id), Kcad::eOk);
  KcDbObjectId back;
  EXPECT_EQ(Kv::kcdbGetObjectId(back, name), Kcad::eOk);
  EXPECT_EQ(back, id);

  const std::int32_t null[2] = {0, 0};
  // The result starts as a live id, so a null id afterwards shows that the call overwrote it. A
  // zero name is a valid null id and gives eOk.
  back = id;
  EXPECT_EQ(Kv::kcdbGetObjectId(back, null), Kcad::eOk);
  EXPECT_TRUE(back.isNull());

  // Names a script could make up: near a live stub, odd, the far ends of the address range.
  const std::int64_t live = id.asOldId();
  const std::int64_t forged[] = {live + 8, live - 16, live + 1, 0x12345678, -2, std::int64_t(0x7FFFFFFF00000001)};
  for (std::int64_t value : forged) {
    // Splits the value the way kcdbGetAdsName does, low half first, so that only the value itself
    // can cause the refusal.
    const std::int32_t made[2] = {static_cast<std::int32_t>(static_cast<std::uint32_t>(value)),
                                  static_cast<std::int32_t>(static_cast<std::uint64_t>(value) >> 32)};
    back = id;
    EXPECT_EQ(Kv::kcdbGetObjectId(back, made), Kcad::eUnknownHandle) << value;
    EXPECT_TRUE(back.isNull()) << value;

    // An id made some other way is refused at the open, never followed.
    KcDbObjectId raw;
    // setFromOldId stores the value without reporting an error, so the check has to happen when
    // the id is used.
    raw.setFromOldId(value);
    KcDbObject* object = nullptr;
    EXPECT_EQ(Kv::kcdbOpenKcDbObject(object, raw, KcDb::kForRead), Kcad::eNullObjectId) << value;
    EXPECT_EQ(object, nullptr);
    EXPECT_FALSE(raw.isValid()) << value;
    EXPECT_FALSE(KvIdList::isKnownId(raw)) << value;
  }
  EXPECT_EQ(Kv::kcdbGetObjectId(back, nullptr), Kcad::eInvalidInput);
  EXPECT_TRUE(back.isNull());
}

TEST_F(OpenByIdTest, OpensAsTheIdListDoes) {
  const KcDbObjectId id = addClosed(new obtest::Thing(4));
  KcDbObject* object = nullptr;
  EXPECT_EQ(Kv::kcdbOpenKcDbObject(object, KcDbObjectId::kNull, KcDb::kForRead), Kcad::eNullObjectId);
  EXPECT_EQ(object, nullptr);
  // The object stays open for write until the end of the test, which is what makes the second open
  // fail and leave its pointer null.
  ASSERT_EQ(Kv::kcdbOpenKcDbObject(object, id, KcDb::kForWrite), Kcad::eOk);
  KcDbObject* second = nullptr;
  EXPECT_EQ(Kv::kcdbOpenKcDbObject(second, id, KcDb::kForRead), Kcad::eWasOpenedForWrite);
  EXPECT_EQ(second, nullptr);
  object->close();
}
