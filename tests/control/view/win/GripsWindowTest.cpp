// Grips in a real control window: a click selects a line and shows its grips on the screen; a click
// on a grip and a drag posted as mouse messages stretch that grip to the drawing point of the
// released pixel, and one undo takes the stretch back.
#include "control/api/COcxDlg.h"
#include "control/api/TarvoDataFields.h"
#include "control/view/KvGripOpt.h"
#include "control/view/ViewTools.h"
#include "control/window/COcxDoc.h"
#include "tests/control/api/TarvoTestKit.h"
#include "tests/control/api/win/ControlWindowFixture.h"
#include "tests/control/commands/StartedControlTestKit.h"
#include "tests/control/window/win/WindowPixels.h"
#include "tests/drawing/EntityTestKit.h"

#include "drawing/database/KcDbDatabase.h"
#include "drawing/database/KvUndo.h"
#include "drawing/document/KcApDocManager.h"
#include "drawing/document/KvViewArx.h"
#include "drawing/document/KvViewHelpers.h"
#include "drawing/entities/KcDbLine.h"
#include "drawing/runtime/KvArxServices.h"

#include "kernel/core/KvDisplay.h"
#include "kernel/core/KvViewData.h"

#include "afx/win/afxwin.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>

namespace {

class GripsWindowTest : public ControlWindowFixture {
 protected:
  void SetUp() override {
    ControlWindowFixture::SetUp();
    if (HasFatalFailure()) {
      return;
    }
    Db()->undoController()->SetRecordUndo(true);
  }
  KvViewData* View() const { return KvDisplay::GetViewData(Doc()->DisplayHandle()); }
  POINT PixelOf(double x, double y) const {
    const KcGePoint2d pixel = View()->DpointToVpoint(KcGePoint2d(x, y));
    return POINT{static_cast<int>(std::lround(pixel.x)), static_cast<int>(std::lround(pixel.y))};
  }
  void Post(UINT message, const POINT& at, WPARAM keys = 0) {
    ::PostMessageW(m_view, message, keys, MAKELPARAM(at.x, at.y));
  }
  void ClickAt(const POINT& at) {
    Post(WM_MOUSEMOVE, at);
    Post(WM_LBUTTONDOWN, at, MK_LBUTTON);
    Post(WM_LBUTTONUP, at);
  }
};

TEST_F(GripsWindowTest, AGripClickedAndDraggedWithTheMouseStretchesTheLine) {
  const KcDbObjectId line =
      kvtest::appendEntity(Db()->currentSpaceId(), new KcDbLine(KcGePoint3d(20, 20, 0), KcGePoint3d(60, 50, 0)));
  Kv::Regen(Doc()->KcApDoc());
  kvtest::Pump(100);
  // Select the line by a click on its middle: the selection gives it its three grips.
  ClickAt(PixelOf(40, 35));
  kvtest::Pump(300);
  ASSERT_EQ(KvGripOpt(Doc()).GripCount(), 3);
  ::RedrawWindow(m_view, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  kvtest::Pump(100);
  const kvtest::Grab screen = kvtest::GrabClient(m_view);
  const POINT start = PixelOf(20, 20);
  ASSERT_LT(start.x + 2, screen.w);
  EXPECT_EQ(screen.at(start.x + 2, start.y + 2), RGB(0, 63, 255)) << "the grip square shows on the screen";
  const std::vector<std::string> before = cmdtest::DumpEntities(Db());
  // Press on the start grip, move away and click: the stretch runs on the posted messages.
  const POINT target{start.x - 40, start.y - 24};
  ClickAt(start);
  Post(WM_MOUSEMOVE, POINT{start.x - 20, start.y - 10});
  Post(WM_MOUSEMOVE, target);
  Post(WM_LBUTTONDOWN, target, MK_LBUTTON);
  Post(WM_LBUTTONUP, target);
  kvtest::Pump(800);
  const KcGePoint2d expected = View()->VpointToDpoint(KcGePoint2d(target.x, target.y));
  {
    KcDbObjectPointer<KcDbLine> moved(line, KcDb::kForRead);
    ASSERT_EQ(moved.openStatus(), Kcad::eOk);
    EXPECT_TRUE(kvtest::samePoint(moved->startPoint(), KcGePoint3d(expected.x, expected.y, 0), 1e-6));
    EXPECT_TRUE(kvtest::samePoint(moved->endPoint(), KcGePoint3d(60, 50, 0), 1e-9));
  }
  Kv::kcDocManager()->sendStringToExecute(Doc()->KcApDoc(), u"u", true, false, false);
  kvtest::Pump(300);
  EXPECT_EQ(cmdtest::DumpEntities(Db()), before);
}

}  // namespace
