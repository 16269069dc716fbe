// Walk probes that find where a NURBS curve meets a straight curve.
#include "curves/CNURBSInterceptor.h"

#include <cmath>

#include "curves/C3Point.h"
#include "curves/CGeoConstants.h"
#include "curves/CGeoIntersect.h"
#include "curves/CGeoStatus.h"
#include "curves/CLine.h"
#include "curves/CNURBS.h"

namespace {
// Below this weight a homogeneous sample has no Euclidean image.
constexpr double kMinWeight = 1e-9;
}  // namespace

CNURBSInterceptor::CNURBSInterceptor(const CNURBS* curve, const CLine* line, int32_t* status)
    : CInterceptor(line, status), m_curve(curve) {}

CNURBSInterceptor::~CNURBSInterceptor() = default;

int32_t CNURBSInterceptor::probe(double x, double y, double z, double weight, double param) {
  if (!(std::fabs(weight) >= kMinWeight)) return kGeoTooSmall;
  double lineParam = 0.0;
  double f = 0.0;
  const double previous = m_previousParam;
  m_previousParam = param;
  if (step(C3Point(x, y, z) / weight, &lineParam, &f) == 0) return kGeoOk;
  // The chord's crossing, carried over to the curve, seeds the exact solve.
  const double seed = (1.0 - f) * param + f * previous;
  double s1 = 0.0;
  double s2 = 0.0;
  if (solveIntersectionOnce(line(), m_curve, lineParam, seed, &s1, &s2, 0.0) != kGeoOk) return kGeoOk;
  return onIntercept(s1);
}

CNURBSInterceptsCounter::CNURBSInterceptsCounter(const CNURBS* curve, const CLine* line, int32_t* status)
    : CNURBSInterceptor(curve, line, status) {}

CNURBSInterceptsCounter::~CNURBSInterceptsCounter() = default;

int32_t CNURBSInterceptsCounter::onIntercept(double lineParam) {
  // A crossing at the ray's origin, or one found again from a neighbouring chord, counts once at most.
  if (!(lineParam > kGeoParamTol) || m_params.contains(lineParam, kGeoParamTol) != 0) return kGeoOk;
  return m_params.append(lineParam);
}

CNearestIntercept::CNearestIntercept(const CNURBS* curve, const CLine* line, int32_t keepZero, double* nearestAhead,
                                     double* farthestAhead, double* nearestBehind, double* farthestBehind,
                                     int32_t* status)
    : CNURBSInterceptor(curve, line, status),
      m_keepZero(keepZero),
      m_nearestAhead(nearestAhead),
      m_farthestAhead(farthestAhead),
      m_nearestBehind(nearestBehind),
      m_farthestBehind(farthestBehind) {}

CNearestIntercept::~CNearestIntercept() = default;

bool CNearestIntercept::isOpen(const double* out) const {
  return out != nullptr && !(m_keepZero != 0 && std::fabs(*out) <= kGeoParamTol);
}

int32_t CNearestIntercept::onIntercept(double x) {
  if (x >= 0.0) {
    if (isOpen(m_nearestAhead) && x < *m_nearestAhead) *m_nearestAhead = x;
    if (isOpen(m_farthestAhead) && x > *m_farthestAhead) *m_farthestAhead = x;
  }
  if (x <= 0.0) {
    if (isOpen(m_nearestBehind) && x > *m_nearestBehind) *m_nearestBehind = x;
    if (isOpen(m_farthestBehind) && x < *m_farthestBehind) *m_farthestBehind = x;
  }
  return kGeoOk;
}
