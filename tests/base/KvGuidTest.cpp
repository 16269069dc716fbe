// GUID text: the 8-4-4-4-12 upper-case form, fresh values, and the per-thread text storage.
#include "base/KvGuid.h"

#include "KvBaseTestSupport.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <thread>

namespace {

bool IsUpperHex(char16_t c) { return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F'); }

TEST(KvGuid, TextHasTheGuidShapeAndVersion4) {
  const CString text(KvT::CreateGUID());
  SCOPED_TRACE(kvtest::U8(text));
  ASSERT_EQ(36, text.GetLength());
  for (int i = 0; i < 36; ++i) {
    if (i == 8 || i == 13 || i == 18 || i == 23) {
      EXPECT_EQ(u'-', text[i]) << i;
    } else {
      EXPECT_TRUE(IsUpperHex(text[i])) << i;
    }
  }
  // Random GUIDs on both systems: version 4, variant 10x.
  EXPECT_EQ(u'4', text[14]);
  EXPECT_NE(CString(u"89AB").Find(text[19]), -1);
}

TEST(KvGuid, CallsGiveDifferentTexts) {
  std::set<std::u16string> seen;
  for (int i = 0; i < 1000; ++i) seen.insert(std::u16string(KvT::CreateGUID()));
  EXPECT_EQ(1000u, seen.size());
}

TEST(KvGuid, AnotherThreadsCallLeavesTheTextAlone) {
  PCXSTR first = KvT::CreateGUID();
  const CString copy(first);
  std::thread([] { KvT::CreateGUID(); }).join();
  EXPECT_EQ(copy, CString(first));
  EXPECT_NE(copy, CString(KvT::CreateGUID()));
}

}  // namespace
