// a cos t + b sin t + c = 0 as cos(t - phi) = -c / r.
#include "curves/CGeoEquations.h"

#include <cmath>

#include "curves/CGeoConstants.h"
#include "curves/CGeoStatus.h"

namespace {
constexpr double kNoRootLimit = 1.000000001;   // |c / r| beyond this: the line misses
constexpr double kTangentLimit = 0.999999999;  // |c / r| beyond this: one tangential root
}  // namespace

int32_t solveCosSin(double a, double b, double c, int32_t* count, double* first, double* second) {
  *count = 0;
  const double r = std::hypot(a, b);
  if (std::fabs(r) <= kGeoParamTol) return kGeoNotSupported;
  const double phi = std::atan2(b, a);
  const double q = c / r;
  if (std::fabs(q) > kNoRootLimit) return kGeoOk;
  const double s = -q;
  if (s > kTangentLimit) {
    *count = 1;
    *first = phi;
  } else if (s < -kTangentLimit) {
    *count = 1;
    *first = phi + kGeoPi;
  } else {
    const double turn = std::acos(s);
    *count = 2;
    *first = phi - turn;
    *second = phi + turn;
  }
  return kGeoOk;
}
