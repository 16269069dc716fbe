// An image mark painted at a scale of its pixel size: its grips and extents follow the size that
// covers in the active document's view.
#include "drawing/complex/KcDbKvImageMark.h"
#include "drawing/database/KcDbDatabase.h"
#include "drawing/entities/EntityWorldDrawOption.h"
#include "drawing/startup/ArxBuiltInClasses.h"

#include "kernel/core/KvKernelT.h"
#include "kernel/core/KvViewData.h"
#include "kernel/testkit/GraphUnitOptRecorder.h"
#include "kernel/testkit/KvTestKernel.h"

#include "afx/core/afxfile.h"

#include <cstdio>
#include <vector>

namespace {

// The classes are registered once, before the first test of the suite, not anew for each test.
class ImageMarkViewTest : public KvTestKernel {
 protected:
  static void SetUpTestSuite() { ArxBuiltInClasses::registerAll(); }
};

TEST_F(ImageMarkViewTest, ScaledMarksCoverTheirOnScreenSize) {
  // A 6 x 3 pixel BMP.
  const CString path = KvT::GetTmpFileNameEx(u"KvMarkView") + u".bmp";
  // Six pixels take 18 bytes, padded to 20 per row, so the file has 54 + 60 = 114 bytes. Size,
  // width and height each fit in one byte, so the higher header bytes can stay zero.
  std::vector<unsigned char> b(54 + 20 * 3, 0);
  b[0] = 'B';
  b[1] = 'M';
  b[2] = static_cast<unsigned char>(b.size());
  b[10] = 54;
  b[14] = 40;
  b[18] = 6;
  b[22] = 3;
  b[26] = 1;
  b[28] = 24;
  FILE* f = afx::wfopen(path.GetString(), "wb");
  ASSERT_NE(f, nullptr);
  fwrite(b.data(), 1, b.size(), f);
  fclose(f);

  KcDbDatabase db;
  KcDbKvImageMark mark;
  mark.setImageFile(path);
  mark.setPosition(KcGePoint3d(50, 50, 0));
  mark.setHeight(1.0);
  mark.setScale(2.0);
  {
    // The recorded output is not looked at; the draw is needed only for its effect on the mark.
    GraphUnitOptRecorder builder;
    EntityWorldDrawOption option(&builder, &db);
    option.WorldDraw(&mark);  // learns the pixel size
  }
  // From here on the grips and extents can rely only on what the mark remembers, not on the file.
  afx::wremove(path.GetString());
  // The drawing length that one screen pixel covers in the current view.
  const double u = 1.0 / ViewData()->GetVscale();
  KcArray<KcGePoint3d> grips;
  KcArray<int> modes, ids;
  mark.getGripPoints(grips, modes, ids);
  ASSERT_EQ(grips.length(), 2);
  // At scale 2 the picture covers 12 × 6 pixels, so the height of 1.0 set above does not decide
  // the size.
  EXPECT_NEAR(grips[1].x - grips[0].x, 6 * 2 * u, 1e-9);
  EXPECT_NEAR(grips[1].y - grips[0].y, 3 * 2 * u, 1e-9);
  KcDbExtents box;
  mark.getGeomExtents(box);
  EXPECT_NEAR(box.maxPoint().x - box.minPoint().x, 6 * 2 * u, 1e-9);
}

}  // namespace
