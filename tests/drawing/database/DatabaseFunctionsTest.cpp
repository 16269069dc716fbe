// Code pages of DWG code-page names, entity names, and opening by id.
#include "drawing/database/CDwgCodePage.h"
#include "drawing/database/KvDatabaseFunctions.h"

#include "tests/drawing/document/ObjectLayerTestKit.h"

#include <gtest/gtest.h>

TEST(DwgCodePageTest, NamesGiveWindowsCodePages) {
  struct Case {
    const char16_t* name;
    std::int32_t codePage;
  } const cases[] = {
      {u"ANSI_1252", 1252}, {u"ansi_", 0},          {u"dos850", 850},   {u"DOS932", 932},
      {u"gb2312", 936},     {u"big5", 950},         {u"iso8859_8", 1255}, {u"mac-roman", 10001},
      {u"utf8", 936},       {u"", 936},             {u"Johab", 1361},  {u"undefined", 1252},
      {u"ansi_99999999999999", 2147483647},  // a damaged header saturates
  };
  int index = 0;
  for (const Case& c : cases) {
    EXPECT_EQ(CDwgCodePage::instance().codePage(CString(c.name)), c.codePage) << "case " << index;
    ++index;
  }
}

TEST(EntityNameTest, RoundTripsTheIdValue) {
  const std::int64_t values[] = {0, 0x12345678, -2, std::int64_t(0x7FFFFFFF00000001)};
  for (std::int64_t value : values) {
    KcDbObjectId id;
    id.setFromOldId(value);
    std::int32_t name[2] = {9, 9};
    EXPECT_EQ(Kv::kcdbGetAdsName(name, id), Kcad::eOk);
    KcDbObjectId back;
    EXPECT_EQ(Kv::kcdbGetObjectId(back, name), Kcad::eOk);
    EXPECT_EQ(back, id) << value;
  }
  std::int32_t name[2] = {1, 1};
  Kv::kcdbGetAdsName(name, KcDbObjectId::kNull);
  EXPECT_EQ(name[0], 0);
  EXPECT_EQ(name[1], 0);
}

namespace {
using OpenByIdTest = obtest::ObjectLayerTest;
}  // namespace

TEST_F(OpenByIdTest, OpensAsTheIdListDoes) {
  const KcDbObjectId id = addClosed(new obtest::Thing(4));
  KcDbObject* object = nullptr;
  EXPECT_EQ(Kv::kcdbOpenKcDbObject(object, KcDbObjectId::kNull, KcDb::kForRead), Kcad::eNullObjectId);
  EXPECT_EQ(object, nullptr);
  ASSERT_EQ(Kv::kcdbOpenKcDbObject(object, id, KcDb::kForWrite), Kcad::eOk);
  KcDbObject* second = nullptr;
  EXPECT_EQ(Kv::kcdbOpenKcDbObject(second, id, KcDb::kForRead), Kcad::eWasOpenedForWrite);
  EXPECT_EQ(second, nullptr);
  object->close();
}
