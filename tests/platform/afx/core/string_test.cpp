// CString / CStringA: clamping and search rules, ordinal comparison and ASCII case folding, buffer
// protocol, aliasing of arguments into the string itself, exceptions, white space, operators.
#include "afx/core/afxexcept.h"
#include "afx/core/afxpath.h"
#include "afx/core/afxstr.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <map>
#include <new>
#include <ostream>
#include <unordered_set>
#include <vector>

// Readable failure messages: ASCII as is, other code units as \uXXXX. Internal linkage, so that other
// test files may have their own.
static void PrintTo(const CString& s, std::ostream* os) {
  *os << "u\"";
  // A quote or a backslash lies inside the printable range and goes out unescaped, so the result
  // is meant for reading, not for pasting back as a literal.
  for (char16_t ch : s.View()) {
    if (ch >= 0x20 && ch < 0x7F) {
      *os << static_cast<char>(ch);
    } else {
      static const char hex[] = "0123456789ABCDEF";
      *os << "\\u" << hex[ch >> 12] << hex[(ch >> 8) & 15] << hex[(ch >> 4) & 15] << hex[ch & 15];
    }
  }
  *os << '"';
}

namespace {

static_assert(sizeof(CString) == sizeof(void*), "records hold many strings: one pointer each");
static_assert(sizeof(CStringA) == sizeof(void*));
static_assert(std::is_same_v<CStringW, CString>);
// std::vector moves its elements on growth only if the move cannot throw. Without this property
// every reallocation of a vector of strings would copy them.
static_assert(std::is_nothrow_move_constructible_v<CString>);

// Result of one case: the int a member returned (0 for members returning a string) and the text.
struct Outcome {
  int value;
  CString text;
};

// One row of the table below; value and text are the expected results. The call sits in run so
// that it happens inside the loop, under the trace that names the case.
struct ClampCase {
  const char* name;
  std::function<Outcome()> run;
  int value;
  const char16_t* text;
};

Outcome Of(const CString& s) { return {0, s}; }
// Search cases pass the searched string along as the text, which also checks that the search left
// it unchanged.
Outcome Of(int v, const CString& s) { return {v, s}; }

// Out-of-range arguments are clamped for extraction and editing, but not for searching. Mid(-3, 2)
// starts at 0 and still takes two characters, "ab". A search start outside 0 to the length gives
// -1, even for a character that is present. An empty or null pattern matches at the start position
// itself, up to and including the length.
TEST(CStringClamping, SearchExtractionAndModificationFollowTheClampingRules) {
  const CString s(u"abcdef");
  // The INT_MAX rows guard the bounds arithmetic: for Mid(1, INT_MAX) the sum of start and count
  // does not fit an int, so the count has to be cut without forming that sum.
  const std::vector<ClampCase> cases = {
      {"Mid(-1)", [&] { return Of(s.Mid(-1)); }, 0, u"abcdef"},
      {"Mid(2)", [&] { return Of(s.Mid(2)); }, 0, u"cdef"},
      {"Mid(len)", [&] { return Of(s.Mid(6)); }, 0, u""},
      {"Mid(len+1)", [&] { return Of(s.Mid(7)); }, 0, u""},
      {"Mid(1,2)", [&] { return Of(s.Mid(1, 2)); }, 0, u"bc"},
      {"Mid(-3,2)", [&] { return Of(s.Mid(-3, 2)); }, 0, u"ab"},
      {"Mid(2,-1)", [&] { return Of(s.Mid(2, -1)); }, 0, u""},
      {"Mid(4,100)", [&] { return Of(s.Mid(4, 100)); }, 0, u"ef"},
      {"Mid(7,1)", [&] { return Of(s.Mid(7, 1)); }, 0, u""},
      {"Mid(INT_MAX,INT_MAX)", [&] { return Of(s.Mid(INT_MAX, INT_MAX)); }, 0, u""},
      {"Mid(1,INT_MAX)", [&] { return Of(s.Mid(1, INT_MAX)); }, 0, u"bcdef"},
      {"Left(-1)", [&] { return Of(s.Left(-1)); }, 0, u""},
      {"Left(3)", [&] { return Of(s.Left(3)); }, 0, u"abc"},
      {"Left(len+4)", [&] { return Of(s.Left(10)); }, 0, u"abcdef"},
      {"Right(-1)", [&] { return Of(s.Right(-1)); }, 0, u""},
      {"Right(2)", [&] { return Of(s.Right(2)); }, 0, u"ef"},
      {"Right(len+4)", [&] { return Of(s.Right(10)); }, 0, u"abcdef"},

      {"Find(ch)", [&] { return Of(s.Find(u'c'), s); }, 2, u"abcdef"},
      {"Find(ch, after it)", [&] { return Of(s.Find(u'c', 3), s); }, -1, u"abcdef"},
      {"Find(ch, last)", [&] { return Of(s.Find(u'f', 5), s); }, 5, u"abcdef"},
      {"Find(ch, len)", [&] { return Of(s.Find(u'a', 6), s); }, -1, u"abcdef"},
      {"Find(ch, past end)", [&] { return Of(s.Find(u'a', 60), s); }, -1, u"abcdef"},
      {"Find(ch, -1)", [&] { return Of(s.Find(u'a', -1), s); }, -1, u"abcdef"},
      {"Find(sub)", [&] { return Of(s.Find(u"cd"), s); }, 2, u"abcdef"},
      {"Find(sub, after it)", [&] { return Of(s.Find(u"cd", 3), s); }, -1, u"abcdef"},
      {"Find(sub, -1)", [&] { return Of(s.Find(u"ab", -1), s); }, -1, u"abcdef"},
      {"Find(sub at end, 4)", [&] { return Of(s.Find(u"ef", 4), s); }, 4, u"abcdef"},
      {"Find(sub longer than rest)", [&] { return Of(s.Find(u"efg", 4), s); }, -1, u"abcdef"},
      {"Find(empty, 2)", [&] { return Of(s.Find(u"", 2), s); }, 2, u"abcdef"},
      {"Find(empty, len)", [&] { return Of(s.Find(u"", 6), s); }, 6, u"abcdef"},
      {"Find(empty, len+1)", [&] { return Of(s.Find(u"", 7), s); }, -1, u"abcdef"},
      {"Find(null)", [&] { return Of(s.Find(static_cast<PCXSTR>(nullptr), 1), s); }, 1, u"abcdef"},
      {"ReverseFind", [&] { return Of(CString(u"abcabc").ReverseFind(u'b'), s); }, 4, u"abcdef"},
      {"ReverseFind none", [&] { return Of(s.ReverseFind(u'x'), s); }, -1, u"abcdef"},
      {"FindOneOf", [&] { return Of(s.FindOneOf(u"xfc"), s); }, 2, u"abcdef"},
      {"FindOneOf empty set", [&] { return Of(s.FindOneOf(u""), s); }, -1, u"abcdef"},
      {"SpanIncluding", [&] { return Of(s.SpanIncluding(u"ba")); }, 0, u"ab"},
      {"SpanIncluding empty set", [&] { return Of(s.SpanIncluding(u"")); }, 0, u""},
      {"SpanExcluding", [&] { return Of(s.SpanExcluding(u"dc")); }, 0, u"ab"},
      {"SpanExcluding empty set", [&] { return Of(s.SpanExcluding(u"")); }, 0, u"abcdef"},

      {"Replace(empty old)",
       [] {
         // For Replace an empty pattern matches nowhere, unlike Find, where it matches at the
         // start position. Matching it here would have no natural end.
         CString t(u"abc");
         int n = t.Replace(u"", u"x");
         return Of(n, t);
       },
       0, u"abc"},
      {"Replace(null old)",
       [] {
         // A null pattern counts as an empty one, so nothing is replaced and the text stays.
         CString t(u"abc");
         int n = t.Replace(nullptr, u"x");
         return Of(n, t);
       },
       0, u"abc"},
      {"Replace non-overlapping",
       [] {
         // The scan goes on after each match: hits at 0 and 2 consume four characters, and the
         // fifth "a" is left over, giving "bba" and a count of 2.
         CString t(u"aaaaa");
         int n = t.Replace(u"aa", u"b");
         return Of(n, t);
       },
       2, u"bba"},
      {"Replace(null new)",
       [] {
         // A null replacement acts as an empty one, so the matches are deleted and still counted.
         CString t(u"abca");
         int n = t.Replace(u"a", nullptr);
         return Of(n, t);
       },
       2, u"bc"},
      {"Replace growing, no rescan",
       [] {
         // The replacement contains the pattern. Inserted text must not be searched again, or the
         // string would grow without end; each of the two original matches simply doubles.
         CString t(u"abab");
         int n = t.Replace(u"ab", u"abab");
         return Of(n, t);
       },
       2, u"abababab"},
      {"Replace not found",
       [] {
         CString t(u"abc");
         int n = t.Replace(u"x", u"y");
         return Of(n, t);
       },
       0, u"abc"},
      {"Replace(ch)",
       [] {
         CString t(u"abca");
         int n = t.Replace(u'a', u'z');
         return Of(n, t);
       },
       2, u"zbcz"},
      {"Remove(ch)",
       [] {
         // The result is the number of characters removed, not the new length, which happens to be
         // 2 here as well.
         CString t(u"abca");
         int n = t.Remove(u'a');
         return Of(n, t);
       },
       2, u"bc"},
      {"Insert(ch) before start",
       [] {
         // Insert moves a negative index to 0 and returns the new length, here 3 + 1 = 4.
         CString t(u"abc");
         int n = t.Insert(-5, u'x');
         return Of(n, t);
       },
       4, u"xabc"},
      {"Insert(str) past end",
       [] {
         // An index past the end becomes the length, so the text is appended and the result is 3 +
         // 2 = 5.
         CString t(u"abc");
         int n = t.Insert(10, u"yz");
         return Of(n, t);
       },
       5, u"abcyz"},
      {"Insert(str) middle",
       [] {
         CString t(u"abc");
         int n = t.Insert(1, u"yz");
         return Of(n, t);
       },
       5, u"ayzbc"},
      {"Insert(empty)",
       [] {
         // Nothing is inserted, yet the result is still the current length, 3, and not 0.
         CString t(u"abc");
         int n = t.Insert(1, u"");
         return Of(n, t);
       },
       3, u"abc"},
      {"Insert(null)",
       [] {
         CString t(u"abc");
         int n = t.Insert(1, static_cast<PCXSTR>(nullptr));
         return Of(n, t);
       },
       3, u"abc"},
      {"Insert into empty",
       [] {
         // In an empty string the only valid position is 0, so index 3 is moved there.
         CString t;
         int n = t.Insert(3, u'x');
         return Of(n, t);
       },
       1, u"x"},
      {"Delete(1 char)",
       [] {
         // The count defaults to 1, and the result is the length that remains.
         CString t(u"abcdef");
         int n = t.Delete(2);
         return Of(n, t);
       },
       5, u"abdef"},
      {"Delete(-1, 2)",
       [] {
         // A negative start becomes 0 without shortening the count: both "a" and "b" go, although
         // only one of the two requested positions was inside the string.
         CString t(u"abcdef");
         int n = t.Delete(-1, 2);
         return Of(n, t);
       },
       4, u"cdef"},
      {"Delete at len",
       [] {
         // A start equal to the length is allowed and removes nothing; the unchanged length comes
         // back.
         CString t(u"abcdef");
         int n = t.Delete(6, 1);
         return Of(n, t);
       },
       6, u"abcdef"},
      {"Delete beyond the end",
       [] {
         CString t(u"abcdef");
         int n = t.Delete(10);
         return Of(n, t);
       },
       6, u"abcdef"},
      {"Delete count cut",
       [] {
         // Only two characters follow index 4, so the count of 10 is cut to 2.
         CString t(u"abcdef");
         int n = t.Delete(4, 10);
         return Of(n, t);
       },
       4, u"abcd"},
      {"Delete(2, -1)",
       [] {
         // A negative count deletes nothing; it is not read as "to the end".
         CString t(u"abcdef");
         int n = t.Delete(2, -1);
         return Of(n, t);
       },
       6, u"abcdef"},
      {"Delete(0, INT_MAX)",
       [] {
         CString t(u"abcdef");
         int n = t.Delete(0, INT_MAX);
         return Of(n, t);
       },
       0, u""},
  };
  for (const ClampCase& c : cases) {
    SCOPED_TRACE(c.name);
    const Outcome o = c.run();
    EXPECT_EQ(o.value, c.value);
    // Both sides are CString, so contents are compared and not the addresses of the literals.
    EXPECT_EQ(o.text, CString(c.text));
  }
}

// Tokenize takes the position by reference, skips leading delimiters and moves the position past
// the delimiter that ended the token. Here "alpha" covers 2 to 6 and leaves 8, "beta" leaves 14,
// and "gamma" leaves 21, the length. The next call finds nothing and sets -1.
TEST(CStringClamping, TokenizeWalksTokensAndEndsWithMinusOne) {
  const CString s(u";;alpha, beta;;gamma;");
  std::vector<CString> tokens;
  int pos = 0;
  // The position is tested after each call and before the token is stored, so the empty string
  // that comes with -1 never enters the list.
  for (CString t = s.Tokenize(u";, ", pos); pos != -1; t = s.Tokenize(u";, ", pos)) tokens.push_back(t);
  EXPECT_EQ(tokens, (std::vector<CString>{u"alpha", u"beta", u"gamma"}));
  EXPECT_EQ(pos, -1);

  struct Case {
    const char* name;
    const char16_t* text;
    const char16_t* set;
    int pos;
    const char16_t* token;
    int newPos;
  };
  // A token ended by the text leaves the position one past the length, as if a delimiter followed:
  // "cd" ends at 5 and gives 6. The position is therefore not -1 yet, and a loop like the one
  // above still stores that last token. An empty delimiter set returns the whole rest.
  const Case cases[] = {
      {"token ended by a delimiter", u"ab,cd", u",", 0, u"ab", 3},
      {"token ended by the text", u"ab,cd", u",", 3, u"cd", 6},
      {"at the end", u"ab,cd", u",", 5, u"", -1},
      {"past the end", u"ab,cd", u",", 6, u"", -1},
      {"only delimiters left", u"ab,,,", u",", 2, u"", -1},
      {"negative position", u"ab,cd", u",", -1, u"", -1},
      {"empty text", u"", u",", 0, u"", -1},
      {"empty set: the rest", u"ab,cd", u"", 1, u"b,cd", 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Tokenize changes its position argument, so each case works on a copy of the constant table
    // entry.
    int p = c.pos;
    EXPECT_EQ(CString(c.text).Tokenize(c.set, p), CString(c.token));
    EXPECT_EQ(p, c.newPos);
  }
}

// Order is by code unit: "*" 0x2A, "9" 0x39, "A" 0x41, "_" 0x5F, "中" 0x4E2D. Upper-casing first
// matters, because "a" is 0x61 and would otherwise sort after "_b".
TEST(CStringCase, UpperCasedKeysSortOrdinally) {
  std::vector<CString> keys = {u"中", u"_b", u"a", u"9", u"*1"};
  for (CString& k : keys) k.MakeUpper();
  std::sort(keys.begin(), keys.end());
  EXPECT_EQ(keys, (std::vector<CString>{u"*1", u"9", u"A", u"_B", u"中"}));

  // The same order from std::map (std::less) and from Compare.
  std::map<CString, int> byKey;
  for (const CString& k : keys) byKey[k] = 0;
  // The map holds at most one entry per key, so walking keys alongside it cannot run past the end
  // of the vector.
  EXPECT_TRUE(std::equal(byKey.begin(), byKey.end(), keys.begin(),
                         [](const auto& e, const CString& k) { return e.first == k; }));
  // Compare must return exactly -1 here; a merely negative result would fail.
  for (std::size_t i = 1; i < keys.size(); ++i) EXPECT_EQ(keys[i - 1].Compare(keys[i]), -1) << i;
}

TEST(CStringCase, FoldingIsAsciiOnly) {
  CString upper(u"layer_ä中z");
  EXPECT_EQ(upper.MakeUpper(), CString(u"LAYER_ä中Z"));
  CString lower(u"LAYER_Ä中A");
  EXPECT_EQ(lower.MakeLower(), CString(u"layer_Ä中a"));

  struct Case {
    const char16_t* a;
    const char16_t* b;
    int compare;
    int compareNoCase;
  };
  // The "_" rows pin the direction of folding. Against "A" the plain comparison gives 1 (0x5F >
  // 0x41), while the case-insensitive one gives -1; folding to upper case instead would turn that
  // into 1.
  const Case cases[] = {
      {u"Model", u"MODEL", 1, 0}, {u"模型", u"模型", 0, 0}, {u"ä", u"Ä", 1, 1},  // no folding outside A-Z
      {u"_", u"a", -1, -1},                                                      // folded to lower case: 0x5F < 0x61
      {u"_", u"A", 1, -1},        {u"a", u"c", -1, -1},                          // -1, not the distance
      {u"abc", u"ab", 1, 1},      {u"", u"", 0, 0},         {u"\uFFFF", u"a", 1, 1},  // code units are unsigned
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(CString(c.a)) + " vs " + ::testing::PrintToString(CString(c.b)));
    EXPECT_EQ(CString(c.a).Compare(c.b), c.compare);
    EXPECT_EQ(CString(c.a).CompareNoCase(c.b), c.compareNoCase);
    // The collating forms must give the same results as the ordinal ones, so no locale order
    // enters sorting.
    EXPECT_EQ(CString(c.a).Collate(c.b), c.compare);
    EXPECT_EQ(CString(c.a).CollateNoCase(c.b), c.compareNoCase);
  }
  // A null argument compares as an empty string: equal to an empty CString and less than "a".
  EXPECT_EQ(CString().Compare(nullptr), 0);
  EXPECT_EQ(CString(u"a").CompareNoCase(nullptr), 1);

  CString r(u"ab中");
  EXPECT_EQ(r.MakeReverse(), CString(u"中ba"));
}

// Valid indexes run from 0 to length - 1; reading at the length, where the terminator stands,
// throws too. This is stricter than Mid, Insert and Delete, which clamp.
TEST(CStringAccess, OutOfRangeIndexesAndLengthsThrowInvalidArg) {
  CString s(u"abc");
  EXPECT_THROW(s.GetAt(-1), CInvalidArgException);
  EXPECT_THROW(s.GetAt(3), CInvalidArgException);
  EXPECT_THROW(s[3], CInvalidArgException);
  EXPECT_THROW(CString().GetAt(0), CInvalidArgException);
  EXPECT_THROW(s.SetAt(-1, u'x'), CInvalidArgException);
  EXPECT_THROW(s.SetAt(3, u'x'), CInvalidArgException);
  EXPECT_THROW(CString(u"abc", -1), CInvalidArgException);
  // A null pointer with a nonzero length has nothing to read from and is refused.
  EXPECT_THROW(CString(nullptr, 2), CInvalidArgException);
  EXPECT_THROW(s.SetString(u"x", -1), CInvalidArgException);
  // Truncate can only shorten: 4 is above the length of 3 and throws, although the string could
  // have been extended.
  EXPECT_THROW(s.Truncate(4), CInvalidArgException);
  EXPECT_THROW(s.Truncate(-1), CInvalidArgException);
  EXPECT_THROW(s.GetBufferSetLength(-1), CInvalidArgException);
  EXPECT_EQ(s, CString(u"abc"));  // nothing changed by the failed calls

  s.SetAt(1, u'中');
  EXPECT_EQ(s.GetAt(1), u'中');
  EXPECT_EQ(s[2], u'c');

  // Caught by reference as the base class, with a message.
  try {
    s.GetAt(7);
    FAIL() << "no exception";
  } catch (CException& e) {
    EXPECT_FALSE(e.GetErrorMessage().IsEmpty());
    // Room for four characters and the terminator, so a longer message arrives cut, and the check
    // below compares it with Left(4).
    XCHAR buf[5];
    // Starts at a value other than 0, so that the check for 0 shows the call really wrote it.
    UINT help = 99;
    EXPECT_TRUE(e.GetErrorMessage(buf, 5, &help));
    EXPECT_EQ(CString(buf), e.GetErrorMessage().Left(4));
    EXPECT_EQ(help, 0u);
    // Comes last, after the final use of e.
    e.Delete();
  }
}

// INT_MAX code units need about 4 GB, and the request has to fail rather than wrap to a small
// size. Callers may catch the failure as either exception type, and the string keeps its old
// contents.
TEST(CStringAccess, AllocationFailureIsAMemoryExceptionAndABadAlloc) {
  CString s(u"abc");
  EXPECT_THROW(s.GetBuffer(INT_MAX), CMemoryException);
  EXPECT_THROW(s.Preallocate(INT_MAX), std::bad_alloc);
  EXPECT_EQ(s, CString(u"abc"));
}

TEST(CStringBuffer, GetBufferAndReleaseBufferFollowMfcRules) {
  CString empty;
  EXPECT_EQ(empty.GetAllocLength(), 0);  // nothing allocated
  // Even with nothing allocated the pointer is not null and leads to a terminator, so callers can
  // pass it on without a check.
  ASSERT_NE(empty.GetString(), nullptr);
  EXPECT_EQ(empty.GetString()[0], 0);
  EXPECT_TRUE(empty.IsEmpty());

  CString s(u"ab");
  // The argument is a minimum capacity. The pointer serves only until the next call that may
  // reallocate, which is why it is fetched again below.
  XCHAR* p = s.GetBuffer(10);
  ASSERT_GE(s.GetAllocLength(), 10);
  EXPECT_EQ(p[0], u'a');  // contents kept
  p[2] = u'c';
  p[3] = 0;
  p[4] = u'z';
  // Without a length, the string is measured up to the first NUL: the one at index 3 ends it and
  // the "z" at 4 is dropped.
  s.ReleaseBuffer();
  EXPECT_EQ(s, CString(u"abc"));  // up to the first NUL
  EXPECT_EQ(s.GetLength(), 3);

  // The length becomes 5 at once, before the new places hold meaningful text, so the two
  // characters added after "abc" are written right away.
  p = s.GetBufferSetLength(5);
  EXPECT_EQ(s.GetLength(), 5);
  p[3] = u'd';
  p[4] = u'e';
  // An explicit length is taken as given, without looking for a NUL, and cuts off the "e".
  s.ReleaseBuffer(4);
  EXPECT_EQ(s, CString(u"abcd"));
  // A length above the capacity would claim memory the buffer does not have, so it throws.
  EXPECT_THROW(s.ReleaseBuffer(s.GetAllocLength() + 1), CInvalidArgException);

  s.Preallocate(100);
  EXPECT_EQ(s, CString(u"abcd"));
  s.Truncate(1);
  EXPECT_EQ(s, CString(u"a"));
  // Gives back unused capacity: after Preallocate(100) and Truncate(1), exactly one character's
  // worth remains.
  s.FreeExtra();
  EXPECT_EQ(s.GetAllocLength(), 1);
  EXPECT_EQ(s, CString(u"a"));

  // Counted strings keep embedded NULs; equality compares the whole content.
  const CString withNul(u"a\0b", 3);
  EXPECT_EQ(withNul.GetLength(), 3);
  EXPECT_EQ(withNul, CString(u"a\0b", 3));
  // A comparison that stopped at the NUL would call these two equal.
  EXPECT_NE(withNul, CString(u"a"));

  CString moved(std::move(s));
  EXPECT_EQ(moved, CString(u"a"));
  EXPECT_TRUE(s.IsEmpty());  // NOLINT(bugprone-use-after-move): the moved-from state is defined
  s = u"again";
  EXPECT_EQ(s, CString(u"again"));
  // Empty also releases the allocation, where setting the length to 0 alone could keep the
  // capacity.
  s.Empty();
  EXPECT_EQ(s.GetAllocLength(), 0);
}

TEST(CStringBuffer, ArgumentsPointingIntoTheStringItself) {
  // Strings built from literals have an exact capacity, so each of these reallocates while reading
  // from the old block (the sanitizer build catches a use after free).
  CString s(u"abc");
  s += s;
  EXPECT_EQ(s, CString(u"abcabc"));
  s = u"abc";
  // The source is the tail "bc" of the string being extended, so it has to be read before the old
  // block goes.
  s.Append(s.GetString() + 1);
  EXPECT_EQ(s, CString(u"abcbc"));
  s = u"abc";
  // The whole old text goes in after the first character: "a" + "abc" + "bc".
  s.Insert(1, s.GetString());
  EXPECT_EQ(s, CString(u"aabcbc"));
  s = u"abc";
  // Pattern and replacement both point into the string: "abc" is found once and becomes "bc".
  // Editing in place before reading both would change them midway.
  EXPECT_EQ(s.Replace(s.GetString(), s.GetString() + 1), 1);
  EXPECT_EQ(s, CString(u"bc"));
  s = u"abc";
  // Source and destination overlap when the block is reused, so the copy must cope with that.
  s = s.GetString() + 1;
  EXPECT_EQ(s, CString(u"bc"));
  s = u"abc";
  s.SetString(s.GetString() + 1, 1);
  EXPECT_EQ(s, CString(u"b"));
  s = u"abc";
  s = s;  // self-assignment through the copy assignment
  EXPECT_EQ(s, CString(u"abc"));
}

TEST(CStringTrim, WhiteSpaceIsTheUnicodeSet) {
  struct Case {
    const char* name;
    std::function<void(CString&)> trim;
    const char16_t* text;
    const char16_t* expected;
  };
  // Without an argument the Unicode white space goes, including U+00A0 and U+3000, while the space
  // inside "x y" stays. With a character or a set only those characters go: Trim(u' ') stops at
  // the first tab. An empty or null set trims nothing and does not fall back to white space.
  const Case cases[] = {
      {"Trim all kinds", [](CString& s) { s.Trim(); }, u"\u3000\t\u00A0 x y\u2028\u0085\r\n\u202F\u205F\u1680\u200A",
       u"x y"},
      {"zero width space is not white space", [](CString& s) { s.Trim(); }, u"\u200Bx\u200B", u"\u200Bx\u200B"},
      {"TrimLeft", [](CString& s) { s.TrimLeft(); }, u"  x  ", u"x  "},
      {"TrimRight", [](CString& s) { s.TrimRight(); }, u"  x  ", u"  x"},
      {"only white space", [](CString& s) { s.Trim(); }, u" \t\u3000", u""},
      {"Trim(' ') keeps tabs", [](CString& s) { s.Trim(u' '); }, u" \tx\t ", u"\tx\t"},
      {"TrimLeft(ch)", [](CString& s) { s.TrimLeft(u'0'); }, u"0070", u"70"},
      {"TrimRight(ch)", [](CString& s) { s.TrimRight(u'0'); }, u"0070", u"007"},
      {"Trim(set)", [](CString& s) { s.Trim(u"ab"); }, u"abacusba", u"cus"},
      {"TrimLeft(set)", [](CString& s) { s.TrimLeft(u"ab"); }, u"abacus", u"cus"},
      {"TrimRight(empty set)", [](CString& s) { s.TrimRight(u""); }, u"x  ", u"x  "},
      {"TrimRight(null set)", [](CString& s) { s.TrimRight(static_cast<PCXSTR>(nullptr)); }, u"x  ", u"x  "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CString s(c.text);
    c.trim(s);
    EXPECT_EQ(s, CString(c.expected));
  }
}

TEST(CStringOperators, ConcatenationAndComparisonInEveryCombination) {
  const CString a(u"ab");
  EXPECT_EQ(a + u"c", CString(u"abc"));
  EXPECT_EQ(u"x" + a, CString(u"xab"));
  EXPECT_EQ(a + u'!', CString(u"ab!"));
  EXPECT_EQ(u'!' + a, CString(u"!ab"));
  EXPECT_EQ(a + a, CString(u"abab"));
  // Evaluation runs from left to right, so the first operand must be a CString; two adjacent
  // literals would be two pointers, which cannot be added.
  EXPECT_EQ(CString(u"x") + u"y" + u'z' + a, CString(u"xyzab"));
  CString b;
  b += a;
  b += u"c";
  b += u'd';
  // The calls chain on the same string, and the count of 1 takes only the "f".
  b.AppendChar(u'e').Append(u"fgh", 1);
  EXPECT_EQ(b, CString(u"abcdef"));
  EXPECT_EQ(CString(u'-', 3), CString(u"---"));
  EXPECT_TRUE(CString(u'-', 0).IsEmpty());
  // The view covers two characters with no terminator after them, so the length must come from the
  // view.
  EXPECT_EQ(CString(std::u16string_view(u"xyz", 2)), CString(u"xy"));

  EXPECT_TRUE(a == u"ab");
  EXPECT_TRUE(u"ab" == a);
  EXPECT_TRUE(a != u"abc");
  EXPECT_TRUE(u"abc" != a);
  EXPECT_TRUE(a < u"b");
  EXPECT_TRUE(u"a" < a);
  EXPECT_TRUE(a <= a);
  EXPECT_TRUE(a > CString(u"aa"));
  EXPECT_TRUE(u"b" >= a);
  // Ordinal order puts all of A-Z before a-z (0x5A < 0x61), unlike a dictionary.
  EXPECT_TRUE(CString(u"Z") < CString(u"a"));
  EXPECT_TRUE(CString(u"a") < CString(u"中"));
  EXPECT_TRUE(CString(u"a") < CString(u"a\0", 2));  // a NUL is content, not an end

  // Two of the three entries have equal contents and collapse into one; "AB" stays apart because
  // equality is case-sensitive.
  std::unordered_set<CString> set = {a, CString(u"AB"), CString(u"ab")};
  EXPECT_EQ(set.size(), 2u);
  // The two strings are built separately, so the hash has to depend on the contents and not on the
  // buffer address.
  EXPECT_EQ(std::hash<CString>()(CString(u"ab")), std::hash<CString>()(a));
}

TEST(CStringA, SameRulesOverBytes) {
  CStringA s("Layer_\xD6\xD0");
  EXPECT_EQ(s.MakeUpper(), CStringA("LAYER_\xD6\xD0"));
  // As a signed char 0xD6 would be -42 and sort before "z"; as an unsigned byte it is 214 and
  // sorts after.
  EXPECT_EQ(CStringA("\xD6\xD0").Compare("z"), 1);  // bytes compare unsigned
  EXPECT_EQ(CStringA("_").CompareNoCase("a"), -1);
  EXPECT_EQ(CStringA("abcdef").Mid(4, 100), CStringA("ef"));
  EXPECT_EQ(CStringA("abc").Find("c", 4), -1);
  EXPECT_THROW(CStringA("abc").GetAt(3), CInvalidArgException);

  // Trimming takes the outer spaces and stops at 0xA0. In the wide string U+00A0 counts as white
  // space, so the two classes differ here.
  CStringA t(" \xA0x\xA0 ");  // 0xA0 is a byte of some code page, not white space
  t.Trim();
  EXPECT_EQ(t, CStringA("\xA0x\xA0"));
  EXPECT_EQ(CStringA("a") + "b" + 'c', CStringA("abc"));
  EXPECT_EQ(std::hash<CStringA>()(CStringA("ab")), std::hash<CStringA>()(CStringA("ab")));
}

TEST(Paths, BackslashesMapToTheNativeSeparator) {
  const CString ours(u"C:\\dir\\file.txt");
#if defined(_WIN32)
  EXPECT_EQ(afx::ToNativePath(ours), ours);
  EXPECT_EQ(afx::FromNativePath(CString(u"C:\\x")), CString(u"C:\\x"));
#else
  // Only the separators change; the drive prefix "C:" stays in the path.
  EXPECT_EQ(afx::ToNativePath(ours), CString(u"C:/dir/file.txt"));
  EXPECT_EQ(afx::FromNativePath(CString(u"/tmp/a/b")), CString(u"\\tmp\\a\\b"));
  // The round trip holds because the text has no forward slash of its own; one would come back as
  // a backslash.
  EXPECT_EQ(afx::FromNativePath(afx::ToNativePath(ours)), ours);
#endif
}

TEST(Conventions, TextMacroAndWin32WideTextAreUtf16) {
  // The type shows both the element type and the size: two characters and the terminator. It is a
  // reference because a string literal is an lvalue.
  static_assert(std::is_same_v<decltype(_T("ab")), const char16_t(&)[3]>);
  EXPECT_EQ(CString(_T("中")), CString(u"中"));
#if defined(_WIN32)
  const CString s(u"中文");
  // wchar_t has 16 bits on this platform, so the same buffer can be handed to a wide Win32
  // function.
  EXPECT_EQ(::lstrcmpW(afx::W(s.GetString()), L"中文"), 0);  // same bytes, no copy
  EXPECT_EQ(CString(L"中文"), s);
  EXPECT_EQ(afx::U(L"x")[0], u'x');
#endif
}

}  // namespace
