// View records driving a view data: the window pushed at close, zoom and pan with their refusals
// and the counting that forces a zoom or asks for a regeneration.
#include "ViewTestKit.h"

#include "drawing/database/KvLayoutViewportComponent.h"
#include "drawing/runtime/KvArxSwitches.h"
#include "kernel/core/KvDisplay.h"
#include "kernel/core/KvViewData.h"

#include <cmath>
#include <vector>

namespace {

class ViewRecordDisplayTest : public vwtest::ViewportTableFixture {
 protected:
  //! A 200 x 100 pixel view showing the window (x0, y0)-(x1, y1).
  static void show(KvViewData& view, double x0, double y0, double x1, double y1) {
    ASSERT_TRUE(view.SetViewSize(200, 100, true));
    ASSERT_TRUE(view.ZoomW(x0, y0, x1, y1));
  }
  KcDbViewportTableRecord m_record;
  KcDbAbstractViewTableRecordImp* data() { return m_record.GetViewImp(); }
};

TEST_F(ViewRecordDisplayTest, PendingWindowIsPushedAndReadBack) {
  KvViewData view;
  show(view, 0, 0, 200, 100);
  bool regen = true;
  EXPECT_EQ(data()->UpDisplayOn(view, regen), Kcad::eNothingDone);  // nothing pending
  EXPECT_NEAR(view.GetUnitsPerPixel(), 1.0, 1e-12);

  m_record.setCenterPoint(KcGePoint2d(50, 50));
  m_record.setWidth(20);
  m_record.setHeight(40);  // taller than the view's shape: the height decides
  EXPECT_EQ(data()->UpDisplayOn(view, regen), Kcad::eOk);
  EXPECT_FALSE(data()->IsUpDisplay());
  EXPECT_NEAR(view.GetUnitsPerPixel(), 0.4, 1e-12);
  EXPECT_NEAR(m_record.centerPoint().x, 50, 1e-9);
  EXPECT_NEAR(m_record.centerPoint().y, 50, 1e-9);
  EXPECT_NEAR(m_record.width(), 80, 1e-9);  // the window actually shown
  EXPECT_NEAR(m_record.height(), 40, 1e-9);

  // Without a bound display the record's own forms do nothing.
  bool changed = true;
  EXPECT_EQ(data()->Zoom(2, nullptr, changed), 0);
  EXPECT_FALSE(changed);
  unsigned long status = 7;
  EXPECT_FALSE(data()->Pan(1, 1, status, false, nullptr, changed));
  m_record.setWidth(1);
  EXPECT_EQ(data()->UpDisplay(), Kcad::eNothingDone);
  EXPECT_FALSE(data()->IsUpDisplay());
}

//! A layout viewport owning a kernel display of 200 x 100 pixels.
class TestLayoutViewport : public KvLayoutViewportComponent {
 public:
  ~TestLayoutViewport() override { KvDisplay::Release(m_display); }
  void CreateDisplayHandle() override {
    if (!m_display) {
      m_display = KvDisplay::InitDisplay(nullptr, KvDisplay::kModelSpace);
      KvDisplay::GetViewData(m_display)->SetViewSize(200, 100, true);
      KvDisplay::GetViewData(m_display)->ZoomW(0, 0, 200, 100);
    }
  }
  KvDisplay* DisplayHandle() override { return m_display; }
  KcDbObjectId ActiveViewRecordId() override { return KcDbObjectId(); }
  KcDbObjectId LayoutBackgroundId() override { return KcDbObjectId(); }
  KcDbObjectId getBlockTableRecordId() override { return KcDbObjectId(); }
  KcDbObjectId CustomBackgroundId() override { return KcDbObjectId(); }
  KcDbObjectId GeLayoutId() override { return KcDbObjectId(); }

 private:
  KvDisplay* m_display = nullptr;
};

// Bound to a layout viewport, the record's own zoom, pan and pending window reach that viewport's
// display; before the display exists and after unbinding they do nothing.
TEST_F(ViewRecordDisplayTest, BoundRecordDrivesTheLayoutDisplay) {
  TestLayoutViewport layout;
  data()->SetLayoutViewport(&layout);
  EXPECT_EQ(data()->GetViewData(), nullptr);  // no display yet
  bool changed = true;
  EXPECT_EQ(data()->ZoomAbsolute(2.0, nullptr, changed), 0);
  EXPECT_FALSE(changed);

  layout.CreateDisplayHandle();
  ASSERT_EQ(data()->GetDisplayHandle(), layout.DisplayHandle());
  KvViewData* view = KvDisplay::GetViewData(layout.DisplayHandle());
  ASSERT_EQ(data()->GetViewData(), view);
  EXPECT_EQ(data()->ZoomAbsolute(2.0, nullptr, changed), 0);
  EXPECT_TRUE(changed);
  EXPECT_NEAR(view->GetUnitsPerPixel(), 2.0, 1e-12);
  EXPECT_NEAR(m_record.width(), 400, 1e-9);

  unsigned long status = 0;
  const double x = view->VxToDx(0.0, 0.0);
  EXPECT_TRUE(data()->Pan(10, 0, status, false, nullptr, changed));
  EXPECT_NEAR(view->VxToDx(0.0, 0.0), x - 20.0, 1e-9);  // the drawing moves with the mouse

  // A record of a drawing that no document shows is no current viewport: its pending window is
  // dropped, the display stays.
  m_record.setCenterPoint(KcGePoint2d(50, 50));
  m_record.setWidth(20);
  m_record.setHeight(10);
  data()->SetIsUpDisplay(true);
  EXPECT_EQ(data()->UpDisplay(), Kcad::eNothingDone);
  EXPECT_FALSE(data()->IsUpDisplay());
  EXPECT_NEAR(view->GetUnitsPerPixel(), 2.0, 1e-12);

  data()->SetLayoutViewport(nullptr);
  EXPECT_EQ(data()->GetViewData(), nullptr);
  EXPECT_EQ(data()->ZoomAbsolute(2.0, nullptr, changed), 0);
  EXPECT_NEAR(view->GetUnitsPerPixel(), 2.0, 1e-12);
}

TEST_F(ViewRecordDisplayTest, ZoomScalesAboutTheBasePoint) {
  KvViewData view;
  show(view, 0, 0, 200, 100);
  bool changed = false;
  bool regen = true;
  // Twice the current scale shows half the window, centred on the view centre.
  EXPECT_EQ(data()->ZoomOn(view, view.GetVscale() * 2, nullptr, true, changed, regen), 0);
  EXPECT_TRUE(changed);
  EXPECT_FALSE(regen);
  EXPECT_NEAR(m_record.width(), 100, 1e-9);
  EXPECT_NEAR(m_record.centerPoint().x, 100, 1e-9);
  EXPECT_NEAR(m_record.centerPoint().y, 50, 1e-9);

  // About a base point, that point stays where it is on screen.
  KcGePoint2d base(0, 25);
  const double vx = view.DxToVx(base.x, base.y);
  EXPECT_EQ(data()->ZoomAbsoluteOn(view, 2.0, &base, true, changed, regen), 0);
  EXPECT_TRUE(changed);
  EXPECT_NEAR(m_record.width(), 200, 1e-9);
  EXPECT_NEAR(view.DxToVx(base.x, base.y), vx, 1e-6);
}

TEST_F(ViewRecordDisplayTest, RefusedZoomReportsItsClass) {
  struct Case {
    const char* what;
    double size;    // the shown window's width
    double factor;  // the scale asked, relative to the current one
    int expected;
  };
  const Case cases[] = {
      {"enlarge past the limit", 200e-8, 4.0, KvViewData::kScaleEnlargeLimit},
      {"shrink past the limit", 200e8, 0.25, KvViewData::kScaleShrinkLimit},
  };
  for (const Case& c : cases) {
    KvViewData view;
    show(view, 0, 0, c.size, c.size / 2);
    const double before = view.GetUnitsPerPixel();
    bool changed = true;
    bool regen = true;
    EXPECT_EQ(data()->ZoomOn(view, view.GetVscale() * c.factor, nullptr, true, changed, regen), c.expected) << c.what;
    EXPECT_FALSE(changed);
    EXPECT_FALSE(regen);
    EXPECT_EQ(view.GetUnitsPerPixel(), before) << c.what;
  }
}

TEST_F(ViewRecordDisplayTest, UnlimitedScaleForcesTheNinthRefusedZoom) {
  Kv::SetIsUnlimitScale(true);
  KvViewData view;
  show(view, 0, 0, 200e-8, 100e-8);
  const double before = view.GetUnitsPerPixel();
  bool changed = false;
  bool regen = false;
  for (int i = 1; i <= 8; ++i) {
    EXPECT_EQ(data()->ZoomOn(view, view.GetVscale() * 4, nullptr, true, changed, regen), KvViewData::kScaleEnlargeLimit)
        << "refusal " << i;
    EXPECT_FALSE(regen);
  }
  EXPECT_EQ(data()->ZoomOn(view, view.GetVscale() * 4, nullptr, true, changed, regen), 0);
  EXPECT_TRUE(regen);
  EXPECT_FALSE(changed);  // forced: not read back
  EXPECT_LT(view.GetUnitsPerPixel(), before);

  // Without a document the refusal is only reported.
  KvViewData other;
  show(other, 0, 0, 200e-8, 100e-8);
  for (int i = 1; i <= 12; ++i) {
    EXPECT_EQ(data()->ZoomOn(other, other.GetVscale() * 4, nullptr, false, changed, regen),
              KvViewData::kScaleEnlargeLimit);
    EXPECT_FALSE(regen);
  }
}

TEST_F(ViewRecordDisplayTest, ZoomAbsoluteForcesARefusedZoomAtOnce) {
  KvViewData view;
  show(view, 0, 0, 200e-8, 100e-8);
  const double before = view.GetUnitsPerPixel();
  bool changed = false;
  bool regen = false;
  const int status = data()->ZoomAbsoluteOn(view, 0.25, nullptr, true, changed, regen);
  EXPECT_NE(status & KvViewData::kZoomEnlargeLimit, 0);
  EXPECT_TRUE(changed);
  EXPECT_TRUE(regen);
  EXPECT_LT(view.GetUnitsPerPixel(), before);
}

TEST_F(ViewRecordDisplayTest, PanMovesTheWindowAndCountsRefusals) {
  KvViewData view;
  show(view, 0, 0, 200, 100);
  bool changed = false;
  bool regen = false;
  unsigned long status = 99;
  ASSERT_TRUE(data()->PanOn(view, 10, 0, status, true, changed, regen));
  EXPECT_TRUE(changed);
  EXPECT_EQ(status, 0u);
  EXPECT_NEAR(std::abs(m_record.centerPoint().x - 100), 10, 1e-9);  // ten pixels of one unit

  // A view at the edge of the drawing space refuses to go further; find that direction without
  // counting (no document), then count.
  KvViewData edge;
  show(edge, 1e15 - 200, 0, 1e15, 100);
  int refused = 0;
  for (const int dx : {-100000, 100000}) {
    KvViewData probe = edge;
    if (!data()->PanOn(probe, dx, 0, status, false, changed, regen)) {
      refused = dx;
      EXPECT_NE(status, 0u);
      EXPECT_FALSE(changed);
      EXPECT_FALSE(regen);
    }
  }
  ASSERT_NE(refused, 0);
  Kv::SetIsUnlimitScale(true);
  std::vector<int> regenAt;
  for (int i = 1; i <= 125; ++i) {
    ASSERT_FALSE(data()->PanOn(edge, refused, 0, status, true, changed, regen));
    if (regen) {
      regenAt.push_back(i);
    }
  }
  // After a regeneration the count starts again from the next refusal.
  EXPECT_EQ(regenAt, (std::vector<int>{61, 121}));
}

}  // namespace
