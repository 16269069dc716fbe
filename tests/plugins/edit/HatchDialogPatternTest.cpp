// The hatch dialog's pattern work over a pattern file written here: the definition found with the
// pattern list's case rule, one line laid at 45 degrees and scale 2 (its angle up by a quarter turn's
// half, base and offset turned about the origin and doubled, dashes doubled), "SOLID" and unknown
// names without lines, and the preview scaling to the largest value.
#include "plugins/edit/KvHatchDialogPattern.h"
#include "tests/plugins/edit/EditPluginFixture.h"

#include "drawing/complex/KcDbHatch.h"

#include "base/KvConstants.h"
#include "base/KvProcessFiles.h"
#include "tests/support/KvTestPaths.h"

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
