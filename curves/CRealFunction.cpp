// Damped Newton search with domain handling.
#include "curves/CRealFunction.h"

#include <cmath>

#include "curves/CGeoConstants.h"
#include "curves/CGeoStatus.h"

namespace {

// Shifts x by whole periods until it is not below `bound` (up) or not above it (down). The count of
// periods is computed first, so a wild Newton step costs no more than a well-behaved one.
double shiftByPeriods(double x, double bound, double period, bool up) {
  const double p = std::fabs(period);
  if (!std::isfinite(x) || !(p > 0.0)) return x;
  const double k = up ? std::ceil((bound - x) / p) : std::ceil((x - bound) / p);
  if (k > 0.0) x += up ? k * p : -k * p;
  // Round-off may leave x a hair on the wrong side.
  for (int32_t i = 0; i < 2 && (up ? x < bound : x > bound); ++i) x += up ? p : -p;
  return x;
}

}  // namespace

CRealFunction::CRealFunction() = default;

CRealFunction::~CRealFunction() = default;

double CRealFunction::period() const { return 0.0; }

int32_t CRealFunction::evaluateWithDerivative(double, double*, double*) const { return kGeoNotSupported; }

int32_t CRealFunction::evaluate(double, double*) const { return kGeoNotSupported; }

void CRealFunction::copySettingsFrom(const CRealFunction& other) {
  m_lower = other.m_lower;
  m_upper = other.m_upper;
  m_acceptance = other.m_acceptance;
  m_convergence = other.m_convergence;
  m_iterationLimit = other.m_iterationLimit;
}

int32_t CRealFunction::findRoot(double start, double* x) const {
  double t = start;
  double f = kGeoMaxDouble;
  bool lowStop = false;
  bool highStop = false;
  for (int32_t i = 0; i < m_iterationLimit; ++i) {
    double derivative = 0.0;
    const int32_t status = evaluateWithDerivative(t, &f, &derivative);
    if (status != kGeoOk) {
      *x = t;
      return status;
    }
    if (std::fabs(f) <= m_convergence) break;
    if (std::fabs(derivative) <= kGeoParamTol) break;
    const double step = f / derivative;
    if (std::fabs(step) <= m_convergence) break;
    t -= step;
    if (keepInRange(&t, &lowStop, &highStop) == 1) break;
  }
  *x = t;
  return std::fabs(f) > m_acceptance ? kGeoNothingToDo : kGeoOk;
}

int32_t CRealFunction::keepInRange(double* x, bool* lowStop, bool* highStop) const {
  const double p = period();
  if (*x < m_lower - kGeoParamTol) {
    if (p != 0.0) {
      *x = shiftByPeriods(*x, m_lower, p, true);
      return 0;
    }
    // A search that leaves the domain twice in a row on the same side ends on that end, not outside.
    *x = m_lower;
    if (*lowStop) return 1;
    *lowStop = true;
  } else {
    *lowStop = false;
  }
  if (*x > m_upper + kGeoParamTol) {
    if (p != 0.0) {
      *x = shiftByPeriods(*x, m_upper, p, false);
      return 0;
    }
    *x = m_upper;
    if (*highStop) return 1;
    *highStop = true;
  } else {
    *highStop = false;
  }
  return 0;
}
