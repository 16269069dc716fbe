// Bezier spans of NURBS curves. Within a knot interval the homogeneous curve is one polynomial of the
// degree, so its Bezier points follow from degree + 1 of its values by one fixed matrix per degree (the
// inverse of the Bernstein basis at Chebyshev-Lobatto nodes, which keeps the ends exact).
#include "curves/CBezierSpans.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

#include "curves/CGeoConstants.h"
#include "curves/CGeoStatus.h"
#include "curves/CNURBS.h"
#include "curves/CRealArray.h"

namespace {

constexpr int32_t kMaxOrder = CKnots::kMaxDegree + 1;
constexpr int32_t kEveryKnot = 99;  // getBreakParams: breaks of any continuity
constexpr double kPi = kGeoExactPi;
// The fraction of a span at which its Bezier form is checked against the curve, off every node.
constexpr double kCheckFraction = 0.3;
// A check point may differ from the curve by this share of the span's size (the conversion's rounding).
constexpr double kCheckRelTol = 1e-9;
// Halvings of one span while it is tested against a point.
constexpr int32_t kMaxNearDepth = 30;

using Matrix = std::array<std::array<double, kMaxOrder>, kMaxOrder>;

struct Conversion {
  double nodes[kMaxOrder];
  Matrix inverse;  // Bezier point j = sum over i of inverse[j][i] * value at node i
};

double bernstein(int32_t degree, int32_t j, double s) {
  double binomial = 1.0;
  for (int32_t k = 1; k <= j; ++k) binomial = binomial * (degree - j + k) / k;
  return binomial * std::pow(s, j) * std::pow(1.0 - s, degree - j);
}

// Gauss-Jordan with partial pivoting on the (degree + 1)-square basis matrix.
Conversion makeConversion(int32_t degree) {
  Conversion c{};
  const int32_t n = degree + 1;
  for (int32_t i = 0; i < n; ++i) c.nodes[i] = degree == 0 ? 0.5 : (1.0 - std::cos(kPi * i / degree)) / 2.0;
  Matrix a{};
  for (int32_t i = 0; i < n; ++i) {
    for (int32_t j = 0; j < n; ++j) a[i][j] = bernstein(degree, j, c.nodes[i]);
    c.inverse[i][i] = 1.0;
  }
  for (int32_t col = 0; col < n; ++col) {
    int32_t pivot = col;
    for (int32_t r = col + 1; r < n; ++r) {
      if (std::fabs(a[r][col]) > std::fabs(a[pivot][col])) pivot = r;
    }
    std::swap(a[col], a[pivot]);
    std::swap(c.inverse[col], c.inverse[pivot]);
    const double scale = 1.0 / a[col][col];
    for (int32_t j = 0; j < n; ++j) {
      a[col][j] *= scale;
      c.inverse[col][j] *= scale;
    }
    for (int32_t r = 0; r < n; ++r) {
      if (r == col || a[r][col] == 0.0) continue;
      const double factor = a[r][col];
      for (int32_t j = 0; j < n; ++j) {
        a[r][j] -= factor * a[col][j];
        c.inverse[r][j] -= factor * c.inverse[col][j];
      }
    }
  }
  return c;
}

const Conversion& conversion(int32_t degree) {
  static const std::array<Conversion, kMaxOrder> table = [] {
    std::array<Conversion, kMaxOrder> made{};
    for (int32_t p = 0; p < kMaxOrder; ++p) made[p] = makeConversion(p);
    return made;
  }();
  return table[degree];
}

// The homogeneous point of a Bezier span at fraction s (de Casteljau).
void evaluateBezier(const CBezierSpan& span, double s, double out[4]) {
  double work[kMaxOrder][4];
  const int32_t n = span.degree + 1;
  for (int32_t i = 0; i < n; ++i) std::copy(span.points[i], span.points[i] + 4, work[i]);
  for (int32_t r = 1; r < n; ++r) {
    for (int32_t i = 0; i + r < n; ++i) {
      for (int32_t k = 0; k < 4; ++k) work[i][k] += (work[i + 1][k] - work[i][k]) * s;
    }
  }
  std::copy(work[0], work[0] + 4, out);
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

bool makeSpan(const CNURBS& curve, double from, double to, CBezierSpan* span) {
  const int32_t degree = curve.degree();
  const Conversion& c = conversion(degree);
  double values[kMaxOrder][4];
  for (int32_t i = 0; i <= degree; ++i) {
    C3Point h;
    double w = 0.0;
    const double t = i == degree ? to : from + (to - from) * c.nodes[i];
    if (curve.evaluateWeighted(t, &h, &w) != kGeoOk) return false;
    values[i][0] = h.x;
    values[i][1] = h.y;
    values[i][2] = h.z;
    values[i][3] = w;
  }
  span->degree = degree;
  span->from = from;
  span->to = to;
  for (int32_t j = 0; j <= degree; ++j) {
    for (int32_t k = 0; k < 4; ++k) {
      double sum = 0.0;
      for (int32_t i = 0; i <= degree; ++i) sum += c.inverse[j][i] * values[i][k];
      span->points[j][k] = sum;
    }
  }
  if (!span->update()) return false;
  // One point off the nodes tells a polynomial span from an interval that spans a knot.
  C3Point h;
  double w = 0.0;
  if (curve.evaluateWeighted(from + (to - from) * kCheckFraction, &h, &w) != kGeoOk || !(w > 0.0)) return false;
  double check[4];
  evaluateBezier(*span, kCheckFraction, check);
  if (!(check[3] > 0.0)) return false;
  const C3Point fromBezier(check[0] / check[3], check[1] / check[3], check[2] / check[3]);
  const double size = C3Point::distance(span->low, span->high);
  return C3Point::distance(fromBezier, h / w) <= kCheckRelTol * std::max(1.0, size);
}

}  // namespace

C3Point CBezierSpan::pointAt(int32_t i) const {
  const double w = points[i][3];
  return C3Point(points[i][0] / w, points[i][1] / w, points[i][2] / w);
}

bool CBezierSpan::update() {
  for (int32_t i = 0; i <= degree; ++i) {
    if (!(points[i][3] > 0.0)) return false;
  }
  low = high = pointAt(0);
  const C3Point first = low;
  const C3Point last = pointAt(degree);
  const C3Point chord = last - first;
  const double chordLength = std::sqrt(chord.dot(chord));
  flatness = 0.0;
  coneCos = chordLength > 0.0 ? 1.0 : -1.0;
  C3Point previous = first;
  for (int32_t i = 1; i <= degree; ++i) {
    const C3Point p = pointAt(i);
    const C3Point edge = p - previous;
    const double edgeLength = std::sqrt(edge.dot(edge));
    if (chordLength > 0.0 && edgeLength > 0.0)
      coneCos = std::min(coneCos, edge.dot(chord) / (edgeLength * chordLength));
    previous = p;
    low = C3Point(std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z));
    high = C3Point(std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z));
    double sa = 0.0;
    double sb = 0.0;
    if (i < degree) flatness = std::max(flatness, segmentsDistance(first, last, p, p, &sa, &sb));
  }
  return std::isfinite(flatness) && std::isfinite(coneCos) &&
         std::isfinite(low.x + low.y + low.z + high.x + high.y + high.z);
}

bool CBezierSpan::halve(CBezierSpan* left, CBezierSpan* right) const {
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
  return left->update() && right->update();
}

bool bezierSpans(const CNURBS& curve, std::vector<CBezierSpan>* spans) {
  spans->clear();
  const double start = curve.startParam();
  const double end = curve.endParam();
  const int32_t degree = curve.degree();
  if (!(end > start) || degree < 1 || degree > CKnots::kMaxDegree) return false;
  CRealArray* raw = nullptr;
  if (curve.getBreakParams(kEveryKnot, &raw) != kGeoOk || raw == nullptr) return false;
  const std::unique_ptr<CRealArray> breaks(raw);
  std::vector<double> cuts = {start, end};
  for (int32_t i = 0; i < breaks->count(); ++i) {
    if ((*breaks)[i] > start && (*breaks)[i] < end) cuts.push_back((*breaks)[i]);
  }
  std::sort(cuts.begin(), cuts.end());
  cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
  spans->resize(cuts.size() - 1);
  for (size_t i = 0; i + 1 < cuts.size(); ++i) {
    if (!makeSpan(curve, cuts[i], cuts[i + 1], &(*spans)[i])) return false;
  }
  return true;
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
