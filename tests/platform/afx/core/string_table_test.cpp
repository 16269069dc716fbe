// CString::LoadString over registered string tables: per-module lookup, the module-less form following
// the current resource handle, and the "FALSE and empty" rule for a missing id.
#include "afx/core/afxstrtable.h"

#include "afx/core/afxstate.h"

#include <gtest/gtest.h>

namespace {

// Fake module handles: registered tables are keyed by handle only, nothing dereferences them.
HINSTANCE FakeModule(UINT_PTR n) { return reinterpret_cast<HINSTANCE>(n * 0x10000); }

// Ids far from anything a real module of the test program could carry.
constexpr UINT kShared = 0xE100;
constexpr UINT kOnlyA = 0xE101;
constexpr UINT kMissing = 0xE1FF;

class StringTableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AfxRegisterStringTable(a, {{kShared, u"from A"}, {kOnlyA, u"only in A"}});
    AfxRegisterStringTable(b, {{kShared, u"from B"}});
  }
  void TearDown() override {
    AfxUnregisterStringTable(a);
    AfxUnregisterStringTable(b);
  }
  const HINSTANCE a = FakeModule(0x71);
  const HINSTANCE b = FakeModule(0x72);
};

TEST_F(StringTableTest, ModuleFormReadsThatModulesTable) {
  CString s;
  EXPECT_TRUE(s.LoadString(a, kShared));
  EXPECT_EQ(s.Compare(u"from A"), 0);
  EXPECT_TRUE(s.LoadString(b, kShared));
  EXPECT_EQ(s.Compare(u"from B"), 0);
  EXPECT_TRUE(AfxLoadStringFrom(a, kOnlyA, s));
  EXPECT_EQ(s.Compare(u"only in A"), 0);
}

TEST_F(StringTableTest, ModuleLessFormFollowsTheCurrentResourceHandle) {
  const HINSTANCE saved = AfxGetResourceHandle();
  CString s;
  AfxSetResourceHandle(b);
  EXPECT_TRUE(s.LoadString(kShared));
  EXPECT_EQ(s.Compare(u"from B"), 0);
  EXPECT_FALSE(s.LoadString(kOnlyA));  // A is not on the chain

  AfxSetResourceHandle(a);
  AfxRegisterStringTable(a, {{kShared, u"A again"}});  // a later registration replaces the entry
  EXPECT_TRUE(s.LoadString(kShared));
  EXPECT_EQ(s.Compare(u"A again"), 0);
  EXPECT_TRUE(s.LoadString(kOnlyA));  // earlier entries of A stay
  AfxSetResourceHandle(saved);
}

TEST_F(StringTableTest, MissingStringGivesFalseAndEmpty) {
  CString s(u"old text");
  EXPECT_FALSE(s.LoadString(kMissing));
  EXPECT_TRUE(s.IsEmpty());
  s = u"old text";
  EXPECT_FALSE(s.LoadString(nullptr, kMissing));
  EXPECT_TRUE(s.IsEmpty());

  AfxUnregisterStringTable(a);
  EXPECT_FALSE(s.LoadString(a, kOnlyA));
}

}  // namespace
