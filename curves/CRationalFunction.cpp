// The monotone rational interpolant: construction of its homogeneous B-spline and evaluation.
#include "curves/CRationalFunction.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <new>

#include "curves/CControlPoints.h"
#include "curves/CGeoConstants.h"
#include "curves/CGeoStatus.h"
#include "curves/CKnots.h"
#include "curves/CNURBS.h"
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

CRationalFunction::CRationalFunction(const CRealArray& parameters, const CRealArray& values, const CRealArray& slopes,
                                     int32_t* status) {
  const int32_t n = parameters.count();
  int32_t result = kGeoOk;
  if (n < 2 || values.count() < n || slopes.count() < n || !(std::fabs(slopes[0]) > kGeoParamTol)) {
    result = kGeoInvalidArgument;
  } else {
    std::unique_ptr<CKnots> knots(new (std::nothrow) CKnots(1, 2 * n - 1, &result));
    if (!knots) result = kGeoOutOfMemory;
    std::unique_ptr<CControlPoints> points;
    if (result == kGeoOk) {
      points.reset(new (std::nothrow) CControlPoints(2 * n - 1, &result));
      if (!points) result = kGeoOutOfMemory;
    }
    if (result == kGeoOk) result = buildInterpolant(parameters, values, slopes, knots.get(), points.get());
    if (result == kGeoOk) {
      // The homogeneous pairs are the curve's own points: a non-rational curve in the (X, W) plane.
      m_curve.reset(new (std::nothrow) CNURBS(knots.get(), points.get(), &result));
      if (!m_curve) {
        result = kGeoOutOfMemory;
      } else {
        knots.release();
        points.release();
      }
    }
  }
  if (result == kGeoOk) {
    setDomain(m_curve->startParam(), m_curve->endParam());
  } else {
    m_curve.reset();
  }
  if (status != nullptr) *status = result;
}

CRationalFunction::~CRationalFunction() = default;

CRealFunction* CRationalFunction::clone() const {
  std::unique_ptr<CRationalFunction> copy(new (std::nothrow) CRationalFunction());
  if (!copy) return nullptr;
  copy->copySettingsFrom(*this);
  if (m_curve) {
    copy->m_curve.reset(static_cast<CNURBS*>(m_curve->clone()));
    if (!copy->m_curve) return nullptr;
  }
  return copy.release();
}

int32_t CRationalFunction::evaluate(double x, double* value) const {
  if (!m_curve) return kGeoNotSupported;
  C3Point h;
  const int32_t status = m_curve->evaluatePoint(std::clamp(x, lower(), upper()), &h);
  if (status != kGeoOk) return status;
  if (std::fabs(h.y) <= kGeoParamTol) {
    *value = 0.0;
    return kGeoYes;
  }
  *value = h.x / h.y;
  return kGeoOk;
}

// Not clamped: the end pieces of the curve continue beyond the domain, which Newton steps that overshoot
// an end rely on.
int32_t CRationalFunction::evaluateWithDerivative(double x, double* value, double* derivative) const {
  if (!m_curve) return kGeoNotSupported;
  C3Point h;
  C3Point dh;
  const int32_t status = m_curve->evaluateTangent(x, &h, &dh);
  if (status != kGeoOk) return status;
  if (std::fabs(h.y) <= kGeoParamTol) return kGeoTooSmall;
  *value = h.x / h.y;
  *derivative = (dh.x - *value * dh.y) / h.y;
  return kGeoOk;
}
