// afx:: replacements of the C run time's wide text functions: clamping, bases, end pointers, and no
// locale (only '.' is a decimal point).
#include "afx/core/afxcrt.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>

namespace {

// Runs the afx:: wide-text parsers and comparisons over tables and single calls with fixed
// results. A table row pairs a text with its expected value and, for wcstol and wcstod, with the
// number of code units consumed, read back as the end pointer minus the start of the text. Limits
// such as 2147483647 stand beside the value one past them, so that clamping shows apart from
// wrapping. The tests share no state and need no order.
TEST(Crt, WtoiClampsAndStopsAtTheFirstOtherCharacter) {
  struct Case {
    const char* name;
    PCXSTR text;
    int value;
  };
  const Case cases[] = {
      {"plain", u"123", 123},
      {"white space, sign, trailing text", u" \t-123abc", -123},
      {"plus", u"+7", 7},
      {"ideographic space", u"\u300042", 42},
      {"no digits", u"abc", 0},
      {"sign without digits", u"- 1", 0},
      {"empty", u"", 0},
      {"null", nullptr, 0},
      {"max", u"2147483647", INT_MAX},
      {"min", u"-2147483648", INT_MIN},
      {"above max", u"2147483648", INT_MAX},
      {"far above max", u"99999999999999999999999", INT_MAX},
      {"below min", u"-2147483649", INT_MIN},
      {"no hexadecimal", u"0x1F", 0},
      {"fullwidth digits are not digits", u"\uFF11", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(afx::wtoi(c.text), c.value);
  }
  EXPECT_EQ(afx::wtoi64(u"9223372036854775807"), INT64_MAX);
  EXPECT_EQ(afx::wtoi64(u"9223372036854775808"), INT64_MAX);
  // The lowest value has a magnitude one above INT64_MAX, so limiting the magnitude before the
  // sign is applied would end one too high here.
  EXPECT_EQ(afx::wtoi64(u"-9223372036854775808"), INT64_MIN);
  EXPECT_EQ(afx::wtoi64(u"-99999999999999999999999"), INT64_MIN);
  EXPECT_EQ(afx::wtoi64(u" 4294967296x"), 4294967296LL);
}

TEST(Crt, WcstolBasesEndPointersAndClamping) {
  struct Case {
    const char* name;
    PCXSTR text;
    int base;
    LONG value;
    int end;  // code units consumed
  };
  // The consumed count includes skipped spaces and the sign: two spaces, a minus, the two-unit
  // prefix and two digits make 7 for "  -0X10". Where no digit follows, as in " -", the end
  // pointer goes back to the start of the text and the count is 0.
  const Case cases[] = {
      {"base 0 hexadecimal", u"0x1A", 0, 26, 4},
      {"base 0 upper-case prefix, sign", u"  -0X10", 0, -16, 7},
      {"base 0 octal", u"010", 0, 8, 3},
      {"base 0 octal stops at 9", u"019", 0, 1, 2},
      {"base 0 zero", u"0", 0, 0, 1},
      {"base 0 bare prefix reads the 0", u"0x", 0, 0, 1},
      {"base 0 decimal", u"129 ", 0, 129, 3},
      {"base 16 with prefix", u"0xff", 16, 255, 4},
      {"base 16 without prefix", u"fF", 16, 255, 2},
      {"base 16 prefix without digits", u"0xg", 16, 0, 1},
      {"base 10 ignores a prefix", u"0x10", 10, 0, 1},
      {"base 36", u"z", 36, 35, 1},
      {"max", u"2147483647", 10, 2147483647, 10},
      {"above max", u"0x80000000", 0, 2147483647, 10},
      {"min", u"-2147483648", 10, -2147483647 - 1, 11},
      {"below min", u"-2147483649", 10, -2147483647 - 1, 11},
      {"no digits", u"abc", 10, 0, 0},
      {"sign only", u" -", 10, 0, 0},
      {"bad base 1", u"12", 1, 0, 0},
      {"bad base 37", u"12", 37, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PCXSTR end = nullptr;
    EXPECT_EQ(afx::wcstol(c.text, &end, c.base), c.value);
    EXPECT_EQ(end - c.text, c.end);
  }
  EXPECT_EQ(afx::wcstol(u"42", nullptr, 0), 42);
}

TEST(Crt, WcstoulWrapsNegativeAndClampsOverflow) {
  struct Case {
    PCXSTR text;
    int base;
    DWORD value;
  };
  // Wrapping and clamping both give 0xFFFFFFFF for "-1" and "4294967296"; the "-2" row tells them
  // apart, since only wrapping gives 0xFFFFFFFE.
  const Case cases[] = {
      {u"4294967295", 10, 0xFFFFFFFFu},
      {u"4294967296", 10, 0xFFFFFFFFu},
      {u"-1", 10, 0xFFFFFFFFu},
      {u"-2", 10, 0xFFFFFFFEu},
      {u"0x10", 0, 16u},
      {u"0777", 0, 511u},
      {u"x", 10, 0u},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "case " << (&c - cases));
    EXPECT_EQ(afx::wcstoul(c.text, nullptr, c.base), c.value);
  }
}

TEST(Crt, WcstodReadsDecimalNumbersWithADotOnly) {
  struct Case {
    const char* name;
    PCXSTR text;
    double value;
    int end;
  };
  const double inf = std::numeric_limits<double>::infinity();
  const Case cases[] = {
      {"plain", u"3.25", 3.25, 4},
      {"space, sign, exponent, trailing text", u"  -1.5e3x", -1500.0, 8},
      {"exponent without digits is not consumed", u"1e", 1.0, 1},
      {"exponent sign without digits", u"1e+", 1.0, 1},
      {"negative exponent", u"25E-2", 0.25, 5},
      {"leading dot", u".5", 0.5, 2},
      {"trailing dot", u"5.", 5.0, 2},
      {"comma is not a decimal point", u"1,5", 1.0, 1},
      {"second dot ends the number", u"1.2.3", 1.2, 3},
      {"dot alone", u".", 0.0, 0},
      {"sign alone", u"-", 0.0, 0},
      {"no inf", u"inf", 0.0, 0},
      {"no nan", u"nan", 0.0, 0},
      {"no hexadecimal", u"0x10", 0.0, 1},
      {"no-break space", u"\u00A01.25", 1.25, 5},
      {"overflow", u"1e400", inf, 5},
      {"negative overflow", u"-1e400", -inf, 6},
      {"underflow", u"1e-400", 0.0, 6},
      {"zero with a huge exponent", u"0.000e999", 0.0, 9},
      {"many digits", u"0.1000000000000000000000000000000000000001", 0.1, 42},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PCXSTR end = nullptr;
    // The comparison is exact, with no tolerance, so a result one rounding step away from the
    // nearest double fails; the "many digits" row must give the very double that 0.1 gives.
    EXPECT_EQ(afx::wcstod(c.text, &end), c.value);
    EXPECT_EQ(end - c.text, c.end);
    EXPECT_EQ(afx::wtof(c.text), c.value);
  }
  // Starts non-null, so the null seen afterwards must have been written by the call.
  PCXSTR end = u"x";
  EXPECT_EQ(afx::wcstod(nullptr, &end), 0.0);
  EXPECT_EQ(end, nullptr);
}

TEST(Crt, CaseInsensitiveCompareFoldsAsciiToLowerCase) {
  // '_' (0x5F) lies between 'Z' (0x5A) and 'a' (0x61). Folding to lower case keeps it below 'a';
  // folding to upper case would compare it with 'A' (0x41) and turn the order round.
  EXPECT_LT(afx::wcsicmp(u"_", u"a"), 0);
  EXPECT_EQ(afx::wcsicmp(u"Model", u"MODEL"), 0);
  EXPECT_NE(afx::wcsicmp(u"ä", u"Ä"), 0);
  EXPECT_EQ(afx::wcsicmp(u"a", u"B"), -1);
  EXPECT_EQ(afx::wcsicmp(u"abc", u"AB"), 1);
  EXPECT_EQ(afx::wcsicmp(nullptr, u""), 0);
  EXPECT_EQ(afx::wcsnicmp(u"abcX", u"ABCy", 3), 0);
  EXPECT_EQ(afx::wcsnicmp(u"abcX", u"ABCy", 4), -1);
  EXPECT_EQ(afx::wcsnicmp(u"ab", u"AB", 10), 0);
  // Code units must compare as unsigned: read as a signed 16-bit number, 0xFFFF would be -1 and
  // sort before 'a'.
  EXPECT_EQ(afx::wcscmp(u"\uFFFF", u"a"), 1);
  EXPECT_EQ(afx::wcslen(u"中文"), 2u);
  EXPECT_EQ(afx::wcslen(nullptr), 0u);
}

}  // namespace
