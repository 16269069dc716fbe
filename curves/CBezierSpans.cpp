// Bezier spans of NURBS curves. Within a knot interval the homogeneous curve is one polynomial of the
// degree, and its Bezier point j over [a, b] is the polar form of that polynomial at (a, ..., a, b, ..., b),
// j of them b: de Boor's triangle on the interval's own degree + 1 control points and 2 * degree knots,
// with a on some levels and b on the others. The spans are read straight from the stored points, with no
// evaluation of the curve.
#include "curves/CBezierSpans.h"

#include <algorithm>
#include <cmath>

#include "curves/CControlPoints.h"
#include "curves/CGeoStatus.h"
#include "curves/CNURBS.h"

namespace {

constexpr int32_t kMaxOrder = CKnots::kMaxDegree + 1;
// Halvings of one span while it is tested against a point.
constexpr int32_t kMaxNearDepth = 30;
// Halvings of one span past the end knots while its parts' weights are of both signs, and how far away
// (in the curve's reach) the ends of the last part about a zero of the weight must lie to leave it out.
constexpr int32_t kMaxSignDepth = 40;
constexpr double kFarSliverFactor = 1e9;
// Spans one curve may have: every stored knot, with room for an interval of a periodic curve that
// starts in one period and ends in the next.
constexpr size_t kMaxSpans = 2 * CKnots::kMaxKnots + 2;

// The degree + 1 homogeneous control points and 2 * degree knots that govern one knot span.
struct LocalPiece {
  int32_t degree = 0;
  double knots[2 * kMaxOrder] = {};  // knots[m] is the curve's knot span - degree + m, m in 1 .. 2 * degree
  double points[kMaxOrder][4] = {};  // (w x, w y, w z, w)
};

void readPiece(const CNURBS& curve, int32_t span, LocalPiece* piece) {
  const int32_t p = curve.degree();
  const CKnots& knots = *curve.knots();
  const CControlPoints& points = *curve.controlPoints();
  piece->degree = p;
  for (int32_t m = 1; m <= 2 * p; ++m) piece->knots[m] = knots.knotAt(span - p + m);
  for (int32_t j = 0; j <= p; ++j) {
    const C3Point h = points.pointAt(span - p + j);
    piece->points[j][0] = h.x;
    piece->points[j][1] = h.y;
    piece->points[j][2] = h.z;
    piece->points[j][3] = curve.weightAt(span - p + j);
  }
}

// One level of de Boor's triangle on the parameter u, in place: entries r .. p of d, as evaluateWeighted
// runs it.
void deBoorLevel(const LocalPiece& piece, int32_t r, double u, double d[][4]) {
  const int32_t p = piece.degree;
  for (int32_t j = p; j >= r; --j) {
    const double left = piece.knots[j];
    const double right = piece.knots[j + p - r + 1];
    const double alpha = right != left ? (u - left) / (right - left) : 0.0;
    for (int32_t k = 0; k < 4; ++k) d[j][k] = d[j - 1][k] + (d[j][k] - d[j - 1][k]) * alpha;
  }
}

// Bezier point p - r is the polar form at r times `from` and p - r times `to`: the levels on `from`
// are shared by all the points, each then takes its own levels on `to`.
void fillSpan(const CNURBS& curve, int32_t span, double from, double to, CBezierSpan* out) {
  LocalPiece piece;
  readPiece(curve, span, &piece);
  const int32_t p = piece.degree;
  out->degree = p;
  out->from = from;
  out->to = to;
  double onFrom[kMaxOrder][4];
  std::copy(&piece.points[0][0], &piece.points[0][0] + 4 * (p + 1), &onFrom[0][0]);
  for (int32_t r = 0; r <= p; ++r) {
    if (r > 0) deBoorLevel(piece, r, from, onFrom);
    double d[kMaxOrder][4];
    std::copy(&onFrom[0][0], &onFrom[0][0] + 4 * (p + 1), &d[0][0]);
    for (int32_t q = r + 1; q <= p; ++q) deBoorLevel(piece, q, to, d);
    std::copy(d[p], d[p] + 4, out->points[p - r]);
  }
}

bool makeSpan(const CNURBS& curve, int32_t span, double from, double to, CBezierSpan* out) {
  fillSpan(curve, span, from, to, out);
  return out->update();
}

// The largest coordinate of the curve's Euclidean control points of positive weight (the scale of the
// curve between its knots).
double controlReach(const CNURBS& curve) {
  const CControlPoints& points = *curve.controlPoints();
  double reach = 0.0;
  for (int32_t i = 0; i < points.count(); ++i) {
    const double w = curve.weightAt(i);
    if (!(w > 0.0)) continue;
    const C3Point h = points.pointAt(i);
    reach = std::max({reach, std::fabs(h.x / w), std::fabs(h.y / w), std::fabs(h.z / w)});
  }
  return reach;
}

// A part this narrow about a zero of the weight, whose ends both lie this many times the curve's reach
// away, runs off to infinity and back: no bounded curve it is asked about comes near it.
bool isFarSliver(const CBezierSpan& span, double reach) {
  const double bound = kFarSliverFactor * (reach + 1.0);
  for (int32_t i : {0, span.degree}) {
    const double w = span.points[i][3];
    if (w == 0.0) continue;
    const double x =
        std::max({std::fabs(span.points[i][0]), std::fabs(span.points[i][1]), std::fabs(span.points[i][2])});
    if (!(x > bound * std::fabs(w))) return false;
  }
  return true;
}

// Past an open curve's end knots the weight polynomial of a rational curve may change sign. A part on
// which every control weight is negative is the same curve with all four coordinates negated; a part
// with weights of both signs is halved until its parts are of one sign, and after kMaxSignDepth
// halvings the last part about the weight's zero is left out when it is a far sliver (else false).
bool appendOfOneSign(const CBezierSpan& span, int32_t depth, double reach, std::vector<CBezierSpan>* pieces) {
  bool positive = true;
  bool negative = true;
  for (int32_t i = 0; i <= span.degree; ++i) {
    positive = positive && span.points[i][3] > 0.0;
    negative = negative && span.points[i][3] < 0.0;
  }
  if (positive || negative) {
    pieces->push_back(span);
    if (negative) {
      for (int32_t i = 0; i <= span.degree; ++i) {
        for (double& c : pieces->back().points[i]) c = -c;
      }
    }
    return pieces->back().update();
  }
  if (depth >= kMaxSignDepth) return isFarSliver(span, reach);
  CBezierSpan left;
  CBezierSpan right;
  span.split(&left, &right);
  return appendOfOneSign(left, depth + 1, reach, pieces) && appendOfOneSign(right, depth + 1, reach, pieces);
}

bool boxHolds(const CBezierSpan& span, const C3Point& p, double margin) {
  return p.x >= span.low.x - margin && p.x <= span.high.x + margin && p.y >= span.low.y - margin &&
         p.y <= span.high.y + margin && p.z >= span.low.z - margin && p.z <= span.high.z + margin;
}

bool mayPassWithin(const CBezierSpan& span, const C3Point& point, double distance, double flat, int32_t depth) {
  if (!boxHolds(span, point, distance)) return false;
  if (span.flatness <= flat || depth >= kMaxNearDepth) {
    double sa = 0.0;
    double sb = 0.0;
    const double gap = segmentsDistance(span.pointAt(0), span.pointAt(span.degree), point, point, &sa, &sb);
    return gap <= span.flatness + distance;
  }
  CBezierSpan left;
  CBezierSpan right;
  if (!span.halve(&left, &right)) return true;
  return mayPassWithin(left, point, distance, flat, depth + 1) ||
         mayPassWithin(right, point, distance, flat, depth + 1);
}

}  // namespace

C3Point CBezierSpan::pointAt(int32_t i) const {
  const double w = points[i][3];
  return C3Point(points[i][0] / w, points[i][1] / w, points[i][2] / w);
}

bool CBezierSpan::evaluate(double u, C3Point* point, C3Point* derivative) const {
  double work[kMaxOrder][4];
  const int32_t n = degree + 1;
  for (int32_t i = 0; i < n; ++i) std::copy(points[i], points[i] + 4, work[i]);
  // Down to the two points whose edge is the tangent: H = lerp of them, H' = degree * their difference.
  for (int32_t r = 1; r < degree; ++r) {
    for (int32_t i = 0; i + r < n; ++i) {
      for (int32_t k = 0; k < 4; ++k) work[i][k] += (work[i + 1][k] - work[i][k]) * u;
    }
  }
  double h[4];
  double dh[4];
  for (int32_t k = 0; k < 4; ++k) {
    h[k] = work[0][k] + (work[1][k] - work[0][k]) * u;
    dh[k] = degree * (work[1][k] - work[0][k]);
  }
  if (!(h[3] > 0.0)) return false;
  *point = C3Point(h[0] / h[3], h[1] / h[3], h[2] / h[3]);
  // (H / w)' = (H' - C w') / w.
  *derivative =
      C3Point((dh[0] - point->x * dh[3]) / h[3], (dh[1] - point->y * dh[3]) / h[3], (dh[2] - point->z * dh[3]) / h[3]);
  return true;
}

bool CBezierSpan::update() {
  C3Point p[kMaxOrder];
  for (int32_t i = 0; i <= degree; ++i) {
    const double w = points[i][3];
    if (!(w > 0.0)) return false;
    p[i] = C3Point(points[i][0] / w, points[i][1] / w, points[i][2] / w);
  }
  const C3Point first = p[0];
  const C3Point chord = p[degree] - first;
  const double chordSquared = chord.dot(chord);
  const double chordLength = std::sqrt(chordSquared);
  low = high = first;
  flatness = 0.0;
  coneCos = chordLength > 0.0 ? 1.0 : -1.0;
  for (int32_t i = 1; i <= degree; ++i) {
    const C3Point edge = p[i] - p[i - 1];
    const double edgeLength = std::sqrt(edge.dot(edge));
    if (chordLength > 0.0 && edgeLength > 0.0)
      coneCos = std::min(coneCos, edge.dot(chord) / (edgeLength * chordLength));
    low = C3Point(std::min(low.x, p[i].x), std::min(low.y, p[i].y), std::min(low.z, p[i].z));
    high = C3Point(std::max(high.x, p[i].x), std::max(high.y, p[i].y), std::max(high.z, p[i].z));
    if (i == degree) continue;
    // The distance from the chord as a segment (the nearest point clamped to its ends).
    const C3Point offset = p[i] - first;
    const double s = chordSquared > 0.0 ? std::clamp(chord.dot(offset) / chordSquared, 0.0, 1.0) : 0.0;
    flatness = std::max(flatness, C3Point::distance(first + chord * s, p[i]));
  }
  size = C3Point::distance(low, high);
  return std::isfinite(flatness) && std::isfinite(coneCos) &&
         std::isfinite(low.x + low.y + low.z + high.x + high.y + high.z);
}

bool CBezierSpan::halve(CBezierSpan* left, CBezierSpan* right) const {
  split(left, right);
  return left->update() && right->update();
}

void CBezierSpan::split(CBezierSpan* left, CBezierSpan* right) const {
  double work[kMaxOrder][4];
  const int32_t n = degree + 1;
  for (int32_t i = 0; i < n; ++i) std::copy(points[i], points[i] + 4, work[i]);
  left->degree = right->degree = degree;
  const double mid = 0.5 * (from + to);
  left->from = from;
  left->to = mid;
  right->from = mid;
  right->to = to;
  // Row r of the triangle: its first entry is left point r, its last right point degree - r.
  std::copy(work[0], work[0] + 4, left->points[0]);
  std::copy(work[degree], work[degree] + 4, right->points[degree]);
  for (int32_t r = 1; r < n; ++r) {
    for (int32_t i = 0; i + r < n; ++i) {
      for (int32_t k = 0; k < 4; ++k) work[i][k] = 0.5 * (work[i][k] + work[i + 1][k]);
    }
    std::copy(work[0], work[0] + 4, left->points[r]);
    std::copy(work[degree - r], work[degree - r] + 4, right->points[degree - r]);
  }
}

namespace {

// The spans of the knot intervals the curve's interval meets; with `ofOneSign` each span whose
// weights are not all positive is handed on in parts of one sign (appendOfOneSign).
bool formSpans(const CNURBS& curve, bool ofOneSign, std::vector<CBezierSpan>* spans) {
  spans->clear();
  const double start = curve.startParam();
  const double end = curve.endParam();
  const int32_t degree = curve.degree();
  const CKnots* knots = curve.knots();
  const CControlPoints* points = curve.controlPoints();
  if (!(end > start) || degree < 1 || degree > CKnots::kMaxDegree) return false;
  if (knots == nullptr || points == nullptr || points->count() == 0 || knots->count() == 0) return false;
  int32_t span = 0;
  if (knots->findSpan(start, &span) != kGeoOk) return false;
  // An open curve follows its first span's polynomial before the first knot and its last span's past
  // the last stored knot; a periodic one goes on into the next period.
  const bool open = knots->isPeriodic() == 0.0;
  const int32_t last = knots->count() - 1;
  spans->reserve(static_cast<size_t>(knots->count()) + 1);
  double from = start;
  double reach = -1.0;
  for (size_t steps = 0; from < end; ++steps) {
    if (steps >= kMaxSpans) return false;
    const double next = open && span >= last ? end : knots->knotAt(span + 1);
    if (next > from) {
      const double to = std::min(next, end);
      if (ofOneSign) {
        CBezierSpan whole;
        fillSpan(curve, span, from, to, &whole);
        if (reach < 0.0) reach = controlReach(curve);
        if (!appendOfOneSign(whole, 0, reach, spans)) return false;
      } else {
        spans->emplace_back();
        if (!makeSpan(curve, span, from, to, &spans->back())) return false;
      }
      from = to;
    }
    // The next span of positive length (a periodic start that rounds onto the end of its span
    // moves on too).
    if (open && span >= last) continue;
    ++span;
    while ((!open || span < last) && !(knots->knotAt(span + 1) > knots->knotAt(span))) ++span;
  }
  return true;
}

}  // namespace

bool bezierSpans(const CNURBS& curve, std::vector<CBezierSpan>* spans) { return formSpans(curve, false, spans); }

bool bezierPieces(const CNURBS& curve, std::vector<CBezierSpan>* pieces) { return formSpans(curve, true, pieces); }

bool controlPointBox(const CNURBS& curve, C3Point* low, C3Point* high) {
  const CKnots* knots = curve.knots();
  const CControlPoints* points = curve.controlPoints();
  if (knots == nullptr || points == nullptr || points->count() == 0 || knots->count() == 0) return false;
  if (knots->isPeriodic() == 0.0 &&
      (curve.startParam() < knots->knotAt(0) || curve.endParam() > knots->knotAt(knots->count()))) {
    return false;
  }
  for (int32_t i = 0; i < points->count(); ++i) {
    const double w = curve.weightAt(i);
    if (!(w > 0.0)) return false;
    const C3Point h = points->pointAt(i);
    const C3Point p(h.x / w, h.y / w, h.z / w);
    if (i == 0) *low = *high = p;
    *low = C3Point(std::min(low->x, p.x), std::min(low->y, p.y), std::min(low->z, p.z));
    *high = C3Point(std::max(high->x, p.x), std::max(high->y, p.y), std::max(high->z, p.z));
  }
  return std::isfinite(low->x + low->y + low->z + high->x + high->y + high->z);
}

bool positiveControlPointBox(const CNURBS& curve, C3Point* low, C3Point* high) {
  const CControlPoints* points = curve.controlPoints();
  if (points == nullptr) return false;
  bool any = false;
  for (int32_t i = 0; i < points->count(); ++i) {
    const double w = curve.weightAt(i);
    if (!(w > 0.0)) continue;
    const C3Point h = points->pointAt(i);
    const C3Point p(h.x / w, h.y / w, h.z / w);
    if (!any) *low = *high = p;
    any = true;
    *low = C3Point(std::min(low->x, p.x), std::min(low->y, p.y), std::min(low->z, p.z));
    *high = C3Point(std::max(high->x, p.x), std::max(high->y, p.y), std::max(high->z, p.z));
  }
  return any && std::isfinite(low->x + low->y + low->z + high->x + high->y + high->z);
}

bool spansMayPassWithin(const std::vector<CBezierSpan>& spans, const C3Point& point, double distance, double flat) {
  for (const CBezierSpan& span : spans) {
    if (mayPassWithin(span, point, distance, flat, 0)) return true;
  }
  return false;
}

double segmentsDistance(const C3Point& a0, const C3Point& a1, const C3Point& b0, const C3Point& b1, double* sa,
                        double* sb) {
  const C3Point d1 = a1 - a0;
  const C3Point d2 = b1 - b0;
  const C3Point r = a0 - b0;
  const double a = d1.dot(d1);
  const double e = d2.dot(d2);
  const double f = d2.dot(r);
  double s = 0.0;
  double t = 0.0;
  if (a <= 0.0 && e <= 0.0) {
    // Two points.
  } else if (a <= 0.0) {
    t = std::clamp(f / e, 0.0, 1.0);
  } else {
    const double c = d1.dot(r);
    if (e <= 0.0) {
      s = std::clamp(-c / a, 0.0, 1.0);
    } else {
      const double b = d1.dot(d2);
      const double denominator = a * e - b * b;
      s = denominator > 0.0 ? std::clamp((b * f - c * e) / denominator, 0.0, 1.0) : 0.0;
      t = (b * s + f) / e;
      if (t < 0.0) {
        t = 0.0;
        s = std::clamp(-c / a, 0.0, 1.0);
      } else if (t > 1.0) {
        t = 1.0;
        s = std::clamp((b - c) / a, 0.0, 1.0);
      }
    }
  }
  *sa = s;
  *sb = t;
  return C3Point::distance(a0 + d1 * s, b0 + d2 * t);
}
