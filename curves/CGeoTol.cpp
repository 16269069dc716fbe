// The process-wide tolerance object, constant-initialised before any other static code runs.
#include "curves/CGeoTol.h"

namespace {
constinit const CGeoTol g_tolerance;
}

const CGeoTol& CGeoTol::get() { return g_tolerance; }

bool CGeoTol::isEqual(double a, double b) {
  const double tol = g_tolerance.tolerance();
  const double d = a - b;
  return -tol <= d && d <= tol;
}
