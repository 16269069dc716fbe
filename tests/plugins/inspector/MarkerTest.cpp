// The vertex marker: nothing until it is visible, then a red cross of two 2-pixel diagonals 7 pixels
// around the point's view position (without a control the point maps to the view's origin, so only
// the quarter of the cross right of and below the origin lands on the picture).
#include "plugins/inspector/CDynamicDrawPoint.h"

#if defined(_WIN32)
#  include "afx/win/afxgdi.h"
#else
#  include "afx/core/afxcanvas.h"
#  include "afx/core/afxdc.h"
#endif

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

#if defined(_WIN32)
TEST(VertexMarker, DrawsARedCrossOnlyWhileVisible) {
  CDC dc;
  ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
  // A colour picture: one compatible with the screen (a memory DC's own would be monochrome).
  HDC screen = ::GetDC(nullptr);
  CBitmap picture;
  ASSERT_TRUE(picture.Attach(::CreateCompatibleBitmap(screen, 20, 20)));
  ::ReleaseDC(nullptr, screen);
  CBitmap* previous = dc.SelectObject(&picture);
  dc.FillSolidRect(0, 0, 20, 20, RGB(255, 255, 255));
  CDynamicDrawPoint marker(nullptr);
  EXPECT_EQ(marker.Draw(&dc), 0);
  EXPECT_EQ(dc.GetPixel(3, 3), RGB(255, 255, 255));
  marker.visible = true;
  marker.Draw(&dc);
  EXPECT_EQ(dc.GetPixel(3, 3), RGB(255, 0, 0));
  EXPECT_EQ(dc.GetPixel(6, 6), RGB(255, 0, 0));
  EXPECT_EQ(dc.GetPixel(3, 12), RGB(255, 255, 255));
  EXPECT_EQ(dc.GetPixel(12, 12), RGB(255, 255, 255)) << "7 pixels only";
  dc.SelectObject(previous);
}
#else
TEST(VertexMarker, DrawsARedCrossOnlyWhileVisible) {
  KvRecordingCanvas canvas(100, 100);
  CDC dc(&canvas);
  CDynamicDrawPoint marker(nullptr);
  EXPECT_FALSE(marker.visible);
  EXPECT_EQ(marker.Draw(&dc), 0);
  EXPECT_TRUE(canvas.Ops().empty());
  marker.point = KcGePoint3d(5, 5, 0);
  marker.visible = true;
  marker.Draw(&dc);
  ASSERT_EQ(canvas.Ops().size(), 2u);
  EXPECT_NE(canvas.Ops()[0].find("-7,-7"), std::string::npos) << canvas.Ops()[0];
  EXPECT_NE(canvas.Ops()[0].find("7,7"), std::string::npos) << canvas.Ops()[0];
  EXPECT_NE(canvas.Ops()[1].find("-7,7"), std::string::npos) << canvas.Ops()[1];
  EXPECT_NE(canvas.Ops()[1].find("7,-7"), std::string::npos) << canvas.Ops()[1];
  for (const std::string& op : canvas.Ops()) {
    EXPECT_NE(op.find("#FF0000"), std::string::npos) << op;
  }
}
#endif

}  // namespace
