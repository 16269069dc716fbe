// The graph-unit builder: what each unit copies from the display record, unit delivery and ownership,
// the calls a geometry sink makes for degenerate and unbounded input, and the recorder double.
#include "kernel/core/GraphUnitOpt.h"
#include "kernel/core/GraphUnitPropertyManage.h"
#include "kernel/core/KvTmpGraphUnitCount.h"
#include "kernel/testkit/GraphUnitOptRecorder.h"
#include "kernel/testkit/KvUnitDump.h"

#include "geometry/KcGeCircArc2d.h"
#if !defined(_WIN32)
#  include "afx/core/gdiplus_shim.h"
#endif
#include "geometry/KcGeEllipArc2d.h"
#include "geometry/KcGeNurbCurve2d.h"

#include "base/KvConstants.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

using namespace SpaceData;

namespace {

using KvConst::kPi;

std::vector<const stuGraphUnit*> Units(const GraphUnitOpt& b) {
  std::vector<const stuGraphUnit*> v;
  for (const stuGraphUnit* u = b.GetGraphUnitChain(); u; u = u->m_pNext) {
    v.push_back(u);
  }
  return v;
}

//! A builder that takes its units, as jig and print collectors do.
class CollectingBuilder : public GraphUnitOpt {
 public:
  CollectingBuilder() : GraphUnitOpt(nullptr) {}
  void OnAddGraphUnitData(stuGraphUnit* unit) override { taken.push_back(unit); }
  std::vector<stuGraphUnit*> taken;
};

int g_released = 0;
bool CountRelease(void*) {
  ++g_released;
  return true;
}

}  // namespace

TEST(GraphUnitOpt, UnitsCopyTheDisplayRecord) {
  Kv::stuLineGraphProperty prop;
  prop.colour = 0x0000FF;
  prop.lineweight = 25;
  KvClipPoints clip;
  clip.addData({0, 0});
  clip.addData({1, 1});
  KvGraphDisplayRecord rec;
  rec.pProp = &prop;
  rec.drawClass = 0x30000;
  rec.drawOrderHigh = 0x10005;
  rec.drawOrderLow = 0xffffffff;
  rec.subEntityStack = {100, 200};  // outermost first
  rec.clip = &clip;
  rec.justDrawHighlight = true;

  GraphUnitOpt b(nullptr);
  b.m_pCurDisplay = &rec;
  b.m_nFileId = 100;
  b.m_nEntityId = 7;
  b.Line(KcGePoint2d(0, 0), KcGePoint2d(3, 4));
  b.m_pCurDisplay = nullptr;
  b.Arc(KcGePoint2d(0, 0), 2, 0, kPi / 2);

  const auto units = Units(b);
  ASSERT_EQ(units.size(), 2u);
  const stuGraphUnit& u = *units[0];
  EXPECT_EQ(u.Kind(), kStrokeUnit);
  EXPECT_EQ(u.Prop(), &prop);
  EXPECT_EQ(u.DrawClass(), 0x30000);
  EXPECT_EQ(u.DrawOrderHigh(), 0x10005u);
  EXPECT_EQ(u.DrawOrderLow(), 0xffffffffu);
  EXPECT_EQ(u.Clip(), &clip);
  EXPECT_EQ(u.m_nFlag & (kClipped | kHighlighted), kClipped | kHighlighted);
  EXPECT_EQ(KvUnitDump::DumpUnit(u), "2400 id=100/7 path=7,200,100 flags=18 ext=0,0..3,4 run n=2 (0,0) (3,4)");
  // Without a record: default class, no property, the path is the entity alone.
  EXPECT_EQ(KvUnitDump::DumpUnit(*units[1]), "2400 id=100/7 path=7 ext=0,0..2,2 arc c=(0,0) r=2 a=0..1.570796");
  EXPECT_EQ(units[1]->DrawClass(), 0x20000);

  // The same record outside block references, for a new entity and then again for it: the same
  // values and flags, one context for both lines.
  rec.subEntityStack.clear();
  b.m_pCurDisplay = &rec;
  b.m_nEntityId = 8;
  b.Line(KcGePoint2d(0, 0), KcGePoint2d(3, 4));
  b.Line(KcGePoint2d(5, 6), KcGePoint2d(1, 2));
  const auto more = Units(b);
  ASSERT_EQ(more.size(), 4u);
  EXPECT_EQ(KvUnitDump::DumpUnit(*more[2]), "2400 id=100/8 path=8 flags=18 ext=0,0..3,4 run n=2 (0,0) (3,4)");
  EXPECT_EQ(KvUnitDump::DumpUnit(*more[3]), "2400 id=100/8 path=8 flags=18 ext=1,2..5,6 run n=2 (5,6) (1,2)");
  EXPECT_EQ(more[2]->m_pContext, more[3]->m_pContext);
  for (const stuGraphUnit* line : {more[2], more[3]}) {
    EXPECT_EQ(line->Prop(), &prop);
    EXPECT_EQ(line->DrawClass(), 0x30000);
    EXPECT_EQ(line->DrawOrderHigh(), 0x10005u);
    EXPECT_EQ(line->DrawOrderLow(), 0xffffffffu);
    EXPECT_EQ(line->Clip(), &clip);
  }
}

// An entity's units of one record share their record values; a unit keeps the values in force when it
// was made, and a property replaced through one unit holds for its entity only.
// A line keeps its ends as corners of its extents: every direction, zero-length ends, infinite and huge
// coordinates give back the very doubles drawn; a coordinate that is not a number, or ends that differ in
// the sign alone (+0 and -0, x and -x), keep the points stored. Random lines are compared bit for bit
// with what was drawn.
TEST(GraphUnitOpt, LinesKeepTheirEndsInTheirExtents) {
  const double inf = std::numeric_limits<double>::infinity(), nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    KcGePoint2d a, b;
    bool inExtents;
  };
  std::vector<Case> cases = {
      {{0, 0}, {3, 4}, true},       {{3, 4}, {0, 0}, true},        {{0, 4}, {3, 0}, true},
      {{3, 0}, {0, 4}, true},       {{2, 2}, {2, 2}, true},        {{1e308, -1e-308}, {-1e300, 5e-324}, true},
      {{-inf, 0}, {2, 1}, true},    {{-0.0, 1}, {0.0, -1}, false}, {{1, 0.0}, {2, -0.0}, false},
      {{-inf, 0}, {inf, 1}, false}, {{nan, 0}, {1, 1}, false},     {{0, 0}, {1, nan}, false},
  };
  std::mt19937_64 rng(7);
  std::uniform_real_distribution<double> pos(-1e6, 1e6);
  for (int i = 0; i < 200; ++i) {
    cases.push_back({{pos(rng), pos(rng)}, {pos(rng), pos(rng)}, true});
  }
  GraphUnitOpt b(nullptr);
  for (const Case& c : cases) {
    b.Line(c.a, c.b);
  }
  const auto units = Units(b);
  ASSERT_EQ(units.size(), cases.size());
  auto same = [](double x, double y) { return std::memcmp(&x, &y, sizeof x) == 0; };
  for (size_t i = 0; i < cases.size(); ++i) {
    const auto& s = static_cast<const stuStrokeUnit&>(*units[i]);
    const Case& c = cases[i];
    EXPECT_EQ(s.IsLineInExtents(), c.inExtents) << i;
    ASSERT_EQ(s.m_nPoints, 2);
    KcGePoint2d line[2];
    const KcGePoint2d* p = s.Points(line);
    EXPECT_TRUE(same(p[0].x, c.a.x) && same(p[0].y, c.a.y) && same(p[1].x, c.b.x) && same(p[1].y, c.b.y)) << i;
    EXPECT_TRUE(same(s.Point(1).x, c.b.x)) << i;
    if (c.inExtents) {
      EXPECT_EQ(s.m_ext[0], std::min(c.a.x, c.b.x)) << i;
      EXPECT_EQ(s.m_ext[1], std::min(c.a.y, c.b.y)) << i;
      EXPECT_EQ(s.m_ext[2], std::max(c.a.x, c.b.x)) << i;
      EXPECT_EQ(s.m_ext[3], std::max(c.a.y, c.b.y)) << i;
    }
  }
  // A line is no larger than a stroke record; a run of three still stores its points.
  EXPECT_LE(sizeof(stuStrokeUnit), 72u);
  b.Lines({{0, 0}, {1, 1}, {2, 0}}, false, false);
  const auto& run = static_cast<const stuStrokeUnit&>(*Units(b).back());
  EXPECT_FALSE(run.IsLineInExtents());
  EXPECT_EQ(run.Point(2).x, 2.0);
}

TEST(GraphUnitOpt, UnitsShareTheirEntitysRecordValues) {
  Kv::stuLineGraphProperty prop, other;
  KvGraphDisplayRecord rec;
  rec.pProp = &prop;
  rec.drawOrderLow = 1;
  GraphUnitOpt b(nullptr);
  b.m_pCurDisplay = &rec;
  b.m_nEntityId = 7;
  b.Line(KcGePoint2d(0, 0), KcGePoint2d(1, 0));
  b.circle(KcGePoint2d(0, 0), 1);
  rec.drawOrderLow = 2;  // the sink changes the record between primitives
  b.Line(KcGePoint2d(0, 0), KcGePoint2d(2, 0));
  rec.subEntityStack = {300};
  b.Line(KcGePoint2d(0, 0), KcGePoint2d(3, 0));
  rec.subEntityStack.clear();
  b.m_nEntityId = 8;
  b.Line(KcGePoint2d(0, 0), KcGePoint2d(4, 0));

  const auto units = Units(b);
  ASSERT_EQ(units.size(), 5u);
  EXPECT_EQ(units[0]->m_pContext, units[1]->m_pContext);
  EXPECT_EQ(units[1]->DrawOrderLow(), 1u);
  EXPECT_EQ(units[2]->DrawOrderLow(), 2u);
  EXPECT_EQ(KvUnitDump::DumpUnit(*units[3]), "2400 id=0/7 path=7,300 ext=0,0..3,0 run n=2 (0,0) (3,0)");
  EXPECT_EQ(KvUnitDump::DumpUnit(*units[4]), "2400 id=0/8 path=8 ext=0,0..4,0 run n=2 (0,0) (4,0)");
  const_cast<stuGraphUnit*>(units[4])->SetProp(&other);
  EXPECT_EQ(units[0]->Prop(), &prop);
  const_cast<stuGraphUnit*>(units[0])->SetProp(&other);
  EXPECT_EQ(units[1]->Prop(), &other);
  // The replaced property no longer matches the record's: the entity's next unit gets the record's.
  b.Line(KcGePoint2d(0, 0), KcGePoint2d(5, 0));
  EXPECT_EQ(Units(b).back()->Prop(), &prop);
  EXPECT_EQ(units[4]->Prop(), &other);
}

// Units taken by a collector keep their pattern after the builder goes; their pages serve the next
// builder only once every unit on them is freed (a read of a freed page is caught by the address
// checker, which sees kept pages as freed).
TEST(GraphUnitOpt, PagesGoWithTheirLastUnit) {
  KvGraphDisplayRecord rec;
  rec.complex.resize(3);
  rec.complex[0].length = 5;
  rec.complex[1].length = -5;
  std::vector<stuGraphUnit*> first;
  {
    CollectingBuilder b;
    b.m_pCurDisplay = &rec;
    for (int i = 0; i < 60000; ++i) {  // several pages, the largest among them
      b.m_nEntityId = i / 10;
      b.Line(KcGePoint2d(i, 0), KcGePoint2d(i + 20, 0));
    }
    first = b.taken;
  }
  for (size_t i = 0; i < first.size(); i += 2) {
    GraphUnitOpt::FreeGraphUnitNoPrvGraph(first[i]);
  }
  {
    CollectingBuilder b;
    for (int i = 0; i < 60000; ++i) {
      b.Line(KcGePoint2d(-i, 0), KcGePoint2d(-i, 1));
    }
    for (stuGraphUnit* u : b.taken) {
      GraphUnitOpt::FreeGraphUnitNoPrvGraph(u);
    }
  }
  std::string survivors;
  for (size_t i = 1; i < first.size(); i += 2) {
    const auto* st = static_cast<const stuStrokeUnit*>(first[i]);
    if (st->Point(0).x != static_cast<double>(i) || st->EntityId() != static_cast<int64_t>(i / 10) || !st->Complex() ||
        st->Complex()->size() != 3) {
      survivors += std::to_string(i) + " ";
    }
  }
  EXPECT_EQ(survivors, "");
  for (size_t i = 1; i < first.size(); i += 2) {
    GraphUnitOpt::FreeGraphUnitNoPrvGraph(first[i]);
  }
}

// An output larger than the fixed part of the kept pages' bound (128 MiB) has all its pages kept when it
// goes, besides the pages earlier tests left kept, so that the next output of that size is carved from
// the very same pages.
TEST(GraphUnitOpt, PagesOfAnOutputPastTheFixedBoundServeTheNextOne) {
  std::vector<KcGePoint2d> run(1000);
  for (size_t i = 0; i < run.size(); ++i) {
    run[i] = KcGePoint2d(static_cast<double>(i), static_cast<double>(i % 7));
  }
  // The pages the units were carved from (each unit knows its distance from its page's start).
  const auto build = [&run] {
    CollectingBuilder b;
    for (int i = 0; i < 10000; ++i) {  // 16 KB of points a unit: 160 MB in all
      b.Lines(run, false, false);
    }
    std::vector<std::uintptr_t> pages;
    for (stuGraphUnit* u : b.taken) {
      pages.push_back(reinterpret_cast<std::uintptr_t>(u) - u->m_nStoreOffset);
    }
    for (stuGraphUnit* u : b.taken) {
      GraphUnitOpt::FreeGraphUnitNoPrvGraph(u);
    }
    std::sort(pages.begin(), pages.end());
    pages.erase(std::unique(pages.begin(), pages.end()), pages.end());
    return pages;
  };
  const std::vector<std::uintptr_t> first = build();
  ASSERT_GT(first.size(), 64u);
  EXPECT_EQ(build(), first);
}

TEST(GraphUnitOpt, DashPatternKeptOnlyWhenItShows) {
  KvGraphDisplayRecord rec;
  rec.dashes = {0.5, -0.25};
  struct Case {
    const char* name;
    double unitsPerPixel;
    int maxDashed;
    double length;
    bool dashed;
  };
  const Case cases[] = {
      {"0.75 units at 0.1 units per pixel: 7.5 pixels", 0.1, 20000, 10, true},
      {"pattern under 2 pixels is drawn solid", 1.0, 20000, 10, false},
      {"too many dashes for the run", 0.1, 20, 100, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GraphUnitOpt b(nullptr);
    b.SetViewUnitsPerPixel(c.unitsPerPixel);
    b.SetMaxDashedLineNum(c.maxDashed);
    b.m_pCurDisplay = &rec;
    EXPECT_EQ(b.TestCurrentIsDrawDashedLine(1.0), c.unitsPerPixel < 0.5);
    b.Line(KcGePoint2d(0, 0), KcGePoint2d(c.length, 0));
    const auto& st = static_cast<const stuStrokeUnit&>(*b.GetGraphUnitChain());
    EXPECT_EQ(st.DashCount(), c.dashed ? 2 : 0);
    if (c.dashed) {
      EXPECT_EQ(st.Dashes()[0], 0.5);
      EXPECT_EQ(st.Dashes()[1], -0.25);
    }
  }
  // Complex patterns travel as an owned copy (freed with the unit; checked by the leak checker).
  rec.dashes.clear();
  rec.complex.resize(2);
  rec.complex[0].length = 5;
  rec.complex[1].length = -5;
  GraphUnitOpt b(nullptr);
  b.m_pCurDisplay = &rec;
  b.Lines({{0, 0}, {10, 0}, {10, 10}}, false, false);
  const auto& st = static_cast<const stuStrokeUnit&>(*b.GetGraphUnitChain());
  ASSERT_NE(st.Complex(), nullptr);
  EXPECT_EQ(st.Complex()->size(), 2u);
}

TEST(GraphUnitOpt, EntityUnitsAreConsecutiveFromTheFirst) {
  GraphUnitOpt b(nullptr);
  b.Line(KcGePoint2d(0, 0), KcGePoint2d(1, 0));
  b.m_pEntityFirstUnit = nullptr;  // the owner's per-entity reset
  b.m_nEntityUnitCount = 0;
  EXPECT_EQ(b.GetLastGraphUnitData(), nullptr);
  b.circle(KcGePoint2d(0, 0), 1);
  b.Lines({{0, 0}}, true, false);  // one point: nothing
  b.Point(KcGePoint3d(1, 2, 3));
  EXPECT_EQ(b.m_nEntityUnitCount, 2);
  const stuGraphUnit* first = b.GetLastGraphUnitData();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(KvUnitDump::DumpChain(first),
            "2400 id=0/0 path=0 ext=-1,-1..1,1 arc c=(0,0) r=1 a=0..6.283185\n"
            "2400 id=0/0 path=0 ext=1,2..1,2 run n=1 (1,2)\n");
}

TEST(GraphUnitOpt, TakenUnitsOutliveTheirBuilderAndFreeTheirPayload) {
  std::vector<stuGraphUnit*> taken;
  g_released = 0;
  {
    CollectingBuilder b;
    // More than a page of units, and one run larger than a page.
    for (int i = 0; i < 5000; ++i) {
      b.Line(KcGePoint2d(i, 0), KcGePoint2d(i, 1));
    }
    std::vector<KcGePoint2d> big(100000);
    for (size_t i = 0; i < big.size(); ++i) {
      big[i] = KcGePoint2d(static_cast<double>(i), 0.0);
    }
    b.Lines(big, true, false);
    int user = 0;
    b.OwnerDraw(KcGePoint2d(0, 0), KcGePoint2d(1, 1), &user, nullptr, CountRelease, true, false);
    auto* shell = static_cast<Kv::stuShell*>(std::calloc(1, sizeof(Kv::stuShell)));
    shell->pts = static_cast<KcGePoint3d*>(std::malloc(3 * sizeof(KcGePoint3d)));
    shell->pts[0] = KcGePoint3d(0, 0, 0);
    shell->pts[1] = KcGePoint3d(4, 0, 0);
    shell->pts[2] = KcGePoint3d(0, 3, 0);
    shell->nPts = 3;
    std::vector<Kv::stuShell*> shells{shell};
    b.drawKvShell(&shells, nullptr);
    EXPECT_TRUE(shells.empty());
    Gdiplus::Image* img = nullptr;
    b.Image({0, 0}, {0, 1}, {1, 1}, {1, 0}, img, {});
    taken = b.taken;
  }
  ASSERT_EQ(taken.size(), 5004u);
  EXPECT_EQ(static_cast<const stuStrokeUnit*>(taken[4999])->Point(1).x, 4999.0);
  EXPECT_EQ(static_cast<const stuStrokeUnit*>(taken[5000])->m_nPoints, 100000);
  EXPECT_EQ(KvUnitDump::DumpUnit(*taken[5002]), "2d00 id=0/0 path=0 ext=0,0..4,3 shells=1");
  EXPECT_EQ(g_released, 0);
  for (stuGraphUnit* u : taken) {
    GraphUnitOpt::FreeGraphUnitNoPrvGraph(u);
  }
  EXPECT_EQ(g_released, 1);  // once, when the unit went
}

#if !defined(_WIN32)
TEST(GraphUnitOpt, ImageIsTakenAndDeletedWithTheUnit) {
  // Natively the image is the GDI+ stand-in (size only); the leak checker sees that it is deleted.
  auto* img = new Gdiplus::Image(u"no-such-file.png");
  Gdiplus::Image* given = img;
  {
    GraphUnitOpt b(nullptr);
    b.Image({0, 0}, {0, 2}, {3, 2}, {3, 0}, img, {{0, 0}, {1, 1}});
    EXPECT_EQ(img, nullptr);
    const auto& u = static_cast<const stuImageUnit&>(*b.GetGraphUnitChain());
    EXPECT_EQ(u.m_pImage, given);
    EXPECT_EQ(u.m_clip.size(), 2u);
    EXPECT_EQ(u.m_ext[2], 3.0);
  }
}
#endif

// What a geometry sink hands over for degenerate and unbounded input, through the recorder into the
// real builder.
TEST(GraphUnitOpt, SinkEdgeCasesReachTheBuilder) {
  Kv::stuLineGraphProperty prop;
  prop.colour = 0xFF;
  prop.lineweight = 25;
  KvGraphDisplayRecord rec;
  rec.pProp = &prop;
  rec.drawOrderHigh = 0x10005;
  rec.drawOrderLow = 0xffffffff;
  GraphUnitOptRecorder b(nullptr, true);
  b.m_pCurDisplay = &rec;

  // Zero-radius circle: a line from the centre to itself, kept as a dot.
  b.Line(KcGePoint2d(2, 3), KcGePoint2d(2, 3));
  // Full ellipse: one closed dispersed run.
  b.Ellipse(0, 0, 4, 2, kPi / 2);
  // Partial ellipse 0..π/2: dispersed by the tool and handed over as a curve run.
  std::vector<KcGePoint2d> pts;
  KcGePoint2d lo, hi;
  ASSERT_TRUE(b.ToolDisperseEllipArc(KcGeEllipArc2d({0, 0}, {1, 0}, {0, 1}, 4, 2, 0, kPi / 2), pts, lo, hi, 4));
  b.Lines(pts, false, true);
  // An xline through (10, 10) towards +X in a document bound of 0..100 by 0..50: half-length 150.
  b.Line(KcGePoint2d(-140, 10), KcGePoint2d(160, 10));
  // The sink passes PermanentGrid's last two values swapped: colour 7, size 5.
  b.PermanentGrid(KcGePoint3d(1, 1, 0), 7, 5);
  b.circle(KcGePoint2d(0, 0), -3);

  ASSERT_EQ(b.Calls().size(), 6u);
  EXPECT_EQ(b.Calls()[0], "Line (2,3) (2,3) col=255,0,0 lw=25 order=10005/ffffffff");
  EXPECT_EQ(b.Calls()[4], "PermanentGrid (1,1,0) colour=7 size=5 col=255,0,0 lw=25 order=10005/ffffffff");

  const auto units = Units(b);
  ASSERT_EQ(units.size(), 6u);
  EXPECT_EQ(KvUnitDump::DumpUnit(*units[0]), "2400 id=0/0 path=0 ext=2,3..2,3 run n=2 (2,3) (2,3)");
  const auto& full = static_cast<const stuStrokeUnit&>(*units[1]);
  ASSERT_GE(full.m_nPoints, 9);
  EXPECT_TRUE(full.IsCurveRun());
  EXPECT_EQ(full.Point(0).x, full.Point(full.m_nPoints - 1).x);
  const double eps = b.ToolCalcDisperseApproxEps(4);
  EXPECT_NEAR(full.m_ext[0], -2, eps);  // turned by 90 degrees: 2 wide, 4 high
  EXPECT_NEAR(full.m_ext[3], 4, eps);
  const auto& part = static_cast<const stuStrokeUnit&>(*units[2]);
  EXPECT_NEAR(part.Point(0).x, 4, 1e-12);
  EXPECT_NEAR(part.Point(part.m_nPoints - 1).y, 2, 1e-12);
  EXPECT_EQ(KvUnitDump::DumpUnit(*units[3]), "2400 id=0/0 path=0 ext=-140,10..160,10 run n=2 (-140,10) (160,10)");
  EXPECT_EQ(KvUnitDump::DumpUnit(*units[4]), "2c00 id=0/0 path=0 ext=1,1..1,1 grip (1,1) colour=7 size=5");
  EXPECT_EQ(KvUnitDump::DumpUnit(*units[5]), "2400 id=0/0 path=0 ext=-3,-3..3,3 arc c=(0,0) r=3 a=0..6.283185");
}

TEST(GraphUnitOpt, FillAndPickUnits) {
  GraphUnitOpt b(nullptr);
  std::vector<GraphUnitOpt::stuLoop> loops(1);
  for (const KcGePoint2d& p : {KcGePoint2d(0, 0), KcGePoint2d(2, 0), KcGePoint2d(2, 1), KcGePoint2d(0, 0)}) {
    loops[0].pts.append(p);
  }
  b.SolidFill(loops, 0, 0, 2, 1, true, 128, true, false);
  b.SelectLine(KcGePoint3d(0, 0, 5), KcGePoint3d(1, 1, 5));
  b.TempDrawLines({{0, 0}, {1, 0}});
  std::vector<GraphUnitOpt::stuPlDashedFillUnit> dashes(2);
  std::vector<KvComplexPlaced> placed(1);
  placed[0].text = _T("W");
  placed[0].height = 0.5;
  b.PlDashedLineFill(dashes, {0, 0}, {1, 1}, 0.5, &placed);
  const auto units = Units(b);
  ASSERT_EQ(units.size(), 5u);
  EXPECT_EQ(KvUnitDump::DumpUnit(*units[0]),
            "2200 id=0/0 path=0 ext=0,0..2,1 loops=1 alpha=128 [0 n=4 (0,0) (2,0) (2,1) (0,0)] frame=drawn");
  EXPECT_EQ(units[1]->Kind(), kPickLineUnit);
  EXPECT_EQ(units[1]->m_nFlag & kPickOnly, kPickOnly);
  EXPECT_EQ(units[2]->m_nFlag & kTemporary, kTemporary);
  EXPECT_EQ(KvUnitDump::DumpUnit(*units[3]), "2500 id=0/0 path=0 ext=0,0..1,1 outlines=2 width=0.5");
  // The placed text of the complex pattern: no shape font is loaded here, so the substitute outline face
  // draws it.
  EXPECT_EQ(units[4]->Kind(), kOutlineUnit);
}

TEST(GraphUnitOptTools, Precisions) {
  GraphUnitOpt b(nullptr);
  EXPECT_DOUBLE_EQ(b.ToolCalcDisperseApproxEps(100), 0.25);  // density 100, one unit per pixel
  EXPECT_DOUBLE_EQ(b.ToolCalcDisperseApproxEps(0.4), 0.1);   // r / 4
  EXPECT_EQ(b.CalcDisperseViewRadius(0.4), 8);
  EXPECT_EQ(b.CalcDisperseViewRadius(0), 8);
  const int n100 = b.CalcDisperseViewRadius(100);
  EXPECT_EQ(n100, static_cast<int>(std::ceil(2 * kPi / (2 * std::acos(1 - 0.25 / 100)))));
  b.SetViewUnitsPerPixel(1e-9);
  EXPECT_EQ(b.CalcDisperseViewRadius(1e6), 2048);
  EXPECT_DOUBLE_EQ(b.CalceSamplePointsApproxPrecision(3), 3e-9);
}

TEST(GraphUnitOptTools, DispersersCoverTheirCurves) {
  GraphUnitOpt b(nullptr);
  struct ArcCase {
    const char* name;
    KcGeCircArc2d arc;
    KcGePoint2d through;  // a point of the arc away from its ends
  };
  const double r2 = std::sqrt(0.5);
  const ArcCase arcs[] = {
      {"quarter", KcGeCircArc2d({1, 1}, 10, 0, kPi / 2), {1 + 10 * r2, 1 + 10 * r2}},
      {"three points over the top, clockwise",
       KcGeCircArc2d(KcGePoint2d(-10, 0), KcGePoint2d(0, 10), KcGePoint2d(10, 0)),
       {0, 10}},
      {"bulge half circle", KcGeCircArc2d(KcGePoint2d(0, 0), KcGePoint2d(4, 0), 1.0, false), {2, -2}},
  };
  for (const ArcCase& c : arcs) {
    SCOPED_TRACE(c.name);
    std::vector<KcGePoint2d> pts{{99, 99}};  // appended after what is there
    KcGePoint2d lo, hi;
    ASSERT_TRUE(b.ToolDisperseArc(c.arc, pts, lo, hi, -1, 0));
    ASSERT_GE(pts.size(), 3u);
    EXPECT_TRUE(pts[1].isEqualTo(c.arc.startPoint()));
    EXPECT_TRUE(pts.back().isEqualTo(c.arc.endPoint()));
    const KcGePoint2d mid = c.through;
    // The run passes within the chord tolerance of every point of the arc.
    double nearest = 1e300;
    for (size_t i = 2; i < pts.size(); ++i) {
      const KcGeVector2d d = pts[i] - pts[i - 1];
      const double t =
          std::clamp(((mid - pts[i - 1]).x * d.x + (mid - pts[i - 1]).y * d.y) / (d.x * d.x + d.y * d.y), 0.0, 1.0);
      nearest = std::min(nearest, mid.distanceTo(pts[i - 1] + d * t));
    }
    EXPECT_LE(nearest, b.ToolCalcDisperseApproxEps(c.arc.radius()) + 1e-9);
    EXPECT_GE(mid.x, lo.x - 1e-9);
    EXPECT_LE(mid.x, hi.x + 1e-9);
    EXPECT_GE(mid.y, lo.y - 1e-9);
    EXPECT_LE(mid.y, hi.y + 1e-9);
    for (size_t i = 1; i < pts.size(); ++i) {
      EXPECT_NEAR(pts[i].distanceTo(c.arc.center()), c.arc.radius(), 1e-9);
    }
    EXPECT_LE(lo.x, hi.x);
  }
  std::vector<KcGePoint2d> pts;
  KcGePoint2d lo, hi;
  ASSERT_TRUE(b.ToolDisperseArc(KcGePoint2d(0, 0), KcGePoint2d(5, 0), 1e-12, pts, lo, hi, 0));
  EXPECT_EQ(pts.size(), 2u);
  pts.clear();
  ASSERT_TRUE(b.ToolDisperseCircle(1, 2, 3, pts, lo, hi, 16));
  ASSERT_EQ(pts.size(), 17u);
  EXPECT_TRUE(pts.front().isEqualTo(pts.back()));
  EXPECT_NEAR(lo.x, -2, 1e-12);
  EXPECT_NEAR(hi.y, 5, 1e-12);
  pts.clear();
  ASSERT_TRUE(b.ToolDisperseCircle(0, 0, 100, pts, lo, hi, 0));
  EXPECT_EQ(static_cast<int>(pts.size()), b.CalcDisperseViewRadius(100) + 1);
  EXPECT_FALSE(b.ToolDisperseCircle(0, 0, std::nan(""), pts, lo, hi, 4));

  KcArray<KcGePoint2d> ctrl;
  for (const KcGePoint2d& p : {KcGePoint2d(0, 0), KcGePoint2d(1, 2), KcGePoint2d(3, 2), KcGePoint2d(4, 0)}) {
    ctrl.append(p);
  }
  KcArray<double> knots;
  for (double k : {0.0, 0.0, 0.0, 0.0, 1.0, 1.0, 1.0, 1.0}) {
    knots.append(k);
  }
  KcGeNurbCurve2d spline;
  spline.set(3, knots, ctrl, KcArray<double>());  // a cubic Bezier arch
  pts.clear();
  ASSERT_TRUE(b.ToolDisperseNurbCurve(spline, pts, lo, hi));
  EXPECT_GE(pts.size(), 3u);
  EXPECT_TRUE(pts.front().isEqualTo({0, 0}));
  EXPECT_TRUE(pts.back().isEqualTo({4, 0}));
  EXPECT_GE(lo.x, 0.0);  // inside the control polygon's box
  EXPECT_LE(hi.x, 4.0);
  EXPECT_LE(hi.y, 2.0);
  KcArray<KcGePoint2d> arr;
  bool flag = true;
  EXPECT_TRUE(GraphUnitOpt::ToolDisperseNurbCurveStatic(spline, arr, flag));
  EXPECT_TRUE(flag);
  ASSERT_GE(arr.length(), 3);
  EXPECT_TRUE(arr[0].isEqualTo(pts.front()));
  EXPECT_TRUE(arr[arr.length() - 1].isEqualTo(pts.back()));
}

TEST(GraphUnitOptTools, IsHz) {
  EXPECT_TRUE(GraphUnitOpt::IsHz(L"ab\x4E2D"));
  EXPECT_TRUE(GraphUnitOpt::IsHz(L"\xFF01"));
  EXPECT_TRUE(GraphUnitOpt::IsHz(L"\x3042"));  // kana: wide, but not a Han character
  EXPECT_FALSE(GraphUnitOpt::IsHz2(L"\x3042"));
  EXPECT_TRUE(GraphUnitOpt::IsHz2(L"x\x4E2D"));
  EXPECT_FALSE(GraphUnitOpt::IsHz(L"plain"));
  EXPECT_FALSE(GraphUnitOpt::IsHz(nullptr));
}

TEST(GraphUnitPropertyManage, EqualValuesShareOneProperty) {
  GraphUnitPropertyManage m;
  uint32_t layerColour = 5;
  Kv::stuLineGraphProperty a;
  a.colour = 1;
  a.colourByRef = 1;
  a.colourPtr = &layerColour;
  Kv::stuLineGraphProperty same = a;
  Kv::stuLineGraphProperty otherPtr = a;
  uint32_t otherLayer = 5;  // equal value, other address
  otherPtr.colourPtr = &otherLayer;
  Kv::stuLineGraphProperty otherLw = a;
  otherLw.lineweight = 30;
  const Kv::stuLineGraphProperty* pa = m.GetLineGraphProperty(a);
  EXPECT_EQ(m.GetLineGraphProperty(same), pa);
  EXPECT_NE(m.GetLineGraphProperty(otherPtr), pa);
  EXPECT_NE(m.GetLineGraphProperty(otherLw), pa);
  EXPECT_EQ(m.GetCount(), 3);
  // Asked again after properties of the same colour and layer but other values: still the first.
  EXPECT_EQ(m.GetLineGraphProperty(same), pa);
  EXPECT_EQ(m.GetLineGraphProperty(otherPtr)->colourPtr, &otherLayer);
  for (int i = 0; i < 1000; ++i) {  // growth does not move stored properties
    Kv::stuLineGraphProperty p;
    p.layerId = i + 10;
    m.GetLineGraphProperty(p);
  }
  EXPECT_EQ(m.GetLineGraphProperty(a), pa);
  EXPECT_EQ(pa->colourPtr, &layerColour);
}

TEST(KvTmpGraphUnitCount, BudgetsOfOneRegeneration) {
  EXPECT_TRUE(KvTmpGraphUnitCount::IsInPolylineWidthLineNum());
  KvTmpGraphUnitCount::AddPolylineWidthLineNum(1000000);  // outside a scope: not counted
  EXPECT_TRUE(KvTmpGraphUnitCount::IsInPolylineWidthLineNum());
  {
    KvTmpGraphUnitCount outer;
    KvTmpGraphUnitCount::AddPolylineWidthLineNum(19999);
    KvTmpGraphUnitCount::AddPolylineWidthDashedLineNum(1999);
    EXPECT_TRUE(KvTmpGraphUnitCount::IsInPolylineWidthLineNum());
    EXPECT_TRUE(KvTmpGraphUnitCount::IsInPolylineWidthDashedLineNum());
    {
      KvTmpGraphUnitCount inner;  // shares the outer counts
      KvTmpGraphUnitCount::AddPolylineWidthLineNum(1);
      KvTmpGraphUnitCount::AddPolylineWidthDashedLineNum(1);
      EXPECT_FALSE(KvTmpGraphUnitCount::IsInPolylineWidthLineNum());
      EXPECT_FALSE(KvTmpGraphUnitCount::IsInPolylineWidthDashedLineNum());
    }
    EXPECT_FALSE(KvTmpGraphUnitCount::IsInPolylineWidthLineNum());
  }
  EXPECT_TRUE(KvTmpGraphUnitCount::IsInPolylineWidthLineNum());
  {
    KvTmpGraphUnitCount next;  // a new regeneration starts from zero
    EXPECT_TRUE(KvTmpGraphUnitCount::IsInPolylineWidthDashedLineNum());
  }
}
