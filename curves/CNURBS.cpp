// NURBS data, validation, evaluation (de Boor and basis derivatives) and the simple curve operations.
#include "curves/CNURBS.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>
#include <utility>

#include "curves/CControlPoints.h"
#include "curves/CCurveVisitor.h"
#include "curves/CGeoConstants.h"
#include "curves/CGeoStatus.h"
#include "curves/CKnots.h"
#include "curves/CRealArray.h"
#include "curves/CRealFunction.h"
#include "curves/CTransform.h"

namespace {
constexpr double kMinWeight = 1e-9;
}  // namespace

CNURBS::CNURBS() { resetFields(); }

CNURBS::CNURBS(const CNURBS& other, int32_t* status) : CCurve(other) {
  resetFields();
  int32_t result = kGeoOk;
  if (other.m_knots != nullptr && other.m_points != nullptr) {
    m_knots = new (std::nothrow) CKnots(*other.m_knots, &result);
    if (m_knots == nullptr) result = kGeoOutOfMemory;
    if (result == kGeoOk) {
      m_points = new (std::nothrow) CControlPoints(*other.m_points, &result);
      if (m_points == nullptr) result = kGeoOutOfMemory;
    }
    if (result == kGeoOk && other.m_weights != nullptr) {
      m_weights = new (std::nothrow) CRealArray(*other.m_weights, &result);
      if (m_weights == nullptr) result = kGeoOutOfMemory;
    }
  }
  if (result == kGeoOk) {
    m_start = other.m_start;
    m_end = other.m_end;
    m_period = other.m_period;
    m_coplanar = other.m_coplanar;
  } else {
    clear();
  }
  if (status != nullptr) *status = result;
}

CNURBS::CNURBS(CKnots* knots, CControlPoints* points, CRealArray* weights, int32_t* status) {
  resetFields();
  m_knots = knots;
  m_points = points;
  m_weights = weights;
  int32_t result = kGeoOk;
  if (knots == nullptr || points == nullptr) {
    result = kGeoInvalidArgument;
  } else {
    m_start = knots->knotAt(0);
    m_end = m_start + knots->period();
    m_period = knots->isPeriodic();
    m_coplanar = points->isPlanar() ? 1 : 0;
    result = validate();
  }
  if (result != kGeoOk) clear();
  if (status != nullptr) *status = result;
}

CNURBS::CNURBS(CKnots* knots, CControlPoints* points, int32_t* status) : CNURBS(knots, points, nullptr, status) {}

CNURBS::CNURBS(CKnots* knots, CControlPoints* points, CRealArray* weights, double start, double end, double period,
               int32_t* status) {
  resetFields();
  m_knots = knots;
  m_points = points;
  m_weights = weights;
  int32_t result = kGeoOk;
  if (knots == nullptr || points == nullptr) {
    result = kGeoInvalidArgument;
    clear();
  } else {
    m_start = start;
    m_end = end;
    m_period = period;
    m_coplanar = points->isPlanar() ? 1 : 0;
  }
  if (status != nullptr) *status = result;
}

CNURBS::~CNURBS() { clear(); }

int32_t CNURBS::resetFields() {
  m_start = 0.0;
  m_end = 0.0;
  m_period = 0.0;
  m_knots = nullptr;
  m_points = nullptr;
  m_weights = nullptr;
  m_coplanar = 1;
  return kGeoOk;
}

void CNURBS::clear() {
  delete m_points;
  delete m_knots;
  delete m_weights;
  m_points = nullptr;
  m_knots = nullptr;
  m_weights = nullptr;
}

int32_t CNURBS::validate() {
  if (m_knots == nullptr || m_points == nullptr) return kGeoInvalidKnots;
  const int32_t n = m_points->count();
  if (m_knots->count() != n || n < 1 || m_knots->validate() != kGeoOk) return kGeoInvalidKnots;
  if (m_weights != nullptr) {
    if (m_weights->count() != n) return kGeoInvalidKnots;
    bool equal = true;
    for (int32_t i = 0; i < n; ++i) {
      // Written so that a NaN weight fails too.
      if (!((*m_weights)[i] >= kMinWeight)) return kGeoInvalidKnots;
      if ((*m_weights)[i] != (*m_weights)[0]) equal = false;
    }
    if (equal) {
      // A common weight cancels out of the curve; dividing it out keeps the shape when it is not 1.
      const double w = (*m_weights)[0];
      if (w != 1.0) {
        for (int32_t i = 0; i < n; ++i) (*m_points)[i] = (*m_points)[i] / w;
      }
      delete m_weights;
      m_weights = nullptr;
    }
  }
  double first = 0.0;
  double last = 0.0;
  double period = 0.0;
  m_knots->rangeAndPeriod(&first, &last, &period);
  m_start = first;
  m_end = last;
  m_period = period;
  if (!(m_end > m_start) || !std::isfinite(m_start) || !std::isfinite(m_end)) return kGeoInvalidKnots;
  return kGeoOk;
}

int32_t CNURBS::degree() const { return m_knots != nullptr ? m_knots->degree() : 0; }

int32_t CNURBS::controlPointCount() const { return m_points != nullptr ? m_points->count() : 0; }

double CNURBS::storedWeight(int32_t i) const {
  if (m_weights == nullptr || m_weights->count() == 0) return 1.0;
  int32_t n = m_weights->count();
  if (i >= 0 && i < n) return (*m_weights)[i];
  int32_t k = i % n;
  if (k < 0) k += n;
  return (*m_weights)[k];
}

double CNURBS::weightAt(int32_t i) const { return storedWeight(i); }

int32_t CNURBS::setWeightAt(int32_t i, double w) {
  if (m_weights == nullptr || m_weights->count() == 0) return kGeoInvalidArgument;
  const int32_t n = m_weights->count();
  int32_t k = i % n;
  if (k < 0) k += n;
  m_weights->setAt(k, w);
  return kGeoOk;
}

C3Point CNURBS::controlPointAt(int32_t i) const {
  if (m_points == nullptr) return C3Point();
  return m_points->pointAt(i) / storedWeight(i);
}

void CNURBS::setControlPointAt(int32_t i, const C3Point& point, const double* weight) {
  if (m_points == nullptr) return;
  const double w = weight != nullptr ? *weight : storedWeight(i);
  m_points->setAt(i, point * w);
  if (weight != nullptr && m_weights != nullptr) setWeightAt(i, *weight);
}

int32_t CNURBS::findSpan(double t, int32_t* span) const {
  if (m_knots == nullptr || m_points == nullptr || m_points->count() == 0) return kGeoInvalidKnots;
  if (!std::isfinite(t)) return kGeoInvalidArgument;
  return m_knots->findSpan(t, span);
}

CCurve* CNURBS::clone() const {
  int32_t status = kGeoOk;
  CNURBS* copy = new (std::nothrow) CNURBS(*this, &status);
  if (copy != nullptr && status != kGeoOk) {
    delete copy;
    copy = nullptr;
  }
  return copy;
}

double CNURBS::startParam() const { return m_start; }
double CNURBS::endParam() const { return m_end; }
double CNURBS::period() const { return m_period; }

int32_t CNURBS::evaluateWeighted(double t, C3Point* point, double* weight) const {
  int32_t k = 0;
  int32_t status = findSpan(t, &k);
  if (status != kGeoOk) return status;
  const int32_t p = degree();
  C3Point d[CKnots::kMaxDegree + 1];
  double w[CKnots::kMaxDegree + 1];
  for (int32_t j = 0; j <= p; ++j) {
    d[j] = m_points->pointAt(k - p + j);
    w[j] = storedWeight(k - p + j);
  }
  // knots[m] is knot k - p + m, m in 1 .. 2p: each read once.
  double knots[2 * CKnots::kMaxDegree + 1];
  for (int32_t m = 1; m <= 2 * p; ++m) knots[m] = m_knots->knotAt(k - p + m);
  for (int32_t r = 1; r <= p; ++r) {
    for (int32_t j = p; j >= r; --j) {
      const double left = knots[j];
      const double right = knots[j + p - r + 1];
      const double alpha = right != left ? (t - left) / (right - left) : 0.0;
      d[j] = d[j - 1] + (d[j] - d[j - 1]) * alpha;
      w[j] = w[j - 1] + (w[j] - w[j - 1]) * alpha;
    }
  }
  *point = d[p];
  *weight = w[p];
  return kGeoOk;
}

int32_t CNURBS::evaluatePoint(double t, C3Point* point) const {
  C3Point h;
  double w = 1.0;
  const int32_t status = evaluateWeighted(t, &h, &w);
  if (status != kGeoOk) return status;
  if (std::fabs(w) < kMinWeight) return kGeoZeroVector;
  *point = h / w;
  return kGeoOk;
}

int32_t CNURBS::evaluateDerivatives(double t, int32_t n, C3Point* out) const {
  if (n >= 3) return kGeoNotSupported;
  int32_t k = 0;
  int32_t status = findSpan(t, &k);
  if (status != kGeoOk) return status;
  const int32_t p = degree();
  double N[CKnots::kMaxDegree + 1];
  double dN[CKnots::kMaxDegree + 1];
  double ddN[CKnots::kMaxDegree + 1];
  const bool second = n >= 2;
  status = m_knots->basisFunctions(k, t, N, dN, second ? ddN : nullptr);
  if (status != kGeoOk) return status;
  C3Point a[3];
  double w[3] = {0.0, 0.0, 0.0};
  for (int32_t j = 0; j <= p; ++j) {
    const C3Point q = m_points->pointAt(k - p + j);
    const double wj = storedWeight(k - p + j);
    a[0] += q * N[j];
    a[1] += q * dN[j];
    w[0] += wj * N[j];
    w[1] += wj * dN[j];
    if (!second) continue;
    a[2] += q * ddN[j];
    w[2] += wj * ddN[j];
  }
  if (m_weights == nullptr) {
    for (int32_t i = 0; i <= n; ++i) out[i] = a[i];
    return kGeoOk;
  }
  if (w[0] < kMinWeight) return kGeoZeroVector;
  const C3Point c = a[0] / w[0];
  const C3Point c1 = (a[1] - c * w[1]) / w[0];
  out[0] = c;
  if (n >= 1) out[1] = c1;
  if (n >= 2) out[2] = (a[2] - c1 * (2.0 * w[1]) - c * w[2]) / w[0];
  return kGeoOk;
}

int32_t CNURBS::evaluateTangent(double t, C3Point* point, C3Point* derivative) const {
  C3Point out[2];
  const int32_t status = evaluateDerivatives(t, 1, out);
  if (status != kGeoOk) return status;
  *point = out[0];
  *derivative = out[1];
  return kGeoOk;
}

int32_t CNURBS::typeCode() const { return kNURBSType; }

int32_t CNURBS::cost() const { return 12 * controlPointCount() * degree() * degree(); }

int32_t CNURBS::isPlanar() const { return m_coplanar; }
int32_t CNURBS::canTransformInPlace() const { return 1; }
int32_t CNURBS::isRational() const { return m_weights != nullptr ? 1 : 0; }

int32_t CNURBS::setEndpoint(int32_t which, const C3Point& point) {
  if (m_points == nullptr || m_points->count() == 0) return kGeoInvalidKnots;
  // Stored with the end's weight, so the curve's end point becomes exactly the given point.
  const int32_t i = which == -1 ? 0 : m_points->count() - 1;
  m_points->setAt(i, point * storedWeight(i));
  return kGeoOk;
}

int32_t CNURBS::isClosed() const {
  if (m_period != 0.0) return 1;
  if (controlPointCount() < 2) return 0;
  return controlPointAt(0).isEqualTo(controlPointAt(controlPointCount() - 1));
}

int32_t CNURBS::getBreakParams(int32_t kind, CRealArray** out) const {
  *out = nullptr;
  if (m_knots == nullptr) return kGeoInvalidKnots;
  std::unique_ptr<CRealArray> result;
  const int32_t status = m_knots->breaksIn(m_start, m_end, kind, &result);
  if (status != kGeoOk) return status;
  if (!result) return kGeoOutOfMemory;
  *out = result.release();
  return kGeoOk;
}

int32_t CNURBS::transformBy(const CTransform& transform) {
  if (m_points == nullptr) return kGeoInvalidKnots;
  for (int32_t i = 0; i < m_points->count(); ++i) {
    C3Point mapped;
    const int32_t status = transform.transformPoint(controlPointAt(i), &mapped);
    if (status != kGeoOk) return status;
    m_points->setAt(i, mapped * storedWeight(i));
  }
  m_coplanar = m_points->isPlanar() ? 1 : 0;
  return kGeoOk;
}

int32_t CNURBS::reverse() {
  if (m_knots == nullptr || m_points == nullptr) return kGeoInvalidKnots;
  const double lastKnot = m_knots->knotAt(0) + m_knots->period();
  const int32_t status = m_knots->reverse();
  if (status != kGeoOk) return status;
  m_points->reverse();
  if (m_weights != nullptr) m_weights->reverse();
  double first = 0.0;
  double last = 0.0;
  double period = 0.0;
  m_knots->rangeAndPeriod(&first, &last, &period);
  m_period = period;
  const double span = m_end - m_start;
  m_start = first + (lastKnot - m_end);
  m_end = m_start + span;
  return kGeoOk;
}

int32_t CNURBS::integrate(const CRealFunction& f, double from, double to, double* value) const {
  if (m_knots == nullptr) return kGeoInvalidKnots;
  const double first = m_knots->knotAt(0);
  const double limit = m_period != 0.0 ? from + m_period : first + m_knots->period();
  if (m_period == 0.0 && from < first - kGeoParamTol) return kGeoInvalidArgument;
  if (to > limit + kGeoParamTol) return kGeoInvalidArgument;
  *value = 0.0;
  int32_t k = 0;
  int32_t status = findSpan(from, &k);
  if (status != kGeoOk) return status;
  double a = from;
  // Each knot interval is smooth, so the six-point rule is applied piece by piece.
  for (int32_t guard = 0; a < to && guard < 4 * CKnots::kMaxKnots; ++guard) {
    double b = m_knots->knotAt(++k);
    if (b <= a) continue;
    b = std::min(b, to);
    double piece = 0.0;
    status = CCurve::integrate(f, a, b, &piece);
    if (status != kGeoOk) return status;
    *value += piece;
    a = b;
  }
  return kGeoOk;
}

int32_t CNURBS::pack(uint8_t** cursor) const {
  if (m_knots == nullptr || m_points == nullptr) return kGeoInvalidKnots;
  const int32_t code = kNURBSType;
  std::memcpy(*cursor, &code, 4);
  *cursor += 4;
  const double values[3] = {m_start, m_end, m_period};
  std::memcpy(*cursor, values, 24);
  *cursor += 24;
  const int32_t status = m_knots->writeTo(cursor);
  if (status != kGeoOk) return status;
  return m_points->pack(cursor);
}

int32_t CNURBS::packedSize() const {
  if (m_knots == nullptr || m_points == nullptr) return 28;
  return m_points->packedSize() + m_knots->byteSize() + 28;
}

int32_t CNURBS::translateBy(const C3Point& vector) {
  if (m_points == nullptr) return kGeoInvalidKnots;
  for (int32_t i = 0; i < m_points->count(); ++i) m_points->setAt(i, (controlPointAt(i) + vector) * storedWeight(i));
  return kGeoOk;
}

int32_t CNURBS::toNURBS(double, CCurve** out) const {
  *out = clone();
  return *out != nullptr ? kGeoOk : kGeoOutOfMemory;
}

int32_t CNURBS::acceptVisitor(CCurveVisitor* visitor) { return visitor->visitNURBS(this); }

int32_t CNURBS::acceptKindVisitor(CCurveVisitor* visitor) { return visitor->visitSpline(this); }

void CNURBS::swapContents(CNURBS& other) {
  std::swap(m_start, other.m_start);
  std::swap(m_end, other.m_end);
  std::swap(m_period, other.m_period);
  std::swap(m_coplanar, other.m_coplanar);
  std::swap(m_knots, other.m_knots);
  std::swap(m_points, other.m_points);
  // Both sides' weights travel, so a curve never keeps weights that belong to the other's points.
  std::swap(m_weights, other.m_weights);
}

int32_t CNURBS::setInterval(double from, double to) {
  if (!(to - kGeoPointTol > from)) return kGeoNotSupported;
  m_start = from;
  m_end = to;
  return kGeoOk;
}

int32_t CNURBS::setStartParam(double t) {
  if (!(t <= m_end)) return kGeoNotSupported;
  m_start = t;
  return kGeoOk;
}

int32_t CNURBS::setEndParam(double t) {
  if (!(t >= m_start)) return kGeoNotSupported;
  m_end = t;
  return kGeoOk;
}
