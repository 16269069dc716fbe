// Whole-text number rules of dialog data exchange: blanks around allowed, nothing else.
#include "afx/core/afxcrt.h"

#include "afx/core/afxcodepage.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

TEST(WholeNumbers, RulesOfDialogDataExchange) {
  struct IntCase {
    PCXSTR text;
    bool ok;
    long long value;
  } ints[] = {{u" 12 ", true, 12},
              {u"+5", true, 5},
              {u"-2147483648", true, -2147483648LL},
              {u"2147483648", false, 0},
              {u"1 2", false, 0},
              {u"", false, 0},
              {u"-", false, 0},
              {u"0x1", false, 0},
              {u"\u3000"
               u"9\u3000",
               true, 9},  // ideographic spaces are white space too
              {u"99999999999999999999", false, 0}};
  for (const IntCase& c : ints) {
    long long v = 0;
    EXPECT_EQ(afx::ParseWholeInt(c.text, INT32_MIN, INT32_MAX, &v), c.ok)
        << afx::ToMulti(CString(c.text), CP_UTF8).GetString();
    if (c.ok) {
      EXPECT_EQ(v, c.value);
    }
  }
  double d = 0;
  EXPECT_TRUE(afx::ParseWholeReal(u"\t-2.5e-3 ", &d));
  EXPECT_EQ(d, -2.5e-3);
  EXPECT_FALSE(afx::ParseWholeReal(u"2.5mm", &d));
  EXPECT_FALSE(afx::ParseWholeReal(u"  ", &d));
  EXPECT_FALSE(afx::ParseWholeReal(u"1e400", &d));  // not finite
  EXPECT_FALSE(afx::ParseWholeReal(nullptr, &d));
  EXPECT_EQ(afx::FormatReal(0.1 + 0.2, 15), CString(u"0.3"));
  EXPECT_EQ(afx::FormatReal(1.0 / 3, 15), CString(u"0.333333333333333"));
  EXPECT_EQ(afx::FormatReal(static_cast<float>(1.0 / 3), 6), CString(u"0.333333"));
}

}  // namespace
