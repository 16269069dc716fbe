// Temporary display objects: the two lists of a display, lookup and deletion by class record,
// ownership, buffer invalidation and drawing order.
#include "kernel/core/KvDisplay.h"
#include "kernel/core/KvTempDisplayObject.h"
#include "kernel/testkit/KvTestKernel.h"

#include "afx/core/afxdc.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

using KvTempObjects = KvTestKernel;

// Filled by the Draw overrides below in call order; with g_deleted it is the only trace an object
// leaves once its display has deleted it.
std::vector<std::string> g_drawn;
// Counts destructor runs, on the heap and on the stack alike. A TestMarker counts once, through
// its TestGrip base.
int g_deleted = 0;

// A grip: draws a line at its x so the drawing order shows on the canvas.
class TestGrip : public KvTempDisplayObject {
 public:
  explicit TestGrip(int x, std::string name = "grip") : m_x(x), m_name(std::move(name)) {}
  ~TestGrip() override { ++g_deleted; }
  KvDynCreate* GetRuntimeClass() const override { return &classTestGrip; }
  bool IsEqual(const KvTempDisplayObject* other) const override {
    // IsKindOf accepts derived records too, so a TestMarker passes and the cast holds; a null or
    // foreign object gives null and compares unequal.
    const auto* grip = other && other->IsKindOf(&classTestGrip) ? static_cast<const TestGrip*>(other) : nullptr;
    return grip != nullptr && grip->m_x == m_x;
  }
  // The name is recorded even without a device context, so the order can be checked with
  // DrawAll(nullptr).
  int Draw(CDC* dc) override {
    g_drawn.push_back(m_name);
    if (dc != nullptr) {
      dc->MoveTo(m_x, 0);
      dc->LineTo(m_x, 10);
    }
    return 1;
  }
  static KvDynCreate classTestGrip;

 private:
  int m_x;
  std::string m_name;
};

// A marker derived from the grip: a class record of its own.
class TestMarker : public TestGrip {
 public:
  using TestGrip::TestGrip;
  // Without this override a marker would report the grip's record, and look-up or deletion by
  // class could not tell the two apart.
  KvDynCreate* GetRuntimeClass() const override { return &classTestMarker; }
  static KvDynCreate classTestMarker;
};

// Has no class record of its own, so the tests reach it only through its list and the two globals.
class TestRubberBand : public KvTempDisplayObjectNoBuffer {
 public:
  ~TestRubberBand() override { ++g_deleted; }
  int Draw(CDC*) override {
    g_drawn.push_back("band");
    return 1;
  }
};

KvDynCreate TestGrip::classTestGrip = {
    "TestGrip", sizeof(TestGrip), nullptr, &KvTempDisplayObject::classKvTempDisplayObject,
    nullptr,    nullptr,          nullptr, nullptr};
// The fourth entry links to the parent record; naming the grip here is what makes a marker a kind
// of grip in TestGrip::IsEqual.
KvDynCreate TestMarker::classTestMarker = {
    "TestMarker", sizeof(TestMarker), nullptr, &TestGrip::classTestGrip, nullptr, nullptr, nullptr, nullptr};

class KvTempObjectsTest : public KvTestKernel {
 protected:
  // The globals outlive a test, so without this reset names and counts would carry over into the
  // next one.
  void SetUp() override {
    KvTestKernel::SetUp();
    g_drawn.clear();
    g_deleted = 0;
  }
  KvTempDisplayObjectControl* List() const { return KvDisplay::GetTempDisplayObjectControl(Display()); }
};

TEST_F(KvTempObjectsTest, AppendedObjectsAreFoundByTheirExactClassRecord) {
  auto* grip1 = new TestGrip(1);
  auto* marker = new TestMarker(2);
  auto* grip2 = new TestGrip(3);
  // The marker goes in first on purpose: a look-up that accepted derived classes would return it
  // instead of grip1.
  List()->Append(marker);
  List()->Append(grip1);
  List()->Append(grip2);
  List()->Append(grip2);  // once only
  List()->Append(nullptr);
  EXPECT_EQ(List()->GetCount(), 3);
  EXPECT_EQ(grip1->m_pDisplay, Display());

  EXPECT_EQ(List()->Get(&TestGrip::classTestGrip), grip1);  // not the marker derived from it
  EXPECT_EQ(List()->Get(&TestMarker::classTestMarker), marker);
  // Every listed object derives from this class, but none carries exactly its record.
  EXPECT_EQ(List()->Get(&KvTempDisplayObject::classKvTempDisplayObject), nullptr);
  std::vector<KvTempDisplayObject*> grips;
  List()->GetAll(&TestGrip::classTestGrip, grips);
  EXPECT_EQ(grips, (std::vector<KvTempDisplayObject*>{grip1, grip2}));
}

TEST_F(KvTempObjectsTest, DeletionByClassByObjectAndByEquality) {
  List()->Append(new TestGrip(1));
  auto* marker = new TestMarker(2);
  List()->Append(marker);
  List()->Append(new TestGrip(3));
  List()->Append(new TestGrip(5));

  List()->Del(&TestGrip::classTestGrip);  // every grip, the marker stays
  EXPECT_EQ(g_deleted, 3);
  ASSERT_EQ(List()->GetCount(), 1);
  EXPECT_EQ(List()->GetAt(0), marker);

  // An equal object that is not listed deletes the listed one and stays the caller's.
  TestMarker probe(2);
  // The marker matches because both have x 2. The count goes from 3 to 4 for the listed object
  // alone, as the probe lives until the test ends.
  List()->Del(&probe);
  EXPECT_EQ(g_deleted, 4);
  EXPECT_EQ(List()->GetCount(), 0);
  TestGrip stranger(9);
  List()->Del(&stranger);  // nothing listed equals it: nothing happens, and it is not deleted here
  EXPECT_EQ(g_deleted, 4);
}

TEST_F(KvTempObjectsTest, RemoveDetachesWithoutDeleting) {
  auto* grip = new TestGrip(1);
  List()->Append(grip);
  EXPECT_TRUE(List()->Remove(grip));
  EXPECT_FALSE(List()->Remove(grip));
  EXPECT_EQ(grip->m_pDisplay, nullptr);
  EXPECT_EQ(g_deleted, 0);
  // Remove handed ownership back, so the test must free the grip itself.
  delete grip;
}

TEST_F(KvTempObjectsTest, ChangesMakeOnlyTheTemporaryBufferStale) {
  auto* grip = new TestGrip(1);
  // Marks the buffers valid again after checking, so that each step starts from a clean state.
  const auto expectTempStaleOnly = [&](const char* what) {
    EXPECT_TRUE(KvDisplay::IsTempBufferStale(Display())) << what;
    EXPECT_FALSE(KvDisplay::IsBufferStale(Display())) << what;
    KvDisplay::MarkBuffersValid(Display());
  };
  KvDisplay::MarkBuffersValid(Display());
  List()->Append(grip);
  expectTempStaleOnly("append");
  List()->Remove(grip);
  expectTempStaleOnly("remove");
  List()->Append(grip);
  // Append has just made the temporary buffer stale; without this the next check would pass even
  // if Del marked nothing.
  KvDisplay::MarkBuffersValid(Display());
  List()->Del(&TestGrip::classTestGrip);
  expectTempStaleOnly("delete by class");
  List()->Append(new TestGrip(2));
  KvDisplay::MarkBuffersValid(Display());
  List()->RemoveAll();
  expectTempStaleOnly("remove all");
  // One grip from Del and one from RemoveAll; the earlier Remove added nothing.
  EXPECT_EQ(g_deleted, 2);
}

TEST_F(KvTempObjectsTest, DrawnInListOrderWithFlaggedObjectsLast) {
  List()->Append(new TestGrip(10, "a"));
  auto* last = new TestGrip(20, "last");
  // Second in the list but flagged, so it must move behind "b" and "c".
  last->m_nFlag = KvTempDisplayObject::kDrawLast;
  List()->Append(last);
  List()->Append(new TestMarker(30, "b"));
  List()->Append(new TestGrip(40, "c"));
#if defined(_WIN32)
  EXPECT_EQ(List()->DrawAll(nullptr), 4);
#else
  KvRecordingCanvas canvas(100, 100);
  CDC dc(&canvas);
  EXPECT_EQ(List()->DrawAll(&dc), 4);
  std::vector<int> xs;  // the x of each line on the canvas, in drawing order
  for (const std::string& op : canvas.Ops()) {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    // Only operations with all four coordinates count: the grip at 10 gives x0 = 10, and other
    // canvas output is skipped.
    if (std::sscanf(op.c_str(), "line %d,%d %d,%d", &x0, &y0, &x1, &y1) == 4) {
      xs.push_back(x0);
    }
  }
  EXPECT_EQ(xs, (std::vector<int>{10, 30, 40, 20})) << ::testing::PrintToString(canvas.Ops());
#endif
  EXPECT_EQ(g_drawn, (std::vector<std::string>{"a", "b", "c", "last"}));
}

TEST_F(KvTempObjectsTest, ReleasingTheDisplayDeletesBothLists) {
  // A display of its own, so releasing it leaves the fixture's Display() alone.
  KvDisplay* off = KvDisplay::InitDisplay(nullptr, KvDisplay::kOffScreen);
  KvDisplay::GetTempDisplayObjectControl(off)->Append(new TestGrip(1));
  auto* band = new TestRubberBand();
  KvDisplay::GetTempDisplayObjectControlNoBuffer(off)->Append(band);
  EXPECT_EQ(band->m_pDisplay, off);
  EXPECT_EQ(KvDisplay::GetTempDisplayObjectControlNoBuffer(off)->DrawAll(nullptr), 1);
  KvDisplay::Release(off);
  // One object from each list; band is dangling from here on.
  EXPECT_EQ(g_deleted, 2);
}

}  // namespace
