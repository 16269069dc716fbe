// The rectangle index under Wine, with its real hidden dialog and control window: the calls before
// Create, the window's life, and 10,000 random rectangles found again through the display kernel's
// fast selection. The kernel's rule for the index's query (get flag 3): a line is reported when its
// extents (the rectangle, corners in any order) and the query window overlap, edges included. The
// random corners here never meet a window's edge exactly, so a brute-force overlap scan of the
// rectangles still standing decides what SSGet must give back.
#include "control/graph/KvSearchSpace.h"

#include "tests/control/api/TarvoTestKit.h"
#include "tests/control/window/win/WindowPixels.h"

#include "control/api/COcxDlgObjectAlloc.h"
#include "control/api/TarvoData.h"

#include "kernel/core/KvKernelKv.h"

#include "afx/test/AppFixture.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

namespace {

//! The index's dialog: this thread's top-level windows captioned "Dialog".
std::vector<HWND> IndexWindows() {
  std::vector<HWND> found;
  ::EnumThreadWindows(
      ::GetCurrentThreadId(),
      [](HWND window, LPARAM list) -> BOOL {
        wchar_t caption[16] = {};
        ::GetWindowTextW(window, caption, 16);
        if (std::wstring(caption) == L"Dialog") {
          reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&found));
  return found;
}

int Controls() { return Tarvo52::Data().m_instances->GetCount(); }

struct Rect {
  double x1, y1, x2, y2;  // as given
  std::int64_t host;
  std::int64_t key = 0;
  bool erased = false;
  bool Overlaps(double qx1, double qy1, double qx2, double qy2) const {
    return std::min(x1, x2) <= qx2 && std::max(x1, x2) >= qx1 && std::min(y1, y2) <= qy2 && std::max(y1, y2) >= qy1;
  }
};

std::vector<std::int64_t> Sorted(const CArray<std::int64_t, std::int64_t>& ids) {
  std::vector<std::int64_t> v;
  for (INT_PTR i = 0; i < ids.GetSize(); ++i) {
    v.push_back(ids[i]);
  }
  std::sort(v.begin(), v.end());
  return v;
}

class SearchSpaceWindowTest : public TarvoTestFixture {
 protected:
  void SetUp() override {
    TarvoTestFixture::SetUp();
    Start();
  }
  afx::test::AppFixture m_app;
};

TEST_F(SearchSpaceWindowTest, EverythingAnswersZeroBeforeCreateAndTheWindowLivesWithTheIndex) {
  const int controls = Controls();
  auto index = std::make_unique<KvSearchSpace>();
  int redraw = 7;
  EXPECT_EQ(index->Add({0, 0}, {1, 1}, 5, redraw), 0);
  EXPECT_EQ(redraw, 0);
  CArray<std::int64_t, std::int64_t> ids;
  EXPECT_EQ(index->SSGet({0, 0}, {1, 1}, ids), 0);
  EXPECT_EQ(index->ZoomE(), 0);
  EXPECT_EQ(index->Show(1), 0);
  redraw = 7;
  EXPECT_EQ(index->Modify(1, {0, 0}, {1, 1}, redraw), 0);
  EXPECT_EQ(redraw, 0);
  EXPECT_EQ(index->Erase(1, redraw, 1), 0);
  EXPECT_TRUE(IndexWindows().empty());
  EXPECT_EQ(Controls(), controls);

  KvDocBase* active = Kv::ActiveDoc();
  ASSERT_EQ(index->Create(), 1);
  EXPECT_EQ(index->Create(), 0) << "the window exists already";
  EXPECT_EQ(Kv::ActiveDoc(), active) << "the index's drawing never becomes the active one";
  const std::vector<HWND> windows = IndexWindows();
  ASSERT_EQ(windows.size(), 1u);
  const HWND window = windows.front();
  EXPECT_FALSE(::IsWindowVisible(window)) << "it starts hidden";
  EXPECT_EQ(Controls(), controls + 1);
  EXPECT_NE(::GetWindow(window, GW_CHILD), nullptr) << "the control inside it";

  const std::int64_t key = index->Add({10, 10}, {20, 30}, (std::int64_t{1} << 32) + 5, redraw);
  ASSERT_NE(key, 0);
  EXPECT_EQ(index->Show(1), 1);
  EXPECT_EQ(index->ZoomE(), 1);
  kvtest::Pump(200);
  EXPECT_TRUE(::IsWindowVisible(window));
  EXPECT_EQ(index->Show(0), 1);
  EXPECT_FALSE(::IsWindowVisible(window));

  // A copy shares the index: its keys work through either, and only the last one gone frees it.
  auto copy = std::make_unique<KvSearchSpace>(*index);
  index.reset();
  EXPECT_TRUE(::IsWindow(window));
  EXPECT_EQ(copy->SSGet({0, 0}, {15, 15}, ids), 1);
  EXPECT_EQ(Sorted(ids), (std::vector<std::int64_t>{(std::int64_t{1} << 32) + 5}));
  EXPECT_EQ(copy->Erase(key, redraw, 1), 1);
  copy.reset();
  EXPECT_FALSE(::IsWindow(window));
  EXPECT_EQ(Controls(), controls) << "the control went with the dialog";
}

TEST_F(SearchSpaceWindowTest, RandomRectanglesComeBackAsABruteForceOverlapSays) {
  KvSearchSpace index;
  ASSERT_EQ(index.Create(), 1);
  std::mt19937_64 random(20103);
  std::uniform_real_distribution<double> where(0.0, 1000.0);
  std::uniform_real_distribution<double> size(0.1, 30.0);
  std::vector<Rect> rects;
  const std::int64_t base = (std::int64_t{1} << 32) + 5;
  int redraws = 0;
  for (int k = 0; k < 10000; ++k) {
    const double x = where(random), y = where(random), w = size(random), h = size(random);
    Rect r{x, y, x + w, y + h, base + std::int64_t{k} * 7919};
    if (k % 3 == 0) {
      std::swap(r.x1, r.x2);  // the upper-right corner first
      std::swap(r.y1, r.y2);
    }
    if (k % 5 == 0) {
      r.host = -r.host;  // every bit of the id travels
    }
    int redraw = -1;
    r.key = index.Add({r.x1, r.y1}, {r.x2, r.y2}, r.host, redraw);
    ASSERT_NE(r.key, 0) << k;
    ASSERT_TRUE(redraw == 0 || redraw == 1);
    redraws += redraw;
    rects.push_back(r);
  }
  EXPECT_EQ(redraws, 0) << "the control's display holds every new line at once";

  // Erase every seventh; erasing again is no change; an erased one cannot be moved.
  for (std::size_t k = 0; k < rects.size(); k += 7) {
    int redraw = -1;
    ASSERT_EQ(index.Erase(rects[k].key, redraw, 1), 1);
    EXPECT_EQ(redraw, 0);
    rects[k].erased = true;
    EXPECT_EQ(index.Erase(rects[k].key, redraw, 1), 1);
    int moved = -1;
    EXPECT_EQ(index.Modify(rects[k].key, {0, 0}, {1, 1}, moved), 0) << "an erased rectangle";
    EXPECT_EQ(moved, 0);
  }
  // Restore every fourteenth, move a few of the others.
  for (std::size_t k = 0; k < rects.size(); k += 14) {
    int redraw = -1;
    ASSERT_EQ(index.Erase(rects[k].key, redraw, 0), 1);
    rects[k].erased = false;
  }
  for (std::size_t k = 5; k < rects.size(); k += 501) {
    Rect& r = rects[k];
    if (r.erased) {
      continue;
    }
    r.x1 = where(random);
    r.y1 = where(random);
    r.x2 = r.x1 + size(random);
    r.y2 = r.y1 + size(random);
    int redraw = -1;
    ASSERT_EQ(index.Modify(r.key, {r.x2, r.y2}, {r.x1, r.y1}, redraw), 1);
  }
  // Keys the index never handed out: a neighbour of a real one, garbage, and 0.
  int redraw = -1;
  for (const std::int64_t forged : {rects[1].key + 1, rects[1].key ^ (std::int64_t{1} << 40), std::int64_t{-1},
                                    std::int64_t{0x7fffffffffff}, std::int64_t{0}}) {
    EXPECT_EQ(index.Modify(forged, {0, 0}, {1, 1}, redraw), 0) << forged;
    EXPECT_EQ(index.Erase(forged, redraw, 1), 0) << forged;
  }

  std::uniform_real_distribution<double> span(1.0, 150.0);
  int nonEmpty = 0;
  for (int q = 0; q < 200; ++q) {
    const double qx1 = where(random), qy1 = where(random);
    const double qx2 = qx1 + span(random), qy2 = qy1 + span(random);
    std::vector<std::int64_t> expected;
    for (const Rect& r : rects) {
      if (!r.erased && r.Overlaps(qx1, qy1, qx2, qy2)) {
        expected.push_back(r.host);
      }
    }
    std::sort(expected.begin(), expected.end());
    CArray<std::int64_t, std::int64_t> found;
    const int answer =
        q % 2 == 0 ? index.SSGet({qx1, qy1}, {qx2, qy2}, found) : index.SSGet({qx2, qy2}, {qx1, qy1}, found);
    EXPECT_EQ(answer, expected.empty() ? 0 : 1);
    ASSERT_EQ(Sorted(found), expected) << "window " << q;
    nonEmpty += expected.empty() ? 0 : 1;
  }
  EXPECT_GT(nonEmpty, 150);
  CArray<std::int64_t, std::int64_t> kept;
  kept.Add(42);
  EXPECT_EQ(index.SSGet({-500, -500}, {-400, -400}, kept), 1) << "entries already there count";
  EXPECT_EQ(kept.GetSize(), 1);
}

}  // namespace
