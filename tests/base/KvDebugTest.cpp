// Tests of the debug object: line layout, the location prefix and source file names.
#include "base/KvDebug.h"

#include "base/KvBaseDll.h"

#include "afx/test/DebugCapture.h"

#include "tests/base/KvBaseTestSupport.h"

#include <gtest/gtest.h>

using kvtest::U8;

TEST(KvDebugTest, OutWritesALineBreakABlankAndTheMessage) {
  afx::test::DebugCapture debug;
  KvDebug bug;
  bug.Out(u"%d entities in %s", 3, u"model");
  // Called without arguments, _Out leaves the percent sign as it stands, as OutNoFormat does with
  // "%s".
  bug._Out(u"50% read");
  bug.OutNoFormat(u"%s");
  const std::vector<CString> lines = debug.lines();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(U8(lines[0]), "\n 3 entities in model");
  EXPECT_EQ(U8(lines[1]), "\n 50% read");
  EXPECT_EQ(U8(lines[2]), "\n %s");
}

TEST(KvDebugTest, LocationPrefixGoesInParenthesesOnceAndIsThenEmptied) {
  Kv::InitBaseDll();
  afx::test::DebugCapture debug;
  KvDebug& bug = Kv::BugObj();
  // OutInfoBegin only stores the prefix; nothing is written until one of the OutInfoEnd calls,
  // which is why five calls up to "code %d" make two lines.
  bug.OutInfoBegin(u"File:%s,Line:%d", KvDebug::ProcFilePath("c:\\work\\src\\a.src"), 10);
  bug.OutInfoEndNoFormat(u"oops 100%");
  bug.OutInfoBegin(u"File:%s,Line:%d", u"b.src", 20);
  bug.OutInfoBegin(u"File:%s,Line:%d", u"c.src", 30);  // replaces the previous prefix
  bug.OutInfoEnd(u"code %d", -5);
  // No prefix is pending now, yet the parentheses are still written, empty.
  bug.OutInfoEnd(u"after");

  const std::vector<CString> lines = debug.lines();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(U8(lines[0]), "\n (File:a.src,Line:10) oops 100%");
  EXPECT_EQ(U8(lines[1]), "\n (File:c.src,Line:30) code -5");
  EXPECT_EQ(U8(lines[2]), "\n () after");
}

TEST(KvDebugTest, CopiesCarryThePrefix) {
  afx::test::DebugCapture debug;
  KvDebug a;
  a.OutInfoBegin(u"P");
  KvDebug b(a);
  KvDebug c;
  c = a;
  // Each object empties its own prefix only. After b has written, c and a still hold "P".
  b.OutInfoEnd(u"b");
  c.OutInfoEnd(u"c");
  a.OutInfoEnd(u"a");
  const std::vector<CString> lines = debug.lines();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(U8(lines[0]), "\n (P) b");
  EXPECT_EQ(U8(lines[1]), "\n (P) c");
  EXPECT_EQ(U8(lines[2]), "\n (P) a");
}

TEST(KvDebugTest, ProcFilePathKeepsNameAndExtension) {
  struct Case {
    const char* path;
    const char* name;
  };
  const Case cases[] = {
      {"c:\\src\\kernel\\x.src", "x.src"},
      {"/home/dev/src/x.src", "x.src"},
      {"c:x.src", "x.src"},
      {"x.src", "x.src"},
      {"c:\\src\\", ""},
      {"", ""},
      // 0x81 0x5C is one double-byte character in code page 936: its trail byte is no separator.
      {"c:\\src\\\x81\x5C.src", "\x81\x5C.src"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    // A drive colon ends the folder part too, so "c:x.src" gives "x.src", and a path ending in a
    // separator gives an empty name.
    EXPECT_EQ(std::string(KvDebug::ProcFilePath2(c.path).GetString()), c.name);
    // The wide form must equal the narrow result converted as ANSI text, including the double-byte
    // name.
    EXPECT_EQ(KvDebug::ProcFilePath(c.path), CString::FromAnsi(c.name));
  }
  // A null path is accepted and gives an empty name.
  EXPECT_TRUE(KvDebug::ProcFilePath(nullptr).IsEmpty());
  EXPECT_TRUE(KvDebug::ProcFilePath2(nullptr).IsEmpty());
}
