// The dimension-style preview entity: its outline, circle and extents follow DIMTXT x DIMSCALE (a factor
// near zero, or a record that does not open, counting as 1), checked against the outline's corners
// worked out here, and its five dimensions stand off their edges where the corners say; drawn fitted
// into a picture as the previews draw it, doubling DIMSCALE gives the same picture. Natively the picture is also
// compared with ezdxf's own rendering of the same outline, circle and five dimensions of the same style
// (tools/plugins/edit/dim_style_preview.py) by the extent of the ink and how closely each picture's ink lies to the
// other's.
#include "plugins/edit/KvDimStylePreviewEntity.h"
#include "tests/plugins/edit/EditPluginFixture.h"

#include "control/api/Tarvo.h"
#include "drawing/database/KcDbDimStyleTable.h"
#include "drawing/database/KcDbDimStyleTableRecord.h"
#include "drawing/dimensions/KcDb2LineAngularDimension.h"
#include "drawing/dimensions/KcDbAlignedDimension.h"
#include "drawing/dimensions/KcDbRadialDimension.h"
#include "drawing/dimensions/KcDbRotatedDimension.h"
#include "drawing/runtime/KcDbExtents.h"
#include "kernel/core/KvRender.h"

#include "tests/support/KvTestPaths.h"

#if !defined(_WIN32)
#  include "dwgbridge/IOdbdImp.h"
#  include "tests/support/RunCommand.h"
#endif

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

namespace {

//! A page's preview frame in pixels.
constexpr int kW = 320;
constexpr int kH = 200;

//! The corners of the outline at unit size: x from -4.4993 to 12.1038, y from -4.4307 to 6.7093 (the
//! rounded corner stays inside), the circle of radius 2.7246 at the origin within them.
constexpr double kLowX = -4.4993, kLowY = -4.4307, kHighX = 12.1038, kHighY = 6.7093;

//! The pixels of a picture that are not the white background.
struct Ink {
  int w = 0, h = 0;
  std::vector<std::uint8_t> on;
  int count() const {
    int n = 0;
    for (std::uint8_t v : on) {
      n += v != 0 ? 1 : 0;
    }
    return n;
  }
  int differences(const Ink& other) const {
    int n = 0;
    for (std::size_t i = 0; i < on.size() && i < other.on.size(); ++i) {
      n += on[i] != other.on[i] ? 1 : 0;
    }
    return n;
  }
};

class DimStylePreviewTest : public EditPluginFixture {
 protected:
  KcDbObjectId AddStyle(PCXSTR name, double dimtxt, double dimscale,
                        const std::function<void(KcDbDimStyleTableRecord&)>& more = {}) {
    KcDbSymbolTablePointer<KcDbDimStyleTable> table(Db(), KcDb::kForWrite);
    EXPECT_EQ(table.openStatus(), Kcad::eOk);
    auto* record = new KcDbDimStyleTableRecord;
    record->setName(name);
    record->setDimtxt(dimtxt);
    record->setDimscale(dimscale);
    // The metric drawing's sizes, so that arrows, gaps and extension lines show at this text height.
    record->setDimasz(2.5);
    record->setDimexe(1.25);
    record->setDimexo(0.625);
    record->setDimgap(0.625);
    record->setDimcen(2.5);
    if (more) {
      more(*record);
    }
    KcDbObjectId id;
    EXPECT_EQ(table->add(id, record), Kcad::eOk);
    record->close();
    return id;
  }

  //! The entity drawn as the previews draw it: fitted with the margin the drawing chooses, on white.
  Ink Render(const KcDbObjectId& style) {
    KcDbDatabase scratch(true, false);
    CDimStylePrvviewEntity entity(&scratch);
    entity.setPreviewStyle(style);
    KvDIBSectionDC dib;
    Ink ink;
    if (!dib.Create(kW, kH)) {
      ADD_FAILURE() << "no picture";
      return ink;
    }
    unsigned long white = 0xFFFFFF;
    EXPECT_EQ(Tarvo::DrawEntityToDc(&entity, kW, kH, dib.GetDC(), &white, Db(), -1.0), 1);
    ink.w = kW;
    ink.h = kH;
    for (int y = 0; y < kH; ++y) {
      for (int x = 0; x < kW; ++x) {
        ink.on.push_back(dib.Pixel(x, y) != RGB(255, 255, 255) ? 1 : 0);
      }
    }
    return ink;
  }
};

}  // namespace

// The factor f = DIMTXT x DIMSCALE scales the outline and the circle; the extents reach 2.5 f beyond the
// outline's corners along its diagonal.
TEST_F(DimStylePreviewTest, OutlineCircleAndExtentsFollowTheStyle) {
  const struct {
    const char16_t* name;
    double dimtxt, dimscale, factor;
  } kCases[] = {
      {u"Plain", 2.5, 1.0, 2.5},   {u"Doubled", 2.5, 2.0, 5.0}, {u"NoText", 0.0, 1.0, 1.0},
      {u"NoScale", 1.5, 0.0, 1.5}, {u"Tiny", 1e-11, 3.0, 3.0},  {u"Small", 1e-9, 1.0, 1e-9},
  };
  const double dx = kHighX - kLowX, dy = kHighY - kLowY, diagonal = std::hypot(dx, dy);
  for (const auto& c : kCases) {
    const KcDbObjectId style = AddStyle(c.name, c.dimtxt, c.dimscale);
    KcDbDatabase scratch(true, false);
    CDimStylePrvviewEntity entity(&scratch);
    entity.setPreviewStyle(style);
    const double f = c.factor;
    const std::string label(CString(c.name).ToUtf8().GetString());
    EXPECT_NEAR(entity.textHeightFactor() * entity.overallScale(), f, 1e-12) << label;
    KcGePoint3d corner;
    ASSERT_EQ(entity.outline().getPointAt(4, corner), Kcad::eOk);
    EXPECT_NEAR(corner.x, 12.1038 * f, 1e-9) << label;
    EXPECT_NEAR(corner.y, -4.4307 * f, 1e-9) << label;
    EXPECT_NEAR(entity.circle().radius(), 2.7246 * f, 1e-9) << label;
    KcDbExtents extents;
    ASSERT_EQ(entity.getGeomExtents(extents), Kcad::eOk);
    const double reachX = 2.5 * f * dx / diagonal, reachY = 2.5 * f * dy / diagonal;
    EXPECT_NEAR(extents.minPoint().x, kLowX * f - reachX, 1e-9 * f) << label;
    EXPECT_NEAR(extents.minPoint().y, kLowY * f - reachY, 1e-9 * f) << label;
    EXPECT_NEAR(extents.maxPoint().x, kHighX * f + reachX, 1e-9 * f) << label;
    EXPECT_NEAR(extents.maxPoint().y, kHighY * f + reachY, 1e-9 * f) << label;
  }
  // A record that does not open: both factors 1.
  KcDbDatabase scratch(true, false);
  CDimStylePrvviewEntity entity(&scratch);
  entity.setPreviewStyle(KcDbObjectId());
  EXPECT_EQ(entity.textHeightFactor(), 1.0);
  EXPECT_EQ(entity.overallScale(), 1.0);
  EXPECT_NEAR(entity.circle().radius(), 2.7246, 1e-12);
}

// The five dimensions stand where the outline says, 1.2 f off their edges (f = 3 here): above the top
// edge, left of the left edge, beside the slanted edge, the radius's text beyond its chord point and the
// angle's arc through the point between the middles of its two edges; each of the style, on the
// current layer. The points were worked out from the outline's corners by hand.
TEST_F(DimStylePreviewTest, DimensionsStandOffTheirEdges) {
  const KcDbObjectId style = AddStyle(u"Plain", 2.0, 1.5);
  KcDbDatabase scratch(true, false);
  CDimStylePrvviewEntity entity(&scratch);
  entity.setPreviewStyle(style);
  const auto dimensions = entity.makeDimensions(Db()->clayer());
  ASSERT_EQ(dimensions.size(), 5u);
  for (const auto& dimension : dimensions) {
    EXPECT_EQ(dimension->dimensionStyle(), style);
    EXPECT_EQ(dimension->layerId(), Db()->clayer());
  }
  const auto* top = KcDbRotatedDimension::cast(dimensions[0].get());
  const auto* left = KcDbRotatedDimension::cast(dimensions[1].get());
  const auto* slanted = KcDbAlignedDimension::cast(dimensions[2].get());
  const auto* radius = KcDbRadialDimension::cast(dimensions[3].get());
  const auto* angle = KcDb2LineAngularDimension::cast(dimensions[4].get());
  ASSERT_TRUE(top && left && slanted && radius && angle);
  EXPECT_EQ(top->rotation(), 0.0);
  EXPECT_NEAR(left->rotation(), std::numbers::pi / 2, 1e-12);
  const struct {
    const char* what;
    KcGePoint3d got, expected;
  } kPoints[] = {
      {"top", top->dimLinePoint(), {-5.0379, 23.7279, 0}},
      {"left", left->dimLinePoint(), {-17.0979, 10.3179, 0}},
      {"slanted", slanted->dimLinePoint(), {30.901441, 3.054827, 0}},
      {"radius text", radius->textPosition(), {-12.029434, -11.767626, 0}},
      {"radius centre", radius->center(), {0, 0, 0}},
      {"angle's arc", angle->arcPoint(), {23.05125, -6.02895, 0}},
  };
  for (const auto& p : kPoints) {
    EXPECT_NEAR(p.got.x, p.expected.x, 1e-5) << p.what;
    EXPECT_NEAR(p.got.y, p.expected.y, 1e-5) << p.what;
  }
  EXPECT_NEAR(radius->extArcEndAngle() - radius->extArcStartAngle(), 2 * std::numbers::pi, 1e-12);
  // Drawn with the scratch database, the dimensions make their blocks there and show ink.
  const Ink ink = Render(style);
  EXPECT_GT(ink.count(), 800) << "outline, circle and dimensions";
}

// Doubling DIMSCALE doubles everything the picture holds, the texts' height and the margin with it: the
// same picture once the doubled lengths are measured at half (DIMLFAC 0.5), so that the texts read the
// same; at DIMLFAC 1 the linear and radial texts read twice the length and the picture differs by them.
// A DIMTXT of 0 makes the outline that of DIMTXT 1, not a point: the picture is not empty.
TEST_F(DimStylePreviewTest, DoubledScaleGivesTheSamePicture) {
  const Ink once = Render(AddStyle(u"Once", 2.5, 1.0));
  const Ink twice = Render(AddStyle(u"Twice", 2.5, 2.0, [](KcDbDimStyleTableRecord& r) { r.setDimlfac(0.5); }));
  const Ink measured = Render(AddStyle(u"Measured", 2.5, 2.0));
  ASSERT_GT(once.count(), 800);
  EXPECT_LE(once.differences(twice), once.count() / 50) << "of " << once.count() << " inked pixels";
  EXPECT_GT(once.differences(measured), once.count() / 10) << "the texts of twice the lengths";
  EXPECT_GT(Render(AddStyle(u"None", 0.0, 1.0)).count(), 800);
}

#if !defined(_WIN32)
// ezdxf draws the same outline, circle and five dimensions of the same style, read from our DXF save,
// into the same window: the ink spans the same box and lies where the other's lies.
TEST_F(DimStylePreviewTest, EzdxfDrawsTheSamePicture) {
  if (!Init()) {
    GTEST_SKIP() << "no drawing bridge";
  }
  // Whole numbers above the dimension line, so that each text fits between its extension lines and
  // leaves the line whole by either fitting rule; the angle in grads, whose unit is a letter both write
  // the same ("66g").
  const Ink ours = Render(AddStyle(u"Preview", 2.5, 1.0, [](KcDbDimStyleTableRecord& record) {
    record.setDimdec(0);
    record.setDimadec(0);
    record.setDimtad(1);
    record.setDimaunit(2);
  }));
  const std::filesystem::path folder = kvtest::FsPath(Kv::GetTempPathW());
  const std::filesystem::path drawing = folder / "kvedit-preview.dxf", picture = folder / "kvedit-preview.pgm";
  ASSERT_EQ(SaveAs(CString(drawing.u16string().c_str())), 1);
  {
    std::ofstream out(picture, std::ios::binary);
    out << "P5\n" << kW << " " << kH << "\n255\n";
    for (std::uint8_t on : ours.on) {
      out.put(static_cast<char>(on != 0 ? 0 : 255));
    }
  }
  // The tests' folders hold no shape font: our texts draw in the substitute outline face and ezdxf's in
  // its own stand-in for the missing font, both DejaVu Sans with capitals as tall as the text.
  std::string out;
  ASSERT_EQ(kvtest::RunCommand("/usr/bin/python3 '" KV_EDIT_TOOLS "/dim_style_preview.py' '" + drawing.string() +
                                   "' Preview " + std::to_string(kW) + " " + std::to_string(kH) + " '" +
                                   picture.string() + "' text",
                               out),
            0)
      << out;
  std::istringstream lines(out);
  std::string word;
  int ours0[4] = {}, theirs0[4] = {};
  double oursNear = 0, theirsNear = 0;
  lines >> word >> ours0[0] >> ours0[1] >> ours0[2] >> ours0[3];
  ASSERT_EQ(word, "ours") << out;
  lines >> word >> theirs0[0] >> theirs0[1] >> theirs0[2] >> theirs0[3];
  ASSERT_EQ(word, "theirs") << out;
  int radius = 0;
  lines >> word >> radius >> oursNear >> theirsNear;
  ASSERT_EQ(radius, 2) << out;
  // The top dimension and the aligned one bound the ink above and to the right in both.
  EXPECT_NEAR(ours0[1], theirs0[1], 2) << out;
  EXPECT_NEAR(ours0[2], theirs0[2], 2) << out;
  // Within two pixels of the other's ink: nearly all of ours (the angle's arrows stand outside its
  // arc in ours, the radius's landing is longer) and all but a trace of theirs.
  EXPECT_GE(oursNear, 0.90) << out;
  EXPECT_GE(theirsNear, 0.95) << out;
  std::error_code ignored;
  std::filesystem::remove(drawing, ignored);
  std::filesystem::remove(picture, ignored);
}
#endif
