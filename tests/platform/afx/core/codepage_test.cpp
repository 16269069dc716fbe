// Code-page conversions: the same vectors and invalid-input results natively (iconv) and on Windows.
#include "afx/core/afxcodepage.h"
#include "afx/core/afxconv.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace {

using namespace std::string_view_literals;

// Converts an exactly sized heap copy of the input, so that AddressSanitizer sees any read past its
// end; checks that the size query and the conversion agree. nullopt when the conversion fails.
std::optional<std::u16string> Decode(UINT cp, std::string_view bytes, DWORD flags = 0) {
  // An empty input also ends up as nullopt, because a source length of 0 is itself a failure for
  // the converter. An invalid-input case therefore needs at least one byte, or it would pass its
  // strict check for the wrong reason.
  const std::vector<char> src(bytes.begin(), bytes.end());
  const int n = static_cast<int>(src.size());
  // A destination length of 0 asks only for the number of UTF-16 units. The second call repeats
  // the same flags and source, so the two results must be equal.
  const int need = afx::MultiToWide(cp, flags, src.data(), n, nullptr, 0);
  if (need == 0) return std::nullopt;
  std::vector<char16_t> dst(need);
  const int got = afx::MultiToWide(cp, flags, src.data(), n, dst.data(), need);
  EXPECT_EQ(need, got) << "size query and conversion disagree";
  // EXPECT_EQ does not leave the function, so a failing second call still gets here. The clamp to
  // 0 then yields an empty string instead of a huge length.
  return std::u16string(dst.data(), got > 0 ? got : 0);
}

// The result of Encode. bytes stays nullopt when the conversion fails, so failure and an empty
// result cannot be confused.
struct Encoded {
  std::optional<std::string> bytes;
  // -1 is neither TRUE nor FALSE, so it shows that the converter never wrote the flag. It keeps
  // this value for UTF-8.
  BOOL usedDefault = -1;
};

// The wide-to-byte counterpart of Decode: size query first, then conversion into a buffer of
// exactly that size. Both calls receive the flag pointer, so after a success usedDefault is what
// the real conversion reported.
Encoded Encode(UINT cp, std::u16string_view text, const char* defChar = nullptr, DWORD flags = 0) {
  const std::vector<char16_t> src(text.begin(), text.end());
  const int n = static_cast<int>(src.size());
  // WideToMulti rejects a used-default pointer for CP_UTF8, so the helper passes null there.
  // Otherwise every UTF-8 case would fail on its arguments before any text was converted.
  const bool utf8 = cp == CP_UTF8;
  Encoded r;
  const int need = afx::WideToMulti(cp, flags, src.data(), n, nullptr, 0, defChar, utf8 ? nullptr : &r.usedDefault);
  if (need == 0) return r;
  std::vector<char> dst(need);
  const int got =
      afx::WideToMulti(cp, flags, src.data(), n, dst.data(), need, defChar, utf8 ? nullptr : &r.usedDefault);
  EXPECT_EQ(need, got) << "size query and conversion disagree";
  r.bytes = std::string(dst.data(), got > 0 ? got : 0);
  return r;
}

// One valid pair, expected to convert exactly in both directions. Byte literals are split where a
// letter that is also a hex digit follows an escape: "\xD0b" would be read as one escape, so "b"
// stands in its own literal. Entries with an embedded NUL need the sv suffix on both strings,
// since a view built from a plain pointer stops at the first NUL.
struct Vector {
  const char* name;
  UINT cp;
  std::u16string_view text;
  std::string_view bytes;
};

// Characters on which the system tables and iconv agree.
const Vector kVectors[] = {
    {"936 zhong", 936, u"a中b",
     "a\xD6\xD0"
     "b"sv},
    {"950 zhong", 950, u"中", "\xA4\xA4"sv},
    {"932 zhong", 932, u"中", "\x92\x86"sv},
    {"932 kana", 932, u"ｱ中", "\xB1\x92\x86"sv},
    {"949 zhong", 949, u"中", "\xF1\xE9"sv},
    {"949 ga", 949, u"가", "\xB0\xA1"sv},
    {"1361 ga", 1361, u"가", "\x88\x61"sv},
    {"1252 e-acute", 1252, u"caf\u00E9", "caf\xE9"sv},
    {"1252 unassigned byte", 1252, u"\u0081", "\x81"sv},
    {"1255 letter held for marks", 1255, u"\u05D0", "\xE0"sv},
    {"utf-8 zhong", CP_UTF8, u"a中", "a\xE4\xB8\xAD"sv},
    {"utf-8 supplementary", CP_UTF8, u"\U0001F600", "\xF0\x9F\x98\x80"sv},
    {"embedded NUL", 936, u"\0中"sv, "\0\xD6\xD0"sv},
};

TEST(CodePage, VectorsConvertBothWaysStrictly) {
  for (const Vector& v : kVectors) {
    SCOPED_TRACE(v.name);
    // MB_ERR_INVALID_CHARS turns a replacement into a failure, so a table entry cannot pass by way
    // of a substituted character.
    EXPECT_EQ(Decode(v.cp, v.bytes, MB_PRECOMPOSED | MB_ERR_INVALID_CHARS), std::u16string(v.text));
    const Encoded e = Encode(v.cp, v.text);
    EXPECT_EQ(e.bytes, std::string(v.bytes));
    // Encoding has no strict flag here, so an unset used-default flag is the proof that nothing
    // was replaced. UTF-8 is left out because its flag is still -1.
    if (v.cp != CP_UTF8) {
      EXPECT_EQ(e.usedDefault, FALSE);
    }
  }
}

// The buffer protocol on every path: query, exact fit, one short (nothing written past dstLen),
// and srcLen -1 counting the terminating NUL.
TEST(CodePage, BufferSizeProtocol) {
  for (const Vector& v : kVectors) {
    SCOPED_TRACE(v.name);
    const std::string bytes(v.bytes);
    const std::u16string text(v.text);
    const int wideLen = static_cast<int>(text.size());
    const int byteLen = static_cast<int>(bytes.size());

    // The extra element is a guard behind the exact-fit area, and later holds the terminating NUL
    // in the srcLen -1 calls.
    std::vector<char16_t> wide(wideLen + 1, u'#');
    // The destination pointer is valid here, yet a length of 0 still makes this a query, so the
    // buffer must remain untouched.
    EXPECT_EQ(afx::MultiToWide(v.cp, 0, bytes.data(), byteLen, wide.data(), 0), wideLen);
    EXPECT_EQ(wide[0], u'#');
    if (wideLen > 1) {  // a buffer of 0 would be a size query
      // The short buffer is tried before the exact fit, which would overwrite the unit checked
      // next. For "936 zhong" three units are needed and two offered: the call returns 0 and
      // wide[2] is still '#'. The units before it may have been written, so they are not checked.
      EXPECT_EQ(afx::MultiToWide(v.cp, 0, bytes.data(), byteLen, wide.data(), wideLen - 1), 0);
      EXPECT_EQ(wide[wideLen - 1], u'#');
    }
    EXPECT_EQ(afx::MultiToWide(v.cp, 0, bytes.data(), byteLen, wide.data(), wideLen), wideLen);
    EXPECT_EQ(wide[wideLen], u'#');

    std::vector<char> narrow(byteLen + 1, '#');
    EXPECT_EQ(afx::WideToMulti(v.cp, 0, text.data(), wideLen, nullptr, 0), byteLen);
    if (byteLen > 1) {
      EXPECT_EQ(afx::WideToMulti(v.cp, 0, text.data(), wideLen, narrow.data(), byteLen - 1), 0);
      EXPECT_EQ(narrow[byteLen - 1], '#');
    }
    EXPECT_EQ(afx::WideToMulti(v.cp, 0, text.data(), wideLen, narrow.data(), byteLen), byteLen);
    EXPECT_EQ(narrow[byteLen], '#');

    // With srcLen -1 the source ends at its first NUL. The embedded-NUL vector would stop after
    // one unit and could not give wideLen + 1.
    if (bytes.find('\0') == std::string::npos) {
      EXPECT_EQ(afx::MultiToWide(v.cp, 0, bytes.c_str(), -1, nullptr, 0), wideLen + 1);
      EXPECT_EQ(afx::MultiToWide(v.cp, 0, bytes.c_str(), -1, wide.data(), wideLen + 1), wideLen + 1);
      EXPECT_EQ(wide[wideLen], u'\0');
      EXPECT_EQ(afx::WideToMulti(v.cp, 0, text.c_str(), -1, narrow.data(), byteLen + 1), byteLen + 1);
      EXPECT_EQ(narrow[byteLen], '\0');
    }
  }
}

// Each call spoils one argument of an otherwise usable one, and 0 is the common failure result.
// Only -1 stands for a terminated source, so -2 fails like any other negative length.
TEST(CodePage, BadArgumentsFail) {
  char16_t wide[8];
  char narrow[8];
  EXPECT_EQ(afx::MultiToWide(936, 0, nullptr, 3, wide, 8), 0);
  EXPECT_EQ(afx::MultiToWide(936, 0, "abc", 0, wide, 8), 0);
  EXPECT_EQ(afx::MultiToWide(936, 0, "abc", -2, wide, 8), 0);
  EXPECT_EQ(afx::MultiToWide(936, 0, "abc", 3, wide, -1), 0);
  // A null destination is accepted only together with length 0, as a size query.
  EXPECT_EQ(afx::MultiToWide(936, 0, "abc", 3, nullptr, 8), 0);
  EXPECT_EQ(afx::MultiToWide(936, 0x100, "abc", 3, wide, 8), 0);
  EXPECT_EQ(afx::WideToMulti(936, 0, nullptr, 3, narrow, 8), 0);
  EXPECT_EQ(afx::WideToMulti(936, 0, u"abc", 0, narrow, 8), 0);
  EXPECT_EQ(afx::WideToMulti(936, 0, u"abc", 3, narrow, -1), 0);
  // This flag is refused for code page 936 but accepted for UTF-8, as
  // Utf8EncodesLoneSurrogatesAsReplacement shows.
  EXPECT_EQ(afx::WideToMulti(936, WC_ERR_INVALID_CHARS, u"abc", 3, narrow, 8), 0);
  // UTF-8 takes neither a default character nor a used-default flag.
  BOOL used = FALSE;
  EXPECT_EQ(afx::WideToMulti(CP_UTF8, 0, u"abc", 3, narrow, 8, "?", nullptr), 0);
  EXPECT_EQ(afx::WideToMulti(CP_UTF8, 0, u"abc", 3, narrow, 8, nullptr, &used), 0);
  // The same call without the two extra arguments succeeds, so the failures above come from those
  // arguments alone.
  EXPECT_EQ(afx::WideToMulti(CP_UTF8, 0, u"abc", 3, narrow, 8), 3);
}

// Malformed or unmapped bytes with the text expected when replacement is allowed. The strict
// result needs no field, as it is a failure for every entry.
struct InvalidCase {
  const char* name;
  UINT cp;
  std::string_view bytes;
  std::u16string_view lenient;  // without MB_ERR_INVALID_CHARS; with it the conversion fails
};

// In the double-byte pages a lead byte without a valid trail gives one '?' and the next byte is
// read afresh: D6 30 D6 D0 becomes '?', '0', 中. A well-formed but unmapped pair such as A2 E8 in
// 949 gives a single '?'. UTF-8 gives one U+FFFD for each rejected byte, so E4 B8 yields two and
// F4 90 80 80 yields four. The last entry needs narrow literals to be compiled as UTF-8.
const InvalidCase kInvalid[] = {
    {"936 lone lead at end", 936, "a\xD6"sv, u"a?"},
    {"936 lead before a non-trail", 936,
     "\xD6"
     "0\xD6\xD0"sv,
     u"?0中"},
    {"936 lead before NUL", 936, "\xD6\0"sv, u"?\0"sv},
    {"950 lead before a non-trail", 950, "\xA4\x7F"sv, u"?\x7F"},
    {"932 lone lead at end", 932, "\x92"sv, u"?"},
    {"949 lead before a non-trail", 949, "\xF1\x30"sv, u"?0"},
    {"949 unmapped pair at end", 949, "a\xA2\xE8"sv, u"a?"},
    {"1361 lone lead at end", 1361, "\x88"sv, u"?"},
    {"utf-8 invalid byte", CP_UTF8,
     "a\xFF"
     "b"sv,
     u"a\uFFFDb"},
    {"utf-8 truncated", CP_UTF8, "\xE4\xB8"sv, u"\uFFFD\uFFFD"},
    {"utf-8 truncated before ASCII", CP_UTF8,
     "\xE4\xB8"
     "a"sv,
     u"\uFFFD\uFFFDa"},
    {"utf-8 overlong", CP_UTF8, "\xC0\xAF"sv, u"\uFFFD\uFFFD"},
    {"utf-8 encoded surrogate", CP_UTF8, "\xED\xA0\x80"sv, u"\uFFFD\uFFFD\uFFFD"},
    {"utf-8 above U+10FFFF", CP_UTF8, "\xF4\x90\x80\x80"sv, u"\uFFFD\uFFFD\uFFFD\uFFFD"},
    {"utf-8 stray continuation", CP_UTF8, "\x80中"sv, u"\uFFFD中"},
};

TEST(CodePage, InvalidBytesFailStrictlyAndAreReplacedOtherwise) {
  for (const InvalidCase& c : kInvalid) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Decode(c.cp, c.bytes, MB_ERR_INVALID_CHARS), std::nullopt);
    EXPECT_EQ(Decode(c.cp, c.bytes, MB_PRECOMPOSED), std::u16string(c.lenient));
  }
}

TEST(CodePage, InvalidInputWithTooSmallBufferFailsWithinBounds) {
  const std::string bytes =
      "\xD6"
      "0\xD6\xD0";  // gives "?0中": three units
  char16_t wide[3] = {u'#', u'#', u'#'};
  // Replacement makes the output length differ from a plain count of pairs, so the bound must also
  // hold on this path. Three units do not fit into two, and the third slot must stay untouched.
  EXPECT_EQ(afx::MultiToWide(936, 0, bytes.data(), 4, wide, 2), 0);
  EXPECT_EQ(wide[2], u'#');
  char narrow[4] = {'#', '#', '#', '#'};
  // Neither hangul exists in 936, so two default bytes are needed and only one is available.
  EXPECT_EQ(afx::WideToMulti(936, 0, u"가가", 2, narrow, 1), 0);
  EXPECT_EQ(narrow[1], '#');
}

TEST(CodePage, UnmappableCharactersBecomeTheDefault) {
  struct Case {
    const char* name;
    UINT cp;
    std::u16string_view text;
    const char* defChar;
    std::string_view bytes;
  } const cases[] = {
      {"hangul outside 936", 936, u"中가", nullptr, "\xD6\xD0?"sv},
      {"own default", 936, u"가b", "*", "*b"sv},
      {"double-byte default", 936, u"가", "\xA1\xA1", "\xA1\xA1"sv},
      {"supplementary: one per code unit", 936, u"\U0001F600", nullptr, "??"sv},
      {"lone surrogate", 936,
       u"a\xD800"
       "b",
       nullptr, "a?b"sv},
      {"no look-alike for the yen sign", 932, u"\u00A5中", nullptr, "?\x92\x86"sv},
      {"no look-alike for a-umlaut", 936, u"\u00E4", nullptr, "?"sv},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Encoded e = Encode(c.cp, c.text, c.defChar);
    EXPECT_EQ(e.bytes, std::string(c.bytes));
    // Every case must contain at least one unmappable unit, or this check fails.
    EXPECT_EQ(e.usedDefault, TRUE);
  }
}

TEST(CodePage, Utf8EncodesLoneSurrogatesAsReplacement) {
  EXPECT_EQ(Encode(CP_UTF8,
                   u"a\xD800"
                   "b")
                .bytes,
            "a\xEF\xBF\xBD"
            "b");
  // Low before high is not a pair, so each unit is replaced by its own three-byte EF BF BD.
  EXPECT_EQ(Encode(CP_UTF8, u"\xDC00\xD83D").bytes, "\xEF\xBF\xBD\xEF\xBF\xBD");
  EXPECT_EQ(Encode(CP_UTF8, u"a\xD800", nullptr, WC_ERR_INVALID_CHARS).bytes, std::nullopt);
  // A proper surrogate pair must pass the strict flag that rejects the lone one above.
  EXPECT_EQ(Encode(CP_UTF8, u"\U0001F600", nullptr, WC_ERR_INVALID_CHARS).bytes, "\xF0\x9F\x98\x80");
}

// Ranges are inclusive, and an empty list means that no byte is a lead. All 256 values are tried,
// so gaps count as well: in 1361 the bytes D4 to D7 must be reported as non-leads.
TEST(CodePage, LeadAndKanaByteTables) {
  struct Case {
    UINT cp;
    std::vector<std::pair<int, int>> leads;
  } const cases[] = {
      {932, {{0x81, 0x9F}, {0xE0, 0xFC}}},
      {936, {{0x81, 0xFE}}},
      {949, {{0x81, 0xFE}}},
      {950, {{0x81, 0xFE}}},
      {1361, {{0x84, 0xD3}, {0xD8, 0xDE}, {0xE0, 0xF9}}},
      {1252, {}},
      {CP_UTF8, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cp);
    for (int b = 0; b < 256; ++b) {
      bool expected = false;
      for (auto [lo, hi] : c.leads) expected |= b >= lo && b <= hi;
      EXPECT_EQ(afx::IsLeadByte(c.cp, static_cast<BYTE>(b)), expected) << "byte " << b;
      // Single-byte kana exist only in 932, at A1 to DF, exactly between its two lead ranges.
      EXPECT_EQ(afx::IsKanaByte(c.cp, static_cast<BYTE>(b)), c.cp == 932 && b >= 0xA1 && b <= 0xDF) << "byte " << b;
    }
  }
}

TEST(CodePage, ValidCodePages) {
  for (UINT cp :
       {936u, 950u, 932u, 949u, 1361u, 874u, 1250u, 1258u, 437u, 850u, 10000u, 20127u, 28591u, 28599u, 65001u})
    EXPECT_TRUE(afx::IsValidCodePage(cp)) << cp;
  // 0 is CP_ACP. Conversions accept it as an alias, but it is not a valid code page number.
  for (UINT cp : {0u, 12345u, 65535u}) EXPECT_FALSE(afx::IsValidCodePage(cp)) << cp;
}

// The test environment runs with a Chinese ANSI code page on both builds.
TEST(CodePage, AnsiCodePageIs936) {
  EXPECT_EQ(afx::GetACP(), 936u);
  EXPECT_EQ(Decode(CP_ACP, "\xD6\xD0"), u"中");
  EXPECT_TRUE(afx::IsLeadByte(CP_ACP, 0xD6));
}

TEST(CodePage, NativeAnsiCodePageCanBeChanged) {
#if defined(_WIN32)
  EXPECT_FALSE(afx::SetNativeAnsiCodePage(932));
  EXPECT_EQ(afx::GetACP(), 936u);
#else
  // An unknown number must be refused before the accepted change to 932 is tried.
  EXPECT_FALSE(afx::SetNativeAnsiCodePage(12345));
  ASSERT_TRUE(afx::SetNativeAnsiCodePage(932));
  EXPECT_EQ(afx::GetACP(), 932u);
  EXPECT_EQ(Decode(CP_ACP, "\x92\x86"), u"中");
  EXPECT_TRUE(afx::IsKanaByte(CP_ACP, 0xB1));
  // A number without a converter behaves as the ANSI code page.
  EXPECT_EQ(Decode(12345, "\x92\x86"), u"中");
  EXPECT_EQ(CString(u"中").ToAnsi(), "\x92\x86");
  // 0 restores the page of the environment. The setting outlives this test, and later tests count
  // on 936 when they give no code page. The checks after the switch are EXPECT, so a failing one
  // still reaches this reset.
  ASSERT_TRUE(afx::SetNativeAnsiCodePage(0));
  EXPECT_EQ(afx::GetACP(), 936u);
#endif
}

TEST(CodePage, CStringConversionsRoundTrip) {
  for (const Vector& v : kVectors) {
    SCOPED_TRACE(v.name);
    // The explicit lengths keep the vector with an embedded NUL whole.
    const CString text(std::u16string(v.text).c_str(), static_cast<int>(v.text.size()));
    const CStringA bytes(std::string(v.bytes).c_str(), static_cast<int>(v.bytes.size()));
    // Starts as true so that the check below proves it was cleared. This holds for UTF-8 too,
    // although WideToMulti itself takes no flag there.
    bool used = true;
    EXPECT_TRUE(text.ToAnsi(v.cp, &used) == bytes);
    EXPECT_FALSE(used);
    EXPECT_TRUE(CString::FromAnsi(bytes.GetString(), bytes.GetLength(), v.cp) == text);
  }
  const CString mixed(u"图层_1 中文");
  EXPECT_TRUE(CString::FromAnsi(mixed.ToAnsi()) == mixed);
  EXPECT_TRUE(CString::FromUtf8(mixed.ToUtf8()) == mixed);
  EXPECT_TRUE(CString::FromAnsi(CW2A(mixed, 936), -1, 936) == mixed);
  EXPECT_TRUE(CString(CA2W(CW2A(mixed))) == mixed);
  EXPECT_TRUE(CString(CA2W("\x92\x86", 932)) == CString(u"中"));
  EXPECT_STREQ(CW2A(u"中", 950), "\xA4\xA4");
  // Null stays null instead of becoming an empty string; CString::FromAnsi differs and gives an
  // empty CString. The cast selects the pointer conversion of the temporary.
  EXPECT_EQ(static_cast<const char*>(CW2A(nullptr)), nullptr);
  EXPECT_EQ(static_cast<PCXSTR>(CA2W(nullptr)), nullptr);
}

TEST(CodePage, CStringConversionsReplaceWhatTheyCannotConvert) {
  bool used = false;
  EXPECT_TRUE(CString(u"a가").ToAnsi(936, &used) == "a?");
  EXPECT_TRUE(used);
  EXPECT_TRUE(CString(u"a\xD800").ToUtf8() == "a\xEF\xBF\xBD");
  EXPECT_TRUE(CString::FromUtf8("a\xFF") == CString(u"a\uFFFD"));
  EXPECT_TRUE(CString::FromAnsi("a\xD6", -1, 936) == CString(u"a?"));
  EXPECT_TRUE(CString::FromAnsi("\xD6\xD0\xD6\xD0", 2, 936) == CString(u"中"));
  EXPECT_TRUE(CString::FromAnsi("", -1, 936).IsEmpty());
  EXPECT_TRUE(CString::FromAnsi(nullptr).IsEmpty());
  // An empty string must come back empty, even though the raw converter reports a source length of
  // 0 as failure.
  EXPECT_TRUE(CString().ToAnsi().IsEmpty());
}

// Converters carry state: concurrent conversions in several code pages must not disturb each other.
TEST(CodePage, ConcurrentConversionsAgree) {
  std::vector<std::thread> threads;
  // Sized before any thread starts, with one slot per thread, so the threads need no lock.
  std::vector<int> failures(4, 0);
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([t, &failures] {
      // The first four vectors cover 936, 950 and 932, with two threads sharing 932. Reordering
      // the table changes this mix, and a longer vector would have to fit the eight-element
      // buffers.
      const Vector& v = kVectors[t];
      for (int i = 0; i < 500; ++i) {
        char16_t wide[8] = {};
        char narrow[8] = {};
        const int nw = afx::MultiToWide(v.cp, 0, v.bytes.data(), static_cast<int>(v.bytes.size()), wide, 8);
        const int nn = afx::WideToMulti(v.cp, 0, v.text.data(), static_cast<int>(v.text.size()), narrow, 8);
        if (std::u16string_view(wide, nw > 0 ? nw : 0) != v.text ||
            std::string_view(narrow, nn > 0 ? nn : 0) != v.bytes)
          ++failures[t];
      }
    });
  }
  // The counters may be read only after every thread has been joined.
  for (std::thread& th : threads) th.join();
  EXPECT_EQ(failures, std::vector<int>(4, 0));
}

}  // namespace
