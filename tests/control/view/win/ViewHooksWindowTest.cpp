// The grid, the vector lines, the animation and the host's drawing hook on a real control window:
// grid dots land on the pixels the view's own transform gives (inverted here), later vector lines
// cover earlier ones, an animation copy is painted where the host moved it while its real entity
// stays hidden, blinking runs on the control window's timer until its count is used up, and a
// host's drawing is drawn again by UpDisplay.
#include "control/api/COcxDlg.h"
#include "control/api/CTarvoDynamicDrawObject.h"
#include "control/api/Tarvo.h"
#include "control/api/TarvoData.h"
#include "control/api/TarvoDataFields.h"
#include "control/view/KvAnimation.h"
#include "control/view/KvGridDraw.h"
#include "control/view/TarvoAnimationData.h"
#include "control/view/ViewTools.h"
#include "control/window/COcxDoc.h"
#include "tests/control/api/TarvoTestKit.h"
#include "tests/control/api/win/ControlWindowFixture.h"
#include "tests/control/window/win/WindowPixels.h"
#include "tests/drawing/EntityTestKit.h"

#include "drawing/database/KcDbDatabaseImp.h"
#include "drawing/database/KvDabebaseSystemVariable.h"
#include "drawing/document/KvViewArx.h"
#include "drawing/document/KvViewHelpers.h"
#include "drawing/entities/KcDbLine.h"

#include "geometry/KcGeMatrix3d.h"
#include "geometry/KcGeVector3d.h"
#include "kernel/core/KvAnimationStatus.h"
#include "kernel/core/KvDisplay.h"
#include "kernel/core/KvKernelKv.h"
#include "kernel/core/KvViewData.h"

#include "afx/core/afxdc.h"
#include "afx/win/afxwin.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <memory>
#include <utility>

namespace {

using kvtest::Grab;
using kvtest::GrabClient;
using kvtest::Pump;

class ViewHooksWindowTest : public ControlWindowFixture {
 protected:
  void BeforeControl() override {
    m_drawCoord = Kv::IsDrawCoord();
    m_drawScaleBar = Kv::IsDrawScaleBar();
    Kv::SetDrawCoord(false);
    Kv::SetDrawScaleBar(false);
  }
  void BeforeZoom() override {
    Pump(50);
    Tarvo::SetViewColor(m_control, RGB(255, 255, 255), 0);
  }
  void SetUp() override {
    ControlWindowFixture::SetUp();
    m_gridLines = Tarvo52::Data().m_drawGridLine;
  }
  void TearDown() override {
    KvAnimationStatus::Instance()->Reset();
    Tarvo52::Data().m_drawGridLine = m_gridLines;
    ControlWindowFixture::TearDown();
    Kv::SetDrawCoord(m_drawCoord);
    Kv::SetDrawScaleBar(m_drawScaleBar);
  }
  KvViewData& ViewData() const { return *KvDisplay::GetViewData(Doc()->DisplayHandle()); }
  HWND ViewWindow() const { return Doc()->ViewArx()->GetSafeHwnd(); }
  Grab Painted() {
    Pump(60);
    return GrabClient(ViewWindow());
  }
  //! The window pixel of a drawing point by the view's matrix from y-up pixels to the drawing,
  //! inverted here.
  CPoint PixelOf(double x, double y) const {
    const KcGePoint3d up = ViewData().getVToDMatrix().inverse() * KcGePoint3d(x, y, 0);
    return CPoint(static_cast<int>(std::lround(up.x)), static_cast<int>(std::lround(ViewData().GetVylong() - up.y)));
  }
  void Redraw() {
    Kv::Regen(Doc()->KcApDoc());
    KvDisplay::InvalidateAllBufer(Doc()->DisplayHandle());
    KvDisplay::UpdateDisplay(Doc(), Doc()->DisplayHandle(), nullptr, 0, 0, nullptr, 0, true, false, false, false);
  }

  bool m_drawCoord = false;
  bool m_drawScaleBar = false;
  bool m_gridLines = false;
};

bool ColourNear(const Grab& g, const CPoint& p, COLORREF colour, int reach = 1) {
  for (int y = p.y - reach; y <= p.y + reach; ++y) {
    for (int x = p.x - reach; x <= p.x + reach; ++x) {
      if (x >= 0 && y >= 0 && x < g.w && y < g.h && g.at(x, y) == colour) {
        return true;
      }
    }
  }
  return false;
}

//! The grid's near-black dots (the view may paint them pure black on white).
bool IsDark(COLORREF c) { return GetRValue(c) <= 10 && GetGValue(c) <= 10 && GetBValue(c) <= 10; }

bool DarkNear(const Grab& g, const CPoint& p, int reach = 1) {
  for (int y = p.y - reach; y <= p.y + reach; ++y) {
    for (int x = p.x - reach; x <= p.x + reach; ++x) {
      if (x >= 0 && y >= 0 && x < g.w && y < g.h && IsDark(g.at(x, y))) {
        return true;
      }
    }
  }
  return false;
}

int CountDark(const Grab& g) {
  int n = 0;
  for (COLORREF c : g.pixels) {
    n += IsDark(c) ? 1 : 0;
  }
  return n;
}

int Count(const Grab& g, COLORREF colour) {
  int n = 0;
  for (COLORREF c : g.pixels) {
    n += c == colour ? 1 : 0;
  }
  return n;
}

// At 0.25 drawing units a pixel the dots are 10 units (40 pixels) apart with "SNAPUNIT" (10, 10):
// every lattice point inside the view shows a dark dot where the view's transform puts it,
// and nothing is painted halfway between; switched off, the dots go.
TEST_F(ViewHooksWindowTest, GridDotsLandOnTheLatticePixelsOfTheView) {
  Db()->GetImp()->SysVar()->SetSysVar(u"SNAPUNIT", KcGePoint2d(10, 10), false);
  Tarvo52::Data().m_drawGridLine = false;
  Tarvo::SetGridMode(m_control, true);
  Redraw();
  const Grab grid = Painted();
  int probed = 0;
  for (int i = 1; i < 10; ++i) {
    for (int j = 1; j < 7; ++j) {
      const CPoint p = PixelOf(10.0 * i, 10.0 * j);
      EXPECT_TRUE(DarkNear(grid, p)) << i << "," << j;
      const CPoint between = PixelOf(10.0 * i + 5, 10.0 * j + 5);
      EXPECT_FALSE(DarkNear(grid, between, 3)) << "between " << i << "," << j;
      ++probed;
    }
  }
  EXPECT_EQ(probed, 54);
  // About one dot a lattice point over the whole view (a dot may take more than one pixel).
  EXPECT_GE(CountDark(grid), 9 * 7);
  Tarvo::SetGridMode(m_control, false);
  Redraw();
  EXPECT_EQ(CountDark(Painted()), 0);
}

// Two crossing lines: the later one is painted over the earlier one where they cross, and a line
// off the drawing plane is painted at the pixels of its x and y.
TEST_F(ViewHooksWindowTest, LaterVectorLinesCoverEarlierOnes) {
  Tarvo::DrawVectorLine(m_control, KcGePoint3d(10, 40, 0), KcGePoint3d(90, 40, 0), RGB(255, 0, 0), 0);
  Tarvo::DrawVectorLine(m_control, KcGePoint3d(50, 5, 7), KcGePoint3d(50, 70, 7), RGB(0, 0, 255), 1);
  const Grab g = Painted();
  const CPoint cross = PixelOf(50, 40);
  EXPECT_EQ(g.at(cross.x, cross.y), RGB(0, 0, 255)) << "the later line on top";
  EXPECT_EQ(g.at(cross.x - 3, cross.y), RGB(255, 0, 0)) << "the earlier line runs through that pixel's row";
  EXPECT_EQ(g.at(cross.x + 3, cross.y), RGB(255, 0, 0));
  EXPECT_TRUE(ColourNear(g, PixelOf(30, 40), RGB(255, 0, 0)));
  EXPECT_TRUE(ColourNear(g, PixelOf(50, 20), RGB(0, 0, 255))) << "z is ignored";
  Tarvo::ClearVectorLine(m_control, 1);
  const Grab cleared = Painted();
  EXPECT_EQ(Count(cleared, RGB(255, 0, 0)) + Count(cleared, RGB(0, 0, 255)), 0);
}

// The animation copy, moved by the host, is painted at its new place after a display update while
// the hidden real entity is not painted at all.
TEST_F(ViewHooksWindowTest, TheMovedCopyIsPaintedWhereTheHostPutIt) {
  KvAnimationStatus::Instance()->IintAnimation();
  auto* line = new KcDbLine(KcGePoint3d(10, 20, 0), KcGePoint3d(90, 20, 0));
  KcCmColor red;
  red.setRGB(255, 0, 0);
  line->setColor(red);
  const KcDbObjectId id = kvtest::appendEntity(Db()->currentSpaceId(), line);
  Redraw();
  ASSERT_TRUE(ColourNear(Painted(), PixelOf(50, 20), RGB(255, 0, 0)));

  KvAnimation animation(m_control);
  KvAnimation::InitAnimationEntity(id);
  KcDbEntity* copy = animation.GetAnimationEntity(id);
  ASSERT_NE(copy, nullptr);
  ASSERT_EQ(copy->transformBy(KcGeMatrix3d::translation(KcGeVector3d(0, 30, 0))), Kcad::eOk);
  Redraw();
  const Grab g = Painted();
  for (double x : {20.0, 50.0, 80.0}) {
    EXPECT_TRUE(ColourNear(g, PixelOf(x, 50), RGB(255, 0, 0))) << "the copy at " << x;
    EXPECT_FALSE(ColourNear(g, PixelOf(x, 20), RGB(255, 0, 0), 2)) << "the hidden entity at " << x;
  }
  animation.Stop(id, true);
  Redraw();
  const Grab stopped = Painted();
  EXPECT_TRUE(ColourNear(stopped, PixelOf(50, 20), RGB(255, 0, 0))) << "stopped: the real entity again";
  EXPECT_FALSE(ColourNear(stopped, PixelOf(50, 50), RGB(255, 0, 0), 2));
}

// Blinking runs on timer 74567 of the control window: three ticks use up a count of 3, after which
// the copy has the real colour back and the timer has stopped.
TEST_F(ViewHooksWindowTest, BlinkTicksAdvanceOnTheControlWindowsTimer) {
  KvAnimationStatus::Instance()->IintAnimation();
  const KcDbObjectId id =
      kvtest::appendEntity(Db()->currentSpaceId(), new KcDbLine(KcGePoint3d(10, 20, 0), KcGePoint3d(90, 20, 0)));
  KvAnimation animation(m_control);
  KvAnimation::InitAnimationEntity(id);
  KcDbEntity* copy = animation.GetAnimationEntity(id);
  ASSERT_NE(copy, nullptr);
  const std::uint32_t real = copy->color().color();
  animation.SetTwinkeTime(100);
  ASSERT_TRUE(animation.Twinke(id, 3));
  TarvoAnimationTwinke& blink = TarvoAnimationData::Find(Doc())->Blink();
  EXPECT_TRUE(blink.IsTimerRunning());
  KcCmColor red;
  red.setRGB(255, 0, 0);
  const auto start = std::chrono::steady_clock::now();
  bool sawRed = false;
  while (!blink.Entities().empty() && std::chrono::steady_clock::now() - start < std::chrono::seconds(5)) {
    Pump(20);
    sawRed = sawRed || copy->color().color() == red.color();
  }
  EXPECT_TRUE(blink.Entities().empty()) << "three ticks within five seconds";
  EXPECT_TRUE(sawRed) << "the first tick's colour";
  EXPECT_FALSE(blink.IsTimerRunning());
  EXPECT_EQ(copy->color().color(), real);
}

//! Counts its draws and paints a green box.
class GreenBox : public CTarvoDynamicDrawObject {
 public:
  using CTarvoDynamicDrawObject::CTarvoDynamicDrawObject;
  int Draw(CDC* dc) override {
    ++draws;
    dc->FillSolidRect(30, 30, 20, 20, RGB(0, 255, 0));
    return 1;
  }
  int draws = 0;
};

// UpDisplay draws the host's drawing again (into the view), and does nothing while the document is
// in its fast exit.
TEST_F(ViewHooksWindowTest, UpDisplayDrawsTheHostsDrawingAgainUnlessTheControlIsLeaving) {
  GreenBox box(m_control);
  EXPECT_EQ(box.GetOcxHandle(), m_control);
  Tarvo::RegistDynamicDrawObject(&box, 0);
  const int before = box.draws;
  box.UpDisplay();
  EXPECT_GT(box.draws, before);
  EXPECT_EQ(Painted().at(40, 40), RGB(0, 255, 0));
  Doc()->SetFastExit(true);
  const int leaving = box.draws;
  box.UpDisplay();
  EXPECT_EQ(box.draws, leaving);
  Doc()->SetFastExit(false);
  Tarvo::UnRegistDynamicDrawObject(&box, 0);
}

}  // namespace
