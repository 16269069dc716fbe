// The rectangle index over a control's drawing: rectangles as lines with the host's id in their
// extended data, found again through the display kernel's fast selection. The kernel's rule for this
// query (extents): a rectangle is found when its extents and the window overlap, edges included; the
// random rectangles here never touch a window's edge exactly, so a brute-force overlap scan decides.
#include "control/graph/KvSearchSpaceIndex.h"

#include "tests/control/api/ControlDocTestKit.h"

#include "drawing/database/KcDbObjectPointer.h"

#include "drawing/database/KcDbDatabase.h"
#include "drawing/document/KvViewHelpers.h"
#include "drawing/entities/KcDbLine.h"
#include "drawing/runtime/KvResultList.h"
#include "tests/drawing/EntityTestKit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace {

class SearchSpaceIndexTest : public ControlDocFixture {
 protected:
  void SetUp() override {
    ControlDocFixture::SetUp();
    m_control = AddControl(800, 600);
  }
  //! What a host does when a redraw flag comes back 1.
  void Regen() { Kv::Regen(DocOf(m_control)->KcApDoc()); }

  COcxDlg* m_control = nullptr;
};

struct Rect {
  double x1, y1, x2, y2;  // as given (any corner order)
  std::int64_t host;
  std::int64_t key;
  bool erased = false;
  bool Overlaps(double qx1, double qy1, double qx2, double qy2) const {
    return std::min(x1, x2) <= qx2 && std::max(x1, x2) >= qx1 && std::min(y1, y2) <= qy2 && std::max(y1, y2) >= qy1;
  }
};

std::vector<std::int64_t> Sorted(std::vector<std::int64_t> v) {
  std::sort(v.begin(), v.end());
  return v;
}

TEST_F(SearchSpaceIndexTest, WithoutAControlEverythingAnswersZero) {
  KvSearchSpaceIndex index;
  int redraw = 7;
  EXPECT_EQ(index.Add({0, 0}, {1, 1}, 5, redraw), 0);
  EXPECT_EQ(redraw, 0);
  std::vector<std::int64_t> ids;
  EXPECT_EQ(index.SSGet({0, 0}, {1, 1}, ids), 0);
  EXPECT_EQ(index.ZoomE(), 0);
  redraw = 7;
  EXPECT_EQ(index.Modify(1, {0, 0}, {1, 1}, redraw), 0);
  EXPECT_EQ(redraw, 0);
  EXPECT_EQ(index.Erase(1, redraw, 1), 0);
}

TEST_F(SearchSpaceIndexTest, RandomRectanglesComeBackAsABruteForceScanSays) {
  KvSearchSpaceIndex index(m_control);
  std::mt19937_64 random(110);
  std::uniform_real_distribution<double> where(0.0, 1000.0);
  std::uniform_real_distribution<double> size(0.1, 30.0);
  std::vector<Rect> rects;
  int redraws = 0;
  const std::int64_t base = (std::int64_t{1} << 32) + 5;
  for (int k = 0; k < 10000; ++k) {
    const double x = where(random), y = where(random), w = size(random), h = size(random);
    Rect r{x, y, x + w, y + h, base + std::int64_t{k} * 4099, 0};
    if (k % 3 == 0) {
      std::swap(r.x1, r.x2);  // upper-right first for some
      std::swap(r.y1, r.y2);
    }
    int redraw = -1;
    r.key = index.Add({r.x1, r.y1}, {r.x2, r.y2}, r.host, redraw);
    ASSERT_NE(r.key, 0);
    EXPECT_TRUE(redraw == 0 || redraw == 1);
    redraws += redraw;
    rects.push_back(r);
  }
  // The control has a display: every new line has its display data at once (no redraw asked).
  EXPECT_EQ(redraws, 0);
  // The line carries the host id's two halves.
  {
    KcDbObjectId id;
    id.setFromOldId(rects[1].key);
    KcDbObjectPointer<KcDbLine> line(id, KcDb::kForRead);
    ASSERT_EQ(line.openStatus(), Kcad::eOk);
    resbuf* chain = line->xData(KvSearchSpaceIndex::kAppName);
    ASSERT_NE(chain, nullptr);
    ASSERT_NE(chain->rbnext, nullptr);
    EXPECT_EQ(chain->rbnext->restype, 1071);
    EXPECT_EQ(chain->rbnext->resval.rlong, static_cast<std::int32_t>(rects[1].host & 0xffffffff));
    EXPECT_EQ(chain->rbnext->rbnext->resval.rlong, 1);
    Kv::kcutRelRb(chain);
  }
  // Erase every seventh, restore every fourteenth.
  for (std::size_t k = 0; k < rects.size(); k += 7) {
    int redraw = -1;
    ASSERT_EQ(index.Erase(rects[k].key, redraw, 1), 1);
    EXPECT_EQ(redraw, 0);
    rects[k].erased = true;
    EXPECT_EQ(index.Erase(rects[k].key, redraw, 1), 1) << "already erased";
    int moved = -1;
    EXPECT_EQ(index.Modify(rects[k].key, {0, 0}, {1, 1}, moved), 0) << "an erased rectangle";
  }
  redraws = 0;
  for (std::size_t k = 0; k < rects.size(); k += 14) {
    int redraw = -1;
    ASSERT_EQ(index.Erase(rects[k].key, redraw, 0), 1);
    redraws += redraw;
    rects[k].erased = false;
  }
  // Move a few.
  for (std::size_t k = 5; k < rects.size(); k += 501) {
    int redraw = -1;
    Rect& r = rects[k];
    if (r.erased) {
      continue;
    }
    r.x1 = where(random);
    r.y1 = where(random);
    r.x2 = r.x1 + size(random);
    r.y2 = r.y1 + size(random);
    ASSERT_EQ(index.Modify(r.key, {r.x2, r.y2}, {r.x1, r.y1}, redraw), 1);
    redraws += redraw;
  }
  if (redraws > 0) {
    Regen();
  }
  std::uniform_real_distribution<double> span(1.0, 150.0);
  int nonEmpty = 0;
  for (int q = 0; q < 200; ++q) {
    const double x = where(random), y = where(random);
    const double qx1 = x, qy1 = y, qx2 = x + span(random), qy2 = y + span(random);
    std::vector<std::int64_t> expected;
    for (const Rect& r : rects) {
      if (!r.erased && r.Overlaps(qx1, qy1, qx2, qy2)) {
        expected.push_back(r.host);
      }
    }
    std::vector<std::int64_t> found;
    const int answer =
        q % 2 == 0 ? index.SSGet({qx1, qy1}, {qx2, qy2}, found) : index.SSGet({qx2, qy2}, {qx1, qy1}, found);
    EXPECT_EQ(answer, expected.empty() ? 0 : 1);
    ASSERT_EQ(Sorted(found), Sorted(expected)) << "window " << q;
    nonEmpty += expected.empty() ? 0 : 1;
  }
  EXPECT_GT(nonEmpty, 150);
  std::vector<std::int64_t> kept{42};
  EXPECT_EQ(index.SSGet({-500, -500}, {-400, -400}, kept), 1) << "entries already there count";
  EXPECT_EQ(kept.size(), 1u);
  EXPECT_EQ(index.ZoomE(), 1);
}

TEST_F(SearchSpaceIndexTest, OnlyKeysItHandedOutAreTakenBack) {
  KvSearchSpaceIndex index(m_control);
  KvSearchSpaceIndex other(m_control);
  int redraw = 0;
  const std::int64_t key = index.Add({0, 0}, {2, 2}, 9, redraw);
  ASSERT_NE(key, 0);
  Regen();
  // A line of the same drawing that this index did not make, a forged key and 0.
  const KcDbObjectId stranger =
      kvtest::appendEntity(DocOf(m_control)->DataBase()->modelSpace(), new KcDbLine({5, 5, 0}, {6, 6, 0}));
  for (const std::int64_t forged : {stranger.asOldId(), key + 1, std::int64_t{0}, std::int64_t{-1}}) {
    EXPECT_EQ(index.Modify(forged, {0, 0}, {1, 1}, redraw), 0) << forged;
    EXPECT_EQ(index.Erase(forged, redraw, 1), 0) << forged;
  }
  EXPECT_EQ(other.Erase(key, redraw, 1), 0) << "another index's key";
  EXPECT_EQ(index.Erase(key, redraw, 1), 1);
  std::vector<std::int64_t> ids;
  EXPECT_EQ(index.SSGet({-1, -1}, {3, 3}, ids), 0);
  EXPECT_EQ(index.Erase(key, redraw, 0), 1);
  if (redraw == 1) {
    Regen();
  }
  EXPECT_EQ(index.SSGet({-1, -1}, {3, 3}, ids), 1);
  EXPECT_EQ(ids, std::vector<std::int64_t>{9});
}

// Keys belong to the drawing they were handed out in: over another control (the first one's drawing
// may be gone) they are not taken back.
TEST_F(SearchSpaceIndexTest, KeysAreForgottenWhenTheControlChanges) {
  COcxDlg* other = AddControl(200, 100);
  KvSearchSpaceIndex index(m_control);
  int redraw = 0;
  const std::int64_t key = index.Add({0, 0}, {2, 2}, 9, redraw);
  ASSERT_NE(key, 0);
  index.SetControl(m_control);
  EXPECT_EQ(index.Modify(key, {0, 0}, {3, 3}, redraw), 1) << "the same control keeps them";
  index.SetControl(other);
  EXPECT_EQ(index.Modify(key, {0, 0}, {1, 1}, redraw), 0);
  EXPECT_EQ(index.Erase(key, redraw, 1), 0);
  index.SetControl(nullptr);
  EXPECT_EQ(index.Erase(key, redraw, 1), 0);
}

}  // namespace
