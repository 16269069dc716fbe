// Rendering of graph units into pixel buffers (GDI under Wine, the raster canvas natively): a fixed unit
// set checked against positions and pixel counts computed here from the geometry, XOR restoring,
// layer state and by-reference colours, print pens, and the order of the painting phases.
#include "kernel/core/GraphUnitOpt.h"
#include "kernel/core/KvDisplay.h"
#include "kernel/core/KvKernelKv.h"
#include "kernel/core/KvKernelT.h"
#include "kernel/core/KvRender.h"
#include "kernel/core/KvSystemEventCallUpDisplayReactor.h"
#include "kernel/core/KvTempDisplayObject.h"
#include "kernel/core/KvViewData.h"
#include "kernel/core/TarvoBackGroundBase.h"
#include "kernel/fonts/KvShxFilesManage.h"
#include "kernel/testkit/KvShxTestFontWriter.h"
#include "kernel/testkit/KvTestKernel.h"

#include "afx/core/afxcodepage.h"
#include "afx/core/afxpath.h"

#include "tests/support/KvTestPaths.h"

#if defined(_WIN32)
#  include <windows.h>

#  include <objidl.h>

#  include <gdiplus.h>

#  include "afx/win/afxole.h"
#endif

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <random>
#include <string>

namespace {

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kYellow = RGB(255, 255, 0);

struct Px {
  int x, y;
};

std::vector<Px> PixelsOf(const KvDIBSectionDC& dib, COLORREF c) {
  std::vector<Px> out;
  for (int y = 0; y < dib.Height(); ++y) {
    for (int x = 0; x < dib.Width(); ++x) {
      if (dib.Pixel(x, y) == c) {
        out.push_back({x, y});
      }
    }
  }
  return out;
}

double SegDist(double px, double py, double ax, double ay, double bx, double by) {
  const double dx = bx - ax, dy = by - ay, l2 = dx * dx + dy * dy;
  double t = l2 > 0 ? ((px - ax) * dx + (py - ay) * dy) / l2 : 0.0;
  t = std::clamp(t, 0.0, 1.0);
  return std::hypot(px - ax - t * dx, py - ay - t * dy);
}

class KvRenderTest : public KvTestKernel {
 protected:
  void SetUp() override {
    KvTestKernel::SetUp();
    // 200 x 100 pixels showing (0,0)-(200,100): one drawing unit per pixel.
    ResetTestDocument(200, 100, 0.0, 0.0, 200.0, 100.0);
    m_builder = std::make_unique<GraphUnitOptForSearchSpace>(Display(), 0);
    m_builder->m_pCurDisplay = &m_record;
  }
  void TearDown() override {
    m_builder.reset();
    KvTestKernel::TearDown();
    m_fonts.reset();
  }
  void Begin(int64_t id, COLORREF colour, int32_t lw = 0, std::vector<double> dashes = {}) {
    m_record = KvGraphDisplayRecord();
    Kv::stuLineGraphProperty prop;
    prop.colour = colour;
    prop.lineweight = lw;
    m_record.pProp = KvDisplay::GetPropertyManage(Display())->GetLineGraphProperty(prop);
    m_record.dashes = std::move(dashes);
    m_record.drawOrderLow = static_cast<uint32_t>(id);
    m_builder->m_nFileId = id;
    m_builder->m_nEntityId = id;
    m_builder->m_pEntityFirstUnit = nullptr;
    m_builder->m_nEntityUnitCount = 0;
  }
  //! A scratch folder (removed after the test) made the kernel's font folder.
  CString FontFolder() {
    m_fonts = std::make_unique<kvtest::ScratchFolder>(KvT::GetTmpFileNameEx(u"KvRenderTest"));
    Kv::SetShxFileDir(m_fonts->path());
    return m_fonts->path();
  }
  //! A shape font "ltype" of height 8 with the glyphs "L" (up 8, back down, right 6, pen up, advance 2)
  //! and "I" (up 8, back down, pen up, advance 2) in the font folder; its id (0 when it does not load).
  int32_t LinetypeFont() {
    const CString folder = FontFolder();
    KvShxTestFontWriter font(KvShxTestFontWriter::kTextFont);
    font.SetFont("ltype", 8, 2);
    font.AddShape('L', "", {0x84, 0x8C, 0x60, 0x02, 0x20, 0x00});
    font.AddShape('I', "", {0x84, 0x8C, 0x02, 0x20, 0x00});
    if (!font.Write(folder + u"\\ltype.shx")) {
      return 0;
    }
    return static_cast<int32_t>(Kv::ShxFilesManager()->GetIdForShxFileName(u"ltype"));
  }
  //! The view pixel of a drawing point (GDI coordinates).
  KcGePoint2d Vp(double x, double y) const { return {ViewData()->DxToVx(x, y), ViewData()->DyToVy(x, y)}; }

  GraphUnitDraw Drawer(COLORREF background = 0) {
    m_heads.clear();
    SpaceData::stuGraphUnit* virt = nullptr;
    KvDisplay::GetDisplayDataAndVirtual(m_heads, virt, Display(), true);
    GraphUnitDraw draw(m_heads, ViewData());
    draw.SetFiledIn(Display());
    draw.SetBackground(background);
    return draw;
  }
  void Render(KvDIBSectionDC& dib, double widthScale = 0.0, COLORREF background = 0) {
    ASSERT_TRUE(dib.Create(200, 100));
    dib.GetDC()->FillSolidRect(0, 0, 200, 100, background);
    GraphUnitDraw draw = Drawer(background);
    draw.SetShowWidth(widthScale > 0.0, widthScale);
    draw.NormalCDCDraw(dib.GetDC(), false, 0, false, false);
  }

  std::unique_ptr<GraphUnitOptForSearchSpace> m_builder;
  KvGraphDisplayRecord m_record;
  std::vector<SpaceData::stuGraphUnit*> m_heads;
  std::unique_ptr<kvtest::ScratchFolder> m_fonts;
};

// Lines, dashes, widths, an arc, fills with an island: each colour's pixels lie on its geometry and
// their number matches the geometry's length or area.
TEST_F(KvRenderTest, FixedUnitSetMatchesGeometry) {
  Begin(1, kRed);
  m_builder->Line(KcGePoint2d(20, 80), KcGePoint2d(120, 80));
  Begin(2, kGreen, 0, {10.0, -5.0});
  m_builder->Line(KcGePoint2d(20, 60), KcGePoint2d(120, 60));
  Begin(3, kBlue);
  m_builder->circle(KcGePoint2d(160, 50), 30.0);
  Begin(4, kYellow);
  std::vector<GraphUnitOpt::stuLoop> loops(2);
  auto square = [](GraphUnitOpt::stuLoop& l, double x, double y, double s) {
    const KcGePoint2d pts[5] = {{x, y}, {x + s, y}, {x + s, y + s}, {x, y + s}, {x, y}};
    for (const KcGePoint2d& p : pts) {
      l.pts.append(p);
    }
    l.minx = x, l.miny = y, l.maxx = x + s, l.maxy = y + s;
    l.closedByRepetition = true;
  };
  square(loops[0], 20, 5, 40);
  square(loops[1], 30, 15, 20);
  m_builder->SolidFill(loops, 20, 5, 60, 45, false, 255, false, false);

  KvDIBSectionDC dib;
  Render(dib);

  // Solid line: 100 pixels on one row (the end pixel excluded).
  const std::vector<Px> red = PixelsOf(dib, kRed);
  const KcGePoint2d r0 = Vp(20, 80), r1 = Vp(120, 80);
  EXPECT_NEAR(static_cast<double>(red.size()), 100.0, 1.0);
  for (const Px& p : red) {
    EXPECT_LE(SegDist(p.x, p.y, r0.x, r0.y, r1.x, r1.y), 1.0) << p.x << "," << p.y;
  }
  // Dashes 10 on, 5 off over 100 units: dashes start at 0, 15, ... 90, 7 of them, 70 pixels.
  const std::vector<Px> green = PixelsOf(dib, kGreen);
  EXPECT_NEAR(static_cast<double>(green.size()), 70.0, 7.0);
  const KcGePoint2d g0 = Vp(20, 60);
  for (const Px& p : green) {
    const double along = p.x - g0.x;
    EXPECT_LE(std::fmod(along + 0.5, 15.0), 11.0) << "pixel in a gap at " << along;
    EXPECT_NEAR(p.y, g0.y, 1.0);
  }
  // Circle of radius 30 px: every pixel within a pixel of the circle, about 4 sqrt(2) r of them.
  const std::vector<Px> blue = PixelsOf(dib, kBlue);
  const KcGePoint2d c = Vp(160, 50);
  for (const Px& p : blue) {
    EXPECT_NEAR(std::hypot(p.x - c.x, p.y - c.y), 30.0, 1.5);
  }
  EXPECT_NEAR(static_cast<double>(blue.size()), 4.0 * std::sqrt(2.0) * 30.0, 4.0 * std::sqrt(2.0) * 30.0 * 0.12);
  // Square of 40 with an island of 20: 1600 - 400 pixels, none inside the island.
  const std::vector<Px> yellow = PixelsOf(dib, kYellow);
  EXPECT_NEAR(static_cast<double>(yellow.size()), 1200.0, 1200.0 * 0.03);
  const KcGePoint2d hole = Vp(40, 25);
  EXPECT_NE(dib.Pixel(static_cast<int>(hole.x), static_cast<int>(hole.y)), kYellow);
  const KcGePoint2d solid = Vp(25, 10);
  EXPECT_EQ(dib.Pixel(static_cast<int>(solid.x), static_cast<int>(solid.y)), kYellow);
}

// Units drawn by a clipped block reference carry its boundary, a triangle (50, 10), (150, 10),
// (100, 90) with its box: a red line across y = 50 and a yellow square (60, 20)-(140, 40) paint inside
// it only, or with the boundary inverted outside it only; a green line of another entity without a
// clip, painted after them, runs whole. The triangle's sides cross the row y at 50 + 50 (y - 10) / 80
// and 150 - 50 (y - 10) / 80.
TEST_F(KvRenderTest, UnitsOfAClippedReferencePaintOnlyOnTheirSideOfItsBoundary) {
  auto left = [](double y) { return 50.0 + 50.0 * (y - 10.0) / 80.0; };
  auto right = [](double y) { return 150.0 - 50.0 * (y - 10.0) / 80.0; };
  // The square's area inside the triangle, row by row.
  double inside = 0.0;
  for (double y = 20.005; y < 40.0; y += 0.01) {
    inside += 0.01 * std::max(0.0, std::min(140.0, right(y)) - std::max(60.0, left(y)));
  }
  for (const bool inverted : {false, true}) {
    SCOPED_TRACE(inverted ? "inverted" : "inside");
    ResetTestDocument(200, 100, 0.0, 0.0, 200.0, 100.0);
    m_builder = std::make_unique<GraphUnitOptForSearchSpace>(Display(), 0);
    m_builder->m_pCurDisplay = &m_record;
    KvClipPoints* clip = m_builder->AllocClipPoints();
    ASSERT_NE(clip, nullptr);
    for (const KcGePoint2d& p : {KcGePoint2d(50, 10), KcGePoint2d(150, 10), KcGePoint2d(100, 90), KcGePoint2d(50, 10),
                                 KcGePoint2d(50, 10), KcGePoint2d(150, 90)}) {
      clip->addData(p);
    }
    clip->SetInverted(inverted);
    Begin(1, kRed);
    m_record.clip = clip;
    m_builder->Line(KcGePoint2d(10, 50), KcGePoint2d(190, 50));
    Begin(2, kYellow);
    m_record.clip = clip;
    std::vector<GraphUnitOpt::stuLoop> loops(1);
    for (const KcGePoint2d& p :
         {KcGePoint2d(60, 20), KcGePoint2d(140, 20), KcGePoint2d(140, 40), KcGePoint2d(60, 40), KcGePoint2d(60, 20)}) {
      loops[0].pts.append(p);
    }
    loops[0].minx = 60, loops[0].miny = 20, loops[0].maxx = 140, loops[0].maxy = 40;
    loops[0].closedByRepetition = true;
    m_builder->SolidFill(loops, 60, 20, 140, 40, false, 255, false, false);
    Begin(3, kGreen);
    m_builder->Line(KcGePoint2d(10, 70), KcGePoint2d(190, 70));
    KvDIBSectionDC dib;
    Render(dib);

    const double x0 = Vp(left(50), 50).x, x1 = Vp(right(50), 50).x;
    const std::vector<Px> red = PixelsOf(dib, kRed);
    EXPECT_NEAR(static_cast<double>(red.size()), inverted ? 180.0 - (x1 - x0) : x1 - x0, 2.0);
    for (const Px& p : red) {
      EXPECT_TRUE(inverted ? p.x <= x0 + 1 || p.x >= x1 - 1 : p.x >= x0 - 1 && p.x <= x1 + 1) << p.x;
    }
    const double area = inverted ? 80.0 * 20.0 - inside : inside;
    EXPECT_NEAR(static_cast<double>(PixelsOf(dib, kYellow).size()), area, 0.03 * area);
    EXPECT_NEAR(static_cast<double>(PixelsOf(dib, kGreen).size()), 180.0, 1.0);
  }
}

// Lineweights are shown only when widths are on; a 5-pixel pen covers about five rows.
TEST_F(KvRenderTest, LineweightWidensThePen) {
  Begin(1, kRed, 50);
  m_builder->Line(KcGePoint2d(20, 50), KcGePoint2d(120, 50));
  KvDIBSectionDC thin, wide;
  Render(thin);
  Render(wide, 0.1);  // 50 x 0.1 = 5 pixels
  EXPECT_NEAR(static_cast<double>(PixelsOf(thin, kRed).size()), 100.0, 1.0);
  const std::vector<Px> w = PixelsOf(wide, kRed);
  EXPECT_NEAR(static_cast<double>(w.size()), 500.0, 60.0);
  const KcGePoint2d a = Vp(20, 50), b = Vp(120, 50);
  for (const Px& p : w) {
    EXPECT_LE(SegDist(p.x, p.y, a.x, a.y, b.x, b.y), 3.6);
  }
}

// The painter keeps the pens it made: lines that alternate among more colours than it keeps at once,
// and come back to earlier ones, are each painted in their own colour along their whole length.
TEST_F(KvRenderTest, AlternatingColoursPaintEachLineInItsOwn) {
  constexpr int kColours = 90;  // above the painter's bound of kept pens
  auto colourOf = [](int k) { return RGB(40 + k, 200 - k, 3 * k % 256); };
  // Rows 2, 3, ... 97: row r drawn in colour r mod kColours, so later rows reuse the first colours.
  for (int row = 2; row < 98; ++row) {
    Begin(row, colourOf(row % kColours));
    m_builder->Line(KcGePoint2d(10, row + 0.25), KcGePoint2d(190, row + 0.25));
  }
  KvDIBSectionDC dib;
  Render(dib);
  for (int row = 2; row < 98; ++row) {
    const KcGePoint2d a = Vp(10, row + 0.25);
    const int y = static_cast<int>(std::lround(a.y));
    int own = 0;
    for (int x = 0; x < 200; ++x) {
      own += dib.Pixel(x, y) == colourOf(row % kColours) ? 1 : 0;
    }
    EXPECT_NEAR(own, 180, 1) << "row " << row;
  }
}

// Lines of three colours crossing the same pixels: every pixel shows the colour drawn there last, as
// computed here line by line. On one row every line covers the middle and the colours take turns, so
// each line begins a batch of its own (some 70,000, flushed and numbered over many times on the way);
// on another short lines of any colour join earlier batches or not.
TEST_F(KvRenderTest, OverlappingColoursKeepTheirOrderAcrossManyBatches) {
  const COLORREF colours[3] = {kRed, kGreen, kBlue};
  const double rows[2] = {30.25, 70.25};
  std::mt19937 rng(84);
  std::uniform_int_distribution<int> any(0, 2), left(0, 99), right(101, 199), start(0, 180), length(2, 20);
  std::vector<std::vector<COLORREF>> expect(2, std::vector<COLORREF>(200, 0));
  for (int i = 0; i < 80000; ++i) {
    const int r = i % 8 == 7 ? 1 : 0;  // one line in eight on the second row
    int a = 0, b = 0;
    COLORREF c = 0;
    if (r == 0) {
      a = left(rng), b = right(rng), c = colours[i % 3];
    } else {
      a = start(rng), b = a + length(rng), c = colours[any(rng)];
    }
    Begin(i + 1, c);
    m_builder->Line(KcGePoint2d(a + 0.25, rows[r]), KcGePoint2d(b + 0.25, rows[r]));
    // A thin line paints from its first pixel up to its last, which it leaves out.
    const int px0 = static_cast<int>(std::lround(Vp(a + 0.25, rows[r]).x));
    const int px1 = static_cast<int>(std::lround(Vp(b + 0.25, rows[r]).x));
    for (int x = std::max(px0, 0); x < std::min(px1, 200); ++x) {
      expect[static_cast<size_t>(r)][static_cast<size_t>(x)] = c;
    }
  }
  KvDIBSectionDC dib;
  Render(dib);
  int wrong = 0, stray = 0;
  for (int y = 0; y < 100; ++y) {
    int r = -1;
    for (int k = 0; k < 2; ++k) {
      r = y == static_cast<int>(std::lround(Vp(0, rows[k]).y)) ? k : r;
    }
    for (int x = 0; x < 200; ++x) {
      if (r >= 0) {
        wrong += dib.Pixel(x, y) != expect[static_cast<size_t>(r)][static_cast<size_t>(x)] ? 1 : 0;
      } else {
        stray += dib.Pixel(x, y) != 0 ? 1 : 0;
      }
    }
  }
  EXPECT_EQ(wrong, 0);
  EXPECT_EQ(stray, 0);
}

// Shape-font text (stroked by the builder): every painted pixel lies on the text's strokes and every stroke's middle is
// painted.
TEST_F(KvRenderTest, ShapeFontTextIsStroked) {
  const CString folder = FontFolder();
  KvShxTestFontWriter font(KvShxTestFontWriter::kTextFont);
  font.SetFont("render", 8, 2);
  // "L": up 8, back down, right 6, pen up, advance 2.
  font.AddShape('L', "", {0x84, 0x8C, 0x60, 0x02, 0x20, 0x00});
  font.AddShape(' ', "", {0x02, 0x80, 0x00});
  ASSERT_TRUE(font.Write(folder + u"\\render.shx"));
  const int32_t id = static_cast<int32_t>(Kv::ShxFilesManager()->GetIdForShxFileName(u"render"));
  ASSERT_NE(id, 0);
  Begin(1, kGreen);
  m_builder->ShxTextEx(KcGePoint2d(30, 30), u"LL L", 0, 0, id, 0, 40.0, 0.0, 1.0, 0.0, false, false, false, nullptr);
  KvDIBSectionDC dib;
  Render(dib);

  std::vector<std::pair<KcGePoint2d, KcGePoint2d>> segs;
  // The builder hands the text over as stroke runs in drawing units.
  ASSERT_FALSE(m_heads.empty());
  for (SpaceData::stuGraphUnit* u = m_heads[0]; u; u = u->m_pNext) {
    ASSERT_EQ(u->Kind(), static_cast<uint32_t>(SpaceData::kStrokeUnit));
    const auto* su = static_cast<SpaceData::stuStrokeUnit*>(u);
    ASSERT_EQ(su->m_nNodeKind, SpaceData::stuStrokeUnit::kRun);
    for (int32_t i = 0; i + 1 < su->m_nPoints; ++i) {
      const KcGePoint2d p = su->Point(i);
      const KcGePoint2d q = su->Point(i + 1);
      segs.emplace_back(Vp(p.x, p.y), Vp(q.x, q.y));
    }
  }
  // Three "L": a 40-unit stem and a 30-unit foot each (height 40 over 8 units above the base).
  ASSERT_GE(segs.size(), 6u);
  double length = 0.0;
  for (const auto& s : segs) {
    length += std::hypot(s.second.x - s.first.x, s.second.y - s.first.y);
  }
  EXPECT_NEAR(length, 3 * (40.0 + 40.0 + 30.0), 1.0);
  const std::vector<Px> green = PixelsOf(dib, kGreen);
  // Stems drawn twice (up and down) cover their pixels once.
  EXPECT_NEAR(static_cast<double>(green.size()), 3 * (40.0 + 30.0), 6.0);
  for (const Px& p : green) {
    double best = 1e9;
    for (const auto& s : segs) {
      best = std::min(best, SegDist(p.x, p.y, s.first.x, s.first.y, s.second.x, s.second.y));
    }
    EXPECT_LE(best, 1.0);
  }
  for (const auto& s : segs) {
    const int mx = static_cast<int>(std::lround((s.first.x + s.second.x) / 2));
    const int my = static_cast<int>(std::lround((s.first.y + s.second.y) / 2));
    EXPECT_EQ(dib.Pixel(mx, my), kGreen) << mx << "," << my;
  }
}

// A complex linetype: its dashes are painted and its text elements are stroked at their places in the
// gaps, turned with the line.
TEST_F(KvRenderTest, ComplexLinetypeTextsArePaintedInTheGaps) {
  const int32_t id = LinetypeFont();
  ASSERT_NE(id, 0);

  // Dash 20, then an "L" of height 8 with a 12-unit gap after it: a period of 32.
  auto paint = [&](int32_t fontId, const KcGePoint2d& a, const KcGePoint2d& b, KvDIBSectionDC& dib,
                   bool shape = false) {
    Begin(1, kGreen);
    m_record.complex.resize(2);
    m_record.complex[0].kind = Kv::stuComplexLineTypeUnit::kDash;
    m_record.complex[0].length = 20.0;
    m_record.complex[1].kind = Kv::stuComplexLineTypeUnit::kText;
    m_record.complex[1].text = u"L";
    m_record.complex[1].fontId = fontId;
    m_record.complex[1].scale = 8.0;
    m_record.complex[1].length = -12.0;
    if (shape) {
      m_record.complex[1].kind = Kv::stuComplexLineTypeUnit::kShape;
      m_record.complex[1].text.Empty();
      m_record.complex[1].shapeNo = 'L';
    }
    m_builder->Line(a, b);
    Render(dib);
  };
  KvDIBSectionDC bare, dib;
  paint(0, KcGePoint2d(20, 30), KcGePoint2d(180, 30), bare);
  // Without a font only the five dashes of 20.
  EXPECT_NEAR(static_cast<double>(PixelsOf(bare, kGreen).size()), 100.0, 5.0);
  paint(id, KcGePoint2d(20, 30), KcGePoint2d(180, 30), dib);
  const std::vector<Px> green = PixelsOf(dib, kGreen);
  // Dashes and the five feet on the line, the five stems above it.
  EXPECT_NEAR(static_cast<double>(green.size()), 100.0 + 5 * 6 + 5 * 8, 8.0);
  const KcGePoint2d origin = Vp(20, 30);
  int stems = 0;
  for (const Px& p : green) {
    const double along = p.x - origin.x;
    const double up = origin.y - p.y;
    const double inPeriod = std::fmod(along + 0.5, 32.0);
    if (std::fabs(up) <= 0.5) {
      // On the line: a dash, or a foot at the start of a gap.
      EXPECT_LE(inPeriod, 27.5) << "pixel in the empty part of a gap at " << along;
    } else {
      // Above the line: a stem at the start of a gap, no higher than the text.
      ++stems;
      EXPECT_NEAR(inPeriod, 20.5, 1.5) << along;
      EXPECT_GT(up, 0.0);
      EXPECT_LE(up, 8.5);
    }
  }
  EXPECT_GE(stems, 5 * 7);

  // On a vertical line the stems lie across it (to the left, the text turned with the line). The
  // horizontal line stays in the display; its rows are left out.
  KvDIBSectionDC turned;
  paint(id, KcGePoint2d(100, 5), KcGePoint2d(100, 95), turned);
  int across = 0;
  const KcGePoint2d top = Vp(100, 5);
  for (const Px& p : PixelsOf(turned, kGreen)) {
    if ((p.y <= origin.y + 0.5 && p.y >= origin.y - 8.5) || std::fabs(p.x - top.x) > 8.5) {
      continue;
    }
    if (std::fabs(p.x - top.x) > 0.5) {
      ++across;
      EXPECT_LT(p.x, top.x) << p.x << "," << p.y;
    }
  }
  EXPECT_GE(across, 2 * 7);

  // The same element given as a shape of the font: stems above a line higher up, away from the
  // vertical line.
  KvDIBSectionDC asShape;
  paint(id, KcGePoint2d(20, 80), KcGePoint2d(180, 80), asShape, true);
  const KcGePoint2d shapeOrigin = Vp(20, 80);
  int shapeStems = 0;
  for (const Px& p : PixelsOf(asShape, kGreen)) {
    const double up = shapeOrigin.y - p.y;
    if (std::fabs(p.x - top.x) <= 9.0 || up < 0.5 || up > 8.5) {
      continue;
    }
    ++shapeStems;
    EXPECT_NEAR(std::fmod(p.x - shapeOrigin.x + 0.5, 32.0), 20.5, 1.5) << p.x;
  }
  EXPECT_GE(shapeStems, 4 * 7);
}

// XOR painting twice gives back the picture; layer off hides, a by-layer colour follows its pointer.
TEST_F(KvRenderTest, XorRestoresAndLayerStateFollowsPointers) {
  uint32_t layerColour = kRed;
  int32_t layerOn = 1;
  Kv::stuLineGraphProperty prop;
  prop.colourByRef = 1;
  prop.colourPtr = &layerColour;
  prop.layerOnFlag = &layerOn;
  Begin(1, 0);
  m_record.pProp = KvDisplay::GetPropertyManage(Display())->GetLineGraphProperty(prop);
  m_builder->Line(KcGePoint2d(10, 10), KcGePoint2d(190, 90));
  m_builder->circle(KcGePoint2d(100, 50), 20.0);

  KvDIBSectionDC dib;
  Render(dib);
  const size_t redCount = PixelsOf(dib, kRed).size();
  EXPECT_GT(redCount, 180u);
  std::vector<uint8_t> before(dib.Data(), dib.Data() + 200 * 100 * 4);
  GraphUnitDraw draw = Drawer();
  draw.XorDraw(dib.GetDC(), 0, 0);
  EXPECT_LT(PixelsOf(dib, kRed).size(), redCount / 10);
  draw.XorDraw(dib.GetDC(), 0, 0);
  std::vector<uint8_t> after(dib.Data(), dib.Data() + 200 * 100 * 4);
  for (size_t i = 0; i < before.size(); i += 4) {
    ASSERT_TRUE(before[i] == after[i] && before[i + 1] == after[i + 1] && before[i + 2] == after[i + 2]) << i / 4;
  }

  layerColour = kBlue;  // no regeneration
  Render(dib);
  EXPECT_EQ(PixelsOf(dib, kBlue).size(), redCount);
  layerOn = 0;
  Render(dib);
  EXPECT_TRUE(PixelsOf(dib, kBlue).empty());
}

// Printing: black and white turns colours black (white stays), pens follow lineweight x factor.
TEST_F(KvRenderTest, PrintDrawPensAndBlackAndWhite) {
  Begin(1, kRed, 100);
  m_builder->Line(KcGePoint2d(10, 20), KcGePoint2d(90, 20));
  Begin(2, RGB(255, 255, 255), 0);
  m_builder->Line(KcGePoint2d(10, 60), KcGePoint2d(90, 60));
  std::vector<SpaceData::stuGraphUnit*> heads;
  SpaceData::stuGraphUnit* virt = nullptr;
  ASSERT_TRUE(KvDisplay::GetDisplayDataAndVirtual(heads, virt, Display(), true));
  GraphUnitDraw draw(heads, ViewData());
  KcGeMatrix2d toPage;  // one unit per page pixel
  Kv::SetIsUseBlackAndWhitePrint(true);
  KvDIBSectionDC page;
  ASSERT_TRUE(page.Create(100, 100));
  page.GetDC()->FillSolidRect(0, 0, 100, 100, RGB(128, 128, 128));
  // 100/100 mm at 2 px/mm x factor 2 = 4 px.
  draw.PrintDraw(2.0, toPage, 1.0, 2.0, page.GetDC(), -1, -1, true);
  // The red line is black, 4 rows thick around page y = 100 - 20.
  int rows = 0;
  for (int y = 70; y < 90; ++y) {
    rows += page.Pixel(50, y) == RGB(0, 0, 0);
  }
  EXPECT_NEAR(rows, 4, 1);
  EXPECT_EQ(page.Pixel(50, 80), RGB(0, 0, 0));
  EXPECT_EQ(page.Pixel(50, 40), RGB(255, 255, 255));  // white stays white
  // Without lineweights the pen is one pixel.
  page.GetDC()->FillSolidRect(0, 0, 100, 100, RGB(128, 128, 128));
  draw.PrintDraw(2.0, toPage, 1.0, 2.0, page.GetDC(), -1, -1, false);
  rows = 0;
  for (int y = 70; y < 90; ++y) {
    rows += page.Pixel(50, y) == RGB(0, 0, 0);
  }
  EXPECT_EQ(rows, 1);
}

// A wipeout prints the paper's white over what lies under it, its outline in its own colour when it
// draws one; an ordinary fill of the same loop prints its colour.
TEST_F(KvRenderTest, PrintedWipeoutsMaskWithThePaper) {
  struct Case {
    bool wipeout, frame;
    COLORREF inside;
  };
  for (const Case& c : {Case{true, true, RGB(255, 255, 255)}, Case{true, false, RGB(255, 255, 255)},
                        Case{false, false, RGB(0, 0, 255)}}) {
    ResetTestDocument(200, 100, 0.0, 0.0, 200.0, 100.0);
    m_builder = std::make_unique<GraphUnitOptForSearchSpace>(Display(), 0);
    m_builder->m_pCurDisplay = &m_record;
    Begin(1, kRed);
    m_builder->Line(KcGePoint2d(0, 50), KcGePoint2d(100, 50));
    Begin(2, RGB(0, 0, 255));
    std::vector<GraphUnitOpt::stuLoop> loops(1);
    for (const KcGePoint2d& p : {KcGePoint2d(20, 20), KcGePoint2d(80, 20), KcGePoint2d(80, 80), KcGePoint2d(20, 80)}) {
      loops[0].pts.append(p);
    }
    m_builder->SolidFill(loops, 20, 20, 80, 80, c.wipeout, 255, c.frame, false);
    std::vector<SpaceData::stuGraphUnit*> heads;
    SpaceData::stuGraphUnit* virt = nullptr;
    ASSERT_TRUE(KvDisplay::GetDisplayDataAndVirtual(heads, virt, Display(), true));
    GraphUnitDraw draw(heads, ViewData());
    KvDIBSectionDC page;
    ASSERT_TRUE(page.Create(100, 100));
    page.GetDC()->FillSolidRect(0, 0, 100, 100, RGB(128, 128, 128));
    draw.PrintDraw(1.0, KcGeMatrix2d(), 1.0, 1.0, page.GetDC(), -1, -1, false);
    SCOPED_TRACE(::testing::Message() << "wipeout " << c.wipeout << " frame " << c.frame);
    EXPECT_EQ(page.Pixel(50, 50), c.inside);
    EXPECT_EQ(page.Pixel(50, 40), c.inside);
    EXPECT_EQ(page.Pixel(10, 50), kRed);  // beside it the line shows
    if (c.frame) {
      EXPECT_EQ(page.Pixel(50, 20), RGB(0, 0, 255));
      EXPECT_EQ(page.Pixel(20, 50), RGB(0, 0, 255));
    }
  }
}

// The blink colours cycle and restart with RetSetColorIndex.
TEST_F(KvRenderTest, BlinkColoursCycle) {
  Begin(1, kRed);
  m_builder->Line(KcGePoint2d(20, 50), KcGePoint2d(120, 50));
  Kv::SetTwinkeColor({kGreen, kBlue});
  GraphUnitDraw::RetSetColorIndex();
  KvDIBSectionDC dib;
  ASSERT_TRUE(dib.Create(200, 100));
  GraphUnitDraw draw = Drawer();
  const KcGePoint2d p = Vp(50, 50);
  const COLORREF expected[] = {kGreen, kBlue, kGreen};
  for (COLORREF e : expected) {
    draw.TwinkeDraw(dib.GetDC());
    EXPECT_EQ(dib.Pixel(static_cast<int>(p.x), static_cast<int>(p.y)), e);
  }
  GraphUnitDraw::RetSetColorIndex();
  draw.TwinkeDraw(dib.GetDC());
  EXPECT_EQ(dib.Pixel(static_cast<int>(p.x), static_cast<int>(p.y)), kGreen);
}

// --- Repainting the buffered temporary objects inside a rectangle.

//! A filled square of 7 pixels about (x, y).
class SquareTemp : public KvTempDisplayObject {
 public:
  SquareTemp(int x, int y, COLORREF colour) : m_x(x), m_y(y), m_colour(colour) {}
  int Draw(CDC* dc) override {
    dc->FillSolidRect(m_x - 3, m_y - 3, 7, 7, m_colour);
    return 1;
  }

 private:
  int m_x, m_y;
  COLORREF m_colour;
};

TEST_F(KvRenderTest, BufferedObjectsRepaintedInARectangleMatchAWholeRepaint) {
  Begin(1, kRed);
  m_builder->Line(KcGePoint2d(10, 50), KcGePoint2d(190, 50));
  KvDisplay* d = Display();
  // The picture as the temporary buffer holds it, read through a bitmap (no recomposition while it
  // is current).
  auto picture = [&] {
    KvBmpDC bmp;
    KvDisplay::UpdateDisplay(Doc(), d, nullptr, 0, 0, &bmp, 0, true, true, true, true);
    std::vector<COLORREF> pixels;
    for (int y = 0; y < 100; ++y) {
      for (int x = 0; x < 200; ++x) {
        pixels.push_back(bmp.GetDC()->GetPixel(x, y));
      }
    }
    return pixels;
  };
  const std::vector<COLORREF> before = picture();
  KvTempDisplayObjectControl* list = KvDisplay::GetTempDisplayObjectControl(d);
  const KcGePoint2d a = Vp(30, 50), b = Vp(100, 50);
  const int ax = static_cast<int>(a.x), ay = static_cast<int>(a.y);
  const int bx = static_cast<int>(b.x), by = static_cast<int>(b.y);
  ASSERT_FALSE(KvDisplay::IsTempBufferStale(d));
  auto* first = new SquareTemp(ax, ay, kBlue);
  list->Append(first);
  KvDisplay::UpdateTempObjectsInRect(Doc(), d, RECT{ax - 4, ay - 4, ax + 5, ay + 5}, true);
  EXPECT_FALSE(KvDisplay::IsTempBufferStale(d));
  // The square moves over the line: the old place and the new one are repainted.
  list->Del(first);
  list->Append(new SquareTemp(bx, by, kGreen));
  KvDisplay::UpdateTempObjectsInRect(Doc(), d, RECT{ax - 4, ay - 4, bx + 5, by + 5}, true);
  const std::vector<COLORREF> partial = picture();
  EXPECT_EQ(partial[ay * 200 + ax], kRed);
  EXPECT_EQ(partial[by * 200 + bx], kGreen);
  KvDisplay::InvalidateTempObjectBufer(d);
  EXPECT_EQ(picture(), partial) << "the rectangle repaint differs from a whole one";
  EXPECT_NE(partial, before);

  // Only the rectangle is recomposed: on Windows, where the drawing is clipped to it, a change outside
  // it stays unseen until a whole repaint, which a buffer stale before the change (wasFresh false) gets.
  list->Append(new SquareTemp(150, 20, kBlue));
#if defined(_WIN32)
  KvDisplay::UpdateTempObjectsInRect(Doc(), d, RECT{0, 0, 10, 10}, true);
  EXPECT_NE(picture()[20 * 200 + 150], kBlue);
#endif
  KvDisplay::InvalidateTempObjectBufer(d);
  KvDisplay::UpdateTempObjectsInRect(Doc(), d, RECT{0, 0, 10, 10}, false);
  EXPECT_EQ(picture()[20 * 200 + 150], kBlue);
}

// --- The phases of UpdateDisplay, in order, and which of them a valid buffer skips.

std::vector<std::string>* g_log = nullptr;

class LogBackground : public TarvoBackGroundBase {
 public:
  void Draw(KvDocBase*, KvBmpDC*, int& drawn) override {
    g_log->push_back("background");
    drawn = 1;
  }
};
class LogTemp : public KvTempDisplayObject {
 public:
  int Draw(CDC*) override {
    g_log->push_back("buffered temp");
    return 1;
  }
};
class LogDirect : public KvTempDisplayObjectNoBuffer {
 public:
  int Draw(CDC*) override {
    g_log->push_back("direct temp");
    return 1;
  }
};
class LogReactor : public KvSystemEventCallUpDisplayReactor {
 public:
  void update(KvDisplay*, bool now, bool tempOnly) override {
    g_log->push_back(std::string("reactor ") + (now ? "1" : "0") + (tempOnly ? "1" : "0"));
  }
};
bool LogIcon(CDC*, KvDisplay*, int, bool) {
  g_log->push_back("ucs icon");
  return true;
}
bool LogBar(CDC*, KvDisplay*) {
  g_log->push_back("scale bar");
  return true;
}
class LogDoc : public KvTestDoc {
 public:
  using KvTestDoc::KvTestDoc;
  void DrawTarvoAnimation(KvDisplay*, CDC*) override { g_log->push_back("animation"); }
};

TEST_F(KvRenderTest, UpdateDisplayPhaseOrder) {
  std::vector<std::string> log;
  g_log = &log;
  LogBackground background;
  LogReactor reactor;
  Kv::SetDrawBackGrondCall(&background);
  // A new callback object with the two overlays (the kernel deletes the fixture's).
  auto* fake = new KvFakeIKernel();
  Kv::InitKernel(fake, nullptr, nullptr, nullptr, nullptr, nullptr, &LogIcon, &LogBar);
  Kv::SystemEventCallUpDisplayFunManager()->RegisterReactor(&reactor);
  KvDisplay* d = Display();
  KvDisplay::GetCoordObject(d)->SetIsDrawCoord(true);
  KvDisplay::GetCoordObject(d)->SetIsDrawScaleBar(true);
  KvDisplay::GetTempDisplayObjectControl(d)->Append(new LogTemp);
  KvDisplay::GetTempDisplayObjectControlNoBuffer(d)->Append(new LogDirect);
  // The document's own hooks: a second document over the same view.
  LogDoc doc(View());
  Begin(1, kRed);
  m_builder->Line(KcGePoint2d(20, 50), KcGePoint2d(120, 50));

  KvDIBSectionDC target;
  ASSERT_TRUE(target.Create(200, 100));
  KvDisplay::UpdateDisplay(Doc(), d, target.GetDC(), 1, 0, nullptr, 0, true, false, false, false);
  EXPECT_EQ(fake->m_drawTwinkleCount, 1);
  // The line reached the target through the buffers.
  const KcGePoint2d p = Vp(50, 50);
  EXPECT_EQ(target.Pixel(static_cast<int>(p.x), static_cast<int>(p.y)), kRed);
  const std::vector<std::string> full = {"background", "buffered temp", "direct temp",
                                         "ucs icon",   "scale bar",     "reactor 10"};
  EXPECT_EQ(log, full);

  // Valid buffers: only the target phases run; tempOnly reaches the reactors.
  log.clear();
  KvDisplay::UpdateDisplay(Doc(), d, target.GetDC(), 1, 0, nullptr, 0, true, true, true, true);
  EXPECT_EQ(log, (std::vector<std::string>{"reactor 11"}));
  // A stale temporary buffer repaints the buffered objects only; the animation hook runs with the main one.
  log.clear();
  KvDisplay::InvalidateTempObjectBufer(d);
  KvDisplay::UpdateDisplay(&doc, d, target.GetDC(), 1, 0, nullptr, 0, true, false, true, true);
  EXPECT_EQ(log, (std::vector<std::string>{"buffered temp", "reactor 10"}));
  log.clear();
  KvDisplay::InvalidateAllBufer(d);
  KvDisplay::UpdateDisplay(&doc, d, target.GetDC(), 1, 0, nullptr, 0, true, false, true, true);
  EXPECT_EQ(log, (std::vector<std::string>{"background", "animation", "buffered temp", "reactor 10"}));
  // updateNow false paints nothing and tells the reactors so.
  log.clear();
  KvDisplay::InvalidateAllBufer(d);
  KvDisplay::UpdateDisplay(&doc, d, target.GetDC(), 1, 0, nullptr, 0, false, false, false, false);
  EXPECT_EQ(log, (std::vector<std::string>{"reactor 00"}));
  // Into a KvBmpDC of the view size.
  KvBmpDC bmp;
  KvDisplay::UpdateDisplay(&doc, d, nullptr, 0, 0, &bmp, 0, true, false, true, true);
  EXPECT_EQ(bmp.GetWidth(), 200);
  EXPECT_EQ(bmp.GetDC()->GetPixel(static_cast<int>(p.x), static_cast<int>(p.y)), kRed);

  Kv::SystemEventCallUpDisplayFunManager()->RemoveReactor(&reactor);
  Kv::SetDrawBackGrondCall(nullptr);
  g_log = nullptr;
}

// Owner-drawn units get their centre and size in pixels and the kind of painting; those without their
// own stroke phase are called first (fill phase).
struct OwnerCall {
  int x, y, w, h, kind, outline, picture;
  void* rec;
};
std::vector<OwnerCall>* g_owner = nullptr;
int RecordOwnerDraw(HDC, int x, int y, int w, int h, int, int, int kind, HBRUSH, int outline, int picture, int,
                    void* rec) {
  g_owner->push_back({x, y, w, h, kind, outline, picture, rec});
  return 1;
}

TEST_F(KvRenderTest, OwnerDrawGetsPixelBoxAndKind) {
  std::vector<OwnerCall> calls;
  g_owner = &calls;
  int tagA = 0, tagB = 0;
  Begin(1, kRed);
  m_builder->OwnerDraw(KcGePoint2d(10, 10), KcGePoint2d(50, 30), &tagA, &RecordOwnerDraw, nullptr, true, true);
  Begin(2, kRed);
  m_builder->OwnerDraw(KcGePoint2d(100, 40), KcGePoint2d(120, 80), &tagB, &RecordOwnerDraw, nullptr, false, false);
  KvDIBSectionDC dib;
  Render(dib);
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].rec, &tagB);  // fill phase first
  EXPECT_EQ(calls[0].kind, 4);
  const KcGePoint2d c = Vp(110, 60);
  EXPECT_NEAR(calls[0].x, c.x, 1.0);
  EXPECT_NEAR(calls[0].y, c.y, 1.0);
  EXPECT_EQ(calls[0].w, 20);
  EXPECT_EQ(calls[0].h, 40);
  EXPECT_EQ(calls[1].rec, &tagA);
  EXPECT_EQ(calls[1].kind, 1);
  EXPECT_EQ(calls[1].picture, 1);
  EXPECT_EQ(calls[1].w, 40);
  calls.clear();
  GraphUnitDraw draw = Drawer();
  draw.XorDraw(dib.GetDC(), 0, 0);
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].kind, 2);
  EXPECT_EQ(calls[1].kind, 2);
  g_owner = nullptr;
}

// The display keeps the number of its filed owner-drawn fills through filing, freeing a chain, freeing
// one unit and resetting, as a walk over its units counts them; the fill phase of a paint calls exactly
// the fills filed, and those with a stroke phase of their own paint in it whatever the count.
TEST_F(KvRenderTest, DisplayKeepsItsOwnerFillCountForThePaint) {
  std::vector<OwnerCall> calls;
  g_owner = &calls;
  int tag = 0;
  auto walked = [&] {
    std::vector<SpaceData::stuGraphUnit*> units;
    KvDisplay::GetAllFiledUnits(Display(), units);
    int64_t n = 0;
    for (const SpaceData::stuGraphUnit* u : units) {
      n += u->Kind() == SpaceData::kOwnerDrawUnit && !static_cast<const SpaceData::stuOwnerDrawUnit*>(u)->m_bFlag1;
    }
    return n;
  };
  auto paintKinds = [&] {
    calls.clear();
    KvDIBSectionDC dib;
    Render(dib);
    std::vector<int> kinds;
    for (const OwnerCall& c : calls) kinds.push_back(c.kind);
    return kinds;
  };
  Begin(1, kRed);
  m_builder->OwnerDraw(KcGePoint2d(10, 10), KcGePoint2d(50, 30), &tag, &RecordOwnerDraw, nullptr, true, false);
  m_builder->Line(KcGePoint2d(0, 50), KcGePoint2d(100, 50));
  EXPECT_EQ(KvDisplay::GetOwnerFillCount(Display()), 0);
  EXPECT_EQ(paintKinds(), std::vector<int>{1});
  Begin(2, kRed);
  m_builder->OwnerDraw(KcGePoint2d(100, 40), KcGePoint2d(120, 80), &tag, &RecordOwnerDraw, nullptr, false, false);
  SpaceData::stuGraphUnit* fills = m_builder->m_pEntityFirstUnit;
  m_builder->OwnerDraw(KcGePoint2d(130, 40), KcGePoint2d(150, 80), &tag, &RecordOwnerDraw, nullptr, false, false);
  EXPECT_EQ(KvDisplay::GetOwnerFillCount(Display()), 2);
  EXPECT_EQ(walked(), 2);
  EXPECT_EQ(paintKinds(), (std::vector<int>{4, 4, 1}));
  KvDisplay::RemoveSpaceData(Display(), fills);
  EXPECT_EQ(KvDisplay::GetOwnerFillCount(Display()), 0);
  EXPECT_EQ(walked(), 0);
  EXPECT_EQ(paintKinds(), std::vector<int>{1});
  Begin(3, kRed);
  m_builder->OwnerDraw(KcGePoint2d(100, 40), KcGePoint2d(120, 80), &tag, &RecordOwnerDraw, nullptr, false, false);
  m_builder->OwnerDraw(KcGePoint2d(130, 40), KcGePoint2d(150, 80), &tag, &RecordOwnerDraw, nullptr, false, false);
  // One unit freed alone leaves the other filed and painted; the whole display reset leaves none.
  GraphUnitOpt::FreeGraphUnitStatic(m_builder->m_pEntityFirstUnit->m_pNext);
  m_builder->m_pEntityFirstUnit->m_pNext = nullptr;
  EXPECT_EQ(KvDisplay::GetOwnerFillCount(Display()), 1);
  EXPECT_EQ(walked(), 1);
  EXPECT_EQ(paintKinds(), (std::vector<int>{4, 1}));
  KvDisplay::ReSetSpaceData(Display());
  EXPECT_EQ(KvDisplay::GetOwnerFillCount(Display()), 0);
  EXPECT_EQ(walked(), 0);
  g_owner = nullptr;
}

// Of the light-colour units (draw class 0x30000) only white turns black, on a light background; every
// other colour, however near the background, keeps its own (a bar code's 254 grey on white, 1 on black).
TEST_F(KvRenderTest, OnlyWhiteTurnsToTheContrastColour) {
  struct Case {
    COLORREF background, colour, painted;
  };
  const COLORREF white = RGB(255, 255, 255), grey = RGB(128, 128, 128);
  for (const Case& c :
       {Case{white, white, RGB(0, 0, 0)}, Case{RGB(250, 250, 250), white, RGB(0, 0, 0)},
        Case{white, RGB(254, 254, 254), RGB(254, 254, 254)}, Case{white, RGB(230, 230, 230), RGB(230, 230, 230)},
        Case{0, white, white}, Case{grey, white, white}, Case{0, RGB(1, 1, 1), RGB(1, 1, 1)}}) {
    ResetTestDocument(200, 100, 0.0, 0.0, 200.0, 100.0);
    m_builder = std::make_unique<GraphUnitOptForSearchSpace>(Display(), 0);
    m_builder->m_pCurDisplay = &m_record;
    Begin(1, c.colour);
    m_record.drawClass = 0x30000;
    m_builder->Line(KcGePoint2d(20, 50), KcGePoint2d(120, 50));
    KvDIBSectionDC dib;
    Render(dib, 0.0, c.background);
    const KcGePoint2d a = Vp(50, 50);
    EXPECT_EQ(dib.Pixel(static_cast<int>(a.x), static_cast<int>(a.y)), c.painted)
        << std::hex << c.colour << " on " << c.background;
  }
}

// A block reference draws its entities into one chain, newest first, each under its own draw-order
// key: the chain paints in key order, so the large square keyed lower lies beneath the small one.
TEST_F(KvRenderTest, UnitsOfOneChainPaintInTheirDrawOrder) {
  auto square = [this](double x, double y, double size) {
    std::vector<GraphUnitOpt::stuLoop> loops(1);
    for (const KcGePoint2d& p :
         {KcGePoint2d(x, y), KcGePoint2d(x + size, y), KcGePoint2d(x + size, y + size), KcGePoint2d(x, y + size)}) {
      loops[0].pts.append(p);
    }
    m_builder->SolidFill(loops, x, y, x + size, y + size, false, 255, false, false);
  };
  const COLORREF dark = RGB(1, 1, 1), light = RGB(254, 254, 254);
  Begin(1, dark);
  m_record.drawOrderHigh = 10001;
  m_record.drawOrderLow = 10102u << 16;
  square(40, 40, 20);
  Kv::stuLineGraphProperty prop;
  prop.colour = light;
  m_record.pProp = KvDisplay::GetPropertyManage(Display())->GetLineGraphProperty(prop);
  m_record.drawOrderLow = 10101u << 16;
  square(10, 10, 80);
  KvDIBSectionDC dib;
  Render(dib, 0.0, RGB(255, 255, 255));
  ASSERT_EQ(m_heads.size(), 1u) << "one chain";
  const KcGePoint2d inner = Vp(50, 50), outer = Vp(20, 20);
  EXPECT_EQ(dib.Pixel(static_cast<int>(inner.x), static_cast<int>(inner.y)), dark);
  EXPECT_EQ(dib.Pixel(static_cast<int>(outer.x), static_cast<int>(outer.y)), light);
}

// A window of the drawing rendered at another size keeps its aspect and is centred.
TEST_F(KvRenderTest, CustomViewRendersAWindowFitted) {
  Begin(1, kRed);
  m_builder->Line(KcGePoint2d(0, 50), KcGePoint2d(100, 50));  // across the window's middle
  KvDIBSectionDC out;
  ASSERT_TRUE(out.Create(100, 200));
  const COLORREF bk = RGB(0, 0, 64);
  ASSERT_TRUE(KvDisplay::CoustomViewParamForDisplay(Display(), 100, 200, 0, 0, 100, 100, out.GetDC(), &bk, false, false,
                                                    nullptr, nullptr));
  // 100 x 100 units into 100 x 200 pixels: one unit per pixel, the window centred vertically.
  const std::vector<Px> red = PixelsOf(out, kRed);
  ASSERT_FALSE(red.empty());
  EXPECT_NEAR(static_cast<double>(red.size()), 100.0, 2.0);
  for (const Px& p : red) {
    EXPECT_NEAR(p.y, 100, 1);
  }
  EXPECT_EQ(out.Pixel(5, 5), bk);
}

// An image unit: Windows draws the picture over its corners (GDI+), natively its frame is painted.
TEST_F(KvRenderTest, ImageUnitPaintsPictureOrFrame) {
  Begin(1, kGreen);
  Gdiplus::Image* image = nullptr;
#if defined(_WIN32)
  ULONG_PTR token = 0;
  Gdiplus::GdiplusStartupInput input;
  ASSERT_EQ(Gdiplus::GdiplusStartup(&token, &input, nullptr), Gdiplus::Ok);
  auto* bitmap = new Gdiplus::Bitmap(8, 8, PixelFormat32bppRGB);
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      bitmap->SetPixel(x, y, Gdiplus::Color(255, 255, 0, 0));
    }
  }
  image = bitmap;
#endif
  m_builder->Image(KcGePoint2d(40, 20), KcGePoint2d(120, 20), KcGePoint2d(120, 80), KcGePoint2d(40, 80), image, {});
  KvDIBSectionDC dib;
  Render(dib);
  const KcGePoint2d mid = Vp(80, 50), edge = Vp(80, 20);
#if defined(_WIN32)
  EXPECT_EQ(dib.Pixel(static_cast<int>(mid.x), static_cast<int>(mid.y)), kRed);
  // About 80 x 60 pixels of picture (edges blended with the black background by the scaling).
  int tinted = 0;
  for (int y = 0; y < 100; ++y) {
    for (int x = 0; x < 200; ++x) {
      const COLORREF c = dib.Pixel(x, y);
      tinted += GetRValue(c) > 0 && GetGValue(c) == 0 && GetBValue(c) == 0;
    }
  }
  EXPECT_NEAR(static_cast<double>(tinted), 4800.0, 4800.0 * 0.06);
#else
  EXPECT_EQ(dib.Pixel(static_cast<int>(mid.x), static_cast<int>(mid.y)), RGB(0, 0, 0));
  EXPECT_EQ(dib.Pixel(static_cast<int>(edge.x), static_cast<int>(edge.y)), kGreen);
  EXPECT_NEAR(static_cast<double>(PixelsOf(dib, kGreen).size()), 2 * (80.0 + 60.0), 2.0);
#endif
  (void)edge;
  KvDisplay::ReSetSpaceData(Display());  // frees the image with its unit
#if defined(_WIN32)
  Gdiplus::GdiplusShutdown(token);
#endif
}

// An OLE unit whose item has nothing to draw paints its frame. On Windows the unit owns its document:
// freeing the display's OLE data deletes it (the unit stays and paints its frame), and so does
// dropping the unit.
TEST_F(KvRenderTest, OleUnitsPaintTheirFrameAndOwnTheirDocuments) {
  const KcGePoint2d corners[4] = {{40, 20}, {40, 80}, {120, 80}, {120, 20}};
  auto paintsFrame = [&] {
    KvDIBSectionDC dib;
    Render(dib);
    const KcGePoint2d mid = Vp(80, 50), edge = Vp(80, 80);
    EXPECT_EQ(dib.Pixel(static_cast<int>(mid.x), static_cast<int>(mid.y)), RGB(0, 0, 0));
    EXPECT_EQ(dib.Pixel(static_cast<int>(edge.x), static_cast<int>(edge.y)), kGreen);
    EXPECT_NEAR(static_cast<double>(PixelsOf(dib, kGreen).size()), 2 * (80.0 + 60.0), 2.0);
  };
  Begin(1, kGreen);
#if defined(_WIN32)
  struct CountedDocument : COleDocument {
    explicit CountedDocument(int* gone) : m_gone(gone) {}
    ~CountedDocument() override { ++*m_gone; }
    int* m_gone;
  };
  int gone = 0;
  auto* document = new CountedDocument(&gone);
  m_builder->Ole(corners[0], corners[1], corners[2], corners[3], document, new COleClientItem(document));
  paintsFrame();
  Doc()->GetDisplayTable()->FreeAllOleData();
  EXPECT_EQ(gone, 1);
  paintsFrame();
  auto* second = new CountedDocument(&gone);
  m_builder->Ole(corners[0], corners[1], corners[2], corners[3], second, new COleClientItem(second));
  KvDisplay::ReSetSpaceData(Display());
  EXPECT_EQ(gone, 2);
#else
  m_builder->Ole(corners[0], corners[1], corners[2], corners[3], nullptr, nullptr);
  paintsFrame();
#endif
}

// A zoom or pan since the last paint makes the main buffer stale by itself.
TEST_F(KvRenderTest, ViewChangeRepaintsTheBuffer) {
  Begin(1, kRed);
  m_builder->Line(KcGePoint2d(0, 50), KcGePoint2d(200, 50));
  KvDIBSectionDC target;
  ASSERT_TRUE(target.Create(200, 100));
  KvDisplay::UpdateDisplay(Doc(), Display(), target.GetDC(), 1, 0, nullptr, 0, true, false, true, true);
  EXPECT_EQ(target.Pixel(100, static_cast<int>(Vp(100, 50).y)), kRed);
  const int before = static_cast<int>(Vp(100, 50).y);
  ASSERT_TRUE(ViewData()->ZoomW(0.0, 25.0, 200.0, 125.0));  // the line moves down in the view
  const int after = static_cast<int>(Vp(100, 50).y);
  ASSERT_NE(before, after);
  KvDisplay::UpdateDisplay(Doc(), Display(), target.GetDC(), 1, 0, nullptr, 0, true, false, true, true);
  EXPECT_EQ(target.Pixel(100, after), kRed);
  EXPECT_NE(target.Pixel(100, before), kRed);
}

// A pan by whole pixels shifts the picture and paints only the strips it uncovers; the result matches a
// whole repaint at the new view pixel for pixel, on a dense scene of five alternating colours with
// lines, arcs, circles, points and lines under a pixel, for shifts in every direction.
TEST_F(KvRenderTest, PanMatchesAWholeRepaintAtTheNewView) {
  constexpr int kW = 400, kH = 300;
  ResetTestDocument(kW, kH, 0.0, 0.0, kW, kH);
  m_builder = std::make_unique<GraphUnitOptForSearchSpace>(Display(), 0);
  m_builder->m_pCurDisplay = &m_record;
  std::mt19937 rng(78);
  std::uniform_real_distribution<double> x(-60, kW + 60), y(-60, kH + 60), d(-40, 40), r(0.1, 30), a(0, 6.28);
  const COLORREF colours[5] = {kRed, kGreen, kBlue, kYellow, RGB(255, 0, 255)};
  for (int i = 0; i < 4000; ++i) {
    Begin(i + 1, colours[i % 5]);
    const KcGePoint2d p(x(rng), y(rng));
    switch (i % 5) {
      case 0:
        m_builder->Line(p, KcGePoint2d(p.x + d(rng), p.y + d(rng)));
        break;
      case 1:
        m_builder->Line(p, KcGePoint2d(p.x + d(rng) / 100, p.y + d(rng) / 100));  // under a pixel
        break;
      case 2:
        m_builder->Arc(p, r(rng), a(rng), a(rng));
        break;
      case 3:
        m_builder->circle(p, r(rng) / 4);
        break;
      default:
        m_builder->Point(KcGePoint3d(p.x, p.y, 0.0));
        break;
    }
  }
  auto picture = [&] {
    KvBmpDC bmp;
    KvDisplay::UpdateDisplay(Doc(), Display(), nullptr, 0, 0, &bmp, 0, true, false, true, true);
    KvDIBSectionDC dib;
    EXPECT_TRUE(dib.Create(kW, kH));
    bmp.CopyToDc(dib.GetDC(), 0, 0);
    return std::vector<uint8_t>(dib.Data(), dib.Data() + kW * kH * 4);
  };
  picture();
  const int shifts[][2] = {{12, 7}, {-12, -7}, {0, -9}, {37, 0}, {-5, 120}, {1, 1}};
  for (const auto& s : shifts) {
    unsigned long status = 0;
    ASSERT_TRUE(ViewData()->OffsetLogicBase(s[0], s[1], status, false));
    KvDisplay::InvalidateViewBufer(Display());
    const std::vector<uint8_t> panned = picture();
    KvDisplay::InvalidateAllBufer(Display());
    const std::vector<uint8_t> whole = picture();
    int differing = 0, painted = 0;
    for (size_t i = 0; i < whole.size(); i += 4) {
      differing += (panned[i] != whole[i] || panned[i + 1] != whole[i + 1] || panned[i + 2] != whole[i + 2]) ? 1 : 0;
      painted += (whole[i] | whole[i + 1] | whole[i + 2]) != 0 ? 1 : 0;
    }
    EXPECT_GT(painted, kW * kH / 10) << s[0] << "," << s[1];
    // A point lying on the rounding edge between two pixels may round either way after the shift.
    EXPECT_LE(differing, 2) << s[0] << "," << s[1];
  }
}

// The pan paints only the uncovered strips: a by-reference colour changed without telling the
// display shows there alone, and everywhere once the fast pan is switched off.
TEST_F(KvRenderTest, PanPaintsOnlyTheUncoveredStrips) {
  uint32_t layerColour = kRed;
  Kv::stuLineGraphProperty prop;
  prop.colourByRef = 1;
  prop.colourPtr = &layerColour;
  Begin(1, 0);
  m_record.pProp = KvDisplay::GetPropertyManage(Display())->GetLineGraphProperty(prop);
  m_builder->Line(KcGePoint2d(-50, 50.25), KcGePoint2d(250, 50.25));
  KvDIBSectionDC target;
  ASSERT_TRUE(target.Create(200, 100));
  auto paintAfterPan = [&](int dx) {
    unsigned long status = 0;
    ASSERT_TRUE(ViewData()->OffsetLogicBase(dx, 0, status, false));
    KvDisplay::InvalidateViewBufer(Display());
    KvDisplay::UpdateDisplay(Doc(), Display(), target.GetDC(), 1, 0, nullptr, 0, true, false, true, true);
  };
  KvDisplay::UpdateDisplay(Doc(), Display(), target.GetDC(), 1, 0, nullptr, 0, true, false, true, true);
  const int row = static_cast<int>(std::lround(Vp(100, 50.25).y));
  ASSERT_EQ(target.Pixel(100, row), kRed);
  layerColour = kBlue;
  paintAfterPan(10);
  EXPECT_EQ(target.Pixel(5, row), kBlue) << "the strip uncovered on the left";
  EXPECT_EQ(target.Pixel(100, row), kRed) << "shifted, not painted";
  Kv::SetIsEableUserFastDrawRect(false);
  paintAfterPan(-10);
  Kv::SetIsEableUserFastDrawRect(true);
  EXPECT_EQ(target.Pixel(100, row), kBlue);
  EXPECT_EQ(target.Pixel(195, row), kBlue);
}

TEST_F(KvRenderTest, BuffersRefuseBadSizes) {
  KvBmpDC bmp;
  KvDIBSectionDC dib;
  const int sizes[][2] = {{0, 10}, {10, 0}, {-5, 5}, {16385, 1}};
  for (const auto& s : sizes) {
    EXPECT_FALSE(bmp.Create(s[0], s[1], nullptr));
    EXPECT_EQ(bmp.GetDC(), nullptr);
    EXPECT_FALSE(dib.Create(s[0], s[1]));
    EXPECT_EQ(dib.Data(), nullptr);
  }
  EXPECT_FALSE(KvDisplay::CoustomViewParamForDisplay(Display(), 10, 10, 5, 5, 5, 9, nullptr, nullptr, false, false,
                                                     nullptr, nullptr));
}

// A dash pattern whose gaps fall under one pixel at the painted scale is stroked solid; zoomed in, the
// same unit shows its gaps again (the unit keeps its pattern either way).
TEST_F(KvRenderTest, SubPixelGapsPaintSolid) {
  Begin(1, kGreen, 0, {6.0, -0.6});
  m_builder->Line(KcGePoint2d(0, 50), KcGePoint2d(200, 50));
  struct Case {
    double x0, x1;  // drawing window across the 200-pixel view
    bool solid;
  };
  for (const Case c : {Case{0, 200, true}, Case{0, 250, true}, Case{20, 70, false}, Case{0, 100, false}}) {
    SCOPED_TRACE(c.x1);
    const double half = (c.x1 - c.x0) / 4.0;
    ASSERT_TRUE(ViewData()->ZoomW(c.x0, 50 - half, c.x1, 50 + half));
    KvDIBSectionDC dib;
    Render(dib);
    ASSERT_FALSE(m_heads.empty());
    ASSERT_GT(static_cast<const SpaceData::stuStrokeUnit*>(m_heads[0])->DashCount(), 0);
    const double gapPx = 0.6 * 200.0 / (c.x1 - c.x0);
    const int row = static_cast<int>(std::lround(Vp(0, 50).y));
    const int first = std::max(0, static_cast<int>(std::ceil(Vp(0, 50).x)));
    const int last = std::min(199, static_cast<int>(std::floor(Vp(200, 50).x)) - 1);
    int holes = 0;
    for (int x = first; x <= last; ++x) {
      holes += dib.Pixel(x, row) != kGreen;
    }
    EXPECT_EQ(gapPx < 1.0, c.solid);
    if (c.solid) {
      EXPECT_EQ(holes, 0);
    } else {
      // One gap of about gapPx pixels per pattern repeat.
      const double repeats = (last - first) / (6.6 * 200.0 / (c.x1 - c.x0));
      EXPECT_NEAR(holes, repeats * gapPx, repeats + 1.0);
      EXPECT_GT(holes, 0);
    }
  }
}

// A complex linetype zoomed out: with a whole repeat inside a pixel the line paints solid and its text
// elements are left out, however tall they are; with only the gaps under a pixel the dashes paint solid
// and the texts still stand on the line; zoomed in, gaps and texts both show.
TEST_F(KvRenderTest, SubPixelComplexPatternPaintsSolid) {
  const int32_t id = LinetypeFont();
  ASSERT_NE(id, 0);
  // Dash 20, then an "I" 150 units tall with a 12-unit gap after it: a period of 32.
  Begin(1, kGreen);
  m_record.complex.resize(2);
  m_record.complex[0].kind = Kv::stuComplexLineTypeUnit::kDash;
  m_record.complex[0].length = 20.0;
  m_record.complex[1].kind = Kv::stuComplexLineTypeUnit::kText;
  m_record.complex[1].text = u"I";
  m_record.complex[1].fontId = id;
  m_record.complex[1].scale = 150.0;
  m_record.complex[1].length = -12.0;
  m_builder->Line(KcGePoint2d(-3000, 50), KcGePoint2d(3000, 50));
  struct Case {
    double width;  // drawing window across the 200-pixel view, centred on x = 0
    bool solidLine, texts;
  };
  for (const Case c : {Case{10000, true, false}, Case{4000, true, true}, Case{400, false, true}}) {
    SCOPED_TRACE(c.width);
    ASSERT_TRUE(ViewData()->ZoomW(-c.width / 2, 50 - c.width / 4, c.width / 2, 50 + c.width / 4));
    KvDIBSectionDC dib;
    Render(dib);
    ASSERT_FALSE(m_heads.empty());
    ASSERT_NE(static_cast<const SpaceData::stuStrokeUnit*>(m_heads[0])->Complex(), nullptr);
    const double px = 200.0 / c.width;
    // The three regimes follow from the pattern's measures at this scale.
    EXPECT_EQ(32.0 * px < 1.0 || 12.0 * px < 1.0, c.solidLine);
    EXPECT_EQ(32.0 * px >= 1.0, c.texts);
    const int row = static_cast<int>(std::lround(Vp(0, 50).y));
    const int first = std::max(0, static_cast<int>(std::ceil(Vp(-3000, 50).x)));
    const int last = std::min(199, static_cast<int>(std::floor(Vp(3000, 50).x)) - 1);
    int holes = 0;
    for (int x = first; x <= last; ++x) {
      holes += dib.Pixel(x, row) != kGreen;
    }
    int above = 0, below = 0;
    for (const Px& p : PixelsOf(dib, kGreen)) {
      above += p.y < row;
      below += p.y > row;
    }
    EXPECT_EQ(below, 0);
    if (c.solidLine) {
      EXPECT_EQ(holes, 0);
    } else {
      EXPECT_GT(holes, 0);
    }
    if (c.texts) {
      // A stem 150 units tall in every repeat that lands on a column of its own.
      EXPECT_GE(above, static_cast<int>(150.0 * px) - 1);
    } else {
      EXPECT_EQ(above, 0);
    }
  }
}

// A pattern fill whose lines fall closer than a pixel is painted as a solid fill of its rings; zoomed in,
// its lines are painted. The lines given cover only the left half of the ring, so the painted area
// tells which of the two was drawn.
TEST_F(KvRenderTest, DensePatternFillPaintsSolid) {
  Begin(1, kYellow);
  std::vector<GraphUnitOpt::stuLoop> rings(1);
  const KcGePoint2d corners[5] = {{20, 10}, {60, 10}, {60, 50}, {20, 50}, {20, 10}};
  for (const KcGePoint2d& p : corners) {
    rings[0].pts.append(p);
  }
  rings[0].closedByRepetition = true;
  std::vector<Kv::stuLineSeg> segs;
  const double spacing = 0.5;
  for (double y = 10 + spacing / 2; y < 50; y += spacing) {
    Kv::stuLineSeg seg{};
    seg.x1 = 20;
    seg.y1 = y;
    seg.x2 = 40;
    seg.y2 = y;
    segs.push_back(seg);
  }
  m_builder->PatternFillWithRings(20, 10, 60, 50, segs, rings, spacing);
  struct Case {
    double x0, x1;  // drawing window across the 200-pixel view
    bool solid;
  };
  for (const Case c : {Case{0, 200, true}, Case{0, 300, true}, Case{20, 70, false}}) {
    SCOPED_TRACE(c.x1);
    const double half = (c.x1 - c.x0) / 4.0;
    ASSERT_TRUE(ViewData()->ZoomW(c.x0, 30 - half, c.x1, 30 + half));
    KvDIBSectionDC dib;
    Render(dib);
    const double px = 200.0 / (c.x1 - c.x0);
    EXPECT_EQ(spacing * px < 1.0, c.solid);
    // Pixels well inside the right half of the ring (no line reaches there).
    int right = 0, rightTotal = 0;
    for (const Px& p : PixelsOf(dib, kYellow)) {
      const double x = c.x0 + (p.x + 0.5) / px;
      right += x > 42.0;
    }
    for (int y = 0; y < 100; ++y) {
      for (int x = 0; x < 200; ++x) {
        const double dx = c.x0 + (x + 0.5) / px;
        const double dy = 30 - half + (100 - y - 0.5) / px;
        rightTotal += dx > 42.0 && dx < 59.0 && dy > 11.0 && dy < 49.0;
      }
    }
    if (c.solid) {
      EXPECT_GE(right, rightTotal);
      EXPECT_GT(rightTotal, 0);
    } else {
      EXPECT_EQ(right, 0);
      EXPECT_GT(PixelsOf(dib, kYellow).size(), 0u);
    }
  }
}

// The gradient background: every pixel of the painted view lies within half a level of the linear
// blend between the two colours at its row (top to bottom) or column (left to right), units paint over
// it, an unknown mode paints plainly, and new displays take the kernel's default gradient.
TEST_F(KvRenderTest, GradientBackgroundBlendsLinearly) {
  const COLORREF from = RGB(10, 200, 30), to = RGB(250, 20, 131);
  Begin(1, kBlue);
  m_builder->Line(KcGePoint2d(20, 50), KcGePoint2d(180, 50));
  KvDisplay::SetBkColor(Display(), from);
  struct Case {
    int mode;
    int axis;  // 0 plain, 1 rows, 2 columns
  };
  for (const Case c : {Case{1, 1}, Case{2, 2}, Case{7, 0}, Case{0, 0}}) {
    SCOPED_TRACE(c.mode);
    KvDisplay::SetBkGradientColor(Display(), to, c.mode);
    KvDIBSectionDC target;
    ASSERT_TRUE(target.Create(200, 100));
    KvDisplay::UpdateDisplay(Doc(), Display(), target.GetDC(), 1, 0, nullptr, 0, true, false, true, true);
    const int lineY = static_cast<int>(std::lround(Vp(100, 50).y));
    int bad = 0;
    for (int y = 0; y < 100; ++y) {
      for (int x = 0; x < 200; ++x) {
        const COLORREF p = target.Pixel(x, y);
        if (p == kBlue) {
          continue;
        }
        const double t = c.axis == 1 ? y / 99.0 : (c.axis == 2 ? x / 199.0 : 0.0);
        const double er = GetRValue(from) + (GetRValue(to) - GetRValue(from)) * t;
        const double eg = GetGValue(from) + (GetGValue(to) - GetGValue(from)) * t;
        const double eb = GetBValue(from) + (GetBValue(to) - GetBValue(from)) * t;
        if (std::fabs(GetRValue(p) - er) > 0.5 + 1e-9 || std::fabs(GetGValue(p) - eg) > 0.5 + 1e-9 ||
            std::fabs(GetBValue(p) - eb) > 0.5 + 1e-9) {
          ++bad;
        }
      }
    }
    EXPECT_EQ(bad, 0);
    EXPECT_EQ(target.Pixel(100, lineY), kBlue);
    EXPECT_EQ(target.Pixel(0, 0), from);
    EXPECT_EQ(target.Pixel(199, 99), c.axis == 0 ? from : to);
  }
  Kv::SetDefBkGradientColor(to, 2);
  ResetTestDocument(200, 100, 0.0, 0.0, 200.0, 100.0);
  COLORREF colour = 0;
  int mode = 0;
  ASSERT_TRUE(KvDisplay::GetBkGradientColor(Display(), colour, mode));
  Kv::SetDefBkGradientColor(RGB(0, 0, 0), 0);
  EXPECT_EQ(colour, to);
  EXPECT_EQ(mode, 2);
}

#if defined(_WIN32)
// Printing into an enhanced metafile: the pens recorded for each stroke carry the lineweight widths
// (lineweight x px/mm / 100 x factor x print width factor, at least one pixel) and the colours after
// the print colour map and black and white; a non-plottable layer leaves no stroke.
struct EmfStroke {
  int width;
  COLORREF colour;
  std::vector<POINT> pts;
};

//! The pens created, the one selected, the pen position and the strokes drawn, in record order.
struct EmfState {
  std::map<DWORD, std::pair<int, COLORREF>> pens;
  std::pair<int, COLORREF> current{-1, 0};
  POINT at{0, 0};
  std::vector<EmfStroke> strokes;
};

int CALLBACK CollectEmf(HDC, HANDLETABLE*, const ENHMETARECORD* rec, int, LPARAM data) {
  auto* st = reinterpret_cast<EmfState*>(data);
  switch (rec->iType) {
    case EMR_CREATEPEN: {
      const auto* r = reinterpret_cast<const EMRCREATEPEN*>(rec);
      const int w = r->lopn.lopnStyle == PS_NULL ? 0 : r->lopn.lopnWidth.x;
      st->pens[r->ihPen] = {w, r->lopn.lopnColor};
      break;
    }
    case EMR_EXTCREATEPEN: {
      const auto* r = reinterpret_cast<const EMREXTCREATEPEN*>(rec);
      const int w = (r->elp.elpPenStyle & PS_STYLE_MASK) == PS_NULL ? 0 : static_cast<int>(r->elp.elpWidth);
      st->pens[r->ihPen] = {w, r->elp.elpColor};
      break;
    }
    case EMR_SELECTOBJECT: {
      const auto* r = reinterpret_cast<const EMRSELECTOBJECT*>(rec);
      auto it = st->pens.find(r->ihObject);
      if (it != st->pens.end()) {
        st->current = it->second;
      }
      break;
    }
    case EMR_MOVETOEX: {
      const POINTL p = reinterpret_cast<const EMRMOVETOEX*>(rec)->ptl;
      st->at = POINT{p.x, p.y};
      break;
    }
    case EMR_LINETO: {
      const POINTL p = reinterpret_cast<const EMRLINETO*>(rec)->ptl;
      st->strokes.push_back({st->current.first, st->current.second, {st->at, POINT{p.x, p.y}}});
      st->at = POINT{p.x, p.y};
      break;
    }
    case EMR_POLYLINE16: {
      const auto* r = reinterpret_cast<const EMRPOLYLINE16*>(rec);
      EmfStroke s{st->current.first, st->current.second, {}};
      for (DWORD i = 0; i < r->cpts; ++i) {
        s.pts.push_back(POINT{r->apts[i].x, r->apts[i].y});
      }
      st->strokes.push_back(s);
      break;
    }
    case EMR_POLYLINE: {
      const auto* r = reinterpret_cast<const EMRPOLYLINE*>(rec);
      EmfStroke s{st->current.first, st->current.second, {}};
      for (DWORD i = 0; i < r->cptl; ++i) {
        s.pts.push_back(POINT{r->aptl[i].x, r->aptl[i].y});
      }
      st->strokes.push_back(s);
      break;
    }
    default:
      break;
  }
  return 1;
}

TEST_F(KvRenderTest, PrintDrawIntoMetafileRecordsPens) {
  static const unsigned char kNotPlotted[2] = {100, 0};
  struct Case {
    COLORREF colour;
    int32_t lw;
    double y;  // drawing y of a horizontal line from x 10 to 90
    bool plotted;
  };
  const Case cases[] = {
      {kRed, 100, 20, true},    {kGreen, 25, 30, true}, {kBlue, 30, 40, true}, {RGB(255, 255, 255), 0, 60, true},
      {kYellow, 50, 70, false},
  };
  for (const Case& c : cases) {
    m_record = KvGraphDisplayRecord();
    Kv::stuLineGraphProperty prop;
    prop.colour = c.colour;
    prop.lineweight = c.lw;
    prop.layerAttrs = c.plotted ? nullptr : kNotPlotted;
    m_record.pProp = KvDisplay::GetPropertyManage(Display())->GetLineGraphProperty(prop);
    m_builder->m_nFileId = m_builder->m_nEntityId = static_cast<int64_t>(c.y);
    m_builder->m_pEntityFirstUnit = nullptr;
    m_builder->m_nEntityUnitCount = 0;
    m_builder->Line(KcGePoint2d(10, c.y), KcGePoint2d(90, c.y));
  }
  GraphUnitDraw draw = Drawer();
  // Blue prints as white (kept white by black and white); every other colour turns black.
  Kv::SetPrintColorConfig({{kBlue, RGB(255, 255, 255)}});
  Kv::SetIsUseBlackAndWhitePrint(true);
  Kv::SetPrintLineWidthXs(1.5);
  const double pxPerMm = 2.0, factor = 2.0;

  HDC emf = ::CreateEnhMetaFileW(nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(emf, nullptr);
  const int pageHeight = ::GetDeviceCaps(emf, VERTRES);
  {
    CDC dc;
    dc.Attach(emf);
    KcGeMatrix2d toPage;  // one drawing unit per page pixel
    draw.PrintDraw(factor, toPage, 1.0, pxPerMm, &dc, -1, -1, true);
    dc.Detach();
  }
  HENHMETAFILE file = ::CloseEnhMetaFile(emf);
  ASSERT_NE(file, nullptr);
  EmfState state;
  ::EnumEnhMetaFile(nullptr, file, CollectEmf, &state, nullptr);
  ::DeleteEnhMetaFile(file);
  Kv::SetPrintColorConfig({});
  Kv::SetIsUseBlackAndWhitePrint(false);
  Kv::SetPrintLineWidthXs(1.0);

  for (const Case& c : cases) {
    const int deviceY = pageHeight - static_cast<int>(c.y);
    const EmfStroke* found = nullptr;
    for (const EmfStroke& s : state.strokes) {
      if (s.pts.size() >= 2 && s.pts.front().y == deviceY && s.pts.back().y == deviceY) {
        found = &s;
      }
    }
    SCOPED_TRACE(c.y);
    if (!c.plotted) {
      EXPECT_EQ(found, nullptr);
      continue;
    }
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(std::min(found->pts.front().x, found->pts.back().x), 10);
    EXPECT_EQ(std::max(found->pts.front().x, found->pts.back().x), 90);
    const int expectWidth = std::max(1, static_cast<int>(std::lround(c.lw * pxPerMm / 100.0 * factor * 1.5)));
    EXPECT_EQ(found->width, expectWidth);
    EXPECT_EQ(found->colour & 0xFFFFFF,
              c.colour == kBlue || c.colour == RGB(255, 255, 255) ? RGB(255, 255, 255) : RGB(0, 0, 0));
  }
}
#endif

}  // namespace
