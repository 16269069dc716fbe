// Exact loop measures by Green's theorem: the area is half the integral of x dy − y dx along the loop,
// which each piece contributes on its own.
#include "drawing/complex/KvHatchLoopMeasure.h"

#include "drawing/complex/KcDbHatch.h"

#include "base/KvConstants.h"
#include "base/KvMath.h"
#include "geometry/KcGeCircArc2d.h"
#include "geometry/KcGeContext.h"
#include "geometry/KcGeEllipArc2d.h"
#include "geometry/KcGeInterval.h"
#include "geometry/KcGeLineSeg2d.h"
#include "geometry/KcGeNurbCurve2d.h"

#include <algorithm>
#include <cmath>

namespace {

//! Outline points of a full turn of an arc, and of one curve edge.
constexpr int kOutlinePerTurn = 128;
constexpr int kOutlinePerCurve = 64;
//! Equal pieces of every spline span, each integrated by the 8-point Gauss-Legendre rule.
constexpr int kPiecesPerSpan = 8;

constexpr double kGaussNodes[8] = {-0.9602898564975363, -0.7966664774136267, -0.5255324099163290, -0.1834346424956498,
                                   0.1834346424956498,  0.5255324099163290,  0.7966664774136267,  0.9602898564975363};
constexpr double kGaussWeights[8] = {0.1012285362903763, 0.2223810344533745, 0.3137066458778873, 0.3626837833783620,
                                     0.3626837833783620, 0.3137066458778873, 0.2223810344533745, 0.1012285362903763};

double cross(const KcGePoint2d& a, const KcGePoint2d& b) { return a.x * b.y - a.y * b.x; }
double cross(const KcGeVector2d& a, const KcGeVector2d& b) { return a.x * b.y - a.y * b.x; }

//! The piece's share of the loop: half the integral of x dy − y dx, and its length.
struct Share {
  double area = 0.0;
  double length = 0.0;
  void add(const Share& other) {
    area += other.area;
    length += other.length;
  }
};

void appendPoint(KcArray<KcGePoint2d>& outline, const KcGePoint2d& p) {
  if (outline.isEmpty() || !outline.last().isEqualTo(p, KcGeContext::gTol)) {
    outline.append(p);
  }
}

Share lineShare(const KcGePoint2d& a, const KcGePoint2d& b) { return Share{cross(a, b) / 2.0, a.distanceTo(b)}; }

//! A polyline segment with a bulge: the chord's share plus the circular segment between chord and arc,
//! counted positive for a counter-clockwise arc.
Share bulgeShare(const KcGePoint2d& a, const KcGePoint2d& b, double bulge, KcArray<KcGePoint2d>& outline) {
  const double sweep = 4.0 * std::atan(std::fabs(bulge));
  const double chord = a.distanceTo(b);
  const double radius = chord / (2.0 * std::sin(sweep / 2.0));
  Share share = lineShare(a, b);
  const double segment = radius * radius / 2.0 * (sweep - std::sin(sweep));
  share.area += bulge > 0.0 ? segment : -segment;
  share.length = radius * sweep;
  const KcGeCircArc2d arc(a, b, bulge, false);
  KcGeInterval range;
  arc.getInterval(range);
  const int steps = std::max(4, static_cast<int>(std::ceil(sweep / (2.0 * KvConst::kPi) * kOutlinePerTurn)));
  for (int k = 0; k < steps; ++k) {
    const double t = range.lowerBound() + (range.upperBound() - range.lowerBound()) * k / steps;
    appendPoint(outline, arc.evalPoint(t));
  }
  return share;
}

//! Integrates the area and length integrands of a curve over [lo, hi] in `pieces` equal parts.
Share gaussShare(const KcGeCurve2d& curve, double lo, double hi, int pieces) {
  Share share;
  const double step = (hi - lo) / pieces;
  for (int p = 0; p < pieces; ++p) {
    const double mid = lo + step * (p + 0.5);
    for (int k = 0; k < 8; ++k) {
      const double t = mid + step / 2.0 * kGaussNodes[k];
      const KcGePoint2d at = curve.evalPoint(t);
      const KcGeVector2d speed = curve.getFirstDeriv(t);
      const double w = kGaussWeights[k] * step / 2.0;
      share.area += w * (at.x * speed.y - at.y * speed.x) / 2.0;
      share.length += w * speed.length();
    }
  }
  return share;
}

//! The curve's outline points from `from` to `to` (parameters), both ends included.
void sampleCurve(const KcGeCurve2d& curve, double from, double to, KcArray<KcGePoint2d>& outline) {
  for (int k = 0; k <= kOutlinePerCurve; ++k) {
    appendPoint(outline, curve.evalPoint(from + (to - from) * k / kOutlinePerCurve));
  }
}

void sampleCurve(const KcGeCurve2d& curve, KcArray<KcGePoint2d>& outline) {
  KcGeInterval range;
  curve.getInterval(range);
  sampleCurve(curve, range.lowerBound(), range.upperBound(), outline);
}

//! A circular or elliptical arc p(t) = c + a cos t e1 + b sin t e2: x dy − y dx integrates to
//! c × (end − start) + s a b Δt, s = ±1 the turn of the way from start to end. A clockwise arc's
//! parameters run from its end to its start, so the way is read from the arc's own start point.
template <typename Arc>
Share conicShare(const Arc& arc, double a, double b, bool circle, KcArray<KcGePoint2d>& outline) {
  KcGeInterval range;
  arc.getInterval(range);
  const double lo = range.lowerBound(), hi = range.upperBound();
  const KcGePoint2d start = arc.startPoint(), end = arc.endPoint(), centre = arc.center();
  const bool backwards =
      !arc.evalPoint(lo).isEqualTo(start, KcGeContext::gTol) && arc.evalPoint(hi).isEqualTo(start, KcGeContext::gTol);
  const KcGeVector2d radial = arc.evalPoint(lo) - centre;
  double turn = cross(radial, arc.getFirstDeriv(lo)) >= 0.0 ? 1.0 : -1.0;
  if (backwards) {
    turn = -turn;
  }
  Share share;
  share.area = (cross(centre, end) - cross(centre, start) + turn * a * b * (hi - lo)) / 2.0;
  share.length = circle ? a * (hi - lo) : gaussShare(arc, lo, hi, 16).length;
  sampleCurve(arc, backwards ? hi : lo, backwards ? lo : hi, outline);
  return share;
}

Share splineShare(const KcGeNurbCurve2d& curve) {
  std::int32_t degree = 0;
  bool rational = false, periodic = false;
  KcArray<double> knots, weights;
  KcArray<KcGePoint2d> controls;
  double knotTolerance = 0.0;
  curve.getDefinitionData(degree, rational, periodic, knots, controls, weights, knotTolerance);
  KcGeInterval range;
  curve.getInterval(range);
  const double lo = range.lowerBound(), hi = range.upperBound();
  // The spans between the distinct knots inside the curve's range: the curve is smooth on each.
  KcArray<double> cuts;
  cuts.append(lo);
  for (int i = 0; i < knots.length(); ++i) {
    if (knots[i] > cuts.last() + 1e-12 && knots[i] < hi - 1e-12) {
      cuts.append(knots[i]);
    }
  }
  cuts.append(hi);
  Share share;
  for (int i = 1; i < cuts.length(); ++i) {
    share.add(gaussShare(curve, cuts[i - 1], cuts[i], kPiecesPerSpan));
  }
  return share;
}

bool measurePolyline(const HatchLoop& loop, Share& share, KcArray<KcGePoint2d>& outline) {
  const int n = loop.vertices.length();
  for (int i = 0; i < n; ++i) {
    const KcGePoint2d& v = loop.vertices[i];
    const KcGePoint2d& next = loop.vertices[(i + 1) % n];
    const double bulge = i < loop.bulges.length() ? loop.bulges[i] : 0.0;
    if (next.isEqualTo(v, KcGeContext::gTol)) {
      appendPoint(outline, v);
      continue;
    }
    if (KvT::IsZero(bulge, KvBase::kDblEpsilon)) {
      share.add(lineShare(v, next));
      appendPoint(outline, v);
    } else {
      share.add(bulgeShare(v, next, bulge, outline));
    }
  }
  return true;
}

bool measureEdges(const HatchLoop& loop, Share& share, KcArray<KcGePoint2d>& outline) {
  const int count = std::min(loop.edges.length(), loop.edgeTypes.length());
  for (int i = 0; i < count; ++i) {
    const void* edge = loop.edges[i];
    switch (loop.edgeTypes[i]) {
      case KcDbHatch::kLine: {
        const auto& seg = *static_cast<const KcGeLineSeg2d*>(edge);
        share.add(lineShare(seg.startPoint(), seg.endPoint()));
        appendPoint(outline, seg.startPoint());
        appendPoint(outline, seg.endPoint());
        break;
      }
      case KcDbHatch::kCirArc: {
        const auto& arc = *static_cast<const KcGeCircArc2d*>(edge);
        share.add(conicShare(arc, arc.radius(), arc.radius(), true, outline));
        break;
      }
      case KcDbHatch::kEllArc: {
        const auto& arc = *static_cast<const KcGeEllipArc2d*>(edge);
        share.add(conicShare(arc, arc.majorRadius(), arc.minorRadius(), false, outline));
        break;
      }
      case KcDbHatch::kSpline: {
        const auto& curve = *static_cast<const KcGeNurbCurve2d*>(edge);
        share.add(splineShare(curve));
        sampleCurve(curve, outline);
        break;
      }
      default:
        return false;
    }
  }
  // An edge loop left open is closed by the straight way back, as its flattening closes it.
  if (!outline.isEmpty()) {
    const KcGePoint2d first = outline.first(), last = outline.last();
    if (!first.isEqualTo(last, KcGeContext::gTol)) {
      share.add(lineShare(last, first));
    }
  }
  return true;
}

}  // namespace

bool KvMeasureHatchLoop(const HatchLoop& loop, KvHatchLoopMeasure& out) {
  out.signedArea = 0.0;
  out.length = 0.0;
  out.outline.removeAll();
  Share share;
  bool known = false;
  if (loop.kind == 1) {
    known = measurePolyline(loop, share, out.outline);
  } else if (loop.kind == 2) {
    known = measureEdges(loop, share, out.outline);
  }
  if (!known) {
    return false;
  }
  if (out.outline.length() > 1 && out.outline.first().isEqualTo(out.outline.last(), KcGeContext::gTol)) {
    out.outline.removeLast();
  }
  if (out.outline.length() < 3) {
    return false;
  }
  out.outline.append(out.outline.first());
  out.signedArea = share.area;
  out.length = share.length;
  return true;
}
