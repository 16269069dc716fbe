// The drawing commands' plane geometry.
#include "plugins/edit/KvEditGeometry.h"

#include "control/api/Tarvo.h"

#include "drawing/entities/KcDbArc.h"

#include "geometry/KcGeCircArc2d.h"
#include "geometry/KcGeContext.h"

#include <cmath>
#include <limits>
#include <numbers>

namespace KvEditGeometry {

namespace {

// Turns vectors into angles within one turn, and three points into an arc or a circle at z 0.
// ArcThrough and CircleThrough first put their points to Admits and only then let KcGeCircArc2d
// work out centre and radius, so both refuse the same input. No state is kept between calls.
constexpr double kTwoPi = 2.0 * std::numbers::pi;
//! How close two slopes may be before the points count as lying on one line.
constexpr double kSlopeTolerance = 1.1920928955078125e-6;

double Slope(const KcGePoint3d& a, const KcGePoint3d& b) {
  const double dx = a.x - b.x;
  return dx == 0.0 ? std::numeric_limits<double>::infinity() : (a.y - b.y) / dx;
}

//! Whether the three points admit an arc: distinct, of different slopes seen from p1, and not on one
//! line (which the slope test misses for a line parallel to the Y axis).
bool Admits(const KcGePoint3d& p1, const KcGePoint3d& p2, const KcGePoint3d& p3) {
  if (p1.isEqualTo(p2, KcGeContext::gTol) || p1.isEqualTo(p3, KcGeContext::gTol) ||
      p2.isEqualTo(p3, KcGeContext::gTol)) {
    return false;
  }
  const double s1 = Slope(p1, p2), s2 = Slope(p1, p3);
  // Two infinite slopes cannot be compared by their difference, so vertical lines are left to the
  // cross product below.
  if (std::isfinite(s1) && std::isfinite(s2) && Tarvo::IsEqual(s1, s2, kSlopeTolerance)) {
    return false;
  }
  const double ax = p2.x - p1.x, ay = p2.y - p1.y, bx = p3.x - p1.x, by = p3.y - p1.y;
  const double scale = std::hypot(ax, ay) * std::hypot(bx, by);
  // Measured against both lengths, so the limit applies to the sine of the angle at p1 whatever
  // the drawing's scale. For (0,0), (0,1), (0,3) the product is 0 and the points are refused; the
  // same happens to points that differ in z alone.
  return std::fabs(ax * by - ay * bx) > 1e-12 * scale;
}

KcGePoint2d Xy(const KcGePoint3d& p) { return KcGePoint2d(p.x, p.y); }

}  // namespace

double AngleOf(const KcGeVector3d& v) {
  double a = std::atan2(v.y, v.x);
  if (a < 0.0) {
    a += kTwoPi;
  }
  // A tiny negative angle plus 2π can round to 2π itself, which lies outside the half-open range.
  return a >= kTwoPi ? 0.0 : a;
}

double AngleFromTo(const KcGeVector3d& from, const KcGeVector3d& to) {
  // From 350° to 10° the difference is -340°, and one added turn gives 20°.
  double a = AngleOf(to) - AngleOf(from);
  if (a < 0.0) {
    a += kTwoPi;
  }
  return a >= kTwoPi ? 0.0 : a;
}

KcGeVector3d Turned(const KcGeVector3d& v, double angle) {
  const double c = std::cos(angle), s = std::sin(angle);
  return KcGeVector3d(c * v.x - s * v.y, s * v.x + c * v.y, v.z);
}

KcGePoint3d TurnedAbout(const KcGePoint3d& p, double angle, const KcGePoint3d& about) {
  return about + Turned(p - about, angle);
}

KcGePoint3d Flat(const KcGePoint3d& p) { return KcGePoint3d(p.x, p.y, 0.0); }

KcDbArc* ArcThrough(const KcGePoint3d& p1, const KcGePoint3d& p2, const KcGePoint3d& p3) {
  if (!Admits(p1, p2, p3)) {
    return nullptr;
  }
  const KcGeCircArc2d arc(Xy(p1), Xy(p2), Xy(p3));
  const double a = std::atan2(arc.refVec().y, arc.refVec().x);
  double start = a + arc.startAng(), end = a + arc.endAng();
  // The arc's angles run clockwise here, so they are mirrored and swapped: with a = 0 and angles 0
  // to 90° the result runs from -90° to 0. The new arc then starts at p3 instead of p1.
  if (arc.isClockWise()) {
    start = a - arc.endAng();
    end = a - arc.startAng();
  }
  const KcGePoint2d c = arc.center();
  return new KcDbArc(KcGePoint3d(c.x, c.y, 0.0), arc.radius(), start, end);
}

bool CircleThrough(const KcGePoint3d& p1, const KcGePoint3d& p2, const KcGePoint3d& p3, KcGePoint3d& centre,
                   double& radius) {
  if (!Admits(p1, p2, p3)) {
    return false;
  }
  const KcGeCircArc2d arc(Xy(p1), Xy(p2), Xy(p3));
  centre = KcGePoint3d(arc.center().x, arc.center().y, 0.0);
  radius = arc.radius();
  return true;
}

}  // namespace KvEditGeometry
