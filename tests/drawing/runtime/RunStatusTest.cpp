// Inside a web browser a second registration refreshes the descriptor in place.
#include "drawing/runtime/ArxClassHierarchy.h"

#include "kernel/core/KvKernelKv.h"
#include "kernel/testkit/KvTestKernel.h"

#include <gtest/gtest.h>

namespace {

KcRxObject* makeNothing() { return nullptr; }

// The kernel's fixture puts the run status (and every other switch) back after the test.
class RunStatusTest : public KvTestKernel {};

TEST_F(RunStatusTest, RegistrationInsideABrowserRefreshesInPlace) {
  ArxClassHierarchy tree;
  KcRxClass* a = tree.registerClass(u"A", u"KcRxObject", nullptr, u"OLD", 500, 201, 0xBFF, u"App", true, true, 21);
  KcRxClass* b = tree.registerClass(u"B", u"KcRxObject", nullptr, nullptr, 500, 201, 0xBFF, nullptr, true, true, -2);
  ASSERT_TRUE(a && b);

  Kv::SetRunStatus(Kv::kRuningAtIE);
  KcRxClass* again =
      tree.registerClass(u"A", u"KcRxObject", makeNothing, u"NEW", 600, 300, 1, nullptr, false, false, 22);
  EXPECT_EQ(again, a);
  EXPECT_EQ(CString(a->DXF0()), CString(u"NEW"));
  EXPECT_EQ(CString(a->App()), CString(u"App"));  // a null application name keeps the old one
  EXPECT_EQ(a->FileVar(), 600);
  EXPECT_FALSE(a->IsSystemEntity());
  EXPECT_EQ(a->GetFileId(), 22);
  EXPECT_EQ(tree.findByFileId(21), a);
  EXPECT_EQ(tree.findByFileId(22), a);
  EXPECT_EQ(tree.root()->GetChild(), a);  // the child list is unchanged
  EXPECT_EQ(a->GetSibling(), b);
  EXPECT_EQ(b->GetSibling(), nullptr);
  // A refresh under an unknown parent is refused and changes nothing.
  EXPECT_EQ(tree.registerClass(u"A", u"Missing", nullptr, u"X", 500, 201, 0xBFF, nullptr, true, true, -2), nullptr);
  EXPECT_EQ(CString(a->DXF0()), CString(u"NEW"));

  // Removal leaves no file-id entry behind, not even the old one.
  EXPECT_TRUE(tree.removeClass(a));
  EXPECT_EQ(tree.findByFileId(21), nullptr);
  EXPECT_EQ(tree.findByFileId(22), nullptr);
}

}  // namespace
