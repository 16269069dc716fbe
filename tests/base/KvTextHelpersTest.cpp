// Tests of the text helpers: formatting, module names and numeric text.
#include "base/KvTextHelpers.h"

#include "tests/base/KvBaseTestSupport.h"

#include <gtest/gtest.h>

using kvtest::U8;

TEST(KvTextHelpersTest, FormatAndModuleNames) {
  EXPECT_EQ(U8(KvT::Format(u"%s-%03d|%.2f", u"x", 7, 1.5)), "x-007|1.50");
  EXPECT_EQ(U8(KvT::ProcDllFileName(u"KvDwg")), "KvDwg52");
  EXPECT_EQ(U8(KvT::ProcDllFileName(u"KvEdit.kvx")), "KvEdit.kvx52");  // nothing else is added
}

TEST(KvTextHelpersTest, IsNumericalAcceptsOnlyPlainDecimalNumbers) {
  struct Case {
    const char16_t* text;
    bool numeric;
  };
  const Case cases[] = {
      {u"12", true},   {u"-3.5", true}, {u"  7 \t", true}, {u".5", true},     {u"-", true},    {u"5.", true},
      {u"+1", false},  {u"1e5", false}, {u"1-2", false},   {u"1.2.3", false}, {u"--1", false}, {u"1 000", false},
      {u"1,5", false}, {u"", false},    {u"   ", false},   {u"１２", false},  // full-width digits are no ASCII digits
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(U8(c.text));
    EXPECT_EQ(KvT::IsNumerical(c.text), c.numeric);
  }
  EXPECT_FALSE(KvT::IsNumerical(nullptr));
}
