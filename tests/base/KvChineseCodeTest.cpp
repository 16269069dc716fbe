// UTF-8 and double-byte conversions in the application code page (936 and 950), including the cases
// the conversions must survive: cut-off characters, invalid trail bytes, two- and four-byte UTF-8.
#include "base/KvChineseCode.h"

#include "base/KvBaseDll.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// Sets the application code page for one test and restores the previous one.
class AppCodePage {
 public:
  explicit AppCodePage(UINT cp) : m_previous(Kv::GetAppCodePage()) { Kv::SetAppCodePage(cp); }
  ~AppCodePage() { Kv::SetAppCodePage(m_previous); }

 private:
  UINT m_previous;
};

std::string ToUtf8(const std::string& multi) {
  char* buffer = nullptr;
  int length = -1;
  KvChineseCode::GB2312ToUTF_8(buffer, multi.data(), static_cast<int>(multi.size()), &length);
  std::unique_ptr<char[]> owner(buffer);
  EXPECT_EQ('\0', buffer[length]) << "terminated at its length";
  return std::string(buffer, static_cast<std::size_t>(length));
}

std::string ToMulti(const std::string& utf8) {
  std::string out = "stale";
  KvChineseCode::UTF_8ToGB2312(out, utf8.data(), static_cast<int>(utf8.size()));
  return out;
}

TEST(KvChineseCode, ThreeBytePrimitives) {
  const char16_t zhong = 0x4E2D;
  char bytes[4] = {'x', 'x', 'x', 'x'};
  KvChineseCode::UnicodeToUTF_8(bytes, &zhong);
  EXPECT_EQ(std::string("\xE4\xB8\xAD"
                        "x"),
            std::string(bytes, 4))
      << "exactly three bytes, no terminator";
  char16_t back = 0;
  KvChineseCode::UTF_8ToUnicode(&back, bytes);
  EXPECT_EQ(zhong, back);
  const char16_t a = u'A';
  KvChineseCode::UnicodeToUTF_8(bytes, &a);
  EXPECT_EQ(std::string("\xE0\x81\x81"), std::string(bytes, 3)) << "always three bytes";
}

struct CharCase {
  UINT cp;
  const char* multi;
  const char* utf8;
};

// Characters Windows and iconv map alike.
const CharCase kChars[] = {
    {936, "\xD6\xD0", "\xE4\xB8\xAD"},  // U+4E2D
    {936, "\xCE\xC4", "\xE6\x96\x87"},  // U+6587
    {936, "\xB9\xFA", "\xE5\x9B\xBD"},  // U+56FD
    {936, "\xA1\xA1", "\xE3\x80\x80"},  // U+3000 ideographic space
    {936, "\xA8\xA6", "\xC3\xA9"},      // U+00E9: two UTF-8 bytes, not an overlong three
    {950, "\xA4\xA4", "\xE4\xB8\xAD"},  // U+4E2D
    {950, "\xB3\x5C", "\xE8\xA8\xB1"},  // U+8A31, trail byte 0x5C (a backslash on its own)
};

TEST(KvChineseCode, CharactersRoundTripInBothDirections) {
  for (const CharCase& c : kChars) {
    SCOPED_TRACE(testing::Message() << c.cp << " " << c.utf8);
    AppCodePage page(c.cp);
    const std::string multi = std::string(c.multi) + "A";
    const std::string utf8 = std::string(c.utf8) + "A";
    EXPECT_EQ(utf8, ToUtf8(multi));
    EXPECT_EQ(multi, ToMulti(utf8));

    char16_t unit = 0;
    KvChineseCode::Gb2312ToUnicode(&unit, c.multi);
    char pair[2] = {0, 0};
    KvChineseCode::UnicodeToGB2312(pair, unit);
    EXPECT_EQ(std::string(c.multi), std::string(pair, 2));
  }
}

TEST(KvChineseCode, Cp936ExampleFromTheFileFormat) {
  AppCodePage page(936);
  EXPECT_EQ(
      "\xE4\xB8\xAD"
      "A",
      ToUtf8("\xD6\xD0"
             "A"));
  EXPECT_EQ(
      "\xD6\xD0"
      "A",
      ToMulti("\xE4\xB8\xAD"
              "A"));
  EXPECT_EQ("", ToUtf8(""));
  EXPECT_EQ("", ToMulti(""));
}

TEST(KvChineseCode, BrokenDoubleByteInput) {
  AppCodePage page(936);
  const std::pair<std::string, std::string> cases[] = {
      {"\xD6\xD0\xD6", "\xE4\xB8\xAD\xEF\xBF\xBD"},  // lead byte cut off by the end
      {"\xD6 A", "\xEF\xBF\xBD A"},                  // no trail byte: the blank is kept
      {std::string("A\0B", 3), std::string("A\0B", 3)},
  };
  for (const auto& [multi, utf8] : cases) EXPECT_EQ(utf8, ToUtf8(multi));
}

TEST(KvChineseCode, BrokenAndOtherLengthUtf8Input) {
  AppCodePage page(936);
  const std::pair<std::string, std::string> cases[] = {
      {"\xE4\xB8", "?"},  // cut off by the end
      {"A\xE4\xB8", "A?"},
      {"\xC3\xA9", "\xA8\xA6"},      // two-byte sequence
      {"\xE0\x83\xA9", "\xA8\xA6"},  // the same character in the old three-byte form
      {"\xF0\x9F\x98\x80"
       "A",
       "?A"},  // four-byte sequence: no such character in 936
      {"\x80"
       "A",
       "?A"},  // stray continuation byte
      {"\xE4"
       "AB",
       "?AB"},                        // lead byte without continuation bytes
      {std::string("A\0B", 3), "A"},  // the result ends at a zero byte
  };
  for (const auto& [utf8, multi] : cases) {
    SCOPED_TRACE(testing::PrintToString(utf8));
    EXPECT_EQ(multi, ToMulti(utf8));
  }
}

TEST(KvChineseCode, SingleCharacterConversionsWriteOnlyWhatTheyProduce) {
  AppCodePage page(936);
  char pair[2] = {'x', 'x'};
  KvChineseCode::UnicodeToGB2312(pair, u'A');
  EXPECT_EQ(std::string("Ax"), std::string(pair, 2));
  KvChineseCode::UnicodeToGB2312(pair, char16_t(0x0E01));  // Thai: not in 936
  EXPECT_EQ('?', pair[0]);
}

}  // namespace
