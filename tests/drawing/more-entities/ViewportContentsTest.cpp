// What a paper-space viewport shows of model space: every kind of unit (strokes, arcs, solid and pattern
// fills, texts, wide polylines) lands on the sheet where the model window maps it, each in its own entity's
// colour; the kernel paints the contents cut at a concave clip outline (checked pixel by pixel against a
// winding-number test) and a hatch and a text inside the frame, natively and under Wine.
#include "ImageFixtures.h"

#include "drawing/complex/KcDbHatch.h"
#include "drawing/complex/KcDbPolyline.h"
#include "drawing/database/KcDbDictionary.h"
#include "drawing/database/KcDbLayerTableRecord.h"
#include "drawing/database/KcDbSymbolTable.h"
#include "drawing/entities/EntityWorldDrawOption.h"
#include "drawing/entities/KcDbCircle.h"
#include "drawing/entities/KcDbLine.h"
#include "drawing/entities/KcDbText.h"
#include "drawing/graphics/KcGiWorldDraw.h"
#include "drawing/more-entities/KcDbRasterImage.h"
#include "drawing/more-entities/KcDbRasterImageDef.h"
#include "drawing/more-entities/KcDbViewport.h"
#include "drawing/runtime/KcCmColor.h"
#include "drawing/runtime/KvResultList.h"

#include "base/KvConstants.h"
#include "kernel/core/GraphUnitOpt.h"
#include "kernel/core/KvDisplay.h"
#include "kernel/core/KvRender.h"
#include "kernel/core/KvViewData.h"

#include "tests/drawing/EntityTestKit.h"
#include "tests/drawing/entities/TextFixture.h"

#include <gtest/gtest.h>

#if defined(_WIN32)
#  include <windows.h>

#  include <objidl.h>

#  include <gdiplus.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using KvConst::kPi;
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kYellow = RGB(255, 255, 0);
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kCyan = RGB(0, 255, 255);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kMagenta = RGB(255, 0, 255);
constexpr COLORREF kOrange = RGB(255, 128, 0);

struct DisplayRelease {
  void operator()(KvDisplay* d) const { KvDisplay::Release(d); }
};
using DisplayPtr = std::unique_ptr<KvDisplay, DisplayRelease>;

KcArray<KcGePoint2d> square(double x0, double y0, double x1, double y1) {
  KcArray<KcGePoint2d> v;
  v.append(KcGePoint2d(x0, y0));
  v.append(KcGePoint2d(x1, y0));
  v.append(KcGePoint2d(x1, y1));
  v.append(KcGePoint2d(x0, y1));
  return v;
}

//! Winding number of the closed polygon about p (independent of the kernel's).
int winding(const std::vector<KcGePoint2d>& poly, const KcGePoint2d& p) {
  double turn = 0.0;
  for (size_t i = 0; i < poly.size(); ++i) {
    const KcGePoint2d& a = poly[i];
    const KcGePoint2d& b = poly[(i + 1) % poly.size()];
    turn += std::atan2((a.x - p.x) * (b.y - p.y) - (a.y - p.y) * (b.x - p.x),
                       (a.x - p.x) * (b.x - p.x) + (a.y - p.y) * (b.y - p.y));
  }
  return static_cast<int>(std::lround(turn / (2 * kPi)));
}

double segDist(const KcGePoint2d& p, const KcGePoint2d& a, const KcGePoint2d& b) {
  const double dx = b.x - a.x, dy = b.y - a.y, l2 = dx * dx + dy * dy;
  const double t = l2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / l2, 0.0, 1.0) : 0.0;
  return std::hypot(p.x - a.x - t * dx, p.y - a.y - t * dy);
}

class ViewportContentsTest : public TextFixture {
 protected:
  void SetUp() override {
    TextFixture::SetUp();
    KcDbSymbolTable* blocks = nullptr;
    ASSERT_EQ(m_db.getBlockTable(blocks, KcDb::kForWrite), Kcad::eOk);
    auto* sheet = new KcDbBlockTableRecord;
    sheet->setName(u"*Paper_Space4");
    ASSERT_EQ(blocks->add(m_sheet, sheet), Kcad::eOk);
    sheet->close();
    blocks->close();
  }

  KcDbObjectId addLayer(const XCHAR* name, std::uint16_t colour) {
    auto* layer = new KcDbLayerTableRecord;
    layer->setName(name);
    KcCmColor c;
    c.setColorIndex(colour);
    layer->setColor(c);
    return kvtest::addLayerRecord(m_db, layer);
  }

  //! A 10 by 5 frame at (20, 10) showing 50 model units in height around the target (100, 100), drawn
  //! in magenta.
  KcDbObjectId addViewport(double twist, const KcGePoint2d& viewCentre, KcDbObjectId clip = KcDbObjectId()) {
    auto* vp = new KcDbViewport;
    vp->setWidth(10);
    vp->setHeight(5);
    vp->setViewHeight(50);
    vp->setViewTarget(KcGePoint3d(100, 100, 0));
    vp->setViewCenter(viewCentre);
    vp->setTwistAngle(twist);
    vp->setCenterPoint(KcGePoint3d(20, 10, 0));
    vp->setColorIndex(6);
    vp->setOn();
    if (!clip.isNull()) {
      vp->setNonRectClipEntityId(clip);
      vp->setNonRectClipOn();
    }
    return append(vp, m_sheet);
  }

  //! The sheet's display with the viewport drawn into it, its view 480 by 240 pixels over (14, 7)-(26, 13):
  //! 40 pixels a unit, the frame (15, 7.5)-(25, 12.5) with a margin.
  DisplayPtr drawSheet(const KcDbObjectId& vpId) {
    DisplayPtr paper(KvDisplay::InitDisplay(nullptr, KvDisplay::kPaperSpace));
    KvViewData* view = KvDisplay::GetViewData(paper.get());
    view->SetViewSize(480, 240, true);
    view->ZoomW(14, 7, 26, 13);
    {
      GraphUnitOptForSearchSpace builder(paper.get(), -1);
      KcDbObjectPointer<KcDbViewport> open(vpId, KcDb::kForRead);
      EXPECT_EQ(open.openStatus(), Kcad::eOk);
      EntityWorldDrawOption option(&builder, &m_db);
      option.WorldDraw(open.object());
    }
    return paper;
  }

  static const SpaceData::stuViewPortUnit* viewportUnit(KvDisplay* paper) {
    std::vector<SpaceData::stuGraphUnit*> units;
    KvDisplay::GetAllFiledUnits(paper, units);
    for (const SpaceData::stuGraphUnit* u : units) {
      if (u->Kind() == SpaceData::kViewPortUnit) {
        return static_cast<const SpaceData::stuViewPortUnit*>(u);
      }
    }
    return nullptr;
  }

  //! Paints the sheet on black.
  static void paint(KvDisplay* paper, KvDIBSectionDC& dib) {
    ASSERT_TRUE(dib.Create(480, 240));
    dib.GetDC()->FillSolidRect(0, 0, 480, 240, 0);
    std::vector<SpaceData::stuGraphUnit*> heads;
    SpaceData::stuGraphUnit* hidden = nullptr;
    ASSERT_TRUE(KvDisplay::GetDisplayDataAndVirtual(heads, hidden, paper, true));
    GraphUnitDraw draw(heads, KvDisplay::GetViewData(paper));
    draw.SetBackground(0);
    draw.NormalCDCDraw(dib.GetDC(), false, 0, false, false);
  }

  KcDbObjectId m_sheet;
};

// The model window maps onto the frame by turning with the twist about the window's centre and scaling
// by height / view height; each unit kind of each entity lands there, in the entity's own colour.
TEST_F(ViewportContentsTest, EveryUnitKindLandsOnTheSheetInItsEntitysColour) {
  const KcDbObjectId green = addLayer(u"GreenLayer", 3);
  const KcDbObjectId hiddenHere = addLayer(u"HiddenHere", 1);

  struct Shown {
    const char* name;
    KcDbObjectId id;
    uint32_t kind;
    COLORREF colour;
    KcGePoint2d lo, hi;  // model box
    bool exact;          // the units' box equals the model box (else lies inside it)
  };
  std::vector<Shown> shown;
  auto* line = new KcDbLine(KcGePoint3d(80, 80, 0), KcGePoint3d(90, 90, 0));
  line->setColorIndex(1);
  shown.push_back({"line", append(line), SpaceData::kStrokeUnit, kRed, {80, 80}, {90, 90}, true});
  auto* circle = new KcDbCircle(KcGePoint3d(110, 110, 0), KcGeVector3d::kZAxis, 5);
  circle->setLayer(green);
  shown.push_back({"circle", append(circle), SpaceData::kStrokeUnit, kGreen, {105, 105}, {115, 115}, true});
  auto* solid = new KcDbHatch;
  solid->setPattern(KcDbHatch::kPreDefined, u"SOLID");
  ASSERT_EQ(solid->appendLoop(KcDbHatch::kExternal, square(95, 78, 105, 88), KcArray<double>()), Kcad::eOk);
  solid->setColorIndex(5);
  shown.push_back({"solid", append(solid), SpaceData::kSolidFillUnit, kBlue, {95, 78}, {105, 88}, true});
  auto* lines = new KcDbHatch;
  ASSERT_EQ(lines->appendLoop(KcDbHatch::kExternal, square(115, 78, 123, 86), KcArray<double>()), Kcad::eOk);
  lines->setPattern(KcDbHatch::kPreDefined, u"LINES");
  lines->addPatternDefinition(0, 0, 0, 0, 2.0, KcArray<double>());
  KcCmColor orange;
  orange.setRGB(255, 128, 0);
  lines->setColor(orange);
  shown.push_back({"pattern", append(lines), SpaceData::kPatternFillUnit, kOrange, {115, 78}, {123, 86}, false});
  auto* text = new KcDbText(KcGePoint3d(80, 110, 0), u"AB", KcDbObjectId(), 8.0);
  text->setColorIndex(4);
  shown.push_back({"text", append(text), 0, kCyan, {79, 107}, {93, 119}, false});
  auto* wide = new KcDbPolyline;
  wide->addVertexAt(0, KcGePoint2d(100, 100));
  wide->addVertexAt(1, KcGePoint2d(120, 100));
  wide->setConstantWidth(2.0);
  wide->setColorIndex(2);
  shown.push_back({"wide", append(wide), SpaceData::kWidePolylineUnit, kYellow, {100, 99}, {120, 101}, true});
  auto* frozenHere = new KcDbLine(KcGePoint3d(85, 100, 0), KcGePoint3d(95, 100, 0));
  frozenHere->setLayer(hiddenHere);
  const KcDbObjectId hiddenId = append(frozenHere);

  struct View {
    double twist;
    KcGePoint2d centre;  // view centre
    KcGePoint2d model;   // the model window's centre: the view centre turned back by the twist, plus the target
  };
  const View views[] = {{0.0, {0, 0}, {100, 100}}, {kPi / 2, {3, 0}, {100, 97}}, {-kPi / 2, {0, 2}, {98, 100}}};
  for (const View& v : views) {
    SCOPED_TRACE("twist " + std::to_string(v.twist));
    const KcDbObjectId vpId = addViewport(v.twist, v.centre);
    {
      KcDbObjectPointer<KcDbViewport> w(vpId, KcDb::kForWrite);
      resbuf* frozen = Kv::kcutBuildList(1001, u"ACAD", 1003, u"HiddenHere", 0);
      ASSERT_EQ(w->setXData(frozen), Kcad::eOk);
      Kv::kcutRelRb(frozen);
    }
    // Independently: sheet = centre + R(twist) (p - model centre) x 5 / 50.
    auto toSheet = [&](const KcGePoint2d& p) {
      const double c = std::cos(v.twist), s = std::sin(v.twist);
      const double dx = (p.x - v.model.x) * 0.1, dy = (p.y - v.model.y) * 0.1;
      return KcGePoint2d(20 + c * dx - s * dy, 10 + s * dx + c * dy);
    };
    auto mappedBox = [&](const KcGePoint2d& lo, const KcGePoint2d& hi, KcGePoint2d& a, KcGePoint2d& b) {
      a = KcGePoint2d(1e300, 1e300);
      b = KcGePoint2d(-1e300, -1e300);
      for (const KcGePoint2d& p : {lo, KcGePoint2d(hi.x, lo.y), KcGePoint2d(lo.x, hi.y), hi}) {
        const KcGePoint2d q = toSheet(p);
        a = KcGePoint2d(std::min(a.x, q.x), std::min(a.y, q.y));
        b = KcGePoint2d(std::max(b.x, q.x), std::max(b.y, q.y));
      }
    };

    DisplayPtr paper = drawSheet(vpId);
    const SpaceData::stuViewPortUnit* vu = viewportUnit(paper.get());
    ASSERT_NE(vu, nullptr);
    EXPECT_EQ(vu->m_nOldId, vpId.asOldId());
    COLORREF frameColour = 0;
    ASSERT_TRUE(KvRenderUtil::UnitColour(*vu, frameColour));
    EXPECT_EQ(frameColour, kMagenta);
    KcGeMatrix2d map;
    ASSERT_TRUE(KvRenderUtil::ViewPortContentMap(*vu, map));
    // Two points map as the independent formula says (the map is affine).
    for (const KcGePoint2d& p : {KcGePoint2d(0, 0), KcGePoint2d(130, 70), KcGePoint2d(77, 121)}) {
      KcGePoint2d got = p;
      got.transformBy(map);
      EXPECT_NEAR(got.x, toSheet(p).x, 1e-9);
      EXPECT_NEAR(got.y, toSheet(p).y, 1e-9);
    }

    std::vector<SpaceData::stuGraphUnit*> inner;
    KvDisplay::GetAllFiledUnits(static_cast<KvDisplay*>(vu->m_pDisplay), inner);
    std::map<int64_t, std::vector<const SpaceData::stuGraphUnit*>> byEntity;
    for (const SpaceData::stuGraphUnit* u : inner) {
      byEntity[u->m_nOldId].push_back(u);
    }
    EXPECT_EQ(byEntity.count(hiddenId.asOldId()), 0u) << "a layer frozen in the viewport";
    EXPECT_EQ(byEntity.size(), shown.size());
    for (const Shown& e : shown) {
      SCOPED_TRACE(e.name);
      ASSERT_TRUE(byEntity.count(e.id.asOldId()));
      KcGePoint2d lo(1e300, 1e300), hi(-1e300, -1e300);
      bool kindSeen = e.kind == 0;
      for (const SpaceData::stuGraphUnit* u : byEntity[e.id.asOldId()]) {
        COLORREF c = 0;
        ASSERT_TRUE(KvRenderUtil::UnitColour(*u, c));
        EXPECT_EQ(c, e.colour) << std::hex << c;
        kindSeen = kindSeen || u->Kind() == e.kind;
        if (e.kind == 0) {
          // A text: a shape-font text unit (stroked when painted) or its strokes.
          EXPECT_TRUE(u->Kind() == SpaceData::kShapeTextUnit || u->Kind() == SpaceData::kStrokeUnit) << u->Kind();
        }
        for (const KcGePoint2d& corner :
             {KcGePoint2d(u->m_ext[0], u->m_ext[1]), KcGePoint2d(u->m_ext[2], u->m_ext[1]),
              KcGePoint2d(u->m_ext[0], u->m_ext[3]), KcGePoint2d(u->m_ext[2], u->m_ext[3])}) {
          KcGePoint2d q = corner;
          q.transformBy(map);
          lo = KcGePoint2d(std::min(lo.x, q.x), std::min(lo.y, q.y));
          hi = KcGePoint2d(std::max(hi.x, q.x), std::max(hi.y, q.y));
        }
      }
      EXPECT_TRUE(kindSeen) << "kind " << std::hex << e.kind;
      KcGePoint2d wantLo, wantHi;
      mappedBox(e.lo, e.hi, wantLo, wantHi);
      if (e.exact) {
        EXPECT_NEAR(lo.x, wantLo.x, 1e-6);
        EXPECT_NEAR(lo.y, wantLo.y, 1e-6);
        EXPECT_NEAR(hi.x, wantHi.x, 1e-6);
        EXPECT_NEAR(hi.y, wantHi.y, 1e-6);
      } else {
        EXPECT_TRUE(lo.x >= wantLo.x - 1e-6 && lo.y >= wantLo.y - 1e-6 && hi.x <= wantHi.x + 1e-6 &&
                    hi.y <= wantHi.y + 1e-6)
            << lo.x << "," << lo.y << " " << hi.x << "," << hi.y;
        EXPECT_GT(hi.x - lo.x, 0.2);
      }
    }
  }
}

// A concave clip outline: every pixel well inside it shows the model's fill, every pixel well outside it
// (inside the frame too) shows nothing of model space, and the cut lines of the model stay inside.
TEST_F(ViewportContentsTest, AConcaveClipCutsThePaintedContents) {
  auto* fill = new KcDbHatch;
  fill->setPattern(KcDbHatch::kPreDefined, u"SOLID");
  ASSERT_EQ(fill->appendLoop(KcDbHatch::kExternal, square(20, 20, 180, 180), KcArray<double>()), Kcad::eOk);
  fill->setColorIndex(1);
  append(fill);
  for (double y = 76; y < 125; y += 6) {
    auto* line = new KcDbLine(KcGePoint3d(20, y, 0), KcGePoint3d(180, y + 3, 0));
    line->setColorIndex(3);
    append(line);
  }
  // A "U" on the sheet, inside the frame (15, 7.5)-(25, 12.5), with a notch and a slanted side.
  const std::vector<KcGePoint2d> outline = {{15.6, 7.9}, {24.2, 8.1}, {24.6, 12.1}, {22.1, 12.2},
                                            {21.9, 9.4}, {18.2, 9.7}, {17.6, 12.0}, {16.0, 12.3}};
  auto* clip = new KcDbPolyline;
  for (unsigned int i = 0; i < outline.size(); ++i) {
    clip->addVertexAt(i, outline[i]);
  }
  clip->setClosed(true);
  const KcDbObjectId clipId = append(clip, m_sheet);

  // Straight and twisted: the model window turns, the cut stays the sheet's outline.
  for (const double twist : {0.0, 0.4}) {
    SCOPED_TRACE("twist " + std::to_string(twist));
    const KcDbObjectId vpId = addViewport(twist, KcGePoint2d(0, 0), clipId);
    DisplayPtr paper = drawSheet(vpId);
    const SpaceData::stuViewPortUnit* vu = viewportUnit(paper.get());
    ASSERT_NE(vu, nullptr);
    ASSERT_EQ(vu->m_boundary.size(), outline.size());
    KvDIBSectionDC dib;
    paint(paper.get(), dib);

    const KvViewData* view = KvDisplay::GetViewData(paper.get());
    std::vector<KcGePoint2d> px;
    for (const KcGePoint2d& p : outline) {
      px.emplace_back(view->DxToVx(p.x, p.y), view->DyToVy(p.x, p.y));
    }
    int inside = 0, outside = 0, lines = 0, wrong = 0;
    std::string firstWrong;
    for (int y = 0; y < dib.Height(); ++y) {
      for (int x = 0; x < dib.Width(); ++x) {
        const KcGePoint2d c(x + 0.5, y + 0.5);
        double edge = 1e300;
        for (size_t i = 0; i < px.size(); ++i) {
          edge = std::min(edge, segDist(c, px[i], px[(i + 1) % px.size()]));
        }
        if (edge < 2.0) {
          continue;  // the outline's own pixels (the frame is drawn there)
        }
        const COLORREF got = dib.Pixel(x, y);
        const bool model = got == kRed || got == kGreen;
        const bool in = winding(px, c) != 0;
        inside += in;
        outside += !in;
        lines += in && got == kGreen;
        if (model != in) {
          if (wrong++ == 0) {
            firstWrong = std::to_string(x) + "," + std::to_string(y) + (in ? " inside" : " outside");
          }
        }
      }
    }
    EXPECT_EQ(wrong, 0) << "first at " << firstWrong;
    EXPECT_GT(inside, 10000);
    EXPECT_GT(outside, 30000);
    EXPECT_GT(lines, 300) << "the model's lines show inside the outline";
  }
}

// An arc segment of a clip polyline is followed along its arc, not cut short by its chord.
TEST_F(ViewportContentsTest, AClipPolylinesArcIsFollowed) {
  auto* clip = new KcDbPolyline;
  clip->addVertexAt(0, KcGePoint2d(16, 8));
  clip->addVertexAt(1, KcGePoint2d(24, 8), 1.0);  // a half circle back over (20, 12)
  clip->setClosed(true);
  const KcDbObjectId vpId = addViewport(0.0, KcGePoint2d(0, 0), append(clip, m_sheet));
  DisplayPtr paper = drawSheet(vpId);
  const SpaceData::stuViewPortUnit* vu = viewportUnit(paper.get());
  ASSERT_NE(vu, nullptr);
  ASSERT_GE(vu->m_boundary.size(), 16u);
  double top = 0.0;
  for (const KcGePoint3d& p : vu->m_boundary) {
    const bool onChord = std::abs(p.y - 8) < 1e-9 && p.x >= 16 - 1e-9 && p.x <= 24 + 1e-9;
    const bool onArc = std::abs(std::hypot(p.x - 20, p.y - 8) - 4) < 1e-9 && p.y >= 8 - 1e-9;
    EXPECT_TRUE(onChord || onArc) << p.x << "," << p.y;
    top = std::max(top, p.y);
  }
  EXPECT_NEAR(top, 12.0, 1e-9);
}

// A pattern hatch and a text inside the frame: their pixels lie where the model window maps them, the
// hatch's lines at their spacing and the text's strokes; a text across the frame's edge is cut there.
TEST_F(ViewportContentsTest, AHatchAndATextPaintInsideTheFrame) {
  auto* lines = new KcDbHatch;
  ASSERT_EQ(lines->appendLoop(KcDbHatch::kExternal, square(60, 80, 80, 100), KcArray<double>()), Kcad::eOk);
  lines->setPattern(KcDbHatch::kPreDefined, u"LINES");
  lines->addPatternDefinition(0, 0, 1, 0, 2.0, KcArray<double>());
  lines->setColorIndex(5);
  append(lines);
  // "A" is a square of side 4 at height 8: at 1 / 10 and 40 pixels a unit, 16 pixels across.
  auto* text = new KcDbText(KcGePoint3d(110, 90, 0), u"AAA", KcDbObjectId(), 8.0);
  text->setColorIndex(3);
  append(text);
  auto* across = new KcDbText(KcGePoint3d(145, 110, 0), u"AAA", KcDbObjectId(), 8.0);
  across->setColorIndex(1);
  append(across);
  const KcDbObjectId vpId = addViewport(0.0, KcGePoint2d(0, 0));
  DisplayPtr paper = drawSheet(vpId);
  KvDIBSectionDC dib;
  paint(paper.get(), dib);
  const KvViewData* view = KvDisplay::GetViewData(paper.get());
  auto pixel = [&](double mx, double my) {
    const double sx = 20 + (mx - 100) / 10, sy = 10 + (my - 100) / 10;
    return KcGePoint2d(view->DxToVx(sx, sy), view->DyToVy(sx, sy));
  };

  // Hatch: lines y = 81, 83, ..., 99 across x 60..80, i.e. 10 rows of 80 pixels.
  const KcGePoint2d h0 = pixel(60, 80), h1 = pixel(80, 100);
  int blue = 0;
  std::map<int, int> rows;
  for (int y = 0; y < dib.Height(); ++y) {
    for (int x = 0; x < dib.Width(); ++x) {
      if (dib.Pixel(x, y) != kBlue) {
        continue;
      }
      ++blue;
      ++rows[y];
      EXPECT_TRUE(x >= h0.x - 1.5 && x <= h1.x + 1.5 && y >= h1.y - 1.5 && y <= h0.y + 1.5) << x << "," << y;
    }
  }
  EXPECT_NEAR(static_cast<double>(blue), 800.0, 40.0);
  EXPECT_EQ(rows.size(), 10u);
  for (const auto& [y, n] : rows) {
    const double modelY = 100 + ((view->VyToDy(0.0, y + 0.5) - 10) * 10);
    const double off = std::fmod(modelY - 81 + 100, 2.0);
    EXPECT_LE(std::min(off, 2.0 - off), 0.3) << "row " << y << " at model y " << modelY;
    EXPECT_NEAR(n, 80, 2);
  }

  // Text: three squares of 16 pixels, each outline about 64 pixels, within the mapped text box.
  const KcGePoint2d t0 = pixel(110, 90), t1 = pixel(110 + 18, 90 + 8);
  int green = 0;
  for (int y = 0; y < dib.Height(); ++y) {
    for (int x = 0; x < dib.Width(); ++x) {
      if (dib.Pixel(x, y) == kGreen) {
        ++green;
        EXPECT_TRUE(x >= t0.x - 1.5 && x <= t1.x + 1.5 && y >= t1.y - 1.5 && y <= t0.y + 1.5) << x << "," << y;
      }
    }
  }
  EXPECT_NEAR(static_cast<double>(green), 3 * 64.0, 20.0);

  // The text across the right edge (model x 150 = sheet 25): red only left of the frame's edge, and
  // the part inside is there.
  const double edge = pixel(150, 100).x;
  int red = 0;
  for (int y = 0; y < dib.Height(); ++y) {
    for (int x = 0; x < dib.Width(); ++x) {
      if (dib.Pixel(x, y) == kRed) {
        ++red;
        EXPECT_LE(x, edge + 1.0) << x << "," << y;
      }
    }
  }
  EXPECT_GT(red, 40);
  // The frame: magenta along the left edge of the frame.
  const KcGePoint2d left = pixel(50, 100);
  EXPECT_EQ(dib.Pixel(static_cast<int>(std::lround(left.x)), static_cast<int>(left.y)), kMagenta);
}

// A picture across the frame's right edge: on Windows its pixels fill the mapped picture up to the
// edge, natively (no decoder to paint with) its outline does; nothing of it lies beyond the frame.
TEST_F(ViewportContentsTest, APictureIsCutAtTheFrame) {
#if defined(_WIN32)
  ULONG_PTR token = 0;
  Gdiplus::GdiplusStartupInput input;
  ASSERT_EQ(Gdiplus::GdiplusStartup(&token, &input, nullptr), Gdiplus::Ok);
#endif
  const CString path = m_folder + u"\\red.bmp";
  {
    std::FILE* f = std::fopen(fsPath(path).string().c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(kvimages::kBmp4x2, 1, sizeof kvimages::kBmp4x2, f);
    std::fclose(f);
  }
  KcDbObjectId defId;
  {
    KcDbObjectPointer<KcDbDictionary> named(m_db.namedObjectsDictionaryId(), KcDb::kForWrite);
    ASSERT_EQ(named.openStatus(), Kcad::eOk);
    auto* def = new KcDbRasterImageDef();
    def->setSourceFileName(path.GetString());
    ASSERT_EQ(named->setAt(u"", def, defId), Kcad::eOk);
    def->close();
  }
  // Model (130, 90)-(170, 110): sheet (23, 9)-(27, 11), the frame ending at x 25.
  auto* picture = new KcDbRasterImage();
  picture->setOrientation(KcGePoint3d(130, 90, 0), KcGeVector3d(40, 0, 0), KcGeVector3d(0, 20, 0));
  picture->setImageDefId(defId);
  picture->setColorIndex(1);
  const KcDbObjectId pictureId = append(picture);
  const KcDbObjectId vpId = addViewport(0.0, KcGePoint2d(0, 0));
  {
    DisplayPtr paper = drawSheet(vpId);
    const SpaceData::stuViewPortUnit* vu = viewportUnit(paper.get());
    ASSERT_NE(vu, nullptr);
    KcGeMatrix2d map;
    ASSERT_TRUE(KvRenderUtil::ViewPortContentMap(*vu, map));
    std::vector<SpaceData::stuGraphUnit*> inner;
    KvDisplay::GetAllFiledUnits(static_cast<KvDisplay*>(vu->m_pDisplay), inner);
    int pictures = 0;
    for (const SpaceData::stuGraphUnit* u : inner) {
      if (u->Kind() != SpaceData::kImageUnit) {
        continue;
      }
      ++pictures;
      EXPECT_EQ(u->m_nOldId, pictureId.asOldId());
      KcGePoint2d lowerLeft = static_cast<const SpaceData::stuImageUnit*>(u)->m_corners[0];
      lowerLeft.transformBy(map);
      EXPECT_NEAR(lowerLeft.x, 23, 1e-9);
      EXPECT_NEAR(lowerLeft.y, 9, 1e-9);
    }
    ASSERT_EQ(pictures, 1);

    KvDIBSectionDC dib;
    paint(paper.get(), dib);
    const KvViewData* view = KvDisplay::GetViewData(paper.get());
    const double x0 = view->DxToVx(23, 9), x1 = view->DxToVx(25, 9);
    const double yTop = view->DyToVy(23, 11), yBottom = view->DyToVy(23, 9);
    int red = 0;
    for (int y = 0; y < dib.Height(); ++y) {
      for (int x = 0; x < dib.Width(); ++x) {
        const COLORREF c = dib.Pixel(x, y);
        if (GetRValue(c) > 0 && GetGValue(c) == 0 && GetBValue(c) == 0) {
          ++red;
          EXPECT_TRUE(x >= x0 - 1.5 && x <= x1 + 1.0 && y >= yTop - 1.5 && y <= yBottom + 1.5) << x << "," << y;
        }
      }
    }
#if defined(_WIN32)
    EXPECT_NEAR(static_cast<double>(red), 80.0 * 80.0, 80.0 * 80.0 * 0.06);
#else
    EXPECT_NEAR(static_cast<double>(red), 3 * 80.0, 12.0);
#endif
  }
#if defined(_WIN32)
  Gdiplus::GdiplusShutdown(token);
#endif
}

}  // namespace
