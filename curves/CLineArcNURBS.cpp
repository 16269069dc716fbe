// Crossings of a segment or an elliptical arc with a NURBS curve by subdivision of Bezier pieces.
#include "curves/CLineArcNURBS.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "curves/CCurve.h"
#include "curves/CEllipArc.h"
#include "curves/CGeoConstants.h"
#include "curves/CGeoStatus.h"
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
  const CSpanParams linear;
  if (m_first->typeCode() == CCurve::kEllipArcType) {
    const ArcParams arc(*static_cast<const CEllipArc*>(m_first));
    return subdividePieces(*this, m_pieces1, arc, m_pieces2, linear, size, tolerance, list1, list2);
  }
  return subdividePieces(*this, m_pieces1, linear, m_pieces2, linear, size, tolerance, list1, list2);
}

const std::vector<CBezierSpan>* CLineArcNURBS::spansOf(const CCurve* curve) const {
  if (!m_formed) return nullptr;
  if (curve == m_first) return &m_pieces1;
  if (curve == m_second) return &m_pieces2;
  return nullptr;
}
