// The hatch dialog's pattern work over a pattern file written here: the definition found with the
// pattern list's case rule, one line laid at 45 degrees and scale 2 (its angle up by a quarter turn's
// half, base and offset turned about the origin and doubled, dashes doubled), "SOLID" and unknown
// names without lines, and the preview scaling to the largest value; natively the hatch of chosen curves
// with that pattern as ezdxf reads it from the DXF save.
#include "plugins/edit/BulidHatchForCurves.h"
#include "plugins/edit/KvHatchDialogPattern.h"
#include "tests/plugins/edit/EditPluginFixture.h"

#include "drawing/complex/KcDbHatch.h"
#include "drawing/entities/KcDbLine.h"

#include "base/KvConstants.h"
#include "base/KvProcessFiles.h"
#include "tests/support/KvTestPaths.h"

#if !defined(_WIN32)
#  include "dwgbridge/IOdbdImp.h"
#  include "tests/support/RunCommand.h"
#endif

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>

namespace {

using KvConst::kPi;

class HatchDialogPatternTest : public EditPluginFixture {
 protected:
  void SetUp() override {
    EditPluginFixture::SetUp();
    m_file = Kv::GetTempPathW() + u"kvedit-dialog.pat";
    std::ofstream(kvtest::FsPath(m_file)) << "*STRIPES45,one dashed line\n45, 1,0, 0,3, 2,-1\n"
                                             "*DOTS,dots\n0, 0,0, 0,1, 0,-1\n";
  }
  void TearDown() override {
    std::error_code ignored;
    std::filesystem::remove(kvtest::FsPath(m_file), ignored);
    EditPluginFixture::TearDown();
  }
  CString m_file;
};

}  // namespace

TEST_F(HatchDialogPatternTest, OneLineAtFortyFiveDegreesAndScaleTwo) {
  const std::unique_ptr<KcDbHatch> definition(KvHatchDialogPattern::LoadDefinition(m_file, u"stripes45"));
  ASSERT_NE(definition, nullptr) << "a name differing in case finds the file's pattern";
  ASSERT_EQ(definition->numPatternDefinitions(), 1);

  KcDbHatch boundary;
  KvHatchDialogPattern::ApplyPattern(boundary, definition.get(), u"STRIPES45", kPi / 4, 2.0);
  EXPECT_DOUBLE_EQ(boundary.patternScale(), 2.0);
  EXPECT_DOUBLE_EQ(boundary.patternAngle(), kPi / 4);
  EXPECT_EQ(CString(boundary.patternName()), CString(u"STRIPES45"));
  ASSERT_EQ(boundary.numPatternDefinitions(), 1);
  double angle = 0, bx = 0, by = 0, ox = 0, oy = 0;
  KcArray<double> dashes;
  ASSERT_EQ(boundary.getPatternDefinitionAt(0, angle, bx, by, ox, oy, dashes), Kcad::eOk);
  // The file's offset (0, 3) is along and across the line, so in the drawing it is (0, 3) turned by the
  // line's 45 degrees; the dialog's 45 degrees turn it on to (-3, 0), doubled.
  const double c = std::cos(kPi / 4), s = std::sin(kPi / 4);
  EXPECT_NEAR(angle, kPi / 4 + kPi / 4, 1e-12);
  EXPECT_NEAR(bx, 2 * (1 * c - 0 * s), 1e-12);
  EXPECT_NEAR(by, 2 * (1 * s + 0 * c), 1e-12);
  EXPECT_NEAR(ox, -6.0, 1e-12);
  EXPECT_NEAR(oy, 0.0, 1e-12);
  ASSERT_EQ(dashes.length(), 2);
  EXPECT_DOUBLE_EQ(dashes[0], 4.0);
  EXPECT_DOUBLE_EQ(dashes[1], -2.0);
}

TEST_F(HatchDialogPatternTest, SolidAndUnknownNamesHaveNoLinesAndPreviewsFitTheirSize) {
  EXPECT_EQ(KvHatchDialogPattern::LoadDefinition(m_file, u"solid"), nullptr);
  EXPECT_EQ(KvHatchDialogPattern::LoadDefinition(m_file, u"BRICK"), nullptr);
  KcDbHatch solid;
  KvHatchDialogPattern::ApplyPattern(solid, nullptr, u"SOLID", 0.3, 1.5);
  EXPECT_EQ(solid.numPatternDefinitions(), 0);

  const std::unique_ptr<KcDbHatch> stripes(KvHatchDialogPattern::LoadDefinition(m_file, u"STRIPES45"));
  ASSERT_NE(stripes, nullptr);
  KvHatchDialogPattern::normalizePatternForPreview(*stripes, 16);
  double angle = 0, bx = 0, by = 0, ox = 0, oy = 0;
  KcArray<double> dashes;
  ASSERT_EQ(stripes->getPatternDefinitionAt(0, angle, bx, by, ox, oy, dashes), Kcad::eOk);
  // The largest value is either component of the offset, 3 sin 45 degrees: it becomes 16.
  const double largest = 3 * std::sin(kPi / 4);
  EXPECT_NEAR(oy, 16.0, 1e-12);
  EXPECT_NEAR(bx, 16.0 / largest, 1e-12);
  EXPECT_NEAR(angle, kPi / 4, 1e-12) << "angles stay";
}

#if !defined(_WIN32)
// The hatch the dialog makes from chosen curves, saved as DXF and read by ezdxf: its pattern line and
// its one polyline boundary.
TEST_F(HatchDialogPatternTest, EzdxfReadsTheHatchOfChosenCurves) {
  if (!Init()) {
    GTEST_SKIP() << "no drawing bridge";
  }
  BulidHatchForCurves builder;
  const KcGePoint3d corners[] = {KcGePoint3d(10, 10, 0), KcGePoint3d(50, 10, 0), KcGePoint3d(50, 40, 0),
                                 KcGePoint3d(10, 40, 0)};
  for (int i = 0; i < 4; ++i) {
    builder.m_ids.append(kvtest::appendEntity(Db()->currentSpaceId(), new KcDbLine(corners[i], corners[(i + 1) % 4])));
  }
  ASSERT_TRUE(builder.buildHatch(-1.0));
  KcDbHatch* hatch = builder.takeHatch();
  const std::unique_ptr<KcDbHatch> definition(KvHatchDialogPattern::LoadDefinition(m_file, u"STRIPES45"));
  KvHatchDialogPattern::ApplyPattern(*hatch, definition.get(), u"STRIPES45", kPi / 4, 2.0);
  kvtest::appendEntity(Db()->currentSpaceId(), hatch);

  const CString file = Kv::GetTempPathW() + u"kvedit-hatch-pattern.dxf";
  ASSERT_EQ(SaveAs(file), 1);
  const std::string read =
      "import ezdxf,sys; h=ezdxf.readfile(sys.argv[1]).modelspace().query('HATCH')[0]; l=h.pattern.lines[0]; "
      "print(h.dxf.pattern_name, round(h.dxf.pattern_angle,6), round(h.dxf.pattern_scale,6), len(h.pattern.lines)); "
      "print(round(l.angle,6), round(l.base_point.x,6), round(l.base_point.y,6), round(l.offset.x,6)+0, "
      "round(l.offset.y,6)+0, [round(d,6) for d in l.dash_length_items]); "
      "p=h.paths[0]; print(len(h.paths), sorted((round(v[0],6), round(v[1],6)) for v in p.vertices))";
  std::string out;
  ASSERT_EQ(kvtest::RunCommand("/usr/bin/python3 -c \"" + read + "\" '" +
                                   std::string(afx::ToNativePath(file).ToUtf8().GetString()) + "'",
                               out),
            0)
      << out;
  const std::string expected =
      "STRIPES45 45.0 2.0 1\n"
      "90.0 1.414214 1.414214 -6.0 0.0 [4.0, -2.0]\n"
      "1 [(10.0, 10.0), (10.0, 40.0), (50.0, 10.0), (50.0, 40.0)]\n";
  EXPECT_EQ(out, expected);
  std::error_code ignored;
  std::filesystem::remove(kvtest::FsPath(file), ignored);
  Uninit();
}
#endif
