// The drawing grid: what the grid drawer puts into the background of the model-space view (dots or
// lines, their spacing, the area they cover and their colours) checked against the view's own
// transform, when it draws nothing, and the facade's switch that shows and hides it.
#include "control/view/KvGridDraw.h"
#include "tests/control/view/ViewToolsTestKit.h"

#include "control/api/Tarvo.h"
#include "control/api/TarvoViewHooks.h"

#include "drawing/database/KcDbDatabaseImp.h"
#include "drawing/database/KvDabebaseSystemVariable.h"
#include "drawing/database/KvLayoutViewportComponent.h"
#include "drawing/entities/EntityWorldDrawOption.h"

#include "kernel/testkit/GraphUnitOptRecorder.h"
#include "kernel/testkit/KvUnitDump.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

//! One primitive the grid drew: its points and its colour ("r,g,b").
struct Primitive {
  std::string kind;
  std::vector<KcGePoint2d> points;
  std::string colour;
};

std::vector<Primitive> Parse(const std::vector<std::string>& calls) {
  std::vector<Primitive> drawn;
  for (const std::string& call : calls) {
    Primitive p;
    p.kind = call.substr(0, call.find(' '));
    const std::size_t properties = call.find(" col=");
    for (std::size_t at = call.find('('); at != std::string::npos && at < properties; at = call.find('(', at + 1)) {
      double x = 0;
      double y = 0;
      if (std::sscanf(call.c_str() + at, "(%lf,%lf", &x, &y) == 2) {
        p.points.emplace_back(x, y);
      }
    }
    if (properties != std::string::npos) {
      const std::size_t end = call.find(' ', properties + 1);
      p.colour = call.substr(properties + 5, end - properties - 5);
    }
    drawn.push_back(p);
  }
  return drawn;
}

class GridDrawTest : public viewtest::ViewToolsFixture {
 protected:
  void SetUp() override {
    ViewToolsFixture::SetUp();
    m_grid = KvGridDraw::Of(Doc());
    ASSERT_NE(m_grid, nullptr);
    m_savedLines = Tarvo52::Data().m_drawGridLine;
  }
  void TearDown() override {
    Tarvo52::Data().m_drawGridLine = m_savedLines;
    ViewToolsFixture::TearDown();
  }
  KvDabebaseSystemVariable* Vars() const { return Db()->GetImp()->SysVar(); }
  void SetGrid(bool on, double sx = 10, double sy = 10, bool lines = false) {
    Vars()->SetSysVar(u"GRIDMODE", std::int32_t{on ? 1 : 0}, false);
    Vars()->SetSysVar(u"SNAPUNIT", KcGePoint2d(sx, sy), false);
    Tarvo52::Data().m_drawGridLine = lines;
  }
  //! What the model space's background draws on a background of `colour`.
  std::vector<Primitive> DrawBackground(std::uint32_t colour = 0xFFFFFF) const {
    GraphUnitOptRecorder builder;
    {
      EntityWorldDrawOption option(&builder, Db());
      option.GetEntityTraits()->setBackgroundColor(colour);
      KcDbObjectPointer<KcDbEntity> custom(Doc()->GetModelSpaceViewprotComponent()->CustomBackgroundId(),
                                           KcDb::kForRead);
      EXPECT_EQ(custom.openStatus(), Kcad::eOk);
      if (custom.openStatus() == Kcad::eOk) {
        option.WorldDraw(custom.object());
      }
    }
    return Parse(builder.Calls());
  }
  //! The drawing points of the corners of the view window.
  std::pair<KcGePoint2d, KcGePoint2d> ViewCorners() const {
    return {View()->VpointToDpoint(KcGePoint2d(0, 0)),
            View()->VpointToDpoint(KcGePoint2d(viewtest::kWidth, viewtest::kHeight))};
  }

  KvGridDraw* m_grid = nullptr;
  bool m_savedLines = false;
};

bool OnLattice(double value, double step) {
  const double n = value / step;
  return std::fabs(n - std::round(n)) < 1e-6;
}

// Dots at the snap spacing, coarsened as the view zooms out: the dots form one full lattice of the
// expected spacing (every point a multiple of it, every row and column complete), which covers the
// view window with room to spare and spans a whole number of five-dot groups.
TEST_F(GridDrawTest, DotsLieOnALatticeOfTheExpectedSpacingAndCoverTheView) {
  struct Case {
    const char* name;
    double width;  // drawing units across the 800-pixel view
    double sx, sy;
    bool lines;
    double spacing;  // expected in both directions (0: the snap's own)
  };
  // The least gap d is 42 pixels for dots and 21 for lines; below it the spacing becomes
  // sy * k for k = trunc(d / min(sx, sy)) taken to the nearest multiple of five (at least one).
  const Case cases[] = {
      {"fine dots: d = 5.25 < 10", 100, 10, 10, false, 0},
      {"0.1 a pixel: d = 4.2", 80, 10, 10, false, 0},
      {"2 a pixel: k = 8 -> 10", 1600, 10, 10, false, 100},
      {"k = 2 rounds to 0 -> 1", 800 * 25.0 / 42, 10, 10, false, 10},
      {"k = 13 -> 15", 800 * 135.0 / 42, 10, 10, false, 150},
      {"uneven snap, fine: d = 2.1 < 4", 40, 10, 4, false, 0},
      {"uneven snap, d = 5.25 > 4: both become 4 x 1", 100, 10, 4, false, 4},
      {"uneven snap, k = 5 on the smaller", 400, 10, 4, false, 20},
      {"lines: d = 21 at 1 a pixel, k = 2 -> 1", 800, 10, 10, true, 10},
      {"lines: d = 52.5, k = 5", 2000, 10, 10, true, 50},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(Kv::ZoomW(0, 0, c.width, c.width * 0.75, Doc()->KcApDoc()));
    SetGrid(true, c.sx, c.sy, c.lines);
    const double sx = c.spacing > 0 ? c.spacing : c.sx;
    const double sy = c.spacing > 0 ? c.spacing : c.sy;
    const std::vector<Primitive> drawn = DrawBackground();
    ASSERT_FALSE(drawn.empty());
    std::set<double> xs;
    std::set<double> ys;
    if (c.lines) {
      for (const Primitive& p : drawn) {
        ASSERT_EQ(p.points.size(), 2u);
        const bool vertical = std::fabs(p.points[0].x - p.points[1].x) < 1e-9;
        (vertical ? xs : ys).insert(vertical ? p.points[0].x : p.points[0].y);
      }
    } else {
      for (const Primitive& p : drawn) {
        ASSERT_EQ(p.points.size(), 1u);
        xs.insert(p.points[0].x);
        ys.insert(p.points[0].y);
      }
      EXPECT_EQ(drawn.size(), xs.size() * ys.size()) << "every column has every row, once";
    }
    for (double x : xs) {
      EXPECT_TRUE(OnLattice(x, sx)) << x;
    }
    for (double y : ys) {
      EXPECT_TRUE(OnLattice(y, sy)) << y;
    }
    const double gapX = (*xs.rbegin() - *xs.begin()) / static_cast<double>(xs.size() - 1);
    const double gapY = (*ys.rbegin() - *ys.begin()) / static_cast<double>(ys.size() - 1);
    EXPECT_NEAR(gapX, sx, 1e-6 * sx);
    EXPECT_NEAR(gapY, sy, 1e-6 * sy);
    EXPECT_EQ((xs.size() - 1) % 5, 0u) << "whole groups of five";
    EXPECT_EQ((ys.size() - 1) % 5, 0u);
    // The grid begins at the lattice point nearest above and left of the view pixel (-2L, -2L)
    // (L the view's longer side) and reaches beyond the view window on every side.
    const double longer = viewtest::kWidth;
    const KcGePoint2d corner = View()->VpointToDpoint(KcGePoint2d(-2 * longer, -2 * longer));
    EXPECT_NEAR(*xs.begin(), std::ceil(corner.x / sx - 1e-9) * sx, 1e-6);
    EXPECT_NEAR(*ys.rbegin(), std::floor(corner.y / sy + 1e-9) * sy, 1e-6);
    const auto [topLeft, bottomRight] = ViewCorners();
    EXPECT_LT(*xs.begin(), topLeft.x);
    EXPECT_GT(*xs.rbegin(), bottomRight.x);
    EXPECT_LT(*ys.begin(), bottomRight.y);
    EXPECT_GT(*ys.rbegin(), topLeft.y);
  }
}

// Every fifth line from the first (top-left) one is the major colour: darker on white, lighter on
// a dark background; dots are near-black true colour on white.
TEST_F(GridDrawTest, EveryFifthLineIsMajorAndTheColoursFollowTheBackground) {
  SetGrid(true, 10, 10, true);
  for (const auto& [background, minor, major] :
       {std::tuple{0xFFFFFFu, "230,230,230", "200,200,200"}, std::tuple{0x000000u, "20,20,20", "50,50,50"}}) {
    SCOPED_TRACE(major);
    const std::vector<Primitive> drawn = DrawBackground(background);
    std::map<double, std::string> vertical;
    std::map<double, std::string, std::greater<>> horizontal;
    for (const Primitive& p : drawn) {
      if (std::fabs(p.points[0].x - p.points[1].x) < 1e-9) {
        vertical[p.points[0].x] = p.colour;
      } else {
        horizontal[p.points[0].y] = p.colour;
      }
    }
    ASSERT_GT(vertical.size(), 10u);
    ASSERT_GT(horizontal.size(), 10u);
    int i = 0;
    for (const auto& [x, colour] : vertical) {
      EXPECT_EQ(colour, i++ % 5 == 0 ? major : minor) << "column " << i - 1;
    }
    i = 0;
    for (const auto& [y, colour] : horizontal) {
      EXPECT_EQ(colour, i++ % 5 == 0 ? major : minor) << "row " << i - 1;
    }
  }
  SetGrid(true, 10, 10, false);
  const std::vector<Primitive> dots = DrawBackground(0xFFFFFF);
  ASSERT_FALSE(dots.empty());
  EXPECT_TRUE(std::all_of(dots.begin(), dots.end(), [](const Primitive& p) { return p.colour == "10,10,10"; }));
}

// Nothing is drawn with the grid off, with a spacing below 1e-6, for a paper-space layout or for
// another drawing.
TEST_F(GridDrawTest, NothingIsDrawnOffWithoutSpacingInPaperSpaceOrForAnotherDrawing) {
  SetGrid(false);
  EXPECT_TRUE(DrawBackground().empty());
  SetGrid(true, 1e-7, 10);
  EXPECT_TRUE(DrawBackground().empty());
  SetGrid(true, 10, 10);
  EXPECT_FALSE(DrawBackground().empty());
  const KcDbObjectId sheet = Tarvo::CreateLayout(m_control, u"Sheet");
  ASSERT_FALSE(sheet.isNull());
  for (const auto& [layout, drawn] : {std::pair{Doc()->GetCurLayoutId(), true}, std::pair{sheet, false}}) {
    GraphUnitOptRecorder builder;
    {
      EntityWorldDrawOption option(&builder, Db());
      m_grid->WordDrawBackGround(Db(), option.GetWorldDraw(), layout);
    }
    EXPECT_EQ(!builder.Calls().empty(), drawn) << (drawn ? "model space" : "paper space");
  }
  KvGridDraw stranger(MakeControl());
  GraphUnitOptRecorder builder;
  {
    EntityWorldDrawOption option(&builder, Db());
    stranger.WordDrawBackGround(Db(), option.GetWorldDraw(), Doc()->GetCurLayoutId());
  }
  EXPECT_TRUE(builder.Calls().empty()) << "the drawing is not the stranger's document's";
}

// The facade's switch sets "GRIDMODE" and regenerates the view through the grid drawer, whose
// units then are in the display; switched off, they go.
TEST_F(GridDrawTest, TheFacadeSwitchRegeneratesTheViewWithAndWithoutTheGrid) {
  SetGrid(false);
  Regen();
  auto unitsInDisplay = [&] {
    const std::string dump = KvUnitDump::DumpDisplay(Doc()->DisplayHandle());
    return std::count(dump.begin(), dump.end(), '\n');
  };
  const int before = unitsInDisplay();
  Tarvo::SetGridMode(m_control, true);
  std::int32_t mode = 0;
  ASSERT_TRUE(Vars()->GetSysVar(u"GRIDMODE", mode));
  EXPECT_EQ(mode, 1);
  EXPECT_GT(unitsInDisplay(), before + 100);
  Tarvo::SetGridMode(m_control, false);
  EXPECT_EQ(unitsInDisplay(), before);
  EXPECT_TRUE(m_grid->TouchViewport());
}

}  // namespace
