// Tolerance compares, angle normalisation and the arc, ellipse and rectangle constructions of KvT.
#include "base/KvMath.h"

#include "base/KvConstants.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace KvBase {
const double kPI = KvConst::kPi;
const double k2PI = KvConst::kTwoPi;
const double kPIDiv2 = KvConst::kHalfPi;
const double k270PI = 1.5 * KvConst::kPi;
const double kPIDiv180 = KvConst::kDegToRad;
const double k180DivPI = KvConst::kRadToDeg;
const double kDblEpsilon = KvConst::kZeroTol;
}  // namespace KvBase

namespace {

using KvConst::kPi;
using KvConst::kTwoPi;
constexpr double kTol = KvConst::kZeroTol;

// Angles beyond this magnitude carry no useful fraction of a turn any more; they become 0.
constexpr double kAngleLimit = 1e6;
// Coarse reduction steps keep the loop count small for large angles.
constexpr double kCoarseStep = 100000.0 * kTwoPi;  // 628318.5307179586
constexpr double kMediumStep = 1000.0 * kTwoPi;    // 6283.185307179586

// Exponent bits of a double: all zero for zero and subnormals, all one for infinities and NaNs.
uint64_t Bits(double v) {
  uint64_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  return bits;
}
constexpr uint64_t kExponentMask = 0x7FF0000000000000ULL;
constexpr uint64_t kFractionMask = 0x000FFFFFFFFFFFFFULL;

// Reduces one angle in place; false when it was unusable and has been set to 0.
bool ReduceAngle(double& ang) {
  if (!KvT::IsValidReal(ang) || std::fabs(ang) > kAngleLimit) {
    ang = 0.0;
    return false;
  }
  while (ang > kCoarseStep) ang -= kCoarseStep;
  while (ang < -kCoarseStep) ang += kCoarseStep;
  while (ang > kMediumStep) ang -= kMediumStep;
  while (ang < -kMediumStep) ang += kMediumStep;
  if (ang + kTol < 0.0) {
    while (ang + kTol < 0.0) ang += kTwoPi;
  } else {
    while (ang - kTol >= kTwoPi) ang -= kTwoPi;
  }
  return true;
}

// atan2 that stays defined when x or y is vanishingly small, or their ratio overflows.
double GuardedAtan(double y, double x) {
  constexpr double kTiny = 1e-300;
  const double ax = std::fabs(x);
  const double ay = std::fabs(y);
  if (ax < kTiny && ay < kTiny) return 0.0;
  if (ax < kTiny || (ay >= kTiny && std::log10(ay) - std::log10(ax) > 300.0)) {
    return y > 0.0 ? kPi / 2.0 : -kPi / 2.0;
  }
  double ang = std::atan(y / x);
  if (x < 0.0) ang += (y < 0.0) ? -kPi : kPi;
  return ang;
}

// Whether the point lies on the arc, comparing its angle about the centre after normalising it
// against the arc's already normalised start angle.
bool OnArc(double px, double py, double cx, double cy, double startAng, double endAng) {
  double s = startAng;
  double a = GuardedAtan(py - cy, px - cx);
  KvT::NormalizerAng(&s, &a);
  return startAng <= a && a <= endAng;
}

}  // namespace

namespace KvT {

bool IsZero(const double& value, const double& tolerance) { return -tolerance <= value && value <= tolerance; }

bool IsZeroInline(const double& value, const double& tolerance) { return IsZero(value, tolerance); }

bool IsEqual(const double& a, const double& b, const double& tolerance) {
  const double d = a - b;
  return -tolerance <= d && d <= tolerance;
}

bool IsValidReal(double value) {
  const uint64_t bits = Bits(value);
  const uint64_t exponent = bits & kExponentMask;
  if (exponent == kExponentMask) return false;            // infinity or NaN
  if (exponent == 0) return (bits & kFractionMask) == 0;  // zero yes, subnormal no
  return true;
}

bool IsNaN(double value) {
  const uint64_t bits = Bits(value);
  return (bits & kExponentMask) == kExponentMask && (bits & kFractionMask) != 0;
}

void NormalizerAng(double* startAng, double* endAng) {
  if (startAng == nullptr) return;
  if (!ReduceAngle(*startAng)) return;  // the end angle is left as it was
  if (endAng == nullptr) return;
  if (!ReduceAngle(*endAng)) return;
  if (*startAng > *endAng) *endAng += kTwoPi;
}

int ComputerIntersectArcAndArc(double cx1, double cy1, double r1, double startAng1, double endAng1, double cx2,
                               double cy2, double r2, double startAng2, double endAng2, double& x1, double& y1,
                               double& x2, double& y2) {
  r1 = std::fabs(r1);
  r2 = std::fabs(r2);
  const double dx = cx2 - cx1;
  const double dy = cy2 - cy1;
  const double d = std::sqrt(dx * dx + dy * dy);
  if (r1 < kTol || r2 < kTol) return -1;
  if (d - kTol > r1 + r2) return -1;             // apart
  if (d + kTol < std::fabs(r1 - r2)) return -1;  // one inside the other
  if (d < kTol) return -1;                       // concentric

  // Cosine of the angle at centre 1, in the factored form that loses less to cancellation.
  const double c = (d + r1 - r2) * (d + r1 + r2) / (2.0 * r1 * d) - 1.0;
  if (std::fabs(c) > 1.0000000001) return -1;

  const double along = r1 * c;
  const double m = along / d;
  const double footX = cx1 + m * dx;
  const double footY = cy1 + m * dy;
  const double sq = r1 * r1 - along * along;
  const double h = sq < 0.0 ? 0.0 : std::sqrt(sq);
  const double v = h / d;
  x1 = footX - v * dy;
  y1 = footY + v * dx;
  x2 = footX + v * dy;
  y2 = footY - v * dx;

  NormalizerAng(&startAng1, &endAng1);
  NormalizerAng(&startAng2, &endAng2);
  int mask = 0;
  if (OnArc(x1, y1, cx1, cy1, startAng1, endAng1)) mask |= 1;
  if (OnArc(x1, y1, cx2, cy2, startAng2, endAng2)) mask |= 2;
  if (OnArc(x2, y2, cx1, cy1, startAng1, endAng1)) mask |= 4;
  if (OnArc(x2, y2, cx2, cy2, startAng2, endAng2)) mask |= 8;
  return mask;
}

void ComputerEllipseArcAng(double ang, double* result, double a, double b, int16_t flag) {
  if (result == nullptr) return;
  NormalizerAng(&ang, nullptr);
  const double c = std::cos(ang);
  const double s = std::sin(ang);
  double x;
  if (flag != 0) {
    x = a * c / std::sqrt(a * a * c * c + b * b * s * s);
  } else {
    x = b * c / std::sqrt(b * b * c * c + a * a * s * s);
  }
  // A degenerate ellipse (0/0) gives NaN; keep the result defined by taking the angle itself.
  if (std::isnan(x)) x = c;
  x = std::clamp(x, -1.0, 1.0);
  const double theta = std::acos(x);
  *result = ang > kPi ? kTwoPi - theta : theta;
}

bool RectWithinRect(int minx1, int miny1, int maxx1, int maxy1, int minx2, int miny2, int maxx2, int maxy2) {
  return minx1 >= minx2 && maxx1 <= maxx2 && miny1 >= miny2 && maxy1 <= maxy2;
}

bool RectWithinRect(int minx1, int miny1, int maxx1, int maxy1, double minx2, double miny2, double maxx2,
                    double maxy2) {
  return minx1 >= minx2 && maxx1 <= maxx2 && miny1 >= miny2 && maxy1 <= maxy2;
}

bool RectWithinRect(double minx1, double miny1, double maxx1, double maxy1, double minx2, double miny2, double maxx2,
                    double maxy2) {
  return minx1 >= minx2 && maxx1 <= maxx2 && miny1 >= miny2 && maxy1 <= maxy2;
}

bool RectIntersect(double a, double b, double c, double d, double e, double f, double g, double h, double& rx1,
                   double& ry1, double& rx2, double& ry2, bool& firstWithin) {
  if (RectWithinRect(a, b, c, d, e, f, g, h)) {
    rx1 = a;
    ry1 = b;
    rx2 = c;
    ry2 = d;
    firstWithin = true;
    return true;
  }
  if (RectWithinRect(e, f, g, h, a, b, c, d)) {
    rx1 = e;
    ry1 = f;
    rx2 = g;
    ry2 = h;
    return true;
  }
  if (e >= c || a >= g || f >= d || b >= h) return false;  // no overlap of positive area
  rx1 = std::max(a, e);
  ry1 = std::max(b, f);
  rx2 = std::min(c, g);
  ry2 = std::min(d, h);
  return true;
}

bool CalcRectEncircle(double x1, double y1, double x2, double y2, double w, double h, double& rx1, double& ry1,
                      double& rx2, double& ry2) {
  const double minx = std::min(x1, x2);
  const double miny = std::min(y1, y2);
  const double width = std::fabs(x2 - x1);
  const double height = std::fabs(y2 - y1);
  if (IsZero(width, kTol) || IsZero(height, kTol) || IsZero(w, kTol) || IsZero(h, kTol)) {
    return false;
  }
  const double s = std::min(width / w, height / h);
  rx1 = minx + (width - w * s) / 2.0;
  rx2 = rx1 + w * s;
  ry1 = miny + (height - h * s) / 2.0;
  ry2 = ry1 + h * s;
  return true;
}

}  // namespace KvT
