// The monotone rational interpolant: construction of its homogeneous B-spline and evaluation.
#include "curves/CRationalFunction.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "curves/CControlPoints.h"
#include "curves/CGeoConstants.h"
#include "curves/CGeoStatus.h"
#include "curves/CKnots.h"
#include "curves/CRealArray.h"

namespace {

// Builds knots and homogeneous points: node i is control point 2i at knot t_i with weight w_i; the
// middle point 2i - 1 sits at the interval's midpoint knot, weighted so that the slope at both ends
// of the interval is the given one.
int32_t buildInterpolant(const CRealArray& t, const CRealArray& y, const CRealArray& s, CKnots* knots,
                         CControlPoints* points) {
  const int32_t n = t.count();
  knots->setAt(0, t[0]);
  knots->setAt(1, t[0]);
  points->setAt(0, C3Point(y[0], 1.0, 0.0));
  double w = 1.0;
  const double sigma = s[0] > 0.0 ? 1.0 : -1.0;
  for (int32_t i = 1; i < n; ++i) {
    const double h = t[i] - t[i - 1];
    const double delta = y[i] - y[i - 1];
    // Written as negations so a NaN fails the test too.
    if (!(s[i] * sigma >= kGeoParamTol) || !(delta * sigma >= kGeoParamTol) || !(h >= kGeoParamTol)) {
      return kGeoInvalidArgument;
    }
    knots->setAt(2 * i + 1, t[i]);  // index 2n - 1 is the count: it sets the period
    const double wPrev = w;
    w = wPrev * std::sqrt(s[i - 1] / s[i]);
    points->setAt(2 * i, C3Point(y[i] * w, w, 0.0));
    const double m = h * (wPrev * s[i - 1] + w * s[i]) / (2.0 * delta);
    points->setAt(2 * i - 1, C3Point(m * (wPrev * y[i - 1] + w * y[i]) / (wPrev + w), m, 0.0));
    knots->setAt(2 * i, (t[i - 1] + t[i]) / 2.0);
  }
  return knots->validate();
}

}  // namespace

CRationalFunction::CRationalFunction() = default;

CRationalFunction::CRationalFunction(const CRealArray& parameters, const CRealArray& values,
                                     const CRealArray& slopes, int32_t* status) {
  const int32_t n = parameters.count();
  int32_t result = kGeoOk;
  if (n < 2 || values.count() < n || slopes.count() < n || !(std::fabs(slopes[0]) > kGeoParamTol)) {
    result = kGeoInvalidArgument;
  } else {
    m_knots.reset(new (std::nothrow) CKnots(1, 2 * n - 1, &result));
    if (!m_knots) result = kGeoOutOfMemory;
    if (result == kGeoOk) {
      m_points.reset(new (std::nothrow) CControlPoints(2 * n - 1, &result));
      if (!m_points) result = kGeoOutOfMemory;
    }
    if (result == kGeoOk) result = buildInterpolant(parameters, values, slopes, m_knots.get(), m_points.get());
  }
  if (result == kGeoOk) {
    double start = 0.0;
    double end = 0.0;
    m_knots->parameterRange(&start, &end);
    setDomain(start, end);
  } else {
    m_knots.reset();
    m_points.reset();
  }
  if (status != nullptr) *status = result;
}

CRationalFunction::~CRationalFunction() = default;

CRealFunction* CRationalFunction::clone() const {
  std::unique_ptr<CRationalFunction> copy(new (std::nothrow) CRationalFunction());
  if (!copy) return nullptr;
  copy->copySettingsFrom(*this);
  if (m_knots) {
    int32_t status = kGeoOk;
    copy->m_knots.reset(new (std::nothrow) CKnots(*m_knots, &status));
    if (!copy->m_knots || status != kGeoOk) return nullptr;
    copy->m_points.reset(new (std::nothrow) CControlPoints(*m_points, &status));
    if (!copy->m_points || status != kGeoOk) return nullptr;
  }
  return copy.release();
}

int32_t CRationalFunction::evaluateHomogeneous(double x, double* value, double* weight, double* valueDerivative,
                                               double* weightDerivative) const {
  if (!m_knots) return kGeoNotSupported;
  int32_t span = 0;
  int32_t status = m_knots->findSpan(x, &span);
  if (status != kGeoOk) return status;
  double basis[2];
  double basisDerivative[2];
  status = m_knots->basisFunctions(span, x, basis, basisDerivative, nullptr);
  if (status != kGeoOk) return status;
  const C3Point p0 = m_points->pointAt(span - 1);
  const C3Point p1 = m_points->pointAt(span);
  *value = basis[0] * p0.x + basis[1] * p1.x;
  *weight = basis[0] * p0.y + basis[1] * p1.y;
  *valueDerivative = basisDerivative[0] * p0.x + basisDerivative[1] * p1.x;
  *weightDerivative = basisDerivative[0] * p0.y + basisDerivative[1] * p1.y;
  return kGeoOk;
}

int32_t CRationalFunction::evaluate(double x, double* value) const {
  double v = 0.0;
  double w = 0.0;
  double dv = 0.0;
  double dw = 0.0;
  const int32_t status = evaluateHomogeneous(std::clamp(x, lower(), upper()), &v, &w, &dv, &dw);
  if (status != kGeoOk) return status;
  if (std::fabs(w) <= kGeoParamTol) {
    *value = 0.0;
    return kGeoYes;
  }
  *value = v / w;
  return kGeoOk;
}

int32_t CRationalFunction::evaluateWithDerivative(double x, double* value, double* derivative) const {
  double v = 0.0;
  double w = 0.0;
  double dv = 0.0;
  double dw = 0.0;
  const int32_t status = evaluateHomogeneous(x, &v, &w, &dv, &dw);
  if (status != kGeoOk) return status;
  if (std::fabs(w) <= kGeoParamTol) return kGeoTooSmall;
  *value = v / w;
  *derivative = (dv - *value * dw) / w;
  return kGeoOk;
}
