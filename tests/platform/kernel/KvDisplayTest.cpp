// Displays and their queries, on displays filled through the real search-space builder: rectangle
// queries against an independent brute-force test, draw order, hiding, removal of one chain, sub-entity
// paths, the point query's aperture and fast exit, polygons, the display table, and the ids a box
// selection reads.
#include "kernel/core/KvDisplay.h"
#include "kernel/core/KvKernelKv.h"
#include "kernel/core/KvSystemEventManager.h"
#include "kernel/core/KvSystemEventReactor.h"
#include "kernel/testkit/KvSpaceDataFixture.h"
#include "kernel/testkit/KvTestKernel.h"
#include "kernel/testkit/KvUnitDump.h"

#if defined(_WIN32)
#  include "afx/win/afxole.h"
#endif

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <vector>

using SpaceData::stuGraphUnit;

namespace {

struct DisplayDeleter {
  void operator()(KvDisplay* d) const { KvDisplay::Release(d); }
};
using DisplayPtr = std::unique_ptr<KvDisplay, DisplayDeleter>;

DisplayPtr NewDisplay() { return DisplayPtr(KvDisplay::InitDisplay(nullptr, KvDisplay::kModelSpace)); }

std::vector<int64_t> Ids(SpaceDataForGet* answer) {
  std::unique_ptr<SpaceDataForGet> owned(answer);
  std::vector<int64_t> ids;
  for (stuGraphUnit* u = owned ? owned->Data : nullptr; u; u = u->m_pNext) {
    ids.push_back(u->EntityId());
  }
  return ids;
}

std::vector<int64_t> Sorted(std::vector<int64_t> v) {
  std::sort(v.begin(), v.end());
  return v;
}

struct Line {
  int64_t id;
  KcGePoint2d a, b;
};

// Independent tests: a segment meets a box when their boxes overlap and the box's corners are not all
// strictly on one side of the segment's line.
bool BruteCrosses(const Line& l, const double q[4]) {
  if (std::max(l.a.x, l.b.x) < q[0] || std::min(l.a.x, l.b.x) > q[2] || std::max(l.a.y, l.b.y) < q[1] ||
      std::min(l.a.y, l.b.y) > q[3]) {
    return false;
  }
  const double cx[4] = {q[0], q[2], q[2], q[0]}, cy[4] = {q[1], q[1], q[3], q[3]};
  int pos = 0, neg = 0;
  for (int i = 0; i < 4; ++i) {
    const double s = (l.b.x - l.a.x) * (cy[i] - l.a.y) - (l.b.y - l.a.y) * (cx[i] - l.a.x);
    pos += s > 0;
    neg += s < 0;
  }
  return !(pos == 4 || neg == 4);
}

bool BruteBoxOverlap(const Line& l, const double q[4]) {
  return !(std::max(l.a.x, l.b.x) < q[0] || std::min(l.a.x, l.b.x) > q[2] || std::max(l.a.y, l.b.y) < q[1] ||
           std::min(l.a.y, l.b.y) > q[3]);
}

bool BruteInside(const Line& l, const double q[4]) {
  auto in = [&](const KcGePoint2d& p) { return p.x >= q[0] && p.x <= q[2] && p.y >= q[1] && p.y <= q[3]; };
  return in(l.a) && in(l.b);
}

//! The box selection's answer for `q` over `entities` (each with its `lines`), worked out line by line:
//! every findable line that crosses the box adds its entity's id to `cross`; an entity goes to `window`
//! when all its lines lie inside and one of them can be found. `findable(e, k)`: line k of e can be found.
template <class Entities, class Findable>
void BruteSelect(const Entities& entities, const double q[4], Findable findable, std::multiset<int64_t>& cross,
                 std::set<int64_t>& window) {
  for (const auto& e : entities) {
    bool allIn = true, found = false;
    for (size_t k = 0; k < e.lines.size(); ++k) {
      allIn = allIn && BruteInside(e.lines[k], q);
      found = found || (findable(e, k) && BruteBoxOverlap(e.lines[k], q));
      if (findable(e, k) && BruteCrosses(e.lines[k], q)) {
        cross.insert(e.id);
      }
    }
    if (allIn && found) {
      window.insert(e.id);
    }
  }
}

class KvDisplayTest : public KvTestKernel {};

// A field of lines (horizontal grid lines and random diagonals, more than the index scans without its
// grid): every rectangle query, exact and by extents, matches the brute-force answer, also after some
// chains are removed and new units arrive after the grid was built.
TEST_F(KvDisplayTest, RectangleQueriesMatchBruteForce) {
  DisplayPtr disp = NewDisplay();
  KvSpaceDataFixture fill(disp.get());
  std::mt19937 rng(7);
  std::uniform_real_distribution<double> pos(0.0, 400.0), len(-30.0, 30.0);
  std::vector<Line> lines;
  std::vector<stuGraphUnit*> heads;
  int64_t id = 1;
  for (int j = 0; j < 40; ++j) {
    for (int i = 0; i < 40; ++i, ++id) {
      Line l{id, {i * 10.0, j * 10.0}, {i * 10.0 + 5.0, j * 10.0}};
      if ((i + j) % 3 == 0) {
        l.a = {pos(rng), pos(rng)};
        l.b = {l.a.x + len(rng), l.a.y + len(rng)};
      }
      lines.push_back(l);
      heads.push_back(fill.AddLineUnit(l.id, l.a, l.b));
    }
  }
  auto check = [&](const char* stage) {
    std::uniform_real_distribution<double> corner(-20.0, 420.0), size(0.0, 120.0);
    for (int k = 0; k < 60; ++k) {
      const double x = corner(rng), y = corner(rng);
      const double q[4] = {x, y, x + size(rng), y + size(rng)};
      std::vector<int64_t> cross, box, window;
      for (const Line& l : lines) {
        if (BruteCrosses(l, q)) cross.push_back(l.id);
        if (BruteBoxOverlap(l, q)) box.push_back(l.id);
        if (BruteInside(l, q)) window.push_back(l.id);
      }
      // Corners given in any order; without draw-order keys the answer comes in filing order.
      EXPECT_EQ(Ids(KvDisplay::GetFastSelectData(q[2], q[3], q[0], q[1], disp.get(), 1, true)), cross) << stage;
      EXPECT_EQ(Sorted(Ids(KvDisplay::GetFastSelectData(q[0], q[1], q[2], q[3], disp.get(), 1, false))), box) << stage;
      EXPECT_EQ(Sorted(Ids(KvDisplay::GetFastSelectData(q[0], q[3], q[2], q[1], disp.get(), 3, true))), box) << stage;
      EXPECT_EQ(Ids(KvDisplay::GetFastSelectData(q[0], q[1], q[2], q[3], disp.get(), 2, true)), window) << stage;
    }
  };
  check("built");
  for (size_t k = 0; k < lines.size(); k += 5) {
    KvDisplay::RemoveSpaceData(disp.get(), heads[k]);
    lines[k].id = -1;
  }
  lines.erase(std::remove_if(lines.begin(), lines.end(), [](const Line& l) { return l.id < 0; }), lines.end());
  for (int k = 0; k < 50; ++k, ++id) {
    Line l{id, {pos(rng), pos(rng)}, {0, 0}};
    l.b = {l.a.x + len(rng), l.a.y + len(rng)};
    lines.push_back(l);
    fill.AddLineUnit(l.id, l.a, l.b);
  }
  EXPECT_EQ(KvDisplay::GetFiledCount(disp.get()), static_cast<int64_t>(lines.size()));
  check("after removal and filing");
  EXPECT_EQ(KvDisplay::GetFastSelectData(1e6, 1e6, 2e6, 2e6, disp.get(), 1, true), nullptr);
  EXPECT_EQ(KvDisplay::GetFastSelectData(0, 0, 400, 400, disp.get(), 0, true), nullptr);  // unknown flag
}

// The selection ids against an independent answer, for entities of one to four separate lines (one
// chain each, some spread far apart), some with a hidden line, on boxes whose edges often fall on
// the lines' ends: crossing answers each findable line that meets the box; a window takes an entity
// when all of its lines lie in the box, hidden ones too, and one of them can be found. Again after
// whole chains are removed (emptied slots beside the chains) and new ones filed after the build.
TEST_F(KvDisplayTest, SelectIdsFollowEachEntitysChain) {
  DisplayPtr disp = NewDisplay();
  KvSpaceDataFixture fill(disp.get());
  std::mt19937 rng(66);
  std::uniform_int_distribution<int> grid(0, 40);
  struct Entity {
    int64_t id;
    std::vector<Line> lines;
    std::vector<bool> hidden;
    stuGraphUnit* head;
  };
  std::vector<Entity> entities;
  auto addEntity = [&](int64_t id) {
    Entity e{id, {}, {}, nullptr};
    std::vector<std::pair<KcGePoint2d, KcGePoint2d>> ends;
    const int count = 1 + static_cast<int>(rng() % 4);
    const double spread = rng() % 3 == 0 ? 10.0 : 1.0;
    const KcGePoint2d at(grid(rng) * 10.0, grid(rng) * 10.0);
    for (int k = 0; k < count; ++k) {
      const KcGePoint2d a(at.x + spread * (grid(rng) % 7), at.y + spread * (grid(rng) % 7));
      const KcGePoint2d b(a.x + 1 + grid(rng) % 5, a.y + grid(rng) % 5);
      e.lines.push_back({id, a, b});
      ends.emplace_back(a, b);
    }
    e.head = fill.AddLines(id, ends);
    std::vector<stuGraphUnit*> units;
    KvDisplay::GetAllFiledUnits(disp.get(), units);
    // The entity's units are the last filed; now and then one of them is hidden.
    for (int k = 0; k < count; ++k) {
      const bool hide = rng() % 6 == 0;
      e.hidden.push_back(hide);
      if (hide) {
        units[units.size() - static_cast<size_t>(count - k)]->m_nFlag |= SpaceData::kVirtual;
      }
    }
    entities.push_back(e);
  };
  int64_t id = 1;
  for (; id <= 1500; ++id) {
    addEntity(id);
  }
  auto check = [&](const char* stage) {
    int taken = 0;
    for (int round = 0; round < 80; ++round) {
      const double x = grid(rng) * 10.0, y = grid(rng) * 10.0;
      const double q[4] = {x, y, x + grid(rng) * 3.0, y + grid(rng) * 3.0};
      std::multiset<int64_t> cross;
      std::set<int64_t> window;
      BruteSelect(
          entities, q, [](const Entity& e, size_t k) { return !e.hidden[k]; }, cross, window);
      std::vector<KvDisplay::SelectId> ids;
      KvDisplay::GetSelectIds(q[2], q[3], q[0], q[1], disp.get(), SpaceData::kCrossing, ids);
      std::multiset<int64_t> gotCross;
      for (const KvDisplay::SelectId& s : ids) {
        gotCross.insert(s.id);
        EXPECT_EQ(s.state, KvDisplay::kSelectIn);
      }
      EXPECT_EQ(gotCross, cross) << stage << ", round " << round;
      KvDisplay::GetSelectIds(q[0], q[1], q[2], q[3], disp.get(), SpaceData::kWindow, ids);
      std::set<int64_t> out, in;
      for (const KvDisplay::SelectId& s : ids) {
        ASSERT_NE(s.state, KvDisplay::kSelectAsk) << stage;  // every chain was filed in one piece
        (s.state == KvDisplay::kSelectOut ? out : in).insert(s.id);
      }
      std::set<int64_t> gotWindow;
      std::set_difference(in.begin(), in.end(), out.begin(), out.end(), std::inserter(gotWindow, gotWindow.end()));
      EXPECT_EQ(gotWindow, window) << stage << ", round " << round;
      taken += static_cast<int>(window.size());
    }
    EXPECT_GT(taken, 100) << stage;  // the rounds took entities by window
  };
  check("built");
  for (size_t k = 0; k < entities.size(); k += 3) {
    KvDisplay::RemoveSpaceData(disp.get(), entities[k].head);
    entities[k].id = -1;
  }
  std::erase_if(entities, [](const Entity& e) { return e.id < 0; });
  for (int k = 0; k < 300; ++k, ++id) {
    addEntity(id);
  }
  check("after removal and filing");
}

// The selection ids the index answers from its entries alone (units lying inside the box), against
// an independent answer, as the units change behind the built index: a layer turned off, entities
// hidden, an entity's property replaced by one on a layer that is off, an entity continued after the
// build by a line far outside, chains removed, hidden units asked for; on boxes whose edges fall on
// the lines' ends, and with lines of two or three pieces (chains) among single lines.
TEST_F(KvDisplayTest, SelectIdsFromTheIndexFollowChangesAfterTheBuild) {
  DisplayPtr disp = NewDisplay();
  KvSpaceDataFixture fill(disp.get());
  int32_t layerOn = 1, offLayer = 0;
  struct Entity {
    int64_t id;
    std::vector<Line> lines;
    bool hidden = false;
    int32_t* layer = nullptr;
    stuGraphUnit* head = nullptr;
  };
  std::vector<Entity> entities;
  int64_t id = 1;
  for (int j = 0; j < 30; ++j) {
    for (int i = 0; i < 30; ++i, ++id) {
      Entity e{id, {}};
      const KcGePoint2d a(i * 10.0, j * 10.0), b(i * 10.0 + 4.0, j * 10.0 + 3.0);
      if ((i + j) % 7 == 0) {
        const KcGePoint2d c(b.x + 1.0 + (i % 3) * 6.0, b.y);
        e.lines = {{id, a, b}, {id, b, c}};
        e.head = fill.AddLines(id, {{a, b}, {b, c}});
      } else if ((i * 3 + j) % 5 == 0) {
        e.lines = {{id, a, b}};
        e.layer = &layerOn;
        e.head = fill.AddLineOnLayer(id, a, b, &layerOn);
      } else {
        e.lines = {{id, a, b}};
        e.head = fill.AddLineUnit(id, a, b);
      }
      entities.push_back(e);
    }
  }
  KvDisplay::RebuildSpaceIndex(disp.get());
  bool hiddenAsked = false;
  auto findable = [&](const Entity& e) { return hiddenAsked || (!e.hidden && !(e.layer && *e.layer == 0)); };
  auto check = [&](const char* stage) {
    const double boxes[][4] = {{0, 0, 299, 299},   {10, 10, 104, 73},    {20, 0, 64, 293},  {-5, -5, 400, 400},
                               {30, 30, 30.5, 40}, {100, 100, 100, 100}, {12, 0, 154, 133}, {0, 0, 94, 93}};
    for (const auto& q : boxes) {
      std::multiset<int64_t> cross;
      std::set<int64_t> window;
      for (const Entity& e : entities) {
        bool allIn = true;
        for (const Line& l : e.lines) {
          allIn = allIn && BruteInside(l, q);
          if (findable(e) && BruteCrosses(l, q)) {
            cross.insert(e.id);
          }
        }
        if (allIn && findable(e)) {
          window.insert(e.id);
        }
      }
      std::vector<KvDisplay::SelectId> ids;
      KvDisplay::GetSelectIds(q[0], q[1], q[2], q[3], disp.get(), SpaceData::kCrossing, ids);
      std::multiset<int64_t> gotCross;
      for (const KvDisplay::SelectId& s : ids) {
        gotCross.insert(s.id);
        EXPECT_EQ(s.state, KvDisplay::kSelectIn) << stage;
      }
      EXPECT_EQ(gotCross, cross) << stage << ", box " << q[0] << " " << q[1] << " " << q[2] << " " << q[3];
      KvDisplay::GetSelectIds(q[0], q[1], q[2], q[3], disp.get(), SpaceData::kWindow, ids);
      std::set<int64_t> out, in;
      for (const KvDisplay::SelectId& s : ids) {
        (s.state == KvDisplay::kSelectIn ? in : out).insert(s.id);
      }
      std::set<int64_t> gotWindow;
      std::set_difference(in.begin(), in.end(), out.begin(), out.end(), std::inserter(gotWindow, gotWindow.end()));
      EXPECT_EQ(gotWindow, window) << stage << ", box " << q[0] << " " << q[1] << " " << q[2] << " " << q[3];
    }
  };
  check("built");
  layerOn = 0;
  check("layer off");
  layerOn = 1;
  for (size_t k = 3; k < entities.size(); k += 11) {
    KvDisplay::SetEntityDisplayDataVirtualFalg(entities[k].head, true);
    entities[k].hidden = true;
  }
  check("hidden after the build");
  KvDisplay::RebuildSpaceIndex(disp.get());
  check("hidden before the build");
  Kv::stuLineGraphProperty offProp;
  offProp.layerOnFlag = &offLayer;
  const Kv::stuLineGraphProperty* off = KvDisplay::GetPropertyManage(disp.get())->GetLineGraphProperty(offProp);
  for (size_t k = 5; k < entities.size(); k += 13) {
    entities[k].head->SetProp(off);
    entities[k].layer = &offLayer;
  }
  check("property replaced");
  KvDisplay::RebuildSpaceIndex(disp.get());
  // The last entity drawn (a single line) goes on after the build, far outside every window.
  fill.ContinueWithLine({1000, 1000}, {1001, 1001});
  entities.back().lines.push_back({entities.back().id, {1000, 1000}, {1001, 1001}});
  check("continued after the build");
  {
    const SpaceDataGetHideObject all;
    hiddenAsked = true;
    check("hidden asked for");
    hiddenAsked = false;
  }
  for (size_t k = 0; k < entities.size(); k += 4) {
    KvDisplay::RemoveSpaceData(disp.get(), entities[k].head);
    entities[k].id = -1;
  }
  std::erase_if(entities, [](const Entity& e) { return e.id < 0; });
  check("after removal");
}

// The window's chain walk in the cases it can get wrong: a line out of the box beyond a hidden line
// inside it (on either side), lines exactly on the box's edges, and a chain another builder filed
// into (its units are not neighbours in the index: the caller is asked to decide).
TEST_F(KvDisplayTest, SelectIdsWindowAtTheEdgesOfAChain) {
  DisplayPtr disp = NewDisplay();
  KvSpaceDataFixture fill(disp.get());
  const double q[4] = {0, 0, 10, 10};
  fill.AddLines(1, {{{1, 1}, {2, 2}}, {{3, 3}, {4, 4}}, {{50, 50}, {60, 60}}});
  fill.AddLines(2, {{{50, 50}, {60, 60}}, {{3, 3}, {4, 4}}, {{1, 1}, {2, 2}}});
  fill.AddLines(3, {{{0, 0}, {10, 0}}, {{10, 0}, {10, 10}}, {{0, 10}, {0, 0}}});
  std::vector<stuGraphUnit*> units;
  KvDisplay::GetAllFiledUnits(disp.get(), units);
  ASSERT_EQ(units.size(), 9u);
  units[1]->m_nFlag |= SpaceData::kVirtual;  // entity 1: the middle line, between the first and the far one
  units[4]->m_nFlag |= SpaceData::kVirtual;  // entity 2 likewise
  auto states = [&](const double box[4]) {
    std::vector<KvDisplay::SelectId> ids;
    KvDisplay::GetSelectIds(box[0], box[1], box[2], box[3], disp.get(), SpaceData::kWindow, ids);
    std::vector<std::pair<int64_t, int>> v;
    for (const KvDisplay::SelectId& s : ids) {
      v.emplace_back(s.id, s.state);
    }
    return v;
  };
  const int in = KvDisplay::kSelectIn, out = KvDisplay::kSelectOut, ask = KvDisplay::kSelectAsk;
  EXPECT_EQ(states(q), (std::vector<std::pair<int64_t, int>>{{1, out}, {2, out}, {3, in}, {3, in}, {3, in}}));
  const double all[4] = {0, 0, 60, 60};
  EXPECT_EQ(states(all),
            (std::vector<std::pair<int64_t, int>>{{1, in}, {1, in}, {2, in}, {2, in}, {3, in}, {3, in}, {3, in}}));
  const double shy[4] = {0, 1e-9, 10, 10};  // the bottom edge of entity 3 leaves it
  // Its bottom line no longer meets the box; the other two are met, and out.
  EXPECT_EQ(states(shy), (std::vector<std::pair<int64_t, int>>{{1, out}, {2, out}, {3, out}, {3, out}}));

  KvSpaceDataFixture other(disp.get());
  fill.AddLineUnit(4, {20, 20}, {21, 21});
  other.AddLineUnit(5, {22, 22}, {23, 23});
  fill.ContinueWithLine({24, 24}, {25, 25});
  const double apart[4] = {15, 15, 30, 30};
  EXPECT_EQ(states(apart), (std::vector<std::pair<int64_t, int>>{{4, ask}, {5, in}, {4, ask}}));
}

// The selection ids over a field of many cells (boxes from a point to beyond the field, edges often
// on the lines' ends and the cells' bounds, so that many cells lie wholly inside a box and many are cut
// by its edges), against an independent answer: single lines (some on a layer that is turned off,
// some hidden) and chains of up to five lines spread over several cells (some with a hidden line),
// before and after a build, with entities erased after the build, others filed after it, and hidden
// units asked for.
TEST_F(KvDisplayTest, SelectIdsOverManyCellsMatchBruteForce) {
  DisplayPtr disp = NewDisplay();
  KvSpaceDataFixture fill(disp.get());
  std::mt19937 rng(20261227);
  std::uniform_real_distribution<double> pos(0.0, 1000.0), step(-30.0, 30.0);
  int32_t layerOn = 1;
  struct Entity {
    int64_t id;
    std::vector<Line> lines;
    std::vector<bool> hidden;
    bool onLayer;
    stuGraphUnit* head;
  };
  std::vector<Entity> entities;
  // Ends now and then on a lattice of 25, which the boxes' edges fall on too.
  auto point = [&]() {
    KcGePoint2d p(pos(rng), pos(rng));
    if (rng() % 4 == 0) {
      p = {std::round(p.x / 25.0) * 25.0, std::round(p.y / 25.0) * 25.0};
    }
    return p;
  };
  auto addEntity = [&](int64_t id) {
    Entity e{id, {}, {}, false, nullptr};
    const KcGePoint2d a = point();
    if (rng() % 4 != 0) {
      const KcGePoint2d b(a.x + step(rng), a.y + step(rng));
      e.lines = {{id, a, b}};
      e.onLayer = rng() % 5 == 0;
      e.head = e.onLayer ? fill.AddLineOnLayer(id, a, b, &layerOn) : fill.AddLineUnit(id, a, b);
    } else {
      std::vector<std::pair<KcGePoint2d, KcGePoint2d>> ends;
      KcGePoint2d at = a;
      for (int k = 1 + static_cast<int>(rng() % 5); k > 0; --k) {
        const KcGePoint2d b(at.x + 2.0 * step(rng), at.y + 2.0 * step(rng));
        e.lines.push_back({id, at, b});
        ends.emplace_back(at, b);
        at = b;
      }
      e.head = fill.AddLines(id, ends);
    }
    std::vector<stuGraphUnit*> units;
    KvDisplay::GetAllFiledUnits(disp.get(), units);
    for (size_t k = 0; k < e.lines.size(); ++k) {
      e.hidden.push_back(rng() % 9 == 0);
      if (e.hidden.back()) {
        units[units.size() - e.lines.size() + k]->m_nFlag |= SpaceData::kVirtual;
      }
    }
    entities.push_back(e);
  };
  int64_t id = 1;
  for (; id <= 6000; ++id) {
    addEntity(id);
  }
  bool hiddenAsked = false;
  auto check = [&](const char* stage) {
    std::uniform_real_distribution<double> corner(-100.0, 1100.0), size(0.0, 700.0);
    size_t takenByWindow = 0;
    for (int round = 0; round < 40; ++round) {
      double x = corner(rng), y = corner(rng);
      double q[4] = {x, y, x + (round % 10 == 0 ? 0.0 : size(rng)), y + size(rng)};
      if (round % 3 == 0) {
        for (double& v : q) {
          v = std::round(v / 25.0) * 25.0;
        }
      }
      std::multiset<int64_t> cross;
      std::set<int64_t> window;
      auto findable = [&](const Entity& e, size_t k) {
        const bool layerShown = hiddenAsked || !e.onLayer || layerOn != 0;
        return layerShown && (hiddenAsked || !e.hidden[k]);
      };
      BruteSelect(entities, q, findable, cross, window);
      std::vector<KvDisplay::SelectId> ids;
      KvDisplay::GetSelectIds(q[0], q[1], q[2], q[3], disp.get(), SpaceData::kCrossing, ids);
      std::multiset<int64_t> gotCross;
      for (const KvDisplay::SelectId& s : ids) {
        gotCross.insert(s.id);
        EXPECT_EQ(s.state, KvDisplay::kSelectIn) << stage;
      }
      EXPECT_EQ(gotCross, cross) << stage << ", round " << round;
      KvDisplay::GetSelectIds(q[0], q[1], q[2], q[3], disp.get(), SpaceData::kWindow, ids);
      std::set<int64_t> out, in;
      for (const KvDisplay::SelectId& s : ids) {
        ASSERT_NE(s.state, KvDisplay::kSelectAsk) << stage;  // every chain was filed in one piece
        (s.state == KvDisplay::kSelectOut ? out : in).insert(s.id);
      }
      std::set<int64_t> gotWindow;
      std::set_difference(in.begin(), in.end(), out.begin(), out.end(), std::inserter(gotWindow, gotWindow.end()));
      EXPECT_EQ(gotWindow, window) << stage << ", round " << round;
      takenByWindow += window.size();
    }
    EXPECT_GT(takenByWindow, 2000u) << stage;  // the boxes held many entities
  };
  KvDisplay::RebuildSpaceIndex(disp.get());
  check("built");
  layerOn = 0;
  check("layer off");
  {
    const SpaceDataGetHideObject all;
    hiddenAsked = true;
    check("hidden asked for");
    hiddenAsked = false;
  }
  layerOn = 1;
  for (int k = 0; k < 600; ++k, ++id) {
    addEntity(id);
  }
  check("filed after the build");
  KvDisplay::RebuildSpaceIndex(disp.get());
  check("built again");
  for (size_t k = 0; k < entities.size(); k += 7) {
    KvDisplay::RemoveSpaceData(disp.get(), entities[k].head);
    entities[k].id = -1;
  }
  std::erase_if(entities, [](const Entity& e) { return e.id < 0; });
  check("erased after the build");
  for (int k = 0; k < 400; ++k, ++id) {
    addEntity(id);
  }
  KvDisplay::RebuildSpaceIndex(disp.get());
  for (int k = 0; k < 300; ++k, ++id) {
    addEntity(id);
  }
  check("erased, built, and filed after the build");
}

// The selection ids by entity against the ids by unit folded by hand (each id once, ascending, out
// before asked before in), over fields whose ids come in the orders the index can rank (falling blocks
// that leap between them, as addresses handed out in pages do, rising ones, rising ones 48 apart whose
// ranks leave gaps, units under id 0 among them) and in orders it cannot (shuffled ids; rising blocks
// whose ranges overlap; rising ids so far apart for their number that their ranks would span too
// much), with hidden units, a layer turned off, units filed after the build, a unit's chain continued
// by another builder, and units erased.
TEST_F(KvDisplayTest, SelectEntitiesGroupTheSelectIds) {
  enum class Ids { kFallingBlocks, kRisingBlocks, kStrided, kShuffled, kOverlapping, kSparse };
  for (const Ids order :
       {Ids::kFallingBlocks, Ids::kRisingBlocks, Ids::kStrided, Ids::kShuffled, Ids::kOverlapping, Ids::kSparse}) {
    DisplayPtr disp = NewDisplay();
    KvSpaceDataFixture fill(disp.get());
    std::mt19937 rng(20261228 + static_cast<int>(order));
    std::uniform_real_distribution<double> pos(0.0, 1000.0), step(-20.0, 20.0);
    constexpr int kEntities = 5000, kBlock = 400;
    std::vector<int64_t> ids(kEntities);
    std::vector<int> blocks(kEntities / kBlock + 1);
    for (size_t b = 0; b < blocks.size(); ++b) {
      blocks[b] = static_cast<int>(b);
    }
    std::shuffle(blocks.begin(), blocks.end(), rng);
    for (int i = 0; i < kEntities; ++i) {
      const int64_t block = blocks[static_cast<size_t>(i / kBlock)], at = i % kBlock;
      switch (order) {
        case Ids::kFallingBlocks:
          ids[static_cast<size_t>(i)] = ((block + 1) << 24) + (kBlock - at) * 64;
          break;
        case Ids::kRisingBlocks:
          ids[static_cast<size_t>(i)] = ((block + 1) << 24) + at * 64;
          break;
        case Ids::kShuffled:
          ids[static_cast<size_t>(i)] = i + 1;
          break;
        case Ids::kStrided:
          ids[static_cast<size_t>(i)] = ((block + 1) << 24) + 16 + at * 48;
          break;
        case Ids::kOverlapping:
          ids[static_cast<size_t>(i)] = 1 + block * kBlock / 2 * 64 + at * 64 + (block & 1);
          break;
        case Ids::kSparse:
          ids[static_cast<size_t>(i)] = ((block + 1) << 40) + at * 65535;
          break;
      }
    }
    if (order == Ids::kShuffled) {
      std::shuffle(ids.begin(), ids.end(), rng);
    }
    int32_t layerOn = 1;
    std::vector<stuGraphUnit*> heads;
    auto addEntity = [&](int64_t id) {
      const KcGePoint2d a(pos(rng), pos(rng));
      std::vector<std::pair<KcGePoint2d, KcGePoint2d>> ends;
      KcGePoint2d at = a;
      for (int k = 1 + static_cast<int>(rng() % 3); k > 0; --k) {
        const KcGePoint2d b(at.x + step(rng), at.y + step(rng));
        ends.emplace_back(at, b);
        at = b;
      }
      heads.push_back(rng() % 10 == 0 ? fill.AddLineOnLayer(id, a, at, &layerOn) : fill.AddLines(id, ends));
      if (rng() % 12 == 0) {
        heads.back()->m_nFlag |= SpaceData::kVirtual;
      }
      if (rng() % 50 == 0) {
        fill.AddLineUnit(0, a, at);  // filed under id 0: never answered
      }
    };
    for (const int64_t id : ids) {
      addEntity(id);
    }
    auto check = [&](const char* stage) {
      std::uniform_real_distribution<double> corner(-50.0, 1000.0), size(0.0, 500.0);
      size_t entities = 0;
      for (int round = 0; round < 30; ++round) {
        const double x = corner(rng), y = corner(rng);
        const double q[4] = {x, y, x + size(rng), y + size(rng)};
        for (const int kind : {SpaceData::kCrossing, SpaceData::kWindow}) {
          std::vector<KvDisplay::SelectId> units, got;
          KvDisplay::GetSelectIds(q[0], q[1], q[2], q[3], disp.get(), kind, units);
          std::map<int64_t, int> folded;  // id → 0 in, 1 asked, 2 out
          for (const KvDisplay::SelectId& u : units) {
            const int rank = u.state == KvDisplay::kSelectOut ? 2 : (u.state == KvDisplay::kSelectAsk ? 1 : 0);
            int& f = folded.try_emplace(u.id, 0).first->second;
            f = std::max(f, rank);
          }
          std::vector<std::pair<int64_t, int>> want, have;
          for (const auto& [id, f] : folded) {
            want.emplace_back(id,
                              f == 2 ? KvDisplay::kSelectOut : (f == 1 ? KvDisplay::kSelectAsk : KvDisplay::kSelectIn));
          }
          KvDisplay::GetSelectEntities(q[0], q[1], q[2], q[3], disp.get(), kind, got);
          for (const KvDisplay::SelectId& e : got) {
            have.emplace_back(e.id, e.state);
          }
          ASSERT_EQ(have, want) << stage << ", order " << static_cast<int>(order) << ", round " << round << ", kind "
                                << kind;
          // The same answer split by state.
          KvDisplay::EntityIds taken;
          std::vector<int64_t> asked, wantTaken, wantAsked;
          for (const auto& [id, state] : want) {
            if (state == KvDisplay::kSelectIn) {
              wantTaken.push_back(id);
            } else if (state == KvDisplay::kSelectAsk) {
              wantAsked.push_back(id);
            }
          }
          KvDisplay::GetSelectEntities(q[0], q[1], q[2], q[3], disp.get(), kind, taken, asked);
          ASSERT_EQ(std::vector<int64_t>(taken.begin(), taken.end()), wantTaken) << stage << ", round " << round;
          ASSERT_EQ(asked, wantAsked) << stage << ", round " << round;
          entities += got.size();
        }
      }
      EXPECT_GT(entities, 5000u) << stage;  // the boxes held many entities
    };
    KvDisplay::RebuildSpaceIndex(disp.get());
    check("built");
    layerOn = 0;
    check("layer off");
    layerOn = 1;
    {
      const SpaceDataGetHideObject all;
      check("hidden asked for");
    }
    for (int k = 0; k < 300; ++k) {
      addEntity((int64_t{kEntities} << 24) + k * 64);  // a block of its own, after the others
    }
    KvSpaceDataFixture other(disp.get());
    other.AddLineUnit(ids[0], {500, 500}, {501, 501});
    fill.ContinueWithLine({502, 502}, {503, 503});
    check("filed after the build");
    KvDisplay::RebuildSpaceIndex(disp.get());
    check("built again");
    for (size_t k = 0; k < heads.size(); k += 9) {
      KvDisplay::RemoveSpaceData(disp.get(), heads[k]);
    }
    check("erased after the build");
  }
}

// A window takes no entity one of whose lines lies across its edge, wherever that line was filed:
// in the same run as the others, in a run of its own (the entity drawn twice), or after the build.
// The entities' ids rise, so the index answers by their ranks; the split answer reads no entity
// out, and may leave out those it knows no other line could take.
TEST_F(KvDisplayTest, WindowTakesNoEntityWithALineAcrossItsEdge) {
  DisplayPtr disp = NewDisplay();
  KvSpaceDataFixture fill(disp.get());
  std::mt19937 rng(1219);
  std::uniform_real_distribution<double> pos(0.0, 1000.0), step(0.5, 4.0);
  int64_t id = 1;
  for (; id <= 4000; ++id) {
    const KcGePoint2d a(pos(rng), pos(rng));
    fill.AddLineUnit(id, a, {a.x + step(rng), a.y + step(rng)});
  }
  const double q[4] = {200.0, 200.0, 800.0, 800.0};
  const KcGePoint2d across(795.0, 600.0), beyond(805.0, 600.0);  // a line across the box's right edge
  const int64_t inside = id++, across1 = id++, twice = id++, later = id++;
  fill.AddLineUnit(inside, {500, 500}, {502, 501});
  fill.AddLineUnit(across1, across, beyond);
  fill.AddLineUnit(twice, {520, 520}, {521, 522});  // drawn twice: inside, then across the edge
  fill.AddLineUnit(twice, {across.x, 610.0}, {beyond.x, 610.0});
  fill.AddLineUnit(later, {across.x, 620.0}, {beyond.x, 620.0});
  auto taken = [&] {
    KvDisplay::EntityIds ids;
    std::vector<int64_t> asked;
    KvDisplay::GetSelectEntities(q[0], q[1], q[2], q[3], disp.get(), SpaceData::kWindow, ids, asked);
    EXPECT_TRUE(asked.empty());
    return std::set<int64_t>(ids.begin(), ids.end());
  };
  KvDisplay::RebuildSpaceIndex(disp.get());
  std::set<int64_t> got = taken();
  EXPECT_TRUE(got.contains(inside));
  EXPECT_FALSE(got.contains(across1));
  EXPECT_FALSE(got.contains(twice));
  EXPECT_FALSE(got.contains(later));
  EXPECT_GT(got.size(), 1000u);                     // the background lines inside were taken too
  fill.AddLineUnit(later, {540, 540}, {541, 541});  // the entity goes on after the build, inside
  got = taken();
  EXPECT_TRUE(got.contains(inside));
  EXPECT_FALSE(got.contains(later));
}

// Box selections of curves decided at the box's edges against two answers: the scan's exact test of
// each unit, on every box (random ones, and ones whose edges fall on an entity's bounds or a hair
// beside them, so that curves touch the box, end on its edge, turn on it or just miss it), and the entities' densely
// sampled geometry, on the random boxes, wherever the samples decide. Arcs, whole circles, runs of points, single
// points and filled squares, one unit each.
TEST_F(KvDisplayTest, BoxSelectionsOfCurvesAtTheEdgesAgreeWithTheirGeometry) {
  DisplayPtr disp = NewDisplay();
  KvSpaceDataFixture fill(disp.get());
  std::mt19937 rng(108);
  std::uniform_real_distribution<double> pos(0.0, 400.0), unit(0.0, 1.0), radius(0.5, 8.0), walk(-6.0, 6.0);
  constexpr double kTwoPi = 6.283185307179586;
  struct Shape {
    std::vector<KcGePoint2d> samples;  // on the curve (for a square: none, it is tested as a box)
    double box[4];                     // its units' extents
    double reach[4];                   // the samples' bounds
    bool square = false;
    size_t units = 1;
  };
  std::map<int64_t, Shape> shapes;
  for (int64_t id = 1; id <= 3000; ++id) {
    Shape s;
    const KcGePoint2d at(pos(rng), pos(rng));
    const int kind = static_cast<int>(id % 10);
    stuGraphUnit* u = nullptr;
    if (kind < 4) {  // arcs and circles
      const double r = radius(rng), a0 = unit(rng) * kTwoPi, sweep = kind == 0 ? kTwoPi : (0.05 + unit(rng) * 6.2);
      u = kind == 0 ? fill.AddCircleUnit(id, at, r) : fill.AddArcUnit(id, at, r, a0, a0 + sweep);
      for (int k = 0; k <= 1600; ++k) {
        const double t = a0 + sweep * k / 1600.0;
        s.samples.emplace_back(at.x + r * std::cos(t), at.y + r * std::sin(t));
      }
    } else if (kind >= 7 && kind < 9) {  // separate lines of one entity, apart
      std::vector<std::pair<KcGePoint2d, KcGePoint2d>> lines;
      s.box[0] = s.box[1] = 1e9;
      s.box[2] = s.box[3] = -1e9;
      for (int k = 2 + static_cast<int>(rng() % 2); k > 0; --k) {
        const KcGePoint2d a(at.x + 5.0 * walk(rng), at.y + 5.0 * walk(rng)), b(a.x + walk(rng), a.y + walk(rng));
        lines.emplace_back(a, b);
        for (int j = 0; j <= 200; ++j) {
          const KcGePoint2d p(a.x + (b.x - a.x) * j / 200.0, a.y + (b.y - a.y) * j / 200.0);
          s.samples.push_back(p);
        }
        s.box[0] = std::min({s.box[0], a.x, b.x});
        s.box[1] = std::min({s.box[1], a.y, b.y});
        s.box[2] = std::max({s.box[2], a.x, b.x});
        s.box[3] = std::max({s.box[3], a.y, b.y});
      }
      u = fill.AddLines(id, lines);
      s.units = lines.size();
    } else if (kind < 7) {  // runs of points, single points
      std::vector<KcGePoint2d> pts{at};
      for (int k = kind == 6 ? 0 : 2 + static_cast<int>(rng() % 4); k > 0; --k) {
        pts.emplace_back(pts.back().x + walk(rng), pts.back().y + walk(rng));
      }
      u = fill.AddRunUnit(id, pts);
      s.samples.push_back(pts[0]);
      for (size_t k = 0; k + 1 < pts.size(); ++k) {
        for (int j = 1; j <= 200; ++j) {
          const double t = j / 200.0;
          s.samples.emplace_back(pts[k].x + (pts[k + 1].x - pts[k].x) * t, pts[k].y + (pts[k + 1].y - pts[k].y) * t);
        }
      }
    } else {
      u = fill.AddSolidSquare(id, at, radius(rng));
      s.square = true;
    }
    ASSERT_NE(u, nullptr);
    if (s.units == 1) {
      std::copy(u->m_ext, u->m_ext + 4, s.box);
    }
    std::copy(s.box, s.box + 4, s.reach);
    if (!s.square) {
      s.reach[0] = s.reach[1] = 1e9;
      s.reach[2] = s.reach[3] = -1e9;
      for (const KcGePoint2d& p : s.samples) {
        s.reach[0] = std::min(s.reach[0], p.x);
        s.reach[1] = std::min(s.reach[1], p.y);
        s.reach[2] = std::max(s.reach[2], p.x);
        s.reach[3] = std::max(s.reach[3], p.y);
      }
    }
    shapes[id] = s;
  }
  KvDisplay::RebuildSpaceIndex(disp.get());
  // The scan's answer by entity: for a window, the entities all of whose units it answered.
  auto entities = [&](SpaceDataForGet* answer, bool window) {
    std::map<int64_t, size_t> units;
    for (const int64_t id : Ids(answer)) {
      ++units[id];
    }
    std::vector<int64_t> ids;
    for (const auto& [id, n] : units) {
      if (!window || n == shapes[id].units) {
        ids.push_back(id);
      }
    }
    return ids;
  };
  size_t decided = 0, taken = 0;
  for (int round = 0; round < 200; ++round) {
    const double x = pos(rng), y = pos(rng);
    double q[4] = {x, y, x + 10.0 + unit(rng) * 150.0, y + 10.0 + unit(rng) * 150.0};
    const bool snapped = round % 2 == 1;
    if (snapped) {  // one or two edges on an entity's bounds, from either side
      for (int edges = 1 + round % 3 / 2; edges > 0; --edges) {
        const Shape& s = shapes[1 + static_cast<int64_t>(rng() % 3000)];
        const int side = static_cast<int>(rng() % 4), bound = static_cast<int>(rng() % 4);
        // On the bound, or off it by less than a float's step there (the entries' extents round outward).
        const double off[] = {0.0, 1e-9, -1e-9};
        const double v = s.box[(bound & 1) == (side & 1) ? bound : (bound ^ 1)] + off[rng() % 3];
        q[side] = v;
        q[side ^ 2] = side < 2 ? std::max(q[side ^ 2], v + 5.0) : std::min(q[side ^ 2], v - 5.0);
      }
    }
    for (const int kind : {SpaceData::kCrossing, SpaceData::kWindow}) {
      std::vector<KvDisplay::SelectId> got;
      KvDisplay::GetSelectEntities(q[0], q[1], q[2], q[3], disp.get(), kind, got);
      std::vector<int64_t> have;
      for (const KvDisplay::SelectId& e : got) {
        ASSERT_NE(e.state, KvDisplay::kSelectAsk);  // every chain was filed in one piece
        if (e.state == KvDisplay::kSelectIn) {
          have.push_back(e.id);
        }
      }
      const std::vector<int64_t> scan = entities(
          KvDisplay::GetFastSelectData(q[0], q[1], q[2], q[3], disp.get(), kind, true), kind == SpaceData::kWindow);
      ASSERT_EQ(have, scan) << "round " << round << ", kind " << kind;
      taken += have.size();
      if (snapped) {
        continue;
      }
      // The samples lie on the curves, less than 0.03 apart (an arc strays from its chords by far less
      // than 0.05): a sample in the box proves a crossing and one outside it a miss of the window; a
      // curve meeting the box leaves a sample within 0.05 of it, and one outside it a sample outside
      // the box shrunk by 0.05.
      constexpr double kNear = 0.05;
      const double grown[4] = {q[0] - kNear, q[1] - kNear, q[2] + kNear, q[3] + kNear};
      const double shrunk[4] = {q[0] + kNear, q[1] + kNear, q[2] - kNear, q[3] - kNear};
      auto in = [](const KcGePoint2d& p, const double* b) {
        return p.x >= b[0] && p.x <= b[2] && p.y >= b[1] && p.y <= b[3];
      };
      auto meets = [](const double* a, const double* b) {
        return a[0] <= b[2] && a[2] >= b[0] && a[1] <= b[3] && a[3] >= b[1];
      };
      auto inside = [](const double* a, const double* b) {
        return a[0] >= b[0] && a[2] <= b[2] && a[1] >= b[1] && a[3] <= b[3];
      };
      const bool crossing = kind == SpaceData::kCrossing;
      for (const auto& [id, s] : shapes) {
        bool sure = true, selected = false;
        const auto& pts = s.samples;
        if (s.square) {
          selected = crossing ? meets(s.box, q) : inside(s.box, q);
        } else if (!meets(s.reach, grown)) {
          selected = false;  // far from the box
        } else if (inside(s.reach, shrunk)) {
          selected = true;  // well inside it
        } else if (crossing) {
          selected = std::any_of(pts.begin(), pts.end(), [&](const KcGePoint2d& p) { return in(p, q); });
          sure = selected || !std::any_of(pts.begin(), pts.end(), [&](const KcGePoint2d& p) { return in(p, grown); });
        } else {
          const bool out = std::any_of(pts.begin(), pts.end(), [&](const KcGePoint2d& p) { return !in(p, q); });
          selected = std::all_of(pts.begin(), pts.end(), [&](const KcGePoint2d& p) { return in(p, shrunk); });
          sure = out || selected;
        }
        if (sure) {
          ++decided;
          EXPECT_EQ(std::binary_search(have.begin(), have.end(), id), selected)
              << "entity " << id << ", round " << round << ", kind " << kind;
        }
      }
    }
  }
  EXPECT_GT(taken, 20000u);     // the boxes took many entities
  EXPECT_GT(decided, 590000u);  // and the samples decided nearly every entity of the random boxes
  // The entity drawn last, three lines apart, goes on after the build far outside: no window around
  // it takes it now, though every unit the index holds of it lies inside.
  const KcGePoint2d at(200.0, 200.0);
  fill.AddLines(4000, {{at, {at.x + 20, at.y + 3}},
                       {{at.x, at.y + 10}, {at.x + 5, at.y + 30}},
                       {{at.x + 25, at.y}, {at.x + 30, at.y + 8}}});
  KvDisplay::RebuildSpaceIndex(disp.get());
  auto stateOf = [&](const double q[4]) {
    std::vector<KvDisplay::SelectId> got;
    KvDisplay::GetSelectEntities(q[0], q[1], q[2], q[3], disp.get(), SpaceData::kWindow, got);
    const auto it = std::find_if(got.begin(), got.end(), [](const KvDisplay::SelectId& e) { return e.id == 4000; });
    return it == got.end() ? -1 : static_cast<int>(it->state);
  };
  const double around[4] = {at.x - 1, at.y - 1, at.x + 31, at.y + 31};
  EXPECT_EQ(stateOf(around), KvDisplay::kSelectIn);  // taken whole while it ends there
  fill.ContinueWithLine({1000, 1000}, {1001, 1001});
  for (const double grow : {0.5, 4.0, 17.0}) {
    const double q[4] = {at.x - grow, at.y - grow, at.x + 30 + grow, at.y + 30 + grow};
    EXPECT_EQ(stateOf(q), KvDisplay::kSelectOut) << grow;
  }
}

// Fills of one jagged ring (some crossing themselves), of two rings apart, and of one ring whose extents
// reach past it, against boxes cut along their bounds: a crossing takes a fill exactly when the exact test
// of its unit does, and wherever the rings' dense samples decide (a sample of an edge in the box or the
// box's corner in the area by the even-odd rule; or no sample near the box), as they do.
TEST_F(KvDisplayTest, CrossingsOfFillsAtTheBoxEdgesAgreeWithTheirAreas) {
  DisplayPtr disp = NewDisplay();
  KvSpaceDataFixture fill(disp.get());
  std::mt19937 rng(2026);
  std::uniform_real_distribution<double> pos(0.0, 300.0), unit(0.0, 1.0);
  struct Fill {
    std::vector<std::vector<KcGePoint2d>> rings;
    double ext[4];
    std::vector<KcGePoint2d> samples;  // on the edges
  };
  // Even-odd over all rings, computed here on its own.
  auto inArea = [](const Fill& f, const KcGePoint2d& p) {
    bool in = false;
    for (const std::vector<KcGePoint2d>& r : f.rings) {
      for (size_t i = 0, j = r.size() - 1; i < r.size(); j = i++) {
        if ((r[i].y > p.y) != (r[j].y > p.y) && p.x < r[j].x + (p.y - r[j].y) * (r[i].x - r[j].x) / (r[i].y - r[j].y)) {
          in = !in;
        }
      }
    }
    return in;
  };
  constexpr double kStep = 0.05;
  std::map<int64_t, Fill> fills;
  for (int64_t id = 1; id <= 1500; ++id) {
    Fill f;
    const KcGePoint2d at(pos(rng), pos(rng));
    const int kind = static_cast<int>(id % 4);
    for (int ring = 0; ring < (kind == 2 ? 2 : 1); ++ring) {
      // A jagged ring about its centre (the radii and the angles' order shuffled now and then).
      const KcGePoint2d c(at.x + ring * 14.0, at.y + ring * 9.0 * (unit(rng) - 0.5));
      std::vector<KcGePoint2d> r;
      const int n = 3 + static_cast<int>(rng() % 6);
      for (int k = 0; k < n; ++k) {
        const double a = 6.283185307179586 * (k + (kind == 1 ? 3.0 * unit(rng) : 0.5 * unit(rng))) / n;
        const double d = 0.5 + 5.5 * unit(rng);
        r.emplace_back(c.x + d * std::cos(a), c.y + d * std::sin(a));
      }
      f.rings.push_back(r);
    }
    f.ext[0] = f.ext[1] = 1e9;
    f.ext[2] = f.ext[3] = -1e9;
    for (const auto& r : f.rings) {
      for (const KcGePoint2d& p : r) {
        f.ext[0] = std::min(f.ext[0], p.x), f.ext[1] = std::min(f.ext[1], p.y);
        f.ext[2] = std::max(f.ext[2], p.x), f.ext[3] = std::max(f.ext[3], p.y);
      }
    }
    if (kind == 3) {  // extents past the ring
      f.ext[0] -= 3.0 * unit(rng), f.ext[1] -= 3.0 * unit(rng), f.ext[2] += 3.0 * unit(rng),
          f.ext[3] += 3.0 * unit(rng);
    }
    ASSERT_NE(fill.AddSolidFill(id, f.rings, f.ext), nullptr);
    for (const auto& r : f.rings) {
      for (size_t i = 0; i < r.size(); ++i) {
        const KcGePoint2d &a = r[i], &b = r[(i + 1) % r.size()];
        const int steps = 1 + static_cast<int>(std::hypot(b.x - a.x, b.y - a.y) / (kStep / 2));
        for (int j = 0; j <= steps; ++j) {
          f.samples.emplace_back(a.x + (b.x - a.x) * j / steps, a.y + (b.y - a.y) * j / steps);
        }
      }
    }
    fills[id] = std::move(f);
  }
  KvDisplay::RebuildSpaceIndex(disp.get());
  size_t decided = 0, taken = 0;
  for (int round = 0; round < 150; ++round) {
    const double x = pos(rng), y = pos(rng);
    double q[4] = {x, y, x + 10.0 + unit(rng) * 100.0, y + 10.0 + unit(rng) * 100.0};
    for (int edges = 1 + round % 2; round % 3 != 0 && edges > 0; --edges) {  // edges on a fill's bounds
      const Fill& f = fills[1 + static_cast<int64_t>(rng() % fills.size())];
      const int side = static_cast<int>(rng() % 4);
      const double v = f.ext[static_cast<int>(rng() % 2) * 2 + (side & 1)];
      q[side] = v;
      q[side ^ 2] = side < 2 ? std::max(q[side ^ 2], v + 5.0) : std::min(q[side ^ 2], v - 5.0);
    }
    std::vector<KvDisplay::SelectId> got;
    KvDisplay::GetSelectEntities(q[0], q[1], q[2], q[3], disp.get(), SpaceData::kCrossing, got);
    std::vector<int64_t> have;
    for (const KvDisplay::SelectId& e : got) {
      have.push_back(e.id);
    }
    ASSERT_EQ(have,
              Sorted(Ids(KvDisplay::GetFastSelectData(q[0], q[1], q[2], q[3], disp.get(), SpaceData::kCrossing, true))))
        << "round " << round;
    taken += have.size();
    const double grown[4] = {q[0] - kStep, q[1] - kStep, q[2] + kStep, q[3] + kStep};
    auto in = [](const KcGePoint2d& p, const double* b) {
      return p.x >= b[0] && p.x <= b[2] && p.y >= b[1] && p.y <= b[3];
    };
    for (const auto& [id, f] : fills) {
      // The area meets the box where an edge does or the box's corner lies in it; far from it, neither.
      const bool apart = f.ext[0] > grown[2] || f.ext[2] < grown[0] || f.ext[1] > grown[3] || f.ext[3] < grown[1];
      const bool corner = inArea(f, {q[0], q[1]});
      const bool hit = !apart && (corner || std::any_of(f.samples.begin(), f.samples.end(),
                                                        [&](const KcGePoint2d& p) { return in(p, q); }));
      const bool closeBy = hit || (!apart && std::any_of(f.samples.begin(), f.samples.end(),
                                                         [&](const KcGePoint2d& p) { return in(p, grown); }));
      if (hit || !closeBy) {
        ++decided;
        EXPECT_EQ(std::binary_search(have.begin(), have.end(), id), hit) << "fill " << id << ", round " << round;
      }
    }
  }
  EXPECT_GT(taken, 3000u);      // the boxes took many fills
  EXPECT_GT(decided, 220000u);  // and the samples decided nearly every fill of every box
}

// Coordinates floats cannot hold (far from the origin, tiny offsets, huge and tiny spans, past the
// float range), lines across the whole field, and query boxes whose edges fall exactly on the lines'
// ends: the index (built over every field) answers what the brute-force test answers, with touching
// counted.
TEST_F(KvDisplayTest, RectangleQueriesAtExtremeCoordinates) {
  struct Field {
    double origin, scale;
  };
  const Field fields[] = {{1e8 + 0.1, 0.37}, {-3e7, 1e-6}, {0.0, 1e-30}, {2e38, 1e36}, {-1e300, 1e297}};
  for (const Field& f : fields) {
    DisplayPtr disp = NewDisplay();
    KvSpaceDataFixture fill(disp.get());
    std::mt19937 rng(11);
    std::uniform_real_distribution<double> pos(0.0, 100.0), len(-3.0, 3.0);
    std::vector<Line> lines;
    for (int64_t id = 1; id <= 1600; ++id) {
      double x = pos(rng), y = pos(rng), dx = len(rng), dy = len(rng);
      if (id % 40 == 0) {  // across the field: along a row of cells, or over too many cells for the grid
        x = 0.0, dx = 100.0, dy = 0.0;
        if (id % 80 != 0) {
          y = len(rng), dy = 100.0;
        }
      }
      Line l{id,
             {f.origin + x * f.scale, f.origin + y * f.scale},
             {f.origin + (x + dx) * f.scale, f.origin + (y + dy) * f.scale}};
      lines.push_back(l);
      fill.AddLineUnit(l.id, l.a, l.b);
    }
    KvDisplay::RebuildSpaceIndex(disp.get());
    for (size_t k = 0; k < 40; ++k) {
      // Corners on the ends of two lines: each edge touches a line exactly.
      const Line &u = lines[k * 7 % lines.size()], &v = lines[(k * 13 + 5) % lines.size()];
      double q[4];
      if (k % 2 == 0) {
        q[0] = std::min(u.a.x, v.b.x), q[1] = std::min(u.a.y, v.b.y);
        q[2] = std::max(u.a.x, v.b.x), q[3] = std::max(u.a.y, v.b.y);
      } else {  // a thin box on one line's ends
        q[0] = q[2] = u.b.x;
        q[1] = std::min(u.a.y, u.b.y), q[3] = std::max(u.a.y, u.b.y);
      }
      std::vector<int64_t> box, window;
      for (const Line& l : lines) {
        if (BruteBoxOverlap(l, q)) box.push_back(l.id);
        if (BruteInside(l, q)) window.push_back(l.id);
      }
      ASSERT_FALSE(box.empty());
      EXPECT_EQ(Sorted(Ids(KvDisplay::GetFastSelectData(q[0], q[1], q[2], q[3], disp.get(), 3, true))), box)
          << f.origin << " box " << k;
      EXPECT_EQ(Ids(KvDisplay::GetFastSelectData(q[0], q[1], q[2], q[3], disp.get(), 2, true)), window)
          << f.origin << " box " << k;
    }
  }
}

// Units so far apart that their span is beyond the doubles: no grid can be laid over them, and every
// unit is still found.
TEST_F(KvDisplayTest, RectangleQueriesOverASpanBeyondTheDoubles) {
  DisplayPtr disp = NewDisplay();
  KvSpaceDataFixture fill(disp.get());
  std::vector<Line> lines;
  for (int64_t id = 1; id <= 400; ++id) {
    const double side = id % 2 == 0 ? 1.0 : -1.0, at = side * (1.5e308 + static_cast<double>(id) * 1e300);
    Line l{id, {at, static_cast<double>(id)}, {at + side * 5e299, id + 2.0}};
    lines.push_back(l);
    fill.AddLineUnit(l.id, l.a, l.b);
  }
  KvDisplay::RebuildSpaceIndex(disp.get());
  for (const size_t k : {0u, 1u, 200u, 399u}) {
    const Line& u = lines[k];
    const double q[4] = {std::min(u.a.x, u.b.x), u.a.y, std::max(u.a.x, u.b.x), u.b.y};
    std::vector<int64_t> box;
    for (const Line& l : lines) {
      if (BruteBoxOverlap(l, q)) box.push_back(l.id);
    }
    ASSERT_FALSE(box.empty());
    EXPECT_EQ(Sorted(Ids(KvDisplay::GetFastSelectData(q[0], q[1], q[2], q[3], disp.get(), 3, true))), box) << k;
  }
}

// A cell crowded with more units than a 16-bit count holds, all alone in it (entities of two units first,
// then of one), beside a unit of the same cell that reaches past the box: a window and a crossing that
// hold the cell take every entity of it, by their ranks.
TEST_F(KvDisplayTest, BoxSelectionsTakeEveryUnitOfACrowdedCell) {
  DisplayPtr disp = NewDisplay();
  KvSpaceDataFixture fill(disp.get());
  fill.AddLineUnit(1, {0.0, 0.0}, {1.0, 1.0});
  fill.AddLineUnit(2, {999.0, 999.0}, {1000.0, 1000.0});
  constexpr int64_t kPairs = 40000, kSingles = 30000, kFirst = 10;
  std::vector<int64_t> crowd;
  for (int64_t k = 0; k < kPairs + kSingles; ++k) {
    const int64_t id = kFirst + k;
    const double x = 500.2 + 0.6 * static_cast<double>(k % 1000) / 1000.0,
                 y = 500.2 + 0.6 * static_cast<double>(k / 1000) / 100.0;
    const KcGePoint2d a(x, y), b(x + 0.0001, y), c(x + 0.0001, y + 0.0001);
    if (k < kPairs) {
      fill.AddLines(id, {{a, b}, {b, c}});
    } else {
      fill.AddLineUnit(id, a, b);
    }
    crowd.push_back(id);
  }
  const int64_t across = kFirst + kPairs + kSingles;
  fill.AddLineUnit(across, {500.5, 500.5}, {530.0, 500.5});
  KvDisplay::RebuildSpaceIndex(disp.get());
  const double q[4] = {450.0, 450.0, 520.0, 560.0};
  for (const int kind : {SpaceData::kWindow, SpaceData::kCrossing}) {
    std::vector<int64_t> want = crowd;
    if (kind == SpaceData::kCrossing) {
      want.push_back(across);
    }
    KvDisplay::EntityIds taken;
    std::vector<int64_t> asked;
    KvDisplay::GetSelectEntities(q[0], q[1], q[2], q[3], disp.get(), kind, taken, asked);
    EXPECT_EQ(std::vector<int64_t>(taken.begin(), taken.end()), want) << kind;
    EXPECT_TRUE(asked.empty()) << kind;
  }
}

// The 10 x 10 grid of unit lines: window against crossing counts on the grid's own cells.
TEST_F(KvDisplayTest, GridWindowAgainstCrossing) {
  DisplayPtr disp = NewDisplay();
  KvSpaceDataFixture fill(disp.get());
  for (int j = 0; j < 10; ++j) {
    for (int i = 0; i < 10; ++i) {
      fill.AddLineUnit(1 + i + 10 * j, {double(i), double(j)}, {i + 1.0, double(j)});
    }
  }
  struct Case {
    double x0, y0, x1, y1;
    size_t window, crossing;
  } cases[] = {
      {0, 0, 10, 10, 100, 100},    // everything
      {0.5, 0.5, 2.5, 2.5, 2, 6},  // rows 1, 2: columns 0-2 cut, column 1 inside
      {1, 1, 3, 3, 6, 12},         // rows 1-3: columns 1, 2 inside; 0 and 3 touch at the ends
      {-1, 4.5, 11, 5.5, 10, 10},  // row 5 whole
      {3.2, -1, 3.4, 11, 0, 10},   // a thin vertical cut
      {20, 20, 30, 30, 0, 0},      // outside
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Ids(KvDisplay::GetFastSelectData(c.x0, c.y0, c.x1, c.y1, disp.get(), SpaceData::kWindow, true)).size(),
              c.window)
        << c.x0 << "," << c.y0;
    EXPECT_EQ(Ids(KvDisplay::GetFastSelectData(c.x0, c.y0, c.x1, c.y1, disp.get(), SpaceData::kCrossing, true)).size(),
              c.crossing)
        << c.x0 << "," << c.y0;
  }
}

// Answers come in draw order, then filing order; ModifyDisplayOrder moves a chain beneath or above
// everything, also when keys are already at 0.
TEST_F(KvDisplayTest, DrawOrderAndModifyDisplayOrder) {
  DisplayPtr disp = NewDisplay();
  KvSpaceDataFixture fill(disp.get());
  fill.AddLineUnit(1, {0, 0}, {1, 0}, 5);
  stuGraphUnit* two = fill.AddPolylineUnits(2, {{0, 1}, {1, 1}, {1, 2}});
  fill.AddLineUnit(3, {0, 3}, {1, 3}, 2);
  stuGraphUnit* four = fill.AddLineUnit(4, {0, 4}, {1, 4}, 9);
  const std::vector<int64_t> initial = {2, 2, 3, 1, 4};
  EXPECT_EQ(Ids(KvDisplay::GetFastSelectData(-1, -1, 2, 5, disp.get(), 1, true)), initial);

  SpaceData::ModifyDisplayOrder(four, 0);
  EXPECT_EQ(Ids(KvDisplay::GetFastSelectData(-1, -1, 2, 5, disp.get(), 1, true)),
            (std::vector<int64_t>{4, 2, 2, 3, 1}));
  SpaceData::ModifyDisplayOrder(two, 0);  // entity 4 holds key 0 now: the others move up
  EXPECT_EQ(Ids(KvDisplay::GetFastSelectData(-1, -1, 2, 5, disp.get(), 1, true)),
            (std::vector<int64_t>{2, 2, 4, 3, 1}));
  SpaceData::ModifyDisplayOrder(two, 1);
  EXPECT_EQ(Ids(KvDisplay::GetFastSelectData(-1, -1, 2, 5, disp.get(), 1, true)),
            (std::vector<int64_t>{4, 3, 1, 2, 2}));

  std::vector<stuGraphUnit*> list;
  stuGraphUnit* virtualChain = nullptr;
  ASSERT_TRUE(KvDisplay::GetDisplayDataAndVirtual(list, virtualChain, disp.get(), true));
  std::vector<int64_t> heads;
  for (stuGraphUnit* u : list) heads.push_back(u->EntityId());
  EXPECT_EQ(heads, (std::vector<int64_t>{4, 3, 1, 2}));
  EXPECT_EQ(virtualChain, nullptr);
  ASSERT_TRUE(KvDisplay::GetDisplayDataAndVirtual(list, virtualChain, disp.get(), false));
  heads.clear();
  for (stuGraphUnit* u : list) heads.push_back(u->EntityId());
  EXPECT_EQ(heads, (std::vector<int64_t>{1, 2, 3, 4}));
}

// The virtual flag (a highlight) and a layer turned off hide units from every query unless a
// SpaceDataGetHideObject lives; the entity pick's point query alone finds a highlighted unit.
TEST_F(KvDisplayTest, VirtualAndLayerOffUnitsHidden) {
  DisplayPtr disp = NewDisplay();
  KvSpaceDataFixture fill(disp.get());
  stuGraphUnit* poly = fill.AddPolylineUnits(1, {{0, 0}, {2, 0}, {2, 2}});
  int32_t layerOn = 1;
  fill.AddLineOnLayer(2, {0, 1}, {1, 1}, &layerOn);
  fill.AddLineUnit(3, {0, 1.5}, {1, 1.5});

  KvDisplay::SetEntityDisplayDataVirtualFalg(poly, true);
  layerOn = 0;
  EXPECT_EQ(Ids(KvDisplay::GetFastSelectData(-1, -1, 3, 3, disp.get(), 1, true)), (std::vector<int64_t>{3}));
  EXPECT_EQ(Ids(KvDisplay::GetDataFromPoint(0.5, 1.0, disp.get(), 0.1)), (std::vector<int64_t>{}));
  EXPECT_EQ(Ids(KvDisplay::GetDataFromPoint(1.0, 0.05, disp.get(), 0.1)), (std::vector<int64_t>{1}));
  EXPECT_EQ(Ids(KvDisplay::GetDataFromPointForFastExitWhenMessage(1.0, 0.05, disp.get(), 0.1, false)),
            (std::vector<int64_t>{}));
  std::vector<stuGraphUnit*> list;
  stuGraphUnit* virtualChain = nullptr;
  KvDisplay::GetDisplayDataAndVirtual(list, virtualChain, disp.get(), false);
  EXPECT_EQ(virtualChain, poly);
  EXPECT_EQ(list.size(), 2u);
  {
    SpaceDataGetHideObject hide;
    EXPECT_EQ(Ids(KvDisplay::GetFastSelectData(-1, -1, 3, 3, disp.get(), 1, true)), (std::vector<int64_t>{1, 1, 2, 3}));
    EXPECT_EQ(Ids(KvDisplay::GetDataFromPoint(0.5, 1.0, disp.get(), 0.1)), (std::vector<int64_t>{2}));
  }
  KvDisplay::SetEntityDisplayDataVirtualFalg(poly, false);
  layerOn = 1;
  EXPECT_EQ(Ids(KvDisplay::GetFastSelectData(-1, -1, 3, 3, disp.get(), 1, true)).size(), 4u);
}

// RemoveSpaceData takes exactly one chain: its neighbours, filed just before and after, stay whole
// and linked, and the display's dump loses only that chain.
TEST_F(KvDisplayTest, RemoveSpaceDataRemovesOneChain) {
  DisplayPtr disp = NewDisplay();
  KvSpaceDataFixture fill(disp.get());
  stuGraphUnit* a = fill.AddPolylineUnits(1, {{0, 0}, {1, 0}, {2, 0}});
  stuGraphUnit* b = fill.AddPolylineUnits(2, {{0, 1}, {1, 1}, {2, 1}, {3, 1}});
  stuGraphUnit* c = fill.AddPolylineUnits(3, {{0, 2}, {1, 2}});
  EXPECT_EQ(KvDisplay::GetFiledCount(disp.get()), 6);
  const std::string before = KvUnitDump::DumpDisplay(disp.get());
  const std::string chainA = KvUnitDump::DumpChain(a), chainC = KvUnitDump::DumpChain(c);
  EXPECT_EQ(before, chainA + "\n" + KvUnitDump::DumpChain(b) + "\n" + chainC);

  KvDisplay::RemoveSpaceData(disp.get(), b);
  EXPECT_EQ(KvDisplay::GetFiledCount(disp.get()), 3);
  EXPECT_EQ(KvUnitDump::DumpChain(a), chainA);  // a's last unit does not reach into the freed chain
  EXPECT_EQ(KvUnitDump::DumpDisplay(disp.get()), chainA + "\n" + chainC);
  EXPECT_EQ(Sorted(Ids(KvDisplay::GetFastSelectData(-1, -1, 4, 3, disp.get(), 1, true))),
            (std::vector<int64_t>{1, 1, 3}));

  // A filed unit freed on its own leaves the index too.
  GraphUnitOpt::FreeGraphUnitStatic(c);
  EXPECT_EQ(KvDisplay::GetFiledCount(disp.get()), 2);
  KvDisplay::ReSetSpaceData(disp.get());
  EXPECT_EQ(KvDisplay::GetFiledCount(disp.get()), 0);
  EXPECT_EQ(KvDisplay::GetFastSelectData(-1, -1, 4, 3, disp.get(), 1, true), nullptr);
}

// A nested block: entity 7 drawn through two insert paths and entity 8 once; the sub-entity query
// answers one node per (entity, path) with the path from the inside out.
TEST_F(KvDisplayTest, SubEntityPathsOfNestedBlock) {
  DisplayPtr disp = NewDisplay();
  KvSpaceDataFixture fill(disp.get());
  fill.AddNestedLineUnit(100, 7, {100, 200}, {0, 0}, {1, 0});
  fill.AddNestedLineUnit(100, 7, {100, 200}, {0, 0.5}, {1, 0.5});  // same entity and path again
  fill.AddNestedLineUnit(100, 7, {100, 300}, {0, 1}, {1, 1});
  fill.AddNestedLineUnit(100, 8, {100}, {0, 2}, {1, 2});

  std::unique_ptr<SpaceDataForGet> all(KvDisplay::GetFastSelectData(-1, -1, 2, 3, disp.get(), 1, true));
  ASSERT_TRUE(all);
  EXPECT_EQ(all->GetCount(), 4);
  for (stuGraphUnit* u = all->Data; u; u = u->m_pNext) {
    EXPECT_EQ(u->m_nOldId, 100);
  }
  std::unique_ptr<SpaceDataForGet> sub(KvDisplay::GetFastSelectDataSubEntity(-1, -1, 2, 3, disp.get(), 1, true));
  ASSERT_TRUE(sub);
  std::vector<std::vector<int64_t>> paths;
  for (stuGraphUnit* u = sub->Data; u; u = u->m_pNext) {
    paths.emplace_back(u->Path(), u->Path() + u->PathCount());
    EXPECT_EQ(u->Path()[0], u->EntityId());
  }
  const std::vector<std::vector<int64_t>> expected = {{7, 200, 100}, {7, 300, 100}, {8, 100}};
  EXPECT_EQ(paths, expected);
}

// The point query: nearest first, exact distances to lines, arcs and fills; aperture -1 is half the
// pick box in pixels at the view's scale, so it grows when the view zooms out.
TEST_F(KvDisplayTest, PointQueryDistanceAndApertureScalesWithZoom) {
  DisplayPtr disp = NewDisplay();
  KvSpaceDataFixture fill(disp.get());
  fill.AddLineUnit(1, {0, 1}, {10, 1});      // 1 from (5, 0)
  fill.AddCircleUnit(2, {5, 3}, 2.5);        // 0.5 from (5, 0)
  fill.AddSolidSquare(3, {4.9, -0.1}, 0.2);  // contains (5, 0)
  fill.AddLineUnit(4, {0, -3}, {10, -3});    // 3 away
  EXPECT_EQ(Ids(KvDisplay::GetDataFromPoint(5, 0, disp.get(), 1.5)), (std::vector<int64_t>{3, 2, 1}));
  EXPECT_EQ(Ids(KvDisplay::GetDataFromPoint(5, 0, disp.get(), 0.75)), (std::vector<int64_t>{3, 2}));
  // The circle's box contains the point but the curve is 0.5 away.
  EXPECT_EQ(Ids(KvDisplay::GetDataFromPoint(5, 3, disp.get(), 2.0)), (std::vector<int64_t>{1}));
  EXPECT_EQ(Ids(KvDisplay::GetDataFromPoint(5, 3, disp.get(), 2.5)), (std::vector<int64_t>{1, 2}));

  Kv::SetCursorRectWidth(8);  // half the pick box: 4 pixels
  KvViewData* view = KvDisplay::GetViewData(disp.get());
  ASSERT_TRUE(view->SetViewSize(100, 100, true));
  ASSERT_TRUE(view->ZoomW(0, 0, 100, 100));  // 1 unit per pixel: aperture 4
  EXPECT_NEAR(view->GetUnitsPerPixel(), 1.0, 1e-9);
  EXPECT_EQ(Sorted(Ids(KvDisplay::GetDataFromPoint(5, 0, disp.get(), -1))), (std::vector<int64_t>{1, 2, 3, 4}));
  ASSERT_TRUE(view->ZoomW(0, 0, 20, 20));  // 0.2 units per pixel: aperture 0.8
  EXPECT_EQ(Ids(KvDisplay::GetDataFromPoint(5, 0, disp.get(), -1)), (std::vector<int64_t>{3, 2}));
  EXPECT_EQ(KvDisplay::GetDataFromPoint(5, 0, disp.get(), -2), nullptr);
}

bool g_pending = false;
int g_probes = 0;
bool Probe() {
  ++g_probes;
  return g_pending;
}

// The fast-exit point query answers early when input waits, and searches everything otherwise.
TEST_F(KvDisplayTest, FastExitReturnsEarlyWhenInputWaits) {
  DisplayPtr disp = NewDisplay();
  KvSpaceDataFixture fill(disp.get());
  for (int k = 0; k < 2000; ++k) {
    fill.AddLineUnit(k + 1, {0, k * 1e-4}, {1, k * 1e-4});
  }
  KvDisplay::SetPendingInputProbe(Probe);
  g_pending = false;
  g_probes = 0;
  EXPECT_EQ(Ids(KvDisplay::GetDataFromPointForFastExitWhenMessage(0.5, 0.1, disp.get(), 1.0, true)).size(), 2000u);
  EXPECT_GT(g_probes, 0);
  g_pending = true;
  const size_t early = Ids(KvDisplay::GetDataFromPointForFastExitWhenMessage(0.5, 0.1, disp.get(), 1.0, true)).size();
  EXPECT_GT(early, 0u);
  EXPECT_LT(early, 100u);
  // Without stop the queue is not looked at.
  g_probes = 0;
  EXPECT_EQ(Ids(KvDisplay::GetDataFromPointForFastExitWhenMessage(0.5, 0.1, disp.get(), 1.0, false)).size(), 2000u);
  EXPECT_EQ(g_probes, 0);
  KvDisplay::SetPendingInputProbe(nullptr);
}

// Polygon crossing and window on a small scene (a concave polygon, so the box alone would be wrong).
TEST_F(KvDisplayTest, PolygonCrossingAndWindow) {
  DisplayPtr disp = NewDisplay();
  KvSpaceDataFixture fill(disp.get());
  // An L-shaped polygon: the square 0..10 without its upper right quarter 5..10 x 5..10.
  const std::vector<KcGePoint2d> ell = {{0, 0}, {10, 0}, {10, 5}, {5, 5}, {5, 10}, {0, 10}};
  fill.AddLineUnit(1, {1, 1}, {4, 1});      // inside
  fill.AddLineUnit(2, {7, 7}, {9, 9});      // in the notch: outside
  fill.AddLineUnit(3, {4, 4}, {7, 4});      // inside (below the notch)
  fill.AddLineUnit(4, {4, 6}, {7, 6});      // crosses into the notch
  fill.AddCircleUnit(5, {2, 8}, 1);         // inside
  fill.AddCircleUnit(6, {8, 8}, 0.5);       // in the notch
  fill.AddSolidSquare(7, {-5, -5}, 30);     // covers the polygon: crosses (polygon inside the fill)
  fill.AddLineUnit(8, {-2, 12}, {12, 12});  // outside
  EXPECT_EQ(Sorted(Ids(KvDisplay::GetFastSelectDataForWindowPolyline(ell, disp.get()))),
            (std::vector<int64_t>{1, 3, 5}));
  EXPECT_EQ(Sorted(Ids(KvDisplay::GetFastSelectDataForCrossPolyline(ell, disp.get()))),
            (std::vector<int64_t>{1, 3, 4, 5, 7}));
  EXPECT_EQ(KvDisplay::GetFastSelectDataForCrossPolyline({{0, 0}, {1, 1}}, disp.get()), nullptr);
}

class DestroyRecorder : public KvSystemEventReactor {
 public:
  void BeginDestoryDispalyHandle(KvDisplay* display) override { released.push_back(display); }
  std::vector<KvDisplay*> released;
};

// A viewport unit holds the display of its model window: the display outlives its maker's release and
// goes (with its release event) when the unit is freed; a builder that makes no unit holds nothing.
TEST_F(KvDisplayTest, AViewportUnitHoldsItsInnerDisplay) {
  DestroyRecorder rec;
  Kv::SystemEventManager()->RegisterReactor(&rec);
  KvDispalyTable table;
  KvDisplay* paper = table.CreateRecord(nullptr, KvDisplay::kPaperSpace);
  KvDisplay* inner = KvDisplay::InitDisplay(nullptr, KvDisplay::kOffScreen);
#if defined(_WIN32)
  // The unit owns its document and deletes it with the item when the OLE data is freed.
  auto* document = new COleDocument;
  auto* item = new COleClientItem(document);
#else
  COleDocument* document = nullptr;
  auto* item = reinterpret_cast<COleClientItem*>(&rec);  // natively never dereferenced
#endif
  {
    GraphUnitOptForSearchSpace model(inner, 0);
    model.Line(KcGePoint2d(0, 0), KcGePoint2d(1, 1));
    model.Ole(KcGePoint2d(0, 0), KcGePoint2d(1, 0), KcGePoint2d(1, 1), KcGePoint2d(0, 1), document, item);
  }
  {
    GraphUnitOptForSearchSpace builder(paper, 0);
    builder.ViewPort(KcGePoint3d(0, 0, 0), KcGePoint3d(10, 5, 0), KcArray<KcGePoint3d>(), inner, 1.0);
  }
  KvDisplay::Release(inner);
  EXPECT_TRUE(rec.released.empty());
  EXPECT_EQ(KvDisplay::GetFiledCount(inner), 2);  // still alive, units and all
  // Forgetting the OLE items reaches the units shown through the viewport.
  table.FreeAllOleData();
  std::vector<SpaceData::stuGraphUnit*> units;
  KvDisplay::GetAllFiledUnits(inner, units);
  for (const SpaceData::stuGraphUnit* u : units) {
    if (u->Kind() == SpaceData::kOleUnit) {
      EXPECT_EQ(static_cast<const SpaceData::stuOleUnit*>(u)->m_pItem, nullptr);
    }
  }
  KvDisplay::ReSetSpaceData(paper);
  ASSERT_EQ(rec.released.size(), 1u);
  EXPECT_EQ(rec.released[0], inner);
  table.RemoveRcord(paper);
  EXPECT_EQ(rec.released.size(), 2u);
  Kv::SystemEventManager()->RemoveReactor(&rec);
}

// The display table: records, the current display, release events; builders take the display's view
// scale and clip store.
TEST_F(KvDisplayTest, DisplayTableAndBuilderBinding) {
  DestroyRecorder rec;
  Kv::SystemEventManager()->RegisterReactor(&rec);
  {
    KvDispalyTable table;
    KvDisplay* model = table.CreateRecord(nullptr, KvDisplay::kModelSpace);
    KvDisplay* paper = table.CreateRecord(nullptr, KvDisplay::kPaperSpace);
    EXPECT_EQ(table.CreateRecord(nullptr, KvDisplay::kOffScreen), nullptr);
    EXPECT_EQ(KvDisplay::GetBkColor(paper), Kv::GetLayoutBkColor());
    EXPECT_TRUE(KvDisplay::GetViewData(paper)->IsPaperSpace());
    table.SetCurDisplayData(paper);
    EXPECT_EQ(table.GetCurDisplayData(), paper);
    KvDisplay::GetViewData(model)->ZoomW(0, 0, 50, 50);
    {
      GraphUnitOptForSearchSpace builder(model, 0);
      EXPECT_EQ(builder.GetViewData(), KvDisplay::GetViewData(model));
      EXPECT_DOUBLE_EQ(builder.GetViewUnitsPerPixel(), KvDisplay::GetViewData(model)->GetUnitsPerPixel());
      EXPECT_EQ(builder.m_byOption, 1);
      KvClipPoints* clip = builder.AllocClipPoints();
      ASSERT_NE(clip, nullptr);
      clip->addData({1, 2});
      builder.Line(KcGePoint2d(0, 0), KcGePoint2d(1, 1));
    }
    EXPECT_EQ(KvDisplay::GetFiledCount(model), 1);  // the display keeps the units after the builder
    table.RemoveRcord(paper);
    EXPECT_EQ(table.GetCurDisplayData(), nullptr);
    ASSERT_EQ(rec.released.size(), 1u);
    EXPECT_EQ(rec.released[0], paper);
    std::vector<KvDisplay*> all;
    table.GetAllDisplayHandle(all);
    EXPECT_EQ(all, (std::vector<KvDisplay*>{model}));
  }
  EXPECT_EQ(rec.released.size(), 2u);  // the table released the rest
  Kv::SystemEventManager()->RemoveReactor(&rec);

  KvDisplay* off = KvDisplay::InitDisplay(nullptr, KvDisplay::kOffScreen);
  EXPECT_EQ(KvDisplay::GetViewData(off)->GetVxlong(), 1);
  KvDrawCoordObject* coord = KvDisplay::GetCoordObject(off);
  EXPECT_EQ(coord->IsDrawCoord(), Kv::IsDrawCoord());
  EXPECT_EQ(coord->SetIsDrawCoord(false), Kv::IsDrawCoord());
  KvDisplay::MarkBuffersValid(off);
  EXPECT_TRUE(KvDisplay::InvalidateAllBufer(off));
  EXPECT_FALSE(KvDisplay::InvalidateAllBufer(off));
  EXPECT_FALSE(KvDisplay::SetIsShowWidth(off, true));
  EXPECT_TRUE(KvDisplay::GetIsShowWidth(off));
  KvDisplay::Release(off);
}

}  // namespace
