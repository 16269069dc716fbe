// Bulge arcs, point-in-polygon and the other geometric helpers of KvT.
#include "kernel/core/KvGeometryTools.h"
#include "base/KvConstants.h"

#include <cmath>

namespace {

constexpr double kPointTol = KvConst::kZeroTol;
constexpr double kCollinearTol = 1e-12;

bool BulgeOf(double sx, double sy, double mx, double my, double ex, double ey, double& bulge) {
  // a and b run from the middle point to the ends; the inscribed angle phi between them gives the
  // included angle of the arc through the middle, 2*pi - 2*phi, so bulge = tan(theta/4) = cot(phi/2)
  // = (|a||b| + a.b) / |a x b|.
  const double ax = sx - mx, ay = sy - my;
  const double bx = ex - mx, by = ey - my;
  const double la = std::hypot(ax, ay);
  const double lb = std::hypot(bx, by);
  const double chord = std::hypot(ex - sx, ey - sy);
  if (!(la > kPointTol) || !(lb > kPointTol) || !(chord > kPointTol)) {
    return false;
  }
  const double cross = ax * by - ay * bx;
  if (!(std::fabs(cross) > kCollinearTol * la * lb)) {
    return false;
  }
  const double magnitude = (la * lb + (ax * bx + ay * by)) / std::fabs(cross);
  if (!std::isfinite(magnitude)) {
    return false;
  }
  // The middle point lies left of start->end for a clockwise arc (a x b > 0).
  bulge = cross > 0.0 ? -magnitude : magnitude;
  return true;
}

// Offset of the arc's middle from the chord's middle: bulge * chord / 2 along the chord's right normal.
void MidOf(double sx, double sy, double ex, double ey, double bulge, double& x, double& y) {
  x = (sx + ex) * 0.5;
  y = (sy + ey) * 0.5;
  if (std::fabs(bulge) < kPointTol) {
    return;
  }
  const double dx = ex - sx;
  const double dy = ey - sy;
  x += bulge * 0.5 * dy;
  y -= bulge * 0.5 * dx;
}

double SegmentDistance(double px, double py, const KcGePoint2d& a, const KcGePoint2d& b) {
  const double dx = b.x - a.x;
  const double dy = b.y - a.y;
  const double len2 = dx * dx + dy * dy;
  double t = len2 > 0.0 ? ((px - a.x) * dx + (py - a.y) * dy) / len2 : 0.0;
  t = t < 0.0 ? 0.0 : (t > 1.0 ? 1.0 : t);
  return std::hypot(px - (a.x + t * dx), py - (a.y + t * dy));
}

bool InPolygon(const KcGePoint2d* pts, int n, double x, double y) {
  if (pts == nullptr || n < 3) {
    return false;
  }
  bool inside = false;
  for (int i = 0, j = n - 1; i < n; j = i++) {
    const KcGePoint2d& a = pts[j];
    const KcGePoint2d& b = pts[i];
    if (SegmentDistance(x, y, a, b) <= kPointTol) {
      return true;
    }
    // Half-open rule on y, so a vertex on the ray is counted once.
    if ((b.y > y) != (a.y > y)) {
      const double xCross = b.x + (y - b.y) * (a.x - b.x) / (a.y - b.y);
      if (x < xCross) {
        inside = !inside;
      }
    }
  }
  return inside;
}

}  // namespace

namespace KvT {

bool GetArcBulge(const KcGePoint2d& start, const KcGePoint2d& mid, const KcGePoint2d& end, double& bulge) {
  return BulgeOf(start.x, start.y, mid.x, mid.y, end.x, end.y, bulge);
}

bool GetArcBulge(const KcGePoint3d& start, const KcGePoint3d& mid, const KcGePoint3d& end, double& bulge) {
  return BulgeOf(start.x, start.y, mid.x, mid.y, end.x, end.y, bulge);
}

KcGePoint2d GetAtArcCenPt(const KcGePoint2d& start, const KcGePoint2d& end, double bulge) {
  KcGePoint2d mid;
  MidOf(start.x, start.y, end.x, end.y, bulge, mid.x, mid.y);
  return mid;
}

KcGePoint3d GetAtArcCenPt(const KcGePoint3d& start, const KcGePoint3d& end, double bulge) {
  KcGePoint3d mid(0.0, 0.0, start.z);
  MidOf(start.x, start.y, end.x, end.y, bulge, mid.x, mid.y);
  return mid;
}

bool PointInPolyline(const std::vector<KcGePoint2d>& polygon, double x, double y) {
  return InPolygon(polygon.data(), static_cast<int>(polygon.size()), x, y);
}

bool PointInPolyline(const KcArray<KcGePoint2d>& polygon, double x, double y) {
  return InPolygon(polygon.asArrayPtr(), polygon.length(), x, y);
}

void CalcRotationRect(double w, double h, double angle, double& outW, double& outH) {
  const double c = std::fabs(std::cos(angle));
  const double s = std::fabs(std::sin(angle));
  const double aw = std::fabs(w);
  const double ah = std::fabs(h);
  outW = aw * c + ah * s;
  outH = aw * s + ah * c;
}

void ProcNurbCurveDispersePoint(KcArray<KcGePoint2d>& points, int index) {
  if (index < 0 || index >= points.length()) {
    return;
  }
  int end = index + 4 < points.length() ? index + 4 : points.length();
  int i = index + 1;
  while (i < end) {
    const KcGePoint2d& p = points[i];
    const KcGePoint2d& q = points[i - 1];
    if (std::hypot(p.x - q.x, p.y - q.y) <= kPointTol) {
      points.removeAt(i);
      --end;
    } else {
      ++i;
    }
  }
}

}  // namespace KvT
