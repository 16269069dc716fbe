// GraphUnitOpt's view-dependent precisions and dispersing tools. Circular and elliptical arcs are
// dispersed in closed form (equal angle steps sized by the chord tolerance); NURBS curves through the
// geometry library's sampling.
#include "kernel/core/GraphUnitOpt.h"

#include "kernel/core/KvKernelKv.h"

#include "base/KvConstants.h"
#include "geometry/KcGeBoundBlock2d.h"
#include "geometry/KcGeCircArc2d.h"
#include "geometry/KcGeEllipArc2d.h"
#include "geometry/KcGeNurbCurve2d.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

//! The slack of a box test: this part of the box's diagonal.
constexpr double kBoxSlack = 1e-3;

using KvConst::kTwoPi;
constexpr int kMinCircleSegments = 8;
constexpr int kMaxCircleSegments = 2048;
//! Upper bound of an explicit point count of ToolDisperseCircle.
constexpr int kMaxCirclePoints = 1 << 20;

//! Segments for `sweep` radians of radius r at chord tolerance eps, at least 1.
int SegmentsFor(double r, double eps, double sweep) {
  if (!(r > 0.0) || !(eps > 0.0)) {
    return 1;
  }
  const double step = 2.0 * std::acos(std::max(-1.0, 1.0 - std::min(eps / r, 1.0)));
  if (!(step > 0.0)) {
    return kMaxCircleSegments;
  }
  const double n = std::ceil(sweep / step);
  return static_cast<int>(std::clamp(n, 1.0, static_cast<double>(kMaxCircleSegments)));
}

//! Appends pts[from..] box into min/max.
bool BoxOfAppended(const std::vector<KcGePoint2d>& pts, size_t from, KcGePoint2d& min, KcGePoint2d& max) {
  if (pts.size() <= from) {
    return false;
  }
  min = max = pts[from];
  for (size_t i = from + 1; i < pts.size(); ++i) {
    min.x = std::min(min.x, pts[i].x);
    min.y = std::min(min.y, pts[i].y);
    max.x = std::max(max.x, pts[i].x);
    max.y = std::max(max.y, pts[i].y);
  }
  return true;
}

double PositiveSweep(double start, double end) {
  double sweep = end - start;
  if (!(sweep > 0.0)) {
    sweep = std::fmod(sweep, kTwoPi) + kTwoPi;
  }
  return std::min(sweep, kTwoPi);
}

}  // namespace

double GraphUnitOpt::ToolCalcDisperseApproxEps(double r) const {
  double density = Kv::GetArcDisplayDensity();
  if (!(density > 0.0) || !std::isfinite(density)) {
    density = 100.0;
  }
  const double viewEps = 0.25 * m_dUnitsPerPixel * 100.0 / density;
  const double ar = std::fabs(r);
  if (!(ar > 0.0) || !std::isfinite(ar)) {
    return viewEps;
  }
  return std::min(viewEps, ar / 4.0);
}

int GraphUnitOpt::CalcDisperseViewRadius(double r) const {
  const double ar = std::fabs(r);
  if (!(ar > 0.0) || !std::isfinite(ar)) {
    return kMinCircleSegments;
  }
  return std::max(kMinCircleSegments, SegmentsFor(ar, ToolCalcDisperseApproxEps(ar), kTwoPi));
}

double GraphUnitOpt::CalceSamplePointsApproxPrecision(double v) const { return v * m_dUnitsPerPixel; }

bool GraphUnitOpt::ToolDisperseArc(const KcGeCircArc2d& arc, std::vector<KcGePoint2d>& pts, KcGePoint2d& min,
                                   KcGePoint2d& max, double precision, double /*reserved*/) {
  const KcGePoint2d c = arc.center();
  const double r = arc.radius();
  if (!(r > 0.0) || !std::isfinite(r)) {
    return false;
  }
  // A precision finer than the view's is honoured; a coarser one is not, so arcs never show facets.
  const double viewEps = ToolCalcDisperseApproxEps(r);
  const double eps = precision > 0.0 ? std::min(precision, viewEps) : viewEps;
  const double sweep = PositiveSweep(arc.startAng(), arc.endAng());
  const KcGePoint2d sp = arc.startPoint();
  const double a0 = std::atan2(sp.y - c.y, sp.x - c.x);
  const double dir = arc.isClockWise() ? -1.0 : 1.0;
  const int n = SegmentsFor(r, eps, sweep);
  const size_t from = pts.size();
  pts.reserve(from + static_cast<size_t>(n) + 1);
  pts.push_back(sp);
  for (int i = 1; i < n; ++i) {
    const double a = a0 + dir * sweep * i / n;
    pts.emplace_back(c.x + r * std::cos(a), c.y + r * std::sin(a));
  }
  pts.push_back(arc.endPoint());
  return BoxOfAppended(pts, from, min, max);
}

bool GraphUnitOpt::ToolDisperseArc(const KcGePoint2d& start, const KcGePoint2d& end, double bulge,
                                   std::vector<KcGePoint2d>& pts, KcGePoint2d& min, KcGePoint2d& max,
                                   double precision) {
  if (!std::isfinite(bulge)) {
    return false;
  }
  if (std::fabs(bulge) < KvConst::kZeroTol || start.isEqualTo(end)) {
    const size_t from = pts.size();
    pts.push_back(start);
    pts.push_back(end);
    return BoxOfAppended(pts, from, min, max);
  }
  const KcGeCircArc2d arc(start, end, bulge, false);
  return ToolDisperseArc(arc, pts, min, max, precision, 0.0);
}

bool GraphUnitOpt::ToolDisperseEllipArc(const KcGeEllipArc2d& arc, std::vector<KcGePoint2d>& pts, KcGePoint2d& min,
                                        KcGePoint2d& max, double precision) {
  const double a = arc.majorRadius();
  const double b = arc.minorRadius();
  if (!std::isfinite(a) || !std::isfinite(b) || (!(a > 0.0) && !(b > 0.0))) {
    return false;
  }
  KcGeVector2d u = arc.majorAxis();
  KcGeVector2d v = arc.minorAxis();
  const double lu = std::hypot(u.x, u.y);
  const double lv = std::hypot(v.x, v.y);
  if (!(lu > 0.0) || !(lv > 0.0)) {
    return false;
  }
  u = u / lu;
  v = v / lv;
  // The precision names the size the segment count is taken for (the larger radius by default).
  const double size = precision > 0.0 && std::isfinite(precision) ? precision : std::max(a, b);
  const double t0 = arc.startAng();
  const double sweep = PositiveSweep(t0, arc.endAng());
  const int full = CalcDisperseViewRadius(size);
  const int n = std::max(1, static_cast<int>(std::ceil(full * sweep / kTwoPi)));
  const KcGePoint2d c = arc.center();
  const double dir = arc.isClockWise() ? -1.0 : 1.0;
  const size_t from = pts.size();
  pts.reserve(from + static_cast<size_t>(n) + 1);
  for (int i = 0; i <= n; ++i) {
    const double t = t0 + dir * sweep * i / n;
    const double x = a * std::cos(t);
    const double y = b * std::sin(t);
    pts.emplace_back(c.x + u.x * x + v.x * y, c.y + u.y * x + v.y * y);
  }
  return BoxOfAppended(pts, from, min, max);
}

bool GraphUnitOpt::ToolDisperseCircle(double cx, double cy, double r, std::vector<KcGePoint2d>& pts, KcGePoint2d& min,
                                      KcGePoint2d& max, int n) {
  if (!std::isfinite(cx) || !std::isfinite(cy) || !std::isfinite(r)) {
    return false;
  }
  r = std::fabs(r);
  if (n <= 0) {
    n = CalcDisperseViewRadius(r);
  }
  n = std::min(n, kMaxCirclePoints);
  const size_t from = pts.size();
  pts.reserve(from + static_cast<size_t>(n) + 1);
  for (int i = 0; i < n; ++i) {
    const double a = kTwoPi * i / n;
    pts.emplace_back(cx + r * std::cos(a), cy + r * std::sin(a));
  }
  pts.push_back(pts[from]);
  return BoxOfAppended(pts, from, min, max);
}

bool GraphUnitOpt::ToolDisperseNurbCurve(const KcGeNurbCurve2d& curve, std::vector<KcGePoint2d>& pts, KcGePoint2d& min,
                                         KcGePoint2d& max) {
  KcGePoint2d lo, hi;
  curve.orthoBoundBlock().getMinMaxPoints(lo, hi);
  const double eps = ToolCalcDisperseApproxEps(std::hypot(hi.x - lo.x, hi.y - lo.y) / 2.0);
  KcArray<KcGePoint2d> samples;
  KcArray<double> params;
  curve.InnerGetSamplePoints(eps, samples, params);
  const size_t from = pts.size();
  pts.reserve(from + static_cast<size_t>(std::max(0, samples.length())));
  for (int32_t i = 0; i < samples.length(); ++i) {
    pts.push_back(samples[i]);
  }
  return BoxOfAppended(pts, from, min, max);
}

bool GraphUnitOpt::ToolDisperseNurbCurveStatic(const KcGeNurbCurve2d& curve, KcArray<KcGePoint2d>& pts,
                                               bool& /*flag*/) {
  KcGePoint2d lo, hi;
  curve.orthoBoundBlock().getMinMaxPoints(lo, hi);
  double eps = kBoxSlack * std::hypot(hi.x - lo.x, hi.y - lo.y);
  if (!(eps > 0.0) || !std::isfinite(eps)) {
    constexpr double kEpsOfNoSize = 1e-6;  // a curve without a usable size
    eps = kEpsOfNoSize;
  }
  KcArray<double> params;
  const int32_t before = pts.length();
  curve.InnerGetSamplePoints(eps, pts, params);
  return pts.length() > before;
}

bool GraphUnitOpt::IsHz(const wchar_t* text) {
  for (const wchar_t* p = text; p && *p; ++p) {
    const auto c = static_cast<uint32_t>(*p);
    if ((c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF)) {
      return true;
    }
  }
  return false;
}

bool GraphUnitOpt::IsHz2(const wchar_t* text) {
  for (const wchar_t* p = text; p && *p; ++p) {
    const auto c = static_cast<uint32_t>(*p);
    if (c >= 0x4E00 && c <= 0x9FFF) {
      return true;
    }
  }
  return false;
}
