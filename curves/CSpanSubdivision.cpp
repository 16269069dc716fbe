// Bezier subdivision with box culling of two curves' pieces, shared by the curve pairs that have pieces.
#include "curves/CSpanSubdivision.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "curves/CCurve.h"
#include "curves/CCurvePair.h"
#include "curves/CGeoIntersect.h"
#include "curves/CGeoStatus.h"
#include "curves/CKnots.h"
#include "curves/CNURBS.h"
#include "curves/CRealArray.h"

namespace {

// A piece is tight once every edge of its control polygon lies within about 8 degrees of its chord.
// Two tight pieces whose chords are further apart than their two cones cross at most once, and the
// nearest points of their chords seed a solve that finds it.
constexpr double kTightCos = 0.99;
// Boxes are widened by this share of the pair's size beyond the tolerance (rounding of the pieces).
constexpr double kBoxMarginFraction = 1e-12;
// Tight pieces that cross are halved down to this share of the pair's size before their chords seed the
// solve, so that the seed lies where the solve's local models hold.
constexpr double kSeedFraction = 1e-3;
// Pieces whose boxes are below this share of the pair's size are not halved further (a touch or an
// overlap); they seed their solve as they are.
constexpr double kTinyFraction = 1e-9;
constexpr int32_t kMaxDepth = 60;
constexpr int32_t kRefineSteps = 6;
// Halvings one intersection may spend; curves that overlap along a stretch would otherwise halve
// without end. Past it the pieces at hand seed their solves as they are.
constexpr int32_t kHalvingBudget = 20000;

double sine(double cosine) { return std::sqrt(std::max(0.0, 1.0 - cosine * cosine)); }

// The chords of two tight pieces lie at an angle larger than the sum of their cones' half-angles.
bool conesSeparate(const CBezierSpan& a, const CBezierSpan& b) {
  const C3Point da = a.pointAt(a.degree) - a.pointAt(0);
  const C3Point db = b.pointAt(b.degree) - b.pointAt(0);
  const double cosine = std::fabs(da.dot(db)) / std::sqrt(da.dot(da) * db.dot(db));
  // cos(alpha + beta) of the two half-angles.
  const double widest = a.coneCos * b.coneCos - sine(a.coneCos) * sine(b.coneCos);
  return cosine < widest;
}

// Gauss-Newton steps on A(u) - B(v) = 0 from the chords' seed, u and v the fractions of the two pieces,
// which are the curves over their intervals (evaluated far cheaper than the curves) and are kept within
// them: the solve that follows (which decides between crossing and touch) then starts at the crossing
// itself.
void refineSeeds(const CBezierSpan& a, const CBezierSpan& b, double* u, double* v) {
  for (int32_t i = 0; i < kRefineSteps; ++i) {
    C3Point d1[2];
    C3Point d2[2];
    if (!a.evaluate(*u, &d1[0], &d1[1]) || !b.evaluate(*v, &d2[0], &d2[1])) return;
    const C3Point r = d1[0] - d2[0];
    const double a11 = d1[1].dot(d1[1]);
    const double a12 = -d1[1].dot(d2[1]);
    const double a22 = d2[1].dot(d2[1]);
    const double g1 = d1[1].dot(r);
    const double g2 = -d2[1].dot(r);
    const double det = a11 * a22 - a12 * a12;
    if (!(det > 0.0)) return;
    const double du = -(a22 * g1 - a12 * g2) / det;
    const double dv = -(a11 * g2 - a12 * g1) / det;
    const double nextU = std::clamp(*u + du, 0.0, 1.0);
    const double nextV = std::clamp(*v + dv, 0.0, 1.0);
    if (!std::isfinite(nextU) || !std::isfinite(nextV)) return;
    const bool settled = nextU == *u && nextV == *v;
    *u = nextU;
    *v = nextV;
    if (settled) return;
  }
}

bool boxesMeet(const CBezierSpan& a, const CBezierSpan& b, double margin) {
  return a.low.x <= b.high.x + margin && b.low.x <= a.high.x + margin && a.low.y <= b.high.y + margin &&
         b.low.y <= a.high.y + margin && a.low.z <= b.high.z + margin && b.low.z <= a.high.z + margin;
}

class Subdivision {
 public:
  Subdivision(const CCurvePair& pair, const CSpanParams& params1, const CSpanParams& params2, double tolerance,
              double size, CRealArray* list1, CRealArray* list2)
      : m_pair(pair),
        m_params1(params1),
        m_params2(params2),
        m_tolerance(tolerance),
        m_tiny(std::max(size * kTinyFraction, tolerance)),
        m_seedSize(std::max(size * kSeedFraction, tolerance)),
        m_margin(tolerance + size * kBoxMarginFraction),
        m_list1(list1),
        m_list2(list2) {}

  // 0, or the first failing status of an append.
  int32_t meet(const CBezierSpan& a, const CBezierSpan& b, int32_t depth) {
    if (m_status != kGeoOk || !boxesMeet(a, b, m_margin)) return m_status;
    const bool tightA = a.coneCos >= kTightCos;
    const bool tightB = b.coneCos >= kTightCos;
    bool tinyA = a.size <= m_tiny;
    bool tinyB = b.size <= m_tiny;
    if (tightA && tightB && conesSeparate(a, b)) {
      // At most one crossing: none where the chords stay apart, else it is closed in on.
      if (!chordsMayMeet(a, b)) return kGeoOk;
      tinyA = tinyA || a.size <= m_seedSize;
      tinyB = tinyB || b.size <= m_seedSize;
      if (tinyA && tinyB) return seed(a, b);
    }
    if ((tinyA && tinyB) || depth >= kMaxDepth || m_budget <= 0) return seed(a, b);
    --m_budget;
    // The piece that turns more is halved; of two tight ones (chords nearly parallel) the larger.
    bool halveA = tightA == tightB ? a.size >= b.size : !tightA;
    if (tinyA) halveA = false;
    if (tinyB) halveA = true;
    CBezierSpan left;
    CBezierSpan right;
    if (halveA) {
      if (!a.halve(&left, &right)) return seed(a, b);
      meet(left, b, depth + 1);
      return meet(right, b, depth + 1);
    }
    if (!b.halve(&left, &right)) return seed(a, b);
    meet(a, left, depth + 1);
    return meet(a, right, depth + 1);
  }

 private:
  // The pieces lie within their flatness of their chords.
  bool chordsMayMeet(const CBezierSpan& a, const CBezierSpan& b) const {
    double sa = 0.0;
    double sb = 0.0;
    const double gap = segmentsDistance(a.pointAt(0), a.pointAt(a.degree), b.pointAt(0), b.pointAt(b.degree), &sa, &sb);
    return gap <= a.flatness + b.flatness + m_margin;
  }

  // The chords' nearest points seed a solve when the chords come within the pieces' flatness.
  int32_t seed(const CBezierSpan& a, const CBezierSpan& b) {
    double sa = 0.0;
    double sb = 0.0;
    const double gap = segmentsDistance(a.pointAt(0), a.pointAt(a.degree), b.pointAt(0), b.pointAt(b.degree), &sa, &sb);
    if (gap > a.flatness + b.flatness + m_margin) return kGeoOk;
    double t1 = 0.0;
    double t2 = 0.0;
    refineSeeds(a, b, &sa, &sb);
    const double seed1 = m_params1.paramAt(a, sa);
    const double seed2 = m_params2.paramAt(b, sb);
    if (solveIntersection(m_pair, seed1, seed2, &t1, &t2, m_tolerance) != kGeoOk) return kGeoOk;
    C3Point p1;
    C3Point p2;
    if (m_pair.first()->evaluatePoint(t1, &p1) != kGeoOk || m_pair.second()->evaluatePoint(t2, &p2) != kGeoOk) {
      return kGeoOk;
    }
    if (!(C3Point::distance(p1, p2) <= m_tolerance)) return kGeoOk;
    m_status = addIntersection(t1, t2, m_pair.swapped(), m_list1, m_list2);
    return m_status;
  }

  const CCurvePair& m_pair;
  const CSpanParams& m_params1;
  const CSpanParams& m_params2;
  double m_tolerance;
  double m_tiny;
  double m_seedSize;
  double m_margin;
  CRealArray* m_list1;
  CRealArray* m_list2;
  int32_t m_budget = kHalvingBudget;
  int32_t m_status = kGeoOk;
};

C3Point lowOf(const C3Point& a, const C3Point& b) {
  return C3Point(std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z));
}

C3Point highOf(const C3Point& a, const C3Point& b) {
  return C3Point(std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z));
}

}  // namespace

CSpanParams::~CSpanParams() = default;

double CSpanParams::paramAt(const CBezierSpan& piece, double u) const {
  return piece.from + (piece.to - piece.from) * u;
}

bool piecesBox(const std::vector<CBezierSpan>& pieces, C3Point* low, C3Point* high) {
  if (pieces.empty()) return false;
  *low = pieces.front().low;
  *high = pieces.front().high;
  for (const CBezierSpan& p : pieces) {
    *low = lowOf(*low, p.low);
    *high = highOf(*high, p.high);
  }
  return true;
}

double piecesPairSize(const std::vector<CBezierSpan>& a, const CScaleBox* ownA, const std::vector<CBezierSpan>& b,
                      const CScaleBox* ownB) {
  CScaleBox boxA;
  CScaleBox boxB;
  if (ownA != nullptr) {
    boxA = *ownA;
  } else if (!piecesBox(a, &boxA.low, &boxA.high)) {
    return 0.0;
  }
  if (ownB != nullptr) {
    boxB = *ownB;
  } else if (!piecesBox(b, &boxB.low, &boxB.high)) {
    return 0.0;
  }
  return C3Point::distance(lowOf(boxA.low, boxB.low), highOf(boxA.high, boxB.high));
}

bool farReachingScale(const CNURBS& curve, CScaleBox* own) {
  const CKnots* knots = curve.knots();
  if (knots == nullptr || knots->count() == 0 || knots->isPeriodic() != 0.0) return false;
  if (!(curve.startParam() < knots->knotAt(0) || curve.endParam() > knots->knotAt(knots->count()))) return false;
  return positiveControlPointBox(curve, &own->low, &own->high);
}

int32_t subdividePieces(const CCurvePair& pair, const std::vector<CBezierSpan>& pieces1, const CSpanParams& params1,
                        const std::vector<CBezierSpan>& pieces2, const CSpanParams& params2, double size,
                        double tolerance, CRealArray* list1, CRealArray* list2) {
  Subdivision subdivision(pair, params1, params2, tolerance, size, list1, list2);
  for (const CBezierSpan& a : pieces1) {
    for (const CBezierSpan& b : pieces2) {
      const int32_t status = subdivision.meet(a, b, 0);
      if (status != kGeoOk) return status;
    }
  }
  return kGeoOk;
}

CPiecesPair::~CPiecesPair() = default;

const std::vector<CBezierSpan>* CPiecesPair::spansOf(const CCurve* curve) const {
  if (!m_formed) return nullptr;
  if (curve == m_first) return &m_pieces1;
  if (curve == m_second) return &m_pieces2;
  return nullptr;
}
