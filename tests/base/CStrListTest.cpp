// List texts: item kinds and their normalisation, separators, the end of a list, sub-lists, numeric
// access, and double-byte texts whose trail bytes look like delimiters.
#include "base/CStrList.h"

#include "base/KvBaseDll.h"

#include "KvBaseTestSupport.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

using kvtest::U8;

class AppCodePage {
 public:
  explicit AppCodePage(UINT cp) : m_previous(Kv::GetAppCodePage()) { Kv::SetAppCodePage(cp); }
  ~AppCodePage() { Kv::SetAppCodePage(m_previous); }

 private:
  UINT m_previous;
};

struct ItemCase {
  const char16_t* text;
  int count;
  int index;
  bool removeQuote;
  const char16_t* item;
};

const ItemCase kItems[] = {
    // The five kinds of item, with and without the parentheses around the whole list.
    {u"1, \"a,b\", (2 3), nil, -.5", 5, 0, false, u"1"},
    {u"1, \"a,b\", (2 3), nil, -.5", 5, 1, false, u"\"a,b\""},
    {u"1, \"a,b\", (2 3), nil, -.5", 5, 1, true, u"a,b"},
    {u"1, \"a,b\", (2 3), nil, -.5", 5, 2, true, u"(2 3)"},
    {u"1, \"a,b\", (2 3), nil, -.5", 5, 3, true, u"Nil"},
    {u"1, \"a,b\", (2 3), nil, -.5", 5, 4, true, u"-0.5"},
    {u"1, \"a,b\", (2 3), nil, -.5", 5, 5, false, u""},
    {u"1, \"a,b\", (2 3), nil, -.5", 5, -1, false, u""},
    {u" (1, \"a,b\", (2 3), nil, -.5)", 5, 1, true, u"a,b"},
    {u" (1, \"a,b\", (2 3), nil, -.5)", 5, 4, true, u"-0.5"},
    // Empty lists.
    {u"", 0, 0, false, u""},
    {u"()", 0, 0, false, u""},
    {u"  ( )", 0, 0, false, u""},
    // Separators: blanks alone, blanks around a comma, a trailing comma.
    {u"1 2 3", 3, 2, false, u"3"},
    {u"\t1 ,\n2 , 3", 3, 1, false, u"2"},
    {u"1,", 1, 1, true, u""},
    // Two commas in a row end the count; the gap reads as an empty string literal.
    {u"1,,2", 1, 1, true, u""},
    {u"1,,2", 1, 1, false, u"\"\""},
    // ...and the next separator step passes the second comma, as the list is read one step at a time.
    {u"1,,2", 1, 2, false, u"2"},
    // Numbers: sign first only, several full stops, normalised leading sign and full stop.
    {u"+5", 1, 0, false, u"5"},
    {u".5", 1, 0, false, u"0.5"},
    {u"+.5", 1, 0, false, u"0.5"},
    {u"1.2.3", 1, 0, false, u"1.2.3"},
    {u"5-3", 2, 1, false, u"-3"},
    {u"-", 1, 0, false, u"-"},
    // Nil in any case, but only the three letters.
    {u"NIL nIl", 2, 1, false, u"Nil"},
    {u"Nile", 1, 0, false, u"Nil"},
    {u"No", 0, 0, false, u""},
    // Anything else ends the list and every later index repeats the empty literal.
    {u"abc", 0, 0, false, u"\"\""},
    {u"1, !, 2", 1, 1, false, u"\"\""},
    {u"1, !, 2", 1, 7, false, u"\"\""},
    // Strings: an escaped quote inside, an escaped closing quote, no closing quote.
    {u"\"a\\\"b\"", 1, 0, true, u"a\"b"},
    {u"\"a\\\"b\"", 1, 0, false, u"\"a\"b\""},
    {u"\"a\\b\"", 1, 0, true, u"a\\b"},
    {u"\"abc\\\"", 0, 0, true, u""},
    {u"\"abc", 0, 0, false, u""},
    {u"\"\"\"x\"\"\"", 3, 0, true, u""},
    // Sub-lists: a quoted closing parenthesis does not close; nesting; no matching parenthesis.
    {u"0 (1 \")\" 2)", 2, 1, false, u"(1 \")\" 2)"},
    {u"0 (1 (2 (3)) 4) 5", 3, 1, false, u"(1 (2 (3)) 4)"},
    {u"0 (1 (2)", 1, 1, false, u""},
    {u"0 (\"a\\\"b\")", 2, 1, false, u"(\"a\"b\")"},
};

TEST(CStrList, ItemsAndCounts) {
  for (const ItemCase& c : kItems) {
    SCOPED_TRACE(testing::Message() << U8(c.text) << " [" << c.index << (c.removeQuote ? ", no quotes]" : "]"));
    EXPECT_EQ(c.count, CStrList::GetCount(c.text, 0));
    EXPECT_EQ(U8(c.item), U8(CStrList::GetAt(c.text, c.index, c.removeQuote, 0)));
  }
}

TEST(CStrList, SubListItemIsAListOfItsOwn) {
  const CStrList outer(u"7, (1 \")\" (2 3) \"x\")");
  ASSERT_EQ(2, outer.GetCount());
  const CStrList inner(outer.GetStrAt(1));
  ASSERT_EQ(4, inner.GetCount());
  EXPECT_EQ(u")", inner.GetStrAt(1));
  EXPECT_EQ(u"(2 3)", inner.GetStrAt(2));
  EXPECT_EQ(3, CStrList(inner.GetStrAt(2)).GetIntAt(1));
}

TEST(CStrList, NumericAccess) {
  const CStrList list(u"12.7, +.5, \"7\", 1.9, -3, 99999999999, \"1e5\", abc");
  EXPECT_EQ(12, list.GetIntAt(0));
  EXPECT_DOUBLE_EQ(12.7, list.GetDoubleAt(0));
  EXPECT_DOUBLE_EQ(0.5, list.GetDoubleAt(1));
  EXPECT_EQ(7, list.GetIntAt(2)) << "quotes are removed before the test";
  EXPECT_EQ(1, list.GetIntAt(3)) << "leading digits only";
  EXPECT_EQ(-3, list.GetIntAt(4));
  EXPECT_EQ(INT_MAX, list.GetIntAt(5));
  EXPECT_EQ(CStrList::kNotNumeric, list.GetIntAt(6)) << "exponents are not numbers here";
  EXPECT_EQ(-999999999, list.GetIntAt(7));
  EXPECT_DOUBLE_EQ(-999999999.0, list.GetDoubleAt(7));
  EXPECT_EQ(CStrList::kNotNumeric, list.GetIntAt(100));
  EXPECT_EQ(CStrList::kNotNumeric, CStrList().GetIntAt(0));
  EXPECT_DOUBLE_EQ(-999999999.0, CStrList().GetDoubleAt(0));
  EXPECT_EQ(u"", CStrList().GetStrAt(0));
}

TEST(CStrList, CopiesKeepTextAndCodePage) {
  AppCodePage page(936);
  CStrList list(u"\"é\", 1");
  EXPECT_EQ(936u, Kv::GetAppCodePage());
  list.SetCodePage(950);  // no é in code page 950
  EXPECT_EQ(u"?", list.GetStrAt(0));
  const CStrList copy(list);
  EXPECT_EQ(u"?", copy.GetStrAt(0));
  EXPECT_EQ(list.Data(), copy.Data());
  CStrList assigned;
  assigned = list;
  EXPECT_EQ(u"?", assigned.GetStrAt(0));
  EXPECT_EQ(1, list.GetIntAt(1)) << "numbers are read in the application code page";
  list.Init(u"\"é\", 2");
  EXPECT_EQ(u"é", list.GetStrAt(0)) << "Init returns to the application code page";
}

TEST(CStrList, TrailBytesThatLookLikeDelimitersStayInTheirCharacters) {
  // 乗 is 81 5C in code page 936 and 許 is B3 5C in 950: the trail byte is a backslash, which must
  // not escape the closing quote.
  const std::pair<UINT, const char16_t*> cases[] = {{936, u"乗"}, {950, u"許"}};
  for (const auto& [cp, ch] : cases) {
    SCOPED_TRACE(cp);
    const CString text = CString(u"\"") + ch + u"\", (\"" + ch + u"\" 2), 3";
    EXPECT_EQ(3, CStrList::GetCount(text, cp));
    EXPECT_EQ(CString(ch), CStrList::GetAt(text, 0, true, cp));
    EXPECT_EQ(CString(u"(\"") + ch + u"\" 2)", CStrList::GetAt(text, 1, true, cp));
    EXPECT_EQ(u"3", CStrList::GetAt(text, 2, true, cp));
    AppCodePage page(cp);
    EXPECT_EQ(3, CStrList(text).GetIntAt(2));
  }
}

// An index far past the end answers the empty item (the walk stops at the list's end, not the index).
TEST(CStrList, IndexPastTheEndAnswersTheEmptyItem) {
  EXPECT_EQ(u"", CStrList::GetAt(u"1 2 3", 2000000000, true, 0));
  EXPECT_EQ(u"\"\"", CStrList::GetAt(u"1 ! 3", 2000000000, false, 0));
}

}  // namespace
