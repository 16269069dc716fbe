// The aerial view's region, image rectangle, maps and marker.
#include "control/view/KvDsViewerFrame.h"

#include "kernel/core/KvViewData.h"

#include "base/KvConstants.h"
#include "base/KvMath.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

//! Sizes and diagonals within this of zero count as none.
constexpr double kTolerance = 1e-10;

using Corners = std::array<KcGePoint2d, 4>;

Corners BoxCorners(double x0, double y0, double x1, double y1) {
  return {KcGePoint2d(x0, y0), KcGePoint2d(x1, y0), KcGePoint2d(x1, y1), KcGePoint2d(x0, y1)};
}

Corners Rotated(Corners corners, double angle, const KcGePoint2d& centre) {
  const KcGeMatrix2d turn = KcGeMatrix2d::rotation(angle, centre);
  for (KcGePoint2d& p : corners) {
    p = turn * p;
  }
  return corners;
}

//! Minimum x, y, maximum x, y of the corners.
std::array<double, 4> BoundsOf(const Corners& corners) {
  std::array<double, 4> b = {corners[0].x, corners[0].y, corners[0].x, corners[0].y};
  for (const KcGePoint2d& p : corners) {
    b[0] = std::min(b[0], p.x);
    b[1] = std::min(b[1], p.y);
    b[2] = std::max(b[2], p.x);
    b[3] = std::max(b[3], p.y);
  }
  return b;
}

bool StrictlyInside(const std::array<double, 4>& box, const double bound[4]) {
  return box[0] > bound[0] && box[1] > bound[1] && box[2] < bound[2] && box[3] < bound[3];
}

KcGePoint2d Mid(const KcGePoint2d& a, const KcGePoint2d& b) { return KcGePoint2d((a.x + b.x) / 2, (a.y + b.y) / 2); }

}  // namespace

bool KvDsViewerMarker::Contains(double px, double py) const {
  return std::fabs(px - x) < w / 2 && std::fabs(py - y) < h / 2;
}

void KvDsViewerFrame::SetRegion(const KvViewData& view, const double* extents) {
  double bound[4] = {0.0, 0.0, 10.0, 10.0};
  view.GetDocBound(bound[0], bound[1], bound[2], bound[3]);
  m_twist = view.GetTwist();
  if (extents == nullptr || !FitExtents(extents, bound)) {
    FitDocBound(bound);
  }
}

bool KvDsViewerFrame::FitExtents(const double* extents, const double bound[4]) {
  const double pad = (extents[2] - extents[0]) / 30.0;
  const Corners padded = BoxCorners(extents[0] - pad, extents[1] - pad, extents[2] + pad, extents[3] + pad);
  const KcGePoint2d centre = Mid(padded[0], padded[2]);
  // The padded box seen along the view's axes, and that box turned back into the drawing.
  const std::array<double, 4> aligned = BoundsOf(Rotated(padded, -m_twist, centre));
  const Corners region = Rotated(BoxCorners(aligned[0], aligned[1], aligned[2], aligned[3]), m_twist, centre);
  const double width = aligned[2] - aligned[0];
  const double height = aligned[3] - aligned[1];
  if (!StrictlyInside(BoundsOf(region), bound) || region[0].distanceTo(region[2]) <= kTolerance ||
      !(width > kMinRegionSize) || !(height > kMinRegionSize)) {
    return false;
  }
  m_corner1 = region[0];
  m_corner2 = region[2];
  m_regionWidth = width;
  m_regionHeight = height;
  return true;
}

void KvDsViewerFrame::FitDocBound(const double bound[4]) {
  const double side = (bound[2] - bound[0]) / (2.0 * std::sin(KvConst::kPi / 4.0));
  const KcGePoint2d centre((bound[0] + bound[2]) / 2, (bound[1] + bound[3]) / 2);
  const Corners square = Rotated(
      BoxCorners(centre.x - side / 2, centre.y - side / 2, centre.x + side / 2, centre.y + side / 2), m_twist, centre);
  m_corner1 = square[0];
  m_corner2 = square[2];
  m_regionWidth = side;
  m_regionHeight = side;
}

bool KvDsViewerFrame::CalcTransform(int w, int h, const KvViewData& mainView) {
  m_ready = false;
  double image[4] = {0.0, 0.0, 0.0, 0.0};
  if (std::fabs(m_regionWidth) <= kTolerance || std::fabs(m_regionHeight) <= kTolerance ||
      !KvT::CalcRectEncircle(0.0, 0.0, w, h, m_regionWidth, m_regionHeight, image[0], image[1], image[2], image[3])) {
    return false;
  }
  std::copy(image, image + 4, m_image);
  m_scale = (std::trunc(m_image[2]) - std::trunc(m_image[0])) / m_regionWidth;
  const KcGePoint2d imageCentre((m_image[0] + m_image[2]) / 2, (m_image[1] + m_image[3]) / 2);
  const KcGePoint2d regionCentre = Mid(m_corner1, m_corner2);
  m_toClient = KcGeMatrix2d::translation(imageCentre.asVector()) * KcGeMatrix2d::scaling(m_scale) *
               KcGeMatrix2d::rotation(-m_twist) *
               KcGeMatrix2d::translation(KcGeVector2d(-regionCentre.x, -regionCentre.y));
  m_toDrawing = KcGeMatrix2d::translation(regionCentre.asVector()) * KcGeMatrix2d::rotation(m_twist) *
                KcGeMatrix2d::scaling(1.0 / m_scale) *
                KcGeMatrix2d::translation(KcGeVector2d(-imageCentre.x, -imageCentre.y));
  m_clientHeight = h;
  m_marker = MarkerOf(mainView);
  if (!MarkerInsideImage(m_marker)) {
    CentreMarker(w, h);
  }
  m_ready = true;
  return true;
}

KvDsViewerMarker KvDsViewerFrame::MarkerOf(const KvViewData& mainView) const {
  const double vx = mainView.GetVxlong() / 2.0;
  const double vy = mainView.GetVylong() / 2.0;
  const KcGePoint2d centre = m_toClient * KcGePoint2d(mainView.VxToDx(vx, vy), mainView.VyToDy(vx, vy));
  KvDsViewerMarker marker;
  marker.x = centre.x;
  marker.y = m_clientHeight - centre.y;
  marker.w = mainView.GetVxlong() * mainView.GetUnitsPerPixel() * m_scale;
  marker.h = mainView.GetVylong() * mainView.GetUnitsPerPixel() * m_scale;
  return marker;
}

void KvDsViewerFrame::CentreMarker(int w, int h) {
  m_marker.x = w / 2.0;
  m_marker.y = h / 2.0;
  m_marker.w = w / 8.0;
  m_marker.h = h / 8.0;
}

void KvDsViewerFrame::MoveMarker(double x, double y, int w, int h) {
  m_marker.x = std::clamp(x, 0.0, static_cast<double>(std::max(w, 0)));
  m_marker.y = std::clamp(y, 0.0, static_cast<double>(std::max(h, 0)));
}

KvDsViewerTarget KvDsViewerFrame::TargetOfMarker() const {
  KvDsViewerTarget target;
  target.centre = ToDrawing(KcGePoint2d(m_marker.x, m_marker.y));
  target.height = m_marker.h / m_scale;
  target.width = m_marker.w / m_scale;
  return target;
}

bool KvDsViewerFrame::MarkerInsideImage(const KvDsViewerMarker& marker) const {
  return marker.x - marker.w / 2 >= m_image[0] && marker.x + marker.w / 2 <= m_image[2] &&
         marker.y - marker.h / 2 >= m_image[1] && marker.y + marker.h / 2 <= m_image[3];
}

KcGePoint2d KvDsViewerFrame::ToClient(const KcGePoint2d& drawing) const {
  const KcGePoint2d p = m_toClient * drawing;
  return KcGePoint2d(p.x, m_clientHeight - p.y);
}

KcGePoint2d KvDsViewerFrame::ToDrawing(const KcGePoint2d& client) const {
  return m_toDrawing * KcGePoint2d(client.x, m_clientHeight - client.y);
}

int KvDsViewerFrame::ImagePixelWidth() const { return static_cast<int>(m_scale * m_regionWidth); }

int KvDsViewerFrame::ImagePixelHeight() const { return static_cast<int>(m_regionHeight * m_scale); }
