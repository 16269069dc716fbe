// OdString: formatting, case-insensitive order, search and substrings, sharing of copies, code pages.
#include "kit/OdString.h"

#include "KitTestSupport.h"
#include "kit/OdError.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace {

// The temporary from toUtf8() lives until the end of the full expression, long enough for
// std::string to copy its characters.
std::string utf8(const OdString& text) { return text.toUtf8().c_str(); }

TEST(StringTest, FormatTable) {
  struct Case {
    const char16_t* expected;
    // The arguments differ in type and number from row to row, so the call is wrapped in a
    // function. It then also runs inside the SCOPED_TRACE of its row.
    std::function<OdString()> format;
  };
  int ignored = 0;
  const Case cases[] = {
      {u"-42|+7|   5|0005", [] { return OdString().format(u"%d|%+d|%4i|%04d", -42, 7, 5, 5); }},
      {u"4294967295 ff FF 17", [] { return OdString().format(u"%u %x %X %o", -1, 255, 255, 15); }},
      {u"9223372036854775807 -9223372036854775808",
       [] { return OdString().format(u"%I64d %lld", INT64_MAX, static_cast<long long>(INT64_MIN)); }},
      {u"65535 -1 255",
       [] {
         // %hu keeps 65535, %hd reads the same 16 bits as 65535 - 65536 = -1, and %hhu keeps the
         // low byte of 511, which is 255.
         return OdString().format(u"%hu %hd %hhu", 65535, 65535, 511);  // narrowed like C printf
       }},
      {u" 3.14|3.142e+03|1e-05|0.1",
       [] { return OdString().format(u"%5.2f|%.3e|%g|%.1f", 3.14159, 3141.6, 1e-5, 0.05); }},
      {u"[ab    ][  中文][abc]", [] { return OdString().format(u"[%-6s][%4ls][%.3s]", u"ab", u"中文", u"abcdef"); }},
      {u"ü-narrow|ÿ|(null)",
       [] {
         // Both narrow forms decode UTF-8: C3 BC becomes ü and C3 BF becomes ÿ. The cast gives the
         // null argument the pointer type that %s reads.
         return OdString().format(u"%hs|%S|%s", "\xc3\xbc-narrow", "\xc3\xbf", static_cast<const char16_t*>(nullptr));
       }},
      {u"é%x", [] { return OdString().format(u"%c%%%c", u'é', u'x'); }},
      {u"[   42][42   ]", [] { return OdString().format(u"[%*d][%-*d]", 5, 42, -5, 42); }},
      {u"5", [&ignored] { return OdString().format(u"%n%d", &ignored, 5); }},  // %n writes nothing
      {u"%y stays", [] { return OdString().format(u"%y stays"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(utf8(OdString(c.expected)));
    EXPECT_EQ(c.format(), OdString(c.expected));
  }
  EXPECT_EQ(ignored, 0);
}

TEST(StringTest, CaseInsensitiveCompareFoldsAsciiAndLatin1Only) {
  struct Case {
    const char16_t* a;
    const char16_t* b;
    int expected;  // sign of iCompare
  };
  // D7 and F7 differ by 20 hex, just like a capital and its small letter, so adding that offset
  // across the whole range would wrongly make × equal to ÷. In the last row but one, abc is a
  // prefix of the folded abcd, and the shorter text sorts first.
  const Case cases[] = {
      {u"Layer0", u"LAYER0", 0}, {u"ÉCOLE", u"école", 0},  // Latin-1 capitals fold
      {u"×", u"÷", -1},                                    // D7 and F7 are not letters: no folding
      {u"Ω", u"ω", -1},                                    // beyond Latin-1: not folded
      {u"a", u"B", -1},                                    // folded before comparing (ordinal order would say a > B)
      {u"abc", u"ABCD", -1},     {u"", u"", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(utf8(OdString(c.a)) + " / " + utf8(OdString(c.b)));
    const int sign = OdString(c.a).iCompare(c.b);
    // iCompare promises a sign and no particular size, so any positive result is reduced to 1 and
    // any negative one to -1.
    EXPECT_EQ((sign > 0) - (sign < 0), c.expected);
    // Swapping the operands must flip the sign. Here the argument is an OdString, above it was a
    // raw pointer.
    const int reverse = OdString(c.b).iCompare(OdString(c.a));
    EXPECT_EQ((reverse > 0) - (reverse < 0), -c.expected);
  }
  EXPECT_GT(OdString(u"a").compare(u"B"), 0);
  // The capitals of ÿ and µ lie outside Latin-1, so both characters stay as they are.
  EXPECT_EQ(OdString(u"àbç ÿ µ Ω").makeUpper(), OdString(u"ÀBÇ ÿ µ Ω"));
  EXPECT_EQ(OdString(u"ÀBÇ×").makeLower(), OdString(u"àbç×"));
}

TEST(StringTest, SearchAndSubstringsClampInsteadOfFailing) {
  // The indexes are a 0, comma 1, b 2, commas 3 and 4, c 5, so the length is 6.
  const OdString text(u"a,b,,c");
  EXPECT_EQ(text.find(u','), 1);
  EXPECT_EQ(text.find(u',', 2), 3);
  EXPECT_EQ(text.find(OdString(u",,")), 3);
  EXPECT_EQ(text.find(OdString(u"x")), -1);
  EXPECT_EQ(text.find(u',', 99), -1);
  EXPECT_EQ(text.reverseFind(u','), 4);
  EXPECT_EQ(text.reverseFind(u'x'), -1);
  EXPECT_EQ(text.mid(2, 3), OdString(u"b,,"));
  // The negative start is raised to 0 before the count is applied, so two characters still come
  // back.
  EXPECT_EQ(text.mid(-5, 2), OdString(u"a,"));
  EXPECT_EQ(text.mid(4), OdString(u",c"));
  EXPECT_EQ(text.mid(99), OdString());
  EXPECT_EQ(text.left(99), text);
  EXPECT_EQ(text.right(2), OdString(u",c"));
  EXPECT_EQ(text.right(-1), OdString());
  // Unlike mid and left, getAt does not clamp. Index 6 equals the length and is already out of
  // range.
  EXPECT_THROW(text.getAt(6), OdError);
  EXPECT_THROW(text.getAt(-1), OdError);

  OdString overlapping(u"aaa");
  // Matches are taken from the left and do not overlap: the first two letters become b, the third
  // has no partner and stays.
  EXPECT_EQ(overlapping.replace(OdString(u"aa"), OdString(u"b")), 1);
  EXPECT_EQ(overlapping, OdString(u"ba"));
  OdString chars(u"a\\b\\c");
  EXPECT_EQ(chars.replace(u'\\', u'/'), 2);
  EXPECT_EQ(chars, OdString(u"a/b/c"));
  EXPECT_EQ(OdString(u" \t name \r\n").trimLeft().trimRight(), OdString(u"name"));
}

TEST(StringTest, CopiesShareUntilOneChanges) {
  OdString original(u"layer");
  OdString copy = original;
  EXPECT_EQ(copy.c_str(), original.c_str());  // one buffer
  // The first change must give `copy` a buffer of its own, or `original` would change with it.
  copy.setAt(0, u'L');
  copy.makeUpper();
  copy += u"!";
  EXPECT_EQ(original, OdString(u"layer"));
  EXPECT_EQ(copy, OdString(u"LAYER!"));

  OdString doubled(u"ab");
  // Source and target are the same string, so the append must not lose the old text when the
  // buffer grows, nor read on into what it has just added.
  doubled += doubled;
  EXPECT_EQ(doubled, OdString(u"abab"));
  EXPECT_FALSE(OdString(u"x").hasAnsiForm());
}

using namespace std::string_view_literals;

TEST(StringTest, DecodesCodePages) {
  struct Case {
    OdCodePageId page;
    // A view with its own length keeps zero bytes. The UTF-16 row ends in 00, which a C string
    // would cut off.
    std::string_view bytes;
    const char16_t* expected;
  };
  // CP_UNDEFINED maps a byte to the code point of the same value, so 80 gives U+0080, while page
  // 1252 turns it into €. The overlong pair C0 AF yields one replacement character per byte. The
  // last row is little-endian: 2D 4E is U+4E2D.
  const Case cases[] = {
      {CP_ANSI_936, "\xd6\xd0\xce\xc4"sv, u"中文"},
      {CP_GB2312, "\xd6\xd0"sv, u"中"},
      {CP_ANSI_950, "\xa4\xa4\xa4\xe5"sv, u"中文"},
      {CP_ANSI_932, "\x82\xa0\x83\x41"sv, u"あア"},
      {CP_ANSI_949, "\xc7\xd1"sv, u"한"},
      {CP_ANSI_1252, "caf\xe9 \x80"sv, u"café €"},
      {CP_ANSI_1251, "\xc0\xff"sv, u"Ая"},
      {CP_DOS437, "\x82"sv, u"é"},
      {CP_8859_1, "\xe9"sv, u"é"},
      {CP_UNDEFINED, "\x80\xff"sv, u"\u0080ÿ"},
      {CP_UTF_8, "\xe4\xb8\xad \xf0\x9f\x98\x80"sv, u"中 😀"},
      {CP_UTF_8, "a\xff\xc3"sv, u"a\uFFFD\uFFFD"},  // invalid and cut-off sequences
      {CP_UTF_8, "\xc0\xaf"sv, u"\uFFFD\uFFFD"},    // overlong form
      {CP_ANSI_1200, "\x2d\x4e\x41\x00"sv, u"中A"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("page " + std::to_string(c.page));
    EXPECT_EQ(OdString(OdAnsiString(c.bytes), c.page), OdString(c.expected));
  }
  const OdString emoji(u"x😀é");
  // The emoji is a surrogate pair in UTF-16 and one four-byte sequence in UTF-8, so the round trip
  // must join the pair and split it again.
  EXPECT_EQ(OdString::fromUtf8(emoji.toUtf8().view()), emoji);
  EXPECT_EQ(utf8(OdString(u"\xD800")), "\xef\xbf\xbd");  // an unpaired surrogate
}

}  // namespace
