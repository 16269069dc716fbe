// The page arithmetic of printing.
#include "control/print/KvPrintLayout.h"

#include "geometry/KcGePoint2d.h"
#include "geometry/KcGeVector2d.h"

#include <algorithm>
#include <cmath>

namespace {

// Turns a print window and a job's margins into the scale, origin and transform used for drawing.
// OrderWindow brings two corners into the unrotated frame, PlaceWindow writes scale and lower-left
// origin into the job, and PageOf derives the device values from them, so they run in that order
// with the margins already set. CenterPrintWindow and ShiftTowardsTopLeft change margins and so
// belong before PlaceWindow.
constexpr double kSmallestWidth = 1e-6;
constexpr double kSmallestHeight = 1e-5;
constexpr double kSmallestScale = 1e-6;
constexpr double kSmallestCentred = 0.0001;

// Counterclockwise about the origin for a positive angle: (1, 0) turned by 90 degrees gives (0,
// 1).
KcGePoint2d Turned(double x, double y, double angle) {
  const double c = std::cos(angle), s = std::sin(angle);
  return KcGePoint2d(x * c - y * s, x * s + y * c);
}

}  // namespace

namespace KvPrintLayout {

bool OrderWindow(const KcGePoint3d& first, const KcGePoint3d& second, double rotation, KvPrintWindowBox& box) {
  const KcGePoint2d a = Turned(first.x, first.y, -rotation), b = Turned(second.x, second.y, -rotation);
  // The box is filled in even when the result is false.
  box = KvPrintWindowBox{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
  return box.x2 - box.x1 > kSmallestWidth && box.y2 - box.y1 > kSmallestHeight;
}

double PrintableWidth(const KvPrintJob& job) { return job.m_dPaperWidth - (job.m_dLeft + job.m_dRight) / 100.0; }

double PrintableHeight(const KvPrintJob& job) { return job.m_dPaperHeight - (job.m_dTop + job.m_dBottom) / 100.0; }

void PlaceWindow(KvPrintJob& job, const KvPrintWindowBox& box, const KcGePoint3d* centre, double scale) {
  const double pw = PrintableWidth(job), ph = PrintableHeight(job);
  double cx = 0, cy = 0;
  if (centre != nullptr) {
    // PageOf divides by the scale, so a value near zero is replaced.
    job.m_dScale = std::fabs(scale) <= kSmallestScale ? kSmallestScale : scale;
    cx = centre->x;
    cy = centre->y;
  } else {
    // The printable sizes must be above zero here. The larger ratio lets both sides fit: a 400 by
    // 200 window on 200 by 200 mm gives max(2, 1) = 2 units per millimetre, and the spare height
    // is split evenly above and below.
    job.m_dScale = std::max((box.x2 - box.x1) / pw, (box.y2 - box.y1) / ph);
    cx = (box.x1 + box.x2) / 2;
    cy = (box.y1 + box.y2) / 2;
  }
  const KcGePoint2d lowerLeft = Turned(cx - job.m_dScale * pw / 2, cy - job.m_dScale * ph / 2, job.m_dRotation);
  job.m_dOffsetX = lowerLeft.x;
  job.m_dOffsetY = lowerLeft.y;
}

KvPrintPage PageOf(const KvPrintJob& job, int horzRes, int horzSizeMm, double lineweightPerQ) {
  KvPrintPage page;
  // The casts keep the fraction: 4760 pixels over 200 mm give 23.8, not 23.
  page.q = horzSizeMm > 0 ? static_cast<double>(horzRes) / static_cast<double>(horzSizeMm) : 0.0;
  const double q = page.q;
  const double left = job.m_dLeft / 100, top = job.m_dTop / 100, right = job.m_dRight / 100,
               bottom = job.m_dBottom / 100;
  // Measured from the top left, unlike toPage. With q 20, paper 200 mm wide and side margins of 10
  // mm, it runs from 200 to 3800.
  page.clip =
      CRect(static_cast<int>(q * left), static_cast<int>(q * top), static_cast<int>(q * job.m_dPaperWidth - q * right),
            static_cast<int>(q * job.m_dPaperHeight - q * bottom));
  const double width = PrintableWidth(job) * job.m_dScale, height = PrintableHeight(job) * job.m_dScale;
  const KcGePoint2d origin(job.m_dOffsetX, job.m_dOffsetY);
  const KcGePoint2d corner = origin + (Turned(width, height, job.m_dRotation) - KcGePoint2d::kOrigin);
  page.farX = corner.x;
  page.farY = corner.y;
  KvPrintWindowBox& box = page.selection;
  box = KvPrintWindowBox{origin.x, origin.y, origin.x, origin.y};
  // The box starts at the origin and grows by the other three corners. Turned by 90 degrees, a 40
  // by 20 window reaches from 20 left of the origin to 40 above it.
  for (const KcGePoint2d& offset : {Turned(width, 0, job.m_dRotation), Turned(0, height, job.m_dRotation),
                                    Turned(width, height, job.m_dRotation)}) {
    box.x1 = std::min(box.x1, origin.x + offset.x);
    box.y1 = std::min(box.y1, origin.y + offset.y);
    box.x2 = std::max(box.x2, origin.x + offset.x);
    box.y2 = std::max(box.y2, origin.y + offset.y);
  }
  // Read from right to left: origin to zero, scale to pixels, undo the rotation, then move in by
  // the left and bottom margins. With q 20, scale 2 and a left margin of 10 mm, a point 100 units
  // along the window lands at 1000 + 200 = 1200.
  page.toPage = KcGeMatrix2d::translation(KcGeVector2d(q * left, q * bottom)) *
                KcGeMatrix2d::rotation(-job.m_dRotation) * KcGeMatrix2d::scaling(q / job.m_dScale) *
                KcGeMatrix2d::translation(KcGeVector2d(-origin.x, -origin.y));
  page.lineweightFactor = q * lineweightPerQ;
  return page;
}

void ShiftTowardsTopLeft(KvPrintJob& job) {
  // A margin of 10 or less stays, while the opposite one still grows, so the printable size then
  // shrinks by 0.1 mm instead of moving.
  if (job.m_dLeft > 10) {
    job.m_dLeft -= 10;
  }
  job.m_dRight += 10;
  if (job.m_dTop > 10) {
    job.m_dTop -= 10;
  }
  job.m_dBottom += 10;
}

}  // namespace KvPrintLayout

namespace Kv {

void CenterPrintWindow(double& left, double& top, double& right, double& bottom, double x1, double y1, double x2,
                       double y2, double paperWidth, double paperHeight) {
  const double pw = paperWidth - (left + right) / 100, ph = paperHeight - (top + bottom) / 100;
  const double w = std::fabs(x1 - x2), h = std::fabs(y1 - y2);
  if (pw < kSmallestCentred || ph < kSmallestCentred || w < kSmallestCentred || h < kSmallestCentred) {
    return;
  }
  double halfWidth = 0, halfHeight = 0;
  // The tighter axis sets the size. With 200 by 287 mm printable and a 100 by 50 window, the
  // ratios are 2 and 5.74, so the result is 200 by 100 mm.
  if (ph / h >= pw / w) {
    halfWidth = pw / 2;
    halfHeight = (pw / w) * h / 2;
  } else {
    halfWidth = (ph / h) * w / 2;
    halfHeight = ph / 2;
  }
  // Taken before the margins are overwritten, since they are references and the centre depends on
  // their old values.
  const double cx = left / 100 + pw / 2, cy = top / 100 + ph / 2;
  left = (cx - halfWidth) * 100;
  right = (paperWidth - (cx + halfWidth)) * 100;
  top = (cy - halfHeight) * 100;
  bottom = (paperHeight - (cy + halfHeight)) * 100;
}

}  // namespace Kv
