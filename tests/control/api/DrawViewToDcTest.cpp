// The kernel's callback that draws what a view shows into a rectangle of a device context: the
// entities of the view are printed into the rectangle (given from the device's lower-left corner, y
// up); every inked pixel must lie near a line's place computed here from the view's window, every
// line must have ink near its middle, entities outside the view leave no ink, and a rectangle
// without width or height draws nothing.
#include "control/api/COcxDlg.h"
#include "control/api/KernelInterface.h"
#include "control/window/COcxDoc.h"
#include "tests/control/api/TarvoTestKit.h"
#include "tests/drawing/EntityTestKit.h"

#include "drawing/database/KcDbDatabase.h"
#include "drawing/entities/KcDbLine.h"

#include "kernel/core/KvDisplay.h"
#include "kernel/core/KvRender.h"
#include "kernel/core/KvViewData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

namespace {

struct Segment {
  double x1, y1, x2, y2;
};

struct DevicePoint {
  double x, y;
};

constexpr int kDeviceWidth = 300;
constexpr int kDeviceHeight = 200;
constexpr COLORREF kPaper = RGB(1, 2, 3);

//! Where drawing points land: the window (wx0, wy0)-(wx1, wy1) fitted whole and centred into the
//! rectangle (x1, y1)-(x2, y2), whose y runs up from the device's bottom edge.
struct Placement {
  double wx0, wy0, wx1, wy1;
  double x1, y1, x2, y2;

  DevicePoint Map(double x, double y) const {
    const double s = std::min((x2 - x1) / (wx1 - wx0), (y2 - y1) / (wy1 - wy0));
    const double up = (y1 + y2) / 2 + (y - (wy0 + wy1) / 2) * s;
    return {(x1 + x2) / 2 + (x - (wx0 + wx1) / 2) * s, kDeviceHeight - up};
  }
};

bool Red(COLORREF c) { return GetRValue(c) > 150 && GetGValue(c) < 110 && GetBValue(c) < 110; }

//! Distance of the pixel centre (px, py) from the segment as the placement maps it.
double DistanceTo(const Placement& place, const Segment& s, double px, double py) {
  const DevicePoint a = place.Map(s.x1, s.y1), b = place.Map(s.x2, s.y2);
  const double dx = b.x - a.x, dy = b.y - a.y, len2 = dx * dx + dy * dy;
  const double t = len2 > 0 ? std::clamp(((px - a.x) * dx + (py - a.y) * dy) / len2, 0.0, 1.0) : 0.0;
  return std::hypot(px - (a.x + t * dx), py - (a.y + t * dy));
}

class DrawViewToDcTest : public TarvoTestFixture {
 protected:
  void SetUp() override {
    TarvoTestFixture::SetUp();
    Start();
    m_doc = std::make_unique<COcxDoc>(&m_control);
    m_control.SetDocument(m_doc.get());
    for (const Segment& s : m_inView) {
      AddLine(s);
    }
    AddLine({1000, 1000, 1100, 1000});  // far outside the view
    ASSERT_TRUE(m_doc->CreateLayoutDisplay());
    // A view of 200 x 100 pixels at two pixels a unit over (0, 0)-(100, 50).
    m_view = KvDisplay::GetViewData(m_doc->DisplayHandle());
    ASSERT_TRUE(m_view->SetViewSize(200, 100, true));
    ASSERT_TRUE(m_view->ZoomW(0, 0, 100, 50));
    ASSERT_TRUE(m_page.Create(kDeviceWidth, kDeviceHeight));
    m_page.GetDC()->FillSolidRect(0, 0, kDeviceWidth, kDeviceHeight, kPaper);
  }
  void TearDown() override {
    m_control.SetDocument(nullptr);
    m_doc.reset();
    TarvoTestFixture::TearDown();
  }

  void AddLine(const Segment& s) {
    auto* line = new KcDbLine(KcGePoint3d(s.x1, s.y1, 0), KcGePoint3d(s.x2, s.y2, 0));
    line->setColorIndex(1);
    kvtest::appendEntity(m_doc->DataBase()->currentSpaceId(), line);
  }

  //! Every red pixel lies within 1.5 pixels of a mapped line; each line has red near its middle.
  void ExpectInkOnLines(const Placement& place) {
    int inked = 0;
    for (int y = 0; y < kDeviceHeight; ++y) {
      for (int x = 0; x < kDeviceWidth; ++x) {
        const COLORREF c = m_page.Pixel(x, y);
        if (!Red(c)) {
          EXPECT_EQ(c, kPaper) << "only the lines are drawn, at " << x << "," << y;
          continue;
        }
        ++inked;
        double nearest = 1e9;
        for (const Segment& s : m_inView) {
          nearest = std::min(nearest, DistanceTo(place, s, x + 0.5, y + 0.5));
        }
        ASSERT_LT(nearest, 1.5) << "stray ink at " << x << "," << y;
      }
    }
    EXPECT_GT(inked, 0);
    for (const Segment& s : m_inView) {
      const DevicePoint m = place.Map((s.x1 + s.x2) / 2, (s.y1 + s.y2) / 2);
      bool found = false;
      for (int y = static_cast<int>(m.y) - 2; y <= static_cast<int>(m.y) + 2 && !found; ++y) {
        for (int x = static_cast<int>(m.x) - 2; x <= static_cast<int>(m.x) + 2 && !found; ++x) {
          found = x >= 0 && y >= 0 && x < kDeviceWidth && y < kDeviceHeight && Red(m_page.Pixel(x, y));
        }
      }
      EXPECT_TRUE(found) << "no ink at the middle of " << s.x1 << "," << s.y1 << " - " << s.x2 << "," << s.y2;
    }
  }

  COcxDlg m_control;
  std::unique_ptr<COcxDoc> m_doc;
  KvViewData* m_view = nullptr;
  KvDIBSectionDC m_page;
  KernelInterface m_kernel;
  std::vector<Segment> m_inView{{10, 20, 90, 20}, {50, 5, 50, 45}, {20, 10, 80, 40}};
};

// The view's window runs from its lower-left pixel (0, 99), half a unit above the bottom edge, to its
// upper-right corner (200, 0): (0, 0.5)-(100, 50).
TEST_F(DrawViewToDcTest, TheViewsEntitiesLandInTheRectangle) {
  const struct { double x1, y1, x2, y2; } rects[] = {{50, 30, 250, 130}, {0, 0, 300, 200}, {20, 110, 120, 160}};
  for (const auto& r : rects) {
    SCOPED_TRACE(testing::Message() << r.x1 << "," << r.y1 << " - " << r.x2 << "," << r.y2);
    m_page.GetDC()->FillSolidRect(0, 0, kDeviceWidth, kDeviceHeight, kPaper);
    m_kernel.DrawViewToDC(m_doc->DisplayHandle(), m_page.GetDC(), r.x1, r.y1, r.x2, r.y2, 1.0, 1.0);
    ExpectInkOnLines(Placement{0, 0.5, 100, 50, r.x1, r.y1, r.x2, r.y2});
  }
}

TEST_F(DrawViewToDcTest, ARectangleWithoutWidthOrHeightDrawsNothing) {
  std::vector<unsigned char> before(m_page.Data(), m_page.Data() + kDeviceWidth * kDeviceHeight * 4);
  m_kernel.DrawViewToDC(m_doc->DisplayHandle(), m_page.GetDC(), 50, 30, 50, 130, 1.0, 1.0);
  m_kernel.DrawViewToDC(m_doc->DisplayHandle(), m_page.GetDC(), 50, 30, 250, 30, 1.0, 1.0);
  m_kernel.DrawViewToDC(nullptr, m_page.GetDC(), 50, 30, 250, 130, 1.0, 1.0);
  EXPECT_EQ(std::memcmp(before.data(), m_page.Data(), before.size()), 0);
  // Nothing in view draws nothing.
  ASSERT_TRUE(m_view->ZoomW(500, 500, 600, 550));
  m_kernel.DrawViewToDC(m_doc->DisplayHandle(), m_page.GetDC(), 50, 30, 250, 130, 1.0, 1.0);
  EXPECT_EQ(std::memcmp(before.data(), m_page.Data(), before.size()), 0);
}

}  // namespace
