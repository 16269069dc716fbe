// The page arithmetic of printing: a table of pages whose windows' corners must land on the clip
// rectangle's corners, computed here from the margins alone; the centring margins; the header boxes.
#include "control/print/CKvPrintPageHeader.h"
#include "control/print/KvPrintLayout.h"

#include "geometry/KcGePoint2d.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

struct PageCase {
  const char* name;
  double paperWidth, paperHeight;   // mm
  double left, top, right, bottom;  // 1/100 mm
  double twist;
  bool centred;  // a centre with scale 0 (1e-6) in place of a fitted window
};

//! Device pixel of a drawing point: the job's transform, then y flipped over the page's height.
KcGePoint2d Device(const KvPrintPage& page, const KvPrintJob& job, double x, double y) {
  const KcGePoint2d p = page.toPage * KcGePoint2d(x, y);
  return KcGePoint2d(p.x, page.q * job.m_dPaperHeight - p.y);
}

//! A drawing point of the rotated window, `u` and `v` along its own axes (0..1).
KcGePoint2d WindowPoint(const KvPrintJob& job, double u, double v) {
  const double w = KvPrintLayout::PrintableWidth(job) * job.m_dScale * u;
  const double h = KvPrintLayout::PrintableHeight(job) * job.m_dScale * v;
  const double c = std::cos(job.m_dRotation), s = std::sin(job.m_dRotation);
  return KcGePoint2d(job.m_dOffsetX + w * c - h * s, job.m_dOffsetY + w * s + h * c);
}

TEST(PrintLayoutTest, TheWindowsCornersLandOnTheClipRectanglesCorners) {
  const PageCase cases[] = {
      {"A4 portrait, default margins", 210, 297, 1800, 1440, 1800, 1440, 0, false},
      {"A4 landscape, default margins", 297, 210, 1800, 1440, 1800, 1440, 0, false},
      {"A4 portrait, no margins", 210, 297, 0, 0, 0, 0, 0, false},
      {"A4 landscape, no margins", 297, 210, 0, 0, 0, 0, 0, false},
      {"A4 portrait, twisted view", 210, 297, 1800, 1440, 1800, 1440, std::numbers::pi / 6, false},
      {"A4 landscape, twisted a quarter", 297, 210, 500, 700, 900, 1100, std::numbers::pi / 2, false},
      {"A4 portrait, centre with scale 0", 210, 297, 1800, 1440, 1800, 1440, 0, true},
  };
  constexpr int kPixels = 2362, kMillimetres = 200;  // 11.81 pixels a millimetre (300 dpi)
  for (const PageCase& c : cases) {
    SCOPED_TRACE(c.name);
    KvPrintJob job;
    InitPrintJob(job);
    job.m_dPaperWidth = c.paperWidth;
    job.m_dPaperHeight = c.paperHeight;
    job.m_dLeft = c.left;
    job.m_dTop = c.top;
    job.m_dRight = c.right;
    job.m_dBottom = c.bottom;
    job.m_dRotation = c.twist;
    const KcGePoint3d centre(40, 25, 0);
    KvPrintWindowBox box;
    ASSERT_TRUE(KvPrintLayout::OrderWindow(KcGePoint3d(10, 5, 0), KcGePoint3d(70, 45, 0), c.twist, box));
    KvPrintLayout::PlaceWindow(job, box, c.centred ? &centre : nullptr, 0.0);
    const KvPrintPage page = KvPrintLayout::PageOf(job, kPixels, kMillimetres, 0.1);

    const double q = double(kPixels) / kMillimetres;
    EXPECT_DOUBLE_EQ(page.q, q);
    EXPECT_DOUBLE_EQ(page.lineweightFactor, q * 0.1);
    // The clip rectangle from the margins alone.
    const CRect clip(int(q * c.left / 100), int(q * c.top / 100), int(q * c.paperWidth - q * c.right / 100),
                     int(q * c.paperHeight - q * c.bottom / 100));
    EXPECT_EQ(page.clip, clip);
    const struct {
      double u, v, x, y;
    } corners[] = {{0, 0, double(clip.left), double(clip.bottom)},
                   {1, 0, double(clip.right), double(clip.bottom)},
                   {0, 1, double(clip.left), double(clip.top)},
                   {1, 1, double(clip.right), double(clip.top)}};
    for (const auto& corner : corners) {
      const KcGePoint2d d = WindowPoint(job, corner.u, corner.v);
      const KcGePoint2d device = Device(page, job, d.x, d.y);
      EXPECT_NEAR(device.x, corner.x, 1.0) << corner.u << "," << corner.v;
      EXPECT_NEAR(device.y, corner.y, 1.0) << corner.u << "," << corner.v;
    }
    EXPECT_NEAR(page.farX, WindowPoint(job, 1, 1).x, 1e-9);
    EXPECT_NEAR(page.farY, WindowPoint(job, 1, 1).y, 1e-9);
    // The selection holds every corner of the rotated window.
    for (double u : {0.0, 1.0}) {
      for (double v : {0.0, 1.0}) {
        const KcGePoint2d d = WindowPoint(job, u, v);
        EXPECT_GE(d.x, page.selection.x1 - 1e-9);
        EXPECT_LE(d.x, page.selection.x2 + 1e-9);
        EXPECT_GE(d.y, page.selection.y1 - 1e-9);
        EXPECT_LE(d.y, page.selection.y2 + 1e-9);
      }
    }
    if (c.centred) {
      EXPECT_EQ(job.m_dScale, 1e-6);
      const KcGePoint2d middle = Device(page, job, centre.x, centre.y);
      EXPECT_NEAR(middle.x, (clip.left + clip.right) / 2.0, 1.0);
      EXPECT_NEAR(middle.y, (clip.top + clip.bottom) / 2.0, 1.0);
    } else {
      // The given window (turned into the view's axes) fits: inside the clip, touching two edges.
      const double c0 = std::cos(c.twist), s0 = std::sin(c.twist);
      double minX = 1e9, maxX = -1e9, minY = 1e9, maxY = -1e9;
      for (double x : {box.x1, box.x2}) {
        for (double y : {box.y1, box.y2}) {
          const KcGePoint2d device = Device(page, job, x * c0 - y * s0, x * s0 + y * c0);
          minX = std::min(minX, device.x);
          maxX = std::max(maxX, device.x);
          minY = std::min(minY, device.y);
          maxY = std::max(maxY, device.y);
        }
      }
      EXPECT_GE(minX, clip.left - 1.0);
      EXPECT_LE(maxX, clip.right + 1.0);
      EXPECT_GE(minY, clip.top - 1.0);
      EXPECT_LE(maxY, clip.bottom + 1.0);
      const bool fillsWidth = std::fabs(maxX - minX - clip.Width()) <= 1.0;
      const bool fillsHeight = std::fabs(maxY - minY - clip.Height()) <= 1.0;
      EXPECT_TRUE(fillsWidth || fillsHeight);
    }
  }
}

TEST(PrintLayoutTest, WindowsTooSmallAreRefusedAfterTurning) {
  KvPrintWindowBox box;
  EXPECT_FALSE(KvPrintLayout::OrderWindow(KcGePoint3d(5, 0, 0), KcGePoint3d(5, 10, 0), 0, box)) << "no width";
  EXPECT_FALSE(KvPrintLayout::OrderWindow(KcGePoint3d(0, 3, 0), KcGePoint3d(10, 3.000005, 0), 0, box)) << "1e-5";
  // A vertical segment turned a quarter lies flat: no height then.
  EXPECT_FALSE(KvPrintLayout::OrderWindow(KcGePoint3d(0, 0, 0), KcGePoint3d(0, 10, 0), std::numbers::pi / 2, box));
  ASSERT_TRUE(KvPrintLayout::OrderWindow(KcGePoint3d(8, 9, 0), KcGePoint3d(2, 1, 0), 0, box));
  EXPECT_EQ(box.x1, 2);
  EXPECT_EQ(box.y1, 1);
  EXPECT_EQ(box.x2, 8);
  EXPECT_EQ(box.y2, 9);
}

TEST(PrintLayoutTest, CentringFitsTheWindowsShapeIntoThePrintableArea) {
  // A4 portrait with 10 mm margins: 190 x 277 printable; a window twice as wide as high is limited by
  // the width: 190 x 95 about the printable centre (105, 148.5).
  double left = 1000, top = 1000, right = 1000, bottom = 1000;
  Kv::CenterPrintWindow(left, top, right, bottom, 0, 0, 200, 100, 210, 297);
  EXPECT_NEAR(left, 1000, 1e-9);
  EXPECT_NEAR(right, 1000, 1e-9);
  EXPECT_NEAR(top, (148.5 - 47.5) * 100, 1e-9);
  EXPECT_NEAR(bottom, (297 - 148.5 - 47.5) * 100, 1e-9);
  // A tall window: limited by the height.
  left = top = right = bottom = 0;
  Kv::CenterPrintWindow(left, top, right, bottom, 0, 0, 10, 100, 210, 297);
  EXPECT_NEAR(top, 0, 1e-9);
  EXPECT_NEAR(bottom, 0, 1e-9);
  EXPECT_NEAR(left, (105 - 14.85) * 100, 1e-9);
  EXPECT_NEAR(right, (210 - 105 - 14.85) * 100, 1e-9);
  // A window without height leaves the margins.
  left = 5;
  Kv::CenterPrintWindow(left, top, right, bottom, 0, 0, 10, 0, 210, 297);
  EXPECT_EQ(left, 5);
}

TEST(PrintLayoutTest, HeaderBoxesSitOneMillimetreInsideTheirEdges) {
  // A page of 2000 x 3000 pixels, 10 pixels a millimetre, a text 300 pixels wide and 50 high.
  const struct {
    int position;
    CRect box;
  } cases[] = {
      {1, CRect(10, 10, 310, 60)},       {2, CRect(850, 10, 1150, 60)},     {3, CRect(1690, 10, 1990, 60)},
      {4, CRect(10, 2940, 310, 2990)},   {5, CRect(850, 2940, 1150, 2990)}, {6, CRect(1690, 2940, 1990, 2990)},
      {7, CRect(850, 2940, 1150, 2990)},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CKvPrintPageHeader::TextBox(c.position, 2000, 3000, 10, 50, 300), c.box) << c.position;
  }
}

TEST(PrintLayoutTest, HeaderItemsAreCopiedInTheOrderAdded) {
  CKvPrintPageHeader header;
  header.Add(u"Title", u"Arial", 5, CKvPrintPageHeader::kTopCenter);
  header.Add(u"Page", u"SimSun", 3.5, CKvPrintPageHeader::kBottomRight);
  CKvPrintPageHeader copy(header);
  header.Add(u"Late", u"Arial", 2, CKvPrintPageHeader::kTopLeft);
  ASSERT_EQ(copy.Items().size(), 2u);
  EXPECT_EQ(copy.Items()[0].text, CString(u"Title"));
  EXPECT_EQ(copy.Items()[1].position, 6);
  copy = header;
  EXPECT_EQ(copy.Items().size(), 3u);
}

}  // namespace
