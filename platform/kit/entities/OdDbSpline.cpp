// Splines: NURBS data checked by the kit's curve rules, fit data turned into NURBS data by a clamped
// cubic interpolation, de Boor evaluation, extents and transformation.
//
// Interpolation: with accepted points Q0..Qn at chord-length parameters u0..un, the knots are u0 (four
// times), u1..u(n-1), un (four times); the n + 3 control points solve a banded system: the two end
// points, an end condition at each end (the given derivative, or a free condition that weights the
// first two spans) and one row per interior point.
#include "kit/OdDbSpline.h"

#include "kit/OdError.h"
#include "kit/OdGeNurbCurve3d.h"
#include "kit/db/OdDbRx_p.h"
#include "kit/entities/OdDbEntityGeom_p.h"
#include "kit/ge/OdGeTolerances_p.h"

#include <algorithm>
#include <vector>

using namespace kitent;

// Keeps a spline as NURBS arrays, with optional fit data beside them. Both setters end in the same
// degree, knot, control point and weight members, which evaluation, extents and the parameter
// range read. Setting NURBS data drops the fit data, while setting fit data computes a new cubic
// and keeps the input for later queries. Validation comes before the first member is written, so
// rejected input leaves the old curve in place. A transformation moves the control points and the
// fit data together without solving again.
KIT_DB_DEFINE_CREATE(OdDbSpline, OdDbEntity, u"SPLINE")

namespace {

// The four cubic basis functions that are non-zero on the span [k[span], k[span + 1]) at t.
void cubicBasis(const std::vector<double>& k, int span, double t, double n[4]) {
  // Builds the values degree by degree in place, with left and right holding the distances from t
  // to the knots on either side. For equally spaced knots and t at the start of the span the
  // result is 1/6, 4/6, 1/6, 0.
  double left[4] = {0, 0, 0, 0};
  double right[4] = {0, 0, 0, 0};
  n[0] = 1.0;
  for (int j = 1; j <= 3; ++j) {
    left[j] = t - k[span + 1 - j];
    right[j] = k[span + j] - t;
    double saved = 0.0;
    for (int r = 0; r < j; ++r) {
      const double denominator = right[r + 1] + left[j - r];
      // Repeated knots can make the denominator zero; the term then counts as zero, the usual
      // convention for 0/0 in the basis recursion.
      const double temp = denominator == 0.0 ? 0.0 : n[r] / denominator;
      n[r] = saved + right[r + 1] * temp;
      saved = left[j - r] * temp;
    }
    n[j] = saved;
  }
}

// A square system with at most 2 entries left of the diagonal and 2 right of it, solved by Gaussian
// elimination with partial pivoting inside the band (fill-in reaches 4 right of the diagonal).
class BandSystem {
 public:
  // Stores seven entries per row, so memory and time grow linearly with the number of points. The
  // matrix and the right-hand sides start at zero, and callers fill in only the non-zero entries.
  explicit BandSystem(int size) : m_size(size), m_rows(std::size_t(size) * kWidth, 0.0), m_rhs(std::size_t(size)) {}
  // The column must lie between row - 2 and row + 4, because nothing is checked here. Row 5,
  // column 4 is found at 5 * 7 + 1 = 36.
  double& at(int row, int column) { return m_rows[std::size_t(row) * kWidth + std::size_t(column - row + kLower)]; }
  OdGeVector3d& rhs(int row) { return m_rhs[std::size_t(row)]; }

  // Destroys the matrix and leaves the solution in the right-hand sides, so a system can be solved
  // once. After false the contents are partly eliminated and of no use.
  bool solve() {
    for (int c = 0; c < m_size; ++c) {
      int pivot = c;
      for (int r = c + 1; r <= std::min(m_size - 1, c + kLower); ++r) {
        if (std::fabs(at(r, c)) > std::fabs(at(pivot, c))) {
          pivot = r;
        }
      }
      // The negated comparison also refuses a NaN pivot, which a plain "less than" test would let
      // through.
      if (!(std::fabs(at(pivot, c)) > OdGeTolerances::kDivisible)) {
        return false;
      }
      if (pivot != c) {
        // Entries left of column c are already eliminated, so only the columns from c on need
        // swapping. A row taken from two below reaches two columns right of its own diagonal,
        // which is c + 4.
        for (int j = c; j <= std::min(m_size - 1, c + kUpper); ++j) {
          std::swap(at(pivot, j), at(c, j));
        }
        std::swap(rhs(pivot), rhs(c));
      }
      for (int r = c + 1; r <= std::min(m_size - 1, c + kLower); ++r) {
        const double f = at(r, c) / at(c, c);
        if (f == 0.0) {
          continue;
        }
        for (int j = c; j <= std::min(m_size - 1, c + kUpper); ++j) {
          at(r, j) -= f * at(c, j);
        }
        rhs(r) -= rhs(c) * f;
      }
    }
    // Back substitution runs upwards, so every rhs(j) with j > r already holds a solved value.
    for (int r = m_size - 1; r >= 0; --r) {
      OdGeVector3d sum = rhs(r);
      for (int j = r + 1; j <= std::min(m_size - 1, r + kUpper); ++j) {
        sum -= rhs(j) * at(r, j);
      }
      rhs(r) = sum / at(r, r);
    }
    return true;
  }

 private:
  static constexpr int kLower = 2;
  static constexpr int kUpper = 4;  // 2 plus the fill-in of pivoting
  static constexpr int kWidth = kLower + kUpper + 1;
  int m_size;
  std::vector<double> m_rows;
  std::vector<OdGeVector3d> m_rhs;
};

// Needs at least two points and strictly increasing parameters. Points at parameters 0, 3, 7 give
// knots 0, 0, 0, 0, 3, 7, 7, 7, 7 and five control points. A null d0 or d1 selects the free
// condition at that end.
bool solveFit(const std::vector<OdGePoint3d>& q, const std::vector<double>& u, const OdGeVector3d* d0,
              const OdGeVector3d* d1, std::vector<double>& k, std::vector<OdGePoint3d>& controlPoints) {
  const int n = int(q.size()) - 1;
  k.assign(3, u[0]);
  k.insert(k.end(), u.begin(), u.end());
  k.insert(k.end(), 3, u[std::size_t(n)]);
  const int size = n + 3;
  BandSystem a(size);
  a.at(0, 0) = 1.0;
  a.rhs(0) = q[0].asVector();
  a.at(size - 1, size - 1) = 1.0;
  a.rhs(size - 1) = q[std::size_t(n)].asVector();
  const double h0 = k[4] - k[3];
  const double g0 = k[5] - k[3];
  if (d0) {
    a.at(1, 0) = -1.0;
    a.at(1, 1) = 1.0;
    // A clamped cubic starts with derivative 3 * (P1 - P0) / h0, so P1 - P0 must equal d0 * h0 /
    // 3. The length of the tangent therefore shapes the curve, not just its direction.
    a.rhs(1) = *d0 * (h0 / 3.0);
  } else {
    // This row makes the second derivative zero at the start. With two points g0 equals h0 and P1
    // is the midpoint of P0 and P2; together with the mirrored row at the end, points at 0 and 3
    // give control points 0, 1, 2, 3, a straight line.
    a.at(1, 0) = -g0 / (g0 + h0);
    a.at(1, 1) = 1.0;
    a.at(1, 2) = -h0 / (g0 + h0);
  }
  const double h1 = u[std::size_t(n)] - u[std::size_t(n - 1)];
  // With only two points there is no second span, so g1 falls back to the length of the single
  // one.
  const double g1 = u[std::size_t(n)] - (n >= 2 ? u[std::size_t(n - 2)] : u[0]);
  if (d1) {
    a.at(n + 1, n + 2) = 1.0;
    a.at(n + 1, n + 1) = -1.0;
    a.rhs(n + 1) = *d1 * (h1 / 3.0);
  } else {
    a.at(n + 1, n + 2) = -g1 / (g1 + h1);
    a.at(n + 1, n + 1) = 1.0;
    a.at(n + 1, n) = -h1 / (g1 + h1);
  }
  for (int i = 1; i < n; ++i) {
    const int span = i + 3;  // u[i] is knot i + 3, the start of span i + 3
    double basis[4];
    cubicBasis(k, span, u[std::size_t(i)], basis);
    for (int j = 0; j < 4; ++j) {
      if (basis[j] != 0.0) {
        // Interior point i takes row i + 1, since rows 0 and 1 hold the start point and start
        // condition. Its columns begin at i, one left of the diagonal, which stays inside the
        // band.
        a.at(i + 1, span - 3 + j) = basis[j];
      }
    }
    a.rhs(i + 1) = q[std::size_t(i)].asVector();
  }
  if (!a.solve()) {
    return false;
  }
  controlPoints.clear();
  for (int i = 0; i < size; ++i) {
    const OdGeVector3d& v = a.rhs(i);
    controlPoints.push_back(OdGePoint3d(v.x, v.y, v.z));
  }
  return true;
}

}  // namespace

OdDbSpline::OdDbSpline() = default;
OdDbSpline::~OdDbSpline() = default;

// The closed flag returned is the computed one, so it can be true for a curve that was set as open
// but whose end control points meet.
void OdDbSpline::getNurbsData(int& degree, bool& rational, bool& closed, bool& periodic,
                              OdGePoint3dArray& controlPoints, OdGeDoubleArray& knots, OdGeDoubleArray& weights,
                              double& controlPointTol, double& knotTol) const {
  degree = m_degree;
  rational = isRational();
  closed = isClosed();
  periodic = m_periodic;
  controlPoints = m_controlPoints;
  knots = m_knots;
  weights = m_weights;
  controlPointTol = m_controlPointTol;
  knotTol = m_knotTol;
}

void OdDbSpline::setNurbsData(int degree, bool rational, bool closed, bool periodic,
                              const OdGePoint3dArray& controlPoints, const OdGeDoubleArray& knots,
                              const OdGeDoubleArray& weights, double controlPointTol, double knotTol) {
  // Weights passed with rational false are dropped, not checked.
  const OdGeDoubleArray usedWeights = rational ? weights : OdGeDoubleArray();
  for (const OdGePoint3d& p : controlPoints) {
    if (!isFinite(p)) {
      throw OdError(eInvalidInput);
    }
  }
  try {
    // Built only for its constructor, which throws when degree, knots, control points and weights
    // do not fit together. Any such OdError is reported as eInvalidInput.
    OdGeNurbCurve3d check(degree, OdGeKnotVector(knots), controlPoints, usedWeights, periodic);
  } catch (const OdError&) {
    throw OdError(eInvalidInput);
  }
  m_degree = degree;
  m_closed = closed;
  m_periodic = periodic;
  m_controlPoints = controlPoints;
  m_knots = knots;
  m_weights = usedWeights;
  // A tolerance that is zero, negative or not finite is replaced by the default instead of being
  // refused.
  m_controlPointTol =
      std::isfinite(controlPointTol) && controlPointTol > 0 ? controlPointTol : OdGeTolerances::kDefault;
  m_knotTol = std::isfinite(knotTol) && knotTol > 0 ? knotTol : OdGeTolerances::kDefault;
  // Old fit points would no longer describe the curve just stored.
  purgeFitData();
}

OdResult OdDbSpline::getFitData(OdGePoint3dArray& fitPoints, int& degree, double& fitTol, bool& tangentsExist,
                                OdGeVector3d& startTangent, OdGeVector3d& endTangent) const {
  if (!hasFitData()) {
    return eNotApplicable;
  }
  fitPoints = m_fitPoints;
  degree = m_fitDegree;
  fitTol = m_fitTol;
  // One non-zero tangent is enough for true, so a caller still has to test each vector for zero
  // length.
  tangentsExist = !m_startTangent.isZeroLength() || !m_endTangent.isZeroLength();
  startTangent = m_startTangent;
  endTangent = m_endTangent;
  return eOk;
}

void OdDbSpline::setFitData(const OdGePoint3dArray& fitPoints, int degree, double fitTol,
                            const OdGeVector3d& startTangent, const OdGeVector3d& endTangent) {
  if (fitPoints.length() < 2 || !std::isfinite(fitTol) || !isFinite(startTangent) || !isFinite(endTangent)) {
    throw OdError(eInvalidInput);
  }
  // A negative tolerance counts by its size, and the lower bound keeps coincident points out even
  // for 0, so each parameter step is positive.
  const double tolerance = std::max(std::fabs(fitTol), OdGeTolerances::kRelative);
  // Chord-length parameters; a point within the tolerance of the last accepted one is skipped.
  std::vector<OdGePoint3d> q;
  std::vector<double> u;
  for (const OdGePoint3d& p : fitPoints) {
    if (!isFinite(p)) {
      throw OdError(eInvalidInput);
    }
    if (q.empty()) {
      q.push_back(p);
      u.push_back(0.0);
    } else if (const double d = p.distanceTo(q.back()); d > tolerance) {
      // Points at x = 0, 0, 3, 7 yield parameters 0, 3, 7: the second is skipped and adds no
      // length.
      u.push_back(u.back() + d);
      q.push_back(p);
    }
  }
  // Points that all coincide within the tolerance leave one accepted point, which defines no
  // curve.
  if (q.size() < 2) {
    throw OdError(eInvalidInput);
  }
  const bool hasStart = startTangent.length() > OdGeTolerances::kRelative;
  const bool hasEnd = endTangent.length() > OdGeTolerances::kRelative;
  std::vector<double> knots;
  std::vector<OdGePoint3d> controlPoints;
  if (!solveFit(q, u, hasStart ? &startTangent : nullptr, hasEnd ? &endTangent : nullptr, knots, controlPoints)) {
    throw OdError(eInvalidInput);
  }
  // The computed curve is cubic whatever degree was passed; the caller's degree is only kept in
  // m_fitDegree.
  m_degree = 3;
  m_closed = false;
  m_periodic = false;
  m_controlPoints.resize(0);
  for (const OdGePoint3d& p : controlPoints) {
    m_controlPoints.append(p);
  }
  m_knots.resize(0);
  for (double v : knots) {
    m_knots.append(v);
  }
  m_weights.resize(0);
  // The full input is kept, including points skipped as duplicates, so getFitData returns what was
  // set.
  m_fitPoints = fitPoints;
  m_fitDegree = degree;
  m_fitTol = std::fabs(fitTol);
  m_startTangent = startTangent;
  m_endTangent = endTangent;
}

void OdDbSpline::purgeFitData() noexcept {
  m_fitPoints.resize(0);
  m_fitTol = 0.0;
  m_startTangent = OdGeVector3d();
  m_endTangent = OdGeVector3d();
}

// True by either flag, or when the first and last control points lie within the larger of the
// curve's own tolerance and the default.
bool OdDbSpline::isClosed() const noexcept {
  if (m_closed || m_periodic) {
    return true;
  }
  return m_controlPoints.length() > 1 && m_controlPoints.first().distanceTo(m_controlPoints.last()) <=
                                             std::max(m_controlPointTol, OdGeTolerances::kDefault);
}

// The valid range runs from knot number degree to knot number n, the control point count. For the
// cubic knots 0, 0, 0, 0, 3, 7, 7, 7, 7 with five control points that is 0 to 7. Without enough
// knots either end reads as 0.
double OdDbSpline::startParam() const {
  return m_knots.length() > unsigned(m_degree) ? m_knots[unsigned(m_degree)] : 0.0;
}
double OdDbSpline::endParam() const {
  const unsigned int n = m_controlPoints.length();
  return n > 0 && m_knots.length() > n ? m_knots[n] : 0.0;
}

// Parameters outside the range are clamped to its ends. If the knot count is not control points +
// degree + 1, the default point is returned.
OdGePoint3d OdDbSpline::evalPoint(double param) const {
  const int p = m_degree;
  const int n = int(m_controlPoints.length());
  if (n == 0 || int(m_knots.length()) != n + p + 1) {
    return OdGePoint3d();
  }
  const double t = std::clamp(param, startParam(), endParam());
  int span = p;
  // Stopping at n - 1 keeps the end parameter in the last span instead of running into the
  // repeated end knots.
  while (span < n - 1 && t >= m_knots[unsigned(span + 1)]) {
    ++span;
  }
  // Homogeneous de Boor.
  std::vector<OdGeVector3d> d(std::size_t(p) + 1);
  std::vector<double> w(std::size_t(p) + 1);
  for (int j = 0; j <= p; ++j) {
    const unsigned int index = unsigned(span - p + j);
    const double weight = isRational() ? m_weights[index] : 1.0;
    d[std::size_t(j)] = m_controlPoints[index].asVector() * weight;
    w[std::size_t(j)] = weight;
  }
  for (int r = 1; r <= p; ++r) {
    // j runs downwards because d[j - 1] must still hold the value of the previous round when d[j]
    // is overwritten.
    for (int j = p; j >= r; --j) {
      const double left = m_knots[unsigned(span - p + j)];
      const double right = m_knots[unsigned(span + 1 + j - r)];
      const double alpha = right > left ? (t - left) / (right - left) : 0.0;
      d[std::size_t(j)] = d[std::size_t(j - 1)] * (1.0 - alpha) + d[std::size_t(j)] * alpha;
      w[std::size_t(j)] = w[std::size_t(j - 1)] * (1.0 - alpha) + w[std::size_t(j)] * alpha;
    }
  }
  // Points were multiplied by their weights above, so dividing by the blended weight returns to
  // ordinary coordinates.
  const OdGeVector3d v = d[std::size_t(p)] / w[std::size_t(p)];
  return OdGePoint3d(v.x, v.y, v.z);
}

// A normal that is not finite or too short is stored as the zero vector, which transformBy then
// leaves alone.
void OdDbSpline::setNormal(const OdGeVector3d& normal) {
  const double length = isFinite(normal) ? normal.length() : 0.0;
  m_normal = length > OdGeTolerances::kNoLength ? normal / length : OdGeVector3d();
}

// Boxes the control points, not the curve. With positive weights the curve stays inside their
// hull, so the box contains it but may be larger.
OdResult OdDbSpline::getGeomExtents(OdGeExtents3d& extents) const {
  if (m_controlPoints.isEmpty()) {
    return eNotApplicable;
  }
  extents = OdGeExtents3d();
  for (const OdGePoint3d& p : m_controlPoints) {
    extents.addPoint(p);
  }
  return eOk;
}

OdResult OdDbSpline::transformBy(const OdGeMatrix3d& matrix) {
  OdGePoint3dArray controlPoints = m_controlPoints;
  OdGePoint3dArray fitPoints = m_fitPoints;
  for (OdGePoint3d& p : controlPoints) {
    p = matrix * p;
    if (!isFinite(p)) {
      return eNotApplicable;
    }
  }
  for (OdGePoint3d& p : fitPoints) {
    p = matrix * p;
    if (!isFinite(p)) {
      return eNotApplicable;
    }
  }
  // Both copies are assigned only after every point proved finite. Knots and weights stay as they
  // are, because an affine map of the control points maps the curve itself.
  m_controlPoints = controlPoints;
  m_fitPoints = fitPoints;
  m_startTangent = matrix * m_startTangent;
  m_endTangent = matrix * m_endTangent;
  if (!m_normal.isZeroLength()) {
    const OdGeVector3d n = matrix * m_normal;
    setNormal(n);
  }
  return eOk;
}
