// Drawings opened through the drawing library's file entry point, their model space regenerated into an
// off-screen display and painted (natively with cairo, on Windows with GDI): the picture shows ink where
// the kit says the entities are, in the entity's own colour where it has one, and nothing elsewhere.
// The geometry is sampled from the kit's reading of the same file, not from the program's.
//
// Shared samples made only of the converted classes are checked for ink; a drawing made here checks the
// colours by entity, and another a solid hatch filling its boundary and nothing beyond it or in its island.
// Colours by layer wait for the layer transfer: until then every layer is "0".
#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbDatabaseImp.h"
#include "drawing/document/KvBulidSpaceDataOpt.h"
#include "drawing/document/KvColorServices.h"

#include "base/KvConstants.h"
#include "kernel/core/KvDisplay.h"
#include "kernel/core/KvKernelT.h"
#include "kernel/core/KvRender.h"
#include "kernel/core/KvViewData.h"

#include "afx/core/afxdc.h"
#include "dwgbridge/KvBridgePaths.h"
#include "kit/OdDbCircle.h"
#include "kit/OdDbDimension.h"
#include "kit/OdDbEllipse.h"
#include "kit/OdDbHatch.h"
#include "kit/OdDbLine.h"
#include "kit/OdDbPoint.h"
#include "kit/OdDbPolyline.h"
#include "kit/OdDbSolid.h"
#include "kit/OdGeCircArc2d.h"

#include "tests/dwgbridge/convert/ConvertTestKit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace {

// The picture size is shared by windowOf, paint, check and the hatch test. Its 4 to 3 proportions
// also decide how a drawing's box is fitted, so a change here moves every expected pixel with it.
constexpr int kWidth = 400;
constexpr int kHeight = 300;
// Ink means a pixel that differs from this exact value, so an entity painted in pure black could
// not be told from no entity at all.
constexpr COLORREF kBackground = RGB(0, 0, 0);
using KvConst::kTwoPi;

//! One kit entity as points along it (world XY) and the colour it must show, when it has its own.
struct Sampled {
  // World points spaced closely enough to follow the shape. check takes some of them as places
  // that must show ink and marks the surroundings of all of them as not blank.
  std::vector<OdGePoint2d> points;
  // Empty when the colour comes from the layer or block; the entity is then checked for ink but
  // not for colour.
  std::optional<COLORREF> colour;
};

// Both ends are included, because n is at least 1. A length of 10 with a step of 3 gives n = 4, so
// five points 2.5 apart. A step longer than the line gives just its two ends, and a line of no
// length gives the same point twice.
void addLine(std::vector<OdGePoint2d>& out, const OdGePoint2d& a, const OdGePoint2d& b, double step) {
  const int n = std::max(1, static_cast<int>(std::ceil((b - a).length() / step)));
  for (int i = 0; i <= n; ++i) {
    out.push_back(a + (b - a) * (static_cast<double>(i) / n));
  }
}

// A negative sweep runs clockwise; its sign is dropped just for counting the steps. The minimum of
// 64 steps keeps the outline round even for a huge step, so the box windowOf takes from a coarse
// sampling still fits: a full circle from angle 0 hits all four extreme points, at every sixteenth
// step.
void addArc(std::vector<OdGePoint2d>& out, const OdGePoint2d& c, double r, double start, double sweep, double step) {
  const int n = std::max(64, static_cast<int>(std::ceil(std::fabs(sweep) * r / step)));
  for (int i = 0; i <= n; ++i) {
    const double a = start + sweep * i / n;
    out.emplace_back(c.x + r * std::cos(a), c.y + r * std::sin(a));
  }
}

//! A polyline segment from `a` to `b` with `bulge` (the tangent of a quarter of its included angle).
void addBulged(std::vector<OdGePoint2d>& out, const OdGePoint2d& a, const OdGePoint2d& b, double bulge, double step) {
  // A straight segment has no centre: its sweep is 0, so the division by the sine below would give
  // an infinite radius.
  if (std::fabs(bulge) < 1e-12) {
    addLine(out, a, b, step);
    return;
  }
  // The sweep keeps the sign of the bulge, positive being counterclockwise. A bulge of 1 gives 4 ·
  // atan(1) = π, a half circle whose radius is half the chord.
  const double sweep = 4.0 * std::atan(bulge);
  const double chord = (b - a).length();
  const double r = chord / (2.0 * std::sin(std::fabs(sweep) / 2.0));
  const OdGeVector2d along = (b - a) / chord;
  const OdGeVector2d left(-along.y, along.x);
  // Signed distance from the chord's middle to the centre, along the left normal. A
  // counterclockwise arc has its centre on the left while the sweep is below π; beyond that the
  // cosine turns negative and moves the centre to the other side. A clockwise arc mirrors this.
  const double toCentre = r * std::cos(sweep / 2.0) * (sweep > 0 ? 1.0 : -1.0);
  const OdGePoint2d mid = a + (b - a) * 0.5;
  const OdGePoint2d centre = mid + left * toCentre;
  // Starting at the angle of `a` seen from the centre, the signed sweep ends at `b`.
  addArc(out, centre, r, std::atan2(a.y - centre.y, a.x - centre.x), sweep, step);
}

// Drops z, so shapes at different heights are compared as seen from above.
OdGePoint2d xy(const OdGePoint3d& p) { return OdGePoint2d(p.x, p.y); }

// Turns one entity into points, choosing by its class and calling itself for what a dimension's
// block holds. A class that no branch handles gives an empty list, which sampleModelSpace leaves
// out.
std::vector<OdGePoint2d> sample(const OdDbEntity* e, double step) {
  std::vector<OdGePoint2d> out;
  if (auto line = OdDbLine::cast(e)) {
    addLine(out, xy(line->startPoint()), xy(line->endPoint()), step);
  } else if (auto arc = OdDbArc::cast(e)) {
    double sweep = arc->endAngle() - arc->startAngle();
    // An arc may run through angle 0: from 6.0 to 0.5 the difference is −5.5, and a full turn
    // added gives about 0.78. Equal angles become a whole circle.
    sweep += sweep <= 0 ? kTwoPi : 0.0;
    addArc(out, xy(arc->center()), arc->radius(), arc->startAngle(), sweep, step);
  } else if (auto circle = OdDbCircle::cast(e)) {
    addArc(out, xy(circle->center()), circle->radius(), 0.0, kTwoPi, step);
  } else if (auto ellipse = OdDbEllipse::cast(e)) {
    const OdGeVector3d major = ellipse->majorAxis();
    // The minor axis is the major one turned a quarter about the normal and shortened by the
    // ratio. For a major axis of (6, 3, 0), normal +Z and ratio 0.5 it is (−1.5, 3, 0).
    const OdGeVector3d minor = ellipse->normal().crossProduct(major) * ellipse->radiusRatio();
    const double sweep = ellipse->endAngle() - ellipse->startAngle();
    // Sweep times the major radius is at least the true length of the curve, so the points never
    // lie further apart than a step, whatever the ratio.
    const int n = std::max(64, static_cast<int>(std::ceil(sweep * major.length() / step)));
    for (int i = 0; i <= n; ++i) {
      // The angle is the ellipse's parameter, not the direction from its centre: it weighs the two
      // axis vectors below.
      const double t = ellipse->startAngle() + sweep * i / n;
      out.push_back(xy(ellipse->center() + major * std::cos(t) + minor * std::sin(t)));
    }
  } else if (auto lw = OdDbPolyline::cast(e)) {
    const unsigned int n = lw->numVerts();
    // A closed polyline has n segments, the last one returning to vertex 0 through the modulo; an
    // open one has n − 1. Adding 1 on the left instead of subtracting it from n keeps the unsigned
    // count from wrapping when there are no vertices.
    for (unsigned int i = 0; i + (lw->isClosed() ? 0 : 1) < n; ++i) {
      OdGePoint2d a, b;
      lw->getPointAt(i, a);
      lw->getPointAt((i + 1) % n, b);
      addBulged(out, a, b, lw->getBulgeAt(i), step);
    }
  } else if (auto poly2d = OdDb2dPolyline::cast(e)) {
    // The vertices are gathered before any segment is made, because a segment needs its end point
    // too and the closing one needs the first vertex again. Each bulge belongs to the segment that
    // starts at its vertex.
    std::vector<std::pair<OdGePoint2d, double>> vertices;
    for (OdDbObjectIteratorPtr it = poly2d->vertexIterator(); !it->done(); it->step()) {
      OdSmartPtr<OdDb2dVertex> v = OdDb2dVertex::cast(it->entity().get());
      vertices.emplace_back(xy(v->position()), v->bulge());
    }
    for (std::size_t i = 0; i + (poly2d->isClosed() ? 0 : 1) < vertices.size(); ++i) {
      const auto& [a, bulge] = vertices[i];
      addBulged(out, a, vertices[(i + 1) % vertices.size()].first, bulge, step);
    }
  } else if (auto poly3d = OdDb3dPolyline::cast(e)) {
    // Same closing rule as for the 2D polyline, but the segments here are sampled as straight
    // ones.
    std::vector<OdGePoint2d> vertices;
    for (OdDbObjectIteratorPtr it = poly3d->vertexIterator(); !it->done(); it->step()) {
      vertices.push_back(
          xy(OdSmartPtr<OdDb3dPolylineVertex>(static_cast<const OdRxObject*>(it->entity().get()))->position()));
    }
    for (std::size_t i = 0; i + (poly3d->isClosed() ? 0 : 1) < vertices.size(); ++i) {
      addLine(out, vertices[i], vertices[(i + 1) % vertices.size()], step);
    }
  } else if (auto point = OdDbPoint::cast(e)) {
    // One sample is enough: check tests the first point of each entity whatever its stride.
    out.push_back(xy(point->position()));
  } else if (auto solid = OdDbSolid::cast(e)) {
    // The filled quadrilateral (corners 0, 1 on one side, 2, 3 on the other), inside and on its edges.
    OdGePoint3d p[4];
    for (int i = 0; i < 4; ++i) {
      solid->getPointAt(i, p[i]);
    }
    // The step count comes from the edges 0–1 and 0–2. The minimum of 2 puts a point inside the
    // shape as well as on its edges, even for the coarse sampling.
    const int n = std::max(
        2, static_cast<int>(std::ceil(std::max(xy(p[0]).distanceTo(xy(p[1])), xy(p[0]).distanceTo(xy(p[2]))) / step)));
    for (int i = 0; i <= n; ++i) {
      for (int j = 0; j <= n; ++j) {
        // `a` moves from corner 0 to 1 while `b` moves from 2 to 3, and the inner loop fills the
        // line between them. Corners 2 and 3 therefore run the same way as 0 and 1; taken in order
        // round the outline, the lines would cross. With corners 2 and 3 equal, `b` stands still
        // and a triangle is filled.
        const OdGePoint2d a = xy(p[0]) + (xy(p[1]) - xy(p[0])) * (double(i) / n);
        const OdGePoint2d b = xy(p[2]) + (xy(p[3]) - xy(p[2])) * (double(i) / n);
        out.push_back(a + (b - a) * (double(j) / n));
      }
    }
  } else if (auto dimension = OdDbDimension::cast(e)) {
    // What its block holds, placed at the block position (the drawings here turn and scale no block).
    if (!dimension->dimBlockId().isNull()) {
      // A dimension without a block never gets here, so it has no points and goes unchecked.
      OdDbBlockTableRecordPtr block = dimension->dimBlockId().safeOpenObject();
      const OdGePoint2d at = xy(dimension->dimBlockPosition());
      for (OdDbObjectIteratorPtr it = block->newIterator(); !it->done(); it->step()) {
        // The block's entities are sampled in block coordinates and then moved. A block line from
        // (0, 6) to (25, 6) placed at (10, 20) is expected from (10, 26) to (35, 26).
        for (const OdGePoint2d& p : sample(it->entity().get(), step)) {
          out.push_back(OdGePoint2d(p.x + at.x, p.y + at.y));
        }
      }
    }
  }
  return out;
}

std::optional<COLORREF> ownColour(const OdDbEntity* e) {
  const OdCmColor& colour = e->color();
  if (colour.isByACI()) {
    // The index is read by the kit but turned into RGB by the program's own table, so what is
    // compared is whether the right index arrived.
    return static_cast<COLORREF>(Kv::kcedGetRGB(colour.colorIndex()));  // the program's palette
  }
  if (colour.isByColor()) {
    return RGB(colour.red(), colour.green(), colour.blue());
  }
  return std::nullopt;  // by layer or by block
}

// Samples every model space entity in the kit's order. openAndCheck calls it twice, first coarsely
// to find the extents and then finely at the picture's scale.
std::vector<Sampled> sampleModelSpace(OdDbDatabase* kit, double step) {
  std::vector<Sampled> out;
  OdDbBlockTableRecordPtr space = kit->getModelSpaceId().safeOpenObject();
  for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step()) {
    OdDbEntityPtr entity = it->entity();
    Sampled s{sample(entity.get(), step), ownColour(entity.get())};
    // Entities without points are left out of both the window and the ink checks. If the program
    // draws one of them, its ink can still show up in the blank checks.
    if (!s.points.empty()) {
      out.push_back(std::move(s));
    }
  }
  return out;
}

//! The window of drawing coordinates shown: the samples' box with a margin, in the picture's proportions.
struct Window {
  // World position of the picture's lower left corner, and the side of one pixel in world units,
  // the same in both directions.
  double x0 = 0, y0 = 0, unitsPerPixel = 1;
  double px(const OdGePoint2d& p) const { return (p.x - x0) / unitsPerPixel; }
  // Pixel rows count downwards while world y grows upwards: y0 maps to 300, just below the last
  // row, and the top of the window maps to 0. Both functions return fractions, which the callers
  // round down.
  double py(const OdGePoint2d& p) const { return kHeight - (p.y - y0) / unitsPerPixel; }
};

Window windowOf(const std::vector<Sampled>& entities) {
  // The box starts inside out so that the first point sets all four sides. With no points at all
  // the sums below cancel and the window is 1.2 units wide about the origin.
  double minX = 1e300, minY = 1e300, maxX = -1e300, maxY = -1e300;
  for (const Sampled& s : entities) {
    for (const OdGePoint2d& p : s.points) {
      minX = std::min(minX, p.x);
      minY = std::min(minY, p.y);
      maxX = std::max(maxX, p.x);
      maxY = std::max(maxY, p.y);
    }
  }
  // Everything is measured as a width. A box 30 wide and 60 high needs 60 · 400 / 300 = 80, so one
  // pixel is 80 · 1.2 / 400 = 0.24 units and the picture shows 72 units of height. The floor of
  // 1.0 keeps the scale above zero for a lone point.
  const double size = std::max({maxX - minX, (maxY - minY) * kWidth / kHeight, 1.0});
  Window w;
  w.unitsPerPixel = size * 1.2 / kWidth;
  w.x0 = (minX + maxX) / 2 - w.unitsPerPixel * kWidth / 2;
  w.y0 = (minY + maxY) / 2 - w.unitsPerPixel * kHeight / 2;
  return w;
}

//! Model space of `db` regenerated into an off-screen display showing `window`, painted into `picture`.
void paint(KcDbDatabase& db, const Window& window, KvDIBSectionDC& picture) {
  KvDisplay* display = KvDisplay::InitDisplay(nullptr, KvDisplay::kModelSpace);
  // A failed ASSERT returns from paint alone, so the caller still goes on to look at the picture.
  ASSERT_NE(display, nullptr);
  KvViewData* view = KvDisplay::GetViewData(display);
  view->SetViewSize(kWidth, kHeight, true);
  // The zoom box has the picture's own proportions, so one scale fits both directions and Window's
  // px and py give the pixels where the display paints.
  view->ZoomW(window.x0, window.y0, window.x0 + window.unitsPerPixel * kWidth,
              window.y0 + window.unitsPerPixel * kHeight);
  view->SetBkColor(kBackground);
  EXPECT_TRUE(KvBulidSpaceDataOpt::Do(display, db.modelSpace(), nullptr, true, false, -1.0, false));

  std::vector<SpaceData::stuGraphUnit*> heads;
  SpaceData::stuGraphUnit* virtualChain = nullptr;
  // The virtual units come back as a chain of their own; unless it is added to the heads, the
  // drawing below is not given it.
  if (KvDisplay::GetDisplayDataAndVirtual(heads, virtualChain, display, true) && virtualChain) {
    heads.push_back(virtualChain);
  }
  ASSERT_TRUE(picture.Create(kWidth, kHeight));
  // Filled first, so that pixels nothing is drawn on hold exactly kBackground, the value that ink
  // and blank checks compare with.
  picture.GetDC()->FillSolidRect(0, 0, kWidth, kHeight, kBackground);
  GraphUnitDraw draw(heads, view);
  draw.SetBackground(kBackground);
  draw.NormalCDCDraw(picture.GetDC(), false, 0, false, false);
  // The heads and the view were obtained from the display, so it is released after the drawing is
  // done.
  KvDisplay::Release(display);
}

//! Whether a pixel within `radius` of (x, y) is inked (with `colour` when given).
bool inkNear(const KvDIBSectionDC& picture, double x, double y, std::optional<COLORREF> colour, int radius = 2) {
  for (int dy = -radius; dy <= radius; ++dy) {
    for (int dx = -radius; dx <= radius; ++dx) {
      // Rounded down rather than cast, since a cast would move −0.5 to pixel 0 instead of −1.
      const COLORREF c = picture.Pixel(static_cast<int>(std::floor(x)) + dx, static_cast<int>(std::floor(y)) + dy);
      // CLR_INVALID differs from the background and would otherwise pass for ink. A given colour
      // must match exactly, but one such pixel in the square of 5 by 5 is enough.
      if (c != CLR_INVALID && c != kBackground && (!colour || c == *colour)) {
        return true;
      }
    }
  }
  return false;
}

// Successes beside attempts, for three kinds of check. The tests compare the two numbers for
// equality and also demand enough attempts, because 0 of 0 would be equal as well.
struct Checked {
  int inked = 0, inkChecks = 0, coloured = 0, colourChecks = 0, blank = 0, blankChecks = 0;
};

//! Ink along every entity (evenly chosen points, a few hundred in all) and none away from them.
Checked check(const std::vector<Sampled>& entities, const Window& window, const KvDIBSectionDC& picture) {
  Checked out;
  // One flag per pixel, row by row, true within 5 pixels of a sample. The blank checks keep out of
  // these places; the distance exceeds the 2 pixels allowed for ink, so line width and rounding do
  // not count as stray ink.
  std::vector<bool> closeToInk(static_cast<std::size_t>(kWidth) * kHeight, false);
  std::size_t total = 0;
  for (const Sampled& s : entities) {
    total += s.points.size();
    for (const OdGePoint2d& p : s.points) {
      const int cx = static_cast<int>(window.px(p)), cy = static_cast<int>(window.py(p));
      for (int dy = -5; dy <= 5; ++dy) {
        for (int dx = -5; dx <= 5; ++dx) {
          if (cx + dx >= 0 && cx + dx < kWidth && cy + dy >= 0 && cy + dy < kHeight) {
            closeToInk[static_cast<std::size_t>(cy + dy) * kWidth + cx + dx] = true;
          }
        }
      }
    }
  }
  // 3000 samples give a stride of 10 and so about 300 checks; fewer than 600 samples are all
  // checked.
  const std::size_t stride = std::max<std::size_t>(1, total / 300);
  std::size_t index = 0;
  for (const Sampled& s : entities) {
    for (std::size_t i = 0; i < s.points.size(); ++i, ++index) {
      // The index runs on across entities, and `continue` still advances it. The first point of
      // each entity is taken regardless, so a small entity among large ones is not passed over.
      if (index % stride != 0 && i != 0) {
        continue;
      }
      const double x = window.px(s.points[i]), y = window.py(s.points[i]);
      ++out.inkChecks;
      out.inked += inkNear(picture, x, y, std::nullopt) ? 1 : 0;
      if (s.colour) {
        ++out.colourChecks;
        out.coloured += inkNear(picture, x, y, s.colour) ? 1 : 0;
      }
    }
  }
  // A fixed seed tests the same 400 places in every run, so a failure can be repeated. The
  // unsigned arithmetic wraps at 32 bits by definition.
  std::uint32_t seed = 12345;
  for (int i = 0; i < 400; ++i) {
    seed = seed * 1664525u + 1013904223u;
    // The low bits of such a generator repeat after short periods, so they are shifted out before
    // the remainder is taken.
    const int x = static_cast<int>((seed >> 8) % kWidth);
    seed = seed * 1664525u + 1013904223u;
    const int y = static_cast<int>((seed >> 8) % kHeight);
    // Places near ink are skipped and not replaced, so a crowded drawing gets fewer than 400 blank
    // checks.
    if (closeToInk[static_cast<std::size_t>(y) * kWidth + x]) {
      continue;
    }
    ++out.blankChecks;
    out.blank += picture.Pixel(x, y) == kBackground ? 1 : 0;
  }
  return out;
}

// Looks the file up by its exact relative name in the shared sample list; a file that is not
// listed is opened without recovery.
bool recoverFor(const std::string& file) {
  for (const bridgetest::Sample& sample : bridgetest::sampleDxfs()) {
    if (sample.file == file) {
      return sample.recover;
    }
  }
  return false;
}

//! Opens `path` through the drawing library and checks its picture against the kit's reading.
Checked openAndCheck(const CString& path, bool recover) {
  OdDbDatabasePtr kit = bridgetest::host()->readFile(KvBridgePaths::KitPath(path), true, recover);
  // The scale is not known before the extents are. The huge step gives line ends and coarse arcs,
  // enough for the box; the second pass then places samples about half a pixel apart.
  const Window window = windowOf(sampleModelSpace(kit.get(), 1e9));
  const std::vector<Sampled> entities = sampleModelSpace(kit.get(), window.unitsPerPixel * 0.5);
  KcDbDatabase db(true, true);
  // The program reads the file for itself, so nothing from the kit's database above reaches the
  // picture. EXPECT is used because this function returns a value, which ASSERT does not allow.
  EXPECT_EQ(db.GetImp()->readDwgFile(path.GetString(), 64, true, nullptr, false, 0x11FFFF, nullptr, 0, nullptr, false,
                                     nullptr),
            Kcad::eOk);
  KvDIBSectionDC picture;
  paint(db, window, picture);
  return check(entities, window, picture);
}

class BridgePicture : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { converttest::startLibraryData(); }
  // Each test has its own fixture object and so its own folder member for the drawings it writes.
  kvtest::ScratchFolder m_folder{KvT::GetTmpFileNameEx(u"KvBridgePicture")};
};

}  // namespace

TEST_F(BridgePicture, SampleDrawingsShowInkWhereTheirEntitiesAreAndNowhereElse) {
  const std::string root = KV_SHARED_TEST_DATA;
  if (root.empty()) {
    GTEST_SKIP() << "the shared sample drawings were not found at configure time";
  }
  const char* const files[] = {
      "dxf/AC1003_LINE_Example.dxf", "dxf/bin_dxf_r12.dxf", "dxf/R12_with_trash_beyond_EOF.dxf",
      "dxf/cc_dxflib.dxf",           "dwg/2007_Line.dxf",   "dxf/MODEL.dxf"};
  for (const char* file : files) {
    SCOPED_TRACE(file);
    const Checked c = openAndCheck(kvtest::FromFsPath(root + "/" + file), recoverFor(file));
    // Without this, a drawing that gave no samples would pass the equality below with 0 of 0.
    EXPECT_GT(c.inkChecks, 0);
    EXPECT_EQ(c.inked, c.inkChecks);
    EXPECT_GT(c.blankChecks, 100);
    EXPECT_EQ(c.blank, c.blankChecks);
  }
}

TEST_F(BridgePicture, EntitiesShowTheirOwnColours) {
  OdDbDatabasePtr kit = bridgetest::newKitDatabase();
  // The colour is set after the database defaults, since those set a colour of their own.
  auto coloured = [&](OdDbEntity* e, OdUInt16 index) {
    e->setDatabaseDefaults(kit.get());
    e->setColorIndex(index);
    converttest::addKit(kit.get(), e);
  };
  OdDbLinePtr line = OdDbLine::createObject();
  line->setStartPoint(OdGePoint3d(0, 0, 0));
  line->setEndPoint(OdGePoint3d(40, 5, 0));
  coloured(line.get(), 1);
  OdDbCirclePtr circle = OdDbCircle::createObject();
  circle->setCenter(OdGePoint3d(10, 20, 0));
  circle->setRadius(6);
  coloured(circle.get(), 3);
  OdDbArcPtr arc = OdDbArc::createObject();
  arc->setCenter(OdGePoint3d(30, 20, 0));
  arc->setRadius(5);
  arc->setStartAngle(0.3);
  arc->setEndAngle(3.5);
  coloured(arc.get(), 5);
  OdDbEllipsePtr ellipse = OdDbEllipse::createObject();
  ellipse->set(OdGePoint3d(50, 20, 0), OdGeVector3d::kZAxis, OdGeVector3d(6, 3, 0), 0.5, 0.0, 5.0);
  coloured(ellipse.get(), 30);
  OdDbPolylinePtr lw = OdDbPolyline::createObject();
  lw->addVertexAt(0, OdGePoint2d(45, 0), 0.0);
  // The bulge is for the segment from (55, 0) to (55, 8). It reaches 0.6 · 8 / 2 = 2.4 units to
  // the right of the chord, to x = 57.4, about a centre near (52.87, 4).
  lw->addVertexAt(1, OdGePoint2d(55, 0), 0.6);
  lw->addVertexAt(2, OdGePoint2d(55, 8), 0.0);
  lw->setDatabaseDefaults(kit.get());
  OdCmColor trueColour;
  // The one entity with an RGB colour; ownColour takes it directly, where the others go through
  // the palette.
  trueColour.setRGB(200, 100, 50);
  lw->setColor(trueColour);
  converttest::addKit(kit.get(), lw.get());
  OdDb3dPolylinePtr poly3d = OdDb3dPolyline::createObject();
  coloured(poly3d.get(), 4);
  for (const OdGePoint3d& p : {OdGePoint3d(0, 30, 0), OdGePoint3d(20, 35, 4), OdGePoint3d(40, 30, 1)}) {
    OdSmartPtr<OdDb3dPolylineVertex> vertex = OdDb3dPolylineVertex::createObject();
    vertex->setPosition(p);
    vertex->setDatabaseDefaults(kit.get());
    poly3d->appendVertex(vertex.get());
  }
  OdDbSolidPtr solid = OdDbSolid::createObject();
  // In the order sample expects: the lower edge from left to right, then the upper edge from left
  // to right.
  const OdGePoint3d corners[4] = {{60, 30, 0}, {70, 30, 0}, {60, 38, 0}, {70, 38, 0}};
  for (int i = 0; i < 4; ++i) {
    solid->setPointAt(i, corners[i]);
  }
  coloured(solid.get(), 2);
  poly3d->setColorIndex(4);

  const CString path = m_folder.file(u"coloured.dxf");
  bridgetest::writeDxf(kit.get(), path);
  const Checked c = openAndCheck(path, false);
  EXPECT_GT(c.inkChecks, 100);
  EXPECT_EQ(c.inked, c.inkChecks);
  // Every sampled point must have had a colour to compare. If an entity lost its own colour in the
  // file, it would otherwise drop out of the colour checks unnoticed.
  EXPECT_EQ(c.colourChecks, c.inkChecks);
  EXPECT_EQ(c.coloured, c.colourChecks);
  EXPECT_EQ(c.blank, c.blankChecks);
}

TEST_F(BridgePicture, ASolidHatchFillsItsBoundaryAndNothingElse) {
  // A 100 by 60 rectangle with a round island of radius 15 about (50, 30), filled red.
  OdDbDatabasePtr kit = bridgetest::newKitDatabase();
  OdDbHatchPtr hatch = OdDbHatch::createObject();
  hatch->setDatabaseDefaults(kit.get());
  hatch->setPattern(OdDbHatch::kPreDefined, u"SOLID");
  hatch->setColorIndex(1);
  OdGePoint2dArray corners;
  for (const OdGePoint2d& p : {OdGePoint2d(0, 0), OdGePoint2d(100, 0), OdGePoint2d(100, 60), OdGePoint2d(0, 60)}) {
    corners.append(p);
  }
  hatch->appendLoop(OdDbHatch::kExternal, corners, OdGeDoubleArray());
  OdGeCurve2dPtrArray island;
  island.append(new OdGeCircArc2d(OdGePoint2d(50, 30), 15));
  // This loop lies inside the first one, so the fill has to stop at its circle and leave the disc
  // empty.
  hatch->appendLoop(OdDbHatch::kDefault, island);
  converttest::addKit(kit.get(), hatch.get());
  const CString path = m_folder.file(u"hatch.dxf");
  bridgetest::writeDxf(kit.get(), path);

  KcDbDatabase db(true, true);
  ASSERT_EQ(db.GetImp()->readDwgFile(path.GetString(), 64, true, nullptr, false, 0x11FFFF, nullptr, 0, nullptr, false,
                                     nullptr),
            Kcad::eOk);
  // Set by hand, because sample has no branch for hatches. 400 pixels of 0.4 units span x from −30
  // to 130 and 300 span y from −30 to 90, which leaves 30 units of background on each side of the
  // rectangle.
  Window window;
  window.unitsPerPixel = 0.4;
  window.x0 = -30;
  window.y0 = -30;
  KvDIBSectionDC picture;
  paint(db, window, picture);

  // Every pixel centre more than 2 pixels from a boundary: red inside the rectangle and outside the island,
  // the background everywhere else.
  const double margin = 2.0 * window.unitsPerPixel;
  int filled = 0;
  int empty = 0;
  int wrong = 0;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      // The centre of the pixel in world units, with the rows turned over: row 0 lies at y = −30 +
      // 299.5 · 0.4 = 89.8.
      const OdGePoint2d p(window.x0 + (x + 0.5) * window.unitsPerPixel,
                          window.y0 + (kHeight - y - 0.5) * window.unitsPerPixel);
      // Distance to the four side lines extended without end, not to the sides themselves. A pixel
      // at (100.2, 80) is skipped too although the rectangle ends at y = 60; this costs a few
      // pixels and keeps the test simple.
      const double toRectangle = std::min({std::fabs(p.x), std::fabs(p.x - 100), std::fabs(p.y), std::fabs(p.y - 60)});
      const double toIsland = std::fabs(std::hypot(p.x - 50, p.y - 30) - 15);
      if (toRectangle < margin || toIsland < margin) {
        continue;
      }
      const bool inside = p.x > 0 && p.x < 100 && p.y > 0 && p.y < 60 && std::hypot(p.x - 50, p.y - 30) > 15;
      const COLORREF c = picture.Pixel(x, y);
      if (inside ? c == RGB(255, 0, 0) : c == kBackground) {
        (inside ? filled : empty) += 1;
      } else {
        ++wrong;
      }
    }
  }
  // By area about 31000 pixels should be filled and 82500 empty, so these limits just make sure
  // that both kinds were really tested.
  EXPECT_GT(filled, 20000);
  EXPECT_GT(empty, 20000);
  EXPECT_EQ(wrong, 0);
}

TEST_F(BridgePicture, DimensionsShowWhatTheirBlocksHoldWhereTheBlocksPutIt) {
  OdDbDatabasePtr kit = bridgetest::newKitDatabase();
  OdDbSymbolTablePtr blocks = kit->getBlockTableId().safeOpenObject(OdDb::kForWrite);
  // Two dimensions, each with a block of extension and dimension lines, arrowheads and definition points
  // as a file brings them; the second block sits away from the origin.
  auto dimensionWithBlock = [&](OdDbDimension* dimension, double x0, double x1, double y, const OdGePoint3d& at) {
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
    // Both blocks are given the same name; the leading star is the mark of an anonymous block.
    block->setName(u"*D");
    dimension->setDimBlockId(blocks->add(block.get()));
    dimension->setDimBlockPosition(at);
    auto add = [&](OdDbEntity* e) {
      e->setDatabaseDefaults(kit.get());
      block->appendOdDbEntity(e);
    };
    // For x0 = 0, x1 = 40 and y = 10: two upright lines to y = 11, one unit past the dimension
    // line, and the dimension line itself at y = 10.
    for (const auto& [a, b] : {std::pair(OdGePoint3d(x0, 0, 0), OdGePoint3d(x0, y + 1, 0)),
                               std::pair(OdGePoint3d(x1, 0, 0), OdGePoint3d(x1, y + 1, 0)),
                               std::pair(OdGePoint3d(x0, y, 0), OdGePoint3d(x1, y, 0))}) {
      OdDbLinePtr line = OdDbLine::createObject();
      line->setStartPoint(a);
      line->setEndPoint(b);
      add(line.get());
    }
    for (double tip : {x0, x1}) {
      OdDbSolidPtr arrow = OdDbSolid::createObject();
      // The arrowhead's base lies 2.5 units inwards from its tip: at 2.5 for the tip at 0, and at
      // 37.5 for the tip at 40.
      const double back = tip == x0 ? x0 + 2.5 : x1 - 2.5;
      // The last two corners coincide, which makes the solid a triangle.
      const OdGePoint3d corners[4] = {{tip, y, 0}, {back, y + 0.6, 0}, {back, y - 0.6, 0}, {back, y - 0.6, 0}};
      for (int i = 0; i < 4; ++i) {
        arrow->setPointAt(i, corners[i]);
      }
      add(arrow.get());
    }
    OdDbPointPtr point = OdDbPoint::createObject();
    // At the foot of the first extension line, so the point's sample falls where the line already
    // leaves ink.
    point->setPosition(OdGePoint3d(x0, 0, 0));
    add(point.get());
  };
  OdDbAlignedDimensionPtr aligned = OdDbAlignedDimension::createObject();
  aligned->setXLine1Point(OdGePoint3d(0, 0, 0));
  aligned->setXLine2Point(OdGePoint3d(40, 0, 0));
  aligned->setDimLinePoint(OdGePoint3d(40, 10, 0));
  dimensionWithBlock(aligned.get(), 0, 40, 10, OdGePoint3d(0, 0, 0));
  converttest::addKit(kit.get(), aligned.get());
  OdDbRotatedDimensionPtr rotated = OdDbRotatedDimension::createObject();
  rotated->setXLine1Point(OdGePoint3d(10, 20, 0));
  rotated->setXLine2Point(OdGePoint3d(35, 20, 0));
  rotated->setDimLinePoint(OdGePoint3d(35, 26, 0));
  // The block is drawn from its own origin and placed at (10, 20), so its dimension line runs from
  // (10, 26) to (35, 26), in line with the points set above. Ignoring the block position would put
  // the ink in the wrong place.
  dimensionWithBlock(rotated.get(), 0, 25, 6, OdGePoint3d(10, 20, 0));
  converttest::addKit(kit.get(), rotated.get());
  // The table was opened for writing; this gives it up before the database is written out.
  blocks.release();

  const CString path = m_folder.file(u"dimensions.dxf");
  bridgetest::writeDxf(kit.get(), path);
  const Checked c = openAndCheck(path, false);
  EXPECT_GT(c.inkChecks, 100);
  EXPECT_EQ(c.inked, c.inkChecks);
  EXPECT_GT(c.blankChecks, 100);
  EXPECT_EQ(c.blank, c.blankChecks);
}
