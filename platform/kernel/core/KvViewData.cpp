// View data: conversions, zoom, pan and the document bound. See KvViewData.h for the model.
#include "kernel/core/KvViewData.h"

#include "kernel/core/KvKernelKv.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

// Compared with lengths in drawing units, not pixels.
constexpr double kDegenerate = 1e-12;  // a window side at or below this has no size
constexpr double kMinUnitsPerPixel = 1e-8;
constexpr double kMaxUnitsPerPixel = 1e8;
constexpr double kMaxCoordinate = 1e15;
constexpr double kDefaultBoundFactor = 3.0;

// Rounds halves away from zero: 2.5 gives 3 and -2.5 gives -3. NaN gives 0.
int RoundToInt(double v) {
  if (!(v == v)) {
    return 0;
  }
  const double r = v < 0.0 ? -std::floor(-v + 0.5) : std::floor(v + 0.5);
  // The clamp has to come before the cast, because converting a double outside the int range is
  // undefined behaviour.
  if (r <= double(INT_MIN)) {
    return INT_MIN;
  }
  if (r >= double(INT_MAX)) {
    return INT_MAX;
  }
  return static_cast<int>(r);
}

}  // namespace

// The base is in logical pixels, the centre in drawing units. Only Limits and the base formulas
// read the centre, so callers that just need VisibleExtents pass zeros for it.
struct KvViewData::Window {
  double u;
  double twist;
  double baseX;
  double baseY;
  double centreX;
  double centreY;
};

KvViewData::KvViewData()
    : m_bkColor(Kv::GetDefBkColor()),
      m_dArcDensity(Kv::GetArcDisplayDensity()),
      m_bHighQuality(Kv::IsHighQualityDraw()) {
  Recompute();
}

// --- Coefficients.

void KvViewData::Recompute() {
  // Must run after any change of scale, twist, base or view height. The drawing-to-view
  // conversions read only these cached coefficients, while the inverse ones read scale, base and
  // height directly, so a missed call would make the two directions disagree.
  m_dCos = std::cos(m_dTwist);
  m_dSin = std::sin(m_dTwist);
  const double c = m_dCos;
  const double s = m_dSin;
  const double u = m_dUnitsPerPixel;
  // vx = (c x + s y)/u - Bx ; vy = Vy - ((-s x + c y)/u - By)
  m_xCoef[0] = c / u;
  m_xCoef[1] = s / u;
  m_xCoef[2] = -m_dBaseX;
  m_yCoef[0] = s / u;
  m_yCoef[1] = -c / u;
  // The height enters here because view y runs downward. With u = 2, no twist, B = (10, 5) and Vy
  // = 100, the drawing point (40, 30) gives vx = 20 - 10 = 10 and vy = 105 - 15 = 90.
  m_yCoef[2] = m_nVy + m_dBaseY;
  // Twist-free y-up pixels p = L - B: d = u (p + B).
  m_dS = u;
  m_dOx = u * m_dBaseX;
  m_dOy = u * m_dBaseY;
}

// The input is turned into the logical frame before it is stored, so GetViewBase returns the same
// numbers only when the twist is zero. With a quarter-turn twist, (10, 0) is stored as (0, -10).
void KvViewData::SetViewBase(double x, double y) {
  const double c = std::cos(m_dTwist);
  const double s = std::sin(m_dTwist);
  m_dBaseX = c * x + s * y;
  m_dBaseY = -s * x + c * y;
  Recompute();
}

void KvViewData::GetViewBase(double& x, double& y) const {
  x = m_dBaseX;
  y = m_dBaseY;
}

// --- Conversions.

double KvViewData::DxToVx(double x, double y) const { return m_xCoef[0] * x + m_xCoef[1] * y + m_xCoef[2]; }

double KvViewData::DyToVy(double x, double y) const { return m_yCoef[0] * x + m_yCoef[1] * y + m_yCoef[2]; }

// Undoes the steps in reverse: adds the base and flips y to reach logical pixels, then turns by +t
// and scales. With u = 2, no twist, B = (10, 5) and Vy = 100, pixel (10, 90) becomes logical (20,
// 15) and drawing (40, 30).
double KvViewData::VxToDx(double vx, double vy) const {
  const double lx = vx + m_dBaseX;
  const double ly = m_nVy - vy + m_dBaseY;
  return m_dUnitsPerPixel * (m_dCos * lx - m_dSin * ly);
}

double KvViewData::VyToDy(double vx, double vy) const {
  const double lx = vx + m_dBaseX;
  const double ly = m_nVy - vy + m_dBaseY;
  return m_dUnitsPerPixel * (m_dSin * lx + m_dCos * ly);
}

KcGePoint2d KvViewData::VpointToDpoint(const KcGePoint2d& v) const {
  return KcGePoint2d(VxToDx(v.x, v.y), VyToDy(v.x, v.y));
}

KcGePoint3d KvViewData::VpointToDpoint(const KcGePoint3d& v) const {
  return KcGePoint3d(VxToDx(v.x, v.y), VyToDy(v.x, v.y), v.z);
}

KcGePoint2d KvViewData::DpointToVpoint(const KcGePoint2d& d) const {
  return KcGePoint2d(DxToVx(d.x, d.y), DyToVy(d.x, d.y));
}

KcGePoint3d KvViewData::DpointToVpoint(const KcGePoint3d& d) const {
  return KcGePoint3d(DxToVx(d.x, d.y), DyToVy(d.x, d.y), d.z);
}

int KvViewData::Display_DxToVVx(double x, double y) const { return RoundToInt(DxToVx(x, y)); }

int KvViewData::Display_DyToVVy(double x, double y) const { return RoundToInt(DyToVy(x, y)); }

// Despite the name, the argument is a drawing point, not a view point.
CPoint KvViewData::Display_VpointToVVpoint(const KcGePoint2d& d) const {
  return CPoint(Display_DxToVVx(d.x, d.y), Display_DyToVVy(d.x, d.y));
}

KcGeMatrix3d KvViewData::getVToDMatrix() const {
  // d = u R(t) (p + B) for p = (x, Vy - vy).
  const double c = std::cos(m_dTwist);
  const double s = std::sin(m_dTwist);
  const double u = m_dUnitsPerPixel;
  KcGeMatrix3d m;
  m.entry[0][0] = u * c;
  m.entry[0][1] = -u * s;
  // The translation column is u R(t) B, the drawing position of the view's lower-left corner.
  m.entry[0][3] = u * (c * m_dBaseX - s * m_dBaseY);
  m.entry[1][0] = u * s;
  m.entry[1][1] = u * c;
  m.entry[1][3] = u * (s * m_dBaseX + c * m_dBaseY);
  return m;
}

void KvViewData::ClacOrthViewRect(const KcGePoint3d& p1, const KcGePoint3d& p2, KcGePoint3d& p3,
                                  KcGePoint3d& p4) const {
  // In view pixels the rectangle is axis-aligned.
  const KcGePoint2d v1 = DpointToVpoint(KcGePoint2d(p1.x, p1.y));
  const KcGePoint2d v2 = DpointToVpoint(KcGePoint2d(p2.x, p2.y));
  // Each missing corner takes one coordinate from either end of the diagonal, then goes back to
  // the drawing. Without twist, (0, 0) and (4, 3) give p3 = (4, 0) and p4 = (0, 3).
  const KcGePoint2d d3 = VpointToDpoint(KcGePoint2d(v2.x, v1.y));
  const KcGePoint2d d4 = VpointToDpoint(KcGePoint2d(v1.x, v2.y));
  p3.set(d3.x, d3.y, p1.z);
  p4.set(d4.x, d4.y, p1.z);
}

void KvViewData::GetPixelToDocParam(double& ox, double& oy, double& s) const {
  ox = m_dOx;
  oy = m_dOy;
  s = m_dS;
}

// --- Size.

bool KvViewData::SetViewSize(int w, int h, bool force) {
  if (w < 1 || h < 1) {
    return false;
  }
  // The candidate keeps scale, twist and base and changes only the size, so the visible window
  // grows or shrinks at its right and top sides. Without a bound there is nothing to leave, and
  // the size is accepted.
  if (!force && m_bHasDocBound) {
    const Window current{m_dUnitsPerPixel, m_dTwist, m_dBaseX, m_dBaseY, 0.0, 0.0};
    double ext[4];
    VisibleExtents(current, w, h, ext);
    if (!InsideDocBound(ext)) {
      return false;
    }
  }
  m_nVx = w;
  m_nVy = h;
  // The height is part of m_yCoef[2], so a resize alone already makes the coefficients stale.
  Recompute();
  return true;
}

// --- Document bound.

void KvViewData::VisibleExtents(const Window& w, int vx, int vy, double ext[4]) const {
  // The view's corners in logical coordinates, turned back into the drawing.
  const double c = std::cos(w.twist);
  const double s = std::sin(w.twist);
  const double lx[2] = {w.baseX, w.baseX + vx};
  const double ly[2] = {w.baseY, w.baseY + vy};
  // Starting from infinities lets the first corner set all four values. All corners are needed
  // because a turned view reaches further along the drawing axes: 100 x 100 pixels at u = 1 and 45
  // degrees span about 141.4 each way.
  ext[0] = ext[1] = HUGE_VAL;
  ext[2] = ext[3] = -HUGE_VAL;
  for (double x : lx) {
    for (double y : ly) {
      const double dx = w.u * (c * x - s * y);
      const double dy = w.u * (s * x + c * y);
      ext[0] = std::min(ext[0], dx);
      ext[1] = std::min(ext[1], dy);
      ext[2] = std::max(ext[2], dx);
      ext[3] = std::max(ext[3], dy);
    }
  }
}

bool KvViewData::InsideDocBound(const double ext[4]) const {
  // Rounding of the corner transforms must not flag a window that exactly fills the bound.
  constexpr double kRoundingShare = 1e-9;
  // The slack grows with the largest bound coordinate and is at least 1e-9; a bound reaching 1e6
  // tolerates 1e-3.
  const double slack = kRoundingShare * std::max({std::fabs(m_docBound[0]), std::fabs(m_docBound[1]),
                                                  std::fabs(m_docBound[2]), std::fabs(m_docBound[3]), 1.0});
  // With no bound the answer is false, so ZoomWTest then reports that a regeneration is needed.
  return m_bHasDocBound && ext[0] >= m_docBound[0] - slack && ext[1] >= m_docBound[1] - slack &&
         ext[2] <= m_docBound[2] + slack && ext[3] <= m_docBound[3] + slack;
}

void KvViewData::SetDocBound(const double ext[4], double factor) {
  // The margin is added on both sides: a range of 0 to 100 with factor 3 becomes -300 to 400,
  // seven times the width. Factor 0 keeps the extents as given.
  const double mx = (ext[2] - ext[0]) * factor;
  const double my = (ext[3] - ext[1]) * factor;
  m_docBound[0] = ext[0] - mx;
  m_docBound[1] = ext[1] - my;
  m_docBound[2] = ext[2] + mx;
  m_docBound[3] = ext[3] + my;
  m_bHasDocBound = true;
}

void KvViewData::GetDocBound(double& x0, double& y0, double& x1, double& y1) const {
  if (!m_bHasDocBound) {
    return;
  }
  x0 = m_docBound[0];
  y0 = m_docBound[1];
  x1 = m_docBound[2];
  y1 = m_docBound[3];
}

void KvViewData::ReCalcData(double w, double h, double factor, bool reset) {
  // `reset` asks for the dispersal precisions to be recomputed; they are derived from the current
  // scale on every use, so there is nothing cached to drop.
  (void)reset;
  const Window current{m_dUnitsPerPixel, m_dTwist, m_dBaseX, m_dBaseY, 0.0, 0.0};
  double ext[4];
  VisibleExtents(current, m_nVx, m_nVy, ext);
  SetDocBound(ext, factor > 0.0 ? factor : kDefaultBoundFactor);
  if (w > 0.0 && h > 0.0) {
    // The box is centred on the drawing point under the middle of the view. It can only widen the
    // bound, never shrink it.
    const double cx = VxToDx(m_nVx * 0.5, m_nVy * 0.5);
    const double cy = VyToDy(m_nVx * 0.5, m_nVy * 0.5);
    m_docBound[0] = std::min(m_docBound[0], cx - w * 0.5);
    m_docBound[1] = std::min(m_docBound[1], cy - h * 0.5);
    m_docBound[2] = std::max(m_docBound[2], cx + w * 0.5);
    m_docBound[3] = std::max(m_docBound[3], cy + h * 0.5);
  }
}

// --- Zoom and pan.

bool KvViewData::Plan(double x0, double y0, double x1, double y1, double twist, Window& out) const {
  // NaN would slip through the size test below, since every comparison with it is false.
  if (!std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(twist)) {
    return false;
  }
  const double c = std::cos(twist);
  const double s = std::sin(twist);
  // The diagonal in the rectangle's own (turned) frame gives its sides.
  const double dx = x1 - x0;
  const double dy = y1 - y0;
  const double w = std::fabs(c * dx + s * dy);
  const double h = std::fabs(-s * dx + c * dy);
  // One flat side is allowed, as the other still fixes the scale; only a window without any extent
  // is refused.
  if (w <= kDegenerate && h <= kDegenerate) {
    return false;
  }
  // The larger ratio makes the whole rectangle fit, with the spare room shared about the centre.
  // For (0, 0)-(200, 100) in a 100 x 100 view, u = max(2, 1) = 2 and the base becomes (0, -25), so
  // drawing y from -50 to 150 is visible.
  out.u = std::max(w / m_nVx, h / m_nVy);
  out.twist = twist;
  out.centreX = (x0 + x1) * 0.5;
  out.centreY = (y0 + y1) * 0.5;
  // The view centre (Vx/2, Vy/2) lies at logical B + (Vx/2, Vy/2).
  out.baseX = (c * out.centreX + s * out.centreY) / out.u - m_nVx * 0.5;
  out.baseY = (-s * out.centreX + c * out.centreY) / out.u - m_nVy * 0.5;
  return out.u > 0.0;
}

unsigned long KvViewData::Limits(const Window& w, bool checkScale) const {
  // Written as a negated <= so that a NaN centre is refused too. The last test catches a u so
  // small that its reciprocal, which GetVscale returns, overflows. Overflow is tested first and so
  // wins over the scale limits.
  if (!(std::fabs(w.centreX) <= kMaxCoordinate) || !(std::fabs(w.centreY) <= kMaxCoordinate) ||
      !std::isfinite(w.baseX) || !std::isfinite(w.baseY) || !std::isfinite(1.0 / w.u)) {
    return kZoomOverflow;
  }
  // The limits themselves are allowed: exactly 1e-8 passes.
  if (checkScale && w.u < kMinUnitsPerPixel) {
    return kZoomEnlargeLimit;
  }
  if (checkScale && w.u > kMaxUnitsPerPixel) {
    return kZoomShrinkLimit;
  }
  return 0;
}

// Performs no checks; a caller that wants limits must ask Limits first, so that a refusal leaves
// the view untouched.
void KvViewData::Apply(const Window& w) {
  m_dUnitsPerPixel = w.u;
  m_dTwist = w.twist;
  m_dBaseX = w.baseX;
  m_dBaseY = w.baseY;
  Recompute();
}

bool KvViewData::PlanZoomW(double x0, double y0, double x1, double y1, const double* twist, Window& w) const {
  if (!Plan(x0, y0, x1, y1, twist != nullptr ? *twist : 0.0, w)) {
    return false;
  }
  if (twist == nullptr) {
    // The rectangle is read untwisted; the view keeps its own twist around the same centre.
    w.twist = m_dTwist;
    // Scale and centre from the untwisted fit stay; only the base depends on the twist and is
    // worked out again.
    const double c = std::cos(m_dTwist);
    const double s = std::sin(m_dTwist);
    w.baseX = (c * w.centreX + s * w.centreY) / w.u - m_nVx * 0.5;
    w.baseY = (-s * w.centreX + c * w.centreY) / w.u - m_nVy * 0.5;
  }
  return true;
}

bool KvViewData::ZoomW(double x0, double y0, double x1, double y1, double* twist) {
  // `twist` is only read, and nothing is written to the view until the plan has succeeded.
  Window w{};
  if (!PlanZoomW(x0, y0, x1, y1, twist, w)) {
    return false;
  }
  Apply(w);
  return true;
}

bool KvViewData::ZoomWTest(double x0, double y0, double x1, double y1, bool& needsRegen, unsigned long& status,
                           double* twist) {
  Window w{};
  // A degenerate window returns before needsRegen is set, so the caller's value stays. A limit
  // refusal comes after it is set. On success `status` is left untouched.
  if (!PlanZoomW(x0, y0, x1, y1, twist, w)) {
    status = kZoomDegenerate;
    return false;
  }
  double ext[4];
  VisibleExtents(w, m_nVx, m_nVy, ext);
  needsRegen = !InsideDocBound(ext);
  const unsigned long refusal = Limits(w, true);
  if (refusal != 0) {
    status = refusal;
    return false;
  }
  return true;
}

bool KvViewData::OnlyZoomW(double x0, double y0, double x1, double y1, unsigned long& status) {
  Window w{};
  if (!Plan(x0, y0, x1, y1, m_dTwist, w)) {
    status = kZoomDegenerate;
    return false;
  }
  const unsigned long refusal = Limits(w, true);
  // `status` is written only on refusal, so the return value is what tells success.
  if (refusal != 0) {
    status = refusal;
    return false;
  }
  Apply(w);
  return true;
}

bool KvViewData::ZoomWImp(double x0, double y0, double x1, double y1, unsigned long& status, bool reserved,
                          double maxRatio) {
  (void)reserved;
  Window w{};
  if (!Plan(x0, y0, x1, y1, m_dTwist, w)) {
    status = kZoomDegenerate;
    return false;
  }
  // The scale check is off, so u may end up outside the normal limits here.
  const unsigned long refusal = Limits(w, false);
  if (refusal != 0) {
    status = refusal;
    return false;
  }
  Apply(w);
  double ext[4];
  VisibleExtents(w, m_nVx, m_nVy, ext);
  // The new window is already applied, so the bound is built around it. A ratio of zero or less
  // makes the bound the window itself, unlike ReCalcData, which falls back to 3.0.
  SetDocBound(ext, maxRatio > 0.0 ? maxRatio : 0.0);
  return true;
}

void KvViewData::ZoomWindowOfAlwaysReCalc(double x0, double y0, double x1, double y1, double* rotation, double margin) {
  const double cx = (x0 + x1) * 0.5;
  const double cy = (y0 + y1) * 0.5;
  // A local copy is always passed on, so a null `rotation` turns the view to zero instead of
  // keeping its present twist.
  double twist = rotation != nullptr ? *rotation : 0.0;
  // Both corners are scaled about the centre: 0 to 100 with margin 1.2 becomes -10 to 110.
  if (ZoomW(cx + (x0 - cx) * margin, cy + (y0 - cy) * margin, cx + (x1 - cx) * margin, cy + (y1 - cy) * margin,
            &twist)) {
    // The negative sizes skip the extra box, and factor 1.0 makes the bound three times the
    // visible window each way. A refused zoom leaves the old bound.
    ReCalcData(-1.0, -1.0, 1.0, true);
  }
}

bool KvViewData::OffsetLogicBase(double dx, double dy, unsigned long& status, bool reserved) {
  (void)reserved;
  if (!std::isfinite(dx) || !std::isfinite(dy)) {
    status = kZoomOverflow;
    return false;
  }
  // The drawing follows the mouse: right (dx > 0) and down (dy > 0, view y runs downward).
  Window w{m_dUnitsPerPixel, m_dTwist, m_dBaseX - dx, m_dBaseY + dy, 0.0, 0.0};
  const double c = std::cos(m_dTwist);
  const double s = std::sin(m_dTwist);
  // Limits judges the centre, so it is derived from the moved base: half the view is added and the
  // result turned back into the drawing.
  const double lx = w.baseX + m_nVx * 0.5;
  const double ly = w.baseY + m_nVy * 0.5;
  w.centreX = w.u * (c * lx - s * ly);
  w.centreY = w.u * (s * lx + c * ly);
  // A pan leaves u unchanged, so the scale is not checked; a view that ZoomWImp took past the
  // scale limits can still be panned.
  const unsigned long refusal = Limits(w, false);
  if (refusal != 0) {
    status = refusal;
    return false;
  }
  Apply(w);
  return true;
}

// --- Settings.

void KvViewData::GetViewSettings(double& arcDensity, bool& highQuality) const {
  arcDensity = m_dArcDensity;
  highQuality = m_bHighQuality;
}

// Neither setting enters the mapping, so no Recompute is needed.
void KvViewData::SetViewSettings(double arcDensity, bool highQuality) {
  m_dArcDensity = arcDensity;
  m_bHighQuality = highQuality;
}
