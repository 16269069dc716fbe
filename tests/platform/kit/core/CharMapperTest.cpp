// Code pages: descriptions both ways, GBK text round trips, characters a page lacks travel as escapes.
#include "kit/OdCharMapper.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string bytesOf(const OdAnsiString& text) { return std::string(text.view()); }

TEST(CharMapperTest, DescriptionsBothWays) {
  OdString desc;
  EXPECT_EQ(OdCharMapper::codepageIdToDesc(CP_ANSI_936, desc), eOk);
  EXPECT_EQ(desc, OdString(u"ansi_936"));
  for (int id = CP_UNDEFINED; id <= CP_UTF_8; ++id) {
    ASSERT_EQ(OdCharMapper::codepageIdToDesc(static_cast<OdCodePageId>(id), desc), eOk) << id;
    OdCodePageId back = CP_UNDEFINED;
    EXPECT_EQ(OdCharMapper::codepageDescToId(desc, back), eOk);
    EXPECT_EQ(back, id);
  }
  OdCodePageId id = CP_ANSI_1252;
  EXPECT_EQ(OdCharMapper::codepageDescToId(u"ANSI_1252", id), eOk);
  EXPECT_EQ(id, CP_ANSI_1252);
  EXPECT_EQ(OdCharMapper::codepageDescToId(u"ansi_9999", id), eInvalidInput);
  EXPECT_EQ(id, CP_UNDEFINED);
  EXPECT_EQ(OdCharMapper::codepageIdToDesc(static_cast<OdCodePageId>(99), desc), eInvalidInput);
}

TEST(CharMapperTest, GbkRoundTripWithEscapes) {
  // 中 = D6 D0 and 文 = CE C4 in GBK; the Thai letter is not in the page and becomes an escape.
  const OdString text(u"中文 A\u0E01");
  const OdAnsiString bytes = OdCharMapper::wideToMultiByte(CP_ANSI_936, text);
  EXPECT_EQ(bytesOf(bytes), std::string("\xD6\xD0\xCE\xC4 A\\U+0E01"));
  EXPECT_EQ(OdCharMapper::multiByteToWide(CP_ANSI_936, bytes), text);
  // The double-byte escape of page 5 (GB) and a malformed escape kept as written.
  EXPECT_EQ(OdCharMapper::multiByteToWide(CP_ANSI_1252, OdAnsiString("x\\M+5D6D0y\\U+12")), OdString(u"x中y\\U+12"));
  // A pair the page leaves undefined stays as written, not as the page's default character (Shift-JIS
  // 82 80 is undefined, 82 A0 is HIRAGANA LETTER A).
  EXPECT_EQ(OdCharMapper::multiByteToWide(CP_ANSI_1252, OdAnsiString("\\M+18280\\M+182A0")),
            OdString(u"\\M+18280\u3042"));
}

TEST(CharMapperTest, SingleBytePagesAndUtf8) {
  struct Case {
    OdCodePageId page;
    const char16_t* text;
    const char* bytes;
  };
  const Case cases[] = {
      {CP_ANSI_1252, u"é€", "\xE9\x80"},   {CP_ANSI_1251, u"Жé", "\xC6\\U+00E9"},
      {CP_8859_1, u"é中", "\xE9\\U+4E2D"}, {CP_UTF_8, u"é中", "\xC3\xA9\xE4\xB8\xAD"},
      {CP_ASCII, u"a\u00E9", "a\\U+00E9"},
  };
  for (const Case& c : cases) {
    const OdAnsiString bytes = OdCharMapper::wideToMultiByte(c.page, OdString(c.text));
    EXPECT_EQ(bytesOf(bytes), std::string(c.bytes)) << c.page;
    EXPECT_EQ(OdCharMapper::multiByteToWide(c.page, bytes), OdString(c.text)) << c.page;
  }
  // A character outside the basic plane escapes as its two UTF-16 units and comes back whole.
  const OdString emoji(u"\U0001F600");
  const OdAnsiString escaped = OdCharMapper::wideToMultiByte(CP_ANSI_936, emoji);
  EXPECT_EQ(bytesOf(escaped), std::string("\\U+D83D\\U+DE00"));
  EXPECT_EQ(OdCharMapper::multiByteToWide(CP_ANSI_936, escaped), emoji);
}

}  // namespace
