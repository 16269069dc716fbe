// Drawing entities into a caller's device context: a red line across the middle of the window lands
// on the middle row of the picture, the background is the one asked for, and an entity outside any
// database or a missing device context draws nothing.
#include "drawing/document/KvViewHelpers.h"

#include "drawing/database/KcDbDatabase.h"
#include "drawing/entities/KcDbLine.h"
#include "drawing/runtime/ArxBuiltInClasses.h"
#include "drawing/runtime/KcDbObjectPointer.h"

#include "kernel/core/KvRender.h"
#include "kernel/testkit/KvTestKernel.h"

#include "../EntityTestKit.h"

#include <cstdint>
#include <cstdlib>

namespace {

class DrawToDcTest : public KvTestKernel {
 protected:
  static void SetUpTestSuite() { ArxBuiltInClasses::registerAll(); }
};

}  // namespace

TEST_F(DrawToDcTest, EntitiesLandInTheWindowOfThePicture) {
  KcDbDatabase db;
  auto* red = new KcDbLine(KcGePoint3d(0, 50, 0), KcGePoint3d(100, 50, 0));
  red->setColorIndex(1);
  const KcDbObjectId id = kvtest::appendEntity(db.modelSpace(), red);
  KvDIBSectionDC out;
  ASSERT_TRUE(out.Create(100, 100));
  const std::uint32_t background = RGB(0, 0, 64);
  KcArray<KcDbObjectId> ids;
  ids.append(id);
  ASSERT_TRUE(Kv::DrawEnitysToDc(ids, 100, 100, 0, 0, 100, 100, out.GetDC(), &db, &background));
  int onLine = 0;
  int elsewhere = 0;
  for (int y = 0; y < 100; ++y) {
    for (int x = 0; x < 100; ++x) {
      if (out.Pixel(x, y) == RGB(255, 0, 0)) {
        (std::abs(y - 50) <= 1 ? onLine : elsewhere)++;
      }
    }
  }
  EXPECT_GE(onLine, 95);
  EXPECT_EQ(elsewhere, 0);
  EXPECT_EQ(out.Pixel(5, 5), background);

  KvDIBSectionDC again;
  ASSERT_TRUE(again.Create(100, 100));
  KcDbObjectPointer<KcDbLine> open(id, KcDb::kForRead);
  ASSERT_TRUE(Kv::DrawEntityToDc(open.object(), 100, 100, 0, 0, 100, 100, again.GetDC(), &db, &background));
  EXPECT_EQ(again.Pixel(50, 50), RGB(255, 0, 0));

  KcDbLine loose(KcGePoint3d(0, 0, 0), KcGePoint3d(1, 1, 0));
  EXPECT_FALSE(Kv::DrawEntityToDc(&loose, 100, 100, 0, 0, 100, 100, again.GetDC(), &db, nullptr));
  EXPECT_FALSE(Kv::DrawEnitysToDc(ids, 100, 100, 0, 0, 100, 100, nullptr, &db, nullptr));
  EXPECT_FALSE(Kv::DrawEnitysToDc(ids, 0, 100, 0, 0, 100, 100, out.GetDC(), &db, nullptr));
}
