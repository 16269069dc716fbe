// The rubber bands of window selection and of the zoom window: both hold drawing corners and are drawn
// through the view pixels of those corners, also in a zoomed and turned view. The pixels are worked
// out here from the view's matrix, not by the conversions the bands use. Natively only: the bands
// draw into a recording canvas through the native device context.
#if !defined(_WIN32)
#  include "control/view/IntelliSelectWindow.h"
#  include "control/view/TempZoomWindowMessageCommand.h"

#  include "geometry/KcGeMatrix3d.h"
#  include "geometry/KcGePoint3d.h"
#  include "kernel/core/KvDisplay.h"
#  include "kernel/core/KvTempDisplayObject.h"
#  include "kernel/core/KvViewData.h"
#  include "kernel/testkit/KvTestKernel.h"

#  include "afx/core/afxcanvas.h"
#  include "afx/core/afxdc.h"

#  include <gtest/gtest.h>

#  include <cmath>
#  include <string>
#  include <vector>

namespace {

class RubberBandTest : public KvTestKernel {
 protected:
  //! "x,y" of the view pixel of a drawing point.
  std::string PixelOf(const KcGePoint2d& p) const {
    const KvViewData& view = *KvDisplay::GetViewData(Display());
    const KcGePoint3d up = view.getVToDMatrix().inverse() * KcGePoint3d(p.x, p.y, 0);
    return std::to_string(std::lround(up.x)) + "," + std::to_string(std::lround(view.GetVylong() - up.y));
  }
  //! The lines `band` draws, each as "from to".
  std::vector<std::string> LinesOf(KvTempDisplayObject* band) const {
    KvDisplay::GetTempDisplayObjectControl(Display())->Append(band);
    KvRecordingCanvas canvas(400, 300);
    CDC dc(&canvas);
    EXPECT_EQ(band->Draw(&dc), 1);
    std::vector<std::string> lines;
    for (const std::string& op : canvas.Ops()) {
      if (op.rfind("line ", 0) == 0) {
        const std::size_t from = 5;
        const std::size_t to = op.find(' ', op.find(' ', from) + 1);
        lines.push_back(op.substr(from, to - from));
      }
    }
    return lines;
  }
};

TEST_F(RubberBandTest, BothBandsPassThroughThePixelsOfTheirCorners) {
  KvViewData* view = KvDisplay::GetViewData(Display());
  ASSERT_NE(view, nullptr);
  view->SetViewSize(400, 300, true);
  double twist = 0.3;
  ASSERT_TRUE(view->ZoomW(100, 50, 300, 200, &twist));
  const KcGePoint2d first(120, 60);
  const KcGePoint2d second(260, 180);

  auto* selection = new IntelliSelectMessageCommandEntity(first, second);
  auto* zoom = new TempZoomWindowMessageCommandEntity;
  zoom->m_first = first;
  zoom->m_second = second;
  for (KvTempDisplayObject* band :
       {static_cast<KvTempDisplayObject*>(selection), static_cast<KvTempDisplayObject*>(zoom)}) {
    const std::vector<std::string> lines = LinesOf(band);
    ASSERT_EQ(lines.size(), 4u);
    // The closed rectangle starts and ends at the first corner and has the second opposite it.
    EXPECT_EQ(lines[0].substr(0, lines[0].find(' ')), PixelOf(first));
    EXPECT_EQ(lines[1].substr(lines[1].find(' ') + 1), PixelOf(second));
    EXPECT_EQ(lines[3].substr(lines[3].find(' ') + 1), PixelOf(first));
  }
}

}  // namespace
#endif
