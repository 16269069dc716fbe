// The placing half of the insert-image command: names and folders of chosen pictures, the scale of a
// picked distance, and the image put into the drawing, turned and scaled (checked against the corners
// computed here) on a definition shared by name.
#include "control/api/TarvoInsertImage.h"
#include "control/window/COcxDoc.h"
#include "tests/control/api/TarvoTestKit.h"

#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KcDbObjectPointer.h"
#include "drawing/more-entities/KcDbRasterImage.h"
#include "drawing/more-entities/KcDbRasterImageDef.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

class TarvoInsertImageTest : public TarvoTestFixture {
 protected:
  void SetUp() override {
    TarvoTestFixture::SetUp();
    Start();
  }
};

TEST_F(TarvoInsertImageTest, NamesFoldersAndPickedScales) {
  EXPECT_EQ(TarvoInsertImage::ImageName(u"c:\\pics\\site plan.v2.png"), CString(u"site plan.v2"));
  EXPECT_EQ(TarvoInsertImage::ImageName(u"c:\\pics\\"), CString());
  EXPECT_EQ(TarvoInsertImage::FolderOf(u"c:\\pics\\a.png"), CString(u"c:\\pics\\"));
  const double r = (300.0 + 150.0) / 3;
  EXPECT_DOUBLE_EQ(TarvoInsertImage::ScaleForDistance(r, 300, 150), 1.0);
  EXPECT_DOUBLE_EQ(TarvoInsertImage::ScaleForDistance(r / 4, 300, 150), 0.25);
  EXPECT_DOUBLE_EQ(TarvoInsertImage::ScaleForDistance(200000 * r, 300, 150), 100000.0);
  EXPECT_DOUBLE_EQ(TarvoInsertImage::ScaleForDistance(3, 0, 0), 3.0) << "no size: the distance itself";
}

TEST_F(TarvoInsertImageTest, TheImageIsTurnedAndScaledOnADefinitionSharedByName) {
  COcxDoc doc(nullptr);
  TarvoInsertImage::Placement placement;
  placement.path = u"c:\\pics\\first\\logo.png";
  placement.name = u"logo";
  placement.point = KcGePoint3d(10, 20, 0);
  placement.width = 300;
  placement.height = 150;
  placement.scale = 0.5;
  placement.angle = std::numbers::pi / 6;
  const KcDbObjectId first = TarvoInsertImage::Place(doc.DataBase(), placement);
  ASSERT_FALSE(first.isNull());

  placement.path = u"c:\\pics\\second\\logo.png";
  placement.angle = 0;
  const KcDbObjectId second = TarvoInsertImage::Place(doc.DataBase(), placement);
  ASSERT_FALSE(second.isNull());

  KcDbObjectId definitions[2];
  const KcDbObjectId ids[2] = {first, second};
  for (int i = 0; i < 2; ++i) {
    KcDbObjectPointer<KcDbRasterImage> image(ids[i], KcDb::kForRead);
    ASSERT_EQ(image.openStatus(), Kcad::eOk);
    KcGePoint3d origin;
    KcGeVector3d u, v;
    image->getOrientation(origin, u, v);
    const double a = i == 0 ? std::numbers::pi / 6 : 0.0;
    // The corners: width 300 x 0.5 along the turned x axis, height 150 x 0.5 along the turned y axis.
    EXPECT_TRUE(origin.isEqualTo(KcGePoint3d(10, 20, 0)));
    EXPECT_NEAR(u.x, 150 * std::cos(a), 1e-9);
    EXPECT_NEAR(u.y, 150 * std::sin(a), 1e-9);
    EXPECT_NEAR(v.x, -75 * std::sin(a), 1e-9);
    EXPECT_NEAR(v.y, 75 * std::cos(a), 1e-9);
    EXPECT_TRUE(image->isSetDisplayOpt(2) && image->isSetDisplayOpt(4));
    EXPECT_EQ(image->ownerId(), doc.DataBase()->currentSpaceId());
    definitions[i] = image->imageDefId();
  }
  EXPECT_EQ(definitions[0], definitions[1]) << "the second picture of that name shares the first definition";
  KcDbObjectPointer<KcDbRasterImageDef> definition(definitions[0], KcDb::kForRead);
  ASSERT_EQ(definition.openStatus(), Kcad::eOk);
  EXPECT_EQ(CString(definition->sourceFileName()), CString(u"c:\\pics\\first\\logo.png"))
      << "an existing definition is used unchanged";

  placement.name.Empty();
  EXPECT_TRUE(TarvoInsertImage::Place(doc.DataBase(), placement).isNull());
  EXPECT_TRUE(TarvoInsertImage::Place(nullptr, placement).isNull());
}

}  // namespace
