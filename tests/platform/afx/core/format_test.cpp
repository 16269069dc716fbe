// The format engine: the directives the libraries use, the fixed rules (mismatches, strict mode,
// the argument's type deciding how text is read), C varargs, FormatMessage and the 8-bit engine.
#include "afx/core/afxformat.h"

#include "afx/core/afxexcept.h"
#include "afx/core/afxstr.h"
#include "afx/core/afxstrtable.h"
#include "afx/test/DebugCapture.h"
#include "afx/test/FormatStrict.h"
#include "afx/test/ResourceFixture.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdarg>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace {

using afx::FormatArg;
using afx::test::DebugCapture;
using afx::test::FormatStrict;

// Feeds format strings and typed arguments to the format engine and compares the text with fixed
// results. Args packs values into the FormatArg list, Format sends it through FormatTo, and
// RunTable does this row by row in strict mode, where a mismatch throws instead of being logged.
// Mismatch tests instead leave strict mode off and read the reports through DebugCapture. Later
// tests reach the engine through the CString and CStringA members, C varargs and string resources.
template <class... A>
std::vector<FormatArg> Args(const A&... args) {
  const auto list = afx::MakeFormatArgs(args...);
  return std::vector<FormatArg>(list.begin(), list.end());
}

std::u16string Text(const CString& s) { return std::u16string(s.GetString(), static_cast<std::size_t>(s.GetLength())); }
// Built from the counted length, so a NUL inside the text takes part in the comparison instead of
// ending it.
std::string Bytes(const CStringA& s) { return std::string(s.GetString(), static_cast<std::size_t>(s.GetLength())); }
std::string Utf8(const char16_t* s) { return CString(s).ToUtf8().GetString(); }

std::u16string Format(const char16_t* fmt, const std::vector<FormatArg>& args) {
  // Starts with content, so a FormatTo that appended instead of replacing would fail every row.
  CString out(u"previous");
  afx::FormatTo(out, fmt, args);
  return Text(out);
}

// Only literals and static data in the rows: a FormatArg refers to its text, it does not copy it.
struct Case {
  const char16_t* fmt;
  std::vector<FormatArg> args;
  const char16_t* expected;
};

// A scoped enumeration doesn't turn into an integer by itself, so the argument list has to convert
// it for %d to print 3.
enum class Color { Red = 3 };
// Only its address is used, as a pointer that is not text.
const int kObject = 0;

void RunTable(const std::vector<Case>& cases) {
  // Strictness lasts as long as this object, so it must stay alive for the whole loop.
  FormatStrict strict;  // none of these may report a mismatch
  for (const Case& c : cases) {
    SCOPED_TRACE(Utf8(c.fmt));
    EXPECT_EQ(Format(c.fmt, c.args), std::u16string(c.expected));
  }
}

// The directives as the libraries write them.
TEST(FormatEngine, CasesFromTheLibraries) {
  // A width is a minimum and never cuts: %02hX keeps the low 16 bits of 0x1234ABCD and prints all
  // four digits, ABCD. In "%%%%p%s" each pair of percent signs gives one, and the p after them is
  // plain text.
  RunTable({
      {u"%02hX", Args(0x0A), u"0A"},
      {u"%02hX", Args(0x1234ABCD), u"ABCD"},
      {u"%I64d", Args(INT64_MIN), u"-9223372036854775808"},
      {u"%I64d", Args(std::int64_t{1234567890123}), u"1234567890123"},
      {u"%.*lf", Args(0, 2.5), u"2"},  // correctly rounded: the tie goes to even
      {u"%.*lf", Args(0, 3.5), u"4"},
      {u"%.*lf", Args(6, 3.14159265358979), u"3.141593"},
      {u"%.*f", Args(3, 1.0005), u"1.000"},  // 1.0005 is 1.000499999... in binary
      {u"%8X", Args(0x6001), u"    6001"},
      {u"%X", Args(0x6001), u"6001"},
      {u"{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}",
       Args(0x1A2B3C4Du, std::uint16_t{0x5E6F}, std::uint16_t{0x0708}, std::uint8_t{0x09}, std::uint8_t{0xAB},
            std::uint8_t{0x0C}, std::uint8_t{0xD0}, std::uint8_t{0x0E}, std::uint8_t{0xF1}, std::uint8_t{0x02},
            std::uint8_t{0x03}),
       u"{1A2B3C4D-5E6F-0708-09AB-0CD00EF10203}"},
      {u"%lf", Args(10.0), u"10.000000"},
      {u"\n___<%lf : %s>___", Args(1.5, u"abc"), u"\n___<1.500000 : abc>___"},
      {u"%s-%d.%s", Args(u"name", 3, u"dwg"), u"name-3.dwg"},
      {u"%%%%p%s", Args(u"x"), u"%%px"},
      {u"%d,%d,%d", Args(1, -2, 3), u"1,-2,3"},
      {u"%.4lf", Args(3.14159), u"3.1416"},
      {u"%.6lf", Args(0.1), u"0.100000"},
      {u"%x", Args(0x1037), u"1037"},
      {u"%x", Args(0xBEEF), u"beef"},
      {u"%ls %ls %ls %ls\n", Args(u"a", u"bb", u"ccc", u"中文"), u"a bb ccc 中文\n"},
      {u"Error number : 0x%x. \n %ls", Args(std::int32_t(0x80004005u), u"E_FAIL"),
       u"Error number : 0x80004005. \n E_FAIL"},
      {u"%s(%d)", Args(u"file.cpp", 42), u"file.cpp(42)"},
  });
}

// Integers are converted to the directive's width (two's complement) before printing.
TEST(FormatEngine, IntegerWidthsAndFlags) {
  // Narrowing keeps the low bits and then reads them with the directive's sign: 200 under %hhd is
  // 200 - 256 = -56, 40000 under %hd is 40000 - 65536 = -25536, and 0x100000005 under %d keeps
  // only 5. A precision sets the least number of digits, so %5.3d turns -7 into -007 and then pads
  // it to five places. Zero with precision 0 prints no digit at all, except that '#' with %o still
  // forces one.
  RunTable({
      {u"%hX", Args(0x1234ABCD), u"ABCD"},
      {u"%X", Args(-1), u"FFFFFFFF"},
      {u"%llX", Args(-1), u"FFFFFFFFFFFFFFFF"},
      {u"%X", Args(std::int64_t{-1}), u"FFFFFFFF"},
      {u"%hhd", Args(200), u"-56"},
      {u"%hd", Args(40000), u"-25536"},
      {u"%hu", Args(-1), u"65535"},
      {u"%u", Args(-1), u"4294967295"},
      {u"%d", Args(std::int64_t{0x100000005}), u"5"},
      {u"%ld", Args(std::int64_t{0x100000005}), u"5"},
      {u"%I32d", Args(std::int64_t{-4294967296 - 7}), u"-7"},
      {u"%lld", Args(UINT64_MAX), u"-1"},
      {u"%llu", Args(UINT64_MAX), u"18446744073709551615"},
      {u"%I64u", Args(-1), u"18446744073709551615"},
      {u"%Iu", Args(SIZE_MAX), sizeof(void*) == 8 ? u"18446744073709551615" : u"4294967295"},
      {u"%zu", Args(SIZE_MAX), sizeof(void*) == 8 ? u"18446744073709551615" : u"4294967295"},
      {u"%d", Args(INT32_MIN), u"-2147483648"},
      {u"%i", Args(-17), u"-17"},
      {u"%o", Args(8), u"10"},
      {u"%#o", Args(8), u"010"},
      {u"%#.0o", Args(0), u"0"},
      {u"%#x", Args(255), u"0xff"},
      {u"%#X", Args(255), u"0XFF"},
      {u"%#x", Args(0), u"0"},
      {u"%#06x", Args(10), u"0x000a"},
      {u"%+d", Args(5), u"+5"},
      {u"% d", Args(5), u" 5"},
      {u"%+u", Args(5), u"5"},
      {u"%-5d|", Args(42), u"42   |"},
      {u"%05d", Args(-42), u"-0042"},
      {u"%-05d|", Args(3), u"3    |"},
      {u"%.3d", Args(7), u"007"},
      {u"%.0d|", Args(0), u"|"},
      {u"%5.3d", Args(-7), u" -007"},
      {u"%08.3d", Args(5), u"     005"},  // '0' is ignored once a precision is given
      {u"%d %d", Args(true, false), u"1 0"},
      {u"%d", Args(Color::Red), u"3"},
      {u"%d", Args('A'), u"65"},
      {u"%d", Args(u'中'), u"20013"},
      {u"%d %d", Args(3.9, -3.9), u"3 -3"},  // floating values as static_cast
      {u"%%", Args(), u"%"},
  });
}

TEST(FormatEngine, StarWidthAndPrecision) {
  // Each star takes an argument of its own ahead of the value, from left to right: 8, 2, 3.14159
  // under %*.*f means width 8, precision 2, then the number.
  RunTable({
      {u"%*d", Args(5, 42), u"   42"},
      {u"%-*d|", Args(5, 42), u"42   |"},
      {u"%*d|", Args(-5, 42), u"42   |"},  // a negative width means '-'
      {u"%.*s", Args(2, u"abcdef"), u"ab"},
      {u"%*.*f", Args(8, 2, 3.14159), u"    3.14"},
      {u"%.*f", Args(-1, 1.5), u"1.500000"},  // a negative precision counts as none
  });
}

TEST(FormatEngine, Floating) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // %g turns to exponent form when the decimal exponent is below -4 or not below the precision, 6
  // by default: 100000 has exponent 5 and stays plain, 1e6 has 6 and becomes 1e+06, 0.0001 is the
  // last small value written plainly. With %.3g, 1234.5 has exponent 3 and gives 1.23e+03.
  // Trailing zeros go unless '#' keeps them. %a without a precision writes all 13 hexadecimal
  // digits.
  RunTable({
      {u"%e", Args(100000.0), u"1.000000e+05"},
      {u"%E", Args(100000.0), u"1.000000E+05"},
      {u"%e", Args(1e-300), u"1.000000e-300"},
      {u"%e", Args(5e-324), u"4.940656e-324"},
      {u"%.0e", Args(12345.0), u"1e+04"},
      {u"%g", Args(100000.0), u"100000"},
      {u"%g", Args(1e6), u"1e+06"},
      {u"%g", Args(0.0001), u"0.0001"},
      {u"%g", Args(0.00001), u"1e-05"},
      {u"%G", Args(1e-10), u"1E-10"},
      {u"%g", Args(0.0), u"0"},
      {u"%g", Args(1e100), u"1e+100"},
      {u"%.3g", Args(1234.5), u"1.23e+03"},
      {u"%.0g", Args(2.5), u"2"},
      {u"%#g", Args(1.0), u"1.00000"},
      {u"%#.1g", Args(1e6), u"1.e+06"},
      {u"%.2f", Args(2.675), u"2.67"},  // 2.67499999... in binary
      {u"%.0f", Args(0.5), u"0"},
      {u"%.0f", Args(1.5), u"2"},
      {u"%f", Args(-0.0), u"-0.000000"},
      {u"%.0f", Args(DBL_MAX),
       u"1797693134862315708145274237317043567980705675258449965989174768031572607800285387605895586327668781"
       u"7154045895351438246423432132688946418276846754670353751698604991057655128207624549009038932894407586"
       u"8508455133942304583236903222948165808559332123348274797826204144723168738177180919299881250404026184"
       u"124858368"},
      {u"%f", Args(inf), u"inf"},
      {u"%f", Args(-inf), u"-inf"},
      {u"%e", Args(nan), u"nan"},
      {u"%F", Args(inf), u"INF"},
      {u"%G", Args(nan), u"NAN"},
      {u"%5.1f|", Args(inf), u"  inf|"},
      {u"%05f", Args(-inf), u" -inf"},  // no zero padding for infinity
      {u"%+.1f", Args(1.0), u"+1.0"},
      {u"% .1f", Args(1.0), u" 1.0"},
      {u"%010.3f", Args(-3.14159), u"-00003.142"},
      {u"%-8.2f|", Args(2.0), u"2.00    |"},
      {u"%#.0f", Args(3.0), u"3."},
      {u"%#.0e", Args(3.0), u"3.e+00"},
      {u"%a", Args(1.0), u"0x1.0000000000000p+0"},
      {u"%.1a", Args(3.0), u"0x1.8p+1"},
      {u"%.1A", Args(-3.0), u"-0X1.8P+1"},
      {u"%f", Args(10), u"10.000000"},  // any arithmetic argument
      {u"%.1f", Args(2.25f), u"2.2"},
      {u"%Lf", Args(2.5L), u"2.500000"},
  });
}

TEST(FormatEngine, TextCharactersAndPointers) {
  // The text is shorter than its array, so reading must stop at the NUL and not run on to all 8
  // elements; narrowArray below is the opposite case.
  static const char16_t wideArray[8] = u"array";
  static const char narrowArray[6] = {'b', 'y', 't', 'e', 's', 'X'};  // not terminated: the extent bounds it
  static const char zhongWen[] = "\xD6\xD0\xCE\xC4";                  // 中文 in code page 936
  const char16_t* nullWide = nullptr;
  // A null text pointer prints as (null), and a precision cuts that like other text, so %.3S
  // leaves "(nu". Pointers print as 16 upper-case digits whatever the pointer size of the build,
  // and a wider field is filled with spaces.
  RunTable({
      {u"%s|%s", Args(wideArray, narrowArray), u"array|bytesX"},
      {u"%s", Args("narrow"), u"narrow"},  // 8-bit text under %s is decoded
      {u"%S", Args(u"wide"), u"wide"},     // wide text under %S stays wide
      {u"%hs|%ws", Args("a", u"b"), u"a|b"},
      {u"%s", Args(zhongWen), u"中文"},
      {u"%.1s", Args(zhongWen), u"中"},  // precision counts UTF-16 units of the result
      {u"%5s|", Args(u"abc"), u"  abc|"},
      {u"%-5s|", Args(u"abc"), u"abc  |"},
      {u"%.2s", Args(u"abc"), u"ab"},
      {u"%05s", Args(u"ab"), u"000ab"},
      {u"%s", Args(nullWide), u"(null)"},
      {u"%.3S", Args(static_cast<const char*>(nullptr)), u"(nu"},
      {u"%s", Args(nullptr), u"(null)"},
      {u"%c%c", Args('A', u'中'), u"A中"},
      {u"%lc|%wc|%C|%hc", Args(u'x', u'y', 'Z', 'w'), u"x|y|Z|w"},
      {u"%3c|%-3c|", Args('a', 'b'), u"  a|b  |"},
      {u"%p", Args(reinterpret_cast<const void*>(std::uintptr_t{0x1234ABCD})), u"000000001234ABCD"},
      {u"%p", Args(nullptr), u"0000000000000000"},
      {u"%20p|", Args(static_cast<const void*>(nullptr)), u"    0000000000000000|"},
  });

  // An address of text, printed as a pointer.
  const char16_t* text = u"abc";
  // The address differs from run to run, so the expected text is made from the same pointer as
  // const void*. The row under test passes it as text, which %p must print as an address and not
  // follow.
  CString expected;
  expected.Format(u"%p", static_cast<const void*>(text));
  EXPECT_EQ(Format(u"%p", Args(text)), Text(expected));
  EXPECT_EQ(Text(expected).size(), 16u);

  // A %c of 0 writes a NUL code unit into the counted result.
  CString withNul;
  // The result has three units with the NUL in the middle, so the comparison gives the length
  // explicitly.
  withNul.Format(u"a%cb", 0);
  EXPECT_EQ(Text(withNul), std::u16string(u"a\0b", 3));
}

// Class-type text arguments through the member templates, including the string being formatted.
TEST(FormatEngine, StringClassesAndAliasing) {
  FormatStrict strict;
  const CString name(u"名前");
  const CStringA bytes("abc");
  const std::u16string u16(u"u16");
  const std::string narrow("std");
  CString s;
  s.Format(u"%s/%s/%s/%s/%s", name, bytes, u16, std::u16string_view(u"view"), narrow);
  EXPECT_EQ(Text(s), u"名前/abc/u16/view/std");

  // The target is also both arguments. The result has to be complete before the old content is
  // given up, or the second %s would read text that is already changed.
  s.Format(u"%s+%s", s, s);  // the arguments refer to the old content
  EXPECT_EQ(Text(s), u"名前/abc/u16/view/std+名前/abc/u16/view/std");

  s = u"n=";
  s.AppendFormat(u"%d%s", 7, u"!");
  EXPECT_EQ(Text(s), u"n=7!");

  const CString withNul(u"a\0b", 3);  // counted text keeps its NUL
  s.Format(u"[%s]", withNul);
  EXPECT_EQ(Text(s), std::u16string(u"[a\0b]", 5));
}

// Here expected is what remains once the failing directive has written nothing, or has been copied
// as it stands when its letter is unknown.
struct Mismatch {
  const char16_t* fmt;
  std::vector<FormatArg> args;
  const char16_t* expected;
};

// A directive that does not fit its argument writes nothing and is reported once per call;
// everything around it is still written.
TEST(FormatEngine, MismatchesAreReportedAndSkipped) {
  struct Unrelated {
    int x;
  };
  static const Unrelated unrelated{1};
  // A known directive with a wrong or missing argument disappears, while an unknown letter, a
  // positional form or a lone percent sign is copied as written. A bad star argument spoils its
  // whole directive: with "5" as width, 42 isn't printed either. Very large widths and precisions
  // are refused instead of producing megabytes of padding.
  const std::vector<Mismatch> cases = {
      {u"[%d]", Args(u"text"), u"[]"},
      {u"[%x]", Args("text"), u"[]"},
      {u"[%s]", Args(42), u"[]"},
      {u"[%s]", Args(3.5), u"[]"},
      {u"[%d]", Args(&kObject), u"[]"},
      {u"[%f]", Args(u"1.5"), u"[]"},
      {u"[%p]", Args(42), u"[]"},
      {u"[%p]", Args(std::u16string_view(u"x")), u"[]"},  // text that is no pointer
      {u"[%c]", Args(1.5), u"[]"},
      {u"[%d]", Args(unrelated), u"[]"},
      {u"%d %d", Args(1), u"1 "},
      {u"%*d|", Args(u"5", 42), u"|"},
      {u"%n%d", Args(&kObject, 5), u"5"},  // %n takes its argument, so the next one still fits
      {u"%k|%5k", Args(1), u"%k|%5k"},
      {u"%1$s", Args(u"a"), u"%1$s"},  // no positional arguments
      {u"100%", Args(), u"100%"},
      {u"%2000000d|", Args(1), u"|"},
      {u"%.*f|", Args(5000000, 1.0), u"|"},
  };
  for (const Mismatch& c : cases) {
    SCOPED_TRACE(Utf8(c.fmt));
    // A fresh capture for each row, so that the count of one below covers this call alone, even
    // for "%k|%5k" with its two faulty directives.
    DebugCapture capture;
    EXPECT_EQ(Format(c.fmt, c.args), std::u16string(c.expected));
    const std::vector<CString> lines = capture.lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(Text(lines[0]), u"Format mismatch: " + std::u16string(c.fmt) + u"\n");
  }

  DebugCapture capture;
  CString s;
  s.Format(u"%d", 1, u"extra");  // extra arguments are ignored
  EXPECT_EQ(Text(s), u"1");
  s.Format(nullptr);
  EXPECT_TRUE(s.IsEmpty());
  EXPECT_TRUE(capture.contains(u"Format mismatch: (null)"));
  // The extra argument in the first call added no line; the null format accounts for the only one.
  EXPECT_EQ(capture.lines().size(), 1u);
}

TEST(FormatEngine, StrictModeThrowsAndLeavesTheTarget) {
  DebugCapture capture;
  // Both targets hold text beforehand, so a partial write before the throw would show in the
  // comparisons at the end.
  CString s(u"kept");
  CStringA a("kept");
  {
    // The inner scope ends strictness before the checks that follow, which also confirm that the
    // earlier mode is restored.
    FormatStrict strict;
    EXPECT_TRUE(AfxIsFormatStrict());
    EXPECT_THROW(s.Format(u"%d", u"text"), CInvalidArgException);
    EXPECT_THROW(s.AppendFormat(u"%s", 1), CInvalidArgException);
    EXPECT_THROW(a.Format("%q"), CInvalidArgException);
    EXPECT_THROW(s.FormatMessage(u"%2", u"one"), CInvalidArgException);
  }
  EXPECT_FALSE(AfxIsFormatStrict());
  EXPECT_EQ(Text(s), u"kept");
  EXPECT_EQ(Bytes(a), "kept");
  // In strict mode the exception takes the place of the report, so nothing was logged.
  EXPECT_TRUE(capture.lines().empty());
}

// FormatV takes a va_list, which only a function with variable arguments can make. The compiler
// doesn't compare the arguments with the format, so callers must pass exactly the types the
// directives name.
CString VFormat(const char16_t* fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  CString s;
  s.FormatV(fmt, ap);
  va_end(ap);
  return s;
}

CStringA VFormatA(const char* fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  CStringA s;
  s.FormatV(fmt, ap);
  va_end(ap);
  return s;
}

// C varargs are read with the types the directives name.
TEST(FormatEngine, FormatVReadsWhatTheFormatNames) {
  FormatStrict strict;
  const char16_t* wide = u"wide";
  const char* narrow = "narrow";
  // With varargs the directive alone decides how a pointer is read: in a wide format %S means
  // 8-bit text, and in the 8-bit format further down it means wide text.
  EXPECT_EQ(Text(VFormat(u"%s|%ls|%S|%hs", wide, wide, narrow, narrow)), u"wide|wide|narrow|narrow");
  // Small integers travel as int and are cut afterwards: 70000 - 65536 = 4464 under %hd, and 300 -
  // 256 = 44 under %hhu.
  EXPECT_EQ(Text(VFormat(u"%d|%ld|%lld|%I64d|%hd|%hhu", -1, 2, -3LL, 4LL, 70000, 300)), u"-1|2|-3|4|4464|44");
  EXPECT_EQ(Text(VFormat(u"%Iu|%zu|%I32x", std::size_t{5}, std::size_t{6}, 0xABu)), u"5|6|ab");
  EXPECT_EQ(Text(VFormat(u"%f|%lf|%.1e|%c|%C", 1.5, 2.5, 300.0, int{u'中'}, int{'A'})),
            u"1.500000|2.500000|3.0e+02|中|A");
  // The cast matters: %p reads a void pointer from the list, and the stars read plain ints ahead
  // of their values.
  EXPECT_EQ(Text(VFormat(u"%*d|%.*f|%%|%p", 4, 7, 2, 3.14159, static_cast<void*>(nullptr))),
            u"   7|3.14|%|0000000000000000");
  EXPECT_EQ(Bytes(VFormatA("%s|%hs|%S|%ls|%d", narrow, narrow, wide, u"中", 9)), "narrow|narrow|wide|\xD6\xD0|9");
}

TEST(FormatEngine, FormatMessage) {
  CString s;
  {
    FormatStrict strict;
    // Inserts are numbered, so one can be used twice or out of order; an unused one, as in the
    // third call, is no mismatch even in strict mode.
    s.FormatMessage(u"%1 and %2, %% %1", u"a", CString(u"b"));
    EXPECT_EQ(Text(s), u"a and b, % a");
    s.FormatMessage(u"%1!d! %x 50%", "narrow");  // no sub-formats; other % sequences are copied
    EXPECT_EQ(Text(s), u"narrow!d! %x 50%");
    s.FormatMessage(u"%2%1", u"x", u"y", u"unused");
    EXPECT_EQ(Text(s), u"yx");
  }
  DebugCapture capture;
  // %3 goes past the two arguments given and is reported. The number in second place does no harm,
  // because no %2 asks for it.
  s.FormatMessage(u"[%1][%3]", u"x", 5);
  EXPECT_EQ(Text(s), u"[x][]");
  EXPECT_TRUE(capture.contains(u"Format mismatch: [%1][%3]"));
  s.FormatMessage(u"[%1]", 5);  // a number is no text
  EXPECT_EQ(Text(s), u"[]");
  // One report from each of the two calls since the capture began.
  EXPECT_EQ(capture.lines().size(), 2u);

  CStringA a;
  a.FormatMessage("%1-%2", u"中", "b");
  EXPECT_EQ(Bytes(a), "\xD6\xD0-b");
}

TEST(FormatEngine, AfxFormatStringLoadsTheResource) {
  afx::test::ResourceFixture resources;
  // Pushing the module makes its strings available to the lookup until pop; the same identifier is
  // tried again after that.
  resources.push(resources.addModule({{61504, u"Printing %1"}, {61507, u"%2 of %1%%"}}));
  CString out(u"old");
  AfxFormatString1(out, 61504, u"drawing.dwg");
  EXPECT_EQ(Text(out), u"Printing drawing.dwg");
  // The resource text is "%2 of %1%%", so the second insert comes first and the doubled percent
  // sign becomes one.
  AfxFormatString2(out, 61507, u"10", u"3");
  EXPECT_EQ(Text(out), u"3 of 10%");
  resources.pop();
  AfxFormatString1(out, 61504, u"drawing.dwg");
#if defined(_WIN32)
  EXPECT_EQ(Text(out), u"在 drawing.dwg 上");  // the layer's own string resource, last in the chain
#else
  EXPECT_TRUE(out.IsEmpty());  // natively the layer has no resources
#endif
}

// CStringA::Format: bytes in the ANSI code page (936 on both test platforms); wide text encoded.
TEST(FormatEngine, EightBitEngine) {
  CStringA a;
  // Held in an optional so that strict mode can end halfway through the test, where a plain local
  // would last to the closing brace.
  std::optional<FormatStrict> strict(std::in_place);
  a.Format("%s|%S|%ls|%hs|%d|%5.1f", "abc", u"中", u"文", "x", -3, 2.25);
  EXPECT_EQ(Bytes(a), "abc|\xD6\xD0|\xCE\xC4|x|-3|  2.2");
  a.Format("%c|%lc|%C|%hc", 'a', u'中', u'文', 'b');
  EXPECT_EQ(Bytes(a), "a|\xD6\xD0|\xCE\xC4|b");
  // Precision counts bytes here, and each character takes two in code page 936: 1 has room for
  // none, 2 for one, and 3 still for one, since the third byte would be half of the next.
  a.Format("[%.1ls][%.2ls][%.3ls]", u"中文", u"中文", u"中文");  // never half a character
  EXPECT_EQ(Bytes(a), "[][\xD6\xD0][\xD6\xD0]");
  a.Format("[%-6s][%.2s][%s]", "ab", "abcdef", CStringA("cs"));
  EXPECT_EQ(Bytes(a), "[ab    ][ab][cs]");
  // Zero padding goes between the sign and the digits: -1.500 has six characters and gets two
  // zeros to fill eight places.
  a.Format("%08.3f|%X|%s", -1.5, 0xFFu, static_cast<const char*>(nullptr));
  EXPECT_EQ(Bytes(a), "-001.500|FF|(null)");
  a.AppendFormat("+%s", std::string("more"));
  EXPECT_EQ(Bytes(a), "-001.500|FF|(null)+more");

  // Must come before the mismatch below, which would otherwise throw and leave nothing in the
  // capture.
  strict.reset();
  DebugCapture capture;
  a.Format("[%d]", "text");
  EXPECT_EQ(Bytes(a), "[]");
  EXPECT_TRUE(capture.contains(u"Format mismatch: [%d]"));
}

}  // namespace
