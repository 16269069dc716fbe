// The drawn cursor: inverted pixels under the cross-hair and pick box, restored when it moves; the
// special cursors put the type and the document's view cursor back.
#include "kernel/core/KvCursorDraw.h"
#include "kernel/core/KvDisplay.h"
#include "kernel/core/KvDocBase.h"
#include "kernel/core/KvKernelKv.h"
#include "kernel/core/KvRender.h"
#include "kernel/testkit/KvTestKernel.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

class KvCursorDrawTest : public KvTestKernel {
 protected:
  void SetUp() override {
    KvTestKernel::SetUp();
    ResetTestDocument(120, 80, 0.0, 0.0, 120.0, 80.0);
    ASSERT_TRUE(m_dib.Create(120, 80));
    m_dib.GetDC()->FillSolidRect(0, 0, 120, 80, RGB(10, 20, 30));
  }
  //! Pixels that differ from the background.
  std::vector<std::pair<int, int>> Marked() const {
    std::vector<std::pair<int, int>> out;
    for (int y = 0; y < 80; ++y) {
      for (int x = 0; x < 120; ++x) {
        if (m_dib.Pixel(x, y) != RGB(10, 20, 30)) {
          out.emplace_back(x, y);
        }
      }
    }
    return out;
  }
  KvDIBSectionDC m_dib;
};

TEST_F(KvCursorDrawTest, CrossHairInvertsAndMovesCleanly) {
  KvCursorDrawManager* m = KvDisplay::GetCursorDrawManager(Display());
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->GetCursorType(), KvCursorDrawManager::kCrossHairPickBox);
  CPoint pos;
  EXPECT_FALSE(m->GetBakCursorPos(pos));
  m->ChangeCursor(KvCursorDrawManager::kCrossHair);
  m->DrawCursor(CPoint(30, 40), m_dib.GetDC());
  // A full row and a full column, the crossing pixel once: 120 + 80 - 1.
  std::vector<std::pair<int, int>> marked = Marked();
  EXPECT_EQ(marked.size(), 199u);
  for (const auto& p : marked) {
    EXPECT_TRUE(p.first == 30 || p.second == 40);
    EXPECT_EQ(m_dib.Pixel(p.first, p.second), RGB(255 - 10, 255 - 20, 255 - 30));
  }
  m->DrawCursor(CPoint(70, 20), m_dib.GetDC());
  marked = Marked();
  EXPECT_EQ(marked.size(), 199u);
  for (const auto& p : marked) {
    EXPECT_TRUE(p.first == 70 || p.second == 20);
  }
  ASSERT_TRUE(m->GetBakCursorPos(pos));
  EXPECT_EQ(pos.x, 70);
  KcGePoint3d d;
  ASSERT_TRUE(m->GetCursorPosDocCoord(d));
  EXPECT_NEAR(d.x, 70.0, 1.0);
  EXPECT_NEAR(d.y, 60.0, 1.0);

  // Cross-hair with pick box: the arms stop at the box, every pixel inverted once. The plain cross-hair
  // shown before is erased as it was drawn, though the type changed since.
  m->ChangeCursor(KvCursorDrawManager::kCrossHairPickBox);
  m->SetPickBoxWidth(10);
  m->DrawCursor(CPoint(60, 40), m_dib.GetDC());
  marked = Marked();
  // Box of side 11 (4 x 10 pixels of ring), arms: 120 - 11 and 80 - 11 pixels.
  EXPECT_EQ(marked.size(), static_cast<size_t>(40 + 109 + 69));
  for (const auto& p : marked) {
    EXPECT_TRUE(p.first == 60 || p.second == 40 || std::abs(p.first - 60) == 5 || std::abs(p.second - 40) == 5);
  }
  m->DrawCursor(CPoint(60, 40), m_dib.GetDC());  // same place: erased and drawn again
  EXPECT_EQ(Marked().size(), marked.size());
  m_dib.GetDC()->FillSolidRect(0, 0, 120, 80, RGB(10, 20, 30));
  m->ChangeCursor(KvCursorDrawManager::kNoDrawnCursor);
  m->DrawAfterRepaint(m_dib.GetDC());
  EXPECT_TRUE(Marked().empty());
  EXPECT_EQ(m->ChangeCursor(9), KvCursorDrawManager::kNoDrawnCursor);  // refused
  EXPECT_EQ(m->GetCursorType(), KvCursorDrawManager::kNoDrawnCursor);
}

// The cross-hair length of a display follows its document's, which follows the process default,
// until the display sets its own (a length set before the display existed must reach it).
TEST_F(KvCursorDrawTest, CrossHairLengthFollowsTheDocumentUntilTheDisplaySetsItsOwn) {
  KvCursorDrawManager* m = KvDisplay::GetCursorDrawManager(Display());
  ASSERT_NE(m, nullptr);
  const int saved = Kv::GetCrossLong();
  m->ChangeCursor(KvCursorDrawManager::kCrossHair);
  const struct {
    int process, document, display;
    std::size_t marked;  // arms of `length` each way: 2 * (2 * length + 1) - 1; 0: the whole view
  } cases[] = {{10, -1, -1, 41}, {10, 5, -1, 21}, {10, 5, 2, 9}, {10, 5, 0, 199}, {0, -1, -1, 199}};
  int x = 20;
  for (const auto& row : cases) {
    Kv::SetCrossLong(row.process);
    Doc()->SetCrossLong(row.document);
    m->SetCrossLong(row.display);
    const int expected = row.display >= 0 ? row.display : row.document >= 0 ? row.document : row.process;
    EXPECT_EQ(m->GetCrossLong(), expected) << row.process << " " << row.document << " " << row.display;
    m->DrawCursor(CPoint(x, 40), m_dib.GetDC());
    EXPECT_EQ(Marked().size(), row.marked) << row.process << " " << row.document << " " << row.display;
    x += 15;
  }
  Kv::SetCrossLong(saved);
  Doc()->SetCrossLong(-1);
}

TEST_F(KvCursorDrawTest, SpecialCursorsRestoreTypeAndViewCursor) {
  const struct { int in, out; } table[] = {{1, 1}, {3, 3}, {5, 5}, {7, 3}, {8, 2}, {13, 5}, {0, 1}, {42, 1}};
  for (const auto& t : table) {
    EXPECT_EQ(KvSpecialCursor::MapType(t.in), t.out) << t.in;
  }
  KvCursorDrawManager* m = KvDisplay::GetCursorDrawManager(Display());
  HCURSOR original = reinterpret_cast<HCURSOR>(static_cast<uintptr_t>(0x1234));
  FakeKernel()->m_cursor = original;
  {
    KvSpecialCursorForCoustomRect rect(Display());
    rect.SetCursorWidth(20, 10);
    EXPECT_EQ(m->GetCursorType(), KvCursorDrawManager::kRectangle);
    FakeKernel()->m_cursor = nullptr;  // a command changes the view cursor meanwhile
    m->DrawCursor(CPoint(50, 50), m_dib.GetDC());
    // The rectangle's ring: 2 x 20 + 2 x 10 pixels.
    EXPECT_EQ(Marked().size(), 60u);
  }
  EXPECT_EQ(m->GetCursorType(), KvCursorDrawManager::kCrossHairPickBox);
  EXPECT_EQ(FakeKernel()->m_cursor, original);
  {
    KvSpecialCursor keep(Display(), 8);
    EXPECT_EQ(m->GetCursorType(), KvCursorDrawManager::kPickBox);
    keep.SetNoRestore();
  }
  EXPECT_EQ(m->GetCursorType(), KvCursorDrawManager::kPickBox);
}

}  // namespace
