// Crossings of a segment or an elliptical arc with a NURBS curve by subdivision of Bezier pieces.
#include "curves/CLineArcNURBS.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "curves/CBernsteinRoots.h"
#include "curves/CControlPoints.h"
#include "curves/CCurve.h"
#include "curves/CEllipArc.h"
#include "curves/CGeoConstants.h"
#include "curves/CGeoIntersect.h"
#include "curves/CGeoStatus.h"
#include "curves/CKnots.h"
#include "curves/CNURBS.h"
#include "curves/CRealArray.h"
#include "curves/CSpanSubdivision.h"

namespace {

// Boxes are widened by this share of the pair's size beyond the tolerance (rounding of the pieces).
constexpr double kBoxMarginFraction = 1e-12;
// The widest turn of one rational quadratic piece of an arc.
constexpr double kQuarterTurn = 0.5 * kGeoPi;
// Pieces an arc may have (its interval may span several turns).
constexpr int32_t kMaxArcPieces = 64;

void setPoint(CBezierSpan* piece, int32_t i, const C3Point& p, double w) {
  piece->points[i][0] = p.x * w;
  piece->points[i][1] = p.y * w;
  piece->points[i][2] = p.z * w;
  piece->points[i][3] = w;
}

bool linePieces(const CCurve& line, std::vector<CBezierSpan>* pieces) {
  C3Point start;
  C3Point end;
  if (line.evaluatePoint(line.startParam(), &start) != kGeoOk || line.evaluatePoint(line.endParam(), &end) != kGeoOk) {
    return false;
  }
  CBezierSpan piece;
  piece.degree = 1;
  piece.from = line.startParam();
  piece.to = line.endParam();
  setPoint(&piece, 0, start, 1.0);
  setPoint(&piece, 1, end, 1.0);
  if (!piece.update()) return false;
  pieces->push_back(piece);
  return true;
}

// C + U cos t + V sin t over [a, b] is the rational quadratic with end points at a and b and the middle
// point C + (U cos m + V sin m) / cos h of weight cos h, m the middle angle and h the half sweep.
bool arcPieces(const CEllipArc& arc, std::vector<CBezierSpan>* pieces) {
  const double start = arc.startParam();
  const double sweep = arc.endParam() - start;
  if (!(sweep > 0.0) || !std::isfinite(sweep)) return false;
  const int32_t count = static_cast<int32_t>(std::ceil(sweep / kQuarterTurn));
  if (count < 1 || count > kMaxArcPieces) return false;
  const C3Point& c = arc.centre();
  const C3Point& u = arc.firstAxis();
  const C3Point& v = arc.secondAxis();
  const double half = 0.5 * sweep / count;
  const double weight = std::cos(half);
  for (int32_t i = 0; i < count; ++i) {
    const double a = start + sweep * i / count;
    const double b = i + 1 == count ? arc.endParam() : start + sweep * (i + 1) / count;
    const double m = 0.5 * (a + b);
    CBezierSpan piece;
    piece.degree = 2;
    piece.from = a;
    piece.to = b;
    setPoint(&piece, 0, c + u * std::cos(a) + v * std::sin(a), 1.0);
    setPoint(&piece, 1, c + (u * std::cos(m) + v * std::sin(m)) / weight, weight);
    setPoint(&piece, 2, c + u * std::cos(b) + v * std::sin(b), 1.0);
    if (!piece.update()) return false;
    pieces->push_back(piece);
  }
  return true;
}

// An arc's angle at a point of one of its pieces: the point's coordinates in U and V (the Gram system of
// the conjugate pair) give cos t and sin t; the turn taken nearest the piece's own interval.
class ArcParams : public CSpanParams {
 public:
  explicit ArcParams(const CEllipArc& arc) : m_arc(arc) {}

  double paramAt(const CBezierSpan& piece, double u) const override {
    const double guess = CSpanParams::paramAt(piece, u);
    C3Point point;
    C3Point derivative;
    if (!piece.evaluate(u, &point, &derivative)) return guess;
    const C3Point& a = m_arc.firstAxis();
    const C3Point& b = m_arc.secondAxis();
    const C3Point w = point - m_arc.centre();
    const double aa = a.dot(a);
    const double ab = a.dot(b);
    const double bb = b.dot(b);
    const double det = aa * bb - ab * ab;
    if (!(det > 0.0)) return guess;
    const double wa = w.dot(a);
    const double wb = w.dot(b);
    const double cosine = (bb * wa - ab * wb) / det;
    const double sine = (aa * wb - ab * wa) / det;
    const double angle = std::atan2(sine, cosine);
    const double t = angle + kGeoTwoPi * std::round((guess - angle) / kGeoTwoPi);
    return std::isfinite(t) ? t : guess;
  }

 private:
  const CEllipArc& m_arc;
};

bool boxesApart(const C3Point& low1, const C3Point& high1, const C3Point& low2, const C3Point& high2,
                double tolerance) {
  const C3Point low(std::min(low1.x, low2.x), std::min(low1.y, low2.y), std::min(low1.z, low2.z));
  const C3Point high(std::max(high1.x, high2.x), std::max(high1.y, high2.y), std::max(high1.z, high2.z));
  const double margin = tolerance + kBoxMarginFraction * C3Point::distance(low, high);
  return low1.x > high2.x + margin || low2.x > high1.x + margin || low1.y > high2.y + margin ||
         low2.y > high1.y + margin || low1.z > high2.z + margin || low2.z > high1.z + margin;
}

// Clips and halvings one intersection may spend on the roots of its pieces (an overlap would otherwise
// halve without end).
constexpr int32_t kRootBudget = 20000;
// Coefficients this share of the largest count as 0 (rounding), so that roots at piece ends are kept.
constexpr double kCoefficientMargin = 1e-12;
// A root whose point lies this share of the segment or this angle beyond the other curve's ends seeds no
// solve.
constexpr double kBeyondEnds = 1e-6;

double binomial(int32_t n, int32_t k) {
  double b = 1.0;
  for (int32_t i = 1; i <= k; ++i) b = b * (n - k + i) / i;
  return b;
}

// The implicit equation of the first curve of the pair, in the XY plane of both curves: a line's signed
// distance n . (P - S), or a conic's |M^-1 (P - C)|^2 - 1 (M the axes U, V as columns). Along a rational
// piece H / w it is a polynomial once multiplied by w (line) or w^2 (conic), in Bernstein form from the
// piece's homogeneous points, positive weights keeping the roots: the crossings with the whole line or
// conic. Each root seeds the pair's two-curve solve, which gives the crossing itself.
class ImplicitRoute {
 public:
  ImplicitRoute(const CCurvePair& pair, double tolerance, CRealArray* list1, CRealArray* list2)
      : m_pair(pair), m_tolerance(tolerance), m_list1(list1), m_list2(list2) {}

  // False when the route does not apply (curves outside one XY plane, a line of no length, a conic
  // whose axes are parallel): the caller takes another.
  bool prepare(const CNURBS& nurbs) {
    const CCurve& first = *m_pair.first();
    if (!inPlane(nurbs)) return false;
    if (first.typeCode() == CCurve::kLineType) {
      if (first.evaluatePoint(first.startParam(), &m_origin) != kGeoOk ||
          first.evaluatePoint(first.endParam(), &m_end) != kGeoOk) {
        return false;
      }
      const C3Point d = m_end - m_origin;
      const double length = std::hypot(d.x, d.y);
      if (!(length > 0.0) || !std::isfinite(length) || d.z != 0.0 || m_origin.z != m_z) return false;
      m_normal = C3Point(-d.y / length, d.x / length, 0.0);
      m_line = true;
      return true;
    }
    const auto& arc = static_cast<const CEllipArc&>(first);
    const C3Point& u = arc.firstAxis();
    const C3Point& v = arc.secondAxis();
    m_origin = arc.centre();
    if (u.z != 0.0 || v.z != 0.0 || m_origin.z != m_z) return false;
    const double det = u.x * v.y - u.y * v.x;
    if (!(std::fabs(det) > 0.0) || !std::isfinite(det)) return false;
    // M^-1 = [v.y -v.x; -u.y u.x] / det.
    m_inverse[0] = v.y / det;
    m_inverse[1] = -v.x / det;
    m_inverse[2] = -u.y / det;
    m_inverse[3] = u.x / det;
    m_line = false;
    return std::isfinite(m_inverse[0] + m_inverse[1] + m_inverse[2] + m_inverse[3]);
  }

  // 0, or the first failing status of an append.
  int32_t run(const std::vector<CBezierSpan>& pieces) {
    std::vector<double> roots;
    for (const CBezierSpan& piece : pieces) {
      double c[kMaxBernsteinDegree + 1];
      const int32_t degree = m_line ? lineCoefficients(piece, c) : conicCoefficients(piece, c);
      double largest = 0.0;
      for (int32_t i = 0; i <= degree; ++i) largest = std::max(largest, std::fabs(c[i]));
      if (!std::isfinite(largest)) continue;
      roots.clear();
      if (!bernsteinRoots(c, degree, kCoefficientMargin * largest, &m_budget, &roots)) continue;
      for (double u : roots) {
        const int32_t status = seed(piece, u);
        if (status != kGeoOk) return status;
      }
    }
    return kGeoOk;
  }

 private:
  // Every control point in one XY plane (m_z).
  bool inPlane(const CNURBS& nurbs) {
    const CControlPoints* points = nurbs.controlPoints();
    if (points == nullptr || points->count() == 0) return false;
    for (int32_t i = 0; i < points->count(); ++i) {
      const double w = nurbs.weightAt(i);
      const double z = points->pointAt(i).z / w;
      if (i == 0) m_z = z;
      if (z != m_z) return false;
    }
    return std::isfinite(m_z);
  }

  int32_t lineCoefficients(const CBezierSpan& piece, double* c) const {
    const double offset = m_normal.x * m_origin.x + m_normal.y * m_origin.y;
    for (int32_t i = 0; i <= piece.degree; ++i) {
      const double* h = piece.points[i];
      c[i] = m_normal.x * h[0] + m_normal.y * h[1] - offset * h[3];
    }
    return piece.degree;
  }

  // g = M^-1 (H - C w) has Bernstein points g_i; g . g - w^2 of degree 2p takes, at k, the products of
  // the points i + j = k weighted by C(p, i) C(p, j) / C(2p, k).
  int32_t conicCoefficients(const CBezierSpan& piece, double* c) const {
    const int32_t p = piece.degree;
    double gx[CKnots::kMaxDegree + 1];
    double gy[CKnots::kMaxDegree + 1];
    double w[CKnots::kMaxDegree + 1];
    for (int32_t i = 0; i <= p; ++i) {
      const double* h = piece.points[i];
      const double x = h[0] - m_origin.x * h[3];
      const double y = h[1] - m_origin.y * h[3];
      gx[i] = m_inverse[0] * x + m_inverse[1] * y;
      gy[i] = m_inverse[2] * x + m_inverse[3] * y;
      w[i] = h[3];
    }
    for (int32_t k = 0; k <= 2 * p; ++k) {
      double sum = 0.0;
      for (int32_t i = std::max(0, k - p); i <= std::min(p, k); ++i) {
        const int32_t j = k - i;
        sum += binomial(p, i) * binomial(p, j) * (gx[i] * gx[j] + gy[i] * gy[j] - w[i] * w[j]);
      }
      c[k] = sum / binomial(2 * p, k);
    }
    return 2 * p;
  }

  // The first curve's parameter at a point of the piece, or false when the point lies beyond its ends.
  bool paramOnFirst(const C3Point& point, double* t) const {
    const CCurve& first = *m_pair.first();
    const double start = first.startParam();
    const double end = first.endParam();
    if (m_line) {
      const C3Point d = m_end - m_origin;
      const double s = (point - m_origin).dot(d) / d.dot(d);
      if (s < -kBeyondEnds - m_tolerance / d.length() || s > 1.0 + kBeyondEnds + m_tolerance / d.length()) {
        return false;
      }
      *t = start + (end - start) * s;
      return true;
    }
    const double x = point.x - m_origin.x;
    const double y = point.y - m_origin.y;
    const double angle = std::atan2(m_inverse[2] * x + m_inverse[3] * y, m_inverse[0] * x + m_inverse[1] * y);
    // The turn at or after the start (less the margin), which must not pass the end.
    double a = angle + kGeoTwoPi * std::ceil((start - kBeyondEnds - angle) / kGeoTwoPi);
    if (a > end + kBeyondEnds) return false;
    *t = a;
    return std::isfinite(a);
  }

  int32_t seed(const CBezierSpan& piece, double u) {
    C3Point point;
    C3Point derivative;
    if (!piece.evaluate(u, &point, &derivative)) return kGeoOk;
    double seed1 = 0.0;
    if (!paramOnFirst(point, &seed1)) return kGeoOk;
    const double seed2 = piece.from + (piece.to - piece.from) * u;
    double t1 = 0.0;
    double t2 = 0.0;
    if (solveIntersection(m_pair, seed1, seed2, &t1, &t2, m_tolerance) != kGeoOk) return kGeoOk;
    C3Point p1;
    C3Point p2;
    if (m_pair.first()->evaluatePoint(t1, &p1) != kGeoOk || m_pair.second()->evaluatePoint(t2, &p2) != kGeoOk) {
      return kGeoOk;
    }
    if (!(C3Point::distance(p1, p2) <= m_tolerance)) return kGeoOk;
    return addIntersection(t1, t2, m_pair.swapped(), m_list1, m_list2);
  }

  const CCurvePair& m_pair;
  double m_tolerance;
  CRealArray* m_list1;
  CRealArray* m_list2;
  int32_t m_budget = kRootBudget;
  bool m_line = false;
  double m_z = 0.0;
  C3Point m_origin;          // the line's start or the conic's centre
  C3Point m_end;             // the line's end
  C3Point m_normal;          // the line's unit normal in the plane
  double m_inverse[4] = {};  // M^-1 by rows
};

}  // namespace

bool lineOrArcPieces(const CCurve& curve, std::vector<CBezierSpan>* pieces) {
  pieces->clear();
  if (curve.typeCode() == CCurve::kLineType) return linePieces(curve, pieces);
  if (curve.typeCode() == CCurve::kEllipArcType) return arcPieces(static_cast<const CEllipArc&>(curve), pieces);
  return false;
}

CLineArcNURBS::~CLineArcNURBS() = default;

int32_t CLineArcNURBS::intersect(CRealArray* list1, CRealArray* list2, double tolerance) const {
  list1->removeAll();
  list2->removeAll();
  const auto* nurbs = static_cast<const CNURBS*>(m_second);
  m_formed = false;
  m_apart = false;
  if (!lineOrArcPieces(*m_first, &m_pieces1)) return intersectBySeeds(list1, list2, tolerance);
  C3Point low1;
  C3Point high1;
  C3Point low2;
  C3Point high2;
  if (piecesBox(m_pieces1, &low1, &high1) && controlPointBox(*nurbs, &low2, &high2)) {
    m_apart = boxesApart(low1, high1, low2, high2, tolerance);
    if (m_apart) return kGeoOk;
  }
  if (!bezierPieces(*nurbs, &m_pieces2)) return intersectBySeeds(list1, list2, tolerance);
  m_formed = true;
  CScaleBox own;
  const bool past = farReachingScale(*nurbs, &own);
  const double size = piecesPairSize(m_pieces1, nullptr, m_pieces2, past ? &own : nullptr);
  if (!std::isfinite(size)) return intersectBySeeds(list1, list2, tolerance);
  ImplicitRoute implicit(*this, tolerance, list1, list2);
  if (implicit.prepare(*nurbs)) return implicit.run(m_pieces2);
  const CSpanParams linear;
  if (m_first->typeCode() == CCurve::kEllipArcType) {
    const ArcParams arc(*static_cast<const CEllipArc*>(m_first));
    return subdividePieces(*this, m_pieces1, arc, m_pieces2, linear, size, tolerance, list1, list2);
  }
  return subdividePieces(*this, m_pieces1, linear, m_pieces2, linear, size, tolerance, list1, list2);
}
